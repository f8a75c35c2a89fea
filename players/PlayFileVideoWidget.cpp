/*
 * Connects the control bar to the module's local playback calls, with the native handle of the
 * video area as the key to the playing file. An action first reads the window's state from
 * CCommon, then makes the module call, then sets the bar to match. Pausing and stepping also grab
 * the picture into m_held, which the event filter paints while the module draws nothing new.
 * Playback ends either by the stop button or by a notice from the module that carries this
 * window's handle. setFilePath has to come before play, sound or save-as, which use the path,
 * type, device and channel it stores.
 */
#include "PlayFileVideoWidget.h"

#include "CCommon.h"
#include "DEVICENOTICE.h"
#include "DownloadFiles.h"
#include "DownloadProgressDialog.h"
#include "FileChooser.h"
#include "LocalFileIdentity.h"
#include "LogicMdlCode.h"
#include "NativeHandle.h"
#include "PlayCtrlBar.h"
#include "ZMessageBox.h"

#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QVBoxLayout>
#include <QWheelEvent>

namespace {
constexpr int kLocalFileKind = 2;
constexpr int kNormalSpeed = 25;
} // namespace

PlayFileVideoWidget::PlayFileVideoWidget(QWidget *parent)
    : QWidget(parent)
    , m_video(new QWidget(this))
    , m_bar(new PlayCtrlBar(this))
    , m_copy(new DownloadProgressDialog(this))
{
    // The module draws straight into this widget, so it needs a window handle of its own; the
    // second attribute keeps Qt from making all its parents native as well.
    m_video->setAttribute(Qt::WA_NativeWindow);
    m_video->setAttribute(Qt::WA_DontCreateNativeAncestors);
    m_video->setStyleSheet(QStringLiteral("QWidget{ background-color:#575757; }"));
    m_video->setAutoFillBackground(true);
    // Key presses and paint events of the video area go to that widget, not to the page, so the
    // page can see them only through a filter.
    m_video->installEventFilter(this);
    m_bar->setBarMode(2);
    m_copy->hide();

    auto *layout = new QVBoxLayout(this);
    layout->setSpacing(0);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_video);
    layout->addWidget(m_bar);

    connect(m_bar, &PlayCtrlBar::onSignalStart, this, &PlayFileVideoWidget::onClickedPlay);
    connect(m_bar, &PlayCtrlBar::onSignalPause, this, &PlayFileVideoWidget::onClickedPause);
    connect(m_bar, &PlayCtrlBar::onSignalStop, this, &PlayFileVideoWidget::onClickedStop);
    connect(m_bar, &PlayCtrlBar::onSignalPrev, this, &PlayFileVideoWidget::onClickedPrev);
    connect(m_bar, &PlayCtrlBar::onSignalBack, this, &PlayFileVideoWidget::onClickedBack);
    connect(m_bar, &PlayCtrlBar::onSignalSpeedAdd, this, &PlayFileVideoWidget::onClickedSpeedAdd);
    connect(m_bar, &PlayCtrlBar::onSignalSpeedSub, this, &PlayFileVideoWidget::onClickedSpeedSub);
    connect(m_bar, &PlayCtrlBar::onSignalSaveAs, this, &PlayFileVideoWidget::onClickedSaveAs);
    connect(m_bar, &PlayCtrlBar::onSignalZoom, this, &PlayFileVideoWidget::onClickedZoom);
    connect(m_bar, &PlayCtrlBar::volumeChanged, this, &PlayFileVideoWidget::onSliderValueChanged);
    connect(CCommon::instance(), &CCommon::signalDeviceNotice, this, &PlayFileVideoWidget::onSlotReceiveNotify);
    connect(m_copy, &DownloadProgressDialog::signalRefreshKeepFileList, this,
            &PlayFileVideoWidget::signalUpdateList);
}

PlayFileVideoWidget::~PlayFileVideoWidget() = default;

int PlayFileVideoWidget::videoHandle() const
{
    return nativeHandleOf(m_video);
}

// An empty path clears only m_path; type, device and channel keep their last values. A trailer
// that cannot be read also leaves the former type in place. A base name that begins with 7_0_
// gives device 7 and channel 1.
void PlayFileVideoWidget::setFilePath(const QString &path)
{
    m_path = path;
    if (path.isEmpty())
        return;
    m_fileType = LocalFileIdentity::fileType(LocalFileIdentity::readTrailer(path), m_fileType);
    LocalFileIdentity::channelOf(QFileInfo(path).completeBaseName(), &m_devId, &m_channel);
}

