// showMainWidget: the stores, pumps and pages behind the splash screen, the
// wiring of the window.

#include "MainWindow.h"

#include "AlarmSubscribeManage.h"
#include "BasicDeviceWidget.h"
#include "BottomWidget.h"
#include "CCommon.h"
#include "CDevManager.h"
#include "CGateGuardManager.h"
#include "ClearLogs.h"
#include "ConfigArchive.h"
#include "ConfigStoreHooks.h"
#include "ContentWidget.h"
#include "EMapMainWidget.h"
#include "EventCenterWidget.h"
#include "EventDealwithMainWidget.h"
#include "EventPlanManage.h"
#include "FaceLibraryManage.h"
#include "FileFolders.h"
#include "GateGuardWidget.h"
#include "GateManage.h"
#include "GlobalDataCenter.h"
#include "HomeWidget.h"
#include "LanguageManage.h"
#include "LivePage.h"
#include "LiveScreenManager.h"
#include "LiveTours.h"
#include "MessageCenter.h"
#include "NVDConfigWidget.h"
#include "NvdDataManager.h"
#include "PlanConfigPages.h"
#include "PlanConfigWidget.h"
#include "ProFileWidget.h"
#include "PlaybackWidget.h"
#include "PushVideoWindow.h"
#include "QueryRecordWidget.h"
#include "RealMonitorWidget.h"
#include "RealtimeFacematch.h"
#include "RemoteConfig.h"
#include "ResourceManege.h"
#include "ResourcePages.h"
#include "RoleAddWidget.h"
#include "RoleManagerWidget.h"
#include "SecureFile.h"
#include "SlaveUi.h"
#include "SqlEventDatabase.h"
#include "SqlLogDatabase.h"
#include "SqlVisitorDatabase.h"
#include "SubscriptionNotice.h"
#include "SystemSetupTabWidget.h"
#include "Theme.h"
#include "TvWallCfg.h"
#include "TvWallManage.h"
#include "TvWallTaskPlanWidget.h"
#include "UserAddWidget.h"
#include "UserManagerTabWidget.h"
#include "UserManagerWidget.h"
#include "VerifySystemWidget.h"
#include "VersionWidget.h"
#include "VisitorSystemWidget.h"
#include "ZSplashscreen.h"
#include "ZWebView.h"

#include <QCoreApplication>
#include <QDir>
#include <QSettings>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace {
// Starting geometry for pages that set no size of their own. Pages in the stack are sized by the
// stack once shown; the visitor, profile, face-match and gate-guard pages are not added to it in
// this code, so this rectangle is what they have until something else resizes them.
const QRect kPageGeometry(0, 0, 1220, 670);

// The resource window hosts pages of libraries that build on its own.
void registerResourcePages()
{
    // These calls just hand over functions. No page is built until the resource window runs one
    // with the parent it wants, so the new page belongs to that parent.
    ResourcePages::setTvWallPage([](QWidget *parent) { return new TvWallCfg(parent); });
    ResourcePages::setFaceLibraryPage([](QWidget *parent) { return new FaceLibraryManage(parent); },
                                      [](QWidget *page) {
                                          // The reset function gets a plain QWidget back. The cast
                                          // gives null for a null pointer or for a page of another
                                          // class, and the reset is then skipped.
                                          if (auto *faces = qobject_cast<FaceLibraryManage *>(page))
                                              faces->resetWidget();
                                      });
    ResourcePages::setGatePage([](QWidget *parent) { return new GateManage(parent); });
    ResourcePages::setDecoderInfoRequest([](int deviceId) {
        // The decoder manager may be absent when the request arrives, so its pointer is tested;
        // the request is then dropped without an answer.
        if (NvdDataManager *decoders = NvdDataManager::instance())
            decoders->requestDecoderInfo(deviceId);
    });
    ResourcePages::setDecoderNodes([](int deviceId) {
        // The dialog lives on the stack and exec() runs its own event loop, so the caller waits
        // here until the user closes it, and the dialog is destroyed on return. Modality, device
        // and size are set first because nothing after exec() would reach the open dialog.
        NVDConfigWidget dialog;
        dialog.setWindowModality(Qt::ApplicationModal);
        dialog.setMasterDevice(deviceId);
        dialog.setFixedSize(700, 480);
        dialog.exec();
    });
}

// The main window comes up centred with the keyboard. Without a window
// manager nothing else gives a shown window the keyboard: the focus stayed on
// the screen after the login window went, and keys typed before a first click
// went to whatever lay under the pointer.
void showWithKeyboard(QWidget *window)
{
    // Moving comes before show() so that the window doesn't appear in one place and jump to
    // another. Activation comes after it, since a window that is still hidden can't take the
    // keyboard.
    moveToScreenCenter(window);
    window->show();
    window->activateWindow();
}

// The plan configuration window hosts the TV-wall task page.
void registerPlanConfigPages()
{
    // Two functions are registered as a pair: the first builds the page, the second refreshes a
    // page built earlier. The cast makes the refresh do nothing for null or for a page of another
    // class.
    PlanConfigPages::setTvWallTaskPage([](QWidget *parent) { return new TvWallTaskPlanWidget(parent); },
                                       [](QWidget *page) {
                                           if (auto *tasks = qobject_cast<TvWallTaskPlanWidget *>(page))
                                               tasks->refreshTvWallInfo();
                                       });
}
} // namespace

// Each file folder of config.ini gets its default when empty, is created one
// level deep when missing, and is written back.
void MainWindow::prepareFileFolders()
{
    // One settings object serves the whole loop, so the paths are read from and written to the
    // same view of the file.
    QSettings config(GlobalDataCenter::configPath(), QSettings::IniFormat);
    for (FileFolders::Kind kind : {FileFolders::Capture, FileFolders::Video, FileFolders::Download,
                                   FileFolders::Config}) {
        const QString folder = FileFolders::path(kind, config);
        QDir dir(folder);
        // QDir::mkdir makes just the last part of the path, so the parent folder has to exist
        // already. A folder that is there is left as it is.
        if (!dir.exists())
            QDir().mkdir(folder);
        config.setValue(FileFolders::key(kind), folder);
    }
    // Writes the values out at this point, so that code which opens the same file later during
    // startup reads the completed folder entries.
    config.sync();
}

