/*
 * Shows one stored map at a time: its picture, device icons and hot zones, under zoom controls, an
 * overview and a thumbnail of the parent map. A hot zone is itself a map row whose parent is the
 * shown map, so the maps form a tree. loadMap() empties and refills the scene, and
 * showMapPicture() puts up a grey placeholder that gives way to the picture once it is decoded.
 * m_mapItem points into the scene and must be nulled whenever its item leaves it. Zooming runs
 * through m_slider, and alarms through dispatch() and settleAlarms().
 */
#include "EMapGraphicsView.h"

#include "CCommon.h"
#include "Compass.h"
#include "DEVICENOTICE.h"
#include "EMapEditWidget.h"
#include "EMapGraphicsScene.h"
#include "EmapLog.h"
#include "LogicMdlCode.h"
#include "MapPictureFile.h"
#include "MessageCenter.h"
#include "OutsidePictureLoader.h"
#include "OverView.h"
#include "PushButton.h"
#include "RecordBuffer.h"
#include "SqlEmapDatabase.h"
#include "StoreText.h"
#include "Theme.h"
#include "UserRights.h"
#include "VideoDisplayWidget.h"
#include "ZMessageBox.h"
#include "wqHotZoneItem.h"
#include "wqMoveItem.h"

#include <QCursor>
#include <QFileInfo>
#include <QFutureWatcher>
#include <QGraphicsPixmapItem>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QScopeGuard>
#include <QScrollBar>
#include <QSlider>
#include <QTimer>
#include <QVBoxLayout>
#include <QtConcurrent>
#include <QtMath>

#include <algorithm>

namespace {

// What stands for a map's picture until it is decoded.
const QColor kPlaceholderGrey(224, 224, 224);

SqlEmapDatabase *store()
{
    return SqlEmapDatabase::instance();
}

// Rows of the map store as a list; the store's buffer is released here.
QList<MapDBInfo> selectMaps(const MapDBInfo &filter)
{
    MapDBInfo *rows = nullptr;
    int count = 0;
    store()->selectMaps(filter, rows, count);
    // Set up after the call has filled rows and count; it captures both by reference and runs on
    // return, when the rows are already copied into the list.
    const auto release = qScopeGuard([&] { releaseRecordBuffer(rows, count); });
    QList<MapDBInfo> out;
    for (int i = 0; i < count; ++i)
        out.append(rows[i]);
    return out;
}

// Sets the id alone; the other fields keep the defaults of MapDBInfo.
MapDBInfo idFilter(int id)
{
    MapDBInfo filter;
    filter.id = id;
    return filter;
}

// Used for the children of a map, which are both its hot zones and the maps below it.
MapDBInfo parentFilter(int parent)
{
    MapDBInfo filter;
    filter.parent = parent;
    return filter;
}

} // namespace

