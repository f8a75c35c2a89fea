// Opening and zooming a map with placed cameras (TAVREX_BENCH_CAMERAS="500,2000"
// by default): the e-map view reading the map and its icons from "db_emap.db"
// and painting them, against a bare QGraphicsView that reads the same rows with
// a plain query and shows the same picture, camera pictures and names. The
// view should stay within twice that, and grow no faster than the cameras.

#include "BenchApp.h"
#include "BenchSummary.h"

#include "CCommon.h"
#include "EMapGraphicsScene.h"
#include "EMapGraphicsView.h"
#include "MapPictureFile.h"
#include "PicturesLoading.h"
#include "SqlEmapDatabase.h"
#include "StoreText.h"

#include <QApplication>
#include <QBuffer>
#include <QGraphicsPixmapItem>
#include <QGraphicsScene>
#include <QGraphicsSimpleTextItem>
#include <QGraphicsView>
#include <QImage>
#include <QPainter>
#include <QSlider>
#include <QSqlQuery>
#include <QtMath>

#include <memory>
#include <string>

namespace {

// Cameras placed on the map so far.
int g_cameras = 0;
// Both views and the images they are painted into share this size, so each side fills the same
// number of pixels.
const QSize kViewSize(1024, 670);
const QSize kMapSize(2400, 1600);
// Set by seedMap; growCameras and the bare view's queries depend on it.
int g_mapId = 0;

// The map, once.
void seedMap()
{
    QImage picture(kMapSize, QImage::Format_RGB32);
    picture.fill(QColor(0xe0, 0xe8, 0xd8));
    QPainter painter(&picture);
    for (int x = 0; x < kMapSize.width(); x += 100)
        painter.drawLine(x, 0, x, kMapSize.height());
    painter.end();
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    // Encoded in memory, because MapPictureFile::store takes the bytes of a picture file. What it
    // returns becomes the map's url, which loadBare later opens as a file name.
    picture.save(&buffer, "PNG");

    MapDBInfo map;
    setStoreText(map.name, QStringLiteral("Site"));
    setStoreText(map.url, MapPictureFile::store(bytes));
    map.parent = 0;
    SqlEmapDatabase *store = SqlEmapDatabase::instance();
    store->insertMap(map);
    // Read from the record after the insert, as the row has no id before it.
    g_mapId = map.id;
}

// Places cameras on the map until it holds count.
void growCameras(int count)
{
    SqlEmapDatabase *store = SqlEmapDatabase::instance();
    QSqlDatabase db = store->database();
    // One transaction around the batch spares a commit for each camera.
    db.transaction();
    // Continues after the cameras already placed, so growing from 500 to 2000 inserts 1500 and
    // leaves the earlier ones where they were.
    for (int i = g_cameras; i < count; ++i) {
        MapDevDBInfo dev;
        setStoreText(dev.name, QStringLiteral("Camera %1").arg(i + 1));
        // Sixteen channels per device keep each pair unique: i = 15 gives device 100, channel 16,
        // and i = 16 gives device 101, channel 1.
        dev.devid = 100 + i / 16;
        dev.chanid = 1 + i % 16;
        dev.mapid = g_mapId;
        // Rows of 50 icons, 47 apart across and 39 down. Camera 2000 (i = 1999) lands at x = 49 *
        // 47 + 5 = 2308, y = 39 * 39 + 5 = 1526, still on the 2400 x 1600 map; past 2050 cameras
        // the next row starts at y = 1604, below its edge.
        dev.posx = (i % 50) * 47.0 + 5;
        dev.posy = (i / 50) * 39.0 + 5;
        store->insertMapDevice(dev);
    }
    db.commit();
    g_cameras = count;
}

// Renders synchronously into an image, so a benchmark needs neither a shown window nor paint
// events. DoNotOptimize keeps the pixels from counting as unused.
void paint(QGraphicsView &view, QImage &image)
{
    QPainter painter(&image);
    view.render(&painter);
    painter.end();
    benchmark::DoNotOptimize(image.constBits());
}

// The bare view: the same rows by a plain query, the same picture and items.
void loadBare(QGraphicsScene &scene, QGraphicsView &view, const QPixmap &camera)
{
    // Deletes the items of the previous pass, so each pass builds the whole scene anew.
    scene.clear();
    QSqlQuery map(SqlEmapDatabase::instance()->database());
    map.prepare(QStringLiteral("select url from table_emap where id = ?"));
    map.addBindValue(g_mapId);
    map.exec();
    map.next();
    const QPixmap picture(map.value(0).toString());
    scene.setSceneRect(0, 0, picture.width(), picture.height());
    QGraphicsPixmapItem *mapItem = scene.addPixmap(picture);
    QSqlQuery icons(SqlEmapDatabase::instance()->database());
    icons.prepare(QStringLiteral("select name, posx, posy from table_emap_device where mapid = ? order by id"));
    icons.addBindValue(g_mapId);
    icons.exec();
    while (icons.next()) {
        QGraphicsPixmapItem *icon = scene.addPixmap(camera);
        icon->setPos(icons.value(1).toDouble(), icons.value(2).toDouble());
        icon->setFlags(QGraphicsItem::ItemIsMovable | QGraphicsItem::ItemIsSelectable);
        // As a child of the icon, the name moves and is deleted with it, and its position is
        // relative to the icon: with a 32 pixel wide picture it starts at x = 30.
        auto *name = new QGraphicsSimpleTextItem(icons.value(0).toString(), icon);
        name->setPos(camera.width() - 2, camera.height() / 2 - 14);
    }
    // fitInView replaces the earlier scale instead of adding to it, so repeated opens end at the
    // same zoom.
    view.fitInView(mapItem, Qt::KeepAspectRatio);
}

// The view decodes its map's picture on a worker: what is painted is the
// picture, as in the bare view.
void awaitPictures(const EMapGraphicsView &view)
{
    // Events are processed while waiting, so that work handed back to this thread can run; each
    // call is limited to about 5 ms before the state is checked again.
    while (picturesLoading(&view))
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
}

QPixmap cameraPicture()
{
    // A QPixmap needs a running GUI application, so this is a function called from the benchmarks
    // and not a constant. They call it ahead of their loops, which leaves the scaling untimed.
    return QPixmap(QStringLiteral(":/emap/c2")).scaledToWidth(32, Qt::SmoothTransformation);
}

void BM_BareOpen(benchmark::State &state)
{
    QGraphicsScene scene;
    QGraphicsView view(&scene);
    view.resize(kViewSize);
    const QPixmap camera = cameraPicture();
    QImage image(kViewSize, QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        loadBare(scene, view, camera);
        paint(view, image);
    }
    // Names are items of their own here: 500 cameras give 1 + 2 * 500 = 1001. The e-map view is
    // expected to hold 501, so the two counters are not meant to match.
    state.counters["items"] = double(scene.items().size());
}

void BM_EmapOpen(benchmark::State &state)
{
    EMapGraphicsView view;
    view.resize(kViewSize);
    QImage image(kViewSize, QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        // Opening, waiting for the picture and painting are all timed; without the wait the paint
        // could come before the picture is there.
        view.onSlotResetMap();
        awaitPictures(view);
        paint(view, image);
    }
    state.counters["items"] = double(view.mapScene()->items().size());
    if (view.mapScene()->items().size() != g_cameras + 1)
        state.SkipWithError("the map did not open with its cameras");
}

// One zoom step of 20 in and one out, each painted.
void BM_BareZoom(benchmark::State &state)
{
    QGraphicsScene scene;
    QGraphicsView view(&scene);
    view.resize(kViewSize);
    const QPixmap camera = cameraPicture();
    loadBare(scene, view, camera);
    QImage image(kViewSize, QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        // 1.01^20 is about 1.22, and the factor used on the way out is 1 / 1.01, so each pass ends
        // at the scale it started from.
        view.scale(qPow(1.01, 20), qPow(1.01, 20));
        view.centerOn(kMapSize.width() / 2, kMapSize.height() / 2);
        paint(view, image);
        view.scale(qPow(0.9900990099009901, 20), qPow(0.9900990099009901, 20));
        view.centerOn(kMapSize.width() / 2, kMapSize.height() / 2);
        paint(view, image);
    }
}

void BM_EmapZoom(benchmark::State &state)
{
    EMapGraphicsView view;
    view.resize(kViewSize);
    view.onSlotResetMap();
    awaitPictures(view);
    QImage image(kViewSize, QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        // From 1 to 21 is 20 slider steps. Going back to 1 gives the next pass a real change
        // again, since a slider set to the value it already has signals nothing.
        view.zoomSlider()->setValue(21);
        paint(view, image);
        view.zoomSlider()->setValue(1);
        paint(view, image);
    }
}

// The order must match the functions array in registerAt, which pairs the two by index.
const char *const kNames[] = {"BM_BareOpen", "BM_EmapOpen", "BM_BareZoom", "BM_EmapZoom"};

// The benchmarks over the map as it is now, named after its cameras.
void registerAt(int cameras)
{
    const std::string n = "/" + std::to_string(cameras);
    void (*const functions[])(benchmark::State &) = {BM_BareOpen, BM_EmapOpen, BM_BareZoom, BM_EmapZoom};
    for (int i = 0; i < 4; ++i)
        benchmark::RegisterBenchmark((kNames[i] + n).c_str(), functions[i])->Unit(benchmark::kMillisecond);
}

} // namespace