// Gives the window its starting size from the stored layout number and the stored size. It runs
// before the splash screen and the pages exist, so the pages are later built in a window that
// already has its size.
void MainWindow::applyWindowSize()
{
    int layout = 0;
    GlobalDataCenter::instance()->getSysLayout(layout);
    int width = 1024;
    int height = 768;
    GlobalDataCenter::instance()->getWindowSize(width, height);
    // The getter gives 0 for a missing size; the window would shrink to
    // nothing on a first start.
    if (width <= 0 || height <= 0) {
        // One bad value replaces both: a stored 1280 x 0 becomes 1024 x 768, not 1280 x 768, so
        // the two numbers stay a matching pair.
        width = 1024;
        height = 768;
    }
    // Layout 0 takes the stored size and also makes it the smallest size the user can drag to.
    // Layouts 1 and 2 ignore the stored size, start at 1220 x 768 and set no minimum here. With
    // another number the window keeps the size it had.
    if (layout == 0) {
        setMinimumSize(width, height);
        resize(width, height);
    } else if (layout == 1 || layout == 2) {
        resize(1220, 768);
    }
}

// A live page's alarm status bar; its buttons open the event centre.
BottomWidget *MainWindow::newLiveStatusBar()
{
    // The bar is created without a parent; the caller hands it to its page at once. The language
    // wiring searches for bars among the children of the window or the page, so a bar has to end
    // up inside its page's widget tree to be translated.
    auto *bar = new BottomWidget;
    // Queued, so the handler runs from the event loop after the bar's own click handling has
    // returned. The handlers can then change pages without doing so in the middle of the bar's
    // code. The sound button isn't wired here; a caller that wants it connects onClickedShutSound
    // itself, as the user management page does.
    connect(bar, &BottomWidget::onClickedTotal, this, &MainWindow::onSlotClickedTotal, Qt::QueuedConnection);
    connect(bar, &BottomWidget::onClickedAlarm, this, &MainWindow::onSlotClickedAlarm, Qt::QueuedConnection);
    connect(bar, &BottomWidget::onClickedImportant, this, &MainWindow::onSlotClickedImportant,
            Qt::QueuedConnection);
    connect(bar, &BottomWidget::onClickedNormal, this, &MainWindow::onSlotClickedNormal, Qt::QueuedConnection);
    connect(bar, &BottomWidget::onClickedNotice, this, &MainWindow::onSlotClickedNotice, Qt::QueuedConnection);
    connect(bar, &BottomWidget::onClickedShutPopup, this, &MainWindow::onSlotClickedShutPopup,
            Qt::QueuedConnection);
    return bar;
}

// Builds the four live pages. Each is a pair: m_real[i] is the widget that goes into the stack,
// and m_live[i] is the LivePage built around it, whose signals connectAll() and
// connectDetachable() wire to the window. Both halves must exist before assemble() and
// connectAll() run.
void MainWindow::createLivePages(ZSplashscreen &splash)
{
    // tr() is evaluated here, so the titles come out in the language that showMainWidget() applied
    // with changeLanguage() before calling this.
    const QString titles[4] = {tr("Monitor 1"), tr("Monitor 2"), tr("Monitor 3"), tr("Monitor 4")};
    for (int i = 0; i < 4; ++i) {
        // Arrays count from 0, monitors from 1: index 0 is monitor 1 and index 3 is monitor 4. The
        // number given to LiveScreenManager, the monitor id, the page index and the object name
        // all use n and have to agree.
        const int n = i + 1;
        m_real[i] = new RealMonitorWidget(m_stack);
        m_real[i]->setObjectName(QStringLiteral("livePage%1").arg(n));
        m_real[i]->setAlarmStatusBar(newLiveStatusBar());
        m_live[i] = new LivePage(m_real[i], this);
        LivePage *live = m_live[i];
        live->setMonitorId(n);
        LiveScreenManager::instance()->setLivePage(n, m_real[i]);
        live->setPageIndex(n);
        live->setTitleText(titles[i]);
        live->setScreenNum(4);
        live->setSelectedWnd(1);
        m_real[i]->installEventFilter(this);
        // The four pages move the bar to 5, 10, 15 and 20; createPages() carries on from 30.
        splash.setProgress(5 * n);
    }
    // Done after the loop, since the list copies the four pointers and each must already be set.
    m_tours->setLivePages({m_real[0], m_real[1], m_real[2], m_real[3]});
}

