#pragma once

#include "FaceBoxSim.h"
#include "Kavo_Proto_t.h"
#include "SessionTracker.h"

#include <QString>

// The reports the module makes on its own, filled as the client reads them.
class ReportBuilder
{
public:
    // 801: alarm type, state, 0-based channel; szText2 the time.
    static void alarmStatus(Kavo_Proto_t &r, const QString &devId, int alarmType, int channel,
                            int state);
    // 804 without its blocks: one item, the picture path in szData.
    static void faceAlarm(Kavo_Proto_t &r, const QString &devId, int channel, int alarmType,
                          const QByteArray &picturePath);
    // 507: the play time of a playback window, kept by the client's callback.
    static void playTime(Kavo_Proto_t &r, int hWnd, qint64 time);
    // 516: the playback or local file of a window reached its end.
    static void playbackEnd(Kavo_Proto_t &r, int hWnd);
    // 512: percent done, channel, path and the segment's times.
    static void downloadProgress(Kavo_Proto_t &r, const SessionTracker::Download &download);
    // 921, 922, 923: done and total; both 0 report a failure.
    static void transferProgress(Kavo_Proto_t &r, const FaceBoxSim::Progress &progress);
};
