// The operations on one window of the grid behind the per-window bar, the
// context menus and the PTZ arrows (stream switch, snapshot, local record,
// instant replay, PTZ, electronic zoom, talkback, sound and volume, picture
// proportion), saving the grid as a plan view and a drop handed over by
// screen position.

#include "RealTimeScreen.h"

#include "CCommon.h"
#include "ChannelBindDBInfo.h"
#include "GlobalDataCenter.h"
#include "GridMenus.h"
#include "GridOverlays.h"
#include "GridPlayback.h"
#include "GridWindowSet.h"
#include "LiveViewLog.h"
#include "PlanViewDBInfo.h"
#include "PlanViewDatabase.h"
#include "RecordAttribute.h"
#include "SingleCtrlBar.h"
#include "SingleScreen.h"
#include "SoundStatus.h"
#include "SqlSplitDatabase.h"
#include "VolumeSlider.h"
#include "ZMessageBox.h"

#include <QDateTime>
#include <QPointer>
#include <QPushButton>
#include <QTimer>

namespace {

// The page number of the plan-view editor's grid.
constexpr int kPlanViewEditorPage = 6;
// The length of an instant replay in seconds. instantReplay() asks for the span that ends now, so
// at second 1000 it requests 940 to 1000.
constexpr int kReplaySeconds = 60;
constexpr int kTalkVolume = 100;

// The values run from 1 for Up to 8 for RightDown and go to CCommon::PtzMove unchanged, so a name
// inserted in the middle would shift the codes of the directions after it.
enum PtzDirection { Up = 1, Down, Left, Right, LeftUp, LeftDown, RightUp, RightDown };

} // namespace

// --- stream switch -------------------------------------------------------------------

void RealTimeScreen::switchStreamSlot()
{
    // Switching closes the live stream and opens the same channel again with the other stream
    // type. Nothing happens when the bar has no window or its window is not playing.
    SingleScreen *w = getSingleScreen(m_overlays->barWindow());
    if (!w || !w->isPlaying())
        return;
    m_playback->release(w);
    // The play data is copied before the stop, because the restart needs the device, channel and
    // handle of the stream being closed.
    PLAYDATA p = w->getPlayData();
    const int n = m_overlays->barWindow();
    m_playback->stop(n, false);
    // Type 0 becomes 1 and 1 becomes 0. Another value stays as it is, and the same stream is then
    // opened again.
    if (p.nStreamType == 0)
        p.nStreamType = 1;
    else if (p.nStreamType == 1)
        p.nStreamType = 0;
    m_playback->start(w, p);
    // The restart changes what is on screen. In bind mode the window's binding must follow, and on
    // the editor page the plan view's stream type too, or they would still name the old stream.
    if (m_bindMode)
        w->setBindStreamType(p.nStreamType);
    if (m_playback->pageNumber() == kPlanViewEditorPage)
        CCommon::instance()->UpdatePlanViewStreamType(n, p.nStreamType);
    if (m_playback->pageNumber() >= 1 && m_playback->pageNumber() <= 4)
        m_overlays->refreshFlux(w);
}

// --- snapshot ------------------------------------------------------------------------

void RealTimeScreen::snapshot(SingleScreen *w)
{
    if (!w || !w->isPlaying())
        return;
    // The flash starts before the picture is taken, so it shows whether or not the capture
    // succeeds.
    w->showCaptureFlash(true);
    QString folder;
    GlobalDataCenter::instance()->getCaptureFilePath(folder);
    const PLAYDATA p = w->getPlayData();
    CCommon *common = CCommon::instance();
    // A window in playback mode takes its picture from the playback, another one from the live
    // stream. The two calls order their arguments differently, device first in one and channel
    // first in the other.
    const int result = w->playbackMode() == 1
                           ? common->CapturePlaybackPicture(p.nDevId, p.nWayNum, p.hWnd, folder, p.nStreamType)
                           : common->CapturePicture(p.nWayNum, p.nStreamType, p.hWnd, p.nDevId, folder);
    // The window may be destroyed before the timer fires; the QPointer then reads as null and the
    // call does nothing. With this as the context, the timer call is also dropped if the grid goes
    // first.
    QPointer<SingleScreen> flashed(w);
    QTimer::singleShot(SingleScreen::kFlashMs, this, [flashed] {
        if (flashed)
            flashed->showCaptureFlash(false);
    });
    if (result == CCommon::kPathTooLong)
        SingleScreen::showFolderTooLong(folder);
}

