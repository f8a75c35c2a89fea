/*
 * Lists channels with a button for their targets and one for deletion, and keeps the rows in step
 * with the edited plan's links. The channel key ties it together: the item and both buttons are
 * made with it, and the slots act on it rather than on a row number, which shifts when rows go.
 * Subclasses supply where links are read, removed and edited.
 */
#include "PushChannelTable.h"

#include "ChannelKey.h"
#include "OperatorGroupButton.h"
#include "PlanTables.h"

#include <QHeaderView>

PushChannelTable::PushChannelTable(QWidget *parent)
    : QTableWidget(parent)
{
    setColumnCount(4);
    setHorizontalHeaderLabels({tr("linkchannel"), tr("live"), tr("alarm push"), tr("operator")});
    PlanTables::setUpTable(this);
    setFrameShape(QFrame::NoFrame);
    setStyleSheet(PlanTables::tableStyle(true));
}

void PushChannelTable::setChannels(const QList<ChannelDBInfo> &channels)
{
    clearContents();
    setRowCount(channels.size());
    for (int row = 0; row < channels.size(); ++row) {
        const ChannelDBInfo &ch = channels.at(row);
        const int key = makeChannelKey(ch.myDevice, ch.waynum, ch.style);
        setItem(row, 0, PlanTables::channelItem(ch.name, key, ch.myDevice, ch.waynum));
        setItem(row, 1, PlanTables::liveItem(Qt::AlignCenter));

        auto *config = new OperatorGroupButton(key, this);
        config->hideDeleteButton();
        config->hideModifyButton();
        connect(config, &OperatorGroupButton::operatordevice, this, &PushChannelTable::optSlot);
        setCellWidget(row, 2, config);

        OperatorGroupButton *remove = PlanTables::deleteButton(key, this);
        connect(remove, &OperatorGroupButton::deleteClicked, this, &PushChannelTable::deleteSlot);
        setCellWidget(row, 3, remove);
    }
}

void PushChannelTable::loadFromEditPlan()
{
    QList<ChannelDBInfo> channels;
    for (int key : linkedKeys())
        channels.append(PlanTables::storedChannel(key));
    setChannels(channels);
}

QList<int> PushChannelTable::channelKeys() const
{
    QList<int> keys;
    for (int row = 0; row < rowCount(); ++row) {
        if (const QTableWidgetItem *cell = item(row, 0))
            keys.append(cell->data(Qt::UserRole).toInt());
    }
    return keys;
}

void PushChannelTable::dropUnlistedLinks()
{
    // The keys are collected once, before any link is removed; a key found in no row loses its
    // link.
    const QList<int> listed = channelKeys();
    for (int key : linkedKeys()) {
        if (!listed.contains(key))
            removeLink(key);
    }
}

void PushChannelTable::resizeEvent(QResizeEvent *event)
{
    QTableWidget::resizeEvent(event);
    // The viewport's width leaves out a visible vertical scroll bar. The shares add up to 1: a
    // width of 510 gives 173 and three times 112.
    const int w = viewport()->width();
    setColumnWidth(0, int(w * 0.34));
    setColumnWidth(1, int(w * 0.22));
    setColumnWidth(2, int(w * 0.22));
    setColumnWidth(3, int(w * 0.22));
}

void PushChannelTable::optSlot(int id)
{
    openTargets(id);
}

void PushChannelTable::deleteSlot(int id)
{
    emit signalAddDelete(id, 0);
    // Looked up after the emit, so the row is still right if a listener has changed the table. The
    // link is removed even when no row is found.
    const int row = PlanTables::rowOfKey(this, id);
    if (row >= 0)
        removeRow(row);
    removeLink(id);
}
