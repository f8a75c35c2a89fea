#pragma once

// Who owns the pBuffer block of a received record once the callback returns.
// Both sides follow this one rule: when it says true the client takes the block
// (keeps it inside a notice or frees it); otherwise the block stays with the
// module, which frees it after the callback returned. pAlarmInfo always stays
// with the module (the client copies it).
//
// A block the client keeps belongs to its notice, which frees it with
// FreeKavoNoticeData when the notice dies: every receiver may read it. Only a
// receiver that a block is addressed to (the requester of a decoder answer)
// takes it out of the notice, and then frees it the same way.
//
// Commands always carry real heap blocks (AllocKavoBlock) in pBuffer, never an
// integer: 1005 with action 1 carries the 360-byte NVD_LINK_PARAM, which the
// reply hands back and the notice hands on to the requester.

#include "Kavo_Proto_t.h"
#include "LogicMdlCode.h"
#include "NVD_LINK_PARAM.h"

#include <cstring>
#include <string.h>

// A face report (915, 917) carries its items in a block of this many items,
// whatever its count says.
constexpr int LM_FACE_REPORT_MAX_ITEMS = 64;

inline bool KavoClientTakesBuffer(const Kavo_Proto_t &rec)
{
    switch (rec.nCode) {
    case LM_NOTICE_218:
    case LM_REALPLAY_ZOOM:
    case LM_DEVICE_SEARCH:
    case LM_PLAYBACK_ZOOM:
    case LM_NOTICE_910:
    case LM_NOTICE_911:
    case LM_NOTICE_912:
    case LM_NOTICE_913:
    case LM_NOTICE_914:
    case LM_NOTICE_915:
    case LM_NOTICE_917:
    case LM_DECODER_SET_SPLIT:
    case LM_DECODER_GET_NODES:
    case LM_DECODER_MODIFY_NODE:
    case LM_DECODER_GET_NODE_INFO:
    case LM_DECODER_GET_MONITOR_INFO:
    case LM_NOTICE_1009:
    case LM_DECODER_SET_VIRTUAL_MATRIX:
    case LM_DECODER_GET_VIRTUAL_INFO:
    case LM_DECODER_OPEN_FREE_WINDOW:
    case LM_DECODER_WINDOW_PLAY:
    case LM_DECODER_SCREEN_PLAY:
    case LM_DECODER_SET_SCENE_PLAN:
    case LM_VISITOR_LEAVE:
        return true;
    case LM_DECODER_DECODE:
        return rec.nArg2 == 5 || rec.nArg2 == 6;
    default:
        // Copied by the client (501, 801, 804 ...) or not read at all.
        return false;
    }
}

// The size of the block a received record hands over, where its code fixes
// it; 0 where only the record's counts tell. Counts read from such a block are
// checked against it.
constexpr size_t KavoHandedBlockSize(int code)
{
    switch (code) {
    case LM_DECODER_SET_VIRTUAL_MATRIX:
        return LM_VIRTUAL_INFO_BLOCK_SIZE;
    case LM_NOTICE_915:
    case LM_NOTICE_917:
        return size_t(LM_FACE_REPORT_MAX_ITEMS) * LM_FACE_REPORT_ITEM_SIZE;
    case LM_DECODER_MODIFY_NODE:
        return sizeof(NVD_LINK_PARAM);
    default:
        return 0;
    }
}

// Where no size is documented, the most items a received count may claim;
// a larger count is cut to it. Our own limits, far above what devices send.
constexpr int LM_SEARCH_MAX_DEVICES = 16384;        // 414: found-device records
constexpr int LM_RECORD_SEARCH_MAX_ITEMS = 8192;    // 501: RecordAttribute items
constexpr int LM_ALARM_MAX_ITEMS = 1024;            // 804: 16-byte rectangles
constexpr int LM_DECODER_MAX_NODES = 4096;          // 1004: node records
constexpr int LM_VISITOR_MAX_CANDIDATES = 1024;     // 905: 16-byte candidates
constexpr int LM_SEARCH_RECORD_SIZE = 620;
// A 905 answer: nArg2 candidates {personId, score, 0, 0}, then nArg3 4-byte
// units of the compared feature; more than this many units is refused.
constexpr int LM_VISITOR_CANDIDATE_SIZE = 16;
constexpr int LM_FACE_FEATURE_MAX_UNITS = 4096;
constexpr int LM_DECODER_NODE_RECORD_SIZE = 400;

// A count read from a received record, cut to 0 .. max.
constexpr int KavoClampedCount(int count, int max)
{
    return count <= 0 ? 0 : count < max ? count : max;
}

// Blocks that carry device user names and passwords (the sources of a
// decoder window, a polling plan, a window play, a screen's windows or a
// scene plan): how many bytes to wipe before the block is freed, 0 for any
// other block. subKind is nArg1 of a command and nArg2 of a reply.
constexpr size_t KavoCredentialBlockSize(int code, int subKind)
{
    if (code == LM_DECODER_DECODE)
        return subKind == 5 ? size_t(LM_WINDOW_BIND_BLOCK_SIZE)
               : subKind == 6 ? size_t(LM_POLLING_PLAN_BLOCK_SIZE) : 0;
    if (code == LM_DECODER_WINDOW_PLAY)
        return LM_WINDOW_PLAY_BLOCK_SIZE;
    if (code == LM_DECODER_QUERY_SCENE)
        return subKind == 4 ? size_t(LM_SCENE_SCREEN_BLOCK_SIZE) : 0;
    if (code == LM_DECODER_SCREEN_PLAY)
        return LM_SCREEN_PLAY_BLOCK_SIZE;
    if (code == LM_DECODER_SET_SCENE_PLAN)
        return subKind <= 2 ? size_t(LM_SCENE_PLAN_BLOCK_SIZE) : 0;
    return 0;
}

