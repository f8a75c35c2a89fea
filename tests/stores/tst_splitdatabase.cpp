/*
 * Tests the shared store of window splits and their cells, both through its own calls and through
 * raw SQL on the same connection. Splits and cells sit in two tables that belong together by page
 * and pid; the separate inserts and deletes handle one table each, while save, copy and move
 * handle both as one step. init() gives each run a new work directory and cleanup() releases the
 * store before that directory goes, so row ids start at 1 again. Helpers reduce splits to short
 * values to compare, and triggers or a refused column read make chosen steps fail.
 */
#include "GridSplit.h"
#include "SqlSplitDatabase.h"
#include "TempWorkDir.h"
#include "TestMain.h"

#include <QFile>
#include <QSqlDatabase>
#include <QSqlDriver>
#include <QSqlQuery>
#include <QtTest>

#include <sqlite3.h>

namespace {

// Reduces the selected splits to pairs of pid and number of cells, in the order the store returns
// them; a 2x2 split with pid 4 becomes {4, 4}. The pairs are copied out before the array is
// released. Going through instance() also opens the store again if it was released or closed.
QList<QPair<int, int>> selected(int page, int pid)
{
    WndSplit filter;
    filter.page = page;
    filter.pid = pid;
    WndSplit *out = nullptr;
    int count = 0;
    SqlSplitDatabase::instance()->selectSplits(filter, out, count);
    QList<QPair<int, int>> found;
    for (int i = 0; i < count; ++i)
        found << qMakePair(out[i].pid, out[i].cells.size());
    SqlSplitDatabase::releaseSplits(out, count);
    return found;
}

// Reads the first column past the store's own filters and checks. A statement that fails gives an
// empty list, which differs from the {0} of a count that found no rows.
QList<int> rawInts(const QString &statement)
{
    QList<int> values;
    QSqlQuery query(SqlSplitDatabase::instance()->database());
    query.exec(statement);
    while (query.next())
        values << query.value(0).toInt();
    return values;
}

bool rawExec(const QString &statement)
{
    QSqlQuery query(SqlSplitDatabase::instance()->database());
    return query.exec(statement);
}

using Layouts = QList<QPair<int, int>>;

// The variant holds a sqlite3 pointer, so constData() is the address of that pointer and needs one
// more dereference. The driver still owns the handle; it must not be closed here.
sqlite3 *handleOf(const QSqlDatabase &db)
{
    const QVariant handle = db.driver()->handle();
    return handle.isValid() ? *static_cast<sqlite3 *const *>(handle.constData()) : nullptr;
}

// Refuses every statement that reads the column "<table>.<column>" on the
// store's connection, as long as it lives; writes and deletes go through.
class RefusedRead
{
public:
    // SQLite keeps one authorizer per connection and gets this object's address with it, so the
    // object has to stay in place and two of them must not overlap. The column is named as in
    // "table_wndsplit.row".
    explicit RefusedRead(const QByteArray &tableColumn)
        : m_db(handleOf(SqlSplitDatabase::instance()->database()))
        , m_refused(tableColumn)
    {
        sqlite3_set_authorizer(m_db, &RefusedRead::authorize, this);
    }
    // Takes the callback off again, or SQLite would go on calling it with the address of a
    // destroyed object.
    ~RefusedRead() { sqlite3_set_authorizer(m_db, nullptr, nullptr); }
    // A copy would not be the object SQLite knows, and its destructor would end the refusal early.
    RefusedRead(const RefusedRead &) = delete;
    RefusedRead &operator=(const RefusedRead &) = delete;

private:
    // SQLite asks this while it compiles a statement, so a denied column makes the whole statement
    // fail before a row is read. For SQLITE_READ the two names are the table and the column; other
    // actions pass.
    static int authorize(void *self, int action, const char *table, const char *column, const char *, const char *)
    {
        if (action != SQLITE_READ || !table || !column)
            return SQLITE_OK;
        const QByteArray read = QByteArray(table) + '.' + column;
        return read == static_cast<RefusedRead *>(self)->m_refused ? SQLITE_DENY : SQLITE_OK;
    }

