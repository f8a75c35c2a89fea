/*
 * Passes tour and cache calls straight to the CCommon singleton and keeps no state of its own.
 * Only prepareStores and readPlanView touch the databases, and both open a store for the length of
 * one call and close it again.
 */
#include "LiveTours.h"

#include "CCommon.h"
#include "PlanViewDBInfo.h"
#include "PlanViewDatabase.h"
#include "PresetPointDatabase.h"
#include "RealMonitorWidget.h"

LiveTours::~LiveTours() = default;

void LiveTours::prepareStores()
{
    {
        // The inner scope destroys the plan-view store object before the preset store is opened.
        PlanViewDatabase planViews;
        planViews.openDatabase();
        planViews.createTables();
        planViews.close();
    }
    PresetPointDatabase presets;
    presets.openDatabase();
    presets.createTables();
    presets.closeDatabase();
}

void LiveTours::setLivePages(const QList<RealMonitorWidget *> &pages)
{
    // Live pages are numbered from 1 here, so pages[0] is registered as 1 and pages[3] as 4.
    for (int i = 0; i < pages.size(); ++i)
        CCommon::instance()->SetLivePageWidget(i + 1, pages[i]);
}

void LiveTours::reloadCaches()
{
    CCommon::instance()->ReloadPlanViews();
    CCommon::instance()->ReloadPresetPoints();
}

void LiveTours::playPlanView(int planViewId, int page)
{
    CCommon::instance()->PlayPlanView(planViewId, page);
}

void LiveTours::stopPlanView(int page)
{
    CCommon::instance()->StopPlanView(page);
}

void LiveTours::setWindowPollingHold(int page, int window, int hold)
{
    CCommon::instance()->SetWindowPollingHold(page, window, hold);
}

bool LiveTours::isScreenPollingEmpty(int page)
{
    return CCommon::instance()->IsScreenPollingEmpty(page);
}

void LiveTours::removeDeviceBinds(int deviceId)
{
    CCommon::instance()->RemoveDeviceBinds(deviceId);
}

bool LiveTours::readPlanView(int planViewId, int &wndNum, int &customSplitId)
{
    PlanViewDBInfo view;
    // These values mean "not found": if getPlanView fills nothing, planviewId is still -1, the
    // result is false, and the caller's outputs become -1 and 0.
    view.planviewId = -1;
    view.wndNum = -1;
    view.cuspid = 0;
    PlanViewDatabase store;
    store.openDatabase();
    store.getPlanView(view, planViewId);
    store.close();
    wndNum = view.wndNum;
    customSplitId = view.cuspid;
    return view.planviewId != -1;
}
