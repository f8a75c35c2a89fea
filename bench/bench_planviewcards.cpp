// The plan-view page of the plan configuration window over stored plan views
// (every other one with a custom split of its own): the time from building
// the page until its first cards are on screen, beside a plain Qt page of as
// many cards as the page builds first (a scroll area over a plain widget whose
// cards, each a name, a picture, a box and two buttons, are placed by hand,
// without the miniatures' split store); and the time until every card exists
// and the page is idle again, the turns that show, place and paint the cards
// included, beside the plain page of all the cards, built, shown and painted.
// Both at two numbers of plan views (TAVREX_BENCH_VIEWS="1000,4000" by
// default), with their growth factor, and the longest turn of the event loop
// while the page builds (goal: none over 100 ms).
// Each figure is printed twice: on the wall clock, as the operator waits, and
// on the CPU clock of the GUI thread, which does all of the page's work and,
// unlike the wall clock, does not grow with the load of a shared machine.
// Each size has a working folder of its own with its stores, and the
// repetitions of every figure at both sizes run interleaved in random order,
// so that the growth compares figures taken over the same stretch of time.

#include "BenchApp.h"
#include "BenchSummary.h"
#include "CCommon.h"
#include "PlanViewCardWidget.h"
#include "PlanViewDatabase.h"
#include "PlanViewIcon.h"
#include "SqlSplitDatabase.h"
#include "ThreadCpuTime.h"

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

#include <algorithm>
#include <cstdio>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace {

// The number of plan views the page reads now: those of the working folder
// of that size.
int g_views = 0;
// The working folder the program started in; each size's is inside it.
QString g_home;
// The cards the page builds before its first paint, by number of plan views;
// the first cards' floor builds as many.
std::map<int, int> g_firstCards;

// The CPU time of each timed iteration, by benchmark name.
std::map<std::string, std::vector<double>> g_cpuNs;
// The longest turn of the event loop while the page built all its cards, by
// number of plan views: on the wall clock and the GUI thread's CPU clock.
std::map<int, qint64> g_longestTurnNs;
std::map<int, qint64> g_longestTurnCpuNs;

// Counts the events the GUI thread delivers, timers left out: a turn that
// delivers none has nothing left to show, place or paint.
class EventCounter : public QObject
{
public:
    qint64 events = 0;

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() != QEvent::Timer)
            ++events;
        return false;
    }
};

EventCounter *g_events = nullptr;

// One turn of the event loop, with its length kept in the longest ones.
void timedTurn(qint64 *longestNs, qint64 *longestCpuNs)
{
    QElapsedTimer wall;
    wall.start();
    const qint64 cpu = threadCpuNanoseconds();
    QCoreApplication::processEvents();
    *longestCpuNs = std::max(*longestCpuNs, threadCpuNanoseconds() - cpu);
    *longestNs = std::max(*longestNs, wall.nsecsElapsed());
}

// Runs the event loop until a turn delivers no event: what was built has
// been shown, placed and painted.
void runUntilIdle(qint64 *longestNs, qint64 *longestCpuNs)
{
    for (;;) {
        const qint64 before = g_events->events;
        timedTurn(longestNs, longestCpuNs);
        if (g_events->events == before)
            return;
    }
}

std::string runName(const char *bench, int views)
{
    return std::string(bench) + "/" + std::to_string(views) + "/iterations:1";
}

// Keeps the GUI thread's CPU time of one timed iteration.
class CpuTimer
{
public:
    CpuTimer(const char *bench, int views)
        : m_name(runName(bench, views))
        , m_start(threadCpuNanoseconds())
    {
    }
    void stop() { g_cpuNs[m_name].push_back(double(threadCpuNanoseconds() - m_start)); }

private:
    std::string m_name;
    qint64 m_start;
};

double medianCpuNs(const std::string &name)
{
    std::vector<double> values = g_cpuNs[name];
    std::sort(values.begin(), values.end());
    return values.empty() ? -1 : values[values.size() / 2];
}

// A widget that knows when it has been painted.
class PaintProbe : public QWidget
{
public:
    using QWidget::QWidget;
    bool painted = false;

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter(this).fillRect(rect(), QColor(0xc6, 0xc8, 0xcb));
        painted = true;
    }
};

QString sizeFolder(int views)
{
    return QDir(g_home).filePath(QStringLiteral("views-%1").arg(views));
}

// The page reads the stores of the working folder of that size from now on.
bool useSize(int views)
{
    if (views == g_views)
        return true;
    SqlSplitDatabase::release();
    if (!QDir::setCurrent(sizeFolder(views)))
        return false;
    g_views = views;
    return CCommon::instance()->ReloadPlanViews();
}

