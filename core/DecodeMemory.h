#pragma once

#include <QtGlobal>

// The memory of all picture decodes in flight together stays within one
// bound: a decode reserves what it estimates before it allocates, and waits
// while the decodes before it hold too much. One reservation a decode, made
// whole, so that two decodes never wait on each other.
class DecodeMemory
{
public:
    static constexpr qint64 kBoundBytes = 384LL * 1024 * 1024;

    DecodeMemory() = default;
    ~DecodeMemory();
    DecodeMemory(const DecodeMemory &) = delete;
    DecodeMemory &operator=(const DecodeMemory &) = delete;

    // Waits until bytes fit beside the other decodes; false, at once, when
    // they are more than the whole bound.
    bool reserve(qint64 bytes);
    // What this decode reserved.
    qint64 bytes() const { return m_bytes; }

private:
    qint64 m_bytes = 0;
};
