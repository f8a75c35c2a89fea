#pragma once

#include <cstdint>

// The sub-stations one source channel of an event plan drives (one
// EPLinkSlave row). SlaveId is stored as a 128-byte blob; 0 is an empty slot.
struct EPLinkSlaveDBInfo
{
    static constexpr int kSlots = 32;

    int32_t ID = -1;
    int32_t PID = -1;               // the plan's ID
    int32_t ChannelId = 0;          // channel key of the source channel
    int32_t DeviceId = -1;
    int32_t SlaveId[kSlots] = {};
};
