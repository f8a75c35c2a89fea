/*
 * Fills a table with the stored event plans and turns clicks on its cell widgets into calls on the
 * event-plan manager. refreshPlans rebuilds the rows, their widgets and the lists of pointers to
 * them, so no pointer to a row's widget may be kept across it. The plan ID travels with a row in
 * its selection box, its name item and its operate buttons. The header box and the row boxes act
 * on each other, and m_allSelected carries an "All" choice over a refill. Switching, deleting and
 * modifying each ask for the user's right again at the moment of the click.
 */
#include "PlanConfigTable.h"

#include "CCommon.h"
#include "CheckBox.h"
#include "EventPlanManage.h"
#include "OperatorGroupButton.h"
#include "PlanConfigOperationLog.h"
#include "StoreText.h"
#include "SwitchButton.h"
#include "UserRights.h"
#include "ZHeaderView.h"
#include "ZMessageBox.h"

#include <QResizeEvent>
#include <QScrollBar>
#include <QShowEvent>

namespace {

constexpr int kPlanIdKey = 0;   // CheckBox data key of the row's plan ID

const char *const kScrollBarStyle =
    "QScrollBar:vertical{ width:10px; background:rgba(0,0,0,0%); margin:0px; }"
    "QScrollBar::handle:vertical{ width:10px; background:rgba(0,0,0,25%); border-radius:4px; min-height:20px; }"
    "QScrollBar::handle:vertical:hover{ background:rgba(0,0,0,50%); }"
    "QScrollBar::sub-line:vertical{ image:url(:/common/up); }"
    "QScrollBar::add-line:vertical{ image:url(:/common/down); }";

} // namespace

PlanConfigTable::PlanConfigTable(QWidget *parent)
    : QTableWidget(parent)
{
    init();
}

PlanConfigTable::~PlanConfigTable() = default;

QString PlanConfigTable::levelText(int level)
{
    switch (level) {
    case 0: return tr("Alarm");
    case 1: return tr("Important");
    case 2: return tr("Normal");
    case 3: return tr("Notification");
    // A level outside 0 to 3 shows as this untranslated text.
    default: return QStringLiteral("NULL");
    }
}

void PlanConfigTable::init()
{
    resize(750, 210);
    setWindowFlags(windowFlags() | Qt::FramelessWindowHint);
    QFont f(QStringLiteral("微软雅黑"));
    f.setPixelSize(12);
    setFont(f);
    setRowCount(0);
    setColumnCount(6);
    setAlternatingRowColors(true);
    setTextElideMode(Qt::ElideLeft);

    // init is a public slot; a second call must not make and connect a second header.
    if (!m_header) {
        m_header = new ZHeaderView(Qt::Horizontal, this);
        m_header->setCheckable(SelectColumn, true);
        setHorizontalHeader(m_header);
        connect(m_header, &ZHeaderView::signalCheckBoxStateChange, this, &PlanConfigTable::headerCheckChanged);
    }
    setHorizontalHeaderLabels({tr("All"), tr("Plan Name"), tr("Event Level"), tr("Off/On"), tr("Operate"), tr("Demo")});

    verticalHeader()->setDefaultSectionSize(40);
    verticalHeader()->setVisible(false);
    m_header->setStretchLastSection(true);
    m_header->setHighlightSections(false);
    m_header->setSectionResizeMode(QHeaderView::Fixed);
    m_header->setCascadingSectionResizes(true);
    m_header->setDefaultAlignment(Qt::AlignCenter);
    m_header->setDefaultSectionSize(100);
    setShowGrid(false);
    setFrameShape(QFrame::NoFrame);
    setFocusPolicy(Qt::NoFocus);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setStyleSheet(QStringLiteral("QTableView::Item{alternate-background-color:#edf0f7;"
                                 "selection-background-color:#228833;}border-style:hidden;"));
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollMode(QAbstractItemView::ScrollPerItem);
    verticalScrollBar()->setStyleSheet(QString::fromLatin1(kScrollBarStyle));

    refreshPlans();
}

