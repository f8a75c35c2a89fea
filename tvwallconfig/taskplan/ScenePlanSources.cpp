/*
 * Gathers everything a scene plan is compiled from before the compiling starts. The tasks are read
 * first and decide the rest: their view ids select the plan views, and the bindings of those views
 * select the devices. The two hashes in the result also serve as the record of what has been read
 * already, so out has to arrive empty.
 */
#include "ScenePlanSources.h"

#include "CCommon.h"
#include "CDevManager.h"
#include "PlanViewDatabase.h"
#include "StoreText.h"
#include "TaskPlanDBInfo.h"
#include "TvWallDBInfo.h"
#include "TvWallManage.h"

namespace {

// Where the views of a wall are placed on it.
QList<PlanViewScreenDBInfo> placementsOf(PlanViewDatabase &views, int planViewId, int tvSN)
{
    PlanViewScreenDBInfo filter;
    filter.planViewId = planViewId;
    filter.tvSN = tvSN;
    PlanViewScreenDBInfo *rows = nullptr;
    int count = 0;
    views.getPlanViewTvScreen(filter, rows, count);
    QList<PlanViewScreenDBInfo> placements;
    for (int r = 0; r < count; ++r)
        placements << rows[r];
    delete[] rows;
    return placements;
}

} // namespace

bool ScenePlanSources::read(const TvWallDBInfo &wall, const QString &screenId, ScenePlanBlock::Sources *out)
{
    TvWallManage *store = TvWallManage::instance();
    CCommon *common = CCommon::instance();
    if (!store || !common)
        return false;
    TaskPlanDBInfo filter;
    filter.tvSN = wall.id;
    writeFieldText(filter.screenID, screenId);
    TaskPlanDBInfo *rows = nullptr;
    int rowCount = 0;
    store->queryTaskPlan(filter, &rows, &rowCount);
    for (int i = 0; i < rowCount; ++i) {
        for (const TaskPlanDBInfo::Slot &slot : rows[i].task) {
            // Slots without a view are skipped and take no place under the limit of 28, which is
            // seven days of four slots.
            if (slot.view > 0 && out->tasks.size() < ScenePlanBlock::kMaxTasks)
                out->tasks.append({rows[i].week, slot.view, storeText(slot.timestart), storeText(slot.timestop)});
        }
    }
    TvWallManage::releaseArray(rows, rowCount);
    if (out->tasks.isEmpty())
        return true;

    store->queryVirtualScreen(wall.id, screenId, &out->screen);
    // Both caches are reloaded before the loop, since the views and bindings below are looked up
    // in them.
    common->ReloadPlanViews();
    common->ReloadChannelBinds();
    CDevManager *devices = CDevManager::instance();
    PlanViewDatabase views;
    bool viewsOpen = false;
    for (const ScenePlanBlock::Task &task : qAsConst(out->tasks)) {
        if (out->views.contains(task.view))
            continue;
        ScenePlanBlock::View view;
        common->GetPlanView(task.view, &view.record);
        common->GetChannelBindsByPlanView(task.view, view.binds);
        if (view.record.tvSN > 0) {
            // The placement database is opened for the first view of a wall and shared by the
            // later ones; tasks without such a view never open it.
            if (!viewsOpen)
                viewsOpen = views.openDatabase();
            view.placements = placementsOf(views, task.view, view.record.tvSN);
        }
        for (const ChannelBindDBInfo &bind : qAsConst(view.binds)) {
            // A device bound to several windows or views is fetched once.
            if (!devices || out->devices.contains(bind.deviceId))
                continue;
            DeviceDBInfo device;
            devices->GetDevice(bind.deviceId, &device);
            out->devices.insert(bind.deviceId, device);
        }
        out->views.insert(task.view, view);
    }
    return true;
}