void RealTimeScreen::captureSlot()
{
    snapshot(getSingleScreen(m_overlays->barWindow()));
}

void RealTimeScreen::screenShortSlot(int n)
{
    qCDebug(lcLiveView) << "------RealTimeScreen::screenShortSlot------" << n;
    snapshot(getSingleScreen(n));
}

// --- local recording -----------------------------------------------------------------

void RealTimeScreen::startRecord(SingleScreen *w)
{
    // The hold comes before the request, so the tour leaves the window alone while recording
    // begins. The window must not be null: both record slots check it first.
    m_playback->hold(w);
    QString folder;
    GlobalDataCenter::instance()->getVideoFilePath(folder);
    const PLAYDATA p = w->getPlayData();
    if (CCommon::instance()->StartLocalRecord(p.nWayNum, p.nStreamType, p.nDevId, folder, 0, 0)
        == CCommon::kPathTooLong) {
        // No recording came of a folder path that is too long, so the hold and the lit record
        // button are both undone before the message appears.
        m_playback->release(w);
        m_overlays->ctrlBar()->setRecordOn(false);
        SingleScreen::showFolderTooLong(folder);
    }
}

void RealTimeScreen::stopRecord(SingleScreen *w)
{
    w->setRecording(false);
    const PLAYDATA p = w->getPlayData();
    CCommon::instance()->StopLocalRecord(p.nWayNum, p.nStreamType, p.nDevId, 1);
}

void RealTimeScreen::recordSlot()
{
    SingleScreen *w = getSingleScreen(m_overlays->barWindow());
    if (!w || !w->isPlaying() || w->isPlaybackPlaying())
        return;
    // The toggle asks for the channel's state instead of trusting the button: a 1 in the third
    // slot means a recording runs, and the click then stops it.
    int state[4];
    GridPlayback::channelState(w, state);
    if (state[2] == 1)
        stopRecord(w);
    else
        startRecord(w);
}

void RealTimeScreen::recordSlot(bool on, int)
{
    SingleScreen *w = getSingleScreen(m_overlays->barWindow());
    if (!w || !w->isPlaying())
        return;
    // Here the caller says which state it wants, so the channel is not asked, unlike in the
    // variant without arguments.
    if (on)
        startRecord(w);
    else
        stopRecord(w);
}

// --- instant replay --------------------------------------------------------------------

void RealTimeScreen::instantReplay(SingleScreen *w)
{
    if (!w)
        return;
    // One click either starts a replay or ends the one running in this window. The play data is
    // copied now, since the live stream it describes is stopped further down and its channel is
    // needed for the replay.
    const int n = m_overlays->barWindow();
    const PLAYDATA p = w->getPlayData();
    CCommon *common = CCommon::instance();
    int state[4];
    GridPlayback::channelState(w, state);
    // The channel has a playback somewhere. GetWindowPlayState tells whether it belongs to this
    // window: a value above 0 in one of the first three results means it does.
    if (state[1] == 1) {
        int out[6] = {0, 0, 0, 0, 0, 0};
        common->GetWindowPlayState(1, p.hWnd, &out[0], &out[1], &out[2], &out[3], &out[4], &out[5]);
        if (out[0] > 0 || out[1] > 0 || out[2] > 0) {
            // A replay runs here: the click brings live video back.
            m_playback->backToLive(n);
            return;
        }
        // The channel's playback is not in this window, so it is stopped without naming one: the
        // handle argument is 0.
        common->StopPlayback(p.nDevId, p.nWayNum, 0, 1, p.nStreamType);
    }
    // Live video must be closed before the replay takes over the window. The hold follows the
    // stop, because stopping a window hands it back to the tour.
    m_playback->stop(n, false);
    m_playback->hold(w);
    RecordAttribute segment;
    segment.nValue0 = 2;
    segment.nValue1 = 1;
    segment.nValue2 = 1;
    const qint64 now = QDateTime::currentSecsSinceEpoch();
    segment.llStartTime = now - kReplaySeconds;
    segment.llEndTime = now;
    // The window is marked as opening a playback, with its watch running, before the request goes
    // out, so its state already fits when an answer comes back.
    w->setPlayState(SingleScreen::Opening);
    w->setPlayData(p);
    w->setPlaybackPlaying(true);
    w->startPlaybackWatch();
    // A negative result means the replay did not start: the window goes idle and the playback
    // timer ends, as no answer is to be waited for.
    if (common->StartPlayback(w->getWinId(), p.nWayNum, p.nDevId, segment, p.nStreamType) < 0) {
        w->setPlayState(SingleScreen::Idle);
        w->StopPlayBackTimer();
    }
}

