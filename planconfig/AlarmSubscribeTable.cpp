/*
 * Lists the channels checked in the tree and lets the user switch, edit or delete each one's
 * subscription. slotItemChecked rebuilds the rows and stores a row id and the node in the number
 * cell; the controls' signals carry that id back, and the slots use it to find the node. The
 * radios only mirror the subscription store: handlers read the state through stateOf, then change
 * the store or open the parameter dialog, and cancelSlot and saveSlot bring the radios back in
 * line.
 */
#include "AlarmSubscribeTable.h"

#include "AlarmSubscribeManage.h"
#include "AlarmSubscribeSet.h"
#include "CDevManager.h"
#include "ColumnWidths.h"
#include "OperatorGroupButton.h"
#include "PlanConfigLog.h"
#include "RadioGroup.h"
#include "SelectedRowCells.h"
#include "UserRights.h"
#include "ZMessageBox.h"

#include <QDebug>
#include <QHeaderView>
#include <QResizeEvent>

namespace {

// The order must match the header labels and the percentages in fitColumns; ColumnCount stays last
// so that it equals the number of columns.
enum Column { ColNumber, ColGroup, ColDevice, ColChannel, ColState, ColOperation, ColumnCount };
// The values are the positions of the radio buttons as slotItemChecked adds them, and arrive as
// index in radioGroupCliakSlot.
enum Choice { Subscribe = 0, Undo = 1 };
// Holds the node in the number cell, next to the row id under Qt::UserRole.
constexpr int kNodeRole = Qt::UserRole + 1;

QTableWidgetItem *textItem(const QString &text)
{
    auto *item = new QTableWidgetItem(text);
    item->setTextAlignment(Qt::AlignCenter);
    item->setToolTip(text);
    return item;
}

} // namespace

AlarmSubscribeTable::AlarmSubscribeTable(QWidget *parent)
    : QTableWidget(parent)
{
    setColumnCount(ColumnCount);
    setHorizontalHeaderLabels({tr("NO."), tr("PGroup"), tr("PDevice"), tr("Channel"), tr("State"), tr("Operation")});
    setAlternatingRowColors(true);
    setFocusPolicy(Qt::NoFocus);
    setShowGrid(false);
    verticalHeader()->setVisible(false);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    horizontalHeader()->setHighlightSections(false);
    // Columns keep their rows' texts and controls whole; what the width
    // cannot hold is reached by scrolling.
    setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setFrameShape(QFrame::NoFrame);
    setStyleSheet(QStringLiteral(
        "QTableWidget{background-color:#edf0f7;border:1px solid #cdcdcd;alternate-background-color:#eeeff1;"
        "selection-background-color:#228833;}"
        "QHeaderView::section{background-color:#ecf5fb;color:#486a86;padding:0px 4px;border:none;"
        "border-bottom:1px solid #c7d3df;height:35px;}"));
    SelectedRowCells::follow(this);
}

// Gives 1 for a subscription switched on, 0 for one switched off and -1 for a channel that has
// none.
int AlarmSubscribeTable::stateOf(const TreeNodeData &node) const
{
    return AlarmSubscribeManage::instance()->subscribeState(node.nGroupId, node.nDevId, node.nWayNum, node.nType);
}

// A row's position shifts when one above it is deleted, but its id does not: with ids 0, 1 and 2,
// deleting id 1 leaves id 2 at position 1. Returns -1 for an unknown id.
int AlarmSubscribeTable::rowOfId(int rowId) const
{
    for (int row = 0; row < rowCount(); ++row) {
        const QTableWidgetItem *item = this->item(row, ColNumber);
        if (item && item->data(Qt::UserRole).toInt() == rowId)
            return row;
    }
    return -1;
}

TreeNodeData AlarmSubscribeTable::nodeOfRow(int rowId) const
{
    const int row = rowOfId(rowId);
    return row < 0 ? TreeNodeData() : TreeNodeData::fromVariant(item(row, ColNumber)->data(kNodeRole));
}