// Makes the working folder of that size with count plan views in its stores,
// and the client's settings.
bool fillStore(int count)
{
    if (!QDir(g_home).mkpath(sizeFolder(count))
        || !QFile::copy(QDir(g_home).filePath(QStringLiteral("config.ini")),
                        QDir(sizeFolder(count)).filePath(QStringLiteral("config.ini"))))
        return false;
    SqlSplitDatabase::release();
    QDir::setCurrent(sizeFolder(count));
    g_views = 0;
    PlanViewDatabase store;
    store.openDatabase();
    store.createTables();
    bool ok = store.transaction();
    for (int id = 1; ok && id <= count; ++id) {
        PlanViewDBInfo view;
        view.planviewId = id;
        view.name = QStringLiteral("View Plan_%1").arg(id, 5, 10, QLatin1Char('0'));
        view.wndNum = id % 2 ? 9 : 16;
        view.switchValue = 0;
        view.cuspid = id % 2 ? 0 : 16;
        ok = store.addPlanView(view);
        ChannelBindDBInfo bind;
        bind.planViewId = id;
        bind.wndIndex = 1;
        bind.deviceId = 1;
        bind.waynum = 1;
        bind.playTime = 20;
        ok = ok && store.addChannelBind(bind);
    }
    ok = ok && store.commit();
    store.close();
    SqlSplitDatabase *splitStore = SqlSplitDatabase::instance();
    for (int id = 2; ok && id <= count; id += 2) {
        WndSplit split;
        split.page = SqlSplitDatabase::planViewPage(id);
        split.pid = 16;
        split.row = 4;
        split.col = 4;
        split.count = 13;
        for (int cell = 0; cell < 16; ++cell) {
            WndSplitDetail d;
            d.page = split.page;
            d.pid = 16;
            d.idx = cell;
            d.x1 = cell % 4;
            d.y1 = cell / 4;
            d.x2 = d.x1 + 1;
            d.y2 = d.y1 + 1;
            // The four middle cells make one window.
            const bool middle = (d.x1 == 1 || d.x1 == 2) && (d.y1 == 1 || d.y1 == 2);
            d.combine = middle ? 6 : cell + 1;
            split.cells << d;
        }
        ok = splitStore->saveSplits(split.page, {split});
    }
    SqlSplitDatabase::release();
    return ok && useSize(count);
}

// Shows the page and lets events run until the probe, placed where the first
// row of cards is, has been painted.
void showUntilPainted(QWidget *page, PaintProbe *probe)
{
    page->show();
    while (!probe->painted)
        QCoreApplication::processEvents();
}

QWidget *bareCard(QWidget *parent, const QString &name)
{
    auto *card = new QWidget(parent);
    card->setFixedSize(180, 190);
    auto *layout = new QVBoxLayout(card);
    layout->setContentsMargins(10, 10, 10, 10);
    layout->setSpacing(5);
    auto *label = new QLabel(name, card);
    label->setFixedSize(180, 25);
    layout->addWidget(label);
    layout->addWidget(new PaintProbe(card), 1);
    auto *row = new QHBoxLayout;
    row->addWidget(new QCheckBox(QStringLiteral("Enable"), card));
    row->addStretch();
    row->addWidget(new QPushButton(card));
    row->addWidget(new QPushButton(card));
    layout->addLayout(row);
    return card;
}

// The floor, in plain Qt: a scroll area over a plain widget of cards cards
// placed by hand in rows, as the page places them, built at once, shown and
// painted until the event loop is idle.
void bareFlow(benchmark::State &state, const char *bench, int views, int cards)
{
    constexpr int kLeft = 25;
    constexpr int kTop = 10;
    constexpr int kStep = 190;
    constexpr int kRow = 200;
    for (auto _ : state) {
        CpuTimer cpu(bench, views);
        auto page = std::make_unique<QWidget>();
        page->resize(1280, 800);
        auto *scroll = new QScrollArea(page.get());
        scroll->resize(page->size());
        scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        auto *flow = new QWidget;
        const int perRow = qMax(1, (page->width() - kLeft - 10) / kStep);
        auto *probe = new PaintProbe(flow);
        probe->setGeometry(kLeft, kTop, 180, 185);
        for (int id = 1; id <= cards; ++id) {
            QWidget *card = bareCard(flow, QStringLiteral("View Plan_%1").arg(id, 5, 10, QLatin1Char('0')));
            card->move(kLeft + id % perRow * kStep, kTop + id / perRow * kRow);
        }
        flow->resize(page->width(), kTop + (cards / perRow + 1) * kRow);
        scroll->setWidget(flow);
        showUntilPainted(page.get(), probe);
        qint64 longest = 0;
        qint64 longestCpu = 0;
        runUntilIdle(&longest, &longestCpu);
        cpu.stop();
        state.PauseTiming();
        page.reset();
        QCoreApplication::processEvents();
        state.ResumeTiming();
    }
}

