/*
 * Carries out the side effects of media commands on files, windows and trackers. Recordings, saves
 * and downloads follow one path: RecordingFile::place() picks a name, write() creates an
 * unfinished file, and complete() finishes it once the span is known. The trackers hold the open
 * items in between. Painting goes through the callbacks in Parts, so this code knows no painter.
 */
#include "MediaActions.h"

#include "AlarmVideoSim.h"
#include "CUS_RECT.h"
#include "ChannelActivity.h"
#include "PtzSim.h"
#include "RecordAttribute.h"
#include "RecordingFile.h"
#include "SimClock.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cstring>

MediaActions::MediaActions(const Parts &parts)
    : m_parts(parts)
{
}

void MediaActions::paint(int hWnd, const QString &devId, int channel, const QString &label) const
{
    // Window 0 stands for no window, and calling an empty std::function would throw, so both cases
    // are skipped.
    if (hWnd != 0 && m_parts.paint)
        m_parts.paint(hWnd, devId, channel, label);
}

void MediaActions::stopPainting(int hWnd) const
{
    if (hWnd != 0 && m_parts.stopPainting)
        m_parts.stopPainting(hWnd);
}

bool MediaActions::startRecording(const QString &devId, int channel, int streamType,
                                  const QString &path)
{
    ChannelActivity::Recording r;
    r.info.devId = devId;
    r.info.channel = channel;
    r.info.start = r.info.end = SimClock::now();
    r.streamType = streamType;
    // While it runs the file has no suffix; it is named for its span when it stops.
    if (RecordingFile::namesFolder(path))
        r.folder = path;
    r.file = RecordingFile::place(path, r.info, QString());
    // The file is written before the tracker hears of the recording, so a failed write leaves
    // nothing to stop later.
    if (!RecordingFile::write(r.file, r.info, 0, false))
        return false;
    m_parts.activity->startRecording(r);
    return true;
}

QString MediaActions::stopRecording(const QString &devId, int channel, int streamType)
{
    ChannelActivity::Recording r;
    if (!m_parts.activity->stopRecording(devId, channel, streamType, &r))
        return QString();
    // Keeps the span from turning negative if the clock reads earlier than the start.
    r.info.end = qMax(r.info.start, SimClock::now());
    QString done;
    RecordingFile::complete(r.file, r.folder, r.info, &done);
    return done;
}

void MediaActions::finishRecordings(const QString &devId)
{
    // Each recording is copied out of the list, so its end can be set here without touching the
    // tracker.
    for (ChannelActivity::Recording r : m_parts.activity->takeRecordings(devId)) {
        r.info.end = qMax(r.info.start, SimClock::now());
        RecordingFile::complete(r.file, r.folder, r.info);
    }
}

void MediaActions::dropDevice(const QString &devId)
{
    for (int hWnd : m_parts.sessions->windowsOf(devId)) {
        // Must come before stopPlayback(): the saved copy takes its end from the playback's
        // position, which is gone afterwards.
        finishSave(hWnd);
        m_parts.sessions->stopLive(hWnd);
        m_parts.sessions->stopPlayback(hWnd);
        stopPainting(hWnd);
    }
    for (int hWnd : m_parts.alarmVideos->windowsOf(devId))
        stopAlarmVideo(hWnd);
    finishRecordings(devId);
    m_parts.activity->stopTalks(devId);
}

void MediaActions::startSave(int hWnd, const QString &path)
{
    SessionTracker::Playback p;
    if (!m_parts.sessions->playback(hWnd, &p))
        return;
    SessionTracker::Save save;
    save.info.devId = p.devId;
    save.info.channel = p.channel;
    // The cast drops the fraction, so a position of 12.9 starts the copy at 12.
    save.info.start = save.info.end = qint64(p.position);
    if (RecordingFile::namesFolder(path))
        save.folder = path;
    save.file = RecordingFile::place(path, save.info, QString());
    if (RecordingFile::write(save.file, save.info, 0, false))
        m_parts.sessions->startSave(hWnd, save);
}

