// Device playback, record search, downloads and local record files. GUI thread.

#include "CCommon.h"

#include "CoreLog.h"
#include "CoreText.h"
#include "ILogicMdl.h"
#include "Kavo_Proto_t.h"
#include "LogicMdlCode.h"
#include "RecordAttribute.h"

#include <QDateTime>
#include <QDebug>
#include <QFile>

#include <cstring>

namespace {

// Starts a record with the parts the device commands share: everything cleared, the code, and the
// device id as decimal text in szText1. Callers fill in the rest, so szText1 is not free for other
// text.
Kavo_Proto_t commandFor(int code, int devId)
{
    Kavo_Proto_t rec;
    ClearKavoProto(rec);
    rec.nCode = code;
    writeFieldText(rec.szText1, QString::number(devId));
    return rec;
}

// Seconds since 1970 of a local "yyyy-MM-dd hh:mm:ss" time in 32 bits; a text
// that does not parse gives all bits set.
int32_t wireTime(const QString &text)
{
    const QDateTime time = QDateTime::fromString(text, QStringLiteral("yyyy-MM-dd hh:mm:ss"));
    if (!time.isValid())
        return -1;
    return int32_t(time.toSecsSinceEpoch());
}

} // namespace

// Sends the search and returns 0 whatever SendCommand reports; the records found do not come back
// through this call. A time that does not parse goes out as -1.
int CCommon::SearchRecordFile(const int &typeHigh, const int &typeLow, const int &wayNum,
                              const QString &startTime, const QString &endTime, const int &devId,
                              const QString &condition, int advanced)
{
    Kavo_Proto_t rec = commandFor(LM_RECORD_SEARCH, devId);
    // typeHigh takes the upper 16 bits and typeLow the lower: 2 and 5 give 131072 + 5 = 131077.
    // The shift is done unsigned to avoid signed overflow. typeLow must stay below 65536, or the
    // addition carries into the upper half.
    rec.nArg1 = int32_t((uint32_t(typeHigh) << 16) + uint32_t(typeLow));
    // Callers count ways from 1, the command from 0: way 1 is sent as 0.
    rec.nArg2 = wayNum - 1;
    rec.llArg = advanced > 0 ? 1 : 0;
    rec.nArg4 = wireTime(startTime);
    rec.nArg5 = wireTime(endTime);
    writeFieldText(rec.szText2, condition);
    SendCommand(rec, 0);
    return 0;
}

// -1 means the device is not usable and nothing was sent. 0 means only that the command was handed
// to SendCommand, not that playback is running.
int CCommon::StartPlayback(const int &hWnd, const int &wayNum, const int &devId,
                           const RecordAttribute &segment, int mode)
{
    if (!deviceUsable(devId))
        return -1;
    Kavo_Proto_t rec = commandFor(LM_PLAYBACK_START, devId);
    rec.nArg1 = wayNum - 1;
    rec.nArg4 = hWnd;
    rec.nArg5 = mode;
    // The three values are set in a copy, so the caller's segment stays unchanged and whatever it
    // held in these fields is not sent.
    RecordAttribute block = segment;
    block.nValue0 = 2;
    block.nValue1 = 1;
    block.nValue2 = 1;
    // The segment travels as raw bytes. RecordAttribute must stay trivially copyable and fit into
    // szData, so a pointer or QString member would break this.
    std::memcpy(rec.szData, &block, sizeof block);
    SendCommand(rec, 0);
    return 0;
}

// pause goes into nArg5 unchanged. Way and window sit in the same fields as in StartPlayback.
int CCommon::PausePlayback(const int &wayNum, const int &hWnd, const int &devId, int pause)
{
    if (!deviceUsable(devId))
        return -1;
    Kavo_Proto_t rec = commandFor(LM_PLAYBACK_PAUSE, devId);
    rec.nArg1 = wayNum - 1;
    rec.nArg4 = hWnd;
    rec.nArg5 = pause;
    SendCommand(rec, 1);
    return 0;
}

// sendFlag is passed through as the second argument of SendCommand, which the neighbouring
// playback calls fix at 0 or 1.
int CCommon::StopPlayback(int devId, int wayNum, int hWnd, int sendFlag, int extra)
{
    if (!deviceUsable(devId))
        return -1;
    Kavo_Proto_t rec = commandFor(LM_PLAYBACK_STOP, devId);
    rec.nArg1 = wayNum - 1;
    rec.nArg4 = hWnd;
    rec.nArg5 = extra;
    SendCommand(rec, sendFlag);
    return 0;
}

// Does not ask deviceUsable, so the close is also passed on for a device that StopPlayback would
// turn down. The result is that of SendCommand.
int CCommon::ClosePlayback(const int &devId, const int &wayNum, int hWnd)
{
    Kavo_Proto_t rec = commandFor(LM_PLAYBACK_CLOSE, devId);
    rec.nArg1 = wayNum - 1;
    rec.nArg4 = hWnd;
    return SendCommand(rec, 1);
}

// time is sent as the caller gives it, without the text conversion SearchRecordFile makes.
int CCommon::SyncPlayback(const int &devId, const int &hWnd, const int &wayNum, const int &time)
{
    if (!deviceUsable(devId))
        return -1;
    Kavo_Proto_t rec = commandFor(LM_PLAYBACK_SYNC, devId);
    rec.nArg1 = wayNum - 1;
    rec.nArg4 = hWnd;
    rec.nArg5 = time;
    SendCommand(rec, 0);
    return 0;
}

// Built without commandFor, which would put a device id into szText1. The window handle in nArg4
// tells which playback is meant.
void CCommon::StartPlaybackSave(int hWnd, int mode, const QString &path)
{
    Kavo_Proto_t rec;
    ClearKavoProto(rec);
    rec.nCode = LM_PLAYBACK_SAVE_START;
    rec.nArg4 = hWnd;
    rec.nArg5 = mode;
    // This code carries its path in the first text.
    writeFieldText(rec.szText1, path);
    SendCommand(rec, 0);
}

