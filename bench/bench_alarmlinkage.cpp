// 10,000 alarms through the whole alarm path, spread as the module reports
// them (16 devices of 64 channels, channel after channel, each alarm in a
// second of its own, so that every alarm asks the subscriptions and the event
// plans anew): the message callback with its subscription test on four module
// threads, the hub's dispatch tick with the event-plan linkage (pop-up,
// TV-wall push) and the shown event centre's intake (its store runs with the
// alarm and media rows on the store's writer thread, and its cards, until
// they are laid out and painted). The GUI thread
// waits for the next event instead of spinning, and the road is timed on the
// wall clock and on the CPU clock of the whole process, which holds the
// module's threads and the writer's as well as the GUI thread's work.
// Measured against the store's batch insert of the alarm and media rows
// alone, on the same two clocks, the repetitions of both interleaved. Then
// the same 10,000 alarms arrive spread over one second while the hub and the
// event centre run on their own timers: none may be lost.

#include "AlarmBurst.h"
#include "AlarmLinkageSetup.h"
#include "AlarmSubscribeManage.h"
#include "CCommon.h"
#include "CDevManager.h"
#include "ChannelKey.h"
#include "EventCenterWidget.h"
#include "EventPlanManage.h"
#include "LogicMdlCode.h"
#include "MessageCenter.h"
#include "CardPaints.h"
#include "PaintedMark.h"
#include "PushVideoWindow.h"
#include "BenchApp.h"
#include "BenchSummary.h"
#include "RoadClock.h"
#include "SqlEventDatabase.h"
#include "StoreText.h"
#include "TvWallManage.h"
#include "TvWallPushLinkAlarmThread.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QThread>
#include <QTimer>

#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdio>
#include <thread>

namespace {

constexpr int kAlarms = 10000;
constexpr int kInjectors = 4;
constexpr int kEncoder = 12;
constexpr int kMaster = 30;
constexpr int kFirstDevice = 101;
constexpr int kDevices = 16;
constexpr int kChannels = 64;
constexpr int kRepetitions = 7;

EventCenterWidget *g_page = nullptr;
long long g_lost = 0;
long long g_unpainted = 0;
RoadClock g_clock;

CardPaints *g_paints = nullptr;
PaintedMark *g_mark = nullptr;

int storedRows()
{
    return AlarmBurst::storedRows();
}

void inject(int count, int spreadMs)
{
    AlarmBurst::inject(count, kInjectors, spreadMs, kFirstDevice, kChannels, kDevices);
}

// The hub's tick, and the turns it hands the rest of the burst on in.
void dispatchTick()
{
    MessageCenter *center = MessageCenter::instance();
    QMetaObject::invokeMethod(center, "onSlotDispatchAlarmMessage", Qt::DirectConnection);
    AlarmBurst::waitWhile([center] { return center->pendingCount() > 0; });
}

const char kStoreFigure[] = "store";
const char kRoadFigure[] = "road";

void BM_StoreBatchAlone(benchmark::State &state)
{
    AlarmBurst::storeBatchAlone(state, kAlarms, kFirstDevice, true, &g_clock, kStoreFigure, kDevices, kChannels);
}

void BM_WholePath(benchmark::State &state)
{
    for (auto _ : state) {
        const int before = storedRows();
        const int paintsBefore = g_paints->count;
        g_clock.start();
        inject(kAlarms, 0);
        dispatchTick();
        g_page->onSlotTimerRunning();
        AlarmBurst::waitWhile([] { return g_page->isStoring(); });
        g_mark->post();
        AlarmBurst::waitWhile([] { return !g_mark->arrived; });
        g_clock.stop(state, kRoadFigure, kAlarms);
        const int lost = kAlarms - (storedRows() - before);
        g_lost += lost;
        state.counters["lost"] = lost;
        if (g_paints->count == paintsBefore)
            ++g_unpainted;
    }
    state.SetItemsProcessed(state.iterations() * kAlarms);
}

// The alarms spread over one second while the hub dispatches on its own
// one-second timer and the event centre stores on its own. The store is
// asked for its rows only once the page has nothing left to store.
void pacedSecond()
{
    const int before = storedRows();
    MessageCenter *center = MessageCenter::instance();
    center->start();
    g_page->storeTimer()->start();
    QElapsedTimer clock;
    clock.start();
    std::atomic<bool> filed{false};
    std::thread injector([&filed]() {
        inject(kAlarms, 1000);
        filed = true;
    });
    // The loop sleeps between events; this wakes it to look again.
    QTimer look;
    look.start(10);
    const qint64 injectMs = [&]() {
        QElapsedTimer sinceAsked;
        sinceAsked.start();
        while (clock.elapsed() <= 10000) {
            QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
            if (!filed || MessageCenter::instance()->pendingCount() > 0 || g_page->queuedCount() > 0
                || g_page->isStoring() || sinceAsked.elapsed() < 50)
                continue;
            sinceAsked.restart();
            if (storedRows() - before >= kAlarms)
                break;
        }
        return clock.elapsed();
    }();
    injector.join();
    const int stored = storedRows() - before;
    g_lost += kAlarms - stored;
    std::printf("paced: %d alarms injected over one second, %d stored after %lld ms, %d lost\n", kAlarms, stored,
                static_cast<long long>(injectMs), kAlarms - stored);
}

// Every channel of the spread devices subscribed and in one plan all week:
// the pop-up shows channels 1 and 2 of the encoder; the first channel's
// alarms also push it to the wall master for 5 seconds (pushes from every
// channel queued a wall task an alarm, served five a second, and grew the
// program past 3 GB within a run).
bool setUpLinkage()
{
    QList<EPChannelDBInfo> sources;
    return AlarmLinkageSetup::subscribeEveryChannel(kFirstDevice, kDevices, kChannels, 3, &sources)
           && AlarmLinkageSetup::savePlan(
               QStringLiteral("Gate motion"), 3, 0, true, sources,
               {AlarmLinkageSetup::linkedChannel(kEncoder, 1, EPLinkChannelDBInfo::kLive),
                AlarmLinkageSetup::linkedChannel(kEncoder, 2, EPLinkChannelDBInfo::kLive)},
               {kMaster}, {5});
}

} // namespace