    sqlite3 *m_db;
    QByteArray m_refused;
};

// A split with its cells as one line of text, to compare whole splits.
QString describe(const WndSplit &split)
{
    // The text includes the row ids of the split and its cells, so a cell taken from another split
    // shows up even when its position is the same.
    QString text = QStringLiteral("%1 page %2 pid %3 %4x%5 count %6:")
                       .arg(split.id)
                       .arg(split.page)
                       .arg(split.pid)
                       .arg(split.row)
                       .arg(split.col)
                       .arg(split.count);
    for (const WndSplitDetail &c : split.cells) {
        // QString reads %10 as the tenth place, not as %1 followed by a zero, so all ten values
        // fit in one pattern.
        text += QStringLiteral(" [%1 %2/%3 i%4 c%5 e%6 %7,%8-%9,%10]")
                    .arg(c.id)
                    .arg(c.page)
                    .arg(c.pid)
                    .arg(c.idx)
                    .arg(c.combine)
                    .arg(int(c.enable))
                    .arg(c.x1)
                    .arg(c.y1)
                    .arg(c.x2)
                    .arg(c.y2);
    }
    return text;
}

} // namespace

class TestSplitDatabase : public QObject
{
    Q_OBJECT

private slots:
    // QtTest calls init() and cleanup() around each data row too, so no row sees what an earlier
    // one stored. The directory has to be in place before the first instance() call opens the
    // file.
    void init() { m_work.reset(new TempWorkDir); }
    void cleanup()
    {
        SqlSplitDatabase::release();
        m_work.reset();
    }

    void fileIsOwnerOnly()
    {
        // Asking isOpen() first makes instance() create the file whose permissions are read next.
        // The mask 0x0077 covers the group and other bits of QFileDevice; the owner bits are left
        // out.
        QVERIFY(SqlSplitDatabase::instance()->isOpen());
        QCOMPARE(QFile::permissions(SqlSplitDatabase::fileName()) & 0x0077, QFileDevice::Permissions());
    }

    // A split comes back with its cells, in the order they were written, and
    // every cell field as written.
    void splitWithItsCells()
    {
        SqlSplitDatabase *store = SqlSplitDatabase::instance();
        // Starts from one row of three cells. The second row is needed because cell 2 is stretched
        // to y2 = 2 below: cell ends are exclusive, so 2 fits two rows but would be outside one.
        WndSplit written = gridSplit(2, 1, 1, 3);
        written.row = 2;
        written.cells[1].combine = 0;
        written.cells[1].enable = false;
        written.cells[2].y2 = 2;
        QVERIFY(store->insertSplitDetails(written));
        QVERIFY(store->insertSplits({written}));

        WndSplit filter;
        filter.page = 2;
        WndSplit *out = nullptr;
        int count = 0;
        QCOMPARE(store->selectSplits(filter, out, count), 1);
        QCOMPARE(count, 1);
        // Copied before the release, since out[0] is gone afterwards.
        const WndSplit got = out[0];
        SqlSplitDatabase::releaseSplits(out, count);
        QCOMPARE(got.id, 1);
        QCOMPARE(got.page, 2);
        QCOMPARE(got.pid, 1);
        QCOMPARE(got.row, 2);
        QCOMPARE(got.col, 3);
        QCOMPARE(got.count, 3);
        QCOMPARE(got.cells.size(), 3);
        for (int i = 0; i < 3; ++i) {
            const WndSplitDetail &c = got.cells.at(i);
            const WndSplitDetail &w = written.cells.at(i);
            QCOMPARE(c.id, i + 1);
            QCOMPARE(c.page, w.page);
            QCOMPARE(c.pid, w.pid);
            QCOMPARE(c.idx, w.idx);
            QCOMPARE(c.enable, w.enable);
            QCOMPARE(c.combine, w.combine);
            QCOMPARE(c.x1, w.x1);
            QCOMPARE(c.y1, w.y1);
            QCOMPARE(c.x2, w.x2);
            QCOMPARE(c.y2, w.y2);
        }
    }

