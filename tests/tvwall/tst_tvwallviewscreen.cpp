// The TV-wall scene page through its tool bar and its screens, against the
// stand-in's decoders: which wall it lays out and how, selecting a screen,
// splits on both decoder families, the splitting guard, scene sync and the
// structure check, clearing, plan-view polling, saving the wall as plan
// views and device changes.

#include "DecoderBlocks.h"
#include "DecoderFixture.h"
#include "DecoderPollingPlan.h"
#include "DecoderScenePlan.h"
#include "DecoderScreenLayout.h"
#include "DragText.h"
#include "ILinkWindowRelease.h"
#include "PlanViewDatabase.h"
#include "PlanViewScreenDBInfo.h"
#include "PoorCtrBar.h"
#include "TvWallViewScreen.h"
#include "TvwallSingleWnd.h"
#include "TvwallWndManager.h"
#include "VirtualScreen.h"
#include "WallSeed.h"
#include "TestMain.h"

#include <QComboBox>
#include <QGridLayout>
#include <QMimeData>
#include <QPushButton>
#include <QSignalSpy>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QtTest>

#include <cstring>
#include <functional>
#include <memory>

namespace {

enum Wall : int { HallWall = 1, YardWall = 2, BrokenWall = 3, TallWall = 4, JoinedWall = 5, Station = 10001 };

template <class T>
T blockOf(const LogicMdlTest::CommandLogEntry &e)
{
    T out;
    std::memset(static_cast<void *>(&out), 0, sizeof out);
    const QByteArray bytes = LogicMdlTest::attachmentBytes(e, 0, int(sizeof out));
    std::memcpy(static_cast<void *>(&out), bytes.constData(), size_t(qMin(bytes.size(), int(sizeof out))));
    return out;
}

QString text(const char *field, int size)
{
    return QString::fromLatin1(field, int(qstrnlen(field, uint(size))));
}

// Commands of a code as "sub-kind text1/text2 flag".
QStringList commandsOf(int code)
{
    QStringList out;
    for (const LogicMdlTest::CommandLogEntry &e : LogicMdlTest::commandLog(code))
        out << QStringLiteral("%1 %2/%3 %4")
                   .arg(e.record.nArg1)
                   .arg(text(e.record.szText1, sizeof e.record.szText1))
                   .arg(text(e.record.szText2, sizeof e.record.szText2))
                   .arg(e.flag);
    return out;
}

class FakeAlarmLinks : public ILinkWindowRelease
{
public:
    void releaseLinkWindow(int decoderId, const QString &screenId, int windowId) override
    {
        released << QStringLiteral("%1/%2/%3").arg(decoderId).arg(screenId).arg(windowId);
    }
    QStringList released;
};

// A source of the camera's channel (0-based) for a layout window.
void putSource(DecoderWindowRecord &window, int channel)
{
    DecoderSourceRecord &s = window.sources.sources[window.sources.nCount++];
    std::strcpy(s.szAddress, "127.0.0.64");
    s.nPort = 8000;
    s.nChannel = channel;
    s.nDwellSecs = 20;
    std::strcpy(s.szUser, "admin");
    std::strcpy(s.szPassword, "admin123");
}

} // namespace

class tst_TvWallViewScreen;
using PageOperation = std::function<void(tst_TvWallViewScreen *)>;
Q_DECLARE_METATYPE(PageOperation)

class tst_TvWallViewScreen : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void wallLayouts_data();
    void wallLayouts();
    void choosingInTheToolBar();
    void selectingAScreenAsksItsPollingState();
    void splitsWithoutMaster();
    void splitOnTheMasterKeepsSourcesAndFreeWindows();
    void refusedWhileSplitting_data();
    void refusedWhileSplitting();
    void sceneSyncChecksTheStructure();
    void aWallNoLongerShownIsNotSynced();
    void refusedLayoutAndPollingAnswers();
    void clearingOneScreen_data();
    void clearingOneScreen();
    void clearingAllScreens();
    void planViewPollingOnAStandAloneDecoder();
    void planViewPollingRefusals();
    void planViewPollingOnTheMaster();
    void savingTheWallAsPlanViews();
    void deviceChangeUnbindsItsScreens();
    void savingChecksEveryNameAndTellsTheOutcome();
    void storedWallsOutOfRange_data();
    void storedWallsOutOfRange();

private:
    void show(int wall);
    void settle();
    VirtualScreen *screen(int number) { return m_page->screens().at(number - 1); }
    QList<VirtualScreen *> visibleScreens();
    QPushButton *button(const char *name) { return m_page->toolBar()->findChild<QPushButton *>(name); }
    int addPlanView(int wndNum, const QList<QPair<int, int>> &windowWays, int tvSN = 0);
    void loadStandAloneScene();

    DecoderFixture f;
    FakeAlarmLinks m_links;
    std::unique_ptr<TvWallViewScreen> m_page;
    PlanViewDBInfo m_rollingView;
};

