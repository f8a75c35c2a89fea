#pragma once

#include "TestPicture.h"

#include <QSize>
#include <QString>

class AlarmVideoSim;
class ChannelActivity;
class PtzSim;
class SessionTracker;
class SimInstallation;

// What the module tells about its channels and windows: the channel and window
// states the pages ask before every action, and what the moving picture of a
// window shows besides its label. Reads the trackers; thread-safe as they are.
class PlayStates
{
public:
    enum Mode { Live = 0, DevicePlayback = 1, LocalFile = 2, AlarmVideo = 3 };

    PlayStates(const SessionTracker &sessions, const AlarmVideoSim &alarmVideos,
               const ChannelActivity &activity, const PtzSim &ptz,
               const SimInstallation &installation);

    // out: a live stream of that channel and kind is open, a device playback
    // of it is open, a local recording of the channel runs, a talkback runs.
    void channel(const QString &devId, int channel, int streamKind, int out[4]) const;
    // out: open, paused, speed not normal, speed value, sound open on the
    // window, stream kind. Nothing of the mode open: the first five are 0 and
    // the stream kind keeps what the caller put there. Returns the play
    // position (seconds since 1970; seconds played for a local file).
    qint64 window(int mode, int hWnd, int out[6]) const;
    TestPicture::Overlay overlay(int hWnd, const QSize &size) const;

private:
    const SessionTracker &m_sessions;
    const AlarmVideoSim &m_alarmVideos;
    const ChannelActivity &m_activity;
    const PtzSim &m_ptz;
    const SimInstallation &m_installation;
};
