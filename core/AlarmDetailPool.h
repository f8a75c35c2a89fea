#pragma once

struct KORNET_FACE_RESULT;

// Detail blocks of alarms (each made with new KORNET_FACE_RESULT), kept for
// reuse between bursts: a burst would otherwise allocate one block of over a
// kilobyte per alarm, a size the allocator serves slowly and one at a time.
// Any thread may take or give back; the alarm list sets how many it keeps.
class AlarmDetailPool
{
public:
    // A block with unspecified contents, or null without memory.
    static KORNET_FACE_RESULT *take();
    // count blocks into out under one lock, made new where the pool has too
    // few; returns how many it gave, fewer only without memory.
    static int take(KORNET_FACE_RESULT **out, int count);
    // Keeps the block for reuse, or deletes it when the pool is full; null is
    // ignored.
    static void giveBack(KORNET_FACE_RESULT *detail);
    // The same for count blocks under one lock.
    static void giveBack(KORNET_FACE_RESULT *const *details, int count);
    // Keeps at most count blocks from now on, freeing what is over.
    static void keepAtMost(int count);
};
