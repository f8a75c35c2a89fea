// The main window: rights before pages open, the title bar's page keys,
// pages leaving the stack and coming back, the live pages' tours, logout and
// close, the start-up's file folders and the teardown.
#include "AlarmSubscribeManage.h"
#include "AlarmSubscribeUI.h"
#include "BottomWidget.h"
#include "CCommon.h"
#include "CDevManager.h"
#include "ContentWidget.h"
#include "DealwithTabWidget.h"
#include "EMapMainWidget.h"
#include "EventCenterWidget.h"
#include "EventDealwithMainWidget.h"
#include "GlobalDataCenter.h"
#include "HomeWidget.h"
#include "LeftEventListWidget.h"
#include "LivePage.h"
#include "LiveTours.h"
#include "MainWindow.h"
#include "MessageBoxRecorder.h"
#include "MessageCenter.h"
#include "PlanConfigCtrlBar.h"
#include "PlanConfigWidget.h"
#include "PlanViewSetWidget.h"
#include "QueryRecordWidget.h"
#include "RealtimeFacematch.h"
#include "RealMonitorWidget.h"
#include "RemoteConfig.h"
#include "ResourceManege.h"
#include "RightEventTypeWidget.h"
#include "ServiceLifetime.h"
#include "SkinButtonWidget.h"
#include "SqlLogDatabase.h"
#include "SubscriptionNotice.h"
#include "TabWidget.h"
#include "TempWorkDir.h"
#include "TestParts.h"
#include "Theme.h"
#include "ToolButton.h"
#include "UserManagerTabWidget.h"
#include "ZWebView.h"

#include <QCheckBox>
#include <QFile>
#include <QKeyEvent>
#include <QLabel>
#include <QMimeData>
#include <QPushButton>
#include <QScopeGuard>
#include <QSettings>
#include <QSplashScreen>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QProxyStyle>
#include <QStackedWidget>
#include <QTranslator>
#include <QUrl>
#include <QtTest>

#include <functional>
#include <memory>

namespace {

// Records what the main window asks of the tours and answers plan-view reads
// from a table.
class RecordingTours : public LiveTours
{
public:
    // Plays and stops are recorded with the page number as the window passes it, counted from 0:
    // live page 1 appears as "play 7 0", live page 3 as "play 5 2". The expected lists in the
    // tests depend on this.
    void playPlanView(int id, int page) override { calls << QStringLiteral("play %1 %2").arg(id).arg(page); }
    void stopPlanView(int page) override { calls << QStringLiteral("stop %1").arg(page); }
    // Holds carry a page number counted from 1, unlike plays and stops: releasing window 2 of live
    // page 1 is recorded as "hold 1 2 0", while the stop of the same page reads "stop 0".
    void setWindowPollingHold(int page, int window, int hold) override
    {
        calls << QStringLiteral("hold %1 %2 %3").arg(page).arg(window).arg(hold);
    }
    // A page counts as empty unless a test put it into boundPages, so by default a device change
    // finds no bindings left and its tours stop instead of being replayed.
    bool isScreenPollingEmpty(int page) override { return !boundPages.contains(page); }
    void removeDeviceBinds(int deviceId) override { calls << QStringLiteral("unbind %1").arg(deviceId); }
    // For an id missing from the table the function returns false and leaves both output values as
    // the caller set them. pollingNeedsSelectedPlanView relies on that to see what the window does
    // with a plan view that is not stored.
    bool readPlanView(int id, int &wndNum, int &customSplitId) override
    {
        if (!views.contains(id))
            return false;
        wndNum = views[id].first;
        customSplitId = views[id].second;
        return true;
    }

    // Kept in the order of the calls, since several tests compare the whole sequence. A test
    // clears the list after its preparations, so that the next comparison holds just the calls of
    // the step being looked at.
    QStringList calls;
    QMap<int, QPair<int, int>> views; // id -> window count, custom split
    // Numbered from 1, like the page of a hold: live page 1 is entered as 1, although its plays
    // and stops are recorded with 0.
    QSet<int> boundPages;
};

// Builds the text a plan view carries in the live page's tree and in a drag: the id padded to six
// digits, then the digit 3 that marks a plan view. Id 5 gives "0000053" and id 21 gives "0000213".
QString planViewText(int id)
{
    return QStringLiteral("%1%2").arg(id, 6, 10, QLatin1Char('0')).arg(3);
}

using Slot = void (MainWindow::*)();

// Counts the style's polish of each widget; a style sheet repolishes a
// widget that changes parent after it was polished.
class PolishCounter : public QProxyStyle
{
public:
    using QProxyStyle::polish;
    // The count goes up before the call is passed on, so the widget still gets its normal look.
    // The using declaration above keeps the base class's other polish overloads visible, which
    // this override would hide.
    void polish(QWidget *widget) override
    {
        ++counts[widget];
        QProxyStyle::polish(widget);
    }
    // Keyed by address and never dereferenced through the key. A count is meaningful only while
    // its widget lives, because a later widget may be given the same address.
    QHash<const QWidget *, int> counts;
};
using TitleSignal = void (TitleWidget::*)();

// Marks every text it is asked for, so that a test sees which widgets took
// their texts again.
class MarkingTranslator : public QTranslator
{
public:
    // A translator with no file loaded reports itself empty, and installTranslator then sends no
    // LanguageChange event. Answering false here is what makes the widgets hear of this
    // translator.
    bool isEmpty() const override { return false; }
    // Context and plural form are ignored: "Home" becomes "[Home]" whichever class asks. A text
    // still without brackets after the switch was therefore not fetched again.
    QString translate(const char *, const char *source, const char *, int) const override
    {
        return QStringLiteral("[%1]").arg(QString::fromUtf8(source));
    }
};

} // namespace

// Qt Test runs init before and cleanup after each test, and for a test with a data table around
// each row, so every row gets its own folder, window and services. Tests that need settings or
// files write them first and then call start, which builds the window.
class tst_MainWindow : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void rightsGatePages_data();
    void rightsGatePages();
    void titleKeysDetachAndReturn_data();
    void titleKeysDetachAndReturn();
    void detachedPageKeepsStateAndIgnoresHomeEntry();
    void eventCentreBarAndHandlingRequests();
    void noSubscriptionIsToldWithTheWayToSubscribe();
    void showRealOpensLivePagesInOrder();
    void showRealSkipsDetachedPage();
    void closingDetachedLivePageStopsItsTour();
    void closingDetachedProfileLeavesVisitorWindow();
    void livePageStatusBarOpensEventCenter();
    void planViewPlaysOrGoesToTvWall();
    void planViewChangesRestartOrStopTours();
    void pollingNeedsSelectedPlanView();
    void dropsOnMainWindow();
    void deviceChangeRestartsOrStopsTours_data();
    void deviceChangeRestartsOrStopsTours();
    void keysConsumedByFilteredPages_data();
    void keysConsumedByFilteredPages();
    void logoutClearsAutoLoginAndRestarts();
    void logoutEndsPlanViewEditing();
    void closeAppAsksAndLogs_data();
    void closeAppAsksAndLogs();
    void fileFoldersGetDefaults_data();
    void fileFoldersGetDefaults();
    void windowSizeFromSettings_data();
    void windowSizeFromSettings();
    void fileFolderWithoutParentIsKept();
    void manualPerLanguage_data();
    void manualPerLanguage();
    void teardownReleasesServices();
    void teardownAfterRefusedLogin();
    void pagesOutsideTheStackLeaveTheCurrentPage_data();
    void pagesOutsideTheStackLeaveTheCurrentPage();
    void languageSwitchReachesTitleHomeAndBars();
    void pagesAreBuiltWhenFirstOpened_data();
    void pagesAreBuiltWhenFirstOpened();
    void eachPageIsPolishedOnce();
    void helpNamesAMissingOrUnopenableManual_data();
    void helpNamesAMissingOrUnopenableManual();
    void splashTellsEachStepInWords();
    void deviceTreesOpenTheResourceWindowsWebPage();

private:
    // The default 0x3fff sets the fourteen lowest rights bits, which include every bit the rights
    // table tests, so tests about other matters meet no refusal.
    void start(int rights = 0x3fff);
    // Reads the log rows as "type|user|log" from the test's own folder. Both callers delete the
    // window first, so the rows are compared after the teardown has run.
    QStringList logRows();
    // True when the stack shows its current page and no other; why says what
    // it shows otherwise.
    bool showsOnlyCurrent(QString *why) const;

    // Holds config.ini and db_log.db of the current test. It has to outlive the window, so cleanup
    // resets it last.
    std::unique_ptr<TempWorkDir> m_dir;
    // Owned by the test. A test that checks the teardown deletes the window itself and must set
    // this to null afterwards, because cleanup deletes whatever the pointer still holds; deleting
    // null does nothing.
    MainWindow *m_window = nullptr;
    // Created in start and handed to the window's constructor. The tests keep the pointer to fill
    // the tables and read the calls, and cleanup clears it without deleting. It must not be used
    // once the window is gone.
    RecordingTours *m_tours = nullptr;
};

void tst_MainWindow::init()
{
    m_dir = std::make_unique<TempWorkDir>();
    // The skin file is not what these tests look at; a missing one leaves the
    // built-in look.
    Theme::installDefaultFile();
}

// The order matters. Deleting the window shuts the services down, and their getters return null
// from then on, as teardownReleasesServices checks. The next test's start calls
// CCommon::instance() again, so reopen has to come in between. The folder goes last because the
// window's files lie in it.
void tst_MainWindow::cleanup()
{
    delete m_window;
    m_window = nullptr;
    m_tours = nullptr;
    ServiceLifetime::reopen();
    Theme::release();
    m_dir.reset();
}

