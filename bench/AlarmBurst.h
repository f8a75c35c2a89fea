#pragma once

// What the alarm benchmarks share: motion alarms of one encoder filed as the
// module's callback files them, from several threads at once, the rows the
// alarm store holds, and the store's batch insert of as many alarms alone.

#include "CCommon.h"
#include "CDevManager.h"
#include "CoreText.h"
#include "Kavo_Proto_t.h"
#include "LogicMdlCode.h"
#include "SqlEventDatabase.h"
#include "StoreText.h"

#include <QElapsedTimer>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QVariant>
#include <QTime>

#include <benchmark/benchmark.h>

#include <chrono>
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
// spreadMs (0: as fast as it can).
inline void inject(int count, int injectors, int spreadMs, int device, int channels)
{
    std::vector<std::thread> threads;
    for (int t = 0; t < injectors; ++t) {
        threads.emplace_back([=]() {
            const int share = count / injectors;
            QElapsedTimer clock;
            clock.start();
            for (int i = 0; i < share; ++i) {
                const Kavo_Proto_t rec = motionAlarm(t * share + i, device, channels);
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

// The baseline: count alarm rows, and with media their media rows, in the
// store's batch inserts alone.
inline void storeBatchAlone(benchmark::State &state, int count, int device, bool media)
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
            rows << info;
        }
        state.ResumeTiming();
        SqlEventDatabase *store = SqlEventDatabase::instance();
        if (!store->insertAlarms(rows) || (media && !store->insertAlarmMediaList(rows)))
            state.SkipWithError("the store refused the batch");
        state.PauseTiming();
        qDeleteAll(rows);
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * count);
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

} // namespace AlarmBurst
