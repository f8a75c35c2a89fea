#pragma once

#include <cstdint>

// The TV-wall decoders one source channel of an event plan is pushed to (one
// EPLinkTv row): decoder device ids, the list ending at the first 0, each
// with its dwell time in seconds. Both arrays are stored as 128-byte blobs.
struct EPLinkTvDBInfo
{
    static constexpr int kSlots = 32;

    int32_t ID = -1;
    int32_t PID = -1;               // the plan's ID
    int32_t ChannelId = 0;          // channel key of the source channel
    int32_t DeviceId = -1;
    int32_t TvId[kSlots] = {};
    int32_t Time[kSlots] = {};
};
