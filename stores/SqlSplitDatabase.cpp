/*
 * Stores custom window splits in two tables, one row per split and one per cell, tied together by
 * page and pid and not by row id. Saving, copying and moving replace a whole page inside one
 * transaction: the old rows of both tables go, then the cells and the splits are written. Reading
 * puts each split together with its cells and hands back an emptied split where they do not fit
 * its grid. The array selects need a null pointer going in, and their arrays go back through the
 * release methods; selectSplitsOfPages returns a list and needs neither.
 */
#include "SqlSplitDatabase.h"

#include "StoreTransaction.h"
#include "StoreRows.h"
#include "StoresLog.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QVariant>

#include <algorithm>

// Shared by instance and release; null as long as no store has been made.
SqlSplitDatabase *SqlSplitDatabase::s_instance = nullptr;

namespace {

const char kConnection[] = "sqlite_cuswnd";

void logError(const QSqlError &error)
{
    qCWarning(lcStores).noquote() << error.text();
}

// Whether a query read to its end, rather than stopping at a failed step.
bool endedWell(const QSqlQuery &query)
{
    // next() answers false both at the end of the rows and on an error, so lastError is what tells
    // a complete result from one cut short.
    if (!query.lastError().isValid())
        return true;
    logError(query.lastError());
    return false;
}

// A cell from the columns id, page, pid, idx, combine, enable, x1, y1, x2, y2
// of the row, the first at column first.
void readCell(const QSqlQuery &row, int first, WndSplitDetail &cell)
{
    // first is 0 for the plain cell select and 6 for the join in selectSplitsOfPages, where the
    // split's six columns come before the cell's. Both statements must keep this column order.
    cell.id = row.value(first).toInt();
    cell.page = row.value(first + 1).toInt();
    cell.pid = row.value(first + 2).toInt();
    cell.idx = row.value(first + 3).toInt();
    cell.combine = row.value(first + 4).toInt();
    cell.enable = row.value(first + 5).toInt() != 0;
    cell.x1 = row.value(first + 6).toInt();
    cell.y1 = row.value(first + 7).toInt();
    cell.x2 = row.value(first + 8).toInt();
    cell.y2 = row.value(first + 9).toInt();
}

} // namespace

SqlSplitDatabase *SqlSplitDatabase::instance()
{
    return sharedInstance(s_instance);
}

void SqlSplitDatabase::release()
{
    // Deleting a null pointer does nothing, so this may be called before instance or twice. The
    // pointer is cleared afterwards so that it does not point at the destroyed store.
    delete s_instance;
    s_instance = nullptr;
}

bool SqlSplitDatabase::open(const QString &file)
{
    return openFile(QLatin1String(kConnection), file.isEmpty() ? fileName() : file);
}

bool SqlSplitDatabase::createTables()
{
    // Each statement carries "if not exists", so running it on a filled store keeps the rows, but
    // it also does not alter a table that is already there. Nothing makes page and pid unique,
    // which is why saving deletes the old rows before inserting.
    return createSchema({
        "create table if not exists table_wndsplit(id integer primary key not null, "
        "page integer not null default 0, pid integer not null default 0, row integer not null default 0, "
        "col integer not null default 0, count integer not null default 0, mark text(128))",
        "create table if not exists table_wndsplitdetail(id integer primary key not null, "
        "page integer not null default 0, pid integer not null default 0, idx integer not null default 0, "
        "combine integer not null default 0, enable integer not null default 0, x1 integer not null default 0, "
        "y1 integer not null default 0, x2 integer not null default 0, y2 integer not null default 0)",
        // Every plan-view card reads its page's splits and their cells: an
        // index keeps each lookup from reading the whole table.
        "create index if not exists index_wndsplit_page on table_wndsplit(page, pid)",
        "create index if not exists index_wndsplitdetail_page on table_wndsplitdetail(page, pid)",
    });
}

