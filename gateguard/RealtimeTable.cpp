/*
 * Keeps a rolling list of pass events and hands a clicked one back to its listeners. addAlarm
 * inserts at row 0, trims the oldest row and stores the whole event with its device id in the item
 * of column 0. onItemClicked reads those two values back and emits them, so selecting needs no
 * lookup elsewhere. The row number comes from a counter outside the object, not from the row's
 * position.
 */
#include "RealtimeTable.h"

#include "CDevManager.h"
#include "DeviceDBInfo.h"
#include "GateTableLook.h"

#include <QDateTime>

namespace {

// Shared by the tables of the process: a second table would continue the same numbering.
int s_rowCounter = 0;

QString deviceName(int deviceId)
{
    DeviceDBInfo dev;
    CDevManager *devices = CDevManager::existing();
    return devices && devices->GetDevice(deviceId, &dev) ? dev.name : QString();
}

} // namespace

RealtimeTable::RealtimeTable(QWidget *parent)
    : QTableWidget(parent)
{
    GateTableLook::apply(this, {tr("Index"), tr("Detect Time"), tr("Device"), tr("Event Type"), tr("Name"),
                                tr("ICNumber")});
    connect(this, &QTableWidget::itemClicked, this, &RealtimeTable::onItemClicked);
}

RealtimeTable::~RealtimeTable() = default;

int RealtimeTable::rowCounter()
{
    return s_rowCounter;
}

void RealtimeTable::addAlarm(int deviceId, const GateGuardAlarm &alarm)
{
    insertRow(0);
    ++s_rowCounter;
    if (rowCount() > kMaxRows) {
        // With 200 rows present the insert makes 201, and the oldest is row 200. Were it still
        // current, Qt would move the current cell to a neighbouring row on removal, so the
        // selection is dropped first.
        if (currentRow() == kMaxRows)
            setCurrentItem(nullptr);
        removeRow(kMaxRows);
    }

    auto *index = new QTableWidgetItem(QString::number(s_rowCounter));
    index->setData(kAlarmRole, QVariant::fromValue(alarm));
    index->setData(kDeviceRole, deviceId);
    setItem(0, 0, index);
    setItem(0, 1, new QTableWidgetItem(
                      QDateTime::fromSecsSinceEpoch(alarm.time).toString(QStringLiteral("yyyy-MM-dd hh:mm:ss"))));
    setItem(0, 2, new QTableWidgetItem(deviceName(deviceId)));
    setItem(0, 3, new QTableWidgetItem(GateGuardAlarm::verifyModeText(alarm.verifyMode)));

    // Who passed was read from the terminal with the event, off the window's thread.
    if (alarm.verifyMode != GateGuardAlarm::Stranger && !(alarm.name.isEmpty() && alarm.icNumber.isEmpty())) {
        setItem(0, 4, new QTableWidgetItem(alarm.name));
        setItem(0, 5, new QTableWidgetItem(alarm.icNumber));
    }
    for (int c = 0; c < columnCount(); ++c) {
        if (QTableWidgetItem *cell = item(0, c))
            cell->setTextAlignment(Qt::AlignCenter);
    }
}

void RealtimeTable::onItemClicked(QTableWidgetItem *)
{
    const int row = currentRow();
    // The event hangs on column 0, whichever cell of the row was clicked.
    const QTableWidgetItem *index = row >= 0 ? item(row, 0) : nullptr;
    if (!index)
        return;
    GateGuardAlarm alarm = index->data(kAlarmRole).value<GateGuardAlarm>();
    emit signalSelectAlarm(index->data(kDeviceRole).toInt(), &alarm);
}

void RealtimeTable::resizeEvent(QResizeEvent *event)
{
    QTableWidget::resizeEvent(event);
    // The last argument is the sum of the listed shares: 3 + 2 + 2 + 2 + 4 = 13.
    GateTableLook::setColumnWidths(this, {3, 2, 2, 2, 4}, 13);
}