// Builds the controls over the view, then connects them, then loads the first map. loadMap() comes
// last because it uses the scene, the loaders and the controls, and their signals must be
// connected by then.
EMapGraphicsView::EMapGraphicsView(QWidget *parent)
    : QGraphicsView(parent)
    , m_layout(new QVBoxLayout)
    , m_bottomLayout(new QHBoxLayout)
    , m_compass(new Compass(this))
    , m_slider(new QSlider(Qt::Vertical, this))
    , m_minus(new PushButton(this))
    , m_plus(new PushButton(this))
    , m_overView(new OverView(this))
    , m_thumbnail(new QLabel(this))
    , m_scene(new EMapGraphicsScene(this))
    , m_addMapButton(new QPushButton(tr("Add Map"), this))
    , m_mapMessage(new QLabel(this))
    , m_mapLoader(new OutsidePictureLoader(this))
    , m_thumbnailLoader(new OutsidePictureLoader(this))
    , m_mapSwitchTimer(new QTimer(this))
{
    // The scene's signals carry these types through queued connections, which can copy an argument
    // only when its type is registered.
    qRegisterMetaType<MapDBInfo>("MapDBInfo");
    qRegisterMetaType<MapDevDBInfo>("MapDevDBInfo");
    m_mapSwitchTimer->setSingleShot(true);
    connect(m_mapSwitchTimer, &QTimer::timeout, this, &EMapGraphicsView::settleAlarms);

    m_compass->move(0, 0);
    m_overView->setGeometry(680, 485, 100, 100);

    const QColor theme = Theme::instance()->themeColor();
    m_addMapButton->setStyleSheet(
        QStringLiteral("QPushButton {border: 2px ; border-radius: 6px;padding:4px 14px;"
                       "background-color:rgb(%1,%2,%3);color:white;}"
                       // Off without resource management: it must look so.
                       "QPushButton:disabled {background-color:rgb(200,201,204);color:rgb(120,120,120);}")
            .arg(theme.red())
            .arg(theme.green())
            .arg(theme.blue()));
    const QString scrollStyle = QStringLiteral(
        "QScrollBar{background:transparent; width: 15px;}"
        "QScrollBar::handle{background:#cbcbcb; border:2px solid transparent; border-radius:5px;}"
        "QScrollBar::handle:hover{background:#cbcbcb;}QScrollBar::sub-line{background:transparent;}"
        "QScrollBar::add-line{background:transparent;}");
    horizontalScrollBar()->setStyleSheet(scrollStyle);
    verticalScrollBar()->setStyleSheet(scrollStyle);

    // Plain text keeps characters such as < in a message from being read as markup.
    m_mapMessage->setTextFormat(Qt::PlainText);
    m_mapMessage->setWordWrap(true);
    m_mapMessage->setAlignment(Qt::AlignCenter);
    m_mapMessage->setStyleSheet(QStringLiteral(
        "QLabel{background:rgb(255,255,255);color:rgb(160,0,0);border:1px solid rgb(160,0,0);padding:6px;}"));
    m_mapMessage->hide();

    m_thumbnail->setFixedSize(200, 150);
    m_thumbnail->setScaledContents(true);
    m_thumbnail->setStyleSheet(QStringLiteral("QWidget{ background:transparent; }"));
    // A click on the thumbnail arrives in eventFilter(), since QLabel has no clicked signal.
    m_thumbnail->installEventFilter(this);

    m_minus->setPicName(QStringLiteral(":/emap/minus"));
    m_plus->setPicName(QStringLiteral(":/emap/plus"));
    // The zoom column starts under the compass's ring, never on it.
    const int zoomTop = m_compass->height();
    m_plus->move(m_compass->width() / 2 - 17, zoomTop);
    m_minus->move(m_compass->width() / 2 - 17, zoomTop + 147);

    // The scene's signals are queued so that the handler that emits one has returned before the
    // slot runs. loadMap(), for one, takes out of the scene the very item that was double-clicked.
    connect(m_scene, &EMapGraphicsScene::showSelectedMap, this, &EMapGraphicsView::onSlotShowMapDetail,
            Qt::QueuedConnection);
    connect(m_scene, &EMapGraphicsScene::previewChanVideo, this, &EMapGraphicsView::onSlotPreviewChannel,
            Qt::QueuedConnection);
    connect(m_scene, &EMapGraphicsScene::refreshScene, this, [this]() { viewport()->update(); },
            Qt::QueuedConnection);
    connect(m_scene, &EMapGraphicsScene::signalDeviceToDB, this, &EMapGraphicsView::onSlotUpdateDeviceInfo,
            Qt::QueuedConnection);
    connect(m_scene, &EMapGraphicsScene::signalHotMapToDB, this, &EMapGraphicsView::onSlotUpdateMapInfo,
            Qt::QueuedConnection);

    connect(m_mapLoader, &OutsidePictureLoader::loaded, this, &EMapGraphicsView::onMapPictureLoaded);
    connect(m_thumbnailLoader, &OutsidePictureLoader::loaded, this, &EMapGraphicsView::onThumbnailLoaded);

    // From here on notices reach dispatch(); the destructor takes the view off the list again.
    MessageCenter::instance()->addDispatcher(this);

    setScene(m_scene);
    setDragMode(QGraphicsView::ScrollHandDrag);
    setRubberBandSelectionMode(Qt::ContainsItemBoundingRect);
    // The bars are hidden but still hold the scroll position: the compass, the overview and
    // dragging all move the view through them.
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);

    const int half = m_compass->width() / 2;
    m_slider->setGeometry(QRect(QPoint(half - 9, zoomTop + 26), QPoint(half + 10, zoomTop + 145)));
    // Set before slotZoom() is connected, so the step from QSlider's initial 0 to 1 does not scale
    // the view.
    m_slider->setRange(1, 200);
    m_slider->setTickInterval(20);
    m_slider->setTickPosition(QSlider::TicksBothSides);
    m_slider->setValue(1);
    m_slider->setStyleSheet(QStringLiteral("QSlider{ background:transparent;border:none; }"));

    m_bottomLayout->addStretch();
    m_layout->addWidget(m_mapMessage, 0, Qt::AlignHCenter | Qt::AlignTop);
    m_layout->addStretch();
    m_layout->addLayout(m_bottomLayout);
    // Index 0 puts the thumbnail before the stretch added above, which keeps it in the left
    // corner.
    m_bottomLayout->insertWidget(0, m_thumbnail, 0, Qt::AlignLeft | Qt::AlignBottom);
    setLayout(m_layout);

    m_preview = new VideoDisplayWidget(this);
    m_preview->setDisplayType(0);
    m_preview->hide();

    connect(this, &EMapGraphicsView::signalEmapChanged, CCommon::instance(), &CCommon::signalEmapChanged);
    connect(m_slider, &QSlider::valueChanged, this, &EMapGraphicsView::slotZoom);
    // Directions 1 and 2 move the horizontal bar, higher ones the vertical bar; odd ones subtract
    // 10 and even ones add 10. So 1 gives horizontal -10 and 4 gives vertical +10.
    connect(m_compass, &Compass::signalDirection, this, [this](int direction) {
        QScrollBar *bar = direction <= 2 ? horizontalScrollBar() : verticalScrollBar();
        bar->setValue(bar->value() + (direction % 2 == 1 ? -10 : 10));
        syncOverview();
    });
    // The slider clamps to its range of 1 to 200: from 10, one step down lands on 1, not on -10.
    connect(m_minus, &PushButton::clicked, this, [this]() { m_slider->setValue(m_slider->value() - 20); });
    connect(m_plus, &PushButton::clicked, this, [this]() { m_slider->setValue(m_slider->value() + 20); });
    connect(m_addMapButton, &QPushButton::clicked, this, &EMapGraphicsView::onSlotAddMainMap);
    UserRights::enableWith(m_addMapButton, UserRights::kResources);
    // The overview reports a point as fractions of the scroll range: 0.5 with a maximum of 800
    // scrolls to 400.
    connect(m_overView, &OverView::signalPoint, this, [this](double fx, double fy) {
        verticalScrollBar()->setValue(int(verticalScrollBar()->maximum() * fy));
        horizontalScrollBar()->setValue(int(horizontalScrollBar()->maximum() * fx));
    });

    loadMap(0, 0, false);
    setMouseTracking(true);
    m_overView->setViewRect(0, 0, m_overView->width(), m_overView->height());
}