void tst_TvWallViewScreen::init()
{
    f.start();
    ILinkWindowRelease::registerReleaser(&m_links);
    m_links.released.clear();
    PoorCtrBar::setSubStationSource([] { return QList<QPair<int, QString>>{{Station, QStringLiteral("North")}}; });
    LogicMdlTest::setDecoderScreens(QStringLiteral("30"), WallSeed::decoderScreensOf(1, 2));
    WallSeed::masterWall(HallWall, QStringLiteral("Hall"), 1, 2, DecoderMaster);
    WallSeed::plainWall(YardWall, QStringLiteral("Yard"), 1, 2, {StandAloneDecoder, 0});
    WallSeed::exec(QStringLiteral("insert into tvwall values(3,'Broken',0,1,1,1,'',0)"));
    WallSeed::plainWall(TallWall, QStringLiteral("Tall"), 9, 1, {});
    // Four cells of master 30 joined into one shown screen.
    WallSeed::exec(QStringLiteral("insert into tvwall values(5,'Joined',4,2,2,1,'',30)"));
    WallSeed::exec(QStringLiteral("insert into virtualScreen values(501,'All','VS-9',5,0,0,8191,8191,'','')"));
    for (int n = 1; n <= 4; ++n) {
        WallSeed::exec(QStringLiteral("insert into decoding values(%1,5,30,%2,'OUT-%2',0,%2,%3,%4,'VS-9')")
                           .arg(500 + n).arg(n).arg((n - 1) / 2).arg((n - 1) % 2));
        WallSeed::exec(QStringLiteral("insert into gridItem(tvSN,row,col,rowSpan,colSpan,indxx,screenID,show) "
                                      "values(5,%1,%2,%3,%3,%4,'VS-9',%5)")
                           .arg((n - 1) / 2).arg((n - 1) % 2).arg(n == 1 ? 2 : 1).arg(n - 1).arg(n == 1 ? 1 : 0));
    }
    TvWallManage::instance()->loadData();
    NvdDataManager::instance()->requestDecoderInfo(DecoderMaster);
    QVERIFY(f.pumpUntil([]() { return NvdDataManager::instance()->findVirtualInfo(QStringLiteral("30")); }));

    m_page = std::make_unique<TvWallViewScreen>();
    m_page->resize(1000, 600);
    m_page->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_page.get()));
    // As the live page does with the plan view selected in its panel.
    connect(m_page.get(), &TvWallViewScreen::pollingSignal, m_page.get(),
            [this](bool on) { m_page->startNvdViewPlanRolling(on ? m_rollingView : PlanViewDBInfo(), on); });
    m_rollingView = PlanViewDBInfo();
    CCommon::instance()->SetCurrentLivePage(1);
    LogicMdlTest::clearCommandLog();
    LogicMdlTest::clearDeliveryLog();
    f.messages.clear();
}

void tst_TvWallViewScreen::cleanup()
{
    m_page.reset();
    ILinkWindowRelease::unregisterReleaser(&m_links);
    PoorCtrBar::setSubStationSource({});
    LogicMdlTest::resetScripts();
    TvWallManage::release();
    CCommon::instance()->ReloadPlanViews();
    f.stop();
}

void tst_TvWallViewScreen::show(int wall)
{
    m_page->onSlotSwitchToTvwallFunc(wall);
    // The page asks the master for its screens' windows a second later.
    if (m_page->currentTvWall().master > 0)
        m_page->onSlotDelayRecyncSceneFunc();
    // A sub-station's screen waits for answers no decoder gives.
    QVERIFY(f.pumpUntil([this]() {
        for (VirtualScreen *s : visibleScreens()) {
            if (s->isFetching() && s->getDecoderDevice().deviceId > 0)
                return false;
        }
        return true;
    }));
    settle();
    LogicMdlTest::clearCommandLog();
    f.messages.clear();
}

void tst_TvWallViewScreen::settle()
{
    // Until every command was answered and no answer asked for more.
    int sent = -1;
    while (sent != LogicMdlTest::commandLog().size()) {
        sent = LogicMdlTest::commandLog().size();
        QVERIFY(f.pumpUntil([sent]() { return LogicMdlTest::deliveryLog().size() >= sent; }));
        f.pumpUntil([]() { return false; }, 50);
    }
}

QList<VirtualScreen *> tst_TvWallViewScreen::visibleScreens()
{
    QList<VirtualScreen *> shown;
    for (VirtualScreen *s : m_page->screens()) {
        if (s->isVisible())
            shown << s;
    }
    return shown;
}

int tst_TvWallViewScreen::addPlanView(int wndNum, const QList<QPair<int, int>> &windowWays, int tvSN)
{
    PlanViewDatabase store;
    store.openDatabase();
    store.createTables();
    PlanViewDBInfo view;
    view.planviewId = CCommon::instance()->GetMaxPlanViewId() + 1;
    view.name = QStringLiteral("Tour %1").arg(view.planviewId);
    view.wndNum = wndNum;
    view.switchValue = 0;
    view.tvSN = tvSN;
    store.addPlanView(view);
    for (const auto &ww : windowWays) {
        ChannelBindDBInfo bind;
        bind.planViewId = view.planviewId;
        bind.wndIndex = ww.first;
        bind.deviceId = PtzCamera;
        bind.waynum = ww.second;
        bind.playTime = 15;
        bind.tvSN = tvSN;
        store.addChannelBind(bind);
    }
    store.close();
    CCommon::instance()->ReloadPlanViews();
    m_rollingView = view;
    return view.planviewId;
}

// What each wall shows: the empty page, a plain grid of the cells, a master's
// screens from its grid items, a sub-station's one screen.
void tst_TvWallViewScreen::wallLayouts_data()
{
    QTest::addColumn<int>("wall");
    QTest::addColumn<QStringList>("shown");   // screen ID, or the bound decoder, of each shown screen
    QTest::addColumn<int>("cells");
    QTest::newRow("empty tvwall") << 0 << QStringList{"unbound"} << 1;
    QTest::newRow("a wall of no size shows the empty page") << int(BrokenWall) << QStringList{"unbound"} << 1;
    QTest::newRow("nine rows without master show nothing") << int(TallWall) << QStringList{} << 0;
    QTest::newRow("wall without master: its cells") << int(YardWall) << QStringList{"31", "unbound"} << 2;
    QTest::newRow("master wall: its virtual screens") << int(HallWall) << QStringList{"VS-1", "VS-2"} << 2;
    QTest::newRow("hidden cells of a joined screen") << int(JoinedWall) << QStringList{"VS-9"} << 4;
    QTest::newRow("sub-station") << int(Station) << QStringList{"10001"} << 1;
}

