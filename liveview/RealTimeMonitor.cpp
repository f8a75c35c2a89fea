/*
 * Hosts a video page: a stack showing either the grid or the TV-wall page, with a progress slider
 * and the control bar under it. The constructor wires these together, so requests from the bar go
 * to the grid or leave as signals of this class, while events from the grid come back to update
 * the bar. Many public methods simply hand on to the grid. Workspace switching, full screen and
 * polling depend on which of m_screen and m_tvWall is in the stack and visible, so stack
 * membership and visibility must change together. The TV-wall page, its bind table and the dialogs
 * are created later, when they are asked for.
 */
#include "RealTimeMonitor.h"

#include "AddViewWidget.h"
#include "CCommon.h"
#include "CustomSplitWidget.h"
#include "DEVICENOTICE.h"
#include "DecoderWndBindInfo.h"
#include "GlobalDataCenter.h"
#include "LiveViewLog.h"
#include "LogicMdlCode.h"
#include "PlayControlSlider.h"
#include "RealCtrlBar.h"
#include "TvWallSourceBindTable.h"
#include "TvWallViewScreen.h"
#include "ZMessageBox.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QStackedWidget>
#include <QVBoxLayout>

#include <cstring>

RealTimeMonitor::RealTimeMonitor(QWidget *parent)
    : QWidget(parent)
{
    m_layout = new QVBoxLayout(this);
    m_layout->setContentsMargins(1, 1, 1, 1);
    m_layout->setSpacing(0);
    m_screen = new RealTimeScreen(this);
    m_stack = new QStackedWidget(this);
    m_slider = new PlayControlSlider(this);
    m_slider->setRange(0, 100);
    m_bar = new RealCtrlBar(this);
    m_stack->addWidget(m_screen);
    m_stack->setCurrentWidget(m_screen);
    m_bar->setImageScalEnabled(false);
    m_bar->setFixedHeight(40);
    m_layout->addWidget(m_stack);
    m_layout->addWidget(m_slider);
    m_layout->addWidget(m_bar);
    // The slider stays hidden until setPlaybackCtrlVisible() asks for it, so a live page shows
    // just the grid and the bar.
    m_slider->hide();
    resize(800, 600);
    GlobalDataCenter::instance()->getAspect(m_aspectMode);

    connect(m_bar, &RealCtrlBar::signalCustomSplit, this, &RealTimeMonitor::onSlotCustomSplitScreenFunc);
    connect(m_bar, &RealCtrlBar::splitScreenSignal, this, &RealTimeMonitor::resetSplitWnd);
    connect(m_screen, &RealTimeScreen::fullScreenSignal, this, &RealTimeMonitor::monitorFullScreeSet);
    connect(m_bar, &RealCtrlBar::fullScreenClicked, this, &RealTimeMonitor::monitorFullScreeSet);
    connect(m_screen, &RealTimeScreen::escScreen, this, &RealTimeMonitor::escScreeSlot);
    connect(m_bar, &RealCtrlBar::addView, this, &RealTimeMonitor::addViewSlot);
    connect(m_screen, &RealTimeScreen::cancelBindSignal, this, &RealTimeMonitor::cancelBindSignal);
    connect(m_screen, &RealTimeScreen::dragPlaySignal, this, &RealTimeMonitor::dragPlaySignal);
    connect(m_screen, &RealTimeScreen::doublePlaySignal, this, &RealTimeMonitor::doublePlaySignal);
    // One selection has three effects, run in the order of these connections: outside listeners
    // are told, the bar puts its split chooser away, and the scale box takes on the state of the
    // selected window.
    connect(m_screen, &RealTimeScreen::wasSelected, this, &RealTimeMonitor::wasSelected);
    connect(m_screen, &RealTimeScreen::wasSelected, m_bar, &RealCtrlBar::setSelectWnd);
    connect(m_screen, &RealTimeScreen::wasSelected, this, &RealTimeMonitor::setImageScal);
    // Here a signal of this object serves as a command coming in: whoever emits play() has the
    // data routed to the visible workspace. signalPvplay, rightKeyPlay, showPTZ and selectChannel
    // work the same way but go to the grid.
    connect(this, &RealTimeMonitor::play, this, &RealTimeMonitor::onSlotDoubleClickedTreeToPlayFunc);
    connect(this, &RealTimeMonitor::signalPvplay, m_screen,
            [this](PLAYDATA data, bool record) { m_screen->playLinkedChannel(data, record); });
    // The answer travels back through the map reference in the signal. That works because sender
    // and receiver are the same object, so an emit from its own thread runs the slot before it
    // returns.
    connect(this, &RealTimeMonitor::signalGetPlayState, this, &RealTimeMonitor::onSlotGetPlayState);
    connect(m_slider, &PlayControlSlider::sliderMoved, this, &RealTimeMonitor::progressSliderMoved);
    connect(m_bar, &RealCtrlBar::startPlayback, this, &RealTimeMonitor::startPlayback);
    connect(m_bar, &RealCtrlBar::stopPlayback, this, &RealTimeMonitor::stopPlayback);
    connect(m_bar, &RealCtrlBar::pausePlayback, this, &RealTimeMonitor::pausePlayback);
    connect(m_bar, &RealCtrlBar::playbackNormal, this, &RealTimeMonitor::playbackNormal);
    connect(m_bar, &RealCtrlBar::prevPlayback, this, &RealTimeMonitor::prevPlayback);
    connect(m_bar, &RealCtrlBar::backPlayback, this, &RealTimeMonitor::backPlayback);
    connect(m_bar, &RealCtrlBar::speedAdd, this, &RealTimeMonitor::speedAdd);
    connect(m_bar, &RealCtrlBar::speedSub, this, &RealTimeMonitor::speedSub);
    connect(m_bar, &RealCtrlBar::synchroPlayback, this, &RealTimeMonitor::synchroPlayback);
    connect(m_bar, &RealCtrlBar::stopAllPlayback, this, &RealTimeMonitor::stopAllPlayback);
    connect(m_bar, &RealCtrlBar::volumeChanged, this, &RealTimeMonitor::volumeChanged);
    connect(this, &RealTimeMonitor::signalRateChanged, m_bar, &RealCtrlBar::onSlotRateChanged);
    connect(m_bar, &RealCtrlBar::changeImgScal, m_screen, &RealTimeScreen::changeImgScalSlot);
    connect(CCommon::instance(), &CCommon::signalDeviceNotice, this, &RealTimeMonitor::reciveDeviceNoticeSlot);
    connect(this, &RealTimeMonitor::rightKeyPlay, m_screen, &RealTimeScreen::rightKeyPlaySlot);
    // Polling makes a round trip: the click is passed on as a request, and the grid's status
    // signal then sets the bar's button and is relayed outwards as pollingSignal.
    connect(m_bar, &RealCtrlBar::pollingClicked, this, &RealTimeMonitor::onSlotDealwithPollingSignalFunc);
    connect(m_screen, &RealTimeScreen::signalUpdatePollingStatus, m_bar, &RealCtrlBar::setPollingStatus);
    connect(m_screen, &RealTimeScreen::signalUpdatePollingStatus, this, &RealTimeMonitor::pollingSignal);
    connect(m_screen, &RealTimeScreen::showRealCtrlBar, this, &RealTimeMonitor::showRealCtrlBarSlot);
    connect(m_screen, &RealTimeScreen::hideRealCtrlBar, this, &RealTimeMonitor::hideRealCtrlBarSlot);
    connect(m_bar, &RealCtrlBar::signalAreaSwitch, this, [this](int area) { switchArea(area); });
    connect(m_screen, &RealTimeScreen::isPlayingMsg, this, &RealTimeMonitor::isPlayingMsg);
    connect(m_screen, &RealTimeScreen::presetPointMsg, this, &RealTimeMonitor::presetPointMsg);
    connect(m_screen, &RealTimeScreen::liveChannelOpened, this, &RealTimeMonitor::liveChannelOpened);
    connect(m_screen, &RealTimeScreen::closeWndVideo, this, &RealTimeMonitor::closeWndVideo);
    connect(m_screen, &RealTimeScreen::signalScreenNumChanged, this, &RealTimeMonitor::signalScreenNumChanged);
    connect(this, &RealTimeMonitor::showPTZ, m_screen, &RealTimeScreen::showPTZSlot);
    connect(this, &RealTimeMonitor::selectChannel, m_screen, &RealTimeScreen::selectChannelSlot);
}

