/*
 * Drives the live video grid through mouse, key and drop events as well as direct calls, and
 * checks its layout, its selection and the stream commands it sends. The device side is a scripted
 * module: it logs each command, answers after a settable delay or with a set refusal, and its logs
 * are what most tests compare. A drop puts a start into the command log at once, while the window
 * turns from Opening to Playing only when the answer is pumped through the event loop. The device
 * logins are shared by the whole run, whereas grid and stream registry are new for each test. A
 * test that takes a device offline or logs it out therefore has to log it in again.
 */
#include "LiveGridFixture.h"

#include "CDevManager.h"
#include "ChannelKey.h"
#include "LiveScreenManager.h"
#include "SingleCtrlBar.h"
#include "TestMain.h"

#include <QPushButton>

#include <QGridLayout>
#include <QSignalSpy>
#include <QVBoxLayout>

namespace {

// Where the grid's layout placed a window: row, column, row span, column span.
QVector<int> placeOf(RealTimeScreen *grid, SingleScreen *w)
{
    // Without a grid layout, or when the window is not in it, the result is an empty vector, so a
    // comparison with an expected place fails instead of reading positions that were never filled
    // in.
    auto *layout = qobject_cast<QGridLayout *>(grid->layout());
    const int index = layout ? layout->indexOf(w) : -1;
    if (index < 0)
        return {};
    int row = 0, col = 0, rowSpan = 0, colSpan = 0;
    // Qt reports the row before the column, while the cells of a custom split give x (column)
    // before y (row); expected places in the tests follow Qt's order.
    layout->getItemPosition(index, &row, &col, &rowSpan, &colSpan);
    return {row, col, rowSpan, colSpan};
}

int shownWindows(RealTimeScreen *grid)
{
    int shown = 0;
    // isHidden() tells whether the window itself was hidden. isVisible() would also depend on the
    // host and the grid being shown.
    for (SingleScreen *w : grid->windows())
        shown += w->isHidden() ? 0 : 1;
    return shown;
}

// x1 and x2 count columns, y1 and y2 count rows, and the second corner is exclusive: 2, 1, 3, 2 is
// the single cell in column 2, row 1.
WndSplitDetail cell(int idx, int combine, int x1, int y1, int x2, int y2)
{
    WndSplitDetail c;
    c.page = 1;
    c.pid = 9;
    c.idx = idx;
    c.combine = combine;
    c.x1 = x1;
    c.y1 = y1;
    c.x2 = x2;
    c.y2 = y2;
    return c;
}

// Three windows on a 3 x 3 grid: window 1 takes the 2 x 2 block at the top
// left, window 2 the right column, window 3 the rest of the bottom row.
WndSplit threeWindowSplit()
{
    WndSplit split;
    split.page = 1;
    split.pid = 9;
    split.row = 3;
    split.col = 3;
    // The number of windows, not of cells: nine cells form three windows.
    split.count = 3;
    // idx numbers the cells row by row, y1 * 3 + x1, so the cell at column 2, row 1 has idx 5.
    // Cells with the same combine value form one window, whose place is the box around them: the
    // cells 0, 1, 3 and 4 reach from 0, 0 to 2, 2.
    split.cells = {cell(0, 3, 0, 0, 1, 1), cell(1, 3, 1, 0, 2, 1), cell(3, 3, 0, 1, 1, 2), cell(4, 3, 1, 1, 2, 2),
                   cell(2, 7, 2, 0, 3, 1), cell(5, 7, 2, 1, 3, 2), cell(8, 7, 2, 2, 3, 3),
                   cell(6, 9, 0, 2, 1, 3), cell(7, 9, 1, 2, 2, 3)};
    return split;
}

// The answers of the module to one window's live starts, in order: "ok" or
// the refusal's result.
QStringList startAnswersOf(int handle)
{
    QStringList out;
    for (const LogicMdlTest::DeliveryLogEntry &e : LogicMdlTest::deliveryLog()) {
        // An answer carries the surface handle in nArg5 and the result in nArg1. In the start
        // command itself the handle is in nArg4 and nArg1 selects the stream, so the two kinds of
        // record cannot be read alike.
        if (e.reply && e.record.nCode == LM_REALPLAY_START && e.record.nArg5 == handle)
            out << (e.record.nArg1 == 0 ? QStringLiteral("ok") : QString::number(e.record.nArg1));
    }
    return out;
}

} // namespace

// Qt Test runs the private slots as tests in the order of their declaration. A slot whose name
// ends in _data supplies the rows for the test of the same name, which then runs once per row.
class tst_RealTimeScreen : public QObject
{
    Q_OBJECT
private slots:
    // These four names are reserved by Qt Test: the first two run once around the whole suite,
    // init() and cleanup() around each test and each data row.
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();

    void splitCounts_data();
    void splitCounts();
    void fixedLayoutPlaces_data();
    void fixedLayoutPlaces();
    void shrinkingHidesWithoutClosing();
    void customSplitPlacesWindowsByGroup();
    void maximiseRestoresTheSplitItCameFrom();
    void dragSwapsTwoWindowsWithTheirStreams();
    void dragSwapUnderACustomSplitKeepsItsLayout();
    void swapRefusedWhere_data();
    void swapRefusedWhere();
    void escapeOnlyInFullScreen();
    void fullScreenKeepsEveryStream();

    void dropPlaysInThatWindow_data();
    void dropPlaysInThatWindow();
    void droppedTextsThatPlayNothing_data();
    void droppedTextsThatPlayNothing();
    void successiveDropsFillSuccessiveWindows();
    void dropOnTheLastWindowKeepsItSelected_data();
    void dropOnTheLastWindowKeepsItSelected();
    void maximisedWindowKeepsTheMainStream();
    void windowStillOpeningTakesNoDrop();
    void failedStartLeavesTheWindowIdle();
    void windowClosedWhileOpeningStopsTheStreamOnItsAnswer_data();
    void windowClosedWhileOpeningStopsTheStreamOnItsAnswer();
    void dropOnAWindowClosedWhileOpeningWaitsForTheFirstAnswer();
    void refusedStartIsNotReopenedAtTheNextLogin();
    void streamWithoutDataClosesAfterElevenTicks();
    void streamWithDataEndsTheWatch();
    void groupDropFillsAndGrows_data();
    void groupDropFillsAndGrows();
    void groupDropSkipsPlayingWindows();
    void offlineClosesAndReloginReopens();
    void logoutClosesAndForgets();
    void recordingStopsWithItsLastWindow();
    void talkbackFlagsFollowTheAnswers();
    void noticeOfAnotherHandleChangesNothing();
    void tourKeepsAStreamTheGridOpenedAsSub();

private:
    // Window numbers in this class start at 1, as in the grid's own getSingleScreen().
    int playWindow(int n, int devId, int way);
    bool pumpUntilPlaying(const QList<int> &windows);
    QList<int> startedHandles() const;
    GroupDBInfo addGroup(int groupId, const QList<QPair<int, int>> &channels);

    // One fixture for the whole run; it keeps the logins made in initTestCase() from test to test.
    CoreOpsFixture f;
    FakeAlarmSubscriptions m_subscriptions;
    // Top-level parent of the grids, owned by the suite and deleted in cleanupTestCase().
    QWidget *m_host = nullptr;
    // Valid only between init() and cleanup(); each test gets a new one.
    RealTimeScreen *m_grid = nullptr;
};

// Both devices are logged in once here. The tests rely on that state, so the ones that break it
// restore it with a further login before they end.
void tst_RealTimeScreen::initTestCase()
{
    f.start(liveInstallation());
    QVERIFY(f.login(hallRecorder()));
    QVERIFY(f.login(gateCamera()));
    m_host = newShownHost(QSize(960, 720), true);
    // The tests below send input and check painting, so the host has to be really on screen before
    // the first of them runs.
    QVERIFY(QTest::qWaitForWindowExposed(m_host));
}

