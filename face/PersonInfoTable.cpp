/*
 * Fills rows from person records and passes the row buttons' clicks on with the person id. The
 * base class supplies the row for an id; this class adds its texts, its button widget and the
 * column widths.
 */
#include "PersonInfoTable.h"

#include "FaceText.h"
#include "KORNET_FACE_PERSON.h"
#include "PersonOperateButton.h"

PersonInfoTable::PersonInfoTable(QWidget *parent)
    : FaceKeyedTable({tr("Index"), tr("Name"), tr("Sex"), tr("Age"), tr("ID Type"), tr("ID Number"),
                      tr("Image Cnt"), tr("Operate")},
                     parent)
{
}

PersonInfoTable::~PersonInfoTable() = default;

void PersonInfoTable::addPersonRow(const KORNET_FACE_PERSON *person)
{
    if (!person)
        return;
    const QString id = FaceText::id(person->szPersonId);
    const int row = insertKeyedRow(id, Qt::Unchecked);
    const QString texts[] = {FaceText::gbk(person->szName), FaceText::sexText(person->nSex),
                             QString::number(person->nAge), FaceText::gbk(person->szIdType),
                             FaceText::gbk(person->szIdNumber), QString::number(person->nFaceCount)};
    for (int column = 1; column <= 6; ++column)
        setItem(row, column, new QTableWidgetItem(texts[column - 1]));
    auto *buttons = new PersonOperateButton(id, this);
    buttons->hideConfigButton();
    setCellWidget(row, 7, buttons);
    connect(buttons, &PersonOperateButton::deleteClicked, this, &PersonInfoTable::slotBtnClickedDelete);
    connect(buttons, &PersonOperateButton::modifyClicked, this, &PersonInfoTable::slotBtnClickedModify);
    // Starts at column 0, so insertKeyedRow() must already have put an item there; a missing one
    // would be a null dereference.
    for (int column = 0; column <= 6; ++column)
        item(row, column)->setTextAlignment(Qt::AlignCenter);
    renumberRows();
}

void PersonInfoTable::slotBtnClickedDelete(QString id) { emit signalDeletePerson(id); }
void PersonInfoTable::slotBtnClickedModify(QString id) { emit signalModifyPerson(id); }

void PersonInfoTable::resizeEvent(QResizeEvent *event)
{
    FaceKeyedTable::resizeEvent(event);
    // Six columns of one unit and two of three make twelve. A width of 1000 gives u = 83, so the
    // columns take 996 pixels and 4 are left over.
    const int u = width() / 12;
    for (int column : {0, 1, 2, 3, 4, 6})
        setColumnWidth(column, u);
    setColumnWidth(5, 3 * u);
    setColumnWidth(7, 3 * u);
}
