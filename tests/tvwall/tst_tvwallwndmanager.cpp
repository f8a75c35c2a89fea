// The decoder window grid: split rounding and placement, the layout and the
// tiles' source lists, selection, full screen on the decoder, and saving the
// grid as a plan view.

#include "CCommon.h"
#include "ChannelBindDBInfo.h"
#include "DecoderBlocks.h"
#include "DecoderFixture.h"
#include "NVD_SPLIT_BLOCK.h"
#include "PlanViewDatabase.h"
#include "PlanViewScreenDBInfo.h"
#include "TvwallSingleWnd.h"
#include "TvwallWndManager.h"
#include "TestMain.h"

#include <QGridLayout>
#include <QSignalSpy>
#include <QtTest>

#include <algorithm>
#include <cstring>
#include <memory>

namespace {

// The deleter is a plain function pointer, so the captureless lambda converts to it and blocks of
// different types share one form of owner. Callers count on a zero-filled block: addSource appends
// at whatever nCount holds, and clearingSources leaves windows[0].nWindowId unset and takes it to
// be 0.
template <class T>
std::unique_ptr<T, void (*)(T *)> block()
{
    return {DecoderBlocks::newBlock<T>(), [](T *b) { DecoderBlocks::wipeAndFree(b); }};
}

// Appends at nCount and then raises it, so the order of calls is the order of sources in the
// window. Nothing here checks lengths: the address has to fit szAddress and the list must have
// room. The dwell of 20 seconds is what savedAsPlanView later reads back as playTime.
void addSource(DecoderWindowRecord &w, const char *address, int port, int channel, int stream = 0)
{
    DecoderSourceRecord &r = w.sources.sources[w.sources.nCount++];
    std::strcpy(r.szAddress, address);
    r.nPort = port;
    r.nChannel = channel;
    r.nStreamType = stream;
    r.nDwellSecs = 20;
}

} // namespace

// Qt Test runs init and cleanup around each test slot, and once per row where a _data slot
// supplies rows. The single fixture member is therefore started and stopped again for each of
// them.
class tst_TvwallWndManager : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void splitRounding_data();
    void splitRounding();
    void layoutFillsTheTiles();
    void tilesBuildALayout();
    void clearingSources();
    void replacedLayoutsAndClearedTilesKeepNothingBehind();
    void pressSelectsATile();
    void doubleClickSwitchesFullScreen_data();
    void doubleClickSwitchesFullScreen();
    void savedAsPlanView();

private:
    DecoderFixture f;
};

void tst_TvwallWndManager::init()
{
    // The log is cleared after the start, so commands recorded while the fixture comes up cannot
    // shift the log positions that the double click test reads.
    f.start();
    LogicMdlTest::clearCommandLog();
}

void tst_TvwallWndManager::cleanup()
{
    f.stop();
}

void tst_TvwallWndManager::splitRounding_data()
{
    QTest::addColumn<int>("requested");
    QTest::addColumn<int>("windows");
    QTest::addColumn<int>("side");
    QTest::addColumn<int>("bigSpan");
    QTest::newRow("1") << 1 << 1 << 1 << 1;
    QTest::newRow("3 gives 4") << 3 << 4 << 2 << 1;
    // Six windows fill a 3 by 3 grid: one tile covers 2x2 = 4 cells and five single tiles cover
    // the other 5.
    QTest::newRow("5 gives 6 with one 2x2") << 5 << 6 << 3 << 2;
    // Eight windows work the same way on 4 by 4: 3x3 = 9 cells for the big tile and 7 single ones
    // make 16.
    QTest::newRow("7 gives 8 with one 3x3") << 7 << 8 << 4 << 3;
    QTest::newRow("9") << 9 << 9 << 3 << 1;
    QTest::newRow("10 gives 16") << 10 << 16 << 4 << 1;
    QTest::newRow("26 gives 36") << 26 << 36 << 6 << 1;
    QTest::newRow("49") << 49 << 49 << 7 << 1;
    // Requests above the largest split are capped at 64 rather than refused.
    QTest::newRow("200 gives 64") << 200 << 64 << 8 << 1;
}