    // A stored split is checked when it is read: one whose grid or cells do
    // not fit comes back as no split at all (its id, page and pid only), so
    // that no grid lays windows out beyond its edges.
    void splitsThatDoNotFitTheirGridReadAsNone_data()
    {
        QTest::addColumn<int>("cell");     // -1: the split's own fields
        QTest::addColumn<QString>("field");
        QTest::addColumn<int>("value");
        QTest::addColumn<bool>("usable");
        QTest::newRow("as made") << -1 << "none" << 0 << true;
        // The grid is 2 rows by 3 columns and x2 is exclusive, so 3 is the last valid value and 4
        // lies outside.
        QTest::newRow("a cell past the right edge") << 3 << "x2" << 4 << false;
        QTest::newRow("a cell past the bottom edge") << 5 << "y2" << 3 << false;
        QTest::newRow("a cell left of the grid") << 0 << "x1" << -1 << false;
        // Cell 4 is the middle one of the second row and ends at x2 = 2; starting it at 2 as well
        // leaves it no width.
        QTest::newRow("a cell without width") << 4 << "x1" << 2 << false;
        // An x2 of 3 equals the number of columns and is still inside. The cell now lies over its
        // neighbours, and that alone does not make a split unusable.
        QTest::newRow("a cell spanning the whole grid") << 0 << "x2" << 3 << true;
        // More rows push no cell over an edge, so this one is refused for the row number itself.
        QTest::newRow("9 rows") << -1 << "row" << 9 << false;
        QTest::newRow("no columns") << -1 << "col" << 0 << false;
        QTest::newRow("65 windows") << -1 << "count" << 65 << false;
    }
    void splitsThatDoNotFitTheirGridReadAsNone()
    {
        QFETCH(int, cell);
        QFETCH(QString, field);
        QFETCH(int, value);
        QFETCH(bool, usable);
        WndSplit written = gridSplit(3, 9, 2, 3);
        // Both conditionals yield the field itself, so the assignment writes into the split. A
        // name that is not compared falls through to y2 or to count, so a data row for another
        // field needs its own branch here.
        if (cell >= 0) {
            WndSplitDetail &c = written.cells[cell];
            (field == QLatin1String("x1") ? c.x1 : field == QLatin1String("x2") ? c.x2 : c.y2) = value;
        } else if (field != QLatin1String("none")) {
            (field == QLatin1String("row") ? written.row : field == QLatin1String("col") ? written.col : written.count) =
                value;
        }
        SqlSplitDatabase *store = SqlSplitDatabase::instance();
        // The save accepts a split that does not fit; the check comes with the select, which still
        // returns one entry for it.
        QVERIFY(store->saveSplits(3, {written}));
        WndSplit filter;
        filter.page = 3;
        WndSplit *out = nullptr;
        int count = 0;
        QCOMPARE(store->selectSplits(filter, out, count), 1);
        const WndSplit got = out[0];
        SqlSplitDatabase::releaseSplits(out, count);
        QCOMPARE(got.page, 3);
        QCOMPARE(got.pid, 9);
        QVERIFY(got.id > 0);
        QCOMPARE(got.count, usable ? written.count : 0);
        QCOMPARE(got.cells.size(), usable ? 6 : 0);
        QCOMPARE(got.row, usable ? 2 : 0);
    }

    // The page always takes part, also 0; pid only when above 0.
    void selectFilter_data()
    {
        QTest::addColumn<int>("page");
        QTest::addColumn<int>("pid");
        QTest::addColumn<Layouts>("expected");
        QTest::newRow("page 2, every split") << 2 << 0 << Layouts{{1, 1}, {3, 4}};
        QTest::newRow("page 2, split 3") << 2 << 3 << Layouts{{3, 4}};
        QTest::newRow("page 0 is a page") << 0 << 0 << Layouts{{3, 9}};
        QTest::newRow("other page, same pid") << 10007 << 3 << Layouts{};
    }
    void selectFilter()
    {
        QFETCH(int, page);
        QFETCH(int, pid);
        QFETCH(Layouts, expected);
        SqlSplitDatabase *store = SqlSplitDatabase::instance();
        // Pid 3 exists on pages 2 and 0 with 4 and 9 cells, so a filter that ignored the page
        // would return the wrong one or both.
        const QList<WndSplit> splits{gridSplit(2, 1, 1, 1), gridSplit(2, 3, 2, 2), gridSplit(0, 3, 3, 3)};
        for (const WndSplit &s : splits)
            store->insertSplitDetails(s);
        store->insertSplits(splits);
        QCOMPARE(selected(page, pid), expected);
    }

