/*
 * Moves alarms from the threads that receive them to a consumer that reads them in batches. append
 * packs a record into a fixed entry and lays its texts and items end to end in a shared byte
 * store; take swaps both vectors out under the mutex, and Slice::at rebuilds a view from an
 * entry's offset and lengths. Entries and bytes must therefore change hands together. A detail
 * block belongs to its entry until takeDetail hands it out; otherwise take, removeDevice or the
 * slice's destructor releases it.
 */
#include "AlarmQueue.h"

#include "CoreLog.h"
#include "CoreText.h"
#include "NoticeSlab.h"

#include "KORNET_FACE_RESULT.h"
#include "KavoOwnership.h"
#include "Kavo_Proto_t.h"
#include "LogicMdlCode.h"

#include <QDebug>

#include <algorithm>
#include <cstring>
#include <limits>
#include <new>

namespace {

// Storage a slice keeps however small its bursts; beyond four times what it
// last held it is let go, so that the memory of a large burst goes back once
// the bursts are small again.
constexpr size_t kKeptBytes = 64 * 1024;
constexpr size_t kKeptEntries = 1024;

// clear() alone keeps the capacity, so an oversized vector is swapped with an empty one to free
// it. With kept at 1024, a vector of 100 elements and capacity 5000 is freed (limit 4096), while
// one of 2000 elements stays (limit 8000).
template <typename T>
void clearKeepingWhatIsUsed(std::vector<T> &v, size_t kept)
{
    if (v.capacity() > 4 * std::max(v.size(), kept))
        std::vector<T>().swap(v);
    else
        v.clear();
}

// The bytes of a received text field up to its first NUL.
template <size_t N>
uint16_t fieldBytes(const char (&field)[N])
{
    static_assert(N <= 0xffff, "field lengths are kept in 16 bits");
    // A field filled to its last byte has no NUL; strnlen then stops at N.
    return uint16_t(::strnlen(field, N));
}

char *put(char *to, const void *src, size_t bytes)
{
    if (bytes)
        std::memcpy(to, src, bytes);
    return to + bytes;
}

} // namespace

// Copies no text: the pointers lead into rec and its blocks, so the result is good only as long as
// they are.
QueuedAlarm QueuedAlarm::of(const Kavo_Proto_t &rec, size_t blockBytes)
{
    QueuedAlarm a;
    a.code = rec.nCode;
    a.arg0 = rec.nArg0;
    a.arg1 = rec.nArg1;
    a.arg2 = rec.nArg2;
    a.arg4 = rec.nArg4;
    a.arg5 = rec.nArg5;
    a.devId = rec.szText1;
    a.devIdBytes = fieldBytes(rec.szText1);
    a.time = rec.szText2;
    a.timeBytes = fieldBytes(rec.szText2);
    a.picPath = rec.szData;
    a.picPathBytes = fieldBytes(rec.szData);
    a.items = rec.pBuffer;
    a.itemBytes = rec.pBuffer ? blockBytes : 0;
    a.detail = rec.pAlarmInfo;
    return a;
}

// Walks the lengths in the order append wrote the bytes: with at 100 and lengths 4, 19 and 30, the
// time starts at 104, the path at 123 and the items at 153. The texts have no NUL between them, so
// readers must go by the lengths.
QueuedAlarm AlarmQueue::Slice::at(int i) const
{
    const Entry &e = m_entries[size_t(i)];
    const char *p = m_bytes.data() + e.at;
    QueuedAlarm a;
    a.code = e.code;
    a.arg0 = e.arg0;
    a.arg1 = e.arg1;
    a.arg2 = e.arg2;
    a.arg4 = e.arg4;
    a.arg5 = e.arg5;
    a.devId = p;
    a.devIdBytes = e.devIdBytes;
    p += e.devIdBytes;
    a.time = p;
    a.timeBytes = e.timeBytes;
    p += e.timeBytes;
    a.picPath = p;
    a.picPathBytes = e.picPathBytes;
    p += e.picPathBytes;
    if (e.hasItems) {
        a.items = p;
        a.itemBytes = e.itemBytes;
    }
    a.detail = e.detail;
    return a;
}

KORNET_FACE_RESULT *AlarmQueue::Slice::takeDetail(int i, NoticeSlab **slab)
{
    Entry &e = m_entries[size_t(i)];
    if (slab)
        *slab = e.detailSlab;
    KORNET_FACE_RESULT *detail = e.detail;
    // Cleared so that neither the destructor nor the next take releases a block the caller now
    // owns.
    e.detail = nullptr;
    return detail;
}

