// An alarm's whole road, as an operator meets it: a burst spread as the
// module reports alarms (16 devices of 64 channels, channel after channel,
// each alarm in a second of its own, every channel subscribed all week),
// filed by the message callback on four module threads; the hub's dispatch
// tick and the turns it hands the burst on in; the event centre's intake, its
// store runs (the alarm and media rows written on the store's writer thread,
// a slice a transaction) and its cards, with the event centre shown; until
// the burst's cards are painted. The hub's and the page's one-second ticks
// are run at once instead of waited for, and the GUI thread waits for the
// next event instead of spinning. Measured against SQLite's C API writing the
// same alarm and media rows with the store's statements, a transaction a
// slice as the writer does. Both sides on the wall clock and on the CPU clock
// of the whole process (every thread of it); bursts of 1,000 and 10,000, the
// repetitions of all four figures interleaved. Goal: the road within 3x of
// the raw insert at both sizes.

#include "AlarmBurst.h"
#include "AlarmLinkageSetup.h"
#include "AlarmSubscribeManage.h"
#include "BenchApp.h"
#include "BenchSummary.h"
#include "CCommon.h"
#include "CDevManager.h"
#include "EventCenterWidget.h"
#include "EventPlanManage.h"
#include "MessageCenter.h"
#include "RoadClock.h"
#include "SqlEventDatabase.h"

#include <QApplication>
#include <QEvent>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

namespace {

constexpr int kInjectors = 4;
constexpr int kFirstDevice = 101;
constexpr int kDevices = 16;
constexpr int kChannels = 64;
constexpr int kRepetitions = 7;
constexpr double kGoal = 3.0;
const int kSizes[] = {1000, 10000};

EventCenterWidget *g_page = nullptr;
long long g_lost = 0;
long long g_unpainted = 0;
RoadClock g_clock;

// Counts the paints of event cards.
class CardPaints : public QObject
{
public:
    int count = 0;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Paint && watched->inherits("PreviewEventWidget"))
            ++count;
        return false;
    }
};

// Posted behind the window's paint request: both are low-priority posted
// events, delivered in the order they were posted, so when it arrives what
// was changed before it has been painted.
class PaintedMark : public QObject
{
public:
    bool arrived = false;

    void post()
    {
        arrived = false;
        QCoreApplication::postEvent(this, new QEvent(QEvent::User), Qt::LowEventPriority);
    }

protected:
    bool event(QEvent *event) override
    {
        if (event->type() != QEvent::User)
            return QObject::event(event);
        arrived = true;
        return true;
    }
};

CardPaints *g_paints = nullptr;
PaintedMark *g_mark = nullptr;

std::string figure(const char *side, int count)
{
    return std::string(side) + "/" + std::to_string(count);
}

void BM_Road(benchmark::State &state)
{
    const int count = int(state.range(0));
    MessageCenter *hub = MessageCenter::instance();
    for (auto _ : state) {
        const int before = AlarmBurst::storedRows();
        const int paintsBefore = g_paints->count;
        g_clock.start();
        AlarmBurst::inject(count, kInjectors, 0, kFirstDevice, kChannels, kDevices);
        QMetaObject::invokeMethod(hub, "onSlotDispatchAlarmMessage", Qt::DirectConnection);
        AlarmBurst::waitWhile([hub] { return hub->pendingCount() > 0; });
        g_page->onSlotTimerRunning();
        AlarmBurst::waitWhile([] { return g_page->isStoring(); });
        g_mark->post();
        AlarmBurst::waitWhile([] { return !g_mark->arrived; });
        g_clock.stop(state, figure("road", count), count);
        g_lost += count - (AlarmBurst::storedRows() - before);
        if (g_paints->count == paintsBefore)
            ++g_unpainted;
    }
    state.SetItemsProcessed(state.iterations() * count);
}

// The same rows through SQLite's C API into a file with the store's tables.
AlarmBurst::Raw *g_raw = nullptr;
sqlite3_stmt *g_insertAlarm = nullptr;
sqlite3_stmt *g_insertMedia = nullptr;

void BM_RawInsert(benchmark::State &state)
{
    const int count = int(state.range(0));
    std::vector<AlarmBurst::RawRow> rows;
    for (int n = 0; n < count; ++n)
        rows.push_back(AlarmBurst::spreadRow(n, kFirstDevice, kDevices, kChannels));
    std::vector<sqlite3_int64> ids(size_t(EventCenterWidget::kStoreSlice));
    for (auto _ : state) {
        g_clock.start();
        for (int first = 0; first < count; first += EventCenterWidget::kStoreSlice) {
            const int n = std::min(EventCenterWidget::kStoreSlice, count - first);
            g_raw->exec("begin immediate");
            for (int i = 0; i < n; ++i) {
                AlarmBurst::bindAlarm(g_insertAlarm, rows[size_t(first + i)]);
                ids[size_t(i)] = sqlite3_last_insert_rowid(g_raw->db());
            }
            for (int i = 0; i < n; ++i)
                AlarmBurst::bindMedia(g_insertMedia, ids[size_t(i)], rows[size_t(first + i)]);
            g_raw->exec("commit");
        }
        g_clock.stop(state, figure("raw", count), count);
    }
    state.SetItemsProcessed(state.iterations() * count);
}

