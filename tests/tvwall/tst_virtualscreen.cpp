// A virtual screen against the stand-in's decoders: channels, groups and
// plan views dropped on its grid, double-click play, stopping, free windows
// drawn with the mouse and closed, and the scene it is given.

#include "DecoderBlocks.h"
#include "DecoderFixture.h"
#include "DecoderPollingPlan.h"
#include "DecoderScenePlan.h"
#include "DragText.h"
#include "BusyWidget.h"
#include "FreeOpenWidget.h"
#include "ILinkWindowRelease.h"
#include "PlanViewDatabase.h"
#include "RequesterTags.h"
#include "TreeNodeData.h"
#include "TvWallManage.h"
#include "TvwallSingleWnd.h"
#include "TvwallWndManager.h"
#include "VirtualScreen.h"
#include "TestMain.h"

#include <QAction>
#include <QMenu>
#include <QMimeData>
#include <QPushButton>
#include <QSignalSpy>
#include <QtTest>

#include <cstring>
#include <limits>
#include <memory>

namespace {

// Wall area handed to setDecoderTarget for the master's screen. Its edges run from 0 to 8191, so
// the 4095 used for a free window in scenesAndBinding is about half of that span.
const DecoderRect kScreenWall{0, 0, 8191, 8191};
// The big group's cameras take the ids from FirstBigCamera upwards, 50 to 54.
enum : int { BigGroup = 113, FirstBigCamera = 50 };

// Packs a tree node into the mime data of a drag. Type 1 goes with a channel and type 0 with a
// group, for which the data rows pass device 0. The caller owns the result and lends dropMime the
// bare pointer.
std::unique_ptr<QMimeData> screenDragOf(int type, int group, int device, int way)
{
    TreeNodeData node;
    node.nType = type;
    node.nGroupId = group;
    node.nDevId = device;
    node.nWayNum = way;
    return std::unique_ptr<QMimeData>(DragText::deviceMimeData(node, QStringLiteral("item")));
}

// Reads a logged command's attachment back as the block type the caller expects. T has to be a
// plain block that may be copied byte by byte, and the caller must name the type belonging to that
// command, since nothing here can tell a wrong one. An attachment shorter than T is not copied at
// all and yields a zeroed block.
template <class T>
T screenBlockOf(const LogicMdlTest::CommandLogEntry &e)
{
    T out;
    // Cleared before the size test, so the fields hold defined values when nothing is copied.
    std::memset(static_cast<void *>(&out), 0, sizeof out);
    if (e.attachment.size() >= int(sizeof out))
        std::memcpy(static_cast<void *>(&out), e.attachment.constData(), sizeof out);
    return out;
}

// Writes down each release as decoder/screen/window, so a test can compare the whole call as one
// string, such as 30/VS-1/1024.
class ScreenAlarmLinks : public ILinkWindowRelease
{
public:
    void releaseLinkWindow(int decoderId, const QString &screenId, int windowId) override
    {
        released << QStringLiteral("%1/%2/%3").arg(decoderId).arg(screenId).arg(windowId);
    }
    QStringList released;
};

} // namespace

// Qt Test runs the private slots, with init and cleanup around each test function and each data
// row, so no row sees the command log or the scripts of the one before. The tests act on a
// VirtualScreen, then compare three things: what its grid shows, which messages the fixture
// collected, and which commands with which blocks reached the log.
class tst_VirtualScreen : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void planLayoutCells_data();
    void planLayoutCells();
    void droppedChannelsAndGroups_data();
    void droppedChannelsAndGroups();
    void refusedDrops_data();
    void refusedDrops();
    void planViewOnTheMaster();
    void planViewOnAStandAloneDecoder();
    void doubleClickPlay_data();
    void doubleClickPlay();
    void stopAllAndStopCurrent();
    void drawingFreeWindows();
    void closingAFreeWindowReleasesItsAlarmLinks();
    void pendingFreeWindowActsOnlyOnItself();
    void freeWindowOpenedAfterItWasGivenUpIsClosed();
    void sceneAnswersGoToTheScreenThatAsked();
    void hostileLayoutAnswers_data();
    void hostileLayoutAnswers();
    void failedLayoutAnswerKeepsTheScreen();
    void scenesAndBinding();

private:
    // With windows at 0 the screen is left unsplit, which the rows for refused drops and refused
    // double-clicks need.
    std::unique_ptr<VirtualScreen> masterScreen(int windows = 4);
    std::unique_ptr<VirtualScreen> standAloneScreen();
    void addPlanView(int id, int wndNum, const QList<QPair<int, int>> &windowWays);

    DecoderFixture f;
};

// Brings up the fixture, adds the big group and waits until the master's virtual screens are
// known. The logs are emptied last, so a test counts only commands and messages that came after
// the setup.
void tst_VirtualScreen::init()
{
    f.start();
    // A group of five cameras with four channels each.
    QList<ChannelDBInfo> channels[5];
    // Five cameras of four channels make 20, more than the 16 sources one window takes.
    for (int i = 0; i < 5; ++i) {
        DecoderFixture::addDevice(FirstBigCamera + i, QStringLiteral("127.0.0.%1").arg(90 + i), 1,
                                  QStringLiteral("IPC"), 1, BigGroup, 4);
        DeviceDBInfo d;
        // The record is read back because BuildChannelList works from the stored device.
        QVERIFY(CDevManager::instance()->GetDevice(FirstBigCamera + i, &d));
        channels[i] = CDevManager::BuildChannelList(d, BigGroup);
    }
    GroupDBInfo big;
    // The group is fetched, given its channel lists and stored again as a whole, so a drop of the
    // group finds all 20 channels.
    QVERIFY(CDevManager::instance()->GetGroup(BigGroup, &big));
    for (int i = 0; i < 5; ++i)
        big.channelMap.insert(FirstBigCamera + i, channels[i]);
    CDevManager::instance()->ModifyGroup(big);
    NvdDataManager::instance()->requestDecoderInfo(DecoderMaster);
    // The decoder's answer arrives through the event loop, so the wait has to pump events rather
    // than test once.
    QVERIFY(f.pumpUntil([]() { return NvdDataManager::instance()->findVirtualInfo(QStringLiteral("30")); }));
    LogicMdlTest::clearCommandLog();
    f.messages.clear();
}

