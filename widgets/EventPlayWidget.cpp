/*
 * Draws an event's picture into a label and, on request, hands that label's native window to
 * CCommon as the target of a playback. setEventInfo() feeds the picture through the loader to
 * pictureLoaded() and showPicture(). Button clicks become requests to CCommon, and its answers
 * come back through onSlotReceiveMessage(), while a timer ends playbacks that stall, run too long
 * or never begin. Requests and answers are matched by the device, channel and time of m_event, so
 * whatever runs has to be stopped before m_event is replaced. resetView() is the common way back
 * to the still picture.
 */
#include "EventPlayWidget.h"

#include "CCommon.h"
#include "CDevManager.h"
#include "DEVICENOTICE.h"
#include "GlobalDataCenter.h"
#include "IrRegularButton.h"
#include "LogicMdlCode.h"
#include "NativeHandle.h"
#include "OutsidePictureLoader.h"
#include "PushButton.h"
#include "RequesterTags.h"
#include "StoreText.h"
#include "UserRights.h"
#include "WidgetsLog.h"
#include "ZMessageBox.h"

#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QScreen>
#include <QTimer>
#include <QVBoxLayout>

#include <cstring>

namespace {

constexpr int kInitialWidth = 246;
constexpr int kInitialHeight = 174;
constexpr char kPlaceholder[] = ":/event/alarm-test";

// The text is read as local time on a 24-hour clock. A text in another form gives 0 instead of an
// error.
qint64 alarmSecs(const EventDBInfo &info)
{
    const QDateTime t = QDateTime::fromString(storeText(info.alarmtime), QStringLiteral("yyyy-MM-dd hh:mm:ss"));
    return t.isValid() ? t.toSecsSinceEpoch() : 0;
}

PushButton *pictureButton(QWidget *parent, const QString &picture, bool mask)
{
    auto *button = new PushButton(parent);
    button->setPicName(picture);
    button->setMaskEnabled(mask);
    button->setCursor(Qt::PointingHandCursor);
    return button;
}

} // namespace

EventPlayWidget::EventPlayWidget(QWidget *parent)
    : QWidget(parent)
    , m_loader(new OutsidePictureLoader(this))
    , m_watch(new QTimer(this))
    , m_video(new QLabel(this))
{
    resize(kInitialWidth, kInitialHeight);
    m_video->setStyleSheet(QStringLiteral("QLabel{ background-color:#000; color:#ffffff;}"));
    // 244 by 172 is the initial 246 by 174 less the layout's margin of 1 on each side. An explicit
    // minimum also overrides the label's own hint, which follows its pixmap and would keep an
    // enlarged widget from shrinking again.
    m_video->setMinimumSize(244, 172);
    // Gives the label a window of its own, whose id videoHandle() passes to the module.
    m_video->setAttribute(Qt::WA_NativeWindow);
    auto *layout = new QVBoxLayout(this);
    layout->setSpacing(0);
    layout->setContentsMargins(1, 1, 1, 1);
    layout->addWidget(m_video);

    // Every overlay is a native window of its own, so it stays above the video
    // the module draws into the label's window.
    m_captureButton = pictureButton(m_video, QStringLiteral(":/common/capture"), true);
    m_captureButton->setToolTip(tr("Capture"));
    m_downloadButton = pictureButton(m_video, QStringLiteral(":/common/save"), true);
    m_downloadButton->setToolTip(tr("Download"));
    // The stretches above and to the left push both buttons into the lower right corner of the
    // video, whatever its size.
    auto *tools = new QVBoxLayout(m_video);
    tools->setSpacing(0);
    tools->setContentsMargins(0, 0, 0, 0);
    tools->addStretch();
    auto *row = new QHBoxLayout;
    row->setSpacing(6);
    row->setContentsMargins(6, 6, 6, 6);
    row->addStretch();
    row->addWidget(m_captureButton);
    row->addWidget(m_downloadButton);
    tools->addLayout(row);

    // These overlays are children of the widget and belong to no layout, so they are positioned by
    // hand. The play and close buttons depend on the current size and are moved by
    // placeOverlays().
    m_playButton = pictureButton(this, QStringLiteral(":/event/play"), false);
    m_closeButton = pictureButton(this, QStringLiteral(":/singleScreen/close"), true);
    m_closeButton->hide();
    m_recordMark = new QLabel(this);
    m_recordMark->setFixedSize(20, 20);
    m_recordMark->setPixmap(QPixmap(QStringLiteral(":/common/rec")));
    m_recordMark->setStyleSheet(QStringLiteral("QLabel{ background:transparent; }"));
    m_recordMark->move(2, 2);
    m_recordMark->hide();
    m_flash = new IrRegularButton(this);
    const QString flash = QStringLiteral(":/eventPlay/captureflash");
    m_flash->setPictures(flash, flash, flash);
    m_flash->move((kInitialWidth - m_flash->width()) / 2, (kInitialHeight - m_flash->height()) / 2);
    m_flash->hide();
    for (QWidget *overlay : {static_cast<QWidget *>(m_captureButton), static_cast<QWidget *>(m_downloadButton),
                             static_cast<QWidget *>(m_recordMark)})
        overlay->setAttribute(Qt::WA_NativeWindow);
    for (QWidget *overlay : {static_cast<QWidget *>(m_playButton), static_cast<QWidget *>(m_closeButton),
                             static_cast<QWidget *>(m_flash)}) {
        // Set before the native window is asked for, so that these overlays do not cause the
        // widgets above them to become native too.
        overlay->setAttribute(Qt::WA_DontCreateNativeAncestors);
        overlay->setAttribute(Qt::WA_NativeWindow);
    }

    m_watch->setObjectName(QStringLiteral("playWatch"));
    m_watch->setInterval(kWatchMs);
    CCommon *common = CCommon::instance();
    // These signals are not limited to this widget's requests, so the slots compare window,
    // device, channel or time span before acting.
    connect(common, &CCommon::signalDeviceNotice, this, &EventPlayWidget::onSlotReceiveMessage);
    connect(common, &CCommon::signalDeviceDown, this, &EventPlayWidget::onSlotHandleDisconnect);
    for (PushButton *button : {m_captureButton, m_downloadButton, m_playButton, m_closeButton})
        connect(button, &PushButton::clicked, this, &EventPlayWidget::onSlotClickedButton);
    connect(m_watch, &QTimer::timeout, this, &EventPlayWidget::playTimeCalcSlot);
    m_loader->setFit(Qt::KeepAspectRatioByExpanding);
    connect(m_loader, &OutsidePictureLoader::loaded, this, &EventPlayWidget::pictureLoaded);

    // QImage reads the placeholder at once, so showPicture() has something to scale before an
    // event is set.
    loadPicture(QString::fromLatin1(kPlaceholder));
    showPicture();
    placeOverlays();
    refreshRights();
}

