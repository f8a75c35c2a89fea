/*
 * Lists the devices of one kind and keeps the list in step with the device manager. setDeviceType
 * fills the model from the manager's map; after that slotDeviceChange updates, adds or removes
 * single rows. A click on a tick box goes through the model and then to the header's box, while a
 * click on a row button passes slotOperation and reaches its slot from the event loop. The delete
 * slots only ask the manager to delete; the row itself goes when a change is signalled for a
 * device the manager no longer returns.
 */
#include "ManageDeviceTable.h"

#include "CCommon.h"
#include "CDevManager.h"
#include "ColumnWidths.h"
#include "DeviceModels.h"
#include "DeviceRowDelegate.h"
#include "RemoteConfig.h"
#include "ResourcePages.h"
#include "TreeStyle.h"
#include "ZHeaderView.h"
#include "ZMessageBox.h"
#include "ZWebView.h"


bool ManageDeviceTable::s_sortAscending = true;

namespace {
// Width of column 0; the other columns share what is left of the table's width.
constexpr int kIndexWidth = 90;
} // namespace

ManageDeviceTable::ManageDeviceTable(QWidget *parent)
    : QTableView(parent)
    , m_model(new ManageDeviceModel(this))
    , m_header(new ZHeaderView(Qt::Horizontal, this))
    , m_checks(new DeviceRowDelegate(DeviceRowDelegate::CheckColumn, this))
    , m_operations(new DeviceRowDelegate(DeviceRowDelegate::OperateColumn, this))
{
    setModel(m_model);
    setHorizontalHeader(m_header);
    m_header->setCheckable(0, true);
    QFont font(QStringLiteral("Arial"));
    font.setPixelSize(12);
    setFont(font);
    setMouseTracking(true);
    setFocusPolicy(Qt::NoFocus);
    setAlternatingRowColors(true);
    // A cut name keeps its start and its end: "Hall rec…0.0.65", not "…7.0.0.65".
    setTextElideMode(Qt::ElideMiddle);
    setShowGrid(false);
    verticalHeader()->hide();
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollMode(QAbstractItemView::ScrollPerItem);
    m_header->setDefaultSectionSize(70);
    m_header->setSectionResizeMode(QHeaderView::Fixed);
    // The widths computed in resizeEvent are rounded down, so the last section takes up the
    // leftover pixels.
    m_header->setStretchLastSection(true);
    m_header->setHighlightSections(false);
    m_header->setCascadingSectionResizes(true);
    setStyleSheet(QStringLiteral("QTableView::Item{ alternate-background-color:#eeeff1;"
                                 "selection-background-color:#228833; }")
                  + TreeStyle::thinVerticalScrollBar());

    // Column 0 is the same for every kind, so its delegate is set once. The button delegate waits
    // for setDeviceType, because its column depends on the kind.
    setItemDelegateForColumn(0, m_checks);
    // Any state other than checked becomes checked. The header's box is then worked out again from
    // all rows.
    connect(m_checks, &DeviceRowDelegate::checkClicked, this, [this](int row) {
        const bool checked = rowCheckState(row) != Qt::Checked;
        setRowCheckState(row, checked ? Qt::Checked : Qt::Unchecked);
        slotItemChecked(rowNumber(row), checked);
    });
    connect(m_operations, &DeviceRowDelegate::buttonClicked, this, &ManageDeviceTable::slotOperation);
    connect(m_header, &ZHeaderView::signalCheckBoxStateChange, this, &ManageDeviceTable::selectAllItemSlot);
    connect(m_header, &QHeaderView::sectionClicked, this, &ManageDeviceTable::sortBySection);
    if (CDevManager *devices = CDevManager::instance())
        connect(devices, &CDevManager::signalDeviceChange, this, &ManageDeviceTable::slotDeviceChange);
}

// 1 is the one online state. Codes not listed, 0 among them, show the plain "Offline".
QString ManageDeviceTable::stateText(int state)
{
    switch (state) {
    case 1: return tr("Online");
    case -9998: return tr("Offline/Wrong Passwd");
    case -9997:
    case -9930: return tr("Offline/Timeout");
    case -9996: return tr("Offline/Device is locked");
    case -9995: return tr("Offline/Join the blacklist");
    case -9994: return tr("Offline/System Busy");
    default: return tr("Offline");
    }
}

