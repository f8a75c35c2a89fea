// The device tree over 1,000 devices of 64 channels each (every device with
// its own group) loaded from "db_device.db": building it against filling a
// plain QTreeWidget with the same items, texts and pictures, measured in the
// same run, and following one device's change or one channel's state.

#include "AlarmSubscribeManage.h"
#include "CCommon.h"
#include "CDevManager.h"
#include "CGateGuardManager.h"
#include "DeviceDatabase.h"
#include "DeviceTree.h"
#include "EventPlanManage.h"
#include "BenchApp.h"
#include "BenchSummary.h"

#include <QApplication>
#include <QSqlDatabase>
#include <QTreeWidget>

#include <benchmark/benchmark.h>

#include <cstdio>

namespace {

constexpr int kDevices = 1000;
constexpr int kChannels = 64;

bool fillStore()
{
    DeviceDatabase *store = DeviceDatabase::instance();
    QSqlDatabase db = QSqlDatabase::database(DeviceDatabase::connectionName());
    bool ok = db.transaction();
    for (int id = 1; ok && id <= kDevices; ++id) {
        DeviceDBInfo dev;
        dev.deviceId = id;
        dev.name = QStringLiteral("Camera %1").arg(id);
        dev.ip = QStringLiteral("127.0.0.2");
        dev.port = 8000;
        dev.myGroup = id;
        dev.devclass = 1;
        dev.videoInNum = kChannels;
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

void settle()
{
    QCoreApplication::processEvents();
}

// The same items a device tree of show type 1 holds, built the fast way.
void BM_PlainTreeWidget(benchmark::State &state)
{
    const QIcon deviceIcon(QStringLiteral(":/deviceTree/device_dvr"));
    const QIcon channelIcon(QStringLiteral(":/deviceTree/channel_offline"));
    QTreeWidget tree;
    tree.show();
    int items = 0;
    for (auto _ : state) {
        state.PauseTiming();
        tree.clear();
        settle();
        state.ResumeTiming();
        QList<QTreeWidgetItem *> tops;
        for (int id = 1; id <= kDevices; ++id) {
            const QString name = QStringLiteral("Camera %1").arg(id);
            auto *top = new QTreeWidgetItem;
            top->setText(0, name);
            top->setIcon(0, deviceIcon);
            for (int way = 1; way <= kChannels; ++way) {
                auto *child = new QTreeWidgetItem(top);
                child->setText(0, name + QLatin1Char('-') + QString::number(way));
                child->setIcon(0, channelIcon);
            }
            tops.append(top);
        }
        tree.addTopLevelItems(tops);
        settle();
        items = tree.topLevelItemCount();
    }
    if (items != kDevices)
        state.SkipWithError("items missing");
}

void rebuild(benchmark::State &state, int showType)
{
    DeviceTree tree;
    tree.show();
    for (auto _ : state) {
        state.PauseTiming();
        tree.setShowType(-1000); // a group type without channels: cheap to build
        tree.clear();
        settle();
        state.ResumeTiming();
        tree.setShowType(showType);
        settle();
    }
    if (tree.topLevelItemCount() != kDevices || tree.topLevelItem(kDevices - 1)->childCount() != kChannels)
        state.SkipWithError("items missing");
}

void BM_DeviceTreeDevices(benchmark::State &state)
{
    rebuild(state, 1);
}

void BM_DeviceTreeGroups(benchmark::State &state)
{
    rebuild(state, 6);
}

// A login or logout: the device's row is rebuilt in place.
void BM_DeviceChangeOneRow(benchmark::State &state)
{
    DeviceTree tree;
    tree.setShowType(1);
    tree.show();
    settle();
    QTreeWidgetItem *first = tree.topLevelItem(0);
    for (auto _ : state) {
        emit CDevManager::instance()->signalDeviceChange(kDevices / 2, 1);
        settle();
    }
    if (tree.topLevelItem(0) != first || tree.topLevelItemCount() != kDevices)
        state.SkipWithError("the tree was rebuilt");
}

// A device going offline in a group tree: only icons change.
void BM_ChannelStateOneDevice(benchmark::State &state)
{
    DeviceTree tree;
    tree.setShowType(6);
    tree.show();
    settle();
    QTreeWidgetItem *first = tree.topLevelItem(0);
    int n = 0;
    for (auto _ : state) {
        emit CDevManager::instance()->signalChannelStateChange(kDevices / 2, -1,
                                                                (n++ % 2) ? CHANNEL_STATE_ONLINE
                                                                          : CHANNEL_STATE_OFFLINE);
        settle();
    }
    if (tree.topLevelItem(0) != first)
        state.SkipWithError("the tree was rebuilt");
}

} // namespace

BENCHMARK(BM_PlainTreeWidget)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DeviceTreeDevices)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DeviceTreeGroups)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DeviceChangeOneRow)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ChannelStateOneDevice)->Unit(benchmark::kMillisecond);

int main(int argc, char **argv)
{
    BenchApp<QApplication> app(argc, argv);
    if (!fillStore()) {
        std::fprintf(stderr, "could not fill db_device.db\n");
        return 1;
    }
    EventPlanManage::instance();
    AlarmSubscribeManage::instance();
    CDevManager::setLogoutGraceMs(0);
    CDevManager::instance();

    BenchSummary summary(argc, argv);
    const std::string plain = "BM_PlainTreeWidget";
    summary.addRow("plain QTreeWidget, same rows", plain);
    summary.addRow("device tree by device", "BM_DeviceTreeDevices", "plain QTreeWidget", plain);
    summary.addRow("device tree by group", "BM_DeviceTreeGroups", "plain QTreeWidget", plain);
    summary.addRow("one device's row after a state change", "BM_DeviceChangeOneRow");
    summary.addRow("one device's channel states", "BM_ChannelStateOneDevice");
    summary.run("Device tree of 1,000 devices x 64 channels");

    CDevManager::release();
    CCommon::release();
    CGateGuardManager::release();
    AlarmSubscribeManage::release();
    EventPlanManage::release();
    return 0;
}