EMapGraphicsView::~EMapGraphicsView()
{
    // existing() may return null, in which case there is no list left to leave.
    if (MessageCenter *center = MessageCenter::existing())
        center->removeDispatcher(this);
    if (m_preview->isPlaying())
        m_preview->onSlotExitDialog();
    delete m_preview;
    // Deleting now also frees the items that earlier calls of clearItems(false) had only set
    // aside.
    m_scene->clearItems(true);
}

// In view mode mouseMoveEvent() pans the view while the button is down, also when the press was on
// an item.
void EMapGraphicsView::setViewMode(bool viewMode)
{
    m_viewMode = viewMode;
}

void EMapGraphicsView::setEditable(bool editable)
{
    m_scene->setEditable(editable);
}

void EMapGraphicsView::clearSelection()
{
    m_scene->clearSelection();
}

void EMapGraphicsView::translateLanguage()
{
}

void EMapGraphicsView::fixov()
{
}

void EMapGraphicsView::setControlsVisible(bool visible)
{
    m_compass->setVisible(visible);
    m_overView->setVisible(visible);
    m_minus->setVisible(visible);
    m_plus->setVisible(visible);
    m_slider->setVisible(visible);
}

// Switches between the two states of the view: the Add Map button alone, or the map with its
// controls. Leaving the empty state does not bring back a message; the picture code decides that.
void EMapGraphicsView::setNoMap(bool noMap)
{
    m_noMap = noMap;
    if (noMap)
        m_mapMessage->hide();
    m_addMapButton->setVisible(noMap);
    setControlsVisible(!noMap);
}

// Stretches a single grey pixel to the given size, so even a huge map costs next to no memory
// before its picture is there.
QGraphicsPixmapItem *EMapGraphicsView::addMapPlaceholder(const QSize &size)
{
    m_scene->setSceneRect(0, 0, size.width(), size.height());
    QPixmap plain(1, 1);
    plain.fill(kPlaceholderGrey);
    QGraphicsPixmapItem *item = m_scene->addPixmap(plain);
    item->setTransform(QTransform::fromScale(size.width(), size.height()));
    // Slot 0 holds the map's id, slot 1 the kind of item and slot 2 the parent. Hot zones carry
    // kind 1 as well, so the hot zone slots also compare the item type.
    item->setData(0, m_currentMap.id);
    item->setData(1, 1);
    item->setData(2, m_currentMap.parent);
    return item;
}

// Raising the request number makes a header read that is still running drop its result when it
// finishes; the two loaders are cancelled directly.
void EMapGraphicsView::cancelPictures()
{
    ++m_headerRequest;
    m_headerLoading = false;
    m_mapLoader->cancel();
    m_thumbnailLoader->cancel();
}

// Replaces the shown map by the first row that matches both values. When none matches, the view
// goes into its empty state but m_currentMap keeps the previous row, so callers must look at
// m_noMap. With deleteOld false the old items are only set aside, for a later clearing to delete.
void EMapGraphicsView::loadMap(int mapId, int parentFilterValue, bool deleteOld)
{
    if (mapId == -1)
        return;
    m_scene->clearItems(deleteOld);
    // The item has just left the scene; picture results and zooming test this pointer before they
    // use it.
    m_mapItem = nullptr;
    cancelPictures();
    m_thumbnail->hide();
    m_noMap = false;

    MapDBInfo filter;
    filter.id = mapId;
    filter.parent = parentFilterValue;
    const QList<MapDBInfo> found = selectMaps(filter);
    if (found.isEmpty()) {
        setNoMap(true);
        m_mapPixmap = QPixmap();
        viewport()->update();
        return;
    }
    m_currentMap = found.first();
    m_scene->setCurrentMap(m_currentMap);

    // A missing picture does not stop the load: the icons and hot zones below are still added.
    if (!showMapPicture(storeText(m_currentMap.url)))
        qCWarning(lcEmap) << "map" << m_currentMap.id << "shown without its picture";

    MapDevDBInfo *devices = nullptr;
    const int deviceCount = store()->selectMapDevices(m_currentMap.id, devices);
    for (int i = 0; i < deviceCount; ++i)
        m_scene->addDevice(devices[i]);
    releaseRecordBuffer(devices, deviceCount);

    // Each child map of this one appears as a hot zone. The loop copies the row because
    // addHotZone() takes it by non-const reference and may change its position.
    for (MapDBInfo zone : selectMaps(parentFilter(m_currentMap.id)))
        m_scene->addHotZone(zone);

    m_thumbnail->setPixmap(QPixmap());
    bool thumbnailKept = false;
    // The thumbnail shows the parent's picture. Moving between maps with the same parent reuses
    // the kept one as long as its file is unchanged.
    if (m_currentMap.parent != 0) {
        const QList<MapDBInfo> parents = selectMaps(idFilter(m_currentMap.parent));
        if (!parents.isEmpty()) {
            const QString path = storeText(parents.first().url);
            thumbnailKept = isUnchanged(m_thumbnailKept, path);
            if (thumbnailKept)
                m_thumbnail->setPixmap(m_thumbnailKept.picture);
            else
                m_thumbnailLoader->load(path, m_thumbnail->size());
        }
    }
    // Ends the empty state and shows the controls; a thumbnail still being loaded appears later,
    // from onThumbnailLoaded().
    setNoMap(false);
    if (thumbnailKept)
        m_thumbnail->show();
    viewport()->update();
}

