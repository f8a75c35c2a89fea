// The live-view page body as its hosts use it: "Save Viewer" stores the grid
// as a plan view that another live page plays back with the same windows,
// channels and custom split; the bar's custom split editor; the four host
// modes; picture scale, full screen, the video-wall workspace of live page 1
// and its polling.
#include "LiveGridFixture.h"

#include "AddViewWidget.h"
#include "CDevManager.h"
#include "CustomSplitDrawWidget.h"
#include "CustomSplitWidget.h"
#include "DecoderWndBindInfo.h"
#include "LiveScreenManager.h"
#include "PlanViewDatabase.h"
#include "PlayControlSlider.h"
#include "RealCtrlBar.h"
#include "RealMonitorWidget.h"
#include "RealTimeMonitor.h"
#include "SingleCtrlBar.h"
#include "SplitTestHelpers.h"
#include "SqlSplitDatabase.h"
#include "TvWallSourceBindTable.h"
#include "TvWallViewScreen.h"
#include "TvwallWndManager.h"
#include "VirtualScreen.h"
#include "PoorCtrBar.h"
#include "ZMessageBox.h"
#include "TestMain.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>
#include <QPushButton>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QStackedWidget>

#include <cstring>

namespace {

// What a window shows: "22/2 sub", or "" when idle.
QString showing(SingleScreen *w)
{
    if (!w->isPlaying())
        return QString();
    const PLAYDATA p = w->getPlayData();
    return QStringLiteral("%1/%2 %3").arg(p.nDevId).arg(p.nWayNum).arg(p.nStreamType == 0 ? "main" : "sub");
}

void sendNotice(int kind, int result, int window)
{
    auto *notice = new DEVICENOTICE;
    notice->AddRef();
    notice->nKind = kind;
    notice->nResult = result;
    notice->nWindow = window;
    notice->strDevId = QStringLiteral("22");
    CCommon::instance()->EmitOwnNotice(notice);
}

// A rows x cols layout of slot pid whose top-left 2 x 2 block is one window;
// every other cell is a window of its own.
WndSplit joinedTopLeft(int pid, int rows, int cols)
{
    WndSplit split;
    split.pid = pid;
    split.row = rows;
    split.col = cols;
    int groups = 1;
    for (int y = 0; y < rows; ++y) {
        for (int x = 0; x < cols; ++x) {
            WndSplitDetail c;
            c.pid = pid;
            c.idx = y * cols + x;
            c.combine = (x < 2 && y < 2) ? 1 : ++groups;
            c.enable = !(x < 2 && y < 2) || (x == 0 && y == 0);
            c.x1 = x;
            c.y1 = y;
            c.x2 = x + 1;
            c.y2 = y + 1;
            split.cells << c;
        }
    }
    split.count = groups;
    return split;
}

// The stored layout of slot pid under a page; empty when there is none.
WndSplit storedSplit(int page, int pid)
{
    WndSplit filter;
    filter.page = page;
    filter.pid = pid;
    WndSplit *rows = nullptr;
    int count = 0;
    WndSplit found;
    if (SqlSplitDatabase::instance()->selectSplits(filter, rows, count) > 0)
        found = rows[0];
    SqlSplitDatabase::releaseSplits(rows, count);
    SqlSplitDatabase::release();
    return found;
}

// Runs one statement on the plan-view store's file through a connection of
// its own.
bool onPlanViewFile(const QString &statement)
{
    bool ok = false;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("planview_test"));
        db.setDatabaseName(PlanViewDatabase::fileName());
        ok = db.open() && QSqlQuery(db).exec(statement);
        db.close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("planview_test"));
    return ok;
}

// How many rows of the plan-view store's table hold planviewId (column
// planviewId of PlanViewTable, planViewId of ChannelBindTable).
int rowsOf(const QString &table, int planviewId)
{
    int rows = -1;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("planview_count"));
        db.setDatabaseName(PlanViewDatabase::fileName());
        QSqlQuery query(db);
        if (db.open() && query.exec(QStringLiteral("select count(*) from %1 where planviewId = %2")
                                        .arg(table)
                                        .arg(planviewId))
            && query.next())
            rows = query.value(0).toInt();
        db.close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("planview_count"));
    return rows;
}

} // namespace

