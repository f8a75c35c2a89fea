// Cost of the message callback plus the conversion on the pump, per record,
// for the main reply codes and for bursts of 804 alarms, next to an empty
// callback measured in the same run.

#include "AlarmSubscribeManage.h"
#include "CCommon.h"
#include "CoreClock.h"
#include "DEVICENOTICE.h"
#include "EventPlanManage.h"
#include "KORNET_FACE_RESULT.h"
#include "Kavo_Proto_t.h"
#include "LogicMdlCode.h"
#include "RawMessageQueue.h"

#include <QCoreApplication>
#include <QDir>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <cstring>
#include <vector>

namespace {

double g_emptyNsPerRecord = 0;
qint64 g_clock = 1000000;

void emptyCallback(const Kavo_Proto_t *msg, void *user)
{
    benchmark::DoNotOptimize(msg);
    benchmark::DoNotOptimize(user);
}

Kavo_Proto_t makeRecord(int code)
{
    Kavo_Proto_t rec;
    ClearKavoProto(rec);
    rec.nCode = code;
    rec.nArg2 = 1;
    rec.nArg4 = 1234;
    rec.nArg5 = 1234;
    std::strcpy(rec.szText1, "12");
    std::strcpy(rec.szText2, "2026-12-14 10:00:00");
    return rec;
}

void BM_EmptyCallback(benchmark::State &state)
{
    const Kavo_Proto_t rec = makeRecord(LM_REALPLAY_START);
    const int64_t burst = state.range(0);
    for (auto _ : state) {
        for (int64_t i = 0; i < burst; ++i)
            emptyCallback(&rec, nullptr);
    }
    state.SetItemsProcessed(state.iterations() * burst);
}

// Callback on the calling thread, then the pump until the queue is empty.
void BM_ReplyCallbackAndPump(benchmark::State &state)
{
    CCommon *common = CCommon::instance();
    const int code = int(state.range(0));
    const int64_t burst = state.range(1);
    const Kavo_Proto_t rec = makeRecord(code);
    for (auto _ : state) {
        for (int64_t i = 0; i < burst; ++i)
            CCommon::onLogicMdlMessage(&rec, nullptr);
        while (RawMessageQueue::count() > 0)
            common->ProcessNotice();
        state.PauseTiming();
        // Let the delayed list go, as 30 seconds would.
        g_clock += CCommon::kNoticeKeepSecs + 1;
        common->ReleaseDelayedNotices();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * burst);
}

// 804 alarms with items and the detail block, taken off the alarm list as the
// alarm hub does every second.
void BM_AlarmBurst(benchmark::State &state)
{
    CCommon *common = CCommon::instance();
    const int64_t perSecond = state.range(0);
    Kavo_Proto_t rec = makeRecord(LM_ALARM_EVENT);
    rec.nArg1 = 153;
    rec.nArg2 = 4;
    std::vector<char> items(4 * 16, 1);
    KORNET_FACE_RESULT info;
    std::memset(&info, 2, sizeof info);
    rec.pBuffer = items.data();
    rec.pAlarmInfo = &info;
    QList<DEVICENOTICE *> taken;
    for (auto _ : state) {
        for (int64_t i = 0; i < perSecond; ++i)
            CCommon::onLogicMdlMessage(&rec, nullptr);
        common->TakeAlarmNotices(taken);
        for (DEVICENOTICE *n : qAsConst(taken))
            n->Release();
        taken.clear();
    }
    state.SetItemsProcessed(state.iterations() * perSecond);
}

class RatioReporter : public benchmark::ConsoleReporter
{
public:
    void ReportRuns(const std::vector<Run> &runs) override
    {
        std::vector<Run> adjusted = runs;
        for (Run &run : adjusted) {
            const auto items = run.counters.find("items_per_second");
            if (items == run.counters.end() || items->second.value <= 0)
                continue;
            const double ns = 1e9 / items->second.value;
            if (run.benchmark_name().rfind("BM_EmptyCallback", 0) == 0) {
                g_emptyNsPerRecord = ns;
            } else {
                run.counters["ns_per_record"] = ns;
                if (g_emptyNsPerRecord > 0)
                    run.counters["ratio_to_empty"] = ns / g_emptyNsPerRecord;
            }
        }
        ConsoleReporter::ReportRuns(adjusted);
    }
};

} // namespace

BENCHMARK(BM_EmptyCallback)->Arg(1000);
BENCHMARK(BM_ReplyCallbackAndPump)
    ->Args({LM_REALPLAY_START, 1000})
    ->Args({LM_DEVICE_LOGIN, 1000})
    ->Args({LM_DOWNLOAD_PROGRESS, 1000})
    ->Args({LM_RECORD_SEARCH, 1000});
BENCHMARK(BM_AlarmBurst)->Arg(1000)->Arg(10000);

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QTemporaryDir dir;
    QDir::setCurrent(dir.path());
    CoreClock::setOverride([]() { return g_clock; });
    EventPlanManage::instance();
    AlarmSubscribeManage::instance();
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    CCommon::release();
    AlarmSubscribeManage::release();
    EventPlanManage::release();
    return 0;
}