// Also runs after a test that returned early on a failed check, so a scripted silence or delay
// never reaches the next test. The fixture was started first in init and is stopped last here.
void tst_VirtualScreen::cleanup()
{
    LogicMdlTest::resetScripts();
    TvWallManage::release();
    CCommon::instance()->ReloadPlanViews();
    f.stop();
}

// Returns a shown screen bound to VS-1 on the master, or null when the window was never exposed.
// QVERIFY returns without a value and so cannot be used in this function; callers check the
// pointer instead.
std::unique_ptr<VirtualScreen> tst_VirtualScreen::masterScreen(int windows)
{
    auto screen = std::make_unique<VirtualScreen>();
    // The fixed size matters to tests that use pixel positions: a drop at 20, 30 has to hit tile 1
    // and a drawn rectangle has to fit in.
    screen->resize(800, 600);
    screen->setDecoderTarget(DecoderMaster, DecoderMaster, 1, QStringLiteral("VS-1"), kScreenWall);
    if (windows > 0)
        screen->setWindowCount(windows);
    screen->show();
    if (!QTest::qWaitForWindowExposed(screen.get()))
        return nullptr;
    return screen;
}

// Returns a screen bound through a decoding row, or null on failure. Binding asks the decoder for
// its scene, and waiting until isFetching ends keeps that answer from arriving in the middle of a
// test. The grid is not split here, so a test that needs a given split sets it afterwards.
std::unique_ptr<VirtualScreen> tst_VirtualScreen::standAloneScreen()
{
    auto screen = std::make_unique<VirtualScreen>();
    screen->resize(800, 600);
    DecodingDBInfo decoding;
    decoding.deviceid = StandAloneDecoder;
    decoding.tvSN = 1;
    screen->setScreenNumber(0);
    screen->bindDecoding(decoding);
    screen->show();
    if (!QTest::qWaitForWindowExposed(screen.get()) || !f.pumpUntil([&]() { return !screen->isFetching(); }))
        return nullptr;
    return screen;
}

// Stores a plan view with its channels in the database and then reloads CCommon, which the
// screen's drop handling depends on. The pairs hold window and channel, both counted from 1; a
// window named twice gets two sources. A failed check ends only this helper, not the test that
// called it.
void tst_VirtualScreen::addPlanView(int id, int wndNum, const QList<QPair<int, int>> &windowWays)
{
    PlanViewDatabase store;
    QVERIFY(store.openDatabase());
    store.createTables();
    PlanViewDBInfo view;
    view.planviewId = id;
    view.name = QStringLiteral("wall view");
    view.wndNum = wndNum;
    view.switchValue = 0;
    store.addPlanView(view);
    for (const auto &ww : windowWays) {
        ChannelBindDBInfo bind;
        bind.planViewId = id;
        bind.wndIndex = ww.first;
        bind.deviceId = PtzCamera;
        bind.waynum = ww.second;
        // Comes back as the dwell time of the source sent to the master, 30 instead of the 20 a
        // dropped channel gets.
        bind.playTime = 30;
        store.addChannelBind(bind);
    }
    QVERIFY(CCommon::instance()->ReloadPlanViews());
}

// Windows of a plan view on a TV-wall master: square splits, the one large
// window of 6 and 8, and any other count as one window.
void tst_VirtualScreen::planLayoutCells_data()
{
    QTest::addColumn<int>("wndNum");
    QTest::addColumn<QList<int>>("firstWindow");   // left, top, right, bottom
    QTest::addColumn<QList<int>>("lastWindow");
    // Two by two cells of 400 by 300; the last window is the bottom right one.
    QTest::newRow("four") << 4 << QList<int>{0, 0, 400, 300} << QList<int>{400, 300, 800, 600};
    // Three cells a side: 800 / 3 gives 266 and 600 / 3 gives 200. The large window spans two
    // cells each way, 532 by 400, and the last small one ends at 3 * 266 = 798, so two pixels on
    // the right stay unused.
    QTest::newRow("six: 2x2 then five") << 6 << QList<int>{0, 0, 532, 400} << QList<int>{532, 400, 798, 600};
    // Four cells a side of 200 by 150. The large window spans three each way, 600 by 450, and the
    // last cell fills the corner.
    QTest::newRow("eight: 3x3 then seven") << 8 << QList<int>{0, 0, 600, 450} << QList<int>{600, 450, 800, 600};
    // Window 0 takes the whole area and the last window keeps an empty rectangle, though the
    // layout still reports seven windows.
    QTest::newRow("seven is one cell") << 7 << QList<int>{0, 0, 800, 600} << QList<int>{0, 0, 0, 0};
}

// Calls buildPlanLayout directly, without a screen or decoder, and looks at the first and last
// window.
void tst_VirtualScreen::planLayoutCells()
{
    QFETCH(int, wndNum);
    QFETCH(QList<int>, firstWindow);
    QFETCH(QList<int>, lastWindow);
    auto *layout = DecoderBlocks::newBlock<DecoderScreenLayout>();
    VirtualScreen::buildPlanLayout(wndNum, DecoderRect{0, 0, 800, 600}, *layout);
    QCOMPARE(layout->nKind, DecoderScreenLayout::kKindExtended);
    QCOMPARE(layout->nWindowCount, wndNum);
    const auto rectOf = [&](int i) {
        const DecoderWindowRecord &w = layout->windows[i];
        return QList<int>{w.left, w.top, w.right, w.bottom};
    };
    QCOMPARE(rectOf(0), firstWindow);
    QCOMPARE(rectOf(wndNum - 1), lastWindow);
    // Window ids in a layout count from 0, unlike the grid's windows, which count from 1.
    QCOMPARE(layout->windows[wndNum - 1].nWindowId, wndNum - 1);
    // The small windows start at the top right: column three runs from 532 to 798 and row one from
    // 0 to 200.
    if (wndNum == 6)
        QCOMPARE(rectOf(1), (QList<int>{532, 0, 798, 200}));
    DecoderBlocks::wipeAndFree(layout);
}

