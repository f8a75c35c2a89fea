/*
 * Paints one day as a strip of equal cells and edits it with the mouse. A press flips the cell it
 * hits and fixes the value that the rest of the drag paints; moves then extend that value to the
 * right of the pressed cell. Both go through changeCell, which recounts the armed runs, while
 * setCells takes a whole day without counting. Painting and hit testing share the cell width set
 * on resize.
 */
#include "DisarmSetBarBack.h"

#include "WeekSchedule.h"
#include "ZMessageBox.h"

#include <QMouseEvent>
#include <QPainter>

namespace {
// The least room between two hours' numbers.
constexpr int kHourGap = 4;
} // namespace

DisarmSetBarBack::DisarmSetBarBack(QWidget *parent)
    : QWidget(parent)
    , m_cells(WeekSchedule::kQuarters, 1)
{
}

void DisarmSetBarBack::setCells(const QVector<int> &cells)
{
    // Painting and the mouse handlers index all 96 cells, so a list of another length is dropped
    // and the old day stays.
    if (cells.size() != WeekSchedule::kQuarters)
        return;
    m_cells = cells;
    update();
}

int DisarmSetBarBack::runCount(const QVector<int> &cells)
{
    int runs = 0;
    // Starting from 0 counts a run that begins at midnight: 1 1 0 1 gives 2.
    int previous = 0;
    for (int value : cells) {
        if (value == 1 && previous != 1)
            ++runs;
        previous = value;
    }
    return runs;
}

bool DisarmSetBarBack::changeCell(int cell, int value)
{
    // Clearing a cell can add a run too: 1 1 1 with the middle one cleared becomes two runs, so
    // the count is taken for either value.
    const int old = m_cells[cell];
    m_cells[cell] = value;
    if (runCount(m_cells) <= WeekSchedule::kMaxRuns)
        return true;
    m_cells[cell] = old;
    ZMessageBox::showMessage(tr("It has reached the threshold!"), ZMessageBox::Ok);
    return false;
}

void DisarmSetBarBack::mousePressEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton)
        return;
    const int cell = event->pos().x() / m_cellWidth;
    if (event->pos().x() < 0 || cell >= WeekSchedule::kQuarters)
        return;
    m_pressed = true;
    m_pressCell = cell;
    m_lastCell = cell;
    if (m_cells[cell] == 1) {
        m_paintMode = 0;
        changeCell(cell, 0);
    } else {
        m_paintMode = 1;
        changeCell(cell, 1);
    }
    update();
}

void DisarmSetBarBack::mouseMoveEvent(QMouseEvent *event)
{
    const QPoint pos = event->pos();
    // Leaving the bar ends the drag; coming back with the button still down paints nothing until a
    // new press.
    if (pos.x() < 0 || pos.y() < 0 || pos.x() > width() || pos.y() > height()) {
        m_pressed = false;
        return;
    }
    if (!m_pressed) {
        update();
        return;
    }
    const int cell = pos.x() / m_cellWidth;
    if (cell == m_lastCell)
        return;
    // The cell under the pointer is not painted yet: a press on 10 dragged to 14 fills 11 to 13.
    // At the right edge the index can reach 96 or more, hence the cap.
    const int end = qMin(cell, int(WeekSchedule::kQuarters));
    for (int q = m_pressCell + 1; q < end; ++q) {
        if (m_cells[q] == m_paintMode)
            continue;
        if (!changeCell(q, m_paintMode)) {
            emit signalMouseRealse();
            break;
        }
    }
    m_lastCell = cell;
    update();
}

void DisarmSetBarBack::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton)
        return;
    m_pressed = false;
    emit signalMouseRealse();
}

void DisarmSetBarBack::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    // A width of 500 gives cells of 5 pixels and a bar of 482; the resize below comes back here
    // with 482, which gives 5 again and ends it.
    m_cellWidth = qMax(1, event->size().width() / WeekSchedule::kQuarters);
    const int wanted = WeekSchedule::kQuarters * m_cellWidth + 2;
    if (wanted != width())
        resize(wanted, height());
}

void DisarmSetBarBack::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    const int h = height();
    const int w = width();
    const int cw = m_cellWidth;
    const int y0 = h / 3 + 5;

    painter.fillRect(QRect(0, y0, w, h - y0), QColor(213, 233, 245));
    for (int q = 0; q < WeekSchedule::kQuarters; ++q) {
        if (m_cells[q] == 1)
            painter.fillRect(QRect(QPoint(q * cw, y0), QPoint((q + 1) * cw - 1, h - 1)), Qt::green);
    }

    const QColor lines(157, 170, 181);
    // The hours' grey reads at 4.5:1 on the page; the lines keep theirs.
    const QColor hours(0x5d, 0x6b, 0x78);
    painter.setPen(lines);
    painter.drawLine(1, h - 1, w - 1, h - 1);
    const QFontMetrics metrics(painter.font());
    // Where the bar is too narrow for every hour, an hour whose number would
    // come within a few pixels of the one before is left out.
    int lastEnd = -kHourGap;
    for (int q = 0; q <= WeekSchedule::kQuarters; ++q) {
        if (q % 4 != 0) {
            painter.drawLine(q * cw, y0, q * cw, h);
            continue;
        }
        const int x = q == WeekSchedule::kQuarters ? q * cw - 1 : q * cw;
        painter.drawLine(x, h / 3 + 2, x, h);
        if (q >= 4 && q <= 92) {
            const QString hour = QString::number(q / 4);
            const int left = x - metrics.horizontalAdvance(hour) / 2;
            // The tick is already drawn, so a skipped hour loses only its number.
            if (left - lastEnd < kHourGap)
                continue;
            painter.setPen(hours);
            painter.drawText(left, 12, hour);
            painter.setPen(lines);
            lastEnd = left + metrics.horizontalAdvance(hour);
        }
    }
}