// Runs the whole startup in a fixed order: stores and managers, folders, language and size, splash
// screen, caches, frame, pages, assembly, connections, and the window last. Each stage uses what
// the earlier ones made, so moving a call means checking the later ones. m_tours must exist before
// this is called.
void MainWindow::showMainWidget()
{
    // The results of these instance() calls are thrown away; they are made for their effect, so
    // that the objects exist on this thread before MessageCenter starts and before anything below
    // asks for them.
    SqlEventDatabase::instance();
    SqlLogDatabase::instance();
    SqlVisitorDatabase::instance();
    MessageCenter::instance()->start();
    GlobalDataCenter::instance();
    NvdDataManager::instance();
    // Both are reached from the logic module's threads: create them here,
    // before any device logs in.
    PushVideoWindow::registerMaker();
    // Hands over the function that opens a device's web page, so RemoteConfig can call it without
    // knowing ZWebView.
    RemoteConfig::registerWebPage(&ZWebView::openForDevice);
    EventPlanManage::instance();
    AlarmSubscribeManage::instance();
    // The core reaches these through the interfaces they register on creation:
    // gate logins, and the TV walls that follow device changes.
    CGateGuardManager::instance();
    // Created now, although its result is unused, because the core finds it through what it
    // registers on creation. It also has to exist before the configuration hooks set in
    // createPages() can release it and make it again.
    TvWallManage::instance();
    prepareFileFolders();

    int language = 0;
    GlobalDataCenter::instance()->getSysLang(language);
    changeLanguage(language);
    applyWindowSize();

    // The splash screen is a local object, so it is destroyed on both ways out of this method. The
    // helpers take it by reference and must not keep it. It starts with an empty picture because
    // the right one depends on the language.
    ZSplashscreen splash{QPixmap()};
    GlobalDataCenter::instance()->getSysLang(language);
    Theme *theme = Theme::instance();
    // Language 1 gets the Chinese progress picture; each other number gets the English one. The
    // language was read again just above, after changeLanguage() had run.
    splash.setPixmap(language == 1 ? theme->progressMainZhCN() : theme->progressMainEn());
    splash.show();
    QFont font(QStringLiteral("微软雅黑"));
    font.setPointSize(13);
    splash.setFont(font);
    const int align = Qt::AlignLeft | Qt::AlignBottom;
    splash.showMessage(tr("Loading Database..."), align, Qt::white);
    splash.setProgress(0);

    ClearLogs::instance()->clearOldLogs();
    // The stores are prepared before reloadCaches() is called, with the notice pump started
    // between the two. Keep the three calls in this order.
    m_tours->prepareStores();
    CCommon::instance()->StartNoticePump();
    m_tours->reloadCaches();

    splash.showMessage(tr("Preparing live video..."), align, Qt::white);
    createFrame();
    // Without pages at start the window holds just the title bar and the home page. connectAll()
    // has to be skipped here, because it uses the live pages, the event centre and other pages
    // that were not built. For the same reason signalAppInitFinished is not sent and the theme is
    // not given the window.
    if (!pagesAtStart()) {
        m_stack->addWidget(m_home);
        m_layout->addWidget(m_title);
        m_layout->addWidget(m_stack);
        setLayout(m_layout);
        splash.close();
        showWithKeyboard(this);
        return;
    }
    // Both page builders must run before assemble(), which puts m_real[0] to m_real[3], the event
    // centre and the e-map into the stack by pointer.
    createLivePages(splash);
    createPages(splash);

    splash.showMessage(tr("Opening the main window..."), align, Qt::white);
    assemble();
    splash.setProgress(95);
    // The title bar is not connected to the window until connectAll() below, so choosing the home
    // tab can't switch the page through turnHome. The next line therefore sets the stack's page
    // directly.
    m_title->selectHomeTab();
    m_stack->setCurrentWidget(m_home);
    splash.setProgress(99);
    setLayout(m_layout);
    // Connecting comes after all the startup pages exist, since the connections name them as
    // sender or receiver, and before the window is shown, so that the first click already finds
    // its handler.
    connectAll();
    splash.close();
    Theme::instance()->setMainWindow(this);
    showWithKeyboard(this);
    // Must follow connectAll(), which forwards this signal to CCommon. Sent any earlier, it would
    // not reach the listeners there.
    emit signalAppInitFinished();
}

// The pages that must exist from the start: the event centre takes in every
// alarm, the e-map and the face-match page follow alarms while hidden, the
// gate-guard page keeps the terminals' pass records, and the visitor page
// compares face captures and opens the gate while hidden. The others are built by
// ensurePage() when first opened.
void MainWindow::createPages(ZSplashscreen &splash)
{
    // Progress runs 30, 35, 40, 80 and 90 through this method, between the live pages' 20 and the
    // 95 set after assemble().
    const int align = Qt::AlignLeft | Qt::AlignBottom;
    splash.showMessage(tr("Preparing the event center..."), align, Qt::white);
    // The stack is the parent, but a child of a QStackedWidget becomes one of its pages only
    // through addWidget(), which assemble() calls for the event centre and the e-map.
    m_eventCenter = new EventCenterWidget(m_stack);
    m_eventCenter->installEventFilter(this);
    m_eventCenter->setGeometry(kPageGeometry);
    auto *eventBar = new BottomWidget(m_eventCenter);
    eventBar->setPopLinkHidden(true);
    // The bar's buttons are not connected here. connectEventCenter() later fetches the bar through
    // statusBar() and wires it together with the page.
    m_eventCenter->setStatusBar(eventBar);
    splash.setProgress(30);

    splash.showMessage(tr("Preparing face match..."), align, Qt::white);
    m_faceRealtime = new RealtimeFacematch(m_stack);
    m_faceRealtime->setGeometry(kPageGeometry);
    // Qt shows the children of a widget along with it unless they were hidden explicitly. This
    // page is a child of the stack but not one of its pages, so without hide() it would appear on
    // top of the home page. The gate-guard page below needs the same.
    m_faceRealtime->hide();
    splash.setProgress(35);

    splash.showMessage(tr("Preparing gate guard..."), align, Qt::white);
    m_gateGuard = new GateGuardWidget(m_stack);
    m_gateGuard->setGeometry(kPageGeometry);
    m_gateGuard->hide();
    splash.setProgress(40);

    // Uses the same path as the pages built on demand, so a later ensurePage() for the visitor
    // page finds it built and returns at once.
    ensurePage(DetachVisitor);

    // The builders are registered before the plan configuration and resource windows can exist,
    // since ensurePage() makes those two when they are first opened.
    registerPlanConfigPages();
    registerResourcePages();
    splash.showMessage(tr("Preparing the e-map..."), align, Qt::white);
    m_emap = new EMapMainWidget(m_stack);
    m_emap->installEventFilter(this);
    m_emap->setGeometry(kPageGeometry);
    splash.setProgress(80);

    // Gives the basic setup page a way to fill its language box. Set here, it is in place before
    // ensurePage() builds the system setup page that contains it.
    BasicDeviceWidget::setLanguageFiller([](QComboBox *box) { LanguageManage::instance()->fillLanguageBox(box); });
    // The configuration import closes the stores of these pages before it
    // replaces their files, and builds their new files with their statements.
    ConfigStoreHooks::setRelease(ConfigArchive::AlarmSubBit, [] { AlarmSubscribeManage::instance()->closeDatabase(); });
    // The three stores are released in two ways. The alarm subscriptions keep their object and
    // just close and open its database, while the event plans and the TV walls drop the whole
    // object, and the instance() call in their reopen hook brings it back. Pointers to those two
    // must therefore not be kept across an import.
    ConfigStoreHooks::setRelease(ConfigArchive::EventPlanBit, [] { EventPlanManage::release(); });
    ConfigStoreHooks::setRelease(ConfigArchive::TvWallBit, [] { TvWallManage::release(); });
    ConfigStoreHooks::setReopen(ConfigArchive::AlarmSubBit, [] { AlarmSubscribeManage::instance()->openDatabase(); });
    ConfigStoreHooks::setReopen(ConfigArchive::EventPlanBit, [] { EventPlanManage::instance(); });
    ConfigStoreHooks::setReopen(ConfigArchive::TvWallBit, [] { TvWallManage::instance(); });
    // The schema is fetched once, here, and stored under the same bit as the release and reopen
    // hooks. A new store needs all three entries under one bit.
    ConfigStoreHooks::setSchema(ConfigArchive::AlarmSubBit, AlarmSubscribeManage::schema());
    ConfigStoreHooks::setSchema(ConfigArchive::EventPlanBit, EventPlanManage::schema());
    ConfigStoreHooks::setSchema(ConfigArchive::TvWallBit, TvWallManage::schema());
    splash.setProgress(90);
}

