// The layout editor of the TV-wall wizard: drops from the decoder tree onto
// cells and their refusals, splits, clearing, the context menu, the check of
// reloaded bindings, joining and splitting screens apart, and what the layout
// hands to the store.

#include "DEVICENOTICE.h"
#include "LogicMdlTestControl.h"
#include "StoreText.h"
#include "TvWallConfigFixture.h"
#include "WizardDriver.h"
#include "TestMain.h"

#include <QComboBox>
#include <QContextMenuEvent>
#include <QMenu>
#include <QMimeData>
#include <QtTest>

#include <memory>

// Drives the layout editor through a shown window: each test opens the wizard with the driver,
// drops outputs or presses buttons, and then compares three views of the result, namely the cell
// texts, the messages the fixture collected and the edited lists of TvWallManage. Qt Test calls
// init and cleanup around each test function and each data row, so fixture, window, tab and driver
// are new for each. Tests that need a stored wall insert its rows, reload TvWallManage and emit
// signalTvWallEnable before they open the wizard. The cells and the edited list can disagree on
// purpose, so many tests check both.
class tst_TvWallLayout : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void drops_data();
    void drops();
    void foreignDataIsRefusedOnDrop_data();
    void foreignDataIsRefusedOnDrop();
    void outputOfAStoredWall();
    void clearUnbindsEverything();
    void splitsKeepBindingsOfRemainingCells();
    void contextMenuOnTheSelectedCellOnly();
    void reloadedBindingIsChecked();
    void jointRefusals();
    void jointAndUnjoint();
    void layoutOfThreeColumns();
    void screenAnswersOfTheDecoderAreLeftAlone();
    void changedDecoderUnbindsItsCells();

private:
    // Stores wall 1 "Lobby" on the master, outputs 1 to 4 on a 2 x 2 grid.
    void storeWall(const QString &output4 = QStringLiteral("OUT-4"));

    TvWallConfigFixture m_fixture;
    // Owns the tab through the parent link, so resetting it deletes the tab as well.
    std::unique_ptr<QWidget> m_window;
    // Not owned; valid only between init and cleanup.
    TvWallCfg *m_tab = nullptr;
    // Works on m_tab, so it is released before the window that owns the tab.
    std::unique_ptr<WizardDriver> m_driver;
};

void tst_TvWallLayout::init()
{
    // The fixture is started before the tab is built and stopped after the tab is gone, so the tab
    // lives entirely within its run.
    m_fixture.start();
    m_window = std::make_unique<QWidget>();
    m_window->resize(1300, 760);
    m_tab = new TvWallCfg(m_window.get());
    m_tab->setGeometry(m_window->rect());
    m_driver = std::make_unique<WizardDriver>(m_tab);
    m_window->show();
    // Waits until the native window is on screen, since one test sends mouse clicks to that
    // window. A failure in init makes Qt Test skip the test function itself.
    QVERIFY(QTest::qWaitForWindowExposed(m_window.get()));
}

void tst_TvWallLayout::cleanup()
{
    // The order matters: the driver refers to the tab, the window deletes the tab, and the fixture
    // goes last.
    m_driver.reset();
    m_window.reset();
    m_fixture.stop();
}

// Output 4 can be replaced by an identifier the master does not have, which gives a stored wall
// with one lost output.
void tst_TvWallLayout::storeWall(const QString &output4)
{
    TvWallConfigFixture::exec(QStringLiteral("insert into tvwall values(1,'Lobby',4,2,2,1,'',30)"));
    for (int n = 1; n <= 4; ++n) {
        const QString output = n == 4 ? output4 : QStringLiteral("OUT-%1").arg(n);
        // QString::arg replaces all places of the lowest marker at once, so %1 sets n in three
        // columns. Cells count row by row from 1: n = 3 gives row (3 - 1) / 2 = 1 and column (3 -
        // 1) % 2 = 0.
        TvWallConfigFixture::exec(QStringLiteral("insert into decoding values(%1,1,30,0,'%2',0,%1,%3,%4,'%1')")
                                      .arg(n).arg(output).arg((n - 1) / 2).arg((n - 1) % 2));
    }
    // The rows must exist before loadData reads them, and the signal follows so that its receivers
    // find the loaded wall.
    TvWallManage::instance()->loadData();
    emit CCommon::instance()->signalTvWallEnable();
}

