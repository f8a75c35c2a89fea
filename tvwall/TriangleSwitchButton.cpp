/*
 * Draws a flat, fixed-size triangle over an otherwise transparent button, its direction taken from
 * a flag that setExpanded() stores before asking for a repaint.
 */
#include "TriangleSwitchButton.h"

#include <QPainter>
#include <QPolygon>

TriangleSwitchButton::TriangleSwitchButton(QWidget *parent)
    : QPushButton(parent)
{
    setFixedSize(13, 10);
    setStyleSheet(QStringLiteral("QPushButton{ border:none;background:transparent; }"));
}

void TriangleSwitchButton::setExpanded(bool expanded)
{
    m_expanded = expanded;
    update();
}

void TriangleSwitchButton::paintEvent(QPaintEvent *event)
{
    QPushButton::paintEvent(event);
    const int w = width();
    const int h = height();
    QPolygon triangle;
    // At 13 by 10, the expanded corners are (6,2), (13,10) and (0,10); closed, they are (0,2),
    // (13,2) and (6,10).
    if (m_expanded)
        triangle << QPoint(w / 2, 2) << QPoint(w, h) << QPoint(0, h);
    else
        triangle << QPoint(0, 2) << QPoint(w, 2) << QPoint(w / 2, h);
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(QStringLiteral("#b5b6b8")));
    painter.drawPolygon(triangle);
}
