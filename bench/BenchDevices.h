#pragma once

// An installation written straight into "db_device.db": encoders of a given
// number of channels, each with its own group of all its channels.

#include "BenchSummary.h"
#include "CDevManager.h"
#include "DeviceDatabase.h"

#include <QSqlDatabase>

#include <cstdio>

// Adds the devices numbered held + 1 to to, and holds to; the device manager
// reads them when it is made next.
inline bool growDeviceStore(int &held, int to, int channels)
{
    const int from = held;
    held = to;
    DeviceDatabase *store = DeviceDatabase::instance();
    QSqlDatabase db = QSqlDatabase::database(DeviceDatabase::connectionName());
    bool ok = db.transaction();
    for (int id = from + 1; ok && id <= to; ++id) {
        DeviceDBInfo dev;
        dev.deviceId = id;
        dev.name = QStringLiteral("Camera %1").arg(id);
        dev.ip = QStringLiteral("127.0.%1.%2").arg(id / 250).arg(id % 250 + 1);
        dev.port = 8000;
        dev.myGroup = id;
        dev.devclass = 1;
        dev.videoInNum = channels;
        GroupDBInfo group;
        group.groupId = id;
        group.name = dev.name;
        group.channelMap.insert(id, CDevManager::BuildChannelList(dev, id));
        ok = store->insertDevice(dev) && store->insertGroup(group, false);
    }
    ok = ok && db.commit();
    DeviceDatabase::release();
    return ok;
}

// Grows the installation to devices (prepare does it), makes the device
// manager again, and runs the benchmarks registerAt registers for that size.
template <class Prepare, class Register>
bool runOverInstallation(BenchSummary &summary, int devices, Prepare prepare, Register registerAt)
{
    CDevManager::release();
    if (!prepare(devices)) {
        std::fprintf(stderr, "could not fill db_device.db\n");
        return false;
    }
    CDevManager::instance();
    benchmark::ClearRegisteredBenchmarks();
    registerAt(devices);
    benchmark::RunSpecifiedBenchmarks(&summary);
    return true;
}
