/*
 * Copies a wall cell field by field. The copy constructor delegates to the assignment, so a new
 * member has to be added there or neither kind of copy carries it.
 */
#include "DecodingDBInfo.h"

#include "StoreText.h"

DecodingDBInfo::DecodingDBInfo(const DecodingDBInfo &other)
{
    *this = other;
}

DecodingDBInfo &DecodingDBInfo::operator=(const DecodingDBInfo &other)
{
    if (this == &other)
        return *this;
    id = other.id;
    tvSN = other.tvSN;
    deviceid = other.deviceid;
    channel = other.channel;
    copyStoreText(decodeid, other.decodeid, int(sizeof decodeid));
    planviewid = other.planviewid;
    screen = other.screen;
    row = other.row;
    col = other.col;
    copyStoreText(screenID, other.screenID, int(sizeof screenID));
    return *this;
}
