#pragma once

#include <QList>

class RealMonitorWidget;

// What the main window asks of the core's plan-view cache and live-page tours,
// and of the plan-view and preset stores, behind one seam so that tests can
// watch the tours the main window starts and stops.
//
// Pages are 1 to 4 towards setWindowPollingHold and isScreenPollingEmpty and
// 0 to 3 towards playPlanView and stopPlanView, as the core counts them.
// This default forwards to CCommon and reads the plan-view store.
class LiveTours
{
public:
    virtual ~LiveTours();

    // Makes sure the plan-view and preset stores have their tables.
    virtual void prepareStores();
    // Hands the four live pages to the core and loads its caches.
    virtual void setLivePages(const QList<RealMonitorWidget *> &pages);
    virtual void reloadCaches();

    virtual void playPlanView(int planViewId, int page);
    virtual void stopPlanView(int page);
    virtual void setWindowPollingHold(int page, int window, int hold);
    virtual bool isScreenPollingEmpty(int page);
    virtual void removeDeviceBinds(int deviceId);

    // Reads the window count and custom split id of a stored plan view;
    // false when the view is not stored.
    virtual bool readPlanView(int planViewId, int &wndNum, int &customSplitId);
};