// The given list becomes the whole content of the page, and an empty list clears it. Rows are
// deleted by the page argument but written with the page stored in each split and cell, so the
// caller must have set those to the same page. After a failed step commit is not reached.
bool SqlSplitDatabase::saveSplits(int page, const QList<WndSplit> &splits)
{
    if (!m_db.isOpen())
        return false;
    StoreTransaction transaction(m_db);
    return transaction.isOpen() && replacePage(page, splits) && transaction.commit();
}

// Fills page to with the splits of page from, taking those in replacing instead of stored ones
// with the same pid. The source is read in full before the target is cleared, so from and to may
// be the same page.
bool SqlSplitDatabase::copySplits(int from, int to, const QList<WndSplit> &replacing)
{
    if (!m_db.isOpen())
        return false;
    StoreTransaction transaction(m_db);
    QList<WndSplit> copies;
    return transaction.isOpen() && copiesFor(from, to, replacing, copies) && replacePage(to, copies)
           && transaction.commit();
}

bool SqlSplitDatabase::moveSplits(int from, int to)
{
    // Without this early return the deletes below would remove the page that had just been
    // written. Moving a page onto itself changes nothing and succeeds if the store is open.
    if (from == to)
        return m_db.isOpen();
    if (!m_db.isOpen())
        return false;
    StoreTransaction transaction(m_db);
    QList<WndSplit> copies;
    // The source rows go last and in the same transaction, so the splits are never committed on
    // both pages or on neither.
    return transaction.isOpen() && copiesFor(from, to, {}, copies) && replacePage(to, copies)
           && deleteRows("table_wndsplit", from, 0) && deleteRows("table_wndsplitdetail", from, 0)
           && transaction.commit();
}

// A source that could not be read is not an empty one: false, nothing to copy.
bool SqlSplitDatabase::copiesFor(int from, int to, const QList<WndSplit> &replacing, QList<WndSplit> &copies)
{
    // Collects the stored splits not named in replacing, then appends replacing. With pids 1, 2
    // and 3 stored and 2 and 5 replacing, copies ends up as 1, 3, 2, 5, which is also the order
    // they are inserted in.
    WndSplit filter;
    filter.page = from;
    WndSplit *stored = nullptr;
    int count = 0;
    if (!readSplits(filter, stored, count)) {
        // A read that fails partway may already have allocated the array, so it is released on
        // this path too.
        releaseSplits(stored, count);
        return false;
    }
    for (int i = 0; i < count; ++i) {
        const bool replaced = std::any_of(replacing.cbegin(), replacing.cend(),
                                          [&](const WndSplit &split) { return split.pid == stored[i].pid; });
        if (!replaced)
            copies.append(stored[i]);
    }
    releaseSplits(stored, count);
    copies += replacing;
    for (WndSplit &split : copies) {
        // The copies are new rows on another page: the old ids no longer apply, and each cell
        // takes its split's pid, because page and pid are the only link between the two tables.
        split.id = 0;
        split.page = to;
        for (WndSplitDetail &cell : split.cells) {
            cell.id = 0;
            cell.page = to;
            cell.pid = split.pid;
        }
    }
    return true;
}

// Inside the caller's transaction.
bool SqlSplitDatabase::replacePage(int page, const QList<WndSplit> &splits)
{
    // A pid of 0 makes deleteRows take every row of the page. Both tables are cleared, or old
    // cells would attach themselves to new splits with the same pid.
    if (!deleteRows("table_wndsplit", page, 0) || !deleteRows("table_wndsplitdetail", page, 0))
        return false;
    for (const WndSplit &split : splits) {
        if (!writeDetails(split, true))
            return false;
    }
    return writeSplits(splits, true);
}

bool SqlSplitDatabase::insertSplits(const QList<WndSplit> &splits)
{
    StoreTransaction transaction(m_db);
    if (!transaction.isOpen())
        return false;
    const bool all = writeSplits(splits, false);
    // commit comes first so that it runs even when a row failed: the rows that went in are kept
    // and the answer is still false. Written the other way round, one bad row would skip the
    // commit.
    return transaction.commit() && all;
}