RadioGroup *AlarmSubscribeTable::radioGroupOfRow(int rowId) const
{
    const int row = rowOfId(rowId);
    return row < 0 ? nullptr : qobject_cast<RadioGroup *>(cellWidget(row, ColState));
}

void AlarmSubscribeTable::slotItemChecked(QList<TreeNodeData> nodes)
{
    qCDebug(lcPlanConfig) << "------AlarmSubscribeTable::slotItemChecked------" << nodes.size();
    clearContents();
    setRowCount(nodes.size());
    CDevManager *devices = CDevManager::instance();
    for (int i = 0; i < nodes.size(); ++i) {
        const TreeNodeData &node = nodes[i];
        GroupDBInfo group;
        DeviceDBInfo device;
        // A group or device that is not found leaves its cell empty; the row is still shown.
        const QString groupName = devices->GetGroup(node.nGroupId, &group) ? group.name : QString();
        const QString deviceName = devices->GetDevice(node.nDevId, &device) ? device.name : QString();

        QTableWidgetItem *number = textItem(QString::number(i + 1));
        number->setToolTip(QString());
        // The id equals the position only until a row above is deleted.
        number->setData(Qt::UserRole, i);
        number->setData(kNodeRole, QVariant::fromValue(node));
        setItem(i, ColNumber, number);
        setItem(i, ColGroup, textItem(groupName));
        setItem(i, ColDevice, textItem(deviceName));
        setItem(i, ColChannel, textItem(node.strName));

        auto *radios = new RadioGroup;
        radios->addButtons({tr("Subscribe"), tr("Undo")});
        radios->setRowData(i, 0);
        // A channel without a subscription takes no alarm: "Undo", as one
        // switched off.
        radios->setChecked(stateOf(node) == 1 ? Subscribe : Undo);
        radios->setAutoExclusive(true);
        connect(radios, &RadioGroup::signalClick, this, &AlarmSubscribeTable::radioGroupCliakSlot);
        UserRights::enableWith(radios, UserRights::kPlanConfig);
        setCellWidget(i, ColState, radios);

        auto *operations = new OperatorGroupButton(i);
        operations->hideConfigButton();
        connect(operations, &OperatorGroupButton::deleteClicked, this, &AlarmSubscribeTable::deleteSlot);
        connect(operations, &OperatorGroupButton::modifyClicked, this, &AlarmSubscribeTable::modifySlot);
        UserRights::enableWith(operations, UserRights::kPlanConfig);
        setCellWidget(i, ColOperation, operations);
    }
    fitColumns();
}

void AlarmSubscribeTable::radioGroupCliakSlot(int index, int rowId, int)
{
    if (!UserRights::check(UserRights::kPlanConfig)) {
        // The radios show the stored state again.
        saveSlot(rowId);
        cancelSlot(rowId);
        return;
    }
    const TreeNodeData node = nodeOfRow(rowId);
    const int state = stateOf(node);
    AlarmSubscribeManage *store = AlarmSubscribeManage::instance();
    if (index == Subscribe) {
        // State 1 needs nothing here, and state 0 is only switched back on. With -1 there is
        // nothing to switch, so the dialog must first collect the parameters; the store stays
        // unchanged until they are saved.
        if (state == 0) {
            store->setSubscribeState(node.nGroupId, node.nDevId, node.nWayNum, node.nType, 1);
        } else if (state == -1) {
            auto *dialog = new AlarmSubscribeSet;
            dialog->setSubscribeData(rowId, node);
            dialog->setTitle(tr("Set the parameter area"));
            // Cancelling leaves the state at -1, and cancelSlot then puts the clicked radio back
            // to Undo.
            connect(dialog, &AlarmSubscribeSet::signalCancel, this, &AlarmSubscribeTable::cancelSlot);
            connect(dialog, &AlarmSubscribeSet::signalSave, this, &AlarmSubscribeTable::saveSlot);
            dialog->show();
        }
    } else if (index == Undo) {
        if (state == 1) {
            store->setSubscribeState(node.nGroupId, node.nDevId, node.nWayNum, node.nType, 0);
        } else if (state == -1) {
            // Nothing is stored that could be switched off, so the radio is settled on Undo before
            // the message appears.
            cancelSlot(rowId);
            ZMessageBox::showMessage(tr("Please subscribe first!"), ZMessageBox::Ok);
        }
    }
}

