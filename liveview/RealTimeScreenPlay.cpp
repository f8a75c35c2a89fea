// The grid's play requests and notices: which window a channel goes to and
// with which stream, opening and closing streams through CCommon, group
// drops, alarm linkage, and how each device notice changes the windows.

#include "RealTimeScreen.h"

#include "CCommon.h"
#include "CDevManager.h"
#include "ChannelKey.h"
#include "DEVICENOTICE.h"
#include "GlobalDataCenter.h"
#include "GridNotices.h"
#include "GridSplits.h"
#include "GridWindowSet.h"
#include "LiveScreenManager.h"
#include "LiveViewLog.h"
#include "IrRegularButton.h"
#include "LogicMdlCode.h"
#include "SingleCtrlBar.h"
#include "SingleScreen.h"
#include "SoundStatus.h"

#include <QLabel>
#include <QPushButton>

namespace {

// Stream 0 gives 1, and every other value gives 0.
int otherStream(int stream)
{
    return stream == 0 ? 1 : 0;
}

} // namespace

int RealTimeScreen::streamFor(const SingleScreen *w, int requested) const
{
    // In a grid with more than kMainStreamWindows windows a channel plays with stream 1, whatever
    // was asked, unless its window is maximised. A null window counts as not maximised.
    if (m_set->count() > kMainStreamWindows && !(w && w->isMaximised()))
        return 1;
    return requested;
}

int RealTimeScreen::profile() const
{
    int value = 0;
    GlobalDataCenter::instance()->getPlayProfile(value);
    return value;
}

// Tour rule: a window the operator works with is held out of the tour...
void RealTimeScreen::hold(SingleScreen *window)
{
    window->tourEnabled = false;
    // The hold is kept twice, as a flag on the window and in CCommon by page and window index, so
    // both must change together here and in release().
    CCommon::instance()->SetWindowPollingHold(m_pageNumber, window->getWndIndex(), 1);
}

// ...and one with nothing left open goes back to it.
void RealTimeScreen::release(SingleScreen *window)
{
    // Any single use keeps the hold, so a caller ending one of them clears that flag first and
    // then calls release(). Without a running tour nothing changes.
    if (!m_polling || window->isPtzOn() || window->isRecording() || window->isPlaybackPlaying()
        || window->isElectronicZoom() || window->isTalking() || window->isAudioOn())
        return;
    window->tourEnabled = true;
    CCommon::instance()->SetWindowPollingHold(m_pageNumber, window->getWndIndex(), 0);
}

int RealTimeScreen::startWnd(SingleScreen *window, const PLAYDATA &data)
{
    // Callers stop the window's old stream first. From here on it counts as opening a live stream,
    // even before the request is sent.
    window->setPlayData(data);
    window->setPlayState(SingleScreen::Opening);
    window->setLivePlaying(true);
    const PLAYDATA p = window->getPlayData();
    // A stream given up while it opened is still on its way: this start waits
    // until that one is answered and stopped, so the window never holds two.
    if (window->hasStartsInFlight()) {
        // The 0 returned for a deferred start counts as success with the callers, which treat just
        // negative results as failures.
        window->deferStart(p);
        return 0;
    }
    return sendStart(window, p);
}

int RealTimeScreen::sendStart(SingleScreen *window, const PLAYDATA &p)
{
    // A refused request leaves the window idle. An accepted one is noted, so that a stop before
    // the answer arrives can tell that a start is still on its way.
    const int result = CCommon::instance()->StartRealPlay(p, p.nStreamType, p.nWayNum, p.nDevId, 0, p.nGroupId);
    if (result < 0) {
        window->setPlayState(SingleScreen::Idle);
    } else {
        window->noteStartSent(p);
        window->startScaleTimer();
    }
    return result;
}

