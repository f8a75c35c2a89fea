#pragma once

#include <cstdint>

// One alarm rectangle of an 804 alarm: four ints, copied unchanged from the
// notice into the stored alarm.
struct ALARM_ITEM
{
    int32_t nValue[4];
};
static_assert(sizeof(ALARM_ITEM) == 16, "layout");
