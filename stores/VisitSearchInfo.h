#pragma once

#include <cstddef>
#include <cstring>

// The visit query page's filter and result row. As a filter: id >= 1, a
// non-empty name, passReason > 0 and the from/to bounds of visitTime each add
// a condition.
struct VisitSearchInfo
{
    int id;
    char name[32];
    int passReason;
    char visitTime[32];
    char from[32];  // filter only
    char to[32];    // filter only
    char visitReason[512];

    VisitSearchInfo() { std::memset(this, 0, sizeof *this); }
};

static_assert(offsetof(VisitSearchInfo, passReason) == 36, "layout");
static_assert(offsetof(VisitSearchInfo, from) == 72, "layout");
static_assert(offsetof(VisitSearchInfo, visitReason) == 136, "layout");
static_assert(sizeof(VisitSearchInfo) == 648, "layout");
