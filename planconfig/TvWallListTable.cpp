/*
 * Fills the target table with a name and a dwell time per row, and reads ids and times back as
 * numbers from the user role instead of parsing the displayed text.
 */
#include "TvWallListTable.h"

#include "ZMessageBox.h"

TvWallListTable::TvWallListTable(QWidget *parent)
    : TargetListTable({tr("TvName"), tr("TimeElaspe"), tr("Operator")}, {150, 150, 130}, parent)
{
}

void TvWallListTable::addTvWall(const QString &name, int seconds, int id)
{
    if (hasId(id)) {
        ZMessageBox::showMessage(tr("existed!"), ZMessageBox::Ok);
        return;
    }
    auto *nameCell = new QTableWidgetItem(name);
    nameCell->setData(Qt::UserRole, id);
    auto *timeCell = new QTableWidgetItem(QString::number(seconds));
    timeCell->setData(Qt::UserRole, seconds);
    appendRow({nameCell, timeCell}, id);
}

void TvWallListTable::idsAndTimes(QList<int> &ids, QList<int> &seconds) const
{
    // Appends without clearing the lists; each row adds one entry to both, so equal positions
    // belong together.
    for (int row = 0; row < rowCount(); ++row) {
        ids.append(idAt(row));
        const QTableWidgetItem *cell = item(row, 1);
        seconds.append(cell ? cell->data(Qt::UserRole).toInt() : 0);
    }
}
