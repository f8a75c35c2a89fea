/*
 * Packs device id, way number and kind into the decimal digits of one int, and splits them again.
 */
#include "ChannelKey.h"

int makeChannelKey(int nDevId, int nWayNum, int nKind)
{
    if (nDevId < 0 || nDevId > kMaxKeyedDeviceId || nWayNum < 0 || nWayNum > kMaxChannelsPerDevice || nKind < 0
        || nKind > 9)
        return kInvalidChannelKey;
    // Device 3, way 12, kind 1 gives 30121.
    return nDevId * 10000 + nWayNum * 10 + nKind;
}

void splitChannelKey(int nKey, int &nDevId, int &nWayNum, int &nKind)
{
    // kInvalidChannelKey splits into 0, 0 and -1, so check for it beforehand.
    nDevId = nKey / 10000;
    nWayNum = (nKey % 10000) / 10;
    nKind = (nKey % 10000) % 10;
}
