#pragma once

#include <QList>

class QTableWidget;

// The look the pass-record tables share: font, 35-pixel rows, whole-row
// selection without editing or grid, alternating colours, a check-box header
// and the thin scroll bar.
namespace GateTableLook {

void apply(QTableWidget *table, const QStringList &headers);
// Column 0 gets 80 pixels; column i > 0 gets parts[i - 1] / divisor of the
// rest of the table's width.
void setColumnWidths(QTableWidget *table, const QList<int> &parts, int divisor);

} // namespace GateTableLook
