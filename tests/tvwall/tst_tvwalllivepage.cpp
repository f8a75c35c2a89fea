// Live page 1 driving the simulated TV walls as an operator does: the
// video-wall workspace, the master's wall chosen in the tool bar, a channel
// dragged from the device tree onto a decoder window, the wall saved as plan
// views that the plan configuration window lists, a scene sync against a
// master that no longer matches the wall, and a plan view polled on a
// stand-alone decoder.

#include "DevicesFixture.h"
#include "MessageBoxRecorder.h"
#include "DeviceTree.h"
#include "TreeProbe.h"
#include "WallSeed.h"

#include "AddViewWidget.h"
#include "CSearchTree.h"
#include "DecoderPollingPlan.h"
#include "DecoderVirtualInfo.h"
#include "DecoderWindowSources.h"
#include "DeviceModels.h"
#include "FreeOpenWidget.h"
#include "LogicMdlCode.h"
#include "MonitorWidget.h"
#include "NvdDataManager.h"
#include "PlanConfigWidget.h"
#include "PlanViewCardWidget.h"
#include "PlanViewDatabase.h"
#include "PlanViewIcon.h"
#include "PoorCtrBar.h"
#include "RealCtrlBar.h"
#include "RealMonitorWidget.h"
#include "RealTimeMonitor.h"
#include "RealVideoWidget.h"
#include "TvWallManage.h"
#include "TvWallViewScreen.h"
#include "TvwallSingleWnd.h"
#include "TvwallWndManager.h"
#include "ViewWidget.h"
#include "VirtualScreen.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <QTreeWidget>
#include <QWindow>

#include <cstring>
#include <memory>

