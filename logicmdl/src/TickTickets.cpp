/*
 * Waiters sleep until the highest finished ticket reaches theirs, with the owner's mutex guarding
 * the counters.
 */
#include "TickTickets.h"

#include <QDeadlineTimer>
#include <QMutex>

void TickTickets::done(quint64 ticket)
{
    m_done = qMax(m_done, ticket);
    m_ticked.wakeAll();
}

bool TickTickets::wait(QMutex *mutex, quint64 ticket, int waitMs)
{
    // One deadline spans all wakes, so early ones cannot stretch waitMs.
    QDeadlineTimer deadline(waitMs);
    while (m_done < ticket) {
        if (!m_ticked.wait(mutex, deadline))
            return m_done >= ticket;
    }
    return true;
}

void TickTickets::reset()
{
    m_done = m_taken = m_queued;
    m_ticked.wakeAll();
}
