#pragma once

#include "DecoderSourceEntry.h"

#include <cstddef>
#include <cstdint>

// The source list of one decoder window (35208 bytes), the attachment of
// command 1003 sub-kind 5 and one window of a polling plan. Allocated zeroed
// on the heap; it holds device passwords (see DecoderSourceEntry).
struct DecoderWndBindInfo
{
    static constexpr int kMaxSources = 16;

    int32_t nWindowNo;                          // 0
    int32_t nSourceCount;                       // 4   0 to 16
    DecoderSourceEntry sources[kMaxSources];    // 8
    int32_t nAfterSources;                      // 35080 0; 1 in a sub-station's polling plan
    uint8_t reserved[124];                      // 35084
};

static_assert(offsetof(DecoderWndBindInfo, nWindowNo) == 0, "layout");
static_assert(offsetof(DecoderWndBindInfo, nSourceCount) == 4, "layout");
static_assert(offsetof(DecoderWndBindInfo, sources) == 8, "layout");
static_assert(offsetof(DecoderWndBindInfo, sources[1]) == 2200, "layout");
static_assert(offsetof(DecoderWndBindInfo, nAfterSources) == 35080, "layout");
static_assert(offsetof(DecoderWndBindInfo, reserved) == 35084, "layout");
static_assert(sizeof(DecoderWndBindInfo) == 35208, "layout");