void MediaActions::finishSave(int hWnd)
{
    SessionTracker::Save save;
    // A window without a save ends here, so callers may call this for any window without checking
    // first.
    if (!m_parts.sessions->takeSave(hWnd, &save))
        return;
    SessionTracker::Playback p;
    // If the playback is already gone, the end stays as the tracker handed it over.
    if (m_parts.sessions->playback(hWnd, &p))
        save.info.end = qMax(save.info.start, qint64(p.position));
    RecordingFile::complete(save.file, save.folder, save.info);
}

void MediaActions::stopPlaybacks(const QString &devId, int channel, int streamType)
{
    for (int hWnd : m_parts.sessions->playbackWindows(devId, channel, streamType))
        stopPlayback(hWnd);
}

void MediaActions::stopPlayback(int hWnd)
{
    finishSave(hWnd);
    m_parts.sessions->stopPlayback(hWnd);
    stopPainting(hWnd);
}

bool MediaActions::beginDownload(SessionTracker::Download *d, const QString &path)
{
    const RecordingFile::Info info{d->devId, d->channel, d->start, d->end};
    // The file has no suffix until it is complete.
    if (RecordingFile::namesFolder(path))
        d->folder = path;
    const QString file = RecordingFile::place(path, info, QString());
    // Stored as encoded bytes; downloadProgressed() reverses this with decodeName(), so the two
    // must stay a pair.
    d->path = QFile::encodeName(file);
    return RecordingFile::write(file, info, 0, false);
}

void MediaActions::downloadProgressed(const SessionTracker::Download &d)
{
    const RecordingFile::Info info{d.devId, d.channel, d.start, qMax(d.start, d.end)};
    const QString file = QFile::decodeName(d.path);
    // A partial file the client deleted stays gone: the transfer has no file
    // left to write into or to complete.
    if (!QFileInfo::exists(file))
        return;
    // Below 100 the covered share is written, multiplied before it is divided: a span of 600 at 25
    // percent gives 15000 / 100 = 150, whereas 25 / 100 in integers would give 0.
    if (d.percent >= 100)
        RecordingFile::complete(file, d.folder, info);
    else
        RecordingFile::write(file, info, (info.end - info.start) * d.percent / 100, false);
}

void MediaActions::startAlarmVideo(int hWnd, const QString &devId, int channel,
                                   const RecordAttribute &segment)
{
    if (hWnd == 0)
        return;
    AlarmVideoSim::Video v;
    v.devId = devId;
    v.channel = channel;
    v.start = segment.llStartTime;
    // Makes the video at least 1 long: a segment from 500 to 500 ends at 501.
    v.end = qMax(segment.llEndTime, segment.llStartTime + 1);
    v.position = double(v.start);
    m_parts.alarmVideos->start(hWnd, v);
    // The painted number is one higher than the stored channel, so channel 0 shows as 1.
    paint(hWnd, devId, channel + 1, QStringLiteral("ALARM VIDEO"));
}

void MediaActions::stopAlarmVideo(int hWnd)
{
    // Without an alarm video in this window, its sound and picture belong to something else and
    // are left alone.
    if (!m_parts.alarmVideos->stop(hWnd))
        return;
    if (m_parts.sessions->soundOn(hWnd))
        m_parts.sessions->closeSound();
    stopPainting(hWnd);
}

void MediaActions::setZoom(int hWnd, int on, const void *rectBlock)
{
    CUS_RECT rect;
    if (rectBlock)
        std::memcpy(&rect, rectBlock, sizeof rect);
    m_parts.sessions->setZoom(hWnd, on == 1 && rectBlock,
                              QRect(rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top));
}

void MediaActions::talk(const QString &devId, int channel, bool on)
{
    if (on)
        m_parts.activity->startTalk(devId, channel);
    else
        m_parts.activity->stopTalk(devId, channel);
}
