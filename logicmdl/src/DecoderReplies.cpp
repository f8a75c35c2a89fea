/*
 * Answers the decoder commands. The table at the end pairs each command code with a decoderReply
 * instance, which builds a DecoderCall, runs one handler and stores the decided result in the
 * reply's nArg1. Handlers fill the echoed fields first, and reach DecoderSim or the matrix store
 * only after the login and forced-failure checks. State kept there by a set command is what later
 * queries read. Where the reply carries the request's own buffer, whatever a handler writes to
 * block goes back through it.
 */
#include "ReplyRequest.h"

#include "AttachmentRules.h"
#include "DecoderMatrixSim.h"
#include "DecoderSim.h"
#include "KavoOwnership.h"
#include "KavoText.h"
#include "LogicMdlCode.h"
#include "LogicMdlTestControl.h"
#include "SimInstallation.h"

#include <cstring>

using namespace LogicMdlTest;

// Decoders and TV walls. Each command answers its natural result, which a
// forced result replaces; `apply` is false when a forced failure must change
// no state.
namespace {

constexpr int kMaxSplitCode = 13;

// The view of one request that a handler works on. Its references point into the request, so it
// must not outlive it; decoderReply keeps it on the stack for a single call. block is null when
// the buffer is no block, which is why handlers test it before use.
struct DecoderCall
{
    explicit DecoderCall(ReplyRequest &request)
        : q(request)
        , c(request.c)
        , r(request.r)
        , dev(request.dev)
        , decoders(*request.parts.decoders)
        , block(AttachmentRules::isBlock(c.pBuffer) ? static_cast<char *>(c.pBuffer) : nullptr)
        , apply(!request.forcedFailure())
    {
        // The login check also receives device to fill, so handlers use device only once logged is
        // 0.
        logged = request.parts.installation->loggedIn(dev, &device) ? 0 : ErrNotLoggedIn;
        ReplyRequest::copyField(r.szText2, c.szText2, sizeof r.szText2);
    }

    // The sub-kind, window and screen the reply carries back as sent.
    void echoArgs()
    {
        r.nArg2 = c.nArg1;
        r.nArg4 = c.nArg4;
        r.nArg5 = c.nArg5;
    }

