#pragma once

#include <cstddef>
#include <cstdint>

struct Kavo_Proto_t;

// What the alarm list's notice of an 801 or 804 is made from: the record's
// integers, its texts as their bytes up to the first NUL (not terminated),
// the 804's items and its detail block. Points into storage it does not own,
// a received record's fields or a slice of the alarm queue, and is valid as
// long as that is.
struct QueuedAlarm
{
    int32_t code = 0;
    int32_t arg0 = 0;
    int32_t arg1 = 0;       // the alarm type
    int32_t arg2 = 0;       // the state of an 801, the item count of an 804
    int32_t arg4 = 0;       // the 0-based channel
    int32_t arg5 = 0;
    const char *devId = nullptr;
    int devIdBytes = 0;
    const char *time = nullptr;
    int timeBytes = 0;
    const char *picPath = nullptr;
    int picPathBytes = 0;
    const void *items = nullptr;    // itemBytes of them, null without a block
    size_t itemBytes = 0;
    const void *detail = nullptr;   // a whole KORNET_FACE_RESULT, or null

    // The view of a received record whose items block holds blockBytes.
    static QueuedAlarm of(const Kavo_Proto_t &rec, size_t blockBytes);
};