EventPlayWidget::~EventPlayWidget() = default;

// ---------------------------------------------------------------------------
// What the event and the module say

RecordAttribute EventPlayWidget::spanOf(const EventDBInfo &info, Span span)
{
    // An alarm at second 1000 gives 993 to 1010, 995 to 1010 or 940 to 1060, in the order of the
    // cases. isOwnDownload() recognises an answer by both ends of the download span, so starting,
    // stopping and comparing must all take it from here.
    const qint64 t = alarmSecs(info);
    RecordAttribute r;
    r.nValue0 = 2;
    r.nValue1 = 1;
    r.nValue2 = 1;
    switch (span) {
    case Span::DevicePlayback:
        r.llStartTime = t - 7;
        r.llEndTime = t + 10;
        break;
    case Span::AlarmVideo:
        r.llStartTime = t - 5;
        r.llEndTime = t + 10;
        break;
    case Span::Download:
        r.llStartTime = t - 60;
        r.llEndTime = t + 60;
        break;
    }
    return r;
}

bool EventPlayWidget::offersVideo(const EventDBInfo &info)
{
    // Type 100 offers no video unless its subtype is 153; types 49 and 300 offer it whatever the
    // subtype.
    return info.alarmtype < 50 || info.alarmtype >= 300 || info.alarmsubtype == 153;
}

int EventPlayWidget::videoHandle() const
{
    // winId() creates the native window if there is none yet. The result is also compared with
    // nWindow in playback answers, so both must be the same form of handle.
    return nativeHandleFromWinId(quintptr(m_video->winId()));
}

EventPlayWidget::WindowState EventPlayWidget::windowState() const
{
    // All fields start at 0, so a value the call does not fill in counts as not playing.
    WindowState s;
    CCommon::instance()->GetWindowPlayState(1, videoHandle(), &s.playing, &s.paused, &s.offSpeed, &s.rate,
                                            &s.sound, &s.stream);
    return s;
}