class tst_RealTimeMonitor : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();

    void savedViewPlaysAlikeOnAnotherPage();
    void saveViewRefusals_data();
    void saveViewRefusals();
    void savedViewTakesTheLayoutTheGridShows();
    void refusedSaveStoresNothing_data();
    void refusedSaveStoresNothing();
    void hostModes_data();
    void hostModes();
    void selectingBeyondTheSplitGrowsIt();
    void timeTexts_data();
    void timeTexts();
    void pictureScaleFollowsTheSelectedWindow();
    void fullScreenMovesGridAndBar();
    void videoWallOnlyOnPageOne();
    void videoWallChosenInTheBoxAndLeftAgain();
    void videoWallPollingAndBindTable();
    void playStateAnsweredByTheGrid();

private:
    RealTimeMonitor *monitor(int page) const { return m_pages[page - 1]->getRealTimeMonitor(); }
    bool pumpUntilPlaying(RealTimeMonitor *m, const QList<int> &windows);
    // Applies a layout of the page's custom split editor: slot 16 with the
    // 2 x 2 block at its centre joined, 13 windows.
    WndSplit applyJoinedSplit(RealTimeMonitor *m);

    CoreOpsFixture f;
    FakeAlarmSubscriptions m_subscriptions;
    QWidget *m_host = nullptr;
    RealMonitorWidget *m_pages[2] = {};
    QStringList m_messages;
};

void tst_RealTimeMonitor::initTestCase()
{
    f.start(liveInstallation());
    QVERIFY(f.login(hallRecorder()));
    QVERIFY(f.login(gateCamera()));
    PlanViewDatabase store;
    store.openDatabase();
    store.createTables();
    ZMessageBox::setResponder([this](const QString &text, int, const QString &) {
        m_messages << text;
        return int(ZMessageBox::Ok);
    });
}

void tst_RealTimeMonitor::cleanupTestCase()
{
    ZMessageBox::setResponder({});
    SqlSplitDatabase::release();
    LiveScreenManager::release();
    CDevManager::release();
    f.stop();
}

void tst_RealTimeMonitor::init()
{
    LogicMdlTest::resetScripts();
    LiveScreenManager::release();
    m_host = newShownHost(QSize(1600, 700), false);
    auto *row = new QHBoxLayout(m_host);
    row->setContentsMargins(0, 0, 0, 0);
    for (int page = 1; page <= 2; ++page) {
        auto *p = new RealMonitorWidget(m_host);
        p->setMonitorId(page);
        p->setPageIndex(page);
        p->setScreenNum(4);
        p->setSelectedWnd(1);
        row->addWidget(p);
        p->show();
        m_pages[page - 1] = p;
        CCommon::instance()->SetLivePageWidget(page, p);
    }
    QVERIFY(QTest::qWaitForWindowExposed(m_host));
    LogicMdlTest::clearCommandLog();
    m_messages.clear();
    f.seen.clear();
}

void tst_RealTimeMonitor::cleanup()
{
    CCommon *c = CCommon::instance();
    for (int page = 0; page < 4; ++page)
        c->StopPlanView(page);
    for (RealMonitorWidget *p : m_pages) {
        p->closeAllVideo();
        c->SetLivePageWidget(p->monitorId(), nullptr);
    }
    QVERIFY(LogicMdlTest::waitForDeliveries(LogicMdlTest::commandLog(LM_REALPLAY_STOP).size(), 5000,
                                            LM_REALPLAY_STOP));
    f.pumpUntil([] { return false; }, 50);
    delete m_host;
    m_host = nullptr;
    LiveScreenManager::release();
    LogicMdlTest::clearDeliveryLog();
}

bool tst_RealTimeMonitor::pumpUntilPlaying(RealTimeMonitor *m, const QList<int> &windows)
{
    return pumpUntilGridPlays(f, m->getRealTimeScreen(), windows);
}

