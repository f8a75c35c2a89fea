/*
 * Paints the compass picture and turns a press into a direction by testing four triangles that
 * meet at (47, 47).
 */
#include "Compass.h"

#include <QMouseEvent>
#include <QPainter>

Compass::Compass(QWidget *parent)
    : QWidget(parent)
    , m_picture(QStringLiteral(":/emap/compass"))
{
    setAttribute(Qt::WA_TranslucentBackground);
    setWindowFlags(windowFlags() | Qt::FramelessWindowHint);
    resize(m_picture.size());
    m_triangles[0] << QPointF(22, 22) << QPointF(22, 72) << QPointF(47, 47);
    m_triangles[1] << QPointF(72, 22) << QPointF(72, 72) << QPointF(47, 47);
    m_triangles[2] << QPointF(22, 22) << QPointF(72, 22) << QPointF(47, 47);
    m_triangles[3] << QPointF(22, 72) << QPointF(72, 72) << QPointF(47, 47);
}

bool Compass::hitTest(const QPointF &point, const QPolygonF &triangle) const
{
    const double dx = point.x() - width() / 2;
    const double dy = point.y() - height() / 2;
    // Compares squares, 625 being 25 squared: dx 15 and dy 20 give exactly 625, which still counts
    // as inside.
    if (dx * dx + dy * dy > 625)
        return false;
    bool inside = false;
    const int n = triangle.size();
    for (int i = 0, j = n - 1; i < n; j = i++) {
        const QPointF &pi = triangle.at(i);
        const QPointF &pj = triangle.at(j);
        // One comparison is strict and the other is not, so a corner shared by two edges counts
        // once. A horizontal edge never spans, which keeps the division below from dividing by
        // zero.
        const bool spans = (pi.y() < point.y() && pj.y() >= point.y()) || (pj.y() < point.y() && pi.y() >= point.y());
        if (spans && point.x() > pj.x() + (pi.x() - pj.x()) / (pi.y() - pj.y()) * (point.y() - pj.y()))
            inside = !inside;
    }
    return inside;
}

void Compass::mousePressEvent(QMouseEvent *event)
{
    for (int i = 0; i < 4; ++i) {
        if (hitTest(event->localPos(), m_triangles[i])) {
            // The index order of m_triangles must match Direction, which starts at 1: triangle 0
            // sends Left.
            emit signalDirection(i + 1);
            break;
        }
    }
    QWidget::mousePressEvent(event);
}

void Compass::mouseMoveEvent(QMouseEvent *)
{
}

void Compass::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.drawPixmap(rect(), m_picture);
}
