#pragma once

#include "DecoderBlockReader.h"

#include <QString>

// Reads the decoder's monitor-information answer (its outputs) in place.
// Counts are bounded by the room of the block.
class DecoderMonitorInfo : private DecoderBlockReader
{
public:
    static constexpr int kSize = 205956;
    static constexpr int kEntriesAt = 4;
    static constexpr int kEntrySize = 1608;
    static constexpr int kMaxEntries = 128;

    explicit DecoderMonitorInfo(const char *block) : DecoderBlockReader(block) {}

    int count() const { return bounded(readInt(0), kMaxEntries); }
    // 1 enabled, 2 disabled.
    int state(int i) const { return readInt(kEntriesAt + i * kEntrySize); }
    QString outputId(int i) const { return text(kEntriesAt + i * kEntrySize + 4, 48, false); }
    QString displayName(int i) const { return text(kEntriesAt + i * kEntrySize + 52, 64, true); }
};
