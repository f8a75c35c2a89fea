/*
 * Lists the sub-stations known to SlaveManage and starts a login round whose reports update the
 * state column. The sub-station ID is stored with the check box, the name item and the button
 * group of a row, because ticks, state reports and button clicks each reach the row by a different
 * way. Row ticks and the header's box are kept in step in both directions. Adding and modifying go
 * through a wizard that triggers a full rebuild when done, while a deletion takes out its single
 * row.
 */
#include "SlaveTable.h"

#include "CheckBox.h"
#include "OperatorGroupButton.h"
#include "SlaveDraft.h"
#include "SlaveLoginRound.h"
#include "SlaveManage.h"
#include "SlaveSet.h"
#include "StoreText.h"
#include "ZHeaderView.h"
#include "UserRights.h"
#include "ZMessageBox.h"

#include <QHeaderView>
#include <QResizeEvent>

namespace {

constexpr int kIdKey = 0;   // CheckBox data key of the row's sub-station ID

} // namespace

SlaveTable::SlaveTable(QWidget *parent)
    : QTableWidget(parent)
    , m_header(new ZHeaderView(Qt::Horizontal, this))
{
    setColumnCount(6);
    m_header->setCheckable(SelectColumn, true);
    setHorizontalHeader(m_header);
    setHorizontalHeaderLabels({tr("ALL"), tr("Sub-station Name"), tr("IP"), tr("State"), tr("Remark"),
                               tr("Operate")});
    m_header->setSectionResizeMode(QHeaderView::Fixed);
    m_header->setHighlightSections(false);
    m_header->setDefaultAlignment(Qt::AlignCenter);
    verticalHeader()->setVisible(false);
    setShowGrid(false);
    setFrameShape(QFrame::NoFrame);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setAlternatingRowColors(true);
    setStyleSheet(QStringLiteral(
        "QTableView::Item{alternate-background-color:#eeeff1;selection-background-color:#228833;}"));
    connect(m_header, &ZHeaderView::signalCheckBoxStateChange, this, &SlaveTable::onHeaderChecked);

    // The rows must exist before the round starts, since onSlaveInfo only changes rows it finds.
    // The signal is connected before start() so that an early report is not missed.
    refresh();
    SlaveLoginRound *round = SlaveManage::instance()->loginRound();
    connect(round, &SlaveLoginRound::signalSlaveInfo, this, &SlaveTable::onSlaveInfo);
    round->start();
}

SlaveTable::~SlaveTable() = default;

// Codes outside the list give an empty text, and the two callers treat that differently: refresh
// shows such a sub-station as OffLine, onSlaveInfo leaves the cell as it is.
QString SlaveTable::stateText(int state)
{
    switch (state) {
    case -1:
    case 0: return tr("OffLine");
    case 1: return tr("OnLine");
    case -9998: return tr("Offline/Wrong passwd");
    case -9997:
    case -9930: return tr("Offline/Timeout");
    case -9996: return tr("Offline/Device is locked");
    case -9995: return tr("Offline/Join the blacklist");
    case -9994: return tr("Offline/System busy");
    default: return QString();
    }
}

void SlaveTable::refresh()
{
    QList<SlaveDBInfo> slaves;
    SlaveManage::instance()->getSlaveList(slaves);
    // clearContents deletes the old cell widgets with their connections.
    clearContents();
    setRowCount(slaves.size());
    // The ticks went away with the old boxes, so the header's box is cleared as well.
    m_header->setCheckState(Qt::Unchecked, SelectColumn);
    for (int row = 0; row < slaves.size(); ++row) {
        const SlaveDBInfo &slave = slaves.at(row);
        setItem(row, SelectColumn, new QTableWidgetItem);
        auto *box = new CheckBox(QString::number(row + 1));
        box->setData(kIdKey, slave.ID);
        connect(box, &CheckBox::stateChanged, this, &SlaveTable::onRowChecked);
        setCellWidget(row, SelectColumn, box);

        auto *name = new QTableWidgetItem(storeText(slave.Name));
        // rowOf and onSlaveInfo find the row by this ID, independent of the cell widgets.
        name->setData(Qt::UserRole, slave.ID);
        setItem(row, NameColumn, name);
        setItem(row, IpColumn, new QTableWidgetItem(storeText(slave.IP)));
        // The manager knows the state; a sub-station logged in before the
        // rebuild sends no new one.
        const QString state = stateText(slave.State);
        // A state of 2, for example, has no text and is shown with the text of -1, OffLine.
        setItem(row, StateColumn, new QTableWidgetItem(state.isEmpty() ? stateText(-1) : state));
        setItem(row, RemarkColumn, new QTableWidgetItem(storeText(slave.Remark)));

        setItem(row, OperateColumn, new QTableWidgetItem);
        auto *buttons = new OperatorGroupButton(slave.ID);
        buttons->hideConfigButton();
        connect(buttons, &OperatorGroupButton::modifyClicked, this, &SlaveTable::onModifyClicked);
        connect(buttons, &OperatorGroupButton::deleteClicked, this, &SlaveTable::onDeleteClicked);
        UserRights::enableWith(buttons, UserRights::kResources);
        setCellWidget(row, OperateColumn, buttons);

        // Covers the name, IP, state and remark columns. It has to run after their items are set,
        // because item() returns null for an empty cell.
        for (int column = NameColumn; column < OperateColumn; ++column)
            item(row, column)->setTextAlignment(Qt::AlignCenter);
    }
}