namespace {

// The tests also write some of these ids out as text: the decoder state and the logged commands
// name a decoder by its id in decimal, so kMaster appears as "30" and kSingle as "31". Changing a
// number here means changing those literals too.
constexpr int kDome = 12;
constexpr int kGroup = 5;
constexpr int kMaster = 30;
constexpr int kSingle = 31;
constexpr int kTour = 8;

// Rebuilds the structure a command carried from its logged bytes. The result is zeroed first and
// at most sizeof(T) bytes are copied, so a shorter attachment leaves the remaining fields zero and
// a longer one is cut. T has to be plain data, because it is filled byte by byte.
template <class T>
T blockOf(const LogicMdlTest::CommandLogEntry &e)
{
    T out;
    std::memset(static_cast<void *>(&out), 0, sizeof out);
    const QByteArray bytes = LogicMdlTest::attachmentBytes(e, 0, int(sizeof out));
    std::memcpy(static_cast<void *>(&out), bytes.constData(), size_t(qMin(bytes.size(), int(sizeof out))));
    return out;
}

// Reads a fixed-size text field that may have no ending NUL: the length search stops at size, so a
// completely filled field doesn't run into the next one.
QString text(const char *field, int size)
{
    return QString::fromLatin1(field, int(qstrnlen(field, uint(size))));
}

// Picks a row of a combo box as the operator does: the list opens with a
// click and the row is reached with the arrow keys.
void chooseRow(QComboBox *box, int row)
{
    QTest::mouseClick(box, Qt::LeftButton);
    QAbstractItemView *list = box->view();
    // This check returns from the helper alone. The calling test is marked as failed but goes on
    // with its next line.
    QTRY_VERIFY(list->isVisible());
    // The steps are counted from the row the list opens on, so the sign gives the direction: from
    // row 1 to row 0 is -1, one press of Up. A list without a current row reports -1, which makes
    // row 0 one step down.
    const int steps = row - list->currentIndex().row();
    for (int i = 0; i < qAbs(steps); ++i)
        QTest::keyClick(list, steps > 0 ? Qt::Key_Down : Qt::Key_Up);
    QTest::keyClick(list, Qt::Key_Return);
    QTRY_VERIFY(!list->isVisible());
}

// A real drag of a tree item: pressed and moved in the tree, which starts
// the drag; while the drag runs its own loop, the pointer moves over the
// target and lets go there.
void dragItem(QTreeView *tree, const TreeProbe::Row &item, QWidget *target, const QPoint &targetPos)
{
    // The tree and the target use different coordinates: the start is in the tree's viewport,
    // while targetPos is in the target widget and is mapped through the screen to the target's
    // window below.
    const QPoint start = TreeProbe::centreOf(tree, item);
    QTest::mousePress(tree->viewport(), Qt::LeftButton, Qt::NoModifier, start);
    // This must be queued before the move at the end of the function. That move doesn't return
    // until the drag is over, and only the drag's own event loop can then fire the timer; queued
    // afterwards, the drop would never come. With the target as context, the timer is dropped if
    // the target is destroyed first.
    QTimer::singleShot(0, target, [target, targetPos] {
        QWindow *window = target->window()->windowHandle();
        const QPoint global = target->mapToGlobal(targetPos);
        const QPoint local = window->mapFromGlobal(global);
        QMouseEvent move(QEvent::MouseMove, local, global, Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
        // The events go to the window, not to the target widget, because the running drag follows
        // window-level mouse events and finds the widget under the pointer itself. The move comes
        // first, so that the target has been entered before the button goes up.
        QCoreApplication::sendEvent(window, &move);
        QMouseEvent release(QEvent::MouseButtonRelease, local, global, Qt::LeftButton, Qt::NoButton,
                            Qt::NoModifier);
        QCoreApplication::sendEvent(window, &release);
    });
    // A view starts a drag only when the button is held and the pointer has gone past the start
    // distance, 10 pixels by default. The 30 pixels clear that, and LeftButton has to be among the
    // held buttons.
    QMouseEvent move(QEvent::MouseMove, start + QPoint(30, 0), tree->viewport()->mapToGlobal(start + QPoint(30, 0)),
                     Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(tree->viewport(), &move);
}

} // namespace

// init() and cleanup() run around each test function, so both tests start from the same devices,
// walls and plan views and neither sees what the other saved or drew.
class tst_TvWallLivePage : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void operatorDrivesTheWalls();
    void freeWindowDrawnWithThePointer();

private:
    // Until every command was answered and no answer asked for more.
    void settle();

    // Declared first and therefore destroyed last, after the widgets below it.
    DevicesFixture f;
    std::unique_ptr<RealMonitorWidget> m_page;
    std::unique_ptr<PlanConfigWidget> m_planConfig;
};

void tst_TvWallLivePage::init()
{
    f.start();
    // Set before the login further down, since the login is what makes the master report its
    // screens. One by two matches the wall seeded for it below; the sync step later breaks exactly
    // this match.
    LogicMdlTest::setDecoderScreens(QString::number(kMaster), WallSeed::decoderScreensOf(1, 2));
    QList<ChannelDBInfo> channels;
    for (int way = 1; way <= 4; ++way)
        channels << DevicesFixture::channel(kDome, way, 1, QStringLiteral("Dome %1").arg(way));
    // The devices are added before loginAll(), which can only log in what is already there.
    DevicesFixture::add(DevicesFixture::installed(kDome, QStringLiteral("Dome"), QStringLiteral("encoder")));
    DevicesFixture::add(DevicesFixture::group(kGroup, QStringLiteral("Gate"), channels));
    DeviceDBInfo master = DevicesFixture::installed(kMaster, QStringLiteral("Wall master"), QStringLiteral("decoder"), 0);
    master.devstyle = QStringLiteral("XDR4410-NVD");
    DevicesFixture::add(master);
    DeviceDBInfo single = DevicesFixture::installed(kSingle, QStringLiteral("Lobby decoder"), QStringLiteral("decoder"), 1);
    single.devstyle = QStringLiteral("QV_NVD_5520");
    DevicesFixture::add(single);
    // The decoder state asks a master for its screens when it logs in.
    NvdDataManager::instance();
    QVERIFY(DevicesFixture::loginAll());
    // The login alone isn't enough: the tests need the master's screens, and these arrive with a
    // later answer. The key is kMaster as text.
    QVERIFY(DevicesFixture::pumpUntil([] { return NvdDataManager::instance()->findVirtualInfo(QStringLiteral("30")); }));

    WallSeed::masterWall(1, QStringLiteral("Hall"), 1, 2, kMaster);
    WallSeed::plainWall(2, QStringLiteral("Lobby"), 1, 1, {kSingle});
    // The walls were seeded behind the store's back, so its cache has to be loaded again before
    // the page reads it.
    TvWallManage::instance()->loadData();
    PlanViewDatabase views;
    views.openDatabase();
    views.createTables();
    PlanViewDBInfo tour;
    // A tour of four windows of which two have channels: window 1 alternates between channels 1
    // and 2, window 2 shows channel 3, and windows 3 and 4 stay empty. The polling step at the end
    // of the first test checks this layout in the command sent to the decoder.
    tour.planviewId = kTour;
    tour.name = QStringLiteral("Gate tour");
    tour.wndNum = 4;
    tour.switchValue = 0;
    views.addPlanView(tour);
    for (const auto &bind : {std::make_pair(1, 1), std::make_pair(1, 2), std::make_pair(2, 3)}) {
        ChannelBindDBInfo row;
        row.planViewId = kTour;
        row.wndIndex = bind.first;
        row.deviceId = kDome;
        row.groupid = kGroup;
        row.waynum = bind.second;
        row.playTime = 25;
        views.addChannelBind(row);
    }
    views.close();
    // The tour was written straight to the database, so the list of plan views held in memory is
    // read again before any widget is built from it.
    CCommon::instance()->ReloadPlanViews();

    // The plan configuration window is open before anything is saved, so a card that shows up in
    // it later got there by an update and not by the window's first load.
    m_planConfig = std::make_unique<PlanConfigWidget>();
    m_planConfig->show();
    m_page = std::make_unique<RealMonitorWidget>();
    m_page->setMonitorId(1);
    m_page->setPageIndex(1);
    m_page->setScreenNum(4);
    m_page->setSelectedWnd(1);
    m_page->resize(1280, 800);
    m_page->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_page.get()));
    // Drops what login and start-up sent, so the tests begin with empty logs.
    LogicMdlTest::clearCommandLog();
    LogicMdlTest::clearDeliveryLog();
}

