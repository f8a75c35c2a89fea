#pragma once

#include "EventDBInfo.h"

class DEVICENOTICE;

// Turns an alarm notice into the event record the event centre stores. Pure:
// the level of the matching event plan is passed in.
class EventRecordMaker
{
public:
    enum class Route { Dropped, Ordinary, Intelligent };

    // Types 1 to 49 without a picture are ordinary alarms; types 51 to 205 or
    // any alarm with a picture are intelligent ones; the rest are dropped.
    static Route route(int alarmType, bool hasPicture);
    // The category stored in alarmtype of an intelligent alarm type; 0 for a
    // category code itself and for types above 205.
    static int groupCode(int alarmType);
    // Plan level 0 is the most urgent: 0 gives event level 4 (alarm), 1 gives
    // 3, 2 gives 2; 3 and -1 (no plan) give 1.
    static int eventLevel(int planLevel);
    // Resets out and fills it from the notice: times, types, device, channel,
    // level, and for an intelligent alarm its picture, extra value, items and
    // result block (fresh copies).
    static void fill(const DEVICENOTICE &notice, Route route, int planLevel, EventDBInfo &out);
};