void tst_TvWallViewScreen::wallLayouts()
{
    QFETCH(int, wall);
    QFETCH(QStringList, shown);
    QFETCH(int, cells);
    show(HallWall);
    show(wall);
    QStringList got;
    for (VirtualScreen *s : visibleScreens()) {
        const int bound = s->getDecodingInfo().deviceid;
        got << (!s->screenId().isEmpty() ? s->screenId() : bound > 0 ? QString::number(bound) : QStringLiteral("unbound"));
    }
    QCOMPARE(got, shown);
    QCOMPARE(m_page->screenGrid()->count(), cells);
    QCOMPARE(m_page->selectedNumber(), 1);
    if (shown == QStringList{"unbound"})
        QCOMPARE(screen(1)->statusText(), QStringLiteral("Unbound Decoder"));
    if (wall == JoinedWall) {
        int row = -1, column = -1, rowSpan = 0, columnSpan = 0;
        m_page->screenGrid()->getItemPosition(m_page->screenGrid()->indexOf(screen(1)), &row, &column, &rowSpan,
                                              &columnSpan);
        QCOMPARE(QList<int>({row, column, rowSpan, columnSpan}), QList<int>({0, 0, 2, 2}));
        QVERIFY(m_page->screenGrid()->indexOf(screen(4)) >= 0);
    }
}

// The choice offers the active walls, then the sub-stations; choosing a row
// shows it, and the master's screens fetch their windows a second later.
void tst_TvWallViewScreen::choosingInTheToolBar()
{
    QComboBox *choice = m_page->toolBar()->tvWallChoice();
    m_page->onSlotRefreshTvWallStatusFunc();
    QStringList rows;
    for (int i = 0; i < choice->count(); ++i)
        rows << choice->itemText(i);
    QCOMPARE(rows, (QStringList{"Hall", "Yard", "Broken", "Tall", "Joined", "Sub-station:North"}));
    QCOMPARE(m_page->currentTvWall().id, int(HallWall));

    choice->setFocus();
    QTest::keyClick(choice, Qt::Key_Down);
    QCOMPARE(m_page->currentTvWall().id, int(YardWall));
    QTest::keyClick(choice, Qt::Key_Up);
    QCOMPARE(m_page->currentTvWall().id, int(HallWall));
    LogicMdlTest::clearCommandLog();
    m_page->setWorkspaceState(1);
    QVERIFY(LogicMdlTest::commandLog(LM_DECODER_SCREEN_PLAY).isEmpty());
    QTRY_COMPARE(commandsOf(LM_DECODER_SCREEN_PLAY), (QStringList{"2 30/VS-1 0", "2 30/VS-2 0"}));
    QVERIFY(f.pumpUntil([this]() { return !screen(2)->isFetching(); }));
    QCOMPARE(screen(2)->statusText(), QStringLiteral("No window in this scene!"));
}

// A press on a screen selects it and asks the master for its polling state,
// and so does the release; a press beside every screen deselects them all,
// keeps the number, and its release still asks.
void tst_TvWallViewScreen::selectingAScreenAsksItsPollingState()
{
    show(HallWall);
    VirtualScreen *second = screen(2);
    QTest::mouseClick(second, Qt::LeftButton, Qt::NoModifier, QPoint(20, 20));
    QCOMPARE(m_page->selectedNumber(), 2);
    QVERIFY(second->grid()->isSelectionVisible());
    QVERIFY(!screen(1)->grid()->isSelectionVisible());
    m_page->repaint();
    QCOMPARE(m_page->selectionFrame(), second->geometry().adjusted(-1, -1, 0, 0));
    QCOMPARE(commandsOf(LM_DECODER_SET_SCENE_PLAN), (QStringList{"6 30/VS-2 0", "6 30/VS-2 0"}));
    const auto query = LogicMdlTest::commandLog(LM_DECODER_SET_SCENE_PLAN).first();
    QCOMPARE(query.record.nArg0, RequesterTags::tagFor(m_page.get()));

    LogicMdlTest::clearCommandLog();
    QTest::mouseClick(m_page->toolBar(), Qt::LeftButton, Qt::NoModifier, QPoint(3, 3));
    QVERIFY(!second->grid()->isSelectionVisible());
    QCOMPARE(m_page->selectedNumber(), 2);
    QCOMPARE(commandsOf(LM_DECODER_SET_SCENE_PLAN), QStringList{"6 30/VS-2 0"});
}

// Without master a split goes to the screen's own decoder as 1002 and the
// screen reads its scene again; more than 36 windows and an unbound screen
// are refused.
void tst_TvWallViewScreen::splitsWithoutMaster()
{
    show(YardWall);
    QTest::mouseClick(screen(2), Qt::LeftButton, Qt::NoModifier, QPoint(20, 20));
    button("split4")->click();
    QCOMPARE(f.messages, QStringList{"Unbound Decoder"});

    f.messages.clear();
    QTest::mouseClick(screen(1), Qt::LeftButton, Qt::NoModifier, QPoint(20, 20));
    QTRY_COMPARE(m_page->selectedNumber(), 1);
    button("split64")->click();
    QCOMPARE(f.messages, QStringList{"window split failed!!!"});
    QVERIFY(LogicMdlTest::commandLog(LM_DECODER_SET_SPLIT).isEmpty());

    button("split36")->click();
    QCOMPARE(f.messages, QStringList{"window split failed!!!"});
    const auto split = LogicMdlTest::commandLog(LM_DECODER_SET_SPLIT);
    QCOMPARE(split.size(), 1);
    QCOMPARE(text(split.first().record.szText1, 256), QStringLiteral("31"));
    QCOMPARE(blockOf<int32_t>(split.first()), 13);
    QVERIFY(screen(1)->isSplitting());
    QVERIFY(screen(1)->isFetching());
    // The answer ends the split; the screen shows what the decoder now has.
    QVERIFY(f.pumpUntil([this]() { return !screen(1)->isSplitting() && !screen(1)->isFetching(); }));
    QVERIFY(f.pumpUntil([this]() { return screen(1)->grid()->windowCount() == 36; }));
}

