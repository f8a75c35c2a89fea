#include "NoticeSlab.h"

#include "KORNET_FACE_RESULT.h"

#include <QMutex>
#include <QVector>

#include <new>
#include <type_traits>

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/asan_interface.h>
#define NOTICE_SLOT_GONE(p, bytes) ASAN_POISON_MEMORY_REGION(p, bytes)
#define NOTICE_SLOTS_FREED(p, bytes) ASAN_UNPOISON_MEMORY_REGION(p, bytes)
#else
#define NOTICE_SLOT_GONE(p, bytes) ((void)(p), (void)(bytes))
#define NOTICE_SLOTS_FREED(p, bytes) ((void)(p), (void)(bytes))
#endif

static_assert(std::is_trivially_copyable<KORNET_FACE_RESULT>::value, "detail blocks are copied as bytes");

namespace {

constexpr size_t kAlign = alignof(std::max_align_t);

constexpr size_t roundUp(size_t bytes)
{
    return (bytes + kAlign - 1) / kAlign * kAlign;
}

constexpr size_t kHeaderBytes = roundUp(2 * sizeof(void *));

// Slabs and their slots start on a cache line, so that an object's header
// shares the line with the object's first bytes: letting an object go long
// after it was made reads the header at the cost of a single line.
constexpr size_t kLine = 64;
constexpr std::align_val_t kSlabAlign{kLine};

constexpr size_t roundUpToLine(size_t bytes)
{
    return (bytes + kLine - 1) / kLine * kLine;
}

// Memory of emptied slabs. Two sizes are in use, the notices' and the detail
// blocks'; a third size takes the place of the one with fewer spares.
struct Spares
{
    struct Kind
    {
        size_t bytes = 0;
        QVector<void *> memory;
    };
    QMutex mutex;
    Kind kinds[2];
    int capacity = 4;

    Kind *find(size_t bytes)
    {
        for (Kind &kind : kinds) {
            if (kind.bytes == bytes)
                return &kind;
        }
        return nullptr;
    }
};

// Never destroyed: a notice may die during the program's exit.
Spares &spares()
{
    static Spares *s = new Spares;
    return *s;
}

} // namespace

NoticeSlab::Header *NoticeSlab::headerOf(const void *object)
{
    return reinterpret_cast<Header *>(const_cast<char *>(static_cast<const char *>(object)) - kHeaderBytes);
}

void *NoticeSlab::slot(int i)
{
    return reinterpret_cast<char *>(this) + roundUpToLine(sizeof(NoticeSlab)) + size_t(i) * m_slotBytes;
}

size_t NoticeSlab::bytes() const
{
    return roundUpToLine(sizeof(NoticeSlab)) + size_t(kSlots) * m_slotBytes;
}

NoticeSlab *NoticeSlab::make(size_t objectBytes, size_t extraBytes)
{
    const size_t each = roundUpToLine(kHeaderBytes + roundUp(objectBytes) + roundUp(extraBytes));
    const size_t bytes = roundUpToLine(sizeof(NoticeSlab)) + size_t(kSlots) * each;
    void *memory = nullptr;
    {
        Spares &s = spares();
        QMutexLocker locker(&s.mutex);
        Spares::Kind *kind = s.find(bytes);
        if (kind && !kind->memory.isEmpty())
            memory = kind->memory.takeLast();
    }
    if (!memory)
        memory = ::operator new(bytes, kSlabAlign, std::nothrow);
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
        for (Spares::Kind &kind : s.kinds) {
            while (kind.memory.size() > s.capacity)
                over.append(kind.memory.takeLast());
        }
    }
    for (void *memory : qAsConst(over))
        ::operator delete(memory, kSlabAlign);
}

void *NoticeSlab::carve(size_t bytes)
{
    if (m_carved >= kSlots || bytes > m_objectBytes)
        return nullptr;
    auto *header = static_cast<Header *>(slot(m_carved++));
    header->slab = this;
    header->detailSlab = nullptr;
    // The next slot is asked for its lines now, to be written: in a large
    // burst they are no longer in the cache, and the lock each object takes
    // once it is filled would otherwise wait for every line it wrote.
    if (m_carved < kSlots) {
        const char *next = static_cast<const char *>(slot(m_carved));
        for (size_t at = 0; at < m_slotBytes; at += kLine)
            __builtin_prefetch(next + at, 1);
    }
    return reinterpret_cast<char *>(header) + kHeaderBytes;
}

void NoticeSlab::finish()
{
    drop(1 + kSlots - m_carved);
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
    const NoticeSlab *slab = headerOf(object)->slab;
    return slab && slab->m_extraBytes > 0 && p == static_cast<const char *>(object) + slab->m_objectBytes;
}

void *NoticeSlab::allocateAlone(size_t bytes)
{
    auto *header = static_cast<Header *>(::operator new(kHeaderBytes + bytes, std::nothrow));
    if (!header)
        return nullptr;
    header->slab = nullptr;
    header->detailSlab = nullptr;
    return reinterpret_cast<char *>(header) + kHeaderBytes;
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
    slab->releaseSlot(object);
}

void NoticeSlab::releaseSlot(void *object)
{
    // What is left of the slot is neither read nor written again: the
    // sanitizers treat it as freed.
    NOTICE_SLOT_GONE(object, m_slotBytes - kHeaderBytes);
    drop(1);
}

NoticeSlab *NoticeSlab::slabOf(const void *object)
{
    return headerOf(object)->slab;
}

void NoticeSlab::setDetailSlab(void *object, NoticeSlab *detailSlab)
{
    headerOf(object)->detailSlab = detailSlab;
}

void NoticeSlab::releaseDetail(void *object, KORNET_FACE_RESULT *detail)
{
    if (!detail)
        return;
    if (NoticeSlab *slab = headerOf(object)->detailSlab)
        slab->releaseSlot(detail);
    else
        release(detail);
}

KORNET_FACE_RESULT *NoticeSlab::newDetail(NoticeSlab **current)
{
    void *memory = nullptr;
    if (current) {
        NoticeSlab *slab = *current;
        memory = slab ? slab->carve(sizeof(KORNET_FACE_RESULT)) : nullptr;
        if (!memory) {
            if (slab)
                slab->finish();
            slab = make(sizeof(KORNET_FACE_RESULT), 0);
            *current = slab;
            memory = slab ? slab->carve(sizeof(KORNET_FACE_RESULT)) : nullptr;
        }
    }
    if (!memory)
        memory = allocateAlone(sizeof(KORNET_FACE_RESULT));
    return static_cast<KORNET_FACE_RESULT *>(memory);
}

void NoticeSlab::drop(int count)
{
    if (m_live.fetch_sub(count, std::memory_order_acq_rel) != count)
        return;
    const size_t size = bytes();
    NOTICE_SLOTS_FREED(this, size);
    this->~NoticeSlab();
    void *memory = this;
    QVector<void *> evicted;
    {
        Spares &s = spares();
        QMutexLocker locker(&s.mutex);
        Spares::Kind *kind = s.find(size);
        if (!kind)
            kind = s.find(0);
        if (!kind) {
            // A size not seen lately takes the place of the one less in use.
            kind = s.kinds[0].memory.size() <= s.kinds[1].memory.size() ? &s.kinds[0] : &s.kinds[1];
            kind->memory.swap(evicted);
        }
        kind->bytes = size;
        if (kind->memory.size() < s.capacity) {
            kind->memory.append(memory);
            memory = nullptr;
        }
    }
    for (void *other : qAsConst(evicted))
        ::operator delete(other, kSlabAlign);
    if (memory)
        ::operator delete(memory, kSlabAlign);
}
