/*
 * Static helpers that give the wizard's tables and dialogs one look and one cell format. Channel
 * rows are tied together by item data: channelItem puts the key under the user role and rowOfKey
 * later finds the row by it, which relies on channel cells sitting in column 0. storedChannel
 * supplies something to show even for a key the device manager does not find.
 */
#include "PlanTables.h"

#include "CDevManager.h"
#include "CSearchTree.h"
#include "ChannelKey.h"
#include "OperatorGroupButton.h"
#include "ZMessageBox.h"

#include <QCoreApplication>
#include <QHeaderView>
#include <QTableWidget>

QString PlanTables::tableStyle(bool bordered)
{
    QString style = QStringLiteral(
        "QTableWidget{background:#ffffff;alternate-background-color:#eeeff1;%1}"
        "QTableWidget::item:selected{background:#228833;color:#ffffff;}"
        "QHeaderView::section{background:#ffffff;color:#3a6888;border:none;padding:0px 4px;"
        "border-bottom:1px solid #c7d3df;height:35px;}"
        "QScrollBar:vertical{width:8px;background:transparent;}"
        "QScrollBar::handle:vertical{background:#c7d3df;border-radius:4px;min-height:20px;}"
        "QScrollBar::add-line:vertical,QScrollBar::sub-line:vertical{height:0px;}");
    // The placeholder sits in the QTableWidget rule, so the border goes around the table as a
    // whole and not around its cells.
    return style.arg(bordered ? QStringLiteral("border:1px solid lightgray;") : QStringLiteral("border:none;"));
}

QString PlanTables::buttonStyle()
{
    return QStringLiteral("QPushButton{border:1px solid lightgray;background:#ffffff;padding:0px 4px;}"
                          "QPushButton:hover{border:1px solid lightgreen;}"
                          "QPushButton:pressed{border:1px solid blue;}");
}

QString PlanTables::comboStyle()
{
    return QStringLiteral("QComboBox{border:1px solid #bbbbbb;background:#ffffff;}"
                          "QComboBox::drop-down{width:12px;border:none;border-top-right-radius:3px;"
                          "border-bottom-right-radius:3px;}"
                          "QComboBox::down-arrow{image:url(:/common/down-arrow_hover);}"
                          "QComboBox::down-arrow:hover,QComboBox::down-arrow:pressed"
                          "{image:url(:/common/down-arrow);}");
}

void PlanTables::setUpTable(QTableWidget *table)
{
    table->setShowGrid(false);
    table->verticalHeader()->setVisible(false);
    table->verticalHeader()->setDefaultSectionSize(35);
    table->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    table->setSelectionBehavior(QAbstractItemView::SelectRows);
    table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table->horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    table->horizontalHeader()->setHighlightSections(false);
    table->setAlternatingRowColors(true);
}

void PlanTables::setUpChannelTable(QTableWidget *table)
{
    QFont font;
    font.setPixelSize(12);
    font.setFamily(QStringLiteral("微软雅黑"));
    table->setFont(font);
    setUpTable(table);
    table->setFocusPolicy(Qt::NoFocus);
    // Eliding on the left keeps the end of a long name readable; the full name is in the tool tip
    // that channelItem sets.
    table->setTextElideMode(Qt::ElideLeft);
    table->setVerticalScrollMode(QAbstractItemView::ScrollPerItem);
    // Stretching overrides the fixed resize mode from setUpTable for the last section only, so
    // that it fills the remaining width.
    table->horizontalHeader()->setStretchLastSection(true);
    table->horizontalHeader()->setCascadingSectionResizes(true);
}

ChannelDBInfo PlanTables::storedChannel(int key)
{
    ChannelDBInfo channel;
    if (CDevManager::instance()->GetChannelByKey(key, &channel))
        return channel;
    // Starts again from an empty record, so that nothing a failed lookup may have written is mixed
    // with the values taken from the key.
    channel = ChannelDBInfo();
    splitChannelKey(key, channel.myDevice, channel.waynum, channel.style);
    channel.name = QCoreApplication::translate("PlanTables", "Channel %1 (not found)").arg(key);
    return channel;
}

QTableWidgetItem *PlanTables::channelItem(const QString &name, int key, int deviceId, int way)
{
    // The item has no owner yet: it belongs to the caller until it is put into a table, which then
    // deletes it.
    auto *item = new QTableWidgetItem(name);
    item->setToolTip(name);
    item->setData(Qt::UserRole, key);
    item->setData(Qt::UserRole + 1, deviceId);
    item->setData(Qt::UserRole + 2, way);
    item->setTextAlignment(Qt::AlignCenter);
    return item;
}

QTableWidgetItem *PlanTables::liveItem(Qt::Alignment alignment)
{
    auto *item = new QTableWidgetItem(QCoreApplication::translate("PlanTables", "Enable Live"));
    item->setCheckState(Qt::Checked);
    // This replaces the default flags. Without the user-checkable and enabled flags the box is
    // still drawn, because a check state is set, but a click cannot change it.
    item->setFlags(Qt::ItemIsSelectable);
    item->setTextAlignment(alignment);
    return item;
}

int PlanTables::rowOfKey(const QTableWidget *table, int key)
{
    for (int row = 0; row < table->rowCount(); ++row) {
        const QTableWidgetItem *item = table->item(row, 0);
        // A cell that was never filled is null and is skipped. With keys 5, 7, 7 in column 0, a
        // search for 7 gives row 1.
        if (item && item->data(Qt::UserRole).toInt() == key)
            return row;
    }
    return -1;
}

OperatorGroupButton *PlanTables::deleteButton(int id, QWidget *parent)
{
    auto *button = new OperatorGroupButton(id, parent);
    // The button group also has modify and configure buttons; both are hidden so that only Delete
    // remains in the cell.
    button->hideModifyButton();
    button->hideConfigButton();
    return button;
}

void PlanTables::setTreeCheck(CSearchTree *tree, int key, bool checked)
{
    int device = 0;
    int way = 0;
    int kind = 0;
    splitChannelKey(key, device, way, kind);
    // Only key 0 stands for every channel; a stored key without a device
    // (written by older versions) names none.
    if (key != 0 && device <= 0)
        return;
    tree->setChannelChecked(device, way, kind, checked);
}

bool PlanTables::confirmCancel()
{
    return ZMessageBox::showMessage(QCoreApplication::translate("PlanTables", "Are you sure to cancel?"),
                                    ZMessageBox::Yes | ZMessageBox::No)
           != ZMessageBox::No;
}