    void selectNeedsAnEmptyOut()
    {
        // A matching row is stored first, so the 0 below comes from the pointer that is already
        // set and not from an empty page.
        SqlSplitDatabase::instance()->insertSplits({gridSplit(2, 1, 1, 1)});
        WndSplit filter;
        filter.page = 2;
        WndSplit sentinel;
        WndSplit *out = &sentinel;
        int count = -1;
        QCOMPARE(SqlSplitDatabase::instance()->selectSplits(filter, out, count), 0);
        QCOMPARE(out, &sentinel);
    }

    void deleteFilter_data()
    {
        QTest::addColumn<int>("pid");
        QTest::addColumn<QList<int>>("splitsLeft");
        // Only the length of this list is compared: two split rows are left when pid 3 goes from
        // page 2, one when the whole page goes.
        QTest::newRow("pid 3 only") << 3 << QList<int>{1, 1};
        QTest::newRow("pid 0: the whole page") << 0 << QList<int>{1};
    }
    void deleteFilter()
    {
        QFETCH(int, pid);
        QFETCH(QList<int>, splitsLeft);
        SqlSplitDatabase *store = SqlSplitDatabase::instance();
        // These make 1 + 4 + 1 = 6 cells. Deleting page 2, pid 3 takes 4 and leaves 2; deleting
        // all of page 2 takes 5 and leaves 1. Pid 3 on page 1 has to survive both.
        const QList<WndSplit> splits{gridSplit(2, 1, 1, 1), gridSplit(2, 3, 2, 2), gridSplit(1, 3, 1, 1)};
        for (const WndSplit &s : splits)
            store->insertSplitDetails(s);
        store->insertSplits(splits);
        WndSplit filter;
        filter.page = 2;
        filter.pid = pid;
        QVERIFY(store->deleteSplits(filter));
        QCOMPARE(rawInts(QStringLiteral("select pid from table_wndsplit order by id")).size(), splitsLeft.size());
        // The cells stay until they are deleted on their own.
        QCOMPARE(rawInts(QStringLiteral("select count(*) from table_wndsplitdetail")), QList<int>{6});
        WndSplitDetail cells;
        cells.page = 2;
        cells.pid = pid;
        QVERIFY(store->deleteSplitDetails(cells));
        QCOMPARE(rawInts(QStringLiteral("select count(*) from table_wndsplitdetail")),
                 QList<int>{pid > 0 ? 2 : 1});
    }

    void enableReadsAnyNonZeroAsTrue_data()
    {
        QTest::addColumn<int>("stored");
        QTest::addColumn<bool>("enable");
        QTest::newRow("0") << 0 << false;
        QTest::newRow("1") << 1 << true;
        QTest::newRow("7") << 7 << true;
        QTest::newRow("-1") << -1 << true;
    }
    void enableReadsAnyNonZeroAsTrue()
    {
        QFETCH(int, stored);
        QFETCH(bool, enable);
        // Written with raw SQL because the field in WndSplitDetail is a bool and could not carry 7
        // or -1 into the table.
        QVERIFY(rawExec(QStringLiteral("insert into table_wndsplitdetail(page, pid, idx, enable) values(4, 1, 0, %1)")
                            .arg(stored)));
        WndSplitDetail filter;
        filter.page = 4;
        WndSplitDetail *out = nullptr;
        int count = 0;
        QCOMPARE(SqlSplitDatabase::instance()->selectSplitDetails(filter, out, count), 1);
        QCOMPARE(out[0].enable, enable);
        SqlSplitDatabase::releaseSplitDetails(out, count);
    }