WndSplit tst_RealTimeMonitor::applyJoinedSplit(RealTimeMonitor *m)
{
    m->ctrlBar()->customSplitButton()->click();
    CustomSplitWidget *editor = m->customSplitDialog();
    if (!editor)
        return WndSplit();
    editor->openAt(5);
    QApplication::processEvents();
    QWidget *area = editor->drawArea();
    const double cw = area->width() / 4.0;
    const double ch = area->height() / 4.0;
    dragOn(area, QPointF(1.4 * cw, 1.4 * ch), QPointF(2.6 * cw, 2.6 * ch));
    editor->joinButton()->click();
    const WndSplit edited = editor->layoutAt(5);
    editor->applyButton()->click();
    return edited;
}

// "Save Viewer" on live page 1 stores the grid (13 windows of an edited
// custom split, three channels) as a plan view; live page 2 plays it back as
// the main window does: same layout, same channels in the same windows.
void tst_RealTimeMonitor::savedViewPlaysAlikeOnAnotherPage()
{
    RealTimeMonitor *first = monitor(1);
    const WndSplit edited = applyJoinedSplit(first);
    QCOMPARE(edited.count, 13);
    QCOMPARE(first->getScreenNum(), 13);
    QCOMPARE(first->customSplit().pid, 16);
    dropText(first->getSingleScreen(1), dragText(0, GateCamera, 2, 1));
    dropText(first->getSingleScreen(2), dragText(0, HallRecorder, 7, 1));
    dropText(first->getSingleScreen(13), dragText(0, GateCamera, 4, 1));
    QVERIFY(pumpUntilPlaying(first, {1, 2, 13}));

    QSignalSpy added(CCommon::instance(), &CCommon::addNewViewSuccessSignal);
    first->ctrlBar()->saveViewButton()->click();
    AddViewWidget *dialog = first->addViewDialog();
    QVERIFY(dialog);
    QCOMPARE(dialog->viewName(), QStringLiteral("View Plan_%1").arg(CCommon::instance()->GetMaxPlanViewId() + 1, 5, 10,
                                                                     QLatin1Char('0')));
    dialog->nameEdit()->setText(QStringLiteral("Lobby"));
    dialog->saveButton()->click();
    QVERIFY(m_messages.isEmpty());
    QCOMPARE(added.count(), 1);
    const int id = added.first().first().toInt();
    PlanViewDBInfo stored;
    PlanViewDatabase store;
    store.openDatabase();
    store.getPlanView(stored, id);
    QList<ChannelBindDBInfo> binds;
    store.getChannelBinds(id, binds);
    store.close();
    QCOMPARE(stored.name, QStringLiteral("Lobby"));
    QCOMPARE(stored.wndNum, 13);
    QCOMPARE(stored.cuspid, 16);
    QCOMPARE(binds.size(), 3);
    QCOMPARE(binds.first().playTime, 20);
    PlanViewDBInfo cached;
    QVERIFY(CCommon::instance()->FindPlanViewByName(QStringLiteral("Lobby"), &cached));
    QCOMPARE(cached.planviewId, id);

    // Live page 2 plays it: the main window's steps.
    RealMonitorWidget *second = m_pages[1];
    second->closeAllVideo();
    second->applyCustomSplit(id, stored.cuspid);
    second->setPollingPlanViewId(id);
    second->setPolling(true);
    CCommon::instance()->PlayPlanView(id, 1);
    RealTimeMonitor *replay = monitor(2);
    QCOMPARE(replay->getScreenNum(), 13);
    QCOMPARE(groupsOf(replay->customSplit()), groupsOf(edited));
    for (int n = 1; n <= 13; ++n)
        replay->getSingleScreen(n)->RunPlanView();
    QVERIFY(pumpUntilPlaying(replay, {1, 2, 13}));
    for (int n = 1; n <= 13; ++n)
        QCOMPARE(showing(replay->getSingleScreen(n)), showing(first->getSingleScreen(n)));
    QCOMPARE(replay->getSingleScreen(13)->geometry().size(), first->getSingleScreen(13)->geometry().size());
    QCOMPARE(showing(replay->getSingleScreen(13)), QStringLiteral("22/4 sub"));
}

void tst_RealTimeMonitor::saveViewRefusals_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("playing");
    QTest::addColumn<QString>("message");
    QTest::newRow("empty name") << "" << true << "The view name can't be empty,\n please input again!";
    QTest::newRow("name taken") << "Taken" << true << "The view name is repeated,\n please input again!";
    QTest::newRow("nothing plays") << "Quiet" << false << "The planview does not bind any data !";
}

