/*
 * Supplies the current time in seconds from the system clock, or from a replacement function
 * guarded by a mutex.
 */
#include "CoreClock.h"

#include <QDateTime>
#include <QMutex>

namespace {
QMutex s_mutex;
std::function<qint64()> s_override;
}

qint64 CoreClock::nowSecs()
{
    {
        QMutexLocker locker(&s_mutex);
        // The replacement runs under the non-recursive mutex, so calling CoreClock from it would
        // deadlock.
        if (s_override)
            return s_override();
    }
    return QDateTime::currentSecsSinceEpoch();
}

void CoreClock::setOverride(std::function<qint64()> clock)
{
    QMutexLocker locker(&s_mutex);
    s_override = std::move(clock);
}

void CoreClock::clearOverride()
{
    setOverride({});
}
