#pragma once

#include <QTableWidget>

class CheckBox;
class ZHeaderView;
struct DeviceDBInfo;

// The managed devices of one kind (1 encoder, 2 decoder, 3 face-match box,
// 4 gate device) with their login state, kept in step with the device
// manager row by row. Each row deletes, modifies or configures its device.
class ManageDeviceTable : public QTableWidget
{
    Q_OBJECT
public:
    explicit ManageDeviceTable(QWidget *parent = nullptr);

    int deviceType() const { return m_kind; }
    // Rebuilds the table: the kind's columns and one row per device of the kind.
    void setDeviceType(int kind);
    // Inserts the device at row (appends when row < 0) when it is of this
    // table's kind, then renumbers the rows.
    void addDeviceRow(int row, const DeviceDBInfo &dev);
    // Removes the first row of the device and renumbers; its check state goes
    // to checkState. The removed row's index, or -1.
    int takeDeviceRow(int deviceId, int &checkState);
    // Selects every item whose text holds the key, any case; their number.
    int selectMatchingRows(const QString &key);
    // The Status column's text of an online state.
    static QString stateText(int state);
    // "Del Device": deletes the ticked devices after the operator agreed.
    void deleteSelectedDevices();

    // The row showing the device, or -1.
    int rowOfDevice(int deviceId) const;
    CheckBox *checkBoxAt(int row) const;

signals:
    void modify(int deviceId);

public slots:
    void slotBnClickedDelete(int deviceId);
    void slotBnClickedModify(int deviceId);
    void slotDeviceConfig(int deviceId);
    void selectAllItemSlot(Qt::CheckState state, int column);
    void slotItemChecked(int index, bool checked);
    void slotDeviceChange(int deviceId, int change);
    void sortBySection(int column);

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    bool hasWideColumns() const { return m_kind == 1 || m_kind == 3; }
    void renumberRows();
    // The plan editors hold device references: refuses with a message while one is open.
    static bool editorsOpen();

    int m_kind = 0;
    ZHeaderView *m_header;
    // One sort direction for every table: successive clicks alternate.
    static bool s_sortAscending;
};
