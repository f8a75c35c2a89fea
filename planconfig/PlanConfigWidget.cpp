/*
 * Hosts the plan pages in one stack under the tab bar, either embedded in another window or
 * standing alone with its own title row. Bar clicks arrive as signals that choose a page, and each
 * page change comes back through markShownTab, which puts the bar right however the change came
 * about. The event-plan wizard exists only while a plan is being added or modified, whereas the
 * plan-view editor lives as long as the window and is marked idle or busy. CCommon and
 * EventPlanManage hold the editing state that both share with other code, so entering or leaving
 * an editor has to update them along with the stack.
 */
#include "PlanConfigWidget.h"

#include "AlarmSubscribeUI.h"
#include "CCommon.h"
#include "DEVICENOTICE.h"
#include "EventPlanManage.h"
#include "GridSplits.h"
#include "IAddRefAble.h"
#include "LogicMdlCode.h"
#include "PlanConfigCtrlBar.h"
#include "PlanConfigLog.h"
#include "PlanConfigPages.h"
#include "PlanConfigTable.h"
#include "PlanEventWidget.h"
#include "PlanViewCardWidget.h"
#include "PlanViewDatabase.h"
#include "PlanViewSetWidget.h"
#include "PushButton.h"
#include "Theme.h"
#include "ZHeaderView.h"

#include <QLabel>
#include <QPainter>
#include <QStackedWidget>
#include <QVBoxLayout>

PlanConfigWidget::PlanConfigWidget(QWidget *parent)
    : DropShadowWidget(parent)
{
    setMinimumSize(352, 288);
    setWindowFlags(Qt::SubWindow | Qt::FramelessWindowHint);

    m_bar = new PlanConfigCtrlBar(this);
    m_stack = new QStackedWidget(this);
    m_planViewEditor = new PlanViewSetWidget(m_stack);
    m_planTable = new PlanConfigTable(m_stack);
    m_cards = new PlanViewCardWidget(m_stack);
    m_alarmSub = new AlarmSubscribeUI(m_stack);
    // The TV-wall task page joins the stack the first time its tab is chosen.
    for (QWidget *page : {static_cast<QWidget *>(m_planViewEditor), static_cast<QWidget *>(m_planTable),
                          static_cast<QWidget *>(m_cards), static_cast<QWidget *>(m_alarmSub)})
        m_stack->addWidget(page);

    m_layout = new QVBoxLayout(this);
    m_layout->setContentsMargins(0, 5, 0, 0);
    m_layout->setSpacing(0);
    m_layout->addWidget(m_bar);
    m_layout->addWidget(m_stack);

    m_icon = new QLabel(this);
    m_icon->setGeometry(5, 5, 30, 30);
    m_icon->setPixmap(QPixmap(QStringLiteral(":/toolWidget/yuan-doc")).scaled(30, 30));
    m_title = new QLabel(tr("Plan Config"), this);
    m_title->setStyleSheet(QStringLiteral("color:white;"));
    m_title->setGeometry(50, 5, 110, 35);
    m_close = new PushButton(this);
    m_close->setPicName(QStringLiteral(":/sysButton/close"));
    m_close->setToolTip(tr("Close"));
    m_max = new PushButton(this);
    m_max->setToolTip(tr("Max"));
    m_return = new PushButton(this);
    m_return->setToolTip(tr("Return"));
    // Needs m_max and m_return to exist, since it gives both their pictures.
    onSlotChangedSkin(Theme::instance()->isDefaultSkin());

    connect(m_bar, &PlanConfigCtrlBar::planViewClicked, this, &PlanConfigWidget::showPlanView);
    connect(m_bar, &PlanConfigCtrlBar::planEventClicked, this, &PlanConfigWidget::showPlanEvent);
    connect(m_bar, &PlanConfigCtrlBar::tvwallTaskClicked, this, &PlanConfigWidget::showTvwallTask);
    connect(m_bar, &PlanConfigCtrlBar::alarmSubClicked, this, &PlanConfigWidget::showAlarmSub);
    connect(m_bar, &PlanConfigCtrlBar::delAllPlan, this, &PlanConfigWidget::delAllPlanSlot);
    connect(m_bar, &PlanConfigCtrlBar::addNewPlan, this, &PlanConfigWidget::addNewPlanSlot);
    // Modify takes the same route as "New Plan": the bar hides its actions and emits addNewPlan,
    // which opens the wizard.
    connect(m_planTable, &PlanConfigTable::signalModify, m_bar, &PlanConfigCtrlBar::addNewPlanSlot);
    // Direct, so the bar and the page have already changed when the emit returns in
    // finishNavigationSlot and cancelNavigationSlot.
    connect(this, &PlanConfigWidget::signalDoneNavigation, m_bar, [this] { m_bar->planEventSlot(); },
            Qt::DirectConnection);
    connect(m_cards, &PlanViewCardWidget::addNewPlanView, this, &PlanConfigWidget::addNewPlanViewSlot);
    connect(m_cards, &PlanViewCardWidget::modifyPlanViewSignal, this,
            &PlanConfigWidget::showModifyPlanViewSlot);
    CCommon *common = CCommon::instance();
    connect(common, &CCommon::addNewViewSuccessSignal, this, &PlanConfigWidget::addNewViewSuccessSlot);
    connect(common, &CCommon::modifyPlanviewSuccessSignal, this,
            &PlanConfigWidget::modifyPlanviewSuccessSlot);
    connect(m_planViewEditor, &PlanViewSetWidget::cancel, this, &PlanConfigWidget::cancelPlanViewSlot);
    connect(m_max, &QPushButton::clicked, this, &PlanConfigWidget::minAndMaxClicked);
    connect(m_close, &QPushButton::clicked, this, &PlanConfigWidget::closeClicked);
    connect(m_return, &QPushButton::clicked, this, &PlanConfigWidget::returnToParentSlot);
    connect(common, &CCommon::signalDeviceNotice, this, &PlanConfigWidget::ReceiveNoticeSlot);
    connect(Theme::instance(), &Theme::changedToDefaultSkin, this, &PlanConfigWidget::onSlotChangedSkin);

    // Connected after the pages were added, so the bar is first marked by the change to the cards
    // below.
    connect(m_stack, &QStackedWidget::currentChanged, this, &PlanConfigWidget::markShownTab);

    m_planViewEditor->initGridPage();
    m_stack->setCurrentWidget(m_cards);
    relayout();
}

