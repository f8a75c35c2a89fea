#pragma once

#include "MapDBInfo.h"

#include <QGraphicsObject>
#include <QPixmap>

// A hot zone: the marker of a child map on its parent, with the child's name.
// A double-click opens the child map; moving it stores its place.
class wqHotZoneItem : public QGraphicsObject
{
    Q_OBJECT
public:
    explicit wqHotZoneItem(const QString &name, QGraphicsItem *parent = nullptr);

    QRectF boundingRect() const override;
    void paint(QPainter *painter, const QStyleOptionGraphicsItem *option, QWidget *widget) override;

    // Stores the row and, once the store has taken it, shows it; false (and
    // nothing changed) when the store refuses.
    bool setMapInfo(const MapDBInfo &info);
    // Shows the row as it is stored.
    void showMapInfo(const MapDBInfo &info);
    MapDBInfo mapInfo() const { return m_info; }
    // Stores the new place on the parent map.
    void setPosition(double x, double y);
    QPointF position() const { return QPointF(m_info.posx, m_info.posy); }
    void updateBoundingRect();

signals:
    void showMapDetail(int mapid);
    void refreshScene();

protected:
    void hoverEnterEvent(QGraphicsSceneHoverEvent *event) override;
    void hoverLeaveEvent(QGraphicsSceneHoverEvent *event) override;
    void mousePressEvent(QGraphicsSceneMouseEvent *event) override;
    void mouseMoveEvent(QGraphicsSceneMouseEvent *event) override;
    void mouseDoubleClickEvent(QGraphicsSceneMouseEvent *event) override;

private:
    static void fillFrom(MapDBInfo &target, const MapDBInfo &info);

    QRectF m_boundingRect;
    QPixmap m_picture;
    MapDBInfo m_info;
};
