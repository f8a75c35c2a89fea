// The guest table over guests of one organisation (TAVREX_BENCH_GUESTS=
// "25000,100000" by default), 15 a page: a page turn (Next, then Pre) at the
// front and at the back of the list, the rows read and filled in, and also laid
// out and painted, beside the same statements (the count and the page) run
// directly through SQLite's C API; at both sizes, with the growth factors.

#include "BenchApp.h"
#include "BenchSummary.h"
#include "GuestTable.h"
#include "SqlVisitorDatabase.h"

#include <QApplication>
#include <QHeaderView>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QVariant>

#include <sqlite3.h>

#include <cstdio>
#include <string>

namespace {

constexpr int kOrg = 1;
constexpr int kRowsPerPage = 15;
// Guests in the store so far.
int g_guests = 0;

// The last page that holds guests, and the one before it.
int lastPage()
{
    return g_guests / kRowsPerPage;
}

GuestTable *g_table = nullptr;
sqlite3 *g_db = nullptr;

// Adds guests until the store holds count.
bool fillStore(int count)
{
    QSqlDatabase db = QSqlDatabase::database(SqlVisitorDatabase::connectionName());
    db.transaction();
    QSqlQuery query(db);
    query.prepare(QStringLiteral(
        "insert into table_person(personId, name, sex, org, type, certificate, company, characterCode, picturePath) "
        "values(?, ?, ?, ?, 1, ?, ?, ?, ?)"));
    const QByteArray feature(2048, 'f');
    for (int id = g_guests + 1; id <= count; ++id) {
        query.addBindValue(id);
        query.addBindValue(QStringLiteral("Guest %1").arg(id));
        query.addBindValue(id % 2);
        query.addBindValue(kOrg);
        query.addBindValue(QStringLiteral("ID-%1").arg(id, 8, 10, QLatin1Char('0')));
        query.addBindValue(QStringLiteral("Company %1").arg(id % 97));
        query.addBindValue(feature);
        query.addBindValue(QStringLiteral("facedb/%1.jpg").arg(id));
        if (!query.exec())
            return false;
    }
    g_guests = count;
    return db.commit();
}

// What one page turn asks of the store, run directly.
void queryPage(int page)
{
    sqlite3_stmt *count = nullptr;
    sqlite3_prepare_v2(g_db, "select count(*) from table_person where org = ?1", -1, &count, nullptr);
    sqlite3_bind_int(count, 1, kOrg);
    int total = 0;
    if (sqlite3_step(count) == SQLITE_ROW)
        total = sqlite3_column_int(count, 0);
    sqlite3_finalize(count);
    benchmark::DoNotOptimize(total);

    sqlite3_stmt *rows = nullptr;
    sqlite3_prepare_v2(g_db,
                       "select personId, name, sex, org, type, certificate, company from table_person "
                       "where org = ?1 order by id limit ?2 offset ?3",
                       -1, &rows, nullptr);
    sqlite3_bind_int(rows, 1, kOrg);
    sqlite3_bind_int(rows, 2, kRowsPerPage);
    sqlite3_bind_int(rows, 3, page * kRowsPerPage);
    int read = 0;
    while (sqlite3_step(rows) == SQLITE_ROW) {
        read += sqlite3_column_int(rows, 0) + sqlite3_column_int(rows, 2) + sqlite3_column_int(rows, 3)
                + sqlite3_column_int(rows, 4);
        for (int column : {1, 5, 6})
            read += sqlite3_column_bytes(rows, column) + int(sqlite3_column_text(rows, column)[0]);
    }
    sqlite3_finalize(rows);
    benchmark::DoNotOptimize(read);
}

// Range 0: pages 1 and 0; range 1: the last page and the one before it.
void BM_QueryDirectly(benchmark::State &state)
{
    const int page = state.range(0) == 0 ? 1 : lastPage();
    for (auto _ : state) {
        queryPage(page);
        queryPage(page - 1);
    }
    state.SetItemsProcessed(state.iterations() * 2);
}

// Range 0 turns at the front, 1 at the back; range 1 set: the turn counts
// as done once the rows are also laid out and painted.
void BM_PageTurn(benchmark::State &state)
{
    // Each run starts where the last one left the table; the walk to the
    // back is made once.
    const int start = state.range(0) == 0 ? 0 : lastPage() - 1;
    if (g_table->organization() != kOrg || g_table->currentPage() > start)
        g_table->showOrganization(kOrg);
    while (g_table->currentPage() < start)
        g_table->nextPage();
    const bool painted = state.range(1) != 0;
    for (auto _ : state) {
        for (void (GuestTable::*step)() : {&GuestTable::nextPage, &GuestTable::prevPage}) {
            (g_table->*step)();
            if (painted) {
                QCoreApplication::processEvents();
                g_table->repaint();
            }
        }
    }
    state.SetItemsProcessed(state.iterations() * 2);
    if (g_table->currentPage() != start || g_table->rowCount() != kRowsPerPage)
        state.SkipWithError("the table did not turn between two full pages");
}

// The benchmarks over the guests as they are now, named after their number.
void registerAt(int guests)
{
    const std::string n = "/" + std::to_string(guests);
    benchmark::RegisterBenchmark(("BM_QueryDirectly" + n).c_str(), BM_QueryDirectly)
        ->Arg(0)
        ->Arg(1)
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark(("BM_PageTurn" + n).c_str(), BM_PageTurn)
        ->ArgsProduct({{0, 1}, {0, 1}})
        ->Unit(benchmark::kMillisecond);
}

} // namespace

