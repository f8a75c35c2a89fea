/*
 * Turns mouse drags over a grid into merged windows and paints the result. Layouts come in as cell
 * lists through onSlotUpdateSplitData or as plain grids through onSlotSplitNumberWindow; both set
 * the cell size before they build the pixel rectangles in m_groups, which selecting, counting and
 * painting share. A drag moves just m_selection; the cells change when joinSelection runs, which
 * then reports the layout by signal. Cells are kept in grid units, so a resize needs new pixel
 * rectangles but no new cells.
 */
#include "CustomSplitDrawWidget.h"

#include <QMouseEvent>
#include <QPainter>

#include <cmath>

CustomSplitDrawWidget::CustomSplitDrawWidget(QWidget *parent)
    : QWidget(parent)
{
    setMouseTracking(true);
}

CustomSplitDrawWidget::~CustomSplitDrawWidget() = default;

// A grid without rows or columns gets a cell size of 0, which selectionFor tests before it
// divides.
void CustomSplitDrawWidget::computeCellSize()
{
    m_cellWidth = m_cols > 0 ? double(width()) / m_cols : 0;
    m_cellHeight = m_rows > 0 ? double(height()) / m_rows : 0;
}

QRectF CustomSplitDrawWidget::cellRect(const WndSplitDetail &cell) const
{
    return QRectF(QPointF(cell.x1 * m_cellWidth, cell.y1 * m_cellHeight),
                  QPointF(cell.x2 * m_cellWidth, cell.y2 * m_cellHeight));
}

// Cells with the same combine number form one window, and its rectangle is the union of theirs in
// pixels. This has to run again after a change of the cells, their combine numbers or the cell
// size.
void CustomSplitDrawWidget::rebuildGroups()
{
    m_groups.clear();
    for (const WndSplitDetail &cell : qAsConst(m_cells)) {
        const QRectF r = cellRect(cell);
        auto it = m_groups.find(cell.combine);
        if (it == m_groups.end())
            m_groups.insert(cell.combine, r);
        else
            *it = it->united(r);
    }
}

void CustomSplitDrawWidget::currentSplit(WndSplit &out) const
{
    out.row = m_rows;
    out.col = m_cols;
    out.count = m_groups.size();
    out.cells = m_cells;
}

void CustomSplitDrawWidget::onSlotSplitNumberWindow(int page, int rows, int cols)
{
    m_rows = rows;
    m_cols = cols;
    computeCellSize();
    // One pixel in the top left corner: a join right after this, without a drag, finds the first
    // cell alone and leaves the grid as it is.
    m_selection = QRectF(0, 0, 1, 1);
    m_selectionShown = false;
    m_cells.clear();
    m_groups.clear();
    int k = 0;
    for (int i = 0; i < rows; ++i) {
        for (int j = 0; j < cols; ++j, ++k) {
            WndSplitDetail cell;
            cell.page = page;
            cell.pid = m_loaded.pid;
            cell.idx = k;
            cell.enable = true;
            cell.combine = k;
            cell.x1 = j;
            cell.y1 = i;
            cell.x2 = j + 1;
            cell.y2 = i + 1;
            m_cells.append(cell);
        }
    }
    rebuildGroups();
    update();
}

void CustomSplitDrawWidget::onSlotUpdateSplitData(WndSplit split)
{
    m_loaded = split;
    m_rows = split.row;
    m_cols = split.col;
    computeCellSize();
    m_cells = split.cells;
    m_groups.clear();
    m_selectionShown = false;
    rebuildGroups();
    update();
}