void tst_TvwallWndManager::splitRounding()
{
    QFETCH(int, requested);
    QFETCH(int, windows);
    QFETCH(int, side);
    QFETCH(int, bigSpan);
    TvwallWndManager grid;
    grid.resize(400, 400);
    grid.show();
    grid.setWindowCount(requested);
    QCOMPARE(grid.windowCount(), windows);
    QCOMPARE(grid.tileCount(), windows);
    QCOMPARE(grid.rows(), side);
    auto *layout = grid.findChild<QGridLayout *>();
    int row = 0, column = 0, rowSpan = 0, columnSpan = 0;
    // Tiles are numbered from 1, and tile 1 is the one that takes the big span in uneven splits.
    layout->getItemPosition(layout->indexOf(grid.tile(1)), &row, &column, &rowSpan, &columnSpan);
    QCOMPARE(rowSpan, bigSpan);
    QCOMPARE(columnSpan, bigSpan);
    // The last tile sits in the bottom right corner.
    layout->getItemPosition(layout->indexOf(grid.tile(windows)), &row, &column, &rowSpan, &columnSpan);
    QCOMPARE(row, side - 1);
    QCOMPARE(column, side - 1);
    // A count of 0 is ignored and the current split stays.
    grid.setWindowCount(0);
    QCOMPARE(grid.windowCount(), windows);
}

// Windows 0 to 3 and one free window (1024) give four tiles; the free
// window's sources go to no tile; every source of a window reaches its tile.
void tst_TvwallWndManager::layoutFillsTheTiles()
{
    TvwallWndManager grid;
    grid.selectWindow(3);
    grid.setWindowCount(16);
    // Selects a tile that the coming four-tile layout will not have, so the selection has to fall
    // back to 1.
    grid.selectWindow(9);
    auto layout = block<DecoderScreenLayout>();
    layout->nWindowCount = 5;
    for (int i = 0; i < 4; ++i)
        layout->windows[i].nWindowId = i;
    // The layout counts five windows, but this id is outside the split, so it must not push the
    // grid up to the six-window split.
    layout->windows[4].nWindowId = 1024;
    addSource(layout->windows[1], "127.0.0.64", 8000, 0, 1);
    addSource(layout->windows[1], "127.0.0.64", 8000, 1);
    addSource(layout->windows[4], "127.0.0.65", 8000, 3);
    grid.setScreenLayout(*layout);
    QCOMPARE(grid.tileCount(), 4);
    QCOMPARE(grid.windowCount(), 4);
    QCOMPARE(grid.selectedIndex(), 1);
    // The input never set this mark; the grid derives it from the window id in the copy it keeps.
    QCOMPARE(grid.screenLayout()->windows[4].nFreeMark, 1);
    QCOMPARE(grid.tile(2)->text(), QStringLiteral("binded 2 video sources"));
    // Layout ids count from 0 and tiles from 1, so id 1 is tile 2. Its first source is the one
    // added with stream 1, which shows that the order is kept.
    QCOMPARE(grid.windowBind(2)->sources[0].nStreamType, 1);
    QCOMPARE(grid.windowBind(2)->nWindowNo, 2);
    for (int i : {1, 3, 4}) {
        QCOMPARE(grid.windowBind(i)->nSourceCount, 0);
        QVERIFY(grid.tile(i)->text().isEmpty());
    }
    // Numbers outside 1 to tileCount give a null pointer, so callers have to test the result.
    QVERIFY(!grid.windowBind(5));
    QVERIFY(!grid.windowBind(0));
}