    // Saving a page replaces its layouts; after a release the file is opened
    // again and still holds them.
    void savedLayoutsSurviveARelease()
    {
        SqlSplitDatabase *store = SqlSplitDatabase::instance();
        QVERIFY(store->saveSplits(10005, {gridSplit(10005, 4, 2, 2)}));
        // Pid 4 and its 4 cells have to go with this save. What remains is 6 + 9 = 15 cells, the
        // number counted at the end; the save for page 3 must not change it.
        QVERIFY(store->saveSplits(10005, {gridSplit(10005, 6, 2, 3), gridSplit(10005, 9, 3, 3)}));
        QVERIFY(store->saveSplits(3, {gridSplit(3, 1, 1, 1)}));
        // The store pointer must not be used after this. The checks below go through instance(),
        // which opens the file again.
        SqlSplitDatabase::release();
        QCOMPARE(selected(10005, 0), (Layouts{{6, 6}, {9, 9}}));
        QCOMPARE(selected(3, 0), (Layouts{{1, 1}}));
        QCOMPARE(rawInts(QStringLiteral("select count(*) from table_wndsplitdetail where page = 10005")),
                 QList<int>{15});
    }

    // A save that fails part-way keeps the page's old layouts and says so;
    // with separate steps the page lost them.
    void failedSaveKeepsTheOldLayouts_data()
    {
        QTest::addColumn<QString>("trigger");
        // The first new split, pid 6, passes the trigger and the second is refused, so the save
        // fails with work already done. raise(abort) undoes only the failing statement; taking
        // back the earlier ones is up to the store.
        QTest::newRow("a split row fails")
            << "create trigger refuse before insert on table_wndsplit when new.pid = 9 "
               "begin select raise(abort, 'refused'); end";
        QTest::newRow("a cell row fails")
            << "create trigger refuse before insert on table_wndsplitdetail when new.idx = 5 "
               "begin select raise(abort, 'refused'); end";
    }
    void failedSaveKeepsTheOldLayouts()
    {
        QFETCH(QString, trigger);
        SqlSplitDatabase *store = SqlSplitDatabase::instance();
        QVERIFY(store->saveSplits(2, {gridSplit(2, 4, 2, 2)}));
        // Created only after the first save, so that the old layout is in place before anything is
        // refused.
        QVERIFY(rawExec(trigger));
        QVERIFY(!store->saveSplits(2, {gridSplit(2, 6, 2, 3), gridSplit(2, 9, 3, 3)}));
        QCOMPARE(selected(2, 0), (Layouts{{4, 4}}));
        // Four cells means that the old ones were not deleted and that none of the new ones
        // stayed. The save after the trigger is dropped then shows that no transaction was left
        // open, since SQLite cannot begin one inside another.
        QCOMPARE(rawInts(QStringLiteral("select count(*) from table_wndsplitdetail")), QList<int>{4});
        // The store is still usable.
        QVERIFY(rawExec(QStringLiteral("drop trigger refuse")));
        QVERIFY(store->saveSplits(2, {gridSplit(2, 1, 1, 1)}));
        QCOMPARE(selected(2, 0), (Layouts{{1, 1}}));
    }

    // A copy gives the target page the source's splits with their cells in
    // place of its own, a replacing split taking its pid's place; the source
    // keeps them. A move leaves no row under the source.
    void copyAndMoveSplits()
    {
        SqlSplitDatabase *store = SqlSplitDatabase::instance();
        QVERIFY(store->saveSplits(3, {gridSplit(3, 4, 2, 2), gridSplit(3, 9, 3, 3)}));
        QVERIFY(store->saveSplits(10002, {gridSplit(10002, 1, 1, 1)}));
        // The target loses its own pid 1, and pid 4 arrives with the 2 cells given here instead of
        // the source's 4. The replacement says page 0 but is stored under the target page. It
        // comes after pid 9 in the result because selects follow the row ids and it is written
        // last.
        QVERIFY(store->copySplits(3, 10002, {gridSplit(0, 4, 1, 2)}));
        QCOMPARE(selected(10002, 0), (Layouts{{9, 9}, {4, 2}}));
        QCOMPARE(rawInts(QStringLiteral("select distinct pid from table_wndsplitdetail where page = 10002 "
                                        "order by pid")),
                 (QList<int>{4, 9}));
        QCOMPARE(selected(3, 0), (Layouts{{4, 4}, {9, 9}}));

        QVERIFY(store->moveSplits(3, 10005));
        QCOMPARE(selected(10005, 0), (Layouts{{4, 4}, {9, 9}}));
        QCOMPARE(rawInts(QStringLiteral("select count(*) from table_wndsplit where page = 3")), QList<int>{0});
        QCOMPARE(rawInts(QStringLiteral("select count(*) from table_wndsplitdetail where page = 3")), QList<int>{0});
        // A move onto its own page keeps the splits.
        QVERIFY(store->moveSplits(10005, 10005));
        QCOMPARE(selected(10005, 0), (Layouts{{4, 4}, {9, 9}}));
    }

