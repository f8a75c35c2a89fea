#pragma once

// One recorded segment of a channel: arrives as an array in the record-search
// reply and goes back, one block at a time, inside szData of the playback,
// download and alarm-record commands. Copied as plain bytes.

#include <cstddef>
#include <cstdint>
#include <cstring>

struct RecordAttribute
{
    int32_t nValue0;            // 0   2 in every block the client builds
    int32_t nValue1;            // 4   1 in every block the client builds
    int32_t nValue2;            // 8   1 in every block the client builds
    int32_t nReserved12;        // 12
    int64_t llStartTime;        // 16  seconds since 1970
    int64_t llEndTime;          // 24  seconds since 1970
    uint8_t reserved32[64];     // 32
    int32_t nLength;            // 96  616 in every block the client builds
    uint8_t reserved100[516];   // 100

    RecordAttribute() { std::memset(this, 0, sizeof *this); }

    // The block the client builds itself for a time span.
    static RecordAttribute forSpan(int64_t start, int64_t end)
    {
        RecordAttribute r;
        r.nValue0 = 2;
        r.nValue1 = 1;
        r.nValue2 = 1;
        r.llStartTime = start;
        r.llEndTime = end;
        r.nLength = int32_t(sizeof(RecordAttribute));
        return r;
    }
};

static_assert(offsetof(RecordAttribute, llStartTime) == 16, "layout");
static_assert(offsetof(RecordAttribute, llEndTime) == 24, "layout");
static_assert(offsetof(RecordAttribute, nLength) == 96, "layout");
static_assert(sizeof(RecordAttribute) == 616, "layout");
