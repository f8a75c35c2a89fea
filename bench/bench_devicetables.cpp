// Device tables loaded from "db_device.db" with devices of 64 channels each
// (every device with its own group; TAVREX_BENCH_DEVICES="250,1000" by
// default), against a raw SQLite read of the same rows into the same maps,
// measured in the same run, at both sizes with the growth factor.

#include "AlarmSubscribeManage.h"
#include "BenchApp.h"
#include "BenchDevices.h"
#include "BenchSummary.h"
#include "CCommon.h"
#include "CDevManager.h"
#include "CGateGuardManager.h"
#include "DeviceDatabase.h"
#include "EventPlanManage.h"

#include <QCoreApplication>

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <cstdio>
#include <string>

namespace {

// Sets both the rows fillStore writes and the totals the benchmarks check. The videoInNum value in
// the DeviceTable insert and the " x 64" row labels in main spell the number out, so they have to
// change with it.
constexpr int kChannels = 64;
// Devices in the store so far.
int g_devices = 0;

// Runs SQL that returns no rows. SQLite allocates the message only on failure and hands over its
// ownership, hence sqlite3_free.
bool exec(sqlite3 *db, const char *sql)
{
    char *error = nullptr;
    if (sqlite3_exec(db, sql, nullptr, nullptr, &error) == SQLITE_OK)
        return true;
    std::fprintf(stderr, "%s\n", error ? error : "sqlite error");
    sqlite3_free(error);
    return false;
}

// The store makes the schema; the rows up to devices go in through one raw
// transaction.
bool fillStore(int devices)
{
    // Creating the instance is enough to get the tables; it is released again before the raw
    // connection opens, so the bulk insert does not run beside a live store object.
    DeviceDatabase::instance();
    DeviceDatabase::release();
    sqlite3 *db = nullptr;
    if (sqlite3_open("db_device.db", &db) != SQLITE_OK)
        return false;
    // Outside a transaction each insert would commit on its own. Going from 0 to 250 devices
    // writes 250 + 250 + 250 * 64 = 16500 rows.
    bool ok = exec(db, "BEGIN");
    sqlite3_stmt *dev = nullptr, *group = nullptr, *channel = nullptr;
    // There is no column list, so the 17 values must match the table's columns in number and
    // order. ?1 appears twice, which gives each device the group with its own id.
    sqlite3_prepare_v2(db,
                       "INSERT INTO DeviceTable VALUES (?1, ?2, '127.0.0.64', 8000, 'admin', "
                       "'admin123', ?1, 'SN', 1, 1, 1, 'IPC', 64, 1, 0, 0, 0)",
                       -1, &dev, nullptr);
    sqlite3_prepare_v2(db, "INSERT INTO GroupTable VALUES (?1, ?2, 0)", -1, &group, nullptr);
    sqlite3_prepare_v2(db, "INSERT INTO ChannelTable VALUES (?1, ?2, ?1, ?3, 1)", -1, &channel, nullptr);
    // Only the missing ids are added: after a run at 250, a call with 1000 inserts 251 to 1000.
    // The first failed step clears ok and ends both loops.
    for (int id = g_devices + 1; ok && id <= devices; ++id) {
        const std::string name = "Camera " + std::to_string(id);
        sqlite3_bind_int(dev, 1, id);
        // Bindings survive sqlite3_reset while the string dies with the iteration, so SQLite is
        // told to take its own copy.
        sqlite3_bind_text(dev, 2, name.c_str(), -1, SQLITE_TRANSIENT);
        ok = sqlite3_step(dev) == SQLITE_DONE;
        // A stepped statement must be reset before it can be bound again; otherwise the next bind
        // fails with a misuse error.
        sqlite3_reset(dev);
        sqlite3_bind_int(group, 1, id);
        sqlite3_bind_text(group, 2, name.c_str(), -1, SQLITE_TRANSIENT);
        // Testing ok first keeps a failed device insert from being hidden by a group insert that
        // succeeds.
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
    // sqlite3_close refuses to close a connection that still has unfinalized statements, so all
    // three go first.
    sqlite3_finalize(dev);
    sqlite3_finalize(group);
    sqlite3_finalize(channel);
    // After a failure COMMIT is skipped, and closing the connection rolls the open transaction
    // back, so no partly written batch stays in the file.
    ok = ok && exec(db, "COMMIT");
    sqlite3_close(db);
    g_devices = devices;
    return ok;
}

// The text is fetched before its length, so that the byte count is that of the UTF-8 form. SQL
// NULL becomes a null QString.
QString columnText(sqlite3_stmt *stmt, int column)
{
    const auto *text = reinterpret_cast<const char *>(sqlite3_column_text(stmt, column));
    return text ? QString::fromUtf8(text, sqlite3_column_bytes(stmt, column)) : QString();
}

// The least a loader can do: every column of every row, straight from SQLite
// into the same containers the device tables hold, one statement per table.
void rawLoad(sqlite3 *db, QMap<int, DeviceDBInfo> &devices, QMap<int, GroupDBInfo> &groups)
{
    sqlite3_stmt *stmt = nullptr;
    sqlite3_prepare_v2(db,
                       "SELECT deviceId, name, ip, port, user, passwd, myGroup, seqNum, manufactory, "
                       "addingMode, devclass, devstyle, videoInNum, videoOutNum, alarmInNum, alarmOutNum, "
                       "saveAlarmVideo FROM DeviceTable",
                       -1, &stmt, nullptr);
    // The loop ends on an error just as it does after the last row; the callers notice a short
    // read by comparing counts.
    while (sqlite3_step(stmt) == SQLITE_ROW) {
        DeviceDBInfo dev;
        dev.deviceId = sqlite3_column_int(stmt, 0);
        dev.name = columnText(stmt, 1);
        dev.ip = columnText(stmt, 2);
        dev.port = sqlite3_column_int(stmt, 3);
        dev.user = columnText(stmt, 4);
        dev.passwd = columnText(stmt, 5);
        dev.myGroup = sqlite3_column_int(stmt, 6);
        dev.seqNum = columnText(stmt, 7);
        dev.manufactory = sqlite3_column_int(stmt, 8);
        dev.addingMode = sqlite3_column_int(stmt, 9);
        dev.devclass = sqlite3_column_int(stmt, 10);
        dev.devstyle = columnText(stmt, 11);
        dev.videoInNum = sqlite3_column_int(stmt, 12);
        dev.videoOutNum = sqlite3_column_int(stmt, 13);
        dev.alarmInNum = sqlite3_column_int(stmt, 14);
        dev.alarmOutNum = sqlite3_column_int(stmt, 15);
        dev.saveAlarmVideo = sqlite3_column_int(stmt, 16);
        devices.insert(dev.deviceId, dev);
    }
    sqlite3_finalize(stmt);

    // Groups are read before channels, because the channel pass below attaches each row to a group
    // already in the map.
    sqlite3_prepare_v2(db, "SELECT groupId, name, myGroup FROM GroupTable", -1, &stmt, nullptr);
    while (sqlite3_step(stmt) == SQLITE_ROW) {
        GroupDBInfo group;
        group.groupId = sqlite3_column_int(stmt, 0);
        group.name = columnText(stmt, 1);
        group.myGroup = sqlite3_column_int(stmt, 2);
        groups.insert(group.groupId, group);
    }
    sqlite3_finalize(stmt);

    sqlite3_prepare_v2(db, "SELECT myGroup, name, myDevice, waynum, style FROM ChannelTable", -1, &stmt,
                       nullptr);
    // Remembers the group of the previous row. fillStore writes a device's 64 channels in a row,
    // so in that order one lookup serves 64 rows. Nothing is inserted into groups during the loop,
    // so the iterator stays valid; end() means there is no group yet.
    auto group = groups.end();
    while (sqlite3_step(stmt) == SQLITE_ROW) {
        ChannelDBInfo ch;
        ch.myGroup = sqlite3_column_int(stmt, 0);
        if (group == groups.end() || group.key() != ch.myGroup)
            group = groups.find(ch.myGroup);
        // A channel whose group does not exist is dropped, and the next row searches again because
        // the iterator is still end().
        if (group == groups.end())
            continue;
        ch.name = columnText(stmt, 1);
        ch.myDevice = sqlite3_column_int(stmt, 2);
        ch.waynum = sqlite3_column_int(stmt, 3);
        ch.style = sqlite3_column_int(stmt, 4);
        // operator[] creates the device's list at its first channel; later ones are appended in
        // the order SQLite returns them.
        group->channelMap[ch.myDevice].append(ch);
    }
    sqlite3_finalize(stmt);
}

// Walks group, then device, then list, so it counts only channels that found their group: 250
// devices give 16000.
long long channelCount(const QMap<int, GroupDBInfo> &groups)
{
    long long channels = 0;
    for (const GroupDBInfo &g : groups)
        for (const auto &list : g.channelMap)
            channels += list.size();
    return channels;
}

void BM_RawLoad(benchmark::State &state)
{
    sqlite3 *db = nullptr;
    // Opened as Qt opens its connections: without SQLite's own mutexes.
    sqlite3_open_v2("db_device.db", &db, SQLITE_OPEN_READONLY | SQLITE_OPEN_NOMUTEX, nullptr);
    for (auto _ : state) {
        QMap<int, DeviceDBInfo> devices;
        QMap<int, GroupDBInfo> groups;
        rawLoad(db, devices, groups);
        // The check and the destruction of both maps lie inside the loop, so they are timed here
        // and in the store benchmark alike.
        if (devices.size() != g_devices || channelCount(groups) != g_devices * kChannels)
            state.SkipWithError("rows missing");
    }
    sqlite3_close(db);
}

// What the manager's load does, into empty tables.
void BM_StoreLoadIntoEmptyTables(benchmark::State &state)
{
    // Fetched ahead of the loop, so that obtaining the store is not part of the measured load.
    DeviceDatabase *store = DeviceDatabase::instance();
    long long channels = 0;
    for (auto _ : state) {
        QMap<int, DeviceDBInfo> devices;
        QMap<int, GroupDBInfo> groups;
        store->loadDevices(devices);
        store->loadGroups(groups);
        channels = channelCount(groups);
        if (devices.size() != g_devices || channels != g_devices * kChannels)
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
    // Each device has its own group, so both maps must hold g_devices entries. Channels are not
    // counted here.
    if (manager->GetDeviceMap().size() != g_devices || manager->GetGroupMap().size() != g_devices)
        state.SkipWithError("rows missing");
}

// The benchmarks over the store as it is now, named after its size.
void registerAt(int devices)
{
    // The suffix must be built just as in main, which looks results up by names such as
    // "BM_RawLoad/250".
    const std::string n = "/" + std::to_string(devices);
    benchmark::RegisterBenchmark(("BM_RawLoad" + n).c_str(), BM_RawLoad)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark(("BM_StoreLoadIntoEmptyTables" + n).c_str(), BM_StoreLoadIntoEmptyTables)
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark(("BM_ManagerLoadFromDatabase" + n).c_str(), BM_ManagerLoadFromDatabase)
        ->Unit(benchmark::kMillisecond);
}

} // namespace

int main(int argc, char **argv)
{
    BenchApp<QCoreApplication> app(argc, argv);
    const std::pair<int, int> sizes = BenchSummary::sizes("TAVREX_BENCH_DEVICES", 250, 1000);
    EventPlanManage::instance();
    AlarmSubscribeManage::instance();
    CDevManager::setLogoutGraceMs(0);

    BenchSummary summary(argc, argv);
    const std::string raw = "raw SQLite into the same maps";
    // The smaller size has to come first, because fillStore only adds rows. With 1000 before 250
    // the store would keep 1000 devices while g_devices said 250, and the count checks would fail.
    for (const int devices : {sizes.first, sizes.second}) {
        if (!runOverInstallation(summary, devices, fillStore, registerAt))
            return 1;
        const std::string n = "/" + std::to_string(devices);
        const std::string at = ", " + std::to_string(devices) + " x 64";
        summary.addRow(raw + at, "BM_RawLoad" + n);
        summary.addRow("store load into empty tables" + at, "BM_StoreLoadIntoEmptyTables" + n, raw,
                       "BM_RawLoad" + n);
        summary.addRow("manager reload over its tables" + at, "BM_ManagerLoadFromDatabase" + n, raw,
                       "BM_RawLoad" + n);
    }
    const std::string small = "/" + std::to_string(sizes.first);
    const std::string large = "/" + std::to_string(sizes.second);
    // name + 3 skips "BM_", so "BM_RawLoad" is labelled "RawLoad".
    for (const char *name : {"BM_RawLoad", "BM_StoreLoadIntoEmptyTables", "BM_ManagerLoadFromDatabase"})
        summary.addGrowthRow(name + 3, name + small, name + large, sizes.first, sizes.second);
    std::printf("(devices x %d channels, each device with its own group)\n", kChannels);
    summary.printSummary("device tables");

    // The last two releases mirror the order in which main created those instances.
    CDevManager::release();
    CCommon::release();
    CGateGuardManager::release();
    AlarmSubscribeManage::release();
    EventPlanManage::release();
    benchmark::Shutdown();
    return 0;
}