// Follows the program's own order: the window is built first, then a user logs in, then the main
// widget is shown. teardownAfterRefusedLogin covers the path that ends after the first step. The
// name "admin" turns up again in the log rows that the logout and close tests expect.
void tst_MainWindow::start(int rights)
{
    m_tours = new RecordingTours;
    m_window = new MainWindow(nullptr, m_tours);
    CCommon::instance()->SetLoginUser(QStringLiteral("admin"), 1, rights);
    m_window->showMainWidget();
}

// Collects the index of each visible page and compares the list with the current index. With the
// home page at 0 and a new page at 2 both showing, the list is {0, 2} instead of {2} and the check
// fails. isVisible also needs visible parents, so a hidden main window fails too. The text in why
// is written only on failure.
bool tst_MainWindow::showsOnlyCurrent(QString *why) const
{
    QStackedWidget *stack = m_window->pageStack();
    QList<int> shown;
    for (int i = 0; i < stack->count(); ++i) {
        if (stack->widget(i)->isVisible())
            shown << i;
    }
    const int current = stack->currentIndex();
    if (current >= 0 && shown == QList<int>{current})
        return true;
    // The class names go into the failure text, because a bare stack index says little when pages
    // enter and leave the stack. An empty stack has no current widget, hence the word "none" in
    // place of a name.
    QStringList names;
    for (int i : shown)
        names << QString::fromLatin1(stack->widget(i)->metaObject()->className());
    *why = QStringLiteral("current %1, shown [%2]")
               .arg(current >= 0 ? QString::fromLatin1(stack->currentWidget()->metaObject()->className())
                                 : QStringLiteral("none"),
                    names.join(QLatin1Char(',')));
    return false;
}

// A database that cannot be opened gives an empty list, the same as an empty log. A test that
// expects rows therefore fails in that case, while one that expects none cannot tell the two
// apart.
QStringList tst_MainWindow::logRows()
{
    QStringList rows;
    {
        // The inner block ends the query and the database handle before removeDatabase runs. Qt
        // warns that the connection is still in use when a handle or query outlives it. The
        // connection has its own name, so it does not replace one the program opened.
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("tst_log"));
        db.setDatabaseName(m_dir->filePath(QStringLiteral("db_log.db")));
        if (db.open()) {
            QSqlQuery query(QStringLiteral("select type, user, log from table_log order by id"), db);
            while (query.next())
                rows << QStringLiteral("%1|%2|%3").arg(query.value(0).toInt())
                            .arg(query.value(1).toString(), query.value(2).toString());
        }
    }
    QSqlDatabase::removeDatabase(QStringLiteral("tst_log"));
    return rows;
}

// A user without a page's right must not reach it: the message, the home page
// stays, no tab. With only that right the page opens.
void tst_MainWindow::rightsGatePages_data()
{
    // The slot column is an index into the gates array of the test, so the rows and that array
    // must be changed together. The bit is taken away for the first half of the test and is the
    // one right left for the second half.
    QTest::addColumn<int>("slot");
    QTest::addColumn<int>("bit");
    QTest::addColumn<int>("page");   // MainWindow::Detachable, or -1 for the e-map
    QTest::addColumn<int>("tab");    // TitleWidget::Page, or -1 when none opens
    QTest::addColumn<QString>("refusal");

    const QString noRight = QStringLiteral("Has no enough right!");
    QTest::newRow("live view 0x1") << 0 << 0x1 << int(MainWindow::DetachReal1) << int(TitleWidget::Real1) << noRight;
    QTest::newRow("playback 0x2") << 1 << 0x2 << int(MainWindow::DetachPlayback) << int(TitleWidget::PlayBack) << noRight;
    QTest::newRow("event centre 0x4") << 2 << 0x4 << int(MainWindow::DetachEventCenter) << int(TitleWidget::EventCenter) << noRight;
    // A level counter leads to the event centre, so it is held back by the same bit 0x4 and opens
    // the same page and tab as the row above.
    QTest::newRow("level counter 0x4") << 3 << 0x4 << int(MainWindow::DetachEventCenter) << int(TitleWidget::EventCenter) << noRight;
    QTest::newRow("event handling 0x8") << 4 << 0x8 << int(MainWindow::DetachEventDeal) << int(TitleWidget::EventPro) << noRight;
    // The e-map is not among the detachable pages and gets no tab, so both columns are -1 and the
    // test skips the tab checks. Its refusal text also differs from the others.
    QTest::newRow("e-map 0x20") << 5 << 0x20 << -1 << -1 << QStringLiteral("No Right Emap!");
    QTest::newRow("resources 0x100") << 6 << 0x100 << int(MainWindow::DetachResources) << int(TitleWidget::ResManage) << noRight;
    QTest::newRow("plan configuration 0x400") << 7 << 0x400 << int(MainWindow::DetachPlanConfig) << int(TitleWidget::ConfigSet) << noRight;
    QTest::newRow("user management 0x800") << 8 << 0x800 << int(MainWindow::DetachUserManage) << int(TitleWidget::UserManage) << noRight;
    QTest::newRow("system setup 0x800") << 9 << 0x800 << int(MainWindow::DetachSystemSetup) << int(TitleWidget::BasicManage) << noRight;
}

// Checks each gate from both sides in one window. For plan configuration the first call runs with
// 0x3fff & ~0x400 = 0x3bff and must be refused, the second with 0x400 alone and must open the
// page.
void tst_MainWindow::rightsGatePages()
{
    QFETCH(int, slot);
    QFETCH(int, bit);
    QFETCH(int, page);
    QFETCH(int, tab);
    QFETCH(QString, refusal);
    static const Slot gates[] = {
        &MainWindow::showReal, &MainWindow::showPlayback, &MainWindow::showEventCenter,
        &MainWindow::onSlotClickedAlarm, &MainWindow::showEventDeal, &MainWindow::showEmap,
        &MainWindow::showResourceManage, &MainWindow::showPlanConfig, &MainWindow::showUserManageDlg,
        &MainWindow::showBasicSetupDlg,
    };

    // Read into a local: GCC 12 miscompiles a call through a member pointer
    // taken straight from a table at -O0 with the sanitizers.
    const Slot gate = gates[slot];

    start(0x3fff & ~bit);
    // The target is fetched before the gate is called, and the page opened later must be this same
    // object. The e-map has its own getter; the cast gives both branches of the condition one
    // type.
    QWidget *target = page < 0 ? static_cast<QWidget *>(m_window->emapPage())
                               : m_window->detachablePage(MainWindow::Detachable(page));
    QString why;
    {
        // The recorder gets a block of its own, so it is gone before the second half sets up
        // another one, whose list must stay empty.
        MessageBoxRecorder box;
        (m_window->*gate)();
        QCOMPARE(box.texts, QStringList{refusal});
        QCOMPARE(m_window->pageStack()->currentWidget(), static_cast<QWidget *>(m_window->homePage()));
        QVERIFY2(showsOnlyCurrent(&why), qPrintable(why));
        if (tab >= 0)
            QVERIFY(!m_window->titleWidget()->openTabs().contains(TitleWidget::Page(tab)));
    }

    // The rights change under the running window, without a new login or a new window. The second
    // call can succeed only if a gate reads the rights at the moment it is called.
    CCommon::instance()->SetLoginUser(QStringLiteral("admin"), 1, bit);
    MessageBoxRecorder box;
    (m_window->*gate)();
    QVERIFY2(box.texts.isEmpty(), qPrintable(box.texts.join(QLatin1Char('|'))));
    QCOMPARE(m_window->pageStack()->currentWidget(), target);
    QVERIFY2(showsOnlyCurrent(&why), qPrintable(why));
    if (tab >= 0)
        QVERIFY(m_window->titleWidget()->openTabs().contains(TitleWidget::Page(tab)));
}

// Dragging a tab out makes the page a window of its own, without tab and
// outside the stack; its turn key brings it back as the current page.
void tst_MainWindow::titleKeysDetachAndReturn_data()
{
    // The open column is an index into three parallel arrays in the test: the function that opens
    // the page, the signal that drags its tab out and the signal of its turn key. A new row needs
    // an entry at the same position in all three.
    QTest::addColumn<int>("page");
    QTest::addColumn<int>("open");
    QTest::addColumn<int>("tab");

    QTest::newRow("Real1") << int(MainWindow::DetachReal1) << 0 << int(TitleWidget::Real1);
    QTest::newRow("EventCenter") << int(MainWindow::DetachEventCenter) << 1 << int(TitleWidget::EventCenter);
    QTest::newRow("PlayBack") << int(MainWindow::DetachPlayback) << 2 << int(TitleWidget::PlayBack);
    QTest::newRow("EventPro") << int(MainWindow::DetachEventDeal) << 3 << int(TitleWidget::EventPro);
    QTest::newRow("ConfigSet") << int(MainWindow::DetachPlanConfig) << 4 << int(TitleWidget::ConfigSet);
    QTest::newRow("ResManage") << int(MainWindow::DetachResources) << 5 << int(TitleWidget::ResManage);
    QTest::newRow("UserManage") << int(MainWindow::DetachUserManage) << 6 << int(TitleWidget::UserManage);
    QTest::newRow("BasicManage") << int(MainWindow::DetachSystemSetup) << 7 << int(TitleWidget::BasicManage);
    QTest::newRow("SlaveManage") << int(MainWindow::DetachSlave) << 8 << int(TitleWidget::SlaveManage);
    QTest::newRow("VersionManage") << int(MainWindow::DetachVersion) << 9 << int(TitleWidget::VersionManage);
    QTest::newRow("VistorSys") << int(MainWindow::DetachVisitor) << 10 << int(TitleWidget::VistorSys);
    QTest::newRow("Profile") << int(MainWindow::DetachProfile) << 11 << int(TitleWidget::Profile);
    QTest::newRow("VerifyRealtime") << int(MainWindow::DetachFaceRealtime) << 12 << int(TitleWidget::VerifyRealtime);
    QTest::newRow("VerifySystem") << int(MainWindow::DetachVerifySystem) << 13 << int(TitleWidget::VerifySystem);
    QTest::newRow("GateGuard") << int(MainWindow::DetachGateGuard) << 14 << int(TitleWidget::GateGuard);
}