// Channels and groups dropped on a tile play there, on either family.
void tst_VirtualScreen::droppedChannelsAndGroups_data()
{
    QTest::addColumn<bool>("master");
    QTest::addColumn<int>("type");
    QTest::addColumn<int>("group");
    QTest::addColumn<int>("device");
    QTest::addColumn<int>("sources");
    QTest::newRow("channel on master") << true << 1 << int(CameraGroup) << int(PtzCamera) << 1;
    // The group holds 5 * 4 = 20 channels, and only 16 of them fit into one window.
    QTest::newRow("group of 20 on master keeps 16") << true << 0 << int(BigGroup) << 0 << 16;
    QTest::newRow("channel on stand-alone") << false << 1 << int(CameraGroup) << int(PtzCamera) << 1;
    QTest::newRow("group on stand-alone") << false << 0 << int(CameraGroup) << 0 << 2;
}

// The same drop on both decoder families. The grid has to end up alike, while the commands differ:
// the master gets one window play, the stand-alone decoder two decode commands.
void tst_VirtualScreen::droppedChannelsAndGroups()
{
    QFETCH(bool, master);
    QFETCH(int, type);
    QFETCH(int, group);
    QFETCH(int, device);
    QFETCH(int, sources);
    auto screen = master ? masterScreen() : standAloneScreen();
    QVERIFY(screen);
    if (!master)
        screen->setWindowCount(4);
    // Emptied after the split, so the commands counted below come from the drop alone.
    LogicMdlTest::clearCommandLog();
    QSignalSpy table(screen.get(), &VirtualScreen::signalUpdateBindTable);
    const auto mime = screenDragOf(type, group, device, 2);
    screen->dropMime(mime.get(), QPoint(20, 30));
    QCOMPARE(f.messages, QStringList());
    // The drop also selects the tile it hit; grid windows count from 1.
    QCOMPARE(screen->grid()->selectedIndex(), 1);
    QCOMPARE(screen->grid()->windowBind(1)->nSourceCount, sources);
    QCOMPARE(table.count(), 1);
    if (master) {
        const auto play = LogicMdlTest::commandLog(LM_DECODER_WINDOW_PLAY);
        QCOMPARE(play.size(), 1);
        // The command counts windows from 0, so tile 1 is sent as 0.
        QCOMPARE(play.first().record.nArg4, 0);
        QCOMPARE(QByteArray(play.first().record.szText2), QByteArray("VS-1"));
        const auto sent = screenBlockOf<DecoderWindowSources>(play.first());
        QCOMPARE(sent.nCount, sources);
        QCOMPARE(sent.sources[0].nDwellSecs, 20);
        QCOMPARE(sent.sources[0].nStreamType, 0);
    } else {
        const auto decode = LogicMdlTest::commandLog(LM_DECODER_DECODE);
        // The order is part of the check: nArg1 is 7 in the first command and 5 in the second, and
        // it is the second one whose block holds the window's sources.
        QCOMPARE(decode.size(), 2);
        QCOMPARE(decode.at(0).record.nArg1, 7);
        QCOMPARE(decode.at(1).record.nArg1, 5);
        QCOMPARE(decode.at(1).record.nArg5, 0);
        const auto sent = screenBlockOf<DecoderWndBindInfo>(decode.at(1));
        QCOMPARE(sent.nWindowNo, 0);
        QCOMPARE(sent.nSourceCount, sources);
    }
}

// Drops that cannot play say why and change nothing.
void tst_VirtualScreen::refusedDrops_data()
{
    // The state is a keyword refusedDrops compares against, so a renamed row value must be changed
    // there too.
    QTest::addColumn<QString>("state");
    QTest::addColumn<QString>("message");
    QTest::newRow("splitting") << "splitting" << "window splitting...";
    QTest::newRow("no screen ID") << "unbound" << "Please bind a decoder first!";
    QTest::newRow("no windows") << "nowindows" << "Unable operate this window!";
}

// Puts the screen into one state that forbids playing, drops a valid channel and expects exactly
// one message, no play command and an empty tile.
void tst_VirtualScreen::refusedDrops()
{
    QFETCH(QString, state);
    QFETCH(QString, message);
    auto screen = masterScreen(state == QLatin1String("nowindows") ? 0 : 4);
    QVERIFY(screen);
    // The nowindows row needs no step here, because masterScreen was already called with 0
    // windows.
    if (state == QLatin1String("splitting"))
        screen->setSplitting(true);
    else if (state == QLatin1String("unbound"))
        screen->setDecoderTarget(DecoderMaster, DecoderMaster, 1, QString(), kScreenWall);
    LogicMdlTest::clearCommandLog();
    const auto mime = screenDragOf(1, CameraGroup, PtzCamera, 1);
    screen->dropMime(mime.get(), QPoint(20, 30));
    QCOMPARE(f.messages, QStringList{message});
    QVERIFY(LogicMdlTest::commandLog(LM_DECODER_WINDOW_PLAY).isEmpty());
    // An unsplit screen may have no tile 1, so the pointer is tested before its binding is read.
    if (TvwallSingleWnd *t = screen->grid()->tile(1))
        QCOMPARE(t->bind()->nSourceCount, 0);
}

