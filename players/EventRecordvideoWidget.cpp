/*
 * Turns control bar clicks into CCommon commands for one video window, on one of two paths that
 * keepsAlarmVideo chooses: the module's alarm video or a device playback. The module's answers
 * come back through onSlotReceiveNotify, which corrects the bar. Starting or resuming arms the
 * m_watch timer, whose ticks compare play times and call onClickedStop when playback stalls or
 * runs too long. Pausing and stepping grab the picture into m_heldPicture, which eventFilter
 * paints over the area.
 */
#include "EventRecordvideoWidget.h"

#include "CCommon.h"
#include "CDevManager.h"
#include "DEVICENOTICE.h"
#include "GlobalDataCenter.h"
#include "LogicMdlCode.h"
#include "NativeHandle.h"
#include "PlayCtrlBar.h"
#include "PlaybackLog.h"
#include "RequesterTags.h"
#include "SoundStatus.h"
#include "ZMessageBox.h"

#include <QDateTime>
#include <QDir>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QSlider>
#include <QThread>
#include <QTimer>
#include <QVBoxLayout>
#include <QWheelEvent>

namespace {

constexpr int kDeviceOffline = 22;
constexpr int kNormalSpeed = 25;
constexpr int kRefreshDelayMs = 100;
constexpr int kStopSettleMs = 20;

} // namespace

EventRecordvideoWidget::EventRecordvideoWidget(QWidget *parent)
    : QWidget(parent)
    , m_video(new QWidget(this))
    , m_watch(new QTimer(this))
{
    m_video->setStyleSheet(QStringLiteral("QWidget{ background-color:#575757; }"));
    m_video->setAutoFillBackground(true);
    m_video->setAttribute(Qt::WA_NativeWindow);
    // The filter paints the held picture and handles Escape for the area, which is a plain QWidget
    // without overrides of its own.
    m_video->installEventFilter(this);
    setAttribute(Qt::WA_TranslucentBackground, false);

    m_bar = new PlayCtrlBar(this);
    m_bar->setBarMode(1);

    m_recordMark = new QLabel(m_video);
    m_recordMark->setFixedSize(20, 20);
    m_recordMark->setPixmap(QPixmap(QStringLiteral(":/common/rec")));
    m_recordMark->move(2, 2);
    m_recordMark->setStyleSheet(QStringLiteral("QLabel{ background:transparent; }"));
    // With a native window of its own, the mark can stack above the window the module draws into.
    m_recordMark->setAttribute(Qt::WA_NativeWindow);
    m_recordMark->raise();
    m_recordMark->hide();

    m_seekSlider = new QSlider(Qt::Horizontal, this);
    m_seekSlider->setFixedSize(200, 20);
    m_seekSlider->setAttribute(Qt::WA_NativeWindow);
    m_seekSlider->raise();
    m_seekSlider->hide();

    auto *layout = new QVBoxLayout(this);
    layout->setSpacing(0);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_video);
    layout->addWidget(m_bar);

    m_watch->setObjectName(QStringLiteral("playWatch"));
    m_watch->setInterval(kWatchMs);
    connect(CCommon::instance(), &CCommon::signalDeviceNotice, this,
            &EventRecordvideoWidget::onSlotReceiveNotify);
    connect(m_bar, &PlayCtrlBar::onSignalStart, this, &EventRecordvideoWidget::onClickedPlay);
    connect(m_bar, &PlayCtrlBar::onSignalPause, this, &EventRecordvideoWidget::onClickedPause);
    connect(m_bar, &PlayCtrlBar::onSignalStop, this, &EventRecordvideoWidget::onClickedStop);
    connect(m_bar, &PlayCtrlBar::onSignalPrev, this, &EventRecordvideoWidget::onClickedPrev);
    connect(m_bar, &PlayCtrlBar::onSignalBack, this, &EventRecordvideoWidget::onClickedBack);
    connect(m_bar, &PlayCtrlBar::onSignalSpeedAdd, this, &EventRecordvideoWidget::onClickedSpeedAdd);
    connect(m_bar, &PlayCtrlBar::onSignalSpeedSub, this, &EventRecordvideoWidget::onClickedSpeedSub);
    connect(m_bar, &PlayCtrlBar::onSignalSaveAs, this, &EventRecordvideoWidget::onClickedSaveAs);
    connect(m_bar, &PlayCtrlBar::onSignalZoom, this, &EventRecordvideoWidget::onClickedZoom);
    connect(m_bar, &PlayCtrlBar::volumeChanged, this, &EventRecordvideoWidget::onSliderValueChanged);
    // The page listens to its own signal, so one emit both refreshes the bar and informs outside
    // listeners.
    connect(this, &EventRecordvideoWidget::freshPlaybackButtonStatus, this,
            &EventRecordvideoWidget::onSlotFreshPlaybackButtonStatus);
    connect(m_seekSlider, &QSlider::sliderMoved, this, &EventRecordvideoWidget::onSlotSeekPlayingFunc);
    connect(m_watch, &QTimer::timeout, this, &EventRecordvideoWidget::playTimeSlot);
}