PlayFileVideoWidget::WindowState PlayFileVideoWidget::windowState() const
{
    WindowState s;
    int streamKind = 0;
    // The stream kind is asked for because the call has an output for it, and is then dropped. The
    // outputs start at 0, which the callers read as closed, not paused and silent.
    CCommon::instance()->GetWindowPlayState(kLocalFileKind, videoHandle(), &s.open, &s.paused, &s.offSpeed,
                                            &s.speed, &s.sound, &streamKind);
    return s;
}

bool PlayFileVideoWidget::fileReadable() const
{
    const QFileInfo file(m_path);
    return !m_path.isEmpty() && file.isFile() && file.isReadable();
}

// ---------------------------------------------------------------------------
// Controls

void PlayFileVideoWidget::onClickedPlay()
{
    // The file is checked at each click, since it can be moved or deleted after setFilePath.
    if (!fileReadable()) {
        m_bar->setPlayState(false);
        ZMessageBox::showMessage(tr("File is not exists!"), ZMessageBox::Ok);
        return;
    }
    CCommon *common = CCommon::instance();
    const int hWnd = videoHandle();
    const WindowState s = windowState();
    // LocalPlayPause works as a toggle: onClickedPause uses the same call to halt. Without this
    // test, a click on play would pause a file that is running.
    if (s.paused > 0)
        common->LocalPlayPause(hWnd);
    if (s.offSpeed > 0)
        common->LocalPlayNormal(hWnd);
    // A file still open on the window goes on: another one is not opened.
    if (s.open < 1)
        common->LocalPlayOpenFile(hWnd, m_path, m_fileType);
    m_bar->setPlayState(true);
    m_held.grey();
    // The state is read afresh because the calls above may have changed the speed since s was
    // filled.
    m_bar->onSlotSpeedValue(windowState().speed);
}

void PlayFileVideoWidget::onClickedPause()
{
    const WindowState s = windowState();
    if (s.open <= 0 && s.paused <= 0)
        return;
    // The slider stands over the video area, so it goes away before the picture is grabbed.
    m_bar->onSlotHideVolumeSlider();
    CCommon::instance()->LocalPlayPause(videoHandle());
    m_held.grab(m_video);
}

// The value of back goes to the module as it is: 0 steps forwards, 1 backwards. Any sign of an
// open, paused or off-speed file is enough to step. The label returns to normal speed even when
// there was nothing to step.
void PlayFileVideoWidget::stepFrame(int back)
{
    const WindowState s = windowState();
    if (s.open > 0 || s.paused != 0 || s.offSpeed > 0) {
        m_bar->onSlotHideVolumeSlider();
        CCommon::instance()->LocalPlayStepFrame(videoHandle(), back);
        m_held.grab(m_video);
    }
    m_bar->onSlotSpeedValue(kNormalSpeed);
}

void PlayFileVideoWidget::onClickedPrev()
{
    stepFrame(0);
}

void PlayFileVideoWidget::onClickedBack()
{
    stepFrame(1);
}

void PlayFileVideoWidget::changeSpeed(bool faster)
{
    if (windowState().open <= 0)
        return;
    if (faster)
        CCommon::instance()->LocalPlayFast(videoHandle());
    else
        CCommon::instance()->LocalPlaySlow(videoHandle());
    // The module chooses the next speed, so the label shows what it reports instead of a value
    // worked out here.
    m_bar->onSlotSpeedValue(windowState().speed);
}

void PlayFileVideoWidget::onClickedSpeedAdd()
{
    changeSpeed(true);
}

void PlayFileVideoWidget::onClickedSpeedSub()
{
    changeSpeed(false);
}

void PlayFileVideoWidget::onClickedStop()
{
    CCommon *common = CCommon::instance();
    const WindowState s = windowState();
    if (s.open > 0 || s.paused > 0 || s.offSpeed > 0) {
        common->LocalPlayStop(videoHandle());
        m_bar->setPlayState(false);
        m_held.grey();
    }
    // Sound is judged by the state read before the stop, and apart from playback, so it is closed
    // even when no file was open.
    if (s.sound > 0) {
        common->CloseSound();
        m_bar->setSoundMuteFlag(true);
    }
    m_bar->onSlotSpeedValue(kNormalSpeed);
    m_video->update();
    // Sent even when nothing was playing, so a listener can rely on it after every stop.
    emit signalClosePlayingOk();
}

