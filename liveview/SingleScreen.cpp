/*
 * Runs one window of a video grid: its surface, notice, capture flash, selection frame, drops and
 * timers. It does not start streams itself: drops and the tour emit requests, and the result comes
 * back through setPlayData, setLivePlaying, setPlaybackPlaying and setPlayState. m_playData says
 * what is shown, while m_live and m_playback say which kind of video it is. Native window handles
 * are made as late as possible, so getWinId, which creates one, and existingWinId, which does not,
 * must not be swapped. Timers close a live stream without data and end a replay that is stuck or
 * has run its time.
 */
#include "SingleScreen.h"

#include "CCommon.h"
#include "ChannelKey.h"
#include "CoreClock.h"
#include "DragText.h"
#include "GlobalDataCenter.h"
#include "IrRegularButton.h"
#include "LiveViewLog.h"
#include "NativeHandle.h"
#include "PlayVideoWidget.h"
#include "SurfaceGeometry.h"
#include "TreeNodeData.h"
#include "ZMessageBox.h"

#include <QDragEnterEvent>
#include <QLabel>
#include <QMimeData>
#include <QMouseEvent>
#include <QMutexLocker>
#include <QPainter>
#include <QStyleOption>
#include <QTimer>

namespace {

// Both sheets select by object name, so the frame does not spread to child widgets, and the name
// set in the constructor must match. The border is equally wide in both, so selecting moves
// nothing.
const QString kNormalSheet =
    QStringLiteral("QWidget#singleScreen{ background-color:#606060;border:1px solid gray; }");
const QString kSelectedSheet =
    QStringLiteral("QWidget#singleScreen{ background-color:#606060;border:1px solid #26C4EA; }");

constexpr int kBottomBand = 22;
constexpr int kFlashWidth = 55;
constexpr int kFlashHeight = 47;

// Leaves nGroupId, hWnd and nWndIndex as they were.
void clearPlayData(PLAYDATA &data)
{
    data.nStreamType = -1;
    data.nDevId = 0;
    data.nWayNum = -1;
}

// Plan-view drags count as well, not just devices.
bool isDeviceDrag(const QMimeData *mime)
{
    return mime
           && (mime->hasFormat(DragText::deviceMimeType()) || mime->hasFormat(DragText::planViewMimeType()));
}

} // namespace

SingleScreen::SingleScreen(QWidget *parent)
    : QWidget(parent)
    , m_hoverTimer(new QTimer(this))
{
    // Without tracking, mouseMoveEvent would arrive only while a button is held, and the hover
    // areas would not work.
    setMouseTracking(true);
    setAcceptDrops(true);
    // This timer runs for the whole life of the window; the four made below stay idle until
    // something starts them.
    m_hoverTimer->start(kHoverTickMs);
    clearPlayData(m_playData);
    m_aspectText = QStringLiteral("01:01");

    m_streamTimer = new QTimer(this);
    m_tourTimer = new QTimer(this);
    m_playbackTimer = new QTimer(this);
    m_aspectTimer = new QTimer(this);

    m_noticeLabel = new QLabel(this);
    m_noticeLabel->setObjectName(QStringLiteral("noticeLabel"));
    m_noticeLabel->setStyleSheet(
        QStringLiteral("QLabel#noticeLabel{ color#343434;font-size:18px;background:#cccccc;border:none; }"));
    m_noticeLabel->setScaledContents(true);
    m_noticeLabel->hide();
    // Its native window is made when its handle is first asked for
    // (getWinId): made here, every window of every hidden page was native at
    // start-up.
    m_surface = new PlayVideoWidget(this);
    m_captureFlash = new IrRegularButton(this);
    // Native together with the surface it flashes over (getWinId).
    m_captureFlash->setAttribute(Qt::WA_NativeWindow, false);
    const QString flash = QStringLiteral(":/singleScreen/captureflash");
    m_captureFlash->setPictures(flash, flash, flash);
    m_captureFlash->hide();

    setObjectName(QStringLiteral("singleScreen"));
    setStyleSheet(kNormalSheet);

    connect(m_hoverTimer, &QTimer::timeout, this, &SingleScreen::sendShowSignalCtrlBarSlot);
    connect(m_playbackTimer, &QTimer::timeout, this, &SingleScreen::playbackTimeSlot);
    connect(m_aspectTimer, &QTimer::timeout, this, &SingleScreen::onSlotTimeoutScal);
    connect(m_surface, &PlayVideoWidget::signalRectMsg, this, &SingleScreen::RectMsgSlot);
    connect(m_surface, &PlayVideoWidget::Rect3dSit, this, &SingleScreen::onSlotPtz3dSitFunc);
    connect(m_streamTimer, &QTimer::timeout, this, &SingleScreen::fluxTimeSlot);
    connect(m_tourTimer, &QTimer::timeout, this, &SingleScreen::RunPlanView);
    CCommon *common = CCommon::instance();
    // One common signal reaches each window, so 3D positioning is switched for all of them
    // together.
    connect(common, &CCommon::signalPtz3dSit, this, &SingleScreen::onSlotEnablePtz3dSit);
    connect(this, &SingleScreen::signalDragPlayPlanView, common, &CCommon::signalDragPlayPlanView);
}