void PlanConfigTable::refreshPlans()
{
    m_plans.clear();
    EventPlanManage::instance()->plans(m_plans);

    // clearContents deletes the old cell widgets with their connections.
    clearContents();
    // Emptied before the header is reset: if the header reports that change, headerCheckChanged
    // finds no boxes and leaves m_allSelected as it was.
    m_checkBoxes.clear();
    m_buttons.clear();
    m_header->setCheckState(Qt::Unchecked, SelectColumn);
    setRowCount(m_plans.size());
    const bool mayWrite = UserRights::granted(UserRights::kPlanConfig);

    for (int row = 0; row < m_plans.size(); ++row) {
        const EventPlanDBInfo &plan = m_plans.at(row);

        // Each column gets an item, even under a cell widget, because the alignment loop at the
        // end of the row dereferences item() for all of them.
        setItem(row, SelectColumn, new QTableWidgetItem);
        auto *box = new CheckBox(QString::number(row + 1));
        box->setData(kPlanIdKey, plan.ID);
        // Ticked before stateChanged is connected, so the refill does not run rowCheckChanged on a
        // half-filled list.
        if (m_allSelected)
            box->setCheckState(Qt::Checked);
        m_checkBoxes.append(box);
        connect(box, &CheckBox::stateChanged, this, &PlanConfigTable::rowCheckChanged);
        setCellWidget(row, SelectColumn, box);

        const QString name = storeText(plan.Name);
        auto *nameItem = new QTableWidgetItem(name);
        nameItem->setToolTip(name);
        // setRowActive takes the plan ID from here.
        nameItem->setData(Qt::UserRole, plan.ID);
        setItem(row, NameColumn, nameItem);

        setItem(row, LevelColumn, new QTableWidgetItem(levelText(plan.Level)));

        setItem(row, SwitchColumn, new QTableWidgetItem);
        auto *onOff = new SwitchButton;
        // The captured row stays right because rows change only in a refill, which replaces this
        // switch too.
        connect(onOff, &SwitchButton::signalturnOff, this, [this, row, onOff]() { setRowActive(row, false, onOff); });
        connect(onOff, &SwitchButton::signalturnOn, this, [this, row, onOff]() { setRowActive(row, true, onOff); });
        onOff->setSwitchOn(plan.Active == 1);
        onOff->setEnabled(mayWrite);
        setCellWidget(row, SwitchColumn, onOff);

        auto *buttons = new OperatorGroupButton(row);
        buttons->hideConfigButton();
        m_buttons.append(buttons);
        setItem(row, OperateColumn, new QTableWidgetItem);
        setCellWidget(row, OperateColumn, buttons);
        buttons->setId(plan.ID);
        buttons->setEnabled(mayWrite);
        connect(buttons, &OperatorGroupButton::deleteClicked, this, &PlanConfigTable::deleteSelectRow);
        connect(buttons, &OperatorGroupButton::modifyClicked, this, &PlanConfigTable::modifySelectRow);

        const QString description = storeText(plan.Description);
        auto *descriptionItem = new QTableWidgetItem(description);
        descriptionItem->setToolTip(description);
        setItem(row, DescriptionColumn, descriptionItem);

        for (int column = 0; column < columnCount(); ++column)
            item(row, column)->setTextAlignment(Qt::AlignCenter);
    }
}

void PlanConfigTable::headerCheckChanged(Qt::CheckState state, int column)
{
    if (column != SelectColumn)
        return;
    // With no rows the flag keeps its value: it changes together with the rows.
    const bool all = state != Qt::Unchecked;
    for (CheckBox *box : qAsConst(m_checkBoxes)) {
        // The flag is set after each box and not once before the loop, because ticking a box can
        // run rowCheckChanged, which clears it while some are still unticked. With three rows, the
        // first tick counts 1 of 3 and clears the flag, and the next line sets it again; after the
        // third tick the count is 3 of 3 and it stays set.
        box->setCheckState(all ? Qt::Checked : Qt::Unchecked);
        m_allSelected = all;
    }
}