void tst_VirtualScreen::planViewOnTheMaster()
{
    // Window 1 gets channels 1 and 2, window 3 gets channel 4, and the other four windows stay
    // empty.
    addPlanView(4, 6, {{1, 1}, {1, 2}, {3, 4}});
    // Split into four at first, so the drop has to bring the layout to the six windows of the
    // view.
    auto screen = masterScreen();
    QVERIFY(screen);
    LogicMdlTest::clearCommandLog();
    std::unique_ptr<QMimeData> mime(DragText::planViewMimeData(4));
    screen->dropMime(mime.get(), QPoint(20, 30));
    QCOMPARE(f.messages, QStringList());
    QCOMPARE(screen->planViewWindowCount(), 6);
    // Counts bindings, not windows: three bindings lie on two windows.
    QCOMPARE(screen->planViewBinds().size(), 3);
    QCOMPARE(screen->grid()->windowBind(1)->nSourceCount, 2);
    QCOMPARE(screen->grid()->windowBind(3)->nSourceCount, 1);
    // The drop sends one scene plan, with the window count in nArg1, and one screen play that
    // carries the sources.
    const auto scene = LogicMdlTest::commandLog(LM_DECODER_SET_SCENE_PLAN);
    QCOMPARE(scene.size(), 1);
    QCOMPARE(scene.first().record.nArg1, 6);
    const auto play = LogicMdlTest::commandLog(LM_DECODER_SCREEN_PLAY);
    QCOMPARE(play.size(), 1);
    std::unique_ptr<DecoderScreenLayout> sent(new DecoderScreenLayout(screenBlockOf<DecoderScreenLayout>(play.first())));
    QCOMPARE(sent->nWindowCount, 6);
    // Grid window 1 is entry 0 of the block and window 3 is entry 2. Channels shift in the same
    // way, so channel 2 is sent as 1.
    QCOMPARE(sent->windows[0].sources.nCount, 2);
    QCOMPARE(sent->windows[0].sources.sources[1].nChannel, 1);
    QCOMPARE(sent->windows[0].sources.sources[0].nDwellSecs, 30);
    QCOMPARE(sent->windows[2].sources.nCount, 1);
    // The screen prepared its scene plan from the grid.
    QCOMPARE(screen->scenePlanBlock()->nOne, 1);
    // Wiped by hand because unique_ptr only frees the memory; blocks from newBlock get both steps
    // from wipeAndFree.
    explicit_bzero(sent.get(), sizeof *sent);

    // A custom split cannot go to a decoder.
    PlanViewDBInfo custom;
    // This view exists only in CCommon, not in the database. Its cuspid makes it a custom split;
    // view 4 was added without setting one and was accepted.
    custom.planviewId = 5;
    custom.wndNum = 4;
    custom.cuspid = 2;
    CCommon::instance()->AddPlanView(custom);
    std::unique_ptr<QMimeData> second(DragText::planViewMimeData(5));
    screen->dropMime(second.get(), QPoint(20, 30));
    QCOMPARE(f.messages, QStringList{"No support custom split planView!"});
}

// A view with more windows than the stand-alone decoder shows: the 40 windows are cut to a grid of
// 36, and sources are kept up to window 32 only.
void tst_VirtualScreen::planViewOnAStandAloneDecoder()
{
    // The windows are chosen around both limits: 32 is the last that may keep its source, 33 the
    // first that loses it, and 36 the last one of the grid.
    addPlanView(7, 40, {{1, 1}, {32, 2}, {33, 3}, {36, 4}});
    auto screen = standAloneScreen();
    QVERIFY(screen);
    LogicMdlTest::clearCommandLog();
    QSignalSpy polling(screen.get(), &VirtualScreen::signalPollingState);
    std::unique_ptr<QMimeData> mime(DragText::planViewMimeData(7));
    screen->dropMime(mime.get(), QPoint(20, 30));
    QCOMPARE(f.messages, QStringList());
    QCOMPARE(screen->grid()->windowCount(), 36);
    QCOMPARE(screen->grid()->windowBind(1)->nSourceCount, 1);
    QCOMPARE(screen->grid()->windowBind(32)->nSourceCount, 1);
    QCOMPARE(screen->grid()->windowBind(33)->nSourceCount, 0);
    const auto decode = LogicMdlTest::commandLog(LM_DECODER_DECODE);
    QCOMPARE(decode.size(), 2);
    QCOMPARE(decode.at(0).record.nArg1, 7);
    // The polling plan travels with nArg1 6, where a single dropped channel on this decoder uses
    // 5. In both cases a command with 7 goes first.
    QCOMPARE(decode.at(1).record.nArg1, 6);
    std::unique_ptr<DecoderPollingPlan> plan(new DecoderPollingPlan(screenBlockOf<DecoderPollingPlan>(decode.at(1))));
    QCOMPARE(plan->nWindowCount, 36);
    // Entry 31 is window 32; entries 32 and 35 are windows 33 and 36, present in the plan but
    // without sources.
    QCOMPARE(plan->windows[31].nSourceCount, 1);
    QCOMPARE(plan->windows[32].nSourceCount, 0);
    QCOMPARE(plan->windows[35].nSourceCount, 0);
    QCOMPARE(plan->windows[0].sources[0].nProtocol, 0);
    explicit_bzero(plan.get(), sizeof *plan);
    QCOMPARE(LogicMdlTest::commandLog(LM_DECODER_SET_SPLIT).size(), 1);
    QCOMPARE(polling.count(), 1);
    QCOMPARE(polling.first().at(0).toBool(), true);
}

// Double-click play on the selected tile of the master's screen.
void tst_VirtualScreen::doubleClickPlay_data()
{
    // A protocol of -1 marks the rows in which nothing may be sent. Maker code 1 has to give
    // protocol 0 and code 6 protocol 2.
    QTest::addColumn<int>("manufactory");
    QTest::addColumn<int>("windows");
    QTest::addColumn<QString>("message");
    QTest::addColumn<int>("protocol");
    QTest::newRow("code 1") << 1 << 4 << QString() << 0;
    QTest::newRow("code 6") << 6 << 4 << QString() << 2;
    QTest::newRow("other maker") << 3 << 4 << "Unknow device!" << -1;
    // The maker is accepted here, so the missing split alone causes the refusal.
    QTest::newRow("no split") << 1 << 0 << "Please split window first!" << -1;
}

