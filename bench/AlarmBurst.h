#pragma once

// What the alarm benchmarks share: motion alarms filed as the module's
// callback files them, from several threads at once, the rows the alarm store
// holds, the store's batch insert of as many alarms alone, and the same rows
// written through SQLite's C API.

#include "CCommon.h"
#include "CDevManager.h"
#include "CoreText.h"
#include "Kavo_Proto_t.h"
#include "LogicMdlCode.h"
#include "RoadClock.h"
#include "SqlEventDatabase.h"
#include "StoreText.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QVariant>
#include <QTime>

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <chrono>
#include <cstdio>
#include <functional>
#include <string>
#include <thread>
#include <vector>

namespace AlarmBurst {

inline int storedRows()
{
    QSqlQuery q(QSqlDatabase::database(QStringLiteral("sqlite_event")));
    return q.exec(QStringLiteral("select count(*) from table_alarm")) && q.next() ? q.value(0).toInt() : -1;
}

// Motion alarm n of the device as the module reports it: channel n modulo
// channels (0-based), each alarm with a second of its own.
inline Kavo_Proto_t motionAlarm(int n, int device, int channels)
{
    Kavo_Proto_t rec;
    ClearKavoProto(rec);
    rec.nCode = LM_ALARM_EVENT;
    rec.nArg1 = 3;
    rec.nArg4 = n % channels;
    writeFieldText(rec.szText1, QString::number(device));
    writeFieldText(rec.szText2, QTime(0, 0).addSecs(n % 86400).toString(QStringLiteral("'2024-01-03 'hh:mm:ss")));
    return rec;
}

// Alarm n of a burst spread over devices devices (ids from firstDevice) of
// channels channels each: channel after channel, device after device, each
// alarm with a second of its own.
inline Kavo_Proto_t spreadAlarm(int n, int firstDevice, int devices, int channels)
{
    return motionAlarm(n, firstDevice + (n / channels) % devices, channels);
}

// count alarms from injectors threads, each spreading its share over
// spreadMs (0: as fast as it can), over devices devices from device on. With
// picture, alarm n carries the picture file picture(n) names, as a device
// that sends a capture with its alarm has the module write it.
inline void inject(int count, int injectors, int spreadMs, int device, int channels, int devices = 1,
                   const std::function<QString(int)> &picture = {})
{
    std::vector<std::thread> threads;
    for (int t = 0; t < injectors; ++t) {
        threads.emplace_back([=]() {
            const int share = count / injectors;
            QElapsedTimer clock;
            clock.start();
            for (int i = 0; i < share; ++i) {
                Kavo_Proto_t rec = spreadAlarm(t * share + i, device, devices, channels);
                if (picture)
                    writeFieldText(rec.szData, picture(t * share + i));
                CCommon::onLogicMdlMessage(&rec, nullptr);
                if (spreadMs > 0) {
                    const qint64 due = qint64(i + 1) * spreadMs / share;
                    while (clock.elapsed() < due)
                        std::this_thread::sleep_for(std::chrono::microseconds(200));
                }
            }
        });
    }
    for (std::thread &t : threads)
        t.join();
}

// The records of a burst as inject's threads hand them to the callback, made
// beforehand: what the module writes is not the client's work.
inline std::vector<Kavo_Proto_t> spreadRecords(int count, int device, int channels, int devices,
                                               const std::function<QString(int)> &picture)
{
    std::vector<Kavo_Proto_t> records;
    records.reserve(size_t(count));
    for (int n = 0; n < count; ++n) {
        records.push_back(spreadAlarm(n, device, devices, channels));
        writeFieldText(records.back().szData, picture(n));
    }
    return records;
}

// The records from injectors threads, as fast as they can, each its share
// in order.
inline void injectRecords(std::vector<Kavo_Proto_t> &records, int injectors)
{
    std::vector<std::thread> threads;
    const size_t share = records.size() / size_t(injectors);
    for (int t = 0; t < injectors; ++t) {
        threads.emplace_back([&records, share, t]() {
            for (size_t i = 0; i < share; ++i)
                CCommon::onLogicMdlMessage(&records[size_t(t) * share + i], nullptr);
        });
    }
    for (std::thread &t : threads)
        t.join();
}

// An alarm row and its media row as the store writes them.
struct RawRow
{
    std::string time, picture;
    int type, level, dev, chan;
};

// Alarm n of a burst spread as spreadAlarm spreads it, as the event centre
// stores a motion alarm of no event plan.
inline RawRow spreadRow(int n, int firstDevice, int devices, int channels)
{
    RawRow row;
    row.time = QTime(0, 0).addSecs(n % 86400).toString(QStringLiteral("'2024-01-03 'hh:mm:ss")).toStdString();
    row.type = 3;
    row.level = 4;
    row.dev = firstDevice + (n / channels) % devices;
    row.chan = n % channels + 1;
    return row;
}

// The baseline: count alarm rows, and with media their media rows, in the
// store's batch inserts alone: every row of device, channel 1 and one second,
// or with devices the rows of a burst spread as spreadAlarm spreads it. With
// a clock, the inserts are timed on it (the benchmark's manual time) as
// figure.
inline void storeBatchAlone(benchmark::State &state, int count, int device, bool media, RoadClock *clock = nullptr,
                            const std::string &figure = std::string(), int devices = 0, int channels = 1)
{
    for (auto _ : state) {
        state.PauseTiming();
        QList<EventDBInfo *> rows;
        for (int i = 0; i < count; ++i) {
            auto *info = new EventDBInfo;
            info->alarmtype = 3;
            info->alarmsubtype = 3;
            info->alarmlevel = 4;
            info->dev = device;
            info->chan = 1;
            setStoreText(info->alarmtime, QStringLiteral("2024-01-03 10:05:00"));
            if (devices > 0) {
                const RawRow row = spreadRow(i, device, devices, channels);
                info->dev = row.dev;
                info->chan = row.chan;
                setStoreText(info->alarmtime, QString::fromStdString(row.time));
            }
            rows << info;
        }
        state.ResumeTiming();
        if (clock)
            clock->start();
        SqlEventDatabase *store = SqlEventDatabase::instance();
        if (!store->insertAlarms(rows) || (media && !store->insertAlarmMediaList(rows)))
            state.SkipWithError("the store refused the batch");
        if (clock)
            clock->stop(state, figure, count);
        state.PauseTiming();
        qDeleteAll(rows);
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * count);
}

// Turns of the event loop, each waiting for the next event, while more is
// due: the GUI thread sleeps while the module's threads and the store's
// writer work, instead of spinning.
template <class Due>
void waitWhile(Due due)
{
    while (due())
        QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
}

// A device of the device tables, on a loopback address, with its own group.
inline void addDevice(int id, int devclass, const QString &model, int video)
{
    DeviceDBInfo dev;
    dev.deviceId = id;
    dev.name = QStringLiteral("device %1").arg(id);
    dev.ip = QStringLiteral("127.0.0.%1").arg(id);
    dev.port = 8000;
    dev.user = QStringLiteral("admin");
    dev.passwd = QStringLiteral("admin123");
    dev.devclass = devclass;
    dev.devstyle = model;
    dev.videoInNum = video;
    dev.myGroup = video > 0 ? 100 + id : 0;
    CDevManager::instance()->AddDevice(dev, true);
}

// A connection through SQLite's C API.
class Raw
{
public:
    explicit Raw(const char *file) { sqlite3_open(file, &m_db); }
    ~Raw() { sqlite3_close(m_db); }
    Raw(const Raw &) = delete;
    Raw &operator=(const Raw &) = delete;
    sqlite3 *db() const { return m_db; }
    // False, with SQLite's message on stderr, when the statement failed.
    bool exec(const std::string &sql)
    {
        char *error = nullptr;
        const int rc = sqlite3_exec(m_db, sql.c_str(), nullptr, nullptr, &error);
        if (rc != SQLITE_OK)
            std::fprintf(stderr, "raw SQLite: %s: %s\n", sql.c_str(), error ? error : sqlite3_errstr(rc));
        sqlite3_free(error);
        return rc == SQLITE_OK;
    }

private:
    sqlite3 *m_db = nullptr;
};

// One step of a statement that writes: true when it ran to its end. A failed
// step is told on stderr, so that a baseline never times work it did not do.
inline bool stepDone(sqlite3_stmt *stmt)
{
    const int rc = sqlite3_step(stmt);
    if (rc != SQLITE_DONE)
        std::fprintf(stderr, "raw SQLite: step gave %d: %s\n", rc, sqlite3_errmsg(sqlite3_db_handle(stmt)));
    return rc == SQLITE_DONE;
}

// The tables and indexes of the store's file from, made in to; false when
// one of them could not be read or made.
inline bool copySchema(const char *from, Raw &to)
{
    Raw source(from);
    sqlite3_stmt *stmt = nullptr;
    if (sqlite3_prepare_v2(source.db(),
                           "select sql from sqlite_master where sql is not null and name not like 'sqlite_%'", -1,
                           &stmt, nullptr)
        != SQLITE_OK)
        return false;
    bool ok = true;
    int rc = SQLITE_ROW;
    int made = 0;
    while (ok && (rc = sqlite3_step(stmt)) == SQLITE_ROW) {
        ok = to.exec(reinterpret_cast<const char *>(sqlite3_column_text(stmt, 0)));
        ++made;
    }
    sqlite3_finalize(stmt);
    return ok && rc == SQLITE_DONE && made > 0;
}

// The store's two insert statements, prepared once; false when either failed.
inline bool prepareInserts(Raw &raw, sqlite3_stmt *&alarm, sqlite3_stmt *&media)
{
    const bool alarmOk = sqlite3_prepare_v2(raw.db(),
                                            "insert into table_alarm (alarmtime, alarmtype, alarmsubtype, alarmlevel, "
                                            "dev, chan, dealstate, dealresult) values (?, ?, ?, ?, ?, ?, ?, ?)",
                                            -1, &alarm, nullptr)
                         == SQLITE_OK;
    const bool mediaOk = sqlite3_prepare_v2(raw.db(),
                                            "insert into table_alarm_media (alarmid, devid, alarmtime, picture, "
                                            "video, hispicture) values (?, ?, ?, ?, ?, ?)",
                                            -1, &media, nullptr)
                         == SQLITE_OK;
    return alarmOk && mediaOk;
}

// Inserts the row; false when the insert failed.
inline bool bindAlarm(sqlite3_stmt *alarm, const RawRow &row)
{
    sqlite3_bind_text(alarm, 1, row.time.c_str(), -1, SQLITE_TRANSIENT);
    sqlite3_bind_int(alarm, 2, row.type);
    sqlite3_bind_int(alarm, 3, row.type == 50 ? 53 : row.type);
    sqlite3_bind_int(alarm, 4, row.level);
    sqlite3_bind_int(alarm, 5, row.dev);
    sqlite3_bind_int(alarm, 6, row.chan - 1);
    sqlite3_bind_int(alarm, 7, 0);
    sqlite3_bind_int(alarm, 8, 0);
    const bool done = stepDone(alarm);
    sqlite3_reset(alarm);
    return done;
}

inline bool bindMedia(sqlite3_stmt *media, sqlite3_int64 id, const RawRow &row)
{
    sqlite3_bind_int64(media, 1, id);
    sqlite3_bind_int(media, 2, row.dev);
    sqlite3_bind_text(media, 3, row.time.c_str(), -1, SQLITE_TRANSIENT);
    sqlite3_bind_text(media, 4, row.picture.c_str(), -1, SQLITE_TRANSIENT);
    sqlite3_bind_text(media, 5, "", -1, SQLITE_STATIC);
    sqlite3_bind_text(media, 6, "", -1, SQLITE_STATIC);
    const bool done = stepDone(media);
    sqlite3_reset(media);
    return done;
}

} // namespace AlarmBurst