SingleScreen::~SingleScreen() = default;

int SingleScreen::getWinId() const
{
    if (!m_surface)
        return 0;
    // Has to be read before winId(), which creates the native window if there is none.
    const bool first = !m_surface->internalWinId();
    const int handle = nativeHandleFromWinId(quintptr(m_surface->winId()));
    if (first) {
        // What is drawn over the video needs a native window of its own.
        m_captureFlash->setAttribute(Qt::WA_NativeWindow);
        m_captureFlash->raise();
        // Lets listeners react at the moment the surface turns native. The cast is needed because
        // this getter is const and the signal is not.
        emit const_cast<SingleScreen *>(this)->surfaceMadeNative();
    }
    return handle;
}

int SingleScreen::existingWinId() const
{
    return m_surface && m_surface->internalWinId() ? nativeHandleFromWinId(quintptr(m_surface->internalWinId())) : 0;
}

bool SingleScreen::hasWinId(int handle) const
{
    // The test for a positive handle keeps 0 from matching a window whose surface has no handle
    // yet.
    return handle > 0 && existingWinId() == handle;
}

void SingleScreen::refreshPlayData()
{
    m_playData.hWnd = getWinId();
    m_playData.nWndIndex = m_wndIndex;
}

// Takes only the channel fields. The caller's hWnd and nWndIndex are ignored and replaced by this
// window's own, and fetching the handle makes the surface native.
void SingleScreen::setPlayData(const PLAYDATA &data)
{
    m_playData.nStreamType = data.nStreamType;
    m_playData.nWayNum = data.nWayNum;
    m_playData.nDevId = data.nDevId;
    m_playData.nGroupId = data.nGroupId;
    refreshPlayData();
    m_surface->setChannel(data.nWayNum);
}

void SingleScreen::getPlayData(PLAYDATA &out) const
{
    out = getPlayData();
}

PLAYDATA SingleScreen::getPlayData() const
{
    PLAYDATA out = m_playData;
    // Playing made the surface native; an idle window that never played has
    // no handle, and asking for one here would make one for every window a
    // notice looks at.
    out.hWnd = existingWinId();
    out.nWndIndex = m_wndIndex;
    return out;
}

// For live video, call setLivePlaying(true) before setPlayState(Playing): the no-data watch starts
// only if m_live is already set. Idle forgets the channel, so anything that still needs it must
// run earlier.
void SingleScreen::setPlayState(int state)
{
    m_playState = state;
    if (state == Idle) {
        clearPlayData(m_playData);
        m_live = false;
        // The notice is removed only if a playback was on, so one shown in a window without
        // playback stays. The test must come before m_playback is cleared.
        if (m_playback) {
            m_noticeLabel->clear();
            m_noticeLabel->hide();
        }
        m_playback = false;
        m_surface->setVideoActive(false);
    } else if (state == Playing && m_live) {
        m_streamTicks = 0;
        m_streamTimer->start(kWatchTickMs);
    }
}

