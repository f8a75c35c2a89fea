#pragma once

#include "DecoderScreenLayout.h"

#include <cstddef>
#include <cstdint>

// The scene plan of a virtual screen (15270552 bytes), read for command 1016.
// Holds device passwords: wiped before it is freed.
struct DecoderScenePlan
{
    int32_t nHead;                  // 0   0
    uint8_t reserved4[16];          // 4
    int32_t nOne;                   // 20  1
    DecoderScreenLayout layout;     // 24
    uint8_t reserved[15270552 - 1908832];
};

static_assert(offsetof(DecoderScenePlan, nOne) == 20, "layout");
static_assert(offsetof(DecoderScenePlan, layout) == 24, "layout");
static_assert(offsetof(DecoderScenePlan, reserved) == 1908832, "layout");
static_assert(sizeof(DecoderScenePlan) == 15270552, "layout");