void ManageDeviceTable::setDeviceType(int kind)
{
    m_kind = kind;
    // The button column is 5 in a narrow table and 8 in a wide one. The delegate is taken off the
    // old column while the old labels still tell where it is; otherwise it would go on drawing
    // buttons over the alarm count after a change from narrow to wide.
    setItemDelegateForColumn(operateColumn(), nullptr);
    QStringList headers;
    if (hasWideColumns())
        headers = QStringList{tr("Index"), tr("IP"), tr("Name"), tr("Style"), tr("Channel"), tr("Alarm"),
                   tr("Port"), tr("Status"), tr("Operate")};
    else
        headers = QStringList{tr("Index"), tr("IP"), tr("Name"), tr("Type"), tr("Status"), tr("Operate")};
    QString type;
    switch (m_kind) {
    case 1: type = tr("encoder"); break;
    case 2: type = QStringLiteral("NVD"); break;
    case 3: type = tr("Facematch Box"); break;
    default: type = tr("Gate Guard"); break;
    }
    // This empties the model and sets the labels from which operateColumn() is derived, so the
    // delegate can be put on its new column only afterwards.
    m_model->setColumns(headers, hasWideColumns(), type);
    m_operations->setConfigShown(m_kind != 4);
    setItemDelegateForColumn(operateColumn(), m_operations);
    m_header->setCheckState(Qt::Unchecked, 0);
    CDevManager *devices = CDevManager::instance();
    // Without a manager or a kind the table stays empty, but its columns still get their widths.
    if (!devices || m_kind == 0) {
        resizeEvent(nullptr);
        return;
    }
    const QMap<int, DeviceDBInfo> table = devices->GetDeviceMap();
    QVector<ManageDeviceModel::Device> rows;
    rows.reserve(table.size());
    // QMap iterates in ascending key order, and that gives the rows their first order and numbers.
    for (const DeviceDBInfo &dev : table) {
        if (dev.devclass == m_kind)
            rows << shown(dev);
    }
    m_model->setDevices(rows);
    resizeEvent(nullptr);
}

void ManageDeviceTable::addDeviceRow(int row, const DeviceDBInfo &dev)
{
    // A device of another kind is dropped silently, which lets slotDeviceChange pass on whatever
    // device has changed.
    if (dev.devclass != m_kind || m_kind == 0)
        return;
    m_model->insertDevice(row, shown(dev));
}

ManageDeviceModel::Device ManageDeviceTable::shown(const DeviceDBInfo &dev) const
{
    ManageDeviceModel::Device row;
    row.id = dev.deviceId;
    row.ip = dev.ip;
    row.name = dev.name;
    row.videoIn = dev.videoInNum;
    row.alarmIn = dev.alarmInNum;
    row.port = dev.port;
    // The login state is stored as text, so two codes with the same text, such as -9997 and -9930,
    // do not count as a change in the model.
    row.status = stateText(dev.loginState);
    return row;
}

Qt::CheckState ManageDeviceTable::rowCheckState(int row) const
{
    return m_model->checkState(row);
}

void ManageDeviceTable::setRowCheckState(int row, Qt::CheckState state)
{
    m_model->setCheckState(row, state);
}

int ManageDeviceTable::rowNumber(int row) const
{
    return m_model->number(row);
}

QRect ManageDeviceTable::checkRect(int row) const
{
    const QRect cell = visualRect(model()->index(row, 0));
    return cell.isValid() ? DeviceRowDelegate::checkRect(cell) : QRect();
}

QRect ManageDeviceTable::operationRect(int row, int which) const
{
    const QRect cell = visualRect(model()->index(row, operateColumn()));
    return cell.isValid() ? m_operations->buttonRect(cell, which) : QRect();
}

int ManageDeviceTable::rowOfDevice(int deviceId) const
{
    return m_model->rowOfDevice(deviceId);
}

