// The resource window with its device page over stored devices of 16
// channels each, while the network search finds as many devices: the longest
// stall of the GUI thread during the window's first opening (built, shown,
// the search answered and listed) and during a "Refresh" of the online-device
// list. Taken at two installation sizes (TAVREX_BENCH_DEVICES="16,2048" by
// default), each beside the same at the small size, with the growth factor.
// A first opening happens once in a process, with its caches cold: each run
// of each size is a process of its own (the program starts itself), three
// runs; each also refreshes the list three times after it opened.

#include "AlarmSubscribeManage.h"
#include "BenchApp.h"
#include "BenchDevices.h"
#include "BenchSummary.h"
#include "CCommon.h"
#include "CDevManager.h"
#include "DeviceManage.h"
#include "Encoder.h"
#include "EventPlanManage.h"
#include "LogicMdlTestControl.h"
#include "MessageCenter.h"
#include "OnlineDeviceTable.h"
#include "OnlineDeviceWidget.h"
#include "ResourceManege.h"
#include "SelfStart.h"
#include "StallProbe.h"

#include <QAbstractButton>
#include <QApplication>

#include <algorithm>
#include <cstdio>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr int kChannels = 16;
constexpr int kRuns = 3;
constexpr int kRefreshes = 3;
const char kChildVariable[] = "TAVREX_BENCH_ONLINEDEVICES_CHILD";

// Fills the store with count devices and scripts the search to find count
// encoders.
bool prepare(int count)
{
    int held = 0;
    const bool ok = growDeviceStore(held, count, kChannels);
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

// Runs events until the search has listed the devices it found.
bool waitForList(OnlineDeviceWidget *online, int devices)
{
    QElapsedTimer clock;
    clock.start();
    while (online->table()->searchStep() != 0 || online->table()->rowCount() != devices) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        if (clock.elapsed() > 60000)
            return false;
    }
    // The listed rows painted.
    QCoreApplication::processEvents();
    return true;
}

// One process over devices: the first opening, then the refreshes; prints
// "first<TAB>ns" and "refresh<TAB>ns" lines.
int runChild(int argc, char **argv, int devices)
{
    BenchApp<QApplication> app(argc, argv);
    CDevManager::setLogoutGraceMs(0);
    EventPlanManage::instance();
    AlarmSubscribeManage::instance();
    // The pump on its own timer, as in the client.
    CCommon::instance()->StartNoticePump();
    MessageCenter::instance()->start();
    if (!prepare(devices)) {
        std::fprintf(stderr, "could not fill db_device.db\n");
        return 1;
    }
    CDevManager::instance();

    int failed = 0;
    {
        StallProbe probe;
        probe.start();
        auto window = std::make_unique<ResourceManege>();
        window->resize(1600, 900);
        window->show();
        OnlineDeviceWidget *online = onlineDevices(window.get());
        if (waitForList(online, devices)) {
            std::printf("first\t%lld\n", static_cast<long long>(probe.stop()));
            auto *refresh = online->findChild<QAbstractButton *>(QStringLiteral("refresh"));
            for (int n = 0; n < kRefreshes && !failed; ++n) {
                probe.start();
                refresh->click();
                if (waitForList(online, devices))
                    std::printf("refresh\t%lld\n", static_cast<long long>(probe.stop()));
                else
                    failed = 1;
            }
        } else {
            failed = 1;
        }
    }
    std::fflush(stdout);
    if (failed)
        std::fprintf(stderr, "the search did not end\n");
    CDevManager::release();
    MessageCenter::release();
    CCommon::release();
    AlarmSubscribeManage::release();
    EventPlanManage::release();
    return failed;
}

// Every figure a child over devices printed, by name; empty when it failed.
std::map<std::string, std::vector<double>> figuresOfChild(const char *program, int devices)
{
    std::map<std::string, std::vector<double>> figures;
    QByteArray output;
    if (!runSelf(program, kChildVariable, devices, output))
        return figures;
    const QList<QByteArray> lines = output.split('\n');
    for (const QByteArray &line : lines) {
        const int tab = line.indexOf('\t');
        if (tab > 0)
            figures[line.left(tab).toStdString()].push_back(line.mid(tab + 1).toDouble());
    }
    return figures;
}

} // namespace

int main(int argc, char **argv)
{
    // Started by itself: one run over that many devices.
    if (const int devices = qEnvironmentVariableIntValue(kChildVariable); devices > 0)
        return runChild(argc, argv, devices);

    QCoreApplication app(argc, argv);
    const std::pair<int, int> sizes = BenchSummary::sizes("TAVREX_BENCH_DEVICES", 16, 2048);
    BenchSummary summary;
    std::map<int, std::map<std::string, std::vector<double>>> all;
    for (int run = 0; run < kRuns; ++run) {
        for (const int devices : {sizes.first, sizes.second}) {
            const auto figures = figuresOfChild(argv[0], devices);
            if (figures.count("first") == 0 || figures.count("refresh") == 0) {
                std::fprintf(stderr, "the run over %d devices failed\n", devices);
                return 1;
            }
            for (const auto &figure : figures) {
                std::vector<double> &into = all[devices][figure.first];
                into.insert(into.end(), figure.second.begin(), figure.second.end());
            }
            std::printf("run %d, %d x 16: first opening %s, refreshes", run + 1, devices,
                        BenchSummary::format(figures.at("first").front()).c_str());
            for (const double ns : figures.at("refresh"))
                std::printf(" %s", BenchSummary::format(ns).c_str());
            std::printf("\n");
        }
    }
    const std::string at = std::to_string(sizes.first) + " devices";
    const std::string small = "/" + std::to_string(sizes.first);
    const std::string large = "/" + std::to_string(sizes.second);
    for (const int devices : {sizes.first, sizes.second}) {
        const std::string n = "/" + std::to_string(devices);
        const std::string label = ", " + std::to_string(devices) + " x 16";
        summary.setMedian("first" + n, BenchSummary::medianOf(all[devices]["first"]));
        summary.setMedian("refresh" + n, BenchSummary::medianOf(all[devices]["refresh"]));
        summary.addRow("longest stall, first opening" + label, "first" + n, "the same, " + at, "first" + small);
        summary.addRow("longest stall, Refresh" + label, "refresh" + n, "the same, " + at, "refresh" + small);
    }
    // Goal: within 1.5x of the small installation; the work is the same but for the rows shown.
    summary.addGrowthRow("longest stall, first opening", "first" + small, "first" + large, sizes.first, sizes.second,
                         1.0);
    summary.addGrowthRow("longest stall, Refresh", "refresh" + small, "refresh" + large, sizes.first, sizes.second,
                         1.0);
    summary.printSummary("Resource window over devices of 16 channels, the search finding as many; "
                         "each first opening in a fresh process (medians of 3 runs, of 9 refreshes)");
    return 0;
}
