/*
 * Builds the rows of the person table and passes the clicks on their buttons to the page. The
 * person id, read as text, is the key of the row and of its button group. A click goes from
 * PersonOperateButton through a slot here and out as one of the table's own signals, so the page
 * connects to the table once and not to each row.
 */
#include "GatePersonTable.h"

#include "CGateGuardManager.h"
#include "ColumnWidths.h"
#include "FerolaSDK.h"
#include "GateText.h"
#include "OperateButton.h"
#include "PersonOperateButton.h"
#include "TableCells.h"
#include "UserRights.h"

GatePersonTable::GatePersonTable(QWidget *parent)
    : KeyedTickTable({tr("Index"), tr("Name"), tr("IC Number"), tr("Image Cnt"), tr("Operate")}, parent)
{
}

GatePersonTable::~GatePersonTable() = default;

void GatePersonTable::addPersonRow(int deviceId, int position, const KpxPersonInfo *person)
{
    if (!person)
        return;
    const QString key = GateText::read(person->personId);
    const int row = insertKeyedRow(key, Qt::Unchecked, position + 1);
    item(row, 0)->setTextAlignment(Qt::AlignCenter);

    setItem(row, 1, TableCells::centred(GateText::read(person->name)));
    setItem(row, 2, TableCells::centred(GateText::read(person->icNumber)));

    // Each row makes its own QueryFaces call, so filling a page costs one call per person. Without
    // a manager or after a failed call the cell shows 0.
    int faces = 0;
    if (CGateGuardManager *gates = CGateGuardManager::instance()) {
        KpxFaceInfo found[kFaceCapacity];
        if (!gates->QueryFaces(deviceId, person->personId, found, kFaceCapacity, &faces))
            faces = 0;
    }
    // Holds the reported count within 0 to 4, so a reported 7 would show as 4.
    setItem(row, 3, TableCells::centred(QString::number(qBound(0, faces, kFaceCapacity))));

    auto *buttons = new PersonOperateButton(key, this);
    connect(buttons, &PersonOperateButton::deleteClicked, this, &GatePersonTable::slotBtnClickedDelete);
    connect(buttons, &PersonOperateButton::modifyClicked, this, &GatePersonTable::slotBtnClickedModify);
    connect(buttons, &PersonOperateButton::configClicked, this, &GatePersonTable::slotBtnClickedConfig);
    for (OperateButton *button : {buttons->deleteButton(), buttons->modifyButton(), buttons->configButton()})
        UserRights::enableWith(button, UserRights::kResources);
    // The table takes ownership of the widget, and setting a new one on the same cell deletes the
    // old.
    setCellWidget(row, 4, buttons);
}

void GatePersonTable::slotBtnClickedDelete(QString str)
{
    emit signalDeletePerson(str);
}

void GatePersonTable::slotBtnClickedModify(QString str)
{
    emit signalModifyPerson(str);
}

void GatePersonTable::slotBtnClickedConfig(QString str)
{
    emit signalConfigPerson(str);
}

void GatePersonTable::resizeEvent(QResizeEvent *event)
{
    QTableWidget::resizeEvent(event);
    // The parts add up to ten tenths. Division drops the remainder: a viewport of 1005 gives 100,
    // 200, 200, 100 and 400, leaving 5 pixels unused.
    const int tenth = viewport()->width() / 10;
    ColumnWidths::apply(this, {tenth, 2 * tenth, 2 * tenth, tenth, 4 * tenth});
}
