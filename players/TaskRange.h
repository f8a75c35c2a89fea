#pragma once

#include "TaskDownInfo.h"

// A download task is known by its range: device, channel, start and end.
// Times compare in whole seconds, as they travel to the module and back.
class TaskRange
{
public:
    static bool same(const TaskDownInfo &a, const TaskDownInfo &b);
    // Same range and the same serial number.
    static bool sameTask(const TaskDownInfo &a, const TaskDownInfo &b);
    static bool sameChannel(const TaskDownInfo &a, const TaskDownInfo &b);
    // "%1_%2_%3_%4": device id, 0-based channel, start and end as
    // "yyyyMMddhhmmss", the name the module gives the task's file.
    static QString fileName(const TaskDownInfo &task);
};
