// Cost of the message callback per record, alone and with the conversion on
// the pump, for the main reply codes, and of bursts of subscribed 804 alarms.
// The floor measured in the same run is the least any callback can do with a
// record: allocate a 1,344-byte copy, fill it, append it to a list under a
// mutex; then take it back under the mutex and free it. Every figure is read
// on one clock, the CPU time of the benchmark's thread, which does all of the
// work of each figure (the callback as a module thread runs it, the pump and
// the event loop as the GUI thread runs them), and with the heap in the same
// steady state for all of them (see main). The repetitions of all figures
// run interleaved, so that the ratios hold on a machine others share.

#include "AlarmSubscribeManage.h"
#include "BenchApp.h"
#include "BenchSummary.h"
#include "CCommon.h"
#include "CoreClock.h"
#include "DEVICENOTICE.h"
#include "EventPlanManage.h"
#include "KORNET_FACE_RESULT.h"
#include "Kavo_Proto_t.h"
#include "LogicMdlCode.h"
#include "RawMessageQueue.h"

#include <QCoreApplication>
#include <QList>
#include <QMutex>

#include <cstdio>
#include <cstring>
#include <malloc.h>
#include <string>
#include <vector>

namespace {

constexpr int kAlarmDevice = 12;
// A motion alarm on channel 1: not one of the types that pass without a
// subscription, so every alarm runs the whole subscription test.
constexpr int kAlarmType = 2;

qint64 g_clock = 1000000;
// The pump's own clock, on which the delayed list ages (milliseconds).
qint64 g_monotonicMs = 1000000;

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

QMutex g_floorMutex;
QList<Kavo_Proto_t *> g_floorQueue;

void BM_FloorCopyAndQueue(benchmark::State &state)
{
    const Kavo_Proto_t rec = makeRecord(LM_REALPLAY_START);
    const int64_t burst = state.range(0);
    for (auto _ : state) {
        for (int64_t i = 0; i < burst; ++i) {
            auto *copy = new Kavo_Proto_t;
            std::memcpy(static_cast<void *>(copy), &rec, sizeof rec);
            QMutexLocker locker(&g_floorMutex);
            g_floorQueue.append(copy);
        }
        for (int64_t i = 0; i < burst; ++i) {
            Kavo_Proto_t *copy;
            {
                QMutexLocker locker(&g_floorMutex);
                copy = g_floorQueue.takeFirst();
            }
            delete copy;
        }
    }
    state.SetItemsProcessed(state.iterations() * burst);
}

// What the pump would take off the queue, taken and freed without converting.
void drainRawQueue()
{
    while (Kavo_Proto_t *rec = RawMessageQueue::takeFirst()) {
        FreeKavoBlock(rec->pBuffer);
        delete rec;
    }
}

// The callback alone, on the calling thread, as a module thread runs it.
void BM_Callback(benchmark::State &state)
{
    CCommon::instance();
    const Kavo_Proto_t rec = makeRecord(int(state.range(0)));
    const int64_t burst = state.range(1);
    for (auto _ : state) {
        for (int64_t i = 0; i < burst; ++i)
            CCommon::onLogicMdlMessage(&rec, nullptr);
        drainRawQueue();
    }
    state.SetItemsProcessed(state.iterations() * burst);
}

// The receiver a notice's block is addressed to takes it, as the download
// manager takes a progress notice's span.
void takeBlock(void *p)
{
    auto *notice = static_cast<DEVICENOTICE *>(p);
    FreeKavoBlock(notice->pData);
    notice->pData = nullptr;
}

// The callback, then the pump until the queue is empty and the event loop
// until every receiver has run.
void BM_CallbackAndPump(benchmark::State &state)
{
    CCommon *common = CCommon::instance();
    QObject receiver;
    QObject::connect(common, &CCommon::signalDeviceNotice, &receiver, &takeBlock);
    const Kavo_Proto_t rec = makeRecord(int(state.range(0)));
    const int64_t burst = state.range(1);
    for (auto _ : state) {
        for (int64_t i = 0; i < burst; ++i)
            CCommon::onLogicMdlMessage(&rec, nullptr);
        while (RawMessageQueue::count() > 0)
            common->ProcessNotice();
        QCoreApplication::processEvents();
        state.PauseTiming();
        // Let the delayed list go, as 30 seconds on the pump's clock would.
        g_monotonicMs += (CCommon::kNoticeKeepSecs + 1) * 1000;
        common->ReleaseDelayedNotices();
        if (common->delayedNoticeCount() != 0)
            state.SkipWithError("the delayed list kept notices past their time");
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * burst);
}

void subscribeAlarmChannel()
{
    AlarmParameterDBInfo param;
    param.alarmType = kAlarmType;
    param.schedule.fill(char(AlarmParameterDBInfo::kActive));
    AlarmSubscribeDBInfo info;
    info.deviceId = kAlarmDevice;
    info.way = 1;
    info.type = 1;
    info.state = 1;
    info.parameters.insert(kAlarmType, param);
    AlarmSubscribeManage::instance()->saveSubscribe(1, info);
}

// Subscribed 804 alarms with items and the detail block, taken off the alarm
// list as the alarm hub does every second.
void BM_AlarmBurst(benchmark::State &state)
{
    CCommon *common = CCommon::instance();
    const int64_t perSecond = state.range(0);
    Kavo_Proto_t rec = makeRecord(LM_ALARM_EVENT);
    rec.nArg1 = kAlarmType;
    rec.nArg2 = 4;
    rec.nArg4 = 0;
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
        if (taken.size() != perSecond)
            state.SkipWithError("alarms were not subscribed");
        // The hub keeps its list's storage from one take to the next.
        taken.erase(taken.begin(), taken.end());
    }
    state.SetItemsProcessed(state.iterations() * perSecond);
}

