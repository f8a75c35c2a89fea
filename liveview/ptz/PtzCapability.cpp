/*
 * Asks the core for the state of stream 0, then stream 1, and stops at the first one reported
 * open.
 */
#include "PtzCapability.h"

#include "CCommon.h"

bool ptzChannelPlays(int devId, int way)
{
    CCommon *common = CCommon::instance();
    for (int stream = 0; stream < 2; ++stream) {
        int open = 0, playback = 0, recording = 0, talking = 0;
        common->GetChannelState(devId, way, stream, &open, &playback, &recording, &talking);
        if (open == 1)
            return true;
    }
    return false;
}
