// Decoders and TV walls: scene queries, splits, decoding, node lists and links,
// answer buffers, the TV-wall matrix, free windows, window and screen play,
// scene plans. The window-play and free-window senders are also called from
// the alarm linkage's TV-wall push thread: they touch no member but the
// interface pointer.

#include "CCommon.h"

#include "CoreLog.h"
#include "CoreText.h"
#include "Kavo_Proto_t.h"
#include "LogicMdlCode.h"
#include "NVD_SPLIT_BLOCK.h"

#include <QDebug>

#include <cstring>

namespace {

// Texts of the block-carrying decoder commands: local 8-bit, at most 254
// bytes and their NUL.
constexpr int kDecoderTextBound = 255;

// Starts a record of the second family. What it leaves unset (nArg1, nArg4, nArg5, pBuffer) stays
// as ClearKavoProto left it until the sender fills it in, so a sender sets only the fields its
// command uses. A sender without a second text passes an empty QString.
Kavo_Proto_t decoderCommand(int code, int extra, const QString &text1, const QString &text2)
{
    Kavo_Proto_t rec;
    ClearKavoProto(rec);
    rec.nCode = code;
    rec.nArg0 = extra;
    writeFieldText(rec.szText1, kDecoderTextBound, text1);
    writeFieldText(rec.szText2, kDecoderTextBound, text2);
    return rec;
}

// The block comes from AllocKavoBlock because it leaves with the command and is then no longer the
// sender's to free. The result is null when the allocation fails, hence the check before the
// fields are written.
NVD_SPLIT_BLOCK *newSplitBlock(int splitCode, int fullScreenWindow)
{
    auto *block = static_cast<NVD_SPLIT_BLOCK *>(AllocKavoBlock(sizeof(NVD_SPLIT_BLOCK)));
    if (block) {
        block->nSplitCode = splitCode;
        block->nFullScreenWindow = fullScreenWindow;
    }
    return block;
}

} // namespace

// Rounding up picks the smallest layout that holds the count: 5 windows give code 3, the layout of
// 6, and 10 give code 10, the layout of 16. The exact lookup answers 0 for both. The two branches
// must keep the same code for each count that has its own layout.
int CCommon::SplitCodeForCount(int windowCount, bool roundUp)
{
    if (roundUp) {
        if (windowCount == 1)
            return 1;
        if (windowCount <= 4)
            return 2;
        if (windowCount <= 6)
            return 3;
        if (windowCount <= 8)
            return 5;
        // Counts up to 8 have already returned, so only 9 itself can match here; 10 falls through
        // to the layout of 16.
        if (windowCount == 9)
            return 6;
        if (windowCount <= 16)
            return 10;
        if (windowCount <= 25)
            return 12;
        // The largest layout also serves as the ceiling: 26 and 40 windows both give 13, the code
        // of 36.
        return 13;
    }
    switch (windowCount) {
    case 1: return 1;
    case 4: return 2;
    case 6: return 3;
    case 8: return 5;
    case 9: return 6;
    case 16: return 10;
    case 25: return 12;
    case 36: return 13;
    default: return 0;
    }
}

// First family: the decoder's id as decimal UTF-8 text, window numbers in
// nArg4 and nArg5, a scene query's requester tag in nArg0, send flag 0.
int CCommon::sendDecoderCommand(int code, int subKind, int decoderId, int arg4, int arg5,
                                void *block, int requester)
{
    Kavo_Proto_t rec;
    ClearKavoProto(rec);
    rec.nCode = code;
    rec.nArg0 = requester;
    rec.nArg1 = subKind;
    rec.nArg4 = arg4;
    rec.nArg5 = arg5;
    rec.pBuffer = block;
    const QByteArray id = QByteArray::number(decoderId);
    // Copies the digits without their NUL, so the text ends only because the record was cleared
    // first. An int takes at most 11 characters, sign included.
    std::memcpy(rec.szText1, id.constData(), size_t(id.size()));
    return SendCommand(rec, 0);
}

void CCommon::DecoderQueryScene(int value1, int value2, int decoderId, int requester)
{
    // Shares its command code with DecoderQueryScreen; only the 3 or 4 in nArg1 tells the module
    // which query is meant.
    sendDecoderCommand(LM_DECODER_QUERY_SCENE, 3, decoderId, value1, value2, nullptr, requester);
}

void CCommon::DecoderQueryScreen(int value1, int screenIndex, int decoderId, int requester)
{
    sendDecoderCommand(LM_DECODER_QUERY_SCENE, 4, decoderId, value1, screenIndex, nullptr, requester);
}

