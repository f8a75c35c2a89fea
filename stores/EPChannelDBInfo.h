#pragma once

#include <cstdint>

// A source channel of an event plan (one EPChannel row): an alarm of this
// type from this channel triggers the plan. The two blobs are reserved and
// kept as they were read.
struct EPChannelDBInfo
{
    int32_t ID = -1;
    int32_t parentSN = -1;          // the plan's ID
    int32_t ChannelId = -1;         // channel key
    int32_t DeviceId = -1;
    int32_t Num = -1;               // 1-based channel or alarm-input number
    int32_t AlarmType = -1;
    unsigned char LinkOut[32] = {};
    unsigned char Times[32] = {};
};