void RealTimeScreen::playbackSlot()
{
    instantReplay(getSingleScreen(m_overlays->barWindow()));
}

void RealTimeScreen::playbackSlot(bool, int)
{
    // The button's new state is ignored, since instantReplay() works out by itself whether to
    // start a replay or go back to live video.
    instantReplay(getSingleScreen(m_overlays->barWindow()));
}

// --- PTZ ------------------------------------------------------------------------------

void RealTimeScreen::cloudSlot()
{
    SingleScreen *w = getSingleScreen(m_overlays->barWindow());
    if (!w || w->isPlaybackPlaying() || !w->isPlaying())
        return;
    // Switching off clears the window's PTZ flag before the release, because a window with PTZ on
    // counts as one the operator works with and would stay held.
    if (w->isPtzOn()) {
        w->setPtzOn(false);
        m_playback->release(w);
        m_overlays->ctrlBar()->setPtzOn(false);
        m_overlays->hideArrows();
        m_menus->setPtzShown(false);
        return;
    }
    m_playback->hold(w);
    w->setPtzOn(true);
    m_overlays->ctrlBar()->setPtzOn(true);
    m_menus->setPtzShown(true);
    m_overlays->showArrowsLater();
}

void RealTimeScreen::cloudTerraceSlot(bool, int)
{
    SingleScreen *w = getSingleScreen(m_overlays->barWindow());
    if (!w || w->isPlaybackPlaying())
        return;
    // Switching off is tried before the playing check, so PTZ can also be ended in a window that
    // has stopped playing.
    if (w->isPtzOn()) {
        w->setPtzOn(false);
        m_overlays->ctrlBar()->setPtzOn(false);
        m_playback->release(w);
        m_overlays->hideArrows();
    } else if (w->isPlaying()) {
        w->setPtzOn(true);
        m_overlays->ctrlBar()->setPtzOn(true);
        m_playback->hold(w);
        // The arrows are placed on the window before they are scheduled to show, so they do not
        // appear at the spot of an earlier window.
        m_overlays->placePtzArrows(w);
        m_overlays->showArrowsLater();
    }
}

void RealTimeScreen::showPTZSlot(bool)
{
    // This slot acts on the selected window, not on the one under the bar, and toggles by the
    // window's own flag; its argument is unused.
    SingleScreen *w = getSingleScreen(m_selectedWnd);
    if (!w)
        return;
    if (w->isLivePlaying() && !w->isPtzOn()) {
        m_playback->hold(w);
        m_overlays->ctrlBar()->setPtzOn(true);
        w->setPtzOn(true);
        m_overlays->placePtzArrows(w);
        m_overlays->showArrowsLater();
    } else if (w->isPlaying() && w->isPtzOn()) {
        m_overlays->hideArrows();
        m_overlays->ctrlBar()->setPtzOn(false);
        w->setPtzOn(false);
        m_playback->release(w);
    }
}

void RealTimeScreen::ptzMove(int direction, int on)
{
    CCommon *common = CCommon::instance();
    // The speed is kept per page, so every window of this grid moves with the same one.
    const int speed = common->GetPtzSpeed(m_playback->pageNumber());
    const SingleScreen *w = getSingleScreen(m_overlays->barWindow());
    // Without PTZ switched on in the bar's window an arrow sends nothing, neither a start nor a
    // stop.
    if (!w || !w->isPtzOn())
        return;
    const PLAYDATA p = w->getPlayData();
    common->PtzMove(p.nDevId, direction, p.nWayNum, speed, on);
}