void tst_RealTimeScreen::cleanupTestCase()
{
    // Teardown goes from the widgets to the managers to the fixture, so no grid window is left
    // when the managers are released.
    delete m_host;
    LiveScreenManager::release();
    CDevManager::release();
    f.stop();
}

void tst_RealTimeScreen::init()
{
    // Delays and refusals set by one test would otherwise still apply to the next one's starts.
    LogicMdlTest::resetScripts();
    // Released before the grid is built, so that the new grid starts with an empty stream
    // registry; several tests compare the exact number of registered streams.
    LiveScreenManager::release();
    m_grid = newLiveGrid(m_host);
    f.seen.clear();
}

void tst_RealTimeScreen::cleanup()
{
    // Closing comes first because it sends the stops whose number the next step reads from the
    // command log. With no stop in the log the wait is for zero deliveries.
    m_grid->closeAllVideoSlot();
    // The module works the stops off before the next test opens streams.
    QVERIFY(LogicMdlTest::waitForDeliveries(LogicMdlTest::commandLog(LM_REALPLAY_STOP).size(), 5000,
                                            LM_REALPLAY_STOP));
    // The condition is never true, so this runs the event loop for the full 50 ms and lets queued
    // notices arrive while the grid still exists.
    f.pumpUntil([] { return false; }, 50);
    delete m_grid;
    m_grid = nullptr;
    LiveScreenManager::release();
    // Answers left in this log would be counted by the next test's wait and by startAnswersOf().
    LogicMdlTest::clearDeliveryLog();
}

// Drops channel (devId, way) on window n and returns its handle.
int tst_RealTimeScreen::playWindow(int n, int devId, int way)
{
    // Returns 0 if there is no such window. Otherwise the handle comes back whether or not the
    // drop was accepted, which lets tests use this for drops the grid refuses and then look up the
    // commands by handle.
    SingleScreen *w = m_grid->getSingleScreen(n);
    if (!w)
        return 0;
    // The arguments are group, device, channel and kind; group 0 with kind 1 is a single channel
    // that was not dragged out of a group.
    dropText(w, dragText(0, devId, way, 1));
    return w->getWinId();
}

// Answers are handled while this pumps events. Before the call a freshly dropped window is still
// Opening, and several tests check exactly that.
bool tst_RealTimeScreen::pumpUntilPlaying(const QList<int> &windows)
{
    return pumpUntilGridPlays(f, m_grid, windows);
}

QList<int> tst_RealTimeScreen::startedHandles() const
{
    QList<int> out;
    for (const auto &e : LogicMdlTest::commandLog(LM_REALPLAY_START))
        out << e.record.nArg4;
    return out;
}

// Registers a group with the given (device, channel) pairs. The order of the pairs matters per
// device, because the channels are appended to that device's list in the order given.
GroupDBInfo tst_RealTimeScreen::addGroup(int groupId, const QList<QPair<int, int>> &channels)
{
    GroupDBInfo group;
    group.groupId = groupId;
    group.name = QStringLiteral("Group %1").arg(groupId);
    for (const auto &c : channels) {
        ChannelDBInfo channel;
        channel.myGroup = groupId;
        channel.myDevice = c.first;
        channel.waynum = c.second;
        channel.name = QStringLiteral("%1-%2").arg(c.first).arg(c.second);
        group.channelMap[c.first].append(channel);
    }
    // The device manager lives through the whole run, so a group of the same id may remain from an
    // earlier data row; group 7 is added anew for each row of groupDropFillsAndGrows().
    CDevManager::instance()->DeleteGroup(groupId);
    CDevManager::instance()->AddGroup(group);
    return group;
}

// --- windows and splits ------------------------------------------------------------

void tst_RealTimeScreen::splitCounts_data()
{
    QTest::addColumn<int>("requested");
    QTest::addColumn<int>("count");
    QTest::addColumn<int>("emitted");   // -1: no signal
    // Requests outside 1 to 64 leave the grid at the four windows it starts with.
    QTest::newRow("0 is ignored") << 0 << 4 << -1;
    QTest::newRow("65 is ignored") << 65 << 4 << -1;
    QTest::newRow("the current count") << 4 << 4 << -1;
    QTest::newRow("1") << 1 << 1 << 1;
    // A request without a layout of its own is raised to the next one among 1, 4, 6, 8, 9, 16, 25,
    // 36 and 64. The signal carries the number asked for, not the number shown: 2 gives four
    // windows and emits 2.
    QTest::newRow("2 gives 4") << 2 << 4 << 2;
    QTest::newRow("5 gives 6") << 5 << 6 << 5;
    QTest::newRow("7 gives 8") << 7 << 8 << 7;
    QTest::newRow("9") << 9 << 9 << 9;
    QTest::newRow("12 gives 16") << 12 << 16 << 12;
    QTest::newRow("20 gives 25") << 20 << 25 << 20;
    QTest::newRow("30 gives 36") << 30 << 36 << 30;
    QTest::newRow("40 gives 64") << 40 << 64 << 40;
    // There is no 7 x 7 layout, so 49 goes up to 64 although it is a square.
    QTest::newRow("49 gives 64") << 49 << 64 << 49;
}

void tst_RealTimeScreen::splitCounts()
{
    QFETCH(int, requested);
    QFETCH(int, count);
    QFETCH(int, emitted);
    QSignalSpy changed(m_grid, &RealTimeScreen::signalScreenNumChanged);
    m_grid->setScreenNum(requested);
    QCOMPARE(m_grid->getScreenNum(), count);
    // Checked apart from the count, since a grid could report the new number and still show the
    // old windows.
    QCOMPARE(shownWindows(m_grid), count);
    QCOMPARE(emittedOnce(changed), emitted);
}

void tst_RealTimeScreen::fixedLayoutPlaces_data()
{
    QTest::addColumn<int>("count");
    QTest::addColumn<int>("window");
    QTest::addColumn<QVector<int>>("place");
    // Six windows lie on 3 x 3 cells: the large one takes four, windows 2 and 3 go down the right
    // column and 4 to 6 along the bottom row.
    QTest::newRow("6: window 1 spans 2 x 2") << 6 << 1 << QVector<int>{0, 0, 2, 2};
    QTest::newRow("6: window 3") << 6 << 3 << QVector<int>{1, 2, 1, 1};
    QTest::newRow("6: window 4") << 6 << 4 << QVector<int>{2, 0, 1, 1};
    // The same pattern on 4 x 4 cells: window 1 takes nine, windows 2 to 4 the right column, and
    // window 5 starts the bottom row.
    QTest::newRow("8: window 1 spans 3 x 3") << 8 << 1 << QVector<int>{0, 0, 3, 3};
    QTest::newRow("8: window 4") << 8 << 4 << QVector<int>{2, 3, 1, 1};
    QTest::newRow("8: window 5") << 8 << 5 << QVector<int>{3, 0, 1, 1};
    // Equal windows run row by row: window 7 of 16 has index 6, and 6 / 4 = 1 and 6 % 4 = 2 give
    // row 1, column 2.
    QTest::newRow("16: window 7") << 16 << 7 << QVector<int>{1, 2, 1, 1};
    QTest::newRow("64: window 64") << 64 << 64 << QVector<int>{7, 7, 1, 1};
}

void tst_RealTimeScreen::fixedLayoutPlaces()
{
    QFETCH(int, count);
    QFETCH(int, window);
    QFETCH(QVector<int>, place);
    m_grid->setScreenNum(count);
    QCOMPARE(placeOf(m_grid, m_grid->getSingleScreen(window)), place);
}

