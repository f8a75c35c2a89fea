#pragma once

#include <QByteArray>

// One alarm type of an alarm subscription with its weekly schedule: 7 days
// (Monday first) of 96 quarter-hours, byte 0xAF = active. The type is an exact
// alarm type or the code of a whole category. Copies share the schedule bytes.
struct AlarmParameterDBInfo
{
    static constexpr int kScheduleSize = 672;
    static constexpr unsigned char kActive = 0xAF;

    int alarmType = 0;
    QByteArray schedule = QByteArray(kScheduleSize, '\0');

    // Whether the quarter-hour slot (day - 1) * 96 + quarter is active.
    bool isActiveAt(int slot) const
    {
        return slot >= 0 && slot < schedule.size()
               && static_cast<unsigned char>(schedule.at(slot)) == kActive;
    }
};
