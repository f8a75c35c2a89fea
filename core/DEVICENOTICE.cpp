/*
 * Frees what a notice carries when it dies, and gets a notice's memory from NoticeSlab, either as
 * a slot of a slab or allocated alone.
 */
#include "DEVICENOTICE.h"

#include "NoticeSlab.h"

#include "KORNET_FACE_RESULT.h"
#include "KavoOwnership.h"

#include <new>

DEVICENOTICE::DEVICENOTICE() = default;

DEVICENOTICE::~DEVICENOTICE()
{
    FreeData();
    if (!NoticeSlab::isExtraOf(this, pItems))
        delete[] pItems;
    // Detail blocks are made by NoticeSlab::newDetail, in a slab or alone.
    NoticeSlab::releaseDetail(this, pAlarmInfo);
    delete[] pPicture;
    delete[] pMatchIds;
    delete[] pMatchScores;
}

void *DEVICENOTICE::TakeData()
{
    void *data = pData;
    pData = nullptr;
    return data;
}

void DEVICENOTICE::FreeData()
{
    // TakeData empties pData first, so a second call passes null. nKind must still be the kind the
    // block was attached under.
    FreeKavoNoticeData(nKind, TakeData());
}

void *DEVICENOTICE::operator new(size_t bytes)
{
    void *memory = NoticeSlab::allocateAlone(bytes);
    if (!memory)
        throw std::bad_alloc();
    return memory;
}

void *DEVICENOTICE::operator new(size_t bytes, NoticeSlab *slab)
{
    void *slot = slab ? slab->carve(bytes) : nullptr;
    // A null slab or a null slot falls back to a lone allocation, which throws instead of
    // returning null.
    return slot ? slot : operator new(bytes);
}

void DEVICENOTICE::operator delete(void *p)
{
    NoticeSlab::release(p);
}

void DEVICENOTICE::operator delete(void *p, NoticeSlab *)
{
    NoticeSlab::release(p);
}