// Bytes of a received record's pBuffer as its code and its documented
// counts give them (counts cut to their limits above): the most of the block
// the client reads, copies, writes or wipes. 0 where it touches none of it.
// The module hands blocks of at least this size.
constexpr size_t KavoReceivedBlockSize(const Kavo_Proto_t &rec)
{
    switch (rec.nCode) {
    case LM_DEVICE_SEARCH:
        return size_t(KavoClampedCount(rec.nArg4, LM_SEARCH_MAX_DEVICES)) * LM_SEARCH_RECORD_SIZE;
    case LM_VISITOR_LEAVE:
        return size_t(KavoClampedCount(rec.nArg2, LM_VISITOR_MAX_CANDIDATES)) * LM_VISITOR_CANDIDATE_SIZE
               + (rec.nArg3 > 0 && rec.nArg3 <= LM_FACE_FEATURE_MAX_UNITS ? size_t(rec.nArg3) * 4 : 0);
    case LM_RECORD_SEARCH:
        return size_t(KavoClampedCount(rec.nArg6, LM_RECORD_SEARCH_MAX_ITEMS)) * LM_RECORD_ATTRIBUTE_SIZE;
    case LM_ALARM_EVENT:
        return size_t(KavoClampedCount(rec.nArg2, LM_ALARM_MAX_ITEMS)) * LM_ALARM_ITEM_SIZE;
    case LM_NOTICE_914:
        return LM_FACE_REPORT_ITEM_SIZE;
    case LM_NOTICE_915:
    case LM_NOTICE_917:
        return KavoHandedBlockSize(rec.nCode);
    case LM_DECODER_QUERY_SCENE:
        // Sub-kind 3: the split code in the first integer.
        return rec.nArg2 == 3 ? sizeof(int32_t) : rec.nArg2 == 4 ? size_t(LM_SCENE_SCREEN_BLOCK_SIZE) : 0;
    case LM_DECODER_DECODE:
        return KavoCredentialBlockSize(rec.nCode, rec.nArg2);
    case LM_DECODER_GET_NODES:
        return size_t(KavoClampedCount(rec.nArg2, LM_DECODER_MAX_NODES)) * LM_DECODER_NODE_RECORD_SIZE;
    case LM_DECODER_MODIFY_NODE:
        return sizeof(NVD_LINK_PARAM);
    case LM_DECODER_GET_NODE_INFO:
        return LM_NODE_INFO_BLOCK_SIZE;
    case LM_DECODER_GET_MONITOR_INFO:
        return LM_MONITOR_INFO_BLOCK_SIZE;
    case LM_DECODER_SET_VIRTUAL_MATRIX:
    case LM_DECODER_GET_VIRTUAL_INFO:
        return LM_VIRTUAL_INFO_BLOCK_SIZE;
    case LM_DECODER_OPEN_FREE_WINDOW:
        return LM_ALARM_ITEM_SIZE;   // the 16-byte window rectangle
    case LM_DECODER_WINDOW_PLAY:
        return LM_WINDOW_PLAY_BLOCK_SIZE;
    case LM_DECODER_SCREEN_PLAY:
        return LM_SCREEN_PLAY_BLOCK_SIZE;
    case LM_DECODER_SET_SCENE_PLAN:
        return LM_SCENE_PLAN_BLOCK_SIZE;
    default:
        return 0;
    }
}

// Zeroes bytes of a block that held credentials. A plain memset the compiler
// must keep (the barrier reads the block), so that the sanitizers check its
// bounds like any other write.
inline void WipeKavoBlock(void *block, size_t bytes)
{
    std::memset(block, 0, bytes);
    __asm__ __volatile__("" : : "r"(block) : "memory");
}

// Frees a block of a record of that code, wiping it first when it carries
// credentials.
inline void FreeKavoCredentialBlock(int code, int subKind, void *block)
{
    if (!block)
        return;
    if (const size_t bytes = KavoCredentialBlockSize(code, subKind))
        WipeKavoBlock(block, bytes);
    FreeKavoBlock(block);
}

// Frees a block the client took with a record of that code. The link
// parameter and the decoder blocks with sources carry accounts: they are
// wiped before they are freed.
inline void FreeKavoNoticeData(int code, void *block)
{
    if (!block)
        return;
    if (code == LM_DECODER_MODIFY_NODE)
        WipeKavoBlock(block, sizeof(NVD_LINK_PARAM));
    // Of 1001 answers only the one window of sub-kind 4 keeps a block.
    FreeKavoCredentialBlock(code, code == LM_DECODER_QUERY_SCENE ? 4 : 0, block);
}

// Frees a received block whose real size is bytes, wiping within it what
// carries credentials.
inline void FreeKavoReceivedBlock(int code, int subKind, void *block, size_t bytes)
{
    if (!block)
        return;
    size_t wipe = code == LM_DECODER_MODIFY_NODE ? sizeof(NVD_LINK_PARAM) : KavoCredentialBlockSize(code, subKind);
    if (wipe > bytes)
        wipe = bytes;
    if (wipe)
        WipeKavoBlock(block, wipe);
    FreeKavoBlock(block);
}
