#pragma once

#include <cstddef>
#include <cstdint>

// One video source of a decoder window: the device a decoder pulls the
// channel from. Carries the device's user name and password: never logged,
// and wiped before the block holding it is freed.
struct DecoderSourceEntry
{
    int32_t reserved0;          // 0
    int32_t nChannel;           // 4   0-based channel on the source device
    int32_t nStreamType;        // 8   0 main stream
    int32_t nDwellSecs;         // 12  seconds of this source in the window's tour
    int32_t nProtocol;          // 16  0 own protocol, 1 "DH", 2 ONVIF
    char szAddress[128];        // 20
    int32_t nPort;              // 148
    char szUser[16];            // 152
    char szPassword[16];        // 168
    uint8_t reserved[2008];     // 184
};

static_assert(offsetof(DecoderSourceEntry, reserved0) == 0, "layout");
static_assert(offsetof(DecoderSourceEntry, nChannel) == 4, "layout");
static_assert(offsetof(DecoderSourceEntry, nStreamType) == 8, "layout");
static_assert(offsetof(DecoderSourceEntry, nDwellSecs) == 12, "layout");
static_assert(offsetof(DecoderSourceEntry, nProtocol) == 16, "layout");
static_assert(offsetof(DecoderSourceEntry, szAddress) == 20, "layout");
static_assert(offsetof(DecoderSourceEntry, nPort) == 148, "layout");
static_assert(offsetof(DecoderSourceEntry, szUser) == 152, "layout");
static_assert(offsetof(DecoderSourceEntry, szPassword) == 168, "layout");
static_assert(offsetof(DecoderSourceEntry, reserved) == 184, "layout");
static_assert(sizeof(DecoderSourceEntry) == 2192, "layout");
