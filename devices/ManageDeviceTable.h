#pragma once

#include "ManageDeviceModel.h"

#include <QTableView>

class DeviceRowDelegate;
class ZHeaderView;
struct DeviceDBInfo;

// The managed devices of one kind (1 encoder, 2 decoder, 3 face-match box,
// 4 gate device) with their login state, kept in step with the device
// manager row by row. Each row deletes, modifies or configures its device;
// its rows are a model's and its tick box and buttons are drawn by a
// delegate, not widgets, so a table of thousands of devices costs what its
// visible rows cost.
class ManageDeviceTable : public QTableView
{
    Q_OBJECT
public:
    explicit ManageDeviceTable(QWidget *parent = nullptr);

    int deviceType() const { return m_kind; }
    ManageDeviceModel *devices() const { return m_model; }
    int rowCount() const { return m_model->rowCount(); }
    int columnCount() const { return m_model->columnCount(); }
    // Rebuilds the table: the kind's columns and one row per device of the kind.
    void setDeviceType(int kind);
    // Inserts the device at row (appends when row < 0) when it is of this
    // table's kind; every row is then numbered by its place.
    void addDeviceRow(int row, const DeviceDBInfo &dev);
    // Removes the first row of the device and numbers the rows left by place;
    // its check state goes to checkState. The removed row's index, or -1.
    int takeDeviceRow(int deviceId, int &checkState);
    // Selects every cell whose text holds the key, any case; their number.
    int selectMatchingRows(const QString &key);
    // The Status column's text of an online state.
    static QString stateText(int state);
    // "Del Device": deletes the ticked devices after the operator agreed.
    void deleteSelectedDevices();

    // The row showing the device, or -1.
    int rowOfDevice(int deviceId) const;
    // The row's tick and the number its box shows.
    Qt::CheckState rowCheckState(int row) const;
    void setRowCheckState(int row, Qt::CheckState state);
    int rowNumber(int row) const;
    // Where the row's tick box and its Delete (0), Modify (1) and Config (2)
    // buttons are drawn, in viewport coordinates; empty when not shown.
    QRect checkRect(int row) const;
    QRect operationRect(int row, int which) const;

signals:
    void modify(int deviceId);

public slots:
    void slotBnClickedDelete(int deviceId);
    void slotBnClickedModify(int deviceId);
    void slotDeviceConfig(int deviceId);
    void selectAllItemSlot(Qt::CheckState state, int column);
    void slotItemChecked(int index, bool checked);
    void slotOperation(int row, int which);
    void slotDeviceChange(int deviceId, int change);
    void sortBySection(int column);

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    bool hasWideColumns() const { return m_kind == 1 || m_kind == 3; }
    int operateColumn() const { return m_model->operateColumn(); }
    ManageDeviceModel::Device shown(const DeviceDBInfo &dev) const;
    // The plan editors hold device references: refuses with a message while one is open.
    static bool editorsOpen();

    int m_kind = 0;
    ManageDeviceModel *m_model;
    ZHeaderView *m_header;
    DeviceRowDelegate *m_checks;
    DeviceRowDelegate *m_operations;
    // One sort direction for every table: successive clicks alternate.
    static bool s_sortAscending;
};
