#pragma once

#include <atomic>
#include <cstddef>

struct KORNET_FACE_RESULT;

// Memory for the notices of a burst, made in one allocation for up to kSlots
// of them instead of one by one. Each notice is still constructed alone and
// destroyed on its own last release; its memory, and the detail block it
// gives up, stay with the slab, which hands the blocks back to the pool in
// one go and goes itself once the last of its notices is gone, kept for the
// next burst. Every notice
// carries a small header in front of it that names its slab, or none for a
// notice made alone.
class NoticeSlab
{
public:
    static constexpr int kSlots = 64;

    // A slab with room for kSlots notices of objectBytes each, each with
    // extraBytes beside it for what the notice would otherwise allocate
    // (extraOf), or null without memory. Its maker holds it until finish().
    static NoticeSlab *make(size_t objectBytes, size_t extraBytes);
    // Emptied slabs are kept for the next ones, at most count of them.
    static void keepAtMost(int count);
    // The next slot for an object of bytes (at most slotBytes), or null when
    // every slot is handed out.
    void *carve(size_t bytes);
    // The maker makes no more notices in it; slots not handed out are
    // dropped with the slab.
    void finish();

    // The room beside an object of a slab for bytes, or null when it has
    // none that large (or was made alone). The room goes with the object.
    static void *extraOf(void *object, size_t bytes);
    static bool isExtraOf(const void *object, const void *p);

    // Memory for an object made alone, and its release, header included.
    static void *allocateAlone(size_t bytes);
    // Releases the memory of an object from either: alone, or its slot.
    static void release(void *object);
    // A dying notice's detail block: kept in its slot until the slab goes,
    // or given back to the pool at once for a notice made alone.
    static void giveBackDetail(void *object, KORNET_FACE_RESULT *detail);

private:
    struct Header
    {
        NoticeSlab *slab;
        KORNET_FACE_RESULT *detail;
    };
    static Header *headerOf(void *object);
    NoticeSlab() = default;
    void *slot(int i);
    void drop();

    std::atomic<int> m_live{1};    // the maker's hold and each notice's
    int m_carved = 0;
    size_t m_slotBytes = 0;
    size_t m_objectBytes = 0;
    size_t m_extraBytes = 0;
};