// On a master the split becomes the screen's whole layout: windows 0 up in
// rows over the screen's area, the sources of windows whose numbers stay,
// and the free windows behind them.
void tst_TvWallViewScreen::splitOnTheMasterKeepsSourcesAndFreeWindows()
{
    auto *layout = DecoderBlocks::newBlock<DecoderScreenLayout>();
    layout->nWindowCount = 5;
    for (int i = 0; i < 4; ++i)
        layout->windows[i].nWindowId = i;
    putSource(layout->windows[1], 2);
    layout->windows[4].nWindowId = 1030;
    layout->windows[4].nFreeMark = 1;
    layout->windows[4].right = 900;
    putSource(layout->windows[4], 3);
    CCommon::instance()->DecoderScreenPlay(1, layout, QStringLiteral("VS-1"), QStringLiteral("30"), 0, 0);
    QVERIFY(f.pumpUntil([]() { return LogicMdlTest::decoderScreenWindows("30", "VS-1").size() == 5; }));
    show(HallWall);
    QCOMPARE(screen(1)->grid()->windowCount(), 4);
    QCOMPARE(screen(1)->freeWindows().size(), 1);

    button("split9")->click();
    QVERIFY(screen(1)->isSplitting());
    QCOMPARE(screen(1)->grid()->tileCount(), 9);
    const auto sent = LogicMdlTest::commandLog(LM_DECODER_SCREEN_PLAY);
    QCOMPARE(sent.size(), 1);
    QCOMPARE(sent.first().record.nArg1, 1);
    QCOMPARE(sent.first().record.nArg0, RequesterTags::tagFor(m_page.get()));
    std::unique_ptr<DecoderScreenLayout> split(new DecoderScreenLayout(blockOf<DecoderScreenLayout>(sent.first())));
    QCOMPARE(split->nWindowCount, 10);
    // VS-1 is the left half of the wall: 0, 0, 4095, 8191.
    const DecoderWindowRecord &last = split->windows[8];
    QCOMPARE(QList<int>({last.nWindowId, last.left, last.top, last.right, last.bottom}),
             QList<int>({8, 2730, 5460, 4095, 8190}));
    QCOMPARE(split->windows[1].sources.nCount, 1);
    QCOMPARE(split->windows[1].sources.sources[0].nChannel, 2);
    QCOMPARE(split->windows[0].sources.nCount, 0);
    QCOMPARE(split->windows[9].nWindowId, 1030);
    QCOMPARE(split->windows[9].right, 900);
    QCOMPARE(split->windows[9].sources.sources[0].nChannel, 3);

    // The answer ends the split and the screen's windows are read again.
    QVERIFY(f.pumpUntil([this]() { return !screen(1)->isSplitting(); }));
    QVERIFY(f.pumpUntil([]() { return LogicMdlTest::commandLog(LM_DECODER_SCREEN_PLAY).size() == 2; }));
    QCOMPARE(LogicMdlTest::commandLog(LM_DECODER_SCREEN_PLAY).last().record.nArg1, 2);
    QVERIFY(f.pumpUntil([this]() { return screen(1)->grid()->windowCount() == 9; }));
    QCOMPARE(screen(1)->grid()->windowBind(2)->nSourceCount, 1);
}

// While the selected screen's split waits for its answer, every operation on
// it says "window splitting..." and leaves things as they are.
void tst_TvWallViewScreen::refusedWhileSplitting_data()
{
    using Op = PageOperation;
    QTest::addColumn<Op>("operation");
    QTest::newRow("switching the wall") << Op([](tst_TvWallViewScreen *t) {
        t->m_page->toolBar()->switchToTvwall(YardWall);
    });
    QTest::newRow("splitting") << Op([](tst_TvWallViewScreen *t) { t->button("split4")->click(); });
    QTest::newRow("free-window mode") << Op([](tst_TvWallViewScreen *t) { t->button("freeOpen")->click(); });
    QTest::newRow("save view") << Op([](tst_TvWallViewScreen *t) { t->button("save")->click(); });
    QTest::newRow("polling") << Op([](tst_TvWallViewScreen *t) { t->button("polling")->click(); });
    QTest::newRow("clear scene") << Op([](tst_TvWallViewScreen *t) { t->button("clearOne")->click(); });
    QTest::newRow("clear scenes") << Op([](tst_TvWallViewScreen *t) { t->button("clearAll")->click(); });
}

void tst_TvWallViewScreen::refusedWhileSplitting()
{
    QFETCH(PageOperation, operation);
    show(HallWall);
    LogicMdlTest::scriptSilence(LM_DECODER_SCREEN_PLAY, QStringLiteral("30"));
    button("split4")->click();
    QVERIFY(screen(1)->isSplitting());
    LogicMdlTest::clearCommandLog();
    QSignalSpy askName(m_page.get(), &TvWallViewScreen::signalAskViewName);
    QSignalSpy polling(m_page.get(), &TvWallViewScreen::pollingSignal);

    operation(this);
    QCOMPARE(f.messages, QStringList{"window splitting..."});
    QVERIFY(LogicMdlTest::commandLog().isEmpty());
    QCOMPARE(m_page->currentTvWall().id, int(HallWall));
    QCOMPARE(m_page->toolBar()->currentTvWallId(), int(HallWall));
    QVERIFY(!screen(1)->isFreeOpenMode());
    QCOMPARE(askName.count(), 0);
    QCOMPARE(polling.count(), 0);
    QCOMPARE(screen(1)->grid()->tileCount(), 4);

    // "sync scene" ends the wait.
    button("sync")->click();
    QVERIFY(!screen(1)->isSplitting());
}

