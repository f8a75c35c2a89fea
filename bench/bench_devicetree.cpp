// The device tree over devices of 64 channels each (every device with its own
// group) loaded from "db_device.db": building it against filling a plain
// QTreeWidget with the same items, texts and pictures, measured in the same
// run, and following one device's change or one channel's state. Everything
// is measured at two installation sizes (TAVREX_BENCH_DEVICES="250,4000" by
// default) and printed with its growth factor: building grows with the
// devices, one device's change should not. The trees are built whole, as the
// baseline is: pages fold the rows of trees this large (tst_devicetree).

#include "AlarmSubscribeManage.h"
#include "CCommon.h"
#include "CDevManager.h"
#include "CGateGuardManager.h"
#include "DeviceDatabase.h"
#include "DeviceTree.h"
#include "EventPlanManage.h"
#include "BenchApp.h"
#include "BenchDevices.h"
#include "BenchSummary.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QSqlDatabase>
#include <QTreeWidget>

#include <limits>

#include <benchmark/benchmark.h>

#include <cstdio>

namespace {

constexpr int kChannels = 64;
int g_devices = 0;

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
        for (int id = 1; id <= g_devices; ++id) {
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
    if (items != g_devices)
        state.SkipWithError("items missing");
}

void rebuild(benchmark::State &state, DeviceTreeShow showType)
{
    DeviceTree tree;
    tree.setFoldAbove(std::numeric_limits<int>::max()); // every row built, as the baseline
    tree.show();
    for (auto _ : state) {
        state.PauseTiming();
        tree.setShowType(DeviceTreeShow::Groups); // without channels: cheap to build
        settle();
        state.ResumeTiming();
        tree.setShowType(showType);
        settle();
    }
    if (tree.model()->rowCount() != g_devices
        || tree.model()->rowCount(tree.model()->index(g_devices - 1, 0)) != kChannels)
        state.SkipWithError("items missing");
}

void BM_DeviceTreeDevices(benchmark::State &state)
{
    rebuild(state, DeviceTreeShow::DevicesWithChannels);
}

void BM_DeviceTreeGroups(benchmark::State &state)
{
    rebuild(state, DeviceTreeShow::GroupsWithVideo);
}

// A login or logout: the device's row is rebuilt in place.
void BM_DeviceChangeOneRow(benchmark::State &state)
{
    DeviceTree tree;
    tree.setFoldAbove(std::numeric_limits<int>::max()); // every row built, as the baseline
    tree.setShowType(DeviceTreeShow::DevicesWithChannels);
    tree.show();
    settle();
    const QPersistentModelIndex first = tree.model()->index(0, 0);
    for (auto _ : state) {
        emit CDevManager::instance()->signalDeviceChange(g_devices / 2, 1);
        settle();
    }
    if (!first.isValid() || first.row() != 0 || tree.model()->rowCount() != g_devices)
        state.SkipWithError("the tree was rebuilt");
}

// A device going offline in a group tree: only icons change.
void BM_ChannelStateOneDevice(benchmark::State &state)
{
    DeviceTree tree;
    tree.setFoldAbove(std::numeric_limits<int>::max()); // every row built, as the baseline
    tree.setShowType(DeviceTreeShow::GroupsWithVideo);
    tree.show();
    settle();
    const QPersistentModelIndex first = tree.model()->index(0, 0);
    int n = 0;
    // The tree's own work (the slot) apart from the view's answer to it.
    QElapsedTimer clock;
    qint64 slotNs = 0;
    for (auto _ : state) {
        clock.start();
        emit CDevManager::instance()->signalChannelStateChange(g_devices / 2, -1,
                                                                (n++ % 2) ? CHANNEL_STATE_ONLINE
                                                                          : CHANNEL_STATE_OFFLINE);
        slotNs += clock.nsecsElapsed();
        settle();
    }
    state.counters["slot_us"] = double(slotNs) / 1e3 / double(state.iterations());
    if (!first.isValid() || first.row() != 0)
        state.SkipWithError("the tree was rebuilt");
}

// The benchmarks over the installation as it is now, named after its size.
void registerAt(int devices)
{
    const std::string n = "/" + std::to_string(devices);
    benchmark::RegisterBenchmark(("BM_PlainTreeWidget" + n).c_str(), BM_PlainTreeWidget)
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark(("BM_DeviceTreeDevices" + n).c_str(), BM_DeviceTreeDevices)
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark(("BM_DeviceTreeGroups" + n).c_str(), BM_DeviceTreeGroups)
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark(("BM_DeviceChangeOneRow" + n).c_str(), BM_DeviceChangeOneRow)
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark(("BM_ChannelStateOneDevice" + n).c_str(), BM_ChannelStateOneDevice)
        ->Unit(benchmark::kMillisecond);
}

} // namespace

int main(int argc, char **argv)
{
    BenchApp<QApplication> app(argc, argv);
    const std::pair<int, int> sizes = BenchSummary::sizes("TAVREX_BENCH_DEVICES", 250, 4000);
    EventPlanManage::instance();
    AlarmSubscribeManage::instance();
    CDevManager::setLogoutGraceMs(0);

    BenchSummary summary(argc, argv);
    for (const int devices : {sizes.first, sizes.second}) {
        auto grow = [](int count) { return growDeviceStore(g_devices, count, kChannels); };
        if (!runOverInstallation(summary, devices, grow, registerAt))
            return 1;
        const std::string n = "/" + std::to_string(devices);
        const std::string plain = "BM_PlainTreeWidget" + n;
        const std::string at = ", " + std::to_string(devices) + " x 64";
        summary.addRow("plain QTreeWidget, same rows" + at, plain);
        summary.addRow("device tree by device" + at, "BM_DeviceTreeDevices" + n, "plain QTreeWidget", plain);
        summary.addRow("device tree by group" + at, "BM_DeviceTreeGroups" + n, "plain QTreeWidget", plain);
        summary.addRow("one device's row after a state change" + at, "BM_DeviceChangeOneRow" + n);
        summary.addRow("one device's channel states" + at, "BM_ChannelStateOneDevice" + n);
    }
    const std::string small = "/" + std::to_string(sizes.first);
    const std::string large = "/" + std::to_string(sizes.second);
    for (const char *name : {"BM_PlainTreeWidget", "BM_DeviceTreeDevices", "BM_DeviceTreeGroups"})
        summary.addGrowthRow(name + 3, name + small, name + large, sizes.first, sizes.second);
    // One device's change is the same work at any size.
    summary.addGrowthRow("one device's row after a state change", "BM_DeviceChangeOneRow" + small,
                         "BM_DeviceChangeOneRow" + large, sizes.first, sizes.second, 1.0);
    summary.addGrowthRow("one device's channel states", "BM_ChannelStateOneDevice" + small,
                         "BM_ChannelStateOneDevice" + large, sizes.first, sizes.second, 1.0);
    summary.printSummary("Device tree of devices x 64 channels");

    CDevManager::release();
    CCommon::release();
    CGateGuardManager::release();
    AlarmSubscribeManage::release();
    EventPlanManage::release();
    return 0;
}