// An empty first list means no earlier drop, an empty output means the decoder item itself is
// dragged, and an empty message means the drop is accepted.
void tst_TvWallLayout::drops_data()
{
    QTest::addColumn<QStringList>("first");      // decoder, output, cell of an earlier drop
    QTest::addColumn<QStringList>("drop");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("cellText");
    QTest::newRow("master output") << QStringList() << QStringList{"Hall", "Output 3", "3"} << "" << "Output 3";
    QTest::newRow("decoder item") << QStringList() << QStringList{"Hall", "", "1"} << "invalid operator!"
                                  << "Unbound Decoder";
    QTest::newRow("another decoder") << QStringList{"Hall", "Output 1", "1"} << QStringList{"Gate", "Gate_1", "2"}
                                     << "Diffrent nvd master!" << "Unbound Decoder";
    // An output may sit on one cell only. The next row is the exception: dropping it again on the
    // cell that already has it passes silently.
    QTest::newRow("output bound elsewhere") << QStringList{"Hall", "Output 1", "1"}
                                            << QStringList{"Hall", "Output 1", "2"} << "Repeat bind!"
                                            << "Unbound Decoder";
    QTest::newRow("output again on its cell") << QStringList{"Hall", "Output 1", "1"}
                                              << QStringList{"Hall", "Output 1", "1"} << "" << "Output 1";
    QTest::newRow("stand-alone output") << QStringList() << QStringList{"Gate", "Gate_3", "4"} << "" << "Gate/3";
}

void tst_TvWallLayout::drops()
{
    QFETCH(QStringList, first);
    QFETCH(QStringList, drop);
    QFETCH(QString, message);
    QFETCH(QString, cellText);
    WizardDriver &d = *m_driver;
    QVERIFY(d.openNew());
    if (!first.isEmpty())
        QVERIFY(d.bind(first.at(0), first.at(1), first.at(2).toInt()));
    // The earlier drop must be silent, so that the messages compared below come from the tested
    // drop alone.
    QVERIFY(m_fixture.messages.isEmpty());
    const int n = drop.at(2).toInt();
    // The result is true for refused drops too; it says that the drag was carried out, not that
    // the cell took it. Refusal shows in the message and the cell text.
    QVERIFY(d.bind(drop.at(0), drop.at(1), n));
    QCOMPARE(m_fixture.messages, message.isEmpty() ? QStringList() : QStringList{message});
    QCOMPARE(d.cellText(n), cellText);
    QList<DecodingDBInfo> edited;
    TvWallManage::instance()->getCurrentDecodingList(edited);
    if (drop.at(1) == QLatin1String("Output 3")) {
        // The binding of cell 3 of wall 1 (the new wall's id), in row 1, column 0.
        QCOMPARE(edited.size(), 1);
        const DecodingDBInfo &b = edited.first();
        QCOMPARE(b.tvSN, 1);
        QCOMPARE(b.deviceid, int(Master));
        QCOMPARE(b.screen, 3);
        QCOMPARE(storeText(b.decodeid), QStringLiteral("OUT-3"));
        QCOMPARE(b.row, 1);
        QCOMPARE(b.col, 0);
        QCOMPARE(d.editor()->master(), int(Master));
    }
    if (drop.at(1) == QLatin1String("Gate_3")) {
        QCOMPARE(edited.size(), 1);
        // The channel counts from 0 while the label counts from 1, so Gate_3 is stored as channel
        // 2.
        QCOMPARE(edited.first().channel, 2);
        QCOMPARE(TvWallManage::instance()->getModifyFlag(), 1);
    }
    // A refused drop leaves the edited list as it was: empty, or holding just the earlier binding.
    if (!message.isEmpty())
        QCOMPARE(edited.size(), first.isEmpty() ? 0 : 1);
}

// A channel or plan view dragged in is let in, and refused when dropped.
void tst_TvWallLayout::foreignDataIsRefusedOnDrop_data()
{
    QTest::addColumn<QString>("format");
    QTest::newRow("channel") << "Drag-text";
    QTest::newRow("plan view") << "PlanView-text";
}