// "sync scene" checks the stored wall against what the master reports and
// reads the screens' windows only when they agree.
void tst_TvWallViewScreen::sceneSyncChecksTheStructure()
{
    show(HallWall);
    button("sync")->click();
    QCOMPARE(f.messages, QStringList());
    QCOMPARE(commandsOf(LM_DECODER_SCREEN_PLAY), (QStringList{"2 30/VS-1 0", "2 30/VS-2 0"}));

    // The decoder's second screen got another size.
    auto screens = WallSeed::decoderScreensOf(1, 2);
    screens[1].left = 5000;
    LogicMdlTest::setDecoderScreens(QStringLiteral("30"), screens);
    NvdDataManager::instance()->requestDecoderInfo(DecoderMaster);
    QVERIFY(f.pumpUntil([]() { return NvdDataManager::instance()->findVirtualInfo(QStringLiteral("30")); }));
    LogicMdlTest::clearCommandLog();
    button("sync")->click();
    QCOMPARE(f.messages, QStringList{"Unmatch TvWall structure, reconfig please!"});
    QVERIFY(LogicMdlTest::commandLog(LM_DECODER_SCREEN_PLAY).isEmpty());
}

// After the page went on to a sub-station or the empty wall, nothing of the
// wall shown before is synced or checked any more.
void tst_TvWallViewScreen::aWallNoLongerShownIsNotSynced()
{
    LogicMdlTest::setDecoderScreens(QStringLiteral("30"), WallSeed::decoderScreensOf(2, 2));
    NvdDataManager::instance()->requestDecoderInfo(DecoderMaster);
    QVERIFY(f.pumpUntil([]() { return NvdDataManager::instance()->findVirtualInfo(QStringLiteral("30")); }));
    show(HallWall);
    for (int other : {int(Station), 0}) {
        show(other);
        button("sync")->click();
        QCOMPARE(f.messages, QStringList());
        QVERIFY(LogicMdlTest::commandLog(LM_DECODER_SCREEN_PLAY).isEmpty());
    }
}

// A layout the decoder refuses says "Window split error" a moment later and
// the screen is read again; a polling-state answer shows running only for a
// screen with windows whose polling runs.
void tst_TvWallViewScreen::refusedLayoutAndPollingAnswers()
{
    show(HallWall);
    LogicMdlTest::scriptResult(LM_DECODER_SCREEN_PLAY, QStringLiteral("30"), LogicMdlTest::ErrNotFound);
    button("split4")->click();
    QVERIFY(f.pumpUntil([this]() { return !screen(1)->isSplitting(); }));
    QCOMPARE(m_page->splitResult(), 0);
    QTRY_COMPARE(f.messages, QStringList{"Window split error"});
    QCOMPARE(commandsOf(LM_DECODER_SCREEN_PLAY), (QStringList{"1 30/VS-1 0", "2 30/VS-1 0"}));
    LogicMdlTest::resetScripts();

    // Polling runs on VS-1 but its layout is empty: shown as stopped.
    show(HallWall);
    CCommon::instance()->DecoderSetScenePlan(5, 0, 0, nullptr, QStringLiteral("VS-1"), QStringLiteral("30"), 0, 0);
    QVERIFY(f.pumpUntil([]() { return LogicMdlTest::decoderPollingRuns("30", "VS-1"); }));
    m_page->toolBar()->setPollingState(true);
    QTest::mouseClick(screen(1), Qt::LeftButton, Qt::NoModifier, QPoint(20, 20));
    QVERIFY(f.pumpUntil([this]() { return !m_page->toolBar()->isPolling(); }));

    // With windows the same answer shows it running.
    button("split4")->click();
    QVERIFY(f.pumpUntil([this]() { return screen(1)->layoutWindowCount() == 4; }));
    QVERIFY(f.pumpUntil([this]() { return m_page->toolBar()->isPolling(); }));
}

// "Clear Scene" on a master clears the screen's scene plan on the decoder,
// asks its polling state and syncs; on a stand-alone decoder it stops every
// window and reads the scene again.
void tst_TvWallViewScreen::clearingOneScreen_data()
{
    QTest::addColumn<int>("wall");
    QTest::addColumn<QStringList>("scenePlans");
    QTest::addColumn<QStringList>("released");
    QTest::addColumn<int>("stops");
    QTest::newRow("master") << int(HallWall) << QStringList{"3 30/VS-1 0", "6 30/VS-1 1"}
                            << QStringList{"30/VS-1/0"} << 0;
    QTest::newRow("stand-alone decoder") << int(YardWall) << QStringList{} << QStringList{} << 1;
}

void tst_TvWallViewScreen::clearingOneScreen()
{
    QFETCH(int, wall);
    QFETCH(QStringList, scenePlans);
    QFETCH(QStringList, released);
    QFETCH(int, stops);
    show(wall);
    m_page->toolBar()->setPollingState(true);
    button("clearOne")->click();
    QVERIFY(!m_page->toolBar()->isPolling());
    QCOMPARE(commandsOf(LM_DECODER_SET_SCENE_PLAN), scenePlans);
    QCOMPARE(m_links.released, released);
    const auto decode = LogicMdlTest::commandLog(LM_DECODER_DECODE);
    QCOMPARE(decode.size(), stops);
    if (stops) {
        QCOMPARE(decode.first().record.nArg1, 7);
        QCOMPARE(QList<int>({decode.first().record.nArg4, decode.first().record.nArg5}), QList<int>({-1, -1}));
        QCOMPARE(LogicMdlTest::commandLog(LM_DECODER_QUERY_SCENE).size(), 1);
    } else {
        QCOMPARE(commandsOf(LM_DECODER_SCREEN_PLAY), (QStringList{"2 30/VS-1 0", "2 30/VS-2 0"}));
    }
}

