/*
 * Turns answers about decoders and TV walls into notices. The table at the end pairs each code
 * with a converter, which fills a prepared notice from the record and marks in the actions what
 * should happen to it. Depending on the code, a converter hands the record's block on as pData,
 * copies from it, frees it or leaves it with the record. Every converter here asks for the notice
 * to be emitted, even when no block came with it, so receivers must be ready for a null pData.
 */
#include "NoticeConversion.h"

#include "CoreText.h"
#include "DEVICENOTICE.h"
#include "KavoOwnership.h"
#include "Kavo_Proto_t.h"
#include "LogicMdlCode.h"

#include <cstring>

// Decoders and TV walls.
namespace {

using namespace NoticeBlocks;

void queryScene(Kavo_Proto_t &rec, size_t blockBytes, DEVICENOTICE &n, NoticeActions &act)
{
    n.nSubKind = 0;
    n.nWindow = rec.nArg2;
    // A block too short for an int at offset 0 is not read, and nExtra60 then keeps the value it
    // had.
    if (rec.nArg2 == 3 && rec.pBuffer && holdsIntAt(blockBytes, 0))
        n.nExtra60 = NoticeConverter::splitWindowCount(intAt(rec.pBuffer, 0));
    if (rec.nArg2 == 4) {
        // Zero-filled, then as much of the screen as the block holds.
        n.pData = copyBlock(nullptr, LM_SCENE_SCREEN_BLOCK_SIZE);
        // The smaller size bounds both the read and the write: a short block leaves zeros at the
        // end of the copy, a long one is cut. Receivers can therefore read a full screen block,
        // and the source stays with the record.
        if (n.pData && rec.pBuffer)
            std::memcpy(n.pData, rec.pBuffer, qMin<size_t>(blockBytes, LM_SCENE_SCREEN_BLOCK_SIZE));
    }
    act.emitNotice = true;
}

void setSplit(Kavo_Proto_t &rec, size_t, DEVICENOTICE &n, NoticeActions &act)
{
    n.nSubKind = 0;
    n.nWindow = rec.nArg4;
    freeBuffer(rec);
    act.emitNotice = true;
}

void decode(Kavo_Proto_t &rec, size_t blockBytes, DEVICENOTICE &n, NoticeActions &act)
{
    n.nSubKind = 0;
    // Only these two values wipe and free the block here and mark the notice through nExtra48;
    // with any other value the block stays in the record.
    if (rec.nArg2 == 5 || rec.nArg2 == 6) {
        n.nExtra48 = rec.nArg2;
        freeWiped(rec, blockBytes);
    }
    act.emitNotice = true;
}

void getNodes(Kavo_Proto_t &rec, size_t blockBytes, DEVICENOTICE &n, NoticeActions &act)
{
    n.nSubKind = rec.nCode;
    // With a block, its size limits the count. Without one there is nothing to measure against, so
    // nArg2 goes through as sent. This is settled before handOn passes the block to the notice.
    n.nCount = rec.pBuffer ? countWithin(rec.nArg2, blockBytes, LM_DECODER_NODE_RECORD_SIZE, rec.nCode) : rec.nArg2;
    handOn(rec, n);
    act.emitNotice = true;
}

void modifyNode(Kavo_Proto_t &rec, size_t blockBytes, DEVICENOTICE &n, NoticeActions &act)
{
    n.nSubKind = rec.nArg2;
    n.strText64 = readFieldText(rec.szText2);
    handOnWhole(rec, n, blockBytes, sizeof(NVD_LINK_PARAM));
    act.emitNotice = true;
}

void wholeBlock(Kavo_Proto_t &rec, size_t blockBytes, DEVICENOTICE &n, NoticeActions &act)
{
    n.nSubKind = rec.nCode;
    // The codes that share this converter have no common block size, so the size needed is asked
    // for per record.
    handOnWhole(rec, n, blockBytes, KavoReceivedBlockSize(rec));
    act.emitNotice = true;
}

void locateNode(Kavo_Proto_t &rec, size_t, DEVICENOTICE &n, NoticeActions &act)
{
    n.nSubKind = rec.nArg4;
    n.strText64 = readFieldText(rec.szText2);
    act.emitNotice = true;
}

void setVirtualMatrix(Kavo_Proto_t &rec, size_t blockBytes, DEVICENOTICE &n, NoticeActions &act)
{
    n.nSubKind = rec.nCode;
    handOnWhole(rec, n, blockBytes, LM_VIRTUAL_INFO_BLOCK_SIZE);
    // The follow-up is wanted only if handOnWhole left a block on the notice, so this line must
    // stay after that call.
    act.virtualMatrixFollowUp = n.pData != nullptr;
    act.emitNotice = true;
}

void openFreeWindow(Kavo_Proto_t &rec, size_t blockBytes, DEVICENOTICE &n, NoticeActions &act)
{
    n.nSubKind = rec.nArg2;
    n.strText64 = readFieldText(rec.szText2);
    // nWindow comes from nArg5 and nExtra60 from nArg4 here, the other way round than in
    // scenePlan.
    n.nWindow = rec.nArg5;
    n.nExtra60 = rec.nArg4;
    handOnWhole(rec, n, blockBytes, KavoReceivedBlockSize(rec));
    act.emitNotice = true;
}

void windowPlay(Kavo_Proto_t &rec, size_t blockBytes, DEVICENOTICE &n, NoticeActions &act)
{
    n.nSubKind = rec.nArg2;
    n.strText64 = readFieldText(rec.szText2);
    n.nWindow = rec.nArg4;
    handOnWhole(rec, n, blockBytes, LM_WINDOW_PLAY_BLOCK_SIZE);
    act.emitNotice = true;
}

// A block whose int at byteOffset is 0 carries nothing for the receivers of a
// sub-kind 1 reply: freed (wiped), not handed on. Any other is handed on whole.
void handOnUnlessEmpty(Kavo_Proto_t &rec, DEVICENOTICE &n, size_t blockBytes, int byteOffset, size_t needed)
{
    // A block too short to hold the int is not judged empty: it goes to handOnWhole, which is told
    // both the size received and the size needed.
    if (rec.nArg2 == 1 && rec.pBuffer && holdsIntAt(blockBytes, byteOffset) && intAt(rec.pBuffer, byteOffset) == 0)
        freeWiped(rec, blockBytes);
    else
        handOnWhole(rec, n, blockBytes, needed);
}

void screenPlay(Kavo_Proto_t &rec, size_t blockBytes, DEVICENOTICE &n, NoticeActions &act)
{
    n.nSubKind = rec.nArg2;
    n.strText64 = readFieldText(rec.szText2);
    // Offset 4 is the second int of the block. If it is 0 in a sub-kind 1 reply, the notice goes
    // out without pData.
    handOnUnlessEmpty(rec, n, blockBytes, 4, LM_SCREEN_PLAY_BLOCK_SIZE);
    act.emitNotice = true;
}

void scenePlan(Kavo_Proto_t &rec, size_t blockBytes, DEVICENOTICE &n, NoticeActions &act)
{
    n.nSubKind = rec.nArg2;
    n.strText64 = readFieldText(rec.szText2);
    n.nWindow = rec.nArg4;
    n.nExtra60 = rec.nArg5;
    // The deciding int takes bytes 20 to 23, so a block of 20 bytes is not judged empty.
    handOnUnlessEmpty(rec, n, blockBytes, 20, LM_SCENE_PLAN_BLOCK_SIZE);
    act.emitNotice = true;
}

} // namespace