bool SqlSplitDatabase::insertSplitDetails(const WndSplit &split)
{
    StoreTransaction transaction(m_db);
    if (!transaction.isOpen())
        return false;
    // Writes only the cells; the split's own row is the business of insertSplits. As there, the
    // rows that succeed stay when others fail.
    const bool all = writeDetails(split, false);
    return transaction.commit() && all;
}

// Writes the split rows without their cells. If the second of three rows fails, stopAtFailure ends
// the loop there for a caller that gives up the whole transaction; otherwise the third is still
// tried. The result is false either way, and an empty list gives true.
bool SqlSplitDatabase::writeSplits(const QList<WndSplit> &splits, bool stopAtFailure)
{
    QSqlQuery query(m_db);
    if (!query.prepare(QStringLiteral("insert into table_wndsplit(page, pid, row, col, count) values(?, ?, ?, ?, ?)"))) {
        logError(query.lastError());
        return false;
    }
    bool all = true;
    for (const WndSplit &split : splits) {
        // The statement is prepared once, and each exec starts the binding positions over, so
        // every round must bind all five values in column order. The id is left out, and SQLite
        // assigns it.
        query.addBindValue(split.page);
        query.addBindValue(split.pid);
        query.addBindValue(split.row);
        query.addBindValue(split.col);
        query.addBindValue(split.count);
        if (query.exec())
            continue;
        logError(query.lastError());
        all = false;
        if (stopAtFailure)
            break;
    }
    return all;
}

bool SqlSplitDatabase::writeDetails(const WndSplit &split, bool stopAtFailure)
{
    QSqlQuery query(m_db);
    if (!query.prepare(QStringLiteral("insert into table_wndsplitdetail(page, pid, idx, combine, enable, x1, y1, x2, "
                                      "y2) values(?, ?, ?, ?, ?, ?, ?, ?, ?)"))) {
        logError(query.lastError());
        return false;
    }
    bool all = true;
    for (const WndSplitDetail &cell : split.cells) {
        // page and pid come from the cell and not from the split, so they must already agree with
        // the split's or the cell will not be found with it.
        query.addBindValue(cell.page);
        query.addBindValue(cell.pid);
        query.addBindValue(cell.idx);
        query.addBindValue(cell.combine);
        query.addBindValue(cell.enable ? 1 : 0);
        query.addBindValue(cell.x1);
        query.addBindValue(cell.y1);
        query.addBindValue(cell.x2);
        query.addBindValue(cell.y2);
        if (query.exec())
            continue;
        logError(query.lastError());
        all = false;
        if (stopAtFailure)
            break;
    }
    return all;
}

bool SqlSplitDatabase::deleteSplits(const WndSplit &filter)
{
    // Removes split rows only; their cells stay until deleteSplitDetails is called for the same
    // page and pid.
    return m_db.isOpen() && deleteRows("table_wndsplit", filter.page, filter.pid);
}

bool SqlSplitDatabase::deleteSplitDetails(const WndSplitDetail &filter)
{
    return m_db.isOpen() && deleteRows("table_wndsplitdetail", filter.page, filter.pid);
}

// table is always one of this file's two literals, never input.
bool SqlSplitDatabase::deleteRows(const char *table, int page, int pid)
{
    // A table name cannot be bound as a value, so it is put into the text. A pid of 0 or less
    // widens the delete to the whole page, and the second value is bound only when its question
    // mark was added.
    QSqlQuery query(m_db);
    QString statement = QStringLiteral("delete from %1 where page = ?").arg(QLatin1String(table));
    if (pid > 0)
        statement += QStringLiteral(" and pid = ?");
    query.prepare(statement);
    query.addBindValue(page);
    if (pid > 0)
        query.addBindValue(pid);
    if (query.exec())
        return true;
    logError(query.lastError());
    return false;
}

