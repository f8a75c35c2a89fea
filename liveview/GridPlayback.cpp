/*
 * Starts and stops what the windows show and keeps the tour, the bindings and the module in step
 * with it. The ways of playing live end in start(), which marks the window as opening and either
 * sends the request or puts it off; GridNotices later completes or undoes it when the answer
 * arrives. stop() is the counterpart: it closes the streams first, then resets the window, then
 * clears the overlays if they belong to it. Window state is the shared ground, since its flags
 * decide whether a recording or talk may end and whether the tour may take the window back.
 */
#include "GridPlayback.h"

#include "CCommon.h"
#include "ChannelKey.h"
#include "GlobalDataCenter.h"
#include "GridOverlays.h"
#include "GridSplits.h"
#include "GridWindowSet.h"
#include "LiveScreenManager.h"
#include "LiveViewLog.h"
#include "RealTimeScreen.h"
#include "SingleScreen.h"

#include <algorithm>

namespace {

// Channels are treated as having two streams: 0 gives 1, and any other value gives 0.
int otherStream(int stream)
{
    return stream == 0 ? 1 : 0;
}

int playProfile()
{
    int value = 0;
    GlobalDataCenter::instance()->getPlayProfile(value);
    return value;
}

} // namespace

GridPlayback::GridPlayback(RealTimeScreen *grid, GridWindowSet &set, GridOverlays &overlays)
    : m_grid(grid)
    , m_set(set)
    , m_overlays(overlays)
{
}

// Above kMainStreamWindows windows the sub stream replaces whatever was asked for, except in a
// maximised window. A null window is allowed and counts as not maximised.
int GridPlayback::streamFor(const SingleScreen *w, int requested) const
{
    if (m_set.count() > RealTimeScreen::kMainStreamWindows && !(w && w->isMaximised()))
        return 1;
    return requested;
}

void GridPlayback::channelState(const SingleScreen *window, int out[4])
{
    // Zeroed first, so values the module does not fill in read as off.
    out[0] = out[1] = out[2] = out[3] = 0;
    const PLAYDATA p = window->getPlayData();
    CCommon::instance()->GetChannelState(p.nDevId, p.nWayNum, p.nStreamType, &out[0], &out[1], &out[2], &out[3]);
}

// --- tour holds ------------------------------------------------------------------------

void GridPlayback::hold(SingleScreen *window)
{
    window->tourEnabled = false;
    CCommon::instance()->SetWindowPollingHold(m_pageNumber, window->getWndIndex(), 1);
}

// Does nothing outside a tour or while one of the six uses tested here goes on. A caller that ends
// a use must therefore clear its flag before calling, or the window stays held.
void GridPlayback::release(SingleScreen *window)
{
    if (!m_polling || window->isPtzOn() || window->isRecording() || window->isPlaybackPlaying()
        || window->isElectronicZoom() || window->isTalking() || window->isAudioOn())
        return;
    window->tourEnabled = true;
    CCommon::instance()->SetWindowPollingHold(m_pageNumber, window->getWndIndex(), 0);
}

void GridPlayback::releasePlaying()
{
    for (SingleScreen *w : m_set.windows()) {
        if (w->isPlaying())
            release(w);
    }
}

// --- starting ------------------------------------------------------------------------------

int GridPlayback::start(SingleScreen *window, const PLAYDATA &data)
{
    window->setPlayData(data);
    window->setPlayState(SingleScreen::Opening);
    window->setLivePlaying(true);
    const PLAYDATA p = window->getPlayData();
    // A stream given up while it opened is still on its way: this start waits
    // until that one is answered and stopped, so the window never holds two.
    if (window->hasStartsInFlight()) {
        window->deferStart(p);
        return 0;
    }
    return sendStart(window, p);
}

// Also called by GridNotices for a start that was put off. An accepted request is noted in the
// window, because takeStartAnswer() later matches the answer against it; a refused one puts the
// window back to idle.
int GridPlayback::sendStart(SingleScreen *window, const PLAYDATA &p)
{
    const int result = CCommon::instance()->StartRealPlay(p, p.nStreamType, p.nWayNum, p.nDevId, 0, p.nGroupId);
    if (result < 0) {
        window->setPlayState(SingleScreen::Idle);
    } else {
        window->noteStartSent(p);
        window->startScaleTimer();
    }
    return result;
}

