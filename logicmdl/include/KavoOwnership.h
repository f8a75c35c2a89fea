#pragma once

// Who owns the pBuffer block of a received record once the callback returns.
// Both sides follow this one rule: when it says true the client takes the block
// (hands it on inside a notice or frees it); otherwise the block stays with the
// module, which frees it after the callback returned. pAlarmInfo always stays
// with the module (the client copies it).
//
// Commands always carry real heap blocks (AllocKavoBlock) in pBuffer, never an
// integer: 1005 with action 1 carries the 360-byte NVD_LINK_PARAM, which the
// reply hands back and the notice hands on to the requester.

#include "Kavo_Proto_t.h"
#include "LogicMdlCode.h"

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
        return true;
    case LM_DECODER_DECODE:
        return rec.nArg2 == 5 || rec.nArg2 == 6;
    default:
        // Copied by the client (501, 801, 804 ...) or not read at all.
        return false;
    }
}
