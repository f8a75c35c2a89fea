// A burst of 10,000 alarms through the live event centre: filed by the
// message callback on four threads, handed over by the hub's one-second tick,
// taken in by the page and stored in its one-second run, and shown as cards
// by level. While the timers run the event loop, a probe timer measures the
// longest stall of the GUI thread. Every alarm must be stored, and no page
// may hold more than its 24 cards. Measured beside the alarm store's batch
// insert of the same 10,000 alarms alone, in the same run.

#include "AlarmBurst.h"
#include "AlarmLinkageSetup.h"
#include "AlarmSubscribeManage.h"
#include "CCommon.h"
#include "CDevManager.h"
#include "EventCenterWidget.h"
#include "EventListWidget.h"
#include "EventPlanManage.h"
#include "EventViewWidget.h"
#include "MessageCenter.h"
#include "QuLumenPrivate.h"
#include "QuLumenWidget.h"
#include "RatioReporter.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QTimer>

#include <benchmark/benchmark.h>

#include <algorithm>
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

// From the first alarm filed to the last one stored, the hub and the page on
// their own timers.
void BM_BurstThroughPage(benchmark::State &state)
{
    for (auto _ : state) {
        const int before = AlarmBurst::storedRows();
        QElapsedTimer sinceTick;
        qint64 longest = 0;
        QTimer probe;
        probe.setTimerType(Qt::PreciseTimer);
        probe.setInterval(1);
        QObject::connect(&probe, &QTimer::timeout, [&]() {
            longest = std::max(longest, sinceTick.nsecsElapsed());
            sinceTick.restart();
        });
        sinceTick.start();
        probe.start();
        std::thread injector([]() { AlarmBurst::inject(kAlarms, kInjectors, 0, kEncoder, kChannels); });
        QElapsedTimer clock;
        clock.start();
        while (AlarmBurst::storedRows() - before < kAlarms && clock.elapsed() < 20000)
            QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents, 5);
        injector.join();
        // The run that stored the last alarms has stalled the loop until now.
        longest = std::max(longest, sinceTick.nsecsElapsed());
        probe.stop();
        state.PauseTiming();
        const int lost = kAlarms - (AlarmBurst::storedRows() - before);
        g_lost += lost;
        g_mostCards = std::max(g_mostCards, mostCardsOnAPage());
        const double stallMs = double(longest) / 1e6;
        g_stallsMs.push_back(stallMs);
        state.counters["lost"] = lost;
        state.counters["longest_stall_ms"] = stallMs;
        state.counters["cards_on_total"] = double(g_page->eventView()->page(0)->strip()->cardArea()->cards().size());
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * kAlarms);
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

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QTemporaryDir dir;
    QDir::setCurrent(dir.path());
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

    benchmark::Initialize(&argc, argv);
    RatioReporter reporter("BM_StoreBatchAlone", "ratio_to_store");
    benchmark::RunSpecifiedBenchmarks(&reporter);

    std::printf("longest stall of the GUI thread in each burst:");
    for (double ms : g_stallsMs)
        std::printf(" %.1f ms", ms);
    std::printf(" (goal: under %d ms)\n", kGoalMs);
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
