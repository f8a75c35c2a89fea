#pragma once

#include "CDevManager.h"
#include "ChannelBindDBInfo.h"
#include "PLAYDATA.h"

#include <QList>
#include <QMap>
#include <QString>
#include <QWidget>

class PlanViewBar;
class PlanViewTableWidget;
class RealTimeMonitor;

// The left half of the plan-view editor: the bar with the name and the
// "Preview" switch, the preview grid the operator binds channels to, and the
// window table with the bound channels and switching intervals. The grid's
// bind lists are what a save stores; the core's editor map mirrors them for
// the preview tour.
class PlanViewSetLeft : public QWidget
{
    Q_OBJECT
public:
    static constexpr int kGridPage = 6;

    explicit PlanViewSetLeft(QWidget *parent = nullptr);
    ~PlanViewSetLeft() override;

    PlanViewBar *bar() const { return m_bar; }
    RealTimeMonitor *grid() const { return m_grid; }
    PlanViewTableWidget *tableWidget() const { return m_table; }

    // 1: the grid binds dropped and double-clicked channels; 0: it stops.
    void setEditMode(int mode);
    // The grid's monitor id becomes the split store's page of the plan view,
    // under which its custom splits are kept.
    void setPlanView(const QString &name, int planviewId);
    void setPlanViewId(int planviewId) { m_planviewId = planviewId; }
    int planViewId() const { return m_planviewId; }
    void setNameAtOpen(const QString &name) { m_nameAtOpen = name; }
    QString nameAtOpen() const { return m_nameAtOpen; }
    void initViewMonitorData(const QMap<int, QList<PLAYDATA>> &binds);
    void initTable(const QMap<int, QList<ChannelBindDBInfo>> &binds);
    // Empties the grid and the table back to 4 unbound windows.
    void resetEditor();

    QString planViewName() const;
    int splitNumber() const;
    int customSplitId() const;
    void getWindowBinds(QMap<int, QList<PLAYDATA>> &out) const;
    void getPlayTimes(QList<int> &out) const;
    int currentVScreenId() const;
    int selectedWindow() const;

signals:
    void signalGetPlayState(int nDevId, int nWayNum, QMap<int, E_CHANNEL_STATE> &mapState);

public slots:
    void selectCurIndexSlot(int window);
    void slotScreenNumChanged(int count);
    void tableDragData(PLAYDATA data);
    void cancelBindSlot(int window);
    void closePlanviewVideoSlot();
    void startPlanviewPreViewSlot();
    void onSlotChangedTvScreenIDFunc(int vscreenId);

private:
    PlanViewBar *m_bar;
    RealTimeMonitor *m_grid;
    PlanViewTableWidget *m_table;
    int m_planviewId = -1;
    int m_editMode = 0;
    QString m_nameAtOpen;
};
