/*
 * Lets the user draw, move and resize a rectangle over a picture and reports it through
 * signalPtzRect. The rectangle is held in screen coordinates, because a separate top-level overlay
 * window draws it. The mouse and wheel handlers change it through setRect, which keeps the overlay
 * in line, and emitRect converts it to units relative to the picture area. The overlay does not
 * move or hide with the picture by itself, so a timer runs followTick to make it follow.
 */
#include "LinkPtzVideoWidget.h"

#include "DrawnMask.h"
#include "PtzLinkGeometry.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPixmap>
#include <QStyleOption>
#include <QWheelEvent>

namespace {
const QColor kRectPen(0, 255, 0);
constexpr int kRectPenWidth = 3;
}

LinkPtzVideoWidget::LinkPtzVideoWidget(QWidget *parent)
    : QWidget(parent)
    // Input passes through to the picture below, so that presses inside the
    // rectangle move it and the wheel resizes it.
    , m_overlay(new QWidget(nullptr, Qt::ToolTip | Qt::FramelessWindowHint | Qt::WindowDoesNotAcceptFocus
                                         | Qt::WindowTransparentForInput))
{
    setObjectName(QStringLiteral("LinkPtzVideoWidget"));
    setStyleSheet(QStringLiteral(
        "QWidget#LinkPtzVideoWidget{ background-color:#606060;border:1px solid gray; }"));
    // The module draws into this window by its handle.
    setAttribute(Qt::WA_NativeWindow);
    // Moves must arrive without a pressed button too, so that the cursor can change over the
    // rectangle.
    setMouseTracking(true);

    const QPixmap cursor(QStringLiteral(":/ptz/position"));
    m_pointing = cursor.isNull() ? QCursor(Qt::CrossCursor) : QCursor(cursor);

    m_overlay->setAttribute(Qt::WA_TranslucentBackground);
    m_overlay->setAttribute(Qt::WA_ShowWithoutActivating);
    m_overlay->installEventFilter(this);
    new DrawnMask(m_overlay);
    m_timerId = startTimer(kFollowMs);
}

LinkPtzVideoWidget::~LinkPtzVideoWidget()
{
    // The overlay was created without a parent, so it has to be deleted here.
    delete m_overlay;
}

QRect LinkPtzVideoWidget::area() const
{
    return QRect(mapToGlobal(QPoint(0, 0)), size());
}

void LinkPtzVideoWidget::setRect(const QRect &r)
{
    m_rect = r;
    if (hasRect()) {
        m_overlay->setGeometry(r);
        if (!m_overlay->isVisible()) {
            m_overlay->show();
            m_overlay->raise();
        }
        m_overlay->update();
    } else {
        m_overlay->hide();
    }
}

void LinkPtzVideoWidget::emitRect()
{
    QRect r = m_rect;
    // A newly drawn rectangle with a side below kMinSide, a plain click included, is reduced to
    // its centre: the overlay gets an empty rectangle and the signal a single point. Moved or
    // wheel-resized rectangles skip this, as m_creating is false for them.
    if (m_creating
        && (r.width() < PtzLinkGeometry::kMinSide || r.height() < PtzLinkGeometry::kMinSide)) {
        const QPoint centre = PtzLinkGeometry::centreOf(r);
        setRect(QRect(centre, QSize(0, 0)));
        r = QRect(centre, centre);
    }
    emit signalPtzRect(PtzLinkGeometry::toUnits(r, area()));
}

void LinkPtzVideoWidget::mousePressEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton)
        return;
    m_press = event->globalPos();
    m_pressed = true;
    // A press inside the rectangle starts a move: m_creating stays false and the rectangle is
    // kept. A press elsewhere replaces it with an empty one.
    if (hasRect() && m_rect.contains(m_press)) {
        setCursor(Qt::ClosedHandCursor);
        return;
    }
    setCursor(m_pointing);
    m_creating = true;
    setRect(QRect(m_press, QSize(0, 0)));
}

