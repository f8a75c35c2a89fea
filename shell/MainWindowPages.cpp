// Page navigation: rights, opening, switching, detaching and closing pages.

#include "MainWindow.h"

#include "CCommon.h"
#include "EMapMainWidget.h"
#include "EventCenterWidget.h"
#include "EventDealwithMainWidget.h"
#include "GateGuardWidget.h"
#include "HomeWidget.h"
#include "LivePage.h"
#include "LiveTours.h"
#include "PlanConfigWidget.h"
#include "ProFileWidget.h"
#include "QueryRecordWidget.h"
#include "RealMonitorWidget.h"
#include "RealtimeFacematch.h"
#include "ResourceManege.h"
#include "SlaveUi.h"
#include "SystemSetupTabWidget.h"
#include "UserManagerTabWidget.h"
#include "UserRights.h"
#include "VerifySystemWidget.h"
#include "VersionWidget.h"
#include "VisitorSystemWidget.h"
#include "ZMessageBox.h"

#include <QStackedWidget>

// Looks a page up without building it, so null means that it has not been opened yet. The switch
// names each enumerator and has no default, which lets a compiler warn when a new page is added to
// Detachable but not here.
QWidget *MainWindow::builtPage(Detachable which) const
{
    switch (which) {
    case DetachReal1:
    case DetachReal2:
    case DetachReal3:
    case DetachReal4:
        // The live pages are the first four enumerators, so the difference is the array index:
        // DetachReal3 gives m_real[2].
        return m_real[which - DetachReal1];
    case DetachEventCenter: return m_eventCenter;
    case DetachPlayback: return m_playback;
    case DetachEventDeal: return m_eventDeal;
    case DetachPlanConfig: return m_planConfig;
    case DetachResources: return m_resource;
    case DetachUserManage: return m_userManage;
    case DetachVisitor: return m_visitor;
    case DetachProfile: return m_profile;
    case DetachSystemSetup: return m_systemSetup;
    case DetachSlave: return m_slave;
    case DetachVersion: return m_version;
    case DetachFaceRealtime: return m_faceRealtime;
    case DetachVerifySystem: return m_verifySystem;
    case DetachGateGuard: return m_gateGuard;
    case DetachableCount: break;
    }
    return nullptr;
}

// Builds the page on first use; callers that only want to know whether it exists must ask
// builtPage() instead.
QWidget *MainWindow::detachablePage(Detachable which)
{
    ensurePage(which);
    return builtPage(which);
}

// These getters do the same as detachablePage() but return the concrete type, so their callers
// need no cast.
QueryRecordWidget *MainWindow::playbackPage() { ensurePage(DetachPlayback); return m_playback; }
EventDealwithMainWidget *MainWindow::eventDealPage() { ensurePage(DetachEventDeal); return m_eventDeal; }
ResourceManege *MainWindow::resourcePage() { ensurePage(DetachResources); return m_resource; }
VisitorSystemWidget *MainWindow::visitorPage() { ensurePage(DetachVisitor); return m_visitor; }
ProFileWidget *MainWindow::profilePage() { ensurePage(DetachProfile); return m_profile; }
PlanConfigWidget *MainWindow::planConfigPage() { ensurePage(DetachPlanConfig); return m_planConfig; }
VerifySystemWidget *MainWindow::verifySystemPage() { ensurePage(DetachVerifySystem); return m_verifySystem; }
UserManagerTabWidget *MainWindow::userManagePage() { ensurePage(DetachUserManage); return m_userManage; }
SystemSetupTabWidget *MainWindow::systemSetupPage() { ensurePage(DetachSystemSetup); return m_systemSetup; }
SlaveUi *MainWindow::slavePage() { ensurePage(DetachSlave); return m_slave; }
VersionWidget *MainWindow::versionPage() { ensurePage(DetachVersion); return m_version; }