// Windows beyond a smaller split keep their streams; the selection moves to
// window 1 when the selected window is hidden.
void tst_RealTimeScreen::shrinkingHidesWithoutClosing()
{
    m_grid->setScreenNum(9);
    const int handle = playWindow(9, HallRecorder, 9);
    QVERIFY(pumpUntilPlaying({9}));
    // Window 9 is the last of the split, so the drop leaves it selected instead of moving on. The
    // shrink below thus hides the selected window.
    QCOMPARE(m_grid->getSelectedWnd(), 9);
    QSignalSpy selected(m_grid, &RealTimeScreen::wasSelected);
    m_grid->setScreenNum(4);
    QVERIFY(m_grid->getSingleScreen(9)->isHidden());
    QCOMPARE(m_grid->getSingleScreen(9)->getPlayState(), int(SingleScreen::Playing));
    // One start and no stop: the stream ran on while its window was hidden, and it was not
    // reopened as a main stream for the smaller split.
    QCOMPARE(liveCommandsOf(handle), QStringList{"start 21/9 sub"});
    QCOMPARE(m_grid->getSelectedWnd(), 1);
    // The forced move to window 1 is announced, and exactly once.
    QCOMPARE(selected.count(), 1);
    QCOMPARE(selected.first().first().toInt(), 1);
    QVERIFY(m_grid->getSingleScreen(1)->isSelected());
}

// Combine values 3, 7 and 9 are the split's windows 1, 2 and 3; a window
// beyond the split's count is closed and hidden.
void tst_RealTimeScreen::customSplitPlacesWindowsByGroup()
{
    // Nine windows first, so that window 5 exists and can play before the three-window split
    // leaves it out.
    m_grid->setScreenNum(9);
    const int handle5 = playWindow(5, HallRecorder, 5);
    QVERIFY(pumpUntilPlaying({5}));
    QSignalSpy changed(m_grid, &RealTimeScreen::signalScreenNumChanged);
    m_grid->onSlotApplyCustomWndSplitFunc(threeWindowSplit());

    QVERIFY(m_grid->isCustomSplitApplied());
    QCOMPARE(m_grid->getCustomSplitId(), 9);
    QCOMPARE(m_grid->getScreenNum(), 3);
    QCOMPARE(changed.count(), 1);
    // For a custom split the signal carries the split's own window count; 3 is not raised to 4 as
    // setScreenNum() would do.
    QCOMPARE(changed.first().first().toInt(), 3);
    QCOMPARE(placeOf(m_grid, m_grid->getSingleScreen(1)), (QVector<int>{0, 0, 2, 2}));
    // The cells with combine 7 reach from column 2, row 0 to column 3, row 3, which gives row 0,
    // column 2, three rows and one column.
    QCOMPARE(placeOf(m_grid, m_grid->getSingleScreen(2)), (QVector<int>{0, 2, 3, 1}));
    QCOMPARE(placeOf(m_grid, m_grid->getSingleScreen(3)), (QVector<int>{2, 0, 1, 2}));
    QCOMPARE(shownWindows(m_grid), 3);
    QCOMPARE(m_grid->getSingleScreen(5)->getPlayState(), int(SingleScreen::Idle));
    // Unlike a smaller fixed split, which only hides, a custom split stops the streams of the
    // windows it has no place for.
    QCOMPARE(liveCommandsOf(handle5), (QStringList{"start 21/5 sub", "stop 21/5 sub"}));

    // A fixed split afterwards forgets it.
    m_grid->setScreenNum(4);
    QVERIFY(!m_grid->isCustomSplitApplied());
    // An id of 0 means that no custom split is in force.
    QCOMPARE(m_grid->getCustomSplitId(), 0);

    // A split without windows (none stored) leaves the grid as it is.
    m_grid->onSlotApplyCustomWndSplitFunc(WndSplit());
    QCOMPARE(m_grid->getScreenNum(), 4);
    QVERIFY(!m_grid->isCustomSplitApplied());
}

// Double-clicking toggles: the first click leaves one window on a single cell, the second brings
// back the layout that was there before. This is checked for a fixed and for a custom split,
// because each has to be restored in its own way.
void tst_RealTimeScreen::maximiseRestoresTheSplitItCameFrom()
{
    SingleScreen *w2 = m_grid->getSingleScreen(2);
    QTest::mouseDClick(w2, Qt::LeftButton);
    QVERIFY(w2->isMaximised());
    QCOMPARE(shownWindows(m_grid), 1);
    QCOMPARE(placeOf(m_grid, w2), (QVector<int>{0, 0, 1, 1}));
    QCOMPARE(m_grid->maxButton()->toolTip(), QStringLiteral("Min"));
    QTest::mouseDClick(w2, Qt::LeftButton);
    QVERIFY(!w2->isMaximised());
    QCOMPARE(shownWindows(m_grid), 4);
    QCOMPARE(placeOf(m_grid, w2), (QVector<int>{0, 1, 1, 1}));
    QCOMPARE(m_grid->maxButton()->toolTip(), QStringLiteral("Max"));

    WndSplit split;
    split.pid = 2;
    split.row = 1;
    split.col = 3;
    split.count = 2;
    // Window 2 gets the two cells with combine 2 and so spans two columns. In the four-window
    // layout it starts at the same cell but spans one, so restoring the wrong layout would show in
    // the last number of its place.
    split.cells = {cell(0, 1, 0, 0, 1, 1), cell(1, 2, 1, 0, 2, 1), cell(2, 2, 2, 0, 3, 1)};
    m_grid->onSlotApplyCustomWndSplitFunc(split);
    QCOMPARE(placeOf(m_grid, w2), (QVector<int>{0, 1, 1, 2}));
    QTest::mouseDClick(w2, Qt::LeftButton);
    QCOMPARE(shownWindows(m_grid), 1);
    QTest::mouseDClick(w2, Qt::LeftButton);
    QCOMPARE(placeOf(m_grid, w2), (QVector<int>{0, 1, 1, 2}));
    QCOMPARE(shownWindows(m_grid), 2);

    // A fixed split restores a maximised window first and, at the same
    // count, does nothing more.
    m_grid->setScreenNum(4);
    QTest::mouseDClick(w2, Qt::LeftButton);
    // Attached after the change from the custom split to four windows, so that this change is not
    // counted.
    QSignalSpy changed(m_grid, &RealTimeScreen::signalScreenNumChanged);
    m_grid->setScreenNum(4);
    QVERIFY(!w2->isMaximised());
    QCOMPARE(shownWindows(m_grid), 4);
    QCOMPARE(changed.count(), 0);
}

// The dragged window takes the target's place and number with its stream
// and keeps the selection; nothing is closed or opened.
void tst_RealTimeScreen::dragSwapsTwoWindowsWithTheirStreams()
{
    // The pointers stay with the widgets while the window numbers change, so after the swap a is
    // window 2 and b is window 1.
    SingleScreen *a = m_grid->getSingleScreen(1);
    SingleScreen *b = m_grid->getSingleScreen(2);
    const int ha = playWindow(1, HallRecorder, 1);
    const int hb = playWindow(2, HallRecorder, 2);
    QVERIFY(pumpUntilPlaying({1, 2}));
    // Emptied after both starts, so that an empty log at the end proves that the swap sent no
    // command.
    LogicMdlTest::clearCommandLog();
    // The two drops moved the selection on to later windows; the click brings it back to the
    // window about to be dragged.
    QTest::mouseClick(a, Qt::LeftButton);
    QCOMPARE(m_grid->getSelectedWnd(), 1);

    QTest::mousePress(a, Qt::LeftButton, {}, a->rect().center());
    // The release goes to the pressed widget, as Qt delivers it during a real drag, with a point
    // outside its own area. b->geometry() is in grid coordinates and is therefore mapped from the
    // grid into a.
    QTest::mouseRelease(a, Qt::LeftButton, {}, a->mapFrom(m_grid, b->geometry().center()));

    QCOMPARE(a->getWndIndex(), 2);
    QCOMPARE(b->getWndIndex(), 1);
    QCOMPARE(m_grid->getSingleScreen(2), a);
    // windows() is a list counted from 0, so window number 2 is at index 1.
    QCOMPARE(m_grid->windows().indexOf(a), 1);
    QCOMPARE(m_grid->getSelectedWnd(), 2);
    QCOMPARE(placeOf(m_grid, a), (QVector<int>{0, 1, 1, 1}));
    QCOMPARE(placeOf(m_grid, b), (QVector<int>{0, 0, 1, 1}));
    QCOMPARE(a->getWinId(), ha);
    QCOMPARE(a->getPlayData().nWayNum, 1);
    // The number stored in the play data has to move along with the widget; otherwise it would
    // still name the window's old place.
    QCOMPARE(a->getPlayData().nWndIndex, 2);
    QCOMPARE(b->getWinId(), hb);
    // A stream belongs to a surface handle and the handles moved with their widgets, so the module
    // has nothing to be told.
    QVERIFY(LogicMdlTest::commandLog().isEmpty());
}

