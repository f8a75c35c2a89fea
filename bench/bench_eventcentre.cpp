// Bursts of 10,000 alarms, and 40,000 alarms spread over one second, through
// the live event centre: filed by the message callback on four threads,
// handed over by the hub's one-second tick, taken in by the page and stored
// by its runs, and shown as cards by level. While the timers run the event
// loop, a probe timer measures the longest stall of the GUI thread. Every
// alarm must be stored, and no page may hold more than its 24 cards.
// Measured beside the alarm store's batch insert of 10,000 alarms alone
// (per alarm), in the same run.

#include "AlarmBurst.h"
#include "AlarmLinkageSetup.h"
#include "AlarmSubscribeManage.h"
#include "BenchApp.h"
#include "BenchSummary.h"
#include "CCommon.h"
#include "CDevManager.h"
#include "EventCenterWidget.h"
#include "EventListWidget.h"
#include "EventPlanManage.h"
#include "EventViewWidget.h"
#include "MessageCenter.h"
#include "PushVideoWindow.h"
#include "QuLumenPrivate.h"
#include "QuLumenWidget.h"
#include "ThreadCpuTime.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTimer>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <thread>
#include <vector>

namespace {

constexpr int kAlarms = 10000;
constexpr int kInjectors = 4;
constexpr int kEncoder = 12;
constexpr int kChannels = 4;
constexpr int kGoalMs = 100;

EventCenterWidget *g_page = nullptr;
long long g_lost = 0;
int g_mostCards = 0;
std::vector<double> g_stallsMs;
std::vector<double> g_rateStallsMs;
// The most CPU time the GUI thread spent between two probes: the stall
// without the waits for the disk and for the other processes of the machine.
std::vector<double> g_cpuStallsMs;

constexpr int kRateAlarms = 40000;

int mostCardsOnAPage()
{
    int most = 0;
    for (int i = 0; i < EventViewWidget::kPages; ++i)
        most = std::max(most, int(g_page->eventView()->page(i)->strip()->cardArea()->cards().size()));
    return most;
}

// The page writes the alarm rows and their media rows.
void BM_StoreBatchAlone(benchmark::State &state)
{
    AlarmBurst::storeBatchAlone(state, kAlarms, kEncoder, true);
}

// Files count alarms spread over spreadMs from four threads while the hub
// and the page run on their own timers, until the last one is stored; a
// probe timer measures the longest stall of the GUI thread meanwhile. The
// loop asks the store for its rows only once the page has nothing left to
// store, so that the measuring adds no load to the thread it measures.
double runThroughPage(benchmark::State &state, int count, int spreadMs)
{
    const int before = AlarmBurst::storedRows();
    QElapsedTimer sinceTick;
    qint64 longest = 0;
    qint64 cpuAtTick = threadCpuNanoseconds();
    qint64 mostCpu = 0;
    QTimer probe;
    probe.setTimerType(Qt::PreciseTimer);
    probe.setInterval(1);
    QObject::connect(&probe, &QTimer::timeout, [&]() {
        longest = std::max(longest, sinceTick.nsecsElapsed());
        sinceTick.restart();
        const qint64 cpu = threadCpuNanoseconds();
        mostCpu = std::max(mostCpu, cpu - cpuAtTick);
        cpuAtTick = cpu;
    });
    sinceTick.start();
    probe.start();
    std::atomic<bool> filed{false};
    std::thread injector([&filed, count, spreadMs]() {
        AlarmBurst::inject(count, kInjectors, spreadMs, kEncoder, kChannels);
        filed = true;
    });
    QElapsedTimer clock;
    clock.start();
    QElapsedTimer sinceAsked;
    sinceAsked.start();
    int stored = 0;
    while (clock.elapsed() < 20000 + spreadMs) {
        QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents, 5);
        if (!filed || MessageCenter::instance()->pendingCount() > 0 || g_page->queuedCount() > 0
            || g_page->isStoring() || sinceAsked.elapsed() < 50)
            continue;
        sinceAsked.restart();
        stored = AlarmBurst::storedRows() - before;
        if (stored >= count)
            break;
    }
    injector.join();
    // The run that stored the last alarms has stalled the loop until now.
    longest = std::max(longest, sinceTick.nsecsElapsed());
    mostCpu = std::max(mostCpu, threadCpuNanoseconds() - cpuAtTick);
    probe.stop();
    g_cpuStallsMs.push_back(double(mostCpu) / 1e6);
    state.PauseTiming();
    stored = AlarmBurst::storedRows() - before;
    const int lost = count - stored;
    g_lost += lost;
    g_mostCards = std::max(g_mostCards, mostCardsOnAPage());
    const double stallMs = double(longest) / 1e6;
    state.counters["lost"] = lost;
    state.counters["longest_stall_ms"] = stallMs;
    state.counters["cards_on_total"] = double(g_page->eventView()->page(0)->strip()->cardArea()->cards().size());
    state.ResumeTiming();
    return stallMs;
}