void tst_TvWallLivePage::cleanup()
{
    // The reverse of init(): the widgets go first, while the managers they work with still exist,
    // then the managers, and the fixture last.
    m_page.reset();
    m_planConfig.reset();
    NvdDataManager::release();
    TvWallManage::release();
    f.stop();
}

void tst_TvWallLivePage::settle()
{
    // Starting from -1 forces at least one pass, even with an empty log. Each pass notes the
    // number of commands, waits for as many deliveries, then pumps a little longer so that
    // handlers can react. If 3 commands lead to a fourth, the sizes differ and the loop runs
    // again; it ends when a pass adds nothing.
    int sent = -1;
    while (sent != LogicMdlTest::commandLog().size()) {
        sent = LogicMdlTest::commandLog().size();
        QVERIFY(DevicesFixture::pumpUntil([sent] { return LogicMdlTest::deliveryLog().size() >= sent; }));
        // The condition never holds, so this simply keeps events running for the whole time limit.
        DevicesFixture::pumpUntil([] { return false; }, 50);
    }
}

void tst_TvWallLivePage::operatorDrivesTheWalls()
{
    // Collects the message texts for the whole test; the steps below compare the complete list, so
    // an unexpected message fails them as well.
    MessageBoxRecorder box;
    RealTimeMonitor *grid = m_page->getRealTimeMonitor();
    chooseRow(grid->ctrlBar()->workspaceBox(), 1);
    TvWallViewScreen *wall = grid->tvWallView();
    QVERIFY(grid->isTvWallViewVisible());
    PoorCtrBar *bar = wall->toolBar();
    // Looks a tool bar button up by its object name. A renamed button gives a null pointer here,
    // not a compile error.
    const auto button = [bar](const char *name) { return bar->findChild<QPushButton *>(name); };

    // The master's wall, its screens' windows fetched a second after.
    chooseRow(bar->tvWallChoice(), 0);
    QCOMPARE(wall->currentTvWall().id, 1);
    VirtualScreen *left = wall->screens().at(0);
    VirtualScreen *right = wall->screens().at(1);
    QVERIFY(DevicesFixture::pumpUntil([&] { return !left->isFetching() && !right->isFetching(); }));
    QCOMPARE(left->screenId(), QStringLiteral("VS-1"));
    // The click selects the screen that the split button then acts on, so the two screens are
    // split one after the other, each waiting until its four windows are there.
    for (VirtualScreen *screen : {left, right}) {
        QTest::mouseClick(screen, Qt::LeftButton, Qt::NoModifier, QPoint(30, 30));
        QTest::mouseClick(button("split4"), Qt::LeftButton);
        QVERIFY(DevicesFixture::pumpUntil([screen] { return screen->layoutWindowCount() == 4 && !screen->isSplitting(); }));
    }
    // Late answers and their follow-up commands have to be through before the log is cleared, or
    // they would be counted with the drag.
    settle();

    // "Dome 2" dragged from the tree onto the second window of the left screen.
    LogicMdlTest::clearCommandLog();
    auto *tree = m_page->monitorWidget()->devicePanel()->deviceTree()->findChild<DeviceTree *>();
    const TreeProbe::Row dome2 = TreeProbe::findItem(tree, QStringLiteral("Dome 2"));
    QVERIFY(dome2);
    // Tiles count from 1 but the commands from 0: tile 2 is sent as window 1, and channel 2 of the
    // dome as channel 1.
    TvwallSingleWnd *tile = left->grid()->tile(2);
    dragItem(tree, dome2, tile, tile->rect().center());
    QTRY_COMPARE(tile->text(), QStringLiteral("binded 1 video sources"));
    const auto play = LogicMdlTest::commandLog(LM_DECODER_WINDOW_PLAY);
    QCOMPARE(play.size(), 1);
    QCOMPARE(play.first().record.nArg4, 1);
    QCOMPARE(text(play.first().record.szText1, 256), QStringLiteral("30"));
    QCOMPARE(text(play.first().record.szText2, 256), QStringLiteral("VS-1"));
    const auto sources = blockOf<DecoderWindowSources>(play.first());
    QCOMPARE(sources.nCount, 1);
    QCOMPARE(sources.sources[0].nChannel, 1);
    QCOMPARE(text(sources.sources[0].szAddress, 128), QStringLiteral("127.0.0.64"));
    settle();

    // "save view": the name dialog, then one plan view per screen, which the
    // plan configuration window lists at once.
    QTest::mouseClick(button("save"), Qt::LeftButton);
    AddViewWidget *dialog = grid->tvWallViewDialog();
    QVERIFY(dialog);
    QCOMPARE(dialog->windowTitle(), QStringLiteral("save view"));
    // Empties the name field first, since the typed keys would otherwise be added to any text
    // already there.
    dialog->nameEdit()->clear();
    QTest::keyClicks(dialog->nameEdit(), QStringLiteral("Hall tour"));
    QTest::mouseClick(dialog->saveButton(), Qt::LeftButton);
    QCOMPARE(box.texts, QStringList{"Saved as plan views: Hall tour_1, Hall tour_2"});
    // Emptied so that the next comparison sees only the message of the sync step.
    box.texts.clear();
    QStringList cards;
    for (PlanViewIcon *card : m_planConfig->cardPage()->cards())
        cards << card->name();
    QVERIFY2(cards.contains(QStringLiteral("Hall tour_1")) && cards.contains(QStringLiteral("Hall tour_2")),
             qPrintable(cards.join(QLatin1Char(','))));
    QList<ChannelBindDBInfo> saved;
    PlanViewDBInfo first;
    // The name leads to the id, and the bindings are then read from the database itself, which
    // shows that they were stored and not just held in memory.
    QVERIFY(CCommon::instance()->FindPlanViewByName(QStringLiteral("Hall tour_1"), &first));
    PlanViewDatabase store;
    store.openDatabase();
    store.getChannelBinds(first.planviewId, saved);
    store.close();
    // Only the window with a source gets a row; the three empty windows leave none. Window and
    // channel are stored counting from 1 again, so the drop on tile 2 of "Dome 2" reads back as 2
    // and 2.
    QCOMPARE(saved.size(), 1);
    QCOMPARE(saved.first().wndIndex, 2);
    QCOMPARE(saved.first().waynum, 2);

    // The master now reports four screens: the stored wall no longer matches.
    LogicMdlTest::setDecoderScreens(QString::number(kMaster), WallSeed::decoderScreensOf(2, 2));
    NvdDataManager::instance()->requestDecoderInfo(kMaster);
    // Waiting for the item alone would end at once, because the entry with the old two screens is
    // still there. The count of four shows that the new answer has been taken over.
    QVERIFY(DevicesFixture::pumpUntil([] {
        const NvdDataItem *item = NvdDataManager::instance()->findVirtualInfo(QStringLiteral("30"));
        return item && DecoderVirtualInfo(item->data).count() == 4;
    }));
    LogicMdlTest::clearCommandLog();
    QTest::mouseClick(button("sync"), Qt::LeftButton);
    QCOMPARE(box.texts, QStringList{"Unmatch TvWall structure, reconfig please!"});
    // The mismatch has to stop the sync before anything is sent, so the message alone would not be
    // enough.
    QVERIFY(LogicMdlTest::commandLog(LM_DECODER_SCREEN_PLAY).isEmpty());

    // A plan view chosen in the panel, polled on the stand-alone decoder's wall.
    chooseRow(bar->tvWallChoice(), 1);
    QCOMPARE(wall->currentTvWall().id, 2);
    VirtualScreen *lobby = wall->screens().at(0);
    QVERIFY(DevicesFixture::pumpUntil([lobby] { return !lobby->isFetching(); }));
    settle();
    RealVideoWidget *panel = m_page->monitorWidget()->devicePanel();
    QTest::mouseClick(panel->viewButton(), Qt::LeftButton);
    ViewWidget *views = panel->viewList();
    QTreeWidgetItem *gateTour = TreeProbe::findItem(views, QStringLiteral("Gate tour"));
    QVERIFY(gateTour);
    // The page takes the plan view from this click, and polling works on the page's current
    // choice, so the id is awaited before the button is pressed.
    QTest::mouseClick(views->viewport(), Qt::LeftButton, Qt::NoModifier, views->visualItemRect(gateTour).center());
    QTRY_COMPARE(m_page->getCurrentSelectPlanviewId(), kTour);
    LogicMdlTest::clearCommandLog();
    QTest::mouseClick(button("polling"), Qt::LeftButton);
    QVERIFY(bar->isPolling());
    // Polling sends the split before the plan, so that the decoder has the tour's four windows to
    // fill.
    const auto split = LogicMdlTest::commandLog(LM_DECODER_SET_SPLIT);
    QCOMPARE(split.size(), 1);
    QCOMPARE(text(split.first().record.szText1, 256), QStringLiteral("31"));
    QCOMPARE(blockOf<int32_t>(split.first()), 2);
    const auto decode = LogicMdlTest::commandLog(LM_DECODER_DECODE);
    QCOMPARE(decode.size(), 2);
    QCOMPARE(decode.last().record.nArg1, 6);
    std::unique_ptr<DecoderPollingPlan> plan(new DecoderPollingPlan(blockOf<DecoderPollingPlan>(decode.last())));
    // All four windows are in the plan although only two have channels. Stored window 1 becomes
    // windows[0] with channels 0 and 1, stored window 2 becomes windows[1] with channel 2, and the
    // play time of 25 arrives as the dwell seconds.
    QCOMPARE(plan->nWindowCount, 4);
    QCOMPARE(plan->windows[0].nSourceCount, 2);
    QCOMPARE(plan->windows[0].sources[0].nChannel, 0);
    QCOMPARE(plan->windows[0].sources[1].nChannel, 1);
    QCOMPARE(plan->windows[1].nWindowNo, 1);
    QCOMPARE(plan->windows[1].sources[0].nChannel, 2);
    QCOMPARE(plan->windows[1].sources[0].nDwellSecs, 25);
    // The plan must carry the dome's own address, port and login as the device record holds them,
    // not those of the decoder.
    DeviceDBInfo dome;
    QVERIFY(CDevManager::instance()->GetDevice(kDome, &dome));
    QCOMPARE(text(plan->windows[1].sources[0].szAddress, 128), dome.ip);
    QCOMPARE(plan->windows[1].sources[0].nPort, dome.port);
    QCOMPARE(text(plan->windows[1].sources[0].szUser, 16), dome.user);
    QCOMPARE(text(plan->windows[1].sources[0].szPassword, 16), dome.passwd);
    settle();
    // The one message left is the mismatch from the sync; polling added none.
    QVERIFY(box.texts.size() == 1);
}

