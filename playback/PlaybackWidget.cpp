// The playback page body: its parts and their wiring, the tabs, the windows'
// selection, the resets and the busy indicator. Searches, playing, cutting
// and marks have files of their own.

#include "PlaybackWidget.h"

#include "CCommon.h"
#include "CDevManager.h"
#include "CoreClock.h"
#include "DeviceVideoWidget.h"
#include "DrawnMask.h"
#include "LazyPage.h"
#include "LocalInfoWidget.h"
#include "LocalVideoWidget.h"
#include "PlanViewDatabase.h"
#include "PlaybackLog.h"
#include "QVTimeLineWidget.h"
#include "RealTimeMonitor.h"
#include "SingleScreen.h"
#include "TabWidget.h"
#include "TextWidth.h"
#include "Theme.h"

#include <QApplication>
#include <QCloseEvent>
#include <QLabel>
#include <QMovie>
#include <QResizeEvent>
#include <QScreen>
#include <QSplitter>
#include <QStackedLayout>
#include <QVBoxLayout>

// A QPointer turns null by itself when the page is destroyed, so current() needs no clean-up in
// the destructor.
QPointer<PlaybackWidget> PlaybackWidget::s_page;

// The selected time starts at midnight of the current day. It is built from m_currentDay, which
// works because the header declares that member first; swapping the two declarations would read a
// day that is not yet set.
PlaybackWidget::PlaybackWidget(QWidget *parent)
    : QWidget(parent)
    , m_currentDay(QDateTime::fromSecsSinceEpoch(CoreClock::nowSecs()))
    , m_selectedTime(QDateTime(m_currentDay.date(), QTime(0, 0, 0)))
{
    // Set before any child is built, so that a part which asks current() during construction
    // already finds the page.
    s_page = this;
    buildLayout();
    connectParts();
    // Brings the grid, time line and bottom area to their device-tab state by the same path a
    // click on the tab takes. It uses the parts directly, so it has to follow buildLayout.
    tabCurrentChanged(0);
    m_monitor->setSelectedWnd(1);
    m_timeLine->selectRow(1);

    m_busyMovie = new QMovie(QStringLiteral(":/busyWidget/loop"), QByteArray(), this);
    m_busyMovie->setScaledSize(QSize(100, 100));
    // The Tool flag makes the label a window of its own although the page owns it. It is therefore
    // placed in screen coordinates, and its application modality blocks input to the program's
    // other windows while it shows.
    m_busy = new QLabel(this, Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint | Qt::Tool);
    m_busy->setWindowModality(Qt::ApplicationModal);
    m_busy->setAttribute(Qt::WA_TranslucentBackground);
    new DrawnMask(m_busy);
    m_busy->setFixedSize(100, 100);
    m_busy->setMovie(m_busyMovie);
    m_busy->hide();

    m_progressTimer.setInterval(1000);
    connect(&m_progressTimer, &QTimer::timeout, this, &PlaybackWidget::onSlotPlayTimeUpdate);
    m_progressTimer.start();
    // Only the interval is set here: unlike the progress timer, this one runs just while the busy
    // indicator is up, started by showBusy and stopped by hideBusy.
    m_searchWatch.setInterval(1000);
    connect(&m_searchWatch, &QTimer::timeout, this, &PlaybackWidget::onSlotSearchWatch);
    m_lastPlayChangeMs = CoreClock::monotonicMs();
}

PlaybackWidget::~PlaybackWidget() = default;

PlaybackWidget *PlaybackWidget::current()
{
    return s_page.data();
}

