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
// waits for the next event instead of spinning. The same bursts run with the
// cameras on two maps, every other channel's on the second, so that alarm
// after alarm names a map not shown.
//
// The floor is the least any road has to do: SQLite's C API writing the same
// alarm and media rows (the captures' paths included) with the store's
// statements, a transaction a slice as the writer does, and Qt's
// QImageReader decoding the captures the cards on screen show at their
// cards' size, on as many worker threads as the picture workers have.
// Figures on the wall clock, on the CPU clock of the whole process (every
// thread of it) and on the GUI thread's CPU clock; bursts of 1,000 and
// 10,000, the repetitions of all figures interleaved. Goals, on the process's
// CPU clock: the road within 3x of the floor at both sizes and on both maps;
// the GUI thread at most 100 us an alarm; and once a flood has made every
// camera flash, the shown e-map at most 1 % of a core.

#include "AlarmBurst.h"
#include "AlarmPictureFolder.h"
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

#include "EMapGraphicsScene.h"
#include "OutsidePictureLoader.h"
#include "ThreadCpuTime.h"
#include "wqMoveItem.h"

#include <QApplication>
#include <QBuffer>
#include <QDir>
#include <QElapsedTimer>
#include <QEvent>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QGraphicsItem>
#include <QImage>
#include <QImageReader>
#include <QPainter>
#include <QSemaphore>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QThreadPool>
#include <QTimer>

#include <unistd.h>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <atomic>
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
constexpr double kGuiGoalNs = 100e3;
constexpr double kFlashGoal = 0.01;
constexpr int kFlashSpans = 3;
constexpr int kFlashSpanMs = 2000;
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

// Each device's capture, written once; every alarm names a file of its own
// in its device's folder of the alarm pictures, as the module writes them,
// a link to its device's capture made before the burst, so that no picture
// is read twice by its path and the client keeps each under a name of its
// own as it does a device's.
QString g_captures;

QString captureOf(int device)
{
    return QDir(g_captures).filePath(QStringLiteral("device-%1.jpg").arg(device));
}

QString deviceFolder(int device)
{
    return QDir(AlarmPictureFolder::root()).filePath(QString::number(device));
}

// The names of a round's pictures begin so, and keep it when kept.
QString roundMark(int round)
{
    return QStringLiteral("r%1-").arg(round);
}

