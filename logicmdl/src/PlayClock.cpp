#include "PlayClock.h"

#include <QDeadlineTimer>
#include <QMutex>
#include <QWaitCondition>

namespace {

struct State
{
    QMutex mutex;
    QWaitCondition ticked;
    bool frozen = false;
    double pending = 0;
    quint64 queuedTicket = 0;   // the last advance() asked for
    quint64 takenTicket = 0;    // the last a tick took up
    quint64 doneTicket = 0;     // the last a finished tick delivered
};

State &state()
{
    static State s;
    return s;
}

} // namespace

PlayClock::Tick::Tick(double realSeconds)
{
    State &s = state();
    QMutexLocker lock(&s.mutex);
    m_seconds = (s.frozen ? 0 : realSeconds) + s.pending;
    s.pending = 0;
    s.takenTicket = s.queuedTicket;
    m_ticket = s.takenTicket;
}

PlayClock::Tick::~Tick()
{
    State &s = state();
    QMutexLocker lock(&s.mutex);
    s.doneTicket = qMax(s.doneTicket, m_ticket);
    s.ticked.wakeAll();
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
    const quint64 ticket = ++s.queuedTicket;
    if (waitMs <= 0)
        return true;
    QDeadlineTimer deadline(waitMs);
    while (s.doneTicket < ticket) {
        if (!s.ticked.wait(&s.mutex, deadline))
            return s.doneTicket >= ticket;
    }
    return true;
}

void PlayClock::reset()
{
    State &s = state();
    QMutexLocker lock(&s.mutex);
    s.frozen = false;
    s.pending = 0;
    s.doneTicket = s.takenTicket = s.queuedTicket;
    s.ticked.wakeAll();
}