// Fills in the handle and the stream for the window that r names. When there is no such window r
// stays as it was and null is returned.
SingleScreen *GridPlayback::aimAt(PLAYDATA &r) const
{
    SingleScreen *target = m_grid->getSingleScreen(r.nWndIndex);
    if (target) {
        r.hWnd = target->getWinId();
        r.nStreamType = streamFor(target, r.nStreamType);
    }
    return target;
}

void GridPlayback::play(PLAYDATA r, bool fromDrop)
{
    SingleScreen *target = aimAt(r);
    if (!target)
        return;
    // A request for a window that is still opening is dropped, not queued.
    if (target->getPlayState() == SingleScreen::Opening)
        return;
    stop(r.nWndIndex, false);
    bool advanced = false;
    if (fromDrop) {
        // Successive drops fill successive windows.
        if (r.nWndIndex < m_set.count() && !target->isMaximised()) {
            // With 4 windows in use, a drop on window 2 selects window 3, while a drop on window 4
            // leaves the selection where it is.
            const int next = r.nWndIndex + 1 > RealTimeScreen::kMaxWindows ? 1 : r.nWndIndex + 1;
            m_grid->selectWnd(next);
            emit m_grid->presetPointMsg(0);
            advanced = true;
        }
        if (m_grid->isBindMode()) {
            // The drop is announced only when addBind() accepted the channel.
            if (target->addBind(r))
                emit m_grid->dragPlaySignal(r);
        } else if (m_grid->monitorId() == RealTimeScreen::kFacePage) {
            emit m_grid->dragPlaySignal(r);
        }
    }
    const int result = start(target, r);
    // Once the selection has moved on, the selected window is no longer the one that plays this
    // channel, so its key is not sent for the presets.
    if (result >= 0 && !advanced)
        emit m_grid->presetPointMsg(makeChannelKey(r.nDevId, r.nWayNum, 1));
    if (result >= 0)
        emit m_grid->liveChannelOpened(makeChannelKey(r.nDevId, r.nWayNum, 1));
}

void GridPlayback::playInSelected(PLAYDATA r)
{
    const int n = m_grid->getSelectedWnd();
    SingleScreen *target = m_grid->getSingleScreen(n);
    if (!target)
        return;
    stop(n, false);
    // The handle and index in r are replaced by those of the selected window, but the requested
    // stream is kept and does not pass through streamFor().
    r.hWnd = target->getWinId();
    r.nWndIndex = n;
    start(target, r);
}

void GridPlayback::playLinked(PLAYDATA r, bool record)
{
    SingleScreen *target = aimAt(r);
    if (!target)
        return;
    const PLAYDATA shown = target->getPlayData();
    // Compared after aimAt(), so the stream is the one that would really be opened. A window that
    // already shows it live is left undisturbed, and no recording is started either.
    if (target->isLivePlaying() && shown.nDevId == r.nDevId && shown.nWayNum == r.nWayNum
        && shown.nStreamType == r.nStreamType)
        return;
    stop(r.nWndIndex, false);
    if (start(target, r) < 0 || !record)
        return;
    CCommon *common = CCommon::instance();
    int live = 0, playback = 0, recording = 0, talking = 0;
    common->GetChannelState(r.nDevId, r.nWayNum, 0, &live, &playback, &recording, &talking);
    if (recording > 0)
        return;
    QString folder;
    GlobalDataCenter::instance()->getVideoFilePath(folder);
    if (common->StartLocalRecord(r.nWayNum, r.nStreamType, r.nDevId, folder, 0, 0) == CCommon::kPathTooLong)
        qCWarning(lcLiveView) << "the alarm linkage's recording was not started: the folder path is too long"
                              << folder;
}

PLAYDATA GridPlayback::requestFor(const SingleScreen *w, const ChannelDBInfo &c, int profile) const
{
    PLAYDATA r;
    r.hWnd = w->getWinId();
    r.nStreamType = streamFor(w, profile);
    r.nWayNum = c.waynum;
    r.nDevId = c.myDevice;
    r.nWndIndex = w->getWndIndex();
    r.nGroupId = c.myGroup;
    return r;
}

