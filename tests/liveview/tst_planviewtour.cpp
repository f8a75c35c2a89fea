#include "CoreClock.h"
#include "CoreOpsFixture.h"
#include "GridSplit.h"
#include "LiveScreenManager.h"
#include "OperatorMessage.h"
#include "PlanViewDatabase.h"
#include "RawMessageQueue.h"
#include "RealMonitorWidget.h"
#include "RealTimeMonitor.h"
#include "SingleScreen.h"
#include "SqlSplitDatabase.h"
#include "ZMessageBox.h"
#include "TestMain.h"

#include <QScopeGuard>
#include <QVBoxLayout>

static_assert(OperatorMessage::Ok == ZMessageBox::Ok, "the core answers with the box's buttons");

namespace {

ChannelBindDBInfo bind(int planViewId, int wndIndex, int deviceId, int waynum, int playTime)
{
    ChannelBindDBInfo b;
    b.planViewId = planViewId;
    b.wndIndex = wndIndex;
    b.deviceId = deviceId;
    b.waynum = waynum;
    b.groupid = 2;
    b.playTime = playTime;
    return b;
}

// What the core asked the module to open and close in one window, in order:
// "start 12/1" is device 12, channel 1 (1-based).
QStringList streamsOf(int handle)
{
    QStringList out;
    for (const LogicMdlTest::CommandLogEntry &e : LogicMdlTest::commandLog()) {
        if (e.record.nArg4 != handle)
            continue;
        const QString channel = QStringLiteral("%1/%2").arg(QString::fromLatin1(e.record.szText1)).arg(e.record.nArg2 + 1);
        if (e.record.nCode == LM_REALPLAY_START)
            out << QStringLiteral("start ") + channel;
        else if (e.record.nCode == LM_REALPLAY_STOP)
            out << QStringLiteral("stop ") + channel;
    }
    return out;
}

// The module's channel state: a live main stream of the channel is open.
bool streamOpen(int devId, int way)
{
    int open = 0;
    CCommon::instance()->GetChannelState(devId, way, 0, &open);
    return open == 1;
}

} // namespace

class tst_PlanViewTour : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();
    void livePageCyclesThroughItsBindings();
    void emptyPlanViewIsReported();
    void pageNumbersOutOfRangeDoNothing();
    void holdKeepsAWindowWhereItIs();
    void removedDeviceLeavesPagesAndEditor();
    void previewTourFollowsDwellTimes();
    void previewTourOnlyWhileAPlanViewIsEdited();
    void previewTourStepsOnceASecond();
    void livePageAppliesAStoredCustomSplit();
    void livePageIgnoresAStoredSplitOutsideItsGrid_data();
    void livePageIgnoresAStoredSplitOutsideItsGrid();
    void switchingPlanViewsWhileAStreamOpensStopsItFirst();
    void closingThePageWhileAStreamOpensStopsIt();

private:
    void storePlanView(int planviewId, const QList<ChannelBindDBInfo> &binds);
    SingleScreen *liveWindow(int n) const { return m_page->getRealTimeMonitor()->getSingleScreen(n); }
    SingleScreen *previewWindow(int n) const { return m_preview->getSingleScreen(n); }

    CoreOpsFixture f;
    QWidget *m_host = nullptr;
    RealMonitorWidget *m_page = nullptr;
    RealTimeMonitor *m_preview = nullptr;
    qint64 m_now = 1000;
    QStringList m_messages;
};

void tst_PlanViewTour::initTestCase()
{
    f.start();
    QVERIFY(f.login(CoreOpsFixture::device(PtzCamera, QStringLiteral("127.0.0.64"), 8000, 1)));
    QVERIFY(f.login(CoreOpsFixture::device(Recorder, QStringLiteral("127.0.0.65"), 8000, 1)));
    PlanViewDatabase store;
    store.openDatabase();
    store.createTables();

    m_host = new QWidget;
    auto *layout = new QVBoxLayout(m_host);
    m_page = new RealMonitorWidget(m_host);
    m_page->setMonitorId(2);
    m_page->setPageIndex(2);
    m_page->setScreenNum(4);
    m_preview = new RealTimeMonitor(m_host);
    m_preview->setScreenNum(4);
    layout->addWidget(m_page);
    layout->addWidget(m_preview);
    m_host->resize(640, 480);
    m_host->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_host));
    QVERIFY(liveWindow(1)->getWinId() != 0);
    QVERIFY(previewWindow(1)->getWinId() != 0);

    CCommon::instance()->SetLivePageWidget(2, m_page);
    CCommon::instance()->SetPreviewMonitor(m_preview);
    CoreClock::setOverride([this]() { return m_now; });
    // As the program does at start-up.
    OperatorMessage::setBox(&ZMessageBox::showMessage);
    ZMessageBox::setResponder([this](const QString &text, int buttons, const QString &title) {
        m_messages << QStringLiteral("%1|%2|%3").arg(text).arg(buttons).arg(title);
        return int(ZMessageBox::Ok);
    });
}

