#pragma once

#include "RowTicks.h"
#include "SearchDeviceInfo.h"

#include <QAbstractTableModel>
#include <QStringList>
#include <QVector>

// The rows of the online-device table: one found device a row, with its tick.
// Column 0 holds the tick and the row's number (drawn by the row delegate)
// and the manufacturer code; columns 1-4 the address, model, port and serial
// number, the serial's cell also the adding mode. Rows are data, not items,
// so a search that found thousands of devices lists them in one reset.
class OnlineDeviceModel : public QAbstractTableModel
{
    Q_OBJECT
public:
    enum Column { IndexColumn, IpColumn, ModelColumn, PortColumn, SerialColumn, ColumnCount };

    explicit OnlineDeviceModel(QObject *parent = nullptr);

    // The devices listed, every tick cleared.
    void setDevices(const QVector<SearchDeviceInfo> &devices);
    void clear();
    void setHeaderLabels(const QStringList &labels);

    const SearchDeviceInfo &device(int row) const { return m_rows.at(row); }
    Qt::CheckState checkState(int row) const;
    void setCheckState(int row, Qt::CheckState state);
    void setAllChecked(Qt::CheckState state);
    // See RowTicks::overall.
    Qt::CheckState overallState() const;

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;

private:
    QVector<SearchDeviceInfo> m_rows;
    RowTicks m_ticks;
    QStringList m_labels;
};
