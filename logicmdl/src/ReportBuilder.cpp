/*
 * Turns alarms, playback times and transfer progress into Kavo_Proto_t records for the client. The
 * builders work alike: the caller's record is cleared first, then gets a report code and the
 * numbers and texts that go with it, so a reused record can be passed in. They keep no state and
 * leave sending to the caller.
 */
#include "ReportBuilder.h"

#include "KavoText.h"
#include "LogicMdlCode.h"

void ReportBuilder::alarmStatus(Kavo_Proto_t &r, const QString &devId, int alarmType, int channel,
                                int state)
{
    ClearKavoProto(r);
    r.nCode = LM_ALARM_STATUS;
    r.nArg1 = alarmType;
    r.nArg2 = state;
    r.nArg4 = channel;
    KavoText::write(r.szText1, devId.toLocal8Bit());
    KavoText::write(r.szText2, KavoText::timeText());
}

void ReportBuilder::faceAlarm(Kavo_Proto_t &r, const QString &devId, int channel, int alarmType,
                              const QByteArray &picturePath)
{
    ClearKavoProto(r);
    r.nCode = LM_ALARM_EVENT;
    r.nArg1 = alarmType;
    // One item, since this report describes a single picture.
    r.nArg2 = 1;
    r.nArg4 = channel;
    KavoText::write(r.szText1, devId.toLocal8Bit());
    KavoText::write(r.szText2, KavoText::timeText());
    KavoText::write(r.szData, picturePath);
}

void ReportBuilder::playTime(Kavo_Proto_t &r, int hWnd, qint64 time)
{
    ClearKavoProto(r);
    r.nCode = LM_PLAYBACK_TIME;
    r.nArg4 = hWnd;
    // The field is an int, so the time has to stay within 2147483647.
    r.nArg5 = int(time);
}

void ReportBuilder::playbackEnd(Kavo_Proto_t &r, int hWnd)
{
    ClearKavoProto(r);
    r.nCode = LM_PLAYBACK_END;
    r.nArg4 = hWnd;
    KavoText::write(r.szData, "end of record");
}

void ReportBuilder::downloadProgress(Kavo_Proto_t &r, const SessionTracker::Download &d)
{
    ClearKavoProto(r);
    r.nCode = LM_DOWNLOAD_PROGRESS;
    r.nArg1 = d.percent;
    r.nArg2 = d.channel;
    r.nArg4 = int(d.start);
    r.nArg5 = int(d.end);
    KavoText::write(r.szText1, d.devId.toLocal8Bit());
    KavoText::write(r.szText2, d.path);
}

void ReportBuilder::transferProgress(Kavo_Proto_t &r, const FaceBoxSim::Progress &p)
{
    ClearKavoProto(r);
    // The code comes with the progress, so one builder serves the different transfer kinds.
    r.nCode = p.code;
    r.nArg0 = p.handle;
    r.nArg4 = p.done;
    r.nArg5 = p.total;
    KavoText::write(r.szText1, p.devId.toLocal8Bit());
}
