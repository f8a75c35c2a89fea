#pragma once

#include "SearchDeviceInfo.h"

#include <QMap>
#include <QTableView>

class BusyWidget;
class DeviceRowDelegate;
class OnlineDeviceModel;
class ZHeaderView;

// The devices of one kind that the network search found, one search step per
// manufacturer code; listed when the last step has answered (or the search
// has waited 30 seconds). Ticked rows are added to the managed devices. The
// rows are a model's and the tick boxes are drawn by a delegate, so a search
// that found thousands of devices costs what the visible rows cost.
class OnlineDeviceTable : public QTableView
{
    Q_OBJECT
public:
    explicit OnlineDeviceTable(QWidget *parent = nullptr);

    void setDeviceType(int kind);
    int deviceType() const { return m_kind; }
    // The manufacturer code of the step in progress, 0 while no search runs.
    int searchStep() const { return m_step; }
    // Starts a search: empty table, step 1, the busy indicator.
    void startSearch();
    void setAllChecked(bool on);
    void addSelectedDevices(const QString &user, const QString &password);
    void fillTable();
    int rowCount() const;
    OnlineDeviceModel *devices() const { return m_model; }
    // The row's tick and the number its box shows (rows count from 0).
    Qt::CheckState rowCheckState(int row) const;
    void setRowCheckState(int row, Qt::CheckState state);
    int rowNumber(int row) const;
    // Where the row's tick box is drawn, in viewport coordinates; empty when
    // the row is not shown.
    QRect checkRect(int row) const;
    BusyWidget *busy() const { return m_busy; }
    int headerCheckState() const;

    // The step after code for a table of kind, 0 when the search ends.
    static int nextStep(int kind, int code);

signals:
    void signalRefreshSuccessful();

public slots:
    void onSlotReceiveNoticeFunc(void *notice);
    void selectAllItemSlot(Qt::CheckState state, int column);
    // The operator ticked or unticked the row's box.
    void slotCheckClicked(int row);
    // The busy indicator's 30 seconds passed without the last answer.
    void slotSearchTimeout();

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void finishSearch();
    void placeBusy();

    int m_kind = 0;
    int m_step = 0;
    QMap<int, QList<SearchDeviceInfo>> m_results;
    OnlineDeviceModel *m_model;
    ZHeaderView *m_header;
    BusyWidget *m_busy;
    DeviceRowDelegate *m_checks;
};