// Carries the window handle and no path or device id.
void CCommon::StopPlaybackSave(int hWnd)
{
    Kavo_Proto_t rec;
    ClearKavoProto(rec);
    rec.nCode = LM_PLAYBACK_SAVE_STOP;
    rec.nArg4 = hWnd;
    SendCommand(rec, 0);
}

// A null segment is logged and nothing is sent. The way number goes into nArg2 here, while the
// playback commands use nArg1.
void CCommon::StartDownload(const int &devId, int wayNum, const RecordAttribute *segment,
                            const QString &path, int extra)
{
    if (!segment) {
        qCWarning(lcCore) << "CCommon::StartDownload without a segment";
        return;
    }
    Kavo_Proto_t rec = commandFor(LM_DOWNLOAD_START, devId);
    rec.nArg2 = wayNum - 1;
    rec.nArg4 = extra;
    writeFieldText(rec.szText2, path);
    // The segment is copied as it is, without the presets StartPlayback writes into its copy.
    std::memcpy(rec.szData, segment, sizeof(RecordAttribute));
    SendCommand(rec, 0);
}

// Sends device, way number and segment but no path, so these three have to identify the download.
void CCommon::StopDownload(const int &devId, const int &wayNum, const RecordAttribute *segment)
{
    if (!segment) {
        qCWarning(lcCore) << "CCommon::StopDownload without a segment";
        return;
    }
    Kavo_Proto_t rec = commandFor(LM_DOWNLOAD_STOP, devId);
    rec.nArg2 = wayNum - 1;
    std::memcpy(rec.szData, segment, sizeof(RecordAttribute));
    SendCommand(rec, 1);
}

// ---------------------------------------------------------------------------
// Direct calls, keyed by the playing window.

int CCommon::PlaybackFast(int hWnd)
{
    // The calls from here on go straight to the module, without a command record. Without a
    // module, those that control playing return -1.
    return m_pLogicMdl ? m_pLogicMdl->PlaybackFast(hWnd) : -1;
}

int CCommon::PlaybackSlow(int hWnd)
{
    return m_pLogicMdl ? m_pLogicMdl->PlaybackSlow(hWnd) : -1;
}

int CCommon::PlaybackNormal(int hWnd)
{
    return m_pLogicMdl ? m_pLogicMdl->PlaybackNormal(hWnd) : -1;
}

int CCommon::PlaybackStepFrame(int hWnd, int back)
{
    return m_pLogicMdl ? m_pLogicMdl->PlaybackStepFrame(hWnd, back) : -1;
}

qint64 CCommon::GetWindowPlayState(int mode, int hWnd, int *out1, int *out2, int *out3, int *out4,
                                   int *out5, int *out6)
{
    // Without a module the outputs are set to 0 so the caller does not read old values. Null
    // pointers are passed over in this branch; with a module all six go on as given.
    if (!m_pLogicMdl) {
        for (int *out : {out1, out2, out3, out4, out5, out6}) {
            if (out)
                *out = 0;
        }
        return 0;
    }
    return m_pLogicMdl->GetWindowPlayState(mode, hWnd, out1, out2, out3, out4, out5, out6);
}

int CCommon::LocalPlayOpenFile(int hWnd, const QString &path, int flag)
{
    if (!m_pLogicMdl)
        return -1;
    // The encoded path needs a variable of its own: constData() points into it and must stay valid
    // during the call.
    const QByteArray local = QFile::encodeName(path);
    return m_pLogicMdl->LocalPlayOpenFile(hWnd, local.constData(), flag);
}

int CCommon::LocalPlayStop(int hWnd)
{
    return m_pLogicMdl ? m_pLogicMdl->LocalPlayStop(hWnd) : -1;
}

int CCommon::LocalPlayPause(int hWnd)
{
    return m_pLogicMdl ? m_pLogicMdl->LocalPlayPause(hWnd) : -1;
}

int CCommon::LocalPlayFast(int hWnd)
{
    return m_pLogicMdl ? m_pLogicMdl->LocalPlayFast(hWnd) : -1;
}

int CCommon::LocalPlaySlow(int hWnd)
{
    return m_pLogicMdl ? m_pLogicMdl->LocalPlaySlow(hWnd) : -1;
}

int CCommon::LocalPlayNormal(int hWnd)
{
    return m_pLogicMdl ? m_pLogicMdl->LocalPlayNormal(hWnd) : -1;
}

int CCommon::LocalPlayStepFrame(int hWnd, int back)
{
    return m_pLogicMdl ? m_pLogicMdl->LocalPlayStepFrame(hWnd, back) : -1;
}

// fraction is handed on without being limited to a range.
int CCommon::LocalPlaySetPos(int hWnd, float fraction)
{
    return m_pLogicMdl ? m_pLogicMdl->LocalPlaySetPos(hWnd, fraction) : -1;
}

// Without a module the position is 0.0, not -1 as in the control calls; the two time queries below
// give 0 in the same way.
double CCommon::LocalPlayGetPos(int hWnd)
{
    return m_pLogicMdl ? m_pLogicMdl->LocalPlayGetPos(hWnd) : 0.0;
}

int CCommon::LocalPlayGetTotalTime(int hWnd)
{
    return m_pLogicMdl ? m_pLogicMdl->LocalPlayGetTotalTime(hWnd) : 0;
}

int CCommon::LocalPlayGetPlayedTime(int hWnd)
{
    return m_pLogicMdl ? m_pLogicMdl->LocalPlayGetPlayedTime(hWnd) : 0;
}
