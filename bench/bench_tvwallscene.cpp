// A TV wall of four outputs, each a virtual screen split into 16 decoder
// windows with a source each (64 windows). The scene page asks the
// simulated master for its screens' windows; once the four answers are in,
// the figures are the event loop's repaint of what they changed, and that
// with the core's pump handing the answers to the page first. The baseline
// paints the same rectangles and texts with QPainter directly into an image
// of the same size; the redraw should stay within twice that.

#include "BenchApp.h"
#include "BenchSummary.h"

#include "CCommon.h"
#include "CDevManager.h"
#include "DecoderBlocks.h"
#include "DecoderScreenLayout.h"
#include "DeviceDBInfo.h"
#include "LogicMdlCode.h"
#include "LogicMdlTestControl.h"
#include "TvWallManage.h"
#include "TvWallViewScreen.h"
#include "TvwallSingleWnd.h"
#include "TvwallWndManager.h"
#include "VirtualScreen.h"
#include "WallSeed.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QImage>
#include <QPainter>

#include <cstring>
#include <memory>

namespace {

constexpr int kMaster = 30;
constexpr int kScreens = 4;
constexpr int kSide = 4;
const QSize kPageSize(1600, 900);

std::unique_ptr<TvWallViewScreen> g_page;

// The windows the master keeps for screen n: 4 x 4 over the screen's area,
// one source in each.
void storeLayout(int n)
{
    const WallSeed::Cell area = WallSeed::cellOf(n, 2, 2);
    auto *layout = DecoderBlocks::newBlock<DecoderScreenLayout>();
    layout->nWindowCount = kSide * kSide;
    const int w = (area.right - area.left) / kSide;
    const int h = (area.bottom - area.top) / kSide;
    for (int k = 0; k < kSide * kSide; ++k) {
        DecoderWindowRecord &win = layout->windows[k];
        win.nWindowId = k;
        win.left = area.left + k % kSide * w;
        win.top = area.top + k / kSide * h;
        win.right = win.left + w;
        win.bottom = win.top + h;
        win.sources.nCount = 1;
        DecoderSourceRecord &s = win.sources.sources[0];
        std::strcpy(s.szAddress, "127.0.0.64");
        s.nPort = 8000;
        s.nChannel = k % 4;
        s.nDwellSecs = 20;
        std::strcpy(s.szUser, "admin");
        std::strcpy(s.szPassword, "admin123");
    }
    CCommon::instance()->DecoderScreenPlay(1, layout, QStringLiteral("VS-%1").arg(n), QString::number(kMaster), 0, 0);
}

// Until the module answered every command sent so far.
bool answered()
{
    return LogicMdlTest::waitForDeliveries(LogicMdlTest::commandLog().size(), 10000);
}

// Every tile of the page with its place on the page.
QList<QRect> tileRects()
{
    QList<QRect> rects;
    for (VirtualScreen *screen : g_page->screens()) {
        for (int i = 1; i <= screen->grid()->tileCount(); ++i) {
            TvwallSingleWnd *tile = screen->grid()->tile(i);
            rects << QRect(tile->mapTo(g_page.get(), QPoint(0, 0)), tile->size());
        }
    }
    return rects;
}

void BM_DirectPainting(benchmark::State &state)
{
    const QList<QRect> tiles = tileRects();
    QList<QRect> screens;
    for (VirtualScreen *screen : g_page->screens())
        screens << screen->geometry();
    const QString text = QStringLiteral("binded 1 video sources");
    QImage image(kPageSize, QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        QPainter painter(&image);
        painter.fillRect(image.rect(), QColor(107, 107, 107));
        for (const QRect &r : screens)
            painter.fillRect(r, QColor(0x58, 0x58, 0x58));
        painter.setPen(Qt::white);
        for (const QRect &r : tiles) {
            painter.fillRect(r, QColor(88, 88, 88));
            painter.drawText(r, Qt::AlignCenter, text);
        }
        painter.setPen(QColor(38, 196, 234));
        painter.drawRect(screens.first().adjusted(-1, -1, 0, 0));
        painter.end();
        benchmark::DoNotOptimize(image.constBits());
    }
    state.counters["tiles"] = double(tiles.size());
}

// The four answers, asked for and in the pump's queue.
bool answersQueued()
{
    LogicMdlTest::clearCommandLog();
    LogicMdlTest::clearDeliveryLog();
    g_page->onSlotDelayRecyncSceneFunc();
    return answered();
}

bool sceneShown()
{
    return tileRects().size() == kScreens * kSide * kSide
           && g_page->screens().first()->grid()->tile(16)->text() == QStringLiteral("binded 1 video sources");
}

// What the screens' repaint costs once the page took the answers.
void BM_RedrawAfterSceneAnswers(benchmark::State &state)
{
    for (auto _ : state) {
        state.PauseTiming();
        if (!answersQueued())
            state.SkipWithError("the master did not answer");
        CCommon::instance()->ProcessNotice();
        state.ResumeTiming();
        QCoreApplication::sendPostedEvents();
    }
    if (!sceneShown())
        state.SkipWithError("the scene was not shown");
}

// The same with the page taking the answers from the pump.
void BM_SceneAnswersAndRedraw(benchmark::State &state)
{
    for (auto _ : state) {
        state.PauseTiming();
        if (!answersQueued())
            state.SkipWithError("the master did not answer");
        state.ResumeTiming();
        CCommon::instance()->ProcessNotice();
        QCoreApplication::sendPostedEvents();
    }
    if (!sceneShown())
        state.SkipWithError("the scene was not shown");
}

} // namespace

