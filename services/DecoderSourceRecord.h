#pragma once

#include <cstddef>
#include <cstdint>

// One source inside a decoder window record (308 bytes). Holds the source
// device's password: never logged, wiped before its block is freed.
struct DecoderSourceRecord
{
    int32_t nProtocol;          // 0   0 own protocol, 1 "DH", 2 ONVIF
    char szAddress[128];        // 4
    int32_t nPort;              // 132
    char szUser[16];            // 136
    char szPassword[16];        // 152
    int32_t nChannel;           // 168 0-based
    int32_t nStreamType;        // 172
    int32_t nDwellSecs;         // 176
    uint8_t reserved[128];      // 180
};

static_assert(offsetof(DecoderSourceRecord, nProtocol) == 0, "layout");
static_assert(offsetof(DecoderSourceRecord, szAddress) == 4, "layout");
static_assert(offsetof(DecoderSourceRecord, nPort) == 132, "layout");
static_assert(offsetof(DecoderSourceRecord, szUser) == 136, "layout");
static_assert(offsetof(DecoderSourceRecord, szPassword) == 152, "layout");
static_assert(offsetof(DecoderSourceRecord, nChannel) == 168, "layout");
static_assert(offsetof(DecoderSourceRecord, nStreamType) == 172, "layout");
static_assert(offsetof(DecoderSourceRecord, nDwellSecs) == 176, "layout");
static_assert(offsetof(DecoderSourceRecord, reserved) == 180, "layout");
static_assert(sizeof(DecoderSourceRecord) == 308, "layout");