void PlaybackWidget::buildLayout()
{
    auto *splitter = new QSplitter(Qt::Horizontal, this);
    splitter->setHandleWidth(5);

    auto *left = new QWidget(splitter);
    auto *leftLayout = new QVBoxLayout(left);
    leftLayout->setContentsMargins(0, 0, 0, 0);
    leftLayout->setSpacing(0);
    m_monitor = new RealTimeMonitor(left);
    m_monitor->setScreenNum(4);
    m_monitor->setPlaybackMode(1);
    m_monitor->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    auto *bottom = new QWidget(left);
    bottom->setFixedHeight(176);
    m_bottom = new QStackedLayout(bottom);
    m_bottom->setContentsMargins(0, 0, 0, 0);
    m_timeLine = new QVTimeLineWidget(bottom);
    m_timeLine->setFixedHeight(176);
    m_localInfo = new LocalInfoWidget(bottom);
    m_localInfo->setFixedHeight(176);
    // The order of these two calls gives the time line index 0 and the local file list index 1,
    // the numbers tabCurrentChanged passes to setCurrentIndex.
    m_bottom->addWidget(m_timeLine);
    m_bottom->addWidget(m_localInfo);
    leftLayout->addWidget(m_monitor);
    leftLayout->addWidget(bottom);

    m_tabs = new TabWidget(splitter);
    TextWidth::fixWidth(m_tabs, 230);
    m_devicePanel = new DeviceVideoWidget(m_tabs);
    // The local records' panel, with its own tree and calendar, is made when
    // its tab is first chosen: the page opens on the device records.
    m_localTab = new LazyPage([this](QWidget *parent) { return makeLocalPanel(parent); }, m_tabs->pageParent());
    // The order fixes the tab indexes: device records are 0 and local records 1. onDeviceTab and
    // tabCurrentChanged compare with the number 1, so a tab put in between would break both.
    m_tabs->addTab(m_devicePanel, tr("Device record"), QSize(113, 30));
    m_tabs->addTab(m_localTab, tr("Local record"), QSize(114, 30));

    splitter->addWidget(left);
    splitter->addWidget(m_tabs);
    // The 5-pixel gap stays visible, but a disabled handle cannot be dragged, so the user cannot
    // change the split.
    for (int i = 0; i < splitter->count(); ++i)
        splitter->handle(i)->setEnabled(false);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(splitter);
}

