#pragma once

#include <QMetaType>

#include <cstddef>
#include <cstring>

// One e-map (a table_emap row); texts are NUL-terminated UTF-8. As a filter
// parent -1 means "any parent".
struct MapDBInfo
{
    int id;
    char name[64];
    char url[512];   // the map's picture file
    int parent;      // 0 for a top-level map
    double posx;     // hot zone on the parent
    double posy;
    char mark[256];

    MapDBInfo()
    {
        std::memset(this, 0, sizeof *this);
        parent = -1;
    }
};

static_assert(offsetof(MapDBInfo, url) == 68, "layout");
static_assert(offsetof(MapDBInfo, parent) == 580, "layout");
static_assert(offsetof(MapDBInfo, posx) == 584, "layout");
static_assert(offsetof(MapDBInfo, mark) == 600, "layout");
static_assert(sizeof(MapDBInfo) == 856, "layout");

Q_DECLARE_METATYPE(MapDBInfo)