bool subscribeEveryChannel()
{
    QList<QPair<int, AlarmSubscribeDBInfo>> subscriptions;
    for (int device = kFirstDevice; device < kFirstDevice + kDevices; ++device) {
        for (int way = 1; way <= kChannels; ++way)
            subscriptions.append(qMakePair(1, AlarmLinkageSetup::allWeekSubscription(device, way, 3)));
    }
    return AlarmSubscribeManage::instance()->saveSubscribes(subscriptions);
}

} // namespace

BENCHMARK(BM_Road)->Arg(kSizes[0])->Arg(kSizes[1])->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RawInsert)
    ->Arg(kSizes[0])
    ->Arg(kSizes[1])
    ->Iterations(1)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

int main(int argc, char **argv)
{
    BenchApp<QApplication> app(argc, argv);
    CCommon::instance();
    SqlEventDatabase::instance();
    CDevManager::setLogoutGraceMs(0);
    for (int device = kFirstDevice; device < kFirstDevice + kDevices; ++device)
        AlarmBurst::addDevice(device, 1, QStringLiteral("IPC-64"), kChannels);
    if (!subscribeEveryChannel()) {
        std::fprintf(stderr, "could not store the subscriptions\n");
        return 1;
    }
    // Only the event centre takes the alarms: no linkage pop-up.
    MessageCenter::instance()->setPopupStatus(false);
    auto *page = new EventCenterWidget;
    g_page = page;
    page->storeTimer()->stop();
    page->resize(1280, 800);
    page->show();
    QCoreApplication::processEvents();
    CardPaints paints;
    g_paints = &paints;
    qApp->installEventFilter(&paints);
    PaintedMark mark;
    g_mark = &mark;

    AlarmBurst::Raw raw("raw_alarm.db");
    AlarmBurst::copySchema("db_alarm.db", raw);
    AlarmBurst::prepareInserts(raw, g_insertAlarm, g_insertMedia);
    g_raw = &raw;

    // The ratios are the figures: the repetitions of all four interleaved.
    BenchSummary summary(argc, argv, kRepetitions);
    benchmark::RunSpecifiedBenchmarks(&summary);
    for (const int count : kSizes) {
        const std::string n = "/" + std::to_string(count) + "/iterations:1/manual_time";
        const std::string at = std::to_string(count);
        for (const char *side : {"road", "raw"})
            summary.setMedian(figure(side, count), g_clock.medianNs(figure(side, count), true), "proc");
        summary.addRow("raw SQLite insert, " + at, "BM_RawInsert" + n);
        summary.addRow("alarm road until its cards are painted, " + at, "BM_Road" + n, "raw SQLite insert",
                       "BM_RawInsert" + n);
        summary.addRow("raw SQLite insert, " + at, figure("raw", count));
        summary.addRow("alarm road until its cards are painted, " + at, figure("road", count), "raw SQLite insert",
                       figure("raw", count));
    }
    summary.printSummary("Alarm bursts over 1,024 channels through the shown event centre until painted, per alarm "
                         "(wall: the time waited; proc: the CPU time of every thread of the process)");

    for (const int count : kSizes) {
        for (const char *side : {"road", "raw"}) {
            const auto wall = g_clock.rangeNs(figure(side, count), false);
            const auto cpu = g_clock.rangeNs(figure(side, count), true);
            std::printf("%s at %d, spread of its repetitions per alarm: wall %s to %s, proc %s to %s\n", side,
                        count, BenchSummary::format(wall.first).c_str(),
                        BenchSummary::format(wall.second).c_str(), BenchSummary::format(cpu.first).c_str(),
                        BenchSummary::format(cpu.second).c_str());
        }
        for (const bool processCpu : {false, true}) {
            const double road = g_clock.medianNs(figure("road", count), processCpu);
            const double raw = g_clock.medianNs(figure("raw", count), processCpu);
            if (road <= 0 || raw <= 0)
                continue;
            std::printf("road at %d, %s: %.2fx the raw insert (goal %.0fx): %s\n", count,
                        processCpu ? "process CPU" : "wall", road / raw, kGoal,
                        road <= kGoal * raw ? "met" : "missed");
        }
    }

    g_page = nullptr;
    delete page;
    sqlite3_finalize(g_insertAlarm);
    sqlite3_finalize(g_insertMedia);
    EventPlanManage::release();
    AlarmSubscribeManage::release();
    CDevManager::release();
    SqlEventDatabase::release();
    MessageCenter::release();
    CCommon::release();
    benchmark::Shutdown();
    if (g_lost != 0 || g_unpainted != 0) {
        std::fprintf(stderr, "alarms lost: %lld, bursts with no card painted: %lld\n", g_lost, g_unpainted);
        return 1;
    }
    std::printf("every alarm stored, every burst's cards painted\n");
    return 0;
}