void PlaybackWidget::connectParts()
{
    connect(m_tabs, &TabWidget::currentChanged, this, &PlaybackWidget::tabCurrentChanged);
    connect(m_monitor, &RealTimeMonitor::wasSelected, this, &PlaybackWidget::onSlotWindowSelect);
    // The grid selects the window before the page reads it.
    connect(m_timeLine, &QVTimeLineWidget::rowSelected, m_monitor, &RealTimeMonitor::setSelectedWnd);
    // Qt calls the slots of a signal in the order they were connected, so this line has to stay
    // below the one before it.
    connect(m_timeLine, &QVTimeLineWidget::rowSelected, this, &PlaybackWidget::setSelectedRow);
    connect(m_timeLine, &QVTimeLineWidget::signalSelectNextDay, this, &PlaybackWidget::onSlotPageNextDay);
    connect(m_timeLine, &QVTimeLineWidget::signalSelectPrevDay, this, &PlaybackWidget::onSlotPagePrevDay);
    connect(m_devicePanel, &DeviceVideoWidget::onSignalSearchRecord, this, &PlaybackWidget::onSlotSearchRecord);
    connect(m_devicePanel, &DeviceVideoWidget::onSignalCutRecord, this, &PlaybackWidget::onSlotCutRecord);
    connect(m_devicePanel, &DeviceVideoWidget::onSignalDownRecord, this, &PlaybackWidget::onSlotDownRecord);
    connect(m_devicePanel, &DeviceVideoWidget::signalResetTimelineHistory, this,
            &PlaybackWidget::onSlotResetTimelineHistory);
    connect(m_devicePanel, &DeviceVideoWidget::currentSelectPlanviewId, this,
            &PlaybackWidget::onSlotCurrentSelectPlanviewId);
    connect(m_devicePanel, &DeviceVideoWidget::planviewDoubleClicked, this,
            &PlaybackWidget::onSlotPlanviewDoubleClicked);

    connect(m_monitor, &RealTimeMonitor::startPlayback, this, &PlaybackWidget::onSlotStartPlayback);
    connect(m_monitor, &RealTimeMonitor::stopPlayback, this, &PlaybackWidget::onSlotStopPlayback);
    connect(m_monitor, &RealTimeMonitor::pausePlayback, this, &PlaybackWidget::onSlotPausePlayback);
    connect(m_monitor, &RealTimeMonitor::playbackNormal, this, &PlaybackWidget::onSlotPlaybackNormal);
    // The bar's "previous" button steps forward, its "back" button backward.
    connect(m_monitor, &RealTimeMonitor::prevPlayback, this, &PlaybackWidget::onSlotNextPlayback);
    connect(m_monitor, &RealTimeMonitor::backPlayback, this, &PlaybackWidget::onSlotBackPlayback);
    connect(m_monitor, &RealTimeMonitor::speedAdd, this, &PlaybackWidget::onSlotSpeedAddPlayback);
    connect(m_monitor, &RealTimeMonitor::speedSub, this, &PlaybackWidget::onSlotSpeedSubPlayback);
    connect(m_monitor, &RealTimeMonitor::synchroPlayback, this, &PlaybackWidget::onSlotSynchPlayback);
    connect(m_monitor, &RealTimeMonitor::volumeChanged, this, &PlaybackWidget::onSlotVolumnChanged);
    connect(m_monitor, &RealTimeMonitor::stopAllPlayback, this, &PlaybackWidget::onSlotStopAllPlayback);
    connect(m_monitor, &RealTimeMonitor::closeWndVideo, this, &PlaybackWidget::closeWndVideoPlaying);
    connect(m_monitor, &RealTimeMonitor::progressSliderMoved, this, &PlaybackWidget::onSlotPlaySeekingFunc);
    connect(m_monitor, &RealTimeMonitor::signalScreenNumChanged, this, &PlaybackWidget::slotWndNumChanged);
    connect(this, &PlaybackWidget::signalRateChanged, m_monitor, &RealTimeMonitor::signalRateChanged);

    connect(CCommon::instance(), &CCommon::closeVolume, this, &PlaybackWidget::onSlotCloseSoundStatus);
    connect(CCommon::instance(), &CCommon::signalDeviceNotice, this, &PlaybackWidget::onSlotDeviceNotice);
    connect(CDevManager::instance(), &CDevManager::signalDeviceChange, this,
            &PlaybackWidget::onSlotHandleDeviceOffline);

    connect(m_timeLine, &QVTimeLineWidget::timeSelected, this, &PlaybackWidget::onSlotSelectedTime);
    connect(m_timeLine, &QVTimeLineWidget::signalCutTimeLine, this, &PlaybackWidget::onSlotCutTimeLine);
    connect(m_timeLine, &QVTimeLineWidget::signalMarkTimeMake, this, &PlaybackWidget::onSlotNewMarkTime);
    connect(this, &PlaybackWidget::refreshPlaybackRecord, m_timeLine, &QVTimeLineWidget::refreshTimeLineRecord);
    // The signal is overloaded, so qOverload has to name the form meant. A direct connection runs
    // the time line's reset before the emit returns, which resetWindowBindInfomation relies on
    // after it has freed segments.
    connect(this, qOverload<int>(&PlaybackWidget::resetTimeLineSearchLogInfo), m_timeLine,
            &QVTimeLineWidget::resetSearchLogInfo, Qt::DirectConnection);
    // The form without an argument is passed on as row 0, the same value resetWindowBindInfomation
    // sends when it clears all windows.
    connect(this, qOverload<>(&PlaybackWidget::resetTimeLineSearchLogInfo), m_timeLine,
            [this] { emit m_timeLine->resetSearchLogInfo(0); }, Qt::DirectConnection);
    connect(this, &PlaybackWidget::signalEnableCutTimeLine, m_timeLine, &QVTimeLineWidget::signalEnableCutTimeLine);
    connect(this, &PlaybackWidget::signalRefreshMarkInfo, m_timeLine, &QVTimeLineWidget::signalRefreshMarkInfo);
    connect(this, &PlaybackWidget::freshPlaybackButtonStatus, this,
            &PlaybackWidget::onSlotFreshPlaybackButtonStatus);

    connect(m_localInfo, &LocalInfoWidget::signalShowSelectFileInfo, this,
            &PlaybackWidget::onSlotShowSelectedFileInfo);
}

// Runs as the factory of the lazy tab, so these connections cannot be made in connectParts, where
// the panel is still null. m_localInfo is there by then, because buildLayout creates it before the
// tabs.
LocalVideoWidget *PlaybackWidget::makeLocalPanel(QWidget *parent)
{
    m_localPanel = new LocalVideoWidget(parent);
    connect(m_localPanel, &LocalVideoWidget::onSignalSearchRecord, this, &PlaybackWidget::onSlotSearchRecord);
    connect(m_localPanel, &LocalVideoWidget::signalShowVideoModel, this,
            &PlaybackWidget::onSlotShowPlayWidgetControlBar);
    connect(m_localPanel, &LocalVideoWidget::signalShowPhotoModel, this,
            &PlaybackWidget::onSlotHidePlayWidgetControlBar);
    connect(m_localPanel, &LocalVideoWidget::onSignalSaveRecord, m_localInfo, &LocalInfoWidget::onSlotSaveRecord);
    connect(m_localPanel, &LocalVideoWidget::onSignalDownRecord, m_localInfo,
            &LocalInfoWidget::onSlotDownloadRecord);
    connect(m_localInfo, &LocalInfoWidget::signalRefreshKeepFileList, m_localPanel,
            &LocalVideoWidget::onSlotRefreshKeepList);
    return m_localPanel;
}

