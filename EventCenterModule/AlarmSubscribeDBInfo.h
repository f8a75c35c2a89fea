#pragma once

#include <QByteArray>
#include <QMap>

// One alarm type of a subscription with its weekly schedule: 7 days (Monday
// first) of 96 quarter-hours, byte 0xAF = active.
struct AlarmParameterDBInfo
{
    static constexpr int kScheduleSize = 672;
    static constexpr unsigned char kActive = 0xAF;

    int alarmType = 0;
    QByteArray schedule = QByteArray(kScheduleSize, '\0');
};

// One subscription of a channel or alarm input.
struct AlarmSubscribeDBInfo
{
    int deviceId = -1;
    int way = -1;
    int type = -1;     // 1 video channel, 2 alarm input
    int state = -1;    // 1 subscribed and active
    QMap<int, AlarmParameterDBInfo> parameters;
};