BENCHMARK(BM_DirectPainting)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_RedrawAfterSceneAnswers)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SceneAnswersAndRedraw)->Unit(benchmark::kMicrosecond);

int main(int argc, char **argv)
{
    BenchApp<QApplication> app(argc, argv);
    LogicMdlTest::setAutoAlarmInterval(0);
    DeviceDBInfo master;
    master.deviceId = kMaster;
    master.ip = QStringLiteral("127.0.0.80");
    master.port = 8000;
    master.user = QStringLiteral("admin");
    master.passwd = QStringLiteral("admin123");
    master.devclass = 2;
    master.devstyle = QStringLiteral("XDR4410-NVD");
    CCommon::instance()->LoginDevice(master, true);
    CDevManager::instance()->AddDevice(master, true);
    if (!answered()) {
        std::fprintf(stderr, "the master did not log in\n");
        return 1;
    }
    for (int n = 1; n <= kScreens; ++n)
        storeLayout(n);
    answered();
    CCommon::instance()->ProcessNotice();
    WallSeed::masterWall(1, QStringLiteral("Control room"), 2, 2, kMaster);
    TvWallManage::instance()->loadData();

    g_page = std::make_unique<TvWallViewScreen>();
    g_page->resize(kPageSize);
    g_page->show();
    g_page->onSlotSwitchToTvwallFunc(1);
    // Once through, so that both sides paint the same tiles. On a busy
    // machine the first answers can take several turns of the pump.
    answersQueued();
    QElapsedTimer waited;
    waited.start();
    while (!sceneShown() && waited.elapsed() < 30000) {
        answered();
        CCommon::instance()->ProcessNotice();
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    }
    if (!sceneShown()) {
        std::fprintf(stderr, "the scene was not shown\n");
        return 1;
    }

    BenchSummary summary(argc, argv);
    summary.addRow("QPainter directly, 64 windows", "BM_DirectPainting");
    summary.addRow("redraw after 4 scene answers, 64 windows", "BM_RedrawAfterSceneAnswers", "QPainter directly",
                   "BM_DirectPainting");
    summary.addRow("4 scene answers and the redraw", "BM_SceneAnswersAndRedraw", "QPainter directly",
                   "BM_DirectPainting");
    summary.run("TV wall of 4 outputs x 16 windows");

    g_page.reset();
    TvWallManage::release();
    CDevManager::release();
    CCommon::release();
    return 0;
}