void tst_TvwallWndManager::tilesBuildALayout()
{
    TvwallWndManager grid;
    grid.setWindowCount(4);
    auto one = block<DecoderWndBindInfo>();
    one->nWindowNo = 3;
    one->nSourceCount = 1;
    std::strcpy(one->sources[0].szAddress, "127.0.0.64");
    one->sources[0].nPort = 8000;
    one->sources[0].nStreamType = 1;
    one->sources[0].nDwellSecs = 20;
    QVERIFY(grid.addWindowSource(*one));
    // The free window's number has no tile, so the same source is refused here instead of landing
    // in some other tile.
    one->nWindowNo = 1024;
    QVERIFY(!grid.addWindowSource(*one));

    auto out = block<DecoderScreenLayout>();
    grid.fillScreenLayout(out.get());
    QCOMPARE(out->nKind, 0);
    QCOMPARE(out->nWindowCount, 4);
    // The one-based tile 3 comes out as entry 2 with the zero-based id 2.
    QCOMPARE(out->windows[2].nWindowId, 2);
    QCOMPARE(out->windows[2].sources.nCount, 1);
    QCOMPARE(out->windows[2].sources.sources[0].nStreamType, 1);
    // Tiles that never held a source keep their own place.
    QCOMPARE(out->windows[3].nWindowId, 3);
    QCOMPARE(out->windows[3].sources.nCount, 0);

    // A free window's list reaches its own layout window only.
    grid.setScreenLayout(*out);
    // Window 2 had no sources in the stored layout, so a count of 1 and channel 6 can only come
    // from this update.
    one->nWindowNo = 2;
    one->sources[0].nChannel = 6;
    grid.updateLayoutSources(*one);
    QCOMPARE(grid.screenLayout()->windows[1].sources.nCount, 1);
    QCOMPARE(grid.screenLayout()->windows[1].sources.sources[0].nChannel, 6);
    // No window in the layout has this number; the update must neither add an entry nor change the
    // count.
    one->nWindowNo = 40;
    grid.updateLayoutSources(*one);
    QCOMPARE(grid.screenLayout()->nWindowCount, 4);
}

void tst_TvwallWndManager::clearingSources()
{
    TvwallWndManager grid;
    auto layout = block<DecoderScreenLayout>();
    layout->nWindowCount = 2;
    layout->windows[1].nWindowId = 1;
    addSource(layout->windows[0], "127.0.0.64", 8000, 0);
    addSource(layout->windows[1], "127.0.0.64", 8000, 1);
    grid.setScreenLayout(*layout);
    // Clearing works on two copies at once, the tile's binding and the stored layout. If only one
    // were emptied, the sources would still be there for whoever reads the other.
    grid.clearWindowSources(2);
    QCOMPARE(grid.windowBind(2)->nSourceCount, 0);
    QCOMPARE(grid.screenLayout()->windows[1].sources.nCount, 0);
    QCOMPARE(grid.windowBind(1)->nSourceCount, 1);
    // Window 0 stands for all tiles, so the source still held by tile 1 goes as well.
    grid.clearWindowSources(0);
    QCOMPARE(grid.windowBind(1)->nSourceCount, 0);
    QCOMPARE(grid.screenLayout()->windows[0].sources.nCount, 0);
}

void tst_TvwallWndManager::pressSelectsATile()
{
    TvwallWndManager grid;
    grid.resize(200, 200);
    grid.setWindowCount(4);
    grid.show();
    // Tile geometry is only settled once the window is laid out and shown, and the press position
    // below is computed from it.
    QVERIFY(QTest::qWaitForWindowExposed(&grid));
    QSignalSpy selected(&grid, &TvwallWndManager::signalSelectedChanged);
    QSignalSpy reset(&grid, &TvwallWndManager::signalResetSelFreeWindow);
    const QPoint inTile2 = grid.tile(2)->geometry().center();
    QCOMPARE(grid.windowIndexAt(inTile2), 2);
    QCOMPARE(grid.windowIndexAt(QPoint(-5, -5)), -1);
    // The press goes to the grid itself, not to the tile, so the grid has to find the tile from
    // the position through its own hit test.
    QTest::mousePress(&grid, Qt::LeftButton, {}, inTile2);
    QCOMPARE(grid.selectedIndex(), 2);
    QVERIFY(grid.isSelectionVisible());
    // The frame reaches one pixel further left and up than the tile, while the right and bottom
    // edges stay. A tile at (100, 0) of 100 by 100 would give a frame at (99, -1) of 101 by 101.
    QCOMPARE(grid.selectionFrame(), grid.tile(2)->geometry().adjusted(-1, -1, 0, 0));
    QCOMPARE(selected.count(), 1);
    QCOMPARE(reset.count(), 1);
    grid.setSelectedAlarmWindow(true);
    QVERIFY(grid.tile(2)->isAlarmWindowShown());
}

