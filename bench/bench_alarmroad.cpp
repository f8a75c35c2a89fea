// An alarm's whole road, as an operator meets it: a burst spread as the
// module reports alarms (16 devices of 64 channels, channel after channel,
// each alarm in a second of its own, every channel subscribed all week and in
// an event plan that pops its linked channels up), each alarm with its own
// capture, a 1280 x 720 JPEG the module wrote as the device sent it, filed by
// the message callback on four module threads; the hub's dispatch tick and
// the turns it hands the burst on in, to every receiver an operator has open:
// the event plan's pop-up, the alarm status bar, the e-map with a camera on
// every channel, and the shown event centre's intake, its store runs (the
// alarm and media rows written on the store's writer thread, a slice a
// transaction) and its cards; until the cards on screen show their captures,
// decoded on the picture workers, and are painted. The hub's and the page's
// one-second ticks are run at once instead of waited for, and the GUI thread
// waits for the next event instead of spinning. Measured against SQLite's C
// API writing the same alarm and media rows (the captures' paths included)
// with the store's statements, a transaction a slice as the writer does.
// Both sides on the wall clock and on the CPU clock of the whole process
// (every thread of it); bursts of 1,000 and 10,000, the repetitions of all
// four figures interleaved. Goal: the road within 3x of the raw insert at
// both sizes.

#include "AlarmBurst.h"
#include "AlarmLinkageSetup.h"
#include "AlarmSubscribeManage.h"
#include "BenchApp.h"
#include "BenchSummary.h"
#include "BottomWidget.h"
#include "CCommon.h"
#include "CDevManager.h"
#include "EMapGraphicsView.h"
#include "EventCenterWidget.h"
#include "EventPlanManage.h"
#include "LayoutLabel.h"
#include "MapPictureFile.h"
#include "MessageCenter.h"
#include "CardPaints.h"
#include "PaintedMark.h"
#include "PicturesLoading.h"
#include "PushVideoWindow.h"
#include "RoadClock.h"
#include "SqlEmapDatabase.h"
#include "SqlEventDatabase.h"
#include "StoreText.h"

#include <QApplication>
#include <QBuffer>
#include <QDir>
#include <QEvent>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QSqlDatabase>

#include <unistd.h>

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

constexpr int kEncoder = 12;
const QSize kCapture(1280, 720);

EventCenterWidget *g_page = nullptr;
EMapGraphicsView *g_map = nullptr;
long long g_lost = 0;
long long g_unpainted = 0;
long long g_noCapture = 0;
RoadClock g_clock;
int g_round = 0;

// Each device's capture, written once; every alarm names a file of its own,
// a link to its device's capture made before the burst, so that no picture
// is read twice by its path.
QString g_captures;

QString captureOf(int device)
{
    return QDir(g_captures).filePath(QStringLiteral("device-%1.jpg").arg(device));
}

QString pictureFolder(int round)
{
    return QDir(g_captures).filePath(QStringLiteral("round-%1").arg(round));
}

QString pictureOf(int round, int n)
{
    return QDir(pictureFolder(round)).filePath(QStringLiteral("alarm-%1.jpg").arg(n));
}

bool writeCaptures()
{
    if (!QDir().mkpath(g_captures))
        return false;
    for (int device = kFirstDevice; device < kFirstDevice + kDevices; ++device) {
        QImage image(kCapture, QImage::Format_RGB32);
        image.fill(QColor::fromHsv(device * 23 % 360, 90, 200));
        QPainter painter(&image);
        for (int y = 0; y < kCapture.height(); y += 24)
            painter.drawLine(0, y, kCapture.width(), y + device % 7 * 3);
        painter.setFont(QFont(QStringLiteral("Sans"), 48));
        painter.drawText(image.rect(), Qt::AlignCenter, QStringLiteral("device %1").arg(device));
        painter.end();
        if (!image.save(captureOf(device), "JPG", 85))
            return false;
    }
    return true;
}

// The pictures of a burst, one per alarm, made outside the clock.
bool linkPictures(int round, int count)
{
    if (!QDir().mkpath(pictureFolder(round)))
        return false;
    for (int n = 0; n < count; ++n) {
        const AlarmBurst::RawRow row = AlarmBurst::spreadRow(n, kFirstDevice, kDevices, kChannels);
        if (::link(QFile::encodeName(captureOf(row.dev)).constData(),
                   QFile::encodeName(pictureOf(round, n)).constData())
            != 0)
            return false;
    }
    return true;
}