// Builds a page when it is first needed and does nothing if it exists, so it can be called before
// each opening. After the switch every new page goes through the same steps: event filter,
// geometry, hiding, its own buttons, the language of its alarm bars, and the stack.
void MainWindow::ensurePage(Detachable which)
{
    if (which < DetachEventCenter || which >= DetachableCount || builtPage(which))
        return;
    // Built inside the stack, their final parent, so that each is polished once.
    QWidget *page = nullptr;
    // Cleared for the visitor and profile pages, which stay hidden children of the stack without
    // becoming pages of it.
    bool stacked = true;
    switch (which) {
    case DetachPlayback:
        m_playback = new QueryRecordWidget(m_stack);
        // The alarm status bar the page shows as a window of its own, as a live page's.
        m_playback->setBottomWidget(newLiveStatusBar());
        // The resize signal goes to the player inside the page, not to the page itself, and is
        // connected here because the player doesn't exist before the page does.
        connect(this, &MainWindow::signalWindowResized, m_playback->playbackWidget(),
                &PlaybackWidget::onSlotUpdatePlayWidget);
        page = m_playback;
        break;
    case DetachEventDeal:
        page = m_eventDeal = new EventDealwithMainWidget(m_stack);
        break;
    case DetachPlanConfig:
        page = m_planConfig = new PlanConfigWidget(m_stack);
        break;
    case DetachResources:
        page = m_resource = new ResourceManege(m_stack);
        break;
    case DetachUserManage: {
        m_userManage = new UserManagerTabWidget(m_stack);
        BottomWidget *userBar = newLiveStatusBar();
        // Adds the sound button to the wiring newLiveStatusBar() has already done. The shared
        // function leaves it out, so it is needed here.
        connect(userBar, &BottomWidget::onClickedShutSound, this, &MainWindow::onSlotClickedShutSound,
                Qt::QueuedConnection);
        m_userManage->setStatusBar(userBar);
        // The editors of the user list and the role list are connected directly to the language
        // signal. This page is usually built after connectAll() has run, so its wiring has to
        // happen here.
        connect(this, &MainWindow::signalTranslateLanguage, m_userManage->userList()->editor(),
                &UserAddWidget::translateLanguage);
        connect(this, &MainWindow::signalTranslateLanguage, m_userManage->roleList()->editor(),
                &RoleAddWidget::translateLanguage);
        page = m_userManage;
        break;
    }
    case DetachSystemSetup:
        m_systemSetup = new SystemSetupTabWidget(m_stack);
        connect(this, &MainWindow::signalTranslateLanguage, m_systemSetup->basicPage(),
                &BasicDeviceWidget::translateLanguage);
        page = m_systemSetup;
        break;
    case DetachVersion:
        page = m_version = new VersionWidget(m_stack);
        break;
    case DetachSlave:
        page = m_slave = new SlaveUi(m_stack);
        break;
    case DetachVisitor:
        page = m_visitor = new VisitorSystemWidget(m_stack);
        m_visitor->setStatusBar(newLiveStatusBar());
        stacked = false;
        break;
    case DetachProfile:
        page = m_profile = new ProFileWidget(m_stack);
        stacked = false;
        break;
    case DetachVerifySystem:
        page = m_verifySystem = new VerifySystemWidget(m_stack);
        break;
    // Numbers without a case leave before the shared steps below, where page would still be null.
    // A new page kind needs its case here and another in wirePage().
    default:
        return;
    }
    // Events of the profile, verification and slave pages do not pass through the main window's
    // eventFilter(); those of the other pages built here do.
    if (which != DetachProfile && which != DetachVerifySystem && which != DetachSlave)
        page->installEventFilter(this);
    // The user management, system setup and version pages get no starting rectangle; all three go
    // into the stack, which sizes them when it shows them.
    if (which != DetachUserManage && which != DetachSystemSetup && which != DetachVersion)
        page->setGeometry(kPageGeometry);
    page->hide();
    // Has to come after the switch, because wirePage() reads the member pointer that the switch
    // has just set.
    wirePage(which);
    // connectAll() searches for alarm bars once, at startup, so bars of pages built later would
    // keep their old language without this. The search goes through all levels of children and
    // finds the bars the page has taken in.
    const QList<BottomWidget *> bars = page->findChildren<BottomWidget *>();
    for (BottomWidget *bar : bars)
        connect(this, &MainWindow::signalTranslateLanguage, bar, &BottomWidget::translateLanguage);
    // These pages sat in the stack from the start before they were built on
    // demand; the navigation relies on finding them there.
    if (stacked)
        m_stack->addWidget(page);
}