void PlanConfigWidget::markShownTab()
{
    // The stack reports no current page once it is empty.
    QWidget *shown = m_stack->currentWidget();
    if (!shown)
        return;
    if (shown == m_planTable || shown == m_wizard)
        m_bar->markTab(PlanConfigCtrlBar::PlanEventTab);
    else if (shown == m_alarmSub)
        m_bar->markTab(PlanConfigCtrlBar::AlarmSubscribeTab);
    else if (shown == m_tvwallTask)
        m_bar->markTab(PlanConfigCtrlBar::TvWallTaskTab);
    else
        m_bar->markTab(PlanConfigCtrlBar::PlanViewTab);
    // Over the wizard the ways into it decide which actions show.
    if (shown != m_wizard)
        m_bar->setActionsShown(shown == m_planTable);
}

void PlanConfigWidget::setWindowMode()
{
    // An unfinished plan view is discarded when the window changes between its two modes.
    leavePlanViewEditing();
    m_standAlone = true;
    relayout();
}

void PlanConfigWidget::setEmbeddedMode()
{
    leavePlanViewEditing();
    m_standAlone = false;
    relayout();
}

void PlanConfigWidget::resetPlanViewEditor()
{
    m_planViewEditor->resetEditor();
}

void PlanConfigWidget::leavePlanViewEditing()
{
    if (m_planViewEditor->isIdle())
        return;
    // Resets the editor even when another page is in front; the stack turns to the cards only if
    // the editor was the page shown.
    resetPlanViewEditor();
    if (m_stack->currentWidget() == m_planViewEditor)
        m_stack->setCurrentWidget(m_cards);
}

void PlanConfigWidget::refreshCurrentPage()
{
    m_stack->setCurrentIndex(m_stack->currentIndex());
}

void PlanConfigWidget::relayout()
{
    if (!m_standAlone) {
        m_layout->setContentsMargins(5, 5, 5, 5);
        for (QWidget *w : {static_cast<QWidget *>(m_icon), static_cast<QWidget *>(m_title),
                           static_cast<QWidget *>(m_close), static_cast<QWidget *>(m_max),
                           static_cast<QWidget *>(m_return)})
            w->hide();
        return;
    }
    // The 45 at the top are the title bar of 40 and the strip of 5 that paintEvent draws.
    m_layout->setContentsMargins(5, 45, 5, 5);
    // Placed from the right edge inwards, each button against the one before. In a window 800 wide
    // with buttons of 30, they start at 770, 740 and 710.
    m_close->move(width() - m_close->width(), 0);
    m_max->move(m_close->x() - m_max->width(), 0);
    m_return->move(m_max->x() - m_return->width(), 0);
    for (QWidget *w : {static_cast<QWidget *>(m_icon), static_cast<QWidget *>(m_title),
                       static_cast<QWidget *>(m_close), static_cast<QWidget *>(m_max),
                       static_cast<QWidget *>(m_return)}) {
        w->show();
        // The title row's widgets are not in the layout, so they are raised to stay above whatever
        // else lies there.
        w->raise();
    }
}