// Under a custom split the windows keep the split's places after a swap:
// the dragged window takes the big cell of the window it was dropped on.
void tst_RealTimeScreen::dragSwapUnderACustomSplitKeepsItsLayout()
{
    m_grid->onSlotApplyCustomWndSplitFunc(threeWindowSplit());
    // The layout sets the new geometries when events are processed. Without this, b->geometry()
    // below could still be from the four-window layout and the release point could miss the big
    // cell.
    QApplication::processEvents();
    SingleScreen *a = m_grid->getSingleScreen(2);
    SingleScreen *b = m_grid->getSingleScreen(1);
    QCOMPARE(placeOf(m_grid, b), (QVector<int>{0, 0, 2, 2}));
    QCOMPARE(placeOf(m_grid, a), (QVector<int>{0, 2, 3, 1}));
    QTest::mouseClick(a, Qt::LeftButton);
    QCOMPARE(m_grid->getSelectedWnd(), 2);

    QTest::mousePress(a, Qt::LeftButton, {}, a->rect().center());
    QTest::mouseRelease(a, Qt::LeftButton, {}, a->mapFrom(m_grid, b->geometry().center()));

    QCOMPARE(a->getWndIndex(), 1);
    QCOMPARE(b->getWndIndex(), 2);
    QVERIFY(m_grid->isCustomSplitApplied());
    QCOMPARE(m_grid->getScreenNum(), 3);
    QCOMPARE(placeOf(m_grid, a), (QVector<int>{0, 0, 2, 2}));
    QCOMPARE(placeOf(m_grid, b), (QVector<int>{0, 2, 3, 1}));
    // The window that took no part in the swap stays where the split put it.
    QCOMPARE(placeOf(m_grid, m_grid->getSingleScreen(3)), (QVector<int>{2, 0, 1, 2}));
    QCOMPARE(shownWindows(m_grid), 3);
}

void tst_RealTimeScreen::swapRefusedWhere_data()
{
    QTest::addColumn<QString>("situation");
    QTest::newRow("press and release at one point") << "same point";
    QTest::newRow("a window is maximised") << "maximised";
    QTest::newRow("a plan view polls") << "polling";
    QTest::newRow("bind mode") << "bind";
    QTest::newRow("the playback grid") << "playback";
}

void tst_RealTimeScreen::swapRefusedWhere()
{
    QFETCH(QString, situation);
    SingleScreen *a = m_grid->getSingleScreen(1);
    SingleScreen *b = m_grid->getSingleScreen(2);
    QTest::mouseClick(a, Qt::LeftButton);
    // By default this is the point that makes a swap in dragSwapsTwoWindowsWithTheirStreams(), so
    // in the rows that keep it only the situation set below can be what prevents the swap.
    QPoint release = a->mapFrom(m_grid, b->geometry().center());
    if (situation == QLatin1String("same point"))
        release = a->rect().center();
    else if (situation == QLatin1String("maximised"))
        m_grid->getSingleScreen(3)->setMaximised(true);
    else if (situation == QLatin1String("polling"))
        m_grid->setPolling(true);
    else if (situation == QLatin1String("bind"))
        m_grid->setBindMode(true);
    else
        m_grid->setPlaybackGrid(false);
    QTest::mousePress(a, Qt::LeftButton, {}, a->rect().center());
    QTest::mouseRelease(a, Qt::LeftButton, {}, release);
    QCOMPARE(a->getWndIndex(), 1);
    QCOMPARE(b->getWndIndex(), 2);
    // Takes back the flag of the maximised row before cleanup() closes the grid.
    m_grid->getSingleScreen(3)->setMaximised(false);
}

void tst_RealTimeScreen::escapeOnlyInFullScreen()
{
    QSignalSpy esc(m_grid, &RealTimeScreen::escScreen);
    QTest::keyClick(m_grid, Qt::Key_Escape);
    QCOMPARE(esc.count(), 0);
    m_grid->enterFullScreen();
    QTest::keyClick(m_grid, Qt::Key_Escape);
    QCOMPARE(esc.count(), 1);
    // Leaving full screen does not by itself return the grid to the host's layout. The addWidget()
    // that follows does so, which also makes the grid a child of the host again.
    m_grid->quitFullScreen();
    m_host->layout()->addWidget(m_grid);
}

// Full screen and back: the same surfaces keep playing, nothing reopens.
void tst_RealTimeScreen::fullScreenKeepsEveryStream()
{
    QList<int> handles;
    for (int n = 1; n <= 4; ++n)
        handles << playWindow(n, HallRecorder, n);
    QVERIFY(pumpUntilPlaying({1, 2, 3, 4}));
    // From here on the log must stay empty, through both the entry into full screen and the
    // return.
    LogicMdlTest::clearCommandLog();

    m_grid->enterFullScreen();
    QVERIFY(m_grid->isWindow());
    QVERIFY(m_grid->isGridFullScreen());
    for (int n = 1; n <= 4; ++n) {
        // handles is counted from 0 and windows from 1, hence n - 1.
        QCOMPARE(m_grid->getSingleScreen(n)->getWinId(), handles.at(n - 1));
        QCOMPARE(m_grid->getSingleScreen(n)->getPlayState(), int(SingleScreen::Playing));
    }
    m_grid->quitFullScreen();
    m_host->layout()->addWidget(m_grid);
    QVERIFY(!m_grid->isGridFullScreen());
    for (int n = 1; n <= 4; ++n)
        QCOMPARE(m_grid->getSingleScreen(n)->getWinId(), handles.at(n - 1));
    QVERIFY(LogicMdlTest::commandLog().isEmpty());
    for (int h : handles)
        QTRY_VERIFY(LogicMdlTest::paintedHandles().contains(h));
}

// --- playing channels ---------------------------------------------------------------

void tst_RealTimeScreen::dropPlaysInThatWindow_data()
{
    QTest::addColumn<int>("count");
    QTest::addColumn<int>("window");
    // The rows lie on both sides of the limit of four windows: 1 and 4 ask for the main stream, 9
    // and more for the sub stream.
    QTest::newRow("1 window") << 1 << 1;
    QTest::newRow("4 windows, the last") << 4 << 4;
    QTest::newRow("9 windows, the middle") << 9 << 5;
    QTest::newRow("16 windows, the last") << 16 << 16;
    QTest::newRow("25 windows, window 13") << 25 << 13;
    QTest::newRow("36 windows, the last") << 36 << 36;
    QTest::newRow("64 windows, the first") << 64 << 1;
    QTest::newRow("64 windows, the last") << 64 << 64;
}

