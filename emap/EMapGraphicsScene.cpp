/*
 * Holds the devices and hot zones of the current map and turns mouse and drop events into moves,
 * openings and new devices. Items are told apart by their data slots: slot 1 is the kind, 1 for a
 * map or hot zone and 3 for a device, slot 0 the id, and a device has its device and channel ids
 * in slots 2 and 3. The casts in this class rely on these values. m_devices, m_flashing and
 * m_heldItem point at items in the scene, so items should go through deleteItem or clearItems,
 * which clear those references first.
 */
#include "EMapGraphicsScene.h"

#include "CDevManager.h"
#include "ChannelDBInfo.h"
#include "ChannelKey.h"
#include "DragText.h"
#include "SqlEmapDatabase.h"
#include "StoreText.h"
#include "UserRights.h"
#include "ZMessageBox.h"
#include "wqHotZoneItem.h"
#include "wqMoveItem.h"

#include <QGraphicsPixmapItem>
#include <QGraphicsSceneDragDropEvent>
#include <QGraphicsSceneMouseEvent>
#include <QGraphicsView>
#include <QMimeData>

EMapGraphicsScene::EMapGraphicsScene(QObject *parent)
    : QGraphicsScene(parent)
{
    m_flashTimer.setInterval(wqMoveItem::kFlashIntervalMs);
    connect(&m_flashTimer, &QTimer::timeout, this, &EMapGraphicsScene::flashTick);
}

EMapGraphicsScene::~EMapGraphicsScene()
{
    // clearItems took these off the scene, so the QGraphicsScene destructor no longer deletes
    // them.
    qDeleteAll(m_retiredItems);
}

void EMapGraphicsScene::setEditable(bool editable)
{
    m_editable = editable;
}

void EMapGraphicsScene::setCurrentMap(const MapDBInfo &map)
{
    // placeChannel files new devices under this map's id, so the map must be set before a channel
    // is dropped.
    m_currentMap = map;
}

wqMoveItem *EMapGraphicsScene::addDevice(MapDevDBInfo &row)
{
    auto *item = new wqMoveItem(storeText(row.name));
    item->setData(0, row.id);
    item->setData(1, 3);
    item->setData(2, row.devid);
    item->setData(3, row.chanid);
    item->setDeviceInfo(row);
    addItem(item);
    item->setPos(row.posx, row.posy);
    item->setAngle(row.angle, false);
    connect(item, &wqMoveItem::showChanVideo, this, &EMapGraphicsScene::previewChanVideo);
    connect(item, &wqMoveItem::refreshSceneXYWH, this, [this]() { update(); });
    // Of two icons of one channel the one added last lies on top, and is found.
    m_devices.insert(deviceKey(row.devid, row.chanid), item);
    return item;
}

wqHotZoneItem *EMapGraphicsScene::addHotZone(MapDBInfo &row)
{
    auto *item = new wqHotZoneItem(storeText(row.name));
    // A row at (0, 0) counts as not yet placed and goes to (300, 200). As row is a reference, the
    // caller sees the new position too.
    if (row.posx == 0 && row.posy == 0) {
        row.posx = 300;
        row.posy = 200;
    }
    if (!item->setMapInfo(row))
        item->showMapInfo(row);
    item->setData(0, row.id);
    item->setData(1, 1);
    item->setData(2, row.parent);
    addItem(item);
    item->setPos(row.posx, row.posy);
    connect(item, &wqHotZoneItem::showMapDetail, this, &EMapGraphicsScene::showSelectedMap);
    connect(item, &wqHotZoneItem::refreshScene, this, &EMapGraphicsScene::refreshScene);
    return item;
}

// Checks the right, then looks for a duplicate, then stores the row, and adds the icon only after
// the insert succeeded. A false result means that no icon was added.
bool EMapGraphicsScene::placeChannel(int devId, int chanId, const QPointF &scenePos)
{
    if (!UserRights::check(UserRights::kResources))
        return false;
    if (findDevice(devId, chanId)) {
        ZMessageBox::showMessage(tr("Device exists already!"), ZMessageBox::Ok);
        return false;
    }
    ChannelDBInfo channel;
    channel.name.clear();
    // The result is not looked at: if nothing is filled in, the device is placed with the empty
    // name set above.
    CDevManager::instance()->GetChannel(devId, chanId, 1, &channel);

    MapDevDBInfo row;
    row.id = makeChannelKey(devId, chanId, 1);
    row.devid = devId;
    row.chanid = chanId;
    row.mapid = m_currentMap.id;
    row.posx = scenePos.x();
    row.posy = scenePos.y();
    setStoreText(row.name, channel.name);
    // An icon that is not stored would be gone when the map is shown again.
    if (!SqlEmapDatabase::instance()->insertMapDevice(row)) {
        ZMessageBox::showMessage(tr("The device could not be saved on this map!"), ZMessageBox::Ok);
        return false;
    }
    addDevice(row)->setData(0, makeChannelKey(devId, chanId, 1));
    return true;
}