// Rewrites the camera's maker code, then plays it on the selected tile and compares the message
// and the one window play, if there should be one.
void tst_VirtualScreen::doubleClickPlay()
{
    QFETCH(int, manufactory);
    QFETCH(int, windows);
    QFETCH(QString, message);
    QFETCH(int, protocol);
    DeviceDBInfo d;
    QVERIFY(CDevManager::instance()->GetDevice(PtzCamera, &d));
    d.manufactory = manufactory;
    // Stored before playing, because playVideo is given only the device id and channel and has to
    // look up the maker.
    QVERIFY(CDevManager::instance()->ModifyDevice(d));
    auto screen = masterScreen(windows);
    QVERIFY(screen);
    screen->grid()->selectWindow(2);
    LogicMdlTest::clearCommandLog();
    PLAYDATA data;
    data.nDevId = PtzCamera;
    data.nWayNum = 3;
    screen->playVideo(data);
    QCOMPARE(f.messages, message.isEmpty() ? QStringList() : QStringList{message});
    const auto play = LogicMdlTest::commandLog(LM_DECODER_WINDOW_PLAY);
    QCOMPARE(play.size(), protocol < 0 ? 0 : 1);
    if (protocol < 0)
        return;
    // Window 2 is sent as 1, and channel 3 below as 2.
    QCOMPARE(play.first().record.nArg4, 1);
    const auto sent = screenBlockOf<DecoderWindowSources>(play.first());
    QCOMPARE(sent.nCount, 1);
    QCOMPARE(sent.sources[0].nChannel, 2);
    QCOMPARE(sent.sources[0].nProtocol, protocol);
}

void tst_VirtualScreen::stopAllAndStopCurrent()
{
    auto screen = masterScreen();
    QVERIFY(screen);
    // Two tiles are filled, so that stopping one can be seen to leave the other playing.
    for (int window : {1, 2}) {
        screen->grid()->selectWindow(window);
        const auto mime = screenDragOf(1, CameraGroup, PtzCamera, window);
        screen->dropMime(mime.get(), screen->grid()->tile(window)->geometry().center());
    }
    QCOMPARE(screen->grid()->windowBind(2)->nSourceCount, 1);
    QStringList entries;
    for (const QAction *action : screen->contextMenu()->actions())
        entries << action->text();
    // The order counts as well as the texts, since the alarm entry is triggered by its position
    // below.
    QCOMPARE(entries, (QStringList{"Stop All Play", "Stop Current Play", "Set Alarm Window"}));

    // "Set Alarm Window" flags the selected tile, and only that one.
    screen->grid()->selectWindow(2);
    screen->contextMenu()->actions().at(2)->trigger();
    QVERIFY(screen->grid()->tile(2)->isAlarmWindowShown());
    QVERIFY(!screen->grid()->tile(1)->isAlarmWindowShown());

    LogicMdlTest::clearCommandLog();
    screen->grid()->selectWindow(2);
    // Stopping one window is sent as a window play with no sources, not as a command of its own.
    screen->stopCurrentAction()->trigger();
    QCOMPARE(screen->grid()->windowBind(2)->nSourceCount, 0);
    QCOMPARE(screen->grid()->windowBind(1)->nSourceCount, 1);
    auto play = LogicMdlTest::commandLog(LM_DECODER_WINDOW_PLAY);
    QCOMPARE(play.size(), 1);
    QCOMPARE(play.first().record.nArg4, 1);
    QCOMPARE(screenBlockOf<DecoderWindowSources>(play.first()).nCount, 0);

    QSignalSpy polling(screen.get(), &VirtualScreen::signalPollingState);
    QSignalSpy resync(screen.get(), &VirtualScreen::signalSyncVirtualScene);
    screen->stopAllAction()->trigger();
    QCOMPARE(screen->grid()->windowBind(1)->nSourceCount, 0);
    // The log was not emptied since the single stop, but that one used the window play command, so
    // this count belongs to stopping all.
    const auto all = LogicMdlTest::commandLog(LM_DECODER_SCREEN_PLAY);
    QCOMPARE(all.size(), 1);
    std::unique_ptr<DecoderScreenLayout> sent(new DecoderScreenLayout(screenBlockOf<DecoderScreenLayout>(all.first())));
    for (int i = 0; i < sent->nWindowCount; ++i)
        QCOMPARE(sent->windows[i].sources.nCount, 0);
    QCOMPARE(polling.count(), 1);
    QCOMPARE(polling.first().at(0).toBool(), false);
    // The polling signal must have come by the time the trigger returns; the request to sync again
    // may follow from the event loop, hence the retrying compare.
    QTRY_COMPARE(resync.count(), 1);
}