// A channel dropped on a window is asked for with that window's surface
// handle (the sub stream above four windows); the answer makes the window
// playing, and the module paints into it.
void tst_RealTimeScreen::dropPlaysInThatWindow()
{
    QFETCH(int, count);
    QFETCH(int, window);
    m_grid->setScreenNum(count);
    SingleScreen *w = m_grid->getSingleScreen(window);
    const int handle = w->getWinId();
    QVERIFY(handle != 0);
    // The channel has the same number as the window, so each row also asks for a different
    // channel; group 3 is passed only to see it arrive in the play data.
    QVERIFY(dropText(w, dragText(3, HallRecorder, window, 1)));

    const auto started = LogicMdlTest::commandLog(LM_REALPLAY_START);
    QCOMPARE(started.size(), 1);
    QCOMPARE(started.first().record.nArg4, handle);
    // Channels are counted from 0 in the command: channel 64 is sent as 63.
    QCOMPARE(started.first().record.nArg2, window - 1);
    // 0 asks for the main stream, 1 for the sub stream.
    QCOMPARE(started.first().record.nArg1, count > 4 ? 1 : 0);
    QCOMPARE(QByteArray(started.first().record.szText1), QByteArray("21"));
    // No events have been pumped since the drop, so the answer cannot have been handled yet.
    QCOMPARE(w->getPlayState(), int(SingleScreen::Opening));
    QCOMPARE(w->getPlayData().nGroupId, 3);

    QVERIFY(pumpUntilPlaying({window}));
    QVERIFY(w->isLivePlaying());
    // The watch for missing data runs from the moment the window plays;
    // streamWithoutDataClosesAfterElevenTicks() shows what it leads to.
    QVERIFY(w->isStreamWatchActive());
    QTRY_VERIFY(LogicMdlTest::paintedHandles().contains(handle));
    QCOMPARE(LiveScreenManager::instance()->streams().size(), 1);
}

void tst_RealTimeScreen::droppedTextsThatPlayNothing_data()
{
    QTest::addColumn<QString>("text");
    // The last argument is the kind of item dragged: 1 is a channel, 2 an alarm input and 4 a
    // device. Of these only the channel plays.
    QTest::newRow("an alarm input") << dragText(0, HallRecorder, 1, 2);
    QTest::newRow("a device") << dragText(0, HallRecorder, 0, 4);
    QTest::newRow("too short") << dragText(0, HallRecorder, 1, 1).left(18);
    QTest::newRow("not digits") << QStringLiteral("00000000002100000x1");
}

void tst_RealTimeScreen::droppedTextsThatPlayNothing()
{
    QFETCH(QString, text);
    // A group drop is passed on by this signal and not played by the window itself, so an empty
    // command log alone would not show that the text was taken for a group.
    QSignalSpy groups(m_grid->getSingleScreen(2), &SingleScreen::playGroupVideo);
    dropText(m_grid->getSingleScreen(2), text);
    QVERIFY(LogicMdlTest::commandLog().isEmpty());
    QCOMPARE(groups.count(), 0);
    QCOMPARE(m_grid->getSingleScreen(2)->getPlayState(), int(SingleScreen::Idle));
}

// After each drop the next window is selected; the last window of the split
// keeps the selection and each further drop replaces its channel.
void tst_RealTimeScreen::successiveDropsFillSuccessiveWindows()
{
    m_grid->selectWnd(1);
    for (int way = 1; way <= 5; ++way) {
        PLAYDATA r;
        r.nDevId = HallRecorder;
        r.nWayNum = way;
        // doubleClickPlaySlot() names no window: the channel goes to the selected one, which is
        // why the selection has to advance.
        m_grid->doubleClickPlaySlot(r);
        // Channels 1 to 4 go to windows 1 to 4 and channel 5 to window 4 again, hence qMin(5, 4) =
        // 4. Waiting for each one matters because a window that is still opening takes no further
        // channel.
        QVERIFY(pumpUntilPlaying({qMin(way, 4)}));
    }
    QCOMPARE(m_grid->getSelectedWnd(), 4);
    QCOMPARE(m_grid->getSingleScreen(3)->getPlayData().nWayNum, 3);
    QCOMPARE(m_grid->getSingleScreen(4)->getPlayData().nWayNum, 5);
    // Replacing a channel stops the old stream before the new one is started in the same surface.
    QCOMPARE(liveCommandsOf(m_grid->getSingleScreen(4)->getWinId()),
             (QStringList{"start 21/4 main", "stop 21/4 main", "start 21/5 main"}));
}

void tst_RealTimeScreen::dropOnTheLastWindowKeepsItSelected_data()
{
    QTest::addColumn<int>("count");
    QTest::newRow("4 windows") << 4;
    QTest::newRow("9 windows") << 9;
    QTest::newRow("a custom split of 3") << 3;
}

// A drop on the last window of the split leaves it selected and the PTZ panel
// follows the dropped channel; the next double-clicked channel replaces it
// there.
void tst_RealTimeScreen::dropOnTheLastWindowKeepsItSelected()
{
    QFETCH(int, count);
    // Three is not a fixed layout, so here it stands for the custom split; setScreenNum(3) would
    // give four windows.
    if (count == 3)
        m_grid->onSlotApplyCustomWndSplitFunc(threeWindowSplit());
    else
        m_grid->setScreenNum(count);
    SingleScreen *last = m_grid->getSingleScreen(count);
    QTest::mouseClick(last, Qt::LeftButton);
    // Both spies are attached after the click, so that the selection made by the click is not
    // counted.
    QSignalSpy followed(m_grid, &RealTimeScreen::presetPointMsg);
    QSignalSpy selected(m_grid, &RealTimeScreen::wasSelected);

    QVERIFY(dropText(last, dragText(0, GateCamera, 3, 1)));
    QCOMPARE(m_grid->getSelectedWnd(), count);
    QVERIFY(last->isSelected());
    // The selection did not move, so it is not announced again; the PTZ side learns of the new
    // channel from presetPointMsg alone.
    QCOMPARE(selected.count(), 0);
    QCOMPARE(emittedOnce(followed), makeChannelKey(GateCamera, 3, 1));
    QVERIFY(pumpUntilPlaying({count}));

    PLAYDATA next;
    next.nDevId = GateCamera;
    next.nWayNum = 4;
    m_grid->doubleClickPlaySlot(next);
    // The channel is checked together with the state, because the window was already playing
    // channel 3 before the double click.
    QVERIFY(f.pumpUntil([last] { return last->getPlayData().nWayNum == 4 && last->isLivePlaying(); }));
    QCOMPARE(m_grid->getSelectedWnd(), count);
}

void tst_RealTimeScreen::maximisedWindowKeepsTheMainStream()
{
    // With nine windows a drop would ask for the sub stream; the main stream below therefore comes
    // from the window being maximised.
    m_grid->setScreenNum(9);
    m_grid->showSingleMaxSlot(3);
    const int handle = playWindow(3, HallRecorder, 3);
    QCOMPARE(liveCommandsOf(handle), QStringList{"start 21/3 main"});
    // Not advanced: the maximised window keeps the selection.
    QCOMPARE(m_grid->getSelectedWnd(), 3);
}

void tst_RealTimeScreen::windowStillOpeningTakesNoDrop()
{
    SingleScreen *w = m_grid->getSingleScreen(1);
    LogicMdlTest::Script slow;
    // The late answer keeps the window in Opening long enough for the second drop to meet it
    // there.
    slow.delayMs = 300;
    LogicMdlTest::setWindowScript(LM_REALPLAY_START, w->getWinId(), slow);
    playWindow(1, HallRecorder, 1);
    playWindow(1, HallRecorder, 2);
    // The second drop is discarded, not queued: channel 2 is not asked for, and once the answer is
    // in the window still holds channel 1.
    QCOMPARE(liveCommandsOf(w->getWinId()), QStringList{"start 21/1 main"});
    QVERIFY(pumpUntilPlaying({1}));
    QCOMPARE(w->getPlayData().nWayNum, 1);
}

