// Cost of the message callback per record, alone and with the conversion on
// the pump, for the main reply codes, and of bursts of subscribed 804 alarms:
// spread as the module reports them (16 devices of 64 channels, channel after
// channel, each alarm in a second of its own, so that every alarm asks the
// subscriptions anew), and beside them the best case, one alarm repeated,
// whose subscription answer is reused along the burst.
// The floor measured in the same run is the least any callback can do with a
// record: allocate a 1,344-byte copy, fill it, append it to a list under a
// mutex; then take it back under the mutex and free it. Every figure is read
// on one clock, the CPU time of the benchmark's thread, which does all of the
// work of each figure (the callback as a module thread runs it, the pump and
// the event loop as the GUI thread runs them), and with the heap in the same
// steady state for all of them (see main). The repetitions of all figures
// run interleaved, so that the ratios hold on a machine others share.

#include "AlarmBurst.h"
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
#include <QPair>

#include <cstdio>
#include <cstring>
#include <malloc.h>
#include <string>
#include <vector>

namespace {

constexpr int kAlarmDevice = 12;
// Not one of the types that pass without a subscription.
constexpr int kAlarmType = 2;
constexpr int kSpreadFirstDevice = 101;
constexpr int kSpreadDevices = 16;
constexpr int kSpreadChannels = 64;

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

AlarmSubscribeDBInfo subscription(int device, int way)
{
    AlarmParameterDBInfo param;
    param.alarmType = kAlarmType;
    param.schedule.fill(char(AlarmParameterDBInfo::kActive));
    AlarmSubscribeDBInfo info;
    info.deviceId = device;
    info.way = way;
    info.type = 1;
    info.state = 1;
    info.parameters.insert(kAlarmType, param);
    return info;
}

// The repeated alarm's channel and every channel of the spread devices.
bool subscribeAlarmChannels()
{
    QList<QPair<int, AlarmSubscribeDBInfo>> writes = {qMakePair(1, subscription(kAlarmDevice, 1))};
    for (int device = 0; device < kSpreadDevices; ++device) {
        for (int way = 1; way <= kSpreadChannels; ++way)
            writes.append(qMakePair(1, subscription(kSpreadFirstDevice + device, way)));
    }
    return AlarmSubscribeManage::instance()->saveSubscribes(writes);
}

// What every alarm of a burst carries beside its record: four items and the
// detail block.
struct AlarmAttachments
{
    std::vector<char> items = std::vector<char>(4 * 16, 1);
    KORNET_FACE_RESULT info;
    AlarmAttachments() { std::memset(&info, 2, sizeof info); }

    void attach(Kavo_Proto_t &rec)
    {
        rec.nArg1 = kAlarmType;
        rec.nArg2 = 4;
        rec.pBuffer = items.data();
        rec.pAlarmInfo = &info;
    }
};

// perSecond records go through the callback (the first of records again and
// again when repeated), and the alarm list is taken as the alarm hub takes it
// every second.
void runBursts(benchmark::State &state, const Kavo_Proto_t *records, int64_t perSecond, bool repeated)
{
    CCommon *common = CCommon::instance();
    QList<DEVICENOTICE *> taken;
    for (auto _ : state) {
        for (int64_t i = 0; i < perSecond; ++i)
            CCommon::onLogicMdlMessage(repeated ? records : records + i, nullptr);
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

// Alarms as the module reports them.
void BM_AlarmBurstSpread(benchmark::State &state)
{
    AlarmAttachments attachments;
    std::vector<Kavo_Proto_t> records;
    records.reserve(size_t(state.range(0)));
    for (int n = 0; n < state.range(0); ++n) {
        records.push_back(AlarmBurst::spreadAlarm(n, kSpreadFirstDevice, kSpreadDevices, kSpreadChannels));
        attachments.attach(records.back());
    }
    runBursts(state, records.data(), state.range(0), false);
}

// The best case: one alarm of one channel and second, repeated.
void BM_AlarmBurstRepeated(benchmark::State &state)
{
    AlarmAttachments attachments;
    Kavo_Proto_t rec = makeRecord(LM_ALARM_EVENT);
    rec.nArg4 = 0;
    attachments.attach(rec);
    runBursts(state, &rec, state.range(0), true);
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
BENCHMARK(BM_AlarmBurstSpread)->Arg(1000)->Arg(10000);
BENCHMARK(BM_AlarmBurstRepeated)->Arg(1000)->Arg(10000);

int main(int argc, char **argv)
{
    // A round frees more than glibc's default trim threshold at once (1,000
    // records of 1,344 bytes are 1.3 MB): the heap would go back to the kernel
    // after every round and be faulted in again, page by page, in the next,
    // and that, not the code, would be what the figures measure. The heap of
    // a running client stays in place; here it does so for every figure alike.
    mallopt(M_TRIM_THRESHOLD, 1 << 30);
    BenchApp<QCoreApplication> app(argc, argv);
    CoreClock::setOverride([]() { return g_clock; });
    CoreClock::setMonotonicOverride([]() { return g_monotonicMs; });
    EventPlanManage::instance();
    if (!subscribeAlarmChannels()) {
        std::fprintf(stderr, "the alarm channels could not be subscribed\n");
        return 1;
    }

    // The ratios are the figures: nine repetitions of every figure, the
    // floor's too, run interleaved.
    BenchSummary summary(argc, argv, 9);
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
    const struct
    {
        const char *bench, *figure;
    } bursts[] = {{"BM_AlarmBurstSpread", "804 burst spread over 1,024 channels"},
                  {"BM_AlarmBurstRepeated", "best case: one 804 alarm repeated"}};
    for (const auto &burst : bursts) {
        const std::string name = burst.bench;
        summary.addRow(std::string(burst.figure) + ", 1,000", name + "/1000", floor, floorName);
        summary.addRow(std::string(burst.figure) + ", 10,000", name + "/10000", floor, floorName);
        summary.addGrowthRow(burst.figure, name + "/1000", name + "/10000", 1000, 10000, 1.0);
    }
    summary.run("notice callback and pump, all on the thread's CPU clock, the heap kept in place");

    // Goal: a subscribed alarm within 3x of the floor at both burst sizes, and
    // no dearer in the large burst than 1.2x its cost in the small one. The
    // spread bursts are what the goal is about; the best case is told beside.
    const double floorNs = summary.medianNs(floorName);
    for (const auto &burst : bursts) {
        const std::string name = burst.bench;
        const double small = summary.medianNs(name + "/1000");
        const double large = summary.medianNs(name + "/10000");
        if (floorNs <= 0 || small <= 0 || large <= 0)
            continue;
        const bool met = small <= 3 * floorNs && large <= 3 * floorNs && large <= 1.2 * small;
        std::printf("%s: %.2fx / %.2fx the floor at 1,000 / 10,000, the large burst %.2fx the small per alarm "
                    "(goal 3x, 3x, 1.2x): %s\n",
                    burst.figure, small / floorNs, large / floorNs, large / small, met ? "met" : "missed");
    }

    CCommon::release();
    AlarmSubscribeManage::release();
    EventPlanManage::release();
    benchmark::Shutdown();
    return 0;
}