// Creates the table on first use and adds it below the control bar. It starts hidden, so a caller
// that only fills it does not change the page's look; signalSwitchDetail of the TV-wall page shows
// it.
TvWallSourceBindTable *RealTimeMonitor::bindTable()
{
    if (!m_bindTable) {
        m_bindTable = new TvWallSourceBindTable(this);
        m_bindTable->setFixedHeight(122);
        m_bindTable->hide();
        m_layout->addWidget(m_bindTable);
    }
    return m_bindTable;
}

// These three dialogs are created without a parent, so Qt's object tree will not delete them along
// with the page.
RealTimeMonitor::~RealTimeMonitor()
{
    delete m_customSplit;
    delete m_addViewDialog;
    delete m_tvWallViewDialog;
}

// --- the grid's windows --------------------------------------------------------------

SingleScreen *RealTimeMonitor::getSingleScreen(int windowNumber) const
{
    return m_screen->getSingleScreen(windowNumber);
}

// Window numbers start at 1, so an index of 0 or below means that no window has this handle, and
// the caller gets null.
SingleScreen *RealTimeMonitor::getSingleScreenByHwnd(int handle) const
{
    const int n = m_screen->getWndIndexByHwnd(handle);
    return n > 0 ? m_screen->getSingleScreen(n) : nullptr;
}

