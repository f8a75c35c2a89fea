/*
 * Exercises a table with one row per window: its label, the names of its bound channels and a spin
 * box for the play time. Names reach a row by appending, by loading stored bindings, or by a
 * rewrite from the editor's bindings in CCommon when a device changes. Play times also flow back
 * from the table into those bindings. Windows count from 1 while table rows count from 0. The
 * expected names build on the two devices that init adds: Hall is device 1 and Gate device 2, so
 * Hall-3 is channel 3 of device 1.
 */
#include "../support/TempWorkDir.h"

#include "CCommon.h"
#include "CDevManager.h"
#include "DeviceDBInfo.h"
#include "MessageCenter.h"
#include "PlanViewTable.h"
#include "PlanViewTableWidget.h"
#include "RequesterTags.h"
#include "SpinBox.h"
#include "TestMain.h"

#include <QSignalSpy>
#include <QSpinBox>
#include <QHeaderView>
#include <QtTest>

#include <memory>

namespace {

using BindMap = QMap<int, QList<ChannelBindDBInfo>>;

// The default play time equals the table's own default of 20, so a test names a time only where it
// matters. The screen id matters to filterByScreen.
ChannelBindDBInfo bind(int window, int deviceId, int way, int playTime = 20, int screenId = 0)
{
    ChannelBindDBInfo b;
    b.wndIndex = window;
    b.deviceId = deviceId;
    b.waynum = way;
    b.playTime = playTime;
    b.screenId = screenId;
    return b;
}

// The window must have a row: item() returns null outside the table, and the result is used
// unchecked.
QString bindText(const PlanViewTable &table, int window)
{
    return table.item(window - 1, 1)->text();
}

// Read apart from the text because the two can differ: clearBindText empties the cell but leaves
// its tooltip.
QString bindTip(const PlanViewTable &table, int window)
{
    return table.item(window - 1, 1)->toolTip();
}

// Starts from a new list on every call, so the result holds the current rows only, with window 1
// at index 0.
QList<int> playTimes(PlanViewTable &table)
{
    QList<int> out;
    table.getPlayTimes(out);
    return out;
}

QList<int> repeated(int value, int count)
{
    QList<int> out;
    for (int i = 0; i < count; ++i)
        out << value;
    return out;
}

} // namespace

class tst_PlanViewTable : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void rowsLookAndStartAtTheDefault();
    void newRowsStartAtTheDefaultAfterShrinking();
    void resetRestoresEveryPlayTime();
    void spinBoxKeepsItsRange_data();
    void spinBoxKeepsItsRange();
    void pressOnTheSpinBoxSelectsItsRow();
    void playTimesReachTheEditor_data();
    void playTimesReachTheEditor();
    void loadedNamesAreListedLastFirst();
    void namesMadeInTheEditorKeepTheirOrder();
    void clearingKeepsTooltipsAndTimes();
    void filterByScreen();
    void selectionFollowsClicksAndGrid();
    void deviceChangesRewriteTheNames();
    void removedDeviceLeavesTheLoadedBindings();

private:
    std::unique_ptr<TempWorkDir> m_dir;
};

void tst_PlanViewTable::init()
{
    m_dir = std::make_unique<TempWorkDir>();
    CDevManager::setLogoutGraceMs(0);
    // Four video inputs per device cover the channels the tests bind on them. Device 3 is left
    // free for the test that adds it later, and device 7 for a binding without a device.
    for (const auto &d : {qMakePair(1, QStringLiteral("Hall")), qMakePair(2, QStringLiteral("Gate"))}) {
        DeviceDBInfo dev;
        dev.deviceId = d.first;
        dev.name = d.second;
        dev.ip = QStringLiteral("127.0.0.%1").arg(60 + d.first);
        dev.port = 8000;
        dev.devclass = 1;
        dev.manufactory = 1;
        dev.addingMode = 1;
        dev.videoInNum = 4;
        dev.myGroup = 10 * d.first;
        CDevManager::instance()->AddDevice(dev, true);
    }
}

void tst_PlanViewTable::cleanup()
{
    CDevManager::release();
    MessageCenter::release();
    // The editor's bindings live in this singleton; left in place, they would carry over into the
    // next test.
    CCommon::release();
    RequesterTags::reset();
    m_dir.reset();
}

