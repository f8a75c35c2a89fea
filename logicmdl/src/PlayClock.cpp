/*
 * Hands out play time from one mutex-guarded state. A Tick takes the real seconds, or none while
 * frozen, adds what advance() queued and holds a ticket until it is destroyed. The media have to
 * be moved while that Tick still lives, because its end is what marks the ticket done.
 */
#include "PlayClock.h"

#include "TickTickets.h"

#include <QMutex>

namespace {

struct State
{
    QMutex mutex;
    bool frozen = false;
    double pending = 0;
    TickTickets tickets;
};

// Built when the module is loaded, so it outlives the module's threads at exit.
State g_state;

State &state()
{
    return g_state;
}

} // namespace

PlayClock::Tick::Tick(double realSeconds)
{
    State &s = state();
    QMutexLocker lock(&s.mutex);
    // With 2.5 queued and 0.1 real seconds, a frozen clock gives 2.5 and a running one 2.6.
    m_seconds = (s.frozen ? 0 : realSeconds) + s.pending;
    s.pending = 0;
    m_ticket = s.tickets.take();
}

PlayClock::Tick::~Tick()
{
    State &s = state();
    QMutexLocker lock(&s.mutex);
    s.tickets.done(m_ticket);
}

void PlayClock::setFrozen(bool frozen)
{
    State &s = state();
    QMutexLocker lock(&s.mutex);
    s.frozen = frozen;
}

bool PlayClock::frozen()
{
    State &s = state();
    QMutexLocker lock(&s.mutex);
    return s.frozen;
}

bool PlayClock::advance(double seconds, int waitMs)
{
    State &s = state();
    QMutexLocker lock(&s.mutex);
    s.pending += qMax(0.0, seconds);
    const quint64 ticket = s.tickets.queue();
    return waitMs <= 0 || s.tickets.wait(&s.mutex, ticket, waitMs);
}

void PlayClock::reset()
{
    State &s = state();
    QMutexLocker lock(&s.mutex);
    s.frozen = false;
    s.pending = 0;
    s.tickets.reset();
}
