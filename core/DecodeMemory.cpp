#include "DecodeMemory.h"

#include <QMutex>
#include <QMutexLocker>
#include <QWaitCondition>

namespace {

QMutex g_lock;
QWaitCondition g_freed;
qint64 g_reserved = 0;

} // namespace

DecodeMemory::~DecodeMemory()
{
    if (m_bytes == 0)
        return;
    QMutexLocker lock(&g_lock);
    g_reserved -= m_bytes;
    g_freed.wakeAll();
}

bool DecodeMemory::reserve(qint64 bytes)
{
    Q_ASSERT(m_bytes == 0);
    if (bytes > kBoundBytes)
        return false;
    bytes = qMax<qint64>(bytes, 0);
    QMutexLocker lock(&g_lock);
    while (g_reserved + bytes > kBoundBytes)
        g_freed.wait(&g_lock);
    g_reserved += bytes;
    m_bytes = bytes;
    return true;
}