// Makes the parts that both startup paths need: layout, title bar, stack and home page. The layout
// has no parent yet; showMainWidget() fills it and installs it with setLayout(). The event filters
// send these objects' events through the main window first.
void MainWindow::createFrame()
{
    m_layout = new QVBoxLayout;
    m_layout->installEventFilter(this);
    m_title = new TitleWidget(this);
    m_title->installEventFilter(this);
    m_stack = new QStackedWidget(this);
    m_stack->installEventFilter(this);
    m_home = new HomeWidget(m_stack);
    m_home->installEventFilter(this);
}

// Puts the startup pages into the stack and the title bar above it. The visitor, face-match and
// gate-guard pages are left out on purpose of the list, as they are not stacked.
void MainWindow::assemble()
{
    m_stack->setContentsMargins(0, 0, 0, 0);
    // The order fixes the stack indexes: home is 0, the live pages are 1 to 4, the event centre is
    // 5 and the e-map is 6. Pages from ensurePage() are appended from 7 on in the order they are
    // first opened, so their index differs from run to run and they should be found by pointer.
    QWidget *const pages[] = {
        m_home, m_real[0], m_real[1], m_real[2], m_real[3], m_eventCenter, m_emap,
    };
    for (QWidget *page : pages)
        m_stack->addWidget(page);
    m_layout->setContentsMargins(0, 0, 0, 0);
    m_layout->setSpacing(0);
    m_layout->addWidget(m_title);
    m_layout->addWidget(m_stack);
}

// A reboot request of the core restarts the program as a logout does.
void MainWindow::onAppReboot()
{
    // The window disappears before the logout signal is sent, so it is already gone while the
    // receivers do their work.
    hide();
    emit MainWidgetLogout();
}