    // A copy or move whose read of the source page was refused used to
    // commit as if that page were empty: the target lost its splits, a move
    // the source's too, and the caller was told it had worked.
    void refusedReadCopiesNothing_data()
    {
        // Each column belongs to the layout of one table and not to the page and pid that pick the
        // rows. So the read of the source fails while a delete on the target would still go
        // through, which is the case that could lose splits.
        QTest::addColumn<QByteArray>("refused");
        QTest::addColumn<bool>("move");
        for (const bool move : {false, true}) {
            const char *what = move ? "move" : "copy";
            QTest::addRow("%s, splits unreadable", what) << QByteArray("table_wndsplit.row") << move;
            QTest::addRow("%s, cells unreadable", what) << QByteArray("table_wndsplitdetail.x1") << move;
        }
    }
    void refusedReadCopiesNothing()
    {
        QFETCH(QByteArray, refused);
        QFETCH(bool, move);
        SqlSplitDatabase *store = SqlSplitDatabase::instance();
        QVERIFY(store->saveSplits(3, {gridSplit(3, 4, 2, 2), gridSplit(3, 9, 3, 3)}));
        QVERIFY(store->saveSplits(10002, {gridSplit(10002, 1, 1, 1)}));
        {
            // The inner block ends the refusal before the checks, which have to read the same
            // columns themselves.
            RefusedRead refusal(refused);
            QVERIFY(move ? !store->moveSplits(3, 10002) : !store->copySplits(3, 10002, {gridSplit(0, 4, 1, 2)}));
        }
        QCOMPARE(selected(10002, 0), (Layouts{{1, 1}}));
        QCOMPARE(selected(3, 0), (Layouts{{4, 4}, {9, 9}}));
        // Readable again, the same call works.
        QVERIFY(move ? store->moveSplits(3, 10002) : store->copySplits(3, 10002));
        QCOMPARE(selected(10002, 0), (Layouts{{4, 4}, {9, 9}}));
    }

    // The separate insert keeps the rows that worked and reports the one that did not.
    void insertSkipsAFailedRow()
    {
        SqlSplitDatabase *store = SqlSplitDatabase::instance();
        QVERIFY(rawExec(QStringLiteral("create trigger refuse before insert on table_wndsplit when new.pid = 9 "
                                       "begin select raise(abort, 'refused'); end")));
        // The refused row stands between two good ones: pid 16 shows that the insert goes on after
        // the failure, pid 4 that nothing is rolled back. This differs from saveSplits, which
        // keeps all or nothing.
        QVERIFY(!store->insertSplits({gridSplit(2, 4, 1, 1), gridSplit(2, 9, 1, 1), gridSplit(2, 16, 1, 1)}));
        QCOMPARE(rawInts(QStringLiteral("select pid from table_wndsplit order by id")), (QList<int>{4, 16}));
    }

    // The selects always make arrays; releasing with a count of 0 must still
    // free it as one.
    void releaseTakesTheArrayWhateverTheCount()
    {
        SqlSplitDatabase::instance()->saveSplits(2, {gridSplit(2, 4, 2, 2)});
        WndSplit filter;
        filter.page = 2;
        WndSplit *out = nullptr;
        int count = 0;
        QCOMPARE(SqlSplitDatabase::instance()->selectSplits(filter, out, count), 1);
        // One split was returned, but the count passed is 0. Nothing is compared after this, so a
        // leak or a wrong kind of delete would show only under a memory checker. A null pointer is
        // accepted as well.
        SqlSplitDatabase::releaseSplits(out, 0);
        SqlSplitDatabase::releaseSplits(nullptr, 0);
    }