// An unknown or empty group changes nothing. The normal grid spreads the channels over several
// windows in playGroupFrom(); the two special cases below use window n alone.
void GridPlayback::playGroup(int n, int groupId)
{
    GroupDBInfo group;
    if (!CDevManager::instance()->GetGroup(groupId, &group))
        return;
    QList<ChannelDBInfo> channels;
    group.channels(0, 1, channels);
    if (channels.isEmpty())
        return;
    const bool bindMode = m_grid->isBindMode();
    if (!bindMode && m_grid->monitorId() != RealTimeScreen::kFacePage) {
        playGroupFrom(n, channels);
        return;
    }
    SingleScreen *target = m_grid->getSingleScreen(n);
    if (!target)
        return;
    const int profile = playProfile();
    // Plan-view editing binds every channel to the window; the face page
    // shows the first.
    for (const ChannelDBInfo &c : qAsConst(channels)) {
        const PLAYDATA r = requestFor(target, c, profile);
        if (!target->isPlaying())
            start(target, r);
        if (bindMode)
            target->addBind(r);
        emit m_grid->dragPlaySignal(r);
        if (!bindMode)
            return;
    }
}

void GridPlayback::playGroupFrom(int n, QList<ChannelDBInfo> channels)
{
    const int profile = playProfile();
    int free = 0;
    for (int k = n; k <= m_set.count(); ++k) {
        const SingleScreen *w = m_grid->getSingleScreen(k);
        if (w && !w->isPlaying())
            ++free;
    }
    // Channels are cut from the end until the windows needed fit into kMaxWindows. With 4 windows
    // in use, 3 of them free from n on, and 8 channels, 5 are short and 4 + 5 = 9 windows are
    // needed; if the maximum were lower, the last channels would go.
    if (channels.size() > free && m_set.count() + (channels.size() - free) > RealTimeScreen::kMaxWindows) {
        while (!channels.isEmpty() && m_set.count() + (channels.size() - free) > RealTimeScreen::kMaxWindows)
            channels.removeLast();
    }
    if (channels.size() > free)
        m_grid->setScreenNum(GridSplits::forGroup(m_set.count() + channels.size() - free));
    emit m_grid->signalScreenNumChanged(m_set.count());

    int next = 0;
    // The window count is read again here because setScreenNum() may have changed it. Only windows
    // that are neither playing nor opening take a channel, in the order of the group.
    for (int k = n; k <= m_set.count() && next < channels.size(); ++k) {
        SingleScreen *w = m_grid->getSingleScreen(k);
        if (!w || w->isPlaying() || w->getPlayState() == SingleScreen::Opening)
            continue;
        start(w, requestFor(w, channels.at(next++), profile));
    }
}

// --- stopping ------------------------------------------------------------------------------

void GridPlayback::stop(int n, bool keepRegistered)
{
    SingleScreen *w = m_grid->getSingleScreen(n);
    if (!w || w->getPlayState() == SingleScreen::Idle)
        return;
    // The hold is lifted without the checks of release(), since the uses that would keep it end
    // with this stop.
    if (m_polling) {
        w->tourEnabled = true;
        CCommon::instance()->SetWindowPollingHold(m_pageNumber, n, 0);
    }
    // The order matters: closeStreams() reads the play state and the recording and talking flags
    // that resetWindow() clears.
    closeStreams(w, keepRegistered);
    resetWindow(w);
    if (n == m_overlays.barWindow())
        m_overlays.clear();
    if (m_grid->monitorId() == RealTimeScreen::kFacePage)
        emit m_grid->dragPlaySignal(PLAYDATA());
    if (n == m_grid->getSelectedWnd() && !m_grid->isBindMode() && !m_grid->isPlaybackGrid())
        emit m_grid->presetPointMsg(0);
}

