// Twenty downloads of one recorder reporting progress ten times a second each
// for a minute of simulated time: every 100 ms tick the module hands 20
// progress records to the callback, then the pump hands them to the download
// manager and its pages. Reported: the time of a tick on the GUI thread (its
// median per tick beside the same pump feeding an empty receiver), the
// longest GUI stall of a tick, and the most records the pump's queue held at
// the start of a tick, which stays at one tick's worth when the queue is
// bounded.

#include "BenchApp.h"
#include "BenchSummary.h"
#include "CCommon.h"
#include "CDevManager.h"
#include "CoreClock.h"
#include "DeviceDBInfo.h"
#include "DEVICENOTICE.h"
#include "DownloadDetailWidget.h"
#include "GlobalDataCenter.h"
#include "Kavo_Proto_t.h"
#include "LogicMdlCode.h"
#include "LogicMdlTestControl.h"
#include "RawMessageQueue.h"
#include "SqlLogDatabase.h"
#include "ThreadCpuTime.h"
#include "VideoDownloadWidget.h"

#include <QApplication>
#include <QDateTime>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QSettings>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <memory>

namespace {

constexpr int kDevice = 21;
constexpr int kDownloads = 20;
constexpr int kTicks = 600;            // a minute of 100 ms ticks
constexpr qint64 kStart = 1704096000;  // the recorded ranges start here
constexpr int kWatchdogTicks = 20;     // the watchdog's 2000 ms

qint64 g_nowMs = 1710000000000;
qint64 g_longestStallNs = 0;
// The most CPU time the GUI thread spent in one tick: the stall without the
// waits for the disk and for the machine's other processes.
qint64 g_mostTickCpuNs = 0;

int g_largestQueue = 0;

Kavo_Proto_t progressRecord(int channel, int percent)
{
    Kavo_Proto_t rec;
    ClearKavoProto(rec);
    rec.nCode = LM_DOWNLOAD_PROGRESS;
    rec.nArg1 = percent;
    rec.nArg2 = channel - 1;
    rec.nArg4 = int(kStart + channel * 3600);
    rec.nArg5 = int(kStart + channel * 3600 + 600);
    std::snprintf(rec.szText1, sizeof rec.szText1, "%d", kDevice);
    std::snprintf(rec.szText2, sizeof rec.szText2, "%s/download/%d_%d_x", qPrintable(QDir::currentPath()),
                  kDevice, channel - 1);
    return rec;
}

void pumpAll()
{
    while (RawMessageQueue::count() > 0) {
        CCommon::instance()->ProcessNotice();
        QCoreApplication::processEvents();
    }
}

// A minute of ticks: the module's reports, then the pump and the GUI's own
// events, timed together as the GUI thread's work of the tick.
void simulateMinute(benchmark::State &state, VideoDownloadWidget *window)
{
    for (int tick = 0; tick < kTicks; ++tick) {
        const int percent = (tick + 1) * 100 / kTicks;
        for (int channel = 1; channel <= kDownloads; ++channel)
            LogicMdlTest::deliverOnCallingThread(progressRecord(channel, percent));
        g_nowMs += 100;
        g_largestQueue = std::max(g_largestQueue, RawMessageQueue::count());
        QElapsedTimer gui;
        gui.start();
        const qint64 cpuBefore = threadCpuNanoseconds();
        CCommon::instance()->ProcessNotice();
        CCommon::instance()->ReleaseDelayedNotices();
        if (window && tick % kWatchdogTicks == kWatchdogTicks - 1)
            QMetaObject::invokeMethod(window, "onSlotCheckDownloadTimeout");
        QCoreApplication::processEvents();
        const qint64 ns = gui.nsecsElapsed();
        if (window) {
            g_longestStallNs = std::max(g_longestStallNs, ns);
            g_mostTickCpuNs = std::max(g_mostTickCpuNs, threadCpuNanoseconds() - cpuBefore);
        }
    }
    state.SetItemsProcessed(state.items_processed() + kTicks);
}

void BM_DownloadManagerMinute(benchmark::State &state)
{
    bool unfinished = false;
    for (auto _ : state) {
        state.PauseTiming();
        auto window = std::make_unique<VideoDownloadWidget>();
        window->show();
        for (int channel = 1; channel <= kDownloads; ++channel) {
            TaskDownInfo task;
            task.nTaskId = channel;
            task.nDevId = kDevice;
            task.nChannel = channel;
            task.tmStart = QDateTime::fromSecsSinceEpoch(kStart + channel * 3600);
            task.tmEnd = task.tmStart.addSecs(600);
            task.strPath = QDir::current().absoluteFilePath(QStringLiteral("download"));
            window->addTask(task);
        }
        window->downloadingPage()->onSlotStartAllDownTask();
        LogicMdlTest::waitForDeliveries(kDownloads, 5000, LM_DOWNLOAD_START);
        pumpAll();
        LogicMdlTest::clearDeliveryLog();
        state.ResumeTiming();

        simulateMinute(state, window.get());

        state.PauseTiming();
        // What the last ticks' budgets left in the queue is handed out too.
        pumpAll();
        QList<TaskDownInfo> left;
        window->taskList(left);
        unfinished = unfinished || !left.isEmpty();
        window.reset();
        pumpAll();
        SqlLogDatabase::instance()->clearAll();
        state.ResumeTiming();
    }
    if (unfinished)
        state.SkipWithError("downloads did not finish");
    state.counters["longest_stall_ms"] = double(g_longestStallNs) / 1e6;
    state.counters["largest_queue"] = g_largestQueue;
}

// The same reports through the same pump to a receiver that does nothing.
void BM_EmptyReceiverMinute(benchmark::State &state)
{
    QObject receiver;
    QObject::connect(CCommon::instance(), &CCommon::signalDeviceNotice, &receiver, [](void *) {});
    for (auto _ : state)
        simulateMinute(state, nullptr);
}

BENCHMARK(BM_EmptyReceiverMinute)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_DownloadManagerMinute)->Unit(benchmark::kMillisecond)->Iterations(1);

