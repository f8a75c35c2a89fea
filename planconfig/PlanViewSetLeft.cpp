/*
 * Ties the preview grid, the window table and the name bar together, so that a change in one shows
 * in the others. A channel dropped or double-clicked on the grid arrives in tableDragData, which
 * copies it to the core's editor binds and to the table; cancelBindSlot takes it out of both.
 * Selection travels between grid and table in both directions. The constructor registers the grid
 * with CCommon as the preview monitor and the destructor withdraws it. resetEditor brings the
 * parts back to an empty state between two plan views.
 */
#include "PlanViewSetLeft.h"

#include "CCommon.h"
#include "PlanViewBar.h"
#include "PlanViewDatabase.h"
#include "PlanViewTable.h"
#include "PlanViewTableWidget.h"
#include "RealTimeMonitor.h"
#include "RealTimeScreen.h"
#include "SingleScreen.h"
#include "SqlSplitDatabase.h"
#include "WndSplit.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QVBoxLayout>

PlanViewSetLeft::PlanViewSetLeft(QWidget *parent)
    : QWidget(parent, Qt::FramelessWindowHint)
    , m_bar(new PlanViewBar(this))
    , m_grid(new RealTimeMonitor(this))
    , m_table(new PlanViewTableWidget(this))
{
    m_bar->setFixedHeight(30);
    m_table->setFixedHeight(150);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(2);
    layout->addWidget(m_bar);
    layout->addWidget(m_grid, 1);
    layout->addWidget(m_table);

    m_grid->setPlanViewEditMode();
    m_grid->getRealTimeScreen()->setBindMode(false);
    m_grid->setScreenNum(4);
    m_grid->setSelectedWnd(1);
    CCommon::instance()->SetPreviewMonitor(m_grid);

    // Signal to signal: the map reference goes on to the grid, so a receiver there can fill the
    // map of whoever asked.
    connect(this, &PlanViewSetLeft::signalGetPlayState, m_grid, &RealTimeMonitor::signalGetPlayState);
    connect(m_grid, &RealTimeMonitor::wasSelected, m_table, &PlanViewTableWidget::selectRow);
    connect(m_table, &PlanViewTableWidget::selectCurIndex, this, &PlanViewSetLeft::selectCurIndexSlot);
    connect(m_grid, &RealTimeMonitor::signalScreenNumChanged, this, &PlanViewSetLeft::slotScreenNumChanged);
    connect(m_grid, &RealTimeMonitor::dragPlaySignal, this, &PlanViewSetLeft::tableDragData);
    connect(m_grid, &RealTimeMonitor::doublePlaySignal, this, &PlanViewSetLeft::tableDragData);
    connect(m_grid, &RealTimeMonitor::cancelBindSignal, this, &PlanViewSetLeft::cancelBindSlot);
    connect(m_bar, &PlanViewBar::closePlanviewVideo, this, &PlanViewSetLeft::closePlanviewVideoSlot);
    connect(m_bar, &PlanViewBar::startPlanviewPreView, this, &PlanViewSetLeft::startPlanviewPreViewSlot);
    connect(m_bar, &PlanViewBar::signalCurrentVScreenID, this, &PlanViewSetLeft::onSlotChangedTvScreenIDFunc);
}

PlanViewSetLeft::~PlanViewSetLeft()
{
    // The core's tour must not reach a grid that is going away.
    if (CCommon *common = CCommon::existing()) {
        // Stopped first, so that the tour is no longer running when the monitor becomes null.
        common->StopTourTimer();
        common->SetPreviewMonitor(nullptr);
    }
}

void PlanViewSetLeft::setEditMode(int mode)
{
    m_editMode = mode;
    m_grid->getRealTimeScreen()->setBindMode(mode == 1);
}

// Sets the name, the split page and the bar's id, but not m_planviewId. That one comes through
// setPlanViewId; new binds carry it, and onSlotChangedTvScreenIDFunc needs it above 0.
void PlanViewSetLeft::setPlanView(const QString &name, int planviewId)
{
    m_grid->setMonitorId(SqlSplitDatabase::planViewPage(planviewId));
    m_bar->setPlanName(name);
    m_bar->setCurrentPlanViewId(planviewId);
}

void PlanViewSetLeft::initViewMonitorData(const QMap<int, QList<PLAYDATA>> &binds)
{
    m_grid->setWndBindMap(binds);
}

void PlanViewSetLeft::initTable(const QMap<int, QList<ChannelBindDBInfo>> &binds)
{
    m_table->initTable(binds);
}

