#pragma once

#include <QString>

#include <cstddef>

struct Kavo_Proto_t;
struct QueuedAlarm;
class DEVICENOTICE;
class RecentTexts;

// What the pump does with a notice after its conversion.
struct NoticeActions
{
    bool emitNotice = false;            // signalDeviceNotice
    bool emitDeviceDown = false;        // signalDeviceDown before the notice
    int deviceDownId = 0;
    bool emitAlarmPicDownload = false;  // signalAlarmPicDownload, never the notice
    int picDevId = 0;
    QString picIndex;
    QString picPath;
    bool freeDataAfterEmit = false;     // the found-device array lives for the signal only
    bool clearSearchFlag = false;       // the device search has answered
    bool virtualMatrixFollowUp = false; // send the scene plan of every virtual screen
    bool onlyIfSubscribed = false;      // an alarm: delivered only while it is subscribed
};

// Turns one received record into the fields of its notice, by code. Pure apart
// from the attachment rules: a block the rules free is freed here, a block they
// hand on moves into pData, a block they copy is copied.
class NoticeConverter
{
public:
    static NoticeActions convert(Kavo_Proto_t &rec, DEVICENOTICE &notice);
    // The same for a block of blockBytes (what the record's documented fields
    // give, in the overload above): nothing reads, writes or wipes past it,
    // counts are cut to it, and a block shorter than the fixed layout its
    // receivers read is dropped.
    static NoticeActions convert(Kavo_Proto_t &rec, size_t blockBytes, DEVICENOTICE &notice);

    // Where the message callback files a record: the pump converts it with
    // convert(), the alarm list with convertAlarm(); some records go to both.
    // The play time of a playback is filed at once, for the pages to poll.
    enum Road { NoRoad = 0, PumpRoad = 1, AlarmRoad = 2, PlayTimeRoad = 4 };
    static int roadsOf(const Kavo_Proto_t &rec);

    // The alarm notice of a record on the alarm road, read from blockBytes of
    // its block and from its detail block; takes nothing of the record.
    // False, with the notice untouched, for a record of another road. With
    // texts, notices of one burst share the strings of equal fields.
    static bool convertAlarm(const Kavo_Proto_t &rec, size_t blockBytes, DEVICENOTICE &notice);
    static bool convertAlarm(const Kavo_Proto_t &rec, size_t blockBytes, DEVICENOTICE &notice, RecentTexts &texts);
    // The same for an alarm as the alarm list queues it.
    static bool convertAlarm(const QueuedAlarm &alarm, DEVICENOTICE &notice, RecentTexts &texts);

    // The 16-byte items of an 804 alarm into the notice: the alarm's count,
    // cut to its limit, copied from as much of its items as it holds.
    static void copyAlarmItems(const QueuedAlarm &alarm, DEVICENOTICE &notice);

    // Frees what the client owns of a record that will never be converted.
    static void discard(Kavo_Proto_t &rec);

    // Window count of a decoder split code; 0 for an unknown code.
    static int splitWindowCount(int splitCode);

    // True for codes whose nParam0 is the requester tag of the sender.
    static bool carriesRequesterTag(int code);

    // The virtual screens of a 1010 block: the count at byte 256, at most as
    // many as the block holds (a larger count is logged); the name of screen i.
    static int virtualScreenCount(const void *block, const QString &decoderId);
    static int virtualScreenCount(const void *block, size_t blockBytes, const QString &decoderId);
    static QString virtualScreenName(const void *block, int screen);
};