// Records a start whose answer comes later. Earlier starts that can still be answered are kept but
// marked unwanted, so their late answers can be told from the answer to the newest request.
void SingleScreen::noteStartSent(const PLAYDATA &data)
{
    const qint64 now = CoreClock::monotonicMs();
    // Runs backwards, so that removeAt does not shift entries still to be visited.
    for (int i = m_startsInFlight.size() - 1; i >= 0; --i) {
        if (now - m_startsInFlight.at(i).sentMs >= kStartAnswerMs)
            m_startsInFlight.removeAt(i);
        else
            m_startsInFlight[i].wanted = false;
    }
    StartInFlight start;
    start.data = data;
    start.sentMs = now;
    m_startsInFlight.append(start);
}

// The entries stay in the list, because their answers may still arrive and have to be recognised
// as unwanted. A deferred start has not been sent, so it is simply dropped.
void SingleScreen::abandonStarts()
{
    for (StartInFlight &start : m_startsInFlight)
        start.wanted = false;
    m_hasDeferredStart = false;
}

// Unwanted starts count too, until kStartAnswerMs has passed since they were sent.
bool SingleScreen::hasStartsInFlight() const
{
    const qint64 now = CoreClock::monotonicMs();
    for (const StartInFlight &start : m_startsInFlight) {
        if (now - start.sentMs < kStartAnswerMs)
            return true;
    }
    return false;
}

// Takes the oldest start for the channel; the stream type is not compared. After starts for A, B
// and A again, the first answer for A takes the first entry, marked unwanted, and the second takes
// the newest. Either output pointer may be null.
bool SingleScreen::takeStartAnswer(int devId, int channel, PLAYDATA *out, bool *wanted)
{
    for (int i = 0; i < m_startsInFlight.size(); ++i) {
        // A copy and not a reference, since the entry is removed before its fields are used.
        const StartInFlight start = m_startsInFlight.at(i);
        if (start.data.nDevId != devId || start.data.nWayNum != channel)
            continue;
        m_startsInFlight.removeAt(i);
        if (out)
            *out = start.data;
        if (wanted)
            *wanted = start.wanted;
        return true;
    }
    return false;
}

// There is one slot: a later call replaces the waiting start.
void SingleScreen::deferStart(const PLAYDATA &data)
{
    m_deferredStart = data;
    m_hasDeferredStart = true;
}

bool SingleScreen::takeDeferredStart(PLAYDATA *data)
{
    if (!m_hasDeferredStart)
        return false;
    m_hasDeferredStart = false;
    if (data)
        *data = m_deferredStart;
    return true;
}

void SingleScreen::setLivePlaying(bool playing)
{
    m_live = playing;
    // Outside mode 0, starting live video leaves the playback flag as it is.
    if (playing && m_playbackMode == 0)
        m_playback = false;
    // Stopping live video does not blank a window that is still playing back.
    if (m_playback || m_live) {
        m_noticeLabel->clear();
        m_noticeLabel->hide();
        m_surface->setVideoActive(true);
    } else {
        m_surface->setVideoActive(false);
    }
}

void SingleScreen::setPlaybackPlaying(bool playing)
{
    m_playback = playing;
    if (playing)
        m_live = false;
    if (!m_playback && !m_live) {
        m_surface->setVideoActive(false);
    } else {
        m_noticeLabel->clear();
        m_noticeLabel->hide();
        m_surface->setVideoActive(true);
    }
}

void SingleScreen::setElectronicZoom(bool on)
{
    m_electronicZoom = on;
    m_surface->setZoomMode(on);
    // Switching zoom on sends nothing yet; the first rectangle from the surface does. Switching it
    // off while playing cancels the zoom with the last rectangle and then forgets it.
    if (!on && isPlaying()) {
        const PLAYDATA p = getPlayData();
        CCommon::instance()->DigitalZoom(p.nStreamType, 0, p.nDevId, p.hWnd, p.hWnd, m_zoomRect,
                                         m_playbackMode, 1);
        m_zoomRect = CUS_RECT();
    }
}

