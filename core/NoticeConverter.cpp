#include "NoticeConverter.h"

#include "CheckedMath.h"
#include "CoreText.h"
#include "DEVICENOTICE.h"
#include "KavoOwnership.h"
#include "Kavo_Proto_t.h"
#include "LogicMdlCode.h"
#include "RecordAttribute.h"
#include "VisitorMatchNotice.h"

#include <QDebug>

#include <cstring>
#include <limits>
#include <new>

namespace {

// The 1010 block: the number of virtual screens, then one entry per screen.
constexpr int kVirtualScreenCountAt = 256;
constexpr int kVirtualScreensAt = 260;

int intAt(const void *block, int byteOffset)
{
    int32_t value;
    std::memcpy(&value, static_cast<const char *>(block) + byteOffset, sizeof value);
    return value;
}

bool holdsIntAt(size_t blockBytes, int byteOffset)
{
    return size_t(byteOffset) + sizeof(int32_t) <= blockBytes;
}

void addOneAt(void *block, size_t blockBytes, size_t byteOffset)
{
    if (byteOffset + sizeof(int32_t) > blockBytes)
        return;
    int32_t value;
    char *p = static_cast<char *>(block) + byteOffset;
    std::memcpy(&value, p, sizeof value);
    // Raised as the module's unsigned counter would, without overflow.
    value = int32_t(uint32_t(value) + 1u);
    std::memcpy(p, &value, sizeof value);
}

// A count the record claims for its block, cut to what the block holds.
int countWithin(int claimed, size_t blockBytes, size_t itemBytes, int code)
{
    const int fits = int(qMin<size_t>(blockBytes / itemBytes, size_t(std::numeric_limits<int>::max())));
    if (claimed <= fits)
        return qMax(claimed, 0);
    qWarning().noquote() << QStringLiteral("report %1: %2 items do not fit the block; %3 are read")
                                .arg(code).arg(claimed).arg(fits);
    return fits;
}

void *copyBlock(const void *src, size_t bytes)
{
    void *dst = AllocKavoBlock(bytes);
    if (dst && src)
        std::memcpy(dst, src, bytes);
    return dst;
}

void freeBuffer(Kavo_Proto_t &rec)
{
    FreeKavoBlock(rec.pBuffer);
    rec.pBuffer = nullptr;
}

// Frees a block that may name devices with their passwords, wiped first.
void freeWiped(Kavo_Proto_t &rec, size_t blockBytes)
{
    FreeKavoReceivedBlock(rec.nCode, rec.nArg2, rec.pBuffer, blockBytes);
    rec.pBuffer = nullptr;
}

void handOn(Kavo_Proto_t &rec, DEVICENOTICE &n)
{
    n.pData = rec.pBuffer;
    rec.pBuffer = nullptr;
}

// Hands on a block whose receivers read a fixed layout of `needed` bytes; a
// shorter block is freed (wiped within its size) and nothing is handed on.
void handOnWhole(Kavo_Proto_t &rec, DEVICENOTICE &n, size_t blockBytes, size_t needed)
{
    if (rec.pBuffer && blockBytes < needed) {
        qWarning().noquote() << QStringLiteral("reply %1: a block of %2 bytes is shorter than %3; dropped")
                                    .arg(rec.nCode).arg(blockBytes).arg(needed);
        FreeKavoReceivedBlock(rec.nCode, rec.nArg2, rec.pBuffer, blockBytes);
        rec.pBuffer = nullptr;
        return;
    }
    handOn(rec, n);
}

QString number(int value)
{
    return QStringLiteral("%1").arg(value, 0);
}

} // namespace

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
    if (!block || blockBytes < size_t(kVirtualScreensAt))
        return 0;
    const int maxScreens = int((blockBytes - kVirtualScreensAt) / LM_VIRTUAL_MATRIX_ENTRY_SIZE);
    const int screens = intAt(block, kVirtualScreenCountAt);
    if (screens <= maxScreens)
        return qMax(screens, 0);
    qWarning().noquote() << QStringLiteral("decoder %1: %2 virtual screens do not fit the block; %3 are set")
                                .arg(decoderId).arg(screens).arg(maxScreens);
    return maxScreens;
}

QString NoticeConverter::virtualScreenName(const void *block, int screen)
{
    const char *entry = static_cast<const char *>(block) + kVirtualScreensAt
                        + size_t(screen) * LM_VIRTUAL_MATRIX_ENTRY_SIZE;
    return readFieldText(entry, LM_VIRTUAL_MATRIX_ENTRY_SIZE);
}