void RealTimeScreen::onSlotPlaydata(PLAYDATA r, bool fromDrop)
{
    SingleScreen *target = getSingleScreen(r.nWndIndex);
    if (!target)
        return;
    // The handle and stream come from the target window, not from the sender, who may not know the
    // grid's size.
    r.hWnd = target->getWinId();
    r.nStreamType = streamFor(target, r.nStreamType);
    // A window still opening ignores a further request, so quick repeated clicks do not restart
    // it.
    if (target->getPlayState() == SingleScreen::Opening)
        return;
    stopWnd(r.nWndIndex, false);
    bool advanced = false;
    // With 4 windows, a drop on window 3 moves the selection to 4, while a drop on 4 leaves it
    // there. A maximised window keeps the selection too, as the next one is out of sight.
    if (fromDrop) {
        // Successive drops fill successive windows.
        if (r.nWndIndex < m_set->count() && !target->isMaximised()) {
            const int next = r.nWndIndex + 1 > kMaxWindows ? 1 : r.nWndIndex + 1;
            selectWnd(next);
            emit presetPointMsg(0);
            advanced = true;
        }
        if (m_bindMode) {
            // The drop is announced in bind mode just when the window accepts the binding.
            if (target->addBind(r))
                emit dragPlaySignal(r);
        } else if (m_monitorId == kFacePage) {
            emit dragPlaySignal(r);
        }
    }
    const int result = startWnd(target, r);
    // The preset list follows the selected window. If the selection has moved on, it was cleared
    // above and must not be filled with this channel.
    if (result >= 0 && !advanced)
        emit presetPointMsg(makeChannelKey(r.nDevId, r.nWayNum, 1));
}

void RealTimeScreen::doubleClickPlaySlot(PLAYDATA r)
{
    // A double click counts as a drop on the selected window, so several in a row fill one window
    // after another.
    r.nWndIndex = m_selectedWnd;
    onSlotPlaydata(r, true);
}

void RealTimeScreen::rightKeyPlaySlot(PLAYDATA r)
{
    SingleScreen *target = getSingleScreen(m_selectedWnd);
    if (!target)
        return;
    // Unlike a drop, this replaces a stream that is still opening, leaves the selection in place
    // and plays the stream type as it was given.
    stopWnd(m_selectedWnd, false);
    r.hWnd = target->getWinId();
    r.nWndIndex = m_selectedWnd;
    startWnd(target, r);
}

