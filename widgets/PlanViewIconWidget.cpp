/*
 * Keeps the description of one layout and paints it anew at the widget's current size. The setters
 * store counts, regions or virtual screens and request a repaint; paintEvent() then picks one
 * painter by a fixed order of checks: placeholder, custom split, TV wall, even grid, standard
 * split. Because an earlier kind hides a later one, a setter that switches the kind also has to
 * reset the fields checked before its own.
 */
#include "PlanViewIconWidget.h"

#include "SqlSplitDatabase.h"

#include <QPainter>

namespace {

const QColor kBackground(0xc6, 0xc8, 0xcb);
const QColor kPlaceholderGrey(0xc0, 0xc0, 0xc0);
// Virtual screen edges are fractions of the wall in these units, on both axes: 4096 is the middle.
constexpr int kWallUnits = 8192;

} // namespace

PlanViewIconWidget::PlanViewIconWidget(QWidget *parent)
    : QWidget(parent)
{
    resize(160, 160);
}

void PlanViewIconWidget::setWindowNumber(int count)
{
    m_windowCount = count;
    m_customSplitId = 0;
    m_regions.clear();
    m_virtualScreens.clear();
    update();
}

void PlanViewIconWidget::setRowCol(int rows, int cols)
{
    m_rows = rows;
    m_cols = cols;
    // The product is what makes paintEvent() choose the even grid: 2 rows and 5 columns give 10, a
    // count paintStandardSplit() does not draw.
    m_windowCount = rows * cols;
    update();
}

void PlanViewIconWidget::setCustomSplit(int planviewId, int cuspid)
{
    WndSplit split;
    // Without a positive id the store is not asked, and the empty split passed on below clears the
    // regions.
    SqlSplitDatabase *store = cuspid > 0 ? SqlSplitDatabase::instance() : nullptr;
    if (store) {
        WndSplit filter;
        filter.page = SqlSplitDatabase::planViewPage(planviewId);
        filter.pid = cuspid;
        WndSplit *splits = nullptr;
        int count = 0;
        store->selectSplits(filter, splits, count);
        // The first match is copied out before the result array is released, so split stays valid
        // afterwards.
        if (splits && count > 0)
            split = splits[0];
        SqlSplitDatabase::releaseSplits(splits, count);
    }
    setCustomSplit(cuspid, split);
}

void PlanViewIconWidget::setCustomSplit(int cuspid, const WndSplit &split)
{
    // A count left at kAddPlaceholder would be tested first in paintEvent() and hide the split.
    m_windowCount = 0;
    m_customSplitId = cuspid;
    m_regions.clear();
    m_rows = split.row;
    m_cols = split.col;
    m_virtualScreens.clear();
    // Cells with the same combine value form one window, kept as the rectangle around them. Cells
    // (0,0)-(1,1) and (1,0)-(2,1) become one region at (0,0), 2 wide and 1 high.
    for (const WndSplitDetail &cell : split.cells) {
        const QRectF rect(cell.x1, cell.y1, cell.x2 - cell.x1, cell.y2 - cell.y1);
        const auto found = m_regions.find(cell.combine);
        if (found == m_regions.end())
            m_regions.insert(cell.combine, rect);
        else
            *found = found->united(rect);
    }
    update();
}

void PlanViewIconWidget::setTvWall(int rows, int cols, const QList<VirtualScreenDBInfo> &screens)
{
    m_virtualScreens = screens;
    if (!m_virtualScreens.isEmpty()) {
        // Both the placeholder count and a custom split id are checked before the wall, so they
        // have to go for the screens to show.
        m_windowCount = 0;
        m_customSplitId = 0;
        m_regions.clear();
        m_rows = rows;
        m_cols = cols;
    }
    update();
}

void PlanViewIconWidget::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    update();
}

void PlanViewIconWidget::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    const int w = width();
    const int h = height();
    painter.fillRect(rect(), kBackground);
    if (m_windowCount == kAddPlaceholder) {
        paintPlaceholder(painter, w, h);
        return;
    }
    painter.setPen(QPen(Qt::white, 1, Qt::SolidLine));
    // A new widget has 0 windows, rows and columns, which match as a grid; paintGrid() then
    // returns at once and only the background shows.
    if (m_customSplitId > 0)
        paintRegions(painter, w, h);
    else if (!m_virtualScreens.isEmpty())
        paintTvWall(painter, w, h);
    else if (m_windowCount == m_rows * m_cols)
        paintGrid(painter, w, h);
    else
        paintStandardSplit(painter, w, h);
}

void PlanViewIconWidget::paintPlaceholder(QPainter &painter, int w, int h) const
{
    painter.fillRect(rect(), Qt::white);
    QPen pen(kPlaceholderGrey, 10);
    painter.setPen(pen);
    // The plus has a fixed size around the centre: at 160 x 160 its lines run from 50 to 110.
    painter.drawLine(w / 2 - 30, h / 2, w / 2 + 30, h / 2);
    painter.drawLine(w / 2, h / 2 - 30, w / 2, h / 2 + 30);
    pen.setWidth(2);
    pen.setStyle(Qt::DashLine);
    painter.setPen(pen);
    painter.drawLine(1, 2, 1, h - 2);
    painter.drawLine(0, 2, w - 2, 2);
    painter.drawLine(0, h - 2, w - 2, h - 2);
    painter.drawLine(w - 2, 2, w - 2, h - 1);
}

