#pragma once

#include "WndSplit.h"

// A custom split of the page with one cell per window, row-major: rows x
// cols cells, every one inside the grid.
inline WndSplit gridSplit(int page, int pid, int rows, int cols)
{
    WndSplit s;
    s.page = page;
    s.pid = pid;
    s.row = rows;
    s.col = cols;
    s.count = rows * cols;
    for (int i = 0; i < rows * cols; ++i) {
        WndSplitDetail cell;
        cell.page = page;
        cell.pid = pid;
        cell.idx = i;
        cell.combine = i;
        cell.enable = true;
        cell.x1 = i % cols;
        cell.y1 = i / cols;
        cell.x2 = cell.x1 + 1;
        cell.y2 = cell.y1 + 1;
        s.cells.append(cell);
    }
    return s;
}