void RealTimeScreen::playLinkedChannel(PLAYDATA r, bool record)
{
    SingleScreen *target = getSingleScreen(r.nWndIndex);
    if (!target)
        return;
    r.hWnd = target->getWinId();
    r.nStreamType = streamFor(target, r.nStreamType);
    const PLAYDATA shown = target->getPlayData();
    // A window already showing this very channel and stream is left alone, so a repeated alarm
    // does not interrupt the picture.
    if (target->isLivePlaying() && shown.nDevId == r.nDevId && shown.nWayNum == r.nWayNum
        && shown.nStreamType == r.nStreamType)
        return;
    stopWnd(r.nWndIndex, false);
    if (startWnd(target, r) < 0 || !record)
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

void RealTimeScreen::dragGroupPlaySlot(int n, int groupId)
{
    // What a group drop does depends on the page: bind mode gives all channels to window n, the
    // face page takes the first channel, and a normal grid spreads them over free windows from n
    // on, growing if needed.
    GroupDBInfo group;
    if (!CDevManager::instance()->GetGroup(groupId, &group))
        return;
    QList<ChannelDBInfo> channels;
    group.channels(0, 1, channels);
    if (channels.isEmpty())
        return;
    const int playProfile = profile();
    // Requests are built one by one as windows are filled, not in advance, so streamFor() sees the
    // window count after the grid has grown.
    auto requestFor = [&](SingleScreen *w, const ChannelDBInfo &c) {
        PLAYDATA r;
        r.hWnd = w->getWinId();
        r.nStreamType = streamFor(w, playProfile);
        r.nWayNum = c.waynum;
        r.nDevId = c.myDevice;
        r.nWndIndex = w->getWndIndex();
        r.nGroupId = c.myGroup;
        return r;
    };

    if (m_bindMode) {
        SingleScreen *target = getSingleScreen(n);
        if (!target)
            return;
        for (const ChannelDBInfo &c : qAsConst(channels)) {
            const PLAYDATA r = requestFor(target, c);
            if (!target->isPlaying())
                startWnd(target, r);
            target->addBind(r);
            emit dragPlaySignal(r);
        }
        return;
    }
    if (m_monitorId == kFacePage) {
        SingleScreen *target = getSingleScreen(n);
        if (!target)
            return;
        const PLAYDATA r = requestFor(target, channels.first());
        if (!target->isPlaying())
            startWnd(target, r);
        emit dragPlaySignal(r);
        return;
    }

    // Windows before n are not counted, because the filling below starts at n as well.
    int free = 0;
    for (int k = n; k <= m_set->count(); ++k) {
        const SingleScreen *w = getSingleScreen(k);
        if (w && !w->isPlaying())
            ++free;
    }
    // The grid would outgrow kMaxWindows, so channels are dropped from the end of the group until
    // the rest fits.
    if (channels.size() > free && m_set->count() + (channels.size() - free) > kMaxWindows) {
        while (!channels.isEmpty() && m_set->count() + (channels.size() - free) > kMaxWindows)
            channels.removeLast();
    }
    // The grid grows by the windows that are short: with 4 windows, 3 of them free, and 6
    // channels, a layout for 4 + 6 - 3 = 7 is asked for.
    if (channels.size() > free)
        setScreenNum(GridSplits::forGroup(m_set->count() + channels.size() - free));
    emit signalScreenNumChanged(m_set->count());

    int next = 0;
    for (int k = n; k <= m_set->count() && next < channels.size(); ++k) {
        SingleScreen *w = getSingleScreen(k);
        // Windows that already play or are opening keep their stream, and the next channel waits
        // for the next window.
        if (!w || w->isPlaying() || w->getPlayState() == SingleScreen::Opening)
            continue;
        startWnd(w, requestFor(w, channels.at(next++)));
    }
}

void RealTimeScreen::selectChannelSlot(int groupId, int devId, int wayNum, int *streamOut)
{
    // The selected window is tried first, so the selection does not jump when the same channel is
    // also shown in an earlier window.
    if (m_selectedWnd >= 1) {
        if (const SingleScreen *w = getSingleScreen(m_selectedWnd)) {
            const PLAYDATA p = w->getPlayData();
            if (p.nDevId == devId && p.nGroupId == groupId && p.nWayNum == wayNum) {
                if (streamOut)
                    *streamOut = p.nStreamType;
                return;
            }
        }
    }
    // The first playing window with this group, device and channel becomes the selected one.
    // Without a match the selection and *streamOut stay untouched.
    for (int i = 0; i < m_set->count() && i < m_set->windows().size(); ++i) {
        SingleScreen *w = m_set->windows().at(i);
        const PLAYDATA p = w->getPlayData();
        if (!w->isPlaying() || p.nDevId != devId || p.nWayNum != wayNum || p.nGroupId != groupId)
            continue;
        if (SingleScreen *old = getSingleScreen(m_selectedWnd))
            old->unselect();
        w->select();
        m_selectedWnd = w->getWndIndex();
        if (streamOut)
            *streamOut = p.nStreamType;
        return;
    }
}

void RealTimeScreen::stopWnd(int n, bool keepRegistered)
{
    // An idle window has nothing to stop, so calling this twice is harmless. The order below
    // matters: states are read first, then streams are closed, and the window's flags are cleared
    // last.
    SingleScreen *w = getSingleScreen(n);
    if (!w || w->getPlayState() == SingleScreen::Idle)
        return;
    CCommon *common = CCommon::instance();
    // The hold is lifted directly and not through release(), which would refuse while the window's
    // recording, talk or PTZ flags are still set.
    if (m_polling) {
        w->tourEnabled = true;
        common->SetWindowPollingHold(m_pageNumber, n, 0);
    }
    const PLAYDATA p = w->getPlayData();
    const int s = p.nStreamType;
    const int other = otherStream(s);
    int state[4] = {0, 0, 0, 0};
    int otherState[4] = {0, 0, 0, 0};
    // Both streams are asked before anything is closed, since the answers decide below whether a
    // recording or a talk has to end.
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
            // A replay and a live stream are closed by different calls. keepRegistered matters for
            // the live one alone.
            w->StopPlayBackTimer();
            common->StopPlayback(p.nDevId, p.nWayNum, p.hWnd, 1, s);
        } else if (w->isLivePlaying()) {
            common->StopRealPlay(p.hWnd, s, p.nWayNum, p.nDevId, keepRegistered);
        }
        int volume = 0;
        // A volume above 0 is taken as the sign that this window is the one being heard, and the
        // sound is closed with it.
        common->GetVolume(p.nDevId, p.nWayNum, p.hWnd, volume);
        if (volume > 0)
            common->CloseSound();
    }

    // The window being stopped is still counted here, because it turns idle further down. A count
    // of 1 for its own stream therefore means no other window shows it. A negative stream matches
    // both types.
    auto playingWith = [this](int devId, int wayNum, int stream) {
        int count = 0;
        for (const SingleScreen *x : m_set->windows()) {
            const PLAYDATA q = x->getPlayData();
            if (x->isPlaying() && q.nDevId == devId && q.nWayNum == wayNum && (stream < 0 || q.nStreamType == stream))
                ++count;
        }
        return count;
    };
    if (w->isRecording() && (state[2] == 1 || otherState[2] == 1)) {
        // A recording stops with the last window that shows its stream.
        if (playingWith(p.nDevId, p.nWayNum, s) == 1 && !m_bindMode && state[2] == 1)
            common->StopLocalRecord(p.nWayNum, s, p.nDevId, 1);
        if (playingWith(p.nDevId, p.nWayNum, other) == 1 && !m_bindMode && otherState[2] == 1)
            common->StopLocalRecord(p.nWayNum, other, p.nDevId, 1);
    }
    // A talk belongs to the channel and not to one stream, so windows on either stream keep it
    // open.
    if (w->isTalking() && state[3] == 1 && playingWith(p.nDevId, p.nWayNum, -1) == 1 && !m_bindMode)
        common->StopTalk(p.nDevId, p.nWayNum);

    // The flags are cleared this late because the recording and talk checks above read them.
    w->setPlayState(SingleScreen::Idle);
    w->onSlotEnablePtz3dSit(false);
    w->setElectronicZoom(false);
    w->setRecording(false);
    w->setTalking(false);
    w->setPtzOn(false);
    // An instant replay ends here; a window of the playback grid stays one.
    w->setPlaybackMode(m_playbackGrid == 1);
    w->setAudioOn(false);
    w->stopScaleTimer();

    // The close and maximise buttons, the flux label, the bar and the arrows are shared by the
    // grid, so they are hidden just when they belong to this window.
    if (n == m_barWindow) {
        m_closeBtn->hide();
        m_maxBtn->hide();
        m_fluxLabel->clear();
        m_fluxLabel->hide();
        m_ctrlBar->resetButtons();
        m_ctrlBar->hide();
        for (IrRegularButton *b : ptzArrows())
            b->hide();
    }
    if (m_monitorId == kFacePage)
        emit dragPlaySignal(PLAYDATA());
    if (n == m_selectedWnd && !m_bindMode && m_playbackGrid != 1)
        emit presetPointMsg(0);
}

