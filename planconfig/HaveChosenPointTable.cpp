/*
 * Lists the chosen channels as table rows and tells the tree through signalAddDelete which ones to
 * check or uncheck. The alarm type comes first: with none set, setChannels adds no rows and
 * saveToEditPlan refuses. setChannels replaces the whole list, cutting it to the limit and leaving
 * out channels already used for this type where that is checked. The key made from device, way
 * number and style identifies a channel in the row, in the signal and in the saved plan.
 */
#include "HaveChosenPointTable.h"

#include "ChannelKey.h"
#include "EventPlanManage.h"
#include "OperatorGroupButton.h"
#include "PlanTables.h"
#include "PointTable.h"
#include "ZMessageBox.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

HaveChosenPointTable::HaveChosenPointTable(QWidget *parent)
    : QWidget(parent)
    , m_table(new PointTable(this))
{
    auto *label = new QLabel(tr("Selected"), this);
    label->setFixedSize(60, 20);
    auto *top = new QHBoxLayout;
    top->addWidget(label);
    top->addStretch();
    auto *layout = new QVBoxLayout(this);
    layout->setSpacing(5);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addLayout(top);
    layout->addWidget(m_table);
}

void HaveChosenPointTable::setAlarmType(int code, const QString &name)
{
    // Setting the same code again only replaces the name used for rows added later; the list and
    // the tree stay as they are.
    const bool changed = code != m_alarmType;
    m_alarmType = code;
    m_typeName = name;
    if (changed) {
        m_table->setRowCount(0);
        emit signalAddDelete(0, 0);
    }
}

// The list comes by value, so it can be shortened here without touching the caller's.
void HaveChosenPointTable::setChannels(QList<ChannelDBInfo> channels)
{
    m_table->setRowCount(0);
    if (channels.size() > kMaxChannels) {
        ZMessageBox::showMessage(tr("More than 12!"), ZMessageBox::Ok);
        // The last ones go: of 14 channels the first 12 stay, and the tree is told to uncheck the
        // 14th, then the 13th.
        while (channels.size() > kMaxChannels) {
            const ChannelDBInfo last = channels.takeLast();
            emit signalAddDelete(makeChannelKey(last.myDevice, last.waynum, last.style), 0);
        }
    }
    if (m_alarmType == 0) {
        ZMessageBox::showMessage(tr("Please select an event type!"), ZMessageBox::Ok);
        return;
    }
    EventPlanManage *plans = EventPlanManage::instance();
    // A modified plan keeping its own type may keep its own channels; any
    // other plan, new ones included, must not share a channel of this type.
    const bool checkOthers = plans->editMode() != 2 || m_alarmType != plans->editAlarmType();
    // Collected so that several refusals give one message, with the tree unchecked after it.
    QList<int> refused;
    for (const ChannelDBInfo &channel : qAsConst(channels)) {
        const int key = makeChannelKey(channel.myDevice, channel.waynum, channel.style);
        if (checkOthers && plans->isChannelInPlan(key, m_alarmType)) {
            refused.append(key);
            continue;
        }
        appendRow(channel, key);
        emit signalAddDelete(key, 1);
    }
    if (!refused.isEmpty()) {
        ZMessageBox::showMessage(tr("Channel already exists!"), ZMessageBox::Ok);
        for (int key : qAsConst(refused))
            emit signalAddDelete(key, 0);
    }
}

void HaveChosenPointTable::appendRow(const ChannelDBInfo &channel, int key)
{
    const int row = m_table->rowCount();
    m_table->insertRow(row);
    auto *number = new QTableWidgetItem(QString::number(row + 1));
    number->setTextAlignment(Qt::AlignCenter);
    m_table->setItem(row, 0, number);
    // deleteRowSlot, recheckRows and saveToEditPlan read the channel back from this item's data,
    // so it must stay in column 1.
    m_table->setItem(row, 1, PlanTables::channelItem(channel.name, key, channel.myDevice, channel.waynum));
    auto *type = new QTableWidgetItem(m_typeName);
    type->setTextAlignment(Qt::AlignCenter);
    m_table->setItem(row, 2, type);
    OperatorGroupButton *button = PlanTables::deleteButton(key, m_table);
    connect(button, &OperatorGroupButton::deleteClicked, this, &HaveChosenPointTable::deleteRowSlot);
    m_table->setCellWidget(row, 3, button);
}

void HaveChosenPointTable::deleteRowSlot(int key)
{
    emit signalAddDelete(key, 0);
    for (int row = 0; row < m_table->rowCount(); ++row) {
        const QTableWidgetItem *cell = m_table->item(row, 1);
        // The button knows its key and not its row, because rows move up when one above them is
        // deleted.
        if (cell && cell->data(Qt::UserRole).toInt() == key) {
            m_table->removeRow(row);
            return;
        }
    }
}

void HaveChosenPointTable::recheckRows()
{
    for (int row = 0; row < m_table->rowCount(); ++row) {
        if (const QTableWidgetItem *cell = m_table->item(row, 1))
            emit signalAddDelete(cell->data(Qt::UserRole).toInt(), 1);
    }
}

int HaveChosenPointTable::saveToEditPlan()
{
    if (m_alarmType == 0) {
        ZMessageBox::showMessage(tr("Please set an event type first!"), ZMessageBox::Ok);
        return -1;
    }
    if (m_table->rowCount() == 0) {
        ZMessageBox::showMessage(tr("Please select some channel!"), ZMessageBox::Ok);
        return -1;
    }
    EventPlanManage *plans = EventPlanManage::instance();
    // Asked for only after both checks, so a refused page leaves the plan editor as it was.
    const int planId = plans->ensureEditPlanId();
    QList<EPChannelDBInfo> channels;
    for (int row = 0; row < m_table->rowCount(); ++row) {
        const QTableWidgetItem *cell = m_table->item(row, 1);
        EPChannelDBInfo channel;
        channel.parentSN = planId;
        channel.ChannelId = cell->data(Qt::UserRole).toInt();
        channel.DeviceId = cell->data(Qt::UserRole + 1).toInt();
        channel.Num = cell->data(Qt::UserRole + 2).toInt();
        channel.AlarmType = m_alarmType;
        channels.append(channel);
    }
    plans->setEditChannels(channels);
    plans->setEditAlarmType(m_alarmType);
    return 0;
}

void HaveChosenPointTable::loadFromEditPlan()
{
    EventPlanManage *plans = EventPlanManage::instance();
    const int type = plans->editAlarmType();
    // The type must be set first: setChannels adds nothing for type 0 and writes the type's name
    // into each row, and a changed type set afterwards would empty the table again.
    setAlarmType(type, plans->alarmTypeName(type));
    QList<EPChannelDBInfo> stored;
    plans->editChannels(stored);
    QList<ChannelDBInfo> channels;
    for (const EPChannelDBInfo &s : qAsConst(stored))
        channels.append(PlanTables::storedChannel(s.ChannelId));
    // For a stored plan the type now equals the plan's own, so setChannels skips the check against
    // other plans.
    setChannels(channels);
}
