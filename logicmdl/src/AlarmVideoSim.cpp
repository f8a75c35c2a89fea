/*
 * Keeps one playing video per window and moves all of them on when advance() is called, which
 * returns the play times to report. Nothing here runs by itself: the caller's calls to advance()
 * are the clock.
 */
#include "AlarmVideoSim.h"

void AlarmVideoSim::start(int hWnd, const Video &video)
{
    QMutexLocker lock(&m_mutex);
    m_videos.insert(hWnd, video);
}

bool AlarmVideoSim::stop(int hWnd)
{
    QMutexLocker lock(&m_mutex);
    return m_videos.remove(hWnd) > 0;
}

bool AlarmVideoSim::video(int hWnd, Video *out) const
{
    QMutexLocker lock(&m_mutex);
    const auto it = m_videos.constFind(hWnd);
    if (it == m_videos.constEnd())
        return false;
    if (out)
        *out = it.value();
    return true;
}

QList<int> AlarmVideoSim::windowsOf(const QString &devId) const
{
    QMutexLocker lock(&m_mutex);
    QList<int> windows;
    for (auto it = m_videos.constBegin(); it != m_videos.constEnd(); ++it) {
        if (it->devId == devId)
            windows << it.key();
    }
    return windows;
}

int AlarmVideoSim::setPaused(const QString &devId, int channel, bool paused)
{
    QMutexLocker lock(&m_mutex);
    int n = 0;
    for (Video &v : m_videos) {
        if (v.devId == devId && v.channel == channel) {
            v.paused = paused;
            ++n;
        }
    }
    return n;
}

QList<QPair<int, qint64>> AlarmVideoSim::advance(double seconds)
{
    QMutexLocker lock(&m_mutex);
    QList<QPair<int, qint64>> due;
    for (auto it = m_videos.begin(); it != m_videos.end(); ++it) {
        Video &v = it.value();
        // A paused video, or one at its end, keeps its position but still counts towards the next
        // report.
        if (!v.paused)
            v.position = qMin(double(v.end), v.position + seconds);
        v.sinceReport += seconds;
        if (v.sinceReport >= 1.0) {
            // The rest over a second is dropped: steps of 0.4 s report on every third call, at 1.2
            // s.
            v.sinceReport = 0;
            due << qMakePair(it.key(), qint64(v.position));
        }
    }
    return due;
}
