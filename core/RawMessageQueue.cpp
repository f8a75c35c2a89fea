/*
 * Keeps record pointers in arrival order behind one mutex; takeFirst gives nullptr at once when
 * none waits.
 */
#include "RawMessageQueue.h"

#include "Kavo_Proto_t.h"
#include "NoticeConverter.h"

QMutex RawMessageQueue::s_mutex;
QList<Kavo_Proto_t *> RawMessageQueue::s_records;

void RawMessageQueue::append(Kavo_Proto_t *rec)
{
    QMutexLocker locker(&s_mutex);
    s_records.append(rec);
}

Kavo_Proto_t *RawMessageQueue::takeFirst()
{
    QMutexLocker locker(&s_mutex);
    return s_records.isEmpty() ? nullptr : s_records.takeFirst();
}

int RawMessageQueue::count()
{
    QMutexLocker locker(&s_mutex);
    return s_records.size();
}

void RawMessageQueue::discardAll()
{
    // The list is swapped out so that records are freed without holding the lock; one appended
    // meanwhile stays queued.
    QList<Kavo_Proto_t *> records;
    {
        QMutexLocker locker(&s_mutex);
        records.swap(s_records);
    }
    for (Kavo_Proto_t *rec : qAsConst(records)) {
        NoticeConverter::discard(*rec);
        delete rec;
    }
}
