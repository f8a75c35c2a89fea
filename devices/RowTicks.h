#pragma once

#include <Qt>
#include <QVector>

// The ticks of a table's rows, kept in step with its rows, and how many are
// ticked, so that the header box's state costs nothing to find.
class RowTicks
{
public:
    // rows rows, none ticked.
    void reset(int rows);
    // An unticked row at row; the rows from there move down.
    void insert(int row);
    void remove(int row);
    // Row r takes the tick of row placed[r].
    void reorder(const QVector<int> &placed);

    Qt::CheckState state(int row) const;
    // False when the row has that state already, or there is no such row.
    bool set(int row, Qt::CheckState state);
    void setAll(Qt::CheckState state);
    // Unchecked when no row is ticked (or there are none), checked when all
    // are, partly checked otherwise.
    Qt::CheckState overall() const;

private:
    QVector<Qt::CheckState> m_states;
    int m_ticked = 0;
};
