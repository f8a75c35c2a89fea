// The stand-in logic module's own cost for a burst of 32 scene-plan commands
// (1016, 15 MB blocks each), as a TV-wall matrix push sends them: the time the
// sender spends inside SendCommand, the time until the 32 replies are back,
// and the memory the command log holds afterwards. Two block contents: mostly
// zero (as the pages fill them), the baseline, and every byte set (the worst
// case).

#include "BenchApp.h"
#include "BenchSummary.h"
#include "ILogicMdl.h"
#include "Kavo_Proto_t.h"
#include "LogicMdlCode.h"
#include "LogicMdlTestControl.h"

#include <QCoreApplication>
#include <QFile>
#include <QMutex>
#include <QWaitCondition>

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstring>
#include <vector>

namespace {

constexpr int kBurst = 32;

// Shared between the benchmark's thread and whichever thread delivers the replies, so blocks and
// count are touched only with mutex held.
struct Replies
{
    QMutex mutex;
    QWaitCondition arrived;
    std::vector<void *> blocks;   // handed to the receiver, freed outside the timing
    int count = 0;
};

void onMessage(const Kavo_Proto_t *msg, void *user)
{
    auto *r = static_cast<Replies *>(user);
    if (msg->nCode != LM_DECODER_SET_SCENE_PLAN)
        return;
    QMutexLocker lock(&r->mutex);
    if (msg->pBuffer)
        r->blocks.push_back(msg->pBuffer);
    // A reply without a block counts too, since the sender waits for a number of replies, not of
    // blocks.
    ++r->count;
    r->arrived.wakeAll();
}

qint64 residentKiB()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray &line : status.readAll().split('\n')) {
        // The tag is six characters long, so a line "VmRSS:   5120 kB" is cut to "5120 kB" and
        // gives 5120.
        if (line.startsWith("VmRSS:"))
            return line.mid(6).trimmed().split(' ').value(0).toLongLong();
    }
    return -1;
}

void BM_ScenePlanBurst(benchmark::State &state)
{
    const bool filled = state.range(0) != 0;
    InitLogicMdl();
    ILogicMdl *mdl = CreateLogicMdl();
    Replies replies;
    // Registered before the first send, so that no reply is missed. The module keeps a pointer to
    // a local here, which is why Shutdown comes before this function returns.
    mdl->SetMsgCallback(&onMessage, &replies);
    LogicMdlTest::clearCommandLog();

    double sendNs = 0;
    double roundTripNs = 0;
    qint64 rssGrowthKiB = 0;
    for (auto _ : state) {
        state.PauseTiming();
        std::vector<void *> blocks(kBurst);
        for (void *&b : blocks) {
            b = AllocKavoBlock(LM_SCENE_PLAN_BLOCK_SIZE);
            if (filled)
                std::memset(b, 0x5a, LM_SCENE_PLAN_BLOCK_SIZE);
            // Written after the fill, so this field (bytes 20 to 23) holds 1 in both variants
            // instead of the fill pattern.
            reinterpret_cast<int32_t *>(b)[5] = 1;
        }
        {
            QMutexLocker lock(&replies.mutex);
            // Without this reset, the 32 replies of the round before would end the next wait at
            // once.
            replies.count = 0;
        }
        // Read after the blocks are allocated and filled, so pages touched by then cancel out of
        // the growth.
        const qint64 rssBefore = residentKiB();
        state.ResumeTiming();

        const auto start = std::chrono::steady_clock::now();
        for (int i = 0; i < kBurst; ++i) {
            Kavo_Proto_t c;
            ClearKavoProto(c);
            c.nCode = LM_DECODER_SET_SCENE_PLAN;
            c.nArg1 = 1;
            c.nArg5 = 1;
            c.pBuffer = blocks[size_t(i)];
            std::strcpy(c.szText1, "30");
            std::snprintf(c.szText2, sizeof c.szText2, "screen-%d", i);
            mdl->SendCommand(&c, 0);
        }
        const auto sent = std::chrono::steady_clock::now();
        {
            QMutexLocker lock(&replies.mutex);
            // The count is tested before each wait, so replies that came during the sending are
            // not waited for again; wait gives up the mutex meanwhile, which lets onMessage take
            // it.
            while (replies.count < kBurst)
                replies.arrived.wait(&replies.mutex);
        }
        const auto done = std::chrono::steady_clock::now();

        state.PauseTiming();
        sendNs += std::chrono::duration<double, std::nano>(sent - start).count();
        roundTripNs += std::chrono::duration<double, std::nano>(done - start).count();
        // Measured before the returned blocks are freed and the log is cleared, while both still
        // hold their memory.
        rssGrowthKiB += residentKiB() - rssBefore;
        std::vector<void *> taken;
        {
            QMutexLocker lock(&replies.mutex);
            // The swap leaves the shared list empty for the next round and lets the freeing run
            // without the lock.
            taken.swap(replies.blocks);
        }
        for (void *b : taken)
            FreeKavoBlock(b);
        LogicMdlTest::clearCommandLog();
        state.ResumeTiming();
    }
    const double n = double(state.iterations());
    // Mean per burst: 50,000,000 ns summed over 10 rounds gives 5 ms.
    state.counters["send_ms"] = sendNs / n / 1e6;
    state.counters["roundtrip_ms"] = roundTripNs / n / 1e6;
    state.counters["log_rss_KiB"] = double(rssGrowthKiB) / n;
    mdl->Shutdown();
    DestroyLogicMdl(mdl);
    UninitLogicMdl();
}
// Real time, because the thread sleeps while it waits for replies and its CPU time would leave
// that out.
BENCHMARK(BM_ScenePlanBurst)->Arg(0)->Arg(1)->ArgNames({"filled"})->Unit(benchmark::kMillisecond)
    ->Iterations(10)->UseRealTime();

} // namespace

int main(int argc, char **argv)
{
    BenchApp<QCoreApplication> app(argc, argv);
    BenchSummary summary(argc, argv);
    // Must match the name built from the registration above, argument name, iteration count and
    // real_time suffix included, or the row finds no result.
    const std::string zero = "BM_ScenePlanBurst/filled:0/iterations:10/real_time";
    summary.addRow("32 scene plans, blocks mostly zero", zero);
    summary.addRow("32 scene plans, every byte set", "BM_ScenePlanBurst/filled:1/iterations:10/real_time",
                   "blocks mostly zero", zero);
    summary.run("the stand-in's scene-plan burst");
    benchmark::Shutdown();
    return 0;
}
