// The plan-view page of the plan configuration window over stored plan views
// (every other one with a custom split of its own): the time from building
// the page until its first cards are on screen; the time until every card
// exists and the page is idle again, the turns that show, place and paint the
// cards included; and scrolling from the first card to the last, a screen at
// a time, each screen shown and painted before the next (the page shows only
// the cards near the view: the others are shown as the operator scrolls).
// The floor is what a strong engineer would write for as many cards: a
// QListView in icon mode over a list model of the plan views' names, each
// card (a name, a picture area, a check box and two buttons) painted by a
// delegate, so that only the cards on screen cost anything; timed the same
// three ways. Both at two numbers of plan views
// (TAVREX_BENCH_VIEWS="1000,4000" by default), with their growth factor, and
// the longest turn of the event loop while the page builds and while it
// scrolls (goal: none over 100 ms).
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
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QListView>
#include <QPainter>
#include <QScrollArea>
#include <QScrollBar>
#include <QStringListModel>
#include <QStyle>
#include <QStyleOptionButton>
#include <QStyledItemDelegate>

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

// The CPU time of each timed iteration, by benchmark name.
std::map<std::string, std::vector<double>> g_cpuNs;
// The longest turn of the event loop while the page built all its cards, by
// number of plan views: on the wall clock and the GUI thread's CPU clock.
std::map<int, qint64> g_longestTurnNs;
std::map<int, qint64> g_longestTurnCpuNs;
// The longest screen of a scroll through all cards, by number of plan views.
std::map<int, qint64> g_longestScrollNs;
std::map<int, qint64> g_longestScrollCpuNs;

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

// A card as the page's cards look, painted: its name, its picture area, an
// "Enable" check box and two buttons, in a card's size.
class CardDelegate : public QStyledItemDelegate
{
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        const QRect card(option.rect.topLeft() + QPoint(5, 5), QSize(180, 190));
        painter->fillRect(card, Qt::white);
        painter->setPen(QColor(0xc6, 0xc8, 0xcb));
        painter->drawRect(card.adjusted(0, 0, -1, -1));
        painter->setPen(option.palette.color(QPalette::Text));
        painter->drawText(QRect(card.left() + 10, card.top() + 10, 160, 25), Qt::AlignLeft | Qt::AlignVCenter,
                          index.data().toString());
        painter->fillRect(QRect(card.left() + 10, card.top() + 40, 160, 110), QColor(0xc6, 0xc8, 0xcb));
        QWidget *view = const_cast<QWidget *>(option.widget);
        QStyle *style = view ? view->style() : QApplication::style();
        QStyleOptionButton check;
        check.rect = QRect(card.left() + 10, card.top() + 155, 80, 25);
        check.text = QStringLiteral("Enable");
        check.state = QStyle::State_Enabled | QStyle::State_On;
        check.palette = option.palette;
        check.fontMetrics = option.fontMetrics;
        style->drawControl(QStyle::CE_CheckBox, &check, painter, view);
        for (int button = 0; button < 2; ++button) {
            QStyleOptionButton push;
            push.rect = QRect(card.left() + 110 + button * 32, card.top() + 155, 28, 25);
            push.state = QStyle::State_Enabled | QStyle::State_Raised;
            push.palette = option.palette;
            push.fontMetrics = option.fontMetrics;
            style->drawControl(QStyle::CE_PushButton, &push, painter, view);
        }
    }

    QSize sizeHint(const QStyleOptionViewItem &, const QModelIndex &) const override { return QSize(190, 200); }
};

// The floor: the plan views' names in a list model, shown by a QListView in
// icon mode in rows as the page places its cards.
struct ListPage
{
    QStringListModel model;
    CardDelegate delegate;
    QListView view;

    explicit ListPage(int cards)
    {
        QStringList names;
        names.reserve(cards);
        for (int id = 1; id <= cards; ++id)
            names << QStringLiteral("View Plan_%1").arg(id, 5, 10, QLatin1Char('0'));
        model.setStringList(names);
        view.setViewMode(QListView::IconMode);
        view.setFlow(QListView::LeftToRight);
        view.setWrapping(true);
        view.setResizeMode(QListView::Adjust);
        view.setMovement(QListView::Static);
        view.setUniformItemSizes(true);
        view.setGridSize(QSize(190, 200));
        view.setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        view.setItemDelegate(&delegate);
        view.setModel(&model);
        view.resize(1280, 800);
    }
};

