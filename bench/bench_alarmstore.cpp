// The alarm store against raw SQLite in the same run: alarms inserted in
// batches of 1,000 (alarm rows and their media rows) into a fresh file, then
// the count and the anchored pages 1, 100 and 4,000 over the stored alarms at
// two sizes (TAVREX_BENCH_ALARMS="250000,1000000" by default, the larger the
// size the store is meant for), each beside the same rows read directly, with
// how each figure grew. TAVREX_BENCH_INSERTS (1,000,000 by default) changes
// the number inserted.

#include "AlarmBurst.h"
#include "BenchApp.h"
#include "BenchSummary.h"
#include "EventDBInfo.h"
#include "SqlEventDatabase.h"
#include "StoreText.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QFile>

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

using AlarmBurst::bindAlarm;
using AlarmBurst::bindMedia;
using AlarmBurst::copySchema;
using AlarmBurst::prepareInserts;
using AlarmBurst::Raw;
using AlarmBurst::RawRow;

// Both insert benchmarks cut their rows into batches of this size, and the last batch takes what
// is left: 2,500 alarms make batches of 1,000, 1,000 and 500.
constexpr int kBatch = 1000;
constexpr int kPage = 50;

// Anything that atoi does not turn into a positive number gives the fallback: an unset variable,
// text, zero or a negative value. Digits must come without separators, since atoi stops at the
// first other character and reads "250,000" as 250.
int fromEnvironment(const char *name, int fallback)
{
    const char *value = std::getenv(name);
    const int count = value ? std::atoi(value) : 0;
    return count > 0 ? count : fallback;
}

int insertCount()
{
    return fromEnvironment("TAVREX_BENCH_INSERTS", 1000000);
}

// The alarms the reads run over now.
int g_alarms = 0;

int alarmCount()
{
    return g_alarms;
}

// Builds a row from its index alone, so the store and raw SQLite get identical data without
// sharing a list. Index 19 gives 00:00:19 on the base day, type 20 (19 % 8 = 3), level 4, device
// 20, channel 0 and the picture "/data/alarmpic/20_19.jpg".
RawRow rowAt(int i)
{
    // One entry in eight is type 5, which the filter of the reads leaves out. Of 250,000 alarms,
    // 218,750 pass the type condition, and changing this table changes how many pages the reads
    // can reach.
    static const int types[] = {2, 3, 5, 20, 50, 2, 3, 2};
    const QDateTime base(QDate(2024, 1, 1), QTime(0, 0));
    RawRow row;
    row.time = base.addSecs(i).toString(QStringLiteral("yyyy-MM-dd hh:mm:ss")).toStdString();
    row.type = types[i % 8];
    row.level = 1 + i % 4;
    row.dev = 1 + i % 100;
    row.chan = row.type == 20 ? 0 : 1 + i % 16;
    row.picture = "/data/alarmpic/" + std::to_string(row.dev) + "_" + std::to_string(i) + ".jpg";
    return row;
}

// Turns a raw row into the record the store takes. BM_StoreInsert reuses its records from batch to
// batch, so init() runs before the fields are set. The subtype repeats the type except for type
// 50, which gets 53.
void fill(EventDBInfo &info, const RawRow &row)
{
    info.init();
    setStoreText(info.alarmtime, QString::fromStdString(row.time));
    info.alarmtype = row.type;
    info.alarmsubtype = row.type == 50 ? 53 : row.type;
    info.alarmlevel = row.level;
    info.dev = row.dev;
    info.chan = row.chan;
    setStoreText(info.picture, QString::fromStdString(row.picture));
}

// True while db_alarm.db holds the alarms of the current size and g_newest belongs to them.
// Whatever deletes that file or changes g_alarms must clear it, as BM_StoreInsert and main do.
bool g_readStoreFilled = false;

