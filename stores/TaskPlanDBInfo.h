#pragma once

#include <cstdint>

// One weekday of the task plan of a virtual screen, one row of the taskPlan
// table: up to four plan views with their start and stop times. Also the
// filter of the TV-wall store's task-plan queries. Copied byte for byte.
struct TaskPlanDBInfo
{
    struct Slot
    {
        int32_t view = 0;           // plan-view id, 0 = empty slot
        char timestart[48] = {};    // "hh:mm:ss"
        char timestop[48] = {};
    };

    int32_t id = 0;
    int32_t tvSN = 0;
    char screenID[48] = {};
    int32_t week = 0;               // 1 Monday .. 7 Sunday
    Slot task[4];
};