void SingleScreen::RectMsgSlot(CUS_RECT rect)
{
    // The previous zoom is always cancelled before the next one is applied.
    const PLAYDATA p = getPlayData();
    CCommon *common = CCommon::instance();
    common->DigitalZoom(p.nStreamType, 0, p.nDevId, p.hWnd, p.hWnd, m_zoomRect, m_playbackMode, 1);
    common->DigitalZoom(p.nStreamType, 1, p.nDevId, p.hWnd, p.hWnd, rect, m_playbackMode, 1);
    // Kept because the next cancel, here or in setElectronicZoom, has to pass the rectangle that
    // was applied.
    m_zoomRect = rect;
}

void SingleScreen::onSlotPtz3dSitFunc(int channel, QPoint offset, int ratio)
{
    CCommon::instance()->Ptz3DPosition(m_playData.nDevId, channel, ratio, offset.x(), offset.y());
}

void SingleScreen::onSlotEnablePtz3dSit(bool on)
{
    m_surface->enablePtz3dSit(on);
}

void SingleScreen::onSlotPauseScreenShot(bool capture)
{
    m_surface->onSlotPauseScreenShot(capture);
}

// Emits nothing, so a listener to wasSelected can call it without starting another round.
void SingleScreen::select()
{
    m_selected = true;
    setStyleSheet(kSelectedSheet);
}

void SingleScreen::unselect()
{
    m_selected = false;
    setStyleSheet(kNormalSheet);
}

// --- proportion -------------------------------------------------------------------

void SingleScreen::applyImgScal(int w, int h)
{
    m_aspectWidth = w;
    m_aspectHeight = h;
    // A proportion of 0:0 means the video's own size.
    if (w == 0 && h == 0) {
        int width = 0;
        int height = 0;
        // A surface without a native window yet has shown no video to measure.
        if (const int handle = existingWinId())
            CCommon::instance()->GetVideoSize(handle, m_playbackMode, &width, &height);
        // Unknown yet: the next call asks again.
        if (width < 1 || height < 1)
            return;
        // The measured size replaces the 0:0 request. Once 1920 by 1080 is known, later timer
        // ticks and resizes use it directly and do not measure again.
        m_aspectWidth = w = width;
        m_aspectHeight = h = height;
    }
    if (w == 0 || h == 0)
        return;
    const QSizeF fitted = SurfaceGeometry::fitProportion(w, h, size());
    m_surfaceWidth = fitted.width();
    m_surfaceHeight = fitted.height();
    layoutVideoSurface();
}

void SingleScreen::layoutVideoSurface()
{
    if (m_surfaceWidth > 0 && m_surfaceHeight > 0)
        m_surface->setFixedSize(int(m_surfaceWidth), int(m_surfaceHeight));
    // Centres the surface, dropping fractions: 400 by 225 in a window of 400 by 300 goes to (0,
    // 37).
    m_surface->move(int((width() - m_surfaceWidth) / 2), int((height() - m_surfaceHeight) / 2));
    // This lifts the surface over its siblings, which is why showNotice and showCaptureFlash raise
    // their own widget before showing it.
    m_surface->raise();
    m_surface->show();
}

void SingleScreen::onSlotTimeoutScal()
{
    // Repeats the fit with the stored proportion, which also retries a video size that was unknown
    // at the last tick.
    applyImgScal(m_aspectWidth, m_aspectHeight);
}

void SingleScreen::startScaleTimer()
{
    m_aspectTimer->start(kWatchTickMs);
}

void SingleScreen::stopScaleTimer()
{
    m_aspectTimer->stop();
}

bool SingleScreen::isScaleTimerActive() const
{
    return m_aspectTimer->isActive();
}

void SingleScreen::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    applyImgScal(m_aspectWidth, m_aspectHeight);
}

// --- notice, picture, flash ---------------------------------------------------------

void SingleScreen::showNotice(int kind, bool show)
{
    // Only kind 1 has a text. It is set first, because adjustSize and the centring below depend on
    // it.
    m_noticeLabel->setText(kind == 1 ? tr("No record found!") : QString());
    if (show) {
        m_noticeLabel->adjustSize();
        m_noticeLabel->move((width() - m_noticeLabel->width()) / 2, (height() - m_noticeLabel->height()) / 2);
        m_noticeLabel->raise();
        m_noticeLabel->show();
    } else {
        m_noticeLabel->lower();
        m_noticeLabel->hide();
    }
}