bool NoticeConverter::carriesRequesterTag(int code)
{
    return code >= LM_DECODER_GET_NODES && code <= LM_DECODER_SET_SCENE_PLAN;
}

void NoticeConverter::discard(Kavo_Proto_t &rec)
{
    if (KavoClientTakesBuffer(rec)) {
        FreeKavoCredentialBlock(rec.nCode, rec.nArg2, rec.pBuffer);
        rec.pBuffer = nullptr;
    }
}

NoticeActions NoticeConverter::convert(Kavo_Proto_t &rec, DEVICENOTICE &n)
{
    return convert(rec, KavoReceivedBlockSize(rec), n);
}

void NoticeConverter::copyAlarmItems(const Kavo_Proto_t &rec, size_t blockBytes, DEVICENOTICE &n)
{
    n.nItemCount = 0;
    const int claimed = KavoClampedCount(rec.nArg2, LM_ALARM_MAX_ITEMS);
    if (claimed < rec.nArg2)
        qWarning().noquote() << QStringLiteral("alarm of device %1: %2 items; %3 are read")
                                    .arg(readFieldText(rec.szText1)).arg(rec.nArg2).arg(claimed);
    if (claimed <= 0)
        return;
    n.pItems = new (std::nothrow) ALARM_ITEM[size_t(claimed)]();
    if (!n.pItems)
        return;
    n.nItemCount = claimed;
    // Items the block does not hold stay zero, as without a block.
    if (rec.pBuffer)
        std::memcpy(n.pItems, rec.pBuffer, qMin(blockBytes, size_t(claimed) * sizeof(ALARM_ITEM)));
}

