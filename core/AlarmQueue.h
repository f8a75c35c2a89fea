#pragma once

#include "QueuedAlarm.h"

#include <QMutex>

#include <cstdint>
#include <vector>

struct Kavo_Proto_t;
struct KORNET_FACE_RESULT;
class NoticeSlab;

// The alarm road between the module's threads and the alarm list: each alarm
// kept as a small fixed entry, its texts and items copied into one byte store
// behind it and its detail block into a block of its own, carved one after
// the other from the queue's current slab of them, which the alarm list's
// notice then keeps. A take hands the whole queue over in one swap with the
// taker's slice, whose storage the queue refills next, so bursts of the same
// size allocate nothing, and the module's threads take one lock per alarm.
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
        // Alarm i's detail block (null without one), now the caller's, to be
        // let go with NoticeSlab::release; slab, when given, is set to the
        // block's slab (null for a block made alone).
        KORNET_FACE_RESULT *takeDetail(int i, NoticeSlab **slab = nullptr);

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
            NoticeSlab *detailSlab;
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
    // is dropped (with the detail blocks nobody took) and its storage becomes
    // the queue's.
    void take(Slice &slice);
    // Drops the queued alarms of the device (its data was deleted); returns
    // how many.
    int removeDevice(int deviceId);

private:
    QMutex m_mutex;
    Slice m_queued;
    NoticeSlab *m_details = nullptr;     // where the next detail block is carved
};
