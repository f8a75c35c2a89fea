// Live video: open and close streams, record, snapshot, zoom, stream sound and
// talkback. GUI thread.

#include "CCommon.h"

#include "CUS_RECT.h"
#include "CoreText.h"
#include "ILogicMdl.h"
#include "Kavo_Proto_t.h"
#include "LiveScreenManager.h"
#include "LogicMdlCode.h"
#include "PLAYDATA.h"

#include <QTextCodec>

#include <cstring>

namespace {

// Common start of the live commands: a cleared record with its code and the device id as text.
// Callers add their own arguments, whose places differ from command to command.
Kavo_Proto_t commandFor(int code, int devId)
{
    Kavo_Proto_t rec;
    ClearKavoProto(rec);
    rec.nCode = code;
    writeFieldText(rec.szText1, QString::number(devId));
    return rec;
}

QByteArray devIdText(int devId)
{
    return QString::number(devId).toLocal8Bit();
}

// The path and its closing NUL fit the record's path field.
bool pathFits(const QString &path)
{
    // The size is measured in the local encoding, in which the path is sent. The comparison is
    // strict because a path that fills the field exactly would leave no byte for the NUL. Callers
    // refuse such a path, since a cut one would name another file.
    return QTextCodec::codecForLocale()->fromUnicode(path).size() < int(sizeof(Kavo_Proto_t::szText2));
}

} // namespace

int CCommon::StartRealPlay(const PLAYDATA &target, int streamType, int wayNum, int devId,
                           int ignored, int groupId)
{
    Q_UNUSED(ignored)
    if (!deviceUsable(devId))
        return -1;
    Kavo_Proto_t rec = commandFor(LM_REALPLAY_START, devId);
    rec.nArg4 = target.hWnd;
    rec.nArg1 = streamType;
    rec.nArg2 = wayNum - 1;
    SendCommand(rec, 0);
    // The window is registered so that the stream can be found by it later; StopRealPlay takes it
    // out again. A device that is not usable returns earlier and leaves no entry.
    LiveScreenManager::instance()->addStream(target.hWnd, wayNum, streamType, devId, groupId);
    return 0;
}

int CCommon::StopRealPlay(int hWnd, int streamType, int wayNum, int devId, bool keepRegistered)
{
    // Unlike opening, closing does not ask whether the device is usable, so a stream can still be
    // closed after its device has gone offline.
    Kavo_Proto_t rec = commandFor(LM_REALPLAY_STOP, devId);
    rec.nArg1 = streamType;
    rec.nArg2 = wayNum - 1;
    rec.nArg4 = hWnd;
    SendCommand(rec, 1);
    // With keepRegistered the window keeps its entry in the screen manager although the stream is
    // stopped.
    if (!keepRegistered)
        LiveScreenManager::instance()->removeStream(hWnd);
    return 0;
}

int CCommon::CapturePicture(const int &wayNum, const int &streamType, const int &hWnd,
                            const int &devId, const QString &path)
{
    if (!deviceUsable(devId))
        return -1;
    if (!pathFits(path))
        return kPathTooLong;
    Kavo_Proto_t rec = commandFor(LM_REALPLAY_SNAPSHOT, devId);
    // The channel goes first and the stream type second here, the reverse of StartRealPlay. Do not
    // copy the assignments from one command to another.
    rec.nArg1 = wayNum - 1;
    rec.nArg2 = streamType;
    rec.nArg4 = hWnd;
    writeFieldText(rec.szText2, path);
    SendCommand(rec, 0);
    return 0;
}

int CCommon::CapturePlaybackPicture(const int &devId, const int &wayNum, const int &hWnd,
                                    const QString &path, int streamType)
{
    if (!deviceUsable(devId))
        return -1;
    if (!pathFits(path))
        return kPathTooLong;
    Kavo_Proto_t rec = commandFor(LM_PLAYBACK_SNAPSHOT, devId);
    rec.nArg1 = wayNum - 1;
    rec.nArg4 = hWnd;
    // Playback takes the stream type in nArg5, where the live snapshot has it in nArg2.
    rec.nArg5 = streamType;
    writeFieldText(rec.szText2, path);
    SendCommand(rec, 0);
    return 0;
}

int CCommon::DigitalZoom(const int &streamType, const int &on, const int &devId, const int &hWnd,
                         const int &hWnd2, const CUS_RECT &rect, int playbackMode, int ignored)
{
    Q_UNUSED(ignored)
    if (!deviceUsable(devId))
        return -1;
    // Checked before the block below is allocated: without a module no reply would come to free
    // it.
    if (!m_pLogicMdl)
        return 0;
    // Only playbackMode 1 selects the playback command; other values zoom the live picture.
    Kavo_Proto_t rec = commandFor(playbackMode == 1 ? LM_PLAYBACK_ZOOM : LM_REALPLAY_ZOOM, devId);
    rec.nArg1 = streamType;
    rec.nArg2 = on;
    rec.nArg4 = hWnd;
    rec.nArg5 = hWnd2;
    // The copy passes to the module; the reply's conversion frees it.
    rec.pBuffer = AllocKavoBlock(sizeof(CUS_RECT));
    // If the allocation fails, the command is still sent, with a null buffer.
    if (rec.pBuffer)
        std::memcpy(rec.pBuffer, &rect, sizeof(CUS_RECT));
    SendCommand(rec, 1);
    return 0;
}