// Takes one page through its whole cycle: opened in the stack, dragged out as a window, brought
// back. After each step the stack, the tab and the page's window state have to agree, since each
// of them could be left behind on its own.
void tst_MainWindow::titleKeysDetachAndReturn()
{
    QFETCH(int, page);
    QFETCH(int, open);
    QFETCH(int, tab);
    static const Slot opens[] = {
        &MainWindow::showReal, &MainWindow::showEventCenter, &MainWindow::showPlayback,
        &MainWindow::showEventDeal, &MainWindow::showPlanConfig, &MainWindow::showResourceManage,
        &MainWindow::showUserManageDlg, &MainWindow::showBasicSetupDlg, &MainWindow::showSlaveSetup,
        &MainWindow::showVersionSetupDlg, &MainWindow::showVistorDlgSlot, &MainWindow::showProfileDlgSlot,
        &MainWindow::onSlotShowRealtimeVerifyDialog, &MainWindow::onSlotShowSearchVerifyDialog,
        &MainWindow::onSlotShowGateGuardDialog,
    };
    static const TitleSignal dragOuts[] = {
        &TitleWidget::real1Dragout, &TitleWidget::eventCenterDragout, &TitleWidget::playBackDragout,
        &TitleWidget::eventProDragout, &TitleWidget::configSetDragout, &TitleWidget::resManageDragout,
        &TitleWidget::userManageDragout, &TitleWidget::basicManageDragout, &TitleWidget::slaveManageDragout,
        &TitleWidget::versionManageDragout, &TitleWidget::vistorSysDragout, &TitleWidget::profileDragout,
        &TitleWidget::verifyRealtimeDragout, &TitleWidget::verifySystemDragout, &TitleWidget::GateGuardDragout,
    };
    static const TitleSignal turns[] = {
        &TitleWidget::turnReal1, &TitleWidget::turnEventCenter, &TitleWidget::turnPlayBack,
        &TitleWidget::turnEventPro, &TitleWidget::turnConfigSet, &TitleWidget::turnResManage,
        &TitleWidget::turnUserManage, &TitleWidget::turnBasicManage, &TitleWidget::turnSlaveManage,
        &TitleWidget::turnVersionManage, &TitleWidget::turnVistorSys, &TitleWidget::turnProfile,
        &TitleWidget::turnVerifyRealtime, &TitleWidget::turnVerifySystem, &TitleWidget::turnGateGuard,
    };

    // Read into locals: see rightsGatePages.
    const Slot openPage = opens[open];
    const TitleSignal dragOut = dragOuts[open];
    const TitleSignal turn = turns[open];

    start();
    const auto which = MainWindow::Detachable(page);
    // One pointer is kept for the whole trip, so the checks also prove that detaching and
    // returning move the same widget and do not build a second one.
    QWidget *widget = m_window->detachablePage(which);
    TitleWidget *title = m_window->titleWidget();
    QStackedWidget *stack = m_window->pageStack();
    QString why;

    (m_window->*openPage)();
    QCOMPARE(stack->currentWidget(), widget);
    QVERIFY2(showsOnlyCurrent(&why), qPrintable(why));
    QVERIFY(title->openTabs().contains(TitleWidget::Page(tab)));

    // The title bar's signal is emitted directly, which leaves the mouse handling of a real drag
    // out of the test.
    emit (title->*dragOut)();
    QVERIFY(m_window->isPageDetached(which));
    QVERIFY(widget->isWindow());
    QVERIFY(widget->isVisible());
    QCOMPARE(stack->indexOf(widget), -1);
    QVERIFY(!title->openTabs().contains(TitleWidget::Page(tab)));
    // The dragged page was the current one, so the stack needs another page to show in its place,
    // and that is the home page.
    QCOMPARE(stack->currentWidget(), static_cast<QWidget *>(m_window->homePage()));
    QVERIFY2(showsOnlyCurrent(&why), qPrintable(why));

    emit (title->*turn)();
    QVERIFY(!m_window->isPageDetached(which));
    QVERIFY(!widget->isWindow());
    QVERIFY(stack->indexOf(widget) >= 0);
    QCOMPARE(stack->currentWidget(), widget);
    QVERIFY2(showsOnlyCurrent(&why), qPrintable(why));
    QVERIFY(title->openTabs().contains(TitleWidget::Page(tab)));
}

// Follows an event centre and then a live page out of the stack and back, and checks that neither
// is reset on the way: the event centre keeps its level tab, the live page its running tour.
void tst_MainWindow::detachedPageKeepsStateAndIgnoresHomeEntry()
{
    start();
    EventCenterWidget *events = m_window->eventCenterPage();
    m_window->onSlotClickedImportant();
    QCOMPARE(events->levelTab(), 2);

    emit m_window->titleWidget()->eventCenterDragout();
    QVERIFY(events->isWindowMode());
    // Noted before the home entry is used; opening the page a second time could otherwise move or
    // dock the window without the test seeing it.
    const QPoint where = events->pos();

    // The home page's entry leaves the window where it is.
    emit m_window->homePage()->showEventCenterDlg();
    QVERIFY(events->isWindow());
    QCOMPARE(events->pos(), where);
    QVERIFY(!m_window->titleWidget()->openTabs().contains(TitleWidget::EventCenter));

    // A level counter still selects its tab in the window.
    m_window->onSlotClickedNotice();
    QCOMPARE(events->levelTab(), 4);

    // The page's own signal does the work of the turn key here. Level tab 4, chosen while the page
    // was a window, must still be selected after docking.
    emit events->returnToWidget();
    QVERIFY(!events->isWindowMode());
    QCOMPARE(events->levelTab(), 4);
    QCOMPARE(m_window->pageStack()->currentWidget(), static_cast<QWidget *>(events));

    // A live page keeps its tour across the trip.
    LivePage *live = m_window->livePage(1);
    m_tours->views.insert(7, {9, 0});
    m_window->showReal();
    live->setCurrentSelectPlanviewId(7);
    // The signal makes the window start the selected plan view. View 7 is stored with nine
    // windows, which is why getScreenNum must report 9 at the end.
    emit live->pollingSignal(true);
    emit m_window->titleWidget()->real1Dragout();
    QVERIFY(live->isTitleBarShown());
    emit live->returnToWidget();
    QVERIFY(!live->isTitleBarShown());
    QVERIFY(live->isPolling());
    QCOMPARE(live->getPollingPlanViewId(), 7);
    QCOMPARE(live->getScreenNum(), 9);
    // A single play in the list means that neither the dragging out nor the return stopped the
    // tour or started it again.
    QCOMPARE(m_tours->calls, QStringList{QStringLiteral("play 7 0")});
}

// The event centre's own status bar, in its event-centre form, works the
// main window's counters and the page's pause; a card's request opens the
// event processing window with the event.
void tst_MainWindow::eventCentreBarAndHandlingRequests()
{
    start();
    EventCenterWidget *events = m_window->eventCenterPage();
    auto *bar = qobject_cast<BottomWidget *>(events->statusBar());
    QVERIFY(bar);
    // isHidden looks at the widget's own state, so the check works although the event centre is
    // not the shown page at this point.
    QVERIFY(bar->findChild<QWidget *>(QStringLiteral("popLinkBox"))->parentWidget()->isHidden());
    emit bar->onClickedAlarm();
    QCOMPARE(events->levelTab(), 1);
    QCOMPARE(m_window->pageStack()->currentWidget(), static_cast<QWidget *>(events));
    // Pause refresh is on the event centre's bar, and works.
    QVERIFY(bar->pauseButton()->isVisibleTo(events));
    QVERIFY(bar->pauseButton()->isEnabled());
    QTest::mouseClick(bar->pauseButton(), Qt::LeftButton);
    QVERIFY(events->isPaused());
    // isVisibleTo asks whether the button would show if its page did. The home page is behind the
    // event centre here, so a plain isVisible would be false in any case and prove nothing.
    QVERIFY(!m_window->homePage()->statusBar()->pauseButton()->isVisibleTo(m_window->homePage()));

    EventDBInfo info;
    info.id = 42;
    info.alarmtype = 3;
    info.alarmlevel = 4;
    // qstrncpy cuts a text that is too long and still ends it with a null character, so the fixed
    // array holds a valid string.
    qstrncpy(info.alarmtime, "2024-03-01 12:00:00", sizeof info.alarmtime);
    emit events->signalTurntoHandlePage(info, true);
    DealwithTabWidget *dialog = m_window->eventDealPage()->eventList()->dealDialog();
    // The dialog may appear only after events have been processed, so the check is repeated for a
    // while before it fails. The id is compared afterwards, once the dialog has been filled.
    QTRY_VERIFY(dialog->isVisible());
    QCOMPARE(dialog->eventInfo().id, 42);
    QCOMPARE(m_window->pageStack()->currentWidget(), static_cast<QWidget *>(m_window->eventDealPage()));
    // Hidden by the test so that no open dialog is left when cleanup deletes the window.
    dialog->hide();
}

