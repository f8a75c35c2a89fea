/*
 * Turns notices from the device module into window, bar and tour state. handle() adds the parsed
 * device id and a success flag, and the handler found for the code then acts at once through
 * GridPlayback and the overlays. Notices about live or playback streams look for one window by its
 * handle, talk and recording notices reach the playing windows of the channel, and device notices
 * go by device id. A handler that ends a use of a window clears that window's flag before giving
 * it back to the tour.
 */
#include "GridNotices.h"

#include "CCommon.h"
#include "DEVICENOTICE.h"
#include "GridOverlays.h"
#include "GridPlayback.h"
#include "LogicMdlCode.h"
#include "RealTimeScreen.h"
#include "SingleCtrlBar.h"
#include "SingleScreen.h"

#include <unordered_map>

namespace {

constexpr int kDeviceOffline = 22;

} // namespace

GridNotices::GridNotices(const RealTimeScreen &grid, GridPlayback &playback, GridOverlays &overlays)
    : m_grid(grid)
    , m_playback(playback)
    , m_overlays(overlays)
{
}

// Codes without a handler are dropped. A device id that is not a number becomes 0, and only a
// result of exactly 1 counts as success.
void GridNotices::handle(const DEVICENOTICE &n) const
{
    if (Handler handler = handlerFor(n.nKind))
        (this->*handler)(Notice{n, n.strDevId.toInt(), n.nResult == 1});
}

GridNotices::Handler GridNotices::handlerFor(int code)
{
    static const std::unordered_map<int, Handler> handlers = {
        {LM_REALPLAY_START, &GridNotices::liveStarted},
        {LM_REALPLAY_STOP, &GridNotices::streamStopped},
        {LM_PLAYBACK_STOP, &GridNotices::streamStopped},
        {LM_PLAYBACK_START, &GridNotices::playbackStarted},
        {LM_TALK_START, &GridNotices::talkStarted},
        {LM_TALK_STOP, &GridNotices::talkStopped},
        {LM_ALARM_STATUS, &GridNotices::deviceAlarm},
        {LM_DEVICE_LOGOUT, &GridNotices::deviceLoggedOut},
        {LM_LOCALREC_START, &GridNotices::localRecording},
        {LM_LOCALREC_STOP, &GridNotices::localRecording},
    };
    const auto found = handlers.find(code);
    return found == handlers.end() ? nullptr : found->second;
}

// The answer is first matched to a start this window sent; without a match nothing changes. An
// answer that is no longer wanted belongs to a stream given up through abandonStarts().
void GridNotices::liveStarted(const Notice &notice) const
{
    const DEVICENOTICE &n = notice.n;
    SingleScreen *w = m_playback.windowByHandle(n.nWindow);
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
        // A start that GridPlayback::start() put off goes out here, but not before each earlier
        // start of the window has been answered.
        PLAYDATA next;
        if (!w->hasStartsInFlight() && w->takeDeferredStart(&next))
            m_playback.sendStart(w, next);
        return;
    }
    if (!notice.success) {
        m_playback.stop(w->getWndIndex(), false);
        return;
    }
    w->setPlayState(SingleScreen::Playing);
    if (m_grid.aspectMode() == 1 && !m_grid.isPlaybackGrid() && !m_grid.isBindMode())
        w->applyImgScal(0, 0);
}

void GridNotices::streamStopped(const Notice &notice) const
{
    if (notice.n.nKind == LM_REALPLAY_STOP && m_playback.isPolling())
        return;
    // Only a repaint: the window's own state is reset by GridPlayback::stop(), not by this notice.
    if (SingleScreen *w = m_playback.windowByHandle(notice.n.nWindow))
        w->update();
}

void GridNotices::playbackStarted(const Notice &notice) const
{
    SingleScreen *w = m_grid.isPlaybackGrid() ? nullptr : m_playback.windowByHandle(notice.n.nWindow);
    if (!w)
        return;
    // A replay that did not open falls back to live, restarted from the window's own play data.
    if (!notice.success) {
        m_playback.backToLive(w->getWndIndex());
        return;
    }
    w->setPlayState(SingleScreen::Playing);
    w->setPlaybackMode(true);
    if (m_grid.aspectMode() == 1)
        w->applyImgScal(0, 0);
    SingleCtrlBar *bar = m_overlays.ctrlBar();
    bar->setReplayOn(true);
    bar->setPtzOn(false);
    bar->setRecordOn(false);
    bar->setZoomOn(false);
    bar->setSoundOn(false);
    bar->setVolumeHover(false);
    bar->setPlaybackLayout(true);
}

void GridNotices::talkStarted(const Notice &notice) const
{
    m_playback.setTalkbackOpen(notice.success);
    if (notice.success)
        m_overlays.ctrlBar()->setTalkOn(true);
    for (SingleScreen *w : m_playback.matchingWindows(notice.devId, notice.n.nChannel)) {
        w->setTalking(notice.success);
        if (notice.success)
            w->setAudioOn(false);
    }
    // This has to follow the loop, because release() passes over a window whose talking flag is
    // still set.
    if (!notice.success)
        m_playback.releasePlaying();
}

void GridNotices::talkStopped(const Notice &notice) const
{
    if (!notice.success)
        return;
    m_playback.setTalkbackOpen(false);
    m_overlays.ctrlBar()->setTalkOn(false);
    for (SingleScreen *w : m_playback.matchingWindows(notice.devId, notice.n.nChannel))
        w->setTalking(false);
    m_playback.releasePlaying();
}

void GridNotices::deviceAlarm(const Notice &notice) const
{
    // The device went away: its streams stay registered and come back when
    // it has logged in again.
    if (notice.n.nSubKind == kDeviceOffline)
        m_playback.stopDevice(notice.devId, true);
}

void GridNotices::deviceLoggedOut(const Notice &notice) const
{
    if (notice.success)
        m_playback.stopDevice(notice.devId, false);
}

void GridNotices::localRecording(const Notice &notice) const
{
    if (!notice.success)
        return;
    const bool on = notice.n.nKind == LM_LOCALREC_START;
    for (SingleScreen *w : m_playback.matchingWindows(notice.devId, notice.n.nChannel)) {
        w->setRecording(on);
        if (w->getWndIndex() == m_overlays.barWindow())
            m_overlays.ctrlBar()->setRecordOn(on);
        // Only the end of a recording can free the window for the tour, and setRecording(false)
        // must come first, since release() refuses a recording window.
        if (!on)
            m_playback.release(w);
    }
}
