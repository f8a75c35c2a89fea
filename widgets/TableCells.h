#pragma once

#include <Qt>

class CheckBox;
class QString;
class QTableWidget;
class QTableWidgetItem;

// Cells shared by the tables: centred texts, and the
// check-box column 0 with the state its header box shows.
class TableCells
{
public:
    static QTableWidgetItem *centred(const QString &text);
    static CheckBox *checkBoxAt(const QTableWidget *table, int row);
    static void setAllChecked(QTableWidget *table, Qt::CheckState state);
    // Unchecked when no row is ticked (or there are none), checked when all
    // are, partly checked otherwise; rows without a box do not count.
    static Qt::CheckState headerState(const QTableWidget *table);
};
