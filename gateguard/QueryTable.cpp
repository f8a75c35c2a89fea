/*
 * Lists pass records in a table and opens a picture dialog for the one whose button is clicked.
 * addRecord turns a record into text cells and a button that carries the device id and the record.
 * slotDetailClicked reads both back from the button that sent the click and runs a modal
 * QueryDetail on them. Device names come from CDevManager, and person data is asked from the
 * terminal through CGateGuardManager while the row is built.
 */
#include "QueryTable.h"

#include "CDevManager.h"
#include "CGateGuardManager.h"
#include "DeviceDBInfo.h"
#include "FerolaSDK.h"
#include "GateTableLook.h"
#include "MyPushButton.h"
#include "QueryDetail.h"
#include "TextWidth.h"

#include <QDateTime>
#include <QHBoxLayout>

#include <cstring>

namespace {

// A type outside the three listed cases gives an empty cell text.
QString recordTypeText(int type)
{
    switch (type) {
    case KPX_RECORD_FACE: return QueryTable::tr("Face Ident");
    case KPX_RECORD_FACE_NO_RIGHT: return QueryTable::tr("Face Ident(no permission)");
    case KPX_RECORD_STRANGER: return QueryTable::tr("Stranger");
    default: return QString();
    }
}

} // namespace

QueryTable::QueryTable(QWidget *parent)
    : QTableWidget(parent)
{
    GateTableLook::apply(this, {tr("Index"), tr("Detect Time"), tr("Device"), tr("Event Type"), tr("Name"),
                                tr("ICNumber"), QString()});
}

QueryTable::~QueryTable() = default;

void QueryTable::clearRows()
{
    // The headers stay; the buttons go with their rows.
    setRowCount(0);
}

void QueryTable::addRecord(int deviceId, int index, const KpxRecordInfo *record)
{
    if (!record)
        return;
    const int row = rowCount();
    insertRow(row);
    DeviceDBInfo dev;
    CDevManager *devices = CDevManager::existing();
    // Positions count from 0 and the column from 1, so position 0 shows as 1.
    setItem(row, 0, new QTableWidgetItem(QString::number(index + 1)));
    // The integer division drops the milliseconds: 1700000000999 becomes second 1700000000.
    setItem(row, 1, new QTableWidgetItem(QDateTime::fromSecsSinceEpoch(record->timeMs / 1000)
                                             .toString(QStringLiteral("yyyy-MM-dd hh:mm:ss"))));
    setItem(row, 2, new QTableWidgetItem(devices && devices->GetDevice(deviceId, &dev) ? dev.name : QString()));
    setItem(row, 3, new QTableWidgetItem(recordTypeText(record->recordType)));

    KpxPersonInfo person;
    std::memset(&person, 0, sizeof person);
    CGateGuardManager *gates = CGateGuardManager::instance();
    // Without an answer, columns 4 and 5 get no item, which is why the alignment loop below tests
    // for null.
    if (gates && gates->QueryPerson(deviceId, record->personId, &person)) {
        setItem(row, 4, new QTableWidgetItem(QString::fromUtf8(person.name, int(qstrnlen(person.name, 128)))));
        setItem(row, 5, new QTableWidgetItem(QString::fromUtf8(person.icNumber, int(qstrnlen(person.icNumber, 128)))));
    }

    auto *detail = new MyPushButton(tr("Detail"));
    TextWidth::fixSize(detail, 70, 23);
    detail->setRecordInfo(deviceId, record);
    connect(detail, &QPushButton::clicked, this, &QueryTable::slotDetailClicked);
    // A cell widget is stretched to its cell, so the fixed-size button sits centred in a plain
    // holder.
    auto *cell = new QWidget;
    auto *layout = new QHBoxLayout(cell);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(detail, 0, Qt::AlignCenter);
    setCellWidget(row, 6, cell);

    for (int c = 0; c < 6; ++c) {
        if (QTableWidgetItem *it = item(row, c))
            it->setTextAlignment(Qt::AlignCenter);
    }
}

void QueryTable::slotDetailClicked(bool)
{
    // sender() is set only while a signal is being delivered; a direct call of this slot finds no
    // button and returns.
    const auto *button = qobject_cast<const MyPushButton *>(sender());
    // A copy: the rows may be rebuilt while the dialog runs.
    int deviceId = 0;
    KpxRecordInfo record;
    if (!button || !button->getRecordInfo(&deviceId, &record))
        return;
    QueryDetail dialog(this);
    dialog.setRecord(deviceId, &record);
    dialog.exec();
}

void QueryTable::resizeEvent(QResizeEvent *event)
{
    QTableWidget::resizeEvent(event);
    GateTableLook::setColumnWidths(this, {3, 2, 2, 2, 3, 2}, 14);
}
