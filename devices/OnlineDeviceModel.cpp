/*
 * Serves the found devices to a table view from two stores indexed by the same row: the device
 * list and the ticks. Replacing the devices also resets the ticks to the new row count, inside one
 * model reset, so the two keep the same length. Tick changes pass through setters that announce
 * column 0 under the delegate's check role. Reads go the other way, through data(), which picks by
 * column first and then by role.
 */
#include "OnlineDeviceModel.h"

#include "DeviceRowDelegate.h"

OnlineDeviceModel::OnlineDeviceModel(QObject *parent)
    : QAbstractTableModel(parent)
{
}

void OnlineDeviceModel::setDevices(const QVector<SearchDeviceInfo> &devices)
{
    beginResetModel();
    m_rows = devices;
    m_ticks.reset(m_rows.size());
    endResetModel();
}

void OnlineDeviceModel::clear()
{
    setDevices({});
}

void OnlineDeviceModel::setHeaderLabels(const QStringList &labels)
{
    m_labels = labels;
    // ColumnCount is 5, so the range announced is sections 0 to 4.
    emit headerDataChanged(Qt::Horizontal, 0, ColumnCount - 1);
}

Qt::CheckState OnlineDeviceModel::checkState(int row) const
{
    return m_ticks.state(row);
}

void OnlineDeviceModel::setCheckState(int row, Qt::CheckState state)
{
    // False from the tick store ends the call with no signal, so the view is not asked to repaint.
    if (!m_ticks.set(row, state))
        return;
    const QModelIndex cell = index(row, IndexColumn);
    emit dataChanged(cell, cell, {DeviceRowDelegate::CheckRole});
}

void OnlineDeviceModel::setAllChecked(Qt::CheckState state)
{
    // With no rows the last row would be -1, and the signal would carry invalid indexes.
    if (m_rows.isEmpty())
        return;
    m_ticks.setAll(state);
    emit dataChanged(index(0, IndexColumn), index(m_rows.size() - 1, IndexColumn), {DeviceRowDelegate::CheckRole});
}

Qt::CheckState OnlineDeviceModel::overallState() const
{
    return m_ticks.overall();
}

int OnlineDeviceModel::rowCount(const QModelIndex &parent) const
{
    // A valid parent asks for the children of a cell; a flat table has none.
    return parent.isValid() ? 0 : m_rows.size();
}

int OnlineDeviceModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : ColumnCount;
}

QVariant OnlineDeviceModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= m_rows.size())
        return {};
    const SearchDeviceInfo &info = m_rows.at(index.row());
    switch (index.column()) {
    case IndexColumn:
        if (role == DeviceRowDelegate::CheckRole)
            return int(m_ticks.state(index.row()));
        if (role == DeviceRowDelegate::NumberRole)
            return index.row();
        if (role == Qt::UserRole)
            return info.manufacturer;
        return {};
    case IpColumn:
    case ModelColumn:
    case PortColumn:
    case SerialColumn:
        break;
    default:
        return {};
    }
    if (role == Qt::TextAlignmentRole)
        return int(Qt::AlignCenter);
    if (role == Qt::UserRole && index.column() == SerialColumn)
        return info.addingMode();
    if (role != Qt::DisplayRole && role != Qt::EditRole)
        return {};
    switch (index.column()) {
    case IpColumn:
        return info.ip;
    case ModelColumn:
        return info.model;
    case PortColumn:
        return info.port;
    // Only the serial column is left here, as the first switch let through columns 1 to 4.
    default:
        return info.serial;
    }
}

QVariant OnlineDeviceModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    // Sections without a label fall to the base class, which numbers them from 1: section 2 would
    // show 3.
    if (orientation == Qt::Horizontal && role == Qt::DisplayRole && section >= 0 && section < m_labels.size())
        return m_labels.at(section);
    return QAbstractTableModel::headerData(section, orientation, role);
}

Qt::ItemFlags OnlineDeviceModel::flags(const QModelIndex &index) const
{
    return index.isValid() ? Qt::ItemIsEnabled | Qt::ItemIsSelectable : Qt::NoItemFlags;
}