void LinkPtzVideoWidget::mouseMoveEvent(QMouseEvent *event)
{
    const QRect bounds = area();
    // Held to the picture's edges, so a drag that leaves the picture cannot draw beyond it.
    m_current = QPoint(qBound(bounds.left(), event->globalPos().x(), bounds.right()),
                       qBound(bounds.top(), event->globalPos().y(), bounds.bottom()));
    if (!m_pressed) {
        setCursor(hasRect() && m_rect.contains(m_current) ? QCursor(Qt::ClosedHandCursor) : m_pointing);
        return;
    }
    if (m_creating) {
        setRect(QRect(m_press, m_current).normalized());
        return;
    }
    if (hasRect() && m_rect.contains(m_current)) {
        const QPoint delta = m_current - m_press;
        setRect(PtzLinkGeometry::moveWithin(m_rect, delta.x(), delta.y(), bounds));
        // The next move is measured from here. From a press at x 100, moves to 104 and 110 shift
        // the rectangle by 4 and then 6; without this line the second shift would be 10.
        m_press = m_current;
    }
}

void LinkPtzVideoWidget::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton)
        return;
    // Has to come before the flags are cleared, since emitRect reads m_creating.
    if (m_pressed)
        emitRect();
    m_creating = false;
    m_pressed = false;
}

void LinkPtzVideoWidget::wheelEvent(QWheelEvent *event)
{
    if (!hasRect() || !m_rect.contains(event->globalPosition().toPoint()))
        return;
    QRect next;
    // When no step is made, the rectangle stays and nothing is sent.
    if (!PtzLinkGeometry::wheelStep(m_rect, event->angleDelta().y(), area(), &next))
        return;
    setRect(next);
    emitRect();
}

void LinkPtzVideoWidget::leaveEvent(QEvent *)
{
    unsetCursor();
}

void LinkPtzVideoWidget::followTick()
{
    // Returning here leaves m_lastPos alone, so a move made while hidden is caught up on the first
    // visible tick.
    if (!isVisible()) {
        m_overlay->hide();
        return;
    }
    if (hasRect() && !m_overlay->isVisible()) {
        m_overlay->show();
        m_overlay->raise();
    }
    const QPoint pos = mapToGlobal(QPoint(0, 0));
    if (pos == m_lastPos)
        return;
    // The rectangle shifts by as much as the picture did: from (100, 100) to (130, 90) is 30 right
    // and 10 up. No signal is sent, because its place on the picture stays the same.
    if (hasRect())
        setRect(m_rect.translated(pos - m_lastPos));
    m_lastPos = pos;
}

void LinkPtzVideoWidget::timerEvent(QTimerEvent *event)
{
    if (event->timerId() == m_timerId)
        followTick();
    else
        QWidget::timerEvent(event);
}

bool LinkPtzVideoWidget::eventFilter(QObject *watched, QEvent *event)
{
    if (watched != m_overlay)
        return QWidget::eventFilter(watched, event);
    // The overlay is a plain QWidget without a paint handler, so its frame is drawn from here.
    if (event->type() == QEvent::Paint) {
        QPainter painter(m_overlay);
        painter.setPen(QPen(kRectPen, kRectPenWidth));
        painter.drawRect(m_overlay->rect());
        return true;
    }
    if (event->type() == QEvent::Wheel) {
        // Works unchanged for the overlay's events, because wheelEvent uses the global position.
        wheelEvent(static_cast<QWheelEvent *>(event));
        return true;
    }
    return false;
}

void LinkPtzVideoWidget::paintEvent(QPaintEvent *)
{
    // A QWidget subclass has to draw this primitive itself for its style sheet background and
    // border to appear.
    QStyleOption option;
    option.initFrom(this);
    QPainter painter(this);
    style()->drawPrimitive(QStyle::PE_Widget, &option, &painter, this);
}
