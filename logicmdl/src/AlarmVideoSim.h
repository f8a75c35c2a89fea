#pragma once

#include <QHash>
#include <QList>
#include <QMutex>
#include <QPair>
#include <QString>

// Alarm video that the module keeps for a device and plays into a window on
// 809 until 810: the span around an alarm, paused and resumed per channel
// through SetAlarmVideoLocalPause. Like a device playback it reports its play
// time once a second; at the end of its span it holds the last picture and
// its play time stands still until it is stopped. Thread-safe.
class AlarmVideoSim
{
public:
    struct Video
    {
        QString devId;
        int channel = 0;          // 0-based
        qint64 start = 0;         // seconds since 1970
        qint64 end = 0;
        double position = 0;      // seconds since 1970
        bool paused = false;
        double sinceReport = 0;
    };

    // A new video replaces what the window played.
    void start(int hWnd, const Video &video);
    bool stop(int hWnd);
    bool video(int hWnd, Video *out = nullptr) const;
    QList<int> windowsOf(const QString &devId) const;
    // Pauses or resumes every alarm video of the channel; how many there were.
    int setPaused(const QString &devId, int channel, bool paused);
    // Moves the videos on by seconds; the windows whose play time is due, with it.
    QList<QPair<int, qint64>> advance(double seconds);

private:
    mutable QMutex m_mutex;
    QHash<int, Video> m_videos;
};
