/*
 * Fills a two-column target table in which addSlave() accepts an id once and slaveIds() reads the
 * ids back in row order.
 */
#include "SlaveListTable.h"

#include "ZMessageBox.h"

SlaveListTable::SlaveListTable(QWidget *parent)
    : TargetListTable({tr("SlaveName"), tr("Operator")}, {170, 170}, parent)
{
    setFixedSize(340, 158);
}

void SlaveListTable::addSlave(const QString &name, int id)
{
    if (hasId(id)) {
        ZMessageBox::showMessage(tr("existed!"), ZMessageBox::Ok);
        return;
    }
    auto *cell = new QTableWidgetItem(name);
    cell->setData(Qt::UserRole, id);
    appendRow({cell}, id);
}

void SlaveListTable::slaveIds(QList<int> &out) const
{
    // Appends to the list without clearing it, so the caller passes an empty one.
    for (int row = 0; row < rowCount(); ++row)
        out.append(idAt(row));
}