void tst_RealTimeMonitor::saveViewRefusals()
{
    QFETCH(QString, name);
    QFETCH(bool, playing);
    QFETCH(QString, message);
    CCommon *c = CCommon::instance();
    PlanViewDBInfo taken;
    taken.planviewId = c->GetMaxPlanViewId() + 1;
    taken.name = QStringLiteral("Taken");
    taken.wndNum = 4;
    if (!c->FindPlanViewByName(taken.name, nullptr))
        c->AddPlanView(taken);
    RealTimeMonitor *m = monitor(1);
    if (playing) {
        dropText(m->getSingleScreen(1), dragText(0, GateCamera, 1, 1));
        QVERIFY(pumpUntilPlaying(m, {1}));
    }
    const int before = c->GetMaxPlanViewId();
    QSignalSpy added(c, &CCommon::addNewViewSuccessSignal);
    m->ctrlBar()->saveViewButton()->click();
    QPointer<AddViewWidget> dialog = m->addViewDialog();
    QVERIFY(dialog);
    dialog->nameEdit()->setText(name);
    dialog->saveButton()->click();
    QCOMPARE(m_messages, QStringList{message});
    QCOMPARE(added.count(), 0);
    QCOMPARE(c->GetMaxPlanViewId(), before);
    QTRY_VERIFY(!dialog);
}

// The layout stored with the view is the one the grid shows, also when the
// page's own stored layout of that slot is another one (a layout applied
// from elsewhere, or edited after it was applied).
void tst_RealTimeMonitor::savedViewTakesTheLayoutTheGridShows()
{
    RealTimeMonitor *first = monitor(1);
    const WndSplit pageLayout = applyJoinedSplit(first);
    QCOMPARE(groupsOf(storedSplit(1, 16)), groupsOf(pageLayout));
    const WndSplit shown = joinedTopLeft(16, 4, 4);
    QVERIFY(groupsOf(shown) != groupsOf(pageLayout));
    first->onSlotApplyCustomWndSplitFunc(shown);
    dropText(first->getSingleScreen(1), dragText(0, GateCamera, 1, 1));
    QVERIFY(pumpUntilPlaying(first, {1}));

    QSignalSpy added(CCommon::instance(), &CCommon::addNewViewSuccessSignal);
    first->ctrlBar()->saveViewButton()->click();
    QVERIFY(first->addViewDialog());
    first->addViewDialog()->nameEdit()->setText(QStringLiteral("Front"));
    first->addViewDialog()->saveButton()->click();
    QCOMPARE(added.count(), 1);
    const int id = added.first().first().toInt();
    QCOMPARE(groupsOf(storedSplit(SqlSplitDatabase::planViewPage(id), 16)), groupsOf(shown));
}

void tst_RealTimeMonitor::refusedSaveStoresNothing_data()
{
    QTest::addColumn<QString>("refusedTable");
    QTest::newRow("the plan view's row") << "PlanViewTable";
    QTest::newRow("a binding's row") << "ChannelBindTable";
}

