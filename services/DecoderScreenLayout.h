#pragma once

#include "DecoderWindowRecord.h"

#include <cstddef>
#include <cstdint>

// All windows of one decoder virtual screen (1908808 bytes), the attachment
// of command 1015 and of its answer. Windows stay compact from index 0.
// Holds device passwords: wiped before it is freed.
struct DecoderScreenLayout
{
    static constexpr int kMaxWindows = 128;
    // Kind of a layout built for a plan view or extended by an opened free window.
    static constexpr int kKindExtended = 20;

    int32_t nKind;                              // 0
    int32_t nWindowCount;                       // 4
    DecoderWindowRecord windows[kMaxWindows];   // 8
    uint8_t reserved[64];                       // 1908744
};

static_assert(offsetof(DecoderScreenLayout, nKind) == 0, "layout");
static_assert(offsetof(DecoderScreenLayout, nWindowCount) == 4, "layout");
static_assert(offsetof(DecoderScreenLayout, windows) == 8, "layout");
static_assert(offsetof(DecoderScreenLayout, reserved) == 1908744, "layout");
static_assert(sizeof(DecoderScreenLayout) == 1908808, "layout");
