// The video grid playing a whole channel group: a 64-channel group dropped on
// an empty 64-window grid until every window shows playing, against the
// stand-in module's own answer time for the same 64 live requests into the
// same windows, measured in the same run; and the memory a 64-window grid
// takes.

#include "CCommon.h"
#include "CDevManager.h"
#include "DEVICENOTICE.h"
#include "DragText.h"
#include "Kavo_Proto_t.h"
#include "LiveScreenManager.h"
#include "LogicMdlCode.h"
#include "LogicMdlTestControl.h"
#include "BenchApp.h"
#include "BenchSummary.h"
#include "RealTimeScreen.h"
#include "SingleScreen.h"
#include "TreeNodeData.h"

#include <QApplication>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QElapsedTimer>
#include <QFile>
#include <QMimeData>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <numeric>
#include <vector>

namespace {

constexpr int kWindows = 64;
constexpr int kRecorder = 21;
constexpr int kGroup = 5;
constexpr int kTimeoutMs = 30000;

const char kInstallation[] = R"({"devices": [
    {"name": "Hall recorder", "kind": "encoder", "address": "127.0.0.2", "port": 8000,
     "user": "admin", "password": "admin123", "serial": "SIM-NVR-0064", "channels": 64}]})";

RealTimeScreen *g_grid = nullptr;
// Plain native windows of the grid's surface size, for the module alone.
QList<QWidget *> g_plainWindows;

void pump()
{
    CCommon::instance()->ProcessNotice();
    QCoreApplication::processEvents();
}

template <typename F>
bool pumpUntil(F done)
{
    QElapsedTimer timer;
    timer.start();
    while (!done()) {
        if (timer.elapsed() > kTimeoutMs)
            return false;
        pump();
    }
    return true;
}

int playingWindows(RealTimeScreen *grid)
{
    int playing = 0;
    for (SingleScreen *w : grid->windows())
        playing += w->getPlayState() == SingleScreen::Playing ? 1 : 0;
    return playing;
}

int playingWindows()
{
    return playingWindows(g_grid);
}

// The test pictures the module has painted into these windows since their
// streams started.
int paintedFrames(const QList<int> &handles)
{
    int frames = 0;
    for (int hWnd : handles)
        frames += std::max(0, LogicMdlTest::paintedFrames(hWnd));
    return frames;
}

std::vector<double> g_moduleFrames;
std::vector<double> g_dropFrames;

bool pumpFor(int ms)
{
    QElapsedTimer timer;
    timer.start();
    return pumpUntil([&] { return timer.elapsed() >= ms; });
}

bool stopAll()
{
    LogicMdlTest::clearDeliveryLog();
    g_grid->closeAllVideoSlot();
    const int stops = LogicMdlTest::commandLog(LM_REALPLAY_STOP).size();
    LogicMdlTest::clearCommandLog();
    const bool ok = LogicMdlTest::waitForDeliveries(stops, kTimeoutMs, LM_REALPLAY_STOP);
    pumpFor(20);
    LogicMdlTest::clearDeliveryLog();
    return ok && playingWindows() == 0;
}

void sendToPlainWindows(int code, int flag)
{
    for (int n = 0; n < kWindows; ++n) {
        Kavo_Proto_t rec;
        ClearKavoProto(rec);
        rec.nCode = code;
        rec.nArg1 = 1;
        rec.nArg2 = n;
        rec.nArg4 = int(g_plainWindows.at(n)->winId());
        std::strcpy(rec.szText1, "21");
        CCommon::instance()->SendCommand(rec, flag);
    }
}

// The module alone: 64 live requests straight through the core's sender into
// 64 plain native windows, until the core has turned every answer into its
// notice; the module paints the windows meanwhile, as it does the grid's.
void BM_ModuleAnswers64(benchmark::State &state)
{
    int answered = 0;
    QObject context;
    QObject::connect(CCommon::instance(), &CCommon::signalDeviceNotice, &context, [&](void *p) {
        if (static_cast<DEVICENOTICE *>(p)->nKind == LM_REALPLAY_START)
            ++answered;
    });
    for (auto _ : state) {
        state.PauseTiming();
        answered = 0;
        state.ResumeTiming();
        sendToPlainWindows(LM_REALPLAY_START, 0);
        if (!pumpUntil([&] { return answered == kWindows; }))
            state.SkipWithError("the module did not answer");
        state.PauseTiming();
        QList<int> handles;
        for (QWidget *w : qAsConst(g_plainWindows))
            handles << int(w->winId());
        g_moduleFrames.push_back(paintedFrames(handles));
        LogicMdlTest::clearDeliveryLog();
        sendToPlainWindows(LM_REALPLAY_STOP, 1);
        if (!LogicMdlTest::waitForDeliveries(kWindows, kTimeoutMs, LM_REALPLAY_STOP))
            state.SkipWithError("the module did not answer the stops");
        pumpFor(20);
        LogicMdlTest::clearCommandLog();
        state.ResumeTiming();
    }
}

