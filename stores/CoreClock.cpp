/*
 * Serves wall-clock and monotonic time, each from the system unless an override function is set.
 * One mutex guards both overrides, and setting an empty function brings the system clock back.
 */
#include "CoreClock.h"

#include <QDateTime>
#include <QMutex>

#include <chrono>

namespace {
QMutex s_mutex;
std::function<qint64()> s_override;
std::function<qint64()> s_monotonicOverride;
}

qint64 CoreClock::nowSecs()
{
    {
        // The override runs with the mutex held, so it must not call a CoreClock function that
        // locks it again.
        QMutexLocker locker(&s_mutex);
        if (s_override)
            return s_override();
    }
    return QDateTime::currentSecsSinceEpoch();
}

int CoreClock::todayOfWeek()
{
    struct Cached
    {
        // An empty span, so that a thread's first call computes the day.
        qint64 from = 1;
        qint64 to = 0;
        int day = 1;
    };
    thread_local Cached cached;
    const qint64 now = nowSecs();
    if (now < cached.from || now >= cached.to) {
        const QDate today = QDateTime::fromSecsSinceEpoch(now).date();
        const qint64 midnight = QDateTime(today.addDays(1), QTime(0, 0)).toSecsSinceEpoch();
        // Worked out 20 seconds before midnight, the day is kept for those 20 seconds, not 60.
        cached = {now, qMin(midnight, now + 60), today.dayOfWeek()};
    }
    return cached.day;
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

qint64 CoreClock::monotonicMs()
{
    {
        QMutexLocker locker(&s_mutex);
        if (s_monotonicOverride)
            return s_monotonicOverride();
    }
    const auto since = std::chrono::steady_clock::now().time_since_epoch();
    return std::chrono::duration_cast<std::chrono::milliseconds>(since).count();
}

void CoreClock::setMonotonicOverride(std::function<qint64()> clock)
{
    QMutexLocker locker(&s_mutex);
    s_monotonicOverride = std::move(clock);
}

void CoreClock::clearMonotonicOverride()
{
    setMonotonicOverride({});
}
