/*
 * Tests a table header that draws a check box in a column, the cell widgets used beside it, and
 * the sharing out of column widths. A small helper table joins header and rows in both directions:
 * a header press sends a signal that sets the rows, and a row click makes the table recount its
 * rows and set the header. Both directions rest on one rule, that a state set from code sends no
 * signal, and the table counts its handler calls so the tests can see the rule kept. The width
 * test needs no widget: it compares the result of one function with a list.
 */
#include "CheckBox.h"
#include "ColumnWidths.h"
#include "OperateButton.h"
#include "OperatorGroupButton.h"
#include "PictureProbe.h"
#include "ZHeaderView.h"
#include "TestMain.h"

#include <QCheckBox>
#include <QPushButton>
#include <QTableWidget>
#include <QtTest>

namespace {
// What every owning list page does to keep its header and its rows in step.
class SelectAllTable : public QTableWidget
{
public:
    explicit SelectAllTable(int rows)
        : QTableWidget(rows, 2)
        , header(new ZHeaderView(Qt::Horizontal, this))
    {
        setHorizontalHeader(header);
        setHorizontalHeaderLabels({QString(), QStringLiteral("Name")});
        header->setCheckable(0, true);
        for (int row = 0; row < rows; ++row) {
            // The row number goes in as text and comes back as the index that stateChanged
            // carries, so it must match the row the box is put in. The table owns the box once it
            // is a cell widget.
            auto *box = new CheckBox(QString::number(row));
            setCellWidget(row, 0, box);
            connect(box, &CheckBox::stateChanged, this, [this](int, bool) { itemChecked(); });
        }
        connect(header, &ZHeaderView::signalCheckBoxStateChange, this,
                [this](Qt::CheckState state, int) { selectAll(state); });
    }

    // The cast is unchecked: it holds because the constructor puts a CheckBox in column 0 of every
    // row. A row inserted later would have no box until one is set.
    CheckBox *rowBox(int row) const { return static_cast<CheckBox *>(cellWidget(row, 0)); }

    // Runs on a header press. Setting the rows must not bring stateChanged back, or itemChecked
    // would run in the middle of the loop and put the header at partial while some rows are still
    // unset.
    void selectAll(Qt::CheckState state)
    {
        ++selectAllCalls;
        header->setCheckState(state, 0);
        for (int row = 0; row < rowCount(); ++row)
            rowBox(row)->setCheckState(state);
    }

    void itemChecked()
    {
        ++itemCheckedCalls;
        int checked = 0;
        // Recounts all rows instead of keeping a running total, so the result does not depend on
        // which box changed or in what order.
        for (int row = 0; row < rowCount(); ++row)
            checked += rowBox(row)->checkState() == Qt::Checked;
        // The numbers are those of Qt::CheckState: 0 unchecked, 1 partially checked, 2 checked.
        // With three rows, one checked gives 1 and three give 2. Zero is tested first, so a table
        // without rows would count as unchecked, although 0 also equals its row count.
        const int state = checked == 0 ? 0 : (checked == rowCount() ? 2 : 1);
        header->setCheckState(state, 0);
    }

    ZHeaderView *header;
    int selectAllCalls = 0;
    int itemCheckedCalls = 0;
};

// Aims at the middle of the section in viewport coordinates, because a header view gets its mouse
// events on its viewport. A section at 100 that is 80 wide is hit at x = 140. Press and release
// share the point, so they make a click and not a drag.
void pressSection(ZHeaderView *header, int section, Qt::MouseButton button = Qt::LeftButton)
{
    const QPoint at(header->sectionViewportPosition(section) + header->sectionSize(section) / 2,
                    header->height() / 2);
    QTest::mousePress(header->viewport(), button, {}, at);
    QTest::mouseRelease(header->viewport(), button, {}, at);
}

// The click goes to the QCheckBox inside the cell widget, at its centre, and so takes the path of
// a user's click, unlike setCheckState.
void clickRow(SelectAllTable &table, int row)
{
    QTest::mouseClick(table.rowBox(row)->findChild<QCheckBox *>(), Qt::LeftButton);
}
} // namespace