// Returns -1 for an ID without a row, which removeSlave has to test before it removes anything.
int SlaveTable::rowOf(int id) const
{
    for (int row = 0; row < rowCount(); ++row) {
        const QTableWidgetItem *name = item(row, NameColumn);
        if (name && name->data(Qt::UserRole).toInt() == id)
            return row;
    }
    return -1;
}

void SlaveTable::onSlaveInfo(int deviceid, int info)
{
    const QString text = stateText(info);
    // An unlisted code keeps the last known state on show instead of blanking it.
    if (text.isEmpty())
        return;
    for (int row = 0; row < rowCount(); ++row) {
        const QTableWidgetItem *name = item(row, NameColumn);
        if (name && name->data(Qt::UserRole).toInt() == deviceid)
            item(row, StateColumn)->setText(text);
    }
}

void SlaveTable::openWizard(const SlaveDraft &draft)
{
    // Owned by the window of the list, so that it belongs to that window.
    auto *wizard = new SlaveSet(draft, window());
    wizard->setTitle(tr("Sub-station Config"));
    // Qt calls slots in the order they were connected, so the table is rebuilt before slaveSaved
    // reaches its listeners. Swapping the two lines would let them read the old rows.
    connect(wizard, &SlaveSet::signalDone, this, &SlaveTable::refresh);
    connect(wizard, &SlaveSet::signalDone, this, &SlaveTable::slaveSaved);
    wizard->show();
}

void SlaveTable::onModifyClicked(int id)
{
    if (!UserRights::check(UserRights::kResources))
        return;
    // The draft is built from the stored sub-station by its ID, not from the texts in the row.
    openWizard(SlaveDraft::ofStored(id));
}

void SlaveTable::onDeleteClicked(int id)
{
    if (!UserRights::check(UserRights::kResources))
        return;
    if (ZMessageBox::showMessage(tr("Delete this sub-station?"), ZMessageBox::Yes | ZMessageBox::No)
        != ZMessageBox::Yes)
        return;
    removeSlave(id);
}

void SlaveTable::removeSlave(int id)
{
    // The manager goes first: if it refuses, the row stays and the list still matches what is
    // stored.
    if (!SlaveManage::instance()->deleteSlave(id)) {
        ZMessageBox::showMessage(tr("Failed to delete the sub-station!"), ZMessageBox::Ok);
        return;
    }
    const int row = rowOf(id);
    if (row >= 0)
        removeRow(row);
    // A removed row changes the ratio of ticked rows. With two of three rows ticked the header is
    // partial; deleting the unticked one makes it two of two, so the header must become checked.
    onRowChecked();
}

// Reads the ticks from the widgets at the time of the call, so no separate selection list has to
// be maintained. The result is a copy that stays valid while rows are removed.
QList<int> SlaveTable::checkedIds() const
{
    QList<int> ids;
    for (int row = 0; row < rowCount(); ++row) {
        auto *box = qobject_cast<CheckBox *>(cellWidget(row, SelectColumn));
        if (box && box->checkState() == Qt::Checked)
            ids.append(box->data(kIdKey).toInt());
    }
    return ids;
}

void SlaveTable::onHeaderChecked(Qt::CheckState state, int column)
{
    if (column != SelectColumn)
        return;
    // Partially checked counts as ticked here, so the rows end up either all ticked or all
    // cleared.
    for (int row = 0; row < rowCount(); ++row) {
        if (auto *box = qobject_cast<CheckBox *>(cellWidget(row, SelectColumn)))
            box->setCheckState(state == Qt::Unchecked ? Qt::Unchecked : Qt::Checked);
    }
}

// Derives the header's state from the number of ticks: 0 of 5 is unchecked, 2 of 5 partial, 5 of 5
// checked. The test for more than zero comes first so that an empty table, where 0 equals the row
// count, stays unchecked.
void SlaveTable::onRowChecked()
{
    const int checked = checkedIds().size();
    int state = Qt::Unchecked;
    if (checked > 0)
        state = checked == rowCount() ? Qt::Checked : Qt::PartiallyChecked;
    m_header->setCheckState(state, SelectColumn);
}

void SlaveTable::resizeEvent(QResizeEvent *event)
{
    QTableWidget::resizeEvent(event);
    const int w = event->size().width();
    // One share per column in the order of the Column enum, adding up to 100; a new column needs
    // an entry here. Multiplying before dividing keeps the rounding small: 805 pixels give 80,
    // 161, 161, 80, 161 and 161, one pixel short of the full width.
    const int percent[] = {10, 20, 20, 10, 20, 20};
    for (int column = 0; column < columnCount(); ++column)
        setColumnWidth(column, w * percent[column] / 100);
}