void tst_PlanViewTour::cleanupTestCase()
{
    ZMessageBox::setResponder({});
    OperatorMessage::setBox(nullptr);
    CoreClock::clearOverride();
    delete m_host;
    LiveScreenManager::release();
    f.stop();
}

void tst_PlanViewTour::init()
{
    PlanViewDatabase store;
    store.openDatabase();
    QList<ChannelBindDBInfo> all;
    store.getChannelBinds(0, all);
    for (const ChannelBindDBInfo &b : qAsConst(all))
        store.deleteChannelBindsByPlanView(b.planViewId);
    LogicMdlTest::resetScripts();
    LogicMdlTest::clearCommandLog();
    LogicMdlTest::clearDeliveryLog();
    m_messages.clear();
    m_now = 1000;
}

void tst_PlanViewTour::cleanup()
{
    CCommon *c = CCommon::instance();
    for (int page = 0; page < 4; ++page)
        c->StopPlanView(page);
    c->StopTourTimer();
    c->ClearEditPlanView();
    m_page->closeAllVideo();
    m_preview->closeAllVideo();
    for (int n = 1; n <= 4; ++n)
        c->SetWindowPollingHold(2, n, 0);
    // A stream closed while it still opened is stopped once its answer has
    // come in: the next test finds its windows empty.
    QVERIFY(LogicMdlTest::waitForDeliveries(LogicMdlTest::commandLog(LM_REALPLAY_START).size(), 5000,
                                            LM_REALPLAY_START));
    QVERIFY(f.pumpUntil([] { return RawMessageQueue::count() == 0; }));
    QVERIFY(LogicMdlTest::waitForDeliveries(LogicMdlTest::commandLog(LM_REALPLAY_STOP).size(), 5000,
                                            LM_REALPLAY_STOP));
}

void tst_PlanViewTour::storePlanView(int planviewId, const QList<ChannelBindDBInfo> &binds)
{
    PlanViewDatabase store;
    store.openDatabase();
    PlanViewDBInfo view;
    view.planviewId = planviewId;
    view.name = QStringLiteral("View %1").arg(planviewId);
    view.wndNum = 4;
    view.switchValue = 0;
    store.addPlanView(view);
    for (const ChannelBindDBInfo &b : binds)
        store.addChannelBind(b);
}

