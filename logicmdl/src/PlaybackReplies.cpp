/*
 * Answers the playback, saving, download and alarm video commands through a table that pairs each
 * code with a handler. A handler that replies puts the result in q.r.nArg1 and echoes the
 * command's arguments, then changes sessions or media if the result allows it. Handlers whose
 * table flag is false leave q.r untouched and only act. Start and stop of a download find each
 * other through the raw segment bytes in szData.
 */
#include "ReplyRequest.h"

#include "LogicMdlCode.h"
#include "LogicMdlTestControl.h"
#include "MediaActions.h"
#include "RecordAttribute.h"
#include "RecordIndex.h"
#include "SessionTracker.h"
#include "SimInstallation.h"

#include <cstring>

using namespace LogicMdlTest;

// Playback, saving, downloads and alarm video.
namespace {

// Copies the bytes instead of casting the pointer, since a char buffer need not be aligned for the
// struct.
RecordAttribute segmentOf(const Kavo_Proto_t &c)
{
    RecordAttribute seg;
    std::memcpy(&seg, c.szData, sizeof seg);
    return seg;
}

// The raw bytes name a download towards the session tracker, so a stop has to carry the same
// segment bytes as its start.
QByteArray segmentBytes(const Kavo_Proto_t &c)
{
    return QByteArray(c.szData, int(sizeof(RecordAttribute)));
}

// Whether the channel of the command's device recorded the moment t.
bool recordedAt(const ReplyRequest &q, int channel, qint64 t)
{
    SimDevice d;
    return q.parts.installation->loggedIn(q.dev, &d) && RecordIndex::instance().recordedAt(d, channel, t);
}

// The module answers record searches itself, before the builder.
void recordSearch(ReplyRequest &)
{
}

// Passes -1 where playStop passes the stream kind from the command.
void closeWindow(ReplyRequest &q)
{
    // Window 0 closes the channel's playbacks wherever they play.
    if (q.c.nArg4 == 0)
        q.media.stopPlaybacks(q.dev, q.c.nArg1, -1);
    else
        q.media.stopPlayback(q.c.nArg4);
}

void playStart(ReplyRequest &q)
{
    const Kavo_Proto_t &c = q.c;
    q.r.nArg1 = q.decide(q.deviceCheck(c.nArg1));
    q.r.nArg2 = c.nArg1;
    q.r.nArg4 = c.nArg4;
    q.r.nArg5 = c.nArg5;
    const RecordAttribute seg = segmentOf(c);
    // With q.forced set the recording check is skipped, so a result of 0 starts the playback even
    // at a moment that was not recorded.
    if (q.r.nArg1 == 0 && !q.forced && !recordedAt(q, c.nArg1, seg.llStartTime))
        q.r.nArg1 = ErrNotFound;
    if (q.r.nArg1 != 0)
        return;
    SessionTracker::Playback p;
    p.devId = q.dev;
    p.channel = c.nArg1;
    p.start = seg.llStartTime;
    // Keeps the end at least one second after the start: a segment from 100 to 100 plays to 101.
    p.end = qMax(seg.llEndTime, seg.llStartTime + 1);
    p.position = double(p.start);
    p.streamType = c.nArg5;
    q.parts.sessions->startPlayback(c.nArg4, p);
    q.paint(c.nArg4, c.nArg1 + 1, QStringLiteral("PLAYBACK"));
}

void playPause(ReplyRequest &q)
{
    // A window without a playback offers ErrNotFound to decide(); the toggle below runs only on a
    // final 0.
    q.r.nArg1 = q.decide(q.parts.sessions->playback(q.c.nArg4) ? 0 : ErrNotFound);
    q.r.nArg2 = q.c.nArg1;
    q.r.nArg4 = q.c.nArg4;
    q.r.nArg5 = q.c.nArg5;
    // The one command pauses a running and resumes a paused playback.
    if (q.r.nArg1 == 0)
        q.parts.sessions->togglePlaybackPause(q.c.nArg4);
}

void playStop(ReplyRequest &q)
{
    // Stopping does not depend on the device check, so a playback can be ended after its device
    // has logged out.
    q.r.nArg1 = q.decide(0);
    q.r.nArg2 = q.c.nArg1;
    q.r.nArg4 = q.c.nArg4;
    q.r.nArg5 = q.c.nArg5;
    if (q.forcedFailure())
        return;
    if (q.c.nArg4 == 0)
        q.media.stopPlaybacks(q.dev, q.c.nArg1, q.c.nArg5);
    else
        q.media.stopPlayback(q.c.nArg4);
}

// Seeks by copying the window's playback, changing only the position and starting it again in the
// same window. Without a playback there nothing happens.
void playSync(ReplyRequest &q)
{
    SessionTracker::Playback p;
    if (q.parts.sessions->playback(q.c.nArg4, &p)) {
        // Read as unsigned so that times past January 2038 stay positive: -2147483648 becomes
        // 2147483648.
        p.position = double(uint32_t(q.c.nArg5));
        q.parts.sessions->startPlayback(q.c.nArg4, p);
    }
}

void saveStart(ReplyRequest &q)
{
    q.media.startSave(q.c.nArg4, ReplyRequest::path(q.c.szText1, sizeof q.c.szText1));
}

void saveStop(ReplyRequest &q)
{
    q.media.finishSave(q.c.nArg4);
}

void downloadStart(ReplyRequest &q)
{
    const Kavo_Proto_t &c = q.c;
    q.r.nArg1 = q.decide(q.deviceCheck(c.nArg2));
    q.r.nArg2 = c.nArg2;
    q.r.nArg4 = c.nArg4;
    // Path and segment are echoed before the result is checked, so a refusal carries them too.
    ReplyRequest::copyField(q.r.szText2, c.szText2, sizeof q.r.szText2);
    ReplyRequest::copyField(q.r.szData, c.szData, sizeof(RecordAttribute));
    if (q.r.nArg1 != 0)
        return;
    const RecordAttribute seg = segmentOf(c);
    SessionTracker::Download d;
    d.devId = q.dev;
    d.channel = c.nArg2;
    d.segment = segmentBytes(c);
    d.start = seg.llStartTime;
    d.end = seg.llEndTime;
    // A download that runs already goes on where it is.
    if (q.parts.sessions->downloadRunning(q.dev, c.nArg2, d.segment))
        return;
    // Standing left of the ||, beginDownload() runs even for a forced result. It gets d by
    // address, so it must come before startDownload() takes d. A forced 0 registers the download
    // even when the file could not be begun.
    if (q.media.beginDownload(&d, ReplyRequest::path(c.szText2, sizeof c.szText2)) || q.forced)
        q.parts.sessions->startDownload(d);
    else
        q.r.nArg1 = ReplyRequest::kErrFile;
}

void downloadStop(ReplyRequest &q)
{
    q.r.nArg1 = q.decide(0);
    q.r.nArg2 = q.c.nArg2;
    ReplyRequest::copyField(q.r.szData, q.c.szData, sizeof(RecordAttribute));
    if (!q.forcedFailure())
        q.parts.sessions->stopDownload(q.dev, q.c.nArg2, segmentBytes(q.c));
}

void alarmVideoStart(ReplyRequest &q)
{
    // Unlike playStart, this does not ask whether the channel recorded the moment.
    q.r.nArg1 = q.decide(q.deviceCheck(q.c.nArg1));
    q.r.nArg2 = q.c.nArg1;
    q.r.nArg4 = q.c.nArg4;
    if (q.r.nArg1 == 0)
        q.media.startAlarmVideo(q.c.nArg4, q.dev, q.c.nArg1, segmentOf(q.c));
}

void alarmVideoStop(ReplyRequest &q)
{
    q.r.nArg1 = q.decide(0);
    q.r.nArg2 = q.c.nArg1;
    q.r.nArg4 = q.c.nArg4;
    if (!q.forcedFailure())
        q.media.stopAlarmVideo(q.c.nArg4);
}

} // namespace

// The table is built on the first call and lives until the program ends, so callers may keep the
// reference.
const std::vector<ReplyRule> &ReplyFamilies::playback()
{
    static const std::vector<ReplyRule> table = {
        {LM_RECORD_SEARCH, recordSearch, true},
        {LM_PLAYBACK_CLOSE, closeWindow, false},
        {LM_PLAYBACK_START, playStart, true},
        {LM_PLAYBACK_PAUSE, playPause, true},
        {LM_PLAYBACK_STOP, playStop, true},
        {LM_PLAYBACK_SYNC, playSync, false},
        {LM_PLAYBACK_SAVE_START, saveStart, false},
        {LM_PLAYBACK_SAVE_STOP, saveStop, false},
        {LM_DOWNLOAD_START, downloadStart, true},
        {LM_DOWNLOAD_STOP, downloadStop, true},
        {LM_ALARM_RECORD_START, alarmVideoStart, true},
        {LM_ALARM_RECORD_STOP, alarmVideoStop, true},
    };
    return table;
}
