#pragma once

#include "KORNET_FACE_RESULT.h"

#include <QString>

#include <memory>

class DEVICENOTICE;

// What the face panels take of one face alarm, copied out of the notice so
// that a panel keeps no notice.
struct FaceAlarmEntry
{
    QString devId;
    QString alarmTime;      // "yyyy-MM-dd hh:mm:ss"
    QString picturePath;    // the captured picture
    int subKind = 0;
    std::shared_ptr<const KORNET_FACE_RESULT> result;   // null without a result block

    static FaceAlarmEntry fromNotice(const DEVICENOTICE &notice);
};