EventRecordvideoWidget::~EventRecordvideoWidget() = default;

// The text is read up to the field's size, so it need not end in a NUL, and is taken as local
// time. An alarm at 12:00:00 gives 11:59:55 to 12:00:10; a time that does not parse leaves the
// segment as constructed.
RecordAttribute EventRecordvideoWidget::eventSegment(const EventDBInfo &event)
{
    RecordAttribute segment;
    const QDateTime alarm = QDateTime::fromString(
        QString::fromUtf8(event.alarmtime, int(qstrnlen(event.alarmtime, sizeof event.alarmtime))),
        QStringLiteral("yyyy-MM-dd hh:mm:ss"));
    if (alarm.isValid()) {
        segment.llStartTime = alarm.toSecsSinceEpoch() - kSecsBefore;
        segment.llEndTime = alarm.toSecsSinceEpoch() + kSecsAfter;
    }
    return segment;
}

int EventRecordvideoWidget::videoHandle() const
{
    const WId id = m_video->internalWinId();
    return id ? nativeHandleFromWinId(quintptr(id)) : 0;
}

bool EventRecordvideoWidget::isWatching() const
{
    return m_watch->isActive();
}

void EventRecordvideoWidget::setEventInfo(const EventDBInfo *info)
{
    if (!info)
        return;
    // Must come before the copy: the stop command takes its device and channel from m_event, which
    // still names the recording that plays.
    onClickedStop();
    m_event = *info;
}

// ---------------------------------------------------------------------------
// What the module and the device table say

EventRecordvideoWidget::WindowState EventRecordvideoWidget::windowState(int kind) const
{
    WindowState s;
    int streamKind = 0;
    // The fields start at 0, so an output the call leaves alone reads as off. The stream kind is
    // asked for only because the call has a place for it.
    CCommon::instance()->GetWindowPlayState(kind, videoHandle(), &s.open, &s.paused, &s.offSpeed,
                                            &s.speed, &s.sound, &streamKind);
    return s;
}

bool EventRecordvideoWidget::keepsAlarmVideo() const
{
    // Looked up again on each call, so a changed device setting counts at once. Without a device
    // table or an entry for the device, the answer is false and the device playback path is taken.
    DeviceDBInfo device;
    CDevManager *devices = CDevManager::existing();
    return devices && devices->GetDevice(m_event.dev, &device) && device.saveAlarmVideo > 0;
}

bool EventRecordvideoWidget::channelKnown() const
{
    CDevManager *devices = CDevManager::existing();
    return devices && devices->GetChannel(m_event.dev, m_event.chan, 1, nullptr);
}

QString EventRecordvideoWidget::devIdText() const
{
    return QString::number(m_event.dev);
}

// ---------------------------------------------------------------------------
// Controls

void EventRecordvideoWidget::startWatch()
{
    // Leaves m_firstPlayTime and m_lastElapsed alone, so a resumed playback goes on counting from
    // its first play time. A new playback needs both cleared, which onClickedPlay does itself.
    m_samples = 0;
    m_stallCount = 0;
    m_watch->start();
}

void EventRecordvideoWidget::stopWatch()
{
    m_watch->stop();
    m_firstPlayTime = 0;
    m_samples = 0;
    m_lastElapsed = 0;
    m_stallCount = 0;
}