// QtTest runs the private slots in the order declared and takes the rows for a test from the slot
// of the same name ending in _data. As the class is declared in a .cpp file, the .moc include at
// the end has to stay.
class tst_TableHeader : public QObject
{
    Q_OBJECT
private slots:
    void headerPressCyclesItsBox_data();
    void headerPressCyclesItsBox();
    void selectAllDoesNotLoop();
    void rowClicksDriveTheHeader_data();
    void rowClicksDriveTheHeader();
    void setCheckStateRules();
    void headerDrawsNoBoxForUnknownState();
    void checkBoxCell();
    void operatorGroupCarriesTheId();
    void columnsShareOutTheirRoom_data();
    void columnsShareOutTheirRoom();
};

void tst_TableHeader::headerPressCyclesItsBox_data()
{
    QTest::addColumn<int>("before"); // -1: never set
    QTest::addColumn<int>("button");
    QTest::addColumn<int>("after");

    QTest::newRow("never set -> checked") << -1 << int(Qt::LeftButton) << 2;
    QTest::newRow("unchecked -> checked") << 0 << int(Qt::LeftButton) << 2;
    QTest::newRow("partial -> checked") << 1 << int(Qt::LeftButton) << 2;
    QTest::newRow("checked -> unchecked") << 2 << int(Qt::LeftButton) << 0;
    QTest::newRow("right button toggles too") << 2 << int(Qt::RightButton) << 0;
}

void tst_TableHeader::headerPressCyclesItsBox()
{
    QFETCH(int, before);
    QFETCH(int, button);
    QFETCH(int, after);

    QTableWidget table(2, 3);
    auto *header = new ZHeaderView(Qt::Horizontal, &table);
    table.setHorizontalHeader(header);
    header->setCheckable(0, true);
    table.resize(400, 200);
    table.show();
    if (before >= 0)
        QVERIFY(header->setCheckState(before, 0));

    // The spies start after the state is prepared, so what they count comes from the press alone.
    QSignalSpy changed(header, &ZHeaderView::signalCheckBoxStateChange);
    QSignalSpy sectionClicked(header, &QHeaderView::sectionClicked);
    pressSection(header, 0, Qt::MouseButton(button));
    QCOMPARE(changed.count(), 1);
    QCOMPARE(changed.first().at(0).value<Qt::CheckState>(), Qt::CheckState(after));
    QCOMPARE(changed.first().at(1).toInt(), 0);
    QCOMPARE(header->checkState(0), after);
    // This holds for the right-button row as well, so the header must report the section for that
    // button too.
    QVERIFY(sectionClicked.count() >= 1);
    QCOMPARE(sectionClicked.first().first().toInt(), 0);

    // A column without a box says nothing.
    pressSection(header, 1);
    QCOMPARE(changed.count(), 1);
}

// The select-all sets every row and the header from code; neither may come
// back as a user click, or the table would loop or undo the operator.
void tst_TableHeader::selectAllDoesNotLoop()
{
    SelectAllTable table(4);
    table.resize(400, 300);
    table.show();
    // One row stands for the others here; itemCheckedCalls covers all four, as each box is
    // connected to it.
    QSignalSpy rowSignals(table.rowBox(2), &CheckBox::stateChanged);
    QSignalSpy headerSignals(table.header, &ZHeaderView::signalCheckBoxStateChange);

    pressSection(table.header, 0);
    QCOMPARE(table.selectAllCalls, 1);
    QCOMPARE(table.itemCheckedCalls, 0);
    QCOMPARE(rowSignals.count(), 0);
    QCOMPARE(headerSignals.count(), 1);
    QCOMPARE(table.header->checkState(0), 2);
    for (int row = 0; row < 4; ++row)
        QCOMPARE(table.rowBox(row)->checkState(), Qt::Checked);

    pressSection(table.header, 0);
    QCOMPARE(table.selectAllCalls, 2);
    QCOMPARE(table.itemCheckedCalls, 0);
    QCOMPARE(table.header->checkState(0), 0);
    for (int row = 0; row < 4; ++row)
        QCOMPARE(table.rowBox(row)->checkState(), Qt::Unchecked);
}

