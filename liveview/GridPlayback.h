#pragma once

#include "CDevManager.h"
#include "PLAYDATA.h"

#include <QList>
#include <QMap>

class GridOverlays;
class GridWindowSet;
class RealTimeScreen;
class SingleScreen;

// What the windows of a video grid play: which window a channel goes to and
// with which stream, opening and closing streams through CCommon with
// everything only they used, the holds that keep a window out of the tour
// (polling), the talkback flag and the channels bound to each window in
// plan-view editing.
class GridPlayback
{
public:
    GridPlayback(RealTimeScreen *grid, GridWindowSet &set, GridOverlays &overlays);

    GridPlayback(const GridPlayback &) = delete;
    GridPlayback &operator=(const GridPlayback &) = delete;

    // The live page (1..4) handed to PTZ speed and tour holds.
    int pageNumber() const { return m_pageNumber; }
    void setPageNumber(int page) { m_pageNumber = page; }
    bool isPolling() const { return m_polling; }
    void setPolling(bool on) { m_polling = on; }
    int pollingPlanViewId() const { return m_pollingPlanViewId; }
    void setPollingPlanViewId(int id) { m_pollingPlanViewId = id; }
    bool isTalkbackOpen() const { return m_talkbackOpen; }
    void setTalkbackOpen(bool on) { m_talkbackOpen = on; }

    // The stream type opened for a request of type requested in window w.
    int streamFor(const SingleScreen *w, int requested) const;
    // Channel state of what the window shows: live, playback, recording, talk.
    static void channelState(const SingleScreen *window, int out[4]);

    // Tour rule: a window the operator works with is held out of the tour,
    // and one with nothing left open goes back to it.
    void hold(SingleScreen *window);
    void release(SingleScreen *window);
    // Windows that play go back to what they show without a hold.
    void releasePlaying();

    int start(SingleScreen *window, const PLAYDATA &data);
    // Sends a start the window no longer waits with.
    int sendStart(SingleScreen *window, const PLAYDATA &p);
    void stop(int n, bool keepRegistered);
    void stopAll();
    void stopDevice(int devId, bool keepRegistered);
    // The request r names its window; a drop moves the selection on.
    void play(PLAYDATA r, bool fromDrop);
    void playInSelected(PLAYDATA r);
    void playLinked(PLAYDATA r, bool record);
    void playGroup(int n, int groupId);
    // The window leaves its instant replay for the live stream it showed.
    void backToLive(int n);

    SingleScreen *windowByHandle(int handle) const;
    QList<SingleScreen *> matchingWindows(int devId, int wayNum) const;
    void playState(int devId, int wayNum, QMap<int, E_CHANNEL_STATE> &states) const;
    void setPlaybackInfo(int n, int devId, int wayNum, int streamFlag);
    bool isAnyPlaying() const;

    void cancelBind(int n);
    void cancelAllBinds();
    void setBindMap(const QMap<int, QList<PLAYDATA>> &map);
    void bindMap(QMap<int, QList<PLAYDATA>> &map) const;
    void filterBindsByTvScreen(int screenKey);
    void clearAllBinds();

private:
    // The window r names, with r's handle and stream set for it; null when
    // there is none.
    SingleScreen *aimAt(PLAYDATA &r) const;
    // Closes what the module plays for the window and what only it used.
    void closeStreams(SingleScreen *w, bool keepRegistered);
    void resetWindow(SingleScreen *w);
    int playingWith(int devId, int wayNum, int stream) const;
    // The group's channels that fit the grid from window n on, growing it.
    void playGroupFrom(int n, QList<ChannelDBInfo> channels);
    PLAYDATA requestFor(const SingleScreen *w, const ChannelDBInfo &c, int profile) const;

    RealTimeScreen *m_grid;
    GridWindowSet &m_set;
    GridOverlays &m_overlays;
    int m_pageNumber = 0;
    bool m_polling = false;
    int m_pollingPlanViewId = 0;
    bool m_talkbackOpen = false;
    QMap<int, QList<PLAYDATA>> m_bindMap;
};
