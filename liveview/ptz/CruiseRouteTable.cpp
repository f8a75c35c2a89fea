/*
 * Shows the points of one cruise path and keeps the table and the store in step when points are
 * added or deleted through its buttons. Each row is identified by the key in its column 0 item,
 * and the slots find rows by comparing the halves of that key. The last row is the add row, so
 * loops over points stop before it and new points go in above it. Channel, path number and path
 * name are set from outside; the number selects the running mark and the name selects the route.
 * New points arrive from the dialog's signal, already stored.
 */
#include "CruiseRouteTable.h"

#include "AddCruisePointWidget.h"
#include "CruisePathDBInfo.h"
#include "DeleteButton.h"
#include "PresetPointDatabase.h"
#include "ZMessageBox.h"

#include <QHeaderView>
#include <QPushButton>

namespace {
const QString kAddRowKey = QStringLiteral("000000000000");
// Digits in each half of a row key.
constexpr int kKeyPart = 6;
} // namespace

CruiseRouteTable::CruiseRouteTable(QWidget *parent)
    : QTableWidget(parent)
    , m_dialog(std::make_unique<AddCruisePointWidget>())
{
    setColumnCount(3);
    setHorizontalHeaderLabels({tr("Index"), tr("Name"), tr("Time(S)")});
    verticalHeader()->hide();
    setShowGrid(false);
    setFrameShape(QFrame::NoFrame);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::ContiguousSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setFocusPolicy(Qt::NoFocus);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollMode(QAbstractItemView::ScrollPerItem);
    setAutoScroll(false);
    verticalHeader()->setDefaultSectionSize(22);
    QFont arial(QStringLiteral("Arial"));
    arial.setPixelSize(12);
    setFont(arial);
    horizontalHeader()->setFont(arial);
    horizontalHeader()->setStretchLastSection(true);
    horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    horizontalHeader()->setHighlightSections(false);
    resize(120, 80);

    setRowCount(1);
    buildAddRow(0, Qt::QueuedConnection);

    connect(this, &QTableWidget::cellClicked, this, &CruiseRouteTable::cellClickedSlot);
    connect(this, &QTableWidget::itemPressed, this, &CruiseRouteTable::itemPressedSlot);
    connect(m_dialog.get(), &AddCruisePointWidget::addPresetPointBind, this,
            &CruiseRouteTable::addPresetPointBindSLlot);
}

// Defined here because the unique_ptr needs the complete dialog type, which the header only
// declares.
CruiseRouteTable::~CruiseRouteTable() = default;

QString CruiseRouteTable::rowKey(int pointId, int presetNumber)
{
    // Zero padding gives both halves a fixed width: point 12 with preset 3 becomes 000012000003.
    // The prefix and suffix searches depend on that, so both numbers have to stay below 1000000.
    return QStringLiteral("%1%2")
        .arg(pointId, kKeyPart, 10, QLatin1Char('0'))
        .arg(presetNumber, kKeyPart, 10, QLatin1Char('0'));
}

void CruiseRouteTable::setChannel(int deviceId, int way, int channelKey)
{
    m_devId = deviceId;
    m_way = way;
    m_channelKey = channelKey;
    // The dialog must have the new channel before it reloads, since it reads the presets by it.
    // The rows on show are not touched; reloadByChannel or loadPoints replaces them.
    m_dialog->setChannel(deviceId, way, channelKey);
    m_dialog->reloadPresets();
}

void CruiseRouteTable::setRunning(int channelKey, int path, int mark)
{
    m_running[channelKey][path] = mark;
}

bool CruiseRouteTable::isRunning(int channelKey, int path) const
{
    // value() returns an empty map or 0 for an unknown channel or path, so such a path counts as
    // not running and no entry is created.
    return m_running.value(channelKey).value(path) == 1;
}

void CruiseRouteTable::setPresetList(const QList<PresetPointDBInfo> &presets)
{
    m_dialog->setPresetList(presets);
}

DeleteButton *CruiseRouteTable::rowButton(int row) const
{
    return qobject_cast<DeleteButton *>(cellWidget(row, 0));
}

QString CruiseRouteTable::keyOf(int row) const
{
    const QTableWidgetItem *it = item(row, 0);
    // A row without an item in column 0 gives an empty key, which matches no prefix or suffix.
    return it ? it->data(Qt::UserRole).toString() : QString();
}

void CruiseRouteTable::buildPointRow(int row, const PRESETPOINTBIND &point, int number)
{
    auto *button = new DeleteButton;
    button->setId(point.presetPointId);
    button->setLabelText(QString::number(number));
    button->setIconPath(QStringLiteral(":/resourceManage/delete"));
    // Queued, because the slot can remove the row this button sits in; the button finishes
    // handling its click first.
    connect(button, &DeleteButton::delBindData, this, &CruiseRouteTable::delBindPrepointSlot,
            Qt::QueuedConnection);
    setCellWidget(row, 0, button);

    // The button covers this cell; the item beneath it is there to hold the key.
    auto *key = new QTableWidgetItem;
    key->setData(Qt::UserRole, rowKey(point.presetPointId, point.myPresetPointId));
    setItem(row, 0, key);
    auto *name = new QTableWidgetItem(point.name);
    auto *time = new QTableWidgetItem(QString::number(point.myTime));
    for (QTableWidgetItem *cell : {key, name, time})
        cell->setTextAlignment(Qt::AlignCenter);
    setItem(row, 1, name);
    setItem(row, 2, time);
}