void tst_TableHeader::rowClicksDriveTheHeader_data()
{
    // Row numbers in the order clicked, and a row may come twice: {0, 1, 2, 1} takes the header
    // through 1, 1, 2 and back to 1.
    QTest::addColumn<QList<int>>("clicks");
    QTest::addColumn<int>("header");

    QTest::newRow("one of three") << QList<int>{1} << 1;
    QTest::newRow("all three") << QList<int>{0, 1, 2} << 2;
    QTest::newRow("all, then one off") << QList<int>{0, 1, 2, 1} << 1;
    QTest::newRow("on and off again") << QList<int>{2, 2} << 0;
}

void tst_TableHeader::rowClicksDriveTheHeader()
{
    QFETCH(QList<int>, clicks);
    QFETCH(int, header);

    SelectAllTable table(3);
    table.resize(400, 300);
    table.show();
    QSignalSpy headerSignals(table.header, &ZHeaderView::signalCheckBoxStateChange);
    QSignalSpy firstRow(table.rowBox(0), &CheckBox::stateChanged);
    for (int row : clicks)
        clickRow(table, row);
    QCOMPARE(table.header->checkState(0), header);
    QCOMPARE(table.itemCheckedCalls, clicks.size());
    QCOMPARE(table.selectAllCalls, 0);
    QCOMPARE(headerSignals.count(), 0);
    // The arguments are the box's index and its new state. The first click on row 0 turns it on,
    // hence true.
    if (clicks.contains(0))
        QCOMPARE(firstRow.first(), (QList<QVariant>{0, true}));

    // A header press after a partial choice selects everything.
    pressSection(table.header, 0);
    // Only a fully checked header goes to unchecked; from 0 or 1 the press leads to 2.
    QCOMPARE(table.header->checkState(0), header == 2 ? 0 : 2);
}

// A state can replace a stored one or be added right after the last, so columns must be filled in
// order without gaps. Column 1 is refused while nothing is stored and accepted once column 0 is;
// column 3 is then refused, as two are stored.
void tst_TableHeader::setCheckStateRules()
{
    ZHeaderView header(Qt::Horizontal);
    QSignalSpy changed(&header, &ZHeaderView::signalCheckBoxStateChange);
    QVERIFY(!header.setCheckState(2, -1));
    QVERIFY(!header.setCheckState(2, 1)); // past the stored states
    QVERIFY(header.setCheckState(2, 0));
    QVERIFY(header.setCheckState(1, 1));  // now one state is stored
    QVERIFY(!header.setCheckState(1, 3));
    QCOMPARE(header.checkState(0), 2);
    QCOMPARE(header.checkState(1), 1);
    QCOMPARE(changed.count(), 0);
}

void tst_TableHeader::headerDrawsNoBoxForUnknownState()
{
    QTableWidget table(1, 2);
    auto *header = new ZHeaderView(Qt::Horizontal, &table);
    table.setHorizontalHeader(header);
    table.resize(300, 100);
    table.show();
    // The reference picture is taken before the column is checkable. A state outside 0 to 2 must
    // later give exactly this picture again, while a column with no state set yet does show a box.
    const QImage withoutBox = PictureProbe::render(header);

    header->setCheckable(0, true);
    const QImage unchecked = PictureProbe::render(header);
    QVERIFY(unchecked != withoutBox);

    header->setCheckState(5, 0);
    QCOMPARE(PictureProbe::render(header), withoutBox);
}

void tst_TableHeader::checkBoxCell()
{
    CheckBox numbered(QStringLiteral("12"));
    QCOMPARE(numbered.index(), 12);
    CheckBox text(QStringLiteral("abc"));
    // Text that is not a number gives index 0, the same as the first row, so the index alone
    // cannot tell the two apart.
    QCOMPARE(text.index(), 0);
    QVERIFY(!text.data(3).isValid());
    text.setData(3, QStringLiteral("device 9"));
    QCOMPARE(text.data(3).toString(), QStringLiteral("device 9"));

    QSignalSpy changed(&numbered, &CheckBox::stateChanged);
    numbered.setCheckState(Qt::Checked);
    QCOMPARE(changed.count(), 0);
    numbered.setIndex(4);
    auto *inner = numbered.findChild<QCheckBox *>();
    QCOMPARE(inner->size(), QSize(48, 16));
    QTest::mouseClick(inner, Qt::LeftButton);
    QCOMPARE(changed.count(), 1);
    // The box was checked from code before, so the click unchecks it, and the signal carries the
    // index set last, 4, not the 12 it was made with.
    QCOMPARE(changed.first(), (QList<QVariant>{4, false}));
}

