/*
 * Answers the commands for live video, local recording, snapshots, zoom and talkback. The table at
 * the end maps command codes to handlers. A handler works out a natural result, passes it through
 * the request's decide, copies the command's identifying fields into the reply, and then changes
 * sessions, painting or media depending on the outcome.
 */
#include "ReplyRequest.h"

#include "AttachmentRules.h"
#include "KavoText.h"
#include "LogicMdlCode.h"
#include "LogicMdlTestControl.h"
#include "MediaActions.h"
#include "SessionTracker.h"
#include "SnapshotFile.h"
#include "TestPicture.h"

#include <QFile>

using namespace LogicMdlTest;

// Live video, local recording, snapshots, zoom and talkback.
namespace {

void realPlayStart(ReplyRequest &q)
{
    const Kavo_Proto_t &c = q.c;
    // A window shows one stream: a second start into it is refused, as a
    // device refuses it, and the first stream goes on.
    int natural = q.deviceCheck(c.nArg2);
    // A window handle of 0 skips the busy test, and the test runs only when the device check found
    // no error, so a device error takes precedence.
    if (natural == 0 && c.nArg4 != 0 && q.parts.sessions->live(c.nArg4))
        natural = ErrWindowBusy;
    q.r.nArg1 = q.decide(natural);
    q.r.nArg2 = c.nArg2;
    q.r.nArg4 = c.nArg4;
    q.r.nArg5 = c.nArg4;
    if (q.r.nArg1 == 0) {
        q.parts.sessions->startLive(c.nArg4, {q.dev, c.nArg2, c.nArg1});
        // The command counts channels from 0 and the painted picture from 1, so channel 0 is shown
        // as 1.
        q.paint(c.nArg4, c.nArg2 + 1,
                c.nArg1 == 0 ? QStringLiteral("LIVE main stream") : QStringLiteral("LIVE sub stream"));
    }
}

void realPlayStop(ReplyRequest &q)
{
    q.r.nArg1 = q.decide(0);
    q.r.nArg2 = q.c.nArg2;
    q.r.nArg4 = q.c.nArg4;
    q.r.nArg5 = q.c.nArg4;
    // Stopping needs no device check, so a window can be released after its device has gone. Under
    // a forced failure the stream has to go on, as the client is told the stop did not work.
    if (!q.forcedFailure()) {
        q.parts.sessions->stopLive(q.c.nArg4);
        q.stopPainting(q.c.nArg4);
    }
}

void localRecordStart(ReplyRequest &q)
{
    const Kavo_Proto_t &c = q.c;
    q.r.nArg1 = q.decide(q.deviceCheck(c.nArg1));
    q.r.nArg2 = c.nArg1;
    q.r.nArg4 = c.nArg4;
    ReplyRequest::copyField(q.r.szText2, c.szText2, sizeof q.r.szText2);
    // The recording is started under a forced success too, but a file error then does not replace
    // the forced result. The order of the conditions matters: a refused command must not start a
    // recording.
    if (q.r.nArg1 == 0 && !q.media.startRecording(q.dev, c.nArg1, c.nArg4, ReplyRequest::path(c.szText2, sizeof c.szText2))
        && !q.forced)
        q.r.nArg1 = ReplyRequest::kErrFile;
}

void localRecordStop(ReplyRequest &q)
{
    q.r.nArg1 = q.decide(0);
    q.r.nArg2 = q.c.nArg1;
    q.r.nArg4 = q.c.nArg4;
    // The reply carries the path that stopRecording returns, not one taken from the command.
    if (!q.forcedFailure())
        KavoText::write(q.r.szText2, QFile::encodeName(q.media.stopRecording(q.dev, q.c.nArg1, q.c.nArg4)));
}

// The snapshot of a live or a playback window.
void snapshot(ReplyRequest &q)
{
    const Kavo_Proto_t &c = q.c;
    q.r.nArg1 = q.decide(q.deviceCheck(c.nArg1));
    q.r.nArg2 = c.nArg1;
    q.r.nArg4 = c.nArg4;
    // The requested path is echoed first; a successful snapshot then overwrites it with the name
    // of the file written.
    ReplyRequest::copyField(q.r.szText2, c.szText2, sizeof q.r.szText2);
    const QString label = c.nCode == LM_REALPLAY_SNAPSHOT ? QStringLiteral("SNAPSHOT")
                                                          : QStringLiteral("PLAYBACK SNAPSHOT");
    // A forced result writes no file, so a forced success still carries the requested path.
    if (q.r.nArg1 == 0 && !q.forced) {
        // Named like every file the module writes: device, 0-based channel.
        const QString file = SnapshotFile::place(ReplyRequest::path(c.szText2, sizeof c.szText2), q.dev, c.nArg1);
        if (TestPicture::writeJpeg(file, q.dev, c.nArg1 + 1, label))
            KavoText::write(q.r.szText2, QFile::encodeName(file));
        else
            q.r.nArg1 = ReplyRequest::kErrFile;
    }
}

// The zoom of a live or a playback window.
void zoom(ReplyRequest &q)
{
    const Kavo_Proto_t &c = q.c;
    // A zoom names a window rather than a device channel, so the device is checked without one.
    q.r.nArg1 = q.decide(q.deviceCheck(ReplyRequest::kNoChannel));
    q.r.nArg2 = c.nArg2;
    q.r.nArg4 = c.nArg4;
    q.r.nArg5 = c.nArg5;
    q.r.pBuffer = c.pBuffer;
    // The pointer is passed on as a zoom area only if it is a real block; otherwise setZoom gets
    // null.
    if (q.r.nArg1 == 0 && !q.forcedFailure())
        q.media.setZoom(c.nArg4, c.nArg2, AttachmentRules::isBlock(c.pBuffer) ? c.pBuffer : nullptr);
}

void talkStart(ReplyRequest &q)
{
    q.r.nArg1 = q.decide(q.deviceCheck(q.c.nArg2));
    q.r.nArg2 = q.c.nArg2;
    if (q.r.nArg1 == 0)
        q.media.talk(q.dev, q.c.nArg2, true);
}

void talkStop(ReplyRequest &q)
{
    q.r.nArg1 = q.decide(0);
    q.r.nArg2 = q.c.nArg2;
    if (!q.forcedFailure())
        q.media.talk(q.dev, q.c.nArg2, false);
}

} // namespace

// Snapshot and zoom each serve a live and a playback code. The table is built on the first call
// and shared afterwards.
const std::vector<ReplyRule> &ReplyFamilies::live()
{
    static const std::vector<ReplyRule> table = {
        {LM_REALPLAY_START, realPlayStart, true},
        {LM_REALPLAY_STOP, realPlayStop, true},
        {LM_LOCALREC_START, localRecordStart, true},
        {LM_LOCALREC_STOP, localRecordStop, true},
        {LM_REALPLAY_SNAPSHOT, snapshot, true},
        {LM_PLAYBACK_SNAPSHOT, snapshot, true},
        {LM_REALPLAY_ZOOM, zoom, true},
        {LM_PLAYBACK_ZOOM, zoom, true},
        {LM_TALK_START, talkStart, true},
        {LM_TALK_STOP, talkStop, true},
    };
    return table;
}