// A store that refuses a row of the view: the operator is told, and nothing
// of the view is stored or cached, so the next view saved under that id
// inherits nothing.
void tst_RealTimeMonitor::refusedSaveStoresNothing()
{
    QFETCH(QString, refusedTable);
    RealTimeMonitor *first = monitor(1);
    applyJoinedSplit(first);
    dropText(first->getSingleScreen(1), dragText(0, GateCamera, 1, 1));
    dropText(first->getSingleScreen(2), dragText(0, GateCamera, 2, 1));
    QVERIFY(pumpUntilPlaying(first, {1, 2}));
    QVERIFY(onPlanViewFile(QStringLiteral("CREATE TRIGGER refuse BEFORE INSERT ON %1 "
                                          "BEGIN SELECT RAISE(ABORT, 'refused'); END")
                               .arg(refusedTable)));
    CCommon *c = CCommon::instance();
    const int id = c->GetMaxPlanViewId() + 1;
    QSignalSpy added(c, &CCommon::addNewViewSuccessSignal);
    auto save = [first](const QString &name) {
        first->ctrlBar()->saveViewButton()->click();
        first->addViewDialog()->nameEdit()->setText(name);
        first->addViewDialog()->saveButton()->click();
    };
    save(QStringLiteral("Refused ") + refusedTable);
    QCOMPARE(m_messages, QStringList{QStringLiteral("The view could not be saved, please try again!")});
    QCOMPARE(added.count(), 0);
    QVERIFY(!c->FindPlanViewByName(QStringLiteral("Refused ") + refusedTable, nullptr));
    QCOMPARE(c->GetMaxPlanViewId(), id - 1);
    QCOMPARE(rowsOf(QStringLiteral("PlanViewTable"), id), 0);
    QCOMPARE(rowsOf(QStringLiteral("ChannelBindTable"), id), 0);
    QCOMPARE(storedSplit(SqlSplitDatabase::planViewPage(id), 16).count, 0);

    QVERIFY(onPlanViewFile(QStringLiteral("DROP TRIGGER refuse")));
    m_messages.clear();
    save(QStringLiteral("Accepted ") + refusedTable);
    QVERIFY(m_messages.isEmpty());
    QCOMPARE(added.count(), 1);
    QCOMPARE(added.first().first().toInt(), id);
    QCOMPARE(rowsOf(QStringLiteral("PlanViewTable"), id), 1);
    QCOMPARE(rowsOf(QStringLiteral("ChannelBindTable"), id), 2);
    QCOMPARE(storedSplit(SqlSplitDatabase::planViewPage(id), 16).count, 13);
}

// The mode each kind of host fixes right after building the page body.
void tst_RealTimeMonitor::hostModes_data()
{
    QTest::addColumn<QString>("host");
    QTest::newRow("plan-view editor") << "editor";
    QTest::newRow("playback page") << "playback";
    QTest::newRow("alarm pop-up") << "popup";
}

void tst_RealTimeMonitor::hostModes()
{
    QFETCH(QString, host);
    auto *m = new RealTimeMonitor(m_host);
    m_host->layout()->addWidget(m);
    m->show();
    RealTimeScreen *grid = m->getRealTimeScreen();
    RealCtrlBar *bar = m->ctrlBar();
    if (host == QLatin1String("editor")) {
        m->setPlanViewEditMode();
        m->setMonitorId(10005);
        m->setScreenNum(4);
        QVERIFY(grid->isBindMode());
        QVERIFY(bar->workspaceBox()->isHidden());
        QVERIFY(bar->fullScreenButton()->isHidden());
        QVERIFY(!bar->splitButtons().first()->isHidden());
        // A drop binds the channel and reports it.
        QSignalSpy bound(m, &RealTimeMonitor::dragPlaySignal);
        dropText(m->getSingleScreen(1), dragText(0, GateCamera, 1, 1));
        QCOMPARE(bound.count(), 1);
        QMap<int, QList<PLAYDATA>> map;
        grid->getBindMap(map);
        QCOMPARE(map.value(1).size(), 1);
        QCOMPARE(grid->prepareContextMenu(), grid->bindMenu());
    } else if (host == QLatin1String("playback")) {
        m->setPlaybackMode(1);
        m->setScreenNum(4);
        m->setPlaybackSource(1);
        QVERIFY(grid->isPlaybackGrid());
        QVERIFY(m->getSingleScreen(1)->playbackMode() == 1);
        QVERIFY(bar->isPlaybackBar());
        QCOMPARE(bar->localFiles(), 1);
        m->setPlaybackCtrlVisible(true, 1);
        QVERIFY(!m->progressSlider()->isHidden());
        QVERIFY(grid->ctrlBar()->soundButton()->isVisibleTo(grid->ctrlBar()));
        m->setPlaybackCtrlVisible(false, 1);
        QVERIFY(m->progressSlider()->isHidden());
        QVERIFY(bar->stopButton()->isHidden());
        QVERIFY(grid->ctrlBar()->captureButton()->isHidden());
        QSignalSpy started(m, &RealTimeMonitor::startPlayback);
        m->setPlaybackCtrlVisible(true, 0);
        bar->playButton()->click();
        QCOMPARE(started.count(), 1);
        m->setPlaybackBtnState(false, false, false);
        QVERIFY(bar->isStateReported());
        QVERIFY(!m->getSingleScreen(1)->isPlaying());
        m->setWndPlaybackInfo(1, GateCamera, 2, 1);
        QVERIFY(m->getSingleScreen(1)->isPlaybackPlaying());
        QCOMPARE(m->getSingleScreen(1)->getPlayData().nStreamType, 1);
        QVERIFY(!grid->prepareContextMenu());
    } else {
        m->resetSplitWnd(4);
        m->setSimpleMode();
        QVERIFY(bar->isHidden());
        QVERIFY(!grid->isContextMenuEnabled());
        QVERIFY(!grid->isCtrlBarEnabled());
        QVERIFY(!grid->prepareContextMenu());
        // The pop-up's request to play and record.
        PLAYDATA r;
        r.nDevId = GateCamera;
        r.nWayNum = 3;
        r.nWndIndex = 2;
        emit m->signalPvplay(r, false);
        QCOMPARE(liveCommandsOf(m->getSingleScreen(2)->getWinId()), QStringList{"start 22/3 main"});
        QVERIFY(pumpUntilPlaying(m, {2}));
        m->closeAllVideo();
        QCOMPARE(m->getSelectedWnd(), 1);
    }
    delete m;
}

