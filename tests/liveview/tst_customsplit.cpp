// The custom split editor: the nine built-in templates, selecting cells by a
// drag (a selection takes in every group it reaches, also one it reaches only
// after growing), joining, the grid size, reset, and saving all nine slots of
// a page in one go (kept across a restart, refused saves reported).
#include "CCommon.h"
#include "CustomSplitDrawWidget.h"
#include "CustomSplitWidget.h"
#include "PlanViewDatabase.h"
#include "SplitTestHelpers.h"
#include "SqlSplitDatabase.h"
#include "TempWorkDir.h"
#include "ZMessageBox.h"
#include "TestMain.h"

#include <QApplication>
#include <QListWidget>
#include <QMouseEvent>
#include <QPushButton>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QSpinBox>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QtTest>

#include <memory>


namespace {

// The page nearly every test here edits; init() empties it before each one. Page 4 serves as the
// neighbour that a save of this page must leave alone.
constexpr int kPage = 3;
// The rows of the slots 1, 4, 6, 8, 9, 16, 25, 36 and 64.
constexpr int kSlot6 = 2;
constexpr int kSlot8 = 3;
// Rows count from 0 in the order listed above, so 16, the sixth entry, is row 5. The list order is
// pinned by pageThatNeverSavedShowsTheTemplates(); a change there moves these constants too.
constexpr int kSlot16 = 5;

// Reads the page's rows straight from the store, past any editor, so a test sees what was really
// written. A page without rows gives an empty list.
QList<WndSplit> storedSplits(int page)
{
    WndSplit filter;
    filter.page = page;
    WndSplit *splits = nullptr;
    int count = 0;
    SqlSplitDatabase::instance()->selectSplits(filter, splits, count);
    QList<WndSplit> out;
    for (int i = 0; i < count; ++i)
        out << splits[i];
    // The array goes back to the store only after the loop has copied every element; reading
    // splits after this call would touch released memory.
    SqlSplitDatabase::releaseSplits(splits, count);
    SqlSplitDatabase::release();
    return out;
}

} // namespace

// Each test drives a shown editor with real mouse events and button clicks, then compares the
// layout it holds with the rows in the store. The store lasts for the whole run, so init() clears
// the page and cleanup() drops the editor between tests.
class tst_CustomSplit : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();

    void pageThatNeverSavedShowsTheTemplates();
    void templates_data();
    void templates();
    void dragSelectsWholeCellsAndGroups_data();
    void dragSelectsWholeCellsAndGroups();
    void selectionReachingAGroupAfterGrowingTakesItWhole();
    void joiningABlockOfFourGivesThirteen();
    void gridSizeGivesAPlainGrid();
    void resetRestoresTheTemplate();
    void savedSlotsSurviveARestart();
    void refusedSaveIsReportedAndNothingIsApplied();
    void applyHandsTheCurrentLayoutOver();

private:
    // A shown editor of kPage at the slot of that row.
    CustomSplitWidget *openEditor(int row);
    // A point of the drawing area in cells of its 4 x 4 grid.
    QPointF at(double col, double row) const;
    QRectF cells(double col, double row, double cols, double rows) const;
    // Columns and rows count from 0 and both ends are included: (1, 1, 2, 2) takes the four cells
    // in the middle of the grid.
    void selectCells(int col1, int row1, int col2, int row2);

    std::unique_ptr<TempWorkDir> m_dir;
    // Owned here and replaced by each openEditor(); null until a test opens one. The helpers at(),
    // cells() and selectCells() dereference it, so openEditor() must come first.
    std::unique_ptr<CustomSplitWidget> m_editor;
    // The texts of the message boxes raised since init(), in order.
    QStringList m_messages;
};

void tst_CustomSplit::initTestCase()
{
    m_dir = std::make_unique<TempWorkDir>();
    // A save makes the core reload its plan views.
    PlanViewDatabase views;
    views.openDatabase();
    views.createTables();
    // Answers each box at once, so no test hangs on a dialog, and keeps its text for the checks.
    // The lambda holds this, which is why cleanupTestCase() has to take it out again.
    ZMessageBox::setResponder([this](const QString &text, int, const QString &) {
        m_messages << text;
        return int(ZMessageBox::Ok);
    });
}