// Wires the window once all startup pages exist. It must run once per window: Qt keeps repeated
// connections, so a second run would call each handler twice per signal.
void MainWindow::connectAll()
{
    CCommon *common = CCommon::instance();
    // Direct, so onAppReboot() has finished before the emitting call in CCommon goes on. It also
    // runs on the emitter's thread, and since it hides a window, the signal has to be sent from
    // the GUI thread.
    connect(common, &CCommon::signalAppReboot, this, &MainWindow::onAppReboot, Qt::DirectConnection);
    // Signal to signal: when the window emits one of these two, CCommon emits its own of the same
    // name, and listeners need to know CCommon alone.
    connect(this, &MainWindow::signalExitApp, common, &CCommon::signalExitApp);
    connect(this, &MainWindow::signalAppInitFinished, common, &CCommon::signalAppInitFinished);

    // The title bar takes its new texts after the handler that switched the
    // language has returned. Every page's alarm bar follows the language too.
    connect(this, &MainWindow::signalTranslateLanguage, m_title, &TitleWidget::translateLanguage,
            Qt::QueuedConnection);
    connect(this, &MainWindow::signalTranslateLanguage, m_home->content(), &ContentWidget::translateLanguage);
    connect(this, &MainWindow::signalTranslateLanguage, m_home->subscriptionNotice(),
            &SubscriptionNotice::translateLanguage);
    const QList<BottomWidget *> bars = findChildren<BottomWidget *>();
    for (BottomWidget *bar : bars)
        connect(this, &MainWindow::signalTranslateLanguage, bar, &BottomWidget::translateLanguage);

    connect(m_title, &TitleWidget::logout, this, &MainWindow::logout);
    connect(m_title, &TitleWidget::help, this, &MainWindow::help);
    connect(m_title, &TitleWidget::lockScreen, this, &MainWindow::lockScreen);
    connect(m_title, &TitleWidget::showMinWindow, this, &MainWindow::showMinimized);
    connect(m_title, &TitleWidget::showFullScreenWindow, this, &MainWindow::maximizeWindow);
    connect(m_title, &TitleWidget::showNormalWindow, this, &MainWindow::normalizeWindow);
    connect(m_title, &TitleWidget::closeWidget, this, &MainWindow::closeApp);

    // The return, tab, close and drag-out signals have a method of their own. It uses the live,
    // event centre, face-match and gate-guard pages, which createLivePages() and createPages()
    // have made by now.
    connectDetachable();

    // The home page's entries go to the window's show functions, not to the pages. Several target
    // pages are still unbuilt at this time, so there is no object to connect to.
    connect(m_home, &HomeWidget::showRealMonitorDlg, this, &MainWindow::showReal);
    connect(m_home, &HomeWidget::showEventCenterDlg, this, &MainWindow::showEventCenter);
    connect(m_home, &HomeWidget::showRecordPlaybackDlg, this, &MainWindow::showPlayback);
    connect(m_home, &HomeWidget::showEventDealwithDlg, this, &MainWindow::showEventDeal);
    connect(m_home, &HomeWidget::showPlanningConfigDlg, this, &MainWindow::showPlanConfig);
    connect(m_home, &HomeWidget::showResourseConfigDlg, this, &MainWindow::showResourceManage);
    connect(m_home, &HomeWidget::showVistorDlg, this, &MainWindow::showVistorDlgSlot);
    connect(m_home, &HomeWidget::showProfileDlg, this, &MainWindow::showProfileDlgSlot);
    connect(m_home, &HomeWidget::showRealtimeFaceVerifyDialog, this, &MainWindow::onSlotShowRealtimeVerifyDialog);
    connect(m_home, &HomeWidget::showSearchFaceVerifyDialog, this, &MainWindow::onSlotShowSearchVerifyDialog);
    connect(m_home, &HomeWidget::showGateGuardDialog, this, &MainWindow::onSlotShowGateGuardDialog);
    connect(m_home, &HomeWidget::showUserManageDlg, this, &MainWindow::showUserManageDlg);
    connect(m_home, &HomeWidget::showBasicSetupDlg, this, &MainWindow::showBasicSetupDlg);
    connect(m_home, &HomeWidget::showSlaveSetup, this, &MainWindow::showSlaveSetup);
    connect(m_home, &HomeWidget::showVersionSetupDlg, this, &MainWindow::showVersionSetupDlg);
    connect(m_home, &HomeWidget::showAlarmSubscription, this, &MainWindow::showAlarmSubscription);

    // The alarm counters on the home page end in the same handlers as those of the alarm bars, so
    // a change to one of these handlers affects both.
    connect(m_home, &HomeWidget::onClickedTotal, this, &MainWindow::onSlotClickedTotal);
    connect(m_home, &HomeWidget::onClickedAlarm, this, &MainWindow::onSlotClickedAlarm);
    connect(m_home, &HomeWidget::onClickedImportant, this, &MainWindow::onSlotClickedImportant);
    connect(m_home, &HomeWidget::onClickedNormal, this, &MainWindow::onSlotClickedNormal);
    connect(m_home, &HomeWidget::onClickedNotice, this, &MainWindow::onSlotClickedNotice);
    connect(m_home, &HomeWidget::onClickedShutPopup, this, &MainWindow::onSlotClickedShutPopup);

    connect(common, &CCommon::fullScreenSignal, this, &MainWindow::fullScreenSlot);
    connectEventCenter();

    // Each live page has its own handler, and the handler is what tells the window which page sent
    // the signal. Index and number differ by one: m_live[2] belongs to playPlanView3Slot and
    // pollingReal3Slot.
    connect(m_live[0], &LivePage::planviewDoubleClicked, this, &MainWindow::playPlanView1Slot);
    connect(m_live[1], &LivePage::planviewDoubleClicked, this, &MainWindow::playPlanView2Slot);
    connect(m_live[2], &LivePage::planviewDoubleClicked, this, &MainWindow::playPlanView3Slot);
    connect(m_live[3], &LivePage::planviewDoubleClicked, this, &MainWindow::playPlanView4Slot);
    connect(m_live[0], &LivePage::pollingSignal, this, &MainWindow::pollingReal1Slot);
    connect(m_live[1], &LivePage::pollingSignal, this, &MainWindow::pollingReal2Slot);
    connect(m_live[2], &LivePage::pollingSignal, this, &MainWindow::pollingReal3Slot);
    connect(m_live[3], &LivePage::pollingSignal, this, &MainWindow::pollingReal4Slot);

    connect(common, &CCommon::delPlanViewSignal, this, &MainWindow::delPlanViewSlot);
    connect(common, &CCommon::modifyPlanviewSuccessSignal, this, &MainWindow::modifyPlanviewSuccessSlot);
    connect(common, &CCommon::planviewCheckStateSignal, this, &MainWindow::planviewCheckStateSet);
    // With the default connection type, a signal from another thread is queued to the window's
    // thread, while one from the window's own thread calls the handler at once.
    connect(CDevManager::instance(), &CDevManager::signalDeviceChange, this, &MainWindow::deviceChangeSlot);
    connect(common, &CCommon::signalDragPlayPlanView, this, &MainWindow::onSlotPlayPlanViewFunc);
}

// The event centre's status bar and its requests reach the main window here.
void MainWindow::connectEventCenter()
{
    EventCenterWidget *page = m_eventCenter;
    // The page returns its bar as a general type. If it has none, or one of another class, the
    // bar's wiring is skipped and the page's own signals below are still connected.
    if (auto *bar = qobject_cast<BottomWidget *>(page->statusBar())) {
        connect(bar, &BottomWidget::onClickedTotal, this, &MainWindow::onSlotClickedTotal);
        connect(bar, &BottomWidget::onClickedAlarm, this, &MainWindow::onSlotClickedAlarm);
        connect(bar, &BottomWidget::onClickedImportant, this, &MainWindow::onSlotClickedImportant);
        connect(bar, &BottomWidget::onClickedNormal, this, &MainWindow::onSlotClickedNormal);
        connect(bar, &BottomWidget::onClickedNotice, this, &MainWindow::onSlotClickedNotice);
        connect(bar, &BottomWidget::onClickedShutSound, this, &MainWindow::onSlotClickedShutSound);
        connect(bar, &BottomWidget::onClickedShutPopup, this, &MainWindow::onSlotClickedShutPopup);
        // Pausing goes round in a circle: the bar asks the page to pause, and the page reports its
        // state back through signalPauseChanged, which sets the bar. The bar thus follows the page
        // when the state changes for another reason.
        connect(bar, &BottomWidget::onClickedPauseRefresh, page, &EventCenterWidget::onSlotPauseCardAlarm);
        connect(page, &EventCenterWidget::signalPauseChanged, bar, &BottomWidget::setPaused);
    }
    connect(page, &EventCenterWidget::signalOpenSubscriptions, this, &MainWindow::showAlarmSubscription);
    // Queued, so the window changes pages after the event centre's own code has returned. The
    // event is copied for the wait, which requires its type to be known to Qt's meta-type system.
    // Naming the window as context ends the connection with it.
    connect(page, &EventCenterWidget::signalTurntoHandlePage, this,
            [this](EventDBInfo info, bool bShowPop) { onSlotGotoHandleEvent(info, bShowPop); }, Qt::QueuedConnection);
    connect(this, &MainWindow::signalTranslateLanguage, page, &EventCenterWidget::translateLanguage,
            Qt::QueuedConnection);
    connect(this, &MainWindow::signalWindowResized, page, &EventCenterWidget::onSlotWindowResized,
            Qt::QueuedConnection);
    // Not queued, unlike the two above: when sender and receiver share a thread, the page learns
    // of the full-screen change before the emit returns.
    connect(this, &MainWindow::winFullStatusNow, page, &EventCenterWidget::onSlotDrawUpdateEnable);
}

