/*
 * Makes centred items and treats the widgets in column 0 as check boxes, both for ticking all rows
 * and for summing them up.
 */
#include "TableCells.h"

#include "CheckBox.h"

#include <QTableWidget>

QTableWidgetItem *TableCells::centred(const QString &text)
{
    auto *item = new QTableWidgetItem(text);
    item->setTextAlignment(Qt::AlignCenter);
    return item;
}

CheckBox *TableCells::checkBoxAt(const QTableWidget *table, int row)
{
    // Gives null for an empty cell or another kind of widget, which the loops below skip.
    return qobject_cast<CheckBox *>(table->cellWidget(row, 0));
}

void TableCells::setAllChecked(QTableWidget *table, Qt::CheckState state)
{
    for (int r = 0; r < table->rowCount(); ++r) {
        if (CheckBox *box = checkBoxAt(table, r))
            box->setCheckState(state);
    }
}

Qt::CheckState TableCells::headerState(const QTableWidget *table)
{
    int ticked = 0;
    int boxes = 0;
    for (int r = 0; r < table->rowCount(); ++r) {
        if (const CheckBox *box = checkBoxAt(table, r)) {
            ++boxes;
            if (box->checkState() == Qt::Checked)
                ++ticked;
        }
    }
    // Tested first because a table without boxes has 0 == 0 and would otherwise count as fully
    // checked.
    if (ticked == 0)
        return Qt::Unchecked;
    return ticked == boxes ? Qt::Checked : Qt::PartiallyChecked;
}