QRectF CustomSplitDrawWidget::selectionFor(const QPointF &from, const QPointF &to) const
{
    if (m_cellWidth <= 0 || m_cellHeight <= 0)
        return QRectF();
    const QRectF dragged = QRectF(from, to).normalized();
    // Edges snap outwards to cell borders. With cells 50 wide, a drag from x 60 to 120 gives left
    // 1 * 50 = 50 and right (2 + 1) * 50 = 150, so columns 1 and 2; a drag that ends exactly on
    // 100 also takes in column 2.
    const double left = std::trunc(dragged.left() / m_cellWidth) * m_cellWidth;
    const double top = std::trunc(dragged.top() / m_cellHeight) * m_cellHeight;
    const double right = (std::trunc((dragged.left() + dragged.width()) / m_cellWidth) + 1) * m_cellWidth;
    const double bottom = (std::trunc((dragged.top() + dragged.height()) / m_cellHeight) + 1) * m_cellHeight;
    QRectF selection(QPointF(left, top), QPointF(right, bottom));
    // A group taken in may reach one passed over before, so the selection
    // grows until it takes in no more: a join then never cuts a group apart.
    bool grown = true;
    while (grown) {
        grown = false;
        for (const QRectF &group : m_groups) {
            if (!selection.intersects(group))
                continue;
            const QRectF united = selection.united(group);
            if (united != selection) {
                selection = united;
                grown = true;
            }
        }
    }
    return selection;
}

void CustomSplitDrawWidget::joinSelection()
{
    // Stays -1 until the first touched cell is met; its idx names the group and it alone stays
    // enabled. In a fresh 4 x 4 grid, joining cells 0, 1, 4 and 5 gives them combine 0 and brings
    // the count from 16 to 13.
    int group = -1;
    for (WndSplitDetail &cell : m_cells) {
        const QRectF r = cellRect(cell);
        if (!m_selection.contains(r.center()) && !m_selection.intersects(r))
            continue;
        if (group < 0) {
            group = cell.idx;
            cell.enable = true;
        } else {
            cell.enable = false;
        }
        cell.combine = group;
    }
    // Has to come before currentSplit, which takes the window count from m_groups.
    rebuildGroups();
    WndSplit split;
    currentSplit(split);
    emit signalCustomSplit(split);
    m_selectionShown = false;
    update();
}

void CustomSplitDrawWidget::mousePressEvent(QMouseEvent *event)
{
    m_dragging = true;
    m_pressPoint = event->localPos();
}

void CustomSplitDrawWidget::mouseReleaseEvent(QMouseEvent *)
{
    // The selection outlives the drag, because the join is a separate call made later.
    m_dragging = false;
}

void CustomSplitDrawWidget::mouseMoveEvent(QMouseEvent *event)
{
    if (!m_dragging)
        return;
    m_currentPoint = event->localPos();
    m_selection = selectionFor(m_pressPoint, m_currentPoint);
    m_selectionShown = true;
    update();
}

void CustomSplitDrawWidget::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.fillRect(rect(), QColor(QStringLiteral("#383e4a")));
    if (m_dragging) {
        painter.setPen(QPen(Qt::red, 1, Qt::DotLine));
        painter.drawRect(QRectF(m_pressPoint, m_currentPoint).normalized());
    }
    if (m_selectionShown) {
        painter.setPen(QPen(Qt::green, 2, Qt::SolidLine));
        // Drawn two pixels inside the cell borders, so the group outlines that follow don't cover
        // it.
        painter.drawRect(m_selection.adjusted(2, 2, -2, -2));
    }
    painter.setPen(QPen(Qt::blue, 1, Qt::DotLine));
    for (int i = 1; i < m_rows; ++i)
        painter.drawLine(QPointF(0, i * m_cellHeight), QPointF(width(), i * m_cellHeight));
    for (int j = 1; j < m_cols; ++j)
        painter.drawLine(QPointF(j * m_cellWidth, 0), QPointF(j * m_cellWidth, height()));
    painter.setPen(QPen(QColor(QStringLiteral("#a4c746")), 1, Qt::SolidLine));
    for (const QRectF &group : qAsConst(m_groups))
        painter.drawRect(group);
}

void CustomSplitDrawWidget::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    // The working cells stay: they are what the list entry already holds, and
    // the next save copies them from here.
    computeCellSize();
    m_selectionShown = false;
    rebuildGroups();
    update();
}