namespace {
// Connects the two signals that these pages have in common by name. It is a template because the
// signals are looked up in the page's own class; a page without returnToWidget or closeWindow
// fails to compile.
template <class Page>
void wireBack(MainWindow *window, Page *page, void (MainWindow::*back)(), void (MainWindow::*close)())
{
    QObject::connect(page, &Page::returnToWidget, window, back);
    QObject::connect(page, &Page::closeWindow, window, close);
}
} // namespace

// A page's own return and close buttons.
void MainWindow::wirePage(Detachable which)
{
    // Covers the pages that ensurePage() builds. The live, event centre, face-match and gate-guard
    // pages are wired in connectDetachable() instead, so they fall to the default.
    switch (which) {
    case DetachPlayback: wireBack(this, m_playback, &MainWindow::returnPlayback, &MainWindow::closePlayBack_widget); break;
    case DetachEventDeal: wireBack(this, m_eventDeal, &MainWindow::returnEventDeal, &MainWindow::closeEventPro_widget); break;
    case DetachPlanConfig: wireBack(this, m_planConfig, &MainWindow::returnPlanConfig, &MainWindow::closePlanConfig_widget); break;
    case DetachResources: wireBack(this, m_resource, &MainWindow::returnResManage, &MainWindow::closeResManage_widget); break;
    // The user management, system setup, slave and version pages use one close handler for both
    // their own button and their tab. The other pages here have a separate handler ending in
    // _widget for their own button.
    case DetachUserManage: wireBack(this, m_userManage, &MainWindow::returnUserManage, &MainWindow::closeUserManager); break;
    case DetachSystemSetup: wireBack(this, m_systemSetup, &MainWindow::returnBasicManage, &MainWindow::closeSystemConfig); break;
    case DetachSlave: wireBack(this, m_slave, &MainWindow::returnSlaveManage, &MainWindow::closeSlaveConfig); break;
    case DetachVersion: wireBack(this, m_version, &MainWindow::returnVersionManage, &MainWindow::closeVersionInfo); break;
    case DetachProfile: wireBack(this, m_profile, &MainWindow::returnProfile, &MainWindow::closeProfile_widget); break;
    case DetachVisitor: wireBack(this, m_visitor, &MainWindow::returnVisitorSys, &MainWindow::closeVisitorSys_widget); break;
    case DetachVerifySystem: wireBack(this, m_verifySystem, &MainWindow::returnVerifySystem, &MainWindow::closeVerifySystem_widget); break;
    default: break;
    }
}

