// The live pages' plan views and tours, drops onto the main window, and the
// title bar's logout, close, lock and help.

#include "MainWindow.h"

#include "CCommon.h"
#include "CoreText.h"
#include "EventDealwithMainWidget.h"
#include "GlobalDataCenter.h"
#include "LivePage.h"
#include "LiveTours.h"
#include "LogDBInfo.h"
#include "LoginConfig.h"
#include "PlanConfigWidget.h"
#include "RealMonitorWidget.h"
#include "SingleInstanceGuard.h"
#include "lockscreen.h"
#include "SqlLogDatabase.h"
#include "ZMessageBox.h"

#include <QApplication>
#include <QDateTime>
#include <QDesktopServices>
#include <QDir>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileInfo>
#include <QMimeData>
#include <QUrl>

#include <utility>

namespace {
const QString kDragText = QStringLiteral("Drag-text");
const QString kPlanViewText = QStringLiteral("PlanView-text");
}

// A stored plan view sets the page's grid; an unknown id leaves the grid as
// it is rather than asking for a grid of -1 windows.
void MainWindow::applyPlanViewLayout(LivePage *live, int planViewId)
{
    int wndNum = -1;
    int customSplitId = 0;
    if (!m_tours->readPlanView(planViewId, wndNum, customSplitId))
        return;
    // A split id of 0 or less means a plain grid of wndNum windows; a positive one names a custom
    // split, which is applied together with the plan view's id.
    if (customSplitId <= 0)
        live->setScreenNum(wndNum);
    else
        live->applyCustomSplit(planViewId, customSplitId);
}

// Replaces what page n shows with the tour named in text. The page number must be 1 to 4, since it
// indexes m_live unchecked. m_tours takes the same page counted from 0 in playPlanView and
// stopPlanView, but from 1 in setWindowPollingHold.
void MainWindow::playPlanView(int n, const QString &text)
{
    // The text must end in 3, and its first six characters are the id: "0000123" gives the id 12.
    // Text that is empty or ends otherwise is ignored.
    if (text.isEmpty() || text.right(1).toInt() != 3)
        return;
    const int id = text.left(6).toInt();
    LivePage *live = m_live[n - 1];
    // While page 1 shows the TV wall, the wall gets the id and none of the steps below run.
    if (n == 1 && live->isTvWallViewVisible()) {
        live->onSlotDoubleClickedRunPlanviewFunc(id);
        return;
    }
    // A tour already set on the page is wound down first, and its window switches are reset: each
    // window's tour goes on and its hold goes back to 0. Windows count from 1.
    if (live->getPollingPlanViewId() > 0) {
        for (int i = 1; i <= live->getScreenNum(); ++i) {
            live->setWindowTourEnabled(i, true);
            m_tours->setWindowPollingHold(n, i, 0);
        }
        live->setPollingStatus(false);
        live->setPolling(false);
        m_tours->stopPlanView(n - 1);
    }
    live->closeAllVideo();
    live->setPollingStatus(true);
    live->setPolling(true);
    applyPlanViewLayout(live, id);
    // Set after closeAllVideo, since closing the windows can clear the page's plan view, as
    // deviceChangeSlot notes.
    live->setPollingPlanViewId(id);
    m_tours->playPlanView(id, n - 1);
}

void MainWindow::playPlanView1Slot(const QString &text) { playPlanView(1, text); }
void MainWindow::playPlanView2Slot(const QString &text) { playPlanView(2, text); }
void MainWindow::playPlanView3Slot(const QString &text) { playPlanView(3, text); }
void MainWindow::playPlanView4Slot(const QString &text) { playPlanView(4, text); }

// The page comes from the caller here, so it is checked before it becomes an index: 0 would read
// m_live[-1].
void MainWindow::onSlotPlayPlanViewFunc(int page, const QString &text)
{
    if (page >= 1 && page <= 4)
        playPlanView(page, text);
}

// Switches page n's tour on with the plan view selected there, or off. Switching off does not
// close the windows' video, unlike stopTour.
void MainWindow::pollingReal(int n, bool on)
{
    LivePage *live = m_live[n - 1];
    if (on) {
        live->closeAllVideo();
        const int id = live->getCurrentSelectPlanviewId();
        if (id < 1) {
            live->setPollingStatus(false);
            ZMessageBox::showMessage(tr("Please select a planview!"), ZMessageBox::Ok,
                                     tr("No selected view!"));
            return;
        }
        applyPlanViewLayout(live, id);
        live->setPollingPlanViewId(id);
        m_tours->playPlanView(id, n - 1);
        live->setPolling(true);
        live->setPollingStatus(true);
        return;
    }
    if (live->getPollingPlanViewId() < 1)
        return;
    live->setPollingPlanViewId(0);
    m_tours->stopPlanView(n - 1);
    live->setPolling(false);
}