int SqlSplitDatabase::selectSplits(const WndSplit &filter, WndSplit *&out, int &count)
{
    // An array already in out would be lost by overwriting the pointer, so a non-null one is
    // refused.
    if (out || !m_db.isOpen())
        return 0;
    readSplits(filter, out, count);
    return count;
}

// Runs one further query per split for its cells. False covers a failed split query, a failed cell
// read and a result cut short; the array may then hold some rows and still has to be released.
bool SqlSplitDatabase::readSplits(const WndSplit &filter, WndSplit *&out, int &count)
{
    if (out || !m_db.isOpen())
        return false;
    QSqlQuery query(m_db);
    QString statement = QStringLiteral("select id, page, pid, row, col, count from table_wndsplit where page = ?");
    if (filter.pid > 0)
        statement += QStringLiteral(" and pid = ?");
    query.prepare(statement + QStringLiteral(" order by id"));
    query.addBindValue(filter.page);
    if (filter.pid > 0)
        query.addBindValue(filter.pid);
    if (!query.exec()) {
        logError(query.lastError());
        return false;
    }
    bool cellsRead = true;
    readRows(query, out, count, [this, &cellsRead](const QSqlQuery &row, WndSplit &split) {
        split.id = row.value(0).toInt();
        split.page = row.value(1).toInt();
        split.pid = row.value(2).toInt();
        split.row = row.value(3).toInt();
        split.col = row.value(4).toInt();
        split.count = row.value(5).toInt();
        WndSplitDetail cellFilter;
        cellFilter.page = split.page;
        cellFilter.pid = split.pid;
        WndSplitDetail *cells = nullptr;
        int cellCount = 0;
        // The read stands on the left so that it runs for each split even after an earlier
        // failure, while one failure keeps cellsRead false to the end.
        cellsRead = readSplitDetails(cellFilter, cells, cellCount) && cellsRead;
        for (int i = 0; i < cellCount; ++i)
            split.cells.append(cells[i]);
        releaseSplitDetails(cells, cellCount);
        emptyIfUnusable(split);
    });
    return cellsRead && endedWell(query);
}

// Reads a range of pages, both ends included, with one joined query instead of one per split.
// Splits with a pid of 0 or less are left out. ok, when given, turns true only after the last row
// was read without error, which tells an empty range from a failure.
QList<WndSplit> SqlSplitDatabase::selectSplitsOfPages(int first, int last, bool *ok)
{
    QList<WndSplit> splits;
    if (ok)
        *ok = false;
    if (!m_db.isOpen())
        return splits;
    QSqlQuery query(m_db);
    query.setForwardOnly(true);
    query.prepare(QStringLiteral(
        "select s.id, s.page, s.pid, s.row, s.col, s.count, "
        "d.id, d.page, d.pid, d.idx, d.combine, d.enable, d.x1, d.y1, d.x2, d.y2 "
        "from table_wndsplit s left join table_wndsplitdetail d on d.page = s.page and d.pid = s.pid "
        "where s.page between ? and ? and s.pid > 0 order by s.id, d.id"));
    query.addBindValue(first);
    query.addBindValue(last);
    if (!query.exec()) {
        logError(query.lastError());
        return splits;
    }
    while (query.next()) {
        const int id = query.value(0).toInt();
        // The rows are ordered by split id, so those of one split stand together and a changed id
        // starts the next. Only then does the previous split have all its cells and can be
        // checked: for ids 4, 4, 7 split 4 is checked when 7 arrives, and split 7 after the loop.
        if (splits.isEmpty() || splits.last().id != id) {
            if (!splits.isEmpty())
                emptyIfUnusable(splits.last());
            WndSplit split;
            split.id = id;
            split.page = query.value(1).toInt();
            split.pid = query.value(2).toInt();
            split.row = query.value(3).toInt();
            split.col = query.value(4).toInt();
            split.count = query.value(5).toInt();
            splits.append(split);
        }
        // The left join gives a split without cells one row whose cell columns are null; it keeps
        // the split but adds no cell.
        if (query.isNull(6))
            continue;
        WndSplitDetail cell;
        readCell(query, 6, cell);
        splits.last().cells.append(cell);
    }
    // A list cut short could end in a split with only some of its cells, so nothing is returned.
    if (!endedWell(query))
        return {};
    if (!splits.isEmpty())
        emptyIfUnusable(splits.last());
    if (ok)
        *ok = true;
    return splits;
}