// A saved plan view plays on live page 2: window 1 shows A for 20 s (the
// dwell of B), then B for 10 s (the dwell of A), and so on; window 2 keeps its
// one channel and reopens it only when the stream is gone.
void tst_PlanViewTour::livePageCyclesThroughItsBindings()
{
    storePlanView(1, {bind(1, 1, PtzCamera, 1, 10), bind(1, 1, Recorder, 2, 20), bind(1, 2, Recorder, 3, 5)});
    CCommon *c = CCommon::instance();
    c->PlayPlanView(1, 1);
    QCOMPARE(c->GetPlayingPlanViewId(1), 1);
    QVERIFY(!c->IsScreenPollingEmpty(2));
    QVERIFY(c->IsScreenPollingEmpty(1));
    QCOMPARE(liveWindow(1)->pollingList().size(), 2);
    QVERIFY(liveWindow(1)->isPollingActive());
    QVERIFY(liveWindow(2)->isPollingActive());
    QVERIFY(!liveWindow(3)->isPollingActive());

    const int h1 = liveWindow(1)->getWinId();
    const int h2 = liveWindow(2)->getWinId();
    auto tick = [this](qint64 now) {
        m_now = now;
        for (int n = 1; n <= 4; ++n)
            liveWindow(n)->RunPlanView();
    };
    tick(1000);
    QCOMPARE(streamsOf(h1), QStringList{"start 12/1"});
    QCOMPARE(streamsOf(h2), QStringList{"start 13/3"});
    QTRY_VERIFY(LogicMdlTest::paintedHandles().contains(h1));
    // The module counts a stream as open once it has answered its start, and
    // the grid takes no new request for a window whose stream still opens.
    QTRY_VERIFY(streamOpen(Recorder, 3));
    QVERIFY(f.pumpUntil([this] { return liveWindow(1)->playState() == 2 && liveWindow(2)->playState() == 2; }));

    tick(1019);
    QCOMPARE(streamsOf(h1), QStringList{"start 12/1"});
    tick(1020);
    QCOMPARE(streamsOf(h1), (QStringList{"start 12/1", "stop 12/1", "start 13/2"}));
    QVERIFY(f.pumpUntil([this] { return liveWindow(1)->playState() == 2; }));
    tick(1029);
    QCOMPARE(streamsOf(h1).size(), 3);
    tick(1030);
    QCOMPARE(streamsOf(h1).mid(3), (QStringList{"stop 13/2", "start 12/1"}));

    // Window 2 still shows its channel: nothing is reopened.
    QCOMPARE(streamsOf(h2), QStringList{"start 13/3"});
    LogicMdlTest::setChannelState(QString::number(Recorder), 2, 0, 0);
    tick(1031);
    QCOMPARE(streamsOf(h2), (QStringList{"start 13/3", "stop 13/3", "start 13/3"}));

    c->StopPlanView(1);
    QCOMPARE(c->GetPlayingPlanViewId(1), -1);
    QVERIFY(c->IsScreenPollingEmpty(2));
    QVERIFY(liveWindow(1)->pollingList().isEmpty());
    QVERIFY(!liveWindow(1)->isPollingActive());
}

void tst_PlanViewTour::emptyPlanViewIsReported()
{
    storePlanView(3, {});
    CCommon *c = CCommon::instance();
    c->PlayPlanView(3, 1);
    c->PlayPlanView(99, 1);
    QCOMPARE(m_messages, (QStringList{QStringLiteral("View Plan is empty!|%1|").arg(int(ZMessageBox::Ok)),
                                      QStringLiteral("View Plan is empty!|%1|").arg(int(ZMessageBox::Ok))}));
    QCOMPARE(c->GetPlayingPlanViewId(1), -1);
    QVERIFY(c->IsScreenPollingEmpty(2));
    QVERIFY(!liveWindow(1)->isPollingActive());
}

void tst_PlanViewTour::pageNumbersOutOfRangeDoNothing()
{
    storePlanView(1, {bind(1, 1, PtzCamera, 1, 10)});
    CCommon *c = CCommon::instance();
    c->PlayPlanView(1, 4);
    c->PlayPlanView(1, -1);
    c->StopPlanView(4);
    QCOMPARE(c->GetPlayingPlanViewId(4), -1);
    QVERIFY(m_messages.isEmpty());
    for (int page : {0, 5, -1})
        QVERIFY(c->IsScreenPollingEmpty(page));
    c->SetWindowPollingHold(5, 1, 1);
    // Nothing plays on page 2: handing its lists over does nothing.
    c->SetPollingPage2(true);
    QVERIFY(!liveWindow(1)->isPollingActive());
    QVERIFY(LogicMdlTest::commandLog().isEmpty());
}

// A hold reaches a window's own list when the page hands its lists over again.
void tst_PlanViewTour::holdKeepsAWindowWhereItIs()
{
    storePlanView(1, {bind(1, 1, PtzCamera, 1, 10)});
    CCommon *c = CCommon::instance();
    c->PlayPlanView(1, 1);
    c->SetWindowPollingHold(2, 1, 1);
    QCOMPARE(liveWindow(1)->pollingList().first().skipFlag, 0);
    c->SetPollingPage2(true);
    QCOMPARE(liveWindow(1)->pollingList().first().skipFlag, 1);
    liveWindow(1)->RunPlanView();
    QVERIFY(streamsOf(liveWindow(1)->getWinId()).isEmpty());

    c->SetWindowPollingHold(2, 1, 0);
    c->SetPollingPage2(true);
    liveWindow(1)->tourEnabled = false;
    liveWindow(1)->RunPlanView();
    QVERIFY(streamsOf(liveWindow(1)->getWinId()).isEmpty());
    liveWindow(1)->tourEnabled = true;
    liveWindow(1)->RunPlanView();
    QCOMPARE(streamsOf(liveWindow(1)->getWinId()), QStringList{"start 12/1"});
}

