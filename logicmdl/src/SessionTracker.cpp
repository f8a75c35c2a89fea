/*
 * Records what each window shows and which downloads run, and moves it all forward in simulated
 * time. Commands start, change and stop entries keyed by window handle, and advance then steps
 * playbacks, downloads and local files and returns what happened as a Step for its caller to
 * report. A single mutex guards the shared tables, and lookups hand out copies, so no reference to
 * an entry leaves the class. One sound can be open at a time, and stopping its source closes it.
 */
#include "SessionTracker.h"

#include "DownloadPace.h"

namespace {
constexpr int kMaxSpeedStep = 4;
constexpr int kDefaultVolume = 50;
// Indexed by speed step + kMaxSpeedStep, so it needs 2 * 4 + 1 = 9 entries. Step 0 lands on index
// 4, the normal value 25.
constexpr int kSpeedValues[] = {1, 3, 6, 12, 25, 50, 75, 100, 125};
constexpr double kFrameSeconds = 1.0 / 25;

int clampStep(int step)
{
    return qBound(-kMaxSpeedStep, step, kMaxSpeedStep);
}

// Step 4 gives 125 / 25 = 5 times normal speed, step -4 gives 1 / 25 = 0.04.
double speedFactor(int step)
{
    return SessionTracker::speedValue(step) / 25.0;
}
}

int SessionTracker::speedValue(int speedStep)
{
    // The clamp keeps the index inside the table: step 7 becomes 4 and reads index 8, which is
    // 125.
    return kSpeedValues[clampStep(speedStep) + kMaxSpeedStep];
}

void SessionTracker::startLive(int hWnd, const Live &live)
{
    QMutexLocker lock(&m_mutex);
    m_live.insert(hWnd, live);
}

bool SessionTracker::stopLive(int hWnd)
{
    QMutexLocker lock(&m_mutex);
    // The kind is checked as well, so a playback sound opened for the same window number stays
    // open.
    if (m_soundOpen && m_sound.kind == 1 && m_sound.hWnd == hWnd)
        m_soundOpen = false;
    m_zooms.remove(hWnd);
    // The result tells whether a stream was there. Sound and zoom are cleaned up before that is
    // known.
    return m_live.remove(hWnd) > 0;
}

bool SessionTracker::live(int hWnd, Live *out) const
{
    QMutexLocker lock(&m_mutex);
    const auto it = m_live.constFind(hWnd);
    if (it == m_live.constEnd())
        return false;
    if (out)
        *out = it.value();
    return true;
}

bool SessionTracker::liveOn(const QString &devId, int channel, int streamType) const
{
    QMutexLocker lock(&m_mutex);
    for (const Live &l : m_live) {
        if (l.devId == devId && l.channel == channel && (streamType < 0 || l.streamType == streamType))
            return true;
    }
    return false;
}

void SessionTracker::startPlayback(int hWnd, const Playback &playback)
{
    QMutexLocker lock(&m_mutex);
    m_playbacks.insert(hWnd, playback);
}

bool SessionTracker::stopPlayback(int hWnd)
{
    QMutexLocker lock(&m_mutex);
    if (m_soundOpen && m_sound.kind == 2 && m_sound.hWnd == hWnd)
        m_soundOpen = false;
    m_zooms.remove(hWnd);
    return m_playbacks.remove(hWnd) > 0;
}

// A window that has both a live stream and a playback of the device is listed twice.
QList<int> SessionTracker::windowsOf(const QString &devId) const
{
    QMutexLocker lock(&m_mutex);
    QList<int> windows;
    for (auto it = m_live.constBegin(); it != m_live.constEnd(); ++it) {
        if (it->devId == devId)
            windows << it.key();
    }
    for (auto it = m_playbacks.constBegin(); it != m_playbacks.constEnd(); ++it) {
        if (it->devId == devId)
            windows << it.key();
    }
    return windows;
}

QList<int> SessionTracker::playbackWindows(const QString &devId, int channel, int streamType) const
{
    QMutexLocker lock(&m_mutex);
    QList<int> windows;
    for (auto it = m_playbacks.constBegin(); it != m_playbacks.constEnd(); ++it) {
        if (it->devId == devId && it->channel == channel
            && (streamType < 0 || it->streamType == streamType))
            windows << it.key();
    }
    return windows;
}

bool SessionTracker::playbackOn(const QString &devId, int channel, int streamType) const
{
    QMutexLocker lock(&m_mutex);
    for (const Playback &p : m_playbacks) {
        // The stream type must match exactly here; -1 is no wildcard as it is in liveOn and
        // playbackWindows.
        if (p.devId == devId && p.channel == channel && p.streamType == streamType)
            return true;
    }
    return false;
}

bool SessionTracker::playback(int hWnd, Playback *out) const
{
    QMutexLocker lock(&m_mutex);
    const auto it = m_playbacks.constFind(hWnd);
    if (it == m_playbacks.constEnd())
        return false;
    if (out)
        *out = it.value();
    return true;
}