void CCommon::DecoderSetSplit(int screen, int windowCount, int decoderId, bool roundUp)
{
    // With roundUp, a request for 7 windows sends split code 5, the layout of 8. Full-screen
    // window 0 goes with a plain split, while the screen number travels in nArg4, outside the
    // block.
    NVD_SPLIT_BLOCK *block = newSplitBlock(SplitCodeForCount(windowCount, roundUp), 0);
    sendDecoderCommand(LM_DECODER_SET_SPLIT, 0, decoderId, screen, 0, block);
}

void CCommon::DecoderSetFullScreen(int screen, int window, int decoderId)
{
    // Full screen is sent as a split too: code 1 is the single-window layout, and the block names
    // the window that fills it.
    NVD_SPLIT_BLOCK *block = newSplitBlock(1, window);
    sendDecoderCommand(LM_DECODER_SET_SPLIT, 0, decoderId, screen, 0, block);
}

void CCommon::DecoderPlayOnWindow(void *data, int decoderId, int window1, int window2)
{
    // Sub-kinds 5, 6 and 7 of the decode command play on a window, start polling and stop. The
    // data block is passed on unchecked, unlike in the second family, where a null block stops
    // most senders.
    sendDecoderCommand(LM_DECODER_DECODE, 5, decoderId, window1, window2, data);
}

void CCommon::DecoderStartPolling(void *data, int decoderId)
{
    sendDecoderCommand(LM_DECODER_DECODE, 6, decoderId, 0, 0, data);
}

void CCommon::DecoderStopWindow(int window1, int window2, int decoderId)
{
    sendDecoderCommand(LM_DECODER_DECODE, 7, decoderId, window1, window2, nullptr);
}

void CCommon::DecoderStopAll(int decoderId)
{
    // The same stop as DecoderStopWindow, with -1 in both window fields standing for all windows.
    sendDecoderCommand(LM_DECODER_DECODE, 7, decoderId, -1, -1, nullptr);
}

// ---------------------------------------------------------------------------
// Second family: the caller's texts, the requester's tag in nArg0, the
// caller's block in pBuffer and the caller's send flag.

void CCommon::DecoderRefreshNodes(int kind, void *block, const QString &text1, int extra,
                                  int sendFlag)
{
    // Without a block the call ends silently: nothing is sent, so the requester must not wait for
    // an answer. There is nothing to free either.
    if (!block)
        return;
    Kavo_Proto_t rec = decoderCommand(LM_DECODER_GET_NODES, extra, text1, QString());
    rec.nArg1 = kind;
    rec.pBuffer = block;
    SendCommand(rec, sendFlag);
}

void CCommon::ModifyNVDecoder(int action, void *linkParam, const QString &text2,
                              const QString &master, int extra, int sendFlag)
{
    // Only action 1 depends on the block; any other action goes on and is sent without one.
    if (action == 1 && !linkParam)
        return;
    Kavo_Proto_t rec = decoderCommand(LM_DECODER_MODIFY_NODE, extra, master, QString());
    rec.nArg1 = action;
    if (action == 1) {
        rec.pBuffer = linkParam;
    } else {
        // Only a link carries a block; one handed in anyway is ours to drop.
        FreeKavoBlock(linkParam);
        writeFieldText(rec.szText2, kDecoderTextBound, text2);
    }
    // A linked block leaves with this call, so linkParam must not be touched afterwards; the log
    // line reads only the text and the action.
    SendCommand(rec, sendFlag);
    qCDebug(lcCore).noquote() << QStringLiteral("CCommon::ModifyNVDecoder master=%1 action=%2").arg(master).arg(action);
}

void CCommon::DecoderGetNodeInfo(void *buffer, const QString &text1, int extra, int sendFlag)
{
    if (!buffer)
        return;
    Kavo_Proto_t rec = decoderCommand(LM_DECODER_GET_NODE_INFO, extra, text1, QString());
    rec.pBuffer = buffer;
    SendCommand(rec, sendFlag);
}

// The parameter list names text2 before text1, while decoderCommand takes text1 first. Both are
// QStrings, so a swap would compile unnoticed. The senders below with two texts share this order.
void CCommon::DecoderPositionNode(int value, const QString &text2, const QString &text1, int extra,
                                  int sendFlag)
{
    Kavo_Proto_t rec = decoderCommand(LM_DECODER_LOCATE_NODE, extra, text1, text2);
    rec.nArg4 = value;
    SendCommand(rec, sendFlag);
}