TitleWidget::Page MainWindow::pageKey(Detachable which) const
{
    // The table is indexed by the enumerator, so its order must follow Detachable exactly:
    // DetachSystemSetup is 12 and finds BasicManage at position 12. A page inserted into the enum
    // needs its key at the same place here, and DetachableCount itself must not be passed.
    static const TitleWidget::Page keys[DetachableCount] = {
        TitleWidget::Real1, TitleWidget::Real2, TitleWidget::Real3, TitleWidget::Real4,
        TitleWidget::EventCenter, TitleWidget::PlayBack, TitleWidget::EventPro,
        TitleWidget::ConfigSet, TitleWidget::ResManage, TitleWidget::UserManage,
        TitleWidget::VistorSys, TitleWidget::Profile, TitleWidget::BasicManage,
        TitleWidget::SlaveManage, TitleWidget::VersionManage, TitleWidget::VerifyRealtime,
        TitleWidget::VerifySystem, TitleWidget::GateGuard,
    };
    return keys[which];
}

// The page's own answer; the live pages have none, the window's flag serves.
bool MainWindow::queryDetached(Detachable which) const
{
    // A page not built yet was never detached.
    if (which >= DetachEventCenter && !builtPage(which))
        return false;
    // From here on the page is either a live page or known to be built, so the pointers below can
    // be used without a test.
    switch (which) {
    case DetachEventCenter: return m_eventCenter->isWindowMode();
    case DetachPlayback: return m_playback->isDetached();
    case DetachEventDeal: return m_eventDeal->isWindowMode();
    case DetachPlanConfig: return m_planConfig->isDragout();
    case DetachResources: return m_resource->isDragout();
    case DetachUserManage: return m_userManage->isDragout();
    case DetachVisitor: return m_visitor->isDragout();
    case DetachProfile: return m_profile->isDragout();
    case DetachSystemSetup: return m_systemSetup->isDragout();
    case DetachSlave: return m_slave->isDragout();
    case DetachVersion: return m_version->isDragout();
    case DetachFaceRealtime: return m_faceRealtime->isDragout();
    case DetachVerifySystem: return m_verifySystem->isDragout();
    case DetachGateGuard: return m_gateGuard->isDragout();
    default: return m_detached[which];
    }
}

// Gives a page back the look it has inside the stack. The page must be built already, since
// nothing is tested for null here. The pages name this step differently, and the switch hides that
// from returnPage() and returnLive(). It does not touch m_detached; the callers clear that
// themselves.
void MainWindow::setDockedLayout(Detachable which)
{
    switch (which) {
    case DetachEventCenter: m_eventCenter->setEmbeddedMode(); break;
    case DetachPlayback: m_playback->setDocked(); break;
    case DetachEventDeal: m_eventDeal->setEmbeddedMode(); break;
    case DetachPlanConfig: m_planConfig->setEmbeddedMode(); break;
    case DetachResources: m_resource->setDocked(); break;
    case DetachUserManage: m_userManage->leaveDragoutMode(); break;
    case DetachVisitor: m_visitor->leaveDragoutMode(); break;
    case DetachProfile: m_profile->setDragout(false); break;
    case DetachSystemSetup: m_systemSetup->leaveDragoutMode(); break;
    case DetachSlave: m_slave->leaveDragoutMode(); break;
    case DetachVersion: m_version->leaveDragoutMode(); break;
    case DetachFaceRealtime: m_faceRealtime->setDragout(false); break;
    case DetachVerifySystem: m_verifySystem->setDragout(false); break;
    case DetachGateGuard: m_gateGuard->setDragout(false); break;
    // The default stands for the four live pages alone; their title bar is shown only while they
    // are windows of their own.
    default: m_live[which - DetachReal1]->hideTitleBar(); break;
    }
}