// "Clear Scenes" empties every shown screen of the master on the decoder
// and drops the alarm pushes there; outside the workspace it does nothing.
void tst_TvWallViewScreen::clearingAllScreens()
{
    show(HallWall);
    QSignalSpy table(m_page.get(), &TvWallViewScreen::signalSyncListTable);
    m_page->setWorkspaceState(0);
    button("clearAll")->click();
    QVERIFY(LogicMdlTest::commandLog().isEmpty());
    QCOMPARE(table.count(), 0);

    m_page->setWorkspaceState(1);
    show(HallWall);
    button("clearAll")->click();
    QCOMPARE(commandsOf(LM_DECODER_SCREEN_PLAY), (QStringList{"1 30/VS-1 0", "1 30/VS-2 0"}));
    for (const auto &e : LogicMdlTest::commandLog(LM_DECODER_SCREEN_PLAY))
        QCOMPARE(blockOf<DecoderScreenLayout>(e).nWindowCount, 0);
    QCOMPARE(commandsOf(LM_DECODER_SET_SCENE_PLAN), QStringList{"6 30/VS-1 1"});
    QCOMPARE(m_links.released, (QStringList{"30/VS-1/0", "30/VS-2/0"}));
    QCOMPARE(table.count(), 1);
    QCOMPARE(screen(2)->statusText(), QStringLiteral("No window in this scene!"));
}

// Polling a plan view on a stand-alone decoder: the decoder's split and a
// tour of the plan view's channels; stopping plays the scene saved when the
// tour started and forgets it.
void tst_TvWallViewScreen::planViewPollingOnAStandAloneDecoder()
{
    show(YardWall);
    QVERIFY(f.pumpUntil([this]() { return screen(1)->grid()->windowCount() == 4; }));
    // The scene before the tour: the camera's channel 2 on the first window.
    TreeNodeData node;
    node.nType = 1;
    node.nGroupId = CameraGroup;
    node.nDevId = PtzCamera;
    node.nWayNum = 2;
    std::unique_ptr<QMimeData> drag(DragText::deviceMimeData(node, QStringLiteral("Camera 2")));
    screen(1)->dropMime(drag.get(), screen(1)->grid()->tile(1)->geometry().center());
    settle();
    QCOMPARE(screen(1)->grid()->windowBind(1)->nSourceCount, 1);
    LogicMdlTest::clearCommandLog();

    const int view = addPlanView(9, {{1, 1}, {1, 2}, {4, 3}, {40, 4}});
    QCOMPARE(view, m_rollingView.planviewId);
    button("polling")->click();

    QCOMPARE(f.messages, QStringList());
    QVERIFY(m_page->toolBar()->isPolling());
    const auto decode = LogicMdlTest::commandLog(LM_DECODER_DECODE);
    QCOMPARE(decode.size(), 2);
    QCOMPARE(decode.at(0).record.nArg1, 7);
    QCOMPARE(decode.at(1).record.nArg1, 6);
    const auto split = LogicMdlTest::commandLog(LM_DECODER_SET_SPLIT);
    QCOMPARE(split.size(), 1);
    QCOMPARE(blockOf<int32_t>(split.first()), 6);
    std::unique_ptr<DecoderPollingPlan> plan(new DecoderPollingPlan(blockOf<DecoderPollingPlan>(decode.at(1))));
    QCOMPARE(plan->nWindowCount, 9);
    QCOMPARE(plan->windows[0].nSourceCount, 2);
    const DecoderSourceEntry &second = plan->windows[0].sources[1];
    QCOMPARE(second.nChannel, 1);
    QCOMPARE(second.nDwellSecs, 15);
    QCOMPARE(text(second.szAddress, 128), QStringLiteral("127.0.0.64"));
    QCOMPARE(second.nPort, 8000);
    QCOMPARE(text(second.szUser, 16), QStringLiteral("admin"));
    QCOMPARE(text(second.szPassword, 16), QStringLiteral("admin123"));
    QCOMPARE(plan->windows[3].nWindowNo, 3);
    QCOMPARE(plan->windows[3].sources[0].nChannel, 2);
    QCOMPARE(plan->windows[5].nWindowNo, 5);
    QCOMPARE(plan->windows[5].nSourceCount, 0);
    QCOMPARE(screen(1)->grid()->windowCount(), 9);
    QCOMPARE(screen(1)->grid()->windowBind(1)->nSourceCount, 2);
    QCOMPARE(screen(1)->scenePlanBlock()->nOne, 1);
    settle();

    // Stopping plays the saved scene again: its windows that held sources.
    LogicMdlTest::clearCommandLog();
    button("polling")->click();
    QVERIFY(!m_page->toolBar()->isPolling());
    const auto replay = LogicMdlTest::commandLog(LM_DECODER_DECODE);
    QCOMPARE(replay.size(), 2);
    QCOMPARE(replay.at(0).record.nArg1, 7);
    QCOMPARE(replay.at(1).record.nArg1, 5);
    QCOMPARE(replay.at(1).record.nArg5, 0);
    std::unique_ptr<DecoderWndBindInfo> window(new DecoderWndBindInfo(blockOf<DecoderWndBindInfo>(replay.at(1))));
    QCOMPARE(window->nWindowNo, 0);
    QCOMPARE(window->nSourceCount, 1);
    QCOMPARE(window->sources[0].nChannel, 1);
    QCOMPARE(text(window->sources[0].szPassword, 16), QStringLiteral("admin123"));
    QCOMPARE(blockOf<int32_t>(LogicMdlTest::commandLog(LM_DECODER_SET_SPLIT).first()), 2);
    QCOMPARE(screen(1)->scenePlanBlock()->nOne, 0);
}

