#pragma once

#include "WndSplitDetail.h"

#include <QList>
#include <QMetaType>

// One custom window split of a grid page: page 1..4 for the live pages, 99
// for the face page, 10000 + plan-view id for a plan view; pid is the layout
// slot within the page.
struct WndSplit
{
    int id = 0;
    int page = 0;
    int pid = 0;
    int row = 0;
    int col = 0;
    int count = 0;
    QList<WndSplitDetail> cells;
};

Q_DECLARE_TYPEINFO(WndSplit, Q_MOVABLE_TYPE);
Q_DECLARE_METATYPE(WndSplit)