// The counterpart of setDockedLayout(), used by detachPage() before the window flags change. A
// page added to one of the two switches needs its case in the other, or it would keep the wrong
// look after a round trip, and without a case it would be taken for a live page and index past
// m_live.
void MainWindow::setDetachedLayout(Detachable which)
{
    switch (which) {
    case DetachEventCenter: m_eventCenter->setWindowMode(); break;
    case DetachPlayback: m_playback->setDetached(); break;
    case DetachEventDeal: m_eventDeal->setWindowMode(); break;
    case DetachPlanConfig: m_planConfig->setWindowMode(); break;
    case DetachResources: m_resource->setDetached(); break;
    case DetachUserManage: m_userManage->enterDragoutMode(); break;
    case DetachVisitor: m_visitor->enterDragoutMode(); break;
    case DetachProfile: m_profile->setDragout(true); break;
    case DetachSystemSetup:
        m_systemSetup->enterDragoutMode();
        m_systemSetup->updateTitle();
        break;
    case DetachSlave: m_slave->enterDragoutMode(); break;
    case DetachVersion: m_version->enterDragoutMode(); break;
    case DetachFaceRealtime: m_faceRealtime->setDragout(true); break;
    case DetachVerifySystem: m_verifySystem->setDragout(true); break;
    case DetachGateGuard: m_gateGuard->setDragout(true); break;
    default: {
        LivePage *live = m_live[which - DetachReal1];
        live->showTitleBar();
        // Live pages 2 to 4 start their own window with sub-window 1 selected; page 1 keeps the
        // selection it had.
        if (which != DetachReal1)
            live->setSelectedWnd(1);
        break;
    }
    }
}

void MainWindow::showOnly(QWidget *page)
{
    // A page outside the stack (closed, or a window of its own) cannot be the
    // one shown; hiding the others for it would leave the stack blank.
    if (m_stack->indexOf(page) < 0)
        return;
    // Sets the visibility of each stacked page by hand, on top of what setCurrentWidget() does. A
    // page made visible by a direct show() or showNormal() could otherwise remain visible beside
    // the current one.
    for (int i = 0; i < m_stack->count(); ++i) {
        QWidget *w = m_stack->widget(i);
        w->setVisible(w == page);
    }
}

void MainWindow::ensureInStack(QWidget *page)
{
    // A page already in the stack keeps its place. One that was taken out is appended at the end,
    // so its index can differ from before; this is why pages are looked up by pointer and never by
    // a stored index.
    if (m_stack->indexOf(page) < 0)
        m_stack->addWidget(page);
}

// Used after a page has been closed or detached, when the title bar would still point at a tab
// that is gone. showHome() is the same without selecting the tab.
void MainWindow::goHome()
{
    m_stack->setCurrentWidget(m_home);
    showOnly(m_home);
    m_title->selectHomeTab();
}

void MainWindow::showHome()
{
    m_stack->setCurrentWidget(m_home);
    showOnly(m_home);
}

void MainWindow::showEmap()
{
    if (!UserRights::granted(UserRights::kEmap)) {
        ZMessageBox::showMessage(tr("No Right Emap!"), ZMessageBox::Ok);
        // Without the right the stack is left as it was, and the title bar goes back to the home
        // tab so that it does not show the map as chosen.
        m_title->selectHomeTab();
        return;
    }
    m_stack->setCurrentWidget(m_emap);
    showOnly(m_emap);
}

// Opening from the home page: a page that runs as its own window stays as it is.
void MainWindow::openDocked(Detachable which)
{
    if (queryDetached(which))
        return;
    // The page is built only after the test above, and it has to be in the stack before
    // setCurrentWidget(), which can only select a widget the stack holds. Opening a page that is
    // docked already just brings it to the front, as ensureInStack() then adds nothing.
    QWidget *page = detachablePage(which);
    m_title->addTab(pageKey(which));
    ensureInStack(page);
    m_stack->setCurrentWidget(page);
}

void MainWindow::showEventCenter()
{
    if (UserRights::check(UserRights::kAlarmManage))
        openDocked(DetachEventCenter);
}

void MainWindow::showPlayback()
{
    // openDocked() makes the same test but does not report it. Asking here as well keeps the
    // control bar of a playback page in its own window from being reset by a click on the home
    // page.
    if (!UserRights::check(UserRights::kPlayback) || queryDetached(DetachPlayback))
        return;
    openDocked(DetachPlayback);
    m_playback->resetRealControlBar();
}

