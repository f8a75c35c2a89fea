#pragma once

#include <atomic>
#include <cstddef>

struct KORNET_FACE_RESULT;

// Memory for the notices of a burst, and for the detail blocks of its alarms,
// made in one allocation for up to kSlots of them instead of one by one. Each
// object is still constructed alone and released on its own; its memory stays
// with the slab, which goes once its maker has finished with it and the last
// of its objects is gone, kept for the next burst. Every object carries a
// small header in front of it that names its slab, or none for an object made
// alone.
class NoticeSlab
{
public:
    static constexpr int kSlots = 64;

    // A slab with room for kSlots objects of objectBytes each, each with
    // extraBytes beside it for what the object would otherwise allocate
    // (extraOf), or null without memory. Its maker holds it until finish().
    static NoticeSlab *make(size_t objectBytes, size_t extraBytes);
    // Emptied slabs are kept for the next ones, at most count of each size.
    static void keepAtMost(int count);
    // The next slot for an object of bytes (at most the slab's object size),
    // or null when every slot is handed out. Only the maker carves, one
    // thread at a time; releases may come from any thread meanwhile.
    void *carve(size_t bytes);
    // The maker carves no more; slots not handed out go with the slab.
    void finish();

    // The room beside an object of a slab for bytes, or null when it has
    // none that large (or was made alone). The room goes with the object.
    static void *extraOf(void *object, size_t bytes);
    static bool isExtraOf(const void *object, const void *p);

    // Memory for an object made alone, header included; null without memory.
    static void *allocateAlone(size_t bytes);
    // Releases the memory of an object from either: alone, or its slot.
    // Null is ignored.
    static void release(void *object);

    // The slab an object was carved from, or null for one made alone.
    static NoticeSlab *slabOf(const void *object);
    // Notes in the header of object, a notice, the slab of the detail block
    // it keeps (null when that was made alone), so that releaseDetail lets
    // the block go without reading the block's own memory, long cold after a
    // large burst.
    static void setDetailSlab(void *object, NoticeSlab *detailSlab);
    // Releases the detail block object keeps; null is ignored.
    static void releaseDetail(void *object, KORNET_FACE_RESULT *detail);

    // A detail block with unspecified contents, released with release(), or
    // null without memory. With current, it is carved from *current, which
    // is finished and replaced by a new slab when it is full, so that the
    // blocks of a burst lie one after the other; the caller finishes the
    // last one. Without, the block is made alone.
    static KORNET_FACE_RESULT *newDetail(NoticeSlab **current = nullptr);

private:
    struct Header
    {
        NoticeSlab *slab;
        NoticeSlab *detailSlab;
    };
    static Header *headerOf(const void *object);
    NoticeSlab() = default;
    void *slot(int i);
    size_t bytes() const;
    void releaseSlot(void *object);
    void drop(int count);

    // Each slot, handed out or not, and the maker's hold: carving takes no
    // atomic, finishing drops the slots never handed out at once.
    std::atomic<int> m_live{kSlots + 1};
    int m_carved = 0;
    size_t m_slotBytes = 0;
    size_t m_objectBytes = 0;
    size_t m_extraBytes = 0;
};