LocalVideoWidget *PlaybackWidget::localPanel()
{
    // The first call to content() runs makeLocalPanel, which sets m_localPanel, so the member may
    // be read only afterwards. Code that merely hides or resets the panel tests m_localPanel
    // itself, to avoid building it for nothing.
    m_localTab->content();
    return m_localPanel;
}

// ---------------------------------------------------------------------------
// Helpers

bool PlaybackWidget::onDeviceTab() const
{
    return m_tabs->currentIndex() != 1;
}

int PlaybackWidget::playKind() const
{
    // The kind is the first argument of GetWindowPlayState: 1 asks about device playback, 2 about
    // local files.
    return onDeviceTab() ? 1 : 2;
}

PlaybackWidget::PlayState PlaybackWidget::playState(int kind, int hWnd, int initialStream) const
{
    PlayState s;
    s.stream = initialStream;
    // A handle below 1 means that the window has no native window, so nothing is asked. The state
    // then stays all zero, apart from stream, which keeps initialStream, and isOpen() is false.
    if (hWnd >= 1)
        CCommon::instance()->GetWindowPlayState(kind, hWnd, &s.playing, &s.paused, &s.third, &s.rate, &s.sound,
                                                &s.stream);
    return s;
}

int PlaybackWidget::selectedWindow() const
{
    return m_monitor->getSelectedWnd();
}

int PlaybackWidget::selectedHandle() const
{
    return m_monitor->getWndHwnd(selectedWindow());
}

void PlaybackWidget::setButtons(int playing, int paused, int third)
{
    m_monitor->setPlaybackBtnState(playing > 0, paused > 0, third > 0);
}

// Not playing, electronic zoom and sound off.
void PlaybackWidget::resetWindow(int window)
{
    // The lookup can give null, in which case the window is skipped; callers need not check the
    // number against the grid first.
    if (SingleScreen *screen = m_monitor->getSingleScreen(window)) {
        screen->setPlayState(0);
        screen->setPlaybackPlaying(false);
        screen->setElectronicZoom(false);
        screen->setAudioOn(false);
    }
}

void PlaybackWidget::clearBackgrounds()
{
    m_monitor->clearWndBackground();
}

void PlaybackWidget::showBusy()
{
    m_busyMovie->start();
    QRect area;
    // The indicator is centred on the main window, or on the primary screen while there is none.
    // For an area of 1920 by 1080 at the origin the centre is (959, 539), and the 100-pixel label
    // goes to (909, 489).
    if (QWidget *main = Theme::instance() ? Theme::instance()->mainWindow() : nullptr)
        area = main->frameGeometry();
    else if (QScreen *screen = QGuiApplication::primaryScreen())
        area = screen->geometry();
    m_busy->move(area.center() - QPoint(m_busy->width() / 2, m_busy->height() / 2));
    m_busy->show();
    // From here on onSlotSearchWatch is called once a second until hideBusy; calling showBusy
    // again restarts the current second.
    m_searchWatch.start();
}

void PlaybackWidget::hideBusy()
{
    m_busyMovie->stop();
    m_busy->hide();
    m_searchWatch.stop();
}

void PlaybackWidget::getWindowChannel(int *devId, int *channel, int window) const
{
    if (!m_results.hasBinding(window))
        return;
    const WindowBindInfo b = m_results.binding(window);
    if (devId)
        *devId = b.nDevId;
    if (channel)
        *channel = b.nChannel;
}

int PlaybackWidget::windowRecordCount(int window) const
{
    return m_results.windowRecordCount(window);
}

// ---------------------------------------------------------------------------
// Tabs, windows and rows

