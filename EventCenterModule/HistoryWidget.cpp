/*
 * Lists the stored searches as tree items and keeps only each row's id in them. Selecting
 * announces that id, and reading or deleting a search goes back to the store with it. Deletions,
 * whether from the context menu or because a device went away, change the store first and then
 * rebuild the whole list. The store can be gone, so each access checks for null.
 */
#include "HistoryWidget.h"

#include "CDevManager.h"
#include "EventTexts.h"
#include "SqlLogDatabase.h"
#include "ZMessageBox.h"

#include <QHeaderView>
#include <QMenu>
#include <QMouseEvent>

HistoryWidget::HistoryWidget(QWidget *parent)
    : QTreeWidget(parent)
{
    setColumnCount(1);
    setColumnWidth(0, 80);
    header()->setVisible(false);
    setFocusPolicy(Qt::NoFocus);
    setRootIsDecorated(true);
    setIndentation(5);
    resize(200, 600);
    setStyleSheet(QStringLiteral("QTreeWidget::item{ width:80px; }"
                                 "QTreeWidget::item:hover{ background:rgb(229,229,229); }"
                                 "QTreeWidget::item:selected{ background:rgb(225,255,225); }"));
    connect(this, &QTreeWidget::itemPressed, this, &HistoryWidget::itemPressedSlot);
    connect(CDevManager::instance(), &CDevManager::signalDeviceChange, this, &HistoryWidget::onSlotDeleteDevice);
    loadHistory();
}

void HistoryWidget::loadHistory()
{
    SqlLogDatabase *store = SqlLogDatabase::instance();
    if (!store)
        return;
    // Left at its defaults, the filter asks for the searches without narrowing them.
    SearchLogDBInfo filter;
    SearchLogDBInfo *rows = nullptr;
    int count = 0;
    store->selectSearchLogs(filter, rows, count);
    for (int i = 0; i < count; ++i) {
        const SearchLogDBInfo &row = rows[i];
        // Given the tree as parent, the item is added to it and owned by it. The type marks it as
        // a saved search, which the slots check before they trust its id.
        auto *item = new QTreeWidgetItem(this, kItemType);
        item->setText(0, EventTexts::channelName(int(row.devid), row.chanid, row.alarmtype));
        item->setData(0, Qt::UserRole, row.id);
    }
    // The item has its own copies of the text and id, so the rows can go back to the store.
    SqlLogDatabase::releaseRecords(rows, count);
}

void HistoryWidget::reloadHistory()
{
    // Deletes all items, so item pointers held from before are invalid and the current item is
    // lost.
    clear();
    loadHistory();
}

void HistoryWidget::currentSearchLog(SearchLogDBInfo &out)
{
    // Reset first, so that each early return, and a row no longer in the store, leaves the caller
    // a default record.
    out = SearchLogDBInfo();
    const QTreeWidgetItem *item = currentItem();
    if (!item || item->type() != kItemType) {
        ZMessageBox::showMessage(this, tr("Select an item, please!"), ZMessageBox::Ok);
        return;
    }
    SqlLogDatabase *store = SqlLogDatabase::instance();
    if (!store)
        return;
    // Reads the row afresh by id instead of relying on what the list was loaded with.
    SearchLogDBInfo filter;
    filter.id = item->data(0, Qt::UserRole).toInt();
    SearchLogDBInfo *rows = nullptr;
    int count = 0;
    store->selectSearchLogs(filter, rows, count);
    if (count > 0)
        out = rows[0];
    SqlLogDatabase::releaseRecords(rows, count);
}

// Qt emits itemPressed for any mouse button, so a right press announces the search as well.
void HistoryWidget::itemPressedSlot(QTreeWidgetItem *item, int)
{
    if (item && item->type() == kItemType)
        emit currentSelectHistoryId(item->data(0, Qt::UserRole).toInt());
}

void HistoryWidget::itemDoubleClickedSlot(QTreeWidgetItem *, int)
{
}

void HistoryWidget::onSlotDeleteDevice(int devId, int nState)
{
    // Only state 2 with a real device id removes searches; other device changes leave the list
    // alone.
    if (nState != 2 || devId <= 0)
        return;
    if (SqlLogDatabase *store = SqlLogDatabase::instance()) {
        SearchLogDBInfo filter;
        filter.devid = devId;
        store->deleteSearchLogs(filter);
    }
    // Without a store the reload leaves the list empty.
    reloadHistory();
}

void HistoryWidget::deleteCurrentItem()
{
    const QTreeWidgetItem *item = currentItem();
    if (!item) {
        ZMessageBox::showMessage(this, tr("Select an item, please!"), ZMessageBox::Ok);
        return;
    }
    if (ZMessageBox::showMessage(this, tr("Delete it, really?"), ZMessageBox::Yes | ZMessageBox::No) != ZMessageBox::Yes)
        return;
    if (SqlLogDatabase *store = SqlLogDatabase::instance()) {
        SearchLogDBInfo filter;
        // toInt() gives 0 for an item without a number, and only ids from 1 up are passed to the
        // store.
        filter.id = item->data(0, Qt::UserRole).toInt();
        if (filter.id >= 1)
            store->deleteSearchLogs(filter);
    }
    reloadHistory();
}

void HistoryWidget::deleteAllItems()
{
    // An empty list ends here with a message, before the question is asked.
    if (topLevelItemCount() < 1) {
        ZMessageBox::showMessage(this, tr("no item, retry later!"), ZMessageBox::Ok);
        return;
    }
    if (ZMessageBox::showMessage(this, tr("Clear all histories, really?"), ZMessageBox::Yes | ZMessageBox::No)
        != ZMessageBox::Yes)
        return;
    if (SqlLogDatabase *store = SqlLogDatabase::instance())
        store->clearSearchLogs();
    reloadHistory();
}

void HistoryWidget::mouseReleaseEvent(QMouseEvent *event)
{
    // The base class finishes the release before the menu blocks in exec(). The press before it
    // has already made the item under the pointer current, and that is the one "delete item" acts
    // on.
    QTreeWidget::mouseReleaseEvent(event);
    if (event->button() != Qt::RightButton)
        return;
    QMenu menu(this);
    menu.setStyleSheet(QStringLiteral("QMenu{ border:1px solid #cccccc; background:#ffffff; }"
                                      "QMenu::item{ color:#343434; }"
                                      "QMenu::item:selected{ background:#ccdddd; }"));
    QAction *one = menu.addAction(tr("delete item"));
    QAction *all = menu.addAction(tr("delete all items"));
    // Null when the menu is dismissed, which matches neither action.
    const QAction *chosen = menu.exec(event->globalPos());
    if (chosen == one)
        deleteCurrentItem();
    else if (chosen == all)
        deleteAllItems();
}

void HistoryWidget::resizeEvent(QResizeEvent *event)
{
    QTreeWidget::resizeEvent(event);
    // The column fills the viewport but never falls below 80: a width of 200 gives 200, one of 60
    // gives 80.
    setColumnWidth(0, qMax(80, viewport()->width()));
}