void BM_StoreInsert(benchmark::State &state)
{
    const int total = insertCount();
    // The store lets go of its file before the file is removed, and instance() afterwards starts
    // it again on a new one. The removal stands outside the timed loop, so a second iteration
    // would add to a filled file; the benchmark is registered with one iteration.
    SqlEventDatabase::release();
    QFile::remove(QStringLiteral("db_alarm.db"));
    g_readStoreFilled = false;
    SqlEventDatabase *store = SqlEventDatabase::instance();
    // The list holds pointers into this vector, which keeps its size for the whole run so that
    // they stay valid.
    std::vector<EventDBInfo> records(kBatch);
    QList<EventDBInfo *> list;
    for (auto _ : state) {
        for (int first = 0; first < total; first += kBatch) {
            const int n = std::min(kBatch, total - first);
            // Making the rows, with their date formatting and string building, is kept off the
            // clock, so that only the two store calls are timed.
            state.PauseTiming();
            list.clear();
            for (int i = 0; i < n; ++i) {
                fill(records[size_t(i)], rowAt(first + i));
                list << &records[size_t(i)];
            }
            state.ResumeTiming();
            if (!store->insertAlarms(list) || !store->insertAlarmMediaList(list))
                state.SkipWithError("store insert failed");
        }
    }
    // An alarm and its media row count as one item, here and in BM_RawInsert, so the two rates
    // compare directly.
    state.SetItemsProcessed(state.iterations() * total);
}

void BM_RawInsert(benchmark::State &state)
{
    const int total = insertCount();
    QFile::remove(QStringLiteral("raw_alarm.db"));
    // copySchema reads db_alarm.db, so the store is started first. This lets the benchmark run
    // alone under a name filter, without BM_StoreInsert before it.
    SqlEventDatabase::instance();
    Raw raw("raw_alarm.db");
    sqlite3_stmt *alarm = nullptr, *media = nullptr;
    if (!copySchema("db_alarm.db", raw) || !prepareInserts(raw, alarm, media)) {
        state.SkipWithError("the raw store could not be made");
        return;
    }
    std::vector<RawRow> rows;
    // After the first failure the && chains skip every further statement. The error is reported
    // once, after the statements are finalized.
    bool ok = true;
    for (auto _ : state) {
        for (int first = 0; first < total; first += kBatch) {
            const int n = std::min(kBatch, total - first);
            state.PauseTiming();
            rows.clear();
            for (int i = 0; i < n; ++i)
                rows.push_back(rowAt(first + i));
            state.ResumeTiming();
            ok = ok && raw.exec("begin");
            for (const RawRow &row : rows)
                ok = ok && bindAlarm(alarm, row);
            ok = ok && raw.exec("commit");
            // The alarms of a batch get consecutive ids in this fresh file, so the first follows
            // from the last: after the second full batch the last is 2000, and 2000 - 1000 + 1 =
            // 1001. It must be read before the media inserts, which change the last rowid.
            sqlite3_int64 id = sqlite3_last_insert_rowid(raw.db()) - n + 1;
            ok = ok && raw.exec("begin");
            for (const RawRow &row : rows)
                ok = ok && bindMedia(media, id++, row);
            ok = ok && raw.exec("commit");
        }
    }
    sqlite3_finalize(alarm);
    sqlite3_finalize(media);
    if (!ok)
        state.SkipWithError("raw SQLite refused a row");
    state.SetItemsProcessed(state.iterations() * total);
}

// A fresh filter: unhandled, unmarked, not favourite, every type but alarm inputs.
const char *const kWhere = " where alarmtype <> 5 and dealresult = ? and marked = ? and favorate = ?";
// The id bound keeps a page in place when newer alarms arrive. It takes parameter 1, so the three
// filter values move to 2 to 4, where kWhere has them at 1 to 3.
const char *const kAnchoredWhere =
    " where id <= ? and alarmtype <> 5 and dealresult = ? and marked = ? and favorate = ?";

// The highest id that passes kWhere, set by fillReadStore. Both page benchmarks anchor on it, so
// they read the same rows.
int g_newest = 0;

