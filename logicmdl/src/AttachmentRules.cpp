/*
 * Derives an attachment's size from the command code and, for some codes, from an argument that
 * tells its form or number of entries. It first checks that pBuffer is a real block, and gives 0
 * for codes it does not know. Who frees a received record's buffer is decided by
 * KavoClientTakesBuffer().
 */
#include "AttachmentRules.h"

#include "KavoOwnership.h"
#include "LogicMdlCode.h"
#include "NVD_LINK_PARAM.h"
#include "NVD_SPLIT_BLOCK.h"
#include "VisitorSim.h"

#include <QtGlobal>

#include <cstdint>

namespace {
constexpr size_t kZoomRectSize = 16;
constexpr size_t kWindowBindSize = 35208;
constexpr size_t kPollingPlanSize = 1267620;
constexpr size_t kOnlineNodeSize = 400;
constexpr int kMaxNodeRecords = 4096;
// 28 tasks of a week and the default entry.
constexpr int kMaxScenePlanEntries = 29;
}

size_t AttachmentRules::commandAttachmentSize(const Kavo_Proto_t &c)
{
    if (!isBlock(c.pBuffer))
        return 0;
    switch (c.nCode) {
    case LM_REALPLAY_ZOOM:
    case LM_PLAYBACK_ZOOM:
    case LM_DECODER_OPEN_FREE_WINDOW:
        return kZoomRectSize;
    case LM_DECODER_SET_SPLIT:
        return sizeof(NVD_SPLIT_BLOCK);
    case LM_DECODER_DECODE:
        if (c.nArg1 == 5)
            return kWindowBindSize;
        if (c.nArg1 == 6)
            return kPollingPlanSize;
        return 0;
    case LM_DECODER_GET_NODES:
        // The count comes from the command, so it is limited before it is multiplied: 3 records
        // give 1200 bytes, and 0, a negative count or more than 4096 give 0.
        return c.nArg1 > 0 && c.nArg1 <= kMaxNodeRecords ? size_t(c.nArg1) * kOnlineNodeSize : 0;
    case LM_DECODER_MODIFY_NODE:
        return c.nArg1 == 1 ? sizeof(NVD_LINK_PARAM) : 0;
    case LM_DECODER_GET_NODE_INFO:
        return LM_NODE_INFO_BLOCK_SIZE;
    case LM_DECODER_GET_MONITOR_INFO:
        return LM_MONITOR_INFO_BLOCK_SIZE;
    case LM_DECODER_SET_VIRTUAL_MATRIX:
    case LM_DECODER_GET_VIRTUAL_INFO:
        return LM_VIRTUAL_INFO_BLOCK_SIZE;
    case LM_DECODER_WINDOW_PLAY:
        return LM_WINDOW_PLAY_BLOCK_SIZE;
    case LM_DECODER_SCREEN_PLAY:
        return LM_SCREEN_PLAY_BLOCK_SIZE;
    case LM_GUEST_ADD:
        return c.nArg2 == 1 ? size_t(VisitorSim::kFeatureBytes) : 0;
    case LM_VISITOR_LEAVE:
        return size_t(VisitorSim::kFeatureBytes);
    // Here a count out of range is clamped, not refused: 0 counts as 1 entry, 7 as 7, and 100 as
    // 29.
    case LM_DECODER_SET_SCENE_PLAN:
        // A plan of several entries (nArg4 of them) comes in one block.
        return size_t(qBound(1, c.nArg4, kMaxScenePlanEntries)) * LM_SCENE_PLAN_BLOCK_SIZE;
    default:
        return 0;
    }
}

bool AttachmentRules::isBlock(const void *p)
{
    // Null fails this test too, so callers need no separate check for it.
    return reinterpret_cast<uintptr_t>(p) >= 65536;
}

bool AttachmentRules::clientTakesBuffer(const Kavo_Proto_t &r)
{
    return KavoClientTakesBuffer(r);
}