// One button with three meanings, tested in this order: a playback off normal speed returns to it,
// a paused one resumes, and only a window where nothing plays starts the segment from its
// beginning. If it already plays normally, just the bar is refreshed.
void EventRecordvideoWidget::onClickedPlay()
{
    const int hWnd = videoHandle();
    const RecordAttribute segment = eventSegment(m_event);
    const bool alarmVideo = keepsAlarmVideo();
    if (!channelKnown() || hWnd == 0) {
        // Nothing can start, so the bar is set back to its stopped state a moment after the click.
        QTimer::singleShot(kRefreshDelayMs, this, &EventRecordvideoWidget::onSlotUpdatePlayStatus);
        return;
    }
    CCommon *common = CCommon::instance();
    const WindowState kept = windowState(3);
    const WindowState device = windowState(1);
    // An alarm video that plays counts as playing too: play does not start it
    // over from the beginning.
    const bool playing = device.open > 0 || (alarmVideo && kept.open > 0);
    if (device.offSpeed > 0) {
        common->PlaybackNormal(hWnd);
    } else if (kept.paused > 0 || device.paused > 0) {
        startWatch();
        // The two paths resume differently: the alarm video takes 0 here and 1 in onClickedPause,
        // while the device playback gets the very same call in both places.
        if (alarmVideo)
            common->SetAlarmVideoLocalPause(devIdText(), m_event.chan, 0);
        else
            common->PausePlayback(m_event.chan, hWnd, m_event.dev, 0);
    } else if (!playing) {
        int c1 = 0, c2 = 0, c3 = 0, c4 = 0;
        common->GetChannelState(m_event.dev, m_event.chan, 1, &c1, &c2, &c3, &c4);
        // Only the second output matters here. The stop below passes window 0 on purpose, which
        // reaches the channel's playback in whichever window it runs.
        if (c2 > 0) {
            // Played back in another window: that playback stops first.
            common->StopPlayback(m_event.dev, m_event.chan, 0, 1, 0);
            // Blocks the calling thread for 20 ms between the stop and the new start.
            QThread::msleep(kStopSettleMs);
        }
        // Otherwise the filter would go on painting the last frame of the earlier playback.
        greyHeldPicture();
        // The watch must not read the play time of an earlier playback here.
        common->RemovePlayTime(hWnd);
        m_firstPlayTime = 0;
        m_lastElapsed = 0;
        // Armed before the start command, so a start that never brings a play time is ended too:
        // elapsed stays 0 on each tick, and the fifth tick stops it.
        startWatch();
        if (alarmVideo)
            common->StartAlarmRecord(devIdText(), m_event.chan, hWnd, &segment,
                                     RequesterTags::tagFor(this));
        else
            common->StartPlayback(hWnd, m_event.chan, m_event.dev, segment, 0);
        // Set ahead of the module's answer; a failed LM_PLAYBACK_START takes it back.
        m_bar->setPlayState(true);
    }
    emit freshPlaybackButtonStatus(hWnd);
}

void EventRecordvideoWidget::onClickedPause()
{
    const int hWnd = videoHandle();
    if (keepsAlarmVideo()) {
        // The watch runs on in this branch. When its stall count is full, playTimeSlot finds the
        // window paused and clears the count instead of stopping.
        CCommon::instance()->SetAlarmVideoLocalPause(devIdText(), m_event.chan, 1);
    } else {
        const WindowState s = windowState(1);
        if (s.open > 0 || s.paused > 0) {
            // A paused playback has a play time that stands still, which the watch would count as
            // a stall. onClickedPlay starts the watch again on resuming.
            m_watch->stop();
            CCommon::instance()->PausePlayback(m_event.chan, hWnd, m_event.dev, 0);
        }
    }
    // Keeps a frame for repaints that fall in the pause.
    grabVideo();
    emit freshPlaybackButtonStatus(hWnd);
}

void EventRecordvideoWidget::stepFrame(int back)
{
    // Stepping needs a device playback that is open, paused or off normal speed. The picture is
    // grabbed again after the command, so that the held frame follows the step.
    const WindowState s = windowState(1);
    if (s.open <= 0 && s.paused <= 0 && s.offSpeed <= 0)
        return;
    CCommon::instance()->PlaybackStepFrame(videoHandle(), back);
    grabVideo();
}

void EventRecordvideoWidget::onClickedPrev()
{
    stepFrame(0);
}

void EventRecordvideoWidget::onClickedBack()
{
    stepFrame(1);
}

void EventRecordvideoWidget::changeSpeed(bool faster)
{
    if (windowState(1).open <= 0)
        return;
    if (faster)
        CCommon::instance()->PlaybackFast(videoHandle());
    else
        CCommon::instance()->PlaybackSlow(videoHandle());
    // The state is read again after the command, so the bar shows the speed the module reports
    // rather than a computed one.
    m_bar->onSlotSpeedValue(windowState(1).speed);
}

void EventRecordvideoWidget::onClickedSpeedAdd()
{
    changeSpeed(true);
}

void EventRecordvideoWidget::onClickedSpeedSub()
{
    changeSpeed(false);
}