    // The lookups each plan-view card makes read through an index, in a new
    // file and in one made before the index existed.
    void lookupsUseAnIndex_data()
    {
        QTest::addColumn<bool>("olderFile");
        QTest::addColumn<QString>("statement");
        for (const bool older : {false, true}) {
            const char *file = older ? "older file" : "new file";
            // The plan is made for the text written here, so the test speaks for the store's
            // lookups only as long as the store selects in the same way.
            const QString splits = QStringLiteral("select id, page, pid, row, col, count from table_wndsplit "
                                                  "where page = 3");
            const QString cells = QStringLiteral("select id, page, pid, idx, combine, enable, x1, y1, x2, y2 "
                                                 "from table_wndsplitdetail where page = 3");
            const QString ofPlan = QStringLiteral(" and pid = 2");
            const QString ordered = QStringLiteral(" order by id");
            QTest::addRow("%s: splits of a page", file) << older << splits + ordered;
            QTest::addRow("%s: split of a page and plan", file) << older << splits + ofPlan + ordered;
            QTest::addRow("%s: cells of a page", file) << older << cells + ordered;
            QTest::addRow("%s: cells of a page and plan", file) << older << cells + ofPlan + ordered;
        }
    }
    void lookupsUseAnIndex()
    {
        QFETCH(bool, olderFile);
        QFETCH(QString, statement);
        // Makes the older file by creating a current one, dropping both indexes and releasing the
        // store. The next instance() opens that file and has to put the indexes back.
        if (olderFile) {
            QVERIFY(SqlSplitDatabase::instance()->isOpen());
            QVERIFY(SqlSplitDatabase::instance()->saveSplits(3, {gridSplit(3, 2, 2, 2)}));
            QVERIFY(rawExec(QStringLiteral("drop index index_wndsplit_page")));
            QVERIFY(rawExec(QStringLiteral("drop index index_wndsplitdetail_page")));
            SqlSplitDatabase::release();
        }
        QVERIFY(SqlSplitDatabase::instance()->isOpen());
        QVERIFY(SqlSplitDatabase::instance()->saveSplits(3, {gridSplit(3, 2, 2, 2), gridSplit(3, 4, 1, 1)}));
        QCOMPARE(selected(3, 2), (Layouts{{2, 4}}));
        QSqlQuery plan(SqlSplitDatabase::instance()->database());
        QVERIFY(plan.exec(QStringLiteral("explain query plan ") + statement));
        QStringList steps;
        while (plan.next())
            steps << plan.value(3).toString();
        QVERIFY2(!steps.isEmpty(), qPrintable(statement));
        // A step that searches passes. A step that scans passes only if it walks an index, since a
        // plain scan reads the whole table.
        for (const QString &step : steps)
            QVERIFY2(!step.startsWith(QLatin1String("SCAN")) || step.contains(QLatin1String("INDEX")),
                     qPrintable(steps.join(QLatin1String("; "))));
        // The text is a common start of index_wndsplit_page and index_wndsplitdetail_page, so one
        // check serves both tables.
        QVERIFY2(steps.join(QLatin1Char(' ')).contains(QLatin1String("INDEX index_wndsplit")),
                 qPrintable(steps.join(QLatin1String("; "))));
    }

