/*
 * Picks by code the conversion that fills a notice from a received record. Pump records are looked
 * up in a hash table built from five family tables; alarms, queued or still in their record, go
 * through a scan of the separate alarm table. roadsOf() sorts records between the two, and
 * convertAlarm() applies the same sorting again before it touches the notice. The other functions
 * read blocks within their size, copy alarm items and free the blocks of records that nobody
 * converts.
 */
#include "NoticeConverter.h"

#include "CoreLog.h"
#include "NoticeConversion.h"
#include "NoticeSlab.h"
#include "QueuedAlarm.h"

#include "CheckedMath.h"
#include "CoreText.h"
#include "DEVICENOTICE.h"
#include "KavoOwnership.h"
#include "Kavo_Proto_t.h"
#include "LogicMdlCode.h"
#include "RecentTexts.h"
#include "RecordAttribute.h"

#include <QDebug>

#include <cstring>
#include <new>
#include <unordered_map>

namespace {

// The 1010 block: the number of virtual screens, then one entry per screen.
constexpr int kVirtualScreenCountAt = 256;
constexpr int kVirtualScreensAt = 260;
// The alarm type of an 801 that says the device went offline.
constexpr int kDeviceOfflineAlarm = 22;

using ConversionTable = std::unordered_map<int, NoticeConversionFn>;

ConversionTable buildTable()
{
    ConversionTable table;
    for (const auto *family : {&NoticeFamilies::live(), &NoticeFamilies::playback(), &NoticeFamilies::decoder(),
                               &NoticeFamilies::face(), &NoticeFamilies::device()}) {
        for (const NoticeConversion &entry : *family) {
            // emplace keeps the entry already there, so where asserts are compiled out the family
            // listed first wins a duplicate code.
            const bool added = table.emplace(entry.code, entry.convert).second;
            Q_ASSERT_X(added, "NoticeConverter", "a notice code is converted by two families");
            Q_UNUSED(added)
        }
    }
    return table;
}

const ConversionTable &conversions()
{
    // Built on the first call and only read afterwards; C++ makes that first initialisation safe
    // when several threads arrive together.
    static const ConversionTable table = buildTable();
    return table;
}

AlarmConversionFn alarmConversion(int code)
{
    for (const AlarmConversion &entry : NoticeFamilies::alarms()) {
        if (entry.code == code)
            return entry.convert;
    }
    return nullptr;
}

int roadsOfCode(int code, int arg1, int arg2)
{
    switch (code) {
    case LM_PLAYBACK_TIME:
        return NoticeConverter::PlayTimeRoad;
    case LM_ALARM_EVENT:
        return NoticeConverter::AlarmRoad;
    case LM_ALARM_STATUS:
        // Only state 1 is an alarm; the device going offline also brings its
        // device down through the pump.
        if (arg2 != 1)
            return NoticeConverter::PumpRoad;
        // The roads are bit flags: type 22 in state 1 gives 2 | 1 = 3, another type in state 1
        // gives 2, and type 22 in another state has already returned 1.
        return arg1 == kDeviceOfflineAlarm ? NoticeConverter::AlarmRoad | NoticeConverter::PumpRoad
                                           : NoticeConverter::AlarmRoad;
    default:
        return NoticeConverter::PumpRoad;
    }
}

} // namespace

int NoticeConverter::roadsOf(const Kavo_Proto_t &rec)
{
    return roadsOfCode(rec.nCode, rec.nArg1, rec.nArg2);
}

bool NoticeConverter::convertAlarm(const Kavo_Proto_t &rec, size_t blockBytes, DEVICENOTICE &n)
{
    // This cache lives for one call, so strings are shared only among the fields of this notice; a
    // caller converting a burst passes its own.
    RecentTexts texts;
    return convertAlarm(rec, blockBytes, n, texts);
}

bool NoticeConverter::convertAlarm(const Kavo_Proto_t &rec, size_t blockBytes, DEVICENOTICE &n, RecentTexts &texts)
{
    return convertAlarm(QueuedAlarm::of(rec, blockBytes), n, texts);
}

bool NoticeConverter::convertAlarm(const QueuedAlarm &alarm, DEVICENOTICE &n, RecentTexts &texts)
{
    const AlarmConversionFn convert = alarmConversion(alarm.code);
    // Both tests come before the conversion, which keeps the notice untouched on false. A code in
    // the alarm table is still refused when its arguments put it on the pump road only.
    if (!convert || !(roadsOfCode(alarm.code, alarm.arg1, alarm.arg2) & AlarmRoad))
        return false;
    convert(alarm, n, texts);
    return true;
}

int NoticeConverter::splitWindowCount(int splitCode)
{
    switch (splitCode) {
    case 1: return 1;
    case 2: return 4;
    case 3: return 6;
    case 4:
    case 5: return 8;
    case 6: return 9;
    case 7:
    case 8:
    case 9:
    case 10: return 16;
    case 11:
    case 12: return 25;
    case 13: return 36;
    default: return 0;
    }
}