void tst_RealTimeScreen::failedStartLeavesTheWindowIdle()
{
    SingleScreen *w = m_grid->getSingleScreen(2);
    // The refusal is tied to this window's handle, so starts in other windows are not affected.
    LogicMdlTest::scriptWindowResult(LM_REALPLAY_START, w->getWinId(), LogicMdlTest::ErrBadChannel);
    playWindow(2, HallRecorder, 7);
    QVERIFY(f.waitNotice(LM_REALPLAY_START));
    QCOMPARE(w->getPlayState(), int(SingleScreen::Idle));
    QVERIFY(!w->isPlaying());
    // A refused start also clears the play data; device 0 means that the window holds no channel.
    QCOMPARE(w->getPlayData().nDevId, 0);

    // A device that is not usable is not even asked.
    LogicMdlTest::clearCommandLog();
    LogicMdlTest::setDeviceState(QStringLiteral("21"), 0);
    playWindow(3, HallRecorder, 1);
    QVERIFY(LogicMdlTest::commandLog(LM_REALPLAY_START).isEmpty());
    QCOMPARE(m_grid->getSingleScreen(3)->getPlayState(), int(SingleScreen::Idle));
}

void tst_RealTimeScreen::windowClosedWhileOpeningStopsTheStreamOnItsAnswer_data()
{
    QTest::addColumn<QString>("closing");
    QTest::newRow("Stop Current Play") << "current";
    QTest::newRow("Stop All Play") << "all";
    QTest::newRow("a custom split without the window") << "split";
}

// A window closed while its stream opens shows idle at once; the stream the
// module then opens is stopped when its answer comes, and the device's next
// login does not bring it back.
void tst_RealTimeScreen::windowClosedWhileOpeningStopsTheStreamOnItsAnswer()
{
    QFETCH(QString, closing);
    // Nine windows, so that window 5 exists now and is missing from the three-window split of the
    // last row.
    m_grid->setScreenNum(9);
    SingleScreen *w = m_grid->getSingleScreen(5);
    const int handle = w->getWinId();
    LogicMdlTest::Script slow;
    slow.delayMs = 300;
    LogicMdlTest::setWindowScript(LM_REALPLAY_START, handle, slow);
    playWindow(5, HallRecorder, 5);
    QCOMPARE(w->getPlayState(), int(SingleScreen::Opening));

    if (closing == QLatin1String("current")) {
        // The drop moved the selection on from window 5, so the control bar is bound to window 5
        // first; stopCurVideoSlot() then acts on that window.
        m_grid->BindScreenCtrlBar(5);
        m_grid->stopCurVideoSlot();
    } else if (closing == QLatin1String("all")) {
        m_grid->closeAllVideoSlot();
    } else {
        m_grid->onSlotApplyCustomWndSplitFunc(threeWindowSplit());
    }
    QCOMPARE(w->getPlayState(), int(SingleScreen::Idle));
    // The window is idle already, but no stop has been sent: the module has not yet answered the
    // start, and the stop waits for that answer.
    QCOMPARE(liveCommandsOf(handle), QStringList{"start 21/5 sub"});

    QVERIFY(f.pumpUntil([handle] { return liveCommandsOf(handle).size() == 2; }));
    QCOMPARE(liveCommandsOf(handle), (QStringList{"start 21/5 sub", "stop 21/5 sub"}));
    QVERIFY(f.pumpUntil([handle] { return !LogicMdlTest::paintedHandles().contains(handle); }));
    QCOMPARE(w->getPlayState(), int(SingleScreen::Idle));
    // The stream has to leave the registry as well, because the registered streams are the ones a
    // login reopens.
    QVERIFY(LiveScreenManager::instance()->streams().isEmpty());

    LogicMdlTest::clearCommandLog();
    QVERIFY(LogicMdlTest::setDeviceOnline(QStringLiteral("21"), false));
    QVERIFY(LogicMdlTest::setDeviceOnline(QStringLiteral("21"), true));
    QVERIFY(f.login(hallRecorder()));
    // Gives a wrongly remembered stream 100 ms to be started before the log is checked.
    f.pumpUntil([] { return false; }, 100);
    QVERIFY(liveCommandsOf(handle).isEmpty());
}

// A channel dropped on a window whose earlier stream is still opening waits
// until that stream is answered and stopped: the module never gets a second
// start into the window, and the window then plays the new channel.
void tst_RealTimeScreen::dropOnAWindowClosedWhileOpeningWaitsForTheFirstAnswer()
{
    SingleScreen *w = m_grid->getSingleScreen(2);
    const int handle = w->getWinId();
    LogicMdlTest::Script slow;
    slow.delayMs = 300;
    // Only the first start is delayed; the one for channel 2 is answered without the extra wait.
    slow.times = 1;
    LogicMdlTest::setWindowScript(LM_REALPLAY_START, handle, slow);
    playWindow(2, HallRecorder, 1);
    m_grid->BindScreenCtrlBar(2);
    m_grid->stopCurVideoSlot();
    playWindow(2, HallRecorder, 2);
    // The window shows Opening for channel 2, although the module has so far been asked only for
    // channel 1.
    QCOMPARE(w->getPlayState(), int(SingleScreen::Opening));
    QCOMPARE(liveCommandsOf(handle), QStringList{"start 21/1 main"});

    QVERIFY(pumpUntilPlaying({2}));
    QCOMPARE(liveCommandsOf(handle), (QStringList{"start 21/1 main", "stop 21/1 main", "start 21/2 main"}));
    // Both starts were accepted, so the second one did not reach the module while the first stream
    // still held the window.
    QCOMPARE(startAnswersOf(handle), (QStringList{"ok", "ok"}));
    QCOMPARE(w->getPlayData().nWayNum, 2);
    QCOMPARE(LiveScreenManager::instance()->streams().size(), 1);
    QCOMPARE(LiveScreenManager::instance()->streams().first().nWayNum, 2);
    // The open state is kept per channel: the abandoned channel 1 has to be back at 0, or it would
    // count as open without any window showing it.
    int open1 = 0, open2 = 0;
    CCommon::instance()->GetChannelState(HallRecorder, 1, 0, &open1);
    CCommon::instance()->GetChannelState(HallRecorder, 2, 0, &open2);
    QCOMPARE(open1, 0);
    QCOMPARE(open2, 1);
}

// A start the device refused leaves nothing to reopen when the device logs
// in again; a stream the operator left playing comes back.
void tst_RealTimeScreen::refusedStartIsNotReopenedAtTheNextLogin()
{
    const int refused = m_grid->getSingleScreen(1)->getWinId();
    LogicMdlTest::scriptWindowResult(LM_REALPLAY_START, refused, LogicMdlTest::ErrBadChannel);
    playWindow(1, HallRecorder, 3);
    const int kept = playWindow(2, HallRecorder, 4);
    QVERIFY(pumpUntilPlaying({2}));
    QVERIFY(f.pumpUntil([this] { return m_grid->getSingleScreen(1)->getPlayState() == SingleScreen::Idle; }));
    // Only the stream of window 2 is registered; the refused one has been taken out.
    QCOMPARE(LiveScreenManager::instance()->streams().size(), 1);

    // With the refusal gone, a start in window 1 would now succeed, so a wrong reopening would
    // also show in that window's state at the end.
    LogicMdlTest::resetScripts();
    QVERIFY(LogicMdlTest::setDeviceOnline(QStringLiteral("21"), false));
    // Waits for the offline notice to close the window before the log is cleared, so that its stop
    // is not among the commands compared below.
    QVERIFY(f.pumpUntil([this] { return m_grid->getSingleScreen(2)->getPlayState() == SingleScreen::Idle; }));
    LogicMdlTest::clearCommandLog();
    QVERIFY(LogicMdlTest::setDeviceOnline(QStringLiteral("21"), true));
    QVERIFY(f.login(hallRecorder()));
    QVERIFY(pumpUntilPlaying({2}));
    QCOMPARE(liveCommandsOf(kept), QStringList{"start 21/4 main"});
    QVERIFY(liveCommandsOf(refused).isEmpty());
    QCOMPARE(m_grid->getSingleScreen(1)->getPlayState(), int(SingleScreen::Idle));
}