void CCommon::DecoderGetMonitorInfo(void *buffer, const QString &text1, int extra, int sendFlag)
{
    if (!buffer)
        return;
    Kavo_Proto_t rec = decoderCommand(LM_DECODER_GET_MONITOR_INFO, extra, text1, QString());
    rec.pBuffer = buffer;
    SendCommand(rec, sendFlag);
}

void CCommon::DecoderCreateTvWall(int kind, void *block, const QString &text1, int extra,
                                  int sendFlag)
{
    if (!block)
        return;
    Kavo_Proto_t rec = decoderCommand(LM_DECODER_SET_VIRTUAL_MATRIX, extra, text1, QString());
    rec.nArg1 = kind;
    rec.pBuffer = block;
    SendCommand(rec, sendFlag);
}

void CCommon::DecoderGetVirtualInfo(int kind, void *buffer, const QString &text1, int extra,
                                    int sendFlag)
{
    if (!buffer)
        return;
    Kavo_Proto_t rec = decoderCommand(LM_DECODER_GET_VIRTUAL_INFO, extra, text1, QString());
    rec.nArg1 = kind;
    rec.pBuffer = buffer;
    SendCommand(rec, sendFlag);
}

void CCommon::DecoderFreeWindow(int operation, void *record, int value4, int windowId,
                                const QString &text2, const QString &text1, int extra,
                                int sendFlag)
{
    // Operation 1 needs a record and operation 2 a positive window id; other operations pass
    // unchecked. Operation 2 with id 0 and a record, for example, frees the record and sends
    // nothing.
    if ((operation == 1 && !record) || (operation == 2 && windowId <= 0)) {
        // The record was handed over with the call: a skipped call drops it.
        FreeKavoBlock(record);
        return;
    }
    Kavo_Proto_t rec = decoderCommand(LM_DECODER_OPEN_FREE_WINDOW, extra, text1, text2);
    rec.nArg1 = operation;
    // A record given with operation 2 is sent along, whereas ModifyNVDecoder drops a block its
    // action does not use.
    rec.pBuffer = record;
    rec.nArg4 = value4;
    rec.nArg5 = windowId;
    SendCommand(rec, sendFlag);
}

void CCommon::DecoderWindowControl(int windowId, const QString &text2, const QString &text1,
                                   int extra, int sendFlag)
{
    // Ids start at 1, as for operation 2 of DecoderFreeWindow; no block is involved, so a refused
    // call has nothing to free.
    if (windowId <= 0)
        return;
    Kavo_Proto_t rec = decoderCommand(LM_DECODER_WINDOW_CONTROL, extra, text1, text2);
    rec.nArg4 = windowId;
    SendCommand(rec, sendFlag);
}

void CCommon::DecoderWindowPlay(int kind, int window, void *windowRecord, const QString &text2,
                                const QString &text1, int extra, int sendFlag)
{
    if (!windowRecord)
        return;
    Kavo_Proto_t rec = decoderCommand(LM_DECODER_WINDOW_PLAY, extra, text1, text2);
    rec.nArg1 = kind;
    // Callers count windows from 1 and the wire from 0: window 4 goes out as 3. The window ids of
    // DecoderWindowControl and DecoderFreeWindow are not shifted.
    rec.nArg4 = window - 1;
    rec.pBuffer = windowRecord;
    SendCommand(rec, sendFlag);
}

void CCommon::DecoderScreenPlay(int kind, void *screenRecord, const QString &text2,
                                const QString &text1, int extra, int sendFlag)
{
    if (!screenRecord)
        return;
    Kavo_Proto_t rec = decoderCommand(LM_DECODER_SCREEN_PLAY, extra, text1, text2);
    // The record is for a whole screen, so no window number is set and nArg4 stays as cleared.
    rec.nArg1 = kind;
    rec.pBuffer = screenRecord;
    SendCommand(rec, sendFlag);
}

void CCommon::DecoderSetScenePlan(int kind, int value5, const int &value4, void *block,
                                  const QString &text2, const QString &text1, int extra,
                                  int sendFlag)
{
    // Kinds up to 2 need a block; from 3 on the command may go without one, so kind 3 with a null
    // block is still sent.
    if (!block && kind <= 2)
        return;
    Kavo_Proto_t rec = decoderCommand(LM_DECODER_SET_SCENE_PLAN, extra, text1, text2);
    rec.nArg1 = kind;
    // value4 and value5 are named after the fields they fill, but the parameter list has value5
    // first.
    rec.nArg4 = value4;
    rec.nArg5 = value5;
    rec.pBuffer = block;
    SendCommand(rec, sendFlag);
}
