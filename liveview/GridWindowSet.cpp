/*
 * Keeps the grid's windows in one ordered list and puts them into a Qt grid layout, where a
 * window's index decides its place. Changing the order or the count moves nothing by itself; the
 * new arrangement shows once the windows are placed again. A fixed split does this in one call,
 * while a custom split is only recorded here and its caller clears, places and stretches through
 * the same helpers.
 */
#include "GridWindowSet.h"

#include "GridSplits.h"
#include "SingleScreen.h"

#include <QGridLayout>

#include <algorithm>
#include <cmath>

GridWindowSet::GridWindowSet(QWidget *grid)
    : m_layout(new QGridLayout(grid))
{
    m_layout->setContentsMargins(0, 0, 0, 0);
    m_layout->setSpacing(0);
}

GridWindowSet::~GridWindowSet()
{
    qDeleteAll(m_windows);
    m_windows.clear();
}

void GridWindowSet::clearPlaces()
{
    // An item only wraps its window, which stays.
    while (QLayoutItem *item = m_layout->takeAt(0))
        delete item;
    // QGridLayout never shrinks its row and column counts, so stretch left from an 8x8 split would
    // keep empty space beside a later 2x2 one.
    for (int r = 0; r < m_layout->rowCount(); ++r)
        m_layout->setRowStretch(r, 0);
    for (int c = 0; c < m_layout->columnCount(); ++c)
        m_layout->setColumnStretch(c, 0);
}

void GridWindowSet::place(SingleScreen *window, int row, int col, int rowSpan, int colSpan)
{
    m_layout->addWidget(window, row, col, rowSpan, colSpan);
}

void GridWindowSet::stretch(int rows, int cols)
{
    for (int r = 0; r < rows; ++r)
        m_layout->setRowStretch(r, 1);
    for (int c = 0; c < cols; ++c)
        m_layout->setColumnStretch(c, 1);
}

bool GridWindowSet::placeFixed(int maxWindows)
{
    if (m_count < 1 || m_count > maxWindows || m_windows.size() < m_count || m_windows.isEmpty())
        return false;
    const int layout = GridSplits::layoutFor(m_count);
    // Every window is hidden first, so those beyond the new split do not linger on screen without
    // a place.
    for (SingleScreen *w : qAsConst(m_windows))
        w->setVisible(false);
    clearPlaces();

    // A custom split may have left fewer windows than the layout has places.
    const int placed = std::min(layout, int(m_windows.size()));
    // k counts from 1 while the list counts from 0.
    auto put = [this](int k, int row, int col, int rowSpan = 1, int colSpan = 1) {
        place(m_windows.at(k - 1), row, col, rowSpan, colSpan);
    };
    // Cells per side: 6 is a 3x3 grid whose first window spans 2x2, 8 a 4x4 grid whose first spans
    // 3x3.
    int grid = 1;
    if (layout == 6) {
        grid = 3;
        const int places[6][4] = {{0, 0, 2, 2}, {0, 2, 1, 1}, {1, 2, 1, 1}, {2, 0, 1, 1}, {2, 1, 1, 1}, {2, 2, 1, 1}};
        for (int k = 1; k <= placed; ++k)
            put(k, places[k - 1][0], places[k - 1][1], places[k - 1][2], places[k - 1][3]);
    } else if (layout == 8) {
        grid = 4;
        const int places[8][4] = {{0, 0, 3, 3}, {0, 3, 1, 1}, {1, 3, 1, 1}, {2, 3, 1, 1},
                                  {3, 0, 1, 1}, {3, 1, 1, 1}, {3, 2, 1, 1}, {3, 3, 1, 1}};
        for (int k = 1; k <= placed; ++k)
            put(k, places[k - 1][0], places[k - 1][1], places[k - 1][2], places[k - 1][3]);
    } else {
        // The remaining splits are squares: 16 gives 4 per side, so k = 6 lands in row 1, column
        // 1.
        grid = int(std::lround(std::sqrt(double(layout))));
        for (int k = 1; k <= placed; ++k)
            put(k, (k - 1) / grid, (k - 1) % grid);
    }
    stretch(grid, grid);
    for (int k = 0; k < placed; ++k) {
        if (m_windows.at(k)->isHidden())
            m_windows.at(k)->setVisible(true);
    }
    return true;
}

// Only records the split; the layout stays as it is.
void GridWindowSet::setCustomSplit(const WndSplit &split)
{
    m_customSplitApplied = true;
    m_customSplit = split;
}

void GridWindowSet::clearCustomSplit()
{
    m_customSplitApplied = false;
    m_customSplit = WndSplit();
}