// Whether the cards on screen show captures of the burst, none a placeholder.
bool capturesShown(int round)
{
    const QString folder = pictureFolder(round);
    int shown = 0;
    for (const LayoutLabel *picture : g_page->findChildren<LayoutLabel *>()) {
        if (!picture->isVisible())
            continue;
        if (!picture->picturePath().startsWith(folder))
            return false;
        ++shown;
    }
    return shown > 0;
}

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
        const int round = ++g_round;
        if (!linkPictures(round, count)) {
            state.SkipWithError("the burst's pictures could not be made");
            break;
        }
        const int before = AlarmBurst::storedRows();
        const int paintsBefore = g_paints->count;
        g_clock.start();
        AlarmBurst::inject(count, kInjectors, 0, kFirstDevice, kChannels, kDevices,
                           [round](int n) { return pictureOf(round, n); });
        QMetaObject::invokeMethod(hub, "onSlotDispatchAlarmMessage", Qt::DirectConnection);
        AlarmBurst::waitWhile([hub] { return hub->pendingCount() > 0; });
        g_page->onSlotTimerRunning();
        AlarmBurst::waitWhile([] { return g_page->isStoring(); });
        g_mark->post();
        AlarmBurst::waitWhile([] { return !g_mark->arrived; });
        // The cards on screen decode their captures on the picture workers;
        // the loop wakes when a decode's answer comes.
        AlarmBurst::waitWhile([] { return picturesLoading(g_page) || picturesLoading(g_map); });
        g_mark->post();
        AlarmBurst::waitWhile([] { return !g_mark->arrived; });
        g_clock.stop(state, figure("road", count), count);
        g_lost += count - (AlarmBurst::storedRows() - before);
        if (g_paints->count == paintsBefore)
            ++g_unpainted;
        if (!capturesShown(round))
            ++g_noCapture;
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
    for (int n = 0; n < count; ++n) {
        rows.push_back(AlarmBurst::spreadRow(n, kFirstDevice, kDevices, kChannels));
        rows.back().picture = QFile::encodeName(pictureOf(g_round + 1, n)).toStdString();
    }
    std::vector<sqlite3_int64> ids(size_t(EventCenterWidget::kStoreSlice));
    bool ok = true;
    for (auto _ : state) {
        g_clock.start();
        for (int first = 0; ok && first < count; first += EventCenterWidget::kStoreSlice) {
            const int n = std::min(EventCenterWidget::kStoreSlice, count - first);
            ok = g_raw->exec("begin immediate");
            for (int i = 0; ok && i < n; ++i) {
                ok = AlarmBurst::bindAlarm(g_insertAlarm, rows[size_t(first + i)]);
                ids[size_t(i)] = sqlite3_last_insert_rowid(g_raw->db());
            }
            for (int i = 0; ok && i < n; ++i)
                ok = AlarmBurst::bindMedia(g_insertMedia, ids[size_t(i)], rows[size_t(first + i)]);
            ok = ok && g_raw->exec("commit");
        }
        g_clock.stop(state, figure("raw", count), count);
    }
    if (!ok)
        state.SkipWithError("raw SQLite refused a row");
    state.SetItemsProcessed(state.iterations() * count);
}

// Every channel subscribed and in one plan all week, which pops up channels 1
// and 2 of the encoder.
bool subscribeEveryChannel()
{
    QList<EPChannelDBInfo> sources;
    return AlarmLinkageSetup::subscribeEveryChannel(kFirstDevice, kDevices, kChannels, 3, &sources)
           && AlarmLinkageSetup::savePlan(
               QStringLiteral("Site motion"), 3, 0, true, sources,
               {AlarmLinkageSetup::linkedChannel(kEncoder, 1, EPLinkChannelDBInfo::kLive),
                AlarmLinkageSetup::linkedChannel(kEncoder, 2, EPLinkChannelDBInfo::kLive)});
}