// Shows the picture from the first source that has it: the image passed in as checked, the kept
// picture of the map shown before, or the file, decoded by a worker. Returns false when the file
// is not on disk, and then there is no map item. True means only that showing has begun; decoding
// can still fail in onMapPictureLoaded(). A former map item must already be gone from the scene.
bool EMapGraphicsView::showMapPicture(const QString &path, const QImage &checked)
{
    // Copied before m_kept is overwritten below. Going from A to B and back swaps the two: with A
    // kept and B shown, asking for A takes the copy here and then keeps B.
    const KeptPicture kept = isUnchanged(m_kept, path) ? m_kept : KeptPicture();
    if (!m_mapPixmap.isNull() && m_shown.path != path)
        m_kept = m_shown;
    m_shown = KeptPicture();
    m_mapPixmap = QPixmap();
    m_mapMessage->hide();
    m_headerLoading = false;
    // The header watcher captures this number; a later request or cancelPictures() raises the
    // member, and the two no longer match.
    const quint64 request = ++m_headerRequest;
    if (!OutsidePicture::isOnDisk(path)) {
        m_mapLoader->cancel();
        return false;
    }
    // Nothing of the picture is read here: until a worker has read its
    // header, a placeholder of the view's size holds its place, then one of
    // the picture's size, with the icons and hot zones on it.
    m_mapItem = addMapPlaceholder(QSize(1, 1));
    // A new item lies on top of its siblings. After a change of picture the icons and hot zones
    // are still in the scene, so the map item has to go beneath them. stackBefore() works between
    // siblings, hence the test for a parent.
    for (QGraphicsItem *item : m_scene->items()) {
        if (item != m_mapItem && !item->parentItem())
            m_mapItem->stackBefore(item);
    }
    // The caller has already decoded this image, so neither the header nor the file is read again.
    // Sizing the placeholder first sets m_mapSize, and setMapPicture() then finds the size
    // unchanged.
    if (!checked.isNull()) {
        m_mapLoader->cancel();
        sizeMapPlaceholder(checked.size());
        onMapPictureLoaded(path, OutsidePicture::Ok, checked);
        return true;
    }
    // expandedTo() keeps the size at 1 x 1 or more while the viewport has no extent yet.
    sizeMapPlaceholder(viewport()->size().expandedTo(QSize(1, 1)));
    if (!kept.picture.isNull()) {
        m_mapLoader->cancel();
        setMapPicture(kept.picture);
        m_shown = kept;
        return true;
    }
    m_headerLoading = true;
    auto *header = new QFutureWatcher<QSize>(this);
    // Connected before setFuture(), so a read that ends at once is not missed.
    connect(header, &QFutureWatcher<QSize>::finished, this, [this, header, request]() {
        header->deleteLater();
        // Another map or picture was asked for meanwhile; this size must not be applied to it.
        if (request != m_headerRequest)
            return;
        m_headerLoading = false;
        const QSize declared = header->result();
        // The picture itself may have come first; it tells its own size.
        if (m_mapItem && m_mapPixmap.isNull() && declared.isValid())
            sizeMapPlaceholder(declared);
    });
    // The worker gets its own copy of the path and touches nothing of the view.
    header->setFuture(QtConcurrent::run(OutsidePictureLoader::workers(), [path]() {
        return MapPictureFile::pictureSize(path);
    }));
    m_mapLoader->load(path);
    viewport()->update();
    return true;
}

// Gives the map its extent before its pixels are known: scene rectangle, item and overview all
// follow the size. The outline keeps the proportions: 4000 x 1000 in a 100 x 100 overview becomes
// 100 x 25. A very flat map, such as 40000 x 100, would round to a height of 0 and is held at 1.
// Needs a valid m_mapItem.
void EMapGraphicsView::sizeMapPlaceholder(const QSize &size)
{
    m_mapSize = size;
    m_scene->setSceneRect(0, 0, size.width(), size.height());
    m_mapItem->setTransform(QTransform::fromScale(size.width(), size.height()));
    // The overview outlines the new map, not the picture of the one before.
    QPixmap outline(size.scaled(m_overView->size(), Qt::KeepAspectRatio).expandedTo(QSize(1, 1)));
    outline.fill(kPlaceholderGrey);
    m_overView->setMapPixmap(outline);
    fitWholeMap();
    viewport()->update();
}

void EMapGraphicsView::fitWholeMap()
{
    // A zoom made meanwhile (an alarm brought its icon into view) stays.
    if (m_slider->value() == 1)
        fitMap();
}

// Ends a load, whether called by the loader or directly by showMapPicture(). m_shown is filled on
// success alone, so a refused picture is never kept for reuse.
void EMapGraphicsView::onMapPictureLoaded(const QString &path, OutsidePicture::Check check, const QImage &image)
{
    // The map may have been taken down since the load began.
    if (!m_mapItem)
        return;
    const QPixmap picture = check == OutsidePicture::Ok ? QPixmap::fromImage(image) : QPixmap();
    if (picture.isNull()) {
        // The placeholder stays, with the icons and hot zones on it, and
        // says why.
        qCWarning(lcEmap) << "map picture not shown:" << path << "check" << int(check);
        m_mapMessage->setText(tr("The map's picture is not shown. %1").arg(OutsidePicture::refusalText(check)));
        m_mapMessage->show();
        return;
    }
    setMapPicture(picture);
    m_shown = stamp(path, picture);
}

// Notes the file's present size and modification time beside the picture, so isUnchanged() can
// compare them later without decoding. A null picture gives a stamp for comparison only.
EMapGraphicsView::KeptPicture EMapGraphicsView::stamp(const QString &path, const QPixmap &picture)
{
    const QFileInfo file(path);
    KeptPicture kept;
    kept.path = path;
    kept.size = file.size();
    kept.modified = file.lastModified().toMSecsSinceEpoch();
    kept.picture = picture;
    return kept;
}