void MainWindow::pollingReal1Slot(bool on) { pollingReal(1, on); }
void MainWindow::pollingReal2Slot(bool on) { pollingReal(2, on); }
void MainWindow::pollingReal3Slot(bool on) { pollingReal(3, on); }
void MainWindow::pollingReal4Slot(bool on) { pollingReal(4, on); }

// Ends the tour on page n, 1 to 4, and empties the page. Unlike pollingReal(n, false), it does not
// ask whether a plan view is set, so the callers check isPolling first.
void MainWindow::stopTour(int n)
{
    LivePage *live = m_live[n - 1];
    m_tours->stopPlanView(n - 1);
    live->setPolling(false);
    live->setPollingPlanViewId(0);
    live->setPollingStatus(false);
    live->closeAllVideo();
}

// Stops each page that is polling, whichever plan view it runs; the id is not compared.
void MainWindow::delPlanViewSlot(int planViewId)
{
    Q_UNUSED(planViewId);
    for (int n = 1; n <= 4; ++n) {
        if (m_live[n - 1]->isPolling())
            stopTour(n);
    }
}

// Restarts the changed plan view on the pages that are running it. The full restart is needed
// because applyPlanViewLayout reads the stored view again, so that a new window count or split is
// in place before the tour starts.
void MainWindow::modifyPlanviewSuccessSlot(int planViewId)
{
    for (int n = 1; n <= 4; ++n) {
        LivePage *live = m_live[n - 1];
        if (!live->isPolling() || live->getPollingPlanViewId() != planViewId)
            continue;
        m_tours->stopPlanView(n - 1);
        live->setPollingStatus(false);
        live->closeAllVideo();
        live->setPolling(false);
        live->setPollingStatus(true);
        live->setPolling(true);
        applyPlanViewLayout(live, planViewId);
        live->setPollingPlanViewId(planViewId);
        m_tours->playPlanView(planViewId, n - 1);
    }
}

// Only state 0 acts, and it ends the plan view's tour on each page that is running it; other
// states change nothing.
void MainWindow::planviewCheckStateSet(int planviewId, int state)
{
    if (state != 0)
        return;
    for (int n = 1; n <= 4; ++n) {
        LivePage *live = m_live[n - 1];
        if (live->isPolling() && live->getPollingPlanViewId() == planviewId)
            stopTour(n);
    }
}

void MainWindow::deviceChangeSlot(int deviceId, int state)
{
    if (state != 1 && state != 2)
        return;
    // The device's binds go first, so that the pages are judged by what remains of their tours.
    m_tours->removeDeviceBinds(deviceId);
    for (int n = 1; n <= 4; ++n) {
        LivePage *live = m_live[n - 1];
        // Both answers are taken before stopping and closing, because closing the windows clears
        // the id that the restart below needs.
        const bool empty = m_tours->isScreenPollingEmpty(n);
        const int id = live->getPollingPlanViewId();
        m_tours->stopPlanView(n - 1);
        if (id > 0)
            live->closeAllVideo();
        if (empty) {
            live->setPollingStatus(false);
            live->setPolling(false);
            live->setPollingPlanViewId(0);
        } else {
            // Closing the windows made the grid report its polling stopped,
            // which cleared the page's plan view.
            live->setPollingPlanViewId(id);
            m_tours->playPlanView(id, n - 1);
            live->setPollingStatus(true);
            live->setPolling(true);
        }
    }
}

void MainWindow::onSlotGotoHandleEvent(EventDBInfo &info, bool bShowPop)
{
    if (bShowPop)
        showEventDeal();
    eventDealPage()->gotoHandleEvent(info, bShowPop);
}

void MainWindow::dragEnterEvent(QDragEnterEvent *event)
{
    bool anyLiveDetached = false;
    for (int i = DetachReal1; i <= DetachReal4; ++i)
        anyLiveDetached = anyLiveDetached || m_detached[i];
    // Without a detached live page the drag is not accepted, so no drop follows.
    if (!anyLiveDetached)
        return;
    const QMimeData *data = event->mimeData();
    if (data->hasFormat(kDragText) || data->hasFormat(kPlanViewText))
        event->acceptProposedAction();
}

