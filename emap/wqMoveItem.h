#pragma once

#include "MapDevDBInfo.h"

#include <QColor>
#include <QGraphicsObject>
#include <QPixmap>

class RotateWidget;

// A device channel placed on a map: its camera picture, turned by its angle,
// with its name beside it. Moving or turning it stores its row. An alarm
// makes the name flash red until the icon is double-clicked.
class wqMoveItem : public QGraphicsObject
{
    Q_OBJECT
public:
    // Red and black in turn at this interval while the icon flashes.
    static constexpr int kFlashIntervalMs = 500;

    explicit wqMoveItem(const QString &name, QGraphicsItem *parent = nullptr);
    ~wqMoveItem() override;

    QRectF boundingRect() const override;
    void paint(QPainter *painter, const QStyleOptionGraphicsItem *option, QWidget *widget) override;

    // Copies the row; the store is not touched.
    void setDeviceInfo(const MapDevDBInfo &info);
    MapDevDBInfo deviceInfo() const { return m_info; }
    // Stores the new place of the icon.
    void setPosition(double x, double y);
    QPointF position() const { return QPointF(m_info.posx, m_info.posy); }

    // Turns the picture; with save the angle is stored too.
    void setAngle(double angle, bool save);
    void previewAngle(int angle);
    // Back to the stored angle.
    void restoreAngle();

    // While the icon flashes, its name is red and black in turn with the
    // scene's flash phase, which the scene's one timer turns.
    void setFlash(bool flash);
    bool isFlashing() const { return m_flashing; }
    QColor textColor() const;
    // Where the name is drawn, with room for the pen.
    QRectF nameRect() const { return m_nameRect; }
    void updateBoundingRect();

    // The rotation pop-up at a screen position, as the context menu's
    // "Rotate" opens it.
    RotateWidget *openRotateWidget(const QPoint &screenPos);

signals:
    void resetAllItemStatus();
    void refreshSceneXYWH(int x, int y, int w, int h);
    void refreshScene();
    void showChanVideo(int devId, int chanId);

protected:
    void contextMenuEvent(QGraphicsSceneContextMenuEvent *event) override;
    void hoverEnterEvent(QGraphicsSceneHoverEvent *event) override;
    void hoverLeaveEvent(QGraphicsSceneHoverEvent *event) override;
    void mousePressEvent(QGraphicsSceneMouseEvent *event) override;
    void mouseMoveEvent(QGraphicsSceneMouseEvent *event) override;
    void mouseDoubleClickEvent(QGraphicsSceneMouseEvent *event) override;

private:
    // The selection's dotted outline around the bounding rectangle.
    void drawOutline(QPainter *painter) const;
    void rotatePicture(double angle);
    bool scenePhase() const;
    void placeName(int width);

    QRectF m_boundingRect;
    QRectF m_nameRect;
    QPixmap m_picture;
    QPixmap m_rotatedPicture;
    MapDevDBInfo m_info;
    bool m_flashing = false;
    // The scene's flash phase in which the name is red.
    bool m_redPhase = false;
};