// A burst of 10,000 alarms filed as fast as the threads can.
void BM_BurstThroughPage(benchmark::State &state)
{
    for (auto _ : state)
        g_stallsMs.push_back(runThroughPage(state, kAlarms, 0));
    state.SetItemsProcessed(state.iterations() * kAlarms);
}

// 40,000 alarms filed evenly over one second.
void BM_RateThroughPage(benchmark::State &state)
{
    for (auto _ : state)
        g_rateStallsMs.push_back(runThroughPage(state, kRateAlarms, 1000));
    state.SetItemsProcessed(state.iterations() * kRateAlarms);
}

// Channels 1 to 3 in plans of levels 0 to 2 (alarm, important, normal);
// channel 4 in none (notice). Every channel subscribed all week.
bool setUpPlansAndSubscriptions()
{
    for (int way = 1; way <= kChannels; ++way) {
        if (!AlarmSubscribeManage::instance()->saveSubscribe(1, AlarmLinkageSetup::allWeekSubscription(kEncoder, way, 3)))
            return false;
        if (way < kChannels
            && !AlarmLinkageSetup::savePlan(QStringLiteral("Channel %1").arg(way), 3, way - 1, false,
                                            {AlarmLinkageSetup::sourceChannel(kEncoder, way, 3)}))
            return false;
    }
    return true;
}

} // namespace

BENCHMARK(BM_StoreBatchAlone)->Iterations(3)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BurstThroughPage)->Iterations(3)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RateThroughPage)->Iterations(1)->Unit(benchmark::kMillisecond);

int main(int argc, char **argv)
{
    BenchApp<QApplication> app(argc, argv);
    // The linkage pops up the event centre's pop-up, as in the client.
    PushVideoWindow::registerMaker();
    CCommon::instance();
    SqlEventDatabase::instance();
    CDevManager::setLogoutGraceMs(0);
    AlarmBurst::addDevice(kEncoder, 1, QStringLiteral("IPC-4"), kChannels);
    if (!setUpPlansAndSubscriptions()) {
        std::fprintf(stderr, "could not store the subscriptions and the plans\n");
        return 1;
    }
    // Only the event centre takes the alarms: no linkage pop-up.
    MessageCenter::instance()->setPopupStatus(false);
    MessageCenter::instance()->start();
    auto *page = new EventCenterWidget;
    g_page = page;
    page->resize(1280, 800);
    page->show();

    BenchSummary summary(argc, argv);
    const std::string store = "BM_StoreBatchAlone/iterations:3";
    summary.addRow("store batch insert alone", store);
    summary.addRow("burst through the event centre", "BM_BurstThroughPage/iterations:3", "store batch insert", store);
    summary.addRow("40,000 alarms in one second through the centre", "BM_RateThroughPage/iterations:1",
                   "store batch insert", store);
    summary.run("Bursts of 10,000 alarms through the event centre");

    std::printf("longest stall of the GUI thread in each burst:");
    for (double ms : g_stallsMs)
        std::printf(" %.1f ms", ms);
    std::printf(" (goal: under %d ms)\n", kGoalMs);
    std::printf("longest stall of the GUI thread at 40,000 alarms a second:");
    for (double ms : g_rateStallsMs)
        std::printf(" %.1f ms", ms);
    std::printf(" (goal: under %d ms)\n", kGoalMs);
    std::printf("most CPU time of the GUI thread between two probes, each run:");
    for (double ms : g_cpuStallsMs)
        std::printf(" %.1f ms", ms);
    std::printf("\n");
    std::printf("most cards on a page: %d (limit %d)\n", g_mostCards, QuLumenPrivate::kCapacity);
    g_page = nullptr;
    delete page;
    EventPlanManage::release();
    AlarmSubscribeManage::release();
    CDevManager::release();
    SqlEventDatabase::release();
    MessageCenter::release();
    CCommon::release();
    if (g_lost != 0 || g_mostCards > QuLumenPrivate::kCapacity) {
        std::fprintf(stderr, "alarms lost: %lld\n", g_lost);
        return 1;
    }
    std::printf("every alarm stored\n");
    return 0;
}