bool EventPlayWidget::keepsAlarmVideo() const
{
    // play() picks the kind of start by this answer and stop() the kind of stop. With no device
    // manager or no entry for the device it is false, which selects device playback.
    DeviceDBInfo device;
    CDevManager *devices = CDevManager::existing();
    return devices && devices->GetDevice(m_event.dev, &device) && device.saveAlarmVideo >= 1;
}

// ---------------------------------------------------------------------------
// The event

void EventPlayWidget::setEventInfo(const EventDBInfo &info)
{
    // What runs belongs to the shown event: it stops under that event's device
    // and channel before another event takes the window.
    if (info.id == 0 || info.id != m_event.id) {
        // stop() ends a running download as well, so the second branch is needed only when nothing
        // plays. Setting the same non-zero id again refreshes the data and picture without ending
        // anything.
        if (m_playing)
            stop();
        else if (m_downloading)
            stopDownload();
    }
    m_event = info;
    const QString picture = storeText(m_event.picture);
    // A path that is empty or names no existing file falls back to the placeholder, and the loader
    // is not asked.
    loadPicture(!picture.isEmpty() && QFileInfo(picture).isFile() ? picture : QString::fromLatin1(kPlaceholder));
    showPicture();
    m_videoOffered = offersVideo(m_event);
    if (m_videoOffered) {
        for (PushButton *button : {m_playButton, m_closeButton, m_captureButton, m_downloadButton})
            button->setVisible(true);
    } else {
        m_captureButton->hide();
        m_downloadButton->hide();
    }
    refreshRights();
}

void EventPlayWidget::setAutoPlay()
{
    // Takes effect in showEvent(), at every show from then on, not at this call.
    m_autoPlay = true;
}

void EventPlayWidget::refreshRights()
{
    // This only sets the state of the button. startDownload() asks for the right again before it
    // sends anything.
    m_downloadButton->setEnabled(UserRights::granted(UserRights::kVideoDownload));
}

void EventPlayWidget::loadPicture(const QString &path)
{
    m_picturePath = QString::fromLatin1(kPlaceholder);
    m_picture.load(m_picturePath);
    if (path == m_picturePath) {
        // A picture still being read for an earlier event must not arrive later and replace the
        // placeholder.
        m_loader->cancel();
        return;
    }
    // Without a screen of its own the widget takes the primary one, and without that a size of
    // 1920 by 1080, so the loader is given a usable limit in each case.
    const QScreen *shownOn = screen() ? screen() : QGuiApplication::primaryScreen();
    m_loader->setDevice(QString::number(m_event.dev));
    m_loader->load(path, shownOn ? shownOn->size() : QSize(1920, 1080));
}

void EventPlayWidget::pictureLoaded(const QString &path, OutsidePicture::Check check, const QImage &image)
{
    if (check != OutsidePicture::Ok) {
        // The placeholder set by loadPicture() stays in m_picture and m_picturePath.
        qCWarning(lcWidgets) << "event picture not shown:" << path << "check" << int(check);
        return;
    }
    m_picturePath = path;
    m_picture = image;
    // During playback the picture is only stored; resetView() shows it once the playback ends.
    if (!m_playing)
        showPicture();
}

void EventPlayWidget::showPicture()
{
    m_video->setPixmap(QPixmap::fromImage(m_picture).scaled(m_video->size(), Qt::IgnoreAspectRatio,
                                                              Qt::FastTransformation));
}

void EventPlayWidget::resetView()
{
    // Resets this widget's side only and sends nothing to the module. Callers that still need
    // m_downloading must read it first. The request number and the counts of unanswered stops are
    // kept, because their answers may still be on the way.
    m_playing = false;
    m_downloading = false;
    showPicture();
    m_recordMark->hide();
    m_playButton->show();
    m_closeButton->hide();
    m_watch->stop();
    m_ticks = 0;
    m_started = false;
    m_firstPlayTime = 0;
    m_lastElapsed = 0;
    m_stallCount = 0;
}

void EventPlayWidget::placeOverlays()
{
    m_playButton->move((width() - m_playButton->width()) / 2, (height() - m_playButton->height()) / 2);
    m_closeButton->move(width() - m_closeButton->width() - 3, 2);
}

// ---------------------------------------------------------------------------
// Buttons

