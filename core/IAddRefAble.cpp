/*
 * Counts references under a mutex, so whichever thread takes the count to 0 deletes the object.
 */
#include "IAddRefAble.h"

IAddRefAble::IAddRefAble(QObject *parent)
    : QObject(parent)
{
}

int IAddRefAble::AddRef()
{
    QMutexLocker locker(&m_mutex);
    return ++m_nRefCount;
}

int IAddRefAble::Release()
{
    m_mutex.lock();
    const int count = --m_nRefCount;
    if (count == 0) {
        // Unlocked before the delete, because the mutex is a member and is destroyed with the
        // object.
        m_mutex.unlock();
        delete this;
        return 0;
    }
    if (count < 0)
        m_nRefCount = 0;
    m_mutex.unlock();
    return count;
}

int IAddRefAble::refCount() const
{
    QMutexLocker locker(&m_mutex);
    return m_nRefCount;
}