// Zero or a negative number stands for the selected window.
SingleScreen *RealTimeMonitor::getScreenOrSelected(int n) const
{
    return m_screen->getSingleScreen(n <= 0 ? m_screen->getSelectedWnd() : n);
}

int RealTimeMonitor::getScreenNum() const
{
    // Answers 4 when there is no grid to ask.
    return m_screen ? m_screen->getScreenNum() : 4;
}

void RealTimeMonitor::setScreenNum(int count)
{
    m_screen->setScreenNum(count);
}

// The selection is read before the split changes and set again afterwards, so a new layout does
// not lose it. The old number is passed on even if it exceeds the new count, such as window 9
// after a change to 4 windows, and selectWnd() has to deal with that.
void RealTimeMonitor::resetSplitWnd(int count)
{
    const int selected = m_screen->getSelectedWnd();
    m_screen->setScreenNum(count);
    m_screen->selectWnd(selected);
}

void RealTimeMonitor::setSelectedWnd(int index)
{
    // The window must exist before it can be selected. With 4 windows and index 9, the split is
    // first set to 9 and then window 9 is selected.
    if (index > m_screen->getScreenNum())
        m_screen->setScreenNum(index);
    m_screen->selectWnd(index);
}

int RealTimeMonitor::getSelectedWnd() const
{
    return m_screen->getSelectedWnd();
}

int RealTimeMonitor::getWndHwnd(int n) const
{
    return m_screen->getWndHwnd(n);
}

int RealTimeMonitor::existingWndHwnd(int n) const
{
    return m_screen->existingWndHwnd(n);
}

int RealTimeMonitor::getWndIndexByHwnd(int handle) const
{
    return m_screen->getWndIndexByHwnd(handle);
}

void RealTimeMonitor::closeAllVideo()
{
    m_screen->closeAllVideoSlot();
    m_screen->selectWnd(1);
}

void RealTimeMonitor::onSlotPlaydata(PLAYDATA data, bool fromDrop)
{
    m_screen->onSlotPlaydata(data, fromDrop);
}

void RealTimeMonitor::playVedio(PLAYDATA data)
{
    m_screen->doubleClickPlaySlot(data);
}

void RealTimeMonitor::onSlotApplyCustomWndSplitFunc(const WndSplit &split)
{
    m_screen->onSlotApplyCustomWndSplitFunc(split);
}

void RealTimeMonitor::setWndBindMap(const QMap<int, QList<PLAYDATA>> &map)
{
    m_screen->setBindMap(map);
}

void RealTimeMonitor::filterWndBindByTvScreen(int screenKey)
{
    m_screen->filterWndBindByTvScreen(screenKey);
}