// The eight arrow slots differ in their direction code alone. The on value is passed through to
// PtzMove as it comes.
void RealTimeScreen::upCtrlSlot(int on) { ptzMove(Up, on); }
void RealTimeScreen::downCtrlSlot(int on) { ptzMove(Down, on); }
void RealTimeScreen::leftCtrlSlot(int on) { ptzMove(Left, on); }
void RealTimeScreen::rightCtrlSlot(int on) { ptzMove(Right, on); }
void RealTimeScreen::leftupCtrlSlot(int on) { ptzMove(LeftUp, on); }
void RealTimeScreen::leftdownCtrlSlot(int on) { ptzMove(LeftDown, on); }
void RealTimeScreen::rightupCtrlSlot(int on) { ptzMove(RightUp, on); }
void RealTimeScreen::rightdownCtrlSlot(int on) { ptzMove(RightDown, on); }

// --- electronic zoom ---------------------------------------------------------------------

void RealTimeScreen::ditigalSlot()
{
    SingleScreen *w = getSingleScreen(m_overlays->barWindow());
    if (!w)
        return;
    // Zoom counts as work on the window, so it is held while zoom is on. The flag is cleared
    // before the release, which would otherwise find the window still in use.
    if (w->isElectronicZoom()) {
        w->setElectronicZoom(false);
        m_playback->release(w);
        m_overlays->ctrlBar()->setZoomOn(false);
    } else {
        w->setElectronicZoom(true);
        m_overlays->ctrlBar()->setZoomOn(true);
        m_playback->hold(w);
    }
}

void RealTimeScreen::magnifySlot(bool on, int)
{
    SingleScreen *w = getSingleScreen(m_overlays->barWindow());
    if (!w)
        return;
    m_overlays->ctrlBar()->setZoomOn(on);
    w->setElectronicZoom(on);
    // Outside the playback grid a window showing a replay keeps the hold that instantReplay()
    // took; switching zoom must not give it back while the replay runs.
    if (m_playbackGrid != 1 && w->isPlaybackPlaying())
        return;
    if (on)
        m_playback->hold(w);
    else
        m_playback->release(w);
}

// --- talkback ------------------------------------------------------------------------------

void RealTimeScreen::talkbackSlot()
{
    SingleScreen *w = getSingleScreen(m_overlays->barWindow());
    if (!w || !w->isPlaying())
        return;
    const PLAYDATA p = w->getPlayData();
    CCommon *common = CCommon::instance();
    int state[4];
    GridPlayback::channelState(w, state);
    // A 1 in the fourth slot means this channel is talking, so the click ends the talk. This has
    // to come before the check for an open talkback, which would otherwise refuse the operator's
    // own.
    if (state[3] == 1) {
        m_overlays->ctrlBar()->setTalkOn(false);
        w->setTalking(false);
        common->StopTalk(p.nDevId, p.nWayNum);
        return;
    }
    // One talkback may be open at a time. A second one is refused and the first is left running.
    if (m_playback->isTalkbackOpen()) {
        ZMessageBox::showMessage(tr("The Talkback is already open, can't turn on the talk,Please shut off the "
                                    "original voice intercom!"),
                                 ZMessageBox::Ok);
        return;
    }
    m_playback->hold(w);
    common->StartTalk(p.nDevId, 1, p.nWayNum);
    common->SetVolume(p.nDevId, p.nWayNum, p.hWnd, kTalkVolume);
}

void RealTimeScreen::talkBackSlot(bool on, int)
{
    SingleScreen *w = getSingleScreen(m_overlays->barWindow());
    if (!w)
        return;
    const PLAYDATA p = w->getPlayData();
    CCommon *common = CCommon::instance();
    // Ending the talk also closes the sound, and the bar shows it as off.
    if (!on) {
        m_overlays->showSoundOff();
        common->CloseSound();
        common->StopTalk(p.nDevId, p.nWayNum);
        return;
    }
    if (m_playback->isTalkbackOpen()) {
        // The button has already switched itself on by now, so a refusal has to set it back.
        m_overlays->ctrlBar()->setTalkOn(false);
        ZMessageBox::showMessage(tr("The Talkback is already open, can't turn on the talk,                   "
                                    "        Please shut off the original voice intercom!"),
                                 ZMessageBox::Ok);
        return;
    }
    // Playing sound is closed before the talk starts, and the talk then gets the fixed volume,
    // whatever the slider showed.
    m_overlays->showSoundOff();
    common->CloseSound();
    common->StartTalk(p.nDevId, 1, p.nWayNum);
    common->SetVolume(p.nDevId, p.nWayNum, p.hWnd, kTalkVolume);
    // The rest concerns the tour and the windows' sound flags, and is skipped when no tour runs.
    if (!m_playback->isPolling())
        return;
    m_playback->hold(w);
    for (SingleScreen *x : m_set->windows()) {
        if (!x->isPlaying())
            continue;
        // The sound was closed for the whole grid, so no playing window keeps its flag. It is
        // cleared before the release, since a window with sound on would stay held; the talking
        // window itself is not released.
        x->setAudioOn(false);
        if (x != w)
            m_playback->release(x);
    }
}

