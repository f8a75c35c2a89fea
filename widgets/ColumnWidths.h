#pragma once

#include <QVector>

class QTableView;

// Column widths a table shares out of its room, none narrower than its header
// text: a column whose text needs more than it is given grows to the text's
// width, and the other columns give the difference back as far as their own
// texts allow (the table scrolls for what is left).
class ColumnWidths
{
public:
    // widths[c] is column c's width; a negative one leaves that column alone.
    // The columns listed in wholeCells are also no narrower than the texts
    // of their cells in view.
    static void apply(QTableView *table, QVector<int> widths, const QVector<int> &wholeCells = {});
    // The width column c's header text needs.
    static int least(QTableView *table, int column);
    // The share-out itself: each column at least its floor, what the raised
    // columns took given back by the others in proportion to what they have
    // above their floors, as far as that goes. A negative width stays as it
    // is; floors is as long as widths.
    static QVector<int> shareOut(QVector<int> widths, const QVector<int> &floors);
};