// An empty entry or another path is refused before the disk is asked. A file replaced under the
// same name shows by its size or its time in milliseconds.
bool EMapGraphicsView::isUnchanged(const KeptPicture &kept, const QString &path)
{
    if (kept.picture.isNull() || kept.path != path)
        return false;
    const KeptPicture now = stamp(path, QPixmap());
    return now.size == kept.size && now.modified == kept.modified;
}

// Swaps the placeholder's pixel for the real picture in the same item, so the stacking order and
// the item's data stay as they are.
void EMapGraphicsView::setMapPicture(const QPixmap &picture)
{
    m_mapPixmap = picture;
    // The placeholder was scaled from 1 x 1 to the map's size; with that transform left in place,
    // every picture pixel would be enlarged as much.
    m_mapItem->setTransform(QTransform());
    m_mapItem->setPixmap(m_mapPixmap);
    // Differs when the header gave no size or was not read, as with a kept picture; the scene must
    // then take the picture's own size.
    if (m_mapPixmap.size() != m_mapSize) {
        m_mapSize = m_mapPixmap.size();
        m_scene->setSceneRect(0, 0, m_mapSize.width(), m_mapSize.height());
        fitWholeMap();
    }
    m_overView->setMapPixmap(m_mapPixmap);
    syncOverview();
    viewport()->update();
}

void EMapGraphicsView::onThumbnailLoaded(const QString &path, OutsidePicture::Check check, const QImage &image)
{
    if (check != OutsidePicture::Ok) {
        qCWarning(lcEmap) << "map thumbnail not shown:" << path << "check" << int(check);
        return;
    }
    m_thumbnailKept = stamp(path, QPixmap::fromImage(image));
    m_thumbnail->setPixmap(m_thumbnailKept.picture);
    // The load may end after the view has become empty, where no thumbnail belongs.
    m_thumbnail->setVisible(!m_noMap);
}

// Deletes a map's row, its device rows and then each map below it. For 5 with child 7 and
// grandchild 9 the order is 5, 7, 9. The stored rows go, not the items in the scene; those are the
// caller's task.
void EMapGraphicsView::deleteMapTree(int mapId)
{
    // Read first: the children are found by their parent's id, and the calls below need the list.
    const QList<MapDBInfo> children = selectMaps(parentFilter(mapId));
    store()->deleteMaps(idFilter(mapId));
    MapDevDBInfo devices;
    devices.mapid = mapId;
    store()->deleteMapDevices(devices);
    for (const MapDBInfo &child : children) {
        // A row that names itself as its parent would otherwise recurse without end.
        if (child.id != mapId)
            deleteMapTree(child.id);
    }
}

// Tells the overview which part of the map is visible, in fractions of the map. On a 1000 x 500
// map, a view from (250, 100) to (750, 350) gives 0.25, 0.2, 0.5, 0.5. It has to follow each
// change of scroll position or zoom.
void EMapGraphicsView::syncOverview()
{
    // An empty size would divide by zero below.
    if (!m_mapItem || m_mapSize.isEmpty())
        return;
    const QPointF tl = mapToScene(0, 0);
    const QPointF br = mapToScene(viewport()->width(), viewport()->height());
    const double w = m_mapSize.width();
    const double h = m_mapSize.height();
    m_overView->setViewFraction(tl.x() / w, tl.y() / h, (br.x() - tl.x()) / w, (br.y() - tl.y()) / h);
}

// Returns to the whole map. setValue() runs slotZoom() only if the value changes, so the fit is
// repeated here for a slider already at 1.
void EMapGraphicsView::fitMap()
{
    m_slider->setValue(1);
    // Zoom steps count from the fitted picture, also when the slider stood at 1.
    m_lastZoom = 1;
    if (m_mapItem)
        fitInView(m_mapItem, Qt::KeepAspectRatio);
}

// Turns the slider's movement since the last call into a relative scale, so m_lastZoom must match
// the scale now applied to the view.
void EMapGraphicsView::slotZoom(int value)
{
    // The second base is 1 / 1.01, so moving up and back by the same number of steps cancels out.
    // From 1 to 21 the factor is 1.01 to the power 20, about 1.22.
    const double factor = value > m_lastZoom ? qPow(1.01, value - m_lastZoom)
                                             : qPow(0.9900990099009901, m_lastZoom - value);
    scale(factor, factor);
    const QPoint cursor = mapFromGlobal(QCursor::pos());
    centerOn(cursor.x(), cursor.y());
    m_lastZoom = value;
    // Position 1 stands for the whole map; fitting anew also removes rounding errors gathered over
    // many steps.
    if (value == 1 && m_mapItem)
        fitInView(m_mapItem, Qt::KeepAspectRatio);
    syncOverview();
}

// Works on the shown map alone; returns false and leaves the view as it is when the channel has no
// icon there.
bool EMapGraphicsView::bringIntoView(int devId, int chanId)
{
    wqMoveItem *icon = m_scene->findDevice(devId, chanId);
    if (!icon)
        return false;
    // Two thirds of 1 + 200 is 134. The zoom must come before centerOn(), because slotZoom() moves
    // the view itself.
    m_slider->setValue((2 * (m_slider->maximum() + m_slider->minimum())) / 3);
    centerOn(icon);
    syncOverview();
    return true;
}

bool EMapGraphicsView::mapExists(int mapId)
{
    return mapId > 0 && !selectMaps(idFilter(mapId)).isEmpty();
}

