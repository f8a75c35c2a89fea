// 10,000 alarms through the whole alarm path: the message callback with its
// subscription test on four module threads, the hub's dispatch tick with the
// event-plan linkage (pop-up, TV-wall push) and the event centre's intake
// (its store runs with the alarm and media rows, and the cards). Measured
// against the store's batch insert of the alarm and media rows alone, in the
// same run. Then the same 10,000 alarms arrive spread over one second while
// the hub and the event centre run on their own timers: none may be lost.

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
#include "PushVideoWindow.h"
#include "BenchApp.h"
#include "BenchSummary.h"
#include "SqlEventDatabase.h"
#include "StoreText.h"
#include "TvWallManage.h"
#include "TvWallPushLinkAlarmThread.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QThread>
#include <QTimer>

#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdio>
#include <cstring>
#include <thread>

namespace {

constexpr int kAlarms = 10000;
constexpr int kInjectors = 4;
constexpr int kEncoder = 12;
constexpr int kMaster = 30;

EventCenterWidget *g_page = nullptr;
long long g_lost = 0;

int storedRows()
{
    return AlarmBurst::storedRows();
}

void inject(int count, int spreadMs)
{
    AlarmBurst::inject(count, kInjectors, spreadMs, kEncoder, 1);
}

// The hub's tick, and the turns it hands the rest of the burst on in.
void dispatchTick()
{
    MessageCenter *center = MessageCenter::instance();
    QMetaObject::invokeMethod(center, "onSlotDispatchAlarmMessage", Qt::DirectConnection);
    while (center->pendingCount() > 0)
        QCoreApplication::processEvents();
}

void BM_StoreBatchAlone(benchmark::State &state)
{
    AlarmBurst::storeBatchAlone(state, kAlarms, kEncoder, true);
}

void BM_WholePath(benchmark::State &state)
{
    for (auto _ : state) {
        const int before = storedRows();
        inject(kAlarms, 0);
        dispatchTick();
        g_page->onSlotTimerRunning();
        while (g_page->isStoring())
            QCoreApplication::processEvents();
        state.PauseTiming();
        const int lost = kAlarms - (storedRows() - before);
        g_lost += lost;
        state.counters["lost"] = lost;
        state.ResumeTiming();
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
    const qint64 injectMs = [&]() {
        QElapsedTimer sinceAsked;
        sinceAsked.start();
        while (clock.elapsed() <= 10000) {
            QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents, 10);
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

// Channel 1 of the encoder subscribed and linked all week: the pop-up shows
// channels 1 and 2, the wall master gets a 5-second push.
bool setUpLinkage()
{
    const AlarmSubscribeDBInfo subscription = AlarmLinkageSetup::allWeekSubscription(kEncoder, 1, 3);
    if (!AlarmSubscribeManage::instance()->saveSubscribe(1, subscription))
        return false;

    EventPlanManage *plans = EventPlanManage::instance();
    EventPlanDBInfo plan;
    plans->copyEditPlan(plan);
    setStoreText(plan.Name, QStringLiteral("Gate motion"));
    plan.AlarmType = 3;
    plan.Level = 0;
    plan.Active = 1;
    std::memset(plan.Time, EventPlanDBInfo::kArmed, sizeof plan.Time);
    plans->setEditPlan(plan);
    const EPChannelDBInfo source = AlarmLinkageSetup::sourceChannel(kEncoder, 1, 3);
    plans->setEditChannels({source});
    const QList<EPLinkChannelDBInfo> links = {
        AlarmLinkageSetup::linkedChannel(kEncoder, 1, EPLinkChannelDBInfo::kLive),
        AlarmLinkageSetup::linkedChannel(kEncoder, 2, EPLinkChannelDBInfo::kLive)};
    plans->setEditLinkChannels(links);
    plans->setEditTvLink(source.ChannelId, {kMaster}, {5});
    return plans->saveNewPlan() == 0;
}

} // namespace

BENCHMARK(BM_StoreBatchAlone)->Iterations(5)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_WholePath)->Iterations(5)->Unit(benchmark::kMillisecond);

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
    auto *page = new EventCenterWidget;
    page->storeTimer()->stop();
    g_page = page;
    if (!setUpLinkage()) {
        std::fprintf(stderr, "could not store the subscription and the plan\n");
        return 1;
    }

    BenchSummary summary(argc, argv);
    const std::string alone = "BM_StoreBatchAlone/iterations:5";
    summary.addRow("store batch insert alone (alarm and media rows)", alone);
    summary.addRow("whole path: subscription, linkage, intake", "BM_WholePath/iterations:5", "store batch insert",
                   alone);
    summary.run("10,000 alarms through subscription, linkage and intake");
    pacedSecond();

    g_page = nullptr;
    delete page;
    EventPlanManage::release();
    AlarmSubscribeManage::release();
    TvWallManage::release();
    CDevManager::release();
    SqlEventDatabase::release();
    MessageCenter::release();
    CCommon::release();
    if (g_lost != 0) {
        std::fprintf(stderr, "alarms lost: %lld\n", g_lost);
        return 1;
    }
    std::printf("no alarm lost\n");
    return 0;
}
