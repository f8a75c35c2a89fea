/*
 * Passes PTZ commands on to the camera simulation. Moves and lens actions fill a reply with the
 * result and the echoed arguments, and act only on result 0. The other commands have no reply, so
 * one that fails the device check is dropped without a trace.
 */
#include "ReplyRequest.h"

#include "LogicMdlCode.h"
#include "MediaActions.h"
#include "PtzSim.h"

// PTZ moves, lens actions, presets and the other PTZ commands.
namespace {

// The two codes order their arguments differently: a move has its direction in nArg1 and speed in
// nArg4, a lens action its operation in nArg1, item in nArg4 and speed in nArg5.
void moveOrLens(ReplyRequest &q)
{
    const Kavo_Proto_t &c = q.c;
    q.r.nArg1 = q.decide(q.deviceCheck(c.nArg2, true));
    q.r.nArg2 = c.nArg2;
    q.r.nArg4 = c.nArg4;
    q.r.nArg5 = c.nArg5;
    q.r.llArg = c.llArg;
    if (q.r.nArg1 != 0 || q.forcedFailure())
        return;
    // nArg5 of a move and llArg of a lens action are stop flags: 0 starts, 1 stops.
    if (c.nCode == LM_PTZ_CONTROL)
        q.media.ptz().move(q.dev, c.nArg2, c.nArg1, c.nArg4, c.nArg5 == 0);
    else
        q.media.ptz().lens(q.dev, c.nArg2, c.nArg4, c.nArg1, c.nArg5, c.llArg == 0);
}

void preset(ReplyRequest &q)
{
    if (q.deviceCheck(q.c.nArg2, true) == 0)
        q.media.ptz().preset(q.dev, q.c.nArg2, q.c.nArg1, q.c.nArg4);
}

void position3d(ReplyRequest &q)
{
    if (q.deviceCheck(q.c.nArg2, true) == 0)
        q.media.ptz().position3d(q.dev, q.c.nArg2, q.c.nArg1, q.c.nArg4, q.c.nArg5);
}

void lineScan(ReplyRequest &q)
{
    // Any nonzero nArg4 counts as a stop.
    if (q.deviceCheck(q.c.nArg2, true) == 0)
        q.media.ptz().lineScan(q.dev, q.c.nArg2, q.c.nArg1, q.c.nArg4 != 0);
}

void locus(ReplyRequest &q)
{
    if (q.deviceCheck(q.c.nArg2, true) == 0)
        q.media.ptz().locus(q.dev, q.c.nArg2, q.c.nArg1, q.c.nArg4 != 0, q.c.nArg5);
}

} // namespace

const std::vector<ReplyRule> &ReplyFamilies::ptz()
{
    static const std::vector<ReplyRule> table = {
        {LM_PTZ_CONTROL, moveOrLens, true},
        {LM_PTZ_LENS, moveOrLens, true},
        {LM_PTZ_PRESET, preset, false},
        {LM_PTZ_3D_POSITION, position3d, false},
        {LM_PTZ_LINE_SCAN, lineScan, false},
        {LM_PTZ_LOCUS, locus, false},
    };
    return table;
}