// With no channel subscribed, the event centre and the home page say so in
// one line whose button opens the subscription page; once a subscription is
// switched on the line goes.
void tst_MainWindow::noSubscriptionIsToldWithTheWayToSubscribe()
{
    start();
    EventCenterWidget *events = m_window->eventCenterPage();
    SubscriptionNotice *onEvents = events->subscriptionNotice();
    SubscriptionNotice *onHome = m_window->homePage()->subscriptionNotice();
    for (SubscriptionNotice *notice : {onEvents, onHome}) {
        // The two notices sit on different pages of the stack, which cannot show at the same time.
        // Asking for visibility relative to the parent allows both to be checked without opening
        // either page.
        QVERIFY(notice->isVisibleTo(notice->parentWidget()));
        QCOMPARE(notice->label()->textFormat(), Qt::PlainText);
    }
    // The page's tab bar marks the subscriptions, not "View Plan".
    PlanConfigCtrlBar *bar = m_window->planConfigPage()->ctrlBar();
    // The window starts on the home page, so its button can be clicked at once. The click has to
    // switch two stacks: the main window's to the plan configuration and that page's own to the
    // subscriptions.
    QTest::mouseClick(onHome->button(), Qt::LeftButton);
    QCOMPARE(m_window->pageStack()->currentWidget(), static_cast<QWidget *>(m_window->planConfigPage()));
    QCOMPARE(m_window->planConfigPage()->stack()->currentWidget(),
             static_cast<QWidget *>(m_window->planConfigPage()->alarmSubPage()));
    QCOMPARE(bar->alarmSubButton()->styleSheet(), PlanConfigCtrlBar::activeStyle());
    QCOMPARE(bar->planViewButton()->styleSheet(), PlanConfigCtrlBar::inactiveStyle());
    m_window->showEventCenter();
    // Puts the plan configuration back on its plan view. Without this the subscriptions would
    // still be selected from the first click, and the second click would pass even if it changed
    // nothing inside the page.
    m_window->planConfigPage()->showPlanView();
    QTest::mouseClick(onEvents->button(), Qt::LeftButton);
    QCOMPARE(m_window->planConfigPage()->stack()->currentWidget(),
             static_cast<QWidget *>(m_window->planConfigPage()->alarmSubPage()));
    QCOMPARE(bar->alarmSubButton()->styleSheet(), PlanConfigCtrlBar::activeStyle());
    QCOMPARE(bar->planViewButton()->styleSheet(), PlanConfigCtrlBar::inactiveStyle());

    AlarmSubscribeDBInfo subscription;
    subscription.deviceId = 1;
    subscription.way = 1;
    subscription.type = 1;
    subscription.state = 1;
    QVERIFY(AlarmSubscribeManage::instance()->saveSubscribe(1, subscription));
    // No events are processed between saving and checking, so both notices have to follow the
    // subscription manager directly.
    QVERIFY(!onEvents->isVisibleTo(onEvents->parentWidget()));
    QVERIFY(!onHome->isVisibleTo(onHome->parentWidget()));
    // Switched off, it no longer counts.
    AlarmSubscribeManage::instance()->setSubscribeState(1, 1, 1, 1, 0);
    QVERIFY(onHome->isVisibleTo(onHome->parentWidget()));

    // Without the plan configuration right the page does not open.
    CCommon::instance()->SetLoginUser(QStringLiteral("viewer"), 2, 0x3fff & ~0x400);
    m_window->showEventCenter();
    // The refused click brings up a message box. The recorder answers it, and the test looks only
    // at the page that stays. The event centre opens for this user because 0x3bff still contains
    // its bit 0x4.
    MessageBoxRecorder box;
    QTest::mouseClick(onEvents->button(), Qt::LeftButton);
    QCOMPARE(m_window->pageStack()->currentWidget(), static_cast<QWidget *>(events));
}

// Each call opens the next live page until all four are open. The fifth call finds no closed page
// and stays on page 4, which is why the expected number is qMin(n, 4) and the count of open pages
// stays at 4.
void tst_MainWindow::showRealOpensLivePagesInOrder()
{
    start();
    for (int n = 1; n <= 5; ++n) {
        m_window->showReal();
        const int expected = qMin(n, 4);
        QCOMPARE(m_window->lastOpenedLive(), expected);
        QCOMPARE(m_window->pageStack()->currentWidget(),
                 static_cast<QWidget *>(m_window->livePageWidget(expected)));
        QVERIFY(!m_window->livePage(expected)->isClosed());
        QCOMPARE(m_window->openLiveCount(), expected);
    }
    QString why;
    QVERIFY2(showsOnlyCurrent(&why), qPrintable(why));
    const QList<TitleWidget::Page> tabs = m_window->titleWidget()->openTabs();
    for (TitleWidget::Page key : {TitleWidget::Real1, TitleWidget::Real2, TitleWidget::Real3, TitleWidget::Real4})
        QVERIFY(tabs.contains(key));
}

// Page 2 is open as a window of its own, so the third call must go on to page 3. It must neither
// dock page 2 again nor take it for a closed page.
void tst_MainWindow::showRealSkipsDetachedPage()
{
    start();
    m_window->showReal();
    m_window->showReal();
    emit m_window->titleWidget()->real2Dragout();
    m_window->showReal();
    QCOMPARE(m_window->lastOpenedLive(), 3);
    QCOMPARE(m_window->pageStack()->currentWidget(), static_cast<QWidget *>(m_window->livePageWidget(3)));
    QVERIFY(m_window->isPageDetached(MainWindow::DetachReal2));
}

// Closing a live page that runs as a window stops its video and its tour and
// hides it; the next opening brings it back docked.
void tst_MainWindow::closingDetachedLivePageStopsItsTour()
{
    start();
    LivePage *live = m_window->livePage(1);
    RealMonitorWidget *page = m_window->livePageWidget(1);
    // Sixteen windows, so that the return to the default grid of four after closing is a visible
    // change.
    m_tours->views.insert(12, {16, 0});
    m_window->showReal();
    live->setCurrentSelectPlanviewId(12);
    emit live->pollingSignal(true);
    emit m_window->titleWidget()->real1Dragout();
    // The grid tells that its tour stopped once it has closed all its video.
    QSignalSpy stopped(live, &LivePage::pollingSignal);

    emit live->closeWindow();
    // Only the last call is compared, because closing the grid's windows can stop a tour more than
    // once; planViewPlaysOrGoesToTvWall shows such a double stop.
    QCOMPARE(m_tours->calls.last(), QStringLiteral("stop 0"));
    // isPolling and pollingStatus are two separate states of the page, and closing has to clear
    // both of them together with the plan view id.
    QVERIFY(!live->isPolling());
    QVERIFY(!live->pollingStatus());
    QCOMPARE(live->getPollingPlanViewId(), 0);
    // The spy was set up after the test had emitted pollingSignal(true) itself, so the one signal
    // counted here comes from the closing.
    QCOMPARE(stopped.count(), 1);
    QCOMPARE(stopped.first().first().toBool(), false);
    QVERIFY(!page->isVisible());
    QVERIFY(page->isClosed());
    QVERIFY(!page->isWindow());
    QVERIFY(!m_window->isPageDetached(MainWindow::DetachReal1));
    QVERIFY(!m_window->isLiveOpen(1));
    QCOMPARE(live->getScreenNum(), 4);

    QString why;
    QVERIFY2(showsOnlyCurrent(&why), qPrintable(why));
    // A closed page is free again, so this call has to pick page 1 and not move on to page 2. The
    // same widget is reused and docked in the stack.
    m_window->showReal();
    QCOMPARE(m_window->pageStack()->currentWidget(), static_cast<QWidget *>(page));
    QVERIFY2(showsOnlyCurrent(&why), qPrintable(why));
    QVERIFY(!page->isClosed());
}

// Visitor and profile pages run as two windows side by side. Closing the profile must hide that
// window alone and leave the other one open and detached.
void tst_MainWindow::closingDetachedProfileLeavesVisitorWindow()
{
    start();
    m_window->showVistorDlgSlot();
    emit m_window->titleWidget()->vistorSysDragout();
    m_window->showProfileDlgSlot();
    emit m_window->titleWidget()->profileDragout();
    QWidget *visitor = m_window->detachablePage(MainWindow::DetachVisitor);
    QWidget *profile = m_window->detachablePage(MainWindow::DetachProfile);
    QVERIFY(visitor->isVisible());
    QVERIFY(profile->isVisible());

    m_window->closeProfile_widget();
    QVERIFY(!profile->isVisible());
    QVERIFY(visitor->isVisible());
    QVERIFY(visitor->isWindow());
}

// Each live page carries an alarm status bar of its own; its level buttons
// open the event centre on that level, also from a detached page.
void tst_MainWindow::livePageStatusBarOpensEventCenter()
{
    start();
    m_window->showReal();
    m_window->showReal();
    // Page 2 becomes a window, so the click below comes from outside the main window and still has
    // to switch the main window's stack.
    emit m_window->titleWidget()->real2Dragout();
    QWidget *bar = m_window->livePageWidget(2)->alarmStatusBar();
    QVERIFY(bar);
    QVERIFY(bar != m_window->livePageWidget(1)->alarmStatusBar());
    QVERIFY(bar->isVisible());
    // Found by object name, and findChild gives null when the name does not exist. The check after
    // it stops the test before a click on nothing.
    auto *notice = bar->findChild<QPushButton *>(QStringLiteral("noticeButton"));
    QVERIFY(notice);
    QTest::mouseClick(notice, Qt::LeftButton);
    EventCenterWidget *events = m_window->eventCenterPage();
    QTRY_COMPARE(m_window->pageStack()->currentWidget(), static_cast<QWidget *>(events));
    QCOMPARE(events->levelTab(), 4);
}