void RealTimeScreen::stopCurVideoSlot()
{
    SingleScreen *w = getSingleScreen(m_barWindow);
    if (!w || w->getWndIndex() != m_barWindow)
        return;
    if (m_maxBtn->isVisible())
        m_maxBtn->hide();
    if (m_closeBtn->isVisible())
        m_closeBtn->hide();
    if (m_playbackGrid != 1) {
        stopWnd(m_barWindow, false);
        return;
    }
    // The playback page closes its own playbacks.
    m_ctrlBar->resetButtons();
    // The sound is closed if it comes from this window's handle; sound from another window goes
    // on. The signals then leave the closing to the page.
    const SoundStatus sound = SoundStatus::read();
    if (sound.isOpen() && sound.handle == w->getWinId())
        CCommon::instance()->CloseSound();
    emit wasSelected(m_barWindow);
    emit closeWndVideo(long(w->getWinId()));
}

void RealTimeScreen::closeAllVideoSlot()
{
    m_ctrlBar->resetButtons();
    // The tour flag is cleared before the loop, so stopWnd() no longer touches the tour holds.
    // With a plan view being toured the flag stays set.
    if (m_pollingPlanViewId == 0)
        m_polling = false;
    // The loop runs over its own copy of the list, as stopWnd() sends signals and the grid's list
    // could change meanwhile.
    const QList<SingleScreen *> all = m_set->windows();
    for (SingleScreen *w : all)
        stopWnd(w->getWndIndex(), false);
    emit signalUpdatePollingStatus(false);
}

