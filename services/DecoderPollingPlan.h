#pragma once

#include "DecoderWndBindInfo.h"

#include <cstddef>
#include <cstdint>

// Up to 36 windows of source lists for a stand-alone decoder, the attachment
// of command 1003 sub-kind 6 (1267620 bytes). Window numbers are 0-based
// here. Holds device passwords: wiped before it is freed.
struct DecoderPollingPlan
{
    static constexpr int kMaxWindows = 36;

    int32_t nWindowCount;                       // 0
    DecoderWndBindInfo windows[kMaxWindows];    // 4
    uint8_t reserved[128];                      // 1267492
};

static_assert(offsetof(DecoderPollingPlan, nWindowCount) == 0, "layout");
static_assert(offsetof(DecoderPollingPlan, windows) == 4, "layout");
static_assert(offsetof(DecoderPollingPlan, windows[1]) == 4 + 35208, "layout");
static_assert(offsetof(DecoderPollingPlan, reserved) == 1267492, "layout");
static_assert(sizeof(DecoderPollingPlan) == 1267620, "layout");