// The store's file with the alarms the reads run over, written directly in one transaction (the inserts are measured on their own).
bool fillReadStore(benchmark::State &state)
{
    // The benchmark library may call a function several times while it settles the iteration
    // count, and the four reads share one file, so the fill runs once for each size.
    if (g_readStoreFilled)
        return true;
    // The store is started once on the missing file to create its tables, then released again, so
    // that the direct connection below writes without the store's connection open beside it.
    SqlEventDatabase::release();
    QFile::remove(QStringLiteral("db_alarm.db"));
    SqlEventDatabase::instance();
    SqlEventDatabase::release();
    Raw raw("db_alarm.db");
    sqlite3_stmt *alarm = nullptr, *media = nullptr;
    bool ok = prepareInserts(raw, alarm, media) && raw.exec("begin");
    const int total = alarmCount();
    for (int i = 0; ok && i < total; ++i) {
        const RawRow row = rowAt(i);
        // The && makes sure the alarm is inserted before its rowid is read for the media row.
        ok = bindAlarm(alarm, row) && bindMedia(media, sqlite3_last_insert_rowid(raw.db()), row);
    }
    ok = ok && raw.exec("commit");
    sqlite3_finalize(alarm);
    sqlite3_finalize(media);
    if (!ok) {
        state.SkipWithError("could not fill db_alarm.db");
        return false;
    }

    sqlite3_stmt *newest = nullptr;
    sqlite3_prepare_v2(raw.db(), (std::string("select max(id) from table_alarm") + kWhere).c_str(), -1, &newest,
                       nullptr);
    for (int i = 1; i <= 3; ++i)
        sqlite3_bind_int(newest, i, 0);
    if (sqlite3_step(newest) == SQLITE_ROW)
        g_newest = sqlite3_column_int(newest, 0);
    sqlite3_finalize(newest);
    // With no matching row max(id) is NULL, which reads as 0, so an empty result counts as a
    // failed fill.
    g_readStoreFilled = g_newest > 0;
    if (!g_readStoreFilled)
        state.SkipWithError("could not fill db_alarm.db");
    return g_readStoreFilled;
}

// The rows counter stands in the output beside that of BM_RawCount, which shows whether both
// counted the same alarms.
void BM_StoreCount(benchmark::State &state)
{
    if (!fillReadStore(state))
        return;
    SqlEventDatabase *store = SqlEventDatabase::instance();
    EventDBInfo filter;
    int count = 0, newest = 0;
    for (auto _ : state) {
        store->countAlarms(filter, count, newest);
        benchmark::DoNotOptimize(count);
    }
    state.counters["rows"] = count;
}

// The statement is prepared and finalized inside the loop, so its compilation is part of the time,
// unlike in BM_RawPage. It selects max(id) as well because countAlarms also hands back the newest
// id.
void BM_RawCount(benchmark::State &state)
{
    if (!fillReadStore(state))
        return;
    Raw raw("db_alarm.db");
    int count = 0;
    for (auto _ : state) {
        sqlite3_stmt *stmt = nullptr;
        sqlite3_prepare_v2(raw.db(), (std::string("select count(*), max(id) from table_alarm") + kWhere).c_str(), -1,
                           &stmt, nullptr);
        for (int i = 1; i <= 3; ++i)
            sqlite3_bind_int(stmt, i, 0);
        if (sqlite3_step(stmt) == SQLITE_ROW)
            count = sqlite3_column_int(stmt, 0);
        sqlite3_finalize(stmt);
        benchmark::DoNotOptimize(count);
    }
    state.counters["rows"] = count;
}

// Turns the page number, counted from 1, into rows to skip: page 1 skips 0, page 100 skips 4,950
// and page 4,000 skips 199,950. Page 4,000 therefore needs 200,000 matching alarms; 200,000 stored
// ones leave at most 175,000, and both page benchmarks would report an incomplete page.
int pageOffset(const benchmark::State &state)
{
    return int(state.range(0) - 1) * kPage;
}

void BM_StorePage(benchmark::State &state)
{
    if (!fillReadStore(state))
        return;
    SqlEventDatabase *store = SqlEventDatabase::instance();
    EventDBInfo filter;
    filter.topid = g_newest;
    const int offset = pageOffset(state);
    for (auto _ : state) {
        EventDBInfo *array = nullptr;
        int count = 0, total = 0;
        store->searchAlarmsPage(filter, array, count, total, offset, kPage);
        // The count is tested first, so array[0] is read only when the page is full. A non-empty
        // picture shows that the media paths were loaded along with the alarms.
        if (count != kPage || !array[0].picture[0])
            state.SkipWithError("page incomplete");
        // searchAlarmsPage hands over a new array in each iteration, and giving it back is part of
        // the measured time.
        store->releaseAlarms(array, count);
    }
}