// On a TV-wall master a double click sends nothing; on other decoders the
// first sends a full screen of that window, the second the split again.
void tst_TvwallWndManager::doubleClickSwitchesFullScreen_data()
{
    QTest::addColumn<int>("decoder");
    QTest::addColumn<bool>("sends");
    QTest::newRow("master") << int(DecoderMaster) << false;
    QTest::newRow("stand-alone") << int(StandAloneDecoder) << true;
}

void tst_TvwallWndManager::doubleClickSwitchesFullScreen()
{
    QFETCH(int, decoder);
    QFETCH(bool, sends);
    TvwallWndManager grid;
    grid.resize(200, 200);
    grid.setDecoderId(decoder);
    grid.setWindowCount(4);
    grid.show();
    QTest::mouseDClick(grid.tile(3), Qt::LeftButton);
    if (!sends) {
        QVERIFY(LogicMdlTest::commandLog(LM_DECODER_SET_SPLIT).isEmpty());
        QVERIFY(!grid.fullScreenTile());
        return;
    }
    QCOMPARE(grid.fullScreenTile(), grid.tile(3));
    QCOMPARE(grid.selectedIndex(), 3);
    // isHidden reports an explicit hide, so this shows that the grid itself hid the other tiles,
    // whatever the state of the window around them.
    QVERIFY(grid.tile(1)->isHidden());
    QTest::mouseDClick(grid.tile(3), Qt::LeftButton);
    QVERIFY(!grid.fullScreenTile());
    QVERIFY(!grid.tile(1)->isHidden());
    const auto log = LogicMdlTest::commandLog(LM_DECODER_SET_SPLIT);
    QCOMPARE(log.size(), 2);
    NVD_SPLIT_BLOCK full, split;
    // The command's attachment is raw bytes; copying them into a local block avoids reading a
    // struct through a pointer that may not be aligned for it.
    std::memcpy(&full, log.at(0).attachment.constData(), sizeof full);
    std::memcpy(&split, log.at(1).attachment.constData(), sizeof split);
    QCOMPARE(full.nSplitCode, 1);
    // The decoder counts windows from 0, so tile 3 is sent as 2. The decoder's id travels apart
    // from the block, as decimal text in the record.
    QCOMPARE(full.nFullScreenWindow, 2);
    QCOMPARE(split.nSplitCode, 2);
    QCOMPARE(QByteArray(log.at(0).record.szText1), QByteArray::number(decoder));
}

