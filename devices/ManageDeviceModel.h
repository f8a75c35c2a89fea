#pragma once

#include "RowTicks.h"

#include <QAbstractTableModel>
#include <QStringList>
#include <QVector>

// The rows of a managed-device table: one device a row, with its tick and the
// number its box shows. Column 0 holds the tick and the number (drawn by the
// row delegate) and the device id; the last column is the row's buttons, also
// drawn. Wide tables show the channel, alarm and port counts before the
// status. Rows are data, not items, so thousands of devices are listed in one
// reset and a device's change touches only its row.
class ManageDeviceModel : public QAbstractTableModel
{
    Q_OBJECT
public:
    // What a row shows of its device.
    struct Device
    {
        int id = 0;
        QString ip;
        QString name;
        int videoIn = 0;
        int alarmIn = 0;
        int port = 0;
        QString status;
    };

    explicit ManageDeviceModel(QObject *parent = nullptr);

    // The columns' titles (the last is the buttons' column), whether the
    // counts are shown, and the type every row shows. Drops every row.
    void setColumns(const QStringList &labels, bool wide, const QString &typeText);
    // Every row replaced, numbered from 1 in this order, none ticked.
    void setDevices(const QVector<Device> &devices);
    // A row at row (appended when out of range); then every row is numbered
    // by its place.
    void insertDevice(int row, const Device &device);
    // Rewrites the row's cells; only the cells whose text changed are reported.
    void updateDevice(int row, const Device &device);
    // Removes the row; every row left is numbered by its place.
    void removeDevice(int row);

    // The row showing the device, or -1.
    int rowOfDevice(int id) const;
    int deviceId(int row) const;
    // The number the row's box shows, 0 when there is no such row.
    int number(int row) const;
    Qt::CheckState checkState(int row) const;
    void setCheckState(int row, Qt::CheckState state);
    void setAllChecked(Qt::CheckState state);
    // See RowTicks::overall.
    Qt::CheckState overallState() const;
    // The ticked devices, in row order.
    QList<int> checkedDevices() const;
    // The cells whose text holds the key, in any case.
    QModelIndexList cellsContaining(const QString &key) const;
    int operateColumn() const { return m_labels.size() - 1; }
    int statusColumn() const { return m_wide ? 7 : 4; }

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;
    // A stable sort on the column's shown values: numbers as numbers, texts
    // as the locale orders them. Rows keep their number, tick and selection.
    void sort(int column, Qt::SortOrder order = Qt::AscendingOrder) override;

private:
    struct Row
    {
        Device device;
        int number = 0;
    };

    // What column shows of a row; invalid for column 0 and the buttons.
    QVariant shown(const Row &row, int column) const;
    void renumber();

    QVector<Row> m_rows;
    RowTicks m_ticks;
    QStringList m_labels;
    QString m_typeText;
    bool m_wide = false;
};
