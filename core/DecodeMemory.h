#pragma once

#include <QtGlobal>

class CpuBudget;

// The memory of all picture decodes in flight together stays within one
// bound: a decode reserves what it estimates before it allocates, and waits
// while the decodes before it hold too much. One reservation a decode, made
// whole, so that two decodes never wait on each other. Waits are served in
// the order they began, those of pictures an operator waits for in a dialog
// ahead of the rest: a large picture is not passed for ever by small ones.
class DecodeMemory
{
public:
    // One decode of an ordinary 50 Mpx progressive photo at its own size
    // fits (a map is shown so): its coefficients at full colour resolution
    // (about 290 MiB) and the picture (about 190 MiB).
    static constexpr qint64 kBoundBytes = 512LL * 1024 * 1024;

    // waitedFor: an operator waits for this picture. A decode whose budget
    // is stopped (its caller gone, the program quitting) gives up waiting.
    explicit DecodeMemory(bool waitedFor = false, const CpuBudget *budget = nullptr);
    ~DecodeMemory();
    DecodeMemory(const DecodeMemory &) = delete;
    DecodeMemory &operator=(const DecodeMemory &) = delete;

    // Waits until bytes fit beside the other decodes and every wait before
    // this one was served; false, at once, when they are more than the
    // whole bound, and false when the decode is stopped while it waits.
    bool reserve(qint64 bytes);
    // What this decode reserved.
    qint64 bytes() const { return m_bytes; }

    // How many decodes wait for memory now.
    static int waiting();
    // What the decodes in flight have reserved together now. Takes no lock,
    // so it may be read anywhere, an allocator's hook included.
    static qint64 reserved();

private:
    bool m_waitedFor;
    const CpuBudget *m_budget;
    qint64 m_bytes = 0;
};