// Binding ends first, and the tour stops before the videos are closed so that it cannot go on
// switching them. A save must have read its entries before this runs, because the name, the binds
// and the split are gone afterwards.
void PlanViewSetLeft::resetEditor()
{
    setEditMode(0);
    CCommon *common = CCommon::instance();
    common->StopTourTimer();
    m_grid->closeAllVideo();
    for (SingleScreen *w : m_grid->getRealTimeScreen()->windows())
        w->clearBindList();
    m_bar->setPlanName(QString());
    // A custom split of the last plan view must not stay with the grid: the
    // next new view would be saved with it.
    m_grid->onSlotApplyCustomWndSplitFunc(WndSplit());
    // Passing through 1 makes the step to 4 a real change even when the grid already shows 4
    // windows.
    m_grid->setScreenNum(1);
    m_grid->setScreenNum(4);
    m_table->table()->resetTable();
    m_table->setRowCount(4);
    m_grid->setSelectedWnd(1);
    m_table->table()->selectCurIndexSlot(1);
    // With -1 here, onSlotChangedTvScreenIDFunc returns at once until the id of the next plan view
    // is set.
    m_planviewId = -1;
    m_nameAtOpen.clear();
    m_bar->previewBox()->setChecked(false);
}

QString PlanViewSetLeft::planViewName() const
{
    return m_bar->planName();
}

int PlanViewSetLeft::splitNumber() const
{
    return m_grid->getScreenNum();
}

int PlanViewSetLeft::customSplitId() const
{
    // 0 means no custom split: either none is applied or its pid is negative, so a pid of -1 also
    // gives 0. A save stores the result as the plan view's cuspid.
    const int id = m_grid->getRealTimeScreen()->isCustomSplitApplied() ? m_grid->customSplit().pid : 0;
    return qMax(0, id);
}

void PlanViewSetLeft::getWindowBinds(QMap<int, QList<PLAYDATA>> &out) const
{
    m_grid->getRealTimeScreen()->getBindMap(out);
}

void PlanViewSetLeft::getPlayTimes(QList<int> &out) const
{
    m_table->getPlayTimes(out);
}

int PlanViewSetLeft::currentVScreenId() const
{
    return m_bar->currentVScreenId();
}

int PlanViewSetLeft::selectedWindow() const
{
    return m_grid->getSelectedWnd();
}

void PlanViewSetLeft::selectCurIndexSlot(int window)
{
    m_grid->setSelectedWnd(window);
}

void PlanViewSetLeft::slotScreenNumChanged(int count)
{
    m_table->setRowCount(count);
}

// Mirrors a bind that the grid reports; the grid's own bind list, which a save reads, is not
// touched here.
void PlanViewSetLeft::tableDragData(PLAYDATA data)
{
    const int window = data.nWndIndex;
    QList<int> times;
    m_table->getPlayTimes(times);
    ChannelBindDBInfo bind;
    bind.id = 0;
    bind.wndIndex = window;
    bind.deviceId = data.nDevId;
    bind.planViewId = m_planviewId;
    bind.groupid = data.nGroupId;
    bind.waynum = data.nWayNum;
    bind.frameType = data.nStreamType;
    // Windows count from 1 but the list from 0, so window 3 takes times.at(2). With 4 rows, window
    // 0 or 5 lies outside the list and gets the default interval.
    bind.playTime = window >= 1 && window <= times.size() ? times.at(window - 1) : PlanViewTable::kDefaultPlayTime;
    bind.tvSN = 0;
    bind.screenId = 0;
    CCommon::instance()->AddEditChannelBind(window, bind);
    m_table->appendBindText(window, data.nDevId, data.nWayNum);
}

// The core's binds and the table text are cleared together, or the preview tour would go on with a
// channel that the table no longer shows.
void PlanViewSetLeft::cancelBindSlot(int window)
{
    CCommon::instance()->ClearEditChannelBinds(window);
    m_table->clearBindText(window);
}

void PlanViewSetLeft::closePlanviewVideoSlot()
{
    CCommon::instance()->StopTourTimer();
}

void PlanViewSetLeft::startPlanviewPreViewSlot()
{
    CCommon::instance()->StartTourTimer();
}

// Shows one screen of a TV-wall plan view. It needs the id of a stored plan view, a tvSN above 0
// and a stored row for that screen; when one of them is lacking, the grid and the table stay as
// they are.
void PlanViewSetLeft::onSlotChangedTvScreenIDFunc(int vscreenId)
{
    if (m_planviewId <= 0 || vscreenId <= 0)
        return;
    PlanViewDBInfo view;
    // Set beforehand so that the test after the lookup reads a defined value even if the lookup
    // leaves view alone.
    view.tvSN = 0;
    PlanViewScreenDBInfo screen;
    {
        PlanViewDatabase store;
        store.openDatabase();
        store.getPlanView(view, m_planviewId);
        if (view.tvSN > 0)
            store.getPlanViewTvScreen(screen, m_planviewId, view.tvSN, vscreenId);
        store.close();
    }
    // A positive planViewId is the sign that a screen row was read.
    if (screen.planViewId <= 0)
        return;
    m_grid->setScreenNum(screen.wndNum);
    m_grid->filterWndBindByTvScreen(vscreenId);
    m_table->setRowCount(screen.wndNum);
    m_table->filterByScreen(vscreenId);
}
