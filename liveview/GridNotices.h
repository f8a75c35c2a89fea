#pragma once

class DEVICENOTICE;
class GridOverlays;
class GridPlayback;
class RealTimeScreen;

// How each device notice changes the windows of a video grid: one small
// handler per notice code, found through a table. A window is matched by the
// native handle of its surface or by the channel it shows.
class GridNotices
{
public:
    GridNotices(const RealTimeScreen &grid, GridPlayback &playback, GridOverlays &overlays);

    void handle(const DEVICENOTICE &notice) const;

private:
    struct Notice
    {
        const DEVICENOTICE &n;
        int devId;
        bool success;
    };
    using Handler = void (GridNotices::*)(const Notice &notice) const;
    static Handler handlerFor(int code);

    void liveStarted(const Notice &notice) const;
    void streamStopped(const Notice &notice) const;
    void playbackStarted(const Notice &notice) const;
    void talkStarted(const Notice &notice) const;
    void talkStopped(const Notice &notice) const;
    void deviceAlarm(const Notice &notice) const;
    void deviceLoggedOut(const Notice &notice) const;
    void localRecording(const Notice &notice) const;

    const RealTimeScreen &m_grid;
    GridPlayback &m_playback;
    GridOverlays &m_overlays;
};
