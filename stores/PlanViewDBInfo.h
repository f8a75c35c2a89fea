#pragma once

#include <QString>

// One PlanViewTable row: a named window layout of a live page or a TV wall.
// planviewId is the caller's own number; every other table refers to it.
struct PlanViewDBInfo
{
    int id = -1;
    int planviewId = -1;
    QString name;
    int wndNum = -1;
    int switchValue = -1;   // column "switch": kept and returned unchanged
    QString demo;
    int cuspid = 0;         // > 0: the layout is that custom split of the plan view
    int tvSN = 0;           // TV wall the plan view belongs to, 0 for a live page
};