// Resets the record in memory and leaves the stored rows alone. A count of 0 is passed over
// without a warning. id, page and pid survive the reset, so the caller still knows which place the
// split belongs to.
void SqlSplitDatabase::emptyIfUnusable(WndSplit &split)
{
    if (split.count == 0 || isUsable(split))
        return;
    qCWarning(lcStores).noquote() << "custom split" << split.pid << "of page" << split.page
                                  << "lies outside its grid; not used";
    const WndSplit bad = split;
    split = WndSplit();
    split.id = bad.id;
    split.page = bad.page;
    split.pid = bad.pid;
}

// x1, y1, x2 and y2 are grid lines, with x2 and y2 as the far edge. In a grid of 2 rows and 3
// columns a cell from 0,0 to 3,2 fills everything, an x2 of 4 lies outside, and equal x1 and x2
// have no width. One bad cell rejects the whole split.
bool SqlSplitDatabase::isUsable(const WndSplit &split)
{
    if (split.row < 1 || split.row > kMaxGridSide || split.col < 1 || split.col > kMaxGridSide
        || split.count < 1 || split.count > kMaxGridSide * kMaxGridSide || split.cells.isEmpty())
        return false;
    for (const WndSplitDetail &cell : split.cells) {
        if (cell.x1 < 0 || cell.y1 < 0 || cell.x1 >= cell.x2 || cell.y1 >= cell.y2 || cell.x2 > split.col
            || cell.y2 > split.row)
            return false;
    }
    return true;
}

int SqlSplitDatabase::selectSplitDetails(const WndSplitDetail &filter, WndSplitDetail *&out, int &count)
{
    if (out || !m_db.isOpen())
        return 0;
    readSplitDetails(filter, out, count);
    return count;
}

// A pid of 0 or less reads the cells of the whole page. They come in id order, the same order
// selectSplitsOfPages gives within a split.
bool SqlSplitDatabase::readSplitDetails(const WndSplitDetail &filter, WndSplitDetail *&out, int &count)
{
    if (out || !m_db.isOpen())
        return false;
    QSqlQuery query(m_db);
    QString statement = QStringLiteral("select id, page, pid, idx, combine, enable, x1, y1, x2, y2 "
                                       "from table_wndsplitdetail where page = ?");
    if (filter.pid > 0)
        statement += QStringLiteral(" and pid = ?");
    query.prepare(statement + QStringLiteral(" order by id"));
    query.addBindValue(filter.page);
    if (filter.pid > 0)
        query.addBindValue(filter.pid);
    if (!query.exec()) {
        logError(query.lastError());
        return false;
    }
    readRows(query, out, count, [](const QSqlQuery &row, WndSplitDetail &cell) { readCell(row, 0, cell); });
    return endedWell(query);
}

// The selects always allocate arrays, so an array is freed as one whatever
// the count says.
void SqlSplitDatabase::releaseSplits(WndSplit *array, int count)
{
    // Deleting a null array does nothing, so a select that found or allocated nothing needs no
    // special case. The caller's pointer is not cleared and must be set to null before it is
    // passed to a select again.
    Q_UNUSED(count);
    delete[] array;
}

void SqlSplitDatabase::releaseSplitDetails(WndSplitDetail *array, int count)
{
    Q_UNUSED(count);
    delete[] array;
}
