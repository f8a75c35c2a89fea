#pragma once

#include "SearchLogDBInfo.h"

#include <QTreeWidget>

// The saved event searches of the filter panel, one item per table_searchlog
// row, named after the searched channel. A right click offers to delete one
// or all of them; a deleted device takes its saved searches with it.
class HistoryWidget : public QTreeWidget
{
    Q_OBJECT
public:
    static constexpr int kItemType = 1001;

    explicit HistoryWidget(QWidget *parent = nullptr);

    void loadHistory();
    void reloadHistory();
    // The saved search of the current item; all zero (and the operator told)
    // without one.
    void currentSearchLog(SearchLogDBInfo &out);

    // The context menu's two entries, also run by a test.
    void deleteCurrentItem();
    void deleteAllItems();

signals:
    void currentSelectHistoryId(int id);

public slots:
    void itemPressedSlot(QTreeWidgetItem *item, int column);
    void itemDoubleClickedSlot(QTreeWidgetItem *item, int column);
    void onSlotDeleteDevice(int devId, int nState);

protected:
    void mouseReleaseEvent(QMouseEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
};