bool SessionTracker::pausePlayback(int hWnd, bool pause)
{
    QMutexLocker lock(&m_mutex);
    auto it = m_playbacks.find(hWnd);
    if (it == m_playbacks.end())
        return false;
    it->paused = pause;
    return true;
}

bool SessionTracker::togglePlaybackPause(int hWnd)
{
    QMutexLocker lock(&m_mutex);
    auto it = m_playbacks.find(hWnd);
    if (it == m_playbacks.end())
        return false;
    it->paused = !it->paused;
    return true;
}

bool SessionTracker::changePlaybackSpeed(int hWnd, int delta)
{
    QMutexLocker lock(&m_mutex);
    auto it = m_playbacks.find(hWnd);
    if (it == m_playbacks.end())
        return false;
    // Steps add up within -4 .. 4: from step 3, a delta of 2 ends at 4, and a following -1 gives
    // 3.
    it->speedStep = delta == 0 ? 0 : clampStep(it->speedStep + delta);
    return true;
}

bool SessionTracker::stepPlayback(int hWnd, bool back)
{
    QMutexLocker lock(&m_mutex);
    auto it = m_playbacks.find(hWnd);
    if (it == m_playbacks.end())
        return false;
    // Paused first, otherwise the next advance would carry the picture on from the chosen frame.
    it->paused = true;
    // One frame is 1 / 25 = 0.04 seconds. The bounds rely on start not being later than end.
    it->position = qBound(double(it->start), it->position + (back ? -kFrameSeconds : kFrameSeconds),
                          double(it->end));
    return true;
}

void SessionTracker::startSave(int hWnd, const Save &save)
{
    QMutexLocker lock(&m_mutex);
    m_saves.insert(hWnd, save);
}

// Finding and removing happen under one lock, so two callers can't both get the same save. With a
// null out the save is simply dropped.
bool SessionTracker::takeSave(int hWnd, Save *out)
{
    QMutexLocker lock(&m_mutex);
    const auto it = m_saves.find(hWnd);
    if (it == m_saves.end())
        return false;
    if (out)
        *out = it.value();
    m_saves.erase(it);
    return true;
}

void SessionTracker::setZoom(int hWnd, bool on, const QRect &rect)
{
    QMutexLocker lock(&m_mutex);
    // Switching zoom on with an invalid rectangle removes the zoom, the same as switching it off.
    if (on && rect.isValid())
        m_zooms.insert(hWnd, rect);
    else
        m_zooms.remove(hWnd);
}

bool SessionTracker::zoom(int hWnd, QRect *rect) const
{
    QMutexLocker lock(&m_mutex);
    const auto it = m_zooms.constFind(hWnd);
    if (it == m_zooms.constEnd())
        return false;
    if (rect)
        *rect = it.value();
    return true;
}

void SessionTracker::startDownload(const Download &download)
{
    QMutexLocker lock(&m_mutex);
    m_downloads.append(download);
}

bool SessionTracker::downloadRunning(const QString &devId, int channel, const QByteArray &segment) const
{
    QMutexLocker lock(&m_mutex);
    for (const Download &d : m_downloads) {
        if (d.devId == devId && d.channel == channel && d.segment == segment)
            return true;
    }
    return false;
}

bool SessionTracker::stopDownload(const QString &devId, int channel, const QByteArray &segment)
{
    QMutexLocker lock(&m_mutex);
    for (int i = 0; i < m_downloads.size(); ++i) {
        const Download &d = m_downloads[i];
        // Device, channel and segment together identify a download. Only the first match goes, so
        // a download that was started twice needs two stops.
        if (d.devId == devId && d.channel == channel && d.segment == segment) {
            m_downloads.removeAt(i);
            return true;
        }
    }
    return false;
}

void SessionTracker::openLocalFile(int hWnd, const LocalFile &file)
{
    QMutexLocker lock(&m_mutex);
    m_localFiles.insert(hWnd, file);
}

bool SessionTracker::closeLocalFile(int hWnd)
{
    QMutexLocker lock(&m_mutex);
    // The kind of the sound is not looked at here, unlike in stopLive and stopPlayback.
    if (m_soundOpen && m_sound.hWnd == hWnd)
        m_soundOpen = false;
    return m_localFiles.remove(hWnd) > 0;
}

bool SessionTracker::localFile(int hWnd, LocalFile *out) const
{
    QMutexLocker lock(&m_mutex);
    const auto it = m_localFiles.constFind(hWnd);
    if (it == m_localFiles.constEnd())
        return false;
    if (out)
        *out = it.value();
    return true;
}

bool SessionTracker::toggleLocalPause(int hWnd)
{
    QMutexLocker lock(&m_mutex);
    auto it = m_localFiles.find(hWnd);
    if (it == m_localFiles.end())
        return false;
    it->paused = !it->paused;
    return true;
}

bool SessionTracker::changeLocalSpeed(int hWnd, int delta)
{
    QMutexLocker lock(&m_mutex);
    auto it = m_localFiles.find(hWnd);
    if (it == m_localFiles.end())
        return false;
    it->speedStep = delta == 0 ? 0 : clampStep(it->speedStep + delta);
    return true;
}

