#pragma once

#include "ScenePlanBlock.h"

#include <QString>

struct TvWallDBInfo;

// Reads what the scene plan of one virtual screen is compiled from: the
// screen's stored tasks and its rectangle from the TV wall store, the plan
// views the tasks run with their channel bindings from the core's caches
// (reloaded first) and their placements from the plan view store, and the
// devices bound to their windows.
class ScenePlanSources
{
public:
    // False, with nothing read, when the TV wall store or the core is not
    // there. Without a task nothing but the tasks is read.
    static bool read(const TvWallDBInfo &wall, const QString &screenId, ScenePlanBlock::Sources *out);
};