void RealTimeMonitor::onSlotGetPlayState(int nDevId, int nWayNum, QMap<int, E_CHANNEL_STATE> &mapState)
{
    m_screen->getPlayState(nDevId, nWayNum, mapState);
}

void RealTimeMonitor::dropTextAtPos(const QString &text, int x, int y)
{
    m_screen->playDragTextAt(text, QPoint(x, y));
}

void RealTimeMonitor::onSlotPauseScreenShot(int index, bool capture)
{
    m_screen->onSlotPauseScreenShot(index, capture);
}

void RealTimeMonitor::onSlotPauseScreenShot(int index)
{
    // The short form asks for no capture.
    m_screen->onSlotPauseScreenShot(index, false);
}

bool RealTimeMonitor::isTalkbackOn() const
{
    return m_screen->isTalkbackOn();
}

void RealTimeMonitor::clearWndBackground()
{
    for (SingleScreen *w : m_screen->windows())
        w->setBackgroundPicture(QString());
}

// --- the host's mode --------------------------------------------------------------------

void RealTimeMonitor::setMonitorId(int id)
{
    m_monitorId = id;
    m_screen->setMonitorId(id);
}

// Only page 1 gets the TV-wall page; other pages lose the video wall entry from the bar. The wall
// is built hidden and outside the stack, and switchArea() puts it in when the user goes there.
void RealTimeMonitor::setPageIndex(int index)
{
    m_screen->setPageNumber(index);
    m_pageIndex = index;
    if (index != 1) {
        m_bar->removeVideoWallEntry();
        return;
    }
    // A second call for page 1 must stop here, or another wall would be created and its signals
    // connected on top of the first.
    if (m_tvWall)
        return;
    m_tvWall = new TvWallViewScreen(this);
    m_tvWall->hide();
    connect(m_tvWall, &TvWallViewScreen::pollingSignal, this, &RealTimeMonitor::onSlotDealwithPollingSignalFunc);
    connect(m_tvWall, &TvWallViewScreen::signalBack, this, [this] { returnFromTvWall(); });
    connect(m_tvWall, &TvWallViewScreen::signalSyncListTable, this, &RealTimeMonitor::onSlotSynchronizeVideoBind);
    // Hiding the details must not create the table just to hide it, so bindTable() is called for
    // false only when the table already exists.
    connect(m_tvWall, &TvWallViewScreen::signalSwitchDetail, this, [this](bool shown) {
        if (shown || m_bindTable)
            bindTable()->setVisible(shown);
    });
    connect(m_tvWall, &TvWallViewScreen::signalAskViewName, this, &RealTimeMonitor::askTvWallViewName);
}

// Asks for a name without blocking: show() returns at once and the entered name goes straight to
// the wall's slot, not through addNewPlanViewSlot() and its checks. The pointer is kept because
// the dialog has no parent to delete it.
void RealTimeMonitor::askTvWallViewName(const QString &proposedName)
{
    auto *dialog = new AddViewWidget;
    // Titled as the tool bar's button that opens it.
    dialog->setWindowTitle(QCoreApplication::translate("PoorCtrBar", "save view"));
    dialog->setWindowModality(Qt::ApplicationModal);
    connect(dialog, &AddViewWidget::addNewPlanViewSignal, m_tvWall, &TvWallViewScreen::onSlotAddPlanViewFunc);
    dialog->setViewName(proposedName);
    dialog->focusNameEdit();
    dialog->show();
    m_tvWallViewDialog = dialog;
}

bool RealTimeMonitor::isTvWallViewVisible() const
{
    return m_tvWall && m_tvWall->isVisible();
}

// Removes the bar and the grid's menu and control bar. The flag is needed as well, since
// showRealCtrlBarSlot() would otherwise bring the bar back when the grid asks for it.
void RealTimeMonitor::setSimpleMode()
{
    m_screen->setContextMenuEnabled(false);
    m_screen->setCtrlBarEnabled(false);
    m_bar->hide();
    m_simpleMode = true;
}

void RealTimeMonitor::setPlanViewEditMode()
{
    m_bar->hideLiveTools();
    m_screen->setBindMode(true);
}