// Draws one window that is too narrow and one that is large enough, then checks scaling and
// switching the mode off.
void tst_VirtualScreen::drawingFreeWindows()
{
    auto screen = masterScreen();
    QVERIFY(screen);
    screen->toggleFreeOpenMode();
    QVERIFY(screen->isFreeOpenMode());
    QCOMPARE(screen->statusText(), QStringLiteral("open window ON!"));
    LogicMdlTest::clearCommandLog();

    // 49 pixels wide: the window goes and nothing is sent.
    QTest::mousePress(screen.get(), Qt::LeftButton, Qt::NoModifier, QPoint(10, 10));
    QTest::mouseMove(screen.get(), QPoint(59, 200));
    // Sent by hand so that the event names the left button as held, which makes it a drag. The
    // height of 190 is more than the accepted window below has, so the width of 49 alone is what
    // refuses this one.
    QMouseEvent move(QEvent::MouseMove, QPointF(59, 200), Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(screen.get(), &move);
    QTest::mouseRelease(screen.get(), Qt::LeftButton, Qt::NoModifier, QPoint(59, 200));
    QVERIFY(screen->freeWindows().isEmpty());
    QVERIFY(LogicMdlTest::commandLog(LM_DECODER_OPEN_FREE_WINDOW).isEmpty());

    QTest::mousePress(screen.get(), Qt::LeftButton, Qt::NoModifier, QPoint(10, 10));
    QMouseEvent drag(QEvent::MouseMove, QPointF(210, 160), Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(screen.get(), &drag);
    QTest::mouseRelease(screen.get(), Qt::LeftButton, Qt::NoModifier, QPoint(210, 160));
    QCOMPARE(screen->freeWindows().size(), 1);
    FreeOpenWidget *w = screen->freeWindows().first();
    // From 10, 10 to 210, 160 makes 200 by 150.
    QCOMPARE(w->geometry(), QRect(10, 10, 200, 150));
    // The drawn window belongs to the list now and is no longer the one being drawn.
    QVERIFY(!screen->currentFreeWindow());
    const auto open = LogicMdlTest::commandLog(LM_DECODER_OPEN_FREE_WINDOW);
    QCOMPARE(open.size(), 1);
    QCOMPARE(open.first().record.nArg4, w->sequence());
    // The id is 0 until the decoder answers; free windows then get ids from 1024 upwards.
    QVERIFY(f.pumpUntil([w]() { return w->getWindowId() >= 1024; }));

    // The windows follow the screen's size.
    screen->resize(400, 300);
    // The screen went from 800 by 600 to half of that, so the corner at 10, 10 moves to 5, 5.
    QCOMPARE(w->geometry().topLeft(), QPoint(5, 5));

    // Switching off: a press draws nothing.
    screen->toggleFreeOpenMode();
    QVERIFY(!screen->isFreeOpenMode());
    QTest::mousePress(screen.get(), Qt::LeftButton, Qt::NoModifier, QPoint(100, 100));
    QCOMPARE(screen->freeWindows().size(), 1);
    QTRY_COMPARE(screen->statusText(), QString());
}

// Closing a free window tells the alarm linkage, which forgets its tasks there.
void tst_VirtualScreen::closingAFreeWindowReleasesItsAlarmLinks()
{
    // The order of these locals matters. They are destroyed in reverse, so the screen goes first,
    // then the guard unregisters, and only then does links die. The guard also covers an early
    // return from a failed check.
    ScreenAlarmLinks links;
    ILinkWindowRelease::registerReleaser(&links);
    auto guard = qScopeGuard([&links]() { ILinkWindowRelease::unregisterReleaser(&links); });
    auto screen = masterScreen();
    QVERIFY(screen);
    FreeOpenWidget *w = screen->openFreeWindow(QRect(0, 0, 300, 200));
    QVERIFY(w);
    // Waiting for the id is needed, since a window still at id 0 releases nothing when closed.
    QVERIFY(f.pumpUntil([w]() { return w->getWindowId() >= 1024; }));
    // Copied now, as the window may be gone after closing.
    const int id = w->getWindowId();
    LogicMdlTest::clearCommandLog();
    QSignalSpy table(screen.get(), &VirtualScreen::signalUpdateBindTable);
    w->onSlotCloseFunc();
    QCOMPARE(links.released, QStringList{QStringLiteral("30/VS-1/%1").arg(id)});
    QCOMPARE(table.count(), 1);
    const auto close = LogicMdlTest::commandLog(LM_DECODER_OPEN_FREE_WINDOW);
    QCOMPARE(close.size(), 1);
    // Closing uses the same command as opening, told apart by nArg1, which is 2 here.
    QCOMPARE(close.first().record.nArg1, 2);
    QVERIFY(f.pumpUntil([&]() { return screen->freeWindows().isEmpty(); }));
}

// Gives the screen scenes directly, without a decoder answer, and then binds it to nothing and to
// a decoder that stays silent.
void tst_VirtualScreen::scenesAndBinding()
{
    auto screen = masterScreen();
    QVERIFY(screen);
    auto *layout = DecoderBlocks::newBlock<DecoderScreenLayout>();
    auto freeLayout = qScopeGuard([layout]() { DecoderBlocks::wipeAndFree(layout); });
    layout->nWindowCount = 1;
    // An id from 1024 up together with the free mark makes this a free window. As the only one in
    // the scene it leaves the grid without windows, hence the status text.
    layout->windows[0].nWindowId = 1030;
    layout->windows[0].nFreeMark = 1;
    layout->windows[0].right = 4095;
    layout->windows[0].bottom = 4095;
    screen->applyScene(*layout);
    QCOMPARE(screen->statusText(), QStringLiteral("No window in this scene!"));
    QCOMPARE(screen->freeWindows().size(), 1);
    QCOMPARE(screen->freeWindows().first()->getWindowId(), 1030);

    layout->nWindowCount = 2;
    // Id 0 is the first grid window. With it the status text goes and the grid shows.
    layout->windows[1].nWindowId = 0;
    screen->applyScene(*layout);
    QCOMPARE(screen->statusText(), QString());
    QVERIFY(screen->grid()->isVisible());
    // The same free window was applied twice and must not appear twice.
    QCOMPARE(screen->freeWindows().size(), 1);
    QCOMPARE(screen->layoutWindowCount(), 2);

    screen->clearScene();
    QVERIFY(screen->freeWindows().isEmpty());
    QVERIFY(!screen->grid()->isVisible());

    // A decoding row without decoder shows the screen as unbound; a
    // stand-alone decoder is asked for its scene and may time out.
    DecodingDBInfo none;
    screen->unbindDecoder();
    screen->bindDecoding(none);
    QCOMPARE(screen->statusText(), QStringLiteral("Unbound Decoder"));
    // Without an answer the screen stays in its fetching state until the timeout below.
    LogicMdlTest::scriptSilence(LM_DECODER_QUERY_SCENE, QStringLiteral("31"));
    DecodingDBInfo single;
    single.deviceid = StandAloneDecoder;
    screen->bindDecoding(single);
    QVERIFY(screen->isFetching());
    QCOMPARE(screen->statusText(), QStringLiteral("Geting information"));
    QCOMPARE(LogicMdlTest::commandLog(LM_DECODER_QUERY_SCENE).size(), 1);
    screen->setSplitting(true);
    // Called by name to avoid waiting for the real timeout, so renaming the slot breaks this at
    // run time, not when compiling. Splitting was switched on just before to show that the timeout
    // ends it too.
    QMetaObject::invokeMethod(screen.get(), "onSlotFetchTimeout");
    QCOMPARE(screen->statusText(), QStringLiteral("timeout"));
    QVERIFY(!screen->isSplitting());
}

// A free window the decoder has not opened yet (id 0) waits for its id with
// the busy indicator: closing it does not stand for the whole screen,
// "Stop Current Play" does not reach grid window 1, full screen names no
// window; when the indicator gives up, the window goes with "open window
// failed!".
void tst_VirtualScreen::pendingFreeWindowActsOnlyOnItself()
{
    ScreenAlarmLinks links;
    ILinkWindowRelease::registerReleaser(&links);
    auto guard = qScopeGuard([&links]() { ILinkWindowRelease::unregisterReleaser(&links); });
    auto screen = masterScreen();
    QVERIFY(screen);
    // Window 1 is selected and given a source, so a stop that wrongly reached the grid would show.
    screen->grid()->selectWindow(1);
    const auto mime = screenDragOf(1, CameraGroup, PtzCamera, 1);
    screen->dropMime(mime.get(), screen->grid()->tile(1)->geometry().center());
    QCOMPARE(screen->grid()->windowBind(1)->nSourceCount, 1);

    // The decoder never answers the open command, which keeps the window pending for the whole
    // test.
    LogicMdlTest::scriptSilence(LM_DECODER_OPEN_FREE_WINDOW, QStringLiteral("30"));
    FreeOpenWidget *w = screen->openFreeWindow(QRect(100, 100, 300, 200));
    QVERIFY(w);
    QVERIFY(w->isPending());
    QVERIFY(w->busyIndicator()->isVisible());
    QCOMPARE(w->getWindowId(), 0);
    LogicMdlTest::clearCommandLog();

    w->closeButton()->click();
    QVERIFY(links.released.isEmpty());
    QCOMPARE(screen->freeWindows().size(), 1);

    QTest::mouseClick(w, Qt::LeftButton, Qt::NoModifier, QPoint(150, 100));
    screen->stopCurrentAction()->trigger();
    QCOMPARE(screen->grid()->windowBind(1)->nSourceCount, 1);
    w->fullScreenButton()->click();
    // Checks the whole log: closing, stopping and full screen together sent nothing.
    QVERIFY(LogicMdlTest::commandLog().isEmpty());

    // Raised by hand in place of waiting for the indicator to give up. The window leaves the list
    // at once, so w must not be used after this.
    emit w->busyIndicator()->connectTimeout();
    QVERIFY(screen->freeWindows().isEmpty());
    QCOMPARE(screen->pendingMessage(), int(VirtualScreen::OpenFailed));
}

// The decoder opens a window after the client gave up waiting for it: the
// window is closed again on the decoder rather than left where nobody sees it.
void tst_VirtualScreen::freeWindowOpenedAfterItWasGivenUpIsClosed()
{
    auto screen = masterScreen();
    QVERIFY(screen);
    // The delay lets the client give up before the decoder reports the window open.
    LogicMdlTest::scriptDelay(LM_DECODER_OPEN_FREE_WINDOW, QStringLiteral("30"), 300);
    FreeOpenWidget *w = screen->openFreeWindow(QRect(100, 100, 300, 200));
    QVERIFY(w);
    emit w->busyIndicator()->connectTimeout();
    QVERIFY(screen->freeWindows().isEmpty());
    // The first command is the open request, the second the close that follows the late answer.
    QVERIFY(f.pumpUntil([]() { return LogicMdlTest::commandLog(LM_DECODER_OPEN_FREE_WINDOW).size() == 2; }));
    const auto close = LogicMdlTest::commandLog(LM_DECODER_OPEN_FREE_WINDOW).last();
    QCOMPARE(close.record.nArg1, 2);
    // The close names the id the decoder assigned, which the client learned only from that late
    // answer.
    QVERIFY(close.record.nArg5 >= 1024);
    QVERIFY(f.pumpUntil([]() { return LogicMdlTest::decoderScreenWindows("30", "VS-1").isEmpty(); }));
    QCOMPARE(screen->layoutWindowCount(), 0);
}

// Two screens of one stand-alone decoder: the scene one of them asked for
// fills only that one.
void tst_VirtualScreen::sceneAnswersGoToTheScreenThatAsked()
{
    auto asking = standAloneScreen();
    auto other = standAloneScreen();
    QVERIFY(asking && other);
    // One window here, so a scene meant for the other screen would show up as a changed count.
    other->setWindowCount(1);
    auto *bind = DecoderBlocks::newBlock<DecoderWndBindInfo>();
    // Counted from 0, so this is grid window 2 in the scene fetched below. The play goes through
    // CCommon and belongs to neither screen.
    bind->nWindowNo = 1;
    bind->nSourceCount = 1;
    std::strcpy(bind->sources[0].szAddress, "127.0.0.64");
    bind->sources[0].nPort = 8000;
    CCommon::instance()->DecoderPlayOnWindow(bind, StandAloneDecoder, 1, 1);
    // The decoder has to have handled the play before its scene is asked for.
    QVERIFY(f.pumpUntil([]() { return !LogicMdlTest::deliveryLog().isEmpty(); }));

    asking->onSlotSyncDecodeSceneFunc();
    QVERIFY(f.pumpUntil([&]() { return asking->grid()->windowBind(2) && asking->grid()->windowBind(2)->nSourceCount == 1; }));
    // The condition never holds, so this only lets time pass in which a stray answer could still
    // reach the other screen.
    f.pumpUntil([]() { return false; }, 100);
    QCOMPARE(other->grid()->windowCount(), 1);
    QCOMPARE(other->grid()->tileCount(), 1);
}

// Layouts a decoder answers with, whatever their counts and window ids say,
// are read within their block: at most 128 windows of at most 16 sources,
// numbers only for ids a window number can hold.
void tst_VirtualScreen::hostileLayoutAnswers_data()
{
    QTest::addColumn<int>("windows");
    QTest::addColumn<int>("windowId");
    QTest::addColumn<int>("sources");
    QTest::newRow("count below zero") << -3 << 0 << 1;
    // The largest int would run far past the 128 records if it were used as a loop bound.
    QTest::newRow("count past the block") << std::numeric_limits<int>::max() << 0 << 1;
    QTest::newRow("window id no number can hold") << 1 << std::numeric_limits<int>::max() << 1;
    QTest::newRow("window id below zero") << 1 << std::numeric_limits<int>::min() << 1;
    QTest::newRow("more sources than a window holds") << 1 << 0 << std::numeric_limits<int>::max();
    QTest::newRow("sources below zero") << 1 << 1 << -7;
}

// Sends the layout in as a decoder answer and then applies it directly, so both ways of reading it
// meet the same bad counts and ids. The checks are upper and lower bounds, not exact values.
void tst_VirtualScreen::hostileLayoutAnswers()
{
    QFETCH(int, windows);
    QFETCH(int, windowId);
    QFETCH(int, sources);
    auto screen = masterScreen();
    QVERIFY(screen);
    auto *layout = DecoderBlocks::newBlock<DecoderScreenLayout>();
    layout->nWindowCount = windows;
    // All records of the block are filled, not just the announced ones, so whichever are read hold
    // the bad id and count.
    for (DecoderWindowRecord &w : layout->windows) {
        w.nWindowId = windowId;
        w.sources.nCount = sources;
        for (DecoderSourceRecord &s : w.sources.sources) {
            std::strcpy(s.szAddress, "127.0.0.64");
            s.nPort = 8000;
            // The distance from the start of the array is the index, which gives the sources
            // channels 0, 1, 2 and so on.
            s.nChannel = int(&s - w.sources.sources);
        }
    }
    Kavo_Proto_t answer;
    ClearKavoProto(answer);
    answer.nCode = LM_DECODER_SCREEN_PLAY;
    // The tag directs the answer to this screen.
    answer.nArg0 = RequesterTags::tagFor(screen.get());
    answer.nArg2 = 2;
    std::strcpy(answer.szText1, "30");
    std::strcpy(answer.szText2, "VS-1");
    // QByteArray copies the block, so layout stays usable for the direct call further down.
    QVERIFY(LogicMdlTest::deliverOnCallingThread(
        answer, QByteArray(reinterpret_cast<const char *>(layout), sizeof *layout)));
    QVERIFY(f.pumpUntil([&]() { return !screen->isFetching(); }));
    f.pumpUntil([]() { return false; }, 50);
    // The page applies such a layout the same way.
    screen->applyScene(*layout);
    DecoderBlocks::wipeAndFree(layout);

    QVERIFY(screen->grid()->tileCount() <= 64);
    QVERIFY(screen->layoutWindowCount() <= 128);
    for (int i = 1; i <= screen->grid()->tileCount(); ++i) {
        const int count = screen->grid()->windowBind(i)->nSourceCount;
        QVERIFY2(count >= 0 && count <= 16, qPrintable(QString::number(count)));
    }
    for (FreeOpenWidget *w : screen->freeWindows())
        QVERIFY(w->bind()->nSourceCount <= 16);
}

// A failed layout answer carries the request's block, not the decoder's
// screen: the windows shown stay as they are.
void tst_VirtualScreen::failedLayoutAnswerKeepsTheScreen()
{
    auto screen = masterScreen(4);
    QVERIFY(screen);
    QCOMPARE(screen->grid()->tileCount(), 4);
    auto *layout = DecoderBlocks::newBlock<DecoderScreenLayout>();
    auto freeLayout = qScopeGuard([layout]() { DecoderBlocks::wipeAndFree(layout); });
    // Nine windows with a source each differ from the four empty ones on screen in both count and
    // content, so applying the block in part would show as well.
    layout->nWindowCount = 9;
    for (int i = 0; i < 9; ++i) {
        DecoderWindowRecord &w = layout->windows[i];
        w.nWindowId = i;
        w.sources.nCount = 1;
        std::strcpy(w.sources.sources[0].szAddress, "127.0.0.64");
        w.sources.sources[0].nPort = 8000;
    }
    Kavo_Proto_t answer;
    ClearKavoProto(answer);
    answer.nCode = LM_DECODER_SCREEN_PLAY;
    answer.nArg0 = RequesterTags::tagFor(screen.get());
    // A negative result marks the answer as failed; the notice seen below carries -9997 in its
    // place.
    answer.nArg1 = -9998;
    answer.nArg2 = 2;
    std::strcpy(answer.szText1, "30");
    std::strcpy(answer.szText2, "VS-1");
    // Emptied first, so the notice waited for can only come from this answer.
    f.core.seen.clear();
    QVERIFY(LogicMdlTest::deliverOnCallingThread(
        answer, QByteArray(reinterpret_cast<const char *>(layout), sizeof *layout)));
    SeenNotice seen;
    // Waiting for the notice makes sure the answer was handled; without it the unchanged grid
    // would prove nothing.
    QVERIFY(f.core.waitNotice(LM_DECODER_SCREEN_PLAY, &seen));
    QCOMPARE(seen.result, -9997);
    QCOMPARE(screen->grid()->tileCount(), 4);
    for (int i = 1; i <= 4; ++i)
        QCOMPARE(screen->grid()->windowBind(i)->nSourceCount, 0);
}

TAVREX_TEST_MAIN(tst_VirtualScreen)
#include "tst_virtualscreen.moc"