void GridPlayback::closeStreams(SingleScreen *w, bool keepRegistered)
{
    CCommon *common = CCommon::instance();
    const PLAYDATA p = w->getPlayData();
    const int s = p.nStreamType;
    const int other = otherStream(s);
    int state[4] = {0, 0, 0, 0};
    int otherState[4] = {0, 0, 0, 0};
    // Both streams are asked before anything is stopped, so the decisions below rest on the state
    // from before.
    common->GetChannelState(p.nDevId, p.nWayNum, s, &state[0], &state[1], &state[2], &state[3]);
    common->GetChannelState(p.nDevId, p.nWayNum, other, &otherState[0], &otherState[1], &otherState[2],
                            &otherState[3]);

    if (w->getPlayState() == SingleScreen::Opening && w->isLivePlaying()) {
        // The module may not know the stream yet: it is stopped when its
        // answer comes, and it is not one the operator left playing.
        w->abandonStarts();
        if (!keepRegistered)
            LiveScreenManager::instance()->removeStream(w->getWinId());
    } else if (w->getPlayState() == SingleScreen::Playing) {
        if (w->isPlaybackPlaying()) {
            w->StopPlayBackTimer();
            common->StopPlayback(p.nDevId, p.nWayNum, p.hWnd, 1, s);
        } else if (w->isLivePlaying()) {
            common->StopRealPlay(p.hWnd, s, p.nWayNum, p.nDevId, keepRegistered);
        }
        // The sound is closed only when this window's own stream has a volume above 0, so sound
        // opened for another window keeps playing.
        int volume = 0;
        common->GetVolume(p.nDevId, p.nWayNum, p.hWnd, volume);
        if (volume > 0)
            common->CloseSound();
    }

    const bool bindMode = m_grid->isBindMode();
    if (w->isRecording() && (state[2] == 1 || otherState[2] == 1)) {
        // A recording stops with the last window that shows its stream.
        if (playingWith(p.nDevId, p.nWayNum, s) == 1 && !bindMode && state[2] == 1)
            common->StopLocalRecord(p.nWayNum, s, p.nDevId, 1);
        if (playingWith(p.nDevId, p.nWayNum, other) == 1 && !bindMode && otherState[2] == 1)
            common->StopLocalRecord(p.nWayNum, other, p.nDevId, 1);
    }
    // The stream -1 matches either stream, so talk goes on while another window plays the channel
    // in any quality.
    if (w->isTalking() && state[3] == 1 && playingWith(p.nDevId, p.nWayNum, -1) == 1 && !bindMode)
        common->StopTalk(p.nDevId, p.nWayNum);
}

int GridPlayback::playingWith(int devId, int wayNum, int stream) const
{
    int count = 0;
    for (const SingleScreen *x : m_set.windows()) {
        const PLAYDATA q = x->getPlayData();
        if (x->isPlaying() && q.nDevId == devId && q.nWayNum == wayNum && (stream < 0 || q.nStreamType == stream))
            ++count;
    }
    return count;
}

void GridPlayback::resetWindow(SingleScreen *w)
{
    w->setPlayState(SingleScreen::Idle);
    w->onSlotEnablePtz3dSit(false);
    w->setElectronicZoom(false);
    w->setRecording(false);
    w->setTalking(false);
    w->setPtzOn(false);
    // An instant replay ends here; a window of the playback grid stays one.
    w->setPlaybackMode(m_grid->isPlaybackGrid());
    w->setAudioOn(false);
    w->stopScaleTimer();
}

// The loop runs over a list of its own, because stop() emits signals of the grid while it goes on.
void GridPlayback::stopAll()
{
    const QList<SingleScreen *> all = m_set.windows();
    for (SingleScreen *w : all)
        stop(w->getWndIndex(), false);
}

void GridPlayback::stopDevice(int devId, bool keepRegistered)
{
    const QList<SingleScreen *> all = m_set.windows();
    for (SingleScreen *w : all) {
        if (w->getPlayData().nDevId == devId)
            stop(w->getWndIndex(), keepRegistered);
    }
}

// The play data is copied before the stop and used for the new start, so the window returns to the
// same channel and stream.
void GridPlayback::backToLive(int n)
{
    SingleScreen *w = m_grid->getSingleScreen(n);
    if (!w)
        return;
    const PLAYDATA live = w->getPlayData();
    stop(n, false);
    release(w);
    start(w, live);
}

// --- what the windows show --------------------------------------------------------------

SingleScreen *GridPlayback::windowByHandle(int handle) const
{
    for (SingleScreen *w : m_set.windows()) {
        if (w->hasWinId(handle))
            return w;
    }
    return nullptr;
}

// Windows match whatever stream they show, so one channel can give several. The list is empty when
// none is playing it.
QList<SingleScreen *> GridPlayback::matchingWindows(int devId, int wayNum) const
{
    QList<SingleScreen *> out;
    for (SingleScreen *w : m_set.windows()) {
        const PLAYDATA p = w->getPlayData();
        if (w->isPlaying() && p.nDevId == devId && p.nWayNum == wayNum)
            out.append(w);
    }
    return out;
}