// Wires the title bar's tabs and the startup pages' buttons in four groups: return, tab chosen,
// close, and tab dragged out. Tab signals for pages built on demand go to the window, because
// those pages may still be null here.
void MainWindow::connectDetachable()
{
    TitleWidget *t = m_title;
    // The pages' own return and close buttons.
    connect(m_live[0], &LivePage::returnToWidget, this, &MainWindow::returnReal1);
    connect(m_live[1], &LivePage::returnToWidget, this, &MainWindow::returnReal2);
    connect(m_live[2], &LivePage::returnToWidget, this, &MainWindow::returnReal3);
    connect(m_live[3], &LivePage::returnToWidget, this, &MainWindow::returnReal4);
    connect(m_eventCenter, &EventCenterWidget::returnToWidget, this, &MainWindow::returnEventCenter);
    connect(m_faceRealtime, &RealtimeFacematch::returnToWidget, this, &MainWindow::returnVerifyRealtime);
    connect(m_gateGuard, &GateGuardWidget::returnToWidget, this, &MainWindow::returnGateGuard);

    // Choosing a tab mostly runs the same return handler as the page's own return button:
    // turnReal1 and m_live[0]'s returnToWidget both end in returnReal1. Home and the e-map have
    // show functions instead, and no close or drag-out signal is wired for them.
    connect(t, &TitleWidget::turnHome, this, &MainWindow::showHome);
    connect(t, &TitleWidget::turnEmap, this, &MainWindow::showEmap);
    connect(t, &TitleWidget::turnReal1, this, &MainWindow::returnReal1);
    connect(t, &TitleWidget::turnReal2, this, &MainWindow::returnReal2);
    connect(t, &TitleWidget::turnReal3, this, &MainWindow::returnReal3);
    connect(t, &TitleWidget::turnReal4, this, &MainWindow::returnReal4);
    connect(t, &TitleWidget::turnEventCenter, this, &MainWindow::returnEventCenter);
    connect(t, &TitleWidget::turnPlayBack, this, &MainWindow::returnPlayback);
    connect(t, &TitleWidget::turnEventPro, this, &MainWindow::returnEventDeal);
    connect(t, &TitleWidget::turnConfigSet, this, &MainWindow::returnPlanConfig);
    connect(t, &TitleWidget::turnResManage, this, &MainWindow::returnResManage);
    connect(t, &TitleWidget::turnUserManage, this, &MainWindow::returnUserManage);
    connect(t, &TitleWidget::turnBasicManage, this, &MainWindow::returnBasicManage);
    connect(t, &TitleWidget::turnSlaveManage, this, &MainWindow::returnSlaveManage);
    connect(t, &TitleWidget::turnVersionManage, this, &MainWindow::returnVersionManage);
    connect(t, &TitleWidget::turnProfile, this, &MainWindow::returnProfile);
    connect(t, &TitleWidget::turnVistorSys, this, &MainWindow::returnVisitorSys);
    connect(t, &TitleWidget::turnVerifyRealtime, this, &MainWindow::returnVerifyRealtime);
    connect(t, &TitleWidget::turnVerifySystem, this, &MainWindow::returnVerifySystem);
    connect(t, &TitleWidget::turnGateGuard, this, &MainWindow::returnGateGuard);

    connect(m_live[0], &LivePage::closeWindow, this, &MainWindow::closeReal1_widget);
    connect(m_live[1], &LivePage::closeWindow, this, &MainWindow::closeReal2_widget);
    connect(m_live[2], &LivePage::closeWindow, this, &MainWindow::closeReal3_widget);
    connect(m_live[3], &LivePage::closeWindow, this, &MainWindow::closeReal4_widget);
    connect(m_eventCenter, &EventCenterWidget::closeWindow, this, &MainWindow::closeEventCenter_widget);
    connect(m_faceRealtime, &RealtimeFacematch::closeWindow, this, &MainWindow::closeVerifyRealtime_widget);
    connect(m_gateGuard, &GateGuardWidget::closeWindow, this, &MainWindow::closeGateGuard_widget);

    // A tab's close button closes these pages as their own close button does.
    connect(t, &TitleWidget::closeReal1, m_live[0], &LivePage::closeWindow);
    // The tab makes the page emit its own closeWindow, which the group above has tied to the
    // window. For the second live page, closeReal2 leads to m_live[1]'s closeWindow and from there
    // to closeReal2_widget.
    connect(t, &TitleWidget::closeReal2, m_live[1], &LivePage::closeWindow);
    connect(t, &TitleWidget::closeReal3, m_live[2], &LivePage::closeWindow);
    connect(t, &TitleWidget::closeReal4, m_live[3], &LivePage::closeWindow);
    connect(t, &TitleWidget::closeVerifyRealtime, m_faceRealtime, &RealtimeFacematch::closeWindow);
    connect(t, &TitleWidget::closeGateGuard, m_gateGuard, &GateGuardWidget::closeWindow);

    // From here the tabs' close signals go straight to the window. For pages built on demand this
    // is needed, since there may be no page yet to pass the signal through.
    connect(t, &TitleWidget::closeEventCenter, this, &MainWindow::closeEventCenter);
    connect(t, &TitleWidget::closePlayBack, this, &MainWindow::closePlayBack);
    connect(t, &TitleWidget::closeEventPro, this, &MainWindow::closeEventDeal);
    connect(t, &TitleWidget::closeConfigSet, this, &MainWindow::closePlanConfig);
    connect(t, &TitleWidget::closeResManage, this, &MainWindow::closeResourceManage);
    connect(t, &TitleWidget::closeUserManage, this, &MainWindow::closeUserManager);
    connect(t, &TitleWidget::closeBasicManage, this, &MainWindow::closeSystemConfig);
    connect(t, &TitleWidget::closeSlaveManage, this, &MainWindow::closeSlaveConfig);
    connect(t, &TitleWidget::closeVersionManage, this, &MainWindow::closeVersionInfo);
    connect(t, &TitleWidget::closeProfile, this, &MainWindow::closeProfileSlot);
    connect(t, &TitleWidget::closeVistorSys, this, &MainWindow::closeVistorSlot);
    // This tab signal already has a connection above that goes through the page. Qt calls
    // receivers in the order they were connected, so closeVerifyRealtime_widget runs first and
    // this handler second; closeGateGuard works the same way. Moving these lines changes that
    // order.
    connect(t, &TitleWidget::closeVerifyRealtime, this, &MainWindow::closeVerifyRealtimeSlot);
    connect(t, &TitleWidget::closeVerifySystem, this, &MainWindow::closeVerifySystemSlot);
    connect(t, &TitleWidget::closeGateGuard, this, &MainWindow::closeGateGuardSlot);

    // Dragging a tab out of the title bar calls the window's function for that page. As with the
    // live pages' other signals, the number in the name is the monitor number, counted from 1.
    connect(t, &TitleWidget::real1Dragout, this, &MainWindow::showRealmonitor_widget1);
    connect(t, &TitleWidget::real2Dragout, this, &MainWindow::showRealmonitor_widget2);
    connect(t, &TitleWidget::real3Dragout, this, &MainWindow::showRealmonitor_widget3);
    connect(t, &TitleWidget::real4Dragout, this, &MainWindow::showRealmonitor_widget4);
    connect(t, &TitleWidget::eventCenterDragout, this, &MainWindow::showEventCenter_widget);
    connect(t, &TitleWidget::playBackDragout, this, &MainWindow::showPlayback_widget);
    connect(t, &TitleWidget::eventProDragout, this, &MainWindow::showEventDealwith_widget);
    connect(t, &TitleWidget::configSetDragout, this, &MainWindow::showPlanConfig_widget);
    connect(t, &TitleWidget::resManageDragout, this, &MainWindow::showResourceManage_widget);
    connect(t, &TitleWidget::userManageDragout, this, &MainWindow::showUserManage_widget);
    connect(t, &TitleWidget::basicManageDragout, this, &MainWindow::showBasicSetup_widget);
    connect(t, &TitleWidget::slaveManageDragout, this, &MainWindow::showSlaveSetup_widget);
    connect(t, &TitleWidget::versionManageDragout, this, &MainWindow::showVersionSetup_widget);
    connect(t, &TitleWidget::profileDragout, this, &MainWindow::showProfileSys_widget);
    connect(t, &TitleWidget::vistorSysDragout, this, &MainWindow::showVisitorSys_widget);
    connect(t, &TitleWidget::verifyRealtimeDragout, this, &MainWindow::showVerifyRealtime_widget);
    connect(t, &TitleWidget::verifySystemDragout, this, &MainWindow::showVerifySystem_widget);
    connect(t, &TitleWidget::GateGuardDragout, this, &MainWindow::showGateGuard_widget);
}