void PlayFileVideoWidget::onSliderValueChanged(int value)
{
    const WindowState s = windowState();
    if (s.open <= 0) {
        // This puts the slider back to 0 without another volumeChanged, so the slot is not entered
        // again.
        m_bar->setPlayState(false);
        return;
    }
    // Sound plays only while the device the file's name gives is logged in.
    const bool named = m_devId > 0 && m_channel > 0;
    // Device and channel go out as a pair or not at all: device 7 with channel 0 is sent as 0 and
    // 0.
    const int devId = named ? m_devId : 0;
    const int channel = named ? m_channel : 0;
    CCommon *common = CCommon::instance();
    if (s.sound <= 0)
        common->OpenSound(devId, channel, videoHandle());
    // The sound is opened first, then set. A value of 0 is sent as a volume too and does not close
    // the sound.
    common->SetVolume(devId, channel, videoHandle(), value);
}

void PlayFileVideoWidget::onClickedZoom()
{
    // The video area keeps its native window, which the module draws into:
    // the whole pop-up goes full screen, and Escape brings it back.
    window()->showFullScreen();
}

void PlayFileVideoWidget::onClickedSaveAs()
{
    if (!fileReadable()) {
        ZMessageBox::showMessage(tr("File is not exists!"), ZMessageBox::Ok);
        return;
    }
    const QString proposed =
        QStringLiteral("./%1.dav").arg(QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMddhhmmss")));
    const QString chosen =
        FileChooser::saveFileName(nullptr, tr("Save video"), proposed, QStringLiteral("Save Video Files (*.dav)"));
    // An empty name means that the dialog was cancelled.
    if (chosen.isEmpty())
        return;
    // The copy keeps the device and channel prefix that the file lists and
    // this player read back.
    const QString path =
        LocalFileIdentity::copyTarget(chosen, QString::number(m_devId), m_channel - 1, QStringLiteral("dav"));
    m_copy->startCopy(m_path, path);
    DownloadFiles::centreOnMainWindow(m_copy);
    m_copy->show();
}

// ---------------------------------------------------------------------------
// The end of the file

void PlayFileVideoWidget::onSlotReceiveNotify(void *p)
{
    auto *n = static_cast<DEVICENOTICE *>(p);
    // Notices of every kind arrive here, so null and other kinds are dropped before the holder is
    // made.
    if (!n || n->nKind != LM_PLAYBACK_END)
        return;
    AddRefHolder<DEVICENOTICE> notice(n);
    const int hWnd = videoHandle();
    // Each page is sent the end notices of other windows as well, and the handle picks out its
    // own. The test for 0 keeps a page without a handle from matching a notice without a window.
    if (hWnd == 0 || notice->nWindow != hWnd)
        return;
    CCommon::instance()->LocalPlayStop(hWnd);
    m_bar->setPlayState(false);
    m_video->update();
}

// ---------------------------------------------------------------------------
// The held picture and events

bool PlayFileVideoWidget::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_video) {
        // Escape is taken only in full screen; otherwise it passes on to its usual handling.
        if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent *>(event)->key() == Qt::Key_Escape
            && window()->isFullScreen()) {
            window()->showNormal();
            return true;
        }
        // When the held picture was painted, returning true stops the widget from painting over
        // it.
        if (event->type() == QEvent::Paint && m_held.paint(m_video))
            return true;
    }
    return QWidget::eventFilter(watched, event);
}

// A plain QWidget ignores mouse presses and Qt passes them to the parent, so a click on the video
// area also closes the slider here.
void PlayFileVideoWidget::mousePressEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton)
        m_bar->onSlotHideVolumeSlider();
    QWidget::mousePressEvent(event);
}

void PlayFileVideoWidget::wheelEvent(QWheelEvent *event)
{
    // A purely sideways scroll has a y of 0, which the bar ignores.
    if (windowState().open > 0)
        m_bar->onSlotChangeVolume(event->angleDelta().y());
}
