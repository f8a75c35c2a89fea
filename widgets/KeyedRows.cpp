/*
 * Looks up, collects, clears and renumbers table rows through the key in the column-0 item and the
 * tick box in the same cell. The functions keep no state of their own, so the table's row order
 * decides which of two equal keys is found.
 */
#include "KeyedRows.h"

#include "CheckBox.h"
#include "TableCells.h"
#include "ZHeaderView.h"

#include <QTableWidget>

namespace KeyedRows {

QString keyOf(const QTableWidget *table, int row)
{
    const QTableWidgetItem *item = table->item(row, 0);
    return item ? item->data(Qt::UserRole).toString() : QString();
}

int rowOf(const QTableWidget *table, const QString &key)
{
    for (int r = 0; r < table->rowCount(); ++r) {
        // keyOf gives an empty string for a row without an item, so without the item test a search
        // for an empty key would stop at such a row.
        if (table->item(r, 0) && keyOf(table, r) == key)
            return r;
    }
    return -1;
}

void clear(QTableWidget *table, ZHeaderView *header)
{
    table->clearContents();
    table->setRowCount(0);
    if (header)
        header->setCheckState(Qt::Unchecked, 0);
}

void checkedKeys(const QTableWidget *table, QStringList *out)
{
    if (!out)
        return;
    for (int r = 0; r < table->rowCount(); ++r) {
        const CheckBox *box = TableCells::checkBoxAt(table, r);
        if (box && box->checkState() == Qt::Checked)
            out->append(keyOf(table, r));
    }
}

void renumber(QTableWidget *table)
{
    for (int r = 0; r < table->rowCount(); ++r) {
        // A skipped row still uses up its number: when row 1 of three has no item, the boxes show
        // 1 and 3.
        if (!table->item(r, 0))
            continue;
        if (CheckBox *box = TableCells::checkBoxAt(table, r)) {
            box->setIndex(r + 1);
            box->setText(QString::number(r + 1));
        }
    }
}

} // namespace KeyedRows