void tst_PlanViewTable::rowsLookAndStartAtTheDefault()
{
    QWidget host;
    host.resize(700, 300);
    PlanViewTable table(&host);
    QCOMPARE(table.rowCount(), 4);
    QCOMPARE(table.columnCount(), 3);
    QCOMPARE(table.item(2, 0)->text(), QString("window3"));
    QCOMPARE(table.item(2, 0)->textAlignment(), int(Qt::AlignCenter));
    QCOMPARE(table.currentWindow(), 1);
    QCOMPARE(table.selectionModel()->selectedRows().value(0).row(), 0);
    QCOMPARE(table.spinBox(3)->value(), 20);
    QCOMPARE(table.cellWidget(2, 2), static_cast<QWidget *>(table.spinBox(3)));
    QCOMPARE(playTimes(table), repeated(20, 4));

    table.resize(650, 210);
    host.show();
    QVERIFY(QTest::qWaitForWindowExposed(&host));
    // One, nine and three thirteenths of the width, the narrow columns
    // widened to their header texts and the binding column giving it back.
    QHeaderView *header = table.horizontalHeader();
    // 650 / 13 is 50, so the plain split is 50, 450 and 150. If a header text needs 60 in the
    // first column, the middle one shrinks to 440 and the sum stays 650.
    QCOMPARE(table.columnWidth(0), qMax(50, header->sectionSizeHint(0)));
    QCOMPARE(table.columnWidth(2), qMax(150, header->sectionSizeHint(2)));
    QCOMPARE(table.columnWidth(0) + table.columnWidth(1) + table.columnWidth(2), 650);
}

// A row rebuilt after the table shrank must not show or save the time its
// predecessor had.
void tst_PlanViewTable::newRowsStartAtTheDefaultAfterShrinking()
{
    PlanViewTable table;
    table.setWindowCount(9);
    table.spinBox(5)->setValue(45);
    table.spinBox(9)->setValue(7);
    // mid(4) starts at window 5, so the five values belong to windows 5 to 9.
    QCOMPARE(playTimes(table).mid(4), (QList<int>{45, 20, 20, 20, 7}));

    table.setWindowCount(4);
    QCOMPARE(table.rowCount(), 4);
    // A window without a row has no spin box, and the table answers with null. The cast gives
    // QCOMPARE two operands of the same type.
    QCOMPARE(table.spinBox(5), static_cast<SpinBox *>(nullptr));
    table.setWindowCount(9);
    QCOMPARE(table.spinBox(5)->value(), 20);
    // Looks at the inner QSpinBox as well, so that the number on display is tested and not just
    // the wrapper's value.
    QCOMPARE(table.spinBox(9)->spinBox()->value(), 20);
    QCOMPARE(table.item(8, 0)->text(), QString("window9"));
    QList<int> times;
    QCOMPARE(table.getPlayTimes(times), 9);
    QCOMPARE(times, repeated(20, 9));
}

void tst_PlanViewTable::resetRestoresEveryPlayTime()
{
    PlanViewTable table;
    table.setWindowCount(16);
    // Windows 1 to 9 get 6 to 14, none of them the default, so a time that survived the reset
    // would show in the nine rows compared below.
    for (int w = 1; w <= 16; ++w)
        table.spinBox(w)->setValue(5 + w);
    table.initTable({{1, {bind(1, 1, 1)}}});
    table.resetTable();
    // A reset leaves no rows at all, not the initial four, so the window count has to be set again
    // before the table can be used.
    QCOMPARE(table.rowCount(), 0);
    QCOMPARE(playTimes(table), QList<int>());

    // Grows in two steps, 0 to 4 and 4 to 9, so rows added to an empty table and to a filled one
    // are both covered.
    table.setWindowCount(4);
    table.setWindowCount(9);
    QCOMPARE(playTimes(table), repeated(20, 9));
    QCOMPARE(bindText(table, 1), QString());
    // The loaded bindings went with the reset: filtering has nothing to show.
    table.appendBindText(2, 1, 2);
    // With nothing loaded, the filter must leave the appended name alone. Had the binding from
    // before the reset survived, the filter would have rewritten the rows.
    table.filterByScreen(3);
    QCOMPARE(bindText(table, 2), QString("Hall-2"));
}

