#pragma once

#include "AlarmParameterDBInfo.h"

#include <QMap>

// One subscription of a channel or alarm input within a group: one row of
// AlarmSubscribe with its AlarmParameter rows, keyed by alarm type. Copies
// share the parameter map until one of them changes it.
struct AlarmSubscribeDBInfo
{
    int deviceId = -1;
    int way = -1;      // 1-based channel or alarm-input number
    int type = -1;     // 1 video channel, 2 alarm input
    int state = -1;    // 1 subscribed and active, 0 switched off
    QMap<int, AlarmParameterDBInfo> parameters;
};
