// The resource window with its device page over stored devices of 16
// channels each, while the network search finds as many devices: the longest
// stall of the GUI thread during the window's first opening (built, shown,
// the search answered and listed) and during a "Refresh" of the online-device
// list. Taken at two installation sizes (TAVREX_BENCH_DEVICES="16,2048" by
// default), each beside the same at the small size, with the growth factor.

#include "AlarmSubscribeManage.h"
#include "BenchApp.h"
#include "BenchDevices.h"
#include "BenchSummary.h"
#include "CCommon.h"
#include "CDevManager.h"
#include "DeviceDatabase.h"
#include "DeviceManage.h"
#include "Encoder.h"
#include "EventPlanManage.h"
#include "LogicMdlTestControl.h"
#include "MessageCenter.h"
#include "OnlineDeviceTable.h"
#include "OnlineDeviceWidget.h"
#include "ResourceManege.h"
#include "StallProbe.h"

#include <QAbstractButton>
#include <QApplication>
#include <QSqlDatabase>

#include <cstdio>
#include <memory>

namespace {

constexpr int kChannels = 16;
int g_devices = 0;

// Grows the store from the devices it holds to count, and scripts the search
// to find count encoders.
bool prepare(int count)
{
    const bool ok = growDeviceStore(g_devices, count, kChannels);
    QList<QByteArray> found;
    for (int n = 0; n < count; ++n) {
        found << LogicMdlTest::searchRecord(1, QStringLiteral("127.1.%1.%2").arg(n / 250).arg(n % 250 + 1).toLatin1(),
                                            8000, "IPC-4", 0, QByteArray::number(100000 + n));
    }
    LogicMdlTest::resetScripts();
    LogicMdlTest::scriptSearchAnswer(1, found);
    LogicMdlTest::scriptSearchAnswer(2, QList<QByteArray>());
    LogicMdlTest::scriptSearchAnswer(6, QList<QByteArray>());
    return ok;
}

OnlineDeviceWidget *onlineDevices(ResourceManege *window)
{
    return window->deviceManage()->encoderPage()->onlineDevices();
}

// Runs events until the search has listed what it found.
bool waitForList(OnlineDeviceWidget *online)
{
    QElapsedTimer clock;
    clock.start();
    while (online->table()->searchStep() != 0 || online->table()->rowCount() != g_devices) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        if (clock.elapsed() > 60000)
            return false;
    }
    // The listed rows painted.
    QCoreApplication::processEvents();
    return true;
}

void BM_FirstOpening(benchmark::State &state)
{
    for (auto _ : state) {
        StallProbe probe;
        probe.start();
        auto window = std::make_unique<ResourceManege>();
        window->resize(1600, 900);
        window->show();
        if (!waitForList(onlineDevices(window.get()))) {
            state.SkipWithError("the search did not end");
            break;
        }
        state.SetIterationTime(double(probe.stop()) / 1e9);
        state.PauseTiming();
        window.reset();
        QCoreApplication::processEvents();
        state.ResumeTiming();
    }
}

void BM_Refresh(benchmark::State &state)
{
    auto window = std::make_unique<ResourceManege>();
    window->resize(1600, 900);
    window->show();
    OnlineDeviceWidget *online = onlineDevices(window.get());
    if (!waitForList(online)) {
        state.SkipWithError("the search did not end");
        return;
    }
    auto *refresh = online->findChild<QAbstractButton *>(QStringLiteral("refresh"));
    for (auto _ : state) {
        StallProbe probe;
        probe.start();
        refresh->click();
        if (!waitForList(online)) {
            state.SkipWithError("the search did not end");
            break;
        }
        state.SetIterationTime(double(probe.stop()) / 1e9);
    }
}

void registerAt(int devices)
{
    const std::string n = "/" + std::to_string(devices);
    benchmark::RegisterBenchmark(("BM_FirstOpening" + n).c_str(), BM_FirstOpening)
        ->UseManualTime()
        ->Unit(benchmark::kMillisecond)
        ->Iterations(1);
    benchmark::RegisterBenchmark(("BM_Refresh" + n).c_str(), BM_Refresh)
        ->UseManualTime()
        ->Unit(benchmark::kMillisecond)
        ->Iterations(1);
}

} // namespace

int main(int argc, char **argv)
{
    BenchApp<QApplication> app(argc, argv);
    const std::pair<int, int> sizes = BenchSummary::sizes("TAVREX_BENCH_DEVICES", 16, 2048);
    CDevManager::setLogoutGraceMs(0);
    EventPlanManage::instance();
    AlarmSubscribeManage::instance();
    // The pump on its own timer, as in the client.
    CCommon::instance()->StartNoticePump();
    MessageCenter::instance()->start();

    BenchSummary summary(argc, argv);
    for (const int devices : {sizes.first, sizes.second}) {
        if (!runOverInstallation(summary, devices, prepare, registerAt))
            return 1;
    }
    const std::string suffix = "/iterations:1/manual_time";
    const std::string small = "/" + std::to_string(sizes.first) + suffix;
    const std::string large = "/" + std::to_string(sizes.second) + suffix;
    const std::string at = std::to_string(sizes.first) + " devices";
    for (const int devices : {sizes.first, sizes.second}) {
        const std::string n = "/" + std::to_string(devices) + suffix;
        const std::string label = ", " + std::to_string(devices) + " x 16";
        summary.addRow("longest stall, first opening" + label, "BM_FirstOpening" + n, "the same, " + at,
                       "BM_FirstOpening" + small);
        summary.addRow("longest stall, Refresh" + label, "BM_Refresh" + n, "the same, " + at, "BM_Refresh" + small);
    }
    // Goal: within 1.5x of the small installation; the work is the same but for the rows shown.
    summary.addGrowthRow("longest stall, first opening", "BM_FirstOpening" + small, "BM_FirstOpening" + large,
                         sizes.first, sizes.second, 1.0);
    summary.addGrowthRow("longest stall, Refresh", "BM_Refresh" + small, "BM_Refresh" + large, sizes.first,
                         sizes.second, 1.0);
    summary.printSummary("Resource window over devices of 16 channels, the search finding as many");

    CDevManager::release();
    MessageCenter::release();
    CCommon::release();
    AlarmSubscribeManage::release();
    EventPlanManage::release();
    return 0;
}
