#pragma once

#include "SessionTracker.h"

#include <QString>

#include <functional>

class AlarmVideoSim;
class ChannelActivity;
class PtzSim;
struct RecordAttribute;

// What the media commands change besides their reply: the files of local
// recordings, save-as copies and downloads (named as the file pages read
// them back, with the trailer and their real length), the alarm video the
// module keeps, the electronic zoom of a window, PTZ positions and talkbacks.
// Runs on the module's threads; the trackers it changes are thread-safe.
class MediaActions
{
public:
    struct Parts
    {
        SessionTracker *sessions = nullptr;
        ChannelActivity *activity = nullptr;
        AlarmVideoSim *alarmVideos = nullptr;
        PtzSim *ptz = nullptr;
        std::function<void(int hWnd, const QString &devId, int channel, const QString &label)> paint;
        std::function<void(int hWnd)> stopPainting;
    };

    explicit MediaActions(const Parts &parts);

    // 206 into a folder or a file; false when the file cannot be written.
    bool startRecording(const QString &devId, int channel, int streamType, const QString &path);
    // 207: the finished file, empty when that channel recorded nothing.
    QString stopRecording(const QString &devId, int channel, int streamType);
    // Completes what still records (of one device, or all at shutdown).
    void finishRecordings(const QString &devId = QString());
    // A device that logs out or goes offline takes its streams with it: its
    // windows go dark, its alarm videos and talkbacks end, and what it
    // recorded is completed.
    void dropDevice(const QString &devId);

    // 508: a copy of what the window plays, from where it plays now.
    void startSave(int hWnd, const QString &path);
    // 509, and when the window's playback stops or ends: the copy ends where
    // the playback stands (or stood when it reached its end).
    void finishSave(int hWnd);
    // 502 and 505 with window 0: every playback of the channel (streamType -1
    // for either stream) stops wherever it plays.
    void stopPlaybacks(const QString &devId, int channel, int streamType);
    // The playback of a window stops, and what it saved is complete.
    void stopPlayback(int hWnd);

    // 510: names the download's file in the folder (or takes the path) and
    // begins it; false when it cannot be written.
    bool beginDownload(SessionTracker::Download *download, const QString &path);
    // After a progress step: the file covers that share of the span; at 100 %
    // it is complete and carries its final name.
    static void downloadProgressed(const SessionTracker::Download &download);

    // 809 and 810.
    void startAlarmVideo(int hWnd, const QString &devId, int channel, const RecordAttribute &segment);
    void stopAlarmVideo(int hWnd);

    // 219 and 515: on 1 shows the 16-byte rectangle block enlarged, 0 ends the zoom.
    void setZoom(int hWnd, int on, const void *rectBlock);
    void talk(const QString &devId, int channel, bool on);
    PtzSim &ptz() { return *m_parts.ptz; }

private:
    void paint(int hWnd, const QString &devId, int channel, const QString &label) const;
    void stopPainting(int hWnd) const;

    Parts m_parts;
};