void MainWindow::showEventDeal()
{
    if (!UserRights::check(UserRights::kEventHandling))
        return;
    // The list is reloaded before the page comes to the front, so the page has to be built first.
    // The reload also runs when the page is a window of its own; openDocked() then returns at once
    // and the window shows the fresh list.
    ensurePage(DetachEventDeal);
    m_eventDeal->reloadEventList();
    openDocked(DetachEventDeal);
}

void MainWindow::showPlanConfig()
{
    if (UserRights::check(UserRights::kPlanConfig))
        openDocked(DetachPlanConfig);
}

void MainWindow::showAlarmSubscription()
{
    if (!UserRights::check(UserRights::kPlanConfig))
        return;
    openDocked(DetachPlanConfig);
    // Runs for a detached page too, which then changes to the subscription page inside its own
    // window. The pointer is valid in both cases: a detached page has been built, and openDocked()
    // builds any other.
    m_planConfig->showAlarmSub();
}

void MainWindow::showResourceManage()
{
    if (UserRights::check(UserRights::kResources))
        openDocked(DetachResources);
}

void MainWindow::showVistorDlgSlot() { openDocked(DetachVisitor); }
void MainWindow::showProfileDlgSlot() { openDocked(DetachProfile); }
void MainWindow::onSlotShowRealtimeVerifyDialog() { openDocked(DetachFaceRealtime); }
void MainWindow::onSlotShowSearchVerifyDialog() { openDocked(DetachVerifySystem); }
void MainWindow::onSlotShowGateGuardDialog() { openDocked(DetachGateGuard); }

void MainWindow::showUserManageDlg()
{
    // Tested before openDocked() so that the show() below is not applied to a page that runs as
    // its own window.
    if (!UserRights::check(UserRights::kUserManage) || queryDetached(DetachUserManage))
        return;
    openDocked(DetachUserManage);
    if (!m_userManage->isVisible())
        m_userManage->show();
}

void MainWindow::showBasicSetupDlg()
{
    if (!UserRights::check(UserRights::kUserManage) || queryDetached(DetachSystemSetup))
        return;
    openDocked(DetachSystemSetup);
    m_systemSetup->show();
}

void MainWindow::showSlaveSetup()
{
    if (queryDetached(DetachSlave))
        return;
    openDocked(DetachSlave);
    m_slave->show();
}

void MainWindow::showVersionSetupDlg()
{
    if (queryDetached(DetachVersion))
        return;
    openDocked(DetachVersion);
    m_version->show();
}

// Each call opens one more live page, the lowest one that is neither open nor detached. With pages
// 1 and 2 open, the loop stops at 3, sets m_lastOpenedLive to 3 and marks m_liveOpen[2]. With all
// four open the loop finds none, and the page opened last is brought back to the front.
void MainWindow::showReal()
{
    if (!UserRights::check(UserRights::kLiveView))
        return;
    for (int n = 1; n <= 4; ++n) {
        // A detached page is passed over even when it is not marked open, since putting it into
        // the stack would pull its window back in.
        if (m_liveOpen[n - 1] || m_detached[DetachReal1 + n - 1])
            continue;
        m_lastOpenedLive = n;
        m_liveOpen[n - 1] = 1;
        m_title->addTab(pageKey(Detachable(DetachReal1 + n - 1)));
        ensureInStack(m_real[n - 1]);
        m_stack->setCurrentWidget(m_real[n - 1]);
        m_live[n - 1]->setClosed(false);
        break;
    }
    const int last = m_lastOpenedLive;
    // Also runs for the page the loop has just opened, which repeats the same steps for it. Zero
    // means that no live page was opened yet, and a last page that is a window of its own is left
    // there.
    if (last > 0 && !m_detached[DetachReal1 + last - 1]) {
        m_title->addTab(pageKey(Detachable(DetachReal1 + last - 1)));
        ensureInStack(m_real[last - 1]);
        m_stack->setCurrentWidget(m_real[last - 1]);
        m_live[last - 1]->setClosed(false);
    }
    // Capped at the number of live pages, so further calls with all of them open do not raise the
    // count.
    if (m_openLiveCount < 4)
        ++m_openLiveCount;
}