void SingleScreen::setBackgroundPicture(const QString &path)
{
    m_surface->showPicture(path);
}

void SingleScreen::showCaptureFlash(bool show)
{
    if (!show) {
        m_captureFlash->hide();
        return;
    }
    // In a window of 400 by 300 the flash lands at (172, 126).
    m_captureFlash->setGeometry((width() - kFlashWidth) / 2, (height() - kFlashHeight) / 2, kFlashWidth,
                                kFlashHeight);
    m_captureFlash->raise();
    m_captureFlash->show();
}

bool SingleScreen::isCaptureFlashShown() const
{
    return m_captureFlash->isVisible();
}

void SingleScreen::captureShotFlash()
{
    m_captureFlash->hide();
}

void SingleScreen::screenShortSlot(int n)
{
    // The number names the window that is meant; others ignore the call, and so does a window that
    // is not playing.
    if (n != m_wndIndex || !isPlaying())
        return;
    QString folder;
    GlobalDataCenter::instance()->getCaptureFilePath(folder);
    const PLAYDATA p = getPlayData();
    CCommon *common = CCommon::instance();
    int result = 0;
    // The playback grid captures through its own call. A playback in another mode returns before
    // the flash appears, so the flash is shown only when a capture is really requested.
    if (m_playbackMode == 1) {
        showCaptureFlash(true);
        result = common->CapturePlaybackPicture(p.nDevId, p.nWayNum, p.hWnd, folder, p.nStreamType);
    } else if (m_playback) {
        // A recording outside the playback grid has no snapshot.
        return;
    } else {
        showCaptureFlash(true);
        result = common->CapturePicture(p.nWayNum, p.nStreamType, p.hWnd, p.nDevId, folder);
    }
    // The flash goes away after kFlashMs whatever the result was. With this as the context object,
    // the call is dropped if the window is destroyed first.
    QTimer::singleShot(kFlashMs, this, &SingleScreen::captureShotFlash);
    if (result == CCommon::kPathTooLong)
        showFolderTooLong(folder);
}

void SingleScreen::showFolderTooLong(const QString &folder)
{
    ZMessageBox::showMessage(tr("The folder path is too long, please choose a shorter one:\n%1").arg(folder),
                             ZMessageBox::Ok);
}

// --- bound channels ---------------------------------------------------------------

void SingleScreen::clearBindList()
{
    QMutexLocker locker(&m_mutex);
    m_binds.clear();
}

// Appends to out without clearing it, so a caller can gather the channels of several windows in
// one list.
void SingleScreen::getBindList(QList<PLAYDATA> &out) const
{
    out.append(m_binds);
}

// Stream type and group are not compared: adding the same channel with another stream returns
// false and leaves the stored entry unchanged.
bool SingleScreen::addBind(const PLAYDATA &data)
{
    for (const PLAYDATA &b : qAsConst(m_binds)) {
        if (b.hWnd == data.hWnd && b.nWayNum == data.nWayNum && b.nDevId == data.nDevId
            && b.nWndIndex == data.nWndIndex)
            return false;
    }
    m_binds.append(data);
    return true;
}

// The entries may come from another window, so their handle is replaced by this one's. Duplicates
// are not looked for here, unlike in addBind.
void SingleScreen::appendBinds(const QList<PLAYDATA> &list)
{
    const int handle = getWinId();
    for (PLAYDATA b : list) {
        b.hWnd = handle;
        m_binds.append(b);
    }
}

void SingleScreen::setBindStreamType(int streamType)
{
    QMutexLocker locker(&m_mutex);
    for (PLAYDATA &b : m_binds)
        b.nStreamType = streamType;
}

// --- tour ----------------------------------------------------------------------------

