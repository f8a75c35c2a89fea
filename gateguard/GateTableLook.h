#pragma once

#include <QList>

class QTableWidget;

// The pass-record tables: the list tables' look over the given headers, with
// a check-box header and a pale green selection.
namespace GateTableLook {

void apply(QTableWidget *table, const QStringList &headers);
// Column 0 gets 80 pixels; column i > 0 gets parts[i - 1] / divisor of the
// rest of the table's width.
void setColumnWidths(QTableWidget *table, const QList<int> &parts, int divisor);

} // namespace GateTableLook
