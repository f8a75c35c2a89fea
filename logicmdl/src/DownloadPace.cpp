/*
 * Decides how far each download moves in a report tick. step() queues percent and a ticket,
 * beginTick() takes up what is queued, stepFor() is asked per download, and endTick() releases the
 * callers waiting in step(). One mutex guards the shared state.
 */
#include "DownloadPace.h"

#include "TickTickets.h"

#include <QMutex>
#include <QSet>

namespace {

struct State
{
    QMutex mutex;
    bool held = false;
    int pending = 0;            // percent queued for the next tick
    int tickStep = 0;           // what the current tick took up
    TickTickets tickets;
    QSet<QString> silent;
};

// Built when the module is loaded, so it outlives the module's threads at exit.
State g_state;

State &state()
{
    return g_state;
}

QString keyOf(const QString &devId, int channel, qint64 start)
{
    return QStringLiteral("%1|%2|%3").arg(devId, QString::number(channel), QString::number(start));
}

} // namespace

void DownloadPace::beginTick()
{
    State &s = state();
    QMutexLocker lock(&s.mutex);
    // Moved aside, so that a step queued during this tick counts for the next one.
    s.tickStep = s.pending;
    s.pending = 0;
    s.tickets.take();
}

int DownloadPace::stepFor(const QString &devId, int channel, qint64 start, int automaticStep)
{
    State &s = state();
    QMutexLocker lock(&s.mutex);
    if (s.silent.contains(keyOf(devId, channel, start)))
        return -1;
    // Held with 10 and 15 queued, a download moves by 25; not held, with an automatic step of 5,
    // by 30. A sum of 0 gives -1, no report.
    const int by = (s.held ? 0 : automaticStep) + s.tickStep;
    return by > 0 ? by : -1;
}

void DownloadPace::endTick()
{
    State &s = state();
    QMutexLocker lock(&s.mutex);
    s.tickStep = 0;
    s.tickets.done(s.tickets.taken());
}

void DownloadPace::setHeld(bool held)
{
    State &s = state();
    QMutexLocker lock(&s.mutex);
    s.held = held;
}

bool DownloadPace::step(int percent, int waitMs)
{
    State &s = state();
    QMutexLocker lock(&s.mutex);
    s.pending += qMax(0, percent);
    // Drawn under the same lock as the percent, so the tick that takes the percent also takes the
    // ticket.
    const quint64 ticket = s.tickets.queue();
    return waitMs <= 0 || s.tickets.wait(&s.mutex, ticket, waitMs);
}

void DownloadPace::setSilent(const QString &devId, int channel, qint64 start, bool silent)
{
    State &s = state();
    QMutexLocker lock(&s.mutex);
    if (silent)
        s.silent.insert(keyOf(devId, channel, start));
    else
        s.silent.remove(keyOf(devId, channel, start));
}

void DownloadPace::reset()
{
    State &s = state();
    QMutexLocker lock(&s.mutex);
    s.held = false;
    s.pending = 0;
    s.tickStep = 0;
    s.silent.clear();
    s.tickets.reset();
}