// No data in 11 ticks of the watchdog (its timer slot driven here instead of
// waiting): the stream is closed and the window goes idle.
void tst_RealTimeScreen::streamWithoutDataClosesAfterElevenTicks()
{
    // The recorder still accepts starts but delivers no bytes, so the window reaches Playing and
    // then receives nothing.
    LogicMdlTest::setStreamBytesPerSecond(QStringLiteral("21"), -1, 0);
    SingleScreen *w = m_grid->getSingleScreen(1);
    const int handle = playWindow(1, HallRecorder, 1);
    QVERIFY(pumpUntilPlaying({1}));
    QVERIFY(w->isStreamWatchActive());
    // After kNoDataTicks empty ticks the stream is still playing; the next tick is the one that
    // closes it. The two checks around that last call fix the limit exactly.
    for (int tick = 1; tick <= SingleScreen::kNoDataTicks; ++tick)
        w->fluxTimeSlot();
    QCOMPARE(w->getPlayState(), int(SingleScreen::Playing));
    QCOMPARE(liveCommandsOf(handle), QStringList{"start 21/1 main"});
    w->fluxTimeSlot();
    QCOMPARE(w->getPlayState(), int(SingleScreen::Idle));
    QVERIFY(!w->isStreamWatchActive());
    QCOMPARE(liveCommandsOf(handle), (QStringList{"start 21/1 main", "stop 21/1 main"}));
    QVERIFY(LiveScreenManager::instance()->streams().isEmpty());
}

void tst_RealTimeScreen::streamWithDataEndsTheWatch()
{
    SingleScreen *w = m_grid->getSingleScreen(1);
    const int handle = playWindow(1, HallRecorder, 1);
    QVERIFY(pumpUntilPlaying({1}));
    // A single tick that finds data is enough: the watch ends and the stream is left alone.
    w->fluxTimeSlot();
    QVERIFY(!w->isStreamWatchActive());
    QCOMPARE(w->getPlayState(), int(SingleScreen::Playing));
    QCOMPARE(liveCommandsOf(handle), QStringList{"start 21/1 main"});
}

void tst_RealTimeScreen::groupDropFillsAndGrows_data()
{
    QTest::addColumn<int>("count");
    QTest::addColumn<int>("channels");
    QTest::addColumn<int>("grownTo");
    QTest::addColumn<int>("played");
    // The split grows to the smallest layout that holds the group, by the same steps as in
    // splitCounts(): 12 channels need 16 windows, 7 need 8.
    QTest::newRow("12 on 4 windows grow to 16") << 4 << 12 << 16 << 12;
    QTest::newRow("3 on 4 windows stay") << 4 << 3 << 4 << 3;
    QTest::newRow("5 on 1 window grow to 6") << 1 << 5 << 6 << 5;
    // 64 windows is the largest split, so the last 6 of the 70 channels are not played.
    QTest::newRow("70 on 64 windows play 64") << 64 << 70 << 64 << 64;
    QTest::newRow("7 on 4 windows grow to 8") << 4 << 7 << 8 << 7;
    QTest::newRow("8 on 4 windows grow to 8") << 4 << 8 << 8 << 8;
    QTest::newRow("9 on 4 windows grow to 9") << 4 << 9 << 9 << 9;
    QTest::newRow("6 on 1 window grow to 6") << 1 << 6 << 6 << 6;
}

// A dropped group fills the idle windows from the drop on, as sub streams
// once the split is above four windows.
void tst_RealTimeScreen::groupDropFillsAndGrows()
{
    QFETCH(int, count);
    QFETCH(int, channels);
    QFETCH(int, grownTo);
    QFETCH(int, played);
    QList<QPair<int, int>> list;
    for (int way = 1; way <= channels; ++way)
        list << qMakePair(way <= 64 ? int(HallRecorder) : int(GateCamera), way <= 64 ? way : way - 64);
    addGroup(7, list);
    m_grid->setScreenNum(count);
    QSignalSpy changed(m_grid, &RealTimeScreen::signalScreenNumChanged);
    // A group is dragged with its id alone; device, channel and kind are 0.
    QVERIFY(dropText(m_grid->getSingleScreen(1), dragText(7, 0, 0, 0)));

    QCOMPARE(m_grid->getScreenNum(), grownTo);
    // The signal is expected even where the count stays, as with 3 channels on 4 windows. The last
    // one carries the count reached: 16 for 12 channels, whereas setScreenNum(12) on its own
    // reports 12.
    QVERIFY(!changed.isEmpty());
    QCOMPARE(changed.last().first().toInt(), grownTo);
    const auto started = LogicMdlTest::commandLog(LM_REALPLAY_START);
    QCOMPARE(started.size(), played);
    for (int i = 0; i < played; ++i) {
        QCOMPARE(started.at(i).record.nArg4, m_grid->getSingleScreen(i + 1)->getWinId());
        // Window i + 1 gets channel i + 1, which the command counts from 0, so the channel sent
        // equals i. The played rows stay within the recorder's 64 channels.
        QCOMPARE(started.at(i).record.nArg2, i);
        QCOMPARE(started.at(i).record.nArg1, grownTo > 4 ? 1 : 0);
        QCOMPARE(m_grid->getSingleScreen(i + 1)->getPlayData().nGroupId, 7);
    }
}

void tst_RealTimeScreen::groupDropSkipsPlayingWindows()
{
    // The busy window lies between idle ones, so the group has to step over it: its three channels
    // go to windows 1, 3 and 4.
    const int handle2 = playWindow(2, GateCamera, 1);
    QVERIFY(pumpUntilPlaying({2}));
    addGroup(8, {{HallRecorder, 1}, {HallRecorder, 2}, {HallRecorder, 3}});
    LogicMdlTest::clearCommandLog();
    dropText(m_grid->getSingleScreen(1), dragText(8, 0, 0, 0));
    // Three channels and one busy window just fit into four, so the split does not grow.
    QCOMPARE(m_grid->getScreenNum(), 4);
    QVERIFY(liveCommandsOf(handle2).isEmpty());
    QCOMPARE(m_grid->getSingleScreen(1)->getPlayData().nWayNum, 1);
    QCOMPARE(m_grid->getSingleScreen(3)->getPlayData().nWayNum, 2);
    QCOMPARE(m_grid->getSingleScreen(4)->getPlayData().nWayNum, 3);
}

