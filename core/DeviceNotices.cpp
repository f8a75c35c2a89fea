/*
 * Fills notices from logins, logouts, the device search and alarms. Received records go through
 * the device table, whose converters write the notice and set the actions. Entries for the alarm
 * list come as QueuedAlarm and go through the alarms table, whose converters fill the notice
 * alone. LM_ALARM_STATUS stands in both tables: alarmStatus serves the record and can ask for a
 * device-down report, statusAlarm serves the queued entry.
 */
#include "NoticeConversion.h"

#include "NoticeSlab.h"
#include "QueuedAlarm.h"

#include "CheckedMath.h"
#include "CoreText.h"
#include "DEVICENOTICE.h"
#include "KavoOwnership.h"
#include "Kavo_Proto_t.h"
#include "KORNET_FACE_RESULT.h"
#include "LogicMdlCode.h"
#include "RecentTexts.h"

#include <cstring>
#include <new>

// Logins, the device search and alarms.
namespace {

using namespace NoticeBlocks;

void login(Kavo_Proto_t &rec, size_t, DEVICENOTICE &n, NoticeActions &act)
{
    n.nSubKind = rec.nCode;
    // Success arrives as 0 but is 1 in a notice, so 0 becomes 1 and another code, such as 7, stays
    // as it is.
    n.nResult = rec.nArg1 != 0 ? rec.nArg1 : 1;
    n.strDevId = readFieldText(rec.szData);
    n.strText24 = readFieldText(rec.szText2);
    n.nChannel = rec.nArg4;
    n.nExtra60 = rec.nArg5;
    // The unsigned casts drop the upper half before the sign is considered: 0x100000005 gives 5.
    n.nExtra28 = int32_t(uint32_t(uint64_t(rec.llArg)));
    n.nPicLen = rec.nArg3;
    n.nParam3 = rec.nArg3;
    act.emitNotice = true;
}

void logout(Kavo_Proto_t &rec, size_t, DEVICENOTICE &n, NoticeActions &act)
{
    n.nSubKind = rec.nCode;
    n.strDevId = readFieldText(rec.szText2);
    act.emitNotice = true;
}

void notice408(Kavo_Proto_t &rec, size_t, DEVICENOTICE &n, NoticeActions &act)
{
    n.nSubKind = 0;
    n.nWindow = rec.nArg2;
    n.nExtra60 = rec.nArg4;
    n.strDevId.clear();
    act.emitNotice = true;
}

void search(Kavo_Proto_t &rec, size_t blockBytes, DEVICENOTICE &n, NoticeActions &act)
{
    // Set before the result is looked at, so a failed or empty answer clears the flag too.
    act.clearSearchFlag = true;
    n.nSubKind = rec.nCode;
    n.nCount = countWithin(rec.nArg4, blockBytes, LM_SEARCH_RECORD_SIZE, rec.nCode);
    n.strDevId.clear();
    // nResult is not set here, it must be filled before the converter runs. A failed or empty
    // answer gives its block back at once and goes out without pData.
    if (n.nResult == 1 && n.nCount > 0 && rec.pBuffer) {
        handOn(rec, n);
        // The bytes of the records the count names: receivers read no further.
        n.nExtra60 = n.nCount * LM_SEARCH_RECORD_SIZE;
        // This asks for the records to be freed once the notice was emitted, even if someone still
        // holds a reference. A receiver that needs them later must copy them during the call.
        act.freeDataAfterEmit = true;
    } else {
        freeBuffer(rec);
    }
    act.emitNotice = true;
}

void alarmStatus(Kavo_Proto_t &rec, size_t, DEVICENOTICE &n, NoticeActions &act)
{
    n.nSubKind = rec.nArg1;
    n.nResult = rec.nArg2;
    n.nChannel = rec.nArg4;
    n.strText52 = readFieldText(rec.szText2);
    // State 1 is an alarm of the alarm list as well: its device goes down
    // only while that alarm is subscribed.
    act.onlyIfSubscribed = rec.nArg2 == 1;
    // State 2 yields neither a notice nor a device-down report; all other states yield both, state
    // 1 under the condition set above.
    if (rec.nArg2 != 2) {
        act.emitDeviceDown = true;
        // strDevId must already be filled when the converter is called. Text that is no number
        // gives id 0.
        act.deviceDownId = n.strDevId.toInt();
        act.emitNotice = true;
    }
}

void alarmPicture(Kavo_Proto_t &rec, size_t, DEVICENOTICE &n, NoticeActions &act)
{
    // Nothing of the notice is filled; the answer travels in its own signal.
    n.nKind = 0;
    n.nResult = 0;
    n.strDevId.clear();
    // A failed download sets no action at all, so nothing is reported for it here.
    if (rec.nArg1 == 0) {
        act.emitAlarmPicDownload = true;
        act.picDevId = readFieldText(rec.szText1).toInt();
        act.picIndex = readFieldText(rec.szData);
        act.picPath = readFieldText(rec.szText2);
    }
}

// What the alarm list's notices of 801 and 804 share; the channel is 1-based.
void alarmFields(const QueuedAlarm &a, DEVICENOTICE &n, RecentTexts &texts)
{
    n.nKind = a.code;
    n.nParam0 = a.arg0;
    n.strDevId = texts.readBytes(a.devId, a.devIdBytes);
    // arg4 counts from 0, so channel 0 becomes 1. A plain + would be undefined for the largest
    // int.
    n.nChannel = CheckedMath::add(a.arg4, 1);
    n.nSubKind = a.arg1;
    n.strText52 = texts.readBytes(a.time, a.timeBytes);
    n.nExtra76 = a.arg5;
}

void statusAlarm(const QueuedAlarm &a, DEVICENOTICE &n, RecentTexts &texts)
{
    alarmFields(a, n, texts);
    n.nResult = a.arg2;
}

void eventAlarm(const QueuedAlarm &a, DEVICENOTICE &n, RecentTexts &texts)
{
    alarmFields(a, n, texts);
    n.nResult = 1;
    n.strPicPath = readFieldBytes(a.picPath, a.picPathBytes);
    NoticeConverter::copyAlarmItems(a, n);
    // The detail block stays with whoever gave the alarm: the notice keeps a copy.
    if (a.detail) {
        n.pAlarmInfo = NoticeSlab::newDetail();
        // If newDetail gave nothing, the notice keeps its other fields and pAlarmInfo stays null,
        // so receivers must test it. The bytewise copy requires KORNET_FACE_RESULT to stay
        // trivially copyable.
        if (n.pAlarmInfo)
            std::memcpy(n.pAlarmInfo, a.detail, sizeof(KORNET_FACE_RESULT));
    }
}

} // namespace

const std::vector<AlarmConversion> &NoticeFamilies::alarms()
{
    static const std::vector<AlarmConversion> table = {
        {LM_ALARM_STATUS, statusAlarm},
        {LM_ALARM_EVENT, eventAlarm},
    };
    return table;
}

const std::vector<NoticeConversion> &NoticeFamilies::device()
{
    static const std::vector<NoticeConversion> table = {
        {LM_DEVICE_LOGIN, login},
        {LM_DEVICE_MODIFY, login},
        {LM_DEVICE_LOGOUT, logout},
        {LM_NOTICE_408, notice408},
        {LM_DEVICE_SEARCH, search},
        {LM_ALARM_STATUS, alarmStatus},
        {LM_ALARM_PIC_DOWNLOAD, alarmPicture},
    };
    return table;
}
