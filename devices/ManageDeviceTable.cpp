#include "ManageDeviceTable.h"

#include "CCommon.h"
#include "CDevManager.h"
#include "CheckBox.h"
#include "DeviceModels.h"
#include "OperatorGroupButton.h"
#include "RemoteConfig.h"
#include "ResourcePages.h"
#include "TableCells.h"
#include "TreeStyle.h"
#include "ZHeaderView.h"
#include "ZMessageBox.h"


bool ManageDeviceTable::s_sortAscending = true;

namespace {
constexpr int kIndexWidth = 90;
} // namespace

ManageDeviceTable::ManageDeviceTable(QWidget *parent)
    : QTableWidget(parent)
    , m_header(new ZHeaderView(Qt::Horizontal, this))
{
    setHorizontalHeader(m_header);
    m_header->setCheckable(0, true);
    QFont font(QStringLiteral("Arial"));
    font.setPixelSize(12);
    setFont(font);
    setMouseTracking(true);
    setFocusPolicy(Qt::NoFocus);
    setAlternatingRowColors(true);
    setTextElideMode(Qt::ElideLeft);
    setShowGrid(false);
    verticalHeader()->hide();
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollMode(QAbstractItemView::ScrollPerItem);
    m_header->setDefaultSectionSize(70);
    m_header->setSectionResizeMode(QHeaderView::Fixed);
    m_header->setStretchLastSection(true);
    m_header->setHighlightSections(false);
    m_header->setCascadingSectionResizes(true);
    setStyleSheet(QStringLiteral("QTableView::Item{ alternate-background-color:#eeeff1;"
                                 "selection-background-color:#228833; }")
                  + TreeStyle::thinVerticalScrollBar());

    connect(m_header, &ZHeaderView::signalCheckBoxStateChange, this, &ManageDeviceTable::selectAllItemSlot);
    connect(m_header, &QHeaderView::sectionClicked, this, &ManageDeviceTable::sortBySection);
    if (CDevManager *devices = CDevManager::instance())
        connect(devices, &CDevManager::signalDeviceChange, this, &ManageDeviceTable::slotDeviceChange);
}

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
    clearContents();
    setRowCount(0);
    QStringList headers;
    if (hasWideColumns())
        headers = QStringList{tr("Index"), tr("IP"), tr("Name"), tr("Style"), tr("Channel"), tr("Alarm"),
                   tr("Port"), tr("Status"), tr("Operate")};
    else
        headers = QStringList{tr("Index"), tr("IP"), tr("Name"), tr("Type"), tr("Status"), tr("Operate")};
    setColumnCount(headers.size());
    setHorizontalHeaderLabels(headers);
    m_header->setCheckState(Qt::Unchecked, 0);
    CDevManager *devices = CDevManager::instance();
    if (!devices)
        return;
    const QMap<int, DeviceDBInfo> table = devices->GetDeviceMap();
    for (const DeviceDBInfo &dev : table)
        addDeviceRow(-1, dev);
    resizeEvent(nullptr);
}

void ManageDeviceTable::addDeviceRow(int row, const DeviceDBInfo &dev)
{
    if (dev.devclass != m_kind || m_kind == 0)
        return;
    if (row < 0 || row > rowCount())
        row = rowCount();
    insertRow(row);

    auto *index = new QTableWidgetItem;
    index->setData(Qt::UserRole, dev.deviceId);
    setItem(row, 0, index);
    auto *box = new CheckBox(QString::number(row + 1), this);
    setCellWidget(row, 0, box);
    connect(box, &CheckBox::stateChanged, this, &ManageDeviceTable::slotItemChecked);

    QTableWidgetItem *ip = TableCells::centred(dev.ip);
    ip->setToolTip(dev.ip);
    setItem(row, 1, ip);
    QTableWidgetItem *name = TableCells::centred(dev.name);
    name->setToolTip(dev.name);
    setItem(row, 2, name);
    QString type;
    switch (m_kind) {
    case 1: type = tr("encoder"); break;
    case 2: type = QStringLiteral("NVD"); break;
    case 3: type = tr("Facematch Box"); break;
    default: type = tr("Gate Guard"); break;
    }
    setItem(row, 3, TableCells::centred(type));
    int column = 4;
    if (hasWideColumns()) {
        setItem(row, column++, TableCells::centredNumber(dev.videoInNum));
        setItem(row, column++, TableCells::centredNumber(dev.alarmInNum));
        setItem(row, column++, TableCells::centredNumber(dev.port));
    }
    setItem(row, column++, TableCells::centred(stateText(dev.loginState)));

    auto *operate = new OperatorGroupButton(dev.deviceId, this);
    if (m_kind == 4)
        operate->hideConfigButton();
    setCellWidget(row, column, operate);
    connect(operate, &OperatorGroupButton::deleteClicked, this, &ManageDeviceTable::slotBnClickedDelete);
    connect(operate, &OperatorGroupButton::modifyClicked, this, &ManageDeviceTable::slotBnClickedModify);
    connect(operate, &OperatorGroupButton::operatordevice, this, &ManageDeviceTable::slotDeviceConfig);
    renumberRows();
}