void tst_PlanViewTour::removedDeviceLeavesPagesAndEditor()
{
    storePlanView(1, {bind(1, 1, PtzCamera, 1, 10), bind(1, 1, Recorder, 2, 10), bind(1, 2, Recorder, 3, 5)});
    CCommon *c = CCommon::instance();
    c->PlayPlanView(1, 1);
    c->AddEditChannelBind(1, bind(0, 1, Recorder, 1, 5));
    c->AddEditChannelBind(2, bind(0, 2, PtzCamera, 2, 5));

    c->RemoveDeviceBinds(Recorder);
    c->SetPollingPage2(true);
    QCOMPARE(liveWindow(1)->pollingList().size(), 1);
    QCOMPARE(liveWindow(1)->pollingList().first().deviceId, int(PtzCamera));
    QVERIFY(liveWindow(2)->pollingList().isEmpty());
    QVERIFY(!c->IsScreenPollingEmpty(2));
    QMap<int, QList<ChannelBindDBInfo>> editor;
    c->GetEditChannelBinds(editor);
    QVERIFY(editor.value(1).isEmpty());
    QCOMPARE(editor.value(2).size(), 1);

    // The emptied windows are skipped by both tours.
    liveWindow(2)->RunPlanView();
    c->SetEditPlanView(4, false);
    c->RunTourStep();
    QVERIFY(streamsOf(liveWindow(2)->getWinId()).isEmpty());
    QVERIFY(streamsOf(previewWindow(1)->getWinId()).isEmpty());
    QCOMPARE(streamsOf(previewWindow(2)->getWinId()), QStringList{"start 12/2"});
}

// A binding's dwell time is the wait after the window's previous switch; a
// held binding at the head stops its window; a window that already shows the
// head's channel only moves its list on while that stream is available.
void tst_PlanViewTour::previewTourFollowsDwellTimes()
{
    CCommon *c = CCommon::instance();
    c->AddEditChannelBind(1, bind(0, 1, PtzCamera, 1, 10));
    c->AddEditChannelBind(1, bind(0, 1, Recorder, 2, 20));
    c->AddEditChannelBind(2, bind(0, 2, Recorder, 4, 5));
    ChannelBindDBInfo held = bind(0, 3, PtzCamera, 2, 0);
    held.skipFlag = 1;
    c->AddEditChannelBind(3, held);
    c->SetEditPlanView(5, false);
    const int h1 = previewWindow(1)->getWinId();
    const int h2 = previewWindow(2)->getWinId();
    const int h3 = previewWindow(3)->getWinId();

    auto step = [this, c](qint64 now) {
        m_now = now;
        c->RunTourStep();
    };
    step(1000);
    QCOMPARE(streamsOf(h1), QStringList{"start 12/1"});
    QCOMPARE(streamsOf(h2), QStringList{"start 13/4"});
    QVERIFY(streamsOf(h3).isEmpty());
    QCOMPARE(previewWindow(1)->playState(), 1);
    QVERIFY(previewWindow(1)->isLivePlaying());
    QTRY_VERIFY(streamOpen(Recorder, 4));

    step(1019);
    QCOMPARE(streamsOf(h1).size(), 1);
    step(1020);
    QCOMPARE(streamsOf(h1), (QStringList{"start 12/1", "stop 12/1", "start 13/2"}));
    step(1030);
    QCOMPARE(streamsOf(h1).mid(3), (QStringList{"stop 13/2", "start 12/1"}));

    // Window 2's one channel still plays: the step only rotates.
    QCOMPARE(streamsOf(h2), QStringList{"start 13/4"});
    LogicMdlTest::setChannelState(QString::number(Recorder), 3, 0, 0);
    step(1031);
    QCOMPARE(streamsOf(h2), (QStringList{"start 13/4", "stop 13/4", "start 13/4"}));
    QVERIFY(streamsOf(h3).isEmpty());
}

