#pragma once

// One cell of a custom window split (a table_wndsplitdetail row). Cells with
// the same combine value form one window; the rectangle is in grid units,
// right and bottom exclusive.
struct WndSplitDetail
{
    int id = 0;
    int page = 0;
    int pid = 0;
    int idx = 0;
    bool enable = true;
    int combine = 0;
    int x1 = 0;
    int y1 = 0;
    int x2 = 0;
    int y2 = 0;
};
