// Alarm fan-out: one dispatch tick carrying a burst of alarms to the
// receivers a running client has (the event centre's intake, the event-plan
// linkage, the alarm status bars of the four live pages, the home page and
// the event centre) with the alarm sound on, and six counting receivers that
// check every alarm reaches every receiver; against handing the same notices
// to the same receivers directly, measured in the same run.

#include "AlarmSubscribeManage.h"
#include "BenchApp.h"
#include "BenchSummary.h"
#include "BottomWidget.h"
#include "CCommon.h"
#include "CoreText.h"
#include "DEVICENOTICE.h"
#include "EventCenterWidget.h"
#include "EventPlanManage.h"
#include "GlobalDataCenter.h"
#include "Kavo_Proto_t.h"
#include "LogicMdlCode.h"
#include "MessageCenter.h"
#include "MessageDispatcher.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTimer>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

constexpr int kReceivers = 6;

class CountingReceiver : public MessageDispatcher
{
public:
    explicit CountingReceiver(int level) { setReceiveLevel(level); }
    void dispatch(void *p) override
    {
        auto *notice = static_cast<DEVICENOTICE *>(p);
        benchmark::DoNotOptimize(notice->nSubKind);
        ++received;
    }
    long long received = 0;
};

std::vector<CountingReceiver *> g_receivers;
// The client's own receivers, each as the hub calls it.
std::vector<MessageDispatcher *> g_real;
EventCenterWidget *g_page = nullptr;
long long g_lost = 0;
qint64 g_longestTurnNs = 0;

// Files a burst as the message callback does on the module's threads (type
// 151, face detection, passes the subscription test by itself and has an
// alarm sound; filing is not measured here).
void fileAlarms(int count)
{
    Kavo_Proto_t rec;
    ClearKavoProto(rec);
    rec.nCode = LM_ALARM_EVENT;
    rec.nArg1 = 151;
    rec.nArg4 = 0;
    writeFieldText(rec.szText1, QStringLiteral("12"));
    writeFieldText(rec.szText2, QStringLiteral("2026-01-05 10:00:00"));
    for (int i = 0; i < count; ++i)
        CCommon::onLogicMdlMessage(&rec, nullptr);
}

long long receivedTotal()
{
    long long total = 0;
    for (const CountingReceiver *r : g_receivers)
        total += r->received;
    return total;
}

// The event centre's queue is stored between the rounds, outside the time.
void storeIntake(benchmark::State &state)
{
    state.PauseTiming();
    g_page->onSlotTimerRunning();
    while (g_page->isStoring())
        QCoreApplication::processEvents();
    state.ResumeTiming();
}

void BM_DirectCalls(benchmark::State &state)
{
    const int burst = int(state.range(0));
    CCommon *common = CCommon::instance();
    QList<DEVICENOTICE *> taken;
    for (auto _ : state) {
        state.PauseTiming();
        fileAlarms(burst);
        state.ResumeTiming();
        common->TakeAlarmNotices(taken);
        for (DEVICENOTICE *n : qAsConst(taken)) {
            for (MessageDispatcher *r : g_real)
                r->dispatch(n);
            for (CountingReceiver *r : g_receivers)
                r->dispatch(n);
            n->Release();
        }
        taken.clear();
        storeIntake(state);
    }
    state.SetItemsProcessed(state.iterations() * burst);
}

void BM_FanOutTick(benchmark::State &state)
{
    const int burst = int(state.range(0));
    MessageCenter *center = MessageCenter::instance();
    const long long before = receivedTotal();
    for (auto _ : state) {
        state.PauseTiming();
        fileAlarms(burst);
        state.ResumeTiming();
        // The tick hands the burst on in slices, one a turn of the loop.
        QElapsedTimer turn;
        turn.start();
        QMetaObject::invokeMethod(center, "onSlotDispatchAlarmMessage", Qt::DirectConnection);
        g_longestTurnNs = std::max(g_longestTurnNs, turn.nsecsElapsed());
        while (center->pendingCount() > 0) {
            turn.restart();
            QCoreApplication::processEvents();
            g_longestTurnNs = std::max(g_longestTurnNs, turn.nsecsElapsed());
        }
        storeIntake(state);
    }
    const long long expected = state.iterations() * burst * kReceivers;
    g_lost += expected - (receivedTotal() - before);
    state.counters["lost"] = double(expected - (receivedTotal() - before));
    state.SetItemsProcessed(state.iterations() * burst);
}

} // namespace

BENCHMARK(BM_DirectCalls)->Arg(10000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FanOutTick)->Arg(10000)->Unit(benchmark::kMillisecond);

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("SDL_AUDIODRIVER"))
        qputenv("SDL_AUDIODRIVER", "dummy");
    BenchApp<QApplication> app(argc, argv);
    EventPlanManage::instance();
    AlarmSubscribeManage::instance();
    CCommon::instance();
    GlobalDataCenter::instance();

    // Two of each receive level; pop-ups on, so all six get every alarm.
    MessageCenter *center = MessageCenter::instance();
    center->setSoundStatus(true);
    for (int level : {0, 1, 2, 0, 1, 2}) {
        g_receivers.push_back(new CountingReceiver(level));
        center->addDispatcher(g_receivers.back());
    }
    auto *page = new EventCenterWidget;
    page->storeTimer()->stop();
    g_page = page;
    std::vector<BottomWidget *> bars;
    for (int n = 0; n < 6; ++n)
        bars.push_back(new BottomWidget);
    g_real.push_back(page);
    g_real.push_back(EventPlanManage::instance());
    for (BottomWidget *bar : bars)
        g_real.push_back(bar);

    BenchSummary summary(argc, argv);
    summary.addRow("direct calls (per alarm)", "BM_DirectCalls/10000");
    summary.addRow("fan-out tick (per alarm)", "BM_FanOutTick/10000", "direct calls", "BM_DirectCalls/10000");
    summary.run("alarm fan-out of 10,000 alarms to the client's receivers, sound on");
    std::printf("longest turn of the loop while the hub hands a burst on: %.1f ms\n", double(g_longestTurnNs) / 1e6);

    for (CountingReceiver *r : g_receivers) {
        center->removeDispatcher(r);
        delete r;
    }
    g_real.clear();
    for (BottomWidget *bar : bars)
        delete bar;
    g_page = nullptr;
    delete page;
    MessageCenter::release();
    CCommon::release();
    GlobalDataCenter::release();
    AlarmSubscribeManage::release();
    EventPlanManage::release();
    if (g_lost != 0) {
        std::fprintf(stderr, "alarms lost: %lld\n", g_lost);
        return 1;
    }
    std::printf("every alarm reached all %d receivers\n", kReceivers);
    benchmark::Shutdown();
    return 0;
}
