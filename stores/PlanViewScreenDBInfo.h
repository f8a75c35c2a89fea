#pragma once

// One plan view laid onto a virtual screen of a TV wall (a
// PlanViewScreenTable row).
struct PlanViewScreenDBInfo
{
    int id = 0;
    int planViewId = 0;
    int tvSN = 0;
    int vscreenId = 0;
    int wndNum = 0;
    int row = 1;
    int col = 1;
    int cuspid = 0;
};
