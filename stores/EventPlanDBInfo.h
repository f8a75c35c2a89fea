#pragma once

#include <cstdint>

// One event plan, one EventPlan row of "db_eventplan.db": which alarm type it
// answers, its level, when it is armed and whether it is enabled. The texts
// are UTF-8 and zero-terminated.
struct EventPlanDBInfo
{
    static constexpr int kScheduleSize = 672;      // 7 days of 96 quarter-hours, Monday first
    static constexpr unsigned char kArmed = 0xAF;

    int32_t ID = -1;
    char Name[255] = {};
    int32_t AlarmType = -1;
    int32_t Level = -1;             // 0 alarm, 1 important, 2 normal, 3 notification
    unsigned char Time[kScheduleSize] = {};
    int32_t Active = 0;             // 1 enabled
    char Description[255] = {};
};