void BM_BareFlowFirst(benchmark::State &state, int views)
{
    bareFlow(state, "BM_BareFlowFirst", views, g_firstCards[views]);
}

void BM_BareFlowAll(benchmark::State &state, int views)
{
    bareFlow(state, "BM_BareFlowAll", views, views);
}

// Opening the plan-view page: built from the cache, shown, the add card and
// the first row painted.
void BM_PlanViewCardsFirstShown(benchmark::State &state, int views)
{
    if (!useSize(views))
        state.SkipWithError("the stores of this size could not be opened");
    int cards = 0;
    for (auto _ : state) {
        CpuTimer cpu("BM_PlanViewCardsFirstShown", views);
        auto page = std::make_unique<PlanViewCardWidget>();
        page->resize(1280, 800);
        auto *probe = new PaintProbe(page->addCard());
        probe->setGeometry(0, 0, 4, 4);
        showUntilPainted(page.get(), probe);
        cpu.stop();
        state.PauseTiming();
        cards = page->cards().size();
        page.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCoreApplication::processEvents();
        state.ResumeTiming();
    }
    state.counters["cards at first paint"] = cards;
}

// Until every card exists and the page is idle again: the turns that show,
// place and paint the cards are counted in.
void BM_PlanViewCardsAll(benchmark::State &state, int views)
{
    if (!useSize(views))
        state.SkipWithError("the stores of this size could not be opened");
    qint64 longest = 0;
    qint64 longestCpu = 0;
    for (auto _ : state) {
        CpuTimer cpu("BM_PlanViewCardsAll", views);
        auto page = std::make_unique<PlanViewCardWidget>();
        page->resize(1280, 800);
        page->show();
        while (page->cards().size() < views || page->isBuilding())
            timedTurn(&longest, &longestCpu);
        runUntilIdle(&longest, &longestCpu);
        cpu.stop();
        state.PauseTiming();
        page.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCoreApplication::processEvents();
        state.ResumeTiming();
    }
    g_longestTurnNs[views] = std::max(g_longestTurnNs[views], longest);
    g_longestTurnCpuNs[views] = std::max(g_longestTurnCpuNs[views], longestCpu);
    state.counters["longest turn ms"] = double(longest) / 1e6;
    state.counters["longest turn CPU ms"] = double(longestCpu) / 1e6;
}

// The cards the page has built when it is first painted.
int firstCards()
{
    auto page = std::make_unique<PlanViewCardWidget>();
    page->resize(1280, 800);
    auto *probe = new PaintProbe(page->addCard());
    probe->setGeometry(0, 0, 4, 4);
    showUntilPainted(page.get(), probe);
    const int cards = page->cards().size();
    page.reset();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
    return cards;
}

void registerAt(int views)
{
    const std::string n = "/" + std::to_string(views);
    for (const auto &bench : {std::make_pair("BM_BareFlowFirst", BM_BareFlowFirst),
                              std::make_pair("BM_PlanViewCardsFirstShown", BM_PlanViewCardsFirstShown),
                              std::make_pair("BM_BareFlowAll", BM_BareFlowAll),
                              std::make_pair("BM_PlanViewCardsAll", BM_PlanViewCardsAll)})
        benchmark::RegisterBenchmark((bench.first + n).c_str(), bench.second, views)
            ->Unit(benchmark::kMillisecond)
            ->Iterations(1);
}

} // namespace

