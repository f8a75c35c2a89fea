#pragma once

#include "DecoderSourceRecord.h"

#include <cstddef>
#include <cstdint>

// The sources of one window of a decoder virtual screen, the attachment of
// command 1014 (14820 bytes); at most 16 of the records are used.
struct DecoderWindowSources
{
    static constexpr int kRecords = 48;

    int32_t nCount;                             // 0
    DecoderSourceRecord sources[kRecords];      // 4
    uint8_t reserved[32];                       // 14788
};

static_assert(offsetof(DecoderWindowSources, nCount) == 0, "layout");
static_assert(offsetof(DecoderWindowSources, sources) == 4, "layout");
static_assert(offsetof(DecoderWindowSources, reserved) == 14788, "layout");
static_assert(sizeof(DecoderWindowSources) == 14820, "layout");