// Brings live page n, from 1 to 4, to the front. Unlike showReal() it adds no tab and leaves
// m_liveOpen and the open count alone.
void MainWindow::showLive(int n)
{
    const Detachable which = Detachable(DetachReal1 + n - 1);
    if (!m_detached[which]) {
        ensureInStack(m_real[n - 1]);
        m_stack->setCurrentWidget(m_real[n - 1]);
        m_live[n - 1]->setClosed(false);
    }
    m_detached[which] = false;
}

void MainWindow::showReal1() { showLive(1); }
void MainWindow::showReal2() { showLive(2); }
void MainWindow::showReal3() { showLive(3); }
void MainWindow::showReal4() { showLive(4); }

// Opens the event center on one level tab, where 0 is the total. A detached event center only
// changes its tab in its own window; a docked one also gets its title tab and its place in the
// stack. The page is used directly, so it must have been built before.
void MainWindow::clickLevel(int level)
{
    if (!UserRights::check(UserRights::kAlarmManage))
        return;
    const bool detached = queryDetached(DetachEventCenter);
    if (!detached) {
        m_title->addTab(TitleWidget::EventCenter);
        ensureInStack(m_eventCenter);
    }
    // The level is chosen before a docked page comes to the front, so that it appears with the
    // right tab.
    m_eventCenter->selectLevelTab(level);
    if (!detached)
        m_stack->setCurrentWidget(m_eventCenter);
}

void MainWindow::onSlotClickedTotal() { clickLevel(0); }
void MainWindow::onSlotClickedAlarm() { clickLevel(1); }
void MainWindow::onSlotClickedImportant() { clickLevel(2); }
void MainWindow::onSlotClickedNormal() { clickLevel(3); }
void MainWindow::onSlotClickedNotice() { clickLevel(4); }
void MainWindow::onSlotClickedShutPopup() {}
void MainWindow::onSlotClickedShutSound() {}

// Switches to a page from its title tab or from its own window. A detached page is first turned
// back into a child widget and given a tab and its docked layout; a docked one is just made
// current. The detached state is asked from the page, so this must happen before setDockedLayout()
// changes it.
void MainWindow::returnPage(Detachable which)
{
    QWidget *page = detachablePage(which);
    const bool faceOrGate = which == DetachFaceRealtime || which == DetachVerifySystem
                            || which == DetachGateGuard;
    if (queryDetached(which)) {
        // Without the window bit in its flags the page is an embedded child again. Changing the
        // flags hides a widget, which is why a showNormal() or the switch of the stack has to
        // follow.
        page->setWindowFlags(Qt::SubWindow);
        m_title->addTab(pageKey(which));
        if (which == DetachPlanConfig)
            page->showNormal();
        setDockedLayout(which);
        // Must be read before ensureInStack(), after which the page is in the stack in any case.
        const bool added = m_stack->indexOf(page) < 0;
        ensureInStack(page);
        if (added && which == DetachEventDeal)
            page->adjustSize();
        if (which != DetachPlayback && which != DetachPlanConfig)
            page->showNormal();
    } else if (faceOrGate) {
        ensureInStack(page);
    }
    // A page that was closed before is no longer in the stack. Apart from the face and gate pages,
    // which were put back just above, such a page is not reopened here.
    if (m_stack->indexOf(page) >= 0)
        m_stack->setCurrentWidget(page);
    m_detached[which] = false;
    if (which != DetachVisitor && which != DetachProfile)
        showOnly(page);
    // The same refresh as on opening from the home page, so both ways lead to a page in the same
    // state.
    if (which == DetachPlayback)
        m_playback->resetRealControlBar();
    else if (which == DetachEventDeal)
        m_eventDeal->reloadEventList();
}

