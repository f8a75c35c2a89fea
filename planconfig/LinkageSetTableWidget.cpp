/*
 * Lists the channels linked to a plan, each with a live mark, a record check box and a delete
 * button. Rows come from a new choice of channels or from the edited plan, both through fillRow,
 * and saveToEditPlan turns them back into link records. Rows added or deleted are reported through
 * signalAddDelete by channel key.
 */
#include "LinkageSetTableWidget.h"

#include "ChannelKey.h"
#include "EventPlanManage.h"
#include "LinkageSetTable.h"
#include "OperatorGroupButton.h"
#include "PlanTables.h"

#include <QVBoxLayout>

namespace {
// Bits of a record's Link value: live alone is 1, record alone 2, both together 3.
constexpr int kLive = 1;
constexpr int kRecord = 2;
}

LinkageSetTableWidget::LinkageSetTableWidget(QWidget *parent)
    : QWidget(parent)
    , m_table(new LinkageSetTable(this))
{
    auto *layout = new QVBoxLayout(this);
    layout->setSpacing(0);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_table);
}

// The row must exist already; both callers set the row count first.
void LinkageSetTableWidget::fillRow(int row, const ChannelDBInfo &channel, int key, bool record)
{
    m_table->setItem(row, 0, PlanTables::channelItem(channel.name, key, channel.myDevice, channel.waynum));
    m_table->setItem(row, 1, PlanTables::liveItem(Qt::AlignLeft | Qt::AlignVCenter));
    auto *recordItem = new QTableWidgetItem(tr("Enable Record"));
    // Without the editable flag the operator can tick the box but not change its text.
    recordItem->setFlags(Qt::ItemIsSelectable | Qt::ItemIsEnabled | Qt::ItemIsUserCheckable);
    recordItem->setCheckState(record ? Qt::Checked : Qt::Unchecked);
    recordItem->setTextAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    m_table->setItem(row, 2, recordItem);
    OperatorGroupButton *button = PlanTables::deleteButton(key, m_table);
    connect(button, &OperatorGroupButton::deleteClicked, this, &LinkageSetTableWidget::deleteRowSlot);
    m_table->setCellWidget(row, 3, button);
}

void LinkageSetTableWidget::setChannels(const QList<ChannelDBInfo> &channels)
{
    m_table->clearContents();
    m_table->setRowCount(channels.size());
    for (int row = 0; row < channels.size(); ++row) {
        const ChannelDBInfo &ch = channels.at(row);
        const int key = makeChannelKey(ch.myDevice, ch.waynum, ch.style);
        // Recording starts switched off on every row of a new choice.
        fillRow(row, ch, key, false);
        emit signalAddDelete(key, 1);
    }
}

void LinkageSetTableWidget::deleteRowSlot(int key)
{
    emit signalAddDelete(key, 0);
    // A key without a row gives a negative number, and nothing is removed.
    const int row = PlanTables::rowOfKey(m_table, key);
    if (row >= 0)
        m_table->removeRow(row);
}

int LinkageSetTableWidget::saveToEditPlan()
{
    EventPlanManage *plans = EventPlanManage::instance();
    const int planId = plans->ensureEditPlanId();
    QList<EPLinkChannelDBInfo> links;
    // An empty table is allowed here: the plan then gets an empty list.
    for (int row = 0; row < m_table->rowCount(); ++row) {
        const QTableWidgetItem *cell = m_table->item(row, 0);
        EPLinkChannelDBInfo link;
        link.ID = -1;
        link.parentSN = planId;
        link.ChannelId = cell->data(Qt::UserRole).toInt();
        link.DeviceId = cell->data(Qt::UserRole + 1).toInt();
        link.Num = cell->data(Qt::UserRole + 2).toInt();
        link.Link = (m_table->item(row, 1)->checkState() == Qt::Checked ? kLive : 0)
                    | (m_table->item(row, 2)->checkState() == Qt::Checked ? kRecord : 0);
        links.append(link);
    }
    plans->setEditLinkChannels(links);
    return 0;
}

void LinkageSetTableWidget::loadFromEditPlan()
{
    QList<EPLinkChannelDBInfo> stored;
    EventPlanManage::instance()->editLinkChannels(stored);
    m_table->clearContents();
    m_table->setRowCount(stored.size());
    for (int row = 0; row < stored.size(); ++row) {
        const ChannelDBInfo ch = PlanTables::storedChannel(stored.at(row).ChannelId);
        // The stored id serves as the key, so the row is saved under the same id it was loaded
        // with.
        fillRow(row, ch, stored.at(row).ChannelId, (stored.at(row).Link & kRecord) != 0);
    }
    // The signals go out after all rows are in place, so a receiver finds the finished table.
    for (int row = 0; row < stored.size(); ++row)
        emit signalAddDelete(stored.at(row).ChannelId, 1);
}
