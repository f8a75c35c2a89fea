#pragma once

#include <cstdint>

// One cell of a TV wall's layout grid, one row of the gridItem table.
struct GridItemDBInfo
{
    int32_t id = 0;
    int32_t tvSN = 0;
    int32_t row = 0;
    int32_t col = 0;
    int32_t rowSpan = 1;
    int32_t colSpan = 1;
    int32_t indxx = 0;          // the cell's index in the layout
    char screenID[48] = {};
    int32_t show = 1;           // 0 hidden
};
