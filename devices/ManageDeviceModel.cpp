/*
 * Keeps the device rows of a table in memory, with a tick and a number for each, and answers the
 * view's queries from them. m_rows and m_ticks run in parallel: an insert, removal, reset or sort
 * must change both at the same positions, inside the same begin/end or layout signals. Display,
 * search, sorting and change detection read cell values through shown(), so a column altered there
 * changes in all four. setColumns drops the rows, so it has to come before setDevices.
 */
#include "ManageDeviceModel.h"

#include "DeviceRowDelegate.h"

#include <algorithm>

namespace {

// Two integers compare by value, so 9 comes before 10, where text order would put "10" first.
// Other pairs compare as text; invalid values become empty strings and count as equal.
bool shownLess(const QVariant &a, const QVariant &b)
{
    if (a.type() == QVariant::Int && b.type() == QVariant::Int)
        return a.toInt() < b.toInt();
    return a.toString().localeAwareCompare(b.toString()) < 0;
}

} // namespace

ManageDeviceModel::ManageDeviceModel(QObject *parent)
    : QAbstractTableModel(parent)
{
}

void ManageDeviceModel::setColumns(const QStringList &labels, bool wide, const QString &typeText)
{
    beginResetModel();
    m_labels = labels;
    m_wide = wide;
    m_typeText = typeText;
    m_rows.clear();
    m_ticks.reset(0);
    endResetModel();
}

void ManageDeviceModel::setDevices(const QVector<Device> &devices)
{
    beginResetModel();
    m_rows.clear();
    m_rows.reserve(devices.size());
    // The size is read before the row is appended, so the first device gets number 1.
    for (const Device &device : devices)
        m_rows.append(Row{device, m_rows.size() + 1});
    m_ticks.reset(m_rows.size());
    endResetModel();
}

void ManageDeviceModel::insertDevice(int row, const Device &device)
{
    // A row equal to the size is a valid insert position and means append, the same as -1 or a row
    // too large.
    if (row < 0 || row > m_rows.size())
        row = m_rows.size();
    beginInsertRows(QModelIndex(), row, row);
    m_rows.insert(row, Row{device, row + 1});
    m_ticks.insert(row);
    endInsertRows();
    // Runs after endInsertRows because its dataChanged must name rows the views already know.
    // Inserting at row 1 of three gives the new row number 2, and the old 2 and 3 become 3 and 4.
    renumber();
}

void ManageDeviceModel::updateDevice(int row, const Device &device)
{
    if (row < 0 || row >= m_rows.size())
        return;
    Row &kept = m_rows[row];
    // The old row is copied before it is overwritten so that shown values can be compared. One
    // signal covers the span from the first to the last changed column: if name (2) and status (4)
    // change in a narrow table, column 3 lies inside it too.
    const Row before = kept;
    kept.device = device;
    int first = -1;
    int last = -1;
    for (int column = 1; column <= statusColumn(); ++column) {
        if (shown(before, column) != shown(kept, column)) {
            if (first < 0)
                first = column;
            last = column;
        }
    }
    if (first >= 0)
        emit dataChanged(index(row, first), index(row, last));
}

void ManageDeviceModel::removeDevice(int row)
{
    if (row < 0 || row >= m_rows.size())
        return;
    beginRemoveRows(QModelIndex(), row, row);
    m_rows.remove(row);
    m_ticks.remove(row);
    endRemoveRows();
    renumber();
}

// Every row, not only those after the change: after a sort the rows above it
// carry the numbers of their old places too.
void ManageDeviceModel::renumber()
{
    int first = -1;
    int last = -1;
    for (int r = 0; r < m_rows.size(); ++r) {
        // Rows already numbered by their place are left alone. Removing the third of four rows
        // leaves 1, 2, 4, so only the last one is rewritten and reported.
        if (m_rows.at(r).number == r + 1)
            continue;
        m_rows[r].number = r + 1;
        if (first < 0)
            first = r;
        last = r;
    }
    if (first >= 0)
        emit dataChanged(index(first, 0), index(last, 0), {DeviceRowDelegate::NumberRole});
}

int ManageDeviceModel::rowOfDevice(int id) const
{
    for (int r = 0; r < m_rows.size(); ++r) {
        if (m_rows.at(r).device.id == id)
            return r;
    }
    return -1;
}

int ManageDeviceModel::deviceId(int row) const
{
    return row >= 0 && row < m_rows.size() ? m_rows.at(row).device.id : 0;
}

int ManageDeviceModel::number(int row) const
{
    return row >= 0 && row < m_rows.size() ? m_rows.at(row).number : 0;
}

Qt::CheckState ManageDeviceModel::checkState(int row) const
{
    return m_ticks.state(row);
}

void ManageDeviceModel::setCheckState(int row, Qt::CheckState state)
{
    if (!m_ticks.set(row, state))
        return;
    const QModelIndex cell = index(row, 0);
    emit dataChanged(cell, cell, {DeviceRowDelegate::CheckRole});
}

void ManageDeviceModel::setAllChecked(Qt::CheckState state)
{
    // With no rows the last index would be row -1, which is not a valid cell to report.
    if (m_rows.isEmpty())
        return;
    m_ticks.setAll(state);
    emit dataChanged(index(0, 0), index(m_rows.size() - 1, 0), {DeviceRowDelegate::CheckRole});
}

