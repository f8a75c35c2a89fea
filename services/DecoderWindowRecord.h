#pragma once

#include "DecoderWindowSources.h"

#include <cstddef>
#include <cstdint>

// One window of a decoder virtual screen (14912 bytes): grid windows carry
// their 0-based index, free windows the id the decoder gave them (1024 or
// more) and the free mark 1.
struct DecoderWindowRecord
{
    static constexpr int kFirstFreeWindowId = 1024;

    int32_t nWindowId;              // 0
    int32_t reserved4;              // 4
    int32_t nFreeMark;              // 8
    int32_t left;                   // 12 decoder coordinates
    int32_t top;                    // 16
    int32_t right;                  // 20
    int32_t bottom;                 // 24
    DecoderWindowSources sources;   // 28
    uint8_t reserved[64];           // 14848
};

static_assert(offsetof(DecoderWindowRecord, nWindowId) == 0, "layout");
static_assert(offsetof(DecoderWindowRecord, nFreeMark) == 8, "layout");
static_assert(offsetof(DecoderWindowRecord, left) == 12, "layout");
static_assert(offsetof(DecoderWindowRecord, top) == 16, "layout");
static_assert(offsetof(DecoderWindowRecord, right) == 20, "layout");
static_assert(offsetof(DecoderWindowRecord, bottom) == 24, "layout");
static_assert(offsetof(DecoderWindowRecord, sources) == 28, "layout");
static_assert(offsetof(DecoderWindowRecord, reserved) == 14848, "layout");
static_assert(sizeof(DecoderWindowRecord) == 14912, "layout");