void tst_CustomSplit::cleanupTestCase()
{
    ZMessageBox::setResponder({});
    SqlSplitDatabase::release();
    CCommon::release();
    // The working directory goes last, after the store and the core have been released.
    m_dir.reset();
}

void tst_CustomSplit::init()
{
    m_messages.clear();
    // An empty list replaces whatever the test before saved, so the page has no rows again and a
    // new editor falls back to the templates.
    QVERIFY(SqlSplitDatabase::instance()->saveSplits(kPage, {}));
    SqlSplitDatabase::release();
}

void tst_CustomSplit::cleanup()
{
    // Qt Test runs this also after a failed check has left a test early, so no editor outlives its
    // test.
    m_editor.reset();
}

// Page first, then row, then show: the events are processed so that the drawing area has its final
// size before at() turns cells into pixels.
CustomSplitWidget *tst_CustomSplit::openEditor(int row)
{
    m_editor = std::make_unique<CustomSplitWidget>();
    m_editor->setFixedSize(580, 420);
    m_editor->setPage(kPage);
    m_editor->openAt(row);
    m_editor->show();
    QApplication::processEvents();
    return m_editor.get();
}

// Scales by a quarter of the area's size: in an area 400 pixels wide, column 2.5 is x = 250. It
// fits a 4 x 4 grid only; after a change of the grid size the points would fall into other cells.
QPointF tst_CustomSplit::at(double col, double row) const
{
    const QWidget *area = m_editor->drawArea();
    return QPointF(col * area->width() / 4.0, row * area->height() / 4.0);
}

QRectF tst_CustomSplit::cells(double col, double row, double cols, double rows) const
{
    return QRectF(at(col, row), at(col + cols, row + rows));
}

// Starts 0.4 into the first cell and ends 0.6 into the last, well away from the borders, so
// rounding cannot reach a neighbour. For a single cell this is still a drag of a fifth of its
// width.
void tst_CustomSplit::selectCells(int col1, int row1, int col2, int row2)
{
    dragOn(m_editor->drawArea(), at(col1 + 0.4, row1 + 0.4), at(col2 + 0.6, row2 + 0.6));
}

void tst_CustomSplit::pageThatNeverSavedShowsTheTemplates()
{
    CustomSplitWidget *editor = openEditor(0);
    QListWidget *list = editor->templateList();
    QStringList texts;
    for (int i = 0; i < list->count(); ++i)
        texts << list->item(i)->text();
    QCOMPARE(texts, (QStringList{"1", "4", "6", "8", "9", "16", "25", "36", "64"}));
    QCOMPARE(editor->currentIndex(), 0);
    QCOMPARE(editor->rowBox()->value(), 1);
    QCOMPARE(editor->colBox()->value(), 1);
    QCOMPARE(editor->layoutAt(kSlot6).page, kPage);
    QCOMPARE(editor->layoutAt(kSlot6).pid, 6);
    // Showing the templates writes nothing; rows appear only with a save.
    QVERIFY(storedSplits(kPage).isEmpty());

    // An invalid choice changes nothing.
    editor->onSlotSelectTempletFunc(QModelIndex());
    QCOMPARE(editor->currentIndex(), 0);
}

void tst_CustomSplit::templates_data()
{
    QTest::addColumn<int>("slot");
    QTest::addColumn<int>("grid");
    QTest::addColumn<QStringList>("groups");
    QTest::newRow("1") << 1 << 1 << QStringList{"0:0,0,1,1"};
    QTest::newRow("4") << 4 << 2 << QStringList{"0:0,0,1,1", "1:1,0,2,1", "2:0,1,1,2", "3:1,1,2,2"};
    // A window is numbered by its top-left cell, counted row by row. In this 6-wide grid the
    // window at column 4, row 2 is 2 * 6 + 4 = 16, and the last one, at column 4, row 4, is 28.
    QTest::newRow("6: one window of 4 x 4 cells, five of 2 x 2")
        << 6 << 6 << QStringList{"0:0,0,4,4", "4:4,0,6,2", "16:4,2,6,4", "24:0,4,2,6", "26:2,4,4,6", "28:4,4,6,6"};
    QStringList eight{"0:0,0,3,3"};
    // The cells that the 3 x 3 window leaves over: 3, 7 and 11 in the right column, 12 to 15 in
    // the bottom row. Index 7 is column 3, row 1, hence "7:3,1,4,2".
    for (int idx : {3, 7, 11, 12, 13, 14, 15})
        eight << QStringLiteral("%1:%2,%3,%4,%5").arg(idx).arg(idx % 4).arg(idx / 4).arg(idx % 4 + 1).arg(idx / 4 + 1);
    QTest::newRow("8: one window of 3 x 3 cells, seven alone") << 8 << 4 << eight;
    QTest::newRow("another number: empty") << 7 << 0 << QStringList();
}