Qt::CheckState ManageDeviceModel::overallState() const
{
    return m_ticks.overall();
}

QList<int> ManageDeviceModel::checkedDevices() const
{
    QList<int> ids;
    for (int r = 0; r < m_rows.size(); ++r) {
        if (m_ticks.state(r) == Qt::Checked)
            ids << m_rows.at(r).device.id;
    }
    return ids;
}

QModelIndexList ManageDeviceModel::cellsContaining(const QString &key) const
{
    QModelIndexList found;
    for (int r = 0; r < m_rows.size(); ++r) {
        // Column 0 is skipped, so the row number is not searched. Counts are matched as text, and
        // an empty key would match every cell.
        for (int column = 1; column <= statusColumn(); ++column) {
            if (shown(m_rows.at(r), column).toString().contains(key, Qt::CaseInsensitive))
                found << index(r, column);
        }
    }
    return found;
}

QVariant ManageDeviceModel::shown(const Row &row, int column) const
{
    const Device &device = row.device;
    // The status is tested first because its column moves: 4 in a narrow table, 7 in a wide one,
    // where 4 is the video input count.
    if (column == statusColumn())
        return device.status;
    switch (column) {
    case 1: return device.ip;
    case 2: return device.name;
    case 3: return m_typeText;
    default: break;
    }
    if (!m_wide)
        return {};
    switch (column) {
    case 4: return device.videoIn;
    case 5: return device.alarmIn;
    case 6: return device.port;
    default: return {};
    }
}

int ManageDeviceModel::rowCount(const QModelIndex &parent) const
{
    // The table is flat: a valid parent is a cell, and cells have no children.
    return parent.isValid() ? 0 : m_rows.size();
}

int ManageDeviceModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : m_labels.size();
}

QVariant ManageDeviceModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= m_rows.size())
        return {};
    const Row &row = m_rows.at(index.row());
    const int column = index.column();
    // Column 0 has no display text. The delegate reads the tick and number through its own roles,
    // and Qt::UserRole gives the device id.
    if (column == 0) {
        switch (role) {
        case DeviceRowDelegate::CheckRole: return int(m_ticks.state(index.row()));
        case DeviceRowDelegate::NumberRole: return row.number;
        case Qt::UserRole: return row.device.id;
        default: return {};
        }
    }
    if (column > statusColumn())
        return {};
    switch (role) {
    case Qt::DisplayRole:
    case Qt::EditRole:
        return shown(row, column);
    case Qt::ToolTipRole:
        return column == 1 || column == 2 ? shown(row, column) : QVariant();
    case Qt::TextAlignmentRole:
        return int(Qt::AlignCenter);
    default:
        return {};
    }
}

QVariant ManageDeviceModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation == Qt::Horizontal && role == Qt::DisplayRole && section >= 0 && section < m_labels.size())
        return m_labels.at(section);
    return QAbstractTableModel::headerData(section, orientation, role);
}

Qt::ItemFlags ManageDeviceModel::flags(const QModelIndex &index) const
{
    return index.isValid() ? Qt::ItemIsEnabled | Qt::ItemIsSelectable : Qt::NoItemFlags;
}

void ManageDeviceModel::sort(int column, Qt::SortOrder order)
{
    if (column < 0 || column >= columnCount())
        return;
    emit layoutAboutToBeChanged({}, QAbstractItemModel::VerticalSortHint);
    // Each key is built once per row, so the comparisons need not call shown() again. Column 0 and
    // the button column give invalid keys, which are all equal, so sorting on them leaves the
    // order as it is.
    QVector<QVariant> keys;
    keys.reserve(m_rows.size());
    for (const Row &row : qAsConst(m_rows))
        keys << shown(row, column);
    QVector<int> placed(m_rows.size());
    for (int r = 0; r < placed.size(); ++r)
        placed[r] = r;
    // Equal values keep their order in either direction.
    std::stable_sort(placed.begin(), placed.end(), [&keys, order](int a, int b) {
        // Descending swaps the operands instead of reversing the result; a reversal would turn
        // equal rows around.
        return order == Qt::AscendingOrder ? shownLess(keys.at(a), keys.at(b)) : shownLess(keys.at(b), keys.at(a));
    });
    QVector<Row> sorted;
    sorted.reserve(m_rows.size());
    // placed maps new row to old row, and newRow is its inverse. Values c, a, b sorted ascending
    // give placed = {1, 2, 0} and newRow = {2, 0, 1}.
    QVector<int> newRow(m_rows.size());
    for (int r = 0; r < placed.size(); ++r) {
        sorted << m_rows.at(placed.at(r));
        newRow[placed.at(r)] = r;
    }
    m_rows = sorted;
    m_ticks.reorder(placed);
    // Persistent indexes, which the view's selection relies on, still name old rows here. Moving
    // them through newRow keeps them on the same devices.
    const QModelIndexList before = persistentIndexList();
    QModelIndexList after;
    after.reserve(before.size());
    for (const QModelIndex &was : before)
        after << index(newRow.at(was.row()), was.column());
    changePersistentIndexList(before, after);
    emit layoutChanged({}, QAbstractItemModel::VerticalSortHint);
}