void ManageDeviceTable::renumberRows()
{
    for (int r = 0; r < rowCount(); ++r) {
        if (CheckBox *box = checkBoxAt(r)) {
            box->setIndex(r + 1);
            box->setText(QString::number(r + 1));
        }
    }
}

CheckBox *ManageDeviceTable::checkBoxAt(int row) const
{
    return TableCells::checkBoxAt(this, row);
}

int ManageDeviceTable::rowOfDevice(int deviceId) const
{
    for (int r = 0; r < rowCount(); ++r) {
        const QTableWidgetItem *index = item(r, 0);
        if (index && index->data(Qt::UserRole).toInt() == deviceId)
            return r;
    }
    return -1;
}

int ManageDeviceTable::takeDeviceRow(int deviceId, int &checkState)
{
    const int row = rowOfDevice(deviceId);
    if (row < 0)
        return -1;
    CheckBox *box = checkBoxAt(row);
    checkState = box ? box->checkState() : Qt::Unchecked;
    removeRow(row);
    renumberRows();
    return row;
}

int ManageDeviceTable::selectMatchingRows(const QString &key)
{
    clearSelection();
    const QList<QTableWidgetItem *> found = findItems(key, Qt::MatchContains);
    for (QTableWidgetItem *item : found)
        item->setSelected(true);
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
    QList<int> ids;
    for (int r = 0; r < rowCount(); ++r) {
        const CheckBox *box = checkBoxAt(r);
        if (box && box->checkState() == Qt::Checked)
            ids << item(r, 0)->data(Qt::UserRole).toInt();
    }
    if (ids.isEmpty()) {
        ZMessageBox::showMessage(tr("No device is selected,please select again !"), ZMessageBox::Ok);
        return;
    }
    const int answer = ZMessageBox::showMessage(tr("Delete Selected Devices?"),
                                                ZMessageBox::Yes | ZMessageBox::No | ZMessageBox::DeleteLinked);
    if ((answer & ~ZMessageBox::DeleteLinked) == ZMessageBox::Yes) {
        const bool deleteData = answer & ZMessageBox::DeleteLinked;
        CDevManager *devices = CDevManager::instance();
        for (int id : qAsConst(ids)) {
            if (devices)
                devices->DeleteDevice(id, deleteData);
        }
        return;
    }
    m_header->setCheckState(Qt::Unchecked, 0);
    TableCells::setAllChecked(this, Qt::Unchecked);
}

void ManageDeviceTable::slotBnClickedDelete(int deviceId)
{
    if (editorsOpen())
        return;
    const int answer = ZMessageBox::showMessage(tr("delete it,really?"),
                                                ZMessageBox::Yes | ZMessageBox::No | ZMessageBox::DeleteLinked);
    if ((answer & ~ZMessageBox::DeleteLinked) != ZMessageBox::Yes)
        return;
    if (CDevManager *devices = CDevManager::instance())
        devices->DeleteDevice(deviceId, answer & ZMessageBox::DeleteLinked);
}

void ManageDeviceTable::slotBnClickedModify(int deviceId)
{
    if (editorsOpen())
        return;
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
        RemoteConfig::openWebPage(dev);
    else
        RemoteConfig::runConfigLibrary(dev, this);
}

void ManageDeviceTable::selectAllItemSlot(Qt::CheckState state, int)
{
    TableCells::setAllChecked(this, state);
}

void ManageDeviceTable::slotItemChecked(int, bool)
{
    m_header->setCheckState(TableCells::headerState(this), 0);
}

void ManageDeviceTable::slotDeviceChange(int deviceId, int change)
{
    int checkState = Qt::Unchecked;
    const int row = takeDeviceRow(deviceId, checkState);
    DeviceDBInfo dev;
    CDevManager *devices = CDevManager::instance();
    if (devices && devices->GetDevice(deviceId, &dev)) {
        addDeviceRow(row, dev);
        if (row >= 0 && row < rowCount()) {
            if (CheckBox *box = checkBoxAt(row))
                box->setCheckState(Qt::CheckState(checkState));
        }
    }
    if (change == 0 || change == 2)
        slotItemChecked(0, false);
}

void ManageDeviceTable::sortBySection(int column)
{
    if (column < 0)
        return;
    sortItems(column, s_sortAscending ? Qt::AscendingOrder : Qt::DescendingOrder);
    s_sortAscending = !s_sortAscending;
}

void ManageDeviceTable::resizeEvent(QResizeEvent *event)
{
    if (event)
        QTableWidget::resizeEvent(event);
    const int u = width() - kIndexWidth;
    setColumnWidth(0, kIndexWidth);
    if (hasWideColumns()) {
        const int parts[] = {2, 2, 2, 1, 2, 1, 2, 4};
        for (int c = 0; c < 8; ++c)
            setColumnWidth(c + 1, u * parts[c] / 16);
    } else if (m_kind != 0) {
        const int parts[] = {2, 2, 2, 3, 5};
        for (int c = 0; c < 5; ++c)
            setColumnWidth(c + 1, u * parts[c] / 14);
    }
}
