// Every page of the client opened for the first time, as its home-page tile
// or title-bar button opens it, in a logged-in main window over a small and a
// large installation of devices of 64 channels (TAVREX_BENCH_DEVICES="16,4000"
// by default): the longest stall of the GUI thread from the click until the
// page has settled (its deferred building included), page by page, and the
// ratio between the two installations. Steps inside a page (the event-plan
// wizard, the plan-view editor, the sub-station wizard's channel step, the
// group dialog) are timed alone, once their page has settled. Each page is
// opened first in a process of its own (the program starts itself), so that
// no page finds the caches another one warmed; three times per installation,
// and the medians are shown. Each stall is given on the wall clock and as the
// GUI thread's CPU time, which a loaded machine does not stretch. Goal: no
// page above 2x its small-installation figure nor above 200 ms.
// TAVREX_BENCH_PAGES="e-map,playback" measures only the pages named; each
// child also writes its page's opening and settling on the monotonic clock
// to stderr, so that a profile (perf record -k CLOCK_MONOTONIC) can be cut to
// it.

#include "BenchApp.h"
#include "BenchDevices.h"
#include "BenchMainWindow.h"
#include "BenchSummary.h"
#include "CCommon.h"
#include "GroupSetWidget.h"
#include "GroupView.h"
#include "MainWindow.h"
#include "PlanConfigWidget.h"
#include "ProcessEnd.h"
#include "ResourceManege.h"
#include "SlaveSet.h"
#include "SlaveUi.h"
#include "StallProbe.h"
#include "TabWidget.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QProcess>
#include <QProcessEnvironment>
#include <QPushButton>
#include <QTimer>
#include <QtWebEngine/qtwebengineglobal.h>

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <map>
#include <vector>

namespace {

constexpr int kChannels = 64;
constexpr int kRuns = 3;
// After the click, events run this long so that a page's deferred building counts.
constexpr int kSettleMs = 1500;
const char kChildVariable[] = "TAVREX_BENCH_FIRSTOPENING_DEVICES";
const char kChildPageVariable[] = "TAVREX_BENCH_FIRSTOPENING_PAGE";
const std::string kCpu = " (CPU)";

using Slot = void (MainWindow::*)();
using Step = void (*)(MainWindow *);

// A page, or a step inside one: opened by open, or by then after open's page
// (and prepare, when given) has settled; the figure is then that of then alone.
struct Page
{
    const char *name;
    Slot open;
    Step then = nullptr;
    Step prepare = nullptr;
};

void runEvents(int ms)
{
    QElapsedTimer clock;
    clock.start();
    while (clock.elapsed() < ms)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
}

void openPlanWizard(MainWindow *window)
{
    window->planConfigPage()->addNewPlanSlot();
}

void openPlanViewEditor(MainWindow *window)
{
    window->planConfigPage()->addNewPlanViewSlot();
}

// As the operator adds a sub-station: the wizard, then its channel step. A
// new sub-station's Next waits for a test login, which the wizard's own slot
// does not.
void openSubStationChannelStep(MainWindow *window)
{
    window->slavePage()->addButton()->click();
    for (QWidget *top : QApplication::topLevelWidgets()) {
        if (auto *wizard = qobject_cast<SlaveSet *>(top); wizard && wizard->isVisible()) {
            wizard->onNextClicked();
            return;
        }
    }
    std::fprintf(stderr, "no sub-station wizard opened\n");
}

void showGroupTab(MainWindow *window)
{
    window->resourcePage()->tabs()->setCurrentIndex(ResourceManege::GroupTab);
}

// The group tab's add button runs the editor modally: it settles and is
// closed from inside its own loop.
void openGroupDialog(MainWindow *window)
{
    auto *groups = window->resourcePage()->findChild<GroupView *>();
    if (!groups) {
        std::fprintf(stderr, "no group tab\n");
        return;
    }
    QTimer::singleShot(0, groups, [groups] {
        runEvents(kSettleMs);
        groups->editor()->reject();
    });
    groups->findChild<QPushButton *>(QStringLiteral("addGroup"))->click();
}

const Page kPages[] = {
    {"live view 1", &MainWindow::showReal1},
    {"playback", &MainWindow::showPlayback},
    {"event centre", &MainWindow::showEventCenter},
    {"event handling", &MainWindow::showEventDeal},
    {"e-map", &MainWindow::showEmap},
    {"resources", &MainWindow::showResourceManage},
    {"plan configuration", &MainWindow::showPlanConfig},
    {"user management", &MainWindow::showUserManageDlg},
    {"system setup", &MainWindow::showBasicSetupDlg},
    {"visitors", &MainWindow::showVistorDlgSlot},
    {"profile", &MainWindow::showProfileDlgSlot},
    {"face match", &MainWindow::onSlotShowRealtimeVerifyDialog},
    {"face search", &MainWindow::onSlotShowSearchVerifyDialog},
    {"gate guard", &MainWindow::onSlotShowGateGuardDialog},
    {"sub-stations", &MainWindow::showSlaveSetup},
    {"version", &MainWindow::showVersionSetupDlg},
    {"event-plan wizard", &MainWindow::showPlanConfig, &openPlanWizard},
    {"plan-view editor", &MainWindow::showPlanConfig, &openPlanViewEditor},
    {"sub-station channel step", &MainWindow::showSlaveSetup, &openSubStationChannelStep},
    {"group dialog", &MainWindow::showResourceManage, &openGroupDialog, &showGroupTab},
};


double monotonicSeconds()
{
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return double(now.tv_sec) + double(now.tv_nsec) / 1e9;
}

// One process: the main window over devices, one page opened; prints
// "page<TAB>nanoseconds".
int runChild(int argc, char **argv, int devices, const QByteArray &pageName)
{
    // As the client starts: the web engine before the application, then the
    // theme and the style sheet.
    QtWebEngine::initialize();
    BenchApp<QApplication> app(argc, argv);
    int held = 0;
    if (!growDeviceStore(held, devices, kChannels)) {
        std::fprintf(stderr, "could not fill db_device.db\n");
        return 1;
    }
    QTimer dismiss;
    MainWindow *window = showLoggedInMainWindow(dismiss);
    runEvents(3000);
    for (const Page &page : kPages) {
        if (pageName != page.name)
            continue;
        if (page.then) {
            (window->*page.open)();
            runEvents(kSettleMs);
            if (page.prepare) {
                page.prepare(window);
                runEvents(kSettleMs);
            }
        }
        StallProbe probe;
        const double opened = monotonicSeconds();
        probe.start();
        if (page.then)
            page.then(window);
        else
            (window->*page.open)();
        runEvents(kSettleMs);
        std::fprintf(stderr, "%s: opened at %.6f, settled at %.6f (monotonic)\n", page.name, opened,
                     monotonicSeconds());
        const qint64 wall = probe.stop();
        std::printf("%s\t%lld\t%lld\n", page.name, static_cast<long long>(wall),
                    static_cast<long long>(probe.longestCpu()));
        window->showHome();
        runEvents(300);
    }
    std::fflush(stdout);
    MainWindow::setMainWindow(nullptr);
    delete window;
    return 0;
}

// The stalls of a page opened in a child over devices, on the wall clock
// under its name and on the CPU clock under its name with kCpu; empty when it
// failed.
std::map<std::string, double> childRun(const char *program, int devices, const char *page)
{
    QProcess child;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QLatin1String(kChildVariable), QString::number(devices));
    env.insert(QLatin1String(kChildPageVariable), QString::fromUtf8(page));
    child.setProcessEnvironment(env);
    child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    child.start(QString::fromLocal8Bit(program), QStringList());
    std::map<std::string, double> out;
    constexpr int kWaitMs = 600000;
    const std::string failure = processFailure(child, child.waitForFinished(kWaitMs), kWaitMs);
    if (!failure.empty()) {
        std::fprintf(stderr, "the child opening %s over %d devices %s\n", page, devices, failure.c_str());
        return out;
    }
    for (const QByteArray &line : child.readAllStandardOutput().split('\n')) {
        const QList<QByteArray> fields = line.split('\t');
        if (fields.size() == 3) {
            out[fields.at(0).toStdString()] = fields.at(1).toDouble();
            out[fields.at(0).toStdString() + kCpu] = fields.at(2).toDouble();
        }
    }
    return out;
}

} // namespace

