/*
 * Copies one alarm notice into an entry of its own, result block included, so that the entry can
 * outlive the notice.
 */
#include "FaceAlarmEntry.h"

#include "DEVICENOTICE.h"

FaceAlarmEntry FaceAlarmEntry::fromNotice(const DEVICENOTICE &notice)
{
    FaceAlarmEntry e;
    e.devId = notice.strDevId;
    e.alarmTime = notice.strText52;
    e.picturePath = notice.strPicPath;
    e.subKind = notice.nSubKind;
    if (notice.pAlarmInfo)
        e.result = std::make_shared<const KORNET_FACE_RESULT>(*notice.pAlarmInfo);
    return e;
}
