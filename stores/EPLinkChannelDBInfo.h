#pragma once

#include <cstdint>

// A channel an event plan shows in the alarm pop-up (one EPLinkChannel row).
struct EPLinkChannelDBInfo
{
    static constexpr int kLive = 0x1;      // open the channel live
    static constexpr int kRecord = 0x2;    // and record it

    int32_t ID = -1;
    int32_t parentSN = -1;          // the plan's ID
    int32_t ChannelId = -1;         // channel key
    int32_t DeviceId = -1;
    int32_t Num = -1;               // 1-based channel number
    int32_t Link = 0;
};