void tst_TableHeader::operatorGroupCarriesTheId()
{
    OperatorGroupButton group(41);
    // Replaces the id given to the constructor; the signals must carry 42, so the id has to be
    // read when a button is clicked.
    group.setId(42);
    QSignalSpy deleted(&group, &OperatorGroupButton::deleteClicked);
    QSignalSpy modified(&group, &OperatorGroupButton::modifyClicked);
    QSignalSpy configured(&group, &OperatorGroupButton::operatordevice);
    const QList<OperateButton *> buttons = group.findChildren<OperateButton *>();
    QCOMPARE(buttons.size(), 3);
    for (OperateButton *button : buttons)
        QTest::mouseClick(button->findChild<QPushButton *>(), Qt::LeftButton);
    // Waits with the event loop running, so signals that arrive queued are counted too.
    QTRY_COMPARE(deleted.count() + modified.count() + configured.count(), 3);
    QCOMPARE(deleted.first().first().toInt(), 42);
    QCOMPARE(modified.first().first().toInt(), 42);
    QCOMPARE(configured.first().first().toInt(), 42);

    // With Config gone, Delete and Modify stay centred in the cell.
    group.hideConfigButton();
    group.resize(300, 30);
    group.show();
    QVERIFY(QTest::qWaitForWindowExposed(&group));
    // Starts as a null rectangle, which adds nothing to a union, so the result spans just the
    // visible buttons.
    QRect used;
    for (OperateButton *button : buttons)
        if (button->isVisible())
            used |= button->geometry();
    QVERIFY(!buttons.last()->isVisible());
    // QRect::right() is the last pixel inside, hence the extra 1. In a width of 300, buttons from
    // 60 to 239 leave 60 on the left and 300 - 1 - 239 = 60 on the right. One pixel of difference
    // is allowed for an odd remainder.
    QVERIFY2(qAbs(used.left() - (group.width() - 1 - used.right())) <= 1,
             qPrintable(QStringLiteral("buttons span %1..%2").arg(used.left()).arg(used.right())));
}

// A column raised to its text takes its room from the others, in proportion
// to what each has above its own text, never below it; the table scrolls for
// what they cannot give.
void tst_TableHeader::columnsShareOutTheirRoom_data()
{
    QTest::addColumn<QVector<int>>("widths");
    QTest::addColumn<QVector<int>>("floors");
    QTest::addColumn<QVector<int>>("shared");

    QTest::newRow("nothing to raise") << QVector<int>{100, 100} << QVector<int>{50, 50} << QVector<int>{100, 100};
    QTest::newRow("one raised, one gives back") << QVector<int>{40, 100} << QVector<int>{60, 50}
                                                << QVector<int>{60, 80};
    // The first column needs 20 more. The others have 50 and 20 above their floors, so their exact
    // shares are about 14.3 and 5.7. In whole pixels they give 15 and 5, and the total stays 160.
    QTest::newRow("given back in proportion") << QVector<int>{10, 100, 50} << QVector<int>{30, 50, 30}
                                              << QVector<int>{30, 85, 45};
    // The first column needs 30 but the second can spare 5, so the sum grows from 65 to 90.
    QTest::newRow("too little to give: wider than the room") << QVector<int>{10, 55} << QVector<int>{40, 50}
                                                             << QVector<int>{40, 50};
    // A width of -1 marks the column to leave alone; it comes back as -1, and the 20 pixels come
    // from the last column.
    QTest::newRow("a column left alone neither gives nor takes") << QVector<int>{-1, 10, 100}
                                                                 << QVector<int>{0, 30, 50}
                                                                 << QVector<int>{-1, 30, 80};
    QTest::newRow("no columns") << QVector<int>{} << QVector<int>{} << QVector<int>{};
}

void tst_TableHeader::columnsShareOutTheirRoom()
{
    QFETCH(QVector<int>, widths);
    QFETCH(QVector<int>, floors);
    QFETCH(QVector<int>, shared);

    QCOMPARE(ColumnWidths::shareOut(widths, floors), shared);
}

TAVREX_TEST_MAIN(tst_TableHeader)
#include "tst_tableheader.moc"