void EMapGraphicsScene::removeMapItems(int mapId)
{
    const QList<QGraphicsItem *> all = items();
    for (QGraphicsItem *item : all) {
        // The id alone is not enough, since devices keep a channel key in slot 0 that may equal a
        // map id.
        if (item->data(0).toInt() == mapId && item->data(1).toInt() == 1
            && item->type() == QGraphicsPixmapItem::Type)
            deleteItem(item);
    }
    update();
}

// Empties the scene. With deleteNow false the items are only taken off and stay alive in
// m_retiredItems, so code still running in one of them can finish; the next call with deleteNow
// true, or the destructor, deletes them.
void EMapGraphicsScene::clearItems(bool deleteNow)
{
    m_heldItem = nullptr;
    m_devices.clear();
    m_flashing.clear();
    m_flashTimer.stop();
    // Descending order lists the topmost first, and children lie above their parent by default.
    // They are thus visited and skipped while the parent still exists; in the opposite order the
    // list would hold pointers to children already deleted with it.
    const QList<QGraphicsItem *> all = items(Qt::DescendingOrder);
    for (QGraphicsItem *item : all) {
        if (item->parentItem())
            continue;
        removeItem(item);
        if (deleteNow)
            delete item;
        else
            m_retiredItems.append(item);
    }
    if (deleteNow) {
        qDeleteAll(m_retiredItems);
        m_retiredItems.clear();
    }
}

void EMapGraphicsScene::deleteItem(QGraphicsItem *item)
{
    if (!item)
        return;
    if (m_heldItem == item)
        m_heldItem = nullptr;
    if (item->data(1).toInt() == 3) {
        const QPair<int, int> key = deviceKey(item->data(2).toInt(), item->data(3).toInt());
        // When two icons show the same channel, the entry belongs to the one added last; deleting
        // the other must not remove it.
        if (m_devices.value(key) == item)
            m_devices.remove(key);
        // Must come before the delete, or the set would keep a dangling pointer and the timer
        // would go on running for it.
        setFlashing(static_cast<wqMoveItem *>(item), false);
    }
    removeItem(item);
    delete item;
}

wqMoveItem *EMapGraphicsScene::findDevice(int devId, int chanId)
{
    const auto found = m_devices.find(deviceKey(devId, chanId));
    if (found == m_devices.end())
        return nullptr;
    // An entry counts only while its icon is still on this scene. Otherwise it is dropped and the
    // items are searched, topmost first, and a match is entered again for the next lookup.
    if (found.value() && found.value()->scene() == this)
        return found.value();
    // The icon went another way than deleteItem: another of the same channel
    // may still be shown.
    m_devices.erase(found);
    const QList<QGraphicsItem *> all = items();
    for (QGraphicsItem *item : all) {
        if (item->data(1).toInt() == 3 && item->data(2).toInt() == devId && item->data(3).toInt() == chanId) {
            auto *icon = static_cast<wqMoveItem *>(item);
            m_devices.insert(deviceKey(devId, chanId), icon);
            return icon;
        }
    }
    return nullptr;
}

void EMapGraphicsScene::setFlashing(wqMoveItem *icon, bool flashing)
{
    if (flashing)
        m_flashing.insert(icon);
    else
        m_flashing.remove(icon);
    // The timer runs just while the set has icons. It is not started again for a further icon, as
    // that would restart the interval and delay the next tick.
    if (m_flashing.isEmpty())
        m_flashTimer.stop();
    else if (!m_flashTimer.isActive())
        m_flashTimer.start();
}

void EMapGraphicsScene::flashTick()
{
    m_flashPhase = !m_flashPhase;
    // Icons out of sight paint the phase once they come into view.
    for (QGraphicsView *view : views()) {
        if (!view->isVisible())
            continue;
        // A scaled or turned view maps to a polygon; its bounding rectangle covers at least
        // everything in sight.
        const QRectF shown = view->mapToScene(view->viewport()->rect()).boundingRect();
        for (QGraphicsItem *item : items(shown, Qt::IntersectsItemBoundingRect)) {
            if (item->data(1).toInt() != 3)
                continue;
            auto *icon = static_cast<wqMoveItem *>(item);
            if (icon->isFlashing())
                icon->update(icon->nameRect());
        }
    }
}

