/*
 * Gives the gate tables a common header and look, and shares out their column widths.
 */
#include "GateTableLook.h"

#include "ColumnWidths.h"
#include "TableLook.h"
#include "ZHeaderView.h"

#include <QColor>
#include <QTableWidget>

namespace GateTableLook {

void apply(QTableWidget *table, const QStringList &headers)
{
    // setHorizontalHeaderLabels labels only columns that exist, so the count is set first.
    table->setColumnCount(headers.size());
    auto *header = new ZHeaderView(Qt::Horizontal, table);
    TableLook::apply(table, header, QColor(0xe1, 0xff, 0xe1));
    table->setHorizontalHeaderLabels(headers);
}

void setColumnWidths(QTableWidget *table, const QList<int> &parts, int divisor)
{
    // The first column has a fixed 80 pixels. A width of 1080 with parts 1, 2, 2 and divisor 5
    // gives 80, 200, 400, 400.
    const int rest = table->width() - 80;
    QVector<int> widths{80};
    for (int part : parts)
        widths << part * rest / divisor;
    ColumnWidths::apply(table, widths);
}

} // namespace GateTableLook
