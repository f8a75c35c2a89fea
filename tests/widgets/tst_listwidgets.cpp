#include "CheckBox.h"
#include "KeyedTickTable.h"
#include "LayoutPushButton.h"
#include "PageBar.h"
#include "Paging.h"
#include "TableCells.h"
#include "TableLook.h"
#include "ZHeaderView.h"
#include "TestMain.h"

#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QtTest>

// What the list pages share: the paging value and bar, the table look and
// the keyed tick-box table.
class tst_ListWidgets : public QObject
{
    Q_OBJECT
private slots:
    void pagingCutsTheItems_data();
    void pagingCutsTheItems();
    void drivenBarOnlyReports();
    void keepingBarBuildsTheClampedPage();
    void selectedRowStaysReadable_data();
    void selectedRowStaysReadable();
    void keyedRowsTakeTheirNumberAndPlace();
};

void tst_ListWidgets::pagingCutsTheItems_data()
{
    QTest::addColumn<int>("total");
    QTest::addColumn<int>("perPage");
    QTest::addColumn<int>("page");
    QTest::addColumn<int>("pages");
    QTest::addColumn<int>("shown");
    QTest::addColumn<int>("first");
    QTest::addColumn<int>("end");

    QTest::newRow("no items") << 0 << 16 << 3 << 0 << 1 << 0 << 0;
    QTest::newRow("one short page") << 5 << 16 << 1 << 1 << 1 << 0 << 5;
    QTest::newRow("exact pages, last") << 32 << 16 << 2 << 2 << 2 << 16 << 32;
    QTest::newRow("a short last page") << 40 << 16 << 3 << 3 << 3 << 32 << 40;
    QTest::newRow("past the end") << 40 << 16 << 65535 << 3 << 3 << 32 << 40;
    QTest::newRow("before the start") << 40 << 16 << 0 << 3 << 1 << 0 << 16;
    QTest::newRow("page size 0 counts as 1") << 3 << 0 << 2 << 3 << 2 << 1 << 2;
    QTest::newRow("negative total") << -4 << 16 << 1 << 0 << 1 << 0 << 0;
}

void tst_ListWidgets::pagingCutsTheItems()
{
    QFETCH(int, total);
    QFETCH(int, perPage);
    QFETCH(int, page);
    QFETCH(int, pages);
    QFETCH(int, shown);
    QFETCH(int, first);
    QFETCH(int, end);

    const Paging paging(total, perPage);
    QCOMPARE(paging.pageCount(), pages);
    QCOMPARE(paging.clamp(page), shown);
    QCOMPARE(paging.first(page), first);
    QCOMPARE(paging.end(page), end);
}

// A list that loads its pages itself must not have the bar turn pages over an
// item total it never set: the buttons and the typed page are only reported.
void tst_ListWidgets::drivenBarOnlyReports()
{
    PageBar bar;
    bar.setDriven(true);
    QVERIFY(bar.perPageField()->isHidden());
    QVERIFY(bar.infoText().isEmpty());
    QSignalSpy built(&bar, &PageBar::buildPage);
    QSignalSpy typed(&bar, &PageBar::pageTyped);

    bar.setTotal(100);
    bar.nextButton()->click();
    bar.lastButton()->click();
    QCOMPARE(built.count(), 0);
    QCOMPARE(bar.pageField()->text(), QStringLiteral("1"));

    QCOMPARE(bar.stepTarget(bar.nextButton(), 2, 3), 3);
    QCOMPARE(bar.stepTarget(bar.nextButton(), 3, 3), 0);
    QCOMPARE(bar.stepTarget(bar.prevButton(), 1, 3), 0);
    QCOMPARE(bar.jumpTarget(bar.lastButton(), 7), 7);
    QCOMPARE(bar.jumpTarget(bar.firstButton(), 7), 1);

    // Any text may be typed; one that is no number asks for page 0.
    bar.pageField()->setText(QStringLiteral("12x"));
    QTest::keyClick(bar.pageField(), Qt::Key_Return);
    bar.setPageField(4);
    QTest::keyClick(bar.pageField(), Qt::Key_Enter);
    QCOMPARE(typed.count(), 2);
    QCOMPARE(typed.at(0).at(0).toInt(), 0);
    QCOMPARE(typed.at(1).at(0).toInt(), 4);
    QCOMPARE(built.count(), 0);
}