void MainWindow::returnEventCenter() { returnPage(DetachEventCenter); }
void MainWindow::returnPlayback() { returnPage(DetachPlayback); }
void MainWindow::returnEventDeal() { returnPage(DetachEventDeal); }
void MainWindow::returnPlanConfig() { returnPage(DetachPlanConfig); }
void MainWindow::returnResManage() { returnPage(DetachResources); }
void MainWindow::returnUserManage() { returnPage(DetachUserManage); }
void MainWindow::returnBasicManage() { returnPage(DetachSystemSetup); }
void MainWindow::returnSlaveManage() { returnPage(DetachSlave); }
void MainWindow::returnVersionManage() { returnPage(DetachVersion); }
void MainWindow::returnVisitorSys() { returnPage(DetachVisitor); }
void MainWindow::returnProfile() { returnPage(DetachProfile); }
void MainWindow::returnVerifyRealtime() { returnPage(DetachFaceRealtime); }
void MainWindow::returnVerifySystem() { returnPage(DetachVerifySystem); }
void MainWindow::returnGateGuard() { returnPage(DetachGateGuard); }

// The live pages' version of returnPage(). It goes by m_detached, as these pages keep no detached
// state that queryDetached() could ask for.
void MainWindow::returnLive(int n)
{
    const Detachable which = Detachable(DetachReal1 + n - 1);
    QWidget *page = m_real[n - 1];
    if (m_detached[which]) {
        // Neither value has the window bit, so both make the page a child widget again.
        // closeLive() uses the same pair, and the two places must agree.
        page->setWindowFlags(n == 4 ? Qt::SubWindow : Qt::Widget);
        m_title->addTab(pageKey(which));
        setDockedLayout(which);
        ensureInStack(page);
    }
    // Changing the flags has hidden the page, and it may have been maximised as a window; this
    // shows it again in its normal state.
    page->showNormal();
    if (m_stack->indexOf(page) >= 0)
        m_stack->setCurrentWidget(page);
    m_detached[which] = false;
    showOnly(page);
}

void MainWindow::returnReal1() { returnLive(1); }
void MainWindow::returnReal2() { returnLive(2); }
void MainWindow::returnReal3() { returnLive(3); }
void MainWindow::returnReal4() { returnLive(4); }

// Takes a page out of the stack and shows it as a frameless window. QStackedWidget::removeWidget()
// leaves the stack as the page's parent, so the page still belongs to it while it floats. The tab
// goes first, and goHome() at the end fills the place the page has left.
void MainWindow::detachPage(Detachable which)
{
    QWidget *page = detachablePage(which);
    if (which == DetachEventCenter)
        emit winFullStatusNow(false);
    m_title->removeTab(pageKey(which));
    m_stack->removeWidget(page);
    setDetachedLayout(which);
    if (which == DetachReal1) {
        page->setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
        page->setAcceptDrops(true);
    } else {
        // Set after the page has left the stack, and before the size and showNormal(), because
        // changing the flags hides the widget.
        page->setWindowFlags(Qt::Window | Qt::FramelessWindowHint);
    }
    switch (which) {
    case DetachPlanConfig:
        page->resize(1024, 670);
        break;
    case DetachVisitor:
    case DetachProfile:
        page->resize(1220, 768);
        break;
    case DetachFaceRealtime:
    case DetachVerifySystem:
    case DetachGateGuard:
        // These three keep the size they have; the others get a fixed starting size.
        break;
    default:
        page->resize(1024, 768);
        break;
    }
    page->showNormal();
    // Comes after the resize, so that the window is centred with its final size.
    moveToScreenCenter(page);
    // For the live pages this flag is the sole record of being detached; returnLive(), closeLive()
    // and showReal() rely on it.
    m_detached[which] = true;
    goHome();
    if (which == DetachEventCenter)
        emit winFullStatusNow(true);
}

