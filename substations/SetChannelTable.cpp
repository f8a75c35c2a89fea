/*
 * Shows a list of channels as rows of running number and name, and keeps each channel's key in its
 * name cell, so that a row can be turned back into a channel. setChannels rebuilds all rows from
 * the list it is given; keyAt then reads the key back by row. The table itself allows no editing.
 */
#include "SetChannelTable.h"

#include "ChannelKey.h"
#include "SlaveStyle.h"

#include <QHeaderView>

namespace {

const char *const kListStyle =
    "QTableWidget{border:none;alternate-background-color:#edf0f7;selection-background-color:#228833;}"
    "QScrollBar:vertical{width:12px;background:transparent;margin:0px;}"
    "QScrollBar::handle:vertical{background:#cdcdcd;border-radius:3px;min-height:20px;}"
    "QScrollBar::add-line:vertical,QScrollBar::sub-line:vertical{height:0px;}"
    "QScrollBar:horizontal{height:12px;background:transparent;margin:0px;}"
    "QScrollBar::handle:horizontal{background:#cdcdcd;border-radius:3px;min-width:20px;}"
    "QScrollBar::add-line:horizontal,QScrollBar::sub-line:horizontal{width:0px;}";

} // namespace

SetChannelTable::SetChannelTable(QWidget *parent)
    : QTableWidget(parent)
{
    setColumnCount(2);
    setHorizontalHeaderLabels({tr("Number"), tr("Name")});
    // 60 pixels, wider where the header's text needs it.
    setColumnWidth(0, qMax(60, horizontalHeader()->sectionSizeHint(0)));
    setColumnWidth(1, 148);
    horizontalHeader()->setStyleSheet(QString::fromLatin1(SlaveStyle::kHeader));
    horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    verticalHeader()->setVisible(false);
    setShowGrid(false);
    setFrameShape(QFrame::NoFrame);
    setFocusPolicy(Qt::NoFocus);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setAlternatingRowColors(true);
    setStyleSheet(QString::fromLatin1(kListStyle));
}

SetChannelTable::~SetChannelTable() = default;

void SetChannelTable::setChannels(const QList<ChannelDBInfo> &channels)
{
    // Going to zero rows first deletes the old items and the selection on them; setting the new
    // count alone would keep both in the rows that remain.
    setRowCount(0);
    setRowCount(channels.size());
    for (int row = 0; row < channels.size(); ++row) {
        const ChannelDBInfo &channel = channels.at(row);
        // Row 0 shows "1".
        auto *number = new QTableWidgetItem(QString::number(row + 1));
        number->setTextAlignment(Qt::AlignCenter);
        setItem(row, 0, number);
        auto *name = new QTableWidgetItem(channel.name);
        name->setTextAlignment(Qt::AlignCenter);
        // The key sits on the name item alone, so keyAt has to read column 1.
        name->setData(Qt::UserRole, makeChannelKey(channel.myDevice, channel.waynum, channel.style));
        setItem(row, 1, name);
    }
}

// A row outside the table, such as -1, has no item and gives kInvalidChannelKey.
int SetChannelTable::keyAt(int row) const
{
    const QTableWidgetItem *name = item(row, 1);
    return name ? name->data(Qt::UserRole).toInt() : kInvalidChannelKey;
}
