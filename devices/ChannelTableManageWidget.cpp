/*
 * Fills and reads back the table of one group's channels. Rows come from setGroup or, for a
 * dropped or passed tree node, from addNode; both end in addChannelRow, which puts the channel key
 * into column 0 and has cellChangedSlot make the name unique. That key is the row's identity: the
 * duplicate test, deletion and getChannels go by it, not by row number or shown text. setGroup
 * adds to the rows already there, so clear has to come first when the table changes to another
 * group.
 */
#include "ChannelTableManageWidget.h"

#include "CDevManager.h"
#include "ChannelKey.h"
#include "DeleteButton.h"
#include "DevicesLog.h"
#include "DragText.h"
#include "TreeStyle.h"

#include <QDropEvent>
#include <QHeaderView>
#include <QMimeData>
#include <QScopedValueRollback>

#include <algorithm>

namespace {
// Renaming a cell changes a cell again; one guard for all tables.
bool s_renaming = false;

// A channel key holds the way in three digits and the style in one, and must
// fit an int.
bool fitsKey(int devId, int wayNum, int style)
{
    // Zero and negative numbers are refused before a key is made, so a node without a device or
    // way never becomes a row.
    return devId > 0 && wayNum > 0 && makeChannelKey(devId, wayNum, style) != kInvalidChannelKey;
}
} // namespace

ChannelTableManageWidget::ChannelTableManageWidget(QWidget *parent)
    : QTableWidget(parent)
{
    setColumnCount(3);
    setHorizontalHeaderLabels({tr("Channel"), tr("Name"), tr("Operate")});
    setAcceptDrops(true);
    // In a scroll area the viewport receives the drag events, so it has to accept drops as well as
    // the table itself.
    viewport()->setAcceptDrops(true);
    setMouseTracking(true);
    setFocusPolicy(Qt::NoFocus);
    QFont font(QStringLiteral("Arial"));
    font.setPixelSize(12);
    setFont(font);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    // Rows are filled cell by cell under a fixed row number; with sorting on, setting one cell
    // could move the row before the next is set.
    setSortingEnabled(false);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    verticalHeader()->hide();
    horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    horizontalHeader()->setStretchLastSection(true);
    horizontalHeader()->setHighlightSections(false);
    horizontalHeader()->setCascadingSectionResizes(true);
    horizontalHeader()->setStyleSheet(QStringLiteral(
        "QHeaderView::section{background-color:#edf1f7;color:#3a6888;border:1px solid #c7d3df;"
        "border-left:none;height:35px;}"));
    setStyleSheet(QStringLiteral(
                      "QTableWidget{background-color:#EEF2F8;border-style:solid;border-width:1px;"
                      "border-color:#cccccc;}"
                      "QTableWidget::item:selected{background-color:#33b332;}")
                  + TreeStyle::thinVerticalScrollBar());

    // Cells set from code raise cellChanged as well as those the operator edits, so both take the
    // same way to a unique name.
    connect(this, &QTableWidget::cellChanged, this, &ChannelTableManageWidget::cellChangedSlot);
}

void ChannelTableManageWidget::resizeEvent(QResizeEvent *event)
{
    QTableWidget::resizeEvent(event);
    setColumnWidth(0, 220);
    setColumnWidth(1, 140);
    setColumnWidth(2, 80);
}

QString ChannelTableManageWidget::channelText(const QString &deviceName, int style, int wayNum)
{
    // Device "Hall", way 3: style 1 gives "Hall/channel3", style 2 "Hall/alarm3"; for another
    // style the kind stays empty and the text is "Hall/3".
    QString kind;
    if (style == 1)
        kind = tr("channel");
    else if (style == 2)
        kind = QStringLiteral("alarm");
    return deviceName + QLatin1Char('/') + kind + QString::number(wayNum);
}

void ChannelTableManageWidget::setGroup(int groupId, const QMap<int, QList<ChannelDBInfo>> &channels)
{
    // getChannels writes this id into the channels it hands out; the myGroup of the channels
    // passed in is not kept in the rows.
    m_groupId = groupId;
    for (const QList<ChannelDBInfo> &list : channels) {
        for (const ChannelDBInfo &channel : list)
            addChannelRow(channel);
    }
}