// The bar switches to its playback look for any value, whereas the grid is told only whether the
// value differs from 0.
void RealTimeMonitor::setPlaybackMode(int playbackMode)
{
    m_bar->setPlaybackMode();
    m_screen->setPlaybackGrid(playbackMode != 0);
}

void RealTimeMonitor::setPlaybackBtnState(bool playing, bool paused, bool stepping)
{
    m_bar->setPlaybackState(playing, paused, stepping);
    m_bar->markPlayStateReported();
}

// Source 0 shows the buttons for device records and 1 those for local files; any other value
// leaves the bar as it is.
void RealTimeMonitor::setPlaybackSource(int source)
{
    if (source == 0)
        m_bar->showDeviceRecordButtons();
    else if (source == 1)
        m_bar->showLocalFileButtons();
}

// The bar takes a hidden state, so show is inverted: true becomes 0 and false becomes 1. The
// slider needs both conditions: with show true and slider 0 the buttons appear without it, and
// with show false it is hidden whatever slider says.
void RealTimeMonitor::setPlaybackCtrlVisible(bool show, int slider)
{
    m_bar->setPlaybackCtrlHidden(show ? 0 : 1);
    m_screen->setBarPlaybackLayout(!show);
    m_slider->setVisible(show && slider > 0);
}

void RealTimeMonitor::setWndPlaybackInfo(int n, int devId, int wayNum, int streamFlag)
{
    m_screen->setWndPlaybackInfo(n, devId, wayNum, streamFlag);
}

void RealTimeMonitor::showWndNotice(int n, int kind, bool show)
{
    m_screen->showWndNotice(n, kind, show);
}

void RealTimeMonitor::setProgressValue(int value)
{
    m_slider->setValue(value);
}

// Formats seconds as hours, minutes and seconds with at least two digits each. 3725 gives 1 hour,
// 125 / 60 = 2 minutes and 5 seconds, so "01:02:05". Hours do not wrap at a day: 360000 becomes
// "100:00:00".
QString RealTimeMonitor::timeText(int seconds)
{
    return QStringLiteral("%1:%2:%3")
        .arg(seconds / 3600, 2, 10, QLatin1Char('0'))
        .arg(seconds % 3600 / 60, 2, 10, QLatin1Char('0'))
        .arg(seconds % 60, 2, 10, QLatin1Char('0'));
}

void RealTimeMonitor::setPlayTimeText(int seconds)
{
    m_slider->setCurrentTimeText(timeText(seconds));
}

void RealTimeMonitor::setTotalTimeText(int seconds)
{
    m_slider->setEndTimeText(timeText(seconds));
}

void RealTimeMonitor::onSlotSetPlayRate(int rate)
{
    m_bar->onSlotRateChanged(rate);
}

// Remembers the plan view that a later polling request on the TV wall will load, and passes it to
// the wall if there is one. Replacing a real selection with none is logged, because polling then
// starts without a stored plan view.
void RealTimeMonitor::setCurrentSelectPlanviewId(int id)
{
    if (id <= 0 && m_currentPlanViewId > 0)
        qCDebug(lcLiveView) << "the selected plan view" << m_currentPlanViewId << "is replaced by" << id;
    m_currentPlanViewId = id;
    if (m_tvWall)
        m_tvWall->setCurrentSelectPlanviewId(id);
}

bool RealTimeMonitor::isPolling() const
{
    return m_screen->isPolling();
}

void RealTimeMonitor::setPolling(bool polling)
{
    m_screen->setPolling(polling);
}

int RealTimeMonitor::getPollingPlanViewId() const
{
    return m_screen->getPollingPlanViewId();
}

void RealTimeMonitor::setPollingPlanViewId(int id)
{
    m_screen->setPollingPlanViewId(id);
}

void RealTimeMonitor::setPollingStatus(bool running)
{
    m_bar->setPollingStatus(running);
}

bool RealTimeMonitor::pollingStatus() const
{
    return m_bar->isPolling();
}