void EventPlayWidget::onSlotClickedButton()
{
    // sender() is null when the slot is called directly, and then no branch matches.
    QObject *button = sender();
    if (button == m_captureButton) {
        capture();
    } else if (button == m_downloadButton) {
        // A second click cancels, even during the settle delay when no start has been sent:
        // stopDownload() takes a new request number, which makes the waiting start lapse.
        if (m_downloading) {
            m_downloading = false;
            m_recordMark->hide();
            stopDownload();
        } else {
            startDownload();
        }
    } else if (button == m_playButton) {
        if (m_downloading)
            ZMessageBox::showMessage(this, tr("Can't play while downloading!"), ZMessageBox::Ok);
        else
            play();
    } else if (button == m_closeButton) {
        stop();
    }
}

void EventPlayWidget::play()
{
    // The view switches to playing before anything is asked, so each refusal below must go back
    // through resetView() or failPlay().
    m_playing = true;
    m_playButton->hide();
    m_closeButton->show();
    if (m_event.id <= 0) {
        resetView();
        return;
    }
    CCommon *common = CCommon::instance();
    const int hWnd = videoHandle();
    const WindowState w = windowState();
    int c1 = 0, c2 = 0, c3 = 0, c4 = 0;
    common->GetChannelState(m_event.dev, m_event.chan, w.stream, &c1, &c2, &c3, &c4);
    if (c2 > 0) {
        // This very window is playing already, so the playing view is right and there is nothing
        // to start.
        if (w.playing > 0)
            return;
        // The channel is busy but this window is neither playing, paused nor at another speed, so
        // the playback runs elsewhere and the user decides.
        if (w.paused < 1 && w.offSpeed < 1) {
            if (ZMessageBox::showMessage(this, tr("Playing at the other places, Force to start?"),
                                         ZMessageBox::Yes | ZMessageBox::No)
                != ZMessageBox::Yes) {
                resetView();
                return;
            }
            common->StopPlayback(m_event.dev, m_event.chan, 0, 1, w.stream);
        }
    }
    // A paused window skips the question above and ends here with its playback untouched. After a
    // forced stop, w still describes this window as closed, so the start goes on.
    if (w.open())
        return;

    m_started = false;
    m_ticks = 0;
    m_stallCount = 0;
    m_firstPlayTime = 0;
    m_lastElapsed = 0;
    // The watch must not read the play time of an earlier playback here.
    common->RemovePlayTime(hWnd);
    // Runs from before the start is answered, so a start that never leads to a play time is ended
    // too, after 20 ticks of one second.
    m_watch->start();
    bool sent = false;
    if (keepsAlarmVideo()) {
        const RecordAttribute span = spanOf(m_event, Span::AlarmVideo);
        // The core refuses a channel or window of 0 or less without a word.
        sent = m_event.chan > 0 && hWnd > 0;
        common->StartAlarmRecord(QString::number(m_event.dev), m_event.chan, hWnd, &span,
                                 RequesterTags::tagFor(this));
    } else {
        // A result of 0 means only that the request went out. A later failure comes as
        // LM_PLAYBACK_START with a result other than 1.
        sent = common->StartPlayback(hWnd, m_event.chan, m_event.dev, spanOf(m_event, Span::DevicePlayback), 0) == 0;
    }
    if (!sent)
        failPlay();
}

void EventPlayWidget::failPlay()
{
    // Resetting first stops the watch, so no tick comes in while the message is open.
    resetView();
    ZMessageBox::showMessage(this, tr("Play record failed or have no record!"), ZMessageBox::Ok);
}

void EventPlayWidget::playTimeCalcSlot()
{
    ++m_ticks;
    const qint64 t = CCommon::instance()->GetPlaybackTime(videoHandle());
    if (!m_started && t > 0) {
        m_started = true;
        m_firstPlayTime = t;
    }
    // Counted from the first play time above 0: readings of 1000, 1001 and 1003 give 0, 1 and 3.
    // Until m_started is set the base is 0 and the value is not used.
    const int32_t elapsed = int32_t(t - m_firstPlayTime);
    if (m_started) {
        if (elapsed == m_lastElapsed)
            ++m_stallCount;
        else
            m_lastElapsed = elapsed;
    }
    if (m_stallCount >= kStallTicks) {
        const WindowState w = windowState();
        // A paused or slowed playback may stand still without having ended. The count starts over,
        // so the state is asked for again only after another five ticks without progress.
        if (w.paused == 1 || w.offSpeed == 1 || w.rate < 25) {
            m_stallCount = 0;
            return;
        }
        stop();
        return;
    }
    // At normal speed the tick limit comes first, at tick 21. The limit of 30 seconds catches a
    // play time that runs ahead of the ticks.
    if (m_started && (elapsed > kLongestSecs || m_ticks > kMostTicks)) {
        stop();
        return;
    }
    // No play time at all: the module never played anything into the window.
    if (!m_started && m_ticks >= kMostTicks) {
        qCDebug(lcWidgets) << "event video: no play time for event" << m_event.id;
        stop();
        ZMessageBox::showMessage(this, tr("Play record failed or have no record!"), ZMessageBox::Ok);
    }
}