void tst_CustomSplit::templates()
{
    QFETCH(int, slot);
    QFETCH(int, grid);
    QFETCH(QStringList, groups);
    const WndSplit t = CustomSplitWidget::makeTemplate(slot, kPage);
    QCOMPARE(t.row, grid);
    QCOMPARE(t.col, grid);
    // A window of several cells keeps them all in the list: slot 6 has 36 cells but only 6
    // windows, and count below means the windows.
    QCOMPARE(t.cells.size(), grid * grid);
    QCOMPARE(groupsOf(t), groups);
    QCOMPARE(t.count, groups.size());
    for (const WndSplitDetail &c : t.cells) {
        QCOMPARE(c.pid, slot);
        QCOMPARE(c.page, kPage);
        // In a template each cell is enabled, unlike in a joined window, where one cell alone
        // stays enabled.
        QVERIFY(c.enable);
    }
    // In slot 6 every cell carries its window's whole rectangle.
    if (slot == 6)
        QCOMPARE(t.cells.at(7).x2 - t.cells.at(7).x1, 4);
}

// A 4 x 4 grid whose top-left 2 x 2 block is one window; points and the
// selection in cells.
void tst_CustomSplit::dragSelectsWholeCellsAndGroups_data()
{
    QTest::addColumn<QPointF>("from");
    QTest::addColumn<QPointF>("to");
    QTest::addColumn<QRectF>("selection");
    QTest::newRow("inside one single cell") << QPointF(2.5, 2.5) << QPointF(2.6, 2.7) << QRectF(2, 2, 1, 1);
    QTest::newRow("dragged backwards over two cells") << QPointF(3.8, 3.5) << QPointF(2.1, 3.2)
                                                      << QRectF(2, 3, 2, 1);
    // The drag runs through cells (1, 1) and (2, 1). The first belongs to the 2 x 2 window, which
    // comes in whole, and the rectangle around both is 3 columns by 2 rows from the origin.
    QTest::newRow("across part of the joined window") << QPointF(1.5, 1.5) << QPointF(2.5, 1.6)
                                                       << QRectF(0, 0, 3, 2);
    // Cell (1, 2) lies directly under the window. Sharing an edge is not reaching it, so the
    // selection must not grow.
    QTest::newRow("a cell that only touches the window") << QPointF(1.5, 2.5) << QPointF(1.6, 2.6)
                                                         << QRectF(1, 2, 1, 1);
}

void tst_CustomSplit::dragSelectsWholeCellsAndGroups()
{
    QFETCH(QPointF, from);
    QFETCH(QPointF, to);
    QFETCH(QRectF, selection);
    openEditor(kSlot16);
    selectCells(0, 0, 1, 1);
    m_editor->joinButton()->click();
    // Four cells become one window: 16 - 4 + 1 = 13.
    QCOMPARE(m_editor->drawArea()->groups().size(), 13);

    dragOn(m_editor->drawArea(), at(from.x(), from.y()), at(to.x(), to.y()));
    QCOMPARE(m_editor->drawArea()->selection(),
             cells(selection.x(), selection.y(), selection.width(), selection.height()));
    QVERIFY(m_editor->drawArea()->isSelectionShown());
}

