#pragma once

#include "DropShadowWidget.h"
#include "TitleWidget.h"

#include <QString>

#include <functional>
#include <memory>

class BottomWidget;
class EMapMainWidget;
class EventCenterWidget;
class EventDealwithMainWidget;
class GateGuardWidget;
class HomeWidget;
class LivePage;
class LiveTours;
class PlanConfigWidget;
class ProFileWidget;
class QStackedWidget;
class QVBoxLayout;
class QueryRecordWidget;
class RealMonitorWidget;
class RealtimeFacematch;
class ResourceManege;
class SlaveUi;
class SystemSetupTabWidget;
class UserManagerTabWidget;
class VerifySystemWidget;
class VersionWidget;
class VisitorSystemWidget;
class QUrl;
class ZSplashscreen;
struct EventDBInfo;

// The program's one main window: the title bar over a stack of pages. It is
// built before the login (its constructor creates the core service object)
// and gets its pages from showMainWidget() after it. It checks the user's
// rights before a page opens, lets pages leave the stack as windows of their
// own and come back and steers the plan-view tours of the four live pages.
// Its end (ClientEnd) takes the pages down, and then the program's services.
class MainWindow : public DropShadowWidget
{
    Q_OBJECT
public:
    // The pages that can run as windows of their own, in the order of their
    // detached flags.
    enum Detachable {
        DetachReal1,
        DetachReal2,
        DetachReal3,
        DetachReal4,
        DetachEventCenter,
        DetachPlayback,
        DetachEventDeal,
        DetachPlanConfig,
        DetachResources,
        DetachUserManage,
        DetachVisitor,
        DetachProfile,
        DetachSystemSetup,
        DetachSlave,
        DetachVersion,
        DetachFaceRealtime,
        DetachVerifySystem,
        DetachGateGuard,
        DetachableCount
    };

    // tours may be null: the default tours are used. The window owns them.
    explicit MainWindow(QWidget *parent = nullptr, LiveTours *tours = nullptr);
    ~MainWindow() override;

    // The program-wide main window; null before main sets it and after the
    // window is gone.
    static MainWindow *mainWindow();
    static void setMainWindow(MainWindow *window);

    // The user manual for an interface language; empty for languages without one.
    static QString manualPath(const QString &appDir, int language);

    // Opens a file with the desktop's handler; false when nothing could show it.
    using UrlOpener = std::function<bool(const QUrl &)>;
    // Tests only: replaces the desktop's handler; an empty function restores
    // it. Returns the one replaced.
    static UrlOpener setUrlOpener(UrlOpener opener);
    // Tests only: the folder Help looks for the manual in; empty restores the
    // program's own folder.
    static void setManualFolder(const QString &folder);
    // The start-up benchmark's floor only: the main window shows its title
    // bar and home page without building any other page.
    static void setPagesAtStart(bool build);

    TitleWidget *titleWidget() const { return m_title; }
    QStackedWidget *pageStack() const { return m_stack; }
    HomeWidget *homePage() const { return m_home; }
    RealMonitorWidget *livePageWidget(int n) const;
    LivePage *livePage(int n) const;
    EventCenterWidget *eventCenterPage() const { return m_eventCenter; }
    // Pages that are not needed before the operator opens them are built on
    // first use; these getters build them.
    QueryRecordWidget *playbackPage();
    EventDealwithMainWidget *eventDealPage();
    ResourceManege *resourcePage();
    VisitorSystemWidget *visitorPage();
    ProFileWidget *profilePage();
    PlanConfigWidget *planConfigPage();
    EMapMainWidget *emapPage() const { return m_emap; }
    RealtimeFacematch *faceRealtimePage() const { return m_faceRealtime; }
    VerifySystemWidget *verifySystemPage();
    GateGuardWidget *gateGuardPage() const { return m_gateGuard; }
    UserManagerTabWidget *userManagePage();
    SystemSetupTabWidget *systemSetupPage();
    SlaveUi *slavePage();
    VersionWidget *versionPage();
    QWidget *detachablePage(Detachable which);
    // The page when it has been built, else null.
    QWidget *builtPage(Detachable which) const;

