/*
 * Sorts an alarm by type and picture, then copies the notice into an event record. The route found
 * first decides how much fill() copies, and the plan level, looked up by the caller, becomes the
 * event level. Everything is static and keeps no state between calls.
 */
#include "EventRecordMaker.h"

#include "ALARM_ITEM.h"
#include "DEVICENOTICE.h"
#include "EventLevel.h"
#include "KORNET_FACE_RESULT.h"
#include "StoreText.h"

#include <cstring>

EventRecordMaker::Route EventRecordMaker::route(int alarmType, bool hasPicture)
{
    if (alarmType >= 1 && alarmType <= 49 && !hasPicture)
        return Route::Ordinary;
    // Type 50 without a picture reaches neither branch and is dropped; with a picture even type
    // 300 is intelligent.
    if ((alarmType >= 51 && alarmType <= 205) || hasPicture)
        return Route::Intelligent;
    return Route::Dropped;
}

int EventRecordMaker::groupCode(int alarmType)
{
    struct Range
    {
        int first, last, group;
    };
    static const Range ranges[] = {
        {51, 74, 50}, {76, 99, 75}, {101, 149, 100}, {151, 179, 150}, {181, 199, 180}, {201, 205, 200},
    };
    // Ordinary types sent here because of a picture are their own group: 22 stays 22, while 60
    // becomes 50 and 75 falls through to 0.
    if (alarmType < 50)
        return alarmType;
    for (const Range &r : ranges) {
        if (alarmType >= r.first && alarmType <= r.last)
            return r.group;
    }
    return 0;
}

int EventRecordMaker::eventLevel(int planLevel)
{
    switch (planLevel) {
    case 0: return EventLevel::Alarm;
    case 1: return EventLevel::Important;
    case 2: return EventLevel::Normal;
    default: return EventLevel::Notice;
    }
}

void EventRecordMaker::fill(const DEVICENOTICE &notice, Route route, int planLevel, EventDBInfo &out)
{
    out.release();
    out.init();
    setStoreText(out.alarmtime, notice.strText52);
    out.alarmlevel = eventLevel(planLevel);
    out.dev = notice.strDevId.toInt();
    out.chan = notice.nChannel;
    const int type = notice.nSubKind;
    // Only Ordinary is told apart; any other route is filled as intelligent.
    if (route == Route::Ordinary) {
        out.alarmtype = type;
        out.alarmsubtype = type;
        return;
    }
    const int group = groupCode(type);
    out.alarmtype = group;
    // A type without a group stores 0 in both fields.
    out.alarmsubtype = group != 0 ? type : 0;
    setStoreText(out.picture, notice.strPicPath);
    out.alarmid = notice.nExtra76;
    if (notice.nItemCount > 0 && notice.pItems) {
        out.items = new ALARM_ITEM[size_t(notice.nItemCount)];
        std::memcpy(out.items, notice.pItems, size_t(notice.nItemCount) * sizeof(ALARM_ITEM));
        // Set only together with the array, so a count without items never gets into the record.
        out.itemcount = notice.nItemCount;
    }
    if (notice.pAlarmInfo) {
        out.faceresult = new KORNET_FACE_RESULT;
        std::memcpy(static_cast<void *>(out.faceresult), notice.pAlarmInfo, sizeof(KORNET_FACE_RESULT));
    }
}