int ManageDeviceTable::takeDeviceRow(int deviceId, int &checkState)
{
    const int row = rowOfDevice(deviceId);
    if (row < 0)
        return -1;
    // The tick is read first because it is removed together with the row. If the device has no
    // row, checkState keeps the caller's value.
    checkState = rowCheckState(row);
    m_model->removeDevice(row);
    return row;
}

int ManageDeviceTable::selectMatchingRows(const QString &key)
{
    const QModelIndexList found = m_model->cellsContaining(key);
    QItemSelection cells;
    for (const QModelIndex &cell : found)
        cells.select(cell, cell);
    // One select call replaces the old selection. It carries no row flag, so just the matching
    // cells are marked although clicks select whole rows. The number returned counts cells: a
    // device matching in both address and name counts twice.
    selectionModel()->select(cells, QItemSelectionModel::ClearAndSelect);
    return found.size();
}

bool ManageDeviceTable::editorsOpen()
{
    CCommon *common = CCommon::instance();
    if (common && common->IsPlanViewEditing()) {
        ZMessageBox::showMessage(tr("Please close the Planview first!"), ZMessageBox::Ok);
        return true;
    }
    if (common && common->IsPlanEventEditing()) {
        ZMessageBox::showMessage(tr("Please close the Planevent first!"), ZMessageBox::Ok);
        return true;
    }
    return false;
}

void ManageDeviceTable::deleteSelectedDevices()
{
    if (editorsOpen())
        return;
    // Ids are collected rather than row numbers, since rows shift as devices disappear and the
    // list must hold until the last deletion.
    const QList<int> ids = m_model->checkedDevices();
    if (ids.isEmpty()) {
        ZMessageBox::showMessage(tr("No device is selected,please select again !"), ZMessageBox::Ok);
        return;
    }
    const int answer = ZMessageBox::showMessage(tr("Delete Selected Devices?"),
                                                ZMessageBox::Yes | ZMessageBox::No | ZMessageBox::DeleteLinked);
    // DeleteLinked is a flag that can accompany the answer, so it is masked out before the
    // comparison. Yes with the flag still counts as Yes, and the flag is passed on as deleteData.
    if ((answer & ~ZMessageBox::DeleteLinked) == ZMessageBox::Yes) {
        const bool deleteData = answer & ZMessageBox::DeleteLinked;
        CDevManager *devices = CDevManager::instance();
        for (int id : qAsConst(ids)) {
            if (devices)
                devices->DeleteDevice(id, deleteData);
        }
        return;
    }
    // Any answer other than Yes clears every tick and the header's box, so the next deletion
    // starts from an empty choice.
    m_header->setCheckState(Qt::Unchecked, 0);
    m_model->setAllChecked(Qt::Unchecked);
}

void ManageDeviceTable::slotBnClickedDelete(int deviceId)
{
    if (editorsOpen())
        return;
    const int answer = ZMessageBox::showMessage(tr("delete it,really?"),
                                                ZMessageBox::Yes | ZMessageBox::No | ZMessageBox::DeleteLinked);
    // The same masking as for several devices, but refusing here leaves the ticks alone because
    // they played no part.
    if ((answer & ~ZMessageBox::DeleteLinked) != ZMessageBox::Yes)
        return;
    if (CDevManager *devices = CDevManager::instance())
        devices->DeleteDevice(deviceId, answer & ZMessageBox::DeleteLinked);
}

void ManageDeviceTable::slotBnClickedModify(int deviceId)
{
    if (editorsOpen())
        return;
    // The table opens no window itself; whoever is connected to modify does that.
    emit modify(deviceId);
}

void ManageDeviceTable::slotDeviceConfig(int deviceId)
{
    DeviceDBInfo dev;
    if (CDevManager *devices = CDevManager::instance())
        devices->GetDevice(deviceId, &dev);
    if (dev.loginState != 1) {
        ZMessageBox::showMessage(tr("device is offline!"), ZMessageBox::Ok);
        return;
    }
    // The kind decides what opens. Decoders get the node page, except models whose style starts
    // with the excluded prefix, and kind 4 has nothing to configure. The remaining kinds use the
    // web view if webFlag is set and addingMode is 1, and the configuration library otherwise.
    if (m_kind == 2) {
        if (dev.devstyle.startsWith(DeviceModels::kQvNvd5520)) {
            ZMessageBox::showMessage(tr("No support!"), ZMessageBox::Ok);
            return;
        }
        ResourcePages::runDecoderNodes(deviceId);
        return;
    }
    if (m_kind == 4)
        return;
    if (dev.webFlag != 0 && dev.addingMode == 1)
        ZWebView::openForDevice(dev);
    else
        RemoteConfig::runConfigLibrary(dev, this);
}