// The device drops off: its windows close but stay registered, another
// device's window plays on; its re-login reopens them in the same windows.
void tst_RealTimeScreen::offlineClosesAndReloginReopens()
{
    const int h1 = playWindow(1, HallRecorder, 1);
    const int h2 = playWindow(2, HallRecorder, 2);
    const int h3 = playWindow(3, GateCamera, 1);
    QVERIFY(pumpUntilPlaying({1, 2, 3}));
    LogicMdlTest::clearCommandLog();

    QVERIFY(LogicMdlTest::setDeviceOnline(QStringLiteral("21"), false));
    // When window 2 is seen idle, window 1 has to be idle too: the windows of a device are closed
    // together.
    QVERIFY(f.pumpUntil([this] { return m_grid->getSingleScreen(2)->getPlayState() == SingleScreen::Idle; }));
    QCOMPARE(m_grid->getSingleScreen(1)->getPlayState(), int(SingleScreen::Idle));
    QCOMPARE(m_grid->getSingleScreen(3)->getPlayState(), int(SingleScreen::Playing));
    QCOMPARE(liveCommandsOf(h1), QStringList{"stop 21/1 main"});
    QCOMPARE(liveCommandsOf(h2), QStringList{"stop 21/2 main"});
    QVERIFY(liveCommandsOf(h3).isEmpty());
    // The two closed streams stay registered beside the camera's running one. This is what the
    // login below uses to reopen them.
    QCOMPARE(LiveScreenManager::instance()->streams().size(), 3);

    QVERIFY(LogicMdlTest::setDeviceOnline(QStringLiteral("21"), true));
    QVERIFY(f.login(hallRecorder()));
    // The new start uses the old handle, so the picture returns to the window it was in.
    QCOMPARE(liveCommandsOf(h1), (QStringList{"stop 21/1 main", "start 21/1 main"}));
    QCOMPARE(liveCommandsOf(h2), (QStringList{"stop 21/2 main", "start 21/2 main"}));
    QVERIFY(pumpUntilPlaying({1, 2}));
    QTRY_VERIFY(LogicMdlTest::paintedHandles().contains(h1));
}

void tst_RealTimeScreen::logoutClosesAndForgets()
{
    const int h1 = playWindow(1, GateCamera, 2);
    QVERIFY(pumpUntilPlaying({1}));
    // A logout, unlike a lost connection, also removes the device's streams from the registry, so
    // the next login finds nothing to reopen.
    CCommon::instance()->LogoutDevice(GateCamera, 1);
    QVERIFY(f.pumpUntil([this] { return m_grid->getSingleScreen(1)->getPlayState() == SingleScreen::Idle; }));
    QVERIFY(LiveScreenManager::instance()->streams().isEmpty());
    LogicMdlTest::clearCommandLog();
    QVERIFY(f.login(gateCamera()));
    QVERIFY(liveCommandsOf(h1).isEmpty());
}

// Closing one of two windows that show a recorded stream leaves the
// recording running; closing the last one stops it.
void tst_RealTimeScreen::recordingStopsWithItsLastWindow()
{
    // Both windows show the same channel, so a single recording marks both of them.
    playWindow(1, HallRecorder, 6);
    playWindow(2, HallRecorder, 6);
    QVERIFY(pumpUntilPlaying({1, 2}));
    QCOMPARE(CCommon::instance()->StartLocalRecord(6, 0, HallRecorder, f.path(QStringLiteral("video")), 0, 0), 0);
    QVERIFY(f.pumpUntil([this] {
        return m_grid->getSingleScreen(1)->isRecording() && m_grid->getSingleScreen(2)->isRecording();
    }));
    m_grid->stopWnd(1, false);
    // Window 2 still shows the channel, so closing window 1 must not end the recording.
    QVERIFY(LogicMdlTest::commandLog(LM_LOCALREC_STOP).isEmpty());
    m_grid->stopWnd(2, false);
    const auto stops = LogicMdlTest::commandLog(LM_LOCALREC_STOP);
    QCOMPARE(stops.size(), 1);
    // Channel 6, counted from 0 as in the start commands.
    QCOMPARE(stops.first().record.nArg1, 5);
    QCOMPARE(stops.first().flag, 1);
}

void tst_RealTimeScreen::talkbackFlagsFollowTheAnswers()
{
    playWindow(1, GateCamera, 1);
    playWindow(2, GateCamera, 1);
    // Another channel of the same device, to show that talkback marks windows by channel and not
    // by device.
    playWindow(3, GateCamera, 2);
    QVERIFY(pumpUntilPlaying({1, 2, 3}));
    CCommon *c = CCommon::instance();
    QCOMPARE(c->StartTalk(GateCamera, 1, 1), 0);
    // StartTalk() returning 0 means only that the request went out; the flags are set when the
    // answer arrives.
    QVERIFY(f.pumpUntil([this] { return m_grid->isTalkbackOn(); }));
    QVERIFY(m_grid->getSingleScreen(1)->isTalking());
    QVERIFY(m_grid->getSingleScreen(2)->isTalking());
    QVERIFY(!m_grid->getSingleScreen(3)->isTalking());
    QVERIFY(m_grid->ctrlBar()->isTalkOn());
    QMap<int, E_CHANNEL_STATE> states;
    m_grid->getPlayState(GateCamera, 1, states);
    QCOMPARE(states.value(0), CHANNEL_STATE_TALKBACK);

    c->StopTalk(GateCamera, 1);
    QVERIFY(f.pumpUntil([this] { return !m_grid->isTalkbackOn(); }));
    QVERIFY(!m_grid->getSingleScreen(1)->isTalking());
    QVERIFY(!m_grid->ctrlBar()->isTalkOn());

    // A refused start clears the windows' flags and leaves the bar alone.
    m_grid->ctrlBar()->setTalkOn(true);
    // The bar was switched on by hand just before, so a refusal that changed it would be visible.
    LogicMdlTest::scriptResult(LM_TALK_START, QStringLiteral("22"), LogicMdlTest::ErrUnsupported);
    c->StartTalk(GateCamera, 1, 1);
    // Emptied so that the wait is for the notice of the refusal and not satisfied by that of the
    // accepted start above.
    f.seen.clear();
    QVERIFY(f.waitNotice(LM_TALK_START));
    QVERIFY(!m_grid->isTalkbackOn());
    QVERIFY(m_grid->ctrlBar()->isTalkOn());
}

void tst_RealTimeScreen::noticeOfAnotherHandleChangesNothing()
{
    playWindow(1, HallRecorder, 1);
    SingleScreen *w = m_grid->getSingleScreen(1);
    auto *notice = new DEVICENOTICE;
    notice->AddRef();
    notice->nKind = LM_REALPLAY_START;
    notice->nResult = 1;
    // Kind and device match the start that is under way, so the handle alone tells the grid that
    // the notice is not for this window.
    notice->nWindow = w->getWinId() + 99991;
    notice->strDevId = QStringLiteral("21");
    // A new notice starts with no references, so the first AddRef() brings the count to 1.
    QCOMPARE(notice->refCount(), 1);
    notice->AddRef();
    CCommon::instance()->EmitOwnNotice(notice);
    // The real answer has not been pumped yet. A change of state here could therefore come only
    // from the foreign notice.
    QCOMPARE(w->getPlayState(), int(SingleScreen::Opening));
    // The grid gave back the reference it took.
    QCOMPARE(notice->refCount(), 2);
    notice->Release();
}

// Above four windows a tour's main-stream binding plays as a sub stream; the
// tour compares with what the grid opens and leaves the stream alone.
void tst_RealTimeScreen::tourKeepsAStreamTheGridOpenedAsSub()
{
    m_grid->setScreenNum(9);
    SingleScreen *w = m_grid->getSingleScreen(1);
    ChannelBindDBInfo bind;
    bind.wndIndex = 1;
    bind.deviceId = HallRecorder;
    bind.waynum = 4;
    // The binding asks for the main stream, but with nine windows the grid opens the sub stream.
    bind.frameType = 0;
    bind.playTime = 0;
    w->setPollingList({bind});
    w->RunPlanView();
    QVERIFY(pumpUntilPlaying({1}));
    // Two further rounds find the channel already playing. Comparing the binding's 0 with the sub
    // stream in use would see a difference and restart the stream each time; the single start
    // below shows that this does not happen.
    w->RunPlanView();
    w->RunPlanView();
    QCOMPARE(liveCommandsOf(w->getWinId()), QStringList{"start 21/4 sub"});
}

// The test class is declared in a source file, not in a header, so the output of moc has to be
// included here, after the class.
TAVREX_TEST_MAIN(tst_RealTimeScreen)
#include "tst_realtimescreen.moc"