    ReplyRequest &q;
    const Kavo_Proto_t &c;
    Kavo_Proto_t &r;
    const QString &dev;
    DecoderSim &decoders;
    char *block;
    const bool apply;
    SimDevice device;
    int logged = 0;
};

// The handler is a template argument, so each table row gets a function of its own that takes just
// the request. It runs under a forced failure too, because the echoed reply fields are still
// wanted; decide then settles the result.
template <int (*natural)(DecoderCall &)>
void decoderReply(ReplyRequest &q)
{
    DecoderCall call(q);
    q.r.nArg1 = q.decide(natural(call));
}

int queryScene(DecoderCall &d)
{
    d.echoArgs();
    if (d.logged != 0 || !d.apply)
        return d.logged;
    // Sub-kind 3 answers the split code of screen nArg4, and 4 the bind of the 0-based window
    // nArg5. Both go into a newly allocated block; if that allocation fails, the reply has no
    // buffer but the result is still 0.
    if (d.c.nArg1 == 3) {
        d.r.pBuffer = AllocKavoBlock(LM_SPLIT_BLOCK_SIZE);
        if (d.r.pBuffer)
            KavoText::writeInt(d.r.pBuffer, 0, d.decoders.splitCode(d.dev, d.c.nArg4));
    } else if (d.c.nArg1 == 4) {
        const QByteArray bind = d.decoders.windowBind(d.dev, d.c.nArg5);
        d.r.pBuffer = AllocKavoBlock(size_t(bind.size()));
        if (d.r.pBuffer)
            std::memcpy(d.r.pBuffer, bind.constData(), size_t(bind.size()));
    }
    return 0;
}

// Keeps the split code found in the block's first int for screen nArg4. The code is checked before
// apply, so a bad one gives ErrBadChannel as the natural result even when a failure is forced.
int setSplit(DecoderCall &d)
{
    d.r.nArg4 = d.c.nArg4;
    d.r.pBuffer = d.c.pBuffer;
    if (d.logged != 0)
        return d.logged;
    // A missing block reads as code 0, which the range check of 1 to 13 rejects.
    const int code = d.block ? KavoText::readInt(d.block, 0) : 0;
    if (code < 1 || code > kMaxSplitCode)
        return ErrBadChannel;
    if (d.apply)
        d.decoders.setSplit(d.dev, d.c.nArg4, code);
    return 0;
}

int decode(DecoderCall &d)
{
    const Kavo_Proto_t &c = d.c;
    d.echoArgs();
    if (c.nArg1 == 5 || c.nArg1 == 6)
        d.r.pBuffer = c.pBuffer;
    if (d.logged != 0 || !d.apply)
        return d.logged;
    // Sub-kind 5 binds one window and 6 a whole polling plan; without a block both change nothing
    // and still answer 0. Sub-kind 7 unbinds window nArg5, or every window when nArg4 is -1.
    if (c.nArg1 == 5 && d.block)
        d.decoders.bindWindow(d.dev, QByteArray(d.block, DecoderSim::kWindowBindSize));
    else if (c.nArg1 == 6 && d.block)
        d.decoders.bindPollingPlan(d.dev, d.block, int(AttachmentRules::commandAttachmentSize(c)));
    else if (c.nArg1 == 7)
        d.decoders.unbindWindow(d.dev, c.nArg4 == -1 ? -1 : c.nArg5);
    return 0;
}

int getNodes(DecoderCall &d)
{
    d.r.pBuffer = d.c.pBuffer;
    if (d.logged != 0 || !d.apply)
        return d.logged;
    int count = 0;
    // nArg1 is the number of records the block has room for. Without a block the capacity becomes
    // 0, so nothing is copied and the count is 0.
    const QByteArray nodes = d.decoders.onlineNodes(d.dev, d.device, d.block ? d.c.nArg1 : 0, &count);
    if (d.block)
        std::memcpy(d.block, nodes.constData(), size_t(nodes.size()));
    d.r.nArg2 = count;
    return 0;
}

int modifyNode(DecoderCall &d)
{
    d.r.nArg2 = d.c.nArg1;
    d.r.pBuffer = d.c.pBuffer;
    if (d.logged != 0 || !d.apply)
        return d.logged;
    // Sub-kind 1 links the node described in the block; any other value unlinks the node whose id
    // is in szText2.
    if (d.c.nArg1 != 1)
        return d.decoders.unlinkNode(d.dev, KavoText::read(d.c.szText2));
    if (!d.block)
        return ErrUnsupported;
    QByteArray nodeId;
    const int result = d.decoders.linkNode(d.dev, d.device, d.block, &nodeId);
    // This replaces the request text copied by the DecoderCall constructor. linkNode sets the id
    // only on success, so after an error the text written here is empty.
    KavoText::write(d.r.szText2, nodeId);
    return result;
}

int nodeInfo(DecoderCall &d)
{
    d.r.pBuffer = d.c.pBuffer;
    if (d.logged == 0 && d.apply && d.block)
        d.decoders.writeNodeStates(d.dev, d.block);
    return d.logged;
}

int locateNode(DecoderCall &d)
{
    d.r.nArg4 = d.c.nArg4;
    return d.logged;
}

// Serves two commands, told apart by nCode. For the virtual screens, a matrix kept by
// setVirtualMatrix wins, and the layout built from the device is only the fallback.
int monitorOrVirtualInfo(DecoderCall &d)
{
    d.r.nArg2 = d.c.nArg1;
    d.r.pBuffer = d.c.pBuffer;
    if (d.logged == 0 && d.apply && d.block) {
        if (d.c.nCode == LM_DECODER_GET_MONITOR_INFO)
            DecoderSim::writeMonitorInfo(d.device, d.block);
        else if (!d.q.matrices.copyMatrix(d.dev, d.block))
            DecoderSim::writeVirtualInfo(d.dev, d.device, d.block);
    }
    return d.logged;
}

int setVirtualMatrix(DecoderCall &d)
{
    d.r.nArg2 = d.c.nArg1;
    d.r.pBuffer = d.c.pBuffer;
    if (d.logged == 0 && d.apply && d.block)
        d.q.matrices.setMatrix(d.dev, d.block);
    return d.logged;
}

int freeWindow(DecoderCall &d)
{
    const Kavo_Proto_t &c = d.c;
    d.echoArgs();
    d.r.pBuffer = c.pBuffer;
    if (d.logged != 0 || !d.apply)
        return d.logged;
    const QByteArray screen = KavoText::read(c.szText2);
    // Sub-kind 1 opens a window and overwrites the echoed nArg5 with its new id, so echoArgs has
    // to run before. Closing an unknown window gives ErrNotFound, while moving one still answers
    // 0.
    if (c.nArg1 == 1)
        d.r.nArg5 = d.decoders.openFreeWindow(d.dev, screen, d.block);
    else if (c.nArg1 == 2)
        return d.decoders.closeFreeWindow(d.dev, c.nArg5, screen) ? 0 : ErrNotFound;
    else if (c.nArg1 == 3)
        d.decoders.moveFreeWindow(d.dev, screen, c.nArg5, d.block);
    return 0;
}

int windowPlay(DecoderCall &d)
{
    d.r.nArg2 = d.c.nArg1;
    d.r.nArg4 = d.c.nArg4;
    d.r.pBuffer = d.c.pBuffer;
    // Only sub-kind 1 with a block stores sources, for window nArg4 of the screen named in
    // szText2.
    if (d.logged == 0 && d.apply && d.block && d.c.nArg1 == 1)
        d.decoders.playWindow(d.dev, KavoText::read(d.c.szText2), d.c.nArg4, d.block);
    return d.logged;
}

int screenPlay(DecoderCall &d)
{
    d.r.nArg2 = d.c.nArg1;
    d.r.pBuffer = d.c.pBuffer;
    if (d.logged != 0 || !d.apply || !d.block)
        return d.logged;
    const QByteArray screen = KavoText::read(d.c.szText2);
    const int size = int(AttachmentRules::commandAttachmentSize(d.c));
    // Sub-kind 1 stores the block as the screen's layout and 2 fills it from the stored one. With
    // no stored layout the block stays as sent and the result is still 0.
    if (d.c.nArg1 == 1)
        d.decoders.setLayout(d.dev, screen, d.block, size);
    else if (d.c.nArg1 == 2)
        d.decoders.copyLayout(d.dev, screen, d.block, size);
    return 0;
}

int scenePlan(DecoderCall &d)
{
    const Kavo_Proto_t &c = d.c;
    d.echoArgs();
    d.r.pBuffer = c.pBuffer;
    if (d.logged != 0 || !d.apply)
        return d.logged;
    int state = 1;
    d.decoders.scenePlan(d.dev, KavoText::read(c.szText2), c.nArg1, d.block,
                         int(AttachmentRules::commandAttachmentSize(c)), &state);
    // Sub-kind 6 asks for the polling state, which the answer's int carries.
    if (c.nArg1 == 6)
        d.r.nArg4 = state;
    return 0;
}

// Codes of the decoder range the module takes without an answer.
int nothing(DecoderCall &)
{
    return 0;
}

} // namespace