bool logIn()
{
    DeviceDBInfo recorder;
    recorder.deviceId = kDevice;
    recorder.ip = QStringLiteral("127.0.0.70");
    recorder.port = 8000;
    recorder.user = QStringLiteral("admin");
    recorder.passwd = QStringLiteral("admin123");
    recorder.manufactory = 1;
    recorder.addingMode = 1;
    recorder.devclass = 1;
    LogicMdlTest::clearDeliveryLog();
    CCommon::instance()->LoginDevice(recorder, true);
    const bool ok = LogicMdlTest::waitForDeliveries(1, 5000, LM_DEVICE_LOGIN);
    pumpAll();
    return ok;
}

} // namespace

int main(int argc, char **argv)
{
    BenchApp<QApplication> app(argc, argv);
    QFile installation(QStringLiteral("logicmdl.json"));
    if (installation.open(QIODevice::WriteOnly))
        installation.write(R"({"devices": [{"name": "Recorder", "kind": "encoder", "address": "127.0.0.70",
                               "port": 8000, "user": "admin", "password": "admin123", "channels": 24}]})");
    installation.close();
    QDir().mkpath(QStringLiteral("download"));
    QSettings(GlobalDataCenter::configPath(), QSettings::IniFormat)
        .setValue(QStringLiteral("FilePath/downfile"), QDir::current().absoluteFilePath(QStringLiteral("download")));
    CoreClock::setOverride([] { return g_nowMs / 1000; });
    CoreClock::setMonotonicOverride([] { return g_nowMs; });
    LogicMdlTest::setAutoAlarmInterval(0);
    // The module's own downloads stand still: the reports come from here.
    LogicMdlTest::setDownloadsHeld(true);
    CCommon::instance()->SetLoginUser(QStringLiteral("operator"), 1, 0x3fff);
    if (!logIn()) {
        std::fprintf(stderr, "the recorder did not log in\n");
        return 1;
    }

    BenchSummary summary(argc, argv);
    const std::string baseline = "empty receiver";
    const std::string baselineName = "BM_EmptyReceiverMinute/iterations:1";
    summary.addRow("pump tick, empty receiver (per 100 ms tick)", baselineName);
    summary.addRow("pump tick, download manager (per 100 ms tick)", "BM_DownloadManagerMinute/iterations:1",
                   baseline, baselineName);
    summary.run("20 downloads reporting 10 times a second for a simulated minute");
    std::printf("longest GUI stall of a tick: %.2f ms (CPU time of the busiest tick: %.2f ms)\n",
                double(g_longestStallNs) / 1e6, double(g_mostTickCpuNs) / 1e6);
    std::printf("most records queued at the start of a tick: %d (one tick brings %d)\n", g_largestQueue,
                kDownloads);
    std::printf("notices kept for their 30 seconds at the end: %d\n", CCommon::instance()->delayedNoticeCount());

    CDevManager::release();
    CCommon::release();
    SqlLogDatabase::release();
    GlobalDataCenter::release();
    benchmark::Shutdown();
    return 0;
}