// The operator's drop of the 64-channel group on the grid's first window.
void dropGroup(RealTimeScreen *grid)
{
    TreeNodeData node;
    node.nType = 0;
    node.nGroupId = kGroup;
    const QByteArray text = DragText::deviceText(node);
    SingleScreen *first = grid->getSingleScreen(1);
    QMimeData mime;
    mime.setData(DragText::deviceMimeType(), text);
    const QPoint at = first->rect().center();
    QDragEnterEvent enter(at, Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(first, &enter);
    QDropEvent drop(at, Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(first, &drop);
}

// The operator's drop: parse, read the group, choose windows and streams,
// send, and mark every window playing on its answer.
// Where a drop's time goes, each iteration: the drop handler until it has
// sent every start, then until the core has turned the module's 64th answer
// into its notice, then until the last window shows playing.
std::vector<double> g_dropMs;
std::vector<double> g_answeredMs;
std::vector<double> g_playingMs;

// Means, so that the parts add up to the benchmark's own per-drop time.
double mean(const std::vector<double> &v)
{
    return v.empty() ? -1 : std::accumulate(v.begin(), v.end(), 0.0) / double(v.size());
}

void BM_GroupDropUntilAllPlay(benchmark::State &state)
{
    int answered = 0;
    double answeredAtMs = 0;
    QElapsedTimer clock;
    QObject context;
    QObject::connect(CCommon::instance(), &CCommon::signalDeviceNotice, &context, [&](void *p) {
        if (static_cast<DEVICENOTICE *>(p)->nKind == LM_REALPLAY_START && ++answered == kWindows)
            answeredAtMs = double(clock.nsecsElapsed()) / 1e6;
    });
    for (auto _ : state) {
        answered = 0;
        answeredAtMs = 0;
        clock.start();
        dropGroup(g_grid);
        const double droppedMs = double(clock.nsecsElapsed()) / 1e6;
        if (!pumpUntil([] { return playingWindows() == kWindows; }))
            state.SkipWithError("not every window plays");
        const double playingMs = double(clock.nsecsElapsed()) / 1e6;
        state.PauseTiming();
        QList<int> handles;
        for (SingleScreen *w : g_grid->windows())
            handles << w->getWinId();
        g_dropFrames.push_back(paintedFrames(handles));
        g_dropMs.push_back(droppedMs);
        g_answeredMs.push_back(answeredAtMs - droppedMs);
        g_playingMs.push_back(playingMs - answeredAtMs);
        if (!stopAll())
            state.SkipWithError("the windows did not stop");
        state.ResumeTiming();
    }
}

long statusKb(const char *field)
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray &line : status.readAll().split('\n')) {
        if (line.startsWith(field))
            return line.mid(int(std::strlen(field))).trimmed().split(' ').value(0).toLong();
    }
    return -1;
}

std::vector<double> g_playingMb;

// What a second 64-window grid adds to the process once all its windows
// play (after a second of pictures), and the process's peak.
void BM_Grid64Memory(benchmark::State &state)
{
    long grownKb = 0;
    for (auto _ : state) {
        const long before = statusKb("VmRSS:");
        QWidget host;
        host.resize(1280, 960);
        auto *grid = new RealTimeScreen(&host);
        grid->resize(host.size());
        grid->setScreenNum(kWindows);
        host.show();
        pumpFor(50);
        dropGroup(grid);
        if (!pumpUntil([grid] { return playingWindows(grid) == kWindows; }))
            state.SkipWithError("not every window plays");
        pumpFor(1000);
        grownKb = statusKb("VmRSS:") - before;
        g_playingMb.push_back(double(grownKb) / 1024.0);
        LogicMdlTest::clearDeliveryLog();
        grid->closeAllVideoSlot();
        const int stops = LogicMdlTest::commandLog(LM_REALPLAY_STOP).size();
        LogicMdlTest::clearCommandLog();
        if (!LogicMdlTest::waitForDeliveries(stops, kTimeoutMs, LM_REALPLAY_STOP))
            state.SkipWithError("the windows did not stop");
        pumpFor(20);
        LogicMdlTest::clearDeliveryLog();
    }
    state.counters["grid_playing_rss_kb"] = double(grownKb);
    state.counters["peak_rss_kb"] = double(statusKb("VmHWM:"));
}