// --- sound and volume ------------------------------------------------------------------------

void RealTimeScreen::volumeCtrlSlot(bool, int n)
{
    VolumeSlider *slider = m_overlays->volumeSlider();
    // Each click shows or hides the slider, and the volume is looked up just when it has become
    // visible.
    slider->setVisible(!slider->isVisible());
    if (!slider->isVisible())
        return;
    if (m_playback->isTalkbackOpen()) {
        m_overlays->showSoundOff();
        ZMessageBox::showMessage(tr("The Talkback is already open, can't turn on the audio!"), ZMessageBox::Ok);
        return;
    }
    // The slider starts at 0 when the window does not exist or its sound is off.
    int volume = 0;
    if (const SingleScreen *w = getSingleScreen(n)) {
        if (m_overlays->soundIsOn(w)) {
            const PLAYDATA p = w->getPlayData();
            CCommon::instance()->GetVolume(p.nDevId, p.nWayNum, p.hWnd, volume);
        }
    }
    m_overlays->showVolume(volume);
}

void RealTimeScreen::sliderChangedSlot(int value)
{
    // A value that arrives before the slider is armed is ignored and changes no sound.
    if (!m_overlays->isVolumeArmed())
        return;
    SingleScreen *w = getSingleScreen(m_overlays->barWindow());
    if (!w || !w->isPlaying())
        return;
    const PLAYDATA p = w->getPlayData();
    CCommon *common = CCommon::instance();
    // Windows are matched by device and channel without the stream type, so the same camera shown
    // in both streams counts as one source of sound.
    auto showsChannel = [&p](const SingleScreen *x) {
        const PLAYDATA q = x->getPlayData();
        return q.nDevId == p.nDevId && q.nWayNum == p.nWayNum;
    };
    // Zero means mute: the sound is closed, and every window on this channel loses its sound flag
    // and may rejoin the tour.
    if (value == 0) {
        m_overlays->ctrlBar()->setSoundOn(false);
        common->CloseSound();
        for (SingleScreen *x : m_set->windows()) {
            if (!showsChannel(x))
                continue;
            x->setAudioOn(false);
            m_playback->release(x);
        }
        return;
    }
    const SoundStatus sound = SoundStatus::read();
    if (sound.state == 0) {
        common->OpenSound(p.nDevId, p.nWayNum, p.hWnd);
    } else if (sound.isOpen()) {
        emit closeVolume();
        // Sound plays for one channel at a time. If channel 1 sounds and the slider moves on
        // channel 2 of the same device, channel 1 is closed, channel 2 opened, and playing windows
        // on other channels lose their flag.
        if (sound.devId != p.nDevId || sound.wayNum != p.nWayNum) {
            common->CloseSound();
            common->OpenSound(p.nDevId, p.nWayNum, p.hWnd);
            for (SingleScreen *x : m_set->windows()) {
                if (!x->isPlaying() || showsChannel(x))
                    continue;
                x->setAudioOn(false);
                m_playback->release(x);
            }
        } else if (sound.handle != p.hWnd) {
            // The same channel sounds from another window: it sounds from
            // this one now.
            common->CloseSound();
            common->OpenSound(p.nDevId, p.nWayNum, p.hWnd);
        }
    }
    m_overlays->ctrlBar()->setSoundOn(true);
    // The channel's other playing windows are marked as well, so their state agrees with the sound
    // now heard.
    for (SingleScreen *x : m_set->windows()) {
        if (x == w || (x->isPlaying() && showsChannel(x)))
            x->setAudioOn(true);
    }
    m_overlays->setBarWindow(m_overlays->ctrlBar()->getWndIndex());
    // The volume is set after the sound has been opened or moved, so that it applies to this
    // window's handle.
    common->SetVolume(p.nDevId, p.nWayNum, p.hWnd, value);
    if (m_playback->isPolling())
        m_playback->hold(w);
}

// --- freeze frame ------------------------------------------------------------------------

