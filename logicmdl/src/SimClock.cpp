/*
 * Adds a process-wide atomic offset to the system clock; successive advances add up.
 */
#include "SimClock.h"

#include <QDateTime>

#include <atomic>

namespace {
std::atomic<qint64> g_offset{0};
}

qint64 SimClock::now()
{
    return QDateTime::currentSecsSinceEpoch() + g_offset.load();
}

void SimClock::advance(qint64 seconds)
{
    g_offset += seconds;
}