// Knows when a widget has been painted.
class PaintSeen : public QObject
{
public:
    bool painted = false;

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::Paint)
            painted = true;
        return false;
    }
};

// The floor until its first cards are painted, and, with untilIdle, until
// the event loop is idle again.
void listFloor(benchmark::State &state, const char *bench, int views, bool untilIdle)
{
    for (auto _ : state) {
        CpuTimer cpu(bench, views);
        auto page = std::make_unique<ListPage>(views);
        PaintSeen seen;
        page->view.viewport()->installEventFilter(&seen);
        page->view.show();
        while (!seen.painted)
            QCoreApplication::processEvents();
        if (untilIdle) {
            qint64 longest = 0;
            qint64 longestCpu = 0;
            runUntilIdle(&longest, &longestCpu);
        }
        cpu.stop();
        state.PauseTiming();
        page.reset();
        QCoreApplication::processEvents();
        state.ResumeTiming();
    }
}

void BM_ListViewFirst(benchmark::State &state, int views)
{
    listFloor(state, "BM_ListViewFirst", views, false);
}

void BM_ListViewAll(benchmark::State &state, int views)
{
    listFloor(state, "BM_ListViewAll", views, true);
}

// From the first card to the last a screen at a time, each screen shown and
// painted (the loop idle) before the next; the longest screen is kept.
void scrollThrough(QScrollBar *bar, int screen, qint64 *longestNs, qint64 *longestCpuNs)
{
    while (bar->value() < bar->maximum()) {
        QElapsedTimer wall;
        wall.start();
        const qint64 cpu = threadCpuNanoseconds();
        bar->setValue(qMin(bar->maximum(), bar->value() + screen));
        qint64 turn = 0;
        qint64 turnCpu = 0;
        runUntilIdle(&turn, &turnCpu);
        *longestCpuNs = std::max(*longestCpuNs, threadCpuNanoseconds() - cpu);
        *longestNs = std::max(*longestNs, wall.nsecsElapsed());
    }
}

void keepLongestScroll(benchmark::State &state, int views, qint64 longest, qint64 longestCpu)
{
    g_longestScrollNs[views] = std::max(g_longestScrollNs[views], longest);
    g_longestScrollCpuNs[views] = std::max(g_longestScrollCpuNs[views], longestCpu);
    state.counters["longest screen ms"] = double(longest) / 1e6;
}

void BM_ListViewScroll(benchmark::State &state, int views)
{
    qint64 longest = 0;
    qint64 longestCpu = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto page = std::make_unique<ListPage>(views);
        page->view.show();
        qint64 ignored = 0;
        qint64 ignoredCpu = 0;
        runUntilIdle(&ignored, &ignoredCpu);
        state.ResumeTiming();
        CpuTimer cpu("BM_ListViewScroll", views);
        scrollThrough(page->view.verticalScrollBar(), page->view.viewport()->height(), &longest, &longestCpu);
        cpu.stop();
        state.PauseTiming();
        page.reset();
        QCoreApplication::processEvents();
        state.ResumeTiming();
    }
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

// The page built whole and idle, then scrolled from the first card to the
// last: the cards kept hidden are shown as they come near the view.
void BM_PlanViewCardsScroll(benchmark::State &state, int views)
{
    if (!useSize(views))
        state.SkipWithError("the stores of this size could not be opened");
    qint64 longest = 0;
    qint64 longestCpu = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto page = std::make_unique<PlanViewCardWidget>();
        page->resize(1280, 800);
        page->show();
        qint64 ignored = 0;
        qint64 ignoredCpu = 0;
        while (page->cards().size() < views || page->isBuilding())
            timedTurn(&ignored, &ignoredCpu);
        runUntilIdle(&ignored, &ignoredCpu);
        state.ResumeTiming();
        CpuTimer cpu("BM_PlanViewCardsScroll", views);
        QScrollArea *area = page->scrollArea();
        scrollThrough(area->verticalScrollBar(), area->viewport()->height(), &longest, &longestCpu);
        cpu.stop();
        state.PauseTiming();
        if (page->shownCardCount() == 0)
            state.SkipWithError("no card was shown at the end of the page");
        page.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCoreApplication::processEvents();
        state.ResumeTiming();
    }
    keepLongestScroll(state, views, longest, longestCpu);
}