bool SessionTracker::seekLocal(int hWnd, double fraction)
{
    QMutexLocker lock(&m_mutex);
    auto it = m_localFiles.find(hWnd);
    if (it == m_localFiles.end())
        return false;
    // A fraction of 0.5 in a file of 120 seconds gives 60; fractions outside 0 .. 1 go to the
    // nearer end.
    it->played = qBound(0.0, fraction, 1.0) * it->total;
    // Seeking back from the end clears the flag, so advance can report the end again. Seeking
    // right to the end sets it, and advance then reports no end for it.
    it->ended = it->played >= it->total;
    return true;
}

void SessionTracker::openSound(const Sound &sound)
{
    QMutexLocker lock(&m_mutex);
    m_sound = sound;
    m_soundOpen = true;
}

void SessionTracker::closeSound()
{
    QMutexLocker lock(&m_mutex);
    m_soundOpen = false;
}

bool SessionTracker::sound(Sound *out) const
{
    QMutexLocker lock(&m_mutex);
    // When no sound is open, out keeps what the caller had in it.
    if (m_soundOpen && out)
        *out = m_sound;
    return m_soundOpen;
}

bool SessionTracker::soundOn(int hWnd) const
{
    QMutexLocker lock(&m_mutex);
    return m_soundOpen && m_sound.hWnd == hWnd;
}

void SessionTracker::setVolume(int hWnd, int volume)
{
    QMutexLocker lock(&m_mutex);
    // Volumes are stored by window number whether or not anything plays there, so one can be set
    // before a stream starts.
    m_volumes.insert(hWnd, qBound(0, volume, 100));
}

int SessionTracker::volume(int hWnd) const
{
    QMutexLocker lock(&m_mutex);
    return m_volumes.value(hWnd, kDefaultVolume);
}

// The mutex is held for the whole step, including the calls into DownloadPace, so nothing called
// from here may call back into this tracker. Events are collected in the returned Step and can be
// handled after the lock is released.
SessionTracker::Step SessionTracker::advance(double seconds, int downloadPercentStep)
{
    QMutexLocker lock(&m_mutex);
    Step step;
    for (auto it = m_playbacks.begin(); it != m_playbacks.end();) {
        Playback &p = it.value();
        if (!p.paused)
            p.position += seconds * speedFactor(p.speedStep);
        // Counts paused time too, so a paused window keeps reporting its unchanged play time.
        p.sinceReport += seconds;
        // Checked for paused playbacks as well: one that stepPlayback moved to its end finishes at
        // the next step.
        if (p.position >= double(p.end)) {
            step.playbackEnds << it.key();
            // The save gets its end time but stays in the table until takeSave collects it.
            const auto save = m_saves.find(it.key());
            if (save != m_saves.end())
                save->info.end = p.end;
            if (m_soundOpen && m_sound.kind == 2 && m_sound.hWnd == it.key())
                m_soundOpen = false;
            // The key is no longer readable after the erase, so everything that needs the window
            // number comes before it.
            it = m_playbacks.erase(it);
            continue;
        }
        if (p.sinceReport >= 1.0) {
            // The remainder is dropped rather than carried over: with steps of 0.4 seconds a
            // report comes every third step, after 1.2 seconds.
            p.sinceReport = 0;
            step.playTimes << qMakePair(it.key(), qint64(p.position));
        }
        ++it;
    }
    // Comes once per step, before the first stepFor call, also when no download is running.
    DownloadPace::beginTick();
    for (int i = 0; i < m_downloads.size();) {
        Download &d = m_downloads[i];
        const int by = DownloadPace::stepFor(d.devId, d.channel, d.start, downloadPercentStep);
        // A negative pace leaves the download as it is and reports nothing; a pace of 0 still
        // produces a report.
        if (by < 0) {
            ++i;
            continue;
        }
        d.percent = qMin(100, d.percent + by);
        // Copied before a possible removal, because d refers into the list. At 90 percent with a
        // step of 15 the last report says 100, and the download then goes.
        step.downloads << d;
        if (d.percent >= 100)
            m_downloads.removeAt(i);
        else
            ++i;
    }
    for (auto it = m_localFiles.begin(); it != m_localFiles.end(); ++it) {
        LocalFile &f = it.value();
        if (!f.paused)
            f.played = qMin(double(f.total), f.played + seconds * speedFactor(f.speedStep));
        // Unlike a playback, a finished local file stays in the table, so the flag is what keeps
        // its end from being reported at each step.
        if (!f.ended && f.played >= f.total) {
            f.ended = true;
            step.localEnds << it.key();
        }
    }
    return step;
}

void SessionTracker::clear()
{
    QMutexLocker lock(&m_mutex);
    m_live.clear();
    m_playbacks.clear();
    m_downloads.clear();
    m_localFiles.clear();
    m_zooms.clear();
    m_saves.clear();
    // The volumes are left as they are. The old m_sound may stay too, since it is read only while
    // m_soundOpen is true.
    m_soundOpen = false;
}