// Covers the three ways a plan view reaches a live page: a double click with the TV wall hidden,
// the same with it shown, and a drag relayed by the core. View 5 has four plain windows; view 6
// has no window count and uses custom split 3.
void tst_MainWindow::planViewPlaysOrGoesToTvWall()
{
    start();
    m_tours->views.insert(5, {4, 0});
    m_tours->views.insert(6, {0, 3});
    LivePage *live1 = m_window->livePage(1);

    // Only texts that end in 3 are plan views.
    emit live1->planviewDoubleClicked(QStringLiteral("0000051"));
    // An empty text has no last character to test, so it must be turned away before the marker
    // digit is looked at.
    emit live1->planviewDoubleClicked(QString());
    QVERIFY(m_tours->calls.isEmpty());

    // While the TV wall is visible, a double click only hands the id over to it. No tour starts
    // and the page does not count as polling.
    live1->setTvWallViewVisible(true);
    emit live1->planviewDoubleClicked(planViewText(5));
    QCOMPARE(live1->tvWallPlanViewId(), 5);
    QVERIFY(m_tours->calls.isEmpty());
    QVERIFY(!live1->isPolling());
    live1->setTvWallViewVisible(false);

    emit live1->planviewDoubleClicked(planViewText(5));
    QCOMPARE(m_tours->calls, QStringList{QStringLiteral("play 5 0")});
    QVERIFY(live1->isPolling());
    QVERIFY(live1->pollingStatus());
    QCOMPARE(live1->getScreenNum(), 4);

    // A second view first releases the windows of the first one.
    m_tours->calls.clear();
    emit live1->planviewDoubleClicked(planViewText(6));
    // Closing the windows, the grid reports its polling stopped: the tour is
    // stopped a second time.
    QCOMPARE(m_tours->calls, (QStringList{QStringLiteral("hold 1 1 0"), QStringLiteral("hold 1 2 0"),
                                         QStringLiteral("hold 1 3 0"), QStringLiteral("hold 1 4 0"),
                                         QStringLiteral("stop 0"), QStringLiteral("stop 0"),
                                         QStringLiteral("play 6 0")}));
    QVERIFY(live1->windowTourEnabled(4));
    QCOMPARE(live1->customSplitId(), 3);
    QCOMPARE(live1->getPollingPlanViewId(), 6);

    // The core's drag relay: pages 1 to 4 only.
    m_tours->calls.clear();
    emit CCommon::instance()->signalDragPlayPlanView(5, planViewText(5));
    QVERIFY(m_tours->calls.isEmpty());
    // The relay counts pages from 1, so 3 means live page 3, which the tours are told as page 2.
    // The 5 in the call above would be a fifth page and is ignored.
    emit CCommon::instance()->signalDragPlayPlanView(3, planViewText(5));
    QCOMPARE(m_tours->calls, QStringList{QStringLiteral("play 5 2")});
}

// Pages 1 and 3 play view 1 and page 2 plays view 2, so each signal can be seen to reach the pages
// that play the view it names and to leave the others alone.
void tst_MainWindow::planViewChangesRestartOrStopTours()
{
    start();
    m_tours->views.insert(1, {4, 0});
    m_tours->views.insert(2, {9, 0});
    emit m_window->livePage(1)->planviewDoubleClicked(planViewText(1));
    emit m_window->livePage(2)->planviewDoubleClicked(planViewText(2));
    emit m_window->livePage(3)->planviewDoubleClicked(planViewText(1));

    // Changing view 1 restarts it on pages 1 and 3 with its new layout.
    m_tours->views[1] = {16, 0};
    m_tours->calls.clear();
    emit CCommon::instance()->modifyPlanviewSuccessSignal(1);
    // Each affected page goes through its two stops and its play before the next page begins.
    // Nothing is recorded for page 2, whose tour number would be 1.
    QCOMPARE(m_tours->calls, (QStringList{QStringLiteral("stop 0"), QStringLiteral("stop 0"),
                                         QStringLiteral("play 1 0"), QStringLiteral("stop 2"),
                                         QStringLiteral("stop 2"), QStringLiteral("play 1 2")}));
    QCOMPARE(m_window->livePage(1)->getScreenNum(), 16);
    QCOMPARE(m_window->livePage(3)->getScreenNum(), 16);
    QCOMPARE(m_window->livePage(2)->getScreenNum(), 9);

    // Switching view 2 off stops page 2 only; state 1 changes nothing.
    m_tours->calls.clear();
    emit CCommon::instance()->planviewCheckStateSignal(2, 1);
    QVERIFY(m_tours->calls.isEmpty());
    // State 0 stops page 2, recorded as "stop 1". A single stop is recorded here, where the replay
    // above records two for each page.
    emit CCommon::instance()->planviewCheckStateSignal(2, 0);
    QCOMPARE(m_tours->calls, QStringList{QStringLiteral("stop 1")});
    QVERIFY(!m_window->livePage(2)->isPolling());

    // Polling switched off on page 3 leaves it out of a later deletion.
    emit m_window->livePage(3)->pollingSignal(false);
    QVERIFY(!m_window->livePage(3)->isPolling());
    m_tours->calls.clear();
    // No page plays view 99. Page 1 is the one page still polling at this point and is stopped all
    // the same, so a deletion is not matched against the page's own view.
    emit CCommon::instance()->delPlanViewSignal(99);
    QCOMPARE(m_tours->calls, QStringList{QStringLiteral("stop 0")});
    QVERIFY(!m_window->livePage(1)->isPolling());
    QCOMPARE(m_window->livePage(1)->getPollingPlanViewId(), 0);
}

// Page 2 has no plan view selected, so a request to poll is refused with a message and nothing is
// played. The second half selects an id that is missing from the table.
void tst_MainWindow::pollingNeedsSelectedPlanView()
{
    start();
    LivePage *live = m_window->livePage(2);
    // Puts the page into the state it has when polling was just switched on. The refusal has to
    // take this back, otherwise the page would show polling as on with no tour running.
    live->setPollingStatus(true);
    {
        MessageBoxRecorder box;
        emit live->pollingSignal(true);
        QCOMPARE(box.texts, QStringList{QStringLiteral("Please select a planview!")});
        QCOMPARE(box.titles, QStringList{QStringLiteral("No selected view!")});
    }
    QVERIFY(!live->pollingStatus());
    QVERIFY(!live->isPolling());
    QVERIFY(m_tours->calls.isEmpty());

    // A view that is not stored keeps the grid rather than asking for -1 windows.
    live->setCurrentSelectPlanviewId(40);
    // readPlanView returns false for id 40, so the grid must stay at its four windows. The play
    // request is still sent and the page counts as polling.
    emit live->pollingSignal(true);
    QCOMPARE(live->getScreenNum(), 4);
    QCOMPARE(m_tours->calls, QStringList{QStringLiteral("play 40 1")});
    QVERIFY(live->isPolling());
}