void tst_PlanViewTable::spinBoxKeepsItsRange_data()
{
    QTest::addColumn<int>("start");
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("presses");
    QTest::addColumn<int>("expected");
    QTest::newRow("down stops at 5") << 7 << int(Qt::Key_Down) << 5 << 5;
    QTest::newRow("up stops at 99") << 97 << int(Qt::Key_Up) << 5 << 99;
    // A page step is 10 in QSpinBox: 30, 20, 10, then 5 instead of 0, where the fourth press
    // changes nothing.
    QTest::newRow("page down stops at 5") << 30 << int(Qt::Key_PageDown) << 4 << 5;
    QTest::newRow("one step up") << 20 << int(Qt::Key_Up) << 1 << 21;
    // With no key presses, only setValue is tested: it clamps 2 to 5, and in the next row 150 to
    // 99.
    QTest::newRow("set below range") << 2 << 0 << 0 << 5;
    QTest::newRow("set above range") << 150 << 0 << 0 << 99;
}

void tst_PlanViewTable::spinBoxKeepsItsRange()
{
    QFETCH(int, start);
    QFETCH(int, key);
    QFETCH(int, presses);
    QFETCH(int, expected);
    PlanViewTable table;
    SpinBox *box = table.spinBox(2);
    box->setValue(start);
    for (int i = 0; i < presses; ++i)
        QTest::keyClick(box->spinBox(), Qt::Key(key));
    QCOMPARE(box->value(), expected);
    // Index 1 is window 2, whose box was changed; the table must report the same clamped value as
    // the box.
    QCOMPARE(playTimes(table).at(1), expected);

    // Typing past the range is refused by the field itself.
    QSpinBox *spin = box->spinBox();
    spin->selectAll();
    // A single 3 is accepted while typing, since 30 could follow, but Enter finds it below 5 and
    // the previous value comes back.
    QTest::keyClicks(spin, "3");
    QTest::keyClick(spin, Qt::Key_Enter);
    QCOMPARE(box->value(), expected);
    spin->selectAll();
    // 1 and 12 are accepted, but 123 would pass 99, so the last digit is dropped and Enter commits
    // 12.
    QTest::keyClicks(spin, "123");
    QTest::keyClick(spin, Qt::Key_Enter);
    QCOMPARE(box->value(), 12);
    QCOMPARE(playTimes(table).at(1), 12);
}

