// Opening and zooming a map with 2,000 placed cameras: the e-map view reading
// the map and its icons from "db_emap.db" and painting them, against a bare
// QGraphicsView that reads the same rows with a plain query and shows the same
// picture, camera pictures and names. The view should stay within twice that.

#include "BenchApp.h"
#include "BenchSummary.h"

#include "CCommon.h"
#include "EMapGraphicsScene.h"
#include "EMapGraphicsView.h"
#include "MapPictureFile.h"
#include "SqlEmapDatabase.h"
#include "StoreText.h"

#include <QApplication>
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

namespace {

constexpr int kCameras = 2000;
const QSize kViewSize(1024, 670);
const QSize kMapSize(2400, 1600);
int g_mapId = 0;

void seedStore()
{
    QImage picture(kMapSize, QImage::Format_RGB32);
    picture.fill(QColor(0xe0, 0xe8, 0xd8));
    QPainter painter(&picture);
    for (int x = 0; x < kMapSize.width(); x += 100)
        painter.drawLine(x, 0, x, kMapSize.height());
    painter.end();
    picture.save(QStringLiteral("site.png"));

    MapDBInfo map;
    setStoreText(map.name, QStringLiteral("Site"));
    setStoreText(map.url, MapPictureFile::store(QStringLiteral("site.png")));
    map.parent = 0;
    SqlEmapDatabase *store = SqlEmapDatabase::instance();
    store->insertMap(map);
    g_mapId = map.id;
    QSqlDatabase db = store->database();
    db.transaction();
    for (int i = 0; i < kCameras; ++i) {
        MapDevDBInfo dev;
        setStoreText(dev.name, QStringLiteral("Camera %1").arg(i + 1));
        dev.devid = 100 + i / 16;
        dev.chanid = 1 + i % 16;
        dev.mapid = map.id;
        dev.posx = (i % 50) * 47.0 + 5;
        dev.posy = (i / 50) * 39.0 + 5;
        store->insertMapDevice(dev);
    }
    db.commit();
}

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
        auto *name = new QGraphicsSimpleTextItem(icons.value(0).toString(), icon);
        name->setPos(camera.width() - 2, camera.height() / 2 - 14);
    }
    view.fitInView(mapItem, Qt::KeepAspectRatio);
}

QPixmap cameraPicture()
{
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
    state.counters["items"] = double(scene.items().size());
}

void BM_EmapOpen(benchmark::State &state)
{
    EMapGraphicsView view;
    view.resize(kViewSize);
    QImage image(kViewSize, QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        view.onSlotResetMap();
        paint(view, image);
    }
    state.counters["items"] = double(view.mapScene()->items().size());
    if (view.mapScene()->items().size() != kCameras + 1)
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
    QImage image(kViewSize, QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        view.zoomSlider()->setValue(21);
        paint(view, image);
        view.zoomSlider()->setValue(1);
        paint(view, image);
    }
}

} // namespace

BENCHMARK(BM_BareOpen)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_EmapOpen)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BareZoom)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_EmapZoom)->Unit(benchmark::kMillisecond);

int main(int argc, char **argv)
{
    BenchApp<QApplication> app(argc, argv);
    CCommon::instance();
    seedStore();

    BenchSummary summary(argc, argv);
    summary.addRow("open a map of 2,000 cameras", "BM_EmapOpen", "bare QGraphicsView", "BM_BareOpen");
    summary.addRow("zoom in and out (2 paints)", "BM_EmapZoom", "bare QGraphicsView", "BM_BareZoom");
    summary.run("e-map view against a bare QGraphicsView");

    SqlEmapDatabase::release();
    CCommon::release();
    benchmark::Shutdown();
    return 0;
}