void EventPlayWidget::stop()
{
    // Read before resetView() clears the flag, or a running download would never be stopped.
    const bool downloading = m_downloading;
    resetView();
    if (m_event.id <= 0)
        return;
    if (downloading)
        stopDownload();
    CCommon *common = CCommon::instance();
    const int hWnd = videoHandle();
    if (!keepsAlarmVideo()) {
        if (windowState().open() && common->StopPlayback(m_event.dev, m_event.chan, hWnd, 0, 0) == 0) {
            // Only a stop that went out for an open window is counted, since only that one is
            // expected to be answered. If the user plays again at once, the answer lowers the
            // count from 1 to 0 and leaves the new playback's view alone.
            ++m_playStopsUnanswered;
            common->ClosePlayback(m_event.dev, m_event.chan, 0);
        }
    } else {
        // Alarm video is stopped by 810, whose answer is not emitted: no
        // playback answer comes for it.
        common->StopAlarmRecord(QString::number(m_event.dev), m_event.chan, hWnd, RequesterTags::tagFor(this));
    }
    m_watch->stop();
    resetView();
}

// ---------------------------------------------------------------------------
// Download and capture

void EventPlayWidget::startDownload()
{
    if (m_event.id <= 0) {
        resetView();
        return;
    }
    if (!UserRights::granted(UserRights::kVideoDownload)) {
        qCDebug(lcWidgets) << "event video: download refused without the video-download right";
        return;
    }
    // Set before the module has confirmed anything, so that during the delay a second click
    // cancels and the play button refuses. The LM_DOWNLOAD_START answer corrects the flag if the
    // start fails.
    m_downloading = true;
    m_recordMark->show();
    m_recordMark->raise();
    int c1 = 0, c2 = 0, c3 = 0, c4 = 0;
    CCommon::instance()->GetChannelState(m_event.dev, m_event.chan, 0, &c1, &c2, &c3, &c4);
    if (c2 > 0)
        CCommon::instance()->StopPlayback(m_event.dev, m_event.chan, 0, 1, 0);
    // The stop settles before the download starts; the download may be
    // stopped or the event changed meanwhile.
    const int request = ++m_downloadRequest;
    // With this as the context, the call is dropped if the widget is destroyed during the delay.
    QTimer::singleShot(kDownloadSettleMs, this, [this, request] { sendDownload(request); });
}

void EventPlayWidget::sendDownload(int request)
{
    // A start takes number 1, say; a stop within the delay raises it to 2, and this call, still
    // holding 1, sends nothing.
    if (request != m_downloadRequest)
        return;
    QString folder;
    GlobalDataCenter::instance()->getVideoFilePath(folder);
    QDir().mkpath(folder);
    const RecordAttribute span = spanOf(m_event, Span::Download);
    CCommon::instance()->StartDownload(m_event.dev, m_event.chan, &span, folder, 0);
}

void EventPlayWidget::stopDownload()
{
    if (m_event.id <= 0) {
        resetView();
        return;
    }
    const RecordAttribute span = spanOf(m_event, Span::Download);
    // Both counters are raised before the call, so an answer that arrives during it already finds
    // itself expected.
    ++m_downloadRequest;
    ++m_stopsUnanswered;
    CCommon::instance()->StopDownload(m_event.dev, m_event.chan, &span);
    m_downloading = false;
    m_recordMark->hide();
}

void EventPlayWidget::capture()
{
    if (m_event.id <= 0) {
        resetView();
        return;
    }
    // The flash appears only when the window has a playback to capture. The timer below runs in
    // either case, and hiding a hidden flash does nothing.
    if (windowState().open()) {
        m_flash->raise();
        m_flash->show();
        QString folder;
        GlobalDataCenter::instance()->getCaptureFilePath(folder);
        CCommon::instance()->CapturePlaybackPicture(m_event.dev, m_event.chan, videoHandle(), folder, 0);
    }
    QTimer::singleShot(kFlashMs, this, &EventPlayWidget::captureShotFlash);
}

void EventPlayWidget::captureShotFlash()
{
    m_flash->hide();
}