void tst_PlanViewTour::previewTourOnlyWhileAPlanViewIsEdited()
{
    CCommon *c = CCommon::instance();
    c->AddEditChannelBind(1, bind(0, 1, PtzCamera, 1, 10));
    c->SetEditPlanView(0, false);
    c->RunTourStep();
    c->SetEditPlanView(-1, false);
    c->RunTourStep();
    QVERIFY(LogicMdlTest::commandLog().isEmpty());
    c->SetEditPlanView(2, false);
    c->RunTourStep();
    QCOMPARE(streamsOf(previewWindow(1)->getWinId()), QStringList{"start 12/1"});
    // Clearing the edited plan view ends the tour even while its timer runs.
    c->StartTourTimer();
    c->ClearEditPlanView();
    c->AddEditChannelBind(1, bind(0, 1, Recorder, 1, 0));
    m_now = 5000;
    c->RunTourStep();
    QCOMPARE(streamsOf(previewWindow(1)->getWinId()).size(), 1);
}

void tst_PlanViewTour::previewTourStepsOnceASecond()
{
    CCommon *c = CCommon::instance();
    QCOMPARE(int(CCommon::kTourIntervalMs), 1000);
    c->AddEditChannelBind(1, bind(0, 1, PtzCamera, 1, 10));
    c->SetEditPlanView(2, false);
    c->StartTourTimer();
    QVERIFY(c->IsTourTimerActive());
    QTRY_COMPARE_WITH_TIMEOUT(streamsOf(previewWindow(1)->getWinId()), QStringList{"start 12/1"}, 3000);
    c->StopTourTimer();
    QVERIFY(!c->IsTourTimerActive());
}

// A plan view's custom splits live under page 10000 + its id.
void tst_PlanViewTour::livePageAppliesAStoredCustomSplit()
{
    WndSplit six = gridSplit(SqlSplitDatabase::planViewPage(7), 6, 3, 3);
    six.count = 6;
    // Cells 0, 1, 3 and 4 (the top-left 2 x 2 block) make window 1.
    for (int i : {0, 1, 3, 4}) {
        six.cells[i].combine = 0;
        six.cells[i].enable = i == 0;
    }
    QVERIFY(SqlSplitDatabase::instance()->saveSplits(six.page, {six}));
    SqlSplitDatabase::release();
    const auto restore = qScopeGuard([this] {
        SqlSplitDatabase::release();
        m_page->setScreenNum(4);
    });

    m_page->applyCustomSplit(7, 6);
    WndSplit applied = m_page->getRealTimeMonitor()->customSplit();
    QCOMPARE(applied.page, 10007);
    QCOMPARE(applied.count, 6);
    QCOMPARE(applied.cells.size(), 9);
    QCOMPARE(m_page->getScreenNum(), 6);

    m_page->applyCustomSplit(8, 6);
    applied = m_page->getRealTimeMonitor()->customSplit();
    QCOMPARE(applied.pid, 0);
    QCOMPARE(applied.count, 0);
    QVERIFY(applied.cells.isEmpty());
}

void tst_PlanViewTour::livePageIgnoresAStoredSplitOutsideItsGrid_data()
{
    QTest::addColumn<QString>("fault");
    QTest::newRow("a cell past the right edge") << "right";
    QTest::newRow("a cell past the bottom edge") << "bottom";
    QTest::newRow("a cell left of the grid") << "left";
    QTest::newRow("more rows than a grid has") << "rows";
}