// A map with a camera on every channel of the burst's devices.
bool placeCameras()
{
    QImage picture(QSize(2400, 1600), QImage::Format_RGB32);
    picture.fill(QColor(0xe0, 0xe8, 0xd8));
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    picture.save(&buffer, "PNG");
    MapDBInfo map;
    setStoreText(map.name, QStringLiteral("Site"));
    setStoreText(map.url, MapPictureFile::store(bytes));
    map.parent = 0;
    SqlEmapDatabase *store = SqlEmapDatabase::instance();
    if (!store->insertMap(map))
        return false;
    QSqlDatabase db = store->database();
    db.transaction();
    int i = 0;
    for (int device = kFirstDevice; device < kFirstDevice + kDevices; ++device) {
        for (int way = 1; way <= kChannels; ++way, ++i) {
            MapDevDBInfo dev;
            setStoreText(dev.name, QStringLiteral("Camera %1-%2").arg(device).arg(way));
            dev.devid = device;
            dev.chanid = way;
            dev.mapid = map.id;
            dev.posx = (i % 50) * 47.0 + 5;
            dev.posy = (i / 50) * 39.0 + 5;
            store->insertMapDevice(dev);
        }
    }
    return db.commit();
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
    if (qEnvironmentVariableIsEmpty("SDL_AUDIODRIVER"))
        qputenv("SDL_AUDIODRIVER", "dummy");
    BenchApp<QApplication> app(argc, argv);
    g_captures = QDir::current().absoluteFilePath(QStringLiteral("captures"));
    if (!writeCaptures()) {
        std::fprintf(stderr, "could not write the devices' captures\n");
        return 1;
    }
    // The linkage pops up the event centre's pop-up, as in the client.
    PushVideoWindow::registerMaker();
    CCommon::instance();
    SqlEventDatabase::instance();
    CDevManager::setLogoutGraceMs(0);
    AlarmBurst::addDevice(kEncoder, 1, QStringLiteral("IPC-4"), 4);
    for (int device = kFirstDevice; device < kFirstDevice + kDevices; ++device)
        AlarmBurst::addDevice(device, 1, QStringLiteral("IPC-64"), kChannels);
    if (!subscribeEveryChannel() || !placeCameras()) {
        std::fprintf(stderr, "could not store the subscriptions, the plan and the map\n");
        return 1;
    }
    // Every receiver an operator has open: the pop-up, the status bar, the
    // e-map and the event centre.
    MessageCenter::instance()->setPopupStatus(true);
    auto *bar = new BottomWidget;
    bar->resize(1280, 40);
    bar->show();
    auto *map = new EMapGraphicsView;
    g_map = map;
    map->resize(1024, 670);
    map->show();
    map->onSlotResetMap();
    while (picturesLoading(map))
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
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
    if (!AlarmBurst::copySchema("db_alarm.db", raw) || !AlarmBurst::prepareInserts(raw, g_insertAlarm, g_insertMedia)) {
        std::fprintf(stderr, "the raw store could not be made\n");
        return 1;
    }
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
        summary.addRow("alarm road until its captures are painted, " + at, "BM_Road" + n, "raw SQLite insert",
                       "BM_RawInsert" + n);
        summary.addRow("raw SQLite insert, " + at, figure("raw", count));
        summary.addRow("alarm road until its captures are painted, " + at, figure("road", count),
                       "raw SQLite insert", figure("raw", count));
    }
    summary.printSummary("Alarm bursts with captures over 1,024 channels to the pop-up, the status bar, the e-map and "
                         "the shown event centre until the captures are painted, per alarm "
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

    qApp->removeEventFilter(&paints);
    g_page = nullptr;
    delete page;
    g_map = nullptr;
    delete map;
    delete bar;
    sqlite3_finalize(g_insertAlarm);
    sqlite3_finalize(g_insertMedia);
    EventPlanManage::release();
    AlarmSubscribeManage::release();
    CDevManager::release();
    SqlEventDatabase::release();
    MessageCenter::release();
    CCommon::release();
    benchmark::Shutdown();
    if (g_lost != 0 || g_unpainted != 0 || g_noCapture != 0) {
        std::fprintf(stderr,
                     "alarms lost: %lld, bursts with no card painted: %lld, bursts whose cards did not show "
                     "their captures: %lld\n",
                     g_lost, g_unpainted, g_noCapture);
        return 1;
    }
    std::printf("every alarm stored, every burst's cards painted with their captures\n");
    return 0;
}