// The plan views a TV wall stored keep 1-based way numbers like every other:
// their tour plays the channel the plan view names.
void tst_TvWallViewScreen::planViewPollingRefusals()
{
    show(YardWall);
    QVERIFY(f.pumpUntil([this]() { return screen(1)->grid()->windowCount() == 4; }));
    button("polling")->click();
    QCOMPARE(f.messages, QStringList{"Please select a planview!"});
    QVERIFY(!m_page->toolBar()->isPolling());
    QVERIFY(LogicMdlTest::commandLog(LM_DECODER_DECODE).isEmpty());

    addPlanView(4, {{1, 3}}, YardWall);
    f.messages.clear();
    CCommon::instance()->SetCurrentLivePage(0);
    button("polling")->click();
    QVERIFY(!m_page->toolBar()->isPolling());
    QVERIFY(LogicMdlTest::commandLog(LM_DECODER_DECODE).isEmpty());

    CCommon::instance()->SetCurrentLivePage(1);
    button("polling")->click();
    const auto decode = LogicMdlTest::commandLog(LM_DECODER_DECODE);
    QCOMPARE(decode.size(), 2);
    std::unique_ptr<DecoderPollingPlan> plan(new DecoderPollingPlan(blockOf<DecoderPollingPlan>(decode.at(1))));
    QCOMPARE(plan->windows[0].sources[0].nChannel, 2);

    // A screen without decoder.
    QTest::mouseClick(screen(2), Qt::LeftButton, Qt::NoModifier, QPoint(20, 20));
    f.messages.clear();
    m_page->startNvdViewPlanRolling(m_rollingView, true);
    QCOMPARE(f.messages, QStringList{"None Decode Binded!"});
    QVERIFY(!m_page->toolBar()->isPolling());
}

// On a master, polling a plan view resumes the screen's view polling on the
// decoder of the chosen wall, and stopping pauses it.
void tst_TvWallViewScreen::planViewPollingOnTheMaster()
{
    m_page->onSlotRefreshTvWallStatusFunc();
    show(HallWall);
    button("split4")->click();
    QVERIFY(f.pumpUntil([this]() { return screen(1)->grid()->windowCount() == 4 && !screen(1)->isSplitting(); }));
    settle();
    addPlanView(4, {{1, 1}});
    LogicMdlTest::clearCommandLog();
    button("polling")->click();
    QVERIFY(m_page->toolBar()->isPolling());
    QCOMPARE(commandsOf(LM_DECODER_SET_SCENE_PLAN), QStringList{"5 30/VS-1 0"});
    QVERIFY(f.pumpUntil([]() { return LogicMdlTest::decoderPollingRuns("30", "VS-1"); }));
    button("polling")->click();
    QVERIFY(!m_page->toolBar()->isPolling());
    QCOMPARE(commandsOf(LM_DECODER_SET_SCENE_PLAN), (QStringList{"5 30/VS-1 0", "4 30/VS-1 0"}));
    QVERIFY(f.pumpUntil([]() { return !LogicMdlTest::decoderPollingRuns("30", "VS-1"); }));
}

// "save view" proposes the next plan view's name; an empty or used name is
// refused; a good one stores one plan view per bound screen, numbered.
void tst_TvWallViewScreen::savingTheWallAsPlanViews()
{
    show(HallWall);
    for (int n : {1, 2}) {
        QTest::mouseClick(screen(n), Qt::LeftButton, Qt::NoModifier, QPoint(20, 20));
        button("split4")->click();
        QVERIFY(f.pumpUntil([this, n]() { return screen(n)->grid()->windowCount() == 4 && !screen(n)->isSplitting(); }));
        settle();
    }
    const int existing = addPlanView(4, {});
    QSignalSpy askName(m_page.get(), &TvWallViewScreen::signalAskViewName);
    button("save")->click();
    QCOMPARE(askName.count(), 1);
    QCOMPARE(askName.first().first().toString(), QStringLiteral("View Plan_%1").arg(existing + 1, 5, 10, QLatin1Char('0')));

    m_page->onSlotAddPlanViewFunc(QString());
    m_page->onSlotAddPlanViewFunc(QStringLiteral("Tour %1").arg(existing));
    QCOMPARE(f.messages, (QStringList{"The view name can't be empty,\n please input again!",
                                      "The view name is repeated,\n please input again!"}));
    m_page->onSlotAddPlanViewFunc(QStringLiteral("Hall"));
    PlanViewDBInfo first, second;
    QVERIFY(CCommon::instance()->FindPlanViewByName(QStringLiteral("Hall_1"), &first));
    QVERIFY(CCommon::instance()->FindPlanViewByName(QStringLiteral("Hall_2"), &second));
    QCOMPARE(first.wndNum, 4);
    QCOMPARE(first.tvSN, int(HallWall));
    PlanViewDatabase store;
    store.openDatabase();
    PlanViewScreenDBInfo row;
    store.getPlanViewTvScreen(row, second.planviewId, HallWall, HallWall * 100 + 2);
    store.close();
    QCOMPARE(row.planViewId, second.planviewId);
    QCOMPARE(row.wndNum, 4);
}

// A change of a decoder's record unbinds the screens bound to it, and only
// those.
void tst_TvWallViewScreen::deviceChangeUnbindsItsScreens()
{
    show(HallWall);
    emit CDevManager::instance()->signalDeviceChange(StandAloneDecoder, 1);
    QCOMPARE(screen(1)->screenId(), QStringLiteral("VS-1"));
    show(YardWall);
    emit CDevManager::instance()->signalDeviceChange(StandAloneDecoder, 1);
    QCOMPARE(screen(1)->getDecodingInfo().deviceid, -1);
    QCOMPARE(screen(1)->statusText(), QStringLiteral("Unbound Decoder"));
}