void CruiseRouteTable::buildAddRow(int row, Qt::ConnectionType connection)
{
    auto *button = new DeleteButton;
    button->setDeleteMode(false);
    connect(button, &DeleteButton::addClicked, this, &CruiseRouteTable::add_buttonSlot, connection);
    setCellWidget(row, 0, button);
    auto *key = new QTableWidgetItem;
    key->setData(Qt::UserRole, kAddRowKey);
    setItem(row, 0, key);
}

void CruiseRouteTable::loadPoints(const QList<PRESETPOINTBIND> &points)
{
    m_curBindId = 0;
    clearContents();
    // One row more than there are points, for the add row; an empty list leaves that row alone.
    setRowCount(points.size() + 1);
    for (int i = 0; i < points.size(); ++i)
        buildPointRow(i, points.at(i), i + 1);
    buildAddRow(points.size(), Qt::DirectConnection);
}

void CruiseRouteTable::reloadByChannel(int channelKey)
{
    QList<PRESETPOINTBIND> points;
    PresetPointDatabase store;
    store.openDatabase();
    CruisePathDBInfo route;
    // The path name must be set before this. Without a matching route the list stays empty and the
    // table shows just the add row.
    if (store.findCruisePathByChannel(route, m_pathName, channelKey))
        store.getCruisePointsOfPath(points, route.pathId);
    store.closeDatabase();
    loadPoints(points);
}

void CruiseRouteTable::updatePointTime(int pointId, int seconds)
{
    const QString prefix = QStringLiteral("%1").arg(pointId, kKeyPart, 10, QLatin1Char('0'));
    for (int row = 0; row < rowCount(); ++row) {
        if (keyOf(row).startsWith(prefix)) {
            // The add row has no item in column 2, hence the check.
            if (QTableWidgetItem *time = item(row, 2))
                time->setText(QString::number(seconds));
        }
    }
}

void CruiseRouteTable::showCruisingMessage()
{
    ZMessageBox::showMessage(tr("The path") + QString::number(m_pathNumber) + QLatin1Char(' ')
                                 + tr("is cruising!"),
                             ZMessageBox::Ok);
}

void CruiseRouteTable::add_buttonSlot()
{
    if (isRunning(m_channelKey, m_pathNumber)) {
        showCruisingMessage();
        return;
    }
    m_dialog->setWindowModality(Qt::ApplicationModal);
    // show() returns at once even for a modal window, so the presets and the path name are in
    // place before the user can press Save.
    m_dialog->show();
    m_dialog->reloadPresets();
    m_dialog->setPathName(m_pathName);
}

void CruiseRouteTable::addPresetPointBindSLlot(const PRESETPOINTBIND &point)
{
    // The add row is dropped and two rows are appended, for the point and a new add row. With
    // three points n is 4: row 3 goes, the count becomes 5, the point takes row 3 as number 4 and
    // the add row is row 4.
    const int n = rowCount();
    removeRow(n - 1);
    setRowCount(n + 1);
    buildPointRow(n - 1, point, n);
    buildAddRow(n, Qt::DirectConnection);
    if (DeleteButton *add = rowButton(n))
        add->setFixedWidth(20);
}

void CruiseRouteTable::itemPressedSlot(QTableWidgetItem *pressed)
{
    if (!pressed)
        return;
    const QString key = keyOf(pressed->row());
    // The first half of the key is the point id: 000012000003 gives 12. The add row gives 0,
    // meaning no point.
    if (!key.isEmpty())
        m_curBindId = key.left(kKeyPart).toInt();
}

void CruiseRouteTable::cellClickedSlot(int row, int)
{
    // The whole key is sent as one number: point 3 with preset 5 gives 3000005, and the add row
    // gives 0.
    emit presetPointBind(keyOf(row).toInt());
}

void CruiseRouteTable::delBindPrepointSlot(int pointId)
{
    if (isRunning(m_channelKey, m_pathNumber)) {
        showCruisingMessage();
        return;
    }
    const QString prefix = QStringLiteral("%1").arg(pointId, kKeyPart, 10, QLatin1Char('0'));
    // The add row is left out of the search. The loop ends at the first match, so the row numbers
    // shifted by removeRow are not used again.
    for (int row = 0; row < rowCount() - 1; ++row) {
        if (!keyOf(row).startsWith(prefix))
            continue;
        removeRow(row);
        PresetPointDatabase store;
        store.openDatabase();
        store.deletePresetPointBind(pointId);
        store.closeDatabase();
        break;
    }
    // Only the add row is left, so no point can be current.
    if (rowCount() <= 1)
        m_curBindId = 0;
    // Closes the gap in the numbering: after row 1 of three points is removed, the former number 3
    // becomes 2.
    for (int row = 0; row < rowCount() - 1; ++row) {
        if (DeleteButton *button = rowButton(row))
            button->setLabelText(QString::number(row + 1));
    }
}

void CruiseRouteTable::delPrepointSlot(int presetNumber)
{
    m_dialog->removePreset(presetNumber);
    m_curBindId = 0;
    const QString suffix = QStringLiteral("%1").arg(presetNumber, kKeyPart, 10, QLatin1Char('0'));
    // Several points can use the same preset, so every point row is checked. Going upwards, a
    // removal shifts just the rows already visited. The store is not written here.
    for (int row = rowCount() - 2; row >= 0; --row) {
        if (keyOf(row).endsWith(suffix))
            removeRow(row);
    }
}

void CruiseRouteTable::resizeEvent(QResizeEvent *event)
{
    QTableWidget::resizeEvent(event);
    // Whole-number thirds: a width of 200 gives 66 per column, and the stretching last section
    // takes up the rest.
    const int column = width() / 3;
    for (int i = 0; i < 3; ++i)
        setColumnWidth(i, column);
}