int CCommon::StartLocalRecord(const int &wayNum, const int &streamType, const int &devId,
                              const QString &path, const int &extra, int sendFlag)
{
    if (!deviceUsable(devId))
        return -1;
    if (!pathFits(path))
        return kPathTooLong;
    Kavo_Proto_t rec = commandFor(LM_LOCALREC_START, devId);
    rec.nArg1 = wayNum - 1;
    rec.nArg4 = streamType;
    rec.nArg5 = extra;
    writeFieldText(rec.szText2, path);
    // The caller chooses the send flag for local recording, whereas the other commands here fix
    // it.
    SendCommand(rec, sendFlag);
    return 0;
}

int CCommon::StopLocalRecord(const int &wayNum, const int &streamType, const int &devId,
                             int sendFlag)
{
    // As with live streams, stopping is allowed whatever state the device is in.
    Kavo_Proto_t rec = commandFor(LM_LOCALREC_STOP, devId);
    rec.nArg1 = wayNum - 1;
    rec.nArg4 = streamType;
    SendCommand(rec, sendFlag);
    return 0;
}

int CCommon::StartTalk(const int &devId, const int &mode, const int &wayNum)
{
    if (!deviceUsable(devId))
        return -1;
    Kavo_Proto_t rec = commandFor(LM_TALK_START, devId);
    rec.nArg1 = mode;
    rec.nArg2 = wayNum - 1;
    SendCommand(rec, 0);
    return 0;
}

int CCommon::StopTalk(const int &devId, const int &wayNum)
{
    // The channel stays in nArg2 as in StartTalk, but no mode is sent. Here the result of
    // SendCommand is returned.
    Kavo_Proto_t rec = commandFor(LM_TALK_STOP, devId);
    rec.nArg2 = wayNum - 1;
    return SendCommand(rec, 0);
}

// ---------------------------------------------------------------------------
// Direct calls.

int CCommon::OpenSound(const int &devId, const int &wayNum, const int &hWnd)
{
    if (!deviceUsable(devId))
        return -1;
    // A missing module still gives 0; -1 is returned only for a device that is not usable.
    if (m_pLogicMdl)
        m_pLogicMdl->OpenSound(devIdText(devId).constData(), wayNum - 1, hWnd);
    return 0;
}

int CCommon::CloseSound()
{
    return m_pLogicMdl ? m_pLogicMdl->CloseSound() : -1;
}

int CCommon::SetVolume(const int &devId, const int &wayNum, const int &hWnd, const int &volume)
{
    if (!deviceUsable(devId))
        return -1;
    if (m_pLogicMdl)
        m_pLogicMdl->SetVolume(devIdText(devId).constData(), wayNum - 1, hWnd, volume);
    return 0;
}

void CCommon::GetVolume(const int &devId, const int &wayNum, const int &hWnd, int &volume)
{
    // Without a module the volume is left as it was, so callers should set a value beforehand.
    if (m_pLogicMdl)
        m_pLogicMdl->GetVolume(devIdText(devId).constData(), wayNum - 1, hWnd, &volume);
}

int CCommon::GetSoundStatus(int *out1, int *out2, int *state, int *devId, int *wayNum, int *out6,
                            int *out7)
{
    // Zeroed so that the outputs are defined even when the module is missing or writes nothing:
    // the device id then reads as 0 and the channel as 1.
    char text[64] = {};
    int channel = 0;
    if (state)
        *state = 0;
    const int result = m_pLogicMdl
                           ? m_pLogicMdl->GetSoundStatus(out1, out2, state, text, &channel, out6, out7)
                           : -1;
    // Closes the text in case the module filled the whole buffer, so that it can be read as a
    // string.
    text[sizeof text - 1] = '\0';
    if (devId)
        *devId = readFieldText(text).toInt();
    // Turns the module's channel, counted from 0, back into the callers' count from 1.
    if (wayNum)
        *wayNum = channel + 1;
    return result;
}

int CCommon::GetStreamInfo(int hWnd, int devId, int wayNum, int *streamType, int *bytesPerSecond)
{
    if (!m_pLogicMdl)
        return -1;
    return m_pLogicMdl->GetStreamInfo(hWnd, devIdText(devId).constData(), wayNum, streamType,
                                      bytesPerSecond);
}

int CCommon::GetVideoSize(int hWnd, const int &streamType, int *width, int *height)
{
    if (!m_pLogicMdl)
        return -1;
    // The module wants a pointer it can write to, so it gets a copy and the caller's constant
    // stays unchanged.
    int type = streamType;
    return m_pLogicMdl->GetVideoSize(hWnd, &type, width, height);
}

int CCommon::SwitchStream(int devId, int wayNum, int mode, void *io)
{
    if (!m_pLogicMdl)
        return -1;
    return m_pLogicMdl->SwitchStream(devIdText(devId).constData(), wayNum - 1, mode, io);
}