// Window A (cells of row 1, columns 0 and 1) is numbered before window B
// (columns 1 and 2 of rows 2 and 3). A drag over columns 2 and 3 of rows 1
// and 2 reaches B; B reaches A, and A the single cells below it: the join
// takes rows 1 to 3 whole, and no window is cut apart.
void tst_CustomSplit::selectionReachingAGroupAfterGrowingTakesItWhole()
{
    openEditor(kSlot16);
    selectCells(0, 1, 1, 1);
    m_editor->joinButton()->click();
    selectCells(1, 2, 2, 3);
    m_editor->joinButton()->click();
    // The four windows of the top row, 0 to 3, come first in the ascending list, so mid(4, 3)
    // starts at window A and shows the two single cells beside it.
    QCOMPARE(groupsOf(m_editor->layoutAt(kSlot16)).mid(4, 3),
             (QStringList{"4:0,1,2,2", "6:2,1,3,2", "7:3,1,4,2"}));

    selectCells(2, 1, 3, 2);
    // Columns 2 and 3 of rows 1 and 2 grow over B to columns 1 to 3 of rows 1 to 3. That now
    // covers cell (1, 1) of A, which adds column 0. One pass over the windows in ascending number
    // would have passed A before B widened the selection.
    QCOMPARE(m_editor->drawArea()->selection(), cells(0, 1, 4, 3));
    m_editor->joinButton()->click();
    const WndSplit joined = m_editor->layoutAt(kSlot16);
    QCOMPARE(groupsOf(joined), (QStringList{"0:0,0,1,1", "1:1,0,2,1", "2:2,0,3,1", "3:3,0,4,1", "4:0,1,4,4"}));
    QCOMPARE(joined.count, 5);
    int enabled = 0;
    for (const WndSplitDetail &c : joined.cells)
        enabled += c.combine == 4 && c.enable ? 1 : 0;
    // The joined window has twelve cells, and exactly one of them may carry the enable flag.
    QCOMPARE(enabled, 1);
}

void tst_CustomSplit::joiningABlockOfFourGivesThirteen()
{
    openEditor(kSlot16);
    QSignalSpy joined(m_editor->drawArea(), &CustomSplitDrawWidget::signalCustomSplit);
    selectCells(1, 1, 2, 2);
    m_editor->joinButton()->click();
    QCOMPARE(joined.count(), 1);
    QCOMPARE(joined.first().first().value<WndSplit>().count, 13);
    QCOMPARE(m_editor->templateList()->item(kSlot16)->text(), QStringLiteral("13"));
    const WndSplit entry = m_editor->layoutAt(kSlot16);
    // The slot keeps its number although it now holds 13 windows: pid names the slot, count the
    // windows, and the list shows the count.
    QCOMPARE(entry.pid, 16);
    QCOMPARE(entry.page, kPage);
    QVERIFY(!m_editor->drawArea()->isSelectionShown());
}

void tst_CustomSplit::gridSizeGivesAPlainGrid()
{
    openEditor(kSlot16);
    selectCells(0, 0, 1, 1);
    m_editor->joinButton()->click();
    m_editor->rowBox()->setValue(5);
    QCOMPARE(m_editor->drawArea()->rows(), 5);
    QCOMPARE(m_editor->drawArea()->cols(), 4);
    // A new grid size drops the join: 5 rows by 4 columns give 20 single windows, not 20 less the
    // three that the join had saved.
    QCOMPARE(m_editor->drawArea()->groups().size(), 20);
    QCOMPARE(m_editor->templateList()->item(kSlot16)->text(), QStringLiteral("20"));
    QCOMPARE(m_editor->layoutAt(kSlot16).row, 5);
}

void tst_CustomSplit::resetRestoresTheTemplate()
{
    openEditor(kSlot8);
    m_editor->colBox()->setValue(2);
    // 4 rows by 2 columns happen to give 8 windows as well, so the text cannot show the change;
    // the column count on the next line does.
    QCOMPARE(m_editor->templateList()->item(kSlot8)->text(), QStringLiteral("8"));
    QCOMPARE(m_editor->layoutAt(kSlot8).col, 2);
    m_editor->resetButton()->click();
    QCOMPARE(groupsOf(m_editor->layoutAt(kSlot8)), groupsOf(CustomSplitWidget::makeTemplate(8, kPage)));
    QCOMPARE(m_editor->colBox()->value(), 4);
    QCOMPARE(m_editor->drawArea()->groups().size(), 8);
    // Nothing reached the store.
    QVERIFY(storedSplits(kPage).isEmpty());
}

