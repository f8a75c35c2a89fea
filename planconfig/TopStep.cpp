/*
 * Divides the widget's width into equal cells and keeps the selection both as an index and as a
 * rectangle. layoutCells rebuilds the rectangles after new steps or a resize, the mouse handlers
 * test clicks against them, and paintEvent only reads them, so index and rectangle must change
 * together.
 */
#include "TopStep.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>

TopStep::TopStep(QWidget *parent)
    : QWidget(parent)
{
}

void TopStep::setSteps(const QStringList &steps)
{
    if (steps.isEmpty())
        return;
    m_steps = steps;
    m_index = 0;
    layoutCells();
}

void TopStep::layoutCells()
{
    m_rects.clear();
    if (m_steps.isEmpty())
        return;
    // Integer division leaves spare pixels at the right: 1000 wide with 4 steps gives 890 / 4 =
    // 222 per cell and 2 unused.
    const int w = (width() - m_left - m_right) / m_steps.size();
    const int h = height() - m_top - m_bottom;
    for (int i = 0; i < m_steps.size(); ++i)
        m_rects.append(QRect(m_left + i * w, m_top, w, h));
    m_selected = m_rects.value(m_index);
    update();
}

void TopStep::mousePressEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton)
        m_pressed = event->pos();
}

void TopStep::mouseReleaseEvent(QMouseEvent *event)
{
    // A click counts only when the button is released on the very pixel where it was pressed.
    if (event->button() != Qt::LeftButton || event->pos() != m_pressed)
        return;
    for (int i = 0; i < m_rects.size(); ++i) {
        if (m_rects.at(i).contains(event->pos())) {
            m_index = i;
            m_selected = m_rects.at(i);
            update();
            // Sent after the selection is updated, so a slot can read the new selectedIndex;
            // clicking the selected cell sends it again.
            emit click(i);
            return;
        }
    }
}

void TopStep::paintEvent(QPaintEvent *event)
{
    Q_UNUSED(event)
    // Deep enough that the steps' blue words and the current step's white
    // word on blue both read at 4.5:1.
    const QColor blue(QStringLiteral("#1f6fbf"));
    QPainter painter(this);
    painter.setPen(blue);
    for (const QRect &r : qAsConst(m_rects))
        painter.drawRect(r);
    if (m_rects.isEmpty())
        return;
    painter.fillRect(m_selected, blue);

    const int cx = m_selected.center().x();
    const int bottom = m_selected.bottom();
    QPainterPath triangle;
    // The base lies 2 pixels below the cell and the tip 9 above its bottom edge, which cuts a
    // white notch into the blue.
    triangle.moveTo(cx - 7, bottom + 2);
    triangle.lineTo(cx + 7, bottom + 2);
    triangle.lineTo(cx, bottom - 9);
    triangle.closeSubpath();
    painter.fillPath(triangle, Qt::white);

    const QFontMetrics metrics = painter.fontMetrics();
    for (int i = 0; i < m_rects.size() && i < m_steps.size(); ++i) {
        const QRect &r = m_rects.at(i);
        const int x = r.left() + (r.width() - metrics.horizontalAdvance(m_steps.at(i))) / 2;
        // drawText takes the baseline, not the top: a cell 40 high with a font 16 high puts it at
        // 28 - 2 = 26 below the cell's top.
        const int y = r.top() + (metrics.height() + r.height()) / 2 - 2;
        painter.setPen(i == m_index ? QColor(QStringLiteral("#FFFFFF")) : blue);
        painter.drawText(x, y, m_steps.at(i));
    }
}

void TopStep::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    layoutCells();
}
