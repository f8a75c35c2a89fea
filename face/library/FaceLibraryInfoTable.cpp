/*
 * Turns library records into table rows and passes on the clicks of each row's buttons.
 * addLibraryRow fills the cells, adds a button cell that knows the library id, and connects it to
 * slots that re-emit the click as a signal with the same id. The table itself never acts on a
 * library; the receiver of those signals does.
 */
#include "FaceLibraryInfoTable.h"

#include "ColumnWidths.h"
#include "FaceLibraryOperateButton.h"
#include "FaceText.h"
#include "KORNET_FACE_LIBRARY.h"
#include "OperateButton.h"
#include "UserRights.h"

FaceLibraryInfoTable::FaceLibraryInfoTable(QWidget *parent)
    : KeyedTickTable({tr("Index"), tr("Face Library"), tr("Person Total"), tr("Threshold"), tr("Remark"),
                      tr("Operate")},
                     parent)
{
}

FaceLibraryInfoTable::~FaceLibraryInfoTable() = default;

void FaceLibraryInfoTable::addLibraryRow(const KORNET_FACE_LIBRARY &record)
{
    const QString id = FaceText::id(record.szLibId);
    // The present tick is read before the row is inserted, so that replacing a row can carry it
    // over.
    const int row = insertKeyedRow(id, tickOf(id));
    setItem(row, 1, new QTableWidgetItem(FaceText::gbk(record.szLibName)));
    setItem(row, 2, new QTableWidgetItem(QString::number(record.nPersonNum)));
    setItem(row, 3, new QTableWidgetItem(QString::number(record.nThreshold)));
    setItem(row, 4, new QTableWidgetItem(FaceText::gbk(record.szRemark)));
    // The names used below to fetch buttons must match the object names set in
    // FaceLibraryOperateButton.
    auto *buttons = new FaceLibraryOperateButton(id, this);
    setCellWidget(row, 5, buttons);
    connect(buttons, &FaceLibraryOperateButton::deleteClicked, this, &FaceLibraryInfoTable::slotBtnClickedDelete);
    connect(buttons, &FaceLibraryOperateButton::modifyClicked, this, &FaceLibraryInfoTable::slotBtnClickedModify);
    connect(buttons, &FaceLibraryOperateButton::importClicked, this, &FaceLibraryInfoTable::slotBtnClickedImport);
    connect(buttons, &FaceLibraryOperateButton::exportClicked, this, &FaceLibraryInfoTable::slotBtnClickedExport);
    // Export only reads the library; the others change it.
    for (const char *name : {"delete", "modify", "import"})
        UserRights::enableWith(buttons->button(QLatin1String(name)), UserRights::kResources);
    // Column 0 gets no item here, so insertKeyedRow has to have supplied one. Column 5 holds a
    // widget instead of an item, hence the stop at 4.
    for (int column = 0; column <= 4; ++column)
        item(row, column)->setTextAlignment(Qt::AlignCenter);
    renumberRows();
}

void FaceLibraryInfoTable::slotBtnClickedDelete(QString str) { emit signalDeleteLib(str); }
void FaceLibraryInfoTable::slotBtnClickedModify(QString str) { emit signalModifyLib(str); }
void FaceLibraryInfoTable::slotBtnClickedImport(QString str) { emit signalImportLib(str); }
void FaceLibraryInfoTable::slotBtnClickedExport(QString str) { emit signalExportLib(str); }

void FaceLibraryInfoTable::resizeEvent(QResizeEvent *event)
{
    KeyedTickTable::resizeEvent(event);
    const int a = width() / 10;
    // The shares add up to ten tenths. At a width of 805, a is 80 and the columns take 800 pixels,
    // leaving 5 over from the integer division.
    ColumnWidths::apply(this, {a, a, a, a, 2 * a, 4 * a});
}
