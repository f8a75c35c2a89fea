// The alarm store against raw SQLite in the same run: a million alarms
// inserted in batches (alarm rows and their media rows), then the count and
// the anchored page over those rows, each beside the same statements run
// directly. TAVREX_BENCH_ALARMS changes the number of alarms.

#include "EventDBInfo.h"
#include "SqlEventDatabase.h"
#include "StoreText.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr int kBatch = 1000;
constexpr int kPage = 50;

int alarmCount()
{
    const char *value = std::getenv("TAVREX_BENCH_ALARMS");
    const int count = value ? std::atoi(value) : 0;
    return count > 0 ? count : 1000000;
}

std::map<std::string, double> g_seconds;

struct AlarmRow
{
    std::string time, picture;
    int type, level, dev, chan;
};

AlarmRow rowAt(int i)
{
    static const int types[] = {2, 3, 5, 20, 50, 2, 3, 2};
    const QDateTime base(QDate(2024, 1, 1), QTime(0, 0));
    AlarmRow row;
    row.time = base.addSecs(i).toString(QStringLiteral("yyyy-MM-dd hh:mm:ss")).toStdString();
    row.type = types[i % 8];
    row.level = 1 + i % 4;
    row.dev = 1 + i % 100;
    row.chan = row.type == 20 ? 0 : 1 + i % 16;
    row.picture = "/data/alarmpic/" + std::to_string(row.dev) + "_" + std::to_string(i) + ".jpg";
    return row;
}

void fill(EventDBInfo &info, const AlarmRow &row)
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

class Raw
{
public:
    explicit Raw(const char *file)
    {
        sqlite3_open(file, &m_db);
    }
    ~Raw() { sqlite3_close(m_db); }
    sqlite3 *db() const { return m_db; }
    void exec(const std::string &sql) { sqlite3_exec(m_db, sql.c_str(), nullptr, nullptr, nullptr); }

private:
    sqlite3 *m_db = nullptr;
};

void copySchema(const char *from, Raw &to)
{
    Raw source(from);
    sqlite3_stmt *stmt = nullptr;
    sqlite3_prepare_v2(source.db(), "select sql from sqlite_master where sql is not null and name not like 'sqlite_%'",
                       -1, &stmt, nullptr);
    while (sqlite3_step(stmt) == SQLITE_ROW)
        to.exec(reinterpret_cast<const char *>(sqlite3_column_text(stmt, 0)));
    sqlite3_finalize(stmt);
}

void BM_StoreInsert(benchmark::State &state)
{
    const int total = alarmCount();
    for (auto _ : state) {
        SqlEventDatabase *store = SqlEventDatabase::instance();
        std::vector<EventDBInfo> records(kBatch);
        QList<EventDBInfo *> list;
        const auto start = std::chrono::steady_clock::now();
        for (int first = 0; first < total; first += kBatch) {
            const int n = std::min(kBatch, total - first);
            list.clear();
            for (int i = 0; i < n; ++i) {
                fill(records[size_t(i)], rowAt(first + i));
                list << &records[size_t(i)];
            }
            if (!store->insertAlarms(list) || !store->insertAlarmMediaList(list))
                state.SkipWithError("store insert failed");
        }
        g_seconds["insert store"] =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    }
    state.counters["rows/s"] = benchmark::Counter(double(total) * double(state.iterations()),
                                                  benchmark::Counter::kIsRate);
}