const int kReplyCodes[] = {LM_REALPLAY_START, LM_DEVICE_LOGIN, LM_DOWNLOAD_PROGRESS, LM_RECORD_SEARCH};

} // namespace

BENCHMARK(BM_FloorCopyAndQueue)->Arg(1000);
BENCHMARK(BM_Callback)
    ->Args({LM_REALPLAY_START, 1000})
    ->Args({LM_DEVICE_LOGIN, 1000})
    ->Args({LM_DOWNLOAD_PROGRESS, 1000})
    ->Args({LM_RECORD_SEARCH, 1000});
BENCHMARK(BM_CallbackAndPump)
    ->Args({LM_REALPLAY_START, 1000})
    ->Args({LM_DEVICE_LOGIN, 1000})
    ->Args({LM_DOWNLOAD_PROGRESS, 1000})
    ->Args({LM_RECORD_SEARCH, 1000});
BENCHMARK(BM_AlarmBurst)->Arg(1000)->Arg(10000);

int main(int argc, char **argv)
{
    // A round frees more than glibc's default trim threshold at once (1,000
    // records of 1,344 bytes are 1.3 MB): the heap would go back to the kernel
    // after every round and be faulted in again, page by page, in the next,
    // and that, not the code, would be what the figures measure. The heap of
    // a running client stays in place; here it does so for every figure alike.
    mallopt(M_TRIM_THRESHOLD, 1 << 30);
    // The ratios are the figures, and a shared machine is faster or slower
    // from one minute to the next: the repetitions of every figure, the
    // floor's too, are run interleaved in random order, nine of each, so
    // that each ratio compares figures taken over the same stretch of time.
    // The command line still says otherwise where it names these.
    static char interleaved[] = "--benchmark_enable_random_interleaving=true";
    static char repetitions[] = "--benchmark_repetitions=9";
    std::vector<char *> args(argv, argv + argc);
    args.insert(args.begin() + 1, {interleaved, repetitions});
    args.push_back(nullptr);
    argc = int(args.size()) - 1;
    argv = args.data();
    BenchApp<QCoreApplication> app(argc, argv);
    CoreClock::setOverride([]() { return g_clock; });
    CoreClock::setMonotonicOverride([]() { return g_monotonicMs; });
    EventPlanManage::instance();
    subscribeAlarmChannel();

    BenchSummary summary(argc, argv);
    const std::string floor = "copy-and-queue floor";
    const std::string floorName = "BM_FloorCopyAndQueue/1000";
    summary.addRow("copy-and-queue floor (per record)", floorName);
    for (int code : kReplyCodes) {
        const std::string args = std::to_string(code) + "/1000";
        summary.addRow("callback, code " + std::to_string(code) + " (per record)", "BM_Callback/" + args, floor,
                       floorName);
    }
    for (int code : kReplyCodes) {
        const std::string args = std::to_string(code) + "/1000";
        summary.addRow("callback + pump, code " + std::to_string(code), "BM_CallbackAndPump/" + args,
                       floor, floorName);
    }
    summary.addRow("804 burst of 1,000, subscribed (per alarm)", "BM_AlarmBurst/1000", floor, floorName);
    summary.addRow("804 burst of 10,000, subscribed (per alarm)", "BM_AlarmBurst/10000", floor, floorName);
    summary.addGrowthRow("804 burst, subscribed (per alarm)", "BM_AlarmBurst/1000", "BM_AlarmBurst/10000", 1000, 10000,
                         1.0);
    summary.run("notice callback and pump, all on the thread's CPU clock, the heap kept in place");

    // Goal: a subscribed alarm within 3x of the floor at both burst sizes, and
    // no dearer in the large burst than 1.2x its cost in the small one.
    const double floorNs = summary.medianNs(floorName);
    const double small = summary.medianNs("BM_AlarmBurst/1000");
    const double large = summary.medianNs("BM_AlarmBurst/10000");
    if (floorNs > 0 && small > 0 && large > 0) {
        const bool met = small <= 3 * floorNs && large <= 3 * floorNs && large <= 1.2 * small;
        std::printf("804 bursts: %.2fx / %.2fx the floor, the large burst %.2fx the small per alarm "
                    "(goal 3x, 3x, 1.2x): %s\n",
                    small / floorNs, large / floorNs, large / small, met ? "met" : "missed");
    }

    CCommon::release();
    AlarmSubscribeManage::release();
    EventPlanManage::release();
    benchmark::Shutdown();
    return 0;
}