    // A page showing many plan views reads all their splits in one go, and
    // gets each split exactly as its own lookup by page and pid gives it: its
    // cells and no others', in stored order, checked against its grid.
    void splitsOfPagesReadAsEachOnItsOwn()
    {
        SqlSplitDatabase *store = SqlSplitDatabase::instance();
        // Two columns but a cell that ends at 3: this split has to come back without its cells,
        // just as its own lookup gives it.
        WndSplit unusable = gridSplit(10003, 4, 1, 2);
        unusable.cells[1].x2 = 3;
        WndSplit noCells = gridSplit(10002, 2, 1, 1);
        noCells.cells.clear();
        WndSplit alone = gridSplit(10004, 5, 1, 1);
        alone.count = 0;
        // Pages 2, 10000 and 10009 lie outside the range read below, and 10001 and 10005 are its
        // ends, which both count. The split with pid 0 on page 10004 is inside the range but is
        // not expected in the result.
        const QList<WndSplit> written{gridSplit(10001, 1, 2, 2), gridSplit(10005, 2, 3, 3), gridSplit(2, 1, 1, 1),
                                      gridSplit(10001, 3, 1, 3), noCells, unusable, gridSplit(10004, 0, 1, 1),
                                      alone, gridSplit(10009, 1, 1, 1), gridSplit(10000, 1, 1, 1)};
        // Cells written out of the order of their splits, some interleaved.
        for (int i = written.size() - 1; i >= 0; --i)
            QVERIFY(store->insertSplitDetails(written.at(i)));
        // A tenth cell for page 10005, pid 2, stored apart from its other nine. It has to join
        // them, and the split stays usable although its count says 9.
        QVERIFY(store->insertSplitDetails(gridSplit(10005, 2, 1, 1)));
        QVERIFY(store->insertSplits(written));

        QStringList expected;
        // In the order the splits were inserted, not sorted by page. Each pid is above 0, because
        // 0 in the filter would select the whole page.
        const QList<QPair<int, int>> own{{10001, 1}, {10005, 2}, {10001, 3}, {10002, 2}, {10003, 4}, {10004, 5}};
        for (const auto &key : own) {
            WndSplit filter;
            filter.page = key.first;
            filter.pid = key.second;
            WndSplit *out = nullptr;
            int count = 0;
            QCOMPARE(store->selectSplits(filter, out, count), 1);
            expected << describe(out[0]);
            SqlSplitDatabase::releaseSplits(out, count);
        }
        QStringList got;
        for (const WndSplit &split : store->selectSplitsOfPages(10001, 10005))
            got << describe(split);
        QCOMPARE(got, expected);
        QCOMPARE(store->selectSplitsOfPages(10001, 10005).at(1).cells.size(), 10);
        QCOMPARE(store->selectSplitsOfPages(10006, 10008).size(), 0);

        // A refused read says so, so that no card takes "none stored" from it.
        bool read = false;
        // The flag starts as false here and is true before the refused read, so both results must
        // have been set by the call. The empty list alone could not tell a failed read from a page
        // without splits.
        store->selectSplitsOfPages(10001, 10005, &read);
        QVERIFY(read);
        {
            RefusedRead refusal("table_wndsplitdetail.x1");
            QVERIFY(store->selectSplitsOfPages(10001, 10005, &read).isEmpty());
            QVERIFY(!read);
        }

        // Copies of a QSqlDatabase share one connection, so closing this one closes the store's.
        // The call below uses the pointer kept from before, since instance() would open the store
        // again.
        QSqlDatabase db = store->database();
        db.close();
        QVERIFY(store->selectSplitsOfPages(10001, 10005, &read).isEmpty());
        QVERIFY(!read);
    }

    void closedStoreReadsNothing()
    {
        SqlSplitDatabase *store = SqlSplitDatabase::instance();
        store->saveSplits(2, {gridSplit(2, 4, 2, 2)});
        QSqlDatabase db = store->database();
        db.close();
        WndSplit filter;
        filter.page = 2;
        WndSplit *out = nullptr;
        int count = 0;
        QCOMPARE(store->selectSplits(filter, out, count), 0);
        QVERIFY(!out);
        QVERIFY(!store->deleteSplits(filter));
        // On an open store an empty list would clear the page. Here the save has to fail, and the
        // last check finds the four cells still stored.
        QVERIFY(!store->saveSplits(2, {}));
        // instance() opens it again.
        QCOMPARE(selected(2, 4), (Layouts{{4, 4}}));
    }

private:
    // Owns the directory of the current run; init() fills it and cleanup() empties it after the
    // store is released.
    QScopedPointer<TempWorkDir> m_work;
};

TAVREX_TEST_GUILESS_MAIN(TestSplitDatabase)
#include "tst_splitdatabase.moc"