void ManageDeviceTable::selectAllItemSlot(Qt::CheckState state, int)
{
    m_model->setAllChecked(state);
}

// Both arguments are ignored: the header's state is computed from all ticks, so callers without a
// particular row can pass 0 and false.
void ManageDeviceTable::slotItemChecked(int, bool)
{
    m_header->setCheckState(m_model->overallState(), 0);
}

// A button acts once the click has returned, as a button widget's queued
// click did: it may open a dialog or remove the row.
void ManageDeviceTable::slotOperation(int row, int which)
{
    if (row < 0 || row >= rowCount())
        return;
    // The id is taken now because the row may have moved or gone by the time the queued call runs.
    const int deviceId = m_model->deviceId(row);
    QMetaObject::invokeMethod(
        this,
        [this, deviceId, which] {
            switch (which) {
            case 0: slotBnClickedDelete(deviceId); break;
            case 1: slotBnClickedModify(deviceId); break;
            default: slotDeviceConfig(deviceId); break;
            }
        },
        Qt::QueuedConnection);
}

void ManageDeviceTable::slotDeviceChange(int deviceId, int change)
{
    const int row = rowOfDevice(deviceId);
    DeviceDBInfo dev;
    CDevManager *devices = CDevManager::instance();
    const bool known = devices && devices->GetDevice(deviceId, &dev);
    // A known device that has a row and still has this kind is rewritten in place and keeps its
    // tick and number. In the other cases its row, if there is one, is removed and addDeviceRow
    // decides: a new device of this kind has row -1 and is appended, one that changed to another
    // kind is refused, and an unknown one stays out.
    if (known && row >= 0 && dev.devclass == m_kind) {
        m_model->updateDevice(row, shown(dev));
        // A longer status widens its column.
        const int status = m_model->statusColumn();
        // Widths are recomputed only when the text no longer fits, so most status changes cost no
        // new layout.
        if (sizeHintForColumn(status) > columnWidth(status))
            resizeEvent(nullptr);
    } else {
        int checkState = Qt::Unchecked;
        takeDeviceRow(deviceId, checkState);
        if (known)
            addDeviceRow(row, dev);
    }
    if (change == 0 || change == 2)
        slotItemChecked(0, false);
}

void ManageDeviceTable::sortBySection(int column)
{
    if (column < 0)
        return;
    // The direction flips after each sort, whichever column was clicked. Sorting by name ascending
    // and then clicking the address sorts that descending.
    m_model->sort(column, s_sortAscending ? Qt::AscendingOrder : Qt::DescendingOrder);
    s_sortAscending = !s_sortAscending;
}

void ManageDeviceTable::resizeEvent(QResizeEvent *event)
{
    // Callers that only want new column widths pass a null event, and the base class is then left
    // out.
    if (event)
        QTableView::resizeEvent(event);
    const int u = width() - kIndexWidth;
    QVector<int> widths{kIndexWidth};
    if (hasWideColumns()) {
        // The parts add up to 16 here and to 14 for narrow tables. A narrow table 790 wide has 700
        // to share, which gives 100, 100, 100, 150 and 250. With kind 0 only the index width is
        // handed on.
        const int parts[] = {2, 2, 2, 1, 2, 1, 2, 4};
        for (int c = 0; c < 8; ++c)
            widths << u * parts[c] / 16;
    } else if (m_kind != 0) {
        const int parts[] = {2, 2, 2, 3, 5};
        for (int c = 0; c < 5; ++c)
            widths << u * parts[c] / 14;
    }
    // The status column shows its whole text ("Offline/Device is locked"),
    // the operation column its whole row of buttons, the address column its
    // whole address (a name wraps in its row).
    ColumnWidths::apply(this, widths, {1, m_model->statusColumn(), operateColumn()});
}