TAVREX_TEST_MAIN(tst_TvWallViewScreen)
// "save view" names each screen's view name_k: every such name must be free.
// Dwell times outside 5 to 99 s are brought into that range. A store that
// refuses the view leaves nothing of it, in the store or in the cache, and
// says so; a saved view is announced.
void tst_TvWallViewScreen::savingChecksEveryNameAndTellsTheOutcome()
{
    auto *layout = DecoderBlocks::newBlock<DecoderScreenLayout>();
    layout->nWindowCount = 4;
    for (int i = 0; i < 4; ++i)
        layout->windows[i].nWindowId = i;
    putSource(layout->windows[0], 0);
    layout->windows[0].sources.sources[0].nDwellSecs = 300;
    putSource(layout->windows[1], 1);
    layout->windows[1].sources.sources[0].nDwellSecs = 1;
    CCommon::instance()->DecoderScreenPlay(1, layout, QStringLiteral("VS-1"), QStringLiteral("30"), 0, 0);
    QVERIFY(f.pumpUntil([]() { return LogicMdlTest::decoderScreenWindows("30", "VS-1").size() == 4; }));
    show(HallWall);
    QCOMPARE(screen(1)->grid()->windowCount(), 4);

    const int taken = addPlanView(4, {});
    {
        PlanViewDatabase store;
        store.openDatabase();
        PlanViewDBInfo view;
        store.getPlanView(view, taken);
        view.name = QStringLiteral("Hall_1");
        store.modifyPlanView(taken, view);
        store.close();
        CCommon::instance()->ReloadPlanViews();
    }
    m_page->onSlotAddPlanViewFunc(QStringLiteral("Hall"));
    QCOMPARE(f.messages, QStringList{"The view name is repeated,\n please input again!"});
    QCOMPARE(CCommon::instance()->GetMaxPlanViewId(), taken);

    f.messages.clear();
    {
        // The store takes no writes while this lives.
        PlanViewDatabase holder;
        holder.openDatabase();
        QSqlQuery q(QSqlDatabase::database(QStringLiteral("planview_connect_2")));
        QVERIFY(q.exec(QStringLiteral("PRAGMA query_only = ON")));
        m_page->onSlotAddPlanViewFunc(QStringLiteral("Yard"));
        QVERIFY(q.exec(QStringLiteral("PRAGMA query_only = OFF")));
        holder.close();
    }
    QCOMPARE(f.messages, QStringList{"The view Yard_1 could not be saved."});
    QVERIFY(!CCommon::instance()->FindPlanViewByName(QStringLiteral("Yard_1"), nullptr));
    QCOMPARE(CCommon::instance()->GetMaxPlanViewId(), taken);

    f.messages.clear();
    m_page->onSlotAddPlanViewFunc(QStringLiteral("Gate"));
    QCOMPARE(f.messages, QStringList{"Saved as plan views: Gate_1, Gate_2"});
    PlanViewDBInfo gate;
    QVERIFY(CCommon::instance()->FindPlanViewByName(QStringLiteral("Gate_1"), &gate));
    PlanViewDatabase store;
    store.openDatabase();
    QList<ChannelBindDBInfo> binds;
    store.getChannelBinds(gate.planviewId, binds);
    store.close();
    QStringList times;
    for (const ChannelBindDBInfo &b : qAsConst(binds))
        times << QStringLiteral("%1:%2").arg(b.wndIndex).arg(b.playTime);
    QCOMPARE(times, (QStringList{"1:99", "2:5"}));
}

void tst_TvWallViewScreen::storedWallsOutOfRange_data()
{
    QTest::addColumn<QString>("seed");
    QTest::addColumn<int>("wall");
    QTest::addColumn<QStringList>("shown");
    QTest::newRow("100 rows without master") << "insert into tvwall values(6,'Long',100,100,1,1,'',0)" << 6
                                             << QStringList{};
    QTest::newRow("100 x 100 on the master") << "insert into tvwall values(6,'Huge',10000,100,100,1,'',30)" << 6
                                             << QStringList{};
    QTest::newRow("grid item far below its wall")
        << "update gridItem set row=1000000 where tvSN=1 and indxx=1" << int(HallWall) << QStringList{"VS-1"};
    QTest::newRow("grid item spanning past its wall")
        << "update gridItem set colSpan=3 where tvSN=1 and indxx=0" << int(HallWall) << QStringList{"VS-2"};
}

// Rows, columns and grid items of a stored wall are checked when it is
// shown: a wall beyond 8 x 8 builds no screens, an item outside its wall is
// left out of the layout.
void tst_TvWallViewScreen::storedWallsOutOfRange()
{
    QFETCH(QString, seed);
    QFETCH(int, wall);
    QFETCH(QStringList, shown);
    QVERIFY(WallSeed::exec(seed));
    TvWallManage::instance()->loadData();
    m_page->onSlotSwitchToTvwallFunc(wall);
    QVERIFY(m_page->screens().size() <= 64);
    QStringList got;
    for (VirtualScreen *s : visibleScreens())
        got << s->screenId();
    QCOMPARE(got, shown);
    QVERIFY2(m_page->screenGrid()->rowCount() <= 8 && m_page->screenGrid()->columnCount() <= 8,
             qPrintable(QStringLiteral("%1 x %2").arg(m_page->screenGrid()->rowCount())
                            .arg(m_page->screenGrid()->columnCount())));
}

#include "tst_tvwallviewscreen.moc"
