#include "NoticeConverter.h"

#include "CoreText.h"
#include "DEVICENOTICE.h"
#include "KavoOwnership.h"
#include "Kavo_Proto_t.h"
#include "LogicMdlCode.h"
#include "RecordAttribute.h"

#include <QDebug>

#include <cstring>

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

void addOneAt(void *block, int byteOffset)
{
    int32_t value;
    char *p = static_cast<char *>(block) + byteOffset;
    std::memcpy(&value, p, sizeof value);
    ++value;
    std::memcpy(p, &value, sizeof value);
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

void handOn(Kavo_Proto_t &rec, DEVICENOTICE &n)
{
    n.pData = rec.pBuffer;
    rec.pBuffer = nullptr;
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
    constexpr int maxScreens = int((KavoHandedBlockSize(LM_DECODER_SET_VIRTUAL_MATRIX) - kVirtualScreensAt)
                                   / LM_VIRTUAL_MATRIX_ENTRY_SIZE);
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
    NoticeActions act;
    const int code = rec.nCode;

    n.nKind = code;
    n.nResult = rec.nArg1 + 1;
    n.strDevId = readFieldText(rec.szText1);

    switch (code) {
    // Live video
    case LM_REALPLAY_START:
    case LM_REALPLAY_STOP:
        n.nSubKind = code;
        n.nChannel = rec.nArg2 + 1;
        n.nWindow = rec.nArg5;
        act.emitNotice = true;
        break;
    case LM_LOCALREC_START:
    case LM_LOCALREC_STOP:
        n.nSubKind = code;
        n.nChannel = rec.nArg2 + 1;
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
        n.nCount = rec.nArg4;
        n.strDevId.clear();
        if (n.nResult == 1 && n.nCount > 0 && rec.pBuffer) {
            handOn(rec, n);
            // The block's byte length: receivers check nCount against it.
            n.nExtra60 = rec.nArg5;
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
        n.nCount = rec.nArg6;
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
        n.nChannel = rec.nArg2 + 1;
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
        n.nChannel = rec.nArg2 + 1;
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
            addOneAt(n.pData, 388);
        act.emitNotice = true;
        break;
    case LM_NOTICE_915:
    case LM_NOTICE_917:
        n.nSubKind = code;
        n.strText64 = number(rec.nArg4);
        n.nCount = rec.nArg2;
        n.strDevId.clear();
        handOn(rec, n);
        if (n.nCount > LM_FACE_REPORT_MAX_ITEMS) {
            qWarning().noquote() << QStringLiteral("report %1: %2 items do not fit the block; %3 are read")
                                        .arg(code).arg(n.nCount).arg(LM_FACE_REPORT_MAX_ITEMS);
            n.nCount = LM_FACE_REPORT_MAX_ITEMS;
        }
        if (n.pData) {
            for (int i = 0; i < n.nCount; ++i)
                addOneAt(n.pData, i * LM_FACE_REPORT_ITEM_SIZE + 388);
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
        if (rec.nArg2 == 3 && rec.pBuffer)
            n.nExtra60 = splitWindowCount(intAt(rec.pBuffer, 0));
        if (rec.nArg2 == 4)
            n.pData = copyBlock(rec.pBuffer, LM_SCENE_SCREEN_BLOCK_SIZE);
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
            FreeKavoCredentialBlock(code, rec.nArg2, rec.pBuffer);
            rec.pBuffer = nullptr;
        }
        act.emitNotice = true;
        break;
    case LM_DECODER_GET_NODES:
        n.nSubKind = code;
        n.nCount = rec.nArg2;
        handOn(rec, n);
        act.emitNotice = true;
        break;
    case LM_DECODER_MODIFY_NODE:
        n.nSubKind = rec.nArg2;
        n.strText64 = readFieldText(rec.szText2);
        handOn(rec, n);
        act.emitNotice = true;
        break;
    case LM_DECODER_GET_NODE_INFO:
    case LM_DECODER_GET_MONITOR_INFO:
    case LM_NOTICE_1009:
    case LM_DECODER_GET_VIRTUAL_INFO:
        n.nSubKind = code;
        handOn(rec, n);
        act.emitNotice = true;
        break;
    case LM_DECODER_LOCATE_NODE:
        n.nSubKind = rec.nArg4;
        n.strText64 = readFieldText(rec.szText2);
        act.emitNotice = true;
        break;
    case LM_DECODER_SET_VIRTUAL_MATRIX:
        n.nSubKind = code;
        handOn(rec, n);
        act.virtualMatrixFollowUp = n.pData != nullptr;
        act.emitNotice = true;
        break;
    case LM_DECODER_OPEN_FREE_WINDOW:
        n.nSubKind = rec.nArg2;
        n.strText64 = readFieldText(rec.szText2);
        n.nWindow = rec.nArg5;
        n.nExtra60 = rec.nArg4;
        handOn(rec, n);
        act.emitNotice = true;
        break;
    case LM_DECODER_WINDOW_PLAY:
        n.nSubKind = rec.nArg2;
        n.strText64 = readFieldText(rec.szText2);
        n.nWindow = rec.nArg4;
        handOn(rec, n);
        act.emitNotice = true;
        break;
    case LM_DECODER_SCREEN_PLAY:
        n.nSubKind = rec.nArg2;
        n.strText64 = readFieldText(rec.szText2);
        if (n.nSubKind == 1 && rec.pBuffer && intAt(rec.pBuffer, 4) == 0)
            freeBuffer(rec);
        else
            handOn(rec, n);
        act.emitNotice = true;
        break;
    case LM_DECODER_SET_SCENE_PLAN:
        n.nSubKind = rec.nArg2;
        n.strText64 = readFieldText(rec.szText2);
        n.nWindow = rec.nArg4;
        n.nExtra60 = rec.nArg5;
        if (n.nSubKind == 1 && rec.pBuffer && intAt(rec.pBuffer, 20) == 0)
            freeBuffer(rec);
        else
            handOn(rec, n);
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