int main(int argc, char **argv)
{
    BenchApp<QApplication> app(argc, argv);
    CCommon::instance();
    const std::pair<int, int> sizes = BenchSummary::sizes("TAVREX_BENCH_CAMERAS", 500, 2000);
    // Runs once and before growCameras, which stores g_mapId in each camera.
    seedMap();

    BenchSummary summary(argc, argv);
    // Sizes must ascend, because growCameras never removes a camera.
    for (const int cameras : {sizes.first, sizes.second}) {
        growCameras(cameras);
        // Without this the second round would run the first size's benchmarks again, under their
        // old names but over the larger map.
        benchmark::ClearRegisteredBenchmarks();
        registerAt(cameras);
        benchmark::RunSpecifiedBenchmarks(&summary);
        const std::string n = "/" + std::to_string(cameras);
        const std::string at = ", " + std::to_string(cameras) + " cameras";
        summary.addRow("open the map" + at, "BM_EmapOpen" + n, "bare QGraphicsView", "BM_BareOpen" + n);
        summary.addRow("zoom in and out (2 paints)" + at, "BM_EmapZoom" + n, "bare QGraphicsView",
                       "BM_BareZoom" + n);
    }
    const std::string small = "/" + std::to_string(sizes.first);
    const std::string large = "/" + std::to_string(sizes.second);
    // With the default sizes the cameras grow fourfold, which is the measure for these growth
    // rows.
    summary.addGrowthRow("open the map", "BM_EmapOpen" + small, "BM_EmapOpen" + large, sizes.first, sizes.second);
    summary.addGrowthRow("open, bare QGraphicsView", "BM_BareOpen" + small, "BM_BareOpen" + large, sizes.first,
                         sizes.second);
    summary.addGrowthRow("zoom in and out", "BM_EmapZoom" + small, "BM_EmapZoom" + large, sizes.first,
                         sizes.second);
    summary.printSummary("e-map view against a bare QGraphicsView");

    SqlEmapDatabase::release();
    CCommon::release();
    benchmark::Shutdown();
    return 0;
}