void PlanConfigWidget::leaveEventPlanEditing()
{
    EventPlanManage *plans = EventPlanManage::instance();
    // Throws away what the wizard gathered. Mode 1 keeps the next wizard's link page from loading
    // a stored plan, which it does only in mode 2.
    plans->clearEditData();
    plans->setEditMode(1);
    dropWizard();
    // The zeros are Qt::Unchecked and PlanConfigTable::SelectColumn.
    m_planTable->checkHeader()->setCheckState(0, 0);
}

void PlanConfigWidget::dropWizard()
{
    if (!m_wizard)
        return;
    CCommon::instance()->SetPlanEventEditing(false);
    // If the wizard is the current page, the stack turns to a neighbouring page by itself, so
    // callers choose the page they want afterwards.
    m_stack->removeWidget(m_wizard);
    // Deferred, because finishNavigationSlot and cancelNavigationSlot get here from a signal of
    // the wizard itself.
    m_wizard->deleteLater();
    m_wizard = nullptr;
}

void PlanConfigWidget::showPlanView()
{
    leaveEventPlanEditing();
    // A plan view still being edited comes back in its editor; otherwise the cards show.
    if (m_planViewEditor->isIdle())
        m_stack->setCurrentWidget(m_cards);
    else
        m_stack->setCurrentWidget(m_planViewEditor);
}

void PlanConfigWidget::showAlarmSub()
{
    leaveEventPlanEditing();
    if (m_stack->currentWidget() != m_alarmSub)
        m_stack->setCurrentWidget(m_alarmSub);
}

void PlanConfigWidget::showPlanEvent()
{
    // True after a visit to the TV-wall tab, which leaves the wizard in place, so the operator
    // returns to the plan where it was left.
    if (CCommon::instance()->IsPlanEventEditing() && m_wizard) {
        m_stack->setCurrentWidget(m_wizard);
        // It would delete plans the operator does not see, the one in the
        // wizard among them.
        m_bar->deleteButton()->hide();
    } else {
        m_stack->setCurrentWidget(m_planTable);
    }
}

QWidget *PlanConfigWidget::tvwallTaskPage()
{
    // Made once and kept, so later visits to the tab show the same page.
    if (!m_tvwallTask) {
        m_tvwallTask = PlanConfigPages::makeTvWallTaskPage(m_stack);
        m_stack->addWidget(m_tvwallTask);
    }
    return m_tvwallTask;
}

void PlanConfigWidget::showTvwallTask()
{
    m_stack->setCurrentWidget(tvwallTaskPage());
    // Comes after tvwallTaskPage, which sets m_tvwallTask on the first visit.
    PlanConfigPages::refreshTvWallTaskPage(m_tvwallTask);
}

void PlanConfigWidget::delAllPlanSlot()
{
    // "Delete Selected" acts only on the list the operator is looking at.
    if (m_stack->currentWidget() != m_planTable)
        return;
    m_planTable->deleteCheckedPlans();
}

void PlanConfigWidget::addNewPlanSlot()
{
    CCommon::instance()->SetPlanEventEditing(true);
    // A wizard already open is brought to the front with its entries instead of being replaced.
    if (!m_wizard) {
        m_wizard = new PlanEventWidget(m_stack);
        m_stack->addWidget(m_wizard);
        connect(m_wizard, &PlanEventWidget::cancelNavigation, this, &PlanConfigWidget::cancelNavigationSlot);
        connect(m_wizard, &PlanEventWidget::finishNavigation, this, &PlanConfigWidget::finishNavigationSlot);
    }
    m_stack->setCurrentWidget(m_wizard);
}

// The wizard goes before the bar turns to the list's tab: while it is there
// the tab shows it and keeps "Delete Selected" hidden.
void PlanConfigWidget::finishNavigationSlot()
{
    dropWizard();
    // Runs the bar's planEventSlot and through it showPlanEvent, which finds no wizard any more
    // and shows the list.
    emit signalDoneNavigation();
    m_stack->setCurrentWidget(m_planTable);
}

void PlanConfigWidget::cancelNavigationSlot()
{
    dropWizard();
    emit signalDoneNavigation();
    // Back from modifying, so that a plan added next does not start from the stored one.
    EventPlanManage::instance()->setEditMode(1);
    m_stack->setCurrentWidget(m_planTable);
}