void PlanConfigTable::rowCheckChanged()
{
    int checked = 0;
    for (CheckBox *box : qAsConst(m_checkBoxes)) {
        if (box->checkState() == Qt::Checked)
            ++checked;
    }
    // Of three rows, none ticked gives Unchecked, two PartiallyChecked and three Checked. An empty
    // table gives Unchecked.
    int state = Qt::Unchecked;
    if (checked > 0)
        state = checked == m_checkBoxes.size() ? Qt::Checked : Qt::PartiallyChecked;
    m_header->setCheckState(state, SelectColumn);
    // A row the operator unticked after "All" must not come back ticked at
    // the next refill, where "Delete Selected" would take it.
    if (checked < m_checkBoxes.size())
        m_allSelected = false;
}

void PlanConfigTable::setRowActive(int row, bool active, SwitchButton *onOff)
{
    QTableWidgetItem *nameItem = item(row, NameColumn);
    if (!nameItem)
        return;
    // The switch was enabled by the right as it stood at the last refill. If the right is gone by
    // now, the switch goes back to its former position and nothing is stored.
    if (!UserRights::check(UserRights::kPlanConfig)) {
        onOff->setSwitchOn(!active);
        return;
    }
    EventPlanManage::instance()->setPlanActive(nameItem->data(Qt::UserRole).toInt(), active);
}

void PlanConfigTable::deletePlanLogged(int planId)
{
    EventPlanDBInfo plan;
    plan.ID = planId;
    EventPlanManage *manager = EventPlanManage::instance();
    // The name for the log line has to be read before the deletion, while the plan is still
    // stored.
    manager->queryPlan(plan);
    // A deletion the store refused is not logged as done; the manager has
    // already shown the operator why.
    if (manager->deletePlan(planId) != 0)
        return;
    PlanConfigOperationLog::write(tr("User %1 delete the eventplanconfig(%2)!")
                             .arg(CCommon::instance()->GetUserName(), storeText(plan.Name)));
}

void PlanConfigTable::deleteSelectRow(int epSN)
{
    if (!UserRights::check(UserRights::kPlanConfig))
        return;
    if (ZMessageBox::showMessage(tr("OK to delete this item?"), ZMessageBox::Yes | ZMessageBox::No)
        != ZMessageBox::Yes)
        return;
    // epSN is used as a plan ID here, not as a row number.
    deletePlanLogged(epSN);
    refreshPlans();
}

void PlanConfigTable::deleteCheckedPlans()
{
    if (!UserRights::check(UserRights::kPlanConfig))
        return;
    QList<int> checkedIds;
    for (CheckBox *box : qAsConst(m_checkBoxes)) {
        if (box->checkState() == Qt::Checked)
            checkedIds.append(box->data(kPlanIdKey).toInt());
    }
    if (checkedIds.isEmpty()) {
        ZMessageBox::showMessage(tr("Please select an event plan first!"), ZMessageBox::Ok);
        return;
    }
    if (ZMessageBox::showMessage(tr("Are you sure to delete the selected plan?"), ZMessageBox::Yes | ZMessageBox::No)
        != ZMessageBox::Yes)
        return;
    for (int planId : qAsConst(checkedIds))
        deletePlanLogged(planId);
    // One refill after the loop serves all the deletions. A plan the store refused stays listed
    // and does not stop the others from being deleted.
    refreshPlans();
}

void PlanConfigTable::modifySelectRow(int planId)
{
    if (!UserRights::check(UserRights::kPlanConfig))
        return;
    // Comes before the signal, because PlanConfigWidget answers the signal by opening the wizard
    // on the plan being edited.
    EventPlanManage::instance()->beginModifyPlan(planId);
    emit signalModify(planId);
}

void PlanConfigTable::showEvent(QShowEvent *event)
{
    // Picks up plans added or changed while the table was hidden.
    refreshPlans();
    QTableWidget::showEvent(event);
}

void PlanConfigTable::resizeEvent(QResizeEvent *event)
{
    QTableWidget::resizeEvent(event);
    const int w = width();
    // The shares are 1, 1, 2, 1, 2 and 2 ninths, in the order of Column. A width of 750 gives 83,
    // 83, 166, 83, 166 and 166, together 747; the stretched last section takes up what the integer
    // division loses.
    const int widths[] = {w / 9, w / 9, 2 * w / 9, w / 9, 2 * w / 9, 2 * w / 9};
    for (int column = 0; column < columnCount(); ++column)
        setColumnWidth(column, widths[column]);
}
