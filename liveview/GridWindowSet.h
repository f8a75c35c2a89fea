#pragma once

#include "WndSplit.h"

#include <QList>

class QGridLayout;
class QWidget;
class SingleScreen;

// The windows of a video grid and where they sit: every window made so far
// in layout order (the set owns them), how many are in use, the grid layout
// that places them and the custom split applied, if any.
class GridWindowSet
{
public:
    explicit GridWindowSet(QWidget *grid);
    ~GridWindowSet();

    GridWindowSet(const GridWindowSet &) = delete;
    GridWindowSet &operator=(const GridWindowSet &) = delete;

    const QList<SingleScreen *> &windows() const { return m_windows; }
    // The first count() windows: those the split shows.
    QList<SingleScreen *> inUse() const { return m_windows.mid(0, m_count); }
    int count() const { return m_count; }
    void setCount(int n) { m_count = n; }
    void add(SingleScreen *window) { m_windows.append(window); }
    void swap(int i, int j) { m_windows.swapItemsAt(i, j); }

    // Empties the layout; the windows stay.
    void clearPlaces();
    // The windows in use in the fixed split that holds them, shown; false
    // (nothing changed) when the set cannot fill it.
    bool placeFixed(int maxWindows);
    void place(SingleScreen *window, int row, int col, int rowSpan, int colSpan);
    // Rows and columns that share the grid's space evenly.
    void stretch(int rows, int cols);

    bool isCustomSplitApplied() const { return m_customSplitApplied; }
    const WndSplit &customSplit() const { return m_customSplit; }
    void setCustomSplit(const WndSplit &split);
    void clearCustomSplit();

private:
    QGridLayout *m_layout;
    QList<SingleScreen *> m_windows;
    int m_count = 0;
    bool m_customSplitApplied = false;
    WndSplit m_customSplit;
};