    bool isPageDetached(Detachable which) const { return m_detached[which]; }
    int openLiveCount() const { return m_openLiveCount; }
    int lastOpenedLive() const { return m_lastOpenedLive; }
    bool isLiveOpen(int n) const { return n >= 1 && n <= 4 && m_liveOpen[n - 1]; }

signals:
    void signalTranslateLanguage();
    void gotoDealwithListInfo(EventDBInfo &info);
    void loadDateFinish();
    void signalExitApp();
    void groupTreeChanged();
    void MainWidgetLogout();
    void signalWindowResized();
    void winFullStatusNow(bool full);
    void signalAppInitFinished();

public slots:
    void changeLanguage(int language);
    void normalizeWindow();
    void maximizeWindow();
    void fullScreenSlot(bool full);
    void trunPage(int currentPage);
    void showMainWidget();

    // Opening pages from the home page.
    void showHome();
    void showEmap();
    void showReal();
    void showEventCenter();
    void showPlayback();
    void showEventDeal();
    void showPlanConfig();
    // The plan configuration on its alarm subscription page.
    void showAlarmSubscription();
    void showResourceManage();
    void showVistorDlgSlot();
    void showProfileDlgSlot();
    void onSlotShowRealtimeVerifyDialog();
    void onSlotShowSearchVerifyDialog();
    void onSlotShowGateGuardDialog();
    void showUserManageDlg();
    void showBasicSetupDlg();
    void showSlaveSetup();
    void showVersionSetupDlg();
    void showReal1();
    void showReal2();
    void showReal3();
    void showReal4();

    void onSlotClickedTotal();
    void onSlotClickedAlarm();
    void onSlotClickedImportant();
    void onSlotClickedNormal();
    void onSlotClickedNotice();
    void onSlotClickedShutPopup();
    void onSlotClickedShutSound();

    // Switching to a page, and docking it when it is a window of its own.
    void returnReal1();
    void returnReal2();
    void returnReal3();
    void returnReal4();
    void returnEventCenter();
    void returnPlayback();
    void returnEventDeal();
    void returnPlanConfig();
    void returnResManage();
    void returnUserManage();
    void returnBasicManage();
    void returnSlaveManage();
    void returnVersionManage();
    void returnVisitorSys();
    void returnProfile();
    void returnVerifyRealtime();
    void returnVerifySystem();
    void returnGateGuard();

    // Detaching a page into a window of its own.
    void showRealmonitor_widget1();
    void showRealmonitor_widget2();
    void showRealmonitor_widget3();
    void showRealmonitor_widget4();
    void showEventCenter_widget();
    void showPlayback_widget();
    void showEventDealwith_widget();
    void showPlanConfig_widget();
    void showResourceManage_widget();
    void showUserManage_widget();
    void showBasicSetup_widget();
    void showSlaveSetup_widget();
    void showVersionSetup_widget();
    void showVisitorSys_widget();
    void showProfileSys_widget();
    void showVerifyRealtime_widget();
    void showVerifySystem_widget();
    void showGateGuard_widget();

    // Closing a page from its own close button (and, for some, its tab).
    void closeReal1_widget();
    void closeReal2_widget();
    void closeReal3_widget();
    void closeReal4_widget();
    void closeEventCenter_widget();
    void closePlayBack_widget();
    void closeEventPro_widget();
    void closePlanConfig_widget();
    void closeResManage_widget();
    void closeUserManager();
    void closeSystemConfig();
    void closeSlaveConfig();
    void closeVersionInfo();
    void closeVisitorSys_widget();
    void closeProfile_widget();
    void closeVerifyRealtime_widget();
    void closeVerifySystem_widget();
    void closeGateGuard_widget();

    // Closing a docked page through its tab.
    void closeEventCenter();
    void closePlayBack();
    void closeEventDeal();
    void closePlanConfig();
    void closeResourceManage();
    void closeVistorSlot();
    void closeProfileSlot();
    void closeVerifyRealtimeSlot();
    void closeVerifySystemSlot();
    void closeGateGuardSlot();
    void closeReal1();
    void closeReal2();
    void closeReal3();
    void closeReal4();