// Takes a notice as an untyped pointer and goes on only for the two alarm kinds. An icon on the
// shown map flashes at once; any change of map is left to settleAlarms(), so a burst of alarms
// does not load a map for each one.
void EMapGraphicsView::dispatch(void *notice)
{
    const auto *alarm = static_cast<const DEVICENOTICE *>(notice);
    if (!alarm || (alarm->nKind != LM_ALARM_STATUS && alarm->nKind != LM_ALARM_EVENT))
        return;
    const int devId = alarm->strDevId.toInt();
    const int way = alarm->nChannel;
    // A channel that is on no map has nothing to flash or to bring up.
    if (store()->selectMapIdsOfChannel(devId, way).isEmpty())
        return;
    if (wqMoveItem *icon = m_scene->findDevice(devId, way))
        icon->setFlash(true);
    m_turnAlarms.append({devId, way});
    // One queued call serves all the alarms that arrive before it runs.
    if (!m_settleQueued) {
        m_settleQueued = true;
        QMetaObject::invokeMethod(this, &EMapGraphicsView::settleAlarms, Qt::QueuedConnection);
    }
}

// Acts on the alarms gathered since the last time, led by the latest one. If that camera is on the
// shown map, the view just moves to it; otherwise the map changes, at most once per kMapSwitchMs.
// It runs from the queued call and from m_mapSwitchTimer, so it may find the list already empty.
void EMapGraphicsView::settleAlarms()
{
    m_settleQueued = false;
    if (m_turnAlarms.isEmpty())
        return;
    const AlarmedChannel latest = m_turnAlarms.last();
    if (!m_scene->findDevice(latest.devId, latest.way)) {
        // Each change builds the map's icons anew: a flood over cameras on
        // several maps would change it every turn.
        if (m_lastMapSwitch.isValid() && m_lastMapSwitch.elapsed() < kMapSwitchMs) {
            // Drops the oldest entries, so the list stays bounded while it waits and the latest
            // alarm is still last.
            if (m_turnAlarms.size() > kKeptAlarms)
                m_turnAlarms.remove(0, m_turnAlarms.size() - kKeptAlarms);
            // Waits for the rest of the interval. A running timer is not restarted, or steady
            // alarms would put the change off again and again.
            if (!m_mapSwitchTimer->isActive())
                m_mapSwitchTimer->start(int(kMapSwitchMs - m_lastMapSwitch.elapsed()));
            return;
        }
        // The latest camera lies on maps not shown: the first of them comes
        // up, and every camera alarmed since the last change on it flashes.
        QList<int> maps = store()->selectMapIdsOfChannel(latest.devId, latest.way).values();
        // The ids come in no fixed order; sorting makes the lowest existing one win each time.
        std::sort(maps.begin(), maps.end());
        for (int mapId : qAsConst(maps)) {
            // The icon was not found on the shown map, so loading that map again is no answer.
            if (mapId == m_currentMap.id)
                continue;
            // A row left behind by a map deleted elsewhere must not blank the view.
            if (!mapExists(mapId)) {
                qCInfo(lcEmap) << "alarm of" << latest.devId << latest.way << "names map" << mapId << "which is gone";
                continue;
            }
            loadMap(mapId, -1, true);
            m_lastMapSwitch.start();
            // loadMap() has built new icons, so the flashing has to be set on them again; channels
            // without an icon on this map are passed over.
            for (const AlarmedChannel &alarmed : qAsConst(m_turnAlarms)) {
                if (wqMoveItem *icon = m_scene->findDevice(alarmed.devId, alarmed.way))
                    icon->setFlash(true);
            }
            break;
        }
    }
    m_mapSwitchTimer->stop();
    m_turnAlarms.clear();
    // Also reached when none of the maps could be loaded; it then finds no icon and does nothing.
    bringIntoView(latest.devId, latest.way);
}

void EMapGraphicsView::onSlotResetMap()
{
    loadMap(0, 0, true);
    setControlsVisible(!m_noMap);
}

// Adds a map at the top of the tree, with parent 0, and shows it in place of the present one. If
// the new picture is not on disk, the row is taken back and the first map is loaded again.
void EMapGraphicsView::onSlotAddMainMap()
{
    if (!UserRights::check(UserRights::kResources))
        return;
    EMapEditWidget dialog(this);
    dialog.setAddMode(true);
    if (dialog.exec() == QDialog::Accepted) {
        MapDBInfo row;
        dialog.fillMapInfo(row);
        row.parent = 0;
        row.id = 0;
        if (store()->insertMap(row)) {
            m_currentMap = row;
            m_scene->setCurrentMap(row);
            // The new map starts empty: nothing of the map shown so far stays on it.
            m_scene->clearItems(false);
            m_mapItem = nullptr;
            cancelPictures();
            m_thumbnail->hide();
            // Hands over the image the dialog holds; if it is null, the file is loaded by a
            // worker.
            if (showMapPicture(storeText(row.url), dialog.takePicture())) {
                setNoMap(false);
                emit signalMapIsNull(false);
            } else {
                store()->deleteMaps(row);
                loadMap(0, 0, false);
                ZMessageBox::showMessage(tr("Image load fail!"), ZMessageBox::Ok);
            }
        } else {
            // No row was stored, so the picture named by it may have no user left.
            store()->removeUnusedPicture(storeText(row.url));
            ZMessageBox::showMessage(tr("The map could not be saved!"), ZMessageBox::Ok);
        }
        emit signalEmapChanged();
    }
    viewport()->update();
}

