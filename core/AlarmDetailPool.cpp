/*
 * Recycles detail blocks through one spare list under a mutex, so that taking one often needs no
 * allocation. The caller owns a block from take until giveBack, which keeps or deletes it. Blocks
 * are allocated and deleted outside the lock to keep it short.
 */
#include "AlarmDetailPool.h"

#include "KORNET_FACE_RESULT.h"

#include <QMutex>
#include <QVector>

#include <new>

namespace {

struct Pool
{
    QMutex mutex;
    QVector<KORNET_FACE_RESULT *> spare;
    // Until keepAtMost raises this, giveBack deletes what it gets.
    int capacity = 0;
};

// Never destroyed: a notice may let its block go during the program's exit.
Pool &pool()
{
    static Pool *p = new Pool;
    return *p;
}

} // namespace

// A recycled block still holds its old contents; null means memory ran out.
KORNET_FACE_RESULT *AlarmDetailPool::take()
{
    Pool &p = pool();
    {
        QMutexLocker locker(&p.mutex);
        if (!p.spare.isEmpty())
            return p.spare.takeLast();
    }
    return new (std::nothrow) KORNET_FACE_RESULT;
}

int AlarmDetailPool::take(KORNET_FACE_RESULT **out, int count)
{
    Pool &p = pool();
    int given = 0;
    {
        QMutexLocker locker(&p.mutex);
        while (given < count && !p.spare.isEmpty())
            out[given++] = p.spare.takeLast();
    }
    for (; given < count; ++given) {
        out[given] = new (std::nothrow) KORNET_FACE_RESULT;
        // Entries after this null one stay unwritten, so only the first given entries are usable.
        if (!out[given])
            break;
    }
    return given;
}

void AlarmDetailPool::giveBack(KORNET_FACE_RESULT *detail)
{
    if (!detail)
        return;
    Pool &p = pool();
    {
        QMutexLocker locker(&p.mutex);
        if (p.spare.size() < p.capacity) {
            p.spare.append(detail);
            return;
        }
    }
    delete detail;
}

void AlarmDetailPool::giveBack(KORNET_FACE_RESULT *const *details, int count)
{
    Pool &p = pool();
    int kept = 0;
    {
        QMutexLocker locker(&p.mutex);
        // Nulls are passed over without using room: with one place left, {null, a, b} keeps a,
        // stops at kept = 2 and deletes b below.
        for (; kept < count && p.spare.size() < p.capacity; ++kept) {
            if (details[kept])
                p.spare.append(details[kept]);
        }
    }
    for (int i = kept; i < count; ++i)
        delete details[i];
}

void AlarmDetailPool::keepAtMost(int count)
{
    Pool &p = pool();
    QVector<KORNET_FACE_RESULT *> over;
    {
        QMutexLocker locker(&p.mutex);
        p.capacity = qMax(count, 0);
        // Lowering 8 spares to 5 moves three out for deletion after unlocking.
        while (p.spare.size() > p.capacity)
            over.append(p.spare.takeLast());
    }
    for (KORNET_FACE_RESULT *detail : qAsConst(over))
        delete detail;
}