void AlarmSubscribeTable::modifySlot(int rowId)
{
    if (!UserRights::check(UserRights::kPlanConfig))
        return;
    const TreeNodeData node = nodeOfRow(rowId);
    if (stateOf(node) == -1) {
        ZMessageBox::showMessage(tr("Please subscribe first!"), ZMessageBox::Ok);
        return;
    }
    auto *dialog = new AlarmSubscribeSet;
    // signalCancel is left unconnected: a subscription already exists here, so a cancel has no
    // radio to put back.
    connect(dialog, &AlarmSubscribeSet::signalSave, this, &AlarmSubscribeTable::saveSlot);
    dialog->setTitle(tr("Set the parameter area"));
    dialog->setSubscribeData(rowId, node);
    dialog->exec();
}

void AlarmSubscribeTable::deleteSlot(int rowId)
{
    if (!UserRights::check(UserRights::kPlanConfig))
        return;
    if (ZMessageBox::showMessage(tr("Delete?"), ZMessageBox::Yes | ZMessageBox::No, QString(), 0) != ZMessageBox::Yes)
        return;
    // Copied while the row still exists, because removeRow destroys the cell it is read from and
    // the signal below needs it.
    const TreeNodeData node = nodeOfRow(rowId);
    AlarmSubscribeManage::instance()->removeSubscribe(node.nGroupId, node.nDevId, node.nWayNum, node.nType);
    const int row = rowOfId(rowId);
    if (row >= 0)
        removeRow(row);
    viewport()->update();
    emit signalDeleteChan(node);
}

void AlarmSubscribeTable::cancelSlot(int rowId)
{
    // Only a channel without a subscription goes back to Undo; where one is stored, the radio is
    // left alone.
    if (stateOf(nodeOfRow(rowId)) != -1)
        return;
    if (RadioGroup *radios = radioGroupOfRow(rowId)) {
        radios->setAutoExclusive(true);
        radios->setChecked(Undo);
    }
}

// Refreshes every row and ignores the id, because a save for a whole group or device can change
// other rows than the one it was opened from.
void AlarmSubscribeTable::saveSlot(int)
{
    for (int row = 0; row < rowCount(); ++row) {
        const QTableWidgetItem *number = item(row, ColNumber);
        auto *radios = qobject_cast<RadioGroup *>(cellWidget(row, ColState));
        if (!number || !radios)
            continue;
        const int state = stateOf(TreeNodeData::fromVariant(number->data(kNodeRole)));
        radios->setAutoExclusive(true);
        radios->setChecked(state == 1 ? Subscribe : Undo);
    }
}

void AlarmSubscribeTable::resizeEvent(QResizeEvent *event)
{
    // The base class goes first so that fitColumns runs after the table has handled its new size.
    QTableWidget::resizeEvent(event);
    fitColumns();
}

void AlarmSubscribeTable::fitColumns()
{
    const int w = viewport()->width();
    // The shares add up to 100. A width of 1010 gives 40, 171, 171, 202, 161 and 262; integer
    // division drops the fractions and leaves 3 pixels over.
    const int percents[ColumnCount] = {4, 17, 17, 20, 16, 26};
    QVector<int> widths(ColumnCount);
    for (int c = 0; c < ColumnCount; ++c)
        widths[c] = w * percents[c] / 100;
    ColumnWidths::apply(this, widths, {ColNumber, ColGroup, ColDevice, ColChannel, ColState, ColOperation});
}
