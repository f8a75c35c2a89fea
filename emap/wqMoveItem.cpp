#include "wqMoveItem.h"

#include "EMapGraphicsScene.h"
#include "RotateWidget.h"
#include "SqlEmapDatabase.h"
#include "UserRights.h"
#include "StoreText.h"

#include <QApplication>
#include <QCursor>
#include <QFontMetrics>
#include <QGraphicsSceneContextMenuEvent>
#include <QGraphicsSceneMouseEvent>
#include <QMenu>
#include <QPainter>
#include <QSlider>
#include <QStyleOptionGraphicsItem>

namespace {

const QColor kFlashColour(QStringLiteral("#ff0000"));

int nameWidth(const QString &name)
{
    return QFontMetrics(QApplication::font()).horizontalAdvance(name);
}

// The camera picture at its shown size, scaled once for every icon: a map
// of a thousand cameras is built again whenever it is shown.
const QPixmap &cameraPicture()
{
    static const QPixmap scaled = [] {
        const QPixmap picture(QStringLiteral(":/emap/c2"));
        if (picture.isNull())
            return picture;
        return picture.width() <= picture.height() ? picture.scaledToWidth(32, Qt::SmoothTransformation)
                                                   : picture.scaledToHeight(32, Qt::SmoothTransformation);
    }();
    return scaled;
}

} // namespace

wqMoveItem::wqMoveItem(const QString &name, QGraphicsItem *parent)
    : QGraphicsObject(parent)
{
    setFlags(ItemIsMovable | ItemIsSelectable | ItemIsFocusable | ItemSendsGeometryChanges);
    setAcceptHoverEvents(true);
    setData(999, name);
    setStoreText(m_info.name, name);

    m_picture = cameraPicture();
    const int nameAdvance = nameWidth(name);
    placeName(nameAdvance);
    const int width = m_picture.isNull() ? 100 : nameAdvance + m_picture.width();
    const int height = m_picture.isNull() ? 100 : m_picture.height();
    m_boundingRect = QRectF(-2, -2, width + 4, height + 4);
    m_rotatedPicture = m_picture;
}

wqMoveItem::~wqMoveItem() = default;

QRectF wqMoveItem::boundingRect() const
{
    return m_boundingRect;
}

void wqMoveItem::paint(QPainter *painter, const QStyleOptionGraphicsItem *, QWidget *)
{
    // Not antialiased: the picture's edge is transparent, and an antialiased
    // picture under the zoom is filled span by span, where a plain one is
    // scaled straight into the pixels; a map of alarmed cameras repaints
    // every one of them as the view moves.
    painter->setRenderHint(QPainter::Antialiasing, false);
    painter->drawPixmap(m_boundingRect.topLeft(), m_rotatedPicture);
    if (isSelected())
        drawOutline(painter);
    painter->setPen(textColor());
    // Where nameRect says.
    painter->drawText(QPointF(m_picture.width() - 2, m_picture.height() / 2 - 2), storeText(m_info.name));
}

void wqMoveItem::drawOutline(QPainter *painter) const
{
    if (painter->transform().type() > QTransform::TxScale) {
        // Widened by the zoom, a dotted outline is stroked dash by dash into
        // a path on every paint; a cosmetic pen draws the same dots straight
        // into the pixels.
        QPen dotted(Qt::green, 1, Qt::DotLine, Qt::SquareCap, Qt::BevelJoin);
        dotted.setCosmetic(true);
        painter->setPen(dotted);
        painter->setBrush(Qt::NoBrush);
        painter->drawRect(m_boundingRect);
        return;
    }
    // Unturned, the same dots (one lit, two dark, along every edge) are
    // filled as four one-pixel strips from a tile: a flood's thousand
    // selected cameras, repainted twice a second as they flash, stroked
    // their outlines dot by dot.
    static const QBrush dots = [] {
        QImage tile(3, 3, QImage::Format_ARGB32_Premultiplied);
        tile.fill(Qt::transparent);
        for (int i = 0; i < 3; ++i)
            tile.setPixelColor(i, i, QColor(Qt::green));
        return QBrush(tile);
    }();
    const QRect r = painter->transform().mapRect(m_boundingRect).toAlignedRect().adjusted(0, 0, -1, -1);
    painter->save();
    painter->resetTransform();
    painter->setBrushOrigin(0, 0);
    painter->fillRect(QRect(r.left(), r.top(), r.width() + 1, 1), dots);
    painter->fillRect(QRect(r.left(), r.bottom(), r.width() + 1, 1), dots);
    painter->fillRect(QRect(r.left(), r.top() + 1, 1, r.height() - 1), dots);
    painter->fillRect(QRect(r.right(), r.top() + 1, 1, r.height() - 1), dots);
    painter->restore();
}

void wqMoveItem::setDeviceInfo(const MapDevDBInfo &info)
{
    m_info = info;
}