void tst_PlanViewTable::pressOnTheSpinBoxSelectsItsRow()
{
    PlanViewTable table;
    table.resize(400, 210);
    table.show();
    QVERIFY(QTest::qWaitForWindowExposed(&table));
    QSignalSpy chosen(&table, &PlanViewTable::selectCurIndex);
    QSpinBox *spin = table.spinBox(3)->spinBox();
    // The up arrow sits at the right end of the box.
    QTest::mouseClick(spin, Qt::LeftButton, {}, QPoint(spin->width() - 3, 3));
    // The press on the arrow is spent on selecting the row: the value stays 20 and does not step
    // to 21.
    QCOMPARE(spin->value(), 20);
    QCOMPARE(chosen.count(), 1);
    QCOMPARE(chosen.at(0).at(0).toInt(), 3);
    QCOMPARE(table.currentWindow(), 3);
    QCOMPARE(table.selectionModel()->selectedRows().value(0).row(), 2);
    // The wheel still steps it.
    QWheelEvent wheel(QPointF(5, 5), spin->mapToGlobal(QPoint(5, 5)), QPoint(), QPoint(0, 120),
                      Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    // An angle delta of 120 is one wheel notch, hence one step from 20 to 21.
    QApplication::sendEvent(spin, &wheel);
    QCOMPARE(spin->value(), 21);
}

void tst_PlanViewTable::playTimesReachTheEditor_data()
{
    QTest::addColumn<int>("window");
    QTest::addColumn<int>("seconds");
    QTest::addColumn<bool>("taken");
    // The rows sit on both limits and just past them: windows 1 to 64 and 5 to 99 seconds are
    // taken, everything outside is ignored.
    QTest::newRow("window 0 ignored") << 0 << 33 << false;
    QTest::newRow("window 1") << 1 << 33 << true;
    QTest::newRow("window 64") << 64 << 33 << true;
    QTest::newRow("window 65 ignored") << 65 << 33 << false;
    QTest::newRow("shortest interval") << 1 << 5 << true;
    QTest::newRow("longest interval") << 1 << 99 << true;
    QTest::newRow("too short ignored") << 1 << 4 << false;
    QTest::newRow("too long ignored") << 1 << 100 << false;
}

// The preview tour reads the play times from the editor's bindings.
void tst_PlanViewTable::playTimesReachTheEditor()
{
    QFETCH(int, window);
    QFETCH(int, seconds);
    QFETCH(bool, taken);
    // Two bindings per window, since a play time belongs to the window and must reach each of its
    // bindings.
    BindMap edited;
    for (int w : {1, 64})
        edited[w] = {bind(w, 1, 1, 20), bind(w, 2, 3, 20)};
    CCommon::instance()->SetEditChannelBinds(edited);
    PlanViewTable table;
    table.setWindowCount(64);

    table.modifyPlayTime(window, seconds);
    QList<int> times;
    table.getPlayTimes(times);
    // No row starts with any of the tested values, so the value turns up once if it was taken and
    // not at all otherwise.
    QCOMPARE(times.count(seconds), taken ? 1 : 0);
    if (taken)
        QCOMPARE(times.at(window - 1), seconds);
    BindMap after;
    CCommon::instance()->GetEditChannelBinds(after);
    for (int w : {1, 64}) {
        // Only the changed window may differ: with window 1 at 33, both bindings of window 64 must
        // still hold 20.
        for (const ChannelBindDBInfo &b : after.value(w))
            QCOMPARE(b.playTime, taken && w == window ? seconds : 20);
    }
}

// Stored first to third, the bindings of a window are listed third to first;
// the spin box takes the first binding's time, and that time reaches the
// editor's bindings as an operator's change would.
void tst_PlanViewTable::loadedNamesAreListedLastFirst()
{
    // Window 1 mixes 15 and 40 so that the choice of the first binding's time shows. Window 3 has
    // an empty list, and window 6 lies beyond the four rows and must be passed over.
    const BindMap stored{
        {1, {bind(1, 1, 1, 15), bind(1, 1, 2, 40), bind(1, 2, 3, 40)}},
        {2, {bind(2, 1, 4, 9), bind(2, 7, 1, 9)}},
        {3, {}},
        {6, {bind(6, 1, 1, 30)}},
    };
    CCommon::instance()->SetEditChannelBinds(stored);
    PlanViewTableWidget holder;
    PlanViewTable &table = *holder.table();
    // The time and the selection are moved off their defaults, so the checks below prove that
    // loading resets both.
    table.spinBox(3)->setValue(50);
    table.selectWindowRow(3);
    holder.initTable(stored);

    QCOMPARE(bindText(table, 1), QString("Gate-3,Hall-2,Hall-1"));
    QCOMPARE(bindTip(table, 1), QString("Gate-3,Hall-2,Hall-1"));
    // A channel that no device holds gives an empty name.
    QCOMPARE(bindText(table, 2), QString(",Hall-4"));
    QCOMPARE(bindText(table, 4), QString());
    // Window 3 drops from 50 to 20 because its list is empty, and window 4 has no entry in the map
    // at all.
    QCOMPARE(playTimes(table), (QList<int>{15, 9, 20, 20}));
    QCOMPARE(table.selectionModel()->selectedRows().value(0).row(), 0);
    BindMap edited;
    CCommon::instance()->GetEditChannelBinds(edited);
    // The third binding was stored with 40; loading spread the first binding's 15 over the whole
    // window.
    QCOMPARE(edited.value(1).at(2).playTime, 15);
    QCOMPARE(edited.value(2).at(0).playTime, 9);
}

// Appended names are listed first to last, the reverse of what loading does with stored bindings.
void tst_PlanViewTable::namesMadeInTheEditorKeepTheirOrder()
{
    PlanViewTableWidget holder;
    PlanViewTable &table = *holder.table();
    holder.appendBindText(2, 1, 1);
    holder.appendBindText(2, 2, 4);
    holder.appendBindText(2, 1, 3);
    // Windows 0 and 5 lie outside the four rows: the calls must change nothing, and neither spills
    // into a neighbouring row.
    holder.appendBindText(0, 1, 1);
    holder.appendBindText(5, 1, 1);
    QCOMPARE(bindText(table, 2), QString("Hall-1,Gate-4,Hall-3"));
    QCOMPARE(bindTip(table, 2), QString("Hall-1,Gate-4,Hall-3"));
    for (int w : {1, 3, 4})
        QCOMPARE(bindText(table, w), QString());
}

void tst_PlanViewTable::clearingKeepsTooltipsAndTimes()
{
    PlanViewTableWidget holder;
    PlanViewTable &table = *holder.table();
    for (int w = 1; w <= 3; ++w)
        holder.appendBindText(w, 1, w);
    table.spinBox(2)->setValue(60);

    holder.clearBindText(2);
    QCOMPARE(bindText(table, 1), QString("Hall-1"));
    QCOMPARE(bindText(table, 2), QString());
    QCOMPARE(bindTip(table, 2), QString("Hall-2"));
    // Window 0 means every row here, unlike in appendBindText, where it is ignored.
    holder.clearBindText(0);
    for (int w = 1; w <= 4; ++w)
        QCOMPARE(bindText(table, w), QString());
    QCOMPARE(bindTip(table, 3), QString("Hall-3"));
    QList<int> times;
    QCOMPARE(holder.getPlayTimes(times), 4);
    QCOMPARE(times, (QList<int>{20, 60, 20, 20}));
}

void tst_PlanViewTable::filterByScreen()
{
    PlanViewTableWidget holder;
    PlanViewTable &table = *holder.table();
    // Nothing loaded yet: filtering leaves the rows alone.
    holder.appendBindText(1, 2, 2);
    holder.filterByScreen(5);
    QCOMPARE(bindText(table, 1), QString("Gate-2"));

    // Window 1 alternates between screens 5, 6 and 5 and gives each binding its own time, so both
    // the names and the time show which bindings passed the filter.
    holder.initTable({
        {1, {bind(1, 1, 1, 11, 5), bind(1, 1, 2, 12, 6), bind(1, 1, 3, 13, 5)}},
        {2, {bind(2, 2, 1, 30, 6)}},
    });
    holder.filterByScreen(5);
    // The first and third bindings match and are listed in reverse, while the time is the first
    // match's 11. Window 2 has no match, so its name is empty and its time is 20, not the stored
    // 30.
    QCOMPARE(bindText(table, 1), QString("Hall-3,Hall-1"));
    QCOMPARE(bindText(table, 2), QString());
    QCOMPARE(playTimes(table), (QList<int>{11, 20, 20, 20}));

    // Each filter starts again from all the loaded bindings: window 2, emptied by screen 5, comes
    // back with its name and its 30 seconds.
    holder.filterByScreen(6);
    QCOMPARE(bindText(table, 1), QString("Hall-2"));
    QCOMPARE(bindText(table, 2), QString("Gate-1"));
    QCOMPARE(playTimes(table), (QList<int>{12, 30, 20, 20}));

    // No binding here has screen id 0, yet the name stays, so 0 is not matched like an ordinary
    // screen.
    holder.filterByScreen(0);
    QCOMPARE(bindText(table, 2), QString("Gate-1"));
}

// A click on another row selects that window in the grid; a click on the
// selected row, or the grid selecting a window, sends nothing.
void tst_PlanViewTable::selectionFollowsClicksAndGrid()
{
    PlanViewTableWidget holder;
    holder.resize(400, 210);
    holder.show();
    QVERIFY(QTest::qWaitForWindowExposed(&holder));
    PlanViewTable &table = *holder.table();
    QSignalSpy chosen(&holder, &PlanViewTableWidget::selectCurIndex);
    // Item views take their mouse events on the viewport, in whose coordinates visualItemRect also
    // answers. The rectangle is meaningful only once the table is laid out, hence the wait for
    // exposure above.
    auto clickRow = [&table](int row) {
        const QRect cell = table.visualItemRect(table.item(row, 0));
        QTest::mouseClick(table.viewport(), Qt::LeftButton, {}, cell.center());
    };

    // Row 0 is selected from the start, so this click counts as one on the selected row.
    clickRow(0);
    QCOMPARE(chosen.count(), 0);
    clickRow(2);
    QCOMPARE(chosen.count(), 1);
    // takeFirst also removes the signal from the spy, so the next count starts at 0 again.
    QCOMPARE(chosen.takeFirst().at(0).toInt(), 3);
    QCOMPARE(table.selectionModel()->selectedRows().value(0).row(), 2);
    clickRow(2);
    QCOMPARE(chosen.count(), 0);

    // A selection made from outside moves the row without a signal; otherwise the grid would be
    // told about its own choice.
    holder.selectRow(4);
    QCOMPARE(chosen.count(), 0);
    QCOMPARE(table.currentWindow(), 4);
    QCOMPARE(table.selectionModel()->selectedRows().value(0).row(), 3);
    clickRow(3);
    QCOMPARE(chosen.count(), 0);
    clickRow(0);
    QCOMPARE(chosen.count(), 1);
    QCOMPARE(chosen.takeFirst().at(0).toInt(), 1);
}

// The names come from the editor's bindings as they are after the change; the
// play times stay as the operator left them.
void tst_PlanViewTable::deviceChangesRewriteTheNames()
{
    PlanViewTable table;
    // Set before the bindings are stored, because a change in the spin box would otherwise be
    // written into window 1's bindings.
    table.spinBox(1)->setValue(44);
    CCommon::instance()->SetEditChannelBinds({{1, {bind(1, 1, 1, 9), bind(1, 3, 2, 9)}},
                                              {2, {bind(2, 3, 1, 9)}},
                                              {9, {bind(9, 3, 1)}}});
    // Storing the editor's bindings writes no names by itself; the table waits for a device
    // change.
    QCOMPARE(bindText(table, 1), QString());

    DeviceDBInfo yard;
    yard.deviceId = 3;
    yard.name = QStringLiteral("Yard");
    yard.ip = QStringLiteral("127.0.0.63");
    yard.port = 8000;
    yard.devclass = 1;
    yard.videoInNum = 2;
    yard.myGroup = 30;
    // Adding the device is the change that triggers the rewrite. Only now does device 3 have a
    // name, and window 9, which has no row, must be skipped.
    CDevManager::instance()->AddDevice(yard, true);
    QCOMPARE(bindText(table, 1), QString("Yard-2,Hall-1"));
    QCOMPARE(bindTip(table, 1), QString("Yard-2,Hall-1"));
    QCOMPARE(bindText(table, 2), QString("Yard-1"));
    // The bindings say 9 seconds, but a rewrite takes only the names: the operator's 44 stays, and
    // so does the untouched 20.
    QCOMPARE(table.spinBox(1)->value(), 44);
    QCOMPARE(table.spinBox(2)->value(), 20);
}

void tst_PlanViewTable::removedDeviceLeavesTheLoadedBindings()
{
    PlanViewTable table;
    table.setWindowCount(6);
    // Window 2 loses its first binding and keeps the second, with a different time; window 3 loses
    // its only one.
    table.initTable({
        {1, {bind(1, 1, 1, 25), bind(1, 2, 2, 25)}},
        {2, {bind(2, 2, 1, 35), bind(2, 1, 4, 15)}},
        {3, {bind(3, 2, 3, 50)}},
    });
    table.selectWindowRow(5);

    table.removeDeviceBinds(2);
    QCOMPARE(bindText(table, 1), QString("Hall-1"));
    QCOMPARE(bindText(table, 2), QString("Hall-4"));
    QCOMPARE(bindText(table, 3), QString());
    // Window 2 moves from 35 to 15, the time of the binding that is now first. Window 3 has none
    // left and returns to 20.
    QCOMPARE(playTimes(table), (QList<int>{25, 15, 20, 20, 20, 20}));
    // The selection stays on window 5, whereas loading bindings moves it back to the first row.
    QCOMPARE(table.selectionModel()->selectedRows().value(0).row(), 4);
    table.filterByScreen(0);
    table.filterByScreen(1);
    // Hall's channel 4 is still loaded with screen id 0, so filtering for screen 1 finds no match
    // and empties the cell.
    QCOMPARE(bindText(table, 2), QString());
}

TAVREX_TEST_MAIN(tst_PlanViewTable)
#include "tst_planviewtable.moc"
