/*
 * Computes page ranges from a total and a page size, which the constructor forces to at least 0
 * and 1 so that no division by zero occurs.
 */
#include "Paging.h"

#include <QtGlobal>

Paging::Paging(int total, int perPage)
    : m_total(qMax(0, total))
    , m_perPage(qMax(1, perPage))
{
}

int Paging::pageCount() const
{
    // Rounds up: 100 items at 16 give 6 full pages and a seventh with 4.
    return m_total / m_perPage + (m_total % m_perPage ? 1 : 0);
}

int Paging::clamp(int page) const
{
    return qBound(1, page, qMax(1, pageCount()));
}

int Paging::first(int page) const
{
    // Without items, first() and end() are both 0, an empty range.
    return qMin(m_total, (clamp(page) - 1) * m_perPage);
}

int Paging::end(int page) const
{
    return qMin(m_total, clamp(page) * m_perPage);
}
