/*
 * Draws the ticks and labels of one day and reports wheel turns and the hovered time to whoever
 * zooms the ruler. The division count alone decides the pattern: tickAt works it out for one
 * division, and both painting and labels go through it, so they agree. A mouse move stores the
 * time under the pointer, and announceHoveredOffset turns it back into an x after the width has
 * changed.
 */
#include "TimeAxisWidget.h"

#include "TimeLineGeometry.h"

#include <QMouseEvent>
#include <QPainter>
#include <QWheelEvent>

#include <cmath>

namespace {

QString clockLabel(int minutes)
{
    return QString::asprintf("%02d:%02d:%02d", minutes / 60, minutes % 60, 0);
}

} // namespace

TimeAxisWidget::Tick TimeAxisWidget::tickAt(int i, int divisions)
{
    Tick t;
    switch (divisions) {
    case 24:
        t.label = QString::number(i);
        break;
    case 48:
        t.label = clockLabel(i * 30);
        break;
    case 288:
        // Divisions of 5 minutes: i = 3 (00:15) gets a short tick without a label, i = 4 a long
        // one labelled 00:20:00.
        t.longTick = i % 2 == 0;
        if (t.longTick)
            t.label = clockLabel(i * 5);
        break;
    case 1440:
        t.longTick = i % 5 == 0;
        if (t.longTick)
            t.label = clockLabel(i);
        break;
    default:
        break;
    }
    return t;
}

QStringList TimeAxisWidget::labels(int divisions)
{
    QStringList list;
    // Starts at 1 and stops before the last edge as paintEvent does, so midnight has no label at
    // either end.
    for (int i = 1; i < divisions; ++i) {
        const Tick t = tickAt(i, divisions);
        if (!t.label.isEmpty())
            list << t.label;
    }
    return list;
}

TimeAxisWidget::TimeAxisWidget(QWidget *parent)
    : QWidget(parent)
{
    setFixedHeight(kHeight);
    setMouseTracking(true);
}

void TimeAxisWidget::setDivisions(int divisions)
{
    // At least 1, because paintEvent divides the width by it.
    m_divisions = qMax(1, divisions);
    update();
}

void TimeAxisWidget::announceHoveredOffset()
{
    // Before the first mouse move there is no hovered time and the offset is 0. Hovering 12:00 on
    // a ruler now 2400 wide gives 1200.
    const double x = m_hoveredTime.isValid() ? TimeLineGeometry::xOfTime(m_hoveredTime, width()) : 0;
    emit signalMakeOffset(x);
}

void TimeAxisWidget::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    m_divisionWidth = double(width()) / m_divisions;
    painter.fillRect(rect(), Qt::white);
    painter.setPen(QColor(103, 103, 103));
    QFont font = painter.font();
    font.setPixelSize(10);
    painter.setFont(font);
    const QFontMetrics metrics(font);
    const int bottom = rect().top() + height();
    for (int i = 1; i < m_divisions; ++i) {
        const int x = int(i * m_divisionWidth);
        const Tick tick = tickAt(i, m_divisions);
        painter.drawLine(x, bottom - (tick.longTick ? 5 : 2), x, bottom);
        if (!tick.label.isEmpty())
            painter.drawText(int(x - metrics.horizontalAdvance(tick.label) / 2.0), bottom - 10, tick.label);
    }
}

void TimeAxisWidget::wheelEvent(QWheelEvent *event)
{
    // Whole notches, halves rounded upward; every event is one zoom step.
    const double steps = std::floor(event->angleDelta().y() / 120.0 + 0.5);
    // One notch (120) gives 1 and half a notch forward also 1, while half a notch back gives 0.
    emit wheelAxis(steps);
    event->accept();
}

void TimeAxisWidget::mouseMoveEvent(QMouseEvent *event)
{
    m_hoveredPoint = event->localPos();
    m_hoveredTime = TimeLineGeometry::todayAt(event->localPos().x(), width());
    // The strip around the ruler drags it with these moves.
    event->ignore();
}