void MainWindow::showRealmonitor_widget1() { detachPage(DetachReal1); }
void MainWindow::showRealmonitor_widget2() { detachPage(DetachReal2); }
void MainWindow::showRealmonitor_widget3() { detachPage(DetachReal3); }
void MainWindow::showRealmonitor_widget4() { detachPage(DetachReal4); }
void MainWindow::showEventCenter_widget() { detachPage(DetachEventCenter); }
void MainWindow::showPlayback_widget() { detachPage(DetachPlayback); }
void MainWindow::showEventDealwith_widget() { detachPage(DetachEventDeal); }
void MainWindow::showPlanConfig_widget() { detachPage(DetachPlanConfig); }
void MainWindow::showResourceManage_widget() { detachPage(DetachResources); }
void MainWindow::showUserManage_widget() { detachPage(DetachUserManage); }
void MainWindow::showBasicSetup_widget() { detachPage(DetachSystemSetup); }
void MainWindow::showSlaveSetup_widget() { detachPage(DetachSlave); }
void MainWindow::showVersionSetup_widget() { detachPage(DetachVersion); }
void MainWindow::showVisitorSys_widget() { detachPage(DetachVisitor); }
void MainWindow::showProfileSys_widget() { detachPage(DetachProfile); }
void MainWindow::showVerifyRealtime_widget() { detachPage(DetachFaceRealtime); }
void MainWindow::showVerifySystem_widget() { detachPage(DetachVerifySystem); }
void MainWindow::showGateGuard_widget() { detachPage(DetachGateGuard); }

// Closes a page from its own button, whether it is docked or a window. It is docked first and then
// taken out, so that window flags and layout are back to the docked state and the next opening can
// start from there.
void MainWindow::closePageWindow(Detachable which)
{
    if (which == DetachFaceRealtime)
        m_faceRealtime->closeAllVideo();
    returnPage(which);
    QWidget *page = detachablePage(which);
    m_stack->removeWidget(page);
    // Has to follow returnPage(), which adds a tab for a page that was detached.
    m_title->removeTab(pageKey(which));
    page->hide();
    goHome();
    // The home page is already in front while the closed page is cleared, so its next opening does
    // not begin with old content.
    switch (which) {
    case DetachPlayback:
        m_playback->resetPlayback(true);
        break;
    case DetachEventDeal:
        m_eventDeal->resetView();
        break;
    case DetachPlanConfig:
        m_planConfig->resetPlanViewEditor();
        m_planConfig->cancelPlanViewSlot();
        m_planConfig->refreshCurrentPage();
        break;
    case DetachResources:
        m_resource->selectAllOnlineDevices(false);
        m_resource->resetPages();
        break;
    default:
        break;
    }
}

void MainWindow::closeEventCenter_widget() { closePageWindow(DetachEventCenter); }
void MainWindow::closePlayBack_widget() { closePageWindow(DetachPlayback); }
void MainWindow::closeEventPro_widget() { closePageWindow(DetachEventDeal); }
void MainWindow::closePlanConfig_widget() { closePageWindow(DetachPlanConfig); }
void MainWindow::closeResManage_widget() { closePageWindow(DetachResources); }
void MainWindow::closeUserManager() { closePageWindow(DetachUserManage); }
void MainWindow::closeSystemConfig() { closePageWindow(DetachSystemSetup); }
void MainWindow::closeSlaveConfig() { closePageWindow(DetachSlave); }
void MainWindow::closeVersionInfo() { closePageWindow(DetachVersion); }
void MainWindow::closeVisitorSys_widget() { closePageWindow(DetachVisitor); }
void MainWindow::closeProfile_widget() { closePageWindow(DetachProfile); }
void MainWindow::closeVerifyRealtime_widget() { closePageWindow(DetachFaceRealtime); }
void MainWindow::closeVerifySystem_widget() { closePageWindow(DetachVerifySystem); }
void MainWindow::closeGateGuard_widget() { closePageWindow(DetachGateGuard); }

// The title bar has removed the tab already.
void MainWindow::closeTabPage(Detachable which)
{
    // The page is taken as docked: neither its window flags nor its layout are changed here,
    // unlike in closePageWindow().
    QWidget *page = detachablePage(which);
    if (which == DetachResources) {
        m_resource->selectAllOnlineDevices(false);
        m_resource->resetPages();
    }
    m_stack->removeWidget(page);
    if (which == DetachPlayback)
        m_playback->resetPlayback(true);
    else if (which == DetachEventDeal)
        m_eventDeal->resetView();
    goHome();
    // Unlike closePageWindow(), this path does not refresh the current plan page after dropping
    // the edit.
    if (which == DetachPlanConfig) {
        m_planConfig->resetPlanViewEditor();
        m_planConfig->cancelPlanViewSlot();
    }
}