void SingleScreen::setPollingList(const QList<ChannelBindDBInfo> &binds)
{
    m_pollingList = binds;
    // Zero puts the last switch far in the past, so the first entry need not wait out its
    // playTime.
    m_lastTourSwitch = 0;
}

void SingleScreen::startPolling()
{
    m_tourTimer->start(kTourIntervalMs);
}

// Also forgets the list, so a new tour needs setPollingList before startPolling.
void SingleScreen::stopPolling()
{
    m_pollingList.clear();
    m_lastTourSwitch = 0;
    m_tourTimer->stop();
}

bool SingleScreen::isPollingActive() const
{
    return m_tourTimer->isActive();
}

// Without a rule installed, the type is returned unchanged.
int SingleScreen::requestedStream(int type) const
{
    return m_streamRule ? m_streamRule(type) : type;
}

void SingleScreen::RunPlanView()
{
    if (m_pollingList.isEmpty())
        return;
    const ChannelBindDBInfo head = m_pollingList.first();
    if (head.skipFlag == 1 || !tourEnabled)
        return;
    const qint64 now = CoreClock::nowSecs();
    // With playTime 10 and the last switch at second 100, ticks up to second 109 stop here and the
    // one at 110 goes on.
    if (now - m_lastTourSwitch < head.playTime)
        return;

    // The grid may open another stream than the binding names (sub streams
    // above four windows): what plays is compared with what it would open.
    const int stream = requestedStream(head.frameType);
    bool stillShown = false;
    if (head.deviceId == m_playData.nDevId && head.waynum == m_playData.nWayNum
        && stream == m_playData.nStreamType) {
        int available = 0;
        CCommon::instance()->GetChannelState(head.deviceId, head.waynum, stream, &available);
        stillShown = available >= 1 && isPlaying();
    }
    // A channel that is still showing properly is not requested again, and the switch time stays
    // as it was. A tour of one channel is therefore checked at each further tick and asked for
    // again as soon as it stops playing.
    if (!stillShown) {
        PLAYDATA request;
        request.hWnd = getWinId();
        // Passes on the binding's own type and not the converted one, since the grid applies its
        // rule when it opens the stream.
        request.nStreamType = head.frameType;
        request.nWayNum = head.waynum;
        request.nDevId = head.deviceId;
        request.nWndIndex = head.wndIndex;
        request.nGroupId = head.groupid;
        emit playdataSignal(request, false);
        m_lastTourSwitch = now;
    }
    // The request may have stopped the tour meanwhile.
    if (!m_pollingList.isEmpty())
        m_pollingList.append(m_pollingList.takeFirst());
}

// --- watchdogs ---------------------------------------------------------------------

void SingleScreen::fluxTimeSlot()
{
    // Started by setPlayState, this watch ends at the first tick that finds data flowing.
    ++m_streamTicks;
    refreshPlayData();
    CCommon *common = CCommon::instance();
    auto bytesPerSecond = [this, common]() {
        int kind = 0;
        int rate = 0;
        common->GetStreamInfo(m_playData.hWnd, m_playData.nDevId, m_playData.nStreamType, &kind, &rate);
        return rate;
    };
    if (isPlaying() && bytesPerSecond() != 0) {
        m_streamTicks = 0;
        m_streamTimer->stop();
        return;
    }
    // The first kNoDataTicks ticks only wait; the one after them decides.
    if (m_streamTicks <= kNoDataTicks)
        return;
    m_streamTimer->stop();
    m_streamTicks = 0;
    // The rate is read once more before closing. A window that is not playing by now just loses
    // its watch.
    if (isPlaying() && bytesPerSecond() == 0) {
        qCInfo(lcLiveView) << "window" << m_wndIndex << "got no data: its stream is closed";
        // Must come before setPlayState(Idle), which clears the channel numbers passed here.
        common->StopRealPlay(m_playData.hWnd, m_playData.nStreamType, m_playData.nWayNum, m_playData.nDevId,
                             false);
        setPlayState(Idle);
    }
}

bool SingleScreen::isStreamWatchActive() const
{
    return m_streamTimer->isActive();
}

void SingleScreen::startPlaybackWatch()
{
    m_playbackTimer->start(kWatchTickMs);
}