void tst_ListWidgets::keepingBarBuildsTheClampedPage()
{
    PageBar bar(nullptr, QStringLiteral("^[1-9][0-9]{0,2}$"), 10);
    QSignalSpy cleared(&bar, &PageBar::clearPage);
    QSignalSpy built(&bar, &PageBar::buildPage);
    bar.setTotal(25);
    bar.showPage(1, true);
    bar.lastButton()->click();
    QCOMPARE(bar.currentPage(), 3);
    QCOMPARE(bar.pageField()->text(), QStringLiteral("3"));
    QCOMPARE(bar.infoText(), QStringLiteral("page 3 of 3, total 25"));
    QCOMPARE(built.last(), (QList<QVariant>{20, 25}));
    // The page shown is not built again unless forced.
    bar.nextButton()->click();
    QCOMPARE(built.count(), 2);
    QCOMPARE(cleared.count(), 2);
    bar.row()->addWidget(new QPushButton(QStringLiteral("Export"), &bar));
    bar.perPageField()->setText(QStringLiteral("5"));
    QTest::keyClick(bar.perPageField(), Qt::Key_Return);
    QCOMPARE(built.last(), (QList<QVariant>{10, 15}));
    QCOMPARE(bar.infoText(), QStringLiteral("page 3 of 5, total 25"));
}

// Operators could not read the selected row of the pass-record tables: white
// text on pale green (contrast 1.07). The text takes the colour that stands
// out from the selection: dark grey on pale green (11.8), white on the tables'
// green (4.5), where dark grey would give 2.8.
void tst_ListWidgets::selectedRowStaysReadable_data()
{
    QTest::addColumn<QColor>("selection");
    QTest::addColumn<QColor>("text");
    const QColor dark(0x33, 0x33, 0x33);
    QTest::newRow("pale green of the record tables") << QColor(0xe1, 0xff, 0xe1) << dark;
    QTest::newRow("green of the tick-box tables") << QColor(0x22, 0x88, 0x33) << QColor(Qt::white);
    QTest::newRow("white") << QColor(Qt::white) << dark;
    QTest::newRow("black") << QColor(Qt::black) << QColor(Qt::white);
}

void tst_ListWidgets::selectedRowStaysReadable()
{
    QFETCH(QColor, selection);
    QFETCH(QColor, text);
    QCOMPARE(TableLook::selectedText(selection), text);

    // The selected row is painted in those colours.
    QTableWidget table(3, 2);
    TableLook::apply(&table, new ZHeaderView(Qt::Horizontal, &table), selection);
    for (int r = 0; r < 3; ++r)
        table.setItem(r, 0, new QTableWidgetItem(QStringLiteral("row %1").arg(r)));
    table.resize(300, 200);
    table.show();
    QVERIFY(QTest::qWaitForWindowExposed(&table));
    table.selectRow(1);
    const QImage shot = table.viewport()->grab().toImage();
    const QRect cell = table.visualRect(table.model()->index(1, 1));
    QCOMPARE(QColor(shot.pixel(cell.center())), selection);
    QVERIFY(table.styleSheet().contains(QStringLiteral("selection-color:%1").arg(text.name())));
}

void tst_ListWidgets::keyedRowsTakeTheirNumberAndPlace()
{
    class Table : public KeyedTickTable
    {
    public:
        Table()
            : KeyedTickTable({QStringLiteral("Index"), QStringLiteral("Name")})
        {
        }
        using KeyedTickTable::insertKeyedRow;
    } table;
    table.insertKeyedRow(QStringLiteral("a"), Qt::Unchecked);
    table.insertKeyedRow(QStringLiteral("b"), Qt::Checked, 17);
    // A key again replaces its row in place.
    table.insertKeyedRow(QStringLiteral("a"), Qt::Checked, 16);
    QCOMPARE(table.rowCount(), 2);
    QCOMPARE(table.keyOf(0), QStringLiteral("a"));
    QCOMPARE(table.keyOf(1), QStringLiteral("b"));
    // A page past the first numbers its rows by their place in the whole list.
    QCOMPARE(TableCells::checkBoxAt(&table, 0)->index(), 16);
    QCOMPARE(TableCells::checkBoxAt(&table, 1)->index(), 17);
    QStringList ticked;
    table.getCheckedKeys(&ticked);
    QCOMPARE(ticked, (QStringList{QStringLiteral("a"), QStringLiteral("b")}));

    QCOMPARE(table.keyedRow(), -1);
    table.selectRowByKey(QStringLiteral("none"));
    QCOMPARE(table.keyedRow(), -1);
    table.selectRowByKey(QStringLiteral("b"));
    QCOMPARE(table.keyedRow(), 1);
    QCOMPARE(table.selectionModel()->selectedRows().value(0).row(), 1);

    table.slotSelectAllItem(Qt::Unchecked, 0);
    ticked.clear();
    table.getCheckedKeys(&ticked);
    QVERIFY(ticked.isEmpty());
    QCOMPARE(table.header()->checkState(0), int(Qt::Unchecked));
    table.clearTable();
    QCOMPARE(table.rowCount(), 0);
}

TAVREX_TEST_MAIN(tst_ListWidgets)
#include "tst_listwidgets.moc"