// Works as a switch on m_saving: the first click starts saving into the configured folder, the
// next one ends it. Both need an open device playback.
void EventRecordvideoWidget::onClickedSaveAs()
{
    if (windowState(1).open <= 0)
        return;
    const int hWnd = videoHandle();
    if (!m_saving) {
        QString folder;
        GlobalDataCenter::instance()->getVideoFilePath(folder);
        // Creates missing parent folders as well and does nothing harmful when the folder is
        // already there.
        QDir().mkpath(folder);
        CCommon::instance()->StartPlaybackSave(hWnd, 0, folder);
        m_saving = true;
        m_recordMark->show();
        m_recordMark->raise();
    } else {
        CCommon::instance()->StopPlaybackSave(hWnd);
        m_saving = false;
        m_recordMark->hide();
    }
}

void EventRecordvideoWidget::onClickedZoom()
{
}

void EventRecordvideoWidget::onSliderValueChanged(int value)
{
    CCommon *common = CCommon::instance();
    const int hWnd = videoHandle();
    const SoundStatus sound = SoundStatus::read();
    // Sound that belongs to another window is closed first, even if this window then turns out to
    // have nothing to play.
    if (sound.state > 0 && sound.handle != hWnd)
        common->CloseSound();
    const WindowState s = windowState(1);
    if (s.open <= 0) {
        m_bar->setSoundMuteFlag(true);
        m_bar->onSlotHideVolumeSlider();
        return;
    }
    // The channel's sound is opened only if it is still off, and before the volume is set on it.
    if (s.sound <= 0)
        common->OpenSound(m_event.dev, m_event.chan, hWnd);
    common->SetVolume(m_event.dev, m_event.chan, hWnd, value);
}

// Also runs when nothing plays, as from setEventInfo: the bar, mark and saving flag are reset in
// any case, while the watch and the sound are touched only if the state read before the stop calls
// for it.
void EventRecordvideoWidget::onClickedStop()
{
    CCommon *common = CCommon::instance();
    const int hWnd = videoHandle();
    WindowState s;
    // Window 0 would stop the channel's playbacks in every window.
    if (hWnd != 0 && !keepsAlarmVideo()) {
        // Read before the stop command, because the steps below need to know what was running
        // until now.
        s = windowState(1);
        common->StopPlayback(m_event.dev, m_event.chan, hWnd, 0, 0);
        if (m_saving)
            common->StopPlaybackSave(hWnd);
    } else if (hWnd != 0) {
        s = windowState(3);
        common->StopAlarmRecord(devIdText(), m_event.chan, hWnd, RequesterTags::tagFor(this));
    }
    // An alarm video ends with its 810, which brings no playback answer.
    const bool closedNow = hWnd != 0 && keepsAlarmVideo() && (s.open > 0 || s.paused > 0);
    if (s.open > 0 || s.paused > 0 || s.offSpeed > 0)
        stopWatch();
    common->RemovePlayTime(hWnd);
    m_bar->setPlayState(false);
    m_saving = false;
    m_recordMark->hide();
    // Closes the sound only if this window had it, so another window's sound goes on.
    if (s.sound > 0) {
        common->CloseSound();
        m_bar->setSoundMuteFlag(true);
    }
    m_bar->onSlotSpeedValue(kNormalSpeed);
    greyHeldPicture();
    // The late repaint goes through eventFilter, which draws the grey picture if one is held.
    QTimer::singleShot(kRefreshDelayMs, this, &EventRecordvideoWidget::onSlotRefreshPlayScreenFunc);
    // Sent last, when the bar, mark and flags are already reset. A device playback sends the same
    // signal from its LM_PLAYBACK_STOP notice instead.
    if (closedNow)
        emit signalClosePlayingOk();
}

void EventRecordvideoWidget::onSlotFreshPlaybackButtonStatus(long hwnd)
{
    if (hwnd <= 0)
        return;
    const WindowState s = windowState(1);
    m_bar->setPlayState(s.open > 0);
    m_bar->setPlayState(s.paused <= 0);
    m_bar->setPlayState(s.offSpeed <= 0);
    m_bar->onSlotSpeedValue(s.speed);
}

void EventRecordvideoWidget::onSlotUpdatePlayStatus()
{
    m_bar->setPlayState(false);
}

// ---------------------------------------------------------------------------
// Answers and the watch

