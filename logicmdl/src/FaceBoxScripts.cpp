/*
 * Keeps counts set by tests in a map and puts them in place of the counts that list calls report.
 * Setting, applying and clearing all take the same mutex.
 */
#include "FaceBoxScripts.h"

namespace {
QMutex g_mutex;
QHash<QString, int> g_counts;   // "operation|devId"; an empty id matches any
}

void FaceBoxScripts::setCount(const QString &operation, const QString &devId, int count)
{
    QMutexLocker lock(&g_mutex);
    g_counts.insert(operation + QLatin1Char('|') + devId, count);
}

void FaceBoxScripts::applyCount(const char *operation, const char *devId, int *count)
{
    if (!count || !operation)
        return;
    const QString op = QString::fromLatin1(operation) + QLatin1Char('|');
    QMutexLocker lock(&g_mutex);
    // The entry for this device goes first, then the one for any device; without either, *count
    // stays as it was.
    auto it = g_counts.constFind(op + QString::fromLocal8Bit(devId ? devId : ""));
    if (it == g_counts.constEnd())
        it = g_counts.constFind(op);
    if (it != g_counts.constEnd())
        *count = it.value();
}

void FaceBoxScripts::reset()
{
    QMutexLocker lock(&g_mutex);
    g_counts.clear();
}
