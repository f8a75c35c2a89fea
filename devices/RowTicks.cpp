/*
 * Holds one check state per row beside a running count of the checked ones. The methods that can
 * change the count adjust it together with the states, so overall() compares two numbers instead
 * of scanning the rows.
 */
#include "RowTicks.h"

void RowTicks::reset(int rows)
{
    m_states.fill(Qt::Unchecked, qMax(rows, 0));
    m_ticked = 0;
}

void RowTicks::insert(int row)
{
    m_states.insert(qBound(0, row, m_states.size()), Qt::Unchecked);
}

void RowTicks::remove(int row)
{
    if (row < 0 || row >= m_states.size())
        return;
    if (m_states.at(row) == Qt::Checked)
        --m_ticked;
    m_states.remove(row);
}

void RowTicks::reorder(const QVector<int> &placed)
{
    QVector<Qt::CheckState> moved;
    moved.reserve(placed.size());
    // placed must name every row exactly once, because the count is carried over unchanged. With
    // rows (checked, unchecked, unchecked), placed {2, 0, 1} gives (unchecked, checked,
    // unchecked).
    for (int from : placed)
        moved << m_states.at(from);
    m_states = moved;
}

Qt::CheckState RowTicks::state(int row) const
{
    return row >= 0 && row < m_states.size() ? m_states.at(row) : Qt::Unchecked;
}

bool RowTicks::set(int row, Qt::CheckState state)
{
    if (row < 0 || row >= m_states.size() || m_states.at(row) == state)
        return false;
    // Each comparison is 0 or 1: unchecked to checked adds 1, checked to partly checked takes 1
    // off.
    m_ticked += (state == Qt::Checked) - (m_states.at(row) == Qt::Checked);
    m_states[row] = state;
    return true;
}

void RowTicks::setAll(Qt::CheckState state)
{
    m_states.fill(state);
    m_ticked = state == Qt::Checked ? m_states.size() : 0;
}

Qt::CheckState RowTicks::overall() const
{
    if (m_ticked == 0)
        return Qt::Unchecked;
    return m_ticked == m_states.size() ? Qt::Checked : Qt::PartiallyChecked;
}