void EMapGraphicsScene::mousePressEvent(QGraphicsSceneMouseEvent *event)
{
    // A right taken away while the page is in edit mode moves nothing more.
    if (!m_editable || !UserRights::granted(UserRights::kResources)) {
        m_heldItem = nullptr;
        releaseGrabber();
        return;
    }
    QGraphicsItem *item = itemAt(event->scenePos(), QTransform());
    // Empty ground and plain pixmaps cannot be dragged, so the press ends here without reaching an
    // item.
    if (!item || item->type() == QGraphicsPixmapItem::Type) {
        m_heldItem = nullptr;
        return;
    }
    m_heldItem = item;
    QGraphicsScene::mousePressEvent(event);
}

void EMapGraphicsScene::mouseMoveEvent(QGraphicsSceneMouseEvent *event)
{
    if (m_heldItem) {
        // The item's origin jumps to the pointer, wherever the item was grabbed. setPos takes
        // parent coordinates, which equal scene coordinates for an item without a parent.
        m_heldItem->setPos(event->scenePos());
        update();
    }
    QGraphicsScene::mouseMoveEvent(event);
}

void EMapGraphicsScene::mouseReleaseEvent(QGraphicsSceneMouseEvent *event)
{
    if (!m_heldItem) {
        releaseGrabber();
        return;
    }
    // During the drag only the graphics position changes; the final one is handed over once, here,
    // through setPosition of the class that slot 1 names.
    const int kind = m_heldItem->data(1).toInt();
    if (kind == 1)
        static_cast<wqHotZoneItem *>(m_heldItem)->setPosition(m_heldItem->x(), m_heldItem->y());
    else if (kind == 3)
        static_cast<wqMoveItem *>(m_heldItem)->setPosition(m_heldItem->x(), m_heldItem->y());
    m_heldItem = nullptr;
    QGraphicsScene::mouseReleaseEvent(event);
}

void EMapGraphicsScene::mouseDoubleClickEvent(QGraphicsSceneMouseEvent *event)
{
    // A double-click goes to the camera or hot zone under the pointer. Qt
    // hands it on as a double-click only to the item that took the last
    // press; in view mode this scene keeps presses from the items, so the
    // first double-click on a camera (after another item was pressed) would
    // arrive as a mere press and open nothing.
    QGraphicsItem *item = itemAt(event->scenePos(), QTransform());
    const int kind = item ? item->data(1).toInt() : 0;
    if (event->button() != Qt::LeftButton || !item || item->type() == QGraphicsPixmapItem::Type
        || (kind != 1 && kind != 3)) {
        QGraphicsScene::mouseDoubleClickEvent(event);
        return;
    }
    // sendEvent passes the event on as it is, so the local positions are mapped first: an
    // unturned, unscaled item at (300, 200) hit at (310, 205) gets (10, 5).
    event->setPos(item->mapFromScene(event->scenePos()));
    event->setButtonDownPos(Qt::LeftButton, item->mapFromScene(event->buttonDownScenePos(Qt::LeftButton)));
    sendEvent(item, event);
    event->accept();
}

void EMapGraphicsScene::releaseGrabber()
{
    // An item that took a double-click holds the mouse; the presses and
    // releases this scene keeps from it must not leave it dragging.
    if (QGraphicsItem *grabber = mouseGrabberItem())
        grabber->ungrabMouse();
}

void EMapGraphicsScene::contextMenuEvent(QGraphicsSceneContextMenuEvent *event)
{
    if (m_editable)
        QGraphicsScene::contextMenuEvent(event);
    else
        event->ignore();
}

void EMapGraphicsScene::dragMoveEvent(QGraphicsSceneDragDropEvent *event)
{
    if (!m_editable) {
        m_heldItem = nullptr;
        event->ignore();
        return;
    }
    if (event->mimeData()->hasFormat(DragText::deviceMimeType())) {
        // Accepted over any part of the map, since the base class accepts only over an item that
        // takes drops, and without an accepted move no drop would follow. The kind of node is
        // checked later, in dropEvent.
        event->acceptProposedAction();
        return;
    }
    event->ignore();
    QGraphicsScene::dragMoveEvent(event);
}

void EMapGraphicsScene::dropEvent(QGraphicsSceneDragDropEvent *event)
{
    TreeNodeData node;
    if (m_editable && DragText::parseDevice(event->mimeData(), &node) && node.nType == 1) {
        if (!placeChannel(node.nDevId, node.nWayNum, event->scenePos())) {
            // A refused placement still accepts the drop, but ends here without the repaint and
            // the base handler.
            event->acceptProposedAction();
            return;
        }
        event->acceptProposedAction();
    }
    update();
    QGraphicsScene::dropEvent(event);
}
