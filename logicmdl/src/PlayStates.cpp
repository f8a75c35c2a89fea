/*
 * Turns what the trackers hold into plain answers: flag arrays for channels and windows, play
 * positions, and the text and geometry drawn over a window's picture. Nothing is stored here, so
 * each call asks the trackers anew. Window queries go to the one tracker their mode names, while
 * overlay() tries the trackers in turn until one knows the window.
 */
#include "PlayStates.h"

#include "AlarmVideoSim.h"
#include "ChannelActivity.h"
#include "PtzSim.h"
#include "SessionTracker.h"
#include "SimInstallation.h"

#include <QDateTime>

namespace {
constexpr int kNormalSpeed = 25;

// Cuts the fraction of a second and shows the moment in the machine's local time zone.
QString timeText(double secs)
{
    return QDateTime::fromSecsSinceEpoch(qint64(secs)).toString(QStringLiteral("yyyy-MM-dd hh:mm:ss"));
}

// Turns 3725.9 into 01:02:05; the fraction is cut and the hours do not wrap at 24.
QString clockText(double secs)
{
    const int s = int(secs);
    return QStringLiteral("%1:%2:%3")
        .arg(s / 3600, 2, 10, QLatin1Char('0'))
        .arg(s / 60 % 60, 2, 10, QLatin1Char('0'))
        .arg(s % 60, 2, 10, QLatin1Char('0'));
}

// A pause hides the speed, and normal pace (step 0) adds no line.
void addPace(QStringList &lines, bool paused, int speedStep)
{
    if (paused)
        lines << QStringLiteral("Paused");
    else if (speedStep != 0)
        lines << QStringLiteral("Speed %1").arg(SessionTracker::speedValue(speedStep));
}
}

// Keeps references only, so the five objects must outlive this one.
PlayStates::PlayStates(const SessionTracker &sessions, const AlarmVideoSim &alarmVideos,
                       const ChannelActivity &activity, const PtzSim &ptz,
                       const SimInstallation &installation)
    : m_sessions(sessions)
    , m_alarmVideos(alarmVideos)
    , m_activity(activity)
    , m_ptz(ptz)
    , m_installation(installation)
{
}

void PlayStates::channel(const QString &devId, int channel, int streamKind, int out[4]) const
{
    out[0] = m_sessions.liveOn(devId, channel, streamKind) ? 1 : 0;
    out[1] = m_sessions.playbackOn(devId, channel, streamKind) ? 1 : 0;
    out[2] = m_activity.recording(devId, channel, streamKind) ? 1 : 0;
    // Talkback belongs to the channel as a whole, so the stream kind plays no part.
    out[3] = m_activity.talking(devId, channel) ? 1 : 0;
}

qint64 PlayStates::window(int mode, int hWnd, int out[6]) const
{
    for (int i = 0; i < 5; ++i)
        out[i] = 0;
    const int sound = m_sessions.soundOn(hWnd) ? 1 : 0;
    // Called only once a tracker has the window. The flag in out[2] comes from the step, where 0
    // is normal pace, and not from the speed value in out[3].
    auto fill = [&](bool paused, int speedStep, int streamKind) {
        out[0] = 1;
        out[1] = paused ? 1 : 0;
        out[2] = speedStep != 0 ? 1 : 0;
        out[3] = SessionTracker::speedValue(speedStep);
        out[4] = sound;
        out[5] = streamKind;
    };
    switch (mode) {
    case Live: {
        SessionTracker::Live live;
        if (m_sessions.live(hWnd, &live))
            fill(false, 0, live.streamType);
        // A live stream has no play position, so 0 comes back either way and out[0] alone tells
        // whether it is open.
        return 0;
    }
    case DevicePlayback: {
        SessionTracker::Playback p;
        if (!m_sessions.playback(hWnd, &p))
            return 0;
        fill(p.paused, p.speedStep, p.streamType);
        return qint64(p.position);
    }
    case LocalFile: {
        SessionTracker::LocalFile f;
        if (!m_sessions.localFile(hWnd, &f))
            return 0;
        // Local files and alarm videos have no stream kind, so out[5] becomes 0 here instead of
        // keeping the caller's value.
        fill(f.paused, f.speedStep, 0);
        return qint64(f.played);
    }
    case AlarmVideo: {
        AlarmVideoSim::Video v;
        if (!m_alarmVideos.video(hWnd, &v))
            return 0;
        fill(v.paused, 0, 0);
        return qint64(v.position);
    }
    default:
        return 0;
    }
}

TestPicture::Overlay PlayStates::overlay(int hWnd, const QSize &size) const
{
    TestPicture::Overlay o;
    AlarmVideoSim::Video video;
    SessionTracker::Playback playback;
    SessionTracker::LocalFile file;
    SessionTracker::Live live;
    // The order decides what a window shows when several trackers know it: alarm video, playback,
    // local file, then live.
    if (m_alarmVideos.video(hWnd, &video)) {
        o.lines << QStringLiteral("Alarm video at %1").arg(timeText(video.position));
        addPace(o.lines, video.paused, 0);
    } else if (m_sessions.playback(hWnd, &playback)) {
        o.lines << QStringLiteral("Playback at %1").arg(timeText(playback.position));
        addPace(o.lines, playback.paused, playback.speedStep);
    } else if (m_sessions.localFile(hWnd, &file)) {
        o.lines << QStringLiteral("File at %1 of %2").arg(clockText(file.played), clockText(file.total));
        addPace(o.lines, file.paused, file.speedStep);
    } else if (m_sessions.live(hWnd, &live)) {
        SimDevice d;
        // For a device that is logged out or has no PTZ, pan, tilt and zoom of the overlay keep
        // their defaults.
        if (m_installation.loggedIn(live.devId, &d) && d.ptz) {
            const PtzSim::Position at = m_ptz.position(live.devId, live.channel);
            o.lines << QStringLiteral("PTZ pan %1 tilt %2 zoom %3x")
                           .arg(at.pan, 0, 'f', 1)
                           .arg(at.tilt, 0, 'f', 1)
                           .arg(at.zoom, 0, 'f', 1);
            o.pan = at.pan;
            o.tilt = at.tilt;
            o.ptzZoom = at.zoom;
            o.lines << m_ptz.patternLines(live.devId, live.channel);
        }
    }
    QRect zoom;
    // The size check keeps the divisions below from dividing by zero.
    if (m_sessions.zoom(hWnd, &zoom) && size.width() > 0 && size.height() > 0) {
        o.lines << QStringLiteral("Zoom %1,%2 %3x%4")
                       .arg(zoom.x())
                       .arg(zoom.y())
                       .arg(zoom.width())
                       .arg(zoom.height());
        // A zoom at 160,120 of 320x240 in a 640x480 picture becomes 0.25,0.25 of 0.5x0.5. The
        // intersection cuts off what reaches past the picture.
        o.zoom = QRectF(double(zoom.x()) / size.width(), double(zoom.y()) / size.height(),
                        double(zoom.width()) / size.width(), double(zoom.height()) / size.height())
                     .intersected(QRectF(0, 0, 1, 1));
    }
    return o;
}