bool SingleScreen::isPlaybackWatchActive() const
{
    return m_playbackTimer->isActive();
}

// Clears the counters as well as stopping the timer, so that the next replay is not judged by the
// times of this one.
void SingleScreen::StopPlayBackTimer()
{
    qCDebug(lcLiveView) << "----SingleScreen::StopPlayBackTimer----" << m_unchangedPlaybackTicks;
    m_playbackTimer->stop();
    m_playbackStart = 0;
    m_lastPlaybackTime = 0;
    m_unchangedPlaybackTicks = 0;
    CCommon::instance()->RemovePlayTime(getWinId());
}

// Ends a replay in two cases: its time has not moved for kStuckReplayTicks ticks in a row, or it
// has advanced more than kReplaySeconds beyond the first time seen. m_lastPlaybackTime starts at 0
// after a stop, so a replay whose time stays 0 counts as stuck too.
void SingleScreen::playbackTimeSlot()
{
    const qint64 t = CCommon::instance()->GetPlaybackTime(getWinId());
    bool close = false;
    if (int(t) == m_lastPlaybackTime) {
        if (++m_unchangedPlaybackTicks >= kStuckReplayTicks)
            close = true;
    } else {
        m_lastPlaybackTime = int(t);
        m_unchangedPlaybackTicks = 0;
    }
    if (!close && t > 0) {
        if (m_playbackStart == 0)
            m_playbackStart = t;
        if (t - m_playbackStart > kReplaySeconds)
            close = true;
    }
    if (close) {
        // Stops first, so that listeners find the watch already ended and its counters cleared.
        StopPlayBackTimer();
        emit closePlaybackSignal(m_wndIndex);
    }
}

// --- pointer ---------------------------------------------------------------------

void SingleScreen::sendShowSignalCtrlBarSlot()
{
    ++m_hoverTicks;
    // Ticks count from the last time mouseMoveEvent hid the bar. Going back to HoverNone makes
    // this a single signal, until another move inside the band arms it again.
    if (m_hoverState == HoverShowPending && m_hoverTicks >= kHoverTicksToShow) {
        m_hoverState = HoverNone;
        emit showSingleCtrlBar(m_wndIndex);
    }
}

void SingleScreen::mousePressEvent(QMouseEvent *event)
{
    QWidget::mousePressEvent(event);
    if (event->button() != Qt::LeftButton)
        return;
    m_pressed = true;
    if (m_selected)
        return;
    // Sets the flag only; the frame colour changes in select(). A further press on a selected
    // window emits nothing.
    m_selected = true;
    emit wasSelected(m_wndIndex);
    if (isPlaying())
        emit isPlayingMsg(getPlayData());
    // A key of 0 says that the window shows no live channel.
    emit presetPointMsg(m_live ? makeChannelKey(m_playData.nDevId, m_playData.nWayNum, 1) : 0);
}

void SingleScreen::mouseReleaseEvent(QMouseEvent *event)
{
    QWidget::mouseReleaseEvent(event);
    m_pressed = false;
}

void SingleScreen::mouseDoubleClickEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton)
        emit singleScreenDoubleClicked(m_wndIndex);
}

void SingleScreen::mouseMoveEvent(QMouseEvent *event)
{
    QWidget::mouseMoveEvent(event);
    const int W = width();
    const int H = height();
    const int x = event->pos().x();
    const int y = event->pos().y();
    const bool playing = isPlaying();

    // In a window 300 pixels high the band covers rows 278 to 299. Leaving it, or a window that
    // stops playing, emits the hide signal once, as HoverHidden blocks repeats.
    if (playing && y >= H - kBottomBand && y < H) {
        if (m_hoverState == HoverNone || m_hoverState == HoverHidden)
            m_hoverState = HoverShowPending;
    } else if (m_hoverState != HoverHidden) {
        m_hoverState = HoverHidden;
        m_hoverTicks = 0;
        emit hideSingleCtrlBar();
    }

    // The corner for the close and maximise buttons: at a width of 400 it spans x 345 to 397 and y
    // 3 to 25.
    if (playing && x >= W - 55 && x < W - 2 && y >= 3 && y <= 25)
        emit showCloseAndMaxButtonSignal(m_wndIndex);
    else
        emit hideCloseAndMaxButtonSignal();

    // Rows 26 to 35 send neither signal, so a pointer moving around the edge does not make the
    // flow display flicker.
    if (playing && y <= 25 && x < W - 10)
        emit signalShowFlux(1);
    else if (y > 35)
        emit signalShowFlux(0);
}

