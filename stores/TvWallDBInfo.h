#pragma once

#include <cstdint>

// One TV wall, one row of the tvwall table of "db_tvwall.db": a grid of
// monitors driven by one master decoder. Texts are UTF-8, zero-terminated.
struct TvWallDBInfo
{
    int32_t id = -1;
    char name[255] = {};
    int32_t tvsize = -1;    // screen cells of the wall
    int32_t row = 0;        // monitor rows
    int32_t col = 0;        // monitor columns
    int32_t active = 0;     // 1 enabled
    char note[255] = {};
    int32_t master = 0;     // device id of the master decoder, 0 for none

    TvWallDBInfo() = default;
    // A copy keeps both texts whole.
    TvWallDBInfo(const TvWallDBInfo &other) = default;
    // Assignment cuts each text to 254 bytes and its NUL.
    TvWallDBInfo &operator=(const TvWallDBInfo &other);
};