AlarmQueue::Slice::~Slice()
{
    for (const Entry &e : m_entries)
        NoticeSlab::release(e.detail);
}

AlarmQueue::~AlarmQueue()
{
    if (m_details)
        m_details->finish();
}

bool AlarmQueue::append(const Kavo_Proto_t &rec)
{
    // Only an 804 carries a picture path, items and a detail block.
    const bool event = rec.nCode == LM_ALARM_EVENT;
    Slice::Entry e;
    e.code = rec.nCode;
    e.arg0 = rec.nArg0;
    e.arg1 = rec.nArg1;
    e.arg2 = rec.nArg2;
    e.arg4 = rec.nArg4;
    e.arg5 = rec.nArg5;
    e.devIdBytes = fieldBytes(rec.szText1);
    e.timeBytes = fieldBytes(rec.szText2);
    e.picPathBytes = event ? fieldBytes(rec.szData) : 0;
    e.hasItems = event && rec.pBuffer;
    e.itemBytes = e.hasItems ? uint32_t(KavoReceivedBlockSize(rec)) : 0;
    e.detail = nullptr;
    e.detailSlab = nullptr;
    const bool hasDetail = event && rec.pAlarmInfo;
    const size_t bytes = size_t(e.devIdBytes) + e.timeBytes + e.picPathBytes + e.itemBytes;

    QMutexLocker locker(&m_mutex);
    std::vector<char> &store = m_queued.m_bytes;
    const size_t at = store.size();
    // Offsets are 32 bits wide. Subtracting at, rather than adding bytes to it, keeps the check
    // itself from overflowing.
    if (bytes > std::numeric_limits<uint32_t>::max() - at) {
        qCWarning(lcCore) << "alarm queue full: alarm dropped";
        return false;
    }
    e.at = uint32_t(at);
    try {
        if (store.capacity() - at < bytes)
            store.reserve(std::max(2 * store.capacity(), at + bytes));
        // Pushed before the store's size changes: if this throws, the queue holds what it held
        // before.
        m_queued.m_entries.push_back(e);
    } catch (const std::bad_alloc &) {
        qCWarning(lcCore) << "bad_alloc Kavo_Proto_t";
        return false;
    }
    // The capacity is there: the resize only moves the end.
    store.resize(at + bytes);
    char *to = store.data() + at;
    to = put(to, rec.szText1, e.devIdBytes);
    to = put(to, rec.szText2, e.timeBytes);
    to = put(to, rec.szData, e.picPathBytes);
    if (e.hasItems)
        put(to, rec.pBuffer, e.itemBytes);
    if (hasDetail) {
        // Without a block the alarm still goes, without its detail.
        KORNET_FACE_RESULT *detail = NoticeSlab::newDetail(&m_details);
        Slice::Entry &queued = m_queued.m_entries.back();
        if (detail) {
            std::memcpy(detail, rec.pAlarmInfo, sizeof(KORNET_FACE_RESULT));
            queued.detailSlab = NoticeSlab::slabOf(detail);
        }
        queued.detail = detail;
    }
    return true;
}

void AlarmQueue::take(Slice &slice)
{
    // Blocks no notice took go back to their slabs.
    for (Slice::Entry &e : slice.m_entries) {
        NoticeSlab::release(e.detail);
        e.detail = nullptr;
    }
    clearKeepingWhatIsUsed(slice.m_entries, kKeptEntries);
    clearKeepingWhatIsUsed(slice.m_bytes, kKeptBytes);
    // Releasing and clearing came first, so the lock covers only the swaps and the queue gets back
    // empty vectors.
    QMutexLocker locker(&m_mutex);
    m_queued.m_entries.swap(slice.m_entries);
    m_queued.m_bytes.swap(slice.m_bytes);
}

int AlarmQueue::removeDevice(int deviceId)
{
    QMutexLocker locker(&m_mutex);
    std::vector<Slice::Entry> &entries = m_queued.m_entries;
    // The texts of a dropped alarm stay in the byte store, unreferenced,
    // until the queue is taken.
    const auto kept = std::remove_if(entries.begin(), entries.end(), [&](const Slice::Entry &e) {
        if (readFieldText(m_queued.m_bytes.data() + e.at, e.devIdBytes).toInt() != deviceId)
            return false;
        // Released here because remove_if overwrites dropped entries, and an entry does not free
        // its block itself.
        NoticeSlab::release(e.detail);
        return true;
    });
    const int removed = int(entries.end() - kept);
    entries.erase(kept, entries.end());
    return removed;
}