void RealTimeScreen::closePlaybackTimeSlot(int n)
{
    SingleScreen *w = getSingleScreen(n);
    if (!w)
        return;
    // The replay ends and the same channel goes live again. Its data is copied before the stop,
    // and the release follows it, once stopWnd() has cleared the flags that would keep the window
    // held.
    const PLAYDATA live = w->getPlayData();
    stopWnd(n, false);
    release(w);
    startWnd(w, live);
}

void RealTimeScreen::stopDeviceWnds(int devId, bool keepRegistered)
{
    const QList<SingleScreen *> all = m_set->windows();
    for (SingleScreen *w : all) {
        // An idle window may still carry this device's old data; stopWnd() returns at once for it.
        if (w->getPlayData().nDevId == devId)
            stopWnd(w->getWndIndex(), keepRegistered);
    }
}

SingleScreen *RealTimeScreen::windowByHandle(int handle) const
{
    for (SingleScreen *w : m_set->windows()) {
        if (w->getWinId() == handle)
            return w;
    }
    return nullptr;
}

QList<SingleScreen *> RealTimeScreen::matchingWindows(int devId, int wayNum) const
{
    // Several windows can show one channel, in either stream, so the result is a list. It is empty
    // when none plays it.
    QList<SingleScreen *> out;
    for (SingleScreen *w : m_set->windows()) {
        const PLAYDATA p = w->getPlayData();
        if (w->isPlaying() && p.nDevId == devId && p.nWayNum == wayNum)
            out.append(w);
    }
    return out;
}

void RealTimeScreen::onSlotReciveDeviceNoticeFunc(void *pMsg)
{
    if (!pMsg)
        return;
    // The cast is unchecked, so the sender must pass a DEVICENOTICE. The holder lives until the
    // handling below is finished.
    AddRefHolder<DEVICENOTICE> notice(static_cast<DEVICENOTICE *>(pMsg));
    GridNotices::handle(*this, *notice.get());
}

void RealTimeScreen::getPlayState(int devId, int wayNum, QMap<int, E_CHANNEL_STATE> &states) const
{
    for (const SingleScreen *w : m_set->windows()) {
        const PLAYDATA p = w->getPlayData();
        if (w->getPlayState() == SingleScreen::Idle || p.nDevId != devId || p.nWayNum != wayNum)
            continue;
        // Recording outranks talkback, and talkback outranks playing. A window that is neither
        // idle nor in one of these states is reported as online.
        E_CHANNEL_STATE state = CHANNEL_STATE_ONLINE;
        if (w->isRecording())
            state = CHANNEL_STATE_RECORDING;
        else if (w->isTalking())
            state = CHANNEL_STATE_TALKBACK;
        else if (w->isPlaying())
            state = CHANNEL_STATE_PLAYING;
        // The states are kept by group, so when two windows show the channel from the same group,
        // the later one replaces the earlier.
        states.insert(p.nGroupId, state);
    }
}

void RealTimeScreen::setWndPlaybackInfo(int n, int devId, int wayNum, int streamFlag)
{
    if (n < 0 || n > m_set->count())
        return;
    SingleScreen *w = getSingleScreen(n);
    if (!w || w->getWndIndex() != n)
        return;
    ChannelDBInfo channel;
    CDevManager::instance()->GetChannel(devId, wayNum, 1, &channel);
    PLAYDATA p;
    // Any flag above 0 means stream 1. Nothing is started here: the window just records which
    // channel it plays back.
    p.nStreamType = streamFlag > 0 ? 1 : 0;
    p.nWayNum = wayNum;
    p.nDevId = devId;
    p.nGroupId = channel.myGroup;
    w->setPlayData(p);
    w->setPlaybackPlaying(true);
}

void RealTimeScreen::showWndNotice(int n, int kind, bool show)
{
    if (n < 0 || n > m_set->count())
        return;
    for (SingleScreen *w : m_set->windows()) {
        // Windows are compared by their own index and not by list position, so the order of the
        // list does not matter.
        if (w->getWndIndex() == n)
            w->showNotice(kind, show);
    }
}
