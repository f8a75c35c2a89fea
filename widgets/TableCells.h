#pragma once

#include <Qt>

class CheckBox;
class QString;
class QTableWidget;
class QTableWidgetItem;

// Cells shared by the device tables: centred texts and numbers, and the
// check-box column 0 with the state its header box shows.
class TableCells
{
public:
    static QTableWidgetItem *centred(const QString &text);
    // A number that sorts as a number.
    static QTableWidgetItem *centredNumber(int value);
    static CheckBox *checkBoxAt(const QTableWidget *table, int row);
    static void setAllChecked(QTableWidget *table, Qt::CheckState state);
    // Unchecked when no row is ticked (or there are none), checked when all
    // are, partly checked otherwise; rows without a box do not count.
    static Qt::CheckState headerState(const QTableWidget *table);

    // Tables whose column-0 tick box is drawn by DeviceRowDelegate: the tick
    // and the number of a row (its column-0 item's roles), and the header's
    // state over every row.
    static Qt::CheckState drawnCheckState(const QTableWidget *table, int row);
    static void setDrawnCheckState(QTableWidget *table, int row, Qt::CheckState state);
    static int drawnNumber(const QTableWidget *table, int row, int none);
    static Qt::CheckState drawnHeaderState(const QTableWidget *table);
};
