/*
 * Gives an alarm record value semantics although it owns four heap blocks. Both constructors start
 * from an all-zero record; assignment copies the numbers and texts, frees the target's blocks and
 * then allocates fresh ones from the source, and the destructor frees them through release().
 */
#include "EventDBInfo.h"

#include "ALARM_ITEM.h"
#include "KORNET_FACE_RESULT.h"
#include "StoreText.h"

#include <cstring>

EventDBInfo::EventDBInfo()
{
    init();
}

EventDBInfo::EventDBInfo(const EventDBInfo &other)
{
    // Must come first: the assignment calls release(), which would otherwise delete uninitialised
    // pointers.
    init();
    *this = other;
}

EventDBInfo::~EventDBInfo()
{
    release();
}

void EventDBInfo::init()
{
    // Zeroes the pointers without freeing them, so a record that holds blocks needs release()
    // first. favorate and marked become 0, not the -1 that means any in a filter.
    std::memset(static_cast<void *>(this), 0, sizeof *this);
}

// Nulling each pointer makes a second call harmless; the counts keep their values.
void EventDBInfo::release()
{
    delete[] items;
    items = nullptr;
    delete faceresult;
    faceresult = nullptr;
    delete[] devids;
    devids = nullptr;
    delete[] chans;
    chans = nullptr;
}

EventDBInfo &EventDBInfo::operator=(const EventDBInfo &other)
{
    if (this == &other)
        return *this;

    topid = other.topid;
    spare1 = other.spare1;
    id = other.id;
    alarmid = other.alarmid;
    alarmtype = other.alarmtype;
    alarmsubtype = other.alarmsubtype;
    alarmlevel = other.alarmlevel;
    dealresult = other.dealresult;
    dealstate = other.dealstate;
    dev = other.dev;
    chan = other.chan;
    favorate = other.favorate;
    marked = other.marked;
    itemcount = other.itemcount;
    devcount = other.devcount;

    copyStoreText(alarmtime, other.alarmtime);
    copyStoreText(picture, other.picture);
    copyStoreText(hispicture, other.hispicture);
    copyStoreText(video, other.video);
    copyStoreText(spare2, other.spare2);
    copyStoreText(deal_man, other.deal_man);
    copyStoreText(link_info, other.link_info);
    copyStoreText(dealview, other.dealview);
    copyStoreText(starttime, other.starttime);
    copyStoreText(endtime, other.endtime);

    // A block the source lacks is dropped here too, so a copy never keeps a
    // block that does not match its counts.
    release();
    // The count is already copied, so a null block with a positive count stays possible: test the
    // pointer before reading.
    if (other.items && other.itemcount > 0) {
        items = new ALARM_ITEM[size_t(other.itemcount)];
        std::memcpy(items, other.items, size_t(other.itemcount) * sizeof(ALARM_ITEM));
    }
    if (other.faceresult) {
        faceresult = new KORNET_FACE_RESULT;
        std::memcpy(faceresult, other.faceresult, sizeof(KORNET_FACE_RESULT));
    }
    if (other.devcount > 0) {
        if (other.devids) {
            devids = new int[size_t(other.devcount)];
            std::memcpy(devids, other.devids, size_t(other.devcount) * sizeof(int));
        }
        if (other.chans) {
            chans = new int[size_t(other.devcount)];
            std::memcpy(chans, other.chans, size_t(other.devcount) * sizeof(int));
        }
    }
    return *this;
}