void tst_RealTimeMonitor::selectingBeyondTheSplitGrowsIt()
{
    RealTimeMonitor *m = monitor(1);
    QSignalSpy selected(m, &RealTimeMonitor::wasSelected);
    m->setSelectedWnd(9);
    QCOMPARE(m->getScreenNum(), 9);
    QCOMPARE(m->getSelectedWnd(), 9);
    QCOMPARE(selected.last().first().toInt(), 9);
    // The bar's split keeps the selection.
    m->ctrlBar()->splitButtons().at(5)->click();
    QCOMPARE(m->getScreenNum(), 16);
    QCOMPARE(m->getSelectedWnd(), 9);
}

void tst_RealTimeMonitor::timeTexts_data()
{
    QTest::addColumn<int>("seconds");
    QTest::addColumn<QString>("text");
    QTest::newRow("0") << 0 << "00:00:00";
    QTest::newRow("3725") << 3725 << "01:02:05";
    QTest::newRow("over a day") << 90061 << "25:01:01";
}

void tst_RealTimeMonitor::timeTexts()
{
    QFETCH(int, seconds);
    QFETCH(QString, text);
    RealTimeMonitor *m = monitor(1);
    m->setPlayTimeText(seconds);
    m->setTotalTimeText(seconds);
    QCOMPARE(m->progressSlider()->currentTimeText(), text);
    QCOMPARE(m->progressSlider()->endTimeText(), text);
}

// The picture-scale box is usable while the selected window plays, shows
// its proportion, and follows the answers for that window only.
void tst_RealTimeMonitor::pictureScaleFollowsTheSelectedWindow()
{
    RealTimeMonitor *m = monitor(1);
    RealCtrlBar *bar = m->ctrlBar();
    QVERIFY(!bar->isImageScalEnabled());
    dropText(m->getSingleScreen(1), dragText(0, GateCamera, 1, 1));
    dropText(m->getSingleScreen(2), dragText(0, GateCamera, 2, 1));
    QVERIFY(pumpUntilPlaying(m, {1, 2}));
    m->setSelectedWnd(1);
    QVERIFY(bar->isImageScalEnabled());
    bar->scaleBox()->setCurrentIndex(3);
    QCOMPARE(m->getSingleScreen(1)->getImgScal(), QStringLiteral("04:03"));
    m->setSelectedWnd(2);
    QCOMPARE(bar->imageScalIndex(), 0);
    m->setSelectedWnd(1);
    QCOMPARE(bar->imageScalIndex(), 3);

    const int other = m->getSingleScreen(2)->getWinId();
    sendNotice(LM_REALPLAY_START, -1, other);
    QVERIFY(bar->isImageScalEnabled());
    sendNotice(LM_REALPLAY_START, -1, m->getSingleScreen(1)->getWinId());
    QVERIFY(!bar->isImageScalEnabled());
    sendNotice(LM_PLAYBACK_START, 1, m->getSingleScreen(1)->getWinId());
    QVERIFY(bar->isImageScalEnabled());
    sendNotice(LM_REALPLAY_STOP, 1, m->getSingleScreen(1)->getWinId());
    QVERIFY(!bar->isImageScalEnabled());
}