QString pictureOf(int round, int n)
{
    const AlarmBurst::RawRow row = AlarmBurst::spreadRow(n, kFirstDevice, kDevices, kChannels);
    return QDir(deviceFolder(row.dev)).filePath(roundMark(round) + QStringLiteral("alarm-%1.jpg").arg(n));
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

// The burst's records with their pictures' names, made with the pictures
// outside the clock: the module writes them, not the client.
std::vector<Kavo_Proto_t> g_records;

// The pictures of a burst, one per alarm, made outside the clock.
bool linkPictures(int round, int count)
{
    std::vector<QString> pictures;
    for (int device = kFirstDevice; device < kFirstDevice + kDevices; ++device) {
        if (!QDir().mkpath(deviceFolder(device)))
            return false;
    }
    for (int n = 0; n < count; ++n) {
        const AlarmBurst::RawRow row = AlarmBurst::spreadRow(n, kFirstDevice, kDevices, kChannels);
        pictures.push_back(pictureOf(round, n));
        if (::link(QFile::encodeName(captureOf(row.dev)).constData(), QFile::encodeName(pictures.back()).constData())
            != 0)
            return false;
    }
    g_records = AlarmBurst::spreadRecords(count, kFirstDevice, kChannels, kDevices,
                                          [&pictures](int n) { return pictures[size_t(n)]; });
    return true;
}

// Whether the cards on screen show captures of the burst, none a placeholder.
bool capturesShown(int round)
{
    const QString mark = roundMark(round);
    int shown = 0;
    for (const LayoutLabel *picture : g_page->findChildren<LayoutLabel *>()) {
        if (!picture->isVisible())
            continue;
        if (!QFileInfo(picture->picturePath()).fileName().startsWith(mark))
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

// The burst's road until its cards show their captures and are painted.
void roadBurst()
{
    MessageCenter *hub = MessageCenter::instance();
    AlarmBurst::injectRecords(g_records, kInjectors);
    QMetaObject::invokeMethod(hub, "onSlotDispatchAlarmMessage", Qt::DirectConnection);
    AlarmBurst::waitWhile([hub] { return hub->pendingCount() > 0; });
    g_page->onSlotTimerRunning();
    AlarmBurst::waitWhile([] { return g_page->isStoring(); });
    g_mark->post();
    AlarmBurst::waitWhile([] { return !g_mark->arrived; });
    // The cards on screen decode their captures on the picture workers;
    // the loop wakes when a decode's answer comes. The cards are all made
    // by now: their loaders are looked up once, not at every wake.
    const QList<OutsidePictureLoader *> loaders = g_page->findChildren<OutsidePictureLoader *>();
    // A change of the map the flood asked for may wait for its time: the
    // road has not ended before it came.
    AlarmBurst::waitWhile([&loaders] {
        return std::any_of(loaders.cbegin(), loaders.cend(),
                           [](const OutsidePictureLoader *loader) { return loader->isLoading(); })
               || picturesLoading(g_page) || picturesLoading(g_map) || g_map->mapSwitchTimer()->isActive();
    });
    g_mark->post();
    AlarmBurst::waitWhile([] { return !g_mark->arrived; });
}

// The two maps: every channel's camera on the first, or every other
// channel's on the second, a hot zone of the first.
int g_firstMap = 0;
int g_secondMap = 0;
bool g_twoMaps = false;

// Moves the odd channels' cameras (outside the clock) and shows the first map.
bool useLayout(bool twoMaps)
{
    if (twoMaps == g_twoMaps)
        return true;
    {
        QSqlQuery move(SqlEmapDatabase::instance()->database());
        move.prepare(QStringLiteral("update table_emap_device set mapid = ? where chanid % 2 = 1"));
        move.addBindValue(twoMaps ? g_secondMap : g_firstMap);
        if (!move.exec())
            return false;
    }
    // Opened again, the store reads which maps hold each channel anew.
    SqlEmapDatabase::release();
    g_twoMaps = twoMaps;
    g_map->onSlotResetMap();
    while (picturesLoading(g_map))
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    return g_map->currentMap().id == g_firstMap;
}

void BM_Road(benchmark::State &state, int count, bool twoMaps)
{
    const char *side = twoMaps ? "road on two maps" : "road";
    for (auto _ : state) {
        const int round = ++g_round;
        if (!useLayout(twoMaps) || !linkPictures(round, count)) {
            state.SkipWithError("the burst's maps or pictures could not be made");
            break;
        }
        const int before = AlarmBurst::storedRows();
        const int paintsBefore = g_paints->count;
        g_clock.start();
        roadBurst();
        g_clock.stop(state, figure(side, count), count);
        g_lost += count - (AlarmBurst::storedRows() - before);
        if (g_paints->count == paintsBefore)
            ++g_unpainted;
        if (!capturesShown(round))
            ++g_noCapture;
    }
    state.SetItemsProcessed(state.iterations() * count);
}

// The captures the cards on screen showed after a burst, each with its
// card's picture size: what the floor decodes.
struct ShownCapture
{
    QString path;
    QSize size;
};
std::vector<ShownCapture> g_shown;

std::vector<ShownCapture> shownCaptures()
{
    std::vector<ShownCapture> shown;
    for (const LayoutLabel *picture : g_page->findChildren<LayoutLabel *>()) {
        if (picture->isVisible())
            shown.push_back({picture->picturePath(), picture->size()});
    }
    return shown;
}

// As many threads as the picture workers have.
QThreadPool *floorWorkers()
{
    static QThreadPool pool;
    pool.setMaxThreadCount(OutsidePictureLoader::workers()->maxThreadCount());
    return &pool;
}

// Qt's own scaled read of each shown capture, at the least size that covers
// its card, all on the floor's workers; false when one did not decode.
bool decodeShown()
{
    std::atomic<int> failed(0);
    QSemaphore done;
    for (const ShownCapture &capture : g_shown) {
        floorWorkers()->start([&capture, &failed, &done] {
            QImageReader reader(capture.path);
            const QSize size = reader.size();
            if (size.isValid())
                reader.setScaledSize(size.scaled(capture.size, Qt::KeepAspectRatioByExpanding));
            if (reader.read().isNull())
                ++failed;
            done.release();
        });
    }
    done.acquire(int(g_shown.size()));
    return failed == 0;
}

// The same rows through SQLite's C API into a file with the store's tables,
// then the shown cards' captures through Qt.
AlarmBurst::Raw *g_raw = nullptr;
sqlite3_stmt *g_insertAlarm = nullptr;
sqlite3_stmt *g_insertMedia = nullptr;

void BM_Floor(benchmark::State &state, int count)
{
    std::vector<AlarmBurst::RawRow> rows;
    for (int n = 0; n < count; ++n) {
        rows.push_back(AlarmBurst::spreadRow(n, kFirstDevice, kDevices, kChannels));
        rows.back().picture = QFile::encodeName(pictureOf(g_round + 1, n)).toStdString();
    }
    std::vector<sqlite3_int64> ids(size_t(EventCenterWidget::kStoreSlice));
    bool ok = true;
    bool decoded = true;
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
        decoded = decodeShown() && decoded;
        g_clock.stop(state, figure("floor", count), count);
    }
    if (!ok)
        state.SkipWithError("raw SQLite refused a row");
    else if (!decoded)
        state.SkipWithError("Qt did not decode a shown capture");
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

// A stored map of a plain picture of that colour; its id, 0 when refused.
int storeMap(const QString &name, const QColor &colour, int parent)
{
    QImage picture(QSize(2400, 1600), QImage::Format_RGB32);
    picture.fill(colour);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    picture.save(&buffer, "PNG");
    MapDBInfo map;
    setStoreText(map.name, name);
    setStoreText(map.url, MapPictureFile::store(bytes));
    map.parent = parent;
    map.posx = 20;
    map.posy = 20;
    return SqlEmapDatabase::instance()->insertMap(map) ? map.id : 0;
}

// A map with a camera on every channel of the burst's devices, and the
// second map, a hot zone of the first, empty until the cameras are moved.
bool placeCameras()
{
    g_firstMap = storeMap(QStringLiteral("Site"), QColor(0xe0, 0xe8, 0xd8), 0);
    g_secondMap = g_firstMap > 0 ? storeMap(QStringLiteral("Site, east wing"), QColor(0xd8, 0xe0, 0xe8), g_firstMap)
                                 : 0;
    if (g_secondMap <= 0)
        return false;
    SqlEmapDatabase *store = SqlEmapDatabase::instance();
    QSqlDatabase db = store->database();
    db.transaction();
    int i = 0;
    for (int device = kFirstDevice; device < kFirstDevice + kDevices; ++device) {
        for (int way = 1; way <= kChannels; ++way, ++i) {
            MapDevDBInfo dev;
            setStoreText(dev.name, QStringLiteral("Camera %1-%2").arg(device).arg(way));
            dev.devid = device;
            dev.chanid = way;
            dev.mapid = g_firstMap;
            dev.posx = (i % 50) * 47.0 + 5;
            dev.posy = (i / 50) * 39.0 + 5;
            store->insertMapDevice(dev);
        }
    }
    return db.commit();
}

// The GUI thread's CPU time over a span of the event loop, as a share of
// the span's wall time.
double guiShareOfSpan(int ms)
{
    QEventLoop loop;
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    QElapsedTimer wall;
    wall.start();
    const qint64 cpu = threadCpuNanoseconds();
    loop.exec();
    return double(threadCpuNanoseconds() - cpu) / double(wall.nsecsElapsed());
}

void setFlashing(bool flashing)
{
    for (QGraphicsItem *item : g_map->mapScene()->items()) {
        if (item->data(1).toInt() == 3)
            static_cast<wqMoveItem *>(item)->setFlash(flashing);
    }
}

int flashingCameras()
{
    int flashing = 0;
    for (QGraphicsItem *item : g_map->mapScene()->items())
        flashing += item->data(1).toInt() == 3 && static_cast<wqMoveItem *>(item)->isFlashing() ? 1 : 0;
    return flashing;
}

} // namespace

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

    // The floor decodes what the cards on screen show after a burst: a first
    // burst, outside every clock, tells which cards those are.
    {
        const int round = ++g_round;
        if (!linkPictures(round, kSizes[0])) {
            std::fprintf(stderr, "the first burst's pictures could not be made\n");
            return 1;
        }
        roadBurst();
        g_shown = shownCaptures();
        if (g_shown.empty() || !capturesShown(round)) {
            std::fprintf(stderr, "the first burst's cards show no captures\n");
            return 1;
        }
        std::printf("the floor decodes the %d captures the cards on screen show, at their cards' size (the "
                    "first %dx%d), on %d worker threads\n",
                    int(g_shown.size()), g_shown.front().size.width(), g_shown.front().size.height(),
                    floorWorkers()->maxThreadCount());
    }

    // The ratios are the figures: the repetitions of all of them interleaved.
    BenchSummary summary(argc, argv, kRepetitions);
    for (const int count : kSizes) {
        const std::string n = "/" + std::to_string(count);
        benchmark::RegisterBenchmark(("BM_Road" + n).c_str(), BM_Road, count, false)
            ->Iterations(1)
            ->UseManualTime()
            ->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark(("BM_RoadOnTwoMaps" + n).c_str(), BM_Road, count, true)
            ->Iterations(1)
            ->UseManualTime()
            ->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark(("BM_Floor" + n).c_str(), BM_Floor, count)
            ->Iterations(1)
            ->UseManualTime()
            ->Unit(benchmark::kMillisecond);
    }
    benchmark::RunSpecifiedBenchmarks(&summary);

    const std::vector<std::pair<const char *, const char *>> roads = {{"road", "BM_Road"},
                                                                      {"road on two maps", "BM_RoadOnTwoMaps"}};
    for (const int count : kSizes) {
        const std::string n = "/" + std::to_string(count) + "/iterations:1/manual_time";
        const std::string at = ", " + std::to_string(count);
        const std::string floor = "raw insert + Qt's decodes";
        summary.setMedian(figure("floor", count), g_clock.medianNs(figure("floor", count), true), "proc");
        summary.addRow(floor + at, "BM_Floor" + n);
        summary.addRow(floor + at, figure("floor", count));
        for (const auto &road : roads) {
            const std::string name = std::string("alarm ") + road.first + at;
            summary.setMedian(figure(road.first, count), g_clock.medianNs(figure(road.first, count), true), "proc");
            summary.setMedian(figure(road.first, count) + " GUI", g_clock.threadMedianNs(figure(road.first, count)),
                              "GUI");
            summary.addRow(name, road.second + n, floor, "BM_Floor" + n);
            summary.addRow(name, figure(road.first, count), floor, figure("floor", count));
            summary.addRow(name, figure(road.first, count) + " GUI");
        }
    }
    summary.printSummary("Alarm bursts with captures over 1,024 channels to the pop-up, the status bar, the e-map and "
                         "the shown event centre until the captures are painted, per alarm (wall: the time waited; "
                         "proc: the CPU time of every thread of the process; GUI: the GUI thread's CPU time)");

    for (const int count : kSizes) {
        for (const char *side : {"road", "road on two maps", "floor"}) {
            const auto wall = g_clock.rangeNs(figure(side, count), false);
            const auto cpu = g_clock.rangeNs(figure(side, count), true);
            const auto gui = g_clock.threadRangeNs(figure(side, count));
            std::printf("%s at %d, spread of its repetitions per alarm: wall %s to %s, proc %s to %s, GUI %s to %s\n",
                        side, count, BenchSummary::format(wall.first).c_str(),
                        BenchSummary::format(wall.second).c_str(), BenchSummary::format(cpu.first).c_str(),
                        BenchSummary::format(cpu.second).c_str(), BenchSummary::format(gui.first).c_str(),
                        BenchSummary::format(gui.second).c_str());
        }
    }
    bool met = true;
    for (const auto &road : roads) {
        for (const int count : kSizes) {
            const double floorNs = g_clock.medianNs(figure("floor", count), true);
            const double roadNs = g_clock.medianNs(figure(road.first, count), true);
            const double wallRatio =
                g_clock.medianNs(figure(road.first, count), false) / g_clock.medianNs(figure("floor", count), false);
            const double gui = g_clock.threadMedianNs(figure(road.first, count));
            if (floorNs <= 0 || roadNs <= 0)
                continue;
            const bool within = roadNs <= kGoal * floorNs;
            const bool guiWithin = gui <= kGuiGoalNs;
            met = met && within && guiWithin;
            std::printf("%s at %d, process CPU: %.2fx the floor (goal %.0fx): %s (wall %.2fx); GUI thread %s an "
                        "alarm (goal %s): %s\n",
                        road.first, count, roadNs / floorNs, kGoal, within ? "met" : "missed", wallRatio,
                        BenchSummary::format(gui).c_str(), BenchSummary::format(kGuiGoalNs).c_str(),
                        guiWithin ? "met" : "missed");
        }
    }

    // A flood over every channel makes every camera flash; the window's
    // thread then pays for the flashing alone, beside the same spans with no
    // camera flashing (the rest of the open window), in turn.
    const int round = ++g_round;
    const int everyChannel = kDevices * kChannels;
    if (useLayout(false) && linkPictures(round, everyChannel)) {
        roadBurst();
        const int flashed = flashingCameras();
        std::vector<double> flashing;
        std::vector<double> still;
        for (int span = 0; span < kFlashSpans; ++span) {
            if (span > 0) {
                setFlashing(true);
                g_mark->post();
                AlarmBurst::waitWhile([] { return !g_mark->arrived; });
            }
            flashing.push_back(guiShareOfSpan(kFlashSpanMs));
            setFlashing(false);
            g_mark->post();
            AlarmBurst::waitWhile([] { return !g_mark->arrived; });
            still.push_back(guiShareOfSpan(kFlashSpanMs));
        }
        const double share = BenchSummary::medianOf(flashing);
        const double rest = BenchSummary::medianOf(still);
        // The map costs nothing while no camera flashes: its share is what
        // the flashing adds to the rest of the open window.
        const double map = share - rest;
        met = met && map <= kFlashGoal && flashed == everyChannel;
        std::printf("after a flood over %d channels, %d cameras flash: the GUI thread ran %.2f %% of a core over "
                    "%d s (median of %d spans; %.2f %% to %.2f %%), %.2f %% with no camera flashing in the spans "
                    "between: the flashing e-map %.2f %% of a core (goal %.0f %%: %s)\n",
                    everyChannel, flashed, share * 100, kFlashSpanMs / 1000, kFlashSpans,
                    *std::min_element(flashing.begin(), flashing.end()) * 100,
                    *std::max_element(flashing.begin(), flashing.end()) * 100, rest * 100, map * 100,
                    kFlashGoal * 100, map <= kFlashGoal && flashed == everyChannel ? "met" : "missed");
    } else {
        std::fprintf(stderr, "the flood over every channel could not be made\n");
        met = false;
    }
    std::printf("every goal: %s\n", met ? "met" : "missed");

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