int NoticeConverter::virtualScreenCount(const void *block, const QString &decoderId)
{
    return virtualScreenCount(block, KavoHandedBlockSize(LM_DECODER_SET_VIRTUAL_MATRIX), decoderId);
}

int NoticeConverter::virtualScreenCount(const void *block, size_t blockBytes, const QString &decoderId)
{
    // The size test also protects the subtraction below: the sizes are unsigned, and a block under
    // 260 bytes would wrap round to a huge screen count.
    if (!block || blockBytes < size_t(kVirtualScreensAt))
        return 0;
    // Only whole entries count: 260 bytes plus three and a half entries hold 3 screens. A claim of
    // 5 is then cut to 3, and a negative claim becomes 0.
    const int maxScreens = int((blockBytes - kVirtualScreensAt) / LM_VIRTUAL_MATRIX_ENTRY_SIZE);
    const int screens = NoticeBlocks::intAt(block, kVirtualScreenCountAt);
    if (screens <= maxScreens)
        return qMax(screens, 0);
    qCWarning(lcCore).noquote() << QStringLiteral("decoder %1: %2 virtual screens do not fit the block; %3 are set")
                                .arg(decoderId).arg(screens).arg(maxScreens);
    return maxScreens;
}

QString NoticeConverter::virtualScreenName(const void *block, int screen)
{
    // The index is not checked here, so screen has to be at least 0 and below what
    // virtualScreenCount() gave for the same block.
    const char *entry = static_cast<const char *>(block) + kVirtualScreensAt
                        + size_t(screen) * LM_VIRTUAL_MATRIX_ENTRY_SIZE;
    return readFieldText(entry, LM_VIRTUAL_MATRIX_ENTRY_SIZE);
}

bool NoticeConverter::carriesRequesterTag(int code)
{
    // Tests a range with both ends included, so it relies on the numbering of the codes: one added
    // between these two counts as tagged.
    return code >= LM_DECODER_GET_NODES && code <= LM_DECODER_SET_SCENE_PLAN;
}

void NoticeConverter::discard(Kavo_Proto_t &rec)
{
    // A block the client does not own stays in the record untouched.
    if (KavoClientTakesBuffer(rec)) {
        FreeKavoCredentialBlock(rec.nCode, rec.nArg2, rec.pBuffer);
        rec.pBuffer = nullptr;
    }
}

NoticeActions NoticeConverter::convert(Kavo_Proto_t &rec, DEVICENOTICE &n)
{
    return convert(rec, KavoReceivedBlockSize(rec), n);
}

void NoticeConverter::copyAlarmItems(const QueuedAlarm &alarm, DEVICENOTICE &n)
{
    // Zeroed first, so that each early return below leaves a notice that claims no items.
    n.nItemCount = 0;
    const int claimed = KavoClampedCount(alarm.arg2, LM_ALARM_MAX_ITEMS);
    if (claimed < alarm.arg2)
        qCWarning(lcCore).noquote() << QStringLiteral("alarm of device %1: %2 items; %3 are read")
                                    .arg(readFieldText(alarm.devId, alarm.devIdBytes), QString::number(alarm.arg2),
                                         QString::number(claimed));
    if (claimed <= 0)
        return;
    // A notice made in a slab may have room for its items beside it.
    const size_t bytes = size_t(claimed) * sizeof(ALARM_ITEM);
    // Room in the slab goes with the notice's slot, while the array made otherwise is an
    // allocation of its own; NoticeSlab::isExtraOf tells them apart. The room is raw memory and is
    // zeroed by hand, as the trailing () does for the array.
    if (void *room = NoticeSlab::extraOf(&n, bytes)) {
        std::memset(room, 0, bytes);
        n.pItems = static_cast<ALARM_ITEM *>(room);
    } else {
        n.pItems = new (std::nothrow) ALARM_ITEM[size_t(claimed)]();
    }
    if (!n.pItems)
        return;
    // Set only once the memory is there, so the count never promises items that pItems lacks. With
    // 5 items claimed and 40 bytes held, 80 bytes are reserved, the first 40 are copied and the
    // rest reads as zero.
    n.nItemCount = claimed;
    // Items the block does not hold stay zero, as without a block.
    if (alarm.items)
        std::memcpy(n.pItems, alarm.items, qMin(alarm.itemBytes, size_t(claimed) * sizeof(ALARM_ITEM)));
}

NoticeActions NoticeConverter::convert(Kavo_Proto_t &rec, size_t blockBytes, DEVICENOTICE &n)
{
    NoticeActions act;
    const int code = rec.nCode;
    // A size without a block becomes 0, so a conversion can rely on blockBytes alone to know what
    // it may read.
    if (!rec.pBuffer)
        blockBytes = 0;

    // These fields are filled before the lookup, so a conversion finds them set and may replace
    // them, and a code without a conversion still has them.
    n.nKind = code;
    n.nResult = CheckedMath::add(rec.nArg1, 1);
    n.strDevId = readFieldText(rec.szText1);

    const auto found = conversions().find(code);
    if (found != conversions().end())
        found->second(rec, blockBytes, n, act);
    else
        // No consumer: only the pump's common fields; nothing is emitted.
        discard(rec);
    return act;
}