// SQLite returns a null pointer for a NULL column, such as the media columns of an alarm without a
// media row, and this becomes an empty text. The text must be copied out because SQLite's pointer
// lasts only until the next step or reset.
void copyText(sqlite3_stmt *stmt, int column, char *field, int size)
{
    const auto *text = reinterpret_cast<const char *>(sqlite3_column_text(stmt, column));
    copyStoreText(field, text ? text : "", size);
}

// The page's rows with every column of the record and the paths of their
// media row, in one statement prepared once, into an array of the page.
void BM_RawPage(benchmark::State &state)
{
    if (!fillReadStore(state))
        return;
    // Opened as Qt opens its connections: without SQLite's own mutexes.
    sqlite3 *db = nullptr;
    sqlite3_open_v2("db_alarm.db", &db, SQLITE_OPEN_READONLY | SQLITE_OPEN_NOMUTEX, nullptr);
    // The limit and offset act in the inner query, so media rows are looked up for the 50 alarms
    // of the page and not for the skipped ones. The left join keeps alarms without media. The
    // outer order by is needed because a join does not promise to keep the order of its subquery.
    const std::string select =
        std::string("select a.id, a.alarmtime, a.alarmtype, a.alarmsubtype, a.alarmlevel, a.dev, a.chan, "
                    "a.dealstate, a.dealresult, a.deal_man, a.link_info, a.dealview, a.favorate, a.marked, "
                    "m.picture, m.hispicture, m.video from (select * from table_alarm") +
        kAnchoredWhere + " order by id desc limit ? offset ?) a left join table_alarm_media m on m.alarmid = a.id "
                         "order by a.id desc";
    sqlite3_stmt *stmt = nullptr;
    sqlite3_prepare_v2(db, select.c_str(), -1, &stmt, nullptr);
    // Parameter 1 is the anchor, 2 to 4 the filter values, 5 the limit and 6 the offset.
    // sqlite3_reset keeps bindings, so they are set once for all iterations.
    sqlite3_bind_int(stmt, 1, g_newest);
    for (int i = 2; i <= 4; ++i)
        sqlite3_bind_int(stmt, i, 0);
    sqlite3_bind_int(stmt, 5, kPage);
    sqlite3_bind_int(stmt, 6, pageOffset(state));
    for (auto _ : state) {
        auto *records = new EventDBInfo[kPage];
        // Rows arrive newest first and fill the array from its end: the first goes to records[49],
        // the last to records[0]. The slot test also stops writing before the array's start should
        // the join return more than 50 rows, and a slot of 0 afterwards means a full page.
        int slot = kPage;
        while (slot > 0 && sqlite3_step(stmt) == SQLITE_ROW) {
            EventDBInfo &record = records[--slot];
            record.id = sqlite3_column_int(stmt, 0);
            copyText(stmt, 1, record.alarmtime, sizeof record.alarmtime);
            record.alarmtype = sqlite3_column_int(stmt, 2);
            record.alarmsubtype = sqlite3_column_int(stmt, 3);
            record.alarmlevel = sqlite3_column_int(stmt, 4);
            record.dev = sqlite3_column_int(stmt, 5);
            record.chan = sqlite3_column_int(stmt, 6);
            record.dealstate = sqlite3_column_int(stmt, 7);
            record.dealresult = sqlite3_column_int(stmt, 8);
            copyText(stmt, 9, record.deal_man, sizeof record.deal_man);
            copyText(stmt, 10, record.link_info, sizeof record.link_info);
            copyText(stmt, 11, record.dealview, sizeof record.dealview);
            record.favorate = sqlite3_column_int(stmt, 12);
            record.marked = sqlite3_column_int(stmt, 13);
            copyText(stmt, 14, record.picture, sizeof record.picture);
            copyText(stmt, 15, record.hispicture, sizeof record.hispicture);
            copyText(stmt, 16, record.video, sizeof record.video);
            record.alarmid = record.id;
        }
        sqlite3_reset(stmt);
        if (slot != 0)
            state.SkipWithError("page incomplete");
        benchmark::DoNotOptimize(records);
        delete[] records;
    }
    sqlite3_finalize(stmt);
    sqlite3_close(db);
}

// These texts must match the Arg values in registerReadsAt, because main finds the results by
// name.
const char *const kPages[] = {"1", "100", "4000"};