BENCHMARK(BM_StoreBatchAlone)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_WholePath)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);

int main(int argc, char **argv)
{
    BenchApp<QApplication> app(argc, argv);
    // The linkage pops up the event centre's pop-up, as in the client.
    PushVideoWindow::registerMaker();
    if (!AlarmLinkageSetup::seedTvWalls({"insert into tvwall values(1,'Hall wall',4,2,2,1,'',30)",
                                          "insert into decoding values(1,1,30,1,'OUT-1',0,1,0,0,'VS-1')",
                                          "insert into virtualScreen values(1,'Main','VS-1',1,0,0,8192,8192,'','')"})) {
        std::fprintf(stderr, "could not seed db_tvwall.db\n");
        return 1;
    }
    CCommon::instance();
    SqlEventDatabase::instance();
    TvWallManage::instance();
    CDevManager::setLogoutGraceMs(0);
    AlarmBurst::addDevice(kEncoder, 1, QStringLiteral("IPC-4"), 4);
    AlarmBurst::addDevice(kMaster, 2, QStringLiteral("XDR4410-NVD"), 0);
    for (int device = kFirstDevice; device < kFirstDevice + kDevices; ++device)
        AlarmBurst::addDevice(device, 1, QStringLiteral("IPC-64"), kChannels);
    auto *page = new EventCenterWidget;
    page->storeTimer()->stop();
    g_page = page;
    // Shown, as an operator has it open: its cards are laid out and painted.
    page->resize(1280, 800);
    page->show();
    QCoreApplication::processEvents();
    CardPaints paints;
    g_paints = &paints;
    qApp->installEventFilter(&paints);
    PaintedMark mark;
    g_mark = &mark;
    if (!setUpLinkage()) {
        std::fprintf(stderr, "could not store the subscription and the plan\n");
        return 1;
    }

    // The ratio is the figure: the repetitions of both sides interleaved.
    BenchSummary summary(argc, argv, kRepetitions);
    const std::string alone = "BM_StoreBatchAlone/iterations:1/manual_time";
    const std::string road = "BM_WholePath/iterations:1/manual_time";
    summary.addRow("store batch insert alone (alarm and media rows)", alone);
    summary.addRow("whole path: subscription, linkage, intake", road, "store batch insert", alone);
    summary.addRow("store batch insert alone (alarm and media rows)", alone + " process");
    summary.addRow("whole path: subscription, linkage, intake", road + " process", "store batch insert",
                   alone + " process");
    benchmark::RunSpecifiedBenchmarks(&summary);
    summary.setMedian(alone + " process", g_clock.medianNs(kStoreFigure, true), "proc");
    summary.setMedian(road + " process", g_clock.medianNs(kRoadFigure, true), "proc");
    summary.printSummary("10,000 alarms over 1,024 channels through subscription, linkage and intake, per alarm "
                         "(wall: the time waited; proc: the CPU time of every thread of the process)");
    for (const char *figure : {kStoreFigure, kRoadFigure}) {
        const auto wall = g_clock.rangeNs(figure, false);
        const auto cpu = g_clock.rangeNs(figure, true);
        std::printf("%s, spread of its repetitions per alarm: wall %s to %s, proc %s to %s\n", figure,
                    BenchSummary::format(wall.first).c_str(), BenchSummary::format(wall.second).c_str(),
                    BenchSummary::format(cpu.first).c_str(), BenchSummary::format(cpu.second).c_str());
    }
    pacedSecond();

    qApp->removeEventFilter(&paints);
    g_page = nullptr;
    delete page;
    EventPlanManage::release();
    AlarmSubscribeManage::release();
    TvWallManage::release();
    CDevManager::release();
    SqlEventDatabase::release();
    MessageCenter::release();
    CCommon::release();
    if (g_lost != 0 || g_unpainted != 0) {
        std::fprintf(stderr, "alarms lost: %lld, bursts with no card painted: %lld\n", g_lost, g_unpainted);
        return 1;
    }
    std::printf("no alarm lost, every burst's cards painted\n");
    return 0;
}