void PlanViewIconWidget::paintRegions(QPainter &painter, int w, int h) const
{
    // A split stored without rows or columns has no cell size: nothing to draw.
    if (m_rows <= 0 || m_cols <= 0)
        return;
    // Fractional cells keep the regions filling the whole widget when the size does not divide
    // evenly. With 4 columns on 160 pixels, a region at x 1 and 2 wide spans 40 to 120.
    const qreal cw = qreal(w) / m_cols;
    const qreal ch = qreal(h) / m_rows;
    for (const QRectF &r : m_regions)
        painter.drawRect(QRectF(QPointF(r.x() * cw, r.y() * ch),
                                QPointF((r.x() + r.width()) * cw, (r.y() + r.height()) * ch)));
}

void PlanViewIconWidget::paintTvWall(QPainter &painter, int w, int h) const
{
    if (m_rows > 0 && m_cols > 0) {
        const qreal cw = qreal(w) / m_cols;
        const qreal ch = qreal(h) / m_rows;
        for (int i = 1; i < m_rows; ++i)
            painter.drawLine(QLineF(0, i * ch, w, i * ch));
        for (int i = 1; i < m_cols; ++i)
            painter.drawLine(QLineF(i * cw, 0, i * cw, h));
    }
    // Filling a screen with the background wipes out the monitor lines inside it, so the monitors
    // it covers look like one window. This has to follow the line drawing.
    for (const VirtualScreenDBInfo &screen : m_virtualScreens) {
        // The 64-bit product cannot overflow as an int could. The inset of one pixel leaves the
        // border lines visible: on 160 pixels a screen from 0 to 4096 fills 1 to 79, and its right
        // neighbour starts at 81, with the line at 80 between them.
        const QPoint topLeft(int(qint64(w) * screen.left / kWallUnits) + 1,
                             int(qint64(h) * screen.top / kWallUnits) + 1);
        const QPoint bottomRight(int(qint64(w) * screen.right / kWallUnits) - 1,
                                 int(qint64(h) * screen.bottom / kWallUnits) - 1);
        painter.fillRect(QRect(topLeft, bottomRight), kBackground);
    }
}

void PlanViewIconWidget::paintGrid(QPainter &painter, int w, int h) const
{
    if (m_rows == 0)
        return;
    if (m_cols != 0) {
        // Whole-pixel cells: 3 columns on 160 pixels give lines at 53, 106 and 159. With 4 columns
        // the last line falls on 160, just outside the widget.
        const int cw = w / m_cols;
        for (int i = 1; i <= m_cols; ++i)
            painter.drawLine(i * cw, 0, i * cw, h);
    }
    const int ch = h / m_rows;
    for (int g = 1; g <= m_rows; ++g)
        painter.drawLine(0, g * ch, w, g * ch);
}

void PlanViewIconWidget::paintStandardSplit(QPainter &painter, int w, int h) const
{
    switch (m_windowCount) {
    case 4:
        painter.drawLine(0, h / 2, w, h / 2);
        painter.drawLine(w / 2, 0, w / 2, h);
        return;
    // One large window takes two thirds of each side at the top left; five small ones fill the
    // right column and the bottom row.
    case 6:
        painter.drawLine(0, 2 * h / 3, w, 2 * h / 3);
        painter.drawLine(2 * w / 3, 0, 2 * w / 3, h);
        painter.drawLine(2 * w / 3, h / 3, w, h / 3);
        painter.drawLine(w / 3, 2 * h / 3, w / 3, h);
        return;
    // The same pattern in quarters: a large window of three quarters and seven small ones.
    case 8:
        painter.drawLine(3 * w / 4, h / 4, w, h / 4);
        painter.drawLine(3 * w / 4, h / 2, w, h / 2);
        painter.drawLine(0, 3 * h / 4, w, 3 * h / 4);
        painter.drawLine(w / 4, 3 * h / 4, w / 4, h);
        painter.drawLine(w / 2, 3 * h / 4, w / 2, h);
        painter.drawLine(3 * w / 4, 0, 3 * w / 4, h);
        return;
    default:
        break;
    }
    // The remaining counts are squares, and n is the number of windows along a side. Other counts
    // draw no lines.
    int n = 0;
    switch (m_windowCount) {
    case 9: n = 3; break;
    case 16: n = 4; break;
    case 25: n = 5; break;
    case 36: n = 6; break;
    case 64: n = 8; break;
    default: return;
    }
    for (int k = 1; k < n; ++k) {
        // Multiplying before dividing keeps rounding errors from adding up: for n = 6 on 160
        // pixels the fifth line is at 133, while five steps of 26 would end at 130.
        painter.drawLine(0, k * h / n, w, k * h / n);
        painter.drawLine(k * w / n, 0, k * w / n, h);
    }
}