// Changes the shown map's row and picture while its icons and hot zones stay in the scene, which
// is why loadMap() is not used here.
void EMapGraphicsView::onSlotModMap()
{
    if (m_noMap)
        return;
    if (!UserRights::check(UserRights::kResources))
        return;
    EMapEditWidget dialog(this);
    dialog.setAddMode(false);
    dialog.setMapInfo(m_currentMap);
    if (dialog.exec() != QDialog::Accepted)
        return;
    // Starts from the present row, so fields the dialog does not fill keep their values.
    MapDBInfo row = m_currentMap;
    dialog.fillMapInfo(row);
    if (store()->updateMap(row)) {
        // Read before m_currentMap is replaced; the old picture can be given up only once the row
        // names another.
        const QString oldUrl = storeText(m_currentMap.url);
        m_scene->removeMapItems(m_currentMap.id);
        m_mapItem = nullptr;
        // Only the map's own picture is reloaded; the parent, and so the thumbnail, stays the
        // same.
        m_mapLoader->cancel();
        m_currentMap = row;
        m_scene->setCurrentMap(row);
        if (storeText(row.url) != oldUrl)
            store()->removeUnusedPicture(oldUrl);
        showMapPicture(storeText(row.url), dialog.takePicture());
    } else {
        store()->removeUnusedPicture(storeText(row.url));
        ZMessageBox::showMessage(tr("The map could not be saved!"), ZMessageBox::Ok);
    }
    emit signalEmapChanged();
}

void EMapGraphicsView::onSlotDelMap()
{
    if (!UserRights::check(UserRights::kResources))
        return;
    if (!m_noMap && ZMessageBox::showMessage(tr("Delete this map,reallly?"), ZMessageBox::Yes | ZMessageBox::No)
                        == ZMessageBox::Yes) {
        deleteMapTree(m_currentMap.id);
        // m_currentMap still holds the deleted row, and its parent is the map to go to.
        loadMap(m_currentMap.parent, -1, true);
        if (m_noMap) {
            emit signalMapIsNull(true);
            setNoMap(true);
            m_mapItem = nullptr;
        }
    }
    fitMap();
    emit signalEmapChanged();
    viewport()->update();
}

void EMapGraphicsView::onSlotAddHotzone()
{
    if (m_noMap)
        return;
    if (!UserRights::check(UserRights::kResources))
        return;
    EMapEditWidget dialog(this);
    dialog.setAddMode(true);
    dialog.setTitle(tr("Add hotzone"));
    if (dialog.exec() == QDialog::Accepted) {
        MapDBInfo row;
        dialog.fillMapInfo(row);
        // Being a child of the shown map is what makes the new row a hot zone on it.
        row.parent = m_currentMap.id;
        row.id = 0;
        if (store()->insertMap(row)) {
            m_scene->addHotZone(row);
            m_slider->setVisible(true);
        } else {
            store()->removeUnusedPicture(storeText(row.url));
            ZMessageBox::showMessage(tr("The map could not be saved!"), ZMessageBox::Ok);
        }
        emit signalEmapChanged();
    }
    viewport()->update();
}

// Works on the first selected item. The row is written through the zone item, whose setMapInfo()
// reports whether that succeeded.
void EMapGraphicsView::onSlotModHotzone()
{
    if (!UserRights::check(UserRights::kResources))
        return;
    const QList<QGraphicsItem *> selected = m_scene->selectedItems();
    // The map picture carries kind 1 too, so its type must be ruled out before the cast to
    // wqHotZoneItem.
    if (selected.isEmpty() || selected.first()->data(1).toInt() != 1
        || selected.first()->type() == QGraphicsPixmapItem::Type) {
        ZMessageBox::showMessage(tr("Please select a Hotzone!"), ZMessageBox::Ok);
        return;
    }
    auto *zone = static_cast<wqHotZoneItem *>(selected.first());
    MapDBInfo row = zone->mapInfo();
    const QString oldUrl = storeText(row.url);
    EMapEditWidget dialog(this);
    dialog.setAddMode(false);
    dialog.setTitle(tr("Edit hotzone"));
    dialog.setMapInfo(row);
    if (dialog.exec() != QDialog::Accepted)
        return;
    dialog.fillMapInfo(row);
    if (zone->setMapInfo(row)) {
        if (storeText(row.url) != oldUrl)
            store()->removeUnusedPicture(oldUrl);
    } else {
        store()->removeUnusedPicture(storeText(row.url));
        ZMessageBox::showMessage(tr("The map could not be saved!"), ZMessageBox::Ok);
    }
    emit signalEmapChanged();
}

void EMapGraphicsView::onSlotDelHotzone()
{
    if (!UserRights::check(UserRights::kResources))
        return;
    const QList<QGraphicsItem *> selected = m_scene->selectedItems();
    if (selected.isEmpty() || selected.first()->data(1).toInt() != 1
        || selected.first()->type() == QGraphicsPixmapItem::Type) {
        ZMessageBox::showMessage(tr("Please select a Hotzone!"), ZMessageBox::Ok);
        return;
    }
    if (ZMessageBox::showMessage(tr("Delete hotzone,really?"), ZMessageBox::Yes | ZMessageBox::No)
        != ZMessageBox::Yes)
        return;
    auto *zone = static_cast<wqHotZoneItem *>(selected.first());
    // The zone's map goes with everything on it and below it.
    deleteMapTree(zone->mapInfo().id);
    // Last, because the id of the map to delete is read from the item.
    m_scene->deleteItem(zone);
    emit signalEmapChanged();
}