const std::vector<ReplyRule> &ReplyFamilies::decoder()
{
    // Built once, on the first call, and then shared by reference. A new command needs a handler
    // and a row here.
    static const std::vector<ReplyRule> table = {
        {LM_DECODER_QUERY_SCENE, decoderReply<queryScene>, true},
        {LM_DECODER_SET_SPLIT, decoderReply<setSplit>, true},
        {LM_DECODER_DECODE, decoderReply<decode>, true},
        {LM_DECODER_GET_NODES, decoderReply<getNodes>, true},
        {LM_DECODER_MODIFY_NODE, decoderReply<modifyNode>, true},
        {LM_DECODER_GET_NODE_INFO, decoderReply<nodeInfo>, true},
        {LM_DECODER_LOCATE_NODE, decoderReply<locateNode>, true},
        {LM_DECODER_GET_MONITOR_INFO, decoderReply<monitorOrVirtualInfo>, true},
        {LM_NOTICE_1009, decoderReply<nothing>, false},
        {LM_DECODER_SET_VIRTUAL_MATRIX, decoderReply<setVirtualMatrix>, true},
        {LM_DECODER_GET_VIRTUAL_INFO, decoderReply<monitorOrVirtualInfo>, true},
        {LM_DECODER_OPEN_FREE_WINDOW, decoderReply<freeWindow>, true},
        {LM_DECODER_WINDOW_CONTROL, decoderReply<nothing>, false},
        {LM_DECODER_WINDOW_PLAY, decoderReply<windowPlay>, true},
        {LM_DECODER_SCREEN_PLAY, decoderReply<screenPlay>, true},
        {LM_DECODER_SET_SCENE_PLAN, decoderReply<scenePlan>, true},
    };
    return table;
}