void PlaybackWidget::tabCurrentChanged(int index)
{
    bool show = true;
    // The index is tested first because localPanel() builds the panel: a switch to the device tab
    // must not create it. In photo mode all windows are stopped and the control bar is hidden.
    if (index == 1 && localPanel()->isPhotoMode() == LocalVideoWidget::kPhotoMode) {
        onSlotStopAllWndVideoPlaying();
        show = false;
    }
    m_monitor->setPlaybackCtrlVisible(show, index);
    m_devicePanel->hideCalendar();
    if (m_localPanel)
        m_localPanel->hideCalendar();
    clearBackgrounds();
    stopTabAllWndVideoPlaying();
    // This walks the windows of the current grid, so it comes before setScreenNum: with 9 windows
    // shown, notices are taken from 1 to 9, while after the change to 4 the windows 5 to 9 would
    // be passed over.
    resetWindowNoticeInfomation();
    m_monitor->setScreenNum(4);
    m_monitor->setSelectedWnd(1);
    m_timeLine->selectRow(1);
    m_monitor->setPlaybackSource(index);
    m_bottom->setCurrentIndex(index == 1 ? 1 : 0);
}

void PlaybackWidget::onSlotWindowSelect(int index)
{
    m_timeLine->selectRow(index);
    // These two follow the playback of the selected window. Without a fresh start the newly
    // selected one would be measured against the time of the one before.
    m_lastPlayTime = 0;
    m_lastPlayChangeMs = CoreClock::monotonicMs();
    // Read without making a native window: one that has none has never played.
    const PlayState s = playState(playKind(), m_monitor->existingWndHwnd(index));
    setButtons(s.playing, s.paused, s.third);
    m_monitor->onSlotSetPlayRate(s.rate);
}

void PlaybackWidget::setSelectedRow(int index)
{
    m_lastPlayTime = 0;
    m_lastPlayChangeMs = CoreClock::monotonicMs();
    // Rows of the time line stand for device recordings, so kind 1 is asked for whatever tab is
    // current, where onSlotWindowSelect uses playKind().
    const PlayState s = playState(1, m_monitor->existingWndHwnd(index));
    // A paused window counts as open too and has its progress brought up to date at once. For a
    // window with nothing open the line is hidden, or it would stay at the position of the
    // previous one.
    if (s.isOpen())
        progressStep();
    else
        m_timeLine->setPlayLineVisible(false);
    setButtons(s.playing, s.paused, s.third);
    m_monitor->onSlotSetPlayRate(s.rate);
    const QDate day = m_timeLine->currentDate();
    if (day.isValid())
        m_timeLine->setDateText(day.toString(QStringLiteral("yyyy-MM-dd")));
}

void PlaybackWidget::onSlotFreshPlaybackButtonStatus(long hwnd)
{
    if (hwnd < 1)
        return;
    const PlayState s = playState(playKind(), int(hwnd));
    // Here the buttons follow only on the local tab, while the rate goes out for both tabs.
    if (!onDeviceTab())
        setButtons(s.playing, s.paused, s.third);
    emit signalRateChanged(s.rate);
}

void PlaybackWidget::slotWndNumChanged(int count)
{
    // A grid of 4 gives flag 0 and one of 9 gives flag 1. Only bindings that exist now are
    // changed; a window bound later keeps the flag its binding brings along.
    m_results.setStreamFlags(count > 4 ? 1 : 0);
}

void PlaybackWidget::onSlotCurrentSelectPlanviewId(int viewId)
{
    PlanViewDatabase store;
    store.openDatabase();
    PlanViewDBInfo view;
    store.getPlanView(view, viewId);
    // The id is compared after the read to tell whether the view was really filled in. If it was
    // not, or if the view has no windows, the grid stays as it is.
    if (view.planviewId != viewId || view.wndNum <= 0)
        return;
    m_monitor->setScreenNum(view.wndNum);
    m_monitor->setSelectedWnd(1);
    m_timeLine->selectRow(1);
}

void PlaybackWidget::onSlotUpdatePlayWidget()
{
    m_monitor->updatePlayWidget();
}

void PlaybackWidget::onSlotTimeoutHideNoticeMessage()
{
    m_monitor->showWndNotice(selectedWindow(), 2, false);
}

void PlaybackWidget::onSlotHandleDeviceOffline(int devId, int state)
{
    if (state == 0)
        return;
    // The loop runs over a copy because the reset inside it works on m_results, and clearing the
    // bindings there would invalidate an iterator into the live map.
    const QList<WindowBindInfo> bindings = m_results.bindings().values();
    for (const WindowBindInfo &b : bindings) {
        int dev = 0;
        // The device is read from the result key rather than from nDevId, so a binding whose key
        // is not three numbers is passed over.
        if (!PlaybackResults::parseRecordKey(b.strKey, &dev, nullptr) || dev != devId)
            continue;
        if (onDeviceTab()) {
            resetWindow(b.nWindow);
            resetWindowBindInfomation(b.nWindow);
        }
        // The buttons show the state of the selected window alone, so they are cleared only when
        // that window is among the affected ones.
        if (m_monitor->getWndHwnd(b.nWindow) == selectedHandle())
            setButtons(0, 0, 0);
    }
}

