/*
 * Shows person records as rows that hold the person id both as their key and in their buttons, and
 * passes a click on Delete or Modify on as a signal with that id. showPersons takes a whole page:
 * it merges repeated ids, refills the rows already there and leaves the rest to addPersonRow. Both
 * write through fillTexts, which needs the cells of the row to exist.
 */
#include "PersonInfoTable.h"

#include "CheckBox.h"
#include "ColumnWidths.h"
#include "FaceText.h"
#include "KORNET_FACE_PERSON.h"
#include "PersonOperateButton.h"
#include "OperateButton.h"
#include "TableCells.h"
#include "UserRights.h"

#include <QHash>
#include <QVector>

PersonInfoTable::PersonInfoTable(QWidget *parent)
    : KeyedTickTable({tr("Index"), tr("Name"), tr("Sex"), tr("Age"), tr("ID Type"), tr("ID Number"),
                      tr("Image Cnt"), tr("Operate")},
                     parent)
{
}

PersonInfoTable::~PersonInfoTable() = default;

// A null person is ignored. insertKeyedRow supplies the cell in column 0; those in columns 1 to 6
// have to be created before fillTexts and the alignment loop use them.
void PersonInfoTable::addPersonRow(const KORNET_FACE_PERSON *person)
{
    if (!person)
        return;
    const QString id = FaceText::id(person->szPersonId);
    const int row = insertKeyedRow(id, Qt::Unchecked);
    for (int column = 1; column <= 6; ++column)
        setItem(row, column, new QTableWidgetItem);
    fillTexts(row, *person);
    auto *buttons = new PersonOperateButton(id, this);
    buttons->hideConfigButton();
    setCellWidget(row, 7, buttons);
    connect(buttons, &PersonOperateButton::deleteClicked, this, &PersonInfoTable::slotBtnClickedDelete);
    connect(buttons, &PersonOperateButton::modifyClicked, this, &PersonInfoTable::slotBtnClickedModify);
    UserRights::enableWith(buttons->deleteButton(), UserRights::kResources);
    UserRights::enableWith(buttons->modifyButton(), UserRights::kResources);
    for (int column = 0; column <= 6; ++column)
        item(row, column)->setTextAlignment(Qt::AlignCenter);
    renumberRows();
}

void PersonInfoTable::fillTexts(int row, const KORNET_FACE_PERSON &person)
{
    const QString texts[] = {FaceText::gbk(person.szName), FaceText::sexText(person.nSex),
                             QString::number(person.nAge), FaceText::gbk(person.szIdType),
                             FaceText::gbk(person.szIdNumber), QString::number(person.nFaceCount)};
    for (int column = 1; column <= 6; ++column)
        item(row, column)->setText(texts[column - 1]);
}

void PersonInfoTable::showPersons(const KORNET_FACE_PERSON *persons, int count)
{
    count = persons ? qMax(0, count) : 0;
    // A person id repeated in the records is one row, at its first place
    // with its last record, as adding it row by row gives; whether rows are
    // reused from the page before must not change that.
    QVector<const KORNET_FACE_PERSON *> shown;
    QHash<QString, int> rowOfId;
    for (int i = 0; i < count; ++i) {
        const QString id = FaceText::id(persons[i].szPersonId);
        const auto seen = rowOfId.constFind(id);
        // For records A, B, A the third finds A at place 0 and replaces the pointer there, giving
        // the last A followed by B.
        if (seen != rowOfId.constEnd()) {
            shown[*seen] = &persons[i];
            continue;
        }
        rowOfId.insert(id, shown.size());
        shown.append(&persons[i]);
    }
    while (rowCount() > shown.size())
        removeRow(rowCount() - 1);
    // Going from 20 rows to 5 removes 15 and refills 5; going from 5 to 20 refills 5 and adds 15.
    const int kept = rowCount();
    for (int row = 0; row < kept; ++row) {
        const QString id = FaceText::id(shown[row]->szPersonId);
        // Old rows get their new ids before rows are added. With old rows A, B and new persons C,
        // D, A, adding A would otherwise match the stale key in row 0 and replace that row.
        item(row, 0)->setData(Qt::UserRole, id);
        if (CheckBox *box = TableCells::checkBoxAt(this, row))
            box->setCheckState(Qt::Unchecked);
        // A click reports the key held by the buttons, so a stale one would act on the person
        // shown here before.
        if (auto *buttons = qobject_cast<PersonOperateButton *>(cellWidget(row, 7)))
            buttons->setKey(id);
        fillTexts(row, *shown[row]);
    }
    for (int row = kept; row < shown.size(); ++row)
        addPersonRow(shown[row]);
    clearSelection();
    slotItemChecked(0, false);
}

void PersonInfoTable::slotBtnClickedDelete(QString id) { emit signalDeletePerson(id); }
void PersonInfoTable::slotBtnClickedModify(QString id) { emit signalModifyPerson(id); }

void PersonInfoTable::resizeEvent(QResizeEvent *event)
{
    KeyedTickTable::resizeEvent(event);
    // The factors add up to 12: at a width of 1200, u is 100, the ID number and the buttons get
    // 300 each and the other columns 100.
    const int u = width() / 12;
    ColumnWidths::apply(this, {u, u, u, u, u, 3 * u, u, 3 * u});
}