void RealTimeMonitor::applyAspectMode()
{
    // The setting may have changed since the page was built.
    GlobalDataCenter::instance()->getAspect(m_aspectMode);
    m_screen->setAspectMode(m_aspectMode);
    m_screen->applyAspectMode();
    // The box comes last because a changed entry emits changeImgScal, which is connected to the
    // grid; by then the grid already has the new mode.
    m_bar->setImageScalIndex(m_aspectMode);
}

// --- routing, notices and picture scale -------------------------------------------------

void RealTimeMonitor::onSlotDoubleClickedTreeToPlayFunc(PLAYDATA data)
{
    // The data goes to the workspace on view, the grid being asked first. If neither is visible,
    // the request is dropped.
    if (m_screen->isVisible())
        m_screen->doubleClickPlaySlot(data);
    else if (m_tvWall && m_tvWall->isVisible())
        m_tvWall->onSlotDoubleClickedPlayVideoFunc(data);
}

// Keeps the scale box usable only while there is a picture to scale. The pointer arrives untyped
// and must refer to a DEVICENOTICE, as it is cast without a check.
void RealTimeMonitor::reciveDeviceNoticeSlot(void *p)
{
    if (!p)
        return;
    AddRefHolder<DEVICENOTICE> notice(static_cast<DEVICENOTICE *>(p));
    // Notices come through one shared signal, so those for other windows are ignored; the box
    // describes a single window.
    if (notice->nWindow != m_screen->getWndHwnd(0))
        return;
    switch (notice->nKind) {
    case LM_REALPLAY_START:
    case LM_PLAYBACK_START:
        // A start that did not succeed disables the box, since there is then no picture to scale.
        m_bar->setImageScalEnabled(notice->nResult == 1);
        break;
    case LM_REALPLAY_STOP:
    case LM_PLAYBACK_STOP:
        // A failed stop changes nothing, as the picture may still be running.
        if (notice->nResult == 1)
            m_bar->setImageScalEnabled(false);
        break;
    default:
        break;
    }
}

// Brings the scale box in line with window n, or with the selected window when n is 0 or below.
// Without such a window the box stays untouched.
void RealTimeMonitor::setImageScal(int n)
{
    const SingleScreen *w = m_screen->getSingleScreen(n <= 0 ? m_screen->getSelectedWnd() : n);
    if (!w)
        return;
    m_bar->setImageScalEnabled(w->isPlaying());
    // The order must match the entries of the bar's scale box, because the position found here is
    // used as the entry index: "16:09" is at 2, so entry 2 is chosen. A code not in the list gives
    // -1 and leaves the box on its present entry.
    static const QStringList codes{QStringLiteral("01:01"), QStringLiteral("00:00"), QStringLiteral("16:09"),
                                   QStringLiteral("04:03")};
    const int index = codes.indexOf(w->getImgScal());
    if (index >= 0)
        m_bar->setImageScalIndex(index);
}

// --- full screen ------------------------------------------------------------------------

QWidget *RealTimeMonitor::pageBehind() const
{
    // On a docked live page: splitter, page container, page frame and the
    // main window's page stack.
    QWidget *ancestor = parentWidget();
    // The first parent is the splitter; three more steps lead to the page container, the page
    // frame and the page stack. If the chain of parents is shorter, the result is null and the
    // callers skip hiding or showing. Another widget level in between would need another step
    // here.
    for (int i = 0; i < 3 && ancestor; ++i)
        ancestor = ancestor->parentWidget();
    return ancestor;
}

// Toggles full screen, using the grid's own state to tell which way to go. The page behind is
// hidden on the way in and shown again last on the way out, after the grid is back in its place.
void RealTimeMonitor::monitorFullScreeSet()
{
    if (!m_screen->isGridFullScreen()) {
        if (QWidget *behind = pageBehind())
            behind->hide();
        // The grid has to leave the stack before it can fill the screen. removeWidget() does not
        // delete it, so the other branch can add the same object again.
        m_stack->removeWidget(m_screen);
        m_screen->enterFullScreen();
        m_bar->enterFullScreen();
    } else {
        m_stack->addWidget(m_screen);
        m_stack->setCurrentWidget(m_screen);
        m_screen->quitFullScreen();
        m_bar->exitFullScreen();
        if (QWidget *behind = pageBehind())
            behind->show();
    }
    // hideRealCtrlBarSlot() may have taken the keyboard for the grid, and a grab left over after
    // the switch would keep keys from other widgets.
    m_screen->releaseKeyboard();
}