void SingleScreen::keyPressEvent(QKeyEvent *event)
{
    // Keys stop here and do not reach the grid.
    event->accept();
}

void SingleScreen::enterEvent(QEvent *event)
{
    QWidget::enterEvent(event);
    emit mouseEnterSignal(m_wndIndex);
}

// A QWidget subclass does not paint its style sheet background and border by itself; without this
// drawing the selection frame would not appear.
void SingleScreen::paintEvent(QPaintEvent *)
{
    QStyleOption option;
    option.initFrom(this);
    QPainter painter(this);
    style()->drawPrimitive(QStyle::PE_Widget, &option, &painter, this);
}

// --- drops -------------------------------------------------------------------------

void SingleScreen::dragEnterEvent(QDragEnterEvent *event)
{
    QWidget::dragEnterEvent(event);
    if (m_playbackMode == 1 || !isDeviceDrag(event->mimeData())) {
        event->ignore();
        return;
    }
    event->acceptProposedAction();
    // Marks the window as the target while the drag is still over it; dragLeaveEvent takes the
    // mark away again.
    emit wasSelected(m_wndIndex);
}

void SingleScreen::dragMoveEvent(QDragMoveEvent *event)
{
    if (isDeviceDrag(event->mimeData()))
        event->acceptProposedAction();
    else
        event->ignore();
}

void SingleScreen::dragLeaveEvent(QDragLeaveEvent *event)
{
    QWidget::dragLeaveEvent(event);
    if (m_playbackMode == 0) {
        m_selected = false;
        setStyleSheet(kNormalSheet);
    }
}

void SingleScreen::dropEvent(QDropEvent *event)
{
    QWidget::dropEvent(event);
    if (m_playbackMode == 1) {
        event->ignore();
        return;
    }
    const QMimeData *mime = event->mimeData();
    // Device data is tested first, so a drag that carries both formats plays as a device.
    if (mime->hasFormat(DragText::deviceMimeType())) {
        event->acceptProposedAction();
        playDragText(QString::fromUtf8(mime->data(DragText::deviceMimeType())));
    } else if (mime->hasFormat(DragText::planViewMimeType())) {
        // The main window runs it on a live page; other owners are ignored there.
        emit signalDragPlayPlanView(m_ownerId, QString::fromUtf8(mime->data(DragText::planViewMimeType())));
    } else {
        event->ignore();
    }
}

void SingleScreen::playDragText(const QString &text)
{
    // The text is wrapped as mime data again so that DragText::parseDevice, which reads that form,
    // does the parsing. Text it cannot parse is ignored.
    QMimeData mime;
    mime.setData(DragText::deviceMimeType(), text.toUtf8());
    TreeNodeData node;
    if (!DragText::parseDevice(&mime, &node))
        return;
    // Type 1 is a single channel and type 0 a whole group; other nodes do nothing.
    if (node.nType == 1) {
        // A window that is still opening a channel takes no second one.
        if (m_playState == Opening)
            return;
        int profile = 0;
        GlobalDataCenter::instance()->getPlayProfile(profile);
        PLAYDATA request;
        request.hWnd = getWinId();
        request.nStreamType = profile;
        request.nWayNum = node.nWayNum;
        request.nDevId = node.nDevId;
        request.nWndIndex = m_wndIndex;
        request.nGroupId = node.nGroupId;
        // Selection is announced before the request, so listeners already know the window when the
        // play request arrives. The request's flag is true here and false for the tour.
        emit wasSelected(m_wndIndex);
        emit playdataSignal(request, true);
    } else if (node.nType == 0) {
        emit playGroupVideo(m_wndIndex, node.nGroupId);
    }
}
