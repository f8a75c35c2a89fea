// Device tables loaded from "db_device.db" with 1,000 devices of 64 channels
// each (every device with its own group), against a raw SQLite read of the
// same rows measured in the same run.

#include "AlarmSubscribeManage.h"
#include "CCommon.h"
#include "CDevManager.h"
#include "CGateGuardManager.h"
#include "DeviceDatabase.h"
#include "EventPlanManage.h"

#include <QCoreApplication>
#include <QDir>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <cstdio>
#include <string>

namespace {

constexpr int kDevices = 1000;
constexpr int kChannels = 64;

double g_rawNs = 0;

bool exec(sqlite3 *db, const char *sql)
{
    char *error = nullptr;
    if (sqlite3_exec(db, sql, nullptr, nullptr, &error) == SQLITE_OK)
        return true;
    std::fprintf(stderr, "%s\n", error ? error : "sqlite error");
    sqlite3_free(error);
    return false;
}

// The store makes the schema; the rows go in through one raw transaction.
bool fillStore()
{
    DeviceDatabase::instance();
    DeviceDatabase::release();
    sqlite3 *db = nullptr;
    if (sqlite3_open("db_device.db", &db) != SQLITE_OK)
        return false;
    bool ok = exec(db, "BEGIN");
    sqlite3_stmt *dev = nullptr, *group = nullptr, *channel = nullptr;
    sqlite3_prepare_v2(db,
                       "INSERT INTO DeviceTable VALUES (?1, ?2, '127.0.0.64', 8000, 'admin', "
                       "'admin123', ?1, 'SN', 1, 1, 1, 'IPC', 64, 1, 0, 0, 0)",
                       -1, &dev, nullptr);
    sqlite3_prepare_v2(db, "INSERT INTO GroupTable VALUES (?1, ?2, 0)", -1, &group, nullptr);
    sqlite3_prepare_v2(db, "INSERT INTO ChannelTable VALUES (?1, ?2, ?1, ?3, 1)", -1, &channel, nullptr);
    for (int id = 1; ok && id <= kDevices; ++id) {
        const std::string name = "Camera " + std::to_string(id);
        sqlite3_bind_int(dev, 1, id);
        sqlite3_bind_text(dev, 2, name.c_str(), -1, SQLITE_TRANSIENT);
        ok = sqlite3_step(dev) == SQLITE_DONE;
        sqlite3_reset(dev);
        sqlite3_bind_int(group, 1, id);
        sqlite3_bind_text(group, 2, name.c_str(), -1, SQLITE_TRANSIENT);
        ok = ok && sqlite3_step(group) == SQLITE_DONE;
        sqlite3_reset(group);
        for (int way = 1; ok && way <= kChannels; ++way) {
            const std::string chName = name + "-" + std::to_string(way);
            sqlite3_bind_int(channel, 1, id);
            sqlite3_bind_text(channel, 2, chName.c_str(), -1, SQLITE_TRANSIENT);
            sqlite3_bind_int(channel, 3, way);
            ok = sqlite3_step(channel) == SQLITE_DONE;
            sqlite3_reset(channel);
        }
    }
    sqlite3_finalize(dev);
    sqlite3_finalize(group);
    sqlite3_finalize(channel);
    ok = ok && exec(db, "COMMIT");
    sqlite3_close(db);
    return ok;
}

// Every column of every row, texts copied out, as a loader must.
long long readAll(sqlite3 *db, const char *sql)
{
    sqlite3_stmt *stmt = nullptr;
    if (sqlite3_prepare_v2(db, sql, -1, &stmt, nullptr) != SQLITE_OK)
        return 0;
    long long rows = 0;
    const int columns = sqlite3_column_count(stmt);
    while (sqlite3_step(stmt) == SQLITE_ROW) {
        for (int c = 0; c < columns; ++c) {
            if (sqlite3_column_type(stmt, c) == SQLITE_TEXT) {
                std::string text(reinterpret_cast<const char *>(sqlite3_column_text(stmt, c)),
                                 size_t(sqlite3_column_bytes(stmt, c)));
                benchmark::DoNotOptimize(text);
            } else {
                benchmark::DoNotOptimize(sqlite3_column_int(stmt, c));
            }
        }
        ++rows;
    }
    sqlite3_finalize(stmt);
    return rows;
}

void BM_RawSqliteRead(benchmark::State &state)
{
    sqlite3 *db = nullptr;
    sqlite3_open_v2("db_device.db", &db, SQLITE_OPEN_READONLY, nullptr);
    long long rows = 0;
    for (auto _ : state) {
        rows = readAll(db, "SELECT * FROM DeviceTable");
        rows += readAll(db, "SELECT * FROM GroupTable");
        rows += readAll(db, "SELECT * FROM ChannelTable");
    }
    sqlite3_close(db);
    state.counters["rows"] = double(rows);
}

// What the manager's load does, into empty tables.
void BM_StoreLoadIntoEmptyTables(benchmark::State &state)
{
    DeviceDatabase *store = DeviceDatabase::instance();
    long long channels = 0;
    for (auto _ : state) {
        QMap<int, DeviceDBInfo> devices;
        QMap<int, GroupDBInfo> groups;
        store->loadDevices(devices);
        store->loadGroups(groups);
        channels = 0;
        for (const GroupDBInfo &g : qAsConst(groups))
            for (const auto &list : g.channelMap)
                channels += list.size();
        if (devices.size() != kDevices || channels != kDevices * kChannels)
            state.SkipWithError("rows missing");
    }
    state.counters["channels"] = double(channels);
}

// The manager's own reload over its filled tables, locks included.
void BM_ManagerLoadFromDatabase(benchmark::State &state)
{
    CDevManager *manager = CDevManager::instance();
    for (auto _ : state)
        manager->LoadFromDatabase();
    if (manager->GetDeviceMap().size() != kDevices || manager->GetGroupMap().size() != kDevices)
        state.SkipWithError("rows missing");
}

class RatioReporter : public benchmark::ConsoleReporter
{
public:
    void ReportRuns(const std::vector<Run> &runs) override
    {
        std::vector<Run> adjusted = runs;
        for (Run &run : adjusted) {
            const double ns = run.GetAdjustedRealTime();
            if (run.benchmark_name().rfind("BM_RawSqliteRead", 0) == 0)
                g_rawNs = ns;
            else if (g_rawNs > 0)
                run.counters["ratio_to_raw"] = ns / g_rawNs;
        }
        ConsoleReporter::ReportRuns(adjusted);
    }
};

} // namespace

BENCHMARK(BM_RawSqliteRead)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_StoreLoadIntoEmptyTables)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ManagerLoadFromDatabase)->Unit(benchmark::kMillisecond);

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QTemporaryDir dir;
    QDir::setCurrent(dir.path());
    if (!fillStore()) {
        std::fprintf(stderr, "could not fill db_device.db\n");
        return 1;
    }
    EventPlanManage::instance();
    AlarmSubscribeManage::instance();
    CDevManager::setLogoutGraceMs(0);

    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);

    CDevManager::release();
    CCommon::release();
    CGateGuardManager::release();
    AlarmSubscribeManage::release();
    EventPlanManage::release();
    return 0;
}