// Drags are taken only while a live page runs as a window; a plan view goes
// to live page 1 wherever it is dropped.
void tst_MainWindow::dropsOnMainWindow()
{
    start();
    m_tours->views.insert(21, {4, 0});
    QMimeData data;
    // The payload is the same text as in a double click, here "0000213" for view 21, under the
    // format name the window looks for.
    data.setData(QStringLiteral("PlanView-text"), planViewText(21).toUtf8());
    const QPoint where(300, 300);
    {
        QDragEnterEvent enter(where, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        // The flag is cleared first, so that an accepted event can be accepted only through the
        // window's handling.
        enter.setAccepted(false);
        QCoreApplication::sendEvent(m_window, &enter);
        QVERIFY(!enter.isAccepted());
    }
    m_window->showReal();
    m_window->showReal();
    emit m_window->titleWidget()->real2Dragout();
    {
        QDragEnterEvent enter(where, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        enter.setAccepted(false);
        QCoreApplication::sendEvent(m_window, &enter);
        QVERIFY(enter.isAccepted());
    }
    // Page 2 is the detached window that makes drops possible, yet the tour starts on page 1:
    // "play 21 0", and page 2 stays idle.
    QDropEvent drop(where, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(m_window, &drop);
    QCOMPARE(m_tours->calls, QStringList{QStringLiteral("play 21 0")});
    QVERIFY(m_window->livePage(1)->isPolling());
    QVERIFY(!m_window->livePage(2)->isPolling());
}

// The states 0, 1 and 2 stand for added, modified and deleted, as the row names tell. The bound
// column decides whether page 1 still has cameras to tour once the device's bindings are removed.
void tst_MainWindow::deviceChangeRestartsOrStopsTours_data()
{
    QTest::addColumn<int>("state");
    QTest::addColumn<bool>("bound");
    QTest::addColumn<QStringList>("calls");
    QTest::addColumn<bool>("polling");

    // Page 1's windows close and its grid reports its polling stopped, which
    // stops the tour a second time.
    const QStringList stops{QStringLiteral("unbind 8"), QStringLiteral("stop 0"), QStringLiteral("stop 0"),
                            QStringLiteral("stop 1"), QStringLiteral("stop 2"), QStringLiteral("stop 3")};
    QTest::newRow("added: nothing") << 0 << true << QStringList() << true;
    // All four pages are sent a stop, whether they play or not. Page 1 alone gets a play between
    // its stops and those of the other pages, because it had a tour running and still has
    // bindings.
    QTest::newRow("modified, bindings left: replays")
        << 1 << true
        << QStringList{QStringLiteral("unbind 8"), QStringLiteral("stop 0"), QStringLiteral("stop 0"),
                       QStringLiteral("play 3 0"), QStringLiteral("stop 1"), QStringLiteral("stop 2"),
                       QStringLiteral("stop 3")}
        << true;
    QTest::newRow("deleted, no bindings left: stops") << 2 << false << stops << false;
}

// Starts view 3 on page 1, reports a change of device 8 and compares everything the tours were
// asked to do. Removing the bindings has to come first, since whether any are left decides between
// replaying and stopping.
void tst_MainWindow::deviceChangeRestartsOrStopsTours()
{
    QFETCH(int, state);
    QFETCH(bool, bound);
    QFETCH(QStringList, calls);
    QFETCH(bool, polling);

    start();
    m_tours->views.insert(3, {4, 0});
    emit m_window->livePage(1)->planviewDoubleClicked(planViewText(3));
    // The entry is 1 for live page 1, as isScreenPollingEmpty is asked with pages counted from 1.
    if (bound)
        m_tours->boundPages.insert(1);
    // Drops the play of the preparation, so the list starts with the first reaction to the device
    // change.
    m_tours->calls.clear();
    emit CDevManager::instance()->signalDeviceChange(8, state);
    QCOMPARE(m_tours->calls, calls);
    QCOMPARE(m_window->livePage(1)->isPolling(), polling);
    // A replayed tour keeps its plan view, so that a later change finds it.
    QCOMPARE(m_window->livePage(1)->getPollingPlanViewId(), polling ? 3 : 0);
}

// Escape, Return and Enter must not reach a page through a filtered object.
void tst_MainWindow::keysConsumedByFilteredPages_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<bool>("consumed");
    QTest::newRow("Escape") << int(Qt::Key_Escape) << true;
    QTest::newRow("Return") << int(Qt::Key_Return) << true;
    QTest::newRow("Enter") << int(Qt::Key_Enter) << true;
}

void tst_MainWindow::keysConsumedByFilteredPages()
{
    QFETCH(int, key);
    QFETCH(bool, consumed);
    start();
    // The three targets differ in how they come to exist: the live page and the home page are
    // there after start, while the playback page is built on demand. A page built late must have
    // its keys filtered as well.
    for (QWidget *target : {static_cast<QWidget *>(m_window->livePageWidget(2)),
                            static_cast<QWidget *>(m_window->playbackPage()),
                            static_cast<QWidget *>(m_window->homePage())}) {
        // The event goes straight to the page, without focus or a real key. sendEvent returns true
        // when a filter swallows the event.
        QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
        press.ignore();
        const bool eaten = QCoreApplication::sendEvent(target, &press);
        QCOMPARE(eaten, consumed);
    }
}

// Runs the question twice. Answered No, it must leave the session alone; answered Yes, it
// announces the logout, hides the window, rewrites the login file and writes a log row.
void tst_MainWindow::logoutClearsAutoLoginAndRestarts()
{
    {
        QFile config(QStringLiteral("loginconfig.txt"));
        QVERIFY(config.open(QIODevice::WriteOnly));
        // The block closes the file before the window is built, so the whole content is on disk by
        // then. It has a second line to show what the rewrite does with it.
        config.write("11admin\nrest");
    }
    start();
    QSignalSpy logoutSpy(m_window, &MainWindow::MainWidgetLogout);
    {
        MessageBoxRecorder box(ZMessageBox::No);
        m_window->logout();
        QCOMPARE(box.texts, QStringList{QStringLiteral("Logout current user?")});
    }
    QCOMPARE(logoutSpy.count(), 0);

    MessageBoxRecorder box(ZMessageBox::Yes);
    emit m_window->titleWidget()->logout();
    QCOMPARE(logoutSpy.count(), 1);
    QVERIFY(!m_window->isVisible());
    QFile config(QStringLiteral("loginconfig.txt"));
    QVERIFY(config.open(QIODevice::ReadOnly));
    // From "11admin\nrest" just the first line is left, with its second character changed from 1
    // to 0. The user name is kept.
    QCOMPARE(config.readAll(), QByteArray("10admin"));
    config.close();

    // The window is deleted before the log is read. That ends the services, and with them the
    // program's own use of the database.
    delete m_window;
    m_window = nullptr;
    QCOMPARE(logRows(), QStringList{QStringLiteral("1002|admin|user admin succeed to logout system!")});
}

// An open plan-view editor holds device changes off; the session's end must
// not leave that hold behind.
void tst_MainWindow::logoutEndsPlanViewEditing()
{
    start();
    PlanConfigWidget *plans = m_window->planConfigPage();
    // Starting a new plan view sets the editing mark in the core, which is checked first so that
    // the later check cannot pass on a mark that was never set.
    plans->addNewPlanViewSlot();
    QVERIFY(CCommon::instance()->IsPlanViewEditing());
    MessageBoxRecorder box(ZMessageBox::Yes);
    m_window->logout();
    QVERIFY(!CCommon::instance()->IsPlanViewEditing());
    QVERIFY(plans->planViewEditor()->isIdle());
    // With -1 the core says that no plan view is being edited. The id has to be cleared along with
    // the editing mark.
    QCOMPARE(CCommon::instance()->GetEditPlanViewId(), -1);
}

void tst_MainWindow::closeAppAsksAndLogs_data()
{
    QTest::addColumn<int>("answer");
    QTest::addColumn<int>("exits");
    QTest::addColumn<QStringList>("rows");
    QTest::newRow("No") << int(ZMessageBox::No) << 0 << QStringList();
    QTest::newRow("Yes") << int(ZMessageBox::Yes) << 1
                         << QStringList{QStringLiteral("1003|admin|user admin succeed to shutdown the app!")};
}

// closeApp hands the answer of the question back to its caller. Yes must also send the core's exit
// signal once and write one log row; No must do neither.
void tst_MainWindow::closeAppAsksAndLogs()
{
    QFETCH(int, answer);
    QFETCH(int, exits);
    QFETCH(QStringList, rows);
    start();
    QSignalSpy relay(CCommon::instance(), &CCommon::signalExitApp);
    MessageBoxRecorder box(answer);
    // The question is answered by the recorder, so the call returns at once. The number compared
    // is the button the recorder was given.
    QCOMPARE(m_window->closeApp(), answer);
    QCOMPARE(box.texts, QStringList{QStringLiteral("Exit the program?")});
    QCOMPARE(relay.count(), exits);
    delete m_window;
    m_window = nullptr;
    QCOMPARE(logRows(), rows);
}

// Empty folder settings, and the old defaults beside the program, become
// folders under the working folder: two installations never share them.
void tst_MainWindow::fileFoldersGetDefaults_data()
{
    QTest::addColumn<bool>("oldDefaults");
    QTest::newRow("empty settings") << false;
    QTest::newRow("folders beside the program") << true;
}

// Keys and folders are parallel lists: "capturefile" belongs to "/capture", and "downfile" to
// "/download". The window must both store the new paths and create the folders.
void tst_MainWindow::fileFoldersGetDefaults()
{
    QFETCH(bool, oldDefaults);
    const QStringList keys{QStringLiteral("capturefile"), QStringLiteral("videofile"),
                           QStringLiteral("downfile"), QStringLiteral("configfile")};
    const QStringList folders{QStringLiteral("/capture"), QStringLiteral("/video"),
                              QStringLiteral("/download"), QStringLiteral("/config")};
    if (oldDefaults) {
        // This settings object ends with its block, which writes the values out before start reads
        // them.
        QSettings config(m_dir->filePath(QStringLiteral("config.ini")), QSettings::IniFormat);
        for (int i = 0; i < keys.size(); ++i)
            config.setValue(QStringLiteral("FilePath/") + keys[i], QCoreApplication::applicationDirPath() + folders[i]);
    }
    start();
    QSettings config(m_dir->filePath(QStringLiteral("config.ini")), QSettings::IniFormat);
    for (int i = 0; i < keys.size(); ++i) {
        // mid(1) cuts the leading slash, so "/capture" becomes "capture" below the test's folder.
        QCOMPARE(config.value(QStringLiteral("FilePath/") + keys[i]).toString(), m_dir->filePath(folders[i].mid(1)));
        QVERIFY(QDir(m_dir->filePath(folders[i].mid(1))).exists());
    }
}

// A first start has no stored size: the window keeps 1024 x 768 instead of
// shrinking to nothing.
void tst_MainWindow::windowSizeFromSettings_data()
{
    // Only layout 0 uses the stored size. Layouts 1 and 2 set 1220 x 768 and layout 3 sets 1024 x
    // 768, even where 1100 x 800 is stored.
    QTest::addColumn<int>("layout");
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("height");
    QTest::addColumn<QSize>("expected");
    QTest::newRow("layout 0, nothing stored") << 0 << 0 << 0 << QSize(1024, 768);
    QTest::newRow("layout 0, stored size") << 0 << 1100 << 800 << QSize(1100, 800);
    QTest::newRow("layout 1") << 1 << 1100 << 800 << QSize(1220, 768);
    QTest::newRow("layout 2") << 2 << 0 << 0 << QSize(1220, 768);
    QTest::newRow("layout 3") << 3 << 1100 << 800 << QSize(1024, 768);
}

void tst_MainWindow::windowSizeFromSettings()
{
    QFETCH(int, layout);
    QFETCH(int, width);
    QFETCH(int, height);
    QFETCH(QSize, expected);
    {
        QSettings config(m_dir->filePath(QStringLiteral("config.ini")), QSettings::IniFormat);
        config.setValue(QStringLiteral("system/syslayout"), layout);
        // A width of 0 leaves both keys out of the file, which is the state of a first start.
        // Writing zeros would test a stored size instead.
        if (width > 0) {
            config.setValue(QStringLiteral("system/width"), width);
            config.setValue(QStringLiteral("system/height"), height);
        }
    }
    start();
    QCOMPARE(m_window->size(), expected);
}

// A configured folder whose parent does not exist is neither created nor replaced by the default.
// The setting survives, so a path on a drive that is missing for the moment is not lost.
void tst_MainWindow::fileFolderWithoutParentIsKept()
{
    const QString wanted = m_dir->filePath(QStringLiteral("missing/parent/capture"));
    {
        QSettings config(m_dir->filePath(QStringLiteral("config.ini")), QSettings::IniFormat);
        config.setValue(QStringLiteral("FilePath/capturefile"), wanted);
    }
    start();
    QSettings config(m_dir->filePath(QStringLiteral("config.ini")), QSettings::IniFormat);
    QCOMPARE(config.value(QStringLiteral("FilePath/capturefile")).toString(), wanted);
    QVERIFY(!QDir(wanted).exists());
}

// The even numbers 0 and 2 share the plain manual and the odd numbers 1 and 3 the Chinese one. Any
// number without a manual, here 4, gives an empty path.
void tst_MainWindow::manualPerLanguage_data()
{
    QTest::addColumn<int>("language");
    QTest::addColumn<QString>("path");
    QTest::newRow("0 English") << 0 << QStringLiteral("/app/user's manual.pdf");
    QTest::newRow("1 Chinese") << 1 << QStringLiteral("/app/user's manual_zh_CN.pdf");
    QTest::newRow("2 English") << 2 << QStringLiteral("/app/user's manual.pdf");
    QTest::newRow("3 Chinese") << 3 << QStringLiteral("/app/user's manual_zh_CN.pdf");
    QTest::newRow("4 none") << 4 << QString();
}

// manualPath works on its arguments alone, so neither a window nor a file on disk is needed.
void tst_MainWindow::manualPerLanguage()
{
    QFETCH(int, language);
    QFETCH(QString, path);
    QCOMPARE(MainWindow::manualPath(QStringLiteral("/app"), language), path);
}

// The pages go before the services, the core last, and a service's getter
// that a page could call is not left pointing at a released object.
void tst_MainWindow::teardownReleasesServices()
{
    start();
    // Registered so that the test can see the teardown clear the global pointer. Otherwise
    // mainWindow() could be null at the end just because nobody had set it.
    MainWindow::setMainWindow(m_window);
    // A QPointer turns null when its object is deleted. One watches a page in the main window, the
    // other a page that will be a window of its own when the teardown comes.
    QPointer<QWidget> page = m_window->eventCenterPage();
    QPointer<QWidget> detached = m_window->livePageWidget(2);
    m_window->showReal();
    m_window->showReal();
    emit m_window->titleWidget()->real2Dragout();
    // existing() reports a service without building it, unlike instance(). It confirms that there
    // is a device manager to release before its absence is checked below.
    QVERIFY(CDevManager::existing());
    // Starts as false, so the check below fails both when a service is already gone and when the
    // page is not deleted at all.
    bool servicesAliveAtPageEnd = false;
    // The destroyed signal comes while the page is being deleted, which is the moment its code
    // could still call a service. The local flag may be captured by reference because the window
    // is deleted within this function.
    connect(page, &QObject::destroyed, this, [&servicesAliveAtPageEnd] {
        servicesAliveAtPageEnd = CCommon::existing() && CDevManager::existing();
    });

    delete m_window;
    m_window = nullptr;
    QVERIFY(servicesAliveAtPageEnd);
    QVERIFY(page.isNull());
    QVERIFY(detached.isNull());
    QVERIFY(!CCommon::existing());
    QVERIFY(!CDevManager::existing());
    QVERIFY(!MainWindow::mainWindow());
    // A getter reached after the teardown must not build its service again.
    QVERIFY(!CCommon::instance());
    QVERIFY(!CDevManager::instance());
    QVERIFY(!SqlLogDatabase::instance());
    QVERIFY(!MessageCenter::instance());
    QVERIFY(!GlobalDataCenter::instance());
    // Asked a second time, after the getters above, to show that none of those calls built the
    // core again.
    QVERIFY(!CCommon::existing());
}

// A refused login ends the program with a window that was built but never showed its main widget.
// It must be possible to delete it in this half-started state, and the services must go with it.
void tst_MainWindow::teardownAfterRefusedLogin()
{
    m_window = new MainWindow;
    QVERIFY(CCommon::existing());
    delete m_window;
    m_window = nullptr;
    QVERIFY(!CCommon::existing());
    QVERIFY(!CDevManager::existing());
}

// Closing or returning a page that is not in the stack must leave the page
// shown: two cancel signals of the core in a row blanked the home page.
void tst_MainWindow::pagesOutsideTheStackLeaveTheCurrentPage_data()
{
    // The playbackFirst column opens another page before the action, so that staying on the
    // current page and falling back to the home page can be told apart. homeAfter says which of
    // the two is expected.
    QTest::addColumn<QString>("action");
    QTest::addColumn<bool>("playbackFirst");
    QTest::addColumn<bool>("homeAfter");

    QTest::newRow("basic setup cancelled twice") << "basic cancel twice" << false << true;
    QTest::newRow("file then basic cancel, playback open") << "file then basic cancel" << true << true;
    QTest::newRow("version page closed twice") << "version closed twice" << false << true;
    // Returning an event centre that was already closed must not bring it back. The page shown
    // before the signal stays, be it the home page or playback.
    QTest::newRow("closed event centre returned to, home shown") << "return closed events" << false << false;
    QTest::newRow("closed event centre returned to, playback shown") << "return closed events" << true << false;
}

void tst_MainWindow::pagesOutsideTheStackLeaveTheCurrentPage()
{
    QFETCH(QString, action);
    QFETCH(bool, playbackFirst);
    QFETCH(bool, homeAfter);
    start();
    if (action == QLatin1String("return closed events")) {
        m_window->showEventCenter();
        emit m_window->titleWidget()->closeEventCenter();
        // Makes sure that the page really left the stack, since the case would otherwise test an
        // ordinary return.
        QCOMPARE(m_window->pageStack()->indexOf(m_window->eventCenterPage()), -1);
    }
    if (playbackFirst)
        m_window->showPlayback();
    // Taken after the preparations and before the action, because this is the page that must
    // survive when the home page is not expected.
    QWidget *before = m_window->pageStack()->currentWidget();

    CCommon *common = CCommon::instance();
    if (action == QLatin1String("basic cancel twice")) {
        emit common->signal_basicdeviceCancel();
        emit common->signal_basicdeviceCancel();
    } else if (action == QLatin1String("file then basic cancel")) {
        emit common->signal_fileconfigCancle();
        emit common->signal_basicdeviceCancel();
    } else if (action == QLatin1String("version closed twice")) {
        m_window->closeVersionInfo();
        m_window->closeVersionInfo();
    } else {
        emit m_window->eventCenterPage()->returnToWidget();
    }

    QWidget *expected = homeAfter ? static_cast<QWidget *>(m_window->homePage()) : before;
    QCOMPARE(m_window->pageStack()->currentWidget(), expected);
    QString why;
    QVERIFY2(showsOnlyCurrent(&why), qPrintable(why));
    QVERIFY(expected->isVisible());
}

// changeLanguage must reach the title bar (queued), the home page's tiles and
// the alarm bars.
void tst_MainWindow::languageSwitchReachesTitleHomeAndBars()
{
    start();
    // The window was built before this translator is installed, so its texts carry no marks yet.
    // Brackets found later can come only from texts fetched again.
    MarkingTranslator marks;
    QCoreApplication::installTranslator(&marks);
    // The guard is declared after the translator and therefore runs before it is destroyed. It
    // also runs when a failed comparison leaves the test early, so the marks do not reach the next
    // test.
    auto removeMarks = qScopeGuard([&marks] { QCoreApplication::removeTranslator(&marks); });

    m_window->changeLanguage(1);
    // The title bar is told through the event loop, so the comparison is repeated until the new
    // text is there.
    QTRY_COMPARE(m_window->titleWidget()->pageButton(TitleWidget::Home)->text(), QStringLiteral("[Home]"));
    QCOMPARE(m_window->homePage()->content()->tile(ContentWidget::LiveTile)->title(),
             QStringLiteral("[Realtime Video]"));
    const QList<BottomWidget *> bars = m_window->findChildren<BottomWidget *>();
    // With an empty list the loop below would check nothing and still pass.
    QVERIFY(!bars.isEmpty());
    for (BottomWidget *bar : bars)
        QCOMPARE(bar->findChild<QCheckBox *>(QStringLiteral("popLinkBox"))->text(), QStringLiteral("[Pop Link]"));
}

// The manual's file is looked for beside the program; the desktop's handler
// is answered by the test.
void tst_MainWindow::helpNamesAMissingOrUnopenableManual_data()
{
    QTest::addColumn<int>("language");
    QTest::addColumn<bool>("present");
    QTest::addColumn<bool>("opens");
    QTest::addColumn<QString>("message"); // a part of it; empty: none
    QTest::addColumn<bool>("asked");

    // The opens column is true although the file is missing: even a desktop that could show it
    // must not be asked, so the asked column is false.
    QTest::newRow("English manual missing") << 0 << false << true << "user's manual.pdf is missing" << false;
    QTest::newRow("Chinese manual missing") << 1 << false << true << "user's manual_zh_CN.pdf is missing" << false;
    QTest::newRow("nothing can show it") << 2 << true << false << "could not be opened" << true;
    QTest::newRow("shown") << 3 << true << true << "" << true;
    // A language without a manual is not an error to report. Help then neither shows a message nor
    // asks the desktop.
    QTest::newRow("language without a manual") << 4 << false << true << "" << false;
}

void tst_MainWindow::helpNamesAMissingOrUnopenableManual()
{
    QFETCH(int, language);
    QFETCH(bool, present);
    QFETCH(bool, opens);
    QFETCH(QString, message);
    QFETCH(bool, asked);
    {
        // The language is stored before start, in a block of its own, so that the window finds it
        // in the file.
        QSettings config(GlobalDataCenter::configPath(), QSettings::IniFormat);
        config.setValue(QStringLiteral("system/syslang"), language);
    }
    // The manual is looked for in this test's own folder: parts of this
    // program run side by side, and one must not see another's manual.
    MainWindow::setManualFolder(m_dir->path());
    // The folder is set for the whole class and not for one window, so it would carry over into
    // later tests if it were not put back.
    auto restoreFolder = qScopeGuard([] { MainWindow::setManualFolder(QString()); });
    const QString manual = MainWindow::manualPath(m_dir->path(), language);
    if (present) {
        QFile file(manual);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("%PDF-1.4\n");
    }
    QList<QUrl> requests;
    // The replacement notes each address and gives the answer of the data row, so no real program
    // is started. It refers to the local list, and the guard below puts the old opener back before
    // that list goes away.
    const MainWindow::UrlOpener previous = MainWindow::setUrlOpener([&requests, opens](const QUrl &url) {
        requests << url;
        return opens;
    });
    auto restoreOpener = qScopeGuard([previous] { MainWindow::setUrlOpener(previous); });
    start();

    MessageBoxRecorder box;
    emit m_window->titleWidget()->help();
    if (message.isEmpty()) {
        QVERIFY2(box.texts.isEmpty(), qPrintable(box.texts.join(QLatin1Char('|'))));
    } else {
        QCOMPARE(box.texts.size(), 1);
        QVERIFY2(box.texts.first().contains(message), qPrintable(box.texts.first()));
    }
    // Compares the whole list: one request with the local path of the manual, or none. A second
    // request for the same file would fail too.
    QCOMPARE(requests, asked ? QList<QUrl>{QUrl::fromLocalFile(manual)} : QList<QUrl>());
}

// The start-up builds only what must run from the start; every other page is
// built when it is first opened, inside the stack.
void tst_MainWindow::pagesAreBuiltWhenFirstOpened_data()
{
    // The slot column is an index into the opens array of the test. Number 8 is left out because
    // it opens the visitor page, which exists from the start and is checked as such in the test.
    QTest::addColumn<int>("slot");
    QTest::addColumn<int>("page");
    QTest::newRow("playback") << 0 << int(MainWindow::DetachPlayback);
    QTest::newRow("event handling") << 1 << int(MainWindow::DetachEventDeal);
    QTest::newRow("plan configuration") << 2 << int(MainWindow::DetachPlanConfig);
    QTest::newRow("resources") << 3 << int(MainWindow::DetachResources);
    QTest::newRow("user management") << 4 << int(MainWindow::DetachUserManage);
    QTest::newRow("system setup") << 5 << int(MainWindow::DetachSystemSetup);
    QTest::newRow("sub-stations") << 6 << int(MainWindow::DetachSlave);
    QTest::newRow("version") << 7 << int(MainWindow::DetachVersion);
    QTest::newRow("profile") << 9 << int(MainWindow::DetachProfile);
    QTest::newRow("face search") << 10 << int(MainWindow::DetachVerifySystem);
}

// builtPage is the right question here, since it reports a page without building it. It must give
// nothing before the first opening and the page afterwards.
void tst_MainWindow::pagesAreBuiltWhenFirstOpened()
{
    QFETCH(int, slot);
    QFETCH(int, page);
    static const Slot opens[] = {
        &MainWindow::showPlayback, &MainWindow::showEventDeal, &MainWindow::showPlanConfig,
        &MainWindow::showResourceManage, &MainWindow::showUserManageDlg, &MainWindow::showBasicSetupDlg,
        &MainWindow::showSlaveSetup, &MainWindow::showVersionSetupDlg, &MainWindow::showVistorDlgSlot,
        &MainWindow::showProfileDlgSlot, &MainWindow::onSlotShowSearchVerifyDialog,
    };
    // Read into a local: see rightsGatePages.
    const Slot open = opens[slot];
    start();
    // What follows alarms and devices while hidden is there from the start.
    QVERIFY(m_window->eventCenterPage());
    QVERIFY(m_window->emapPage());
    QVERIFY(m_window->faceRealtimePage());
    QVERIFY(m_window->gateGuardPage());
    QVERIFY(m_window->builtPage(MainWindow::DetachVisitor));
    for (int n = 1; n <= 4; ++n)
        QVERIFY(m_window->livePageWidget(n));
    const auto which = MainWindow::Detachable(page);
    QVERIFY(!m_window->builtPage(which));

    (m_window->*open)();
    QWidget *built = m_window->builtPage(which);
    QVERIFY(built);
    // The stack must be the page's parent. A page with some other parent would have been built
    // outside and moved, or would not be docked at all.
    QCOMPARE(built->parentWidget(), static_cast<QWidget *>(m_window->pageStack()));
    QCOMPARE(m_window->pageStack()->currentWidget(), built);
    QString why;
    QVERIFY2(showsOnlyCurrent(&why), qPrintable(why));
}

// Under a style sheet a page built outside its final parent is polished a
// second time when it moves there; each page is polished once.
void tst_MainWindow::eachPageIsPolishedOnce()
{
    // The name is saved so that the guard can create the former style again; setStyle deletes the
    // style object that it replaces.
    const QString style = QApplication::style()->objectName();
    // The application takes ownership of the counter in setStyle. It lives until the guard sets
    // the old style, so its counts can be read up to the end of the test.
    auto *counter = new PolishCounter;
    QApplication::setStyle(counter);
    qApp->setStyleSheet(QStringLiteral("QWidget{ font-family:Arial; } QPushButton{ border:none; }"));
    auto restore = qScopeGuard([style] {
        qApp->setStyleSheet(QString());
        QApplication::setStyle(style);
    });
    start();
    m_window->showResourceManage();
    m_window->showPlanConfig();
    m_window->showPlayback();
    m_window->showEventDeal();
    // Lets pending show and layout events run, so that a polish they cause is counted before the
    // numbers are compared.
    QCoreApplication::processEvents();
    EventDealwithMainWidget *events = m_window->eventDealPage();
    // A mix of pages built by start, pages built by the four calls above and widgets nested inside
    // the event handling page, where a part could be created first and given its parent later.
    QWidget *const pages[] = {
        m_window->homePage(),        m_window->livePageWidget(1), m_window->livePageWidget(4),
        m_window->eventCenterPage(), m_window->emapPage(),        m_window->faceRealtimePage(),
        m_window->resourcePage(),    m_window->planConfigPage(),  m_window->playbackPage(),
        events,                      events->listStack(),         events->eventList(),
        events->filterPanel(),       events->filterPanel()->tabWidget()->currentWidget(),
    };
    for (QWidget *page : pages) {
        // value gives 0 for a widget the style has not seen, so a page that was not polished at
        // all fails as well as one polished twice.
        QVERIFY2(counter->counts.value(page) == 1,
                 qPrintable(QStringLiteral("%1 polished %2 times")
                                .arg(QString::fromLatin1(page->metaObject()->className()))
                                .arg(counter->counts.value(page))));
    }
}

namespace {
// Follows the messages of every splash screen shown while it lives.
class SplashMessages : public QObject
{
public:
    // A filter on the application object sees the events of all objects in the main thread. The
    // splash screen is created inside the start-up, where the test has no pointer to connect to.
    SplashMessages() { qApp->installEventFilter(this); }
    ~SplashMessages() override { qApp->removeEventFilter(this); }
    QStringList messages;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        // Connects when the splash screen is shown, so each message set after that moment is
        // noted, in order.
        if (event->type() == QEvent::Show) {
            if (auto *splash = qobject_cast<QSplashScreen *>(watched))
                connect(splash, &QSplashScreen::messageChanged, this,
                        [this](const QString &message) { messages << message; }, Qt::UniqueConnection);
        }
        // Passes the event on as unhandled, so watching does not change what the splash screen
        // does.
        return QObject::eventFilter(watched, event);
    }
};
} // namespace

// The start-up's steps were told by the names of the classes being built
// ("Create RealMonitorWidget"): each step is told in words.
void tst_MainWindow::splashTellsEachStepInWords()
{
    // Must exist before start, because the splash screen comes and goes while the window is being
    // built.
    SplashMessages splash;
    start();
    // The minimum keeps the loop below from passing on an empty or nearly empty list.
    QVERIFY(splash.messages.size() >= 5);
    QCOMPARE(splash.messages.first(), QStringLiteral("Loading Database..."));
    // Finds class names by their capitals. "RealMonitorWidget" matches at "lM", and a name with an
    // abbreviation such as "SQLite" at "QLi". "Loading Database..." does not match, because a
    // space stands before its second capital.
    static const QRegularExpression identifier(QStringLiteral("[a-z][A-Z]|[A-Z]{2}[a-z]"));
    for (const QString &message : qAsConst(splash.messages))
        QVERIFY2(!message.contains(identifier), qPrintable(message));
}

// The device trees live below the resource window and reach its web page only
// through the opener the main window registers: without it "Remote Config" on
// a web device in the live tree opens nothing.
void tst_MainWindow::deviceTreesOpenTheResourceWindowsWebPage()
{
    // Clears any opener registered by an earlier test in the same process, so the one found after
    // start was registered by this window.
    RemoteConfig::registerWebPage(nullptr);
    start();
    QVERIFY(RemoteConfig::webPageOpener() == &ZWebView::openForDevice);
}

TAVREX_TEST_MAIN_IN_PARTS(tst_MainWindow)
#include "tst_mainwindow.moc"
