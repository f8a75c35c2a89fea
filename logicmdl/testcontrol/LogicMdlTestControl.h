#pragma once

// Test control of the stand-in logic module. Tests include this header; the
// client never does. Every function is thread-safe and may be called before an
// interface object exists (queries then answer empty).

#include "ILogicMdl.h"

#include <QByteArray>
#include <QList>
#include <QMap>
#include <QPair>
#include <QString>
#include <QStringList>
#include <QVector>

#include <memory>
#include <thread>

class QThread;

namespace LogicMdlTest {

// Error results of the stand-in besides the login codes of the devices.
enum StandInError : int
{
    ErrNotLoggedIn = -1,    // the device id names no logged-in device
    ErrBadChannel = -2,     // the channel is not one of the device's
    ErrUnsupported = -3,    // the device cannot do it (PTZ on a fixed camera, ...)
    ErrNotFound = -4,       // window, task, library or person unknown
    ErrWindowBusy = -6,     // a live start into a window that already streams
    ErrWrongPassword = -9998,
    ErrTimeout = -9997,     // unknown address or port
    ErrLocked = -9996,
};

struct LoggedBlock;

// One SendCommand call.
struct CommandLogEntry
{
    Kavo_Proto_t record;      // as handed in; its pBuffer may be gone by now
    // Bytes of pBuffer as the module received them; empty when none or size
    // unknown. Blocks above kSpelledOutBytes (scene plans) stay empty here:
    // read them with attachmentBytes.
    QByteArray attachment;
    int attachmentSize = 0;
    std::shared_ptr<const LoggedBlock> block;
    int flag = 0;
    QThread *thread = nullptr;
    std::thread::id threadId;
    qint64 timestampNs = 0;   // steady clock
};

// One record handed to the callback.
struct DeliveryLogEntry
{
    Kavo_Proto_t record;      // pointers are for identity only
    bool reply = false;       // answer to a command, else a report
    std::thread::id threadId;
    qint64 timestampNs = 0;
};

// One call of a direct interface operation.
struct DirectCallEntry
{
    QString operation;        // the interface operation's name, "OpenSound"
    QString devId;            // empty for handle-keyed operations
    QVector<qint64> args;     // integer arguments in order (handles, channels, flags)
    std::thread::id threadId;
    qint64 timestampNs = 0;
};

// --- command log --------------------------------------------------------------
constexpr int kSpelledOutBytes = 4 * 1024 * 1024;
LOGICMDL_EXPORT QList<CommandLogEntry> commandLog();
LOGICMDL_EXPORT QList<CommandLogEntry> commandLog(int code);
LOGICMDL_EXPORT void clearCommandLog();
// Bytes [offset, offset + length) of an entry's attachment, cut to its size.
LOGICMDL_EXPORT QByteArray attachmentBytes(const CommandLogEntry &entry, int offset, int length);
// True once the log holds at least count entries (of code, when code > 0).
LOGICMDL_EXPORT bool waitForCommands(int count, int timeoutMs, int code = 0);

// The delivery log keeps the latest kMaxLogEntries deliveries.
constexpr int kMaxLogEntries = 20000;
LOGICMDL_EXPORT QList<DeliveryLogEntry> deliveryLog();
// The log's entries, emptying it in the same step: a reader that takes the
// log now and then sees every delivery once, and holds no copy of the whole
// log that the next delivery would have to duplicate.
LOGICMDL_EXPORT QList<DeliveryLogEntry> takeDeliveryLog();
LOGICMDL_EXPORT void clearDeliveryLog();
LOGICMDL_EXPORT bool waitForDeliveries(int count, int timeoutMs, int code = 0);

LOGICMDL_EXPORT QList<DirectCallEntry> directCallLog();
LOGICMDL_EXPORT void clearDirectCallLog();

// --- scripted replies -----------------------------------------------------------
// devId empty matches any device; a script for the exact id wins.
struct Script
{
    bool overrideResult = false;
    int result = 0;           // nArg1 of the reply
    int delayMs = 0;          // before the reply is handed to the callback
    bool silent = false;      // no reply at all
    int times = -1;           // how many commands it applies to; -1 for ever
};
LOGICMDL_EXPORT void setScript(int code, const QString &devId, const Script &script);
LOGICMDL_EXPORT void scriptResult(int code, const QString &devId, int result);
LOGICMDL_EXPORT void scriptDelay(int code, const QString &devId, int delayMs);
LOGICMDL_EXPORT void scriptSilence(int code, const QString &devId);
// Direct operations: the named operation (e.g. "AddFaceLibrary") returns result.
LOGICMDL_EXPORT void scriptDirectResult(const QString &operation, const QString &devId, int result);
// What GetDeviceState gives as *state for the id, whatever the login state.
LOGICMDL_EXPORT void setDeviceState(const QString &devId, int state);
// What GetChannelState gives as *out1 for that channel (0-based) and stream kind.
LOGICMDL_EXPORT void setChannelState(const QString &devId, int channel, int streamKind, int out1);
// Drops every script and override above and of live streams below; logs stay.
LOGICMDL_EXPORT void resetScripts();

// --- live streams ------------------------------------------------------------------
// A script for the commands that name one window handle in nArg4 (201, 203,
// 503, 504, 505); it wins over a script for the device.
LOGICMDL_EXPORT void setWindowScript(int code, int hWnd, const Script &script);
LOGICMDL_EXPORT void scriptWindowResult(int code, int hWnd, int result);
// What GetStreamInfo gives as bytes per second for the stream of that channel
// (0-based; -1 every channel of the device) and stream type (-1 both). 0: a
// stream that brings no data.
LOGICMDL_EXPORT void setStreamBytesPerSecond(const QString &devId, int channel, int bytesPerSecond,
                                             int streamType = -1);
// What GetVideoSize gives for the streams of that channel; 0 x 0: no picture yet.
LOGICMDL_EXPORT void setVideoSize(const QString &devId, int channel, int width, int height);

// The installation raises alarms by itself every intervalMs (0: never); a
// negative value returns to the installation's own rate. Process-wide, kept
// across instances and by resetScripts.
LOGICMDL_EXPORT void setAutoAlarmInterval(int intervalMs);
// The rate the current instance raises its alarms at; -1 without one.
LOGICMDL_EXPORT int autoAlarmInterval();
// The automatic alarms all come from one channel (0-based) of a logged-in
// device as plain 804 alarm events of that type, on the report thread: every
// automatic-alarm interval that passed raises one, so intervals shorter than
// the report tick keep their rate. An empty devId returns to the
// installation's own round. Process-wide, kept across instances.
LOGICMDL_EXPORT void setAutoAlarmSource(const QString &devId, int channel, int alarmType);
// The alarms raised from that source since it was set.
LOGICMDL_EXPORT int autoAlarmSourceCount();
// Moves the clock of the simulated devices forward (recordings get that length).
LOGICMDL_EXPORT void advanceClock(int seconds);
// --- device search (414) -------------------------------------------------------
// The answer to every search for that manufacturer code until resetScripts: the
// raw block (records of 620 bytes, any bytes in them) and the count it claims,
// which may disagree with the block. Without one the installation answers.
LOGICMDL_EXPORT void scriptSearchAnswer(int protocol, const QByteArray &block, int count);
LOGICMDL_EXPORT void scriptSearchAnswer(int protocol, const QList<QByteArray> &records);
// One 620-byte record with its fields as given; a text as long as its field
// (address 128, model 32, serial 64 bytes) has no terminator.
LOGICMDL_EXPORT QByteArray searchRecord(int protocol, const QByteArray &address, int port,
                                        const QByteArray &model, int reverseRegistration = 0,
                                        const QByteArray &serial = QByteArray());

// The play clock moves device playbacks, alarm videos and local files on with
// the report thread's ticks. Frozen, they stand still and report no new play
// time until advancePlayClock moves them. Process-wide, kept across instances
// and by resetScripts; resetPlayClock thaws it.
LOGICMDL_EXPORT void setPlayClockFrozen(bool frozen);
// Moves every played medium on by seconds in one report tick (at its speed),
// and returns once that tick has delivered the play times and ends it
// produced; false when there is no instance or timeoutMs passed first.
LOGICMDL_EXPORT bool advancePlayClock(double seconds, int timeoutMs = 5000);
LOGICMDL_EXPORT void resetPlayClock();

// --- reports ----------------------------------------------------------------------
// Delivered on a report thread of the module. The record's pointer fields are
// ignored: pBuffer and pAlarmInfo are fresh blocks made from the given bytes
// (null when empty), owned as the record's code says.
LOGICMDL_EXPORT bool injectReport(const Kavo_Proto_t &record, const QByteArray &attachment = {},
                                  const QByteArray &alarmInfo = {}, int delayMs = 0);
// The same, but the callback runs on the caller's thread before this returns.
LOGICMDL_EXPORT bool deliverOnCallingThread(const Kavo_Proto_t &record,
                                            const QByteArray &attachment = {},
                                            const QByteArray &alarmInfo = {});
// 801 on a report thread: alarm type, 0-based channel, state; szText2 the time.
LOGICMDL_EXPORT bool raiseAlarmStatus(const QString &devId, int alarmType, int channel, int state);
// 804 of a face-match box on a report thread: one rectangle item, the face result
// of a library person (or a stranger when person < 0) and a picture written
// into the alarm-picture folder.
LOGICMDL_EXPORT bool raiseFaceAlarm(const QString &devId, int channel, int alarmType = 153,
                                    int person = 0);
// 804 of a logged-in encoder: the object's rectangle and a picture whose rule
// figures GetPictureRuleInfo gives back (181 a crossed line, others an area).
LOGICMDL_EXPORT bool raiseIntelligentAlarm(const QString &devId, int channel, int alarmType = 181);
// Offline: the device is logged out and 801 type 22 state 1 is reported.
// Online again: logins to it work again.
LOGICMDL_EXPORT bool setDeviceOnline(const QString &devId, bool online);

// --- face-match boxes -----------------------------------------------------------------
// The state of the face-match box a logged-in client device id names, as the
// module's records: libraries (716 bytes each), persons (1168 bytes, in the
// order added), the match history (1196 bytes). Empty without such a box.
LOGICMDL_EXPORT QList<QByteArray> faceLibraries(const QString &devId);
LOGICMDL_EXPORT QList<QByteArray> facePersons(const QString &devId);
LOGICMDL_EXPORT QList<QByteArray> faceHistory(const QString &devId);
// The picture registered under a face id; empty when there is none.
LOGICMDL_EXPORT QByteArray facePicture(const QString &devId, const QByteArray &faceId);
// Replaces the stored person that has the record's person id (bytes 32-63);
// false when there is none.
LOGICMDL_EXPORT bool setFacePerson(const QString &devId, const QByteArray &record);
// Appends a match record to the history that searches find.
LOGICMDL_EXPORT bool addFaceHistory(const QString &devId, const QByteArray &result);
// GetFaceLibraries, QueryPersons or SearchFaceRecords then report this count,
// whatever they wrote (devId empty: any device), until resetScripts.
LOGICMDL_EXPORT void scriptFaceCount(const QString &operation, const QString &devId, int count);
// Import, export and batch add move on by a quarter of their total on every
// report tick. Held, they move only by stepFaceTasks, which queues percent of
// each total for the next tick and returns once that tick has reported
// (false without an instance or when timeoutMs passed first). Process-wide,
// kept across instances and by resetScripts.
LOGICMDL_EXPORT void setFaceTasksHeld(bool held);
LOGICMDL_EXPORT bool stepFaceTasks(int percent, int timeoutMs = 5000);

// --- downloads ----------------------------------------------------------------------
// Running downloads move on by 10 % and report 512 on every report tick.
// Held, they move only by stepDownloads, which queues percent for the next
// tick and returns once that tick has delivered its reports (false without an
// instance or when timeoutMs passed first). A silenced download (device id,
// 0-based channel, start in seconds since 1970) neither moves nor reports, as
// one whose device stopped answering. Process-wide, kept across instances and
// by resetScripts; resetDownloadPace lets them run and report again.
LOGICMDL_EXPORT void setDownloadsHeld(bool held);
LOGICMDL_EXPORT bool stepDownloads(int percent, int timeoutMs = 5000);
LOGICMDL_EXPORT void silenceDownload(const QString &devId, int channel, qint64 start,
                                     bool silent = true);
LOGICMDL_EXPORT void resetDownloadPace();

// --- recordings (501, 503) -----------------------------------------------------------
// A record search is answered with the segments that overlap its range, at
// most kRecordSegmentsPerAnswer in one answer, and then one answer with
// count 0 that ends it. A playback starts only at a moment a segment holds
// (else 503 fails with ErrNotFound).
constexpr int kRecordSegmentsPerAnswer = 16;
// The recordings of a channel (0-based) of the device at address:port become
// these segments [start, end) in seconds since 1970, answered as given; an
// empty list means none. Replaces the installation's own until
// resetRecordIndex. Process-wide, kept across instances and by resetScripts.
LOGICMDL_EXPORT void setRecordSegments(const QString &address, int port, int channel,
                                       const QList<QPair<qint64, qint64>> &segments);
// Back to the installation's recordings; no search loses its end.
LOGICMDL_EXPORT void resetRecordIndex();
// What a search of that channel between from and to finds, in answer order;
// empty without an instance.
LOGICMDL_EXPORT QList<QPair<qint64, qint64>> recordedSegments(const QString &address, int port,
                                                              int channel, qint64 from, qint64 to);
// The next `times` record searches that name the client device id get their
// answers with segments, but the last, empty one is lost.
LOGICMDL_EXPORT void loseRecordSearchEnd(const QString &devId, int times = 1);

// --- installation -----------------------------------------------------------------
struct DeviceInfo
{
    QString name;
    QString kind;             // encoder, decoder, facebox, substation
    QString address;
    int port = 0;
    QString user;
    QString password;
    QString serial;
    QString model;
    int protocol = 1;
    int channels = 0;
    int alarmIn = 0;
    int alarmOut = 0;
    int videoOut = 0;
    bool ptz = false;
    bool locked = false;
    bool reverseRegistration = false;
    int failedLogins = 0;
    QStringList loggedInAs;   // client device ids logged in to this device
};
LOGICMDL_EXPORT bool hasInstance();
LOGICMDL_EXPORT QString installationSource();   // "default" or the file path
LOGICMDL_EXPORT QString installationError();    // why the file was not used, else empty
LOGICMDL_EXPORT QList<DeviceInfo> devices();
LOGICMDL_EXPORT QStringList loggedInIds();
LOGICMDL_EXPORT void setDeviceLocked(const QString &address, int port, bool locked);
LOGICMDL_EXPORT std::thread::id replyThreadId();
LOGICMDL_EXPORT std::thread::id reportThreadId();

// The 912-byte user blocks handed to SetSlaveUser of a sub-station, in order.
LOGICMDL_EXPORT QList<QByteArray> slaveUserBlocks(const QString &devId);
// The 14080-byte linked-channel blocks handed to SetSlaveChannels, in order.
LOGICMDL_EXPORT QList<QByteArray> slaveChannelBlocks(const QString &devId);

// --- web pages ----------------------------------------------------------------------
// True once the encoder at that address serves its web page on that port.
LOGICMDL_EXPORT bool webPageServed(const QString &address, int port);

// --- painting -----------------------------------------------------------------------
// Window handles that get the moving test picture, and the frames painted so far.
LOGICMDL_EXPORT QList<int> paintedHandles();
LOGICMDL_EXPORT int paintedFrames(int hWnd);    // -1 when the handle is not painted
// The lines the moving picture of a window shows below its label and time:
// play position and pace, electronic zoom, PTZ position. Empty for a window
// where nothing plays.
LOGICMDL_EXPORT QStringList pictureLines(int hWnd);

// Where a PTZ camera channel (0-based) looks.
struct PtzPosition
{
    double pan = 0;           // degrees, 0 to 360
    double tilt = 0;          // degrees, -90 to 90
    double zoom = 1;
};
LOGICMDL_EXPORT PtzPosition ptzPosition(const QString &devId, int channel);
// The numbers of the tracks a PTZ camera channel (0-based) keeps, ascending.
LOGICMDL_EXPORT QList<int> ptzTracks(const QString &devId, int channel);

// A PTZ-link rectangle, in 1/8192 of the wide picture.
struct PtzLinkRect
{
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;
};
// The rectangles sent for a wide channel (0-based) through the channel
// control, oldest first; the linked camera looks at the last one.
LOGICMDL_EXPORT QList<PtzLinkRect> ptzLinkRects(const QString &devId, int channel);

// --- decoders -------------------------------------------------------------------------
// A virtual screen as a decoder reports it (1011): its ID text and rectangle,
// and the outputs it is made of with theirs, all in 1/8192 of the wall.
struct DecoderScreen
{
    struct Output
    {
        QByteArray id;
        int left = 0, top = 0, right = 0, bottom = 0;
    };
    QByteArray id;
    int left = 0, top = 0, right = 0, bottom = 0;
    QList<Output> outputs;
};
// The virtual screens the decoder of that client id reports from its next
// 1011 answer on, in place of its built-in one ("VS-1" over all outputs);
// an empty list brings the built-in one back. Process-wide, dropped by
// resetScripts.
LOGICMDL_EXPORT void setDecoderScreens(const QString &devId, const QList<DecoderScreen> &screens);
// Whether view polling runs on that screen of the decoder (1016 sub-kinds 4,
// 5 and 3 change it; 6 reports it); false without an instance.
LOGICMDL_EXPORT bool decoderPollingRuns(const QString &devId, const QByteArray &screenId);
// The windows the decoder keeps for that screen (1015, 1012, 1014), as
// (window id, source count); empty without an instance.
LOGICMDL_EXPORT QList<QPair<int, int>> decoderScreenWindows(const QString &devId, const QByteArray &screenId);

} // namespace LogicMdlTest

// --- visitor guests (903, 905) ---------------------------------------------------------
namespace LogicMdlTest {
// The guests the module holds, by person id, with their face features.
LOGICMDL_EXPORT QMap<int, QByteArray> visitorGuests();
// The score a 905 comparison gives a guest whose feature equals the compared
// one (1-100; 100 until set). Kept by the current instance only.
LOGICMDL_EXPORT void setVisitorExactScore(int score);
}

// --- the alarm journal, for a client in a process of its own ------------------------------
namespace LogicMdlTest {
// Set in the environment of a process that runs the module (the real client
// a test starts), names a file to which the module appends one line for each
// alarm report (801, 804), once the client's callback has returned.
constexpr char kAlarmJournalVariable[] = "TAVREX_STANDIN_ALARM_JOURNAL";
struct JournalAlarm
{
    int code = 0;           // 801 or 804
    QString devId;
    int channel = 0;        // 0-based
    int type = 0;           // the alarm type
    int state = 0;          // an 801's state, an 804's item count
    QString time;
    QByteArray picture;     // an 804's picture path
};
// The alarms of the journal's whole lines, oldest first; empty without the file.
LOGICMDL_EXPORT QList<JournalAlarm> readAlarmJournal(const QString &path);
}