// A free window drawn with the pointer on a screen that shows its decoder
// windows: the press lands on the window grid, yet the screen draws the
// window, the master opens it (busy until its id comes), and a channel
// dragged onto it plays there. A second drawing makes a second window and
// leaves the first where it was.
void tst_TvWallLivePage::freeWindowDrawnWithThePointer()
{
    MessageBoxRecorder box;
    RealTimeMonitor *grid = m_page->getRealTimeMonitor();
    chooseRow(grid->ctrlBar()->workspaceBox(), 1);
    TvWallViewScreen *wall = grid->tvWallView();
    PoorCtrBar *bar = wall->toolBar();
    const auto button = [bar](const char *name) { return bar->findChild<QPushButton *>(name); };
    chooseRow(bar->tvWallChoice(), 0);
    VirtualScreen *left = wall->screens().at(0);
    QVERIFY(DevicesFixture::pumpUntil([&] { return !left->isFetching(); }));
    // The pointer events of this test go to the window, so Qt itself chooses the child widget
    // under the pointer. Sent straight to the screen, they would bypass the grid that lies over
    // it.
    QWindow *window = m_page->windowHandle();
    QVERIFY(window);
    const auto at = [left](int x, int y) { return left->mapTo(left->window(), QPoint(x, y)); };
    QTest::mouseClick(window, Qt::LeftButton, Qt::NoModifier, at(30, 30));
    QTest::mouseClick(button("split4"), Qt::LeftButton);
    QVERIFY(DevicesFixture::pumpUntil([left] { return left->layoutWindowCount() == 4 && !left->isSplitting(); }));
    settle();
    QTest::mouseClick(button("freeOpen"), Qt::LeftButton);
    QVERIFY(left->isFreeOpenMode());
    // The notice of the mode gives way to the screen's windows again.
    QTRY_VERIFY(left->grid()->isVisible());
    LogicMdlTest::clearCommandLog();

    // Draws from one corner to the other with a stop halfway, as a hand would: from (20, 20) to
    // (160, 120) the pointer passes (90, 70).
    const auto draw = [&](QPoint from, QPoint to) {
        QTest::mousePress(window, Qt::LeftButton, Qt::NoModifier, at(from.x(), from.y()));
        QTest::mouseMove(window, at((from.x() + to.x()) / 2, (from.y() + to.y()) / 2));
        QTest::mouseMove(window, at(to.x(), to.y()));
        QTest::mouseRelease(window, Qt::LeftButton, Qt::NoModifier, at(to.x(), to.y()));
    };
    draw(QPoint(20, 20), QPoint(160, 120));
    QCOMPARE(left->freeWindows().size(), 1);
    // A guarded pointer, since the screen owns the window and may delete it; the wait below then
    // fails cleanly and doesn't touch a dead widget.
    QPointer<FreeOpenWidget> first = left->freeWindows().first();
    // A rectangle made from two points includes both, which here gives 141 by 101; taking one off
    // the right and bottom leaves 140 by 100 at (20, 20).
    QCOMPARE(first->geometry(), QRect(QPoint(20, 20), QPoint(160, 120)).normalized().adjusted(0, 0, -1, -1));
    QVERIFY(first->isPending());
    QCOMPARE(LogicMdlTest::commandLog(LM_DECODER_OPEN_FREE_WINDOW).size(), 1);
    QVERIFY(DevicesFixture::pumpUntil([first] { return first && first->getWindowId() >= 1024; }));
    QVERIFY(!first->isPending());
    const QRect firstPlace = first->geometry();
    settle();

    // Lies clear of the first window, so the press starts a new one and doesn't grab the old.
    draw(QPoint(200, 150), QPoint(320, 250));
    QCOMPARE(left->freeWindows().size(), 2);
    QCOMPARE(first->geometry(), firstPlace);
    // The log has not been cleared since the first drawing, so the two commands are one for each
    // window.
    QCOMPARE(LogicMdlTest::commandLog(LM_DECODER_OPEN_FREE_WINDOW).size(), 2);
    FreeOpenWidget *second = left->freeWindows().last();
    QVERIFY(DevicesFixture::pumpUntil([second] { return second->getWindowId() >= 1024; }));
    settle();

    LogicMdlTest::clearCommandLog();
    auto *tree = m_page->monitorWidget()->devicePanel()->deviceTree()->findChild<DeviceTree *>();
    const TreeProbe::Row dome2 = TreeProbe::findItem(tree, QStringLiteral("Dome 2"));
    QVERIFY(dome2);
    dragItem(tree, dome2, first, first->rect().center());
    QVERIFY2(box.texts.isEmpty(), qPrintable(box.texts.join(QLatin1Char('|'))));
    // Read without waiting: dragItem() returns only after the drop has been handled, and the
    // command is in the log by then.
    const auto play = LogicMdlTest::commandLog(LM_DECODER_WINDOW_PLAY);
    QCOMPARE(play.size(), 1);
    QCOMPARE(text(play.first().record.szText2, 256), QStringLiteral("VS-1"));
    const auto sources = blockOf<DecoderWindowSources>(play.first());
    QCOMPARE(sources.nCount, 1);
    QCOMPARE(sources.sources[0].nChannel, 1);
}

int main(int argc, char **argv)
{
    // A drag runs only on a real display: the X server's when there is one.
    if (!qEnvironmentVariableIsEmpty("DISPLAY"))
        qputenv("QT_QPA_PLATFORM", "xcb");
    // The platform plugin is chosen while this object is built, so the variable has to be set
    // before it.
    QApplication app(argc, argv);
    // Created after the application and destroyed before it, as widgets and fixture need.
    tst_TvWallLivePage test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}
#include "tst_tvwalllivepage.moc"