void tst_TvWallLayout::foreignDataIsRefusedOnDrop()
{
    QFETCH(QString, format);
    QVERIFY(m_driver->openNew());
    TvWallSmallScreen *cell = m_driver->cell(1);
    QMimeData mime;
    mime.setData(format, "000001000012000001" "1");
    // Both events keep only a pointer to the mime data, which therefore has to outlive them. They
    // start out ignored, so the acceptance checked below comes from a handler.
    QDragEnterEvent enter(QPoint(5, 5), Qt::MoveAction, &mime, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(cell, &enter);
    QVERIFY(enter.isAccepted());
    QDropEvent drop(QPoint(5, 5), Qt::MoveAction, &mime, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(cell, &drop);
    QVERIFY(!drop.isAccepted());
    QCOMPARE(m_fixture.messages, QStringList{QStringLiteral("invalid operator!")});
    QVERIFY(!cell->isBound());
}

// One decoder feeds one wall: a new wall cannot take an output of a decoder
// that a stored wall uses; that wall itself, modified, can.
void tst_TvWallLayout::outputOfAStoredWall()
{
    TvWallConfigFixture::exec(QStringLiteral("insert into tvwall values(1,'Lobby',1,1,1,1,'',30)"));
    TvWallConfigFixture::exec(QStringLiteral("insert into decoding values(1,1,30,0,'OUT-1',0,1,0,0,'1')"));
    TvWallManage::instance()->loadData();
    emit CCommon::instance()->signalTvWallEnable();
    QVERIFY(m_driver->openNew());
    QVERIFY(m_driver->bind("Hall", "Output 2", 1));
    QCOMPARE(m_fixture.messages, QStringList{QStringLiteral("Repeat bind!")});
    // Set before cancel so that the answer is ready if the wizard asks for confirmation.
    m_fixture.answer = ZMessageBox::Yes;
    m_driver->cancel();
    QVERIFY(WizardDriver::settle());
    // Drops the refusal from the first half, so that the empty check below speaks for the modified
    // wall only.
    m_fixture.messages.clear();
    QVERIFY(m_driver->openModify("Lobby"));
    // The stored wall is 1 x 1, so cell 2 does not exist until the split to 2 x 2.
    m_driver->steps()->editor()->splitBar()->splitButton(2)->click();
    QVERIFY(m_driver->bind("Hall", "Output 2", 2));
    QVERIFY(m_fixture.messages.isEmpty());
    QCOMPARE(m_driver->cellText(2), QStringLiteral("Output 2"));
}

void tst_TvWallLayout::clearUnbindsEverything()
{
    WizardDriver &d = *m_driver;
    QVERIFY(d.openNew());
    QVERIFY(d.bind("Hall", "Output 1", 1));
    QVERIFY(d.bind("Hall", "Output 2", 4));
    QCOMPARE(TvWallManage::instance()->getModifyFlag(), 0);
    // Binding outputs of the master left the flag at 0, so it is raised by hand; otherwise the
    // last check would pass even if clearing never reset it.
    TvWallManage::instance()->setModifyFlag(1);
    d.editor()->splitBar()->clearButton()->click();
    for (int n = 1; n <= 4; ++n)
        QCOMPARE(d.cellText(n), QStringLiteral("Unbound Decoder"));
    QList<DecodingDBInfo> edited;
    QCOMPARE(TvWallManage::instance()->getCurrentDecodingList(edited), 0);
    TvWallDBInfo wall;
    TvWallManage::instance()->getCurrentTvWall(wall);
    // With no master left, the layout is no longer tied to one decoder.
    QCOMPARE(wall.master, 0);
    QCOMPARE(TvWallManage::instance()->getModifyFlag(), 0);
}

// A larger split keeps the bound cells (at their new places) and discards
// the joins; a smaller one deletes the cells beyond it with their bindings,
// and a binding of a deleted cell is not saved with the wall.
void tst_TvWallLayout::splitsKeepBindingsOfRemainingCells()
{
    WizardDriver &d = *m_driver;
    QVERIFY(d.openNew());
    for (int n = 1; n <= 4; ++n)
        QVERIFY(d.bind("Hall", QStringLiteral("Output %1").arg(n), n));
    d.next();
    d.band(1, 2);
    d.joint();
    QCOMPARE(d.editor()->gridItems().size(), 4);
    d.previous();
    // Cells keep their number and get a new place. In three columns cell 3 moves from row 1,
    // column 0 to row 0, column 2, and cell 4 from row 1, column 1 to (4 - 1) / 3 = 1, (4 - 1) % 3
    // = 0.
    d.editor()->splitBar()->splitButton(3)->click();
    QCOMPARE(d.editor()->screens().size(), 9);
    QVERIFY(d.editor()->gridItems().isEmpty());
    QVERIFY(d.editor()->isChanged());
    QCOMPARE(d.cell(3)->decoding().row, 0);
    QCOMPARE(d.cell(3)->decoding().col, 2);
    QCOMPARE(d.cell(4)->decoding().row, 1);
    QCOMPARE(d.cell(4)->decoding().col, 0);
    QCOMPARE(d.cell(4)->row(), 1);
    QCOMPARE(d.cell(4)->col(), 0);
    QCOMPARE(d.cellText(4), QStringLiteral("Output 4"));
    QCOMPARE(d.cellText(5), QStringLiteral("Unbound Decoder"));
    // Output 4 is still on cell 4 here; without clearing, dropping it on cell 5 would be refused
    // as a repeated binding.
    d.editor()->splitBar()->clearButton()->click();
    QVERIFY(d.bind("Hall", "Output 1", 1));
    QVERIFY(d.bind("Hall", "Output 4", 5));
    d.editor()->splitBar()->splitButton(2)->click();
    QCOMPARE(d.editor()->screens().size(), 4);
    QList<DecodingDBInfo> edited;
    // Cell 5 is gone, yet its binding is still in the edited list. It is left out only when the
    // wall is saved, as the single stored row at the end shows.
    QCOMPARE(TvWallManage::instance()->getCurrentDecodingList(edited), 2);
    d.next();
    d.name(QStringLiteral("Split"));
    d.finish();
    QVERIFY(WizardDriver::settle());
    QVERIFY(!m_tab->wizard());
    QCOMPARE(TvWallConfigFixture::rows("decoding", "screen,decodeid"), QStringList{"1|OUT-1"});
}

void tst_TvWallLayout::contextMenuOnTheSelectedCellOnly()
{
    WizardDriver &d = *m_driver;
    QVERIFY(d.openNew());
    QVERIFY(d.bind("Hall", "Output 1", 1));
    QVERIFY(d.bind("Hall", "Output 2", 2));
    TvWallRichScreen *editor = d.editor();
    // The click goes to the native window, so Qt finds the widget under the point itself, as with
    // a real press.
    QWindow *window = editor->window()->windowHandle();
    // A press selects cell 2; a right click elsewhere opens nothing.
    QTest::mouseClick(window, Qt::LeftButton, Qt::NoModifier, inWindow(window, d.cell(2), d.cell(2)->rect().center()));
    QCOMPARE(editor->selectedScreen(), 2);
    // The event is sent to the editor rather than the cell, with the cell's centre in editor
    // coordinates, so the editor has to work out which cell was meant.
    auto contextAt = [&](TvWallSmallScreen *cell) {
        const QPoint at = cell->mapTo(editor, cell->rect().center());
        QContextMenuEvent event(QContextMenuEvent::Mouse, at, editor->mapToGlobal(at));
        QApplication::sendEvent(editor, &event);
    };
    contextAt(d.cell(1));
    QVERIFY(!editor->contextMenu()->isVisible());
    contextAt(d.cell(2));
    // Retried because the menu need not be visible as soon as the event returns.
    QTRY_VERIFY(editor->contextMenu()->isVisible());
    QCOMPARE(editor->contextMenu()->actions().size(), 2);
    // The first action unbinds the selected cell; the binding of cell 1 and its record stay.
    editor->contextMenu()->actions().first()->trigger();
    // Closed by hand, so that the visibility check in the joining step does not see this menu
    // still open.
    editor->contextMenu()->close();
    QCOMPARE(d.cellText(2), QStringLiteral("Unbound Decoder"));
    QCOMPARE(d.cellText(1), QStringLiteral("Output 1"));
    QList<DecodingDBInfo> edited;
    QCOMPARE(TvWallManage::instance()->getCurrentDecodingList(edited), 1);
    // No menu while joining.
    d.next();
    contextAt(d.cell(1));
    QVERIFY(!editor->contextMenu()->isVisible());
}

// A reloaded binding of a master shows "Geting information" and, a second
// later, its output, or "Decoder losing" when the master no longer has it.
void tst_TvWallLayout::reloadedBindingIsChecked()
{
    // OUT-9 is not among the master's outputs, so cell 4 takes the losing path while cell 1 is
    // found again.
    storeWall(QStringLiteral("OUT-9"));
    WizardDriver &d = *m_driver;
    SplitViewWidget *card = d.card(QStringLiteral("Lobby"));
    QVERIFY(card);
    card->modifyButton()->click();
    // Read before the event loop runs: on a busy machine opening the wizard
    // can take longer than the one-second check.
    QCOMPARE(d.cellText(1), QStringLiteral("Geting information"));
    d.settle();
    // The retry time of Qt Test is longer than the one-second delay of the check.
    QTRY_COMPARE(d.cellText(1), QStringLiteral("Output 1"));
    QCOMPARE(d.cellText(4), QStringLiteral("Decoder losing"));
    QVERIFY(!d.cell(4)->isBound());
    // The store's edited list keeps the record.
    QList<DecodingDBInfo> edited;
    QCOMPARE(TvWallManage::instance()->getCurrentDecodingList(edited), 4);
    // In the joining step the check does nothing.
    DecodingDBInfo lost;
    lost.deviceid = Master;
    lost.screen = 3;
    qstrcpy(lost.decodeid, "OUT-9");
    // Cell 3 gets the same lost output that unbound cell 4, before the step changes. The slot is
    // then called directly, without waiting for a timer, and the binding must survive.
    d.editor()->setScreenDecoding(3, lost);
    d.next();
    d.cell(3)->onSlotRefreshDecoderStatus();
    QVERIFY(d.cell(3)->isBound());
}

// A band joins only if its cells are all bound; here cell 2 is not. The refusal must leave nothing
// half done: no hidden cell, no grid item, no change mark and no virtual screen.
void tst_TvWallLayout::jointRefusals()
{
    WizardDriver &d = *m_driver;
    QVERIFY(d.openNew());
    QVERIFY(d.bind("Hall", "Output 1", 1));
    d.next();
    d.band(1, 2);
    d.joint();
    QCOMPARE(m_fixture.messages, QStringList{QStringLiteral("unbind decoder!")});
    QVERIFY(!d.cell(2)->isHidden());
    QVERIFY(d.editor()->gridItems().isEmpty());
    QVERIFY(!d.editor()->isChanged());
    QList<VirtualScreenDBInfo> screens;
    QCOMPARE(TvWallManage::instance()->getCurrentVirtualScreenList(screens), 0);
}

void tst_TvWallLayout::jointAndUnjoint()
{
    WizardDriver &d = *m_driver;
    QVERIFY(d.openNew());
    for (int n = 1; n <= 4; ++n)
        QVERIFY(d.bind("Hall", QStringLiteral("Output %1").arg(n), n));
    d.next();
    d.band(1, 2);
    d.joint();
    QVERIFY(d.cell(2)->isHidden());
    QCOMPARE(d.cellText(1), QStringLiteral("Screen 1"));
    QList<VirtualScreenDBInfo> screens;
    TvWallManage::instance()->getCurrentVirtualScreenList(screens);
    QCOMPARE(screens.size(), 1);
    QCOMPARE(storeText(screens.first().screenID), QStringLiteral("1"));
    QList<DecodingDBInfo> edited;
    TvWallManage::instance()->getCurrentDecodingList(edited);
    QStringList screenIds;
    for (const DecodingDBInfo &b : edited)
        screenIds << QStringLiteral("%1:%2").arg(b.screen).arg(storeText(b.screenID));
    // Both cells of the joined screen carry the number of its first cell, 1, while cells outside a
    // join have an empty screen id.
    QCOMPARE(screenIds, (QStringList{"1:1", "2:1", "3:", "4:"}));
    // A single cell joined is a screen of its own, still read as its output.
    d.band(4, 4);
    d.joint();
    QCOMPARE(d.cellText(4), QStringLiteral("Output 4"));
    // Emptied before each new read, so that entries of the previous read cannot add to the count.
    screens.clear();
    TvWallManage::instance()->getCurrentVirtualScreenList(screens);
    QCOMPARE(screens.size(), 2);
    QCOMPARE(storeText(screens.last().name), QStringLiteral("virtualscreen_4"));
    // A band touching the joined screen takes it apart again.
    d.band(1, 1);
    d.unjoint();
    QVERIFY(!d.cell(2)->isHidden());
    screens.clear();
    TvWallManage::instance()->getCurrentVirtualScreenList(screens);
    QCOMPARE(screens.size(), 1);
    QCOMPARE(storeText(screens.first().screenID), QStringLiteral("4"));
    // The two cells share the width again; one pixel of difference is allowed because an odd width
    // cannot be halved evenly.
    QVERIFY(qAbs(d.cell(1)->width() - d.cell(2)->width()) <= 1);
}

// Saving a 3 x 3 grid: one virtual screen per bound cell, its edges on the
// 8192 scale truncated.
void tst_TvWallLayout::layoutOfThreeColumns()
{
    WizardDriver &d = *m_driver;
    QVERIFY(d.openNew());
    d.editor()->splitBar()->splitButton(3)->click();
    QVERIFY(d.bind("Hall", "Output 1", 2));
    QVERIFY(d.bind("Hall", "Output 2", 9));
    d.next();
    // No name was given, so saving is refused, but the virtual screens have been built by then and
    // can be read from the edited list.
    d.finish();
    QCOMPARE(m_fixture.messages, QStringList{QStringLiteral("Name is empty!")});
    QList<VirtualScreenDBInfo> screens;
    TvWallManage::instance()->getCurrentVirtualScreenList(screens);
    QCOMPARE(screens.size(), 2);
    QCOMPARE(storeText(screens.at(0).screenID), QStringLiteral("2"));
    // Cell 2 is column 1 of 3: 8192 / 3 = 2730.67 gives 2730, and 2 * 8192 / 3 = 5461.33 gives
    // 5461. Multiplying before dividing matters, since 2 * 2730 would give 5460. Cell 9 ends at
    // exactly 8192.
    QCOMPARE(screens.at(0).left, 2730);
    QCOMPARE(screens.at(0).right, 5461);
    QCOMPARE(screens.at(0).top, 0);
    QCOMPARE(screens.at(0).bottom, 2730);
    QCOMPARE(screens.at(1).left, 5461);
    QCOMPARE(screens.at(1).right, 8192);
    QCOMPARE(screens.at(1).bottom, 8192);
}

// A screen answer (1001) of a decoder some cell is bound to, asked for by a
// live-view screen, reaches that screen with its block: the cells take and
// free only answers addressed to them.
void tst_TvWallLayout::screenAnswersOfTheDecoderAreLeftAlone()
{
    QVERIFY(m_driver->openNew());
    QVERIFY(m_driver->bind("Hall", "Output 1", 1));
    QObject liveScreen;
    bool hadBlock = false;
    int seen = 0;
    // Connected after the cell is bound: Qt calls direct receivers in the order of connection, so
    // this one sees the block as earlier receivers left it. Using liveScreen as context ends the
    // connection with it.
    connect(CCommon::instance(), &CCommon::signalDeviceNotice, &liveScreen, [&](void *p) {
        auto *n = static_cast<DEVICENOTICE *>(p);
        if (n->nKind == 1001) {
            ++seen;
            hadBlock = n->pData != nullptr;
        }
    });
    // Neither 0 nor the tag of liveScreen addresses a cell, so the block has to arrive in both
    // passes.
    for (int tag : {0, RequesterTags::tagFor(&liveScreen)}) {
        // Reset in each pass, or the wait below would end at once on the count of the previous
        // one.
        seen = 0;
        Kavo_Proto_t r;
        ClearKavoProto(r);
        r.nCode = 1001;
        r.nArg0 = tag;
        r.nArg2 = 4;
        qstrcpy(r.szText1, "30");
        // Only the presence of the block is checked, never its content.
        QVERIFY(LogicMdlTest::injectReport(r, QByteArray(35208, '\1')));
        QVERIFY(m_fixture.pumpUntil([&] { return seen > 0; }));
        QVERIFY2(hadBlock, qPrintable(QStringLiteral("tag %1").arg(tag)));
    }
}

void tst_TvWallLayout::changedDecoderUnbindsItsCells()
{
    WizardDriver &d = *m_driver;
    QVERIFY(d.openNew());
    QVERIFY(d.bind("Hall", "Output 1", 1));
    // The two signals differ only in the device, so the cell has to compare it with its own
    // decoder before it unbinds.
    emit CDevManager::instance()->signalDeviceChange(StandAlone, 1);
    QVERIFY(d.cell(1)->isBound());
    emit CDevManager::instance()->signalDeviceChange(Master, 1);
    QVERIFY(!d.cell(1)->isBound());
    QCOMPARE(d.cellText(1), QStringLiteral("Unbound Decoder"));
    QList<DecodingDBInfo> edited;
    // Only the cell is unbound; the edited list keeps the record, as it does for a lost output.
    QCOMPARE(TvWallManage::instance()->getCurrentDecodingList(edited), 1);
}

TAVREX_TEST_MAIN(tst_TvWallLayout)
#include "tst_tvwalllayout.moc"
