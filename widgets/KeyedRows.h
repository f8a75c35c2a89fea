#pragma once

#include <QStringList>

class QTableWidget;
class ZHeaderView;

// Tables whose rows carry a key (a library or person id) in the user data of
// their column-0 item, beside a tick box (CheckBox) in that cell.
namespace KeyedRows {

QString keyOf(const QTableWidget *table, int row);
// The first row with that key, -1 when none.
int rowOf(const QTableWidget *table, const QString &key);
// Every row goes and the header box is unticked.
void clear(QTableWidget *table, ZHeaderView *header);
// Keys of the ticked rows, in row order, appended.
void checkedKeys(const QTableWidget *table, QStringList *out);
// The tick boxes show 1..n.
void renumber(QTableWidget *table);

} // namespace KeyedRows
