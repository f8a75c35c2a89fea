#pragma once

#include "RecordingFile.h"

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QMutex>
#include <QPair>
#include <QRect>
#include <QString>

// What runs in the module's windows and transfers: live streams, device
// playbacks, downloads, local files and the one open stream sound. Advanced in
// steps by the report thread. Thread-safe.
class SessionTracker
{
public:
    struct Live
    {
        QString devId;
        int channel = 0;
        int streamType = 0;
    };
    struct Playback
    {
        QString devId;
        int channel = 0;
        qint64 start = 0;         // seconds since 1970
        qint64 end = 0;
        int streamType = 0;       // as the start command gave it
        double position = 0;      // seconds since 1970
        int speedStep = 0;        // -4 .. 4, see speedValue
        bool paused = false;
        double sinceReport = 0;   // seconds
    };
    struct Download
    {
        QString devId;
        int channel = 0;
        QByteArray path;          // the file while it downloads, as progress reports it
        QString folder;           // the finished file is named there; empty: it stays at path
        QByteArray segment;       // the 616-byte segment block
        qint64 start = 0;
        qint64 end = 0;
        int percent = 0;
    };
    struct LocalFile
    {
        QString path;
        double played = 0;        // seconds
        int total = 0;
        int speedStep = 0;
        bool paused = false;
        bool ended = false;
    };
    // A save-as copy of what a playback window shows (508, 509).
    struct Save
    {
        RecordingFile::Info info;
        QString file;             // written while it runs
        QString folder;           // where the finished file is named; empty: file stays
    };
    struct Sound
    {
        int kind = 0;             // 1 live, 2 playback
        QString devId;
        int channel = 0;
        int hWnd = 0;
    };
    // What one step produced.
    struct Step
    {
        QList<QPair<int, qint64>> playTimes;   // window, play time
        QList<int> playbackEnds;               // windows whose playback ended
        QList<int> localEnds;                  // windows whose local file reached its end
        QList<Download> downloads;             // progress after the step
    };

    // The speed value a speed step shows: 25 normal, 1, 3, 6, 12 slower and
    // 50, 75, 100, 125 faster; a window plays at value / 25 of normal speed.
    static int speedValue(int speedStep);

    void startLive(int hWnd, const Live &live);
    bool stopLive(int hWnd);
    bool live(int hWnd, Live *out = nullptr) const;
    // streamType -1 matches either stream.
    bool liveOn(const QString &devId, int channel, int streamType = -1) const;

    void startPlayback(int hWnd, const Playback &playback);
    bool stopPlayback(int hWnd);
    // The windows that show live video or a playback of the device.
    QList<int> windowsOf(const QString &devId) const;
    // The windows that play the channel back (streamType -1: either stream).
    QList<int> playbackWindows(const QString &devId, int channel, int streamType) const;
    bool playback(int hWnd, Playback *out = nullptr) const;
    bool playbackOn(const QString &devId, int channel, int streamType) const;
    bool pausePlayback(int hWnd, bool pause);
    bool togglePlaybackPause(int hWnd);
    // delta 0 returns to normal speed.
    bool changePlaybackSpeed(int hWnd, int delta);
    // Pauses and moves one frame forward or back.
    bool stepPlayback(int hWnd, bool back);

    // A playback that reaches its end sets the end of its window's save.
    void startSave(int hWnd, const Save &save);
    bool takeSave(int hWnd, Save *out);

    // The electronic zoom of a window: the part of its picture shown enlarged.
    void setZoom(int hWnd, bool on, const QRect &rect);
    bool zoom(int hWnd, QRect *rect = nullptr) const;

    void startDownload(const Download &download);
    bool downloadRunning(const QString &devId, int channel, const QByteArray &segment) const;
    bool stopDownload(const QString &devId, int channel, const QByteArray &segment);

    void openLocalFile(int hWnd, const LocalFile &file);
    bool closeLocalFile(int hWnd);
    bool localFile(int hWnd, LocalFile *out = nullptr) const;
    bool toggleLocalPause(int hWnd);
    bool changeLocalSpeed(int hWnd, int delta);
    bool seekLocal(int hWnd, double fraction);

    void openSound(const Sound &sound);
    void closeSound();
    bool sound(Sound *out) const;
    bool soundOn(int hWnd) const;
    void setVolume(int hWnd, int volume);
    int volume(int hWnd) const;

    Step advance(double seconds, int downloadPercentStep);
    void clear();

private:
    mutable QMutex m_mutex;
    QHash<int, Live> m_live;
    QHash<int, Playback> m_playbacks;
    QList<Download> m_downloads;
    QHash<int, LocalFile> m_localFiles;
    bool m_soundOpen = false;
    Sound m_sound;
    QHash<int, int> m_volumes;
    QHash<int, QRect> m_zooms;
    QHash<int, Save> m_saves;
};