void BM_RawInsert(benchmark::State &state)
{
    const int total = alarmCount();
    for (auto _ : state) {
        QFile::remove(QStringLiteral("raw_alarm.db"));
        Raw raw("raw_alarm.db");
        copySchema("db_alarm.db", raw);
        sqlite3_stmt *alarm = nullptr, *media = nullptr;
        sqlite3_prepare_v2(raw.db(),
                           "insert into table_alarm (alarmtime, alarmtype, alarmsubtype, alarmlevel, dev, chan, "
                           "dealstate, dealresult) values (?, ?, ?, ?, ?, ?, ?, ?)",
                           -1, &alarm, nullptr);
        sqlite3_prepare_v2(raw.db(),
                           "insert into table_alarm_media (alarmid, devid, alarmtime, picture, video, hispicture) "
                           "values (?, ?, ?, ?, ?, ?)",
                           -1, &media, nullptr);
        const auto start = std::chrono::steady_clock::now();
        std::vector<AlarmRow> rows;
        for (int first = 0; first < total; first += kBatch) {
            const int n = std::min(kBatch, total - first);
            rows.clear();
            for (int i = 0; i < n; ++i)
                rows.push_back(rowAt(first + i));
            raw.exec("begin");
            for (const AlarmRow &row : rows) {
                sqlite3_bind_text(alarm, 1, row.time.c_str(), -1, SQLITE_TRANSIENT);
                sqlite3_bind_int(alarm, 2, row.type);
                sqlite3_bind_int(alarm, 3, row.type == 50 ? 53 : row.type);
                sqlite3_bind_int(alarm, 4, row.level);
                sqlite3_bind_int(alarm, 5, row.dev);
                sqlite3_bind_int(alarm, 6, row.chan - 1);
                sqlite3_bind_int(alarm, 7, 0);
                sqlite3_bind_int(alarm, 8, 0);
                sqlite3_step(alarm);
                sqlite3_reset(alarm);
            }
            raw.exec("commit");
            sqlite3_int64 id = sqlite3_last_insert_rowid(raw.db()) - n + 1;
            raw.exec("begin");
            for (const AlarmRow &row : rows) {
                sqlite3_bind_int64(media, 1, id++);
                sqlite3_bind_int(media, 2, row.dev);
                sqlite3_bind_text(media, 3, row.time.c_str(), -1, SQLITE_TRANSIENT);
                sqlite3_bind_text(media, 4, row.picture.c_str(), -1, SQLITE_TRANSIENT);
                sqlite3_bind_text(media, 5, "", -1, SQLITE_STATIC);
                sqlite3_bind_text(media, 6, "", -1, SQLITE_STATIC);
                sqlite3_step(media);
                sqlite3_reset(media);
            }
            raw.exec("commit");
        }
        g_seconds["insert raw"] = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        sqlite3_finalize(alarm);
        sqlite3_finalize(media);
    }
    state.counters["rows/s"] = benchmark::Counter(double(total) * double(state.iterations()),
                                                  benchmark::Counter::kIsRate);
}

// A fresh filter: unhandled, unmarked, not favourite, every type but alarm inputs.
const char *const kWhere = " where alarmtype <> 5 and dealresult = ? and marked = ? and favorate = ?";
const char *const kAnchoredWhere =
    " where id <= ? and alarmtype <> 5 and dealresult = ? and marked = ? and favorate = ?";

int g_newest = 0;

void BM_StoreCount(benchmark::State &state)
{
    SqlEventDatabase *store = SqlEventDatabase::instance();
    EventDBInfo filter;
    int count = 0;
    for (auto _ : state) {
        store->countAlarms(filter, count, g_newest);
        benchmark::DoNotOptimize(count);
    }
    state.counters["rows"] = count;
}