// The reads over the alarms stored now, named after their number.
void registerReadsAt(int alarms)
{
    // The library appends the argument to the name, so page 100 over 250,000 alarms is reported as
    // "BM_StorePage/250000/100", the name main builds for the summary.
    const std::string n = "/" + std::to_string(alarms);
    benchmark::RegisterBenchmark(("BM_StoreCount" + n).c_str(), BM_StoreCount)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark(("BM_RawCount" + n).c_str(), BM_RawCount)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark(("BM_StorePage" + n).c_str(), BM_StorePage)
        ->Arg(1)
        ->Arg(100)
        ->Arg(4000)
        ->Unit(benchmark::kMicrosecond);
    benchmark::RegisterBenchmark(("BM_RawPage" + n).c_str(), BM_RawPage)
        ->Arg(1)
        ->Arg(100)
        ->Arg(4000)
        ->Unit(benchmark::kMicrosecond);
}

} // namespace

// The inserts wait mostly for the disk's sync, which other work on the machine
// disturbs: they are compared by the CPU time they take.
BENCHMARK(BM_StoreInsert)->Iterations(1)->Unit(benchmark::kMillisecond);
// Fixing the iterations adds "/iterations:1" to the reported name, and main's summary row uses
// that full name.
BENCHMARK(BM_RawInsert)->Iterations(1)->Unit(benchmark::kMillisecond);

// The first run covers the inserts, which are registered statically; each size then gets a run of
// its own. All runs report to the same summary, so the growth rows can compare results from
// different runs.
int main(int argc, char **argv)
{
    BenchApp<QCoreApplication> app(argc, argv);
    BenchSummary summary(argc, argv);
    const std::pair<int, int> sizes = BenchSummary::sizes("TAVREX_BENCH_ALARMS", 250000, 1000000);
    summary.addRow("insert, batches of 1,000 (CPU per alarm)", "BM_StoreInsert/iterations:1",
                   "raw SQLite, same batches", "BM_RawInsert/iterations:1");
    std::printf("inserts: %d alarms into a fresh file per run; reads over %d and %d alarms\n", insertCount(),
                sizes.first, sizes.second);
    benchmark::RunSpecifiedBenchmarks(&summary);
    for (const int alarms : {sizes.first, sizes.second}) {
        // The number and the cleared flag go together: the first read of the new run then refills
        // the file at this size.
        g_alarms = alarms;
        g_readStoreFilled = false;
        // Without this the next run would repeat the inserts, and the reads named after the
        // smaller size would run again over the larger file.
        benchmark::ClearRegisteredBenchmarks();
        registerReadsAt(alarms);
        benchmark::RunSpecifiedBenchmarks(&summary);
        const std::string n = "/" + std::to_string(alarms);
        const std::string over = ", " + std::to_string(alarms) + " alarms";
        summary.addRow("count of a fresh filter" + over, "BM_StoreCount" + n, "raw count(*), max(id)",
                       "BM_RawCount" + n);
        for (const char *page : kPages) {
            summary.addRow(std::string("anchored page ") + page + " of 50 rows" + over,
                           "BM_StorePage" + n + "/" + page, "same rows read directly", "BM_RawPage" + n + "/" + page);
        }
    }
    const std::string small = "/" + std::to_string(sizes.first);
    const std::string large = "/" + std::to_string(sizes.second);
    summary.addGrowthRow("count of a fresh filter", "BM_StoreCount" + small, "BM_StoreCount" + large, sizes.first,
                         sizes.second);
    summary.addGrowthRow("raw count(*), max(id)", "BM_RawCount" + small, "BM_RawCount" + large, sizes.first,
                         sizes.second);
    // A page of 50 rows is the same work however many alarms are stored.
    for (const char *page : kPages) {
        summary.addGrowthRow(std::string("anchored page ") + page, "BM_StorePage" + small + "/" + page,
                             "BM_StorePage" + large + "/" + page, sizes.first, sizes.second, 1.0);
    }
    summary.printSummary("alarm store");
    // The store is released while the application object still exists, since app is destroyed only
    // when main returns.
    SqlEventDatabase::release();
    benchmark::Shutdown();
    return 0;
}
