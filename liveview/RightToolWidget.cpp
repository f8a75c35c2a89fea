/*
 * Paints the frame of a tool column: one-pixel content margins on the left, right and bottom keep
 * laid-out children off the lines drawn there, while the top has neither margin nor line.
 */
#include "RightToolWidget.h"

#include <QPainter>

RightToolWidget::RightToolWidget(QWidget *parent)
    : QWidget(parent)
{
    setContentsMargins(1, 0, 1, 1);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
}

void RightToolWidget::paintEvent(QPaintEvent *event)
{
    QWidget::paintEvent(event);
    QPainter painter(this);
    const QPen saved = painter.pen();
    painter.setPen(QColor(QStringLiteral("#c7caca")));
    const QRect r = rect();
    painter.drawLine(r.topLeft(), r.bottomLeft());
    painter.drawLine(r.topRight(), r.bottomRight());
    painter.drawLine(r.bottomLeft(), r.bottomRight());
    painter.setPen(saved);
}
