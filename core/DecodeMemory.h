#pragma once

#include <QtGlobal>

#include <functional>

class CpuBudget;

// The memory of all picture decodes in flight together stays within one
// bound: a decode reserves what it estimates before it allocates, and waits
// while the decodes before it hold too much. One reservation a decode, made
// whole, so that two decodes never wait on each other.
//
// A decode is heavy when it reserves or declares more than a camera's
// ordinary capture needs; heavy decodes hold at most kBoundBytes together,
// and a share beside it is kept for light ones, so that a card's light
// decode never waits behind a heavy one. Waits are served in the order they
// began within their kind, those of pictures an operator waits for in a
// dialog ahead of the rest; a light one goes past a waiting heavy one only
// within its share, so a large picture is not passed for ever by small ones.
class DecodeMemory
{
public:
    // One decode of an ordinary 50 Mpx progressive photo at its own size
    // fits (a map is shown so): its coefficients at full colour resolution
    // (about 290 MiB) and the picture (about 190 MiB).
    static constexpr qint64 kBoundBytes = 512LL * 1024 * 1024;
    // A camera's capture up to 12 Mpx, and a progressive one up to a few
    // Mpx, is light: at most this much memory and these many pixels. A
    // light decode's work is bounded by them too (each scan goes over no
    // more coefficients than it reserves for), a small part of what a heavy
    // one may do.
    static constexpr qint64 kLightBytes = 16LL * 1024 * 1024;
    static constexpr qint64 kLightPixels = 16LL * 1024 * 1024;
    // Kept for light decodes beside kBoundBytes: as many light decodes as
    // there are picture workers.
    static constexpr qint64 kLightShareBytes = 4 * kLightBytes;

    // waitedFor: an operator waits for this picture. A decode whose budget
    // is stopped (its caller gone, the program quitting) gives up waiting.
    explicit DecodeMemory(bool waitedFor = false, const CpuBudget *budget = nullptr);
    ~DecodeMemory();
    DecodeMemory(const DecodeMemory &) = delete;
    DecodeMemory &operator=(const DecodeMemory &) = delete;

    // What the picture declares, before anything is reserved: its pixels,
    // and what a heavy decode asks before it reserves (it waits for the
    // worker it may take; false: it was stopped meanwhile).
    void declare(qint64 pixels, std::function<bool(const CpuBudget *)> heavyTurn);

    // Waits until bytes fit beside the other decodes and every wait before
    // this one of its kind was served; false, at once, when they are more
    // than the whole bound, and false when the decode is stopped while it
    // waits.
    bool reserve(qint64 bytes);
    // What this decode reserved.
    qint64 bytes() const { return m_bytes; }

    static bool isHeavy(qint64 bytes, qint64 pixels);

    // How many decodes wait for memory now.
    static int waiting();
    // What the decodes in flight have reserved together now. Takes no lock,
    // so it may be read anywhere, an allocator's hook included.
    static qint64 reserved();

private:
    bool m_waitedFor;
    const CpuBudget *m_budget;
    qint64 m_pixels = 0;
    std::function<bool(const CpuBudget *)> m_heavyTurn;
    bool m_heavy = false;
    qint64 m_bytes = 0;
};
