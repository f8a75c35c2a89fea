#pragma once

#include <QMetaType>

#include <cstddef>
#include <cstdint>

struct ALARM_ITEM;
struct KORNET_FACE_RESULT;

// One alarm as the alarm store keeps, lists, exports and handles it, and at
// the same time the filter of every search and delete of that store. The four
// pointers are blocks owned by the record; copies get their own blocks.
struct EventDBInfo
{
    int topid;          // filter only: rows with id at most this (paged search)
    int spare1;
    int id;             // table_alarm id, or the table_alarm_media id of a media record
    int alarmid;
    int alarmtype;
    int alarmsubtype;
    int alarmlevel;     // 1 notice, 2 normal, 3 important, 4 alarm
    int dealresult;     // 0 not received, 100 received, 1001 disposed, 1002 ignored
    int dealstate;      // 0 unhandled, 100 handled
    int dev;
    int chan;           // built from a notice: 1-based, 0 = device; read back: stored form (minus one)
    char alarmtime[20];
    char picture[512];
    char hispicture[512];
    char video[512];
    char spare2[256];
    char deal_man[32];
    char link_info[32];
    char dealview[512];
    char starttime[20]; // filter only
    char endtime[20];   // filter only
    int favorate;       // filter: -1 any
    int marked;         // filter: -1 any
    int itemcount;
    ALARM_ITEM *items;
    KORNET_FACE_RESULT *faceresult;
    int *devids;        // filter only, devcount entries
    int *chans;         // filter only, 1-based; 0 device-level alarms; negative any channel
    int devcount;

    EventDBInfo();
    EventDBInfo(const EventDBInfo &other);
    EventDBInfo &operator=(const EventDBInfo &other);
    ~EventDBInfo();

    void init();
    void release();
};

// Natural 64-bit layout: the ints and texts keep their byte offsets, the
// pointers are 8 bytes wide and aligned.
static_assert(offsetof(EventDBInfo, chan) == 40, "layout");
static_assert(offsetof(EventDBInfo, alarmtime) == 44, "layout");
static_assert(offsetof(EventDBInfo, picture) == 64, "layout");
static_assert(offsetof(EventDBInfo, hispicture) == 576, "layout");
static_assert(offsetof(EventDBInfo, video) == 1088, "layout");
static_assert(offsetof(EventDBInfo, spare2) == 1600, "layout");
static_assert(offsetof(EventDBInfo, deal_man) == 1856, "layout");
static_assert(offsetof(EventDBInfo, link_info) == 1888, "layout");
static_assert(offsetof(EventDBInfo, dealview) == 1920, "layout");
static_assert(offsetof(EventDBInfo, starttime) == 2432, "layout");
static_assert(offsetof(EventDBInfo, endtime) == 2452, "layout");
static_assert(offsetof(EventDBInfo, favorate) == 2472, "layout");
static_assert(offsetof(EventDBInfo, itemcount) == 2480, "layout");
static_assert(offsetof(EventDBInfo, items) == 2488, "layout");
static_assert(offsetof(EventDBInfo, faceresult) == 2496, "layout");
static_assert(offsetof(EventDBInfo, devids) == 2504, "layout");
static_assert(offsetof(EventDBInfo, chans) == 2512, "layout");
static_assert(offsetof(EventDBInfo, devcount) == 2520, "layout");
static_assert(sizeof(EventDBInfo) == 2528, "layout");

Q_DECLARE_METATYPE(EventDBInfo)
