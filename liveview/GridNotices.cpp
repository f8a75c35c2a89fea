#include "GridNotices.h"

#include "CCommon.h"
#include "DEVICENOTICE.h"
#include "GridWindowSet.h"
#include "LogicMdlCode.h"
#include "RealTimeScreen.h"
#include "SingleCtrlBar.h"
#include "SingleScreen.h"

#include <unordered_map>

namespace {

constexpr int kDeviceOffline = 22;

} // namespace

void GridNotices::handle(RealTimeScreen &grid, const DEVICENOTICE &n)
{
    if (Handler handler = handlerFor(n.nKind))
        handler(grid, Notice{n, n.strDevId.toInt(), n.nResult == 1});
}

GridNotices::Handler GridNotices::handlerFor(int code)
{
    static const std::unordered_map<int, Handler> handlers = {
        {LM_REALPLAY_START, liveStarted},
        {LM_REALPLAY_STOP, streamStopped},
        {LM_PLAYBACK_STOP, streamStopped},
        {LM_PLAYBACK_START, playbackStarted},
        {LM_TALK_START, talkStarted},
        {LM_TALK_STOP, talkStopped},
        {LM_ALARM_STATUS, deviceAlarm},
        {LM_DEVICE_LOGOUT, deviceLoggedOut},
        {LM_LOCALREC_START, localRecording},
        {LM_LOCALREC_STOP, localRecording},
    };
    const auto found = handlers.find(code);
    return found == handlers.end() ? nullptr : found->second;
}

void GridNotices::liveStarted(RealTimeScreen &grid, const Notice &notice)
{
    const DEVICENOTICE &n = notice.n;
    SingleScreen *w = grid.windowByHandle(n.nWindow);
    if (!w)
        return;
    PLAYDATA start;
    bool wanted = false;
    if (!w->takeStartAnswer(notice.devId, n.nChannel, &start, &wanted))
        return;
    if (!wanted) {
        // The window was closed while this stream opened.
        if (notice.success)
            CCommon::instance()->StopRealPlay(n.nWindow, start.nStreamType, start.nWayNum, start.nDevId, true);
        PLAYDATA next;
        if (!w->hasStartsInFlight() && w->takeDeferredStart(&next))
            grid.sendStart(w, next);
        return;
    }
    if (!notice.success) {
        grid.stopWnd(w->getWndIndex(), false);
        return;
    }
    w->setPlayState(SingleScreen::Playing);
    if (grid.m_aspectMode == 1 && grid.m_playbackGrid != 1 && !grid.m_bindMode)
        w->applyImgScal(0, 0);
}

void GridNotices::streamStopped(RealTimeScreen &grid, const Notice &notice)
{
    if (notice.n.nKind == LM_REALPLAY_STOP && grid.m_polling)
        return;
    if (SingleScreen *w = grid.windowByHandle(notice.n.nWindow))
        w->update();
}

void GridNotices::playbackStarted(RealTimeScreen &grid, const Notice &notice)
{
    SingleScreen *w = grid.m_playbackGrid == 1 ? nullptr : grid.windowByHandle(notice.n.nWindow);
    if (!w)
        return;
    if (!notice.success) {
        grid.closePlaybackTimeSlot(w->getWndIndex());
        return;
    }
    w->setPlayState(SingleScreen::Playing);
    w->setPlaybackMode(true);
    if (grid.m_aspectMode == 1)
        w->applyImgScal(0, 0);
    SingleCtrlBar *bar = grid.m_ctrlBar;
    bar->setReplayOn(true);
    bar->setPtzOn(false);
    bar->setRecordOn(false);
    bar->setZoomOn(false);
    bar->setSoundOn(false);
    bar->setVolumeHover(false);
    bar->setPlaybackLayout(true);
}

void GridNotices::talkStarted(RealTimeScreen &grid, const Notice &notice)
{
    grid.m_talkbackOpen = notice.success;
    if (notice.success)
        grid.m_ctrlBar->setTalkOn(true);
    for (SingleScreen *w : grid.matchingWindows(notice.devId, notice.n.nChannel)) {
        w->setTalking(notice.success);
        if (notice.success)
            w->setAudioOn(false);
    }
    if (!notice.success)
        releasePlaying(grid);
}

void GridNotices::talkStopped(RealTimeScreen &grid, const Notice &notice)
{
    if (!notice.success)
        return;
    grid.m_talkbackOpen = false;
    grid.m_ctrlBar->setTalkOn(false);
    for (SingleScreen *w : grid.matchingWindows(notice.devId, notice.n.nChannel))
        w->setTalking(false);
    releasePlaying(grid);
}

void GridNotices::releasePlaying(RealTimeScreen &grid)
{
    for (SingleScreen *w : grid.m_set->windows()) {
        if (w->isPlaying())
            grid.release(w);
    }
}

void GridNotices::deviceAlarm(RealTimeScreen &grid, const Notice &notice)
{
    // The device went away: its streams stay registered and come back when
    // it has logged in again.
    if (notice.n.nSubKind == kDeviceOffline)
        grid.stopDeviceWnds(notice.devId, true);
}

void GridNotices::deviceLoggedOut(RealTimeScreen &grid, const Notice &notice)
{
    if (notice.success)
        grid.stopDeviceWnds(notice.devId, false);
}

void GridNotices::localRecording(RealTimeScreen &grid, const Notice &notice)
{
    if (!notice.success)
        return;
    const bool on = notice.n.nKind == LM_LOCALREC_START;
    for (SingleScreen *w : grid.matchingWindows(notice.devId, notice.n.nChannel)) {
        w->setRecording(on);
        if (w->getWndIndex() == grid.m_barWindow)
            grid.m_ctrlBar->setRecordOn(on);
        if (!on)
            grid.release(w);
    }
}
