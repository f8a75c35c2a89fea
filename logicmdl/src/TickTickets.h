#pragma once

#include <QWaitCondition>
#include <QtGlobal>

class QMutex;

// Lets a test wait until a report tick has taken up what it queued and
// delivered what that produced. It has no lock of its own: its owner guards
// it with the mutex it hands to wait.
class TickTickets
{
public:
    // A new request; its ticket is what wait waits for.
    quint64 queue() { return ++m_queued; }
    // A tick begins and takes up every request so far; returns its ticket.
    quint64 take()
    {
        m_taken = m_queued;
        return m_taken;
    }
    quint64 taken() const { return m_taken; }
    // The tick of that ticket has delivered.
    void done(quint64 ticket);
    // Waits at most waitMs with mutex held on entry; true once the ticket is done.
    bool wait(QMutex *mutex, quint64 ticket, int waitMs);
    // Nothing is outstanding any more; waiters return.
    void reset();

private:
    QWaitCondition m_ticked;
    quint64 m_queued = 0;
    quint64 m_taken = 0;
    quint64 m_done = 0;
};