void wqMoveItem::setPosition(double x, double y)
{
    m_info.posx = x;
    m_info.posy = y;
    SqlEmapDatabase::instance()->updateMapDevice(m_info);
}

void wqMoveItem::rotatePicture(double angle)
{
    if (m_picture.isNull())
        return;
    m_rotatedPicture = m_picture.transformed(QTransform().rotate(angle), Qt::SmoothTransformation);
    updateBoundingRect();
    emit refreshSceneXYWH(0, 0, 0, 0);
}

void wqMoveItem::setAngle(double angle, bool save)
{
    if (save && !UserRights::check(UserRights::kResources)) {
        restoreAngle();
        return;
    }
    rotatePicture(angle);
    if (save) {
        m_info.angle = angle;
        SqlEmapDatabase::instance()->updateMapDevice(m_info);
    }
}

void wqMoveItem::previewAngle(int angle)
{
    rotatePicture(angle);
}

void wqMoveItem::restoreAngle()
{
    rotatePicture(m_info.angle);
}

void wqMoveItem::setFlash(bool flash)
{
    // A flood alarms each camera again and again: one flashing already goes on.
    if (flash && m_flashing && isSelected())
        return;
    auto *map = qobject_cast<EMapGraphicsScene *>(scene());
    m_flashing = flash;
    m_redPhase = scenePhase();
    if (map)
        map->setFlashing(this, flash);
    setSelected(flash);
    update();
}

bool wqMoveItem::scenePhase() const
{
    const auto *map = qobject_cast<const EMapGraphicsScene *>(scene());
    return map && map->flashPhase();
}

QColor wqMoveItem::textColor() const
{
    return m_flashing && scenePhase() == m_redPhase ? kFlashColour : QColor(Qt::black);
}

void wqMoveItem::placeName(int width)
{
    const QFontMetrics metrics(QApplication::font());
    const QPointF origin(m_picture.width() - 2, m_picture.height() / 2 - 2);
    m_nameRect = QRectF(origin.x(), origin.y() - metrics.ascent(), width, metrics.height()).adjusted(-2, -2, 2, 2);
}

void wqMoveItem::updateBoundingRect()
{
    if (m_rotatedPicture.isNull())
        return;
    prepareGeometryChange();
    const int name = nameWidth(storeText(m_info.name));
    placeName(name);
    const int width = name + m_rotatedPicture.width();
    m_boundingRect = QRectF(-2, -2, width + 4, m_rotatedPicture.height() + 4);
}

RotateWidget *wqMoveItem::openRotateWidget(const QPoint &screenPos)
{
    auto *rotate = new RotateWidget;
    rotate->slider()->setValue(int(m_info.angle));
    connect(rotate, &RotateWidget::signalValueChanged, this, &wqMoveItem::previewAngle);
    connect(rotate, &RotateWidget::signalNotSave, this, &wqMoveItem::restoreAngle);
    connect(rotate, &RotateWidget::signalSave, this, [this](int angle) { setAngle(angle, true); });
    // The pop-up has no parent: it must not outlive the icon it turns.
    connect(this, &QObject::destroyed, rotate, &QWidget::close);
    rotate->move(screenPos);
    rotate->show();
    return rotate;
}

void wqMoveItem::contextMenuEvent(QGraphicsSceneContextMenuEvent *event)
{
    QMenu menu;
    QAction *rotate = menu.addAction(QIcon(QStringLiteral(":/emap/rotate")), tr("Rotate"));
    if (menu.exec(event->screenPos()) == rotate)
        openRotateWidget(event->screenPos());
}

void wqMoveItem::hoverEnterEvent(QGraphicsSceneHoverEvent *event)
{
    setCursor(Qt::PointingHandCursor);
    QGraphicsObject::hoverEnterEvent(event);
}

void wqMoveItem::hoverLeaveEvent(QGraphicsSceneHoverEvent *event)
{
    setCursor(Qt::ArrowCursor);
    QGraphicsObject::hoverLeaveEvent(event);
}

void wqMoveItem::mousePressEvent(QGraphicsSceneMouseEvent *event)
{
    QGraphicsObject::mousePressEvent(event);
    emit resetAllItemStatus();
    setSelected(true);
}

void wqMoveItem::mouseMoveEvent(QGraphicsSceneMouseEvent *event)
{
    QGraphicsObject::mouseMoveEvent(event);
    emit refreshScene();
}

void wqMoveItem::mouseDoubleClickEvent(QGraphicsSceneMouseEvent *event)
{
    if (event->button() != Qt::LeftButton) {
        QGraphicsObject::mouseDoubleClickEvent(event);
        return;
    }
    QGraphicsObject::mouseDoubleClickEvent(event);
    emit showChanVideo(data(2).toInt(), data(3).toInt());
    m_flashing = false;
    if (auto *map = qobject_cast<EMapGraphicsScene *>(scene()))
        map->setFlashing(this, false);
    setSelected(false);
    update();
}