void ChannelTableManageWidget::addChannelRow(const ChannelDBInfo &channel)
{
    // A device the manager does not know still gets its row: dev keeps its default name, and
    // getChannels hands the channel back from the key.
    DeviceDBInfo dev;
    if (CDevManager *devices = CDevManager::instance())
        devices->GetDevice(channel.myDevice, &dev);
    // Neither range nor duplicates are tested here: addNode does both before it calls, and
    // setGroup adds its channels as given.
    const int key = makeChannelKey(channel.myDevice, channel.waynum, channel.style);
    const int row = rowCount();
    insertRow(row);

    const QString text = channelText(dev.name, channel.style, channel.waynum);
    // The key goes into the item's user data because the shown text holds only the device's name,
    // from which the device id could not be read back. The cell is read-only.
    auto *where = new QTableWidgetItem(text);
    where->setToolTip(text);
    where->setData(Qt::UserRole, key);
    where->setFlags(where->flags() & ~Qt::ItemIsEditable);
    where->setTextAlignment(Qt::AlignCenter);
    setItem(row, 0, where);

    // Of the three cells only this one keeps its editable flag: the name is what the operator may
    // change.
    auto *name = new QTableWidgetItem(channel.name);
    name->setToolTip(channel.name);
    name->setTextAlignment(Qt::AlignCenter);
    setItem(row, 1, name);

    auto *operate = new QTableWidgetItem;
    operate->setFlags(operate->flags() & ~Qt::ItemIsEditable);
    setItem(row, 2, operate);
    auto *remove = new DeleteButton;
    remove->setLabelText(QString());
    remove->setIconPath(QStringLiteral(":/resourceManage/delete"));
    remove->setToolTip(tr("Delete"));
    remove->setDeleteMode(true);
    // The button carries the key and not the row number, as rows move up when one above them is
    // deleted.
    remove->setId(key);
    connect(remove, &DeleteButton::delBindData, this, &ChannelTableManageWidget::delChannelSlot);
    setCellWidget(row, 2, remove);

    // A name that another row already has is made unique at once.
    cellChangedSlot(row, 1);
}

bool ChannelTableManageWidget::hasChannel(int key) const
{
    for (int row = 0; row < rowCount(); ++row) {
        const QTableWidgetItem *where = item(row, 0);
        if (where && where->data(Qt::UserRole).toInt() == key)
            return true;
    }
    return false;
}

// exceptRow leaves one row out, so that a cell is not found to be its own duplicate; -1 matches no
// row and tests the whole table.
bool ChannelTableManageWidget::hasName(const QString &name, int exceptRow) const
{
    for (int row = 0; row < rowCount(); ++row) {
        const QTableWidgetItem *cell = item(row, 1);
        if (row != exceptRow && cell && cell->text() == name)
            return true;
    }
    return false;
}

void ChannelTableManageWidget::cellChangedSlot(int row, int column)
{
    if (column != 1 || s_renaming)
        return;
    QTableWidgetItem *cell = item(row, 1);
    if (!cell)
        return;
    // Held until the slot returns: the new text and the new tool tip below are changes of the cell
    // too and would come back into this slot.
    QScopedValueRollback<bool> guard(s_renaming, true);
    QString name = cell->text();
    if (hasName(name, row)) {
        // Numbers are added to the first text, not to the last try: a second "Door" becomes
        // "Door(1)" and a third "Door(2)", not "Door(1)(1)". The row itself still holds the
        // shorter base text, so testing it with -1 cannot hit it.
        const QString base = name;
        int n = 1;
        do {
            name = base + QString::asprintf("(%d)", n++);
        } while (hasName(name, -1));
        cell->setText(name);
    }
    cell->setToolTip(name);
}

void ChannelTableManageWidget::delChannelSlot(int nChannelID)
{
    for (int row = 0; row < rowCount(); ++row) {
        const QTableWidgetItem *where = item(row, 0);
        if (!where || where->data(Qt::UserRole).toInt() != nChannelID)
            continue;
        // The item behind where is deleted with its row, so it must not be used after this.
        removeRow(row);
        // The row that moved up is selected, or the new last one: deleting row 4 of rows 0 to 4
        // leaves four rows, and qMin(4, 3) selects row 3.
        if (rowCount() > 0)
            selectRow(qMin(row, rowCount() - 1));
        return;
    }
}

void ChannelTableManageWidget::getChannels(QMap<int, QList<ChannelDBInfo>> &out)
{
    out.clear();
    for (int row = 0; row < rowCount(); ++row) {
        const QTableWidgetItem *where = item(row, 0);
        if (!where)
            continue;
        ChannelDBInfo channel;
        splitChannelKey(where->data(Qt::UserRole).toInt(), channel.myDevice, channel.waynum, channel.style);
        channel.myGroup = m_groupId;
        const QTableWidgetItem *name = item(row, 1);
        channel.name = name ? name->text() : QString();
        out[channel.myDevice].append(channel);
    }
    for (QList<ChannelDBInfo> &list : out) {
        // Rows stand in the order they were added; sorting here makes the result independent of
        // that. Style decides first, so style 1 way 8 comes before style 2 way 1.
        std::stable_sort(list.begin(), list.end(), [](const ChannelDBInfo &a, const ChannelDBInfo &b) {
            return a.style != b.style ? a.style < b.style : a.waynum < b.waynum;
        });
    }
}