// ---------------------------------------------------------------------------
// Resets

void PlaybackWidget::resetWindowBindInfomation()
{
    resetWindowBindInfomation(0);
}

void PlaybackWidget::resetWindowBindInfomation(int winId)
{
    // Zero or less means every window: segments, notices and bindings all go. The time line is
    // told last but still within this call, so any segment pointers it took from
    // refreshPlaybackRecord are not left with it until a later event.
    if (winId <= 0) {
        m_results.clearSegments();
        resetWindowNoticeInfomation();
        m_results.clearBindings();
        emit resetTimeLineSearchLogInfo(0);
        return;
    }
    if (!m_results.hasBinding(winId))
        return;
    // Only the segments go; the binding itself stays, so hasBinding remains true and
    // getWindowChannel still names the window's device and channel.
    m_results.removeKey(m_results.binding(winId).strKey);
    m_monitor->showWndNotice(winId, 2, false);
    emit resetTimeLineSearchLogInfo(winId);
}

void PlaybackWidget::resetWindowNoticeInfomation()
{
    // Windows are numbered from 1, so the last one equals the screen number. Type 2 with false is
    // the call this page uses to take a notice away.
    for (int w = 1; w <= m_monitor->getScreenNum(); ++w)
        m_monitor->showWndNotice(w, 2, false);
}

void PlaybackWidget::resetLocalSearchInfomation()
{
    m_localInfo->clearFileList();
}

void PlaybackWidget::onSlotResetTimelineHistory()
{
    // Playback stops while the segments and bindings are still in place; the reset after it
    // deletes both.
    onSlotStopAllWndVideoPlaying();
    resetWindowBindInfomation(0);
}

void PlaybackWidget::onSlotHandleNoticeMessage(int index, int type, int num)
{
    // The notice shows when num is 0 or less and is taken away otherwise: a search that found 3
    // records hides it.
    m_monitor->showWndNotice(index, type, num < 1);
}

void PlaybackWidget::onResetQueryObject(int devId, int chanId, int bitstream)
{
    CCommon::instance()->ClosePlayback(devId, chanId, bitstream);
}

void PlaybackWidget::onResetQueryObject(int devId, int chanId)
{
    onResetQueryObject(devId, chanId, 0);
}

void PlaybackWidget::resetPage(bool stopAll)
{
    // Dropping the count and hiding the indicator belong together: hideBusy also stops the search
    // watch, so no search is being timed once the page is reset.
    m_pendingSearches = 0;
    hideBusy();
    // Without stopAll the found segments, the bindings and the local file list survive, and the
    // rest of the function resets only the controls, the selection and the cut mode.
    if (stopAll) {
        onSlotStopAllWndVideoPlaying();
        resetWindowBindInfomation(0);
        m_localInfo->clearFileList();
        resetWindowNoticeInfomation();
    }
    clearBackgrounds();
    m_monitor->setScreenNum(4);
    m_monitor->setSelectedWnd(1);
    m_timeLine->selectRow(1);
    m_timeLine->resetZoom();
    m_monitor->onSlotSetPlayRate(0);
    setButtons(0, 0, 0);
    m_devicePanel->resetPanel();
    // A panel that was never opened has nothing to reset, and going through localPanel() would
    // build it here.
    if (m_localPanel)
        m_localPanel->resetPanel();
    m_cutMode = false;
    m_timeLine->setCutMode(false);
    m_localChannels.clear();
    m_monitor->updatePlayWidget();
}

// ---------------------------------------------------------------------------
// Events

void PlaybackWidget::closeEvent(QCloseEvent *event)
{
    m_progressTimer.stop();
    QWidget::closeEvent(event);
}

void PlaybackWidget::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    // An event that repeats the last size is ignored, which spares the grid a needless update.
    // m_lastSize starts as an invalid size, so the first real one gets through.
    if (event->size() != m_lastSize) {
        m_lastSize = event->size();
        m_monitor->updatePlayWidget();
    }
}