void PlanConfigWidget::addNewPlanViewSlot()
{
    CCommon *common = CCommon::instance();
    common->SetPlanViewEditing(true);
    m_planViewEditor->startEditing();
    m_planViewEditor->setIdle(false);
    m_stack->setCurrentWidget(m_planViewEditor);
    m_planViewEditor->show();
    const int id = common->NewPlanViewId();
    // The number is padded to five digits: ID 7 gives the suffix 00007.
    m_planViewEditor->setPlanView(tr("View Plan_") + QString::asprintf("%05d", id), id);
    m_planViewEditor->useDraftSplitPage();
    // False marks a new plan view; showModifyPlanViewSlot passes true for a stored one.
    common->SetEditPlanView(id, false);
}

void PlanConfigWidget::showModifyPlanViewSlot(int planviewId)
{
    CCommon *common = CCommon::instance();
    common->SetPlanViewEditing(true);
    PlanViewDBInfo view;
    QList<ChannelBindDBInfo> rows;
    {
        // The block ends the store's life before the editor is filled; view and rows carry
        // everything needed out of it.
        PlanViewDatabase store;
        store.openDatabase();
        store.getPlanView(view, planviewId);
        store.getChannelBinds(planviewId, rows);
        store.close();
    }
    // Comes before view.wndNum or a window index is used, since both may be corrected here.
    checkStoredWindows(view, rows);
    PlanViewSetWidget *editor = m_planViewEditor;
    editor->setModifyMode(true);
    editor->setIdle(false);
    editor->setMemo(view.demo);
    editor->setPlanView(view.name, planviewId);
    // A custom split the split store lost leaves the view's window count,
    // so that no window's bindings fall off the grid.
    if (view.cuspid <= 0 || !editor->applyCustomSplit(view.cuspid))
        editor->setScreenNum(view.wndNum);
    editor->setTableRowCount(view.wndNum);

    // The same rows in two forms, grouped by window: rows for windows 1, 1 and 3 give two entries
    // under key 1 and one under key 3. The table takes the stored rows, the grid takes PLAYDATA.
    QMap<int, QList<ChannelBindDBInfo>> tableBinds;
    QMap<int, QList<PLAYDATA>> gridBinds;
    for (const ChannelBindDBInfo &row : qAsConst(rows)) {
        tableBinds[row.wndIndex].append(row);
        PLAYDATA p;
        p.hWnd = 0;
        p.nStreamType = row.frameType;
        p.nWayNum = row.waynum;
        p.nDevId = row.deviceId;
        p.nWndIndex = row.wndIndex;
        // The screen ID travels in nReserved, so a reader of the grid's bindings has to look for
        // it there.
        p.nReserved = row.screenId;
        p.nGroupId = row.groupid;
        gridBinds[row.wndIndex].append(p);
    }
    editor->setNameAtOpen(view.name);
    editor->setMonitorBinds(gridBinds);
    editor->setTableBinds(tableBinds);
    editor->setPlanViewId(planviewId);
    m_stack->setCurrentWidget(editor);
    editor->show();
    editor->startEditing();
    common->SetEditPlanView(planviewId, true);
}

// The grid has 1 to 64 windows. A stored count outside that (a damaged or
// foreign store) would leave the grid at its last count under a table of 64
// rows, and the next save would drop the windows the grid did not show: the
// view opens with the default 4 windows, or as many as its bindings reach.
void PlanConfigWidget::checkStoredWindows(PlanViewDBInfo &view, QList<ChannelBindDBInfo> &rows)
{
    // Bindings outside the range are dropped first, so they cannot raise the count. With a stored
    // count of 0 and bindings to windows 2, 6 and 70, the last is left out, highest becomes 6, and
    // the larger of 4 and 6 goes to GridSplits::roundedUp.
    int highest = 0;
    for (auto it = rows.begin(); it != rows.end();) {
        if (it->wndIndex < 1 || it->wndIndex > kMaxPlanViewWindows) {
            qCWarning(lcPlanConfig, "PlanConfigWidget: plan view %d binds window %d, outside 1 to %d; left out", view.planviewId,
                     it->wndIndex, kMaxPlanViewWindows);
            // erase returns the next row, so the loop must not advance as well.
            it = rows.erase(it);
            continue;
        }
        highest = qMax(highest, it->wndIndex);
        ++it;
    }
    if (view.wndNum >= 1 && view.wndNum <= kMaxPlanViewWindows)
        return;
    const int count = GridSplits::roundedUp(qMax(kDefaultPlanViewWindows, highest));
    qCWarning(lcPlanConfig, "PlanConfigWidget: plan view %d stores %d windows, outside 1 to %d; opened with %d", view.planviewId,
             view.wndNum, kMaxPlanViewWindows, count);
    view.wndNum = count;
}