// ---------------------------------------------------------------------------
// Answers and other events

bool EventPlayWidget::isOwnDownload(const void *p) const
{
    const auto *notice = static_cast<const DEVICENOTICE *>(p);
    // The answer counts channels from 0 and the event from 1: channel 3 of the event is nChannel
    // 2.
    if (m_event.id <= 0 || !notice->pData || notice->strDevId.toInt() != m_event.dev
        || notice->nChannel != m_event.chan - 1)
        return false;
    RecordAttribute answered;
    // Copies a whole RecordAttribute out of pData, so this may be called only for kinds of notice
    // that carry one. The callers check nKind first.
    std::memcpy(&answered, notice->pData, sizeof answered);
    const RecordAttribute own = spanOf(m_event, Span::Download);
    return answered.llStartTime == own.llStartTime && answered.llEndTime == own.llEndTime;
}

void EventPlayWidget::onSlotReceiveMessage(void *p)
{
    AddRefHolder<DEVICENOTICE> notice(static_cast<DEVICENOTICE *>(p));
    if (!notice.get())
        return;
    // Playback answers are matched by window, download answers by the clip they name, since a
    // download has no window.
    switch (notice->nKind) {
    case LM_PLAYBACK_START:
        if (notice->nWindow == videoHandle() && notice->nResult != 1)
            failPlay();
        break;
    case LM_PLAYBACK_STOP:
        if (notice->nWindow == videoHandle()) {
            // The answer to an earlier stop of ours leaves a playback started
            // since then alone.
            const bool ours = m_playStopsUnanswered > 0;
            if (ours)
                --m_playStopsUnanswered;
            // A stop that was not asked for here means the playback ended by other means, so the
            // view is reset even while m_playing is set.
            if (!ours || !m_playing)
                resetView();
        }
        break;
    case LM_DOWNLOAD_START:
        if (isOwnDownload(notice.get())) {
            m_downloading = notice->nResult == 1;
            m_recordMark->setVisible(m_downloading);
        }
        break;
    case LM_DOWNLOAD_STOP:
        if (isOwnDownload(notice.get())) {
            // The answer to an earlier stop of ours leaves a download started
            // since then running.
            const bool ours = m_stopsUnanswered > 0;
            if (ours)
                --m_stopsUnanswered;
            if (!ours || !m_downloading) {
                m_downloading = false;
                m_recordMark->hide();
            }
        }
        break;
    case LM_DOWNLOAD_PROGRESS:
        // 99 still goes on and 100 ends it. A finished download takes the same path as a cancelled
        // one, so its stop is counted and answered as well.
        if (notice->nExtra60 > 99 && isOwnDownload(notice.get()))
            stopDownload();
        break;
    default:
        break;
    }
}

void EventPlayWidget::onSlotHandleDisconnect(int devId)
{
    // Without this check an idle widget would also send a stop for its event whenever the device
    // goes down.
    if (devId == m_event.dev && (m_playing || m_downloading))
        stop();
}

void EventPlayWidget::onSlotDrawUpdateEnable(bool isOn)
{
    if (!m_playing)
        return;
    // Painting is held back at once but comes back only after 50 ms.
    if (!isOn)
        m_video->setUpdatesEnabled(false);
    else
        QTimer::singleShot(kRepaintDelayMs, this, &EventPlayWidget::onSlotTimerOut);
}

void EventPlayWidget::onSlotTimerOut()
{
    m_video->setUpdatesEnabled(true);
}

void EventPlayWidget::enterEvent(QEvent *event)
{
    QWidget::enterEvent(event);
    if (!m_videoOffered)
        return;
    // While something runs the close button is the one to offer, otherwise the play button.
    if (m_playing || m_downloading)
        m_closeButton->show();
    else
        m_playButton->show();
}

void EventPlayWidget::leaveEvent(QEvent *event)
{
    QWidget::leaveEvent(event);
    // Only the close button goes when the pointer leaves; the play button stays as the sign that
    // there is video.
    if (m_videoOffered)
        m_closeButton->hide();
}

void EventPlayWidget::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    placeOverlays();
    // The picture is not rescaled under a playback. resetView() scales it to the size the label
    // has by then.
    if (!m_playing)
        showPicture();
}

void EventPlayWidget::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // The right may have changed while the widget was hidden.
    refreshRights();
    // Shown again during a playback, play() finds the window open and starts nothing new. Without
    // an event it returns to the still picture.
    if (m_autoPlay)
        play();
}
