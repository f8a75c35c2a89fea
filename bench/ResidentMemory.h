#pragma once

// The resident memory of this process, from /proc/self/statm.

#include <QFile>
#include <QList>

#include <unistd.h>

// In kilobytes; 0 when unknown.
inline long residentKb()
{
    QFile statm(QStringLiteral("/proc/self/statm"));
    if (!statm.open(QIODevice::ReadOnly))
        return 0;
    const QList<QByteArray> fields = statm.readAll().split(' ');
    return fields.size() > 1 ? fields.at(1).toLong() * (sysconf(_SC_PAGESIZE) / 1024) : 0;
}