void EventRecordvideoWidget::onSlotReceiveNotify(void *pMsg)
{
    AddRefHolder<DEVICENOTICE> notice(static_cast<DEVICENOTICE *>(pMsg));
    if (!notice.get())
        return;
    const int hWnd = videoHandle();
    switch (notice->nKind) {
    case LM_PLAYBACK_START:
        // Each page gets every window's notices, so those for other windows are dropped here.
        if (hWnd == 0 || notice->nWindow != hWnd)
            return;
        if (notice->nResult == 1) {
            m_bar->setPlayState(true);
        } else {
            m_bar->setPlayState(false);
            ZMessageBox::showMessage(tr("play record failed or have no record!"), ZMessageBox::Ok);
        }
        m_video->update();
        m_recordMark->hide();
        break;
    case LM_PLAYBACK_STOP:
        if (hWnd == 0 || notice->nWindow != hWnd)
            return;
        // onClickedStop clears this flag itself, so the branch serves a playback that ends while a
        // save is still running.
        if (m_saving) {
            CCommon::instance()->StopPlaybackSave(hWnd);
            // The notice carries the module's 0-based channel.
            CCommon::instance()->ClosePlayback(notice->strDevId.toInt(), notice->nChannel + 1, 0);
            m_saving = false;
        }
        m_bar->setPlayState(false);
        m_video->update();
        update();
        m_recordMark->hide();
        emit signalClosePlayingOk();
        break;
    case LM_ALARM_STATUS:
        if (notice->nSubKind == kDeviceOffline && notice->strDevId.toInt() == m_event.dev)
            onClickedStop();
        break;
    default:
        break;
    }
}

// The first positive play time becomes the base. With a base of 1000, a time of 1030 gives 30
// elapsed and plays on, while 1031 gives 31 and stops it. The segment itself spans 15 seconds, so
// this limit only catches a playback that runs past its end.
void EventRecordvideoWidget::playTimeSlot()
{
    const qint64 t = CCommon::instance()->GetPlaybackTime(videoHandle());
    // The first play time the module reports; until then nothing has played.
    if (m_firstPlayTime == 0 && t > 0)
        m_firstPlayTime = t;
    ++m_samples;
    const qint64 elapsed = m_firstPlayTime > 0 ? t - m_firstPlayTime : 0;
    if (elapsed != qint64(m_lastElapsed))
        m_lastElapsed = int32_t(elapsed);
    else
        ++m_stallCount;

    if (m_stallCount >= kStallTicks) {
        const WindowState s = windowState(keepsAlarmVideo() ? 3 : 1);
        // A paused or off-speed playback may stand still for long, so it is left alone and only
        // the count starts again.
        if (s.paused <= 0 && s.offSpeed <= 0) {
            qCDebug(lcPlayback) << "event" << m_event.id << "playback stands still, stopped";
            m_watch->stop();
            onClickedStop();
            // onClickedStop ends the watch only if the window had some state. This call clears the
            // watch's values also for a playback that never opened.
            stopWatch();
        }
        m_stallCount = 0;
    } else if (elapsed > kLongestSecs) {
        m_watch->stop();
        onClickedStop();
        stopWatch();
    }
}

void EventRecordvideoWidget::onSlotSeekPlayingFunc(int)
{
}

void EventRecordvideoWidget::onSlotPlayPosTimerFunc()
{
}

void EventRecordvideoWidget::onSlotRefreshPlayScreenFunc()
{
    m_video->update();
}

// ---------------------------------------------------------------------------
// The held picture and events

void EventRecordvideoWidget::grabVideo()
{
    m_heldPicture.grab(m_video);
}

void EventRecordvideoWidget::greyHeldPicture()
{
    m_heldPicture.grey();
}

// Runs while the area handles its own event, which is what allows painting on it from here.
// Returning true for a paint keeps the area's background from being drawn; without a held picture
// the area paints as usual.
bool EventRecordvideoWidget::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_video) {
        if (event->type() == QEvent::KeyPress
            && static_cast<QKeyEvent *>(event)->key() == Qt::Key_Escape) {
            m_video->showNormal();
            return true;
        }
        if (event->type() == QEvent::Paint && m_heldPicture.paint(m_video))
            return true;
    }
    return QWidget::eventFilter(watched, event);
}

void EventRecordvideoWidget::closeEvent(QCloseEvent *event)
{
    m_bar->onSlotHideVolumeSlider();
    QWidget::closeEvent(event);
}

void EventRecordvideoWidget::mousePressEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton)
        m_bar->onSlotHideVolumeSlider();
    QWidget::mousePressEvent(event);
}

void EventRecordvideoWidget::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    // The slider is in no layout, so it is centred on the bar by hand. With a height of 400, a bar
    // of 40 and a slider of 20 its top is at 370, and both centres lie at 380.
    m_seekSlider->move(20, height() - m_bar->height() / 2 - m_seekSlider->height() / 2);
}

void EventRecordvideoWidget::wheelEvent(QWheelEvent *event)
{
    // The wheel changes the volume only while a device playback is open.
    if (windowState(1).open > 0)
        m_bar->onSlotChangeVolume(event->angleDelta().y());
}