NoticeActions NoticeConverter::convert(Kavo_Proto_t &rec, size_t blockBytes, DEVICENOTICE &n)
{
    NoticeActions act;
    const int code = rec.nCode;
    if (!rec.pBuffer)
        blockBytes = 0;

    n.nKind = code;
    n.nResult = CheckedMath::add(rec.nArg1, 1);
    n.strDevId = readFieldText(rec.szText1);

    if (code == LM_VISITOR_LEAVE) {
        VisitorMatchNotice::convert(rec, blockBytes, n);
        act.emitNotice = true;
        return act;
    }

    switch (code) {
    // Live video
    case LM_REALPLAY_START:
    case LM_REALPLAY_STOP:
        n.nSubKind = code;
        n.nChannel = CheckedMath::add(rec.nArg2, 1);
        n.nWindow = rec.nArg5;
        act.emitNotice = true;
        break;
    case LM_LOCALREC_START:
    case LM_LOCALREC_STOP:
        n.nSubKind = code;
        n.nChannel = CheckedMath::add(rec.nArg2, 1);
        act.emitNotice = true;
        break;
    case LM_REALPLAY_SNAPSHOT:
        n.nSubKind = code;
        n.nChannel = rec.nArg2;
        act.emitNotice = true;
        break;
    case LM_NOTICE_218:
        n.nSubKind = code;
        n.strDevId.clear();
        freeBuffer(rec);
        break;
    case LM_REALPLAY_ZOOM:
        n.nSubKind = rec.nArg2;
        n.nWindow = rec.nArg4;
        n.nExtra60 = rec.nArg2;
        freeBuffer(rec);
        break;

    // Devices
    case LM_DEVICE_LOGIN:
    case LM_DEVICE_MODIFY:
        n.nSubKind = code;
        n.nResult = rec.nArg1 != 0 ? rec.nArg1 : 1;
        n.strDevId = readFieldText(rec.szData);
        n.strText24 = readFieldText(rec.szText2);
        n.nChannel = rec.nArg4;
        n.nExtra60 = rec.nArg5;
        n.nExtra28 = int32_t(uint32_t(uint64_t(rec.llArg)));
        n.nPicLen = rec.nArg3;
        n.nParam3 = rec.nArg3;
        act.emitNotice = true;
        break;
    case LM_DEVICE_LOGOUT:
        n.nSubKind = code;
        n.strDevId = readFieldText(rec.szText2);
        act.emitNotice = true;
        break;
    case LM_NOTICE_408:
        n.nSubKind = 0;
        n.nWindow = rec.nArg2;
        n.nExtra60 = rec.nArg4;
        n.strDevId.clear();
        act.emitNotice = true;
        break;
    case LM_DEVICE_SEARCH:
        act.clearSearchFlag = true;
        n.nSubKind = code;
        n.nCount = countWithin(rec.nArg4, blockBytes, LM_SEARCH_RECORD_SIZE, code);
        n.strDevId.clear();
        if (n.nResult == 1 && n.nCount > 0 && rec.pBuffer) {
            handOn(rec, n);
            // The bytes of the records the count names: receivers read no further.
            n.nExtra60 = n.nCount * LM_SEARCH_RECORD_SIZE;
            act.freeDataAfterEmit = true;
        } else {
            freeBuffer(rec);
        }
        act.emitNotice = true;
        break;

    // Playback, local files and downloads
    case LM_RECORD_SEARCH:
        n.nSubKind = 1010;
        n.nChannel = rec.nArg2;
        n.nCount = countWithin(rec.nArg6, blockBytes, sizeof(RecordAttribute), code);
        if (n.nCount > 0 && rec.pBuffer)
            n.pData = copyBlock(rec.pBuffer, size_t(n.nCount) * sizeof(RecordAttribute));
        // Receivers walk nCount items of pData: without a copy there are none.
        if (!n.pData)
            n.nCount = 0;
        act.emitNotice = true;
        break;
    case LM_PLAYBACK_START:
    case LM_PLAYBACK_STOP:
        n.nSubKind = code;
        n.nWindow = rec.nArg4;
        n.nChannel = rec.nArg2;
        act.emitNotice = true;
        break;
    case LM_PLAYBACK_PAUSE:
        n.nSubKind = code;
        n.nChannel = rec.nArg2;
        act.emitNotice = true;
        break;
    case LM_DOWNLOAD_START:
        n.nSubKind = code;
        n.strText64 = readFieldText(rec.szText2);
        n.nChannel = rec.nArg2;
        n.pData = copyBlock(rec.szData, sizeof(RecordAttribute));
        act.emitNotice = true;
        break;
    case LM_DOWNLOAD_STOP:
        n.nSubKind = code;
        n.nChannel = rec.nArg2;
        n.pData = copyBlock(rec.szData, sizeof(RecordAttribute));
        act.emitNotice = true;
        break;
    case LM_DOWNLOAD_PROGRESS: {
        n.nSubKind = code;
        n.nExtra60 = rec.nArg1;
        n.nChannel = rec.nArg2;
        n.strText64 = readFieldText(rec.szText2);
        RecordAttribute span;
        span.llStartTime = int64_t(rec.nArg4);
        span.llEndTime = int64_t(rec.nArg5);
        n.pData = copyBlock(&span, sizeof span);
        act.emitNotice = true;
        break;
    }
    case LM_PLAYBACK_ZOOM:
        n.nSubKind = rec.nArg2;
        n.nWindow = rec.nArg4;
        n.nExtra60 = rec.nArg5;
        freeBuffer(rec);
        act.emitNotice = true;
        break;
    case LM_PLAYBACK_END:
    case LM_NOTICE_518:
        n.nSubKind = code;
        n.nWindow = rec.nArg4;
        n.strText64 = readFieldText(rec.szData);
        n.strDevId.clear();
        act.emitNotice = true;
        break;
    case LM_PLAYBACK_SNAPSHOT:
        n.nSubKind = code;
        n.nWindow = rec.nArg4;
        n.nChannel = rec.nArg2;
        n.strText64 = readFieldText(rec.szText2);
        act.emitNotice = true;
        break;

    // PTZ and talkback
    case LM_PTZ_CONTROL:
    case LM_PTZ_LENS:
        n.nSubKind = code;
        n.nWindow = rec.nArg4;
        n.nExtra60 = rec.nArg5;
        n.nChannel = rec.nArg2;
        act.emitNotice = true;
        break;
    case LM_NOTICE_604:
        n.nSubKind = code;
        n.nChannel = rec.nArg4;
        break;
    case LM_TALK_START:
    case LM_TALK_STOP:
        n.nSubKind = code;
        n.nChannel = CheckedMath::add(rec.nArg2, 1);
        act.emitNotice = true;
        break;
    case LM_NOTICE_703:
    case LM_NOTICE_704:
        n.nSubKind = code;
        n.nChannel = rec.nArg2;
        n.strText64 = readFieldText(rec.szText2);
        act.emitNotice = true;
        break;

    // Alarms
    case LM_ALARM_STATUS:
        n.nSubKind = rec.nArg1;
        n.nResult = rec.nArg2;
        n.nChannel = rec.nArg4;
        n.strText52 = readFieldText(rec.szText2);
        if (rec.nArg2 != 2) {
            act.emitDeviceDown = true;
            act.deviceDownId = n.strDevId.toInt();
            act.emitNotice = true;
        }
        break;
    case LM_ALARM_RECORD_START:
    case LM_ALARM_RECORD_STOP:
        n.nSubKind = code;
        n.nChannel = CheckedMath::add(rec.nArg2, 1);
        n.nWindow = rec.nArg4;
        break;
    case LM_ALARM_PIC_DOWNLOAD:
        // Nothing of the notice is filled; the answer travels in its own signal.
        n.nKind = 0;
        n.nResult = 0;
        n.strDevId.clear();
        if (rec.nArg1 == 0) {
            act.emitAlarmPicDownload = true;
            act.picDevId = readFieldText(rec.szText1).toInt();
            act.picIndex = readFieldText(rec.szData);
            act.picPath = readFieldText(rec.szText2);
        }
        break;

    // Face-family reports
    case LM_NOTICE_908:
        n.nSubKind = code;
        n.strText64 = number(rec.nArg4);
        n.nChannel = rec.nArg2;
        n.strText52 = readFieldText(rec.szText2);
        n.strPicPath = readFieldText(rec.szData);
        act.emitNotice = true;
        break;
    case LM_NOTICE_909:
    case LM_NOTICE_910:
        n.nSubKind = code;
        n.strText64 = number(rec.nArg4);
        n.strDevId.clear();
        if (code == LM_NOTICE_910) {
            n.nCount = rec.nArg2;
            handOn(rec, n);
        }
        act.emitNotice = true;
        break;
    case LM_NOTICE_911:
    case LM_NOTICE_912:
    case LM_NOTICE_913:
        n.nSubKind = code;
        n.strText64 = number(rec.nArg4);
        n.nCount = rec.nArg2;
        n.nWindow = rec.nArg5;
        n.strText24 = readFieldText(rec.szText1);
        n.strDevId.clear();
        handOn(rec, n);
        act.emitNotice = true;
        break;
    case LM_NOTICE_914:
        n.nSubKind = code;
        n.strText64 = number(rec.nArg4);
        n.strText24 = readFieldText(rec.szText1);
        n.strDevId = readFieldText(rec.szText2);
        handOn(rec, n);
        if (n.pData)
            addOneAt(n.pData, blockBytes, 388);
        act.emitNotice = true;
        break;
    case LM_NOTICE_915:
    case LM_NOTICE_917:
        n.nSubKind = code;
        n.strText64 = number(rec.nArg4);
        n.nCount = rec.nArg2;
        n.strDevId.clear();
        handOn(rec, n);
        if (n.pData) {
            n.nCount = countWithin(n.nCount, blockBytes, LM_FACE_REPORT_ITEM_SIZE, code);
            for (int i = 0; i < n.nCount; ++i)
                addOneAt(n.pData, blockBytes, size_t(i) * LM_FACE_REPORT_ITEM_SIZE + 388);
        } else {
            n.nCount = qBound(0, n.nCount, LM_FACE_REPORT_MAX_ITEMS);
        }
        act.emitNotice = true;
        break;
    case LM_NOTICE_916:
        n.nSubKind = code;
        n.nExtra48 = rec.nArg2;
        n.nWindow = rec.nArg5;
        n.nExtra60 = int32_t(uint32_t(uint64_t(rec.llArg)));
        n.strText64 = number(rec.nArg4);
        n.strText24 = readFieldText(rec.szText2);
        act.emitNotice = true;
        break;
    case LM_NOTICE_918:
    case LM_NOTICE_919:
        n.nSubKind = code;
        n.strText64 = number(rec.nArg4);
        act.emitNotice = true;
        break;
    case LM_NOTICE_920:
        n.nSubKind = code;
        n.strDevId = QString::number(qint64(rec.llArg));
        n.nCount = rec.nArg2;
        n.nWindow = rec.nArg4;
        n.nExtra60 = rec.nArg5;
        act.emitNotice = true;
        break;
    case LM_FACELIB_EXPORT_PROGRESS:
    case LM_FACELIB_IMPORT_PROGRESS:
    case LM_BATCH_ADD_PROGRESS:
        // The device and the task handle tell a dialog its own task's reports.
        n.nSubKind = code;
        n.nResult = 0;
        n.nParam0 = rec.nArg0;
        n.nWindow = rec.nArg4;
        n.nExtra60 = rec.nArg5;
        act.emitNotice = true;
        break;

    // Decoders and TV walls
    case LM_DECODER_QUERY_SCENE:
        n.nSubKind = 0;
        n.nWindow = rec.nArg2;
        if (rec.nArg2 == 3 && rec.pBuffer && holdsIntAt(blockBytes, 0))
            n.nExtra60 = splitWindowCount(intAt(rec.pBuffer, 0));
        if (rec.nArg2 == 4) {
            // Zero-filled, then as much of the screen as the block holds.
            n.pData = copyBlock(nullptr, LM_SCENE_SCREEN_BLOCK_SIZE);
            if (n.pData && rec.pBuffer)
                std::memcpy(n.pData, rec.pBuffer, qMin<size_t>(blockBytes, LM_SCENE_SCREEN_BLOCK_SIZE));
        }
        act.emitNotice = true;
        break;
    case LM_DECODER_SET_SPLIT:
        n.nSubKind = 0;
        n.nWindow = rec.nArg4;
        freeBuffer(rec);
        act.emitNotice = true;
        break;
    case LM_DECODER_DECODE:
        n.nSubKind = 0;
        if (rec.nArg2 == 5 || rec.nArg2 == 6) {
            n.nExtra48 = rec.nArg2;
            FreeKavoReceivedBlock(code, rec.nArg2, rec.pBuffer, blockBytes);
            rec.pBuffer = nullptr;
        }
        act.emitNotice = true;
        break;
    case LM_DECODER_GET_NODES:
        n.nSubKind = code;
        n.nCount = rec.pBuffer ? countWithin(rec.nArg2, blockBytes, LM_DECODER_NODE_RECORD_SIZE, code) : rec.nArg2;
        handOn(rec, n);
        act.emitNotice = true;
        break;
    case LM_DECODER_MODIFY_NODE:
        n.nSubKind = rec.nArg2;
        n.strText64 = readFieldText(rec.szText2);
        handOnWhole(rec, n, blockBytes, sizeof(NVD_LINK_PARAM));
        act.emitNotice = true;
        break;
    case LM_DECODER_GET_NODE_INFO:
    case LM_DECODER_GET_MONITOR_INFO:
    case LM_NOTICE_1009:
    case LM_DECODER_GET_VIRTUAL_INFO:
        n.nSubKind = code;
        handOnWhole(rec, n, blockBytes, KavoReceivedBlockSize(rec));
        act.emitNotice = true;
        break;
    case LM_DECODER_LOCATE_NODE:
        n.nSubKind = rec.nArg4;
        n.strText64 = readFieldText(rec.szText2);
        act.emitNotice = true;
        break;
    case LM_DECODER_SET_VIRTUAL_MATRIX:
        n.nSubKind = code;
        handOnWhole(rec, n, blockBytes, LM_VIRTUAL_INFO_BLOCK_SIZE);
        act.virtualMatrixFollowUp = n.pData != nullptr;
        act.emitNotice = true;
        break;
    case LM_DECODER_OPEN_FREE_WINDOW:
        n.nSubKind = rec.nArg2;
        n.strText64 = readFieldText(rec.szText2);
        n.nWindow = rec.nArg5;
        n.nExtra60 = rec.nArg4;
        handOnWhole(rec, n, blockBytes, KavoReceivedBlockSize(rec));
        act.emitNotice = true;
        break;
    case LM_DECODER_WINDOW_PLAY:
        n.nSubKind = rec.nArg2;
        n.strText64 = readFieldText(rec.szText2);
        n.nWindow = rec.nArg4;
        handOnWhole(rec, n, blockBytes, LM_WINDOW_PLAY_BLOCK_SIZE);
        act.emitNotice = true;
        break;
    case LM_DECODER_SCREEN_PLAY:
        n.nSubKind = rec.nArg2;
        n.strText64 = readFieldText(rec.szText2);
        if (n.nSubKind == 1 && rec.pBuffer && holdsIntAt(blockBytes, 4) && intAt(rec.pBuffer, 4) == 0)
            freeWiped(rec, blockBytes);
        else
            handOnWhole(rec, n, blockBytes, LM_SCREEN_PLAY_BLOCK_SIZE);
        act.emitNotice = true;
        break;
    case LM_DECODER_SET_SCENE_PLAN:
        n.nSubKind = rec.nArg2;
        n.strText64 = readFieldText(rec.szText2);
        n.nWindow = rec.nArg4;
        n.nExtra60 = rec.nArg5;
        if (n.nSubKind == 1 && rec.pBuffer && holdsIntAt(blockBytes, 20) && intAt(rec.pBuffer, 20) == 0)
            freeWiped(rec, blockBytes);
        else
            handOnWhole(rec, n, blockBytes, LM_SCENE_PLAN_BLOCK_SIZE);
        act.emitNotice = true;
        break;

    default:
        // No consumer: only the pump's common fields; nothing is emitted.
        n.nKind = code;
        discard(rec);
        break;
    }
    return act;
}