// Hides QTableWidget::clear, which would remove the header labels as well. The base method is not
// virtual, so a call through a QTableWidget pointer does not come here. The group id is kept.
void ChannelTableManageWidget::clear()
{
    clearContents();
    setRowCount(0);
}

// --- dropping channels ------------------------------------------------------------

void ChannelTableManageWidget::dragEnterEvent(QDragEnterEvent *event)
{
    // Whatever is dragged is let in; the format is tested in dragMoveEvent and again in dropEvent.
    event->acceptProposedAction();
}

void ChannelTableManageWidget::dragMoveEvent(QDragMoveEvent *event)
{
    if (event->mimeData()->hasFormat(DragText::deviceMimeType()))
        event->acceptProposedAction();
    else
        QTableWidget::dragMoveEvent(event);
}

void ChannelTableManageWidget::dropEvent(QDropEvent *event)
{
    if (!event->mimeData()->hasFormat(DragText::deviceMimeType())) {
        QTableWidget::dropEvent(event);
        return;
    }
    event->acceptProposedAction();
    TreeNodeData dropped;
    if (!DragText::parseDevice(event->mimeData(), &dropped)) {
        // The data can come from another program and be of any length, so only its first 40 bytes
        // are logged.
        qCWarning(lcDevices) << "dropped data is no channel:" << event->mimeData()->data(DragText::deviceMimeType()).left(40);
        return;
    }
    addNode(dropped);
}

void ChannelTableManageWidget::addNode(const TreeNodeData &node)
{
    // Candidates are collected first and tested together at the end; a node type other than 1, 2
    // and 4 leaves the list empty and adds nothing.
    QList<ChannelDBInfo> channels;
    auto add = [&](int style, int wayNum, const QString &name) {
        ChannelDBInfo channel;
        channel.myGroup = m_groupId;
        channel.name = name;
        channel.myDevice = node.nDevId;
        channel.waynum = wayNum;
        channel.style = style;
        channels.append(channel);
    };
    if (node.nType == 1 || node.nType == 2) {
        // Anything can be dropped here, from any program: only a channel the
        // client has is taken, under the name the device store gives it.
        DeviceDBInfo dev;
        CDevManager *devices = CDevManager::instance();
        // The order matters: GetDevice fills dev before its counts are compared. With videoInNum
        // 4, a type 1 node passes for ways 1 to 4; a type 2 node is held against alarmInNum
        // instead.
        const bool known = devices && devices->GetDevice(node.nDevId, &dev) && node.nWayNum >= 1
                           && node.nWayNum <= (node.nType == 1 ? dev.videoInNum : dev.alarmInNum);
        if (!known) {
            qCWarning(lcDevices) << "dropped channel is unknown:" << node.nDevId << node.nWayNum << node.nType;
            return;
        }
        // The name the channel has in its device's own group, else the name
        // the device gives it.
        ChannelDBInfo stored;
        if (!devices->GetChannel(node.nDevId, node.nWayNum, node.nType, &stored)) {
            for (const ChannelDBInfo &channel : CDevManager::BuildChannelList(dev, 0)) {
                if (channel.waynum == node.nWayNum && channel.style == node.nType)
                    stored = channel;
            }
        }
        // Only the name is taken from the stored channel; the group is that of this table.
        add(node.nType, node.nWayNum, stored.name);
    } else if (node.nType == 4) {
        DeviceDBInfo dev;
        CDevManager *devices = CDevManager::instance();
        if (!devices || !devices->GetDevice(node.nDevId, &dev))
            return;
        // Device "Hall" with two video inputs and one alarm input gives "Hall-1", "Hall-2" and
        // "Hall-alarm1".
        for (int n = 1; n <= dev.videoInNum; ++n)
            add(1, n, dev.name + QLatin1Char('-') + QString::number(n));
        for (int n = 1; n <= dev.alarmInNum; ++n)
            add(2, n, dev.name + QStringLiteral("-alarm") + QString::number(n));
    }
    for (const ChannelDBInfo &channel : qAsConst(channels)) {
        if (!fitsKey(channel.myDevice, channel.waynum, channel.style)
            || hasChannel(makeChannelKey(channel.myDevice, channel.waynum, channel.style)))
            continue;
        addChannelRow(channel);
    }
}
