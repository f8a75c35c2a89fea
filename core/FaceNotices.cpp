/*
 * Converts face-family records and the progress of face-library tasks into notices, by way of the
 * table at the end. Most converters pass nArg4 on as decimal text in strText64, and those whose
 * record brings a block hand it to the notice. In some reports a match count inside that block is
 * then raised by one in place, so receivers see the raised value. Every converter asks for the
 * notice to be emitted. Those that clear strDevId do so because the notice can arrive with a
 * device id already filled in.
 */
#include "NoticeConversion.h"

#include "CoreText.h"
#include "DEVICENOTICE.h"
#include "KavoOwnership.h"
#include "Kavo_Proto_t.h"
#include "LogicMdlCode.h"
#include "VisitorMatchNotice.h"

// Face-family reports and the progress of face-library tasks.
namespace {

using namespace NoticeBlocks;

// The match count each report raises within the record it hands on.
constexpr size_t kMatchCountAt = 388;

void notice908(Kavo_Proto_t &rec, size_t, DEVICENOTICE &n, NoticeActions &act)
{
    n.nSubKind = rec.nCode;
    n.strText64 = number(rec.nArg4);
    n.nChannel = rec.nArg2;
    n.strText52 = readFieldText(rec.szText2);
    n.strPicPath = readFieldText(rec.szData);
    act.emitNotice = true;
}

void notice909(Kavo_Proto_t &rec, size_t, DEVICENOTICE &n, NoticeActions &act)
{
    n.nSubKind = rec.nCode;
    n.strText64 = number(rec.nArg4);
    n.strDevId.clear();
    act.emitNotice = true;
}

void notice910(Kavo_Proto_t &rec, size_t blockBytes, DEVICENOTICE &n, NoticeActions &act)
{
    // notice909 fills the common fields and asks for the emit; only the count and the block are
    // added here.
    notice909(rec, blockBytes, n, act);
    n.nCount = rec.nArg2;
    handOn(rec, n);
}

void itemList(Kavo_Proto_t &rec, size_t, DEVICENOTICE &n, NoticeActions &act)
{
    n.nSubKind = rec.nCode;
    n.strText64 = number(rec.nArg4);
    n.nCount = rec.nArg2;
    n.nWindow = rec.nArg5;
    n.strText24 = readFieldText(rec.szText1);
    n.strDevId.clear();
    handOn(rec, n);
    act.emitNotice = true;
}

void notice914(Kavo_Proto_t &rec, size_t blockBytes, DEVICENOTICE &n, NoticeActions &act)
{
    n.nSubKind = rec.nCode;
    n.strText64 = number(rec.nArg4);
    n.strText24 = readFieldText(rec.szText1);
    n.strDevId = readFieldText(rec.szText2);
    handOn(rec, n);
    // The count is changed in the block the notice now holds, so this must follow handOn.
    // blockBytes is passed along as the limit for the write.
    if (n.pData)
        addOneAt(n.pData, blockBytes, kMatchCountAt);
    act.emitNotice = true;
}

void reportItems(Kavo_Proto_t &rec, size_t blockBytes, DEVICENOTICE &n, NoticeActions &act)
{
    n.nSubKind = rec.nCode;
    n.strText64 = number(rec.nArg4);
    n.nCount = rec.nArg2;
    n.strDevId.clear();
    handOn(rec, n);
    if (n.pData) {
        // The count is cut to the items the block can hold before the loop uses it, and receivers
        // get the same reduced count.
        n.nCount = countWithin(n.nCount, blockBytes, LM_FACE_REPORT_ITEM_SIZE, rec.nCode);
        // Each item has its match count 388 bytes from its own start, so for i = 2 it lies at
        // twice the item size plus 388. The cast comes before the multiplication, so the offset is
        // computed in size_t.
        for (int i = 0; i < n.nCount; ++i)
            addOneAt(n.pData, blockBytes, size_t(i) * LM_FACE_REPORT_ITEM_SIZE + kMatchCountAt);
    } else {
        // With no block to measure, the count is only kept within a fixed range: -3 becomes 0. It
        // then says nothing about readable items, as pData is null.
        n.nCount = qBound(0, n.nCount, LM_FACE_REPORT_MAX_ITEMS);
    }
    act.emitNotice = true;
}

void notice916(Kavo_Proto_t &rec, size_t, DEVICENOTICE &n, NoticeActions &act)
{
    n.nSubKind = rec.nCode;
    n.nExtra48 = rec.nArg2;
    n.nWindow = rec.nArg5;
    // Only the low 32 bits of llArg fit: 0x100000002 becomes 2.
    n.nExtra60 = int32_t(uint32_t(uint64_t(rec.llArg)));
    n.strText64 = number(rec.nArg4);
    // strText24 comes from szText2 here, while itemList and notice914 fill it from szText1.
    n.strText24 = readFieldText(rec.szText2);
    act.emitNotice = true;
}

void handleOnly(Kavo_Proto_t &rec, size_t, DEVICENOTICE &n, NoticeActions &act)
{
    n.nSubKind = rec.nCode;
    n.strText64 = number(rec.nArg4);
    act.emitNotice = true;
}

void notice920(Kavo_Proto_t &rec, size_t, DEVICENOTICE &n, NoticeActions &act)
{
    n.nSubKind = rec.nCode;
    // The id is written from all 64 bits of llArg, not cut to an int as in notice916.
    n.strDevId = QString::number(qint64(rec.llArg));
    n.nCount = rec.nArg2;
    n.nWindow = rec.nArg4;
    n.nExtra60 = rec.nArg5;
    act.emitNotice = true;
}

void taskProgress(Kavo_Proto_t &rec, size_t, DEVICENOTICE &n, NoticeActions &act)
{
    // The device and the task handle tell a dialog its own task's reports.
    n.nSubKind = rec.nCode;
    // For most codes 1 means success, so a progress report carries 0 and tells its state through
    // nWindow and nExtra60.
    n.nResult = 0;
    n.nParam0 = rec.nArg0;
    n.nWindow = rec.nArg4;
    n.nExtra60 = rec.nArg5;
    act.emitNotice = true;
}

// The visitor page's comparison answer.
void notice905(Kavo_Proto_t &rec, size_t blockBytes, DEVICENOTICE &n, NoticeActions &act)
{
    VisitorMatchNotice::convert(rec, blockBytes, n);
    // The notice goes out whatever convert could make of the record.
    act.emitNotice = true;
}

} // namespace

const std::vector<NoticeConversion> &NoticeFamilies::face()
{
    // Codes that share a converter change together: an edit to reportItems affects 915 and 917,
    // one to taskProgress all three progress codes.
    static const std::vector<NoticeConversion> table = {
        {LM_VISITOR_LEAVE, notice905},
        {LM_NOTICE_908, notice908},
        {LM_NOTICE_909, notice909},
        {LM_NOTICE_910, notice910},
        {LM_NOTICE_911, itemList},
        {LM_NOTICE_912, itemList},
        {LM_NOTICE_913, itemList},
        {LM_NOTICE_914, notice914},
        {LM_NOTICE_915, reportItems},
        {LM_NOTICE_917, reportItems},
        {LM_NOTICE_916, notice916},
        {LM_NOTICE_918, handleOnly},
        {LM_NOTICE_919, handleOnly},
        {LM_NOTICE_920, notice920},
        {LM_FACELIB_EXPORT_PROGRESS, taskProgress},
        {LM_FACELIB_IMPORT_PROGRESS, taskProgress},
        {LM_BATCH_ADD_PROGRESS, taskProgress},
    };
    return table;
}
