/*
 * Turns records about live video, recording, PTZ and talkback into notices, through a table that
 * pairs each code with a handler. A handler copies the record's arguments into the DEVICENOTICE,
 * and most then set emitNotice in the NoticeActions. The argument slots differ from code to code,
 * so a handler fits only the codes it is listed under.
 */
#include "NoticeConversion.h"

#include "CheckedMath.h"
#include "CoreText.h"
#include "DEVICENOTICE.h"
#include "Kavo_Proto_t.h"
#include "LogicMdlCode.h"

// Live video, local recording, PTZ and talkback.
namespace {

using namespace NoticeBlocks;

// The channel is nArg2 plus one, so 0 becomes 1. The window is read from nArg5, while zoom and ptz
// take theirs from nArg4.
void realPlay(Kavo_Proto_t &rec, size_t, DEVICENOTICE &n, NoticeActions &act)
{
    n.nSubKind = rec.nCode;
    n.nChannel = CheckedMath::add(rec.nArg2, 1);
    n.nWindow = rec.nArg5;
    act.emitNotice = true;
}

// Local recording and talkback: the record's channel is 0-based.
void zeroBasedChannel(Kavo_Proto_t &rec, size_t, DEVICENOTICE &n, NoticeActions &act)
{
    n.nSubKind = rec.nCode;
    n.nChannel = CheckedMath::add(rec.nArg2, 1);
    act.emitNotice = true;
}

// Unlike in realPlay, nArg2 is copied unshifted: 3 stays 3.
void snapshot(Kavo_Proto_t &rec, size_t, DEVICENOTICE &n, NoticeActions &act)
{
    n.nSubKind = rec.nCode;
    n.nChannel = rec.nArg2;
    act.emitNotice = true;
}

// Leaves emitNotice untouched and hands the record to freeBuffer instead.
void notice218(Kavo_Proto_t &rec, size_t, DEVICENOTICE &n, NoticeActions &)
{
    n.nSubKind = rec.nCode;
    n.strDevId.clear();
    freeBuffer(rec);
}

void zoom(Kavo_Proto_t &rec, size_t, DEVICENOTICE &n, NoticeActions &)
{
    // The sub-kind is nArg2 here, not the record's code as in the other handlers.
    n.nSubKind = rec.nArg2;
    n.nWindow = rec.nArg4;
    n.nExtra60 = rec.nArg2;
    freeBuffer(rec);
}

void ptz(Kavo_Proto_t &rec, size_t, DEVICENOTICE &n, NoticeActions &act)
{
    n.nSubKind = rec.nCode;
    n.nWindow = rec.nArg4;
    n.nExtra60 = rec.nArg5;
    n.nChannel = rec.nArg2;
    act.emitNotice = true;
}

void notice604(Kavo_Proto_t &rec, size_t, DEVICENOTICE &n, NoticeActions &)
{
    n.nSubKind = rec.nCode;
    n.nChannel = rec.nArg4;
}

void talkText(Kavo_Proto_t &rec, size_t, DEVICENOTICE &n, NoticeActions &act)
{
    n.nSubKind = rec.nCode;
    n.nChannel = rec.nArg2;
    n.strText64 = readFieldText(rec.szText2);
    act.emitNotice = true;
}

} // namespace

const std::vector<NoticeConversion> &NoticeFamilies::live()
{
    // Built on the first call and kept until the program exits, so the returned reference stays
    // valid.
    static const std::vector<NoticeConversion> table = {
        {LM_REALPLAY_START, realPlay},
        {LM_REALPLAY_STOP, realPlay},
        {LM_LOCALREC_START, zeroBasedChannel},
        {LM_LOCALREC_STOP, zeroBasedChannel},
        {LM_REALPLAY_SNAPSHOT, snapshot},
        {LM_NOTICE_218, notice218},
        {LM_REALPLAY_ZOOM, zoom},
        {LM_PTZ_CONTROL, ptz},
        {LM_PTZ_LENS, ptz},
        {LM_NOTICE_604, notice604},
        {LM_TALK_START, zeroBasedChannel},
        {LM_TALK_STOP, zeroBasedChannel},
        {LM_NOTICE_703, talkText},
        {LM_NOTICE_704, talkText},
    };
    return table;
}