void registerAt(int views)
{
    const std::string n = "/" + std::to_string(views);
    for (const auto &bench : {std::make_pair("BM_ListViewFirst", BM_ListViewFirst),
                              std::make_pair("BM_PlanViewCardsFirstShown", BM_PlanViewCardsFirstShown),
                              std::make_pair("BM_ListViewAll", BM_ListViewAll),
                              std::make_pair("BM_PlanViewCardsAll", BM_PlanViewCardsAll),
                              std::make_pair("BM_ListViewScroll", BM_ListViewScroll),
                              std::make_pair("BM_PlanViewCardsScroll", BM_PlanViewCardsScroll)})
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
        registerAt(views);
    }
    benchmark::RunSpecifiedBenchmarks(&summary);
    const char *const figures[][3] = {
        {"first cards shown", "BM_PlanViewCardsFirstShown", "BM_ListViewFirst"},
        {"all cards built", "BM_PlanViewCardsAll", "BM_ListViewAll"},
        {"scrolled through all cards", "BM_PlanViewCardsScroll", "BM_ListViewScroll"},
    };
    for (const int views : {sizes.first, sizes.second}) {
        const std::string n = "/" + std::to_string(views) + "/iterations:1";
        const std::string at = ", " + std::to_string(views) + " plan views";
        const std::string floor = "QListView, " + std::to_string(views) + " cards";
        for (const auto &figure : figures) {
            for (const char *bench : {figure[1], figure[2]})
                summary.setMedian(bench + n + " CPU", medianCpuNs(bench + n), "CPU");
            summary.addRow(std::string("plan-view page, ") + figure[0] + at, figure[1] + n, floor, figure[2] + n);
            summary.addRow(std::string("plan-view page, ") + figure[0] + at, figure[1] + n + " CPU", floor,
                           figure[2] + n + " CPU");
        }
    }
    const std::string small = "/" + std::to_string(sizes.first) + "/iterations:1";
    const std::string large = "/" + std::to_string(sizes.second) + "/iterations:1";
    summary.addGrowthRow("plan-view page, all cards built", "BM_PlanViewCardsAll" + small,
                         "BM_PlanViewCardsAll" + large, sizes.first, sizes.second);
    summary.addGrowthRow("plan-view page, first cards shown", "BM_PlanViewCardsFirstShown" + small,
                         "BM_PlanViewCardsFirstShown" + large, sizes.first, sizes.second, 1.0);
    for (const auto &figure : figures) {
        for (const char *bench : {figure[1], figure[2]}) {
            summary.addGrowthRow(std::string(bench == figure[1] ? "plan-view page, " : "QListView, ") + figure[0] +
                                     " (CPU)",
                                 bench + small + " CPU", bench + large + " CPU", sizes.first, sizes.second,
                                 figure[1] == std::string("BM_PlanViewCardsFirstShown") ? 1.0 : 0.0);
        }
    }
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
        const bool smooth = g_longestScrollNs[views] <= 100000000;
        std::printf("longest screen of the scroll through %d plan views, shown and painted: %.1f ms wall, %.1f ms "
                    "GUI thread's CPU (goal: none over 100 ms: %s)\n",
                    views, double(g_longestScrollNs[views]) / 1e6, double(g_longestScrollCpuNs[views]) / 1e6,
                    smooth ? "held" : "missed");
    }

    qApp->removeEventFilter(&events);
    g_events = nullptr;
    SqlSplitDatabase::release();
    QDir::setCurrent(g_home);
    CCommon::release();
    benchmark::Shutdown();
    return 0;
}