    // Plan views and tours of the live pages.
    void playPlanView1Slot(const QString &text);
    void playPlanView2Slot(const QString &text);
    void playPlanView3Slot(const QString &text);
    void playPlanView4Slot(const QString &text);
    void onSlotPlayPlanViewFunc(int page, const QString &text);
    void pollingReal1Slot(bool on);
    void pollingReal2Slot(bool on);
    void pollingReal3Slot(bool on);
    void pollingReal4Slot(bool on);
    void delPlanViewSlot(int planViewId);
    void modifyPlanviewSuccessSlot(int planViewId);
    void planviewCheckStateSet(int planviewId, int state);
    void deviceChangeSlot(int deviceId, int state);
    void onSlotGotoHandleEvent(EventDBInfo &info, bool bShowPop);

    void logout();
    void help();
    void lockScreen();
    int closeApp();
    // Closing without the question: the shutdown row, the close relay and the
    // end of the event loop, as a confirmed closeApp().
    void exitApp();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void dragEnterEvent(QDragEnterEvent *event) override;
    void dropEvent(QDropEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    static bool pagesAtStart();

    // MainWindowStartup.cpp
    void prepareFileFolders();
    void applyWindowSize();
    BottomWidget *newLiveStatusBar();
    void createLivePages(ZSplashscreen &splash);
    void createFrame();
    void createPages(ZSplashscreen &splash);
    // Builds a page opened for the first time and wires it to the window.
    void ensurePage(Detachable which);
    void wirePage(Detachable which);
    void assemble();
    void connectAll();
    void connectDetachable();
    void connectEventCenter();
    void onAppReboot();
    // ClientEnd's step that takes the pages down.
    friend class ClientEnd;
    void deletePages();

    // MainWindowPages.cpp
    void showOnly(QWidget *page);
    void ensureInStack(QWidget *page);
    void goHome();
    bool queryDetached(Detachable which) const;
    void setDockedLayout(Detachable which);
    void setDetachedLayout(Detachable which);
    TitleWidget::Page pageKey(Detachable which) const;
    void openDocked(Detachable which);
    void returnPage(Detachable which);
    void detachPage(Detachable which);
    void closePageWindow(Detachable which);
    void closeTabPage(Detachable which);
    void returnLive(int n);
    void detachLive(int n);
    void closeLive(int n);
    void closeLiveDocked(int n);
    void showLive(int n);
    void clickLevel(int level);

    // MainWindowTours.cpp
    void playPlanView(int n, const QString &text);
    void pollingReal(int n, bool on);
    void applyPlanViewLayout(LivePage *live, int planViewId);
    void stopTour(int n);
    bool writeLogRow(int type, const QString &text);

    std::unique_ptr<LiveTours> m_tours;

    QVBoxLayout *m_layout = nullptr;
    TitleWidget *m_title = nullptr;
    QStackedWidget *m_stack = nullptr;
    HomeWidget *m_home = nullptr;
    RealMonitorWidget *m_real[4] = {};
    LivePage *m_live[4] = {};
    EventCenterWidget *m_eventCenter = nullptr;
    QueryRecordWidget *m_playback = nullptr;
    EventDealwithMainWidget *m_eventDeal = nullptr;
    ResourceManege *m_resource = nullptr;
    VisitorSystemWidget *m_visitor = nullptr;
    ProFileWidget *m_profile = nullptr;
    PlanConfigWidget *m_planConfig = nullptr;
    EMapMainWidget *m_emap = nullptr;
    RealtimeFacematch *m_faceRealtime = nullptr;
    VerifySystemWidget *m_verifySystem = nullptr;
    GateGuardWidget *m_gateGuard = nullptr;
    UserManagerTabWidget *m_userManage = nullptr;
    SystemSetupTabWidget *m_systemSetup = nullptr;
    SlaveUi *m_slave = nullptr;
    VersionWidget *m_version = nullptr;

    int m_openLiveCount = 0;
    bool m_detached[DetachableCount] = {};
    int m_lastOpenedLive = 0;
    int m_liveOpen[4] = {};
    bool m_ended = false;
};
