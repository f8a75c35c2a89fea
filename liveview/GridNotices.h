#pragma once

class DEVICENOTICE;
class RealTimeScreen;

// How each device notice changes the windows of a video grid: one small
// handler per notice code, found through a table. A window is matched by the
// native handle of its surface or by the channel it shows.
class GridNotices
{
public:
    static void handle(RealTimeScreen &grid, const DEVICENOTICE &notice);

private:
    struct Notice
    {
        const DEVICENOTICE &n;
        int devId;
        bool success;
    };
    using Handler = void (*)(RealTimeScreen &grid, const Notice &notice);
    static Handler handlerFor(int code);

    static void liveStarted(RealTimeScreen &grid, const Notice &notice);
    static void streamStopped(RealTimeScreen &grid, const Notice &notice);
    static void playbackStarted(RealTimeScreen &grid, const Notice &notice);
    static void talkStarted(RealTimeScreen &grid, const Notice &notice);
    static void talkStopped(RealTimeScreen &grid, const Notice &notice);
    static void deviceAlarm(RealTimeScreen &grid, const Notice &notice);
    static void deviceLoggedOut(RealTimeScreen &grid, const Notice &notice);
    static void localRecording(RealTimeScreen &grid, const Notice &notice);
    // Windows that play go back to what they show without a hold.
    static void releasePlaying(RealTimeScreen &grid);
};