void RealTimeScreen::onSlotPauseScreenShot(int index, bool capture)
{
    if (SingleScreen *w = getSingleScreen(index))
        w->onSlotPauseScreenShot(capture);
}

void RealTimeScreen::setBarPlaybackLayout(bool hideCaptureAndZoom)
{
    SingleCtrlBar *bar = m_overlays->ctrlBar();
    // These buttons act on a live channel and have no place in the playback layout. The sound
    // button stays in either case.
    for (QPushButton *b : {bar->ptzButton(), bar->recordButton(), bar->replayButton(), bar->talkButton()})
        b->hide();
    bar->captureButton()->setVisible(!hideCaptureAndZoom);
    bar->zoomButton()->setVisible(!hideCaptureAndZoom);
    bar->soundButton()->show();
}

// --- saving the grid as a plan view ---------------------------------------------------------

int RealTimeScreen::addNewPlanView(const QString &name)
{
    CCommon *common = CCommon::instance();
    PlanViewDBInfo view;
    view.id = 0;
    view.planviewId = common->NewPlanViewId();
    view.name = name;
    view.wndNum = m_set->count();
    view.switchValue = 0;
    // 0 stands for a standard layout, and a value above 0 is what makes the custom split be stored
    // further down.
    view.cuspid = m_set->isCustomSplitApplied() ? m_set->customSplit().pid : 0;

    QList<ChannelBindDBInfo> binds;
    for (const SingleScreen *w : m_set->inUse()) {
        // The view keeps the full window count but binds just the windows that play: a grid of 4
        // with 2 playing gives wndNum 4 and two bindings.
        if (!w->isPlaying())
            continue;
        const PLAYDATA p = w->getPlayData();
        ChannelBindDBInfo bind;
        bind.wndIndex = p.nWndIndex;
        bind.deviceId = p.nDevId;
        bind.planViewId = view.planviewId;
        bind.groupid = p.nGroupId;
        bind.waynum = p.nWayNum;
        bind.frameType = p.nStreamType;
        bind.playTime = 20;
        binds.append(bind);
    }

    // The plan view, its bindings and its layouts are stored whole or not at
    // all: a half-stored view would hand its rows to the next view of its id.
    PlanViewDatabase store;
    if (!store.openDatabase() || !store.addPlanViewWithBinds(view, binds)) {
        qCWarning(lcLiveView) << "plan view" << view.planviewId << "was not stored";
        store.close();
        return -1;
    }
    if (view.cuspid > 0 && !saveCustomSplitOfPlanView(view.planviewId)) {
        qCWarning(lcLiveView) << "the custom split of plan view" << view.planviewId << "was not stored";
        // The view is already stored when its layout fails, so the bindings and then the view are
        // deleted again and the caller gets -1.
        store.deleteChannelBindsByPlanView(view.planviewId);
        store.deletePlanView(view.planviewId);
        store.close();
        return -1;
    }
    store.close();
    // The view is made known to CCommon and announced after everything is stored, so no listener
    // hears of a view that was given up.
    common->AddPlanView(view);
    emit addNewViewSuccessSignal(view.planviewId);
    return view.planviewId;
}

// The plan view takes the page's layouts, and for its own slot the layout the
// grid shows (which may have come from elsewhere or been edited since).
bool RealTimeScreen::saveCustomSplitOfPlanView(int planviewId)
{
    const int page = SqlSplitDatabase::planViewPage(planviewId);
    SqlSplitDatabase *splits = SqlSplitDatabase::instance();
    // The result is kept before release() is called, and the instance is not used after it.
    const bool saved = splits->copySplits(m_monitorId, page, {m_set->customSplit()});
    SqlSplitDatabase::release();
    return saved;
}

// --- drop by position ------------------------------------------------------------------------

void RealTimeScreen::playDragTextAt(const QString &text, const QPoint &globalPos)
{
    // Window geometry is relative to the parent widget, so the global point is first mapped into
    // the grid.
    const QPoint pos = mapFromGlobal(globalPos);
    for (int n = 1; n <= m_set->count(); ++n) {
        SingleScreen *w = getSingleScreen(n);
        // Hidden windows keep a geometry and could match by mistake. The first visible window
        // under the point takes the drop; a point between windows does nothing.
        if (!w || w->getWndIndex() != n || w->isHidden() || !w->geometry().contains(pos))
            continue;
        w->playDragText(text);
        return;
    }
}
