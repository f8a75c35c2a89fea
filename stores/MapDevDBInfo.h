/*
 * Plain-data record of fixed layout, zeroed whole by its constructor.
 */
#pragma once

#include <cstddef>
#include <cstring>

// One device channel placed on an e-map (a table_emap_device row).
struct MapDevDBInfo
{
    int id;
    char name[64];
    int devid;
    int chanid;
    int mapid;
    double posx;
    double posy;
    double angle;
    char mark[256];

    MapDevDBInfo() { std::memset(this, 0, sizeof *this); }
};

// With 4-byte int and 8-byte double, devid follows 4 + 64 bytes, and posx another 3 * 4.
static_assert(offsetof(MapDevDBInfo, devid) == 68, "layout");
static_assert(offsetof(MapDevDBInfo, posx) == 80, "layout");
static_assert(offsetof(MapDevDBInfo, mark) == 104, "layout");
static_assert(sizeof(MapDevDBInfo) == 360, "layout");
