#include "NoticeSlab.h"

#include "AlarmDetailPool.h"

#include <QMutex>
#include <QVarLengthArray>
#include <QVector>

#include <new>

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/asan_interface.h>
#define NOTICE_SLOT_GONE(p, bytes) ASAN_POISON_MEMORY_REGION(p, bytes)
#define NOTICE_SLOTS_FREED(p, bytes) ASAN_UNPOISON_MEMORY_REGION(p, bytes)
#else
#define NOTICE_SLOT_GONE(p, bytes) ((void)(p), (void)(bytes))
#define NOTICE_SLOTS_FREED(p, bytes) ((void)(p), (void)(bytes))
#endif

namespace {

constexpr size_t kAlign = alignof(std::max_align_t);

constexpr size_t roundUp(size_t bytes)
{
    return (bytes + kAlign - 1) / kAlign * kAlign;
}

// Memory of emptied slabs, all of one size.
struct Spares
{
    QMutex mutex;
    QVector<void *> memory;
    size_t bytes = 0;
    int capacity = 4;
};

// Never destroyed: a notice may die during the program's exit.
Spares &spares()
{
    static Spares *s = new Spares;
    return *s;
}

} // namespace

NoticeSlab::Header *NoticeSlab::headerOf(void *object)
{
    return reinterpret_cast<Header *>(static_cast<char *>(object) - roundUp(sizeof(Header)));
}

void *NoticeSlab::slot(int i)
{
    return reinterpret_cast<char *>(this) + roundUp(sizeof(NoticeSlab)) + size_t(i) * m_slotBytes;
}

NoticeSlab *NoticeSlab::make(size_t objectBytes, size_t extraBytes)
{
    const size_t each = roundUp(sizeof(Header)) + roundUp(objectBytes) + roundUp(extraBytes);
    const size_t bytes = roundUp(sizeof(NoticeSlab)) + size_t(kSlots) * each;
    void *memory = nullptr;
    {
        Spares &s = spares();
        QMutexLocker locker(&s.mutex);
        if (s.bytes == bytes && !s.memory.isEmpty())
            memory = s.memory.takeLast();
    }
    if (!memory)
        memory = ::operator new(bytes, std::nothrow);
    if (!memory)
        return nullptr;
    auto *slab = new (memory) NoticeSlab;
    slab->m_slotBytes = each;
    slab->m_objectBytes = roundUp(objectBytes);
    slab->m_extraBytes = roundUp(extraBytes);
    return slab;
}

void NoticeSlab::keepAtMost(int count)
{
    Spares &s = spares();
    QVector<void *> over;
    {
        QMutexLocker locker(&s.mutex);
        s.capacity = qMax(count, 0);
        while (s.memory.size() > s.capacity)
            over.append(s.memory.takeLast());
    }
    for (void *memory : qAsConst(over))
        ::operator delete(memory);
}

void *NoticeSlab::carve(size_t bytes)
{
    if (m_carved >= kSlots || bytes > m_objectBytes)
        return nullptr;
    auto *header = static_cast<Header *>(slot(m_carved++));
    header->slab = this;
    header->detail = nullptr;
    m_live.fetch_add(1, std::memory_order_relaxed);
    return reinterpret_cast<char *>(header) + roundUp(sizeof(Header));
}

void *NoticeSlab::extraOf(void *object, size_t bytes)
{
    const NoticeSlab *slab = headerOf(object)->slab;
    if (!slab || bytes > slab->m_extraBytes)
        return nullptr;
    return static_cast<char *>(object) + slab->m_objectBytes;
}

bool NoticeSlab::isExtraOf(const void *object, const void *p)
{
    const NoticeSlab *slab = headerOf(const_cast<void *>(object))->slab;
    return slab && p == static_cast<const char *>(object) + slab->m_objectBytes;
}

void *NoticeSlab::allocateAlone(size_t bytes)
{
    auto *header = static_cast<Header *>(::operator new(roundUp(sizeof(Header)) + bytes));
    header->slab = nullptr;
    header->detail = nullptr;
    return reinterpret_cast<char *>(header) + roundUp(sizeof(Header));
}

void NoticeSlab::giveBackDetail(void *object, KORNET_FACE_RESULT *detail)
{
    Header *header = headerOf(object);
    if (header->slab)
        header->detail = detail;
    else
        AlarmDetailPool::giveBack(detail);
}

void NoticeSlab::release(void *object)
{
    if (!object)
        return;
    Header *header = headerOf(object);
    NoticeSlab *slab = header->slab;
    if (!slab) {
        ::operator delete(header);
        return;
    }
    // What is left of the slot is neither read nor written again: the
    // sanitizers treat it as freed.
    NOTICE_SLOT_GONE(object, slab->m_slotBytes - roundUp(sizeof(Header)));
    slab->drop();
}

void NoticeSlab::finish()
{
    drop();
}

void NoticeSlab::drop()
{
    if (m_live.fetch_sub(1, std::memory_order_acq_rel) != 1)
        return;
    QVarLengthArray<KORNET_FACE_RESULT *, kSlots> details;
    for (int i = 0; i < m_carved; ++i) {
        if (KORNET_FACE_RESULT *detail = static_cast<Header *>(slot(i))->detail)
            details.append(detail);
    }
    AlarmDetailPool::giveBack(details.data(), details.size());
    const size_t bytes = roundUp(sizeof(NoticeSlab)) + size_t(kSlots) * m_slotBytes;
    NOTICE_SLOTS_FREED(this, bytes);
    this->~NoticeSlab();
    void *memory = this;
    {
        Spares &s = spares();
        QMutexLocker locker(&s.mutex);
        if (s.bytes != bytes) {
            s.bytes = bytes;
            for (void *other : qAsConst(s.memory))
                ::operator delete(other);
            s.memory.clear();
        }
        if (s.memory.size() < s.capacity) {
            s.memory.append(memory);
            memory = nullptr;
        }
    }
    ::operator delete(memory);
}
