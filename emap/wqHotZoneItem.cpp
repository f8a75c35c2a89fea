/*
 * Draws a child map's marker with its name and keeps the MapDBInfo row behind it. setMapInfo asks
 * the database first and then goes through showMapInfo, which only displays; both copy the row
 * with fillFrom. The rectangle is computed from the picture and the name, so it has to be
 * recomputed when the name changes. Drags and double-clicks go out as signals for the receiver to
 * act on.
 */
#include "wqHotZoneItem.h"

#include "SqlEmapDatabase.h"
#include "StoreText.h"

#include <QApplication>
#include <QCursor>
#include <QFontMetrics>
#include <QGraphicsSceneMouseEvent>
#include <QPainter>

#include <cstring>

wqHotZoneItem::wqHotZoneItem(const QString &name, QGraphicsItem *parent)
    : QGraphicsObject(parent)
    , m_picture(QStringLiteral(":/common/map-hotzone"))
{
    setFlags(ItemIsMovable | ItemIsSelectable | ItemIsFocusable | ItemSendsGeometryChanges);
    // Without this the scene sends no hover events and the two cursor handlers never run.
    setAcceptHoverEvents(true);
    setData(999, name);
    // The name must be in the row before updateBoundingRect, which measures it from there.
    setStoreText(m_info.name, name);
    updateBoundingRect();
}

QRectF wqHotZoneItem::boundingRect() const
{
    return m_boundingRect;
}

void wqHotZoneItem::paint(QPainter *painter, const QStyleOptionGraphicsItem *, QWidget *)
{
    const QPixmap picture(isSelected() ? QStringLiteral(":/common/map-hotzone-selected")
                                       : QStringLiteral(":/common/map-hotzone"));
    painter->drawPixmap(m_boundingRect.topLeft(), picture);
    painter->drawText(QPointF(picture.width(), picture.height() / 2), storeText(m_info.name));
}

bool wqHotZoneItem::setMapInfo(const MapDBInfo &info)
{
    // The zone changes only once the store has taken the change.
    MapDBInfo next = m_info;
    fillFrom(next, info);
    if (!SqlEmapDatabase::instance()->updateMap(next))
        return false;
    showMapInfo(next);
    return true;
}

void wqHotZoneItem::showMapInfo(const MapDBInfo &info)
{
    fillFrom(m_info, info);
    // Item data 999 holds a second copy of the name, so it has to follow the row.
    setData(999, storeText(m_info.name));
    updateBoundingRect();
    update();
}

void wqHotZoneItem::fillFrom(MapDBInfo &target, const MapDBInfo &info)
{
    // Clears the whole array so that no bytes of a longer old name remain behind a shorter one.
    // The wipe comes before info.name is read, so target and info must be different objects.
    std::memset(target.name, 0, sizeof target.name);
    copyStoreText(target.name, info.name);
    copyStoreText(target.url, info.url);
    copyStoreText(target.mark, info.mark);
    target.id = info.id;
    target.parent = info.parent;
    target.posx = info.posx;
    target.posy = info.posy;
}

// Updates the row alone; the item's own scene position is not moved here.
void wqHotZoneItem::setPosition(double x, double y)
{
    m_info.posx = x;
    m_info.posy = y;
    SqlEmapDatabase::instance()->updateMap(m_info);
}

void wqHotZoneItem::updateBoundingRect()
{
    // Has to run before m_boundingRect changes, or the scene's index keeps the old area.
    prepareGeometryChange();
    if (m_picture.isNull()) {
        m_boundingRect = QRectF(0, 0, 100, 100);
        return;
    }
    const int nameWidth = QFontMetrics(QApplication::font()).horizontalAdvance(storeText(m_info.name));
    // A name 40 pixels wide beside a 32 by 32 picture gives a rectangle of 72 by 32.
    m_boundingRect = QRectF(0, 0, nameWidth + m_picture.width(), m_picture.height());
}

void wqHotZoneItem::hoverEnterEvent(QGraphicsSceneHoverEvent *event)
{
    setCursor(Qt::PointingHandCursor);
    QGraphicsObject::hoverEnterEvent(event);
}

void wqHotZoneItem::hoverLeaveEvent(QGraphicsSceneHoverEvent *event)
{
    setCursor(Qt::ArrowCursor);
    QGraphicsObject::hoverLeaveEvent(event);
}

void wqHotZoneItem::mousePressEvent(QGraphicsSceneMouseEvent *event)
{
    // setFlags replaces the whole set, so a press with Ctrl alone drops ItemIsMovable before the
    // base class sees it, and the drag leaves the zone in place.
    if (event->modifiers() == Qt::ControlModifier)
        setFlags(ItemIsSelectable | ItemSendsGeometryChanges);
    QGraphicsObject::mousePressEvent(event);
}

void wqHotZoneItem::mouseMoveEvent(QGraphicsSceneMouseEvent *event)
{
    emit refreshScene();
    QGraphicsObject::mouseMoveEvent(event);
}

void wqHotZoneItem::mouseDoubleClickEvent(QGraphicsSceneMouseEvent *event)
{
    QGraphicsObject::mouseDoubleClickEvent(event);
    emit showMapDetail(m_info.id);
}