// Recording outranks talk, and talk outranks plain playing; a window that is none of these but not
// idle, such as one still opening, is reported as online. Results are keyed by group, so with two
// windows of the same group the later one wins. Entries already in the map stay.
void GridPlayback::playState(int devId, int wayNum, QMap<int, E_CHANNEL_STATE> &states) const
{
    for (const SingleScreen *w : m_set.windows()) {
        const PLAYDATA p = w->getPlayData();
        if (w->getPlayState() == SingleScreen::Idle || p.nDevId != devId || p.nWayNum != wayNum)
            continue;
        E_CHANNEL_STATE state = CHANNEL_STATE_ONLINE;
        if (w->isRecording())
            state = CHANNEL_STATE_RECORDING;
        else if (w->isTalking())
            state = CHANNEL_STATE_TALKBACK;
        else if (w->isPlaying())
            state = CHANNEL_STATE_PLAYING;
        states.insert(p.nGroupId, state);
    }
}

// Records what a window plays back without opening a stream. The channel is looked up only for its
// group, and any streamFlag above 0 means stream 1, so 3 gives 1 while 0 and -1 give 0.
void GridPlayback::setPlaybackInfo(int n, int devId, int wayNum, int streamFlag)
{
    if (n < 0 || n > m_set.count())
        return;
    SingleScreen *w = m_grid->getSingleScreen(n);
    if (!w || w->getWndIndex() != n)
        return;
    ChannelDBInfo channel;
    CDevManager::instance()->GetChannel(devId, wayNum, 1, &channel);
    PLAYDATA p;
    p.nStreamType = streamFlag > 0 ? 1 : 0;
    p.nWayNum = wayNum;
    p.nDevId = devId;
    p.nGroupId = channel.myGroup;
    w->setPlayData(p);
    w->setPlaybackPlaying(true);
}

bool GridPlayback::isAnyPlaying() const
{
    const QList<SingleScreen *> shown = m_set.inUse();
    return std::any_of(shown.cbegin(), shown.cend(), [](const SingleScreen *w) { return w->isPlaying(); });
}

// --- bindings --------------------------------------------------------------------------------

void GridPlayback::cancelBind(int n)
{
    SingleScreen *w = m_grid->getSingleScreen(n);
    if (!w)
        return;
    stop(n, false);
    w->clearBindList();
    emit m_grid->cancelBindSignal(n);
}

void GridPlayback::cancelAllBinds()
{
    const QList<SingleScreen *> all = m_set.windows();
    for (SingleScreen *w : all) {
        stop(w->getWndIndex(), false);
        w->clearBindList();
    }
    emit m_grid->cancelBindSignal(0);
}

// The whole map is kept besides being handed out, as filterBindsByTvScreen() later draws on it.
// Windows without an entry keep the binds they have.
void GridPlayback::setBindMap(const QMap<int, QList<PLAYDATA>> &map)
{
    m_bindMap = map;
    for (auto it = m_bindMap.cbegin(); it != m_bindMap.cend(); ++it) {
        SingleScreen *w = m_grid->getSingleScreen(it.key());
        if (!w || w->getWndIndex() != it.key())
            continue;
        w->clearBindList();
        w->appendBinds(it.value());
    }
}

void GridPlayback::bindMap(QMap<int, QList<PLAYDATA>> &map) const
{
    // The [] operator creates the entry, so a window in use without binds still appears in the
    // map.
    for (const SingleScreen *w : m_set.inUse())
        w->getBindList(map[w->getWndIndex()]);
}

// Filters the stored map and not the windows' current lists, so a call with another key brings
// back binds that an earlier call left out. With nReserved values 3, 5, 3 and the key 3, the first
// and third bind are kept in their order.
void GridPlayback::filterBindsByTvScreen(int screenKey)
{
    for (auto it = m_bindMap.cbegin(); it != m_bindMap.cend(); ++it) {
        SingleScreen *w = m_grid->getSingleScreen(it.key());
        if (!w || w->getWndIndex() != it.key())
            continue;
        QList<PLAYDATA> kept;
        for (const PLAYDATA &p : it.value()) {
            if (p.nReserved == screenKey)
                kept.append(p);
        }
        w->clearBindList();
        w->appendBinds(kept);
    }
}

// Empties only the windows' lists: streams go on, no signal is sent, and m_bindMap keeps its
// content.
void GridPlayback::clearAllBinds()
{
    for (SingleScreen *w : m_set.windows())
        w->clearBindList();
}
