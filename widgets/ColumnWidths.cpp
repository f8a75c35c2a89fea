/*
 * Raises table columns that are narrower than their floors and takes the difference from the
 * columns with room to spare, so the total stays the same as far as that room goes. apply() works
 * out a floor for each column it manages, shareOut() does the arithmetic on plain vectors, and
 * apply() then writes the result to the table.
 */
#include "ColumnWidths.h"

#include <QHeaderView>
#include <QTableView>

int ColumnWidths::least(QTableView *table, int column)
{
    QHeaderView *header = table->horizontalHeader();
    // A hidden or unknown column needs no room, so its floor is 0.
    if (column < 0 || column >= header->count() || header->isSectionHidden(column))
        return 0;
    return qMax(0, header->sectionSizeHint(column));
}

QVector<int> ColumnWidths::shareOut(QVector<int> widths, const QVector<int> &floors)
{
    int owed = 0;
    for (int c = 0; c < widths.size(); ++c) {
        if (widths[c] >= 0 && widths[c] < floors[c]) {
            owed += floors[c] - widths[c];
            widths[c] = floors[c];
        }
    }
    // Each column with room to spare gives back in proportion to what it spares.
    while (owed > 0) {
        int spare = 0;
        for (int c = 0; c < widths.size(); ++c)
            spare += widths[c] < 0 ? 0 : qMax(0, widths[c] - floors[c]);
        if (spare <= 0)
            break;
        int given = 0;
        for (int c = 0; c < widths.size() && given < owed; ++c) {
            const int own = widths[c] < 0 ? 0 : widths[c] - floors[c];
            if (own <= 0)
                continue;
            // Widths 50, 100, 200 with floors 80, 60, 100 owe 30: the first round takes 8 and 21,
            // the second the last 1, leaving 80, 91, 179. Giving at least 1 keeps a share rounded
            // down to 0 from looping forever.
            const int give = qMin(qMin(own, owed - given), qMax(1, int(qint64(owed) * own / spare)));
            widths[c] -= give;
            given += give;
        }
        owed -= given;
    }
    return widths;
}

void ColumnWidths::apply(QTableView *table, QVector<int> widths, const QVector<int> &wholeCells)
{
    QVector<int> floors(widths.size(), 0);
    for (int c = 0; c < widths.size(); ++c) {
        if (widths[c] < 0)
            continue;
        floors[c] = least(table, c);
        // Public in the base class: the cells' own width, rows in view.
        if (wholeCells.contains(c))
            floors[c] = qMax(floors[c], static_cast<const QAbstractItemView *>(table)->sizeHintForColumn(c));
    }
    widths = shareOut(widths, floors);
    for (int c = 0; c < widths.size(); ++c) {
        if (widths[c] >= 0)
            table->setColumnWidth(c, widths[c]);
    }
}