// "save" writes all nine slots of the page, the untouched ones too, and
// leaves other pages alone; a new editor after a restart shows them.
void tst_CustomSplit::savedSlotsSurviveARestart()
{
    WndSplit other = CustomSplitWidget::makeTemplate(9, 4);
    QVERIFY(SqlSplitDatabase::instance()->saveSplits(4, {other}));
    SqlSplitDatabase::release();

    openEditor(kSlot16);
    selectCells(1, 1, 2, 2);
    m_editor->joinButton()->click();
    m_editor->saveButton()->click();
    QVERIFY(m_messages.isEmpty());
    // Copied before the editor is destroyed, to compare with what the new one reads.
    const WndSplit edited = m_editor->layoutAt(kSlot16);
    // Editor, store and core all go, as in a restart, so the layouts below have to come from the
    // saved rows.
    m_editor.reset();
    SqlSplitDatabase::release();
    CCommon::release();

    const QList<WndSplit> stored = storedSplits(kPage);
    QCOMPARE(stored.size(), 9);
    QCOMPARE(storedSplits(4).size(), 1);
    openEditor(0);
    QCOMPARE(m_editor->templateList()->item(kSlot16)->text(), QStringLiteral("13"));
    const WndSplit reread = m_editor->layoutAt(kSlot16);
    QCOMPARE(groupsOf(reread), groupsOf(edited));
    QCOMPARE(reread.pid, 16);
    QCOMPARE(groupsOf(m_editor->layoutAt(kSlot6)), groupsOf(CustomSplitWidget::makeTemplate(6, kPage)));
}

void tst_CustomSplit::refusedSaveIsReportedAndNothingIsApplied()
{
    openEditor(kSlot16);
    m_editor->saveButton()->click();
    // The baseline: nine rows with slot 16 still unjoined, which the refused save must leave as
    // they are.
    QCOMPARE(storedSplits(kPage).size(), 9);
    {
        // A connection of the test's own. The inner block ends the lifetime of db and the query
        // before removeDatabase(), since Qt warns about a connection that is still in use.
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("refuse"));
        db.setDatabaseName(SqlSplitDatabase::fileName());
        QVERIFY(db.open());
        QSqlQuery trigger(db);
        // From here on inserts fail while deletes still pass, so a save that clears the page
        // before writing it must bring the old rows back.
        QVERIFY(trigger.exec(QStringLiteral("create trigger refuse before insert on table_wndsplit "
                                            "begin select raise(abort, 'refused'); end")));
        db.close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("refuse"));
    // Runs also when a check below ends the test early; a trigger left behind would refuse the
    // saves of later tests.
    const auto dropTrigger = qScopeGuard([] {
        {
            QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("refuse"));
            db.setDatabaseName(SqlSplitDatabase::fileName());
            db.open();
            QSqlQuery(db).exec(QStringLiteral("drop trigger refuse"));
        }
        QSqlDatabase::removeDatabase(QStringLiteral("refuse"));
    });

    selectCells(1, 1, 2, 2);
    m_editor->joinButton()->click();
    QSignalSpy applied(m_editor.get(), &CustomSplitWidget::signalApplyWndSplit);
    // Applying saves first. When the store refuses, the user gets one message, no layout is handed
    // out, and the editor stays open with the join still in it.
    m_editor->applyButton()->click();
    QCOMPARE(m_messages.size(), 1);
    QCOMPARE(applied.count(), 0);
    QVERIFY(m_editor->isVisible());
    QCOMPARE(m_editor->templateList()->item(kSlot16)->text(), QStringLiteral("13"));
    // The rows saved before are all still there.
    const QList<WndSplit> stored = storedSplits(kPage);
    QCOMPARE(stored.size(), 9);
    for (const WndSplit &s : stored) {
        // A count of 16 shows the row from the first save; the refused layout would have 13.
        if (s.pid == 16)
            QCOMPARE(s.count, 16);
    }
}

void tst_CustomSplit::applyHandsTheCurrentLayoutOver()
{
    openEditor(kSlot6);
    QSignalSpy applied(m_editor.get(), &CustomSplitWidget::signalApplyWndSplit);
    m_editor->applyButton()->click();
    QCOMPARE(applied.count(), 1);
    const WndSplit split = applied.first().first().value<WndSplit>();
    QCOMPARE(split.pid, 6);
    QCOMPARE(split.page, kPage);
    QCOMPARE(split.count, 6);
    QCOMPARE(split.cells.size(), 36);
    QVERIFY(!m_editor->isVisible());
    // Applying has also saved the whole page, the eight slots that were not open included.
    QCOMPARE(storedSplits(kPage).size(), 9);
}

TAVREX_TEST_MAIN(tst_CustomSplit)
#include "tst_customsplit.moc"