void tst_RealTimeMonitor::fullScreenMovesGridAndBar()
{
    RealTimeMonitor *m = monitor(1);
    RealTimeScreen *grid = m->getRealTimeScreen();
    // Escape does nothing while docked.
    QTest::keyClick(m, Qt::Key_Escape);
    QVERIFY(!grid->isGridFullScreen());

    m->ctrlBar()->fullScreenButton()->click();
    QVERIFY(grid->isGridFullScreen());
    QVERIFY(grid->isWindow());
    QCOMPARE(m->stack()->indexOf(grid), -1);
    QVERIFY(m->ctrlBar()->isWindow());
    QVERIFY(m->ctrlBar()->isHidden());
    emit grid->showRealCtrlBar();
    QVERIFY(!m->ctrlBar()->isHidden());
    emit grid->hideRealCtrlBar();
    QVERIFY(m->ctrlBar()->isHidden());

    QTest::keyClick(m, Qt::Key_Escape);
    QVERIFY(!grid->isGridFullScreen());
    QVERIFY(!grid->isWindow());
    QCOMPARE(m->stack()->currentWidget(), grid);
    QVERIFY(!m->ctrlBar()->isWindow());
    QVERIFY(!m->ctrlBar()->isHidden());
}

void tst_RealTimeMonitor::videoWallOnlyOnPageOne()
{
    QCOMPARE(monitor(2)->ctrlBar()->workspaceBox()->count(), 1);
    QVERIFY(!monitor(2)->tvWallView());
    RealTimeMonitor *m = monitor(1);
    TvWallViewScreen *wall = m->tvWallView();
    QVERIFY(wall);
    QVERIFY(wall->isHidden());

    m->ctrlBar()->workspaceBox()->setCurrentIndex(1);
    QVERIFY(m->isTvWallViewVisible());
    QCOMPARE(m->stack()->currentWidget(), wall);
    QVERIFY(m->ctrlBar()->isHidden());
    QCOMPARE(wall->workspaceState(), 1);
    // Without a TV wall the choice offers the empty wall, and the page shows it.
    QCOMPARE(wall->toolBar()->tvWallChoice()->itemText(0), QStringLiteral("empty tvwall"));
    QCOMPARE(wall->screens().first()->statusText(), QStringLiteral("Unbound Decoder"));
    // A tree's double click now goes to the wall, whose screen has no decoder.
    PLAYDATA r;
    r.nDevId = GateCamera;
    r.nWayNum = 1;
    m_messages.clear();
    emit m->play(r);
    QCOMPARE(m_messages, QStringList{"Please bind a decoder first!"});
    QCOMPARE(LogicMdlTest::commandLog(LM_REALPLAY_START).size(), 0);

    wall->toolBar()->findChild<QPushButton *>(QStringLiteral("back"))->click();
    QVERIFY(!m->isTvWallViewVisible());
    QCOMPARE(m->stack()->currentWidget(), m->getRealTimeScreen());
    QVERIFY(!m->ctrlBar()->isHidden());
    emit m->play(r);
    QCOMPARE(liveCommandsOf(m->getSingleScreen(1)->getWinId()), QStringList{"start 22/1 main"});
    QVERIFY(pumpUntilPlaying(m, {1}));
}

