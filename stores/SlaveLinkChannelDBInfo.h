#pragma once

#include <cstdint>

// One local channel given to a sub-station (one SlaveLinkChannel row).
struct SlaveLinkChannelDBInfo
{
    int32_t ID = -1;
    int32_t PID = -1;           // the owning sub-station's ID
    int32_t ChannelId = 0;      // channel key: device * 10000 + way * 10 + kind
};