bool setUp()
{
    QFile file(QStringLiteral("logicmdl.json"));
    if (!file.open(QIODevice::WriteOnly) || file.write(kInstallation) < 0)
        return false;
    file.close();
    LogicMdlTest::setAutoAlarmInterval(0);
    CCommon *common = CCommon::instance();
    bool loggedIn = false;
    QObject context;
    QObject::connect(common, &CCommon::signalDeviceNotice, &context, [&](void *p) {
        const auto *n = static_cast<DEVICENOTICE *>(p);
        if (n->nKind == LM_DEVICE_LOGIN && n->nResult == 1)
            loggedIn = true;
    });
    DeviceDBInfo recorder;
    recorder.deviceId = kRecorder;
    recorder.ip = QStringLiteral("127.0.0.2");
    recorder.port = 8000;
    recorder.user = QStringLiteral("admin");
    recorder.passwd = QStringLiteral("admin123");
    recorder.addingMode = 1;
    recorder.manufactory = 1;
    recorder.devclass = 1;
    recorder.videoInNum = kWindows;
    common->LoginDevice(recorder, true);
    if (!pumpUntil([&] { return loggedIn; }))
        return false;

    GroupDBInfo group;
    group.groupId = kGroup;
    group.name = QStringLiteral("Hall");
    group.channelMap.insert(kRecorder, CDevManager::BuildChannelList(recorder, kGroup));
    CDevManager::setLogoutGraceMs(0);
    CDevManager::instance()->AddGroup(group);
    return true;
}

} // namespace

// Memory first, before the notices of the timed rounds (which the core keeps
// for 30 s) raise the process's peak.
BENCHMARK(BM_Grid64Memory)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_ModuleAnswers64)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_GroupDropUntilAllPlay)->Unit(benchmark::kMillisecond)->MinTime(2.0);

int main(int argc, char **argv)
{
    BenchApp<QApplication> app(argc, argv);
    if (!setUp()) {
        std::fprintf(stderr, "could not log the recorder in\n");
        return 1;
    }
    {
        QWidget host;
        host.resize(1280, 960);
        g_grid = new RealTimeScreen(&host);
        g_grid->resize(host.size());
        g_grid->setMonitorId(1);
        g_grid->setScreenNum(kWindows);
        host.show();
        QWidget plainHost;
        plainHost.resize(host.size());
        const QSize cell(host.width() / 8 - 2, host.height() / 8 - 2);
        for (int n = 0; n < kWindows; ++n) {
            auto *w = new QWidget(&plainHost);
            w->setAttribute(Qt::WA_NativeWindow);
            w->setAttribute(Qt::WA_OpaquePaintEvent);
            w->setGeometry((n % 8) * (cell.width() + 2) + 1, (n / 8) * (cell.height() + 2) + 1, cell.width(),
                           cell.height());
            g_plainWindows.append(w);
        }
        plainHost.show();
        pumpFor(50);

        BenchSummary summary(argc, argv);
        const std::string module = "BM_ModuleAnswers64/min_time:2.000";
        summary.addRow("the stand-in's answers to 64 requests", module);
        summary.addRow("64-channel group dropped until all play", "BM_GroupDropUntilAllPlay/min_time:2.000",
                       "stand-in answers", module);
        summary.addRow("  of it: the drop handler sending 64 starts", "drop handler");
        summary.addRow("  then until the 64th answer's notice", "until answered");
        summary.addRow("  then until the last window plays", "until playing");
        benchmark::RunSpecifiedBenchmarks(&summary);
        summary.setMedian("drop handler", mean(g_dropMs) * 1e6);
        summary.setMedian("until answered", mean(g_answeredMs) * 1e6);
        summary.setMedian("until playing", mean(g_playingMs) * 1e6);
        summary.printSummary("64-window live grid");
        std::printf("(the drop's parts are means over all %d timed drops)\n", int(g_dropMs.size()));
        std::printf("test pictures the module painted into the 64 windows by the end of a round (mean): "
                    "%.1f for the plain windows, %.1f for the grid's\n",
                    mean(g_moduleFrames), mean(g_dropFrames));
        std::sort(g_playingMb.begin(), g_playingMb.end());
        if (!g_playingMb.empty())
            std::printf("memory a 64-window grid adds with all windows playing (median of %d): %.1f MB\n",
                        int(g_playingMb.size()), g_playingMb.at(g_playingMb.size() / 2));
        stopAll();
    }
    LiveScreenManager::release();
    CDevManager::release();
    CCommon::release();
    return 0;
}