// A plan view's stored split that does not fit its grid, as an older or
// damaged store may hold, is not laid out: the page keeps its windows.
void tst_PlanViewTour::livePageIgnoresAStoredSplitOutsideItsGrid()
{
    QFETCH(QString, fault);
    WndSplit two = gridSplit(SqlSplitDatabase::planViewPage(9), 5, 1, 2);
    if (fault == QLatin1String("right"))
        two.cells[1].x2 = 3;
    else if (fault == QLatin1String("bottom"))
        two.cells[0].y2 = 2;
    else if (fault == QLatin1String("left"))
        two.cells[0].x1 = -1;
    else
        two.row = SqlSplitDatabase::kMaxGridSide + 1;
    QVERIFY(SqlSplitDatabase::instance()->saveSplits(two.page, {two}));
    SqlSplitDatabase::release();
    const auto restore = qScopeGuard([this] {
        SqlSplitDatabase::release();
        m_page->setScreenNum(4);
    });

    m_page->applyCustomSplit(9, 5);
    const WndSplit applied = m_page->getRealTimeMonitor()->customSplit();
    QCOMPARE(applied.count, 0);
    QVERIFY(applied.cells.isEmpty());
    QCOMPARE(m_page->getScreenNum(), 4);
    for (int n = 1; n <= 4; ++n)
        QVERIFY2(liveWindow(n)->isVisible(), qPrintable(QString::number(n)));
}

// Switching the page to another plan view, as the main window does, while a
// window's stream of the first view still opens: that stream is stopped when
// its answer comes, and only then does the window open the new view's
// channel, so it never holds two streams.
void tst_PlanViewTour::switchingPlanViewsWhileAStreamOpensStopsItFirst()
{
    storePlanView(1, {bind(1, 1, PtzCamera, 1, 10)});
    storePlanView(2, {bind(2, 1, Recorder, 2, 10)});
    const int h1 = liveWindow(1)->getWinId();
    LogicMdlTest::Script slow;
    slow.delayMs = 300;
    slow.times = 1;
    LogicMdlTest::setWindowScript(LM_REALPLAY_START, h1, slow);
    CCommon *c = CCommon::instance();
    c->PlayPlanView(1, 1);
    liveWindow(1)->RunPlanView();
    QCOMPARE(streamsOf(h1), QStringList{"start 12/1"});
    QCOMPARE(liveWindow(1)->playState(), int(SingleScreen::Opening));

    c->StopPlanView(1);
    m_page->closeAllVideo();
    c->PlayPlanView(2, 1);
    m_now = 1001;
    liveWindow(1)->RunPlanView();
    QCOMPARE(streamsOf(h1), QStringList{"start 12/1"});

    QVERIFY(f.pumpUntil([this] { return liveWindow(1)->playState() == SingleScreen::Playing; }));
    QCOMPARE(streamsOf(h1), (QStringList{"start 12/1", "stop 12/1", "start 13/2"}));
    QCOMPARE(liveWindow(1)->getPlayData().nDevId, int(Recorder));
    QVERIFY(!streamOpen(PtzCamera, 1));
    QVERIFY(streamOpen(Recorder, 2));
}

// Closing the live page, as the main window does (hidden, every window
// closed, back to four windows), while a stream opens in a window beyond the
// four: the stream is stopped when its answer comes and paints nowhere.
void tst_PlanViewTour::closingThePageWhileAStreamOpensStopsIt()
{
    m_page->setScreenNum(9);
    const auto restore = qScopeGuard([this] {
        m_page->show();
        m_page->setScreenNum(4);
    });
    storePlanView(1, {bind(1, 6, PtzCamera, 1, 10)});
    const int h6 = liveWindow(6)->getWinId();
    LogicMdlTest::Script slow;
    slow.delayMs = 300;
    LogicMdlTest::setWindowScript(LM_REALPLAY_START, h6, slow);
    CCommon *c = CCommon::instance();
    c->PlayPlanView(1, 1);
    liveWindow(6)->RunPlanView();
    QCOMPARE(streamsOf(h6), QStringList{"start 12/1"});

    c->StopPlanView(1);
    m_page->hide();
    m_page->closeAllVideo();
    m_page->setScreenNum(4);
    QVERIFY(LiveScreenManager::instance()->streams().isEmpty());

    QVERIFY(f.pumpUntil([h6] { return streamsOf(h6).size() == 2; }));
    QCOMPARE(streamsOf(h6), (QStringList{"start 12/1", "stop 12/1"}));
    QVERIFY(f.pumpUntil([h6] { return !LogicMdlTest::paintedHandles().contains(h6); }));
    QVERIFY(!streamOpen(PtzCamera, 1));
    QVERIFY(LiveScreenManager::instance()->streams().isEmpty());
}

TAVREX_TEST_MAIN(tst_PlanViewTour)
#include "tst_planviewtour.moc"