void EMapGraphicsView::onSlotDelDevice()
{
    if (!UserRights::check(UserRights::kResources))
        return;
    const QList<QGraphicsItem *> selected = m_scene->selectedItems();
    // Kind 3 marks a device icon; the cast below relies on it.
    if (selected.isEmpty() || selected.first()->data(1).toInt() != 3) {
        ZMessageBox::showMessage(tr("Please select a Device!"), ZMessageBox::Ok);
        return;
    }
    if (ZMessageBox::showMessage(tr("Delete Device,really?"), ZMessageBox::Yes | ZMessageBox::No)
        != ZMessageBox::Yes)
        return;
    auto *icon = static_cast<wqMoveItem *>(selected.first());
    // A copy, since the icon is deleted further down.
    const MapDevDBInfo row = icon->deviceInfo();
    MapDevDBInfo filter;
    filter.id = row.id;
    copyStoreText(filter.name, row.name);
    filter.mapid = row.mapid;
    filter.devid = row.devid;
    store()->deleteMapDevices(filter);
    m_scene->deleteItem(icon);
    emit signalEmapChanged();
    viewport()->update();
}

void EMapGraphicsView::onSlotGotoMap()
{
    loadMap(m_currentMap.parent, -1, false);
}

void EMapGraphicsView::onSlotShowMapDetail(int mapid)
{
    loadMap(mapid, -1, false);
}

// Acts as a switch: a request made while a preview is visible only closes it, even if it names
// another channel, and the next request opens one.
void EMapGraphicsView::onSlotPreviewChannel(int devid, int chanid)
{
    // A shown preview closes, and its stream with it.
    if (m_preview->isVisible()) {
        m_preview->onSlotExitDialog();
        return;
    }
    moveToScreenCenter(m_preview);
    m_preview->setDisplayType(0);
    m_preview->previewChannel(devid, chanid);
    m_preview->show();
}

void EMapGraphicsView::onSlotUpdateDeviceInfo(MapDevDBInfo info)
{
    if (!UserRights::granted(UserRights::kResources))
        return;
    const QPoint at = mapFromScene(QPointF(info.posx, info.posy));
    info.posx = at.x();
    info.posy = at.y();
    store()->updateMapDevice(info);
}

void EMapGraphicsView::onSlotUpdateMapInfo(MapDBInfo)
{
}

bool EMapGraphicsView::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_thumbnail && event->type() == QEvent::MouseButtonPress) {
        loadMap(m_currentMap.parent, -1, false);
        // Swallows the press, so the label does not handle it as well.
        return true;
    }
    return QGraphicsView::eventFilter(watched, event);
}

void EMapGraphicsView::mousePressEvent(QMouseEvent *event)
{
    // Set before the base class sees the press, as it chooses between dragging and item handling
    // there. The map picture counts as an item, so hand dragging starts only beside it.
    setDragMode(itemAt(event->pos()) ? QGraphicsView::NoDrag : QGraphicsView::ScrollHandDrag);
    m_pressed = true;
    m_pressGlobal = event->globalPos();
    m_pressHorizontal = horizontalScrollBar()->value();
    m_pressVertical = verticalScrollBar()->value();
    QGraphicsView::mousePressEvent(event);
}

// Pans from the position noted at the press rather than from the last move, so no error adds up.
// Pressed at y 300 with the bar at 100, moving up to 280 sets the bar to 120.
void EMapGraphicsView::mouseMoveEvent(QMouseEvent *event)
{
    if (m_pressed && m_viewMode) {
        verticalScrollBar()->setValue(m_pressVertical + m_pressGlobal.y() - event->globalPos().y());
        horizontalScrollBar()->setSliderPosition(m_pressHorizontal + m_pressGlobal.x() - event->globalPos().x());
    }
    QGraphicsView::mouseMoveEvent(event);
}

void EMapGraphicsView::mouseReleaseEvent(QMouseEvent *event)
{
    m_pressed = false;
    syncOverview();
    QGraphicsView::mouseReleaseEvent(event);
}

// Zooms by ten slider steps, a factor of about 1.10. The base class is not called, as it would
// scroll the view too.
void EMapGraphicsView::wheelEvent(QWheelEvent *event)
{
    m_slider->setValue(m_slider->value() + (event->angleDelta().y() > 0 ? 10 : -10));
    event->accept();
}

void EMapGraphicsView::resizeEvent(QResizeEvent *event)
{
    // Keeps the 100 x 100 overview 20 pixels from the right and bottom edges.
    m_overView->setGeometry(width() - 120, height() - 120, 100, 100);
    m_addMapButton->adjustSize();
    // Room on both sides of its words, which ran from edge to edge.
    const int addMapWidth = m_addMapButton->fontMetrics().horizontalAdvance(m_addMapButton->text()) + 32;
    // The 32 added to the text width are the style's padding of 14 and border of 2 on either side.
    if (m_addMapButton->width() < addMapWidth)
        m_addMapButton->resize(addMapWidth, m_addMapButton->height());
    m_addMapButton->move((width() - m_addMapButton->width()) / 2, (height() - m_addMapButton->height()) / 2);
    QGraphicsView::resizeEvent(event);
    // At 1 the slider promises the whole picture, whatever the view's size.
    if (m_slider->value() == 1 && m_mapItem)
        fitInView(m_mapItem, Qt::KeepAspectRatio);
    syncOverview();
}

// The viewport may have had another size when the map was loaded, so the whole map is fitted on
// each show; a zoom made before is given up.
void EMapGraphicsView::showEvent(QShowEvent *event)
{
    fitMap();
    syncOverview();
    QGraphicsView::showEvent(event);
}

// Stays empty to replace the default, which has the scene fill the exposed area with its
// background brush.
void EMapGraphicsView::drawBackground(QPainter *, const QRectF &)
{
}