void BM_RawCount(benchmark::State &state)
{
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

void BM_StorePage(benchmark::State &state)
{
    SqlEventDatabase *store = SqlEventDatabase::instance();
    EventDBInfo filter;
    filter.topid = g_newest;
    int page = 0;
    for (auto _ : state) {
        EventDBInfo *array = nullptr;
        int count = 0, total = 0;
        store->searchAlarmsPage(filter, array, count, total, (page++ % 20) * kPage, kPage);
        benchmark::DoNotOptimize(array);
        store->releaseAlarms(array, count);
    }
}

void BM_RawPage(benchmark::State &state)
{
    Raw raw("db_alarm.db");
    const std::string counted = std::string("select count(*) from (select id from table_alarm") + kAnchoredWhere +
                                " order by id desc limit ? offset ?)";
    const std::string select = std::string("select id, alarmtime, alarmtype, alarmsubtype, alarmlevel, dev, chan, "
                                           "dealstate, dealresult, deal_man, link_info, dealview, favorate, marked "
                                           "from table_alarm") +
                               kAnchoredWhere + " order by id desc limit ? offset ?";
    const char *mediaSql = "select picture, hispicture, video from table_alarm_media where alarmid = ? limit 1";
    auto bindFilter = [](sqlite3_stmt *stmt, int offset) {
        sqlite3_bind_int(stmt, 1, g_newest);
        for (int i = 2; i <= 4; ++i)
            sqlite3_bind_int(stmt, i, 0);
        sqlite3_bind_int(stmt, 5, kPage);
        sqlite3_bind_int(stmt, 6, offset);
    };
    int page = 0;
    for (auto _ : state) {
        const int offset = (page++ % 20) * kPage;
        sqlite3_stmt *stmt = nullptr;
        sqlite3_prepare_v2(raw.db(), counted.c_str(), -1, &stmt, nullptr);
        bindFilter(stmt, offset);
        sqlite3_step(stmt);
        const int rows = sqlite3_column_int(stmt, 0);
        sqlite3_finalize(stmt);

        std::vector<EventDBInfo> records(size_t(rows > 0 ? rows : 0));
        sqlite3_prepare_v2(raw.db(), select.c_str(), -1, &stmt, nullptr);
        bindFilter(stmt, offset);
        sqlite3_stmt *media = nullptr;
        sqlite3_prepare_v2(raw.db(), mediaSql, -1, &media, nullptr);
        int slot = rows;
        while (slot > 0 && sqlite3_step(stmt) == SQLITE_ROW) {
            EventDBInfo &record = records[size_t(--slot)];
            record.id = sqlite3_column_int(stmt, 0);
            std::snprintf(record.alarmtime, sizeof record.alarmtime, "%s", sqlite3_column_text(stmt, 1));
            record.alarmtype = sqlite3_column_int(stmt, 2);
            record.dev = sqlite3_column_int(stmt, 5);
            record.chan = sqlite3_column_int(stmt, 6);
            sqlite3_bind_int(media, 1, record.id);
            if (sqlite3_step(media) == SQLITE_ROW)
                std::snprintf(record.picture, sizeof record.picture, "%s", sqlite3_column_text(media, 0));
            sqlite3_reset(media);
        }
        sqlite3_finalize(media);
        sqlite3_finalize(stmt);
        benchmark::DoNotOptimize(records.data());
    }
}

BENCHMARK(BM_StoreInsert)->Iterations(1)->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RawInsert)->Iterations(1)->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_StoreCount)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RawCount)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_StorePage)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_RawPage)->Unit(benchmark::kMicrosecond);

// Per-iteration times of each pair, kept for the closing ratios.
class RatioReporter : public benchmark::ConsoleReporter
{
public:
    void ReportRuns(const std::vector<Run> &runs) override
    {
        ConsoleReporter::ReportRuns(runs);
        for (const Run &run : runs)
            m_times[run.benchmark_name()] = run.GetAdjustedRealTime();
    }
    void printRatio(const char *what, const std::string &store, const std::string &raw) const
    {
        const auto s = m_times.find(store), r = m_times.find(raw);
        if (s == m_times.end() || r == m_times.end() || r->second <= 0)
            return;
        std::printf("%-8s store/raw time ratio: %.2f\n", what, s->second / r->second);
    }

private:
    std::map<std::string, double> m_times;
};

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QTemporaryDir dir;
    QDir::setCurrent(dir.path());
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    std::printf("alarms: %d in batches of %d (alarm and media rows)\n", alarmCount(), kBatch);
    if (g_seconds.count("insert store") && g_seconds.count("insert raw")) {
        std::printf("insert   store: %.0f alarms/s, raw SQLite: %.0f alarms/s\n",
                    alarmCount() / g_seconds["insert store"], alarmCount() / g_seconds["insert raw"]);
    }
    reporter.printRatio("insert", "BM_StoreInsert/iterations:1/real_time", "BM_RawInsert/iterations:1/real_time");
    reporter.printRatio("count", "BM_StoreCount", "BM_RawCount");
    reporter.printRatio("page", "BM_StorePage", "BM_RawPage");
    SqlEventDatabase::release();
    benchmark::Shutdown();
    return 0;
}
