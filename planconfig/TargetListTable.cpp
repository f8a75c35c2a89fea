/*
 * Keeps a list of targets whose rows are found by id rather than by position. A subclass builds
 * the cells and passes them to appendRow, which adds the delete button; its signal leads back to
 * removeListRowById.
 */
#include "TargetListTable.h"

#include "OperatorGroupButton.h"
#include "PlanTables.h"

#include <QHeaderView>

TargetListTable::TargetListTable(const QStringList &headers, const QList<int> &widths, QWidget *parent)
    : QTableWidget(parent)
{
    setColumnCount(headers.size());
    setHorizontalHeaderLabels(headers);
    PlanTables::setUpTable(this);
    setAlternatingRowColors(false);
    setFrameShape(QFrame::NoFrame);
    setStyleSheet(PlanTables::tableStyle(true));
    for (int c = 0; c < widths.size() && c < headers.size(); ++c)
        setColumnWidth(c, widths.at(c));
}

bool TargetListTable::hasId(int id) const
{
    for (int row = 0; row < rowCount(); ++row) {
        if (idAt(row) == id)
            return true;
    }
    return false;
}

int TargetListTable::idAt(int row) const
{
    // A row without a cell in column 0 reports 0, just like a cell that holds no id.
    const QTableWidgetItem *cell = item(row, 0);
    return cell ? cell->data(Qt::UserRole).toInt() : 0;
}

void TargetListTable::removeListRowById(int id)
{
    // Goes from the bottom up because removeRow moves the later rows up: going down, deleting row
    // 1 would put row 2 in its place and skip it.
    for (int row = rowCount() - 1; row >= 0; --row) {
        if (idAt(row) == id)
            removeRow(row);
    }
}

void TargetListTable::appendRow(const QList<QTableWidgetItem *> &cells, int id)
{
    const int row = rowCount();
    insertRow(row);
    for (int c = 0; c < cells.size(); ++c) {
        cells.at(c)->setTextAlignment(Qt::AlignCenter);
        setItem(row, c, cells.at(c));
    }
    OperatorGroupButton *button = PlanTables::deleteButton(id, this);
    connect(button, &OperatorGroupButton::deleteClicked, this, &TargetListTable::removeListRowById);
    setCellWidget(row, columnCount() - 1, button);
}
