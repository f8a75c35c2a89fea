#pragma once

#include "QueuedAlarm.h"

#include <QMutex>

#include <cstdint>
#include <vector>

struct Kavo_Proto_t;
struct KORNET_FACE_RESULT;

// The alarm road between the module's threads and the alarm list: each alarm
// kept as a small fixed entry, its texts and items copied into one byte store
// behind it and its detail block into a block of its own, taken from the
// queue's spares, which the alarm list's notice then keeps. A take hands the
// whole queue over in one swap with the taker's slice, whose storage the
// queue refills next, so bursts of the same size allocate nothing, and the
// module's threads take one lock per alarm.
class AlarmQueue
{
public:
    class Slice
    {
    public:
        Slice() = default;
        Slice(const Slice &) = delete;
        Slice &operator=(const Slice &) = delete;
        ~Slice();

        int count() const { return int(m_entries.size()); }
        // Alarm i, valid until the slice is handed back to a take.
        QueuedAlarm at(int i) const;
        // Alarm i's detail block (null without one), now the caller's: a
        // block made with new, as AlarmDetailPool keeps them.
        KORNET_FACE_RESULT *takeDetail(int i);

    private:
        friend class AlarmQueue;
        struct Entry
        {
            int32_t code, arg0, arg1, arg2, arg4, arg5;
            uint32_t at;            // first byte in m_bytes: texts, then items
            uint16_t devIdBytes, timeBytes, picPathBytes;
            bool hasItems;
            uint32_t itemBytes;
            KORNET_FACE_RESULT *detail;
        };
        std::vector<Entry> m_entries;
        std::vector<char> m_bytes;
    };

    AlarmQueue() = default;
    AlarmQueue(const AlarmQueue &) = delete;
    AlarmQueue &operator=(const AlarmQueue &) = delete;
    ~AlarmQueue();

    // Copies what the alarm notice reads of a record of the alarm road (any
    // thread). False, with nothing queued, when memory ran out.
    bool append(const Kavo_Proto_t &rec);
    // Everything queued, in arrival order, into slice; what slice held before
    // is dropped (detail blocks not taken become spares) and its storage
    // becomes the queue's.
    void take(Slice &slice);
    // Brings the spare detail blocks to count, from AlarmDetailPool or back
    // to it, so that the next burst of as many detailed alarms finds a block
    // for each.
    void keepSpareDetails(int count);

private:
    QMutex m_mutex;
    Slice m_queued;
    std::vector<KORNET_FACE_RESULT *> m_spareDetails;
};