void RealTimeMonitor::escScreeSlot()
{
    // Escape only leaves full screen. Without this test the toggle would enter it from the normal
    // view.
    if (m_screen->isGridFullScreen())
        monitorFullScreeSet();
}

void RealTimeMonitor::hideRealCtrlBarSlot()
{
    // Without a visible bar there is nothing to hide, and the keyboard is not grabbed a second
    // time.
    if (!m_bar->isVisible())
        return;
    m_bar->hide();
    // Escape reaches the grid while the bar is away.
    m_screen->grabKeyboard();
}

// Undoes hideRealCtrlBarSlot(), including the keyboard grab. isHidden() is true for a bar that was
// itself hidden, not for one out of sight merely because a parent is hidden. In simple mode the
// bar stays away.
void RealTimeMonitor::showRealCtrlBarSlot()
{
    if (!m_bar->isHidden() || m_simpleMode)
        return;
    m_bar->show();
    m_screen->releaseKeyboard();
}

void RealTimeMonitor::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Escape)
        escScreeSlot();
    // Accepted whatever the key, so a key press that gets here does not travel on to the parent
    // widget.
    event->accept();
}

// --- workspace: the grid or the TV-wall scene page ---------------------------------------

void RealTimeMonitor::switchArea(int area)
{
    // Full screen takes the grid out of the stack, so it is ended first; the steps below then
    // start from a normal page.
    if (m_screen->isGridFullScreen())
        monitorFullScreeSet();
    // Area 1 needs page 1 and an existing wall. If either is missing, the workspace stays as it
    // is, though full screen has already been left.
    if (area == 1 && m_pageIndex == 1 && m_tvWall) {
        m_bar->hide();
        m_tvWall->onSlotRefreshTvWallStatusFunc();
        m_tvWall->setWorkspaceState(1);
        // The test keeps a page that is already in the stack from being added again. The wall
        // becomes current before the grid is removed, so the stack does not have to pick another
        // page in between.
        if (m_stack->indexOf(m_tvWall) < 0)
            m_stack->addWidget(m_tvWall);
        m_stack->setCurrentWidget(m_tvWall);
        m_tvWall->show();
        m_stack->removeWidget(m_screen);
        m_screen->hide();
    } else if (area == 0) {
        // The same exchange in the other direction. The wall may not exist, since it is built for
        // page 1 alone, hence the test before it is removed.
        if (m_stack->indexOf(m_screen) < 0)
            m_stack->addWidget(m_screen);
        m_stack->setCurrentWidget(m_screen);
        m_screen->show();
        if (m_tvWall) {
            m_stack->removeWidget(m_tvWall);
            m_tvWall->hide();
        }
    }
}

// Answers the wall's back signal. It brings the grid back and also shows the bar, which
// switchArea() hid on the way to the wall.
void RealTimeMonitor::returnFromTvWall()
{
    m_stack->removeWidget(m_tvWall);
    m_tvWall->hide();
    if (m_stack->indexOf(m_screen) < 0)
        m_stack->addWidget(m_screen);
    m_stack->setCurrentWidget(m_screen);
    m_screen->show();
    m_bar->show();
}

// Copies the bindings of the wall's selected screen into the table, through a temporary record
// owned by this method.
void RealTimeMonitor::onSlotSynchronizeVideoBind()
{
    if (!m_tvWall)
        return;
    auto *bind = new DecoderWndBindInfo();
    m_tvWall->getSelectedScreenBind(bind);
    // The record is cleared and deleted right after this call, so the table must take over what it
    // needs before setBindData() returns and must not keep the pointer.
    bindTable()->setBindData(bind);
    // The record names devices with their passwords.
    std::memset(static_cast<void *>(bind), 0, sizeof(DecoderWndBindInfo));
    delete bind;
}

// --- polling ------------------------------------------------------------------------------

