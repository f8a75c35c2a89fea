/*
 * Fills a three-column table with one group's channels and keeps the column widths in proportion
 * to the table. showGroup reads the group and its devices from CDevManager at the time of the
 * call, so a later change shows only when it is called again.
 */
#include "GroupManageTable.h"

#include "CDevManager.h"
#include "TableCells.h"
#include "TreeStyle.h"

#include <QHeaderView>


GroupManageTable::GroupManageTable(QWidget *parent)
    : QTableWidget(parent)
{
    // The columns must exist before the labels are set, as Qt ignores labels beyond the column
    // count.
    setColumnCount(3);
    setHorizontalHeaderLabels({tr("Index"), tr("Belong to the device"), tr("Position Name")});
    setFrameShape(QFrame::NoFrame);
    setFocusPolicy(Qt::NoFocus);
    setSelectionMode(QAbstractItemView::ContiguousSelection);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setShowGrid(false);
    verticalHeader()->hide();
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollMode(QAbstractItemView::ScrollPerItem);
    QFont font = this->font();
    font.setPixelSize(12);
    setFont(font);
    horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    horizontalHeader()->setDefaultSectionSize(100);
    horizontalHeader()->setStretchLastSection(true);
    horizontalHeader()->setHighlightSections(false);
    horizontalHeader()->setStyleSheet(QStringLiteral(
        "QHeaderView::section{background-color:#edf0f7;color:#3a6888;border:none;"
        "border-bottom:1px solid #c7d3df;height:35px;}"));
    setStyleSheet(QStringLiteral("QTableWidget::item:selected{background-color:#e1ffe1;}")
                  + TreeStyle::thinVerticalScrollBar());
}

void GroupManageTable::resizeEvent(QResizeEvent *event)
{
    QTableWidget::resizeEvent(event);
    const int w = width();
    // Shares of one, two and two fifths, rounded down: a width of 503 gives 100, 201 and 201, and
    // the stretched last section takes up the pixel left over.
    setColumnWidth(0, w / 5);
    setColumnWidth(1, w * 2 / 5);
    setColumnWidth(2, w * 2 / 5);
}

void GroupManageTable::showGroup(int groupId)
{
    // Emptied before the lookup, so an unknown group leaves no rows of the previous one.
    clearContents();
    setRowCount(0);
    CDevManager *devices = CDevManager::instance();
    GroupDBInfo group;
    if (!devices || !devices->GetGroup(groupId, &group))
        return;
    for (auto it = group.channelMap.cbegin(); it != group.channelMap.cend(); ++it) {
        DeviceDBInfo dev;
        devices->GetDevice(it.key(), &dev);
        for (const ChannelDBInfo &channel : it.value()) {
            const int row = rowCount();
            insertRow(row);
            // Counts from 0 across the devices: two devices with 2 and 3 channels give 0 to 4.
            setItem(row, 0, TableCells::centred(QString::number(row)));
            setItem(row, 1, TableCells::centred(dev.name));
            setItem(row, 2, TableCells::centred(channel.name));
        }
    }
}