// The operator picks "Video-wall" in the workspace box's list: the
// scene page shows with its tool bar, and its "back to Live" returns to the
// grid, as often as the operator goes there and back.
void tst_RealTimeMonitor::videoWallChosenInTheBoxAndLeftAgain()
{
    RealTimeMonitor *m = monitor(1);
    QComboBox *box = m->ctrlBar()->workspaceBox();
    for (int round = 0; round < 2; ++round) {
        // The list opens with a click; the entry is chosen with the keys, as
        // the list ignores a release that comes right after its opening click.
        QTest::mouseClick(box, Qt::LeftButton);
        QAbstractItemView *list = box->view();
        QTRY_VERIFY(list->isVisible());
        QTest::keyClick(list, Qt::Key_Down);
        QTest::keyClick(list, Qt::Key_Return);
        QTRY_VERIFY(m->isTvWallViewVisible());
        TvWallViewScreen *wall = m->tvWallView();
        QCOMPARE(box->currentIndex(), 0);
        QVERIFY(!wall->toolBar()->isHidden());
        // The page paints its screen and the tool bar's band, not a blank
        // white surface.
        const QImage shot = wall->grab().toImage();
        QCOMPARE(shot.pixelColor(shot.width() / 4, shot.height() / 4), QColor(0x58, 0x58, 0x58));
        QCOMPARE(shot.pixelColor(5, shot.height() - 5), QColor(67, 67, 67));

        auto *back = wall->toolBar()->findChild<QPushButton *>(QStringLiteral("back"));
        QVERIFY(back && back->isVisible());
        QTest::mouseClick(back, Qt::LeftButton);
        QVERIFY(!m->isTvWallViewVisible());
        QCOMPARE(m->stack()->currentWidget(), m->getRealTimeScreen());
        QVERIFY(m->getRealTimeScreen()->isVisible());
        QVERIFY(m->ctrlBar()->isVisible());
    }
}

void tst_RealTimeMonitor::videoWallPollingAndBindTable()
{
    RealTimeMonitor *m = monitor(1);
    TvWallViewScreen *wall = m->tvWallView();
    m->setCurrentSelectPlanviewId(7);
    QCOMPARE(wall->currentSelectPlanviewId(), 7);

    QSignalSpy polling(m, &RealTimeMonitor::pollingSignal);
    m->ctrlBar()->workspaceBox()->setCurrentIndex(1);
    // The wall's polling reaches the wall's own screens, not the main window:
    // here a screen without decoder, which the operator is told.
    m_messages.clear();
    emit wall->pollingSignal(true);
    QCOMPARE(polling.count(), 0);
    QCOMPARE(m_messages, QStringList{"None Decode Binded!"});
    QVERIFY(!wall->toolBar()->isPolling());

    // "Bind Details" opens the table, which lists the selected window's sources.
    emit wall->signalSwitchDetail(true);
    QVERIFY(!m->bindTable()->isHidden());
    VirtualScreen *screen = wall->selectedScreen();
    screen->setWindowCount(4);
    screen->grid()->selectWindow(3);
    auto *one = new DecoderWndBindInfo();
    one->nWindowNo = 3;
    one->nSourceCount = 1;
    std::strcpy(one->sources[0].szAddress, "127.0.0.3");
    one->sources[0].nPort = 8000;
    screen->addWindowSource(*one);
    one->sources[0].nChannel = 1;
    screen->addWindowSource(*one);
    delete one;
    emit wall->signalSyncListTable();
    QCOMPARE(m->bindTable()->rowCount(), 2);
    QCOMPARE(m->bindTable()->bindData().nWindowNo, 3);
    QCOMPARE(m->bindTable()->item(0, 2)->text(), QStringLiteral("127.0.0.3:1"));
    QCOMPARE(m->bindTable()->item(1, 2)->text(), QStringLiteral("127.0.0.3:2"));

    // Back on the grid the polling button asks the main window.
    emit wall->signalBack();
    m->ctrlBar()->pollingButton()->click();
    QCOMPARE(polling.count(), 1);
    QCOMPARE(polling.first().first().toBool(), true);
}

void tst_RealTimeMonitor::playStateAnsweredByTheGrid()
{
    RealTimeMonitor *m = monitor(1);
    dropText(m->getSingleScreen(3), dragText(7, GateCamera, 2, 1));
    QVERIFY(pumpUntilPlaying(m, {3}));
    QMap<int, E_CHANNEL_STATE> states;
    emit m->signalGetPlayState(GateCamera, 2, states);
    QCOMPARE(states.value(7), CHANNEL_STATE_PLAYING);
    int stream = -1;
    emit m->selectChannel(7, GateCamera, 2, &stream);
    QCOMPARE(stream, 0);
    QCOMPARE(m->getSelectedWnd(), 3);
}

TAVREX_TEST_MAIN(tst_RealTimeMonitor)
#include "tst_realtimemonitor.moc"