int main(int argc, char **argv)
{
    BenchApp<QApplication> app(argc, argv);
    const std::pair<int, int> sizes = BenchSummary::sizes("TAVREX_BENCH_GUESTS", 25000, 100000);
    if (!SqlVisitorDatabase::instance() || !fillStore(sizes.first)) {
        std::fprintf(stderr, "the visitor store could not be filled\n");
        return 1;
    }
    if (sqlite3_open_v2(qPrintable(SqlVisitorDatabase::fileName()), &g_db, SQLITE_OPEN_READONLY, nullptr)
        != SQLITE_OK) {
        std::fprintf(stderr, "the visitor store could not be opened directly\n");
        return 1;
    }
    GuestTable table;
    table.resize(1000, 400);
    table.show();
    table.setFixedHeight(table.horizontalHeader()->height() + kRowsPerPage * GuestTable::kRowHeight + 10);
    QCoreApplication::processEvents();
    if (table.rowsPerPage() != kRowsPerPage) {
        std::fprintf(stderr, "the table shows %d rows a page\n", table.rowsPerPage());
        return 1;
    }
    g_table = &table;

    BenchSummary summary(argc, argv);
    const std::string same = "the same query run directly";
    for (const int guests : {sizes.first, sizes.second}) {
        if (!fillStore(guests)) {
            std::fprintf(stderr, "the visitor store could not be filled\n");
            return 1;
        }
        g_table->showOrganization(kOrg);
        benchmark::ClearRegisteredBenchmarks();
        registerAt(guests);
        benchmark::RunSpecifiedBenchmarks(&summary);
        const std::string n = "/" + std::to_string(guests);
        const std::string of = ", " + std::to_string(guests);
        summary.addRow("query of a page run directly, front" + of, "BM_QueryDirectly" + n + "/0");
        summary.addRow("query of a page run directly, back" + of, "BM_QueryDirectly" + n + "/1");
        summary.addRow("page turn at the front (pages 0 and 1)" + of, "BM_PageTurn" + n + "/0/0", same,
                       "BM_QueryDirectly" + n + "/0");
        summary.addRow("page turn at the back (last two pages)" + of, "BM_PageTurn" + n + "/1/0", same,
                       "BM_QueryDirectly" + n + "/1");
        summary.addRow("the same, painted, at the front" + of, "BM_PageTurn" + n + "/0/1", same,
                       "BM_QueryDirectly" + n + "/0");
        summary.addRow("the same, painted, at the back" + of, "BM_PageTurn" + n + "/1/1", same,
                       "BM_QueryDirectly" + n + "/1");
    }
    const std::string small = "/" + std::to_string(sizes.first);
    const std::string large = "/" + std::to_string(sizes.second);
    // Every turn counts the organisation's guests, and at the back the store
    // also steps over the guests before the page: both grow with the guests;
    // the direct query shows how much of that is SQLite's own.
    summary.addGrowthRow("page turn at the front", "BM_PageTurn" + small + "/0/0", "BM_PageTurn" + large + "/0/0",
                         sizes.first, sizes.second);
    summary.addGrowthRow("query run directly, front", "BM_QueryDirectly" + small + "/0",
                         "BM_QueryDirectly" + large + "/0", sizes.first, sizes.second);
    summary.addGrowthRow("page turn at the back", "BM_PageTurn" + small + "/1/0", "BM_PageTurn" + large + "/1/0",
                         sizes.first, sizes.second);
    summary.addGrowthRow("query run directly, back", "BM_QueryDirectly" + small + "/1",
                         "BM_QueryDirectly" + large + "/1", sizes.first, sizes.second);
    summary.printSummary("The guest table, 15 a page");
    g_table = nullptr;
    sqlite3_close(g_db);
    SqlVisitorDatabase::release();
    benchmark::Shutdown();
    return 0;
}
