#pragma once

#include "WndSplit.h"
#include "WndSplitDetail.h"

#include "SqliteStore.h"

#include <QList>
#include <QString>

#include <climits>

// "db_split.db": the custom window splits of the grid pages and their cells.
// One process-wide handle on the connection "sqlite_cuswnd", made on first use;
// writers release it when done, so the file is closed between saves.
// Filters: the page always takes part (also 0), pid only when above 0.
class SqlSplitDatabase : public SqliteStore
{
public:
    static QString fileName() { return QStringLiteral("db_split.db"); }
    // The page under which a plan view keeps its custom splits.
    static int planViewPage(int planviewId) { return 10000 + planviewId; }
    // The largest plan-view id whose page is a number the client reads.
    static constexpr int kLastPlanViewId = INT_MAX - 10000;
    // The page of the plan-view editor's new view until it is stored (no
    // plan view has the id 0).
    static int draftPage() { return planViewPage(0); }

    // Creates the handle, opens the file and creates the tables on first use;
    // reopens the file when the handle was closed.
    static SqlSplitDatabase *instance();
    // Closes the handle and forgets it; the next instance() makes a new one.
    static void release();

    // An empty name means "db_split.db".
    bool open(const QString &file = QString());
    bool createTables();

    // Replaces every split of the page by the given ones, with their cells, in
    // one transaction. On any failure nothing changes and the answer is false.
    bool saveSplits(int page, const QList<WndSplit> &splits);
    // Gives page to the splits of page from, with their cells, in place of
    // its own; a split of replacing takes the place of the one with its pid
    // (or comes last). The splits of from stay. One transaction, as saveSplits;
    // a page from that cannot be read changes nothing either.
    bool copySplits(int from, int to, const QList<WndSplit> &replacing = {});
    // copySplits, and the splits of from are gone in the same transaction.
    bool moveSplits(int from, int to);

    // One row per split (not its cells), in one transaction; a failed row is
    // logged and skipped. False when some row was not written.
    bool insertSplits(const QList<WndSplit> &splits);
    // One row per cell of the split, each with the cell's own page and pid.
    bool insertSplitDetails(const WndSplit &split);
    bool deleteSplits(const WndSplit &filter);
    bool deleteSplitDetails(const WndSplitDetail &filter);

    // Grids of 1 to 8 rows and columns, 1 to 64 windows and every cell
    // inside the grid.
    static constexpr int kMaxGridSide = 8;
    static bool isUsable(const WndSplit &split);

    // New arrays for the caller; out must be null on entry. Each split comes
    // with its cells in stored order. A split that is not usable comes back
    // empty (id, page and pid only), as if none were stored there.
    int selectSplits(const WndSplit &filter, WndSplit *&out, int &count);
    int selectSplitDetails(const WndSplitDetail &filter, WndSplitDetail *&out, int &count);
    // Every split of the pages first to last whose pid is above 0, in stored
    // order, each with its cells as selectSplits gives them, read in one
    // statement: for a page that shows the splits of many plan views at once.
    // A failed read gives none, and ok (when given) false.
    QList<WndSplit> selectSplitsOfPages(int first, int last, bool *ok = nullptr);
    static void releaseSplits(WndSplit *array, int count);
    static void releaseSplitDetails(WndSplitDetail *array, int count);

private:
    friend class SqliteStore;
    SqlSplitDatabase() = default;
    ~SqlSplitDatabase() = default;

    bool copiesFor(int from, int to, const QList<WndSplit> &replacing, QList<WndSplit> &copies);
    // selectSplits and selectSplitDetails, false when a read failed.
    bool readSplits(const WndSplit &filter, WndSplit *&out, int &count);
    bool readSplitDetails(const WndSplitDetail &filter, WndSplitDetail *&out, int &count);
    bool replacePage(int page, const QList<WndSplit> &splits);
    bool writeSplits(const QList<WndSplit> &splits, bool stopAtFailure);
    bool writeDetails(const WndSplit &split, bool stopAtFailure);
    bool deleteRows(const char *table, int page, int pid);
    // A split that is not usable keeps only its id, page and pid.
    static void emptyIfUnusable(WndSplit &split);

    static SqlSplitDatabase *s_instance;
};