void MainWindow::closeEventCenter() { closeTabPage(DetachEventCenter); }
void MainWindow::closePlayBack() { closeTabPage(DetachPlayback); }
void MainWindow::closeEventDeal() { closeTabPage(DetachEventDeal); }
void MainWindow::closePlanConfig() { closeTabPage(DetachPlanConfig); }
void MainWindow::closeResourceManage() { closeTabPage(DetachResources); }
void MainWindow::closeVistorSlot() { closeTabPage(DetachVisitor); }
void MainWindow::closeProfileSlot() { closeTabPage(DetachProfile); }
void MainWindow::closeVerifyRealtimeSlot() { closeTabPage(DetachFaceRealtime); }
void MainWindow::closeVerifySystemSlot() { closeTabPage(DetachVerifySystem); }
void MainWindow::closeGateGuardSlot() { closeTabPage(DetachGateGuard); }

// Closes live page n from its own button, docked or detached. A docked page is hidden but keeps
// its place in the stack, where ensureInStack() finds it on the next opening.
void MainWindow::closeLive(int n)
{
    const Detachable which = Detachable(DetachReal1 + n - 1);
    LivePage *live = m_live[n - 1];
    QWidget *page = m_real[n - 1];
    // Kept from going below zero, so a close that arrives for a page not counted as open does no
    // harm to the count.
    if (m_openLiveCount > 0)
        --m_openLiveCount;
    m_liveOpen[n - 1] = 0;
    m_title->removeTab(pageKey(which));
    page->hide();
    live->setClosed(true);
    goHome();
    if (live->isPolling()) {
        live->setPollingStatus(false);
        // Tours count from 0 and pages from 1: page 3 stops tour 2. The tour ends before the video
        // is closed and before the polling state is cleared below, so none is left running for a
        // closed page.
        m_tours->stopPlanView(n - 1);
    }
    live->closeAllVideo();
    live->setPolling(false);
    live->setPollingPlanViewId(0);
    if (m_detached[which]) {
        page->setWindowFlags(n == 4 ? Qt::SubWindow : Qt::Widget);
        live->hideTitleBar();
        // Clears a maximised state without showing the page, which showNormal() would do.
        page->setWindowState(Qt::WindowNoState);
        m_detached[which] = false;
    }
    // Leaves the page with four sub-windows and the first one selected, so each opening after a
    // close starts alike.
    live->setScreenNum(4);
    live->setSelectedWnd(1);
    live->reapplyAspectMode();
}

void MainWindow::closeReal1_widget() { closeLive(1); }
void MainWindow::closeReal2_widget() { closeLive(2); }
void MainWindow::closeReal3_widget() { closeLive(3); }
void MainWindow::closeReal4_widget() { closeLive(4); }

// Closes live page n through its tab. The page leaves the stack here, while closeLive() only hides
// it, and no tab is removed. It gets the same four sub-windows and first selection as there.
void MainWindow::closeLiveDocked(int n)
{
    LivePage *live = m_live[n - 1];
    if (m_openLiveCount > 0)
        --m_openLiveCount;
    m_liveOpen[n - 1] = 0;
    m_stack->removeWidget(m_real[n - 1]);
    live->setScreenNum(4);
    live->setSelectedWnd(1);
    live->hideTitleBar();
    // Stays set until showReal() or showLive() puts the page back into the stack and clears it.
    live->setClosed(true);
    goHome();
}

void MainWindow::closeReal1() { closeLiveDocked(1); }
void MainWindow::closeReal2() { closeLiveDocked(2); }
void MainWindow::closeReal3() { closeLiveDocked(3); }
void MainWindow::closeReal4() { closeLiveDocked(4); }