// Sources of managed devices become channel bindings; others are skipped.
void tst_TvwallWndManager::savedAsPlanView()
{
    {
        // The tables must exist before the grid saves into them. The inner scope closes and
        // destroys this connection before the grid does its own work.
        PlanViewDatabase tables;
        tables.openDatabase();
        tables.createTables();
        tables.close();
    }
    TvwallWndManager grid;
    QSignalSpy added(CCommon::instance(), &CCommon::addNewViewSuccessSignal);
    auto layout = block<DecoderScreenLayout>();
    layout->nWindowCount = 4;
    for (int i = 0; i < 4; ++i)
        layout->windows[i].nWindowId = i;
    addSource(layout->windows[1], "127.0.0.64", 8000, 2, 1);
    // This address belongs to no managed device, so the save still succeeds but leaves the source
    // out, and one binding remains of two.
    addSource(layout->windows[1], "127.0.0.99", 8000, 0);
    grid.setScreenLayout(*layout);
    const int id = grid.saveAsPlanView(5, 7, QStringLiteral("Hall wall"));
    QVERIFY(id > 0);
    QCOMPARE(added.count(), 1);
    QCOMPARE(added.first().first().toInt(), id);

    PlanViewDatabase store;
    store.openDatabase();
    PlanViewDBInfo view;
    store.getPlanView(view, id);
    QCOMPARE(view.name, QStringLiteral("Hall wall"));
    QCOMPARE(view.wndNum, 4);
    QCOMPARE(view.tvSN, 5);
    PlanViewScreenDBInfo screen;
    store.getPlanViewTvScreen(screen, id, 5, 7);
    QCOMPARE(screen.row, 2);
    QCOMPARE(screen.col, 2);
    QList<ChannelBindDBInfo> binds;
    store.getChannelBinds(id, binds);
    QCOMPARE(binds.size(), 1);
    QCOMPARE(binds.first().deviceId, int(PtzCamera));
    // Both numbers move from zero-based to one-based: layout window 1 is stored as wndIndex 2 and
    // channel 2 as waynum 3. Stream type and dwell time are stored unchanged.
    QCOMPARE(binds.first().wndIndex, 2);
    QCOMPARE(binds.first().waynum, 3);
    QCOMPARE(binds.first().frameType, 1);
    QCOMPARE(binds.first().playTime, 20);
    QCOMPARE(binds.first().groupid, int(CameraGroup));
    store.close();
    // The next plan view takes the next id.
    QCOMPARE(grid.saveAsPlanView(5, 7, QStringLiteral("again")), id + 1);
}

// A layout of fewer windows than the one before, and a tile cleared after it
// held sources, keep none of the old sources (and their passwords) behind.
void tst_TvwallWndManager::replacedLayoutsAndClearedTilesKeepNothingBehind()
{
    TvwallWndManager grid;
    auto five = block<DecoderScreenLayout>();
    five->nWindowCount = 5;
    for (int i = 0; i < 5; ++i) {
        five->windows[i].nWindowId = i;
        for (int c = 0; c < 3; ++c)
            addSource(five->windows[i], "127.0.0.64", 8000, c);
    }
    grid.setScreenLayout(*five);
    QCOMPARE(grid.windowBind(1)->nSourceCount, 3);
    auto two = block<DecoderScreenLayout>();
    two->nWindowCount = 2;
    two->windows[0].nWindowId = 0;
    two->windows[1].nWindowId = 1;
    addSource(two->windows[1], "127.0.0.65", 8000, 0);
    grid.setScreenLayout(*two);

    const DecoderScreenLayout *kept = grid.screenLayout();
    // Compares the whole block, not just the counted entries, so old bytes beyond nWindowCount or
    // nCount would make it fail too.
    QCOMPARE(std::memcmp(kept, two.get(), sizeof *kept), 0);
    for (int i = 1; i <= grid.tileCount(); ++i) {
        const DecoderWndBindInfo *bind = grid.windowBind(i);
        const int expected = i == 2 ? 1 : 0;
        QCOMPARE(bind->nSourceCount, expected);
        // Points at the first unused source slot: slot 1 for tile 2, slot 0 for the others. From
        // there to the end of the struct each byte has to be zero, since a lowered count alone
        // would leave old records readable.
        const auto *bytes = reinterpret_cast<const char *>(&bind->sources[expected]);
        const size_t rest = sizeof(DecoderWndBindInfo) - size_t(bytes - reinterpret_cast<const char *>(bind));
        QVERIFY2(std::all_of(bytes, bytes + rest, [](char c) { return c == 0; }), qPrintable(QString::number(i)));
    }
}

// The test class is declared in this source file, so its moc output has to be included here, after
// the class definition.
TAVREX_TEST_MAIN(tst_TvwallWndManager)
#include "tst_tvwallwndmanager.moc"
