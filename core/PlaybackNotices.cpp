/*
 * Turns received playback, search, download and alarm video records into notices. playback() gives
 * the table that pairs record codes with the functions above it, which copy the wanted arguments,
 * texts and blocks into the DEVICENOTICE. What an argument means depends on the code, so each
 * function picks its own. All of them set emitNotice except alarmRecord, which leaves it as it
 * was.
 */
#include "NoticeConversion.h"

#include "CheckedMath.h"
#include "CoreText.h"
#include "DEVICENOTICE.h"
#include "Kavo_Proto_t.h"
#include "LogicMdlCode.h"
#include "RecordAttribute.h"

// Playback, record search, downloads and alarm video.
namespace {

using namespace NoticeBlocks;

void recordSearch(Kavo_Proto_t &rec, size_t blockBytes, DEVICENOTICE &n, NoticeActions &act)
{
    // A fixed kind, not the record's code as in most of the others.
    n.nSubKind = 1010;
    n.nChannel = rec.nArg2;
    // The declared count goes through countWithin together with the block's size, because the
    // result sizes the copy below.
    n.nCount = countWithin(rec.nArg6, blockBytes, sizeof(RecordAttribute), rec.nCode);
    if (n.nCount > 0 && rec.pBuffer)
        n.pData = copyBlock(rec.pBuffer, size_t(n.nCount) * sizeof(RecordAttribute));
    // Receivers walk nCount items of pData: without a copy there are none.
    if (!n.pData)
        n.nCount = 0;
    act.emitNotice = true;
}

void playStartStop(Kavo_Proto_t &rec, size_t, DEVICENOTICE &n, NoticeActions &act)
{
    n.nSubKind = rec.nCode;
    n.nWindow = rec.nArg4;
    n.nChannel = rec.nArg2;
    act.emitNotice = true;
}

void pause(Kavo_Proto_t &rec, size_t, DEVICENOTICE &n, NoticeActions &act)
{
    n.nSubKind = rec.nCode;
    n.nChannel = rec.nArg2;
    act.emitNotice = true;
}

void downloadStart(Kavo_Proto_t &rec, size_t, DEVICENOTICE &n, NoticeActions &act)
{
    n.nSubKind = rec.nCode;
    n.strText64 = readFieldText(rec.szText2);
    n.nChannel = rec.nArg2;
    // Here szData holds a RecordAttribute as raw bytes, while playEnd reads the same field as
    // text.
    n.pData = copyBlock(rec.szData, sizeof(RecordAttribute));
    act.emitNotice = true;
}

void downloadStop(Kavo_Proto_t &rec, size_t, DEVICENOTICE &n, NoticeActions &act)
{
    n.nSubKind = rec.nCode;
    n.nChannel = rec.nArg2;
    n.pData = copyBlock(rec.szData, sizeof(RecordAttribute));
    act.emitNotice = true;
}

void downloadProgress(Kavo_Proto_t &rec, size_t, DEVICENOTICE &n, NoticeActions &act)
{
    n.nSubKind = rec.nCode;
    n.nExtra60 = rec.nArg1;
    n.nChannel = rec.nArg2;
    n.strText64 = readFieldText(rec.szText2);
    // The two times come as plain arguments, so they are put into a local RecordAttribute to reach
    // receivers as a block; it is copied because span ends with this function.
    RecordAttribute span;
    span.llStartTime = int64_t(rec.nArg4);
    span.llEndTime = int64_t(rec.nArg5);
    n.pData = copyBlock(&span, sizeof span);
    act.emitNotice = true;
}

void zoom(Kavo_Proto_t &rec, size_t, DEVICENOTICE &n, NoticeActions &act)
{
    // The kind comes from the second argument here, not from the code.
    n.nSubKind = rec.nArg2;
    n.nWindow = rec.nArg4;
    n.nExtra60 = rec.nArg5;
    // The notice takes nothing from the record's buffer, so it is released here.
    freeBuffer(rec);
    act.emitNotice = true;
}

void playEnd(Kavo_Proto_t &rec, size_t, DEVICENOTICE &n, NoticeActions &act)
{
    // Two codes of the table lead here, and nSubKind keeps them apart.
    n.nSubKind = rec.nCode;
    n.nWindow = rec.nArg4;
    n.strText64 = readFieldText(rec.szData);
    n.strDevId.clear();
    act.emitNotice = true;
}

void snapshot(Kavo_Proto_t &rec, size_t, DEVICENOTICE &n, NoticeActions &act)
{
    n.nSubKind = rec.nCode;
    n.nWindow = rec.nArg4;
    n.nChannel = rec.nArg2;
    n.strText64 = readFieldText(rec.szText2);
    act.emitNotice = true;
}

void alarmRecord(Kavo_Proto_t &rec, size_t, DEVICENOTICE &n, NoticeActions &)
{
    n.nSubKind = rec.nCode;
    // The channel goes up by one, 0 becoming 1, where the other functions that set a channel pass
    // nArg2 on unchanged.
    n.nChannel = CheckedMath::add(rec.nArg2, 1);
    n.nWindow = rec.nArg4;
}

} // namespace

const std::vector<NoticeConversion> &NoticeFamilies::playback()
{
    // Built on the first call and kept, so the returned reference stays valid for later callers.
    static const std::vector<NoticeConversion> table = {
        {LM_RECORD_SEARCH, recordSearch},
        {LM_PLAYBACK_START, playStartStop},
        {LM_PLAYBACK_STOP, playStartStop},
        {LM_PLAYBACK_PAUSE, pause},
        {LM_DOWNLOAD_START, downloadStart},
        {LM_DOWNLOAD_STOP, downloadStop},
        {LM_DOWNLOAD_PROGRESS, downloadProgress},
        {LM_PLAYBACK_ZOOM, zoom},
        {LM_PLAYBACK_END, playEnd},
        {LM_NOTICE_518, playEnd},
        {LM_PLAYBACK_SNAPSHOT, snapshot},
        {LM_ALARM_RECORD_START, alarmRecord},
        {LM_ALARM_RECORD_STOP, alarmRecord},
    };
    return table;
}