const std::vector<NoticeConversion> &NoticeFamilies::decoder()
{
    // Built on the first call and kept until the program ends, so the returned reference stays
    // valid.
    static const std::vector<NoticeConversion> table = {
        {LM_DECODER_QUERY_SCENE, queryScene},
        {LM_DECODER_SET_SPLIT, setSplit},
        {LM_DECODER_DECODE, decode},
        {LM_DECODER_GET_NODES, getNodes},
        {LM_DECODER_MODIFY_NODE, modifyNode},
        {LM_DECODER_GET_NODE_INFO, wholeBlock},
        {LM_DECODER_GET_MONITOR_INFO, wholeBlock},
        {LM_NOTICE_1009, wholeBlock},
        {LM_DECODER_GET_VIRTUAL_INFO, wholeBlock},
        {LM_DECODER_LOCATE_NODE, locateNode},
        {LM_DECODER_SET_VIRTUAL_MATRIX, setVirtualMatrix},
        {LM_DECODER_OPEN_FREE_WINDOW, openFreeWindow},
        {LM_DECODER_WINDOW_PLAY, windowPlay},
        {LM_DECODER_SCREEN_PLAY, screenPlay},
        {LM_DECODER_SET_SCENE_PLAN, scenePlan},
    };
    return table;
}