int main(int argc, char **argv)
{
    const int childDevices = qEnvironmentVariableIntValue(kChildVariable);
    if (childDevices > 0)
        return runChild(argc, argv, childDevices, qgetenv(kChildPageVariable));

    QCoreApplication app(argc, argv);
    const std::pair<int, int> sizes = BenchSummary::sizes("TAVREX_BENCH_DEVICES", 16, 4000);
    BenchSummary summary;
    std::map<std::string, std::vector<double>> stalls[2];
    // TAVREX_BENCH_PAGES names the pages to measure, comma-separated; every
    // page when unset.
    const QList<QByteArray> only = qgetenv("TAVREX_BENCH_PAGES").split(',');
    const bool chosen = only != QList<QByteArray>{QByteArray()};
    for (const Page &page : kPages) {
        if (chosen && !only.contains(page.name))
            continue;
        for (int run = 0; run < kRuns; ++run) {
            for (int s = 0; s < 2; ++s) {
                const int devices = s == 0 ? sizes.first : sizes.second;
                const std::map<std::string, double> got = childRun(argv[0], devices, page.name);
                if (got.empty()) {
                    std::fprintf(stderr, "the run of %s over %d devices failed\n", page.name, devices);
                    return 1;
                }
                for (const auto &stall : got)
                    stalls[s][stall.first].push_back(stall.second);
            }
        }
    }
    const std::string small = " at " + std::to_string(sizes.first);
    const std::string large = " at " + std::to_string(sizes.second);
    const std::pair<std::string, const char *> clocks[] = {{std::string(), "wall"}, {kCpu, "CPU"}};
    for (const Page &page : kPages) {
        if (stalls[0][page.name].empty())
            continue;
        for (const auto &clock : clocks) {
            const std::string name = page.name + clock.first;
            summary.setMedian(name + small, BenchSummary::medianOf(stalls[0][name]), clock.second);
            summary.setMedian(name + large, BenchSummary::medianOf(stalls[1][name]), clock.second);
            summary.addRow(std::string(page.name) + ", " + std::to_string(sizes.second) + " x 64", name + large,
                           "the same, " + std::to_string(sizes.first) + " x 64", name + small);
        }
    }
    summary.printSummary("Longest GUI stall of each page's first opening, on the wall clock and in the GUI "
                         "thread's CPU time");
    for (const Page &page : kPages) {
        if (stalls[0][page.name].empty())
            continue;
        for (const auto &clock : clocks) {
            const std::string name = page.name + clock.first;
            const double a = summary.medianNs(name + small);
            const double b = summary.medianNs(name + large);
            if (b > 2 * a || b > 200e6)
                std::printf("over the goal: %s (%s, %s, %.2fx)\n", page.name, clock.second,
                            BenchSummary::format(b).c_str(), b / a);
        }
    }
    return 0;
}