void RealTimeMonitor::onSlotDealwithPollingSignalFunc(bool on)
{
    // sender() names the emitting object only while a signal is being delivered; in a plain call
    // it is null, and visibility alone decides the route.
    QObject *from = sender();
    // A click on the bar, or any request while the grid is visible, concerns the grid, so it is
    // passed outwards as pollingSignal and the wall is left alone.
    if (from == m_bar || m_screen->isVisible()) {
        emit pollingSignal(on);
        return;
    }
    // From here on the wall is meant. A request from some other sender counts only while the wall
    // is visible.
    if (!m_tvWall || (from != m_tvWall && !m_tvWall->isVisible()))
        return;
    PlanViewDBInfo planView;
    // The plan view is read from the database just for a start with a valid selection. A stop, or
    // a start without a selection, gives the wall a default record along with the on flag.
    if (on && m_currentPlanViewId > 0) {
        m_planViewDb.openDatabase();
        m_planViewDb.getPlanView(planView, m_currentPlanViewId);
        m_planViewDb.close();
    }
    m_tvWall->startNvdViewPlanRolling(planView, on);
}

// --- custom split and "Save Viewer" --------------------------------------------------------

void RealTimeMonitor::onSlotCustomSplitScreenFunc()
{
    int row = 0;
    // The dialog is built anew each time, and the row that was current in the old one is carried
    // over so the user returns to the same entry. The first opening uses row 0. The old dialog is
    // disconnected before its deletion so it can no longer apply a split.
    if (m_customSplit) {
        row = m_customSplit->currentIndex();
        disconnect(m_customSplit, &CustomSplitWidget::signalApplyWndSplit, this,
                   &RealTimeMonitor::onSlotApplyCustomWndSplitFunc);
        delete m_customSplit;
    }
    m_customSplit = new CustomSplitWidget;
    m_customSplit->setFixedSize(580, 420);
    connect(m_customSplit, &CustomSplitWidget::signalApplyWndSplit, this,
            &RealTimeMonitor::onSlotApplyCustomWndSplitFunc);
    m_customSplit->setPage(m_monitorId);
    m_customSplit->openAt(row);
    m_customSplit->show();
}

void RealTimeMonitor::addViewSlot()
{
    auto *dialog = new AddViewWidget;
    // Titled as the tool bar's button that opens it.
    dialog->setWindowTitle(QCoreApplication::translate("PoorCtrBar", "save view"));
    dialog->setWindowModality(Qt::ApplicationModal);
    // The name returns through addNewPlanViewSlot(), which checks it. This method has long
    // finished by then, because show() does not wait for the user.
    connect(dialog, &AddViewWidget::addNewPlanViewSignal, this,
            [this](const QString &name) { addNewPlanViewSlot(name); });
    // The number only shapes a suggested name and is padded to five digits: 7 gives the ending
    // "00007". The user can replace the name, and the grid is not given this number when the view
    // is saved.
    const int next = CCommon::instance()->NewPlanViewId();
    dialog->setViewName(tr("View Plan_") + QStringLiteral("%1").arg(next, 5, 10, QLatin1Char('0')));
    dialog->focusNameEdit();
    dialog->show();
    m_addViewDialog = dialog;
}

void RealTimeMonitor::addNewPlanViewSlot(QString planName)
{
    // The checks run from the name to the content: empty name, name already taken, nothing
    // playing. The first that fails shows its message and ends the attempt before anything is
    // saved.
    if (planName.isEmpty()) {
        ZMessageBox::showMessage(tr("The view name can't be empty,\n please input again!"), ZMessageBox::Ok);
        return;
    }
    PlanViewDBInfo existing;
    if (CCommon::instance()->FindPlanViewByName(planName, &existing)) {
        ZMessageBox::showMessage(tr("The view name is repeated,\n please input again!"), ZMessageBox::Ok);
        return;
    }
    if (!m_screen->isAnyPlaying()) {
        ZMessageBox::showMessage(tr("The planview does not bind any data !"), ZMessageBox::Ok);
        return;
    }
    // A negative result means the view was not stored. Success shows no message here.
    if (m_screen->addNewPlanView(planName) < 0)
        ZMessageBox::showMessage(tr("The view could not be saved, please try again!"), ZMessageBox::Ok);
}
