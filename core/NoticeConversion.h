#pragma once

#include "NoticeConverter.h"

#include <QString>

#include <cstddef>
#include <vector>

struct Kavo_Proto_t;
struct QueuedAlarm;
class DEVICENOTICE;
class RecentTexts;

// The conversion of one notice code: fills the notice from the record (the
// pump's common fields are set already) and says what the pump does with it.
// blockBytes is 0 when the record has no block.
using NoticeConversionFn = void (*)(Kavo_Proto_t &rec, size_t blockBytes, DEVICENOTICE &n, NoticeActions &act);
// The conversion of an alarm on the alarm road into its alarm notice, its
// texts read through texts.
using AlarmConversionFn = void (*)(const QueuedAlarm &alarm, DEVICENOTICE &n, RecentTexts &texts);

struct NoticeConversion
{
    int code;
    NoticeConversionFn convert;
};

struct AlarmConversion
{
    int code;
    AlarmConversionFn convert;
};

// The conversions of each family of codes, one table per source file.
namespace NoticeFamilies {
const std::vector<NoticeConversion> &live();
const std::vector<NoticeConversion> &playback();
const std::vector<NoticeConversion> &decoder();
const std::vector<NoticeConversion> &face();
const std::vector<NoticeConversion> &device();
// The alarm list's notices (801 and 804), beside the pump's.
const std::vector<AlarmConversion> &alarms();
} // namespace NoticeFamilies

// The attachment and field rules the families share.
namespace NoticeBlocks {
int intAt(const void *block, int byteOffset);
bool holdsIntAt(size_t blockBytes, int byteOffset);
// Raises the int at byteOffset by one, as the module's unsigned counter would;
// nothing when the block does not hold it.
void addOneAt(void *block, size_t blockBytes, size_t byteOffset);
// A count the record claims for its block, cut to what the block holds.
int countWithin(int claimed, size_t blockBytes, size_t itemBytes, int code);
void *copyBlock(const void *src, size_t bytes);
void freeBuffer(Kavo_Proto_t &rec);
// Frees a block that may name devices with their passwords, wiped first.
void freeWiped(Kavo_Proto_t &rec, size_t blockBytes);
void handOn(Kavo_Proto_t &rec, DEVICENOTICE &n);
// Hands on a block whose receivers read a fixed layout of `needed` bytes; a
// shorter block is freed (wiped within its size) and nothing is handed on.
void handOnWhole(Kavo_Proto_t &rec, DEVICENOTICE &n, size_t blockBytes, size_t needed);
QString number(int value);
} // namespace NoticeBlocks