int main(int argc, char **argv)
{
    BenchApp<QApplication> app(argc, argv);
    EventCounter events;
    g_events = &events;
    qApp->installEventFilter(&events);
    g_home = QDir::currentPath();
    CCommon::instance()->SetLoginUser(QStringLiteral("admin"), 1, 0x3fff);
    const std::pair<int, int> sizes = BenchSummary::sizes("TAVREX_BENCH_VIEWS", 1000, 4000);

    // Five repetitions of every figure at both sizes, interleaved.
    BenchSummary summary(argc, argv, 5);
    for (const int views : {sizes.first, sizes.second}) {
        if (!fillStore(views)) {
            std::fprintf(stderr, "the plan views were not stored\n");
            return 1;
        }
        g_firstCards[views] = firstCards();
        registerAt(views);
    }
    benchmark::RunSpecifiedBenchmarks(&summary);
    for (const int views : {sizes.first, sizes.second}) {
        const std::string n = "/" + std::to_string(views) + "/iterations:1";
        const std::string at = std::to_string(views) + " plan views";
        const std::string first = "plain Qt page, " + std::to_string(g_firstCards[views]) + " cards";
        const std::string all = "plain Qt page, " + std::to_string(views) + " cards";
        summary.addRow("plan-view page, first cards shown, " + at, "BM_PlanViewCardsFirstShown" + n, first,
                       "BM_BareFlowFirst" + n);
        summary.addRow("plan-view page, all cards built, " + at, "BM_PlanViewCardsAll" + n, all,
                       "BM_BareFlowAll" + n);
        for (const char *bench : {"BM_BareFlowFirst", "BM_PlanViewCardsFirstShown", "BM_BareFlowAll",
                                  "BM_PlanViewCardsAll"}) {
            const std::string name = bench + n;
            summary.setMedian(name + " CPU", medianCpuNs(name), "CPU");
        }
        summary.addRow("plan-view page, first cards shown, " + at, "BM_PlanViewCardsFirstShown" + n + " CPU", first,
                       "BM_BareFlowFirst" + n + " CPU");
        summary.addRow("plan-view page, all cards built, " + at, "BM_PlanViewCardsAll" + n + " CPU", all,
                       "BM_BareFlowAll" + n + " CPU");
    }
    const std::string small = "/" + std::to_string(sizes.first) + "/iterations:1";
    const std::string large = "/" + std::to_string(sizes.second) + "/iterations:1";
    summary.addGrowthRow("plan-view page, all cards built", "BM_PlanViewCardsAll" + small,
                         "BM_PlanViewCardsAll" + large, sizes.first, sizes.second);
    summary.addGrowthRow("plain Qt page, all cards", "BM_BareFlowAll" + small, "BM_BareFlowAll" + large, sizes.first,
                         sizes.second);
    summary.addGrowthRow("plan-view page, first cards shown", "BM_PlanViewCardsFirstShown" + small,
                         "BM_PlanViewCardsFirstShown" + large, sizes.first, sizes.second, 1.0);
    summary.addGrowthRow("plan-view page, all cards built (CPU)", "BM_PlanViewCardsAll" + small + " CPU",
                         "BM_PlanViewCardsAll" + large + " CPU", sizes.first, sizes.second);
    summary.addGrowthRow("plain Qt page, all cards (CPU)", "BM_BareFlowAll" + small + " CPU",
                         "BM_BareFlowAll" + large + " CPU", sizes.first, sizes.second);
    summary.printSummary("The plan-view page over stored plan views, repetitions of both sizes interleaved");

    // The goal is read on the GUI thread's CPU clock, which a loaded machine
    // does not stretch; the wall clock is told beside it.
    const std::string smallAll = "BM_PlanViewCardsAll" + small;
    const std::string largeAll = "BM_PlanViewCardsAll" + large;
    const double smallCpu = medianCpuNs(smallAll);
    const double largeCpu = medianCpuNs(largeAll);
    if (smallCpu > 0 && largeCpu > 0) {
        const double growth = largeCpu / smallCpu;
        std::printf("all cards built, %d / %d plan views, GUI thread's CPU (the goal's clock): %.2fx, wall %.2fx "
                    "(goal: 4.5x in the median of five runs of the program, 5x in each: %s in this run)\n",
                    sizes.second, sizes.first, growth, summary.medianNs(largeAll) / summary.medianNs(smallAll),
                    growth <= 5.0 ? "within 5x" : "over 5x");
        for (const std::string &name : {smallAll, largeAll}) {
            const auto range = std::minmax_element(g_cpuNs[name].cbegin(), g_cpuNs[name].cend());
            std::printf("%s, GUI thread's CPU, the repetitions from %s to %s\n", name.c_str(),
                        BenchSummary::format(*range.first).c_str(), BenchSummary::format(*range.second).c_str());
        }
    }

    for (const int views : {sizes.first, sizes.second}) {
        const bool held = g_longestTurnNs[views] <= 100000000;
        std::printf("longest turn of the event loop while the page built %d plan views: %.1f ms wall, %.1f ms "
                    "GUI thread's CPU (goal: none over 100 ms: %s)\n",
                    views, double(g_longestTurnNs[views]) / 1e6, double(g_longestTurnCpuNs[views]) / 1e6,
                    held ? "held" : "missed");
    }

    qApp->removeEventFilter(&events);
    g_events = nullptr;
    SqlSplitDatabase::release();
    QDir::setCurrent(g_home);
    CCommon::release();
    benchmark::Shutdown();
    return 0;
}