void MainWindow::dropEvent(QDropEvent *event)
{
    const QMimeData *data = event->mimeData();
    if (data->hasFormat(kDragText)) {
        const QString text = QString::fromUtf8(data->data(kDragText));
        // A detached page is a window of its own, so the position goes there in screen
        // coordinates, not in the main window's.
        const QPoint globalPos = mapToGlobal(event->pos());
        QWidget *active = QApplication::activeWindow();
        for (int n = 1; n <= 4; ++n) {
            // Only the detached page whose window is active gets the text; if none is, the drop
            // has no effect.
            if (m_detached[DetachReal1 + n - 1] && active == m_real[n - 1]) {
                m_live[n - 1]->dropTextAtPos(text, globalPos);
                return;
            }
        }
        return;
    }
    // A plan view dropped here goes to page 1.
    if (data->hasFormat(kPlanViewText))
        playPlanView1Slot(QString::fromUtf8(data->data(kPlanViewText)));
}

bool MainWindow::writeLogRow(int type, const QString &text)
{
    LogDBInfo row;
    row.type = type;
    writeFieldText(row.alarmtime,
                   QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd hh:mm:ss")));
    writeFieldText(row.user, CCommon::instance()->GetUserName());
    writeFieldText(row.log, text);
    return SqlLogDatabase::instance()->insertLog(row);
}

// Needs a Yes; any other answer leaves the session as it is. The window is hidden, not closed,
// before MainWidgetLogout tells the listeners.
void MainWindow::logout()
{
    if (ZMessageBox::showMessage(tr("Logout current user?"), ZMessageBox::Yes | ZMessageBox::No)
        != ZMessageBox::Yes)
        return;
    LoginConfig::logout();
    // An open plan-view editor ends with the session.
    if (m_planConfig)
        m_planConfig->resetPlanViewEditor();
    writeLogRow(1002, tr("user %1 succeed to logout system!").arg(CCommon::instance()->GetUserName()));
    SingleInstanceGuard::markLoggingOut();
    hide();
    emit MainWidgetLogout();
}

int MainWindow::closeApp()
{
    const int button = ZMessageBox::showMessage(tr("Exit the program?"),
                                                ZMessageBox::Yes | ZMessageBox::No);
    if (button == ZMessageBox::Yes)
        exitApp();
    return button;
}

// Shuts down without asking; closeApp is the way in that asks. QApplication::exit only tells the
// event loop to end, so control still returns to the caller.
void MainWindow::exitApp()
{
    writeLogRow(1003, tr("user %1 succeed to shutdown the app!").arg(CCommon::instance()->GetUserName()));
    if (QApplication::overrideCursor())
        QApplication::restoreOverrideCursor();
    emit signalExitApp();
    close();
    // A close that does not come from a signal is refused by the base.
    hide();
    QApplication::exit(0);
}

// The lock window deletes itself when it is unlocked.
void MainWindow::lockScreen()
{
    if (ZMessageBox::showMessage(tr("Are you sure you want to lock the screen?"),
                                 ZMessageBox::Yes | ZMessageBox::No)
        != ZMessageBox::Yes)
        return;
    auto *lock = new lockscreen;
    lock->show();
}

namespace {
// A local static exists from its first use, so an opener can be set at any point. It stays empty
// until then, and help falls back to the desktop's own handler.
MainWindow::UrlOpener &urlOpener()
{
    static MainWindow::UrlOpener opener;
    return opener;
}

QString &manualFolder()
{
    static QString folder;
    return folder;
}
} // namespace

void MainWindow::setManualFolder(const QString &folder)
{
    manualFolder() = folder;
}

// Hands back the previous opener, so a caller can put it back later.
MainWindow::UrlOpener MainWindow::setUrlOpener(UrlOpener opener)
{
    return std::exchange(urlOpener(), std::move(opener));
}

void MainWindow::help()
{
    int language = 0;
    GlobalDataCenter::instance()->getSysLang(language);
    const QString folder = manualFolder().isEmpty() ? QCoreApplication::applicationDirPath() : manualFolder();
    const QString path = manualPath(folder, language);
    if (path.isEmpty())
        return;
    const QString shown = QDir::toNativeSeparators(path);
    if (!QFileInfo(path).isFile()) {
        ZMessageBox::showMessage(tr("The user manual %1 is missing.").arg(shown), ZMessageBox::Ok);
        return;
    }
    const QUrl url = QUrl::fromLocalFile(path);
    const bool opened = urlOpener() ? urlOpener()(url) : QDesktopServices::openUrl(url);
    if (!opened)
        ZMessageBox::showMessage(tr("The user manual %1 could not be opened: no program to show it was found.")
                                     .arg(shown),
                                 ZMessageBox::Ok);
}
