#include "TableCells.h"

#include "CheckBox.h"
#include "DeviceRowDelegate.h"

#include <QTableWidget>

QTableWidgetItem *TableCells::centred(const QString &text)
{
    auto *item = new QTableWidgetItem(text);
    item->setTextAlignment(Qt::AlignCenter);
    return item;
}

QTableWidgetItem *TableCells::centredNumber(int value)
{
    auto *item = new QTableWidgetItem;
    item->setData(Qt::DisplayRole, value);
    item->setTextAlignment(Qt::AlignCenter);
    return item;
}

CheckBox *TableCells::checkBoxAt(const QTableWidget *table, int row)
{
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
    if (ticked == 0)
        return Qt::Unchecked;
    return ticked == boxes ? Qt::Checked : Qt::PartiallyChecked;
}

Qt::CheckState TableCells::drawnCheckState(const QTableWidget *table, int row)
{
    const QTableWidgetItem *index = table->item(row, 0);
    return index ? Qt::CheckState(index->data(DeviceRowDelegate::CheckRole).toInt()) : Qt::Unchecked;
}

void TableCells::setDrawnCheckState(QTableWidget *table, int row, Qt::CheckState state)
{
    if (QTableWidgetItem *index = table->item(row, 0))
        index->setData(DeviceRowDelegate::CheckRole, int(state));
}

int TableCells::drawnNumber(const QTableWidget *table, int row, int none)
{
    const QTableWidgetItem *index = table->item(row, 0);
    return index ? index->data(DeviceRowDelegate::NumberRole).toInt() : none;
}

// Unchecked when no row is ticked (or there are none), checked when all are,
// partly checked otherwise.
Qt::CheckState TableCells::drawnHeaderState(const QTableWidget *table)
{
    int ticked = 0;
    for (int r = 0; r < table->rowCount(); ++r) {
        if (drawnCheckState(table, r) == Qt::Checked)
            ++ticked;
    }
    if (ticked == 0)
        return Qt::Unchecked;
    return ticked == table->rowCount() ? Qt::Checked : Qt::PartiallyChecked;
}