void PlanConfigWidget::addNewViewSuccessSlot(int planviewId)
{
    // The card is added before the cards come to the front, so the new view is there when they
    // show.
    m_cards->addPlanViewCard(planviewId);
    m_stack->setCurrentWidget(m_cards);
}

void PlanConfigWidget::modifyPlanviewSuccessSlot(int planviewId)
{
    m_cards->refreshPlanViewCard(planviewId);
    m_stack->setCurrentWidget(m_cards);
}

void PlanConfigWidget::cancelPlanViewSlot()
{
    m_stack->setCurrentWidget(m_cards);
    m_bar->activatePlanViewTab();
    // Runs showPlanView, which also ends any event-plan editing. That slot returns to the editor
    // unless it is idle, so the editor has to be idle by the time it emits cancel.
    emit m_bar->planViewClicked();
}

void PlanConfigWidget::ReceiveNoticeSlot(void *p)
{
    auto *notice = static_cast<DEVICENOTICE *>(p);
    if (!notice)
        return;
    // Stays in scope to the end of the slot, covering the reads of the notice below.
    AddRefHolder<DEVICENOTICE> hold(notice);
    if (notice->nKind != LM_DEVICE_MODIFY || notice->nResult != 1)
        return;
    const int deviceId = notice->strDevId.toInt();
    // Only a successful change to a device gets here. Its bindings go from both places that hold
    // them during editing, the shared edit state and the editor.
    CCommon::instance()->RemoveEditDeviceBinds(deviceId);
    m_planViewEditor->removeDeviceBinds(deviceId);
}

void PlanConfigWidget::resetMaxButton()
{
    m_fullScreen = false;
    m_max->setPicName(QStringLiteral(":/sysButton/max"));
    m_max->setToolTip(tr("Max"));
}

void PlanConfigWidget::minAndMaxClicked()
{
    const bool defaultSkin = Theme::instance()->isDefaultSkin();
    // The flag, not the window state, decides which way the button switches, so each branch sets
    // it together with the picture and the tip.
    if (m_fullScreen) {
        m_max->setPicName(defaultSkin ? QStringLiteral(":/sysButton/max") : QStringLiteral(":/skin_sysButton/max"));
        m_max->setToolTip(tr("Max"));
        showNormal();
        m_fullScreen = false;
    } else {
        m_max->setPicName(defaultSkin ? QStringLiteral(":/sysButton/restore")
                                      : QStringLiteral(":/skin_sysButton/restore"));
        m_max->setToolTip(tr("Restore"));
        showFullScreen();
        m_fullScreen = true;
    }
}

void PlanConfigWidget::closeClicked()
{
    resetMaxButton();
    emit closeWindow();
}

void PlanConfigWidget::returnToParentSlot()
{
    resetMaxButton();
    emit returnToWidget();
}

void PlanConfigWidget::onSlotChangedSkin(bool isDefault)
{
    if (isDefault) {
        m_return->setPicName(QStringLiteral(":/sysButton/returntowidget"));
        m_max->setPicName(QStringLiteral(":/sysButton/max"));
    } else {
        m_return->setPicName(QStringLiteral(":/skin_sysButton/dragreturn"));
        m_max->setPicName(QStringLiteral(":/skin_sysButton/max"));
    }
    // The buttons are placed by their widths, which a new picture may change.
    if (m_standAlone)
        relayout();
}

void PlanConfigWidget::mouseMoveEvent(QMouseEvent *event)
{
    // An embedded or full-screen window keeps mouse moves from the base class.
    if (m_standAlone && !m_fullScreen)
        DropShadowWidget::mouseMoveEvent(event);
}

void PlanConfigWidget::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.fillRect(rect(), QColor(QStringLiteral("#dde0e0")));
    // Leaves a grey edge 5 pixels wide, the same as the layout's margins.
    p.fillRect(rect().adjusted(5, 5, -5, -5), Qt::white);
    if (!m_standAlone)
        return;
    Theme *theme = Theme::instance();
    if (theme->isDefaultSkin()) {
        p.fillRect(0, 0, width(), 40, theme->themeColor());
        p.fillRect(0, 40, width(), 5, QColor(QStringLiteral("#dde0e0")));
    } else {
        // Covers the whole window, including the edge and the white area painted above.
        p.drawPixmap(rect(), theme->skinPixmap(false));
    }
}

void PlanConfigWidget::resizeEvent(QResizeEvent *event)
{
    DropShadowWidget::resizeEvent(event);
    // The title buttons are placed by the window's width, so they have to be moved at each resize.
    relayout();
}
