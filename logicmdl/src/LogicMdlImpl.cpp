/*
 * Implements the module's interface on top of the simulators. SendCommand copies and logs a
 * command on the caller's thread, the reply thread builds the answer, and the report thread runs a
 * 200 ms tick that moves media, downloads, transfers and alarms on. Both threads reach the client
 * through deliver. The other interface calls run at once on the calling thread, where a test may
 * fix their result. One mutex guards the callback, the painter pointer and the stored paths, and
 * the two threads have to stop before the painter goes.
 */
#include "LogicMdlImpl.h"

#include "AttachmentRules.h"
#include "DownloadPace.h"
#include "ExitStop.h"
#include "FaceBoxScripts.h"
#include "KavoOwnership.h"
#include "KavoText.h"
#include "LivePainter.h"
#include "PlayClock.h"
#include "LiveStreamScripts.h"
#include "LogicMdlCode.h"
#include "RecordingFile.h"
#include "ReportBuilder.h"
#include "TestControl.h"
#include "TestPicture.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLoggingCategory>
#include <QRandomGenerator>
#include <QTextCodec>
#include <QThread>

#include <algorithm>
#include <cctype>
#include <cstring>

Q_LOGGING_CATEGORY(lcLogicMdl, "tavrex.logicmdl")

using namespace LogicMdlTest;

namespace {
constexpr int kTickMs = 200;
// Handed to the session tracker at each tick; at 10 per 200 ms, 100 percent takes ten ticks, or
// two seconds.
constexpr int kDownloadPercentPerTick = 10;
// The length assumed for a local file that is not one of the module's own recordings.
constexpr int kLocalFileSeconds = 600;
constexpr char kInstallationFile[] = "logicmdl.json";

// One step up or down for the speed calls of playback and local files; those calls pass 0 to
// return to normal speed.
int speedDelta(bool faster)
{
    return faster ? 1 : -1;
}
}

// The record starts cleared because the destructor looks at both pointers and must not find
// leftover values in them.
LogicMdlImpl::OwnedRecord::OwnedRecord()
{
    ClearKavoProto(rec);
}

// Frees the blocks the record still holds. Code that gives a block away must null the pointer
// first, as process and deliver do. The test on pBuffer is there because that field can also carry
// something other than a block.
LogicMdlImpl::OwnedRecord::~OwnedRecord()
{
    if (AttachmentRules::isBlock(rec.pBuffer))
        FreeKavoBlock(rec.pBuffer);
    FreeKavoBlock(rec.pAlarmInfo);
}

// The callbacks given to the parts capture this, so painting, posting of alarms and path lookups
// come back to this object. The parts must therefore not call them once it is gone.
LogicMdlImpl::LogicMdlImpl()
    : m_states(m_sessions, m_alarmVideos, m_activity, m_ptz, m_installation)
    , m_media(MediaActions::Parts{
          &m_sessions, &m_activity, &m_alarmVideos, &m_ptz,
          [this](int hWnd, const QString &devId, int channel, const QString &label) {
              paint(hWnd, devId, channel, label);
          },
          [this](int hWnd) { stopPainting(hWnd); }})
    , m_alarms(m_installation, m_faces, m_visitors, [this] { return alarmPictureFolder(); },
               [this](const Kavo_Proto_t &record, const QByteArray &attachment,
                      const QByteArray &alarmInfo) {
                   return postReport(makeReport(record, attachment, alarmInfo));
               })
    , m_builder(ReplyBuilder::Parts{
          &m_installation, &m_sessions, &m_decoders,
          [this](int hWnd, const QString &devId, int channel, const QString &label) {
              paint(hWnd, devId, channel, label);
          },
          [this](int hWnd) { stopPainting(hWnd); },
          [this] { return alarmPictureFolder(); }, &m_media,
          [this](const QString &devId, const QByteArray &index) { return faceSnapshotPath(devId, index); }})
{
    // The installation file is looked for in the process's working directory. Without one, or when
    // it can't be loaded, construction goes on and a load error is only logged.
    const QString file = QDir::current().filePath(QString::fromLatin1(kInstallationFile));
    if (QFileInfo::exists(file)) {
        QString error;
        if (!m_installation.loadFile(file, &error))
            qCWarning(lcLogicMdl) << "installation file not used:" << error;
    }
    // Starts the chain of ticks; reportTick posts its own successor. The instance is attached to
    // the test control only after the installation file was read.
    m_reports.post([this] { reportTick(); }, kTickMs);
    TestControl::instance().attach(this);
    ExitStop::add(this);
}

// The instance is first taken out of the exit handler and the test control, so neither is still
// registered with it while it comes down. Shutdown then ends the threads that use the painter.
LogicMdlImpl::~LogicMdlImpl()
{
    ExitStop::remove(this);
    TestControl::instance().detach(this);
    Shutdown();
    LivePainter *painter = nullptr;
    {
        // Swapping under the lock leaves the member null, so the painter is taken over exactly
        // once and is deleted outside the lock.
        QMutexLocker lock(&m_mutex);
        std::swap(painter, m_painter);
    }
    if (painter) {
        // The provider captures this and runs on the GUI thread. Clearing it waits for a paint in
        // progress, so no later paint reaches the dying object, even when deleteLater keeps the
        // painter alive for a while.
        painter->setOverlayProvider(nullptr);
        if (painter->thread() == QThread::currentThread())
            delete painter;
        else
            painter->deleteLater();
    }
}

// Callback and user pointer change under one lock, so deliver can't pair a new callback with an
// old user pointer. A null callback turns deliveries off.
int LogicMdlImpl::SetMsgCallback(LogicMsgCallback callback, void *user)
{
    QMutexLocker lock(&m_mutex);
    m_callback = callback;
    m_user = user;
    return 0;
}

// True on the reply or the report thread, which is where a client's callback runs for replies and
// ticked reports.
bool LogicMdlImpl::onModuleThread() const
{
    const std::thread::id self = std::this_thread::get_id();
    return self == m_replies.id() || self == m_reports.id();
}

// Can be called again after it has succeeded, as the destructor does. From then on SendCommand
// returns -1 and no callback is set unless the client sets one again.
int LogicMdlImpl::Shutdown()
{
    // Joining our own thread from a callback would never return.
    if (onModuleThread())
        return -1;
    // The threads go first, so no tick advances the sessions while the recordings are being
    // finished.
    stopThreads();
    // What still records ends where it stands, a complete file.
    m_media.finishRecordings();
    // The member is used directly, because painter() would create a painter just to stop it.
    QMutexLocker lock(&m_mutex);
    if (m_painter)
        m_painter->stopAll();
    return 0;
}

// The order matters. The flag keeps a tick that starts now from working or posting another, and
// the cleared callback turns deliveries still queued into no-ops. Only then are the threads
// stopped. A callback already running has its own copy of the pointer and finishes normally.
void LogicMdlImpl::stopThreads()
{
    m_shutdown = true;
    {
        QMutexLocker lock(&m_mutex);
        m_callback = nullptr;
        m_user = nullptr;
    }
    m_replies.stop();
    m_reports.stop();
}

// Returns 0 once the command is queued; whether it worked is told later in the reply's nArg1. The
// record is copied, so the caller may reuse its own, but the block in pBuffer passes to the
// module. A null command or a module that was shut down gives -1.
int LogicMdlImpl::SendCommand(const Kavo_Proto_t *command, int flag)
{
    if (!command)
        return -1;
    Record rec = std::make_shared<OwnedRecord>();
    CopyKavoProto(rec->rec, *command);
    // A command hands over only pBuffer. Left set, this pointer would be freed by the copy's
    // destructor although it was not passed to the module.
    rec->rec.pAlarmInfo = nullptr;

    TestControl &control = TestControl::instance();
    // Logged before the shutdown test, so a refused command shows up in the log as well. It also
    // has to come before the post, since processing may take the attachment away.
    control.logCommand(*command, flag, command->pBuffer,
                       AttachmentRules::commandAttachmentSize(*command));

    if (m_shutdown)
        return -1;   // the attachment dies with rec, as it passed to the module
    // A script for the command's window goes before one for its device, and when the first is
    // found the second is not used up. Scripts are taken here, not in process, so they match
    // commands in the order they were sent.
    Script script;
    const bool scripted =
        LiveStreamScripts::instance().takeWindowScript(command->nCode, command->nArg4, &script)
        || control.takeScript(command->nCode, ReplyBuilder::commandDeviceId(*command), &script);
    m_replies.post([this, rec, scripted, script] { process(rec, scripted, script); });
    return 0;
}

// Runs on the reply thread. The command's side effects happen while the reply is built, so a
// silent script suppresses only the answer: a silent login still logs the device in.
void LogicMdlImpl::process(const Record &command, bool scripted, const Script &script)
{
    if (command->rec.nCode == LM_RECORD_SEARCH) {
        answerRecordSearch(command, scripted, script);
        return;
    }
    Record reply = std::make_shared<OwnedRecord>();
    // Null means that the builder decides the result itself; a scripted 0 is a forced success and
    // differs from that.
    const int *forced = scripted && script.overrideResult ? &script.result : nullptr;
    const bool hasReply = VisitorSim::handles(command->rec.nCode)
                              ? m_visitors.build(command->rec, forced, &reply->rec)
                              : m_builder.build(command->rec, forced, &reply->rec);
    command->rec.pBuffer = nullptr;   // the builder took it
    const int code = command->rec.nCode;
    // The pages are served only after the reply is built, since the login has to be in the
    // installation first. A forced result of 0 is not enough: the device must really be logged in.
    if ((code == LM_DEVICE_LOGIN || code == LM_DEVICE_MODIFY) && reply->rec.nArg1 == 0) {
        SimDevice device;
        if (m_installation.loggedIn(ReplyBuilder::commandDeviceId(command->rec), &device))
            m_webPages.serve(device);
    }
    if (!hasReply || (scripted && script.silent))
        return;
    // The delayed reply is posted as a job of its own instead of sleeping, so later commands are
    // still processed, and their replies can overtake this one.
    const int delay = scripted ? script.delayMs : 0;
    if (delay > 0)
        m_replies.post([this, reply] { deliver(*reply, true); }, delay);
    else
        deliver(*reply, true);
}

// Hands one record to the client on the current thread. Without a callback nothing is logged, and
// the blocks are freed with the record.
void LogicMdlImpl::deliver(OwnedRecord &record, bool reply)
{
    LogicMsgCallback callback = nullptr;
    void *user = nullptr;
    {
        // The lock covers only the copy of the pointers. Calling the client with it held would
        // block a callback that itself calls SetMsgCallback or SetStorePaths.
        QMutexLocker lock(&m_mutex);
        callback = m_callback;
        user = m_user;
    }
    if (!callback)
        return;
    // The entry is built before the call because the client may take, change or free the block
    // during it. It is logged afterwards, so a logged delivery is one whose callback has returned.
    const LogicMdlTest::DeliveryLogEntry entry = TestControl::describeDelivery(record.rec, reply);
    callback(&record.rec, user);
    TestControl::instance().logDelivery(entry);
    // Blocks the client does not take die with the record, right after the call.
    if (AttachmentRules::clientTakesBuffer(record.rec))
        record.rec.pBuffer = nullptr;
}

// Builds a report that owns its memory. The contents of the two arrays are copied into blocks
// allocated here, which the record's destructor or a client that takes the buffer can then free.
LogicMdlImpl::Record LogicMdlImpl::makeReport(const Kavo_Proto_t &record,
                                              const QByteArray &attachment,
                                              const QByteArray &alarmInfo)
{
    Record rec = std::make_shared<OwnedRecord>();
    CopyKavoProto(rec->rec, record);
    // Pointers in the given record belong to someone else; keeping them would make this record
    // free them.
    rec->rec.pBuffer = nullptr;
    rec->rec.pAlarmInfo = nullptr;
    if (!attachment.isEmpty()) {
        // A block has at least the size its code and counts document,
        // however little the test filled in, as the module hands it.
        const size_t bytes = std::max({size_t(attachment.size()), KavoHandedBlockSize(record.nCode),
                                       KavoReceivedBlockSize(record)});
        // With 100 bytes given and 400 documented for the code, 400 are allocated and the first
        // 100 filled. If the allocation fails, the report goes out without an attachment.
        rec->rec.pBuffer = AllocKavoBlock(bytes);
        if (rec->rec.pBuffer)
            std::memcpy(rec->rec.pBuffer, attachment.constData(), size_t(attachment.size()));
    }
    // The alarm info is likewise raised to at least LM_ALARM_INFO_SIZE bytes, so a client can read
    // the full structure even when a test supplies less.
    if (!alarmInfo.isEmpty()) {
        rec->rec.pAlarmInfo = AllocKavoBlock(std::max(size_t(alarmInfo.size()), size_t(LM_ALARM_INFO_SIZE)));
        if (rec->rec.pAlarmInfo)
            std::memcpy(rec->rec.pAlarmInfo, alarmInfo.constData(), size_t(alarmInfo.size()));
    }
    return rec;
}

// The queued job shares ownership of the record, so its blocks live until the report was
// delivered. The result is that of the post and says nothing about the client having received it.
bool LogicMdlImpl::postReport(const Record &record, int delayMs)
{
    return m_reports.post([this, record] { deliver(*record, false); }, delayMs);
}

bool LogicMdlImpl::injectReport(const Kavo_Proto_t &record, const QByteArray &attachment,
                                const QByteArray &alarmInfo, int delayMs)
{
    return postReport(makeReport(record, attachment, alarmInfo), delayMs);
}

// Skips the report queue: the client's callback has returned by the time this does. True means
// only that the module was not shut down; with no callback set the report is dropped all the same.
bool LogicMdlImpl::deliverOnCallingThread(const Kavo_Proto_t &record, const QByteArray &attachment,
                                          const QByteArray &alarmInfo)
{
    if (m_shutdown)
        return false;
    Record rec = makeReport(record, attachment, alarmInfo);
    deliver(*rec, false);
    return true;
}

bool LogicMdlImpl::raiseAlarmStatus(const QString &devId, int alarmType, int channel, int state)
{
    return m_alarms.raiseStatus(devId, alarmType, channel, state);
}

bool LogicMdlImpl::raiseFaceAlarm(const QString &devId, int channel, int alarmType, int person)
{
    return m_alarms.raiseFace(devId, channel, alarmType, person);
}

bool LogicMdlImpl::raiseIntelligentAlarm(const QString &devId, int channel, int alarmType)
{
    return m_alarms.raiseIntelligent(devId, channel, alarmType);
}

// False means only that the id is unknown. For a known device the result is true even if nothing
// was dropped.
bool LogicMdlImpl::setDeviceOnline(const QString &devId, bool online)
{
    const int index = m_installation.lastIndexOf(devId);
    if (index < 0)
        return false;
    const QStringList dropped = m_installation.setOffline(index, !online);
    // One change can drop several ids. The media of an id end before its offline alarm is raised,
    // so its streams are already closed when the client hears of it.
    for (const QString &id : dropped) {
        m_media.dropDevice(id);
        m_alarms.raiseStatus(id, AlarmSource::kOffline, 0, 1);
    }
    return true;
}

// One step of the simulated world on the report thread. It posts its successor as its last act, so
// ticks don't overlap and their spacing is 200 ms plus the time the work and the callbacks take.
// After a shutdown it returns before posting, which ends the chain.
void LogicMdlImpl::reportTick()
{
    if (m_shutdown)
        return;
    // Played media follow the play clock, which tests can freeze or move on.
    const PlayClock::Tick tick(kTickMs / 1000.0);
    const double seconds = tick.seconds();
    const SessionTracker::Step step = m_sessions.advance(seconds, kDownloadPercentPerTick);
    // The camera movement gets a fixed 0.2 seconds, not the play clock's time, so it goes on while
    // tests hold the clock still.
    m_ptz.advance(kTickMs / 1000.0);
    // Fills a fresh record and delivers it right away on this thread, so the reports of one tick
    // reach the client in the order of the code below.
    auto deliverNew = [this](auto fill) {
        Record rec = std::make_shared<OwnedRecord>();
        fill(rec->rec);
        deliver(*rec, false);
    };
    for (const auto &playTime : step.playTimes + m_alarmVideos.advance(seconds))
        deliverNew([&](Kavo_Proto_t &r) { ReportBuilder::playTime(r, playTime.first, playTime.second); });
    // Saving and painting end before the client hears of the end. Its callback may start the next
    // playback in the same window, and a later stop here would hit that one. The picture of a
    // local file is not stopped here; LocalPlayStop does that.
    for (int hWnd : step.playbackEnds) {
        m_media.finishSave(hWnd);
        stopPainting(hWnd);
    }
    for (int hWnd : step.playbackEnds + step.localEnds)
        deliverNew([&](Kavo_Proto_t &r) { ReportBuilder::playbackEnd(r, hWnd); });
    for (const SessionTracker::Download &d : step.downloads) {
        // The media side handles the progress first, before the client's callback gets the report
        // about it.
        MediaActions::downloadProgressed(d);
        deliverNew([&](Kavo_Proto_t &r) { ReportBuilder::downloadProgress(r, d); });
    }
    // Comes after the tick's download reports, so their callbacks have returned when the pace is
    // told that the tick is over. The face tasks below follow the same order.
    DownloadPace::endTick();
    for (const FaceBoxSim::Progress &p : m_faces.advanceTasks())
        deliverNew([&](Kavo_Proto_t &r) { ReportBuilder::transferProgress(r, p); });
    FaceBoxSim::endTick();
    m_alarms.tick(autoAlarmInterval());
    m_alarms.faceTick(m_installation.rates().faceCaptureMs);
    m_reports.post([this] { reportTick(); }, kTickMs);
}

// An interval set by a test wins over the installation's, whatever its value; otherwise the
// installation decides.
int LogicMdlImpl::autoAlarmInterval() const
{
    int interval = 0;
    return TestControl::instance().autoAlarmInterval(&interval) ? interval
                                                                : m_installation.autoAlarmIntervalMs();
}

// The painter is made on first use. While create returns null, for want of a QApplication, the
// next call tries again, so a module created before the application can still paint later.
LivePainter *LogicMdlImpl::painter()
{
    QMutexLocker lock(&m_mutex);
    if (!m_painter) {
        m_painter = LivePainter::create();
        if (m_painter)
            m_painter->setOverlayProvider(
                [this](int hWnd, const QSize &size) { return m_states.overlay(hWnd, size); });
    }
    return m_painter;
}

void LogicMdlImpl::paint(int hWnd, const QString &devId, int channel, const QString &label)
{
    if (LivePainter *p = painter())
        p->start(hWnd, devId, channel, label);
}

void LogicMdlImpl::stopPainting(int hWnd)
{
    if (LivePainter *p = painter())
        p->stop(hWnd);
}

// Asks the member directly, so a query does not create a painter. Without one the list is empty,
// and paintedFrames answers -1 as for an unknown window.
QList<int> LogicMdlImpl::paintedHandles() const
{
    QMutexLocker lock(&m_mutex);
    return m_painter ? m_painter->handles() : QList<int>();
}

int LogicMdlImpl::paintedFrames(int hWnd) const
{
    QMutexLocker lock(&m_mutex);
    return m_painter ? m_painter->frames(hWnd) : -1;
}

QStringList LogicMdlImpl::pictureLines(int hWnd) const
{
    // The lines do not depend on the window's size.
    return m_states.overlay(hWnd, QSize(1, 1)).lines;
}

PtzSim::Position LogicMdlImpl::ptzPosition(const QString &devId, int channel) const
{
    return m_ptz.position(devId, channel);
}

QList<QByteArray> LogicMdlImpl::slaveUserBlocks(const QString &devId) const
{
    return m_subStations.userBlocks(devId);
}

// Follows the path last given to SetStorePaths. A null or empty one falls back to a folder in the
// working directory, looked up anew at each call.
QString LogicMdlImpl::alarmPictureFolder() const
{
    QMutexLocker lock(&m_mutex);
    if (!m_alarmPicPath.isEmpty())
        return QFile::decodeName(m_alarmPicPath);
    return QDir::current().filePath(QStringLiteral("logicmdl-pictures"));
}

// Logs the call before a scripted result is looked up, so a call that a test answers is in the log
// too. The return value tells whether the test control had a result for it.
bool LogicMdlImpl::directCall(const char *operation, const char *devId,
                              std::initializer_list<qint64> args, int *result)
{
    TestControl &control = TestControl::instance();
    control.logDirect(operation, devId, args);
    return control.directResult(operation, devId, result);
}

// Gives a relative path such as Download/AB12/Chn3/x_0.jpg for serial AB12, channel 3 and name x.
// It is empty when the id names no face box or the box has no such picture. The serial and the
// name come from the simulated device, so both are made fit for a file name.
QString LogicMdlImpl::faceSnapshotPath(const QString &devId, const QByteArray &picIndex)
{
    int index = -1;
    SimDevice device;
    QByteArray name;
    int channel = 0;
    if (!faceBoxOf(devId, &index, &device) || !m_faces.snapshotOf(index, device, picIndex, &name, &channel))
        return QString();
    // Where the client looks for it: each text of the device made a safe
    // file name, as it does.
    auto safe = [](const QByteArray &text) {
        // Anything else becomes an underscore and the hex of its bytes: "AB 1" turns into
        // "_41422031". A text that itself starts with an underscore is encoded too, so it can't
        // collide with an encoded one.
        bool clean = !text.isEmpty() && text != "." && text != ".." && !text.startsWith('_');
        // The cast is needed because isalnum is undefined for negative values, which a plain char
        // above 127 can have.
        for (char c : text)
            clean = clean && (std::isalnum(uchar(c)) || c == '.' || c == '_' || c == '-');
        return clean ? QString::fromLatin1(text) : QLatin1Char('_') + QString::fromLatin1(text.toHex());
    };
    return QStringLiteral("Download/%1/Chn%2/%3_0.jpg")
        .arg(safe(device.serial.toUtf8()), QString::number(channel), safe(name));
}

// The device must not be null, as its kind is read once the login lookup has filled it. False
// covers a null id, a device that is not logged in and one that is not a face box.
bool LogicMdlImpl::faceBox(const char *devId, int *index, SimDevice *device) const
{
    if (!devId)
        return false;
    return m_installation.loggedIn(QString::fromLocal8Bit(devId), device, index)
           && device->kind == SimDevice::FaceBox;
}

// --- sound and playback controls --------------------------------------------------

int LogicMdlImpl::OpenSound(const char *devId, int channel, int hWnd)
{
    return direct<int>("OpenSound", devId, {channel, hWnd}, [&]() -> int {
        const QString id = QString::fromLocal8Bit(devId ? devId : "");
        SimDevice d;
        if (!m_installation.loggedIn(id, &d))
            return ErrNotLoggedIn;
        // Channels count from 0, so a device with 4 channels accepts 0 to 3.
        if (channel < 0 || channel >= d.channels)
            return ErrBadChannel;
        // The first value is the kind that GetSoundStatus reports: 1 when the window shows live
        // video, 2 for any other window.
        m_sessions.openSound({m_sessions.live(hWnd) ? 1 : 2, id, channel, hWnd});
        return 0;
    });
}

int LogicMdlImpl::CloseSound()
{
    return direct<int>("CloseSound", nullptr, {}, [&]() -> int {
        m_sessions.closeSound();
        return 0;
    });
}

// The volume is kept per window; device and channel are only logged. It can be set while the sound
// is closed, though GetVolume answers 0 until that window's sound is open.
int LogicMdlImpl::SetVolume(const char *devId, int channel, int hWnd, int volume)
{
    return direct<int>("SetVolume", devId, {channel, hWnd, volume}, [&]() -> int {
        m_sessions.setVolume(hWnd, volume);
        return 0;
    });
}

int LogicMdlImpl::GetVolume(const char *devId, int channel, int hWnd, int *volume)
{
    return direct<int>("GetVolume", devId, {channel, hWnd}, [&]() -> int {
        // Nothing sounds in a window whose sound is closed.
        if (volume)
            *volume = m_sessions.soundOn(hWnd) ? m_sessions.volume(hWnd) : 0;
        return 0;
    });
}

// Moves the speed one step up. PlaybackSlow goes one step down, and PlaybackNormal passes 0 to
// return to normal speed; a window without playback gives ErrNotFound in each case.
int LogicMdlImpl::PlaybackFast(int hWnd)
{
    return direct<int>("PlaybackFast", nullptr, {hWnd}, [&]() -> int {
        return m_sessions.changePlaybackSpeed(hWnd, speedDelta(true)) ? 0 : ErrNotFound;
    });
}

int LogicMdlImpl::PlaybackSlow(int hWnd)
{
    return direct<int>("PlaybackSlow", nullptr, {hWnd}, [&]() -> int {
        return m_sessions.changePlaybackSpeed(hWnd, speedDelta(false)) ? 0 : ErrNotFound;
    });
}

int LogicMdlImpl::PlaybackNormal(int hWnd)
{
    return direct<int>("PlaybackNormal", nullptr, {hWnd}, [&]() -> int {
        return m_sessions.changePlaybackSpeed(hWnd, 0) ? 0 : ErrNotFound;
    });
}

int LogicMdlImpl::PlaybackStepFrame(int hWnd, int back)
{
    return direct<int>("PlaybackStepFrame", nullptr, {hWnd, back}, [&]() -> int {
        return m_sessions.stepPlayback(hWnd, back != 0) ? 0 : ErrNotFound;
    });
}

// The path takes the place of the device id in the log and in the lookup of a scripted result,
// since a local file has no device.
int LogicMdlImpl::LocalPlayOpenFile(int hWnd, const char *path, int flag)
{
    return direct<int>("LocalPlayOpenFile", path, {hWnd, flag}, [&]() -> int {
        const QString file = QFile::decodeName(path ? QByteArray(path) : QByteArray());
        // A null path becomes an empty name, which is no file and so ends here as well.
        if (!QFileInfo(file).isFile())
            return ErrNotFound;
        SessionTracker::LocalFile f;
        f.path = file;
        f.total = kLocalFileSeconds;
        // A recording of the module plays for as long as it recorded.
        RecordingFile::Info info;
        const bool recording = RecordingFile::read(file, &info);
        // A recording from 1000 to 1090 plays for 90 seconds instead of the default 600.
        if (recording)
            f.total = int(info.end - info.start);
        m_sessions.openLocalFile(hWnd, f);
        // A recording is painted with its own device and its channel counted from 1. Another file
        // has neither, so its name stands in for the device, on channel 1.
        if (recording)
            paint(hWnd, info.devId, info.channel + 1, QStringLiteral("LOCAL FILE"));
        else
            paint(hWnd, QFileInfo(file).fileName(), 1, QStringLiteral("LOCAL FILE"));
        return 0;
    });
}

int LogicMdlImpl::LocalPlayStop(int hWnd)
{
    return direct<int>("LocalPlayStop", nullptr, {hWnd}, [&]() -> int {
        // Painting stops only if a file was open, so a window that shows a live stream keeps its
        // picture when this is called on it by mistake.
        if (!m_sessions.closeLocalFile(hWnd))
            return ErrNotFound;
        stopPainting(hWnd);
        return 0;
    });
}

int LogicMdlImpl::LocalPlayPause(int hWnd)
{
    return direct<int>("LocalPlayPause", nullptr, {hWnd}, [&]() -> int {
        return m_sessions.toggleLocalPause(hWnd) ? 0 : ErrNotFound;
    });
}

int LogicMdlImpl::LocalPlayFast(int hWnd)
{
    return direct<int>("LocalPlayFast", nullptr, {hWnd}, [&]() -> int {
        return m_sessions.changeLocalSpeed(hWnd, speedDelta(true)) ? 0 : ErrNotFound;
    });
}

int LogicMdlImpl::LocalPlaySlow(int hWnd)
{
    return direct<int>("LocalPlaySlow", nullptr, {hWnd}, [&]() -> int {
        return m_sessions.changeLocalSpeed(hWnd, speedDelta(false)) ? 0 : ErrNotFound;
    });
}

int LogicMdlImpl::LocalPlayNormal(int hWnd)
{
    return direct<int>("LocalPlayNormal", nullptr, {hWnd}, [&]() -> int {
        return m_sessions.changeLocalSpeed(hWnd, 0) ? 0 : ErrNotFound;
    });
}

int LogicMdlImpl::LocalPlayStepFrame(int hWnd, int back)
{
    return direct<int>("LocalPlayStepFrame", nullptr, {hWnd, back}, [&]() -> int {
        SessionTracker::LocalFile f;
        if (!m_sessions.localFile(hWnd, &f))
            return ErrNotFound;
        // A step leaves the file paused. One already paused must not be toggled, as that would set
        // it playing again. The direction is only logged.
        if (!f.paused)
            m_sessions.toggleLocalPause(hWnd);
        return 0;
    });
}

// --- state queries ----------------------------------------------------------------

int LogicMdlImpl::GetDeviceState(const char *devId, int *state, int *out2, int *out3, int *out4,
                                 int *out5)
{
    return direct<int>("GetDeviceState", devId, {}, [&]() -> int {
        const QString id = QString::fromLocal8Bit(devId ? devId : "");
        SimDevice d;
        const bool logged = m_installation.loggedIn(id, &d);
        int s = logged ? 1 : 0;
        // A test can override the state alone. The counts and the kind below still follow the real
        // login, so a device scripted as offline may report its channels.
        TestControl::instance().deviceState(id, &s);
        if (state)
            *state = s;
        if (out2)
            *out2 = logged ? d.channels : 0;
        if (out3)
            *out3 = logged ? d.alarmIn : 0;
        if (out4)
            *out4 = logged ? d.alarmOut : 0;
        if (out5)
            *out5 = logged ? int(d.kind) : 0;
        return 0;
    });
}

int LogicMdlImpl::GetChannelState(const char *devId, int channel, int streamKind, int *out1,
                                  int *out2, int *out3, int *out4)
{
    return direct<int>("GetChannelState", devId, {channel, streamKind}, [&]() -> int {
        const QString id = QString::fromLocal8Bit(devId ? devId : "");
        int v[4];
        m_states.channel(id, channel, streamKind, v);
        // Only the first of the four values can be replaced by a test; the rest stay as the
        // simulation computed them.
        TestControl::instance().channelState(id, channel, streamKind, &v[0]);
        int *outs[] = {out1, out2, out3, out4};
        for (int i = 0; i < 4; ++i) {
            if (outs[i])
                *outs[i] = v[i];
        }
        return 0;
    });
}

int64_t LogicMdlImpl::GetWindowPlayState(int mode, int hWnd, int *out1, int *out2, int *out3,
                                         int *out4, int *out5, int *out6)
{
    return direct<int64_t>("GetWindowPlayState", nullptr, {mode, hWnd}, [&]() -> int64_t {
        // The sixth value works both ways: what the caller put there is handed to the state query
        // before it is overwritten. The others start at 0.
        int v[6] = {0, 0, 0, 0, 0, out6 ? *out6 : 0};
        const int64_t position = m_states.window(mode, hWnd, v);
        int *outs[] = {out1, out2, out3, out4, out5, out6};
        for (int i = 0; i < 6; ++i) {
            if (outs[i])
                *outs[i] = v[i];
        }
        return position;
    });
}

int LogicMdlImpl::GetSoundStatus(int *kind, int *out2, int *state, char *devIdText, int *channel,
                                 int *hWnd, int *out7)
{
    return direct<int>("GetSoundStatus", nullptr, {}, [&]() -> int {
        SessionTracker::Sound s;
        const bool open = m_sessions.sound(&s);
        // With no sound open the call still returns 0, and the outputs are set to 0 or an empty
        // text, so a caller never reads its old values.
        if (kind)
            *kind = open ? s.kind : 0;
        if (out2)
            *out2 = 0;
        if (state)
            *state = open ? 1 : 0;
        // The caller's buffer must hold 64 bytes, as all of them are written; a longer id is cut
        // to 63.
        if (devIdText)
            KavoText::write(devIdText, 64, open ? s.devId.toLocal8Bit() : QByteArray());
        if (channel)
            *channel = open ? s.channel : 0;
        if (hWnd)
            *hWnd = open ? s.hWnd : 0;
        if (out7)
            *out7 = open ? m_sessions.volume(s.hWnd) : 0;
        return 0;
    });
}

int LogicMdlImpl::GetVideoSize(int hWnd, int *streamType, int *width, int *height)
{
    return direct<int>("GetVideoSize", nullptr, {hWnd}, [&]() -> int {
        SessionTracker::Live live;
        SessionTracker::Playback playback;
        int type = 0;
        // Live video is asked first, then playback, whose origin is copied so that the size lookup
        // below serves both. A local file leaves the device empty and the type 0.
        if (m_sessions.live(hWnd, &live))
            type = live.streamType;
        else if (m_sessions.playback(hWnd, &playback))
            live = {playback.devId, playback.channel, playback.streamType};
        else if (!m_sessions.localFile(hWnd))
            return ErrNotFound;
        if (streamType)
            *streamType = type;
        // Type 0 gives 1920 x 1080 and any other type 704 x 576. A size scripted by a test
        // replaces both numbers; without one the lookup leaves them as they are.
        int w = type == 0 ? 1920 : 704;
        int h = type == 0 ? 1080 : 576;
        LiveStreamScripts::instance().videoSize(live.devId, live.channel, &w, &h);
        if (width)
            *width = w;
        if (height)
            *height = h;
        return 0;
    });
}

int LogicMdlImpl::GetStreamInfo(int hWnd, const char *devId, int wayNum, int *streamType,
                                int *bytesPerSecond)
{
    // The answer is about the stream the window shows, and only when it is a
    // stream of the device asked about: a window showing another device's
    // stream has none of this one. The third value is the caller's own (a
    // way or a stream type) and is not read.
    return direct<int>("GetStreamInfo", devId, {hWnd, wayNum}, [&]() -> int {
        SessionTracker::Live live;
        if (!m_sessions.live(hWnd, &live) || live.devId != QString::fromLocal8Bit(devId ? devId : ""))
            return ErrNotFound;
        if (streamType)
            *streamType = live.streamType;
        if (bytesPerSecond) {
            // Adds up to an eighth at random so the rate varies: type 0 gives 524288 to 589823
            // bytes, other types 65536 to 73727. A scripted rate then overwrites the random one,
            // so tests get an exact figure.
            const int base = live.streamType == 0 ? 512 * 1024 : 64 * 1024;
            *bytesPerSecond = base + int(QRandomGenerator::global()->bounded(base / 8));
            LiveStreamScripts::instance().bytesPerSecond(live.devId, live.channel, live.streamType, bytesPerSecond);
        }
        return 0;
    });
}

int LogicMdlImpl::SwitchStream(const char *devId, int channel, int mode, void *io)
{
    // Only in this mode is the pointer read here, as four ints, so that the rectangle shows up in
    // the log. In other modes, or with a null pointer, just the channel and the mode are logged.
    const int *rect = mode == PtzLinkSim::kSendRect ? static_cast<const int *>(io) : nullptr;
    if (rect) {
        return direct<int>("SwitchStream", devId, {channel, mode, rect[0], rect[1], rect[2], rect[3]},
                           [&]() { return m_ptzLink.control(m_installation, m_ptz, devId, channel, mode, io); });
    }
    return direct<int>("SwitchStream", devId, {channel, mode}, [&]() {
        return m_ptzLink.control(m_installation, m_ptz, devId, channel, mode, io);
    });
}

// --- store paths, features, sub-stations ------------------------------------------

int LogicMdlImpl::SetStorePaths(const char *alarmPicPath, const char *alarmVideoPath,
                                const char *intelComparePath)
{
    return direct<int>("SetStorePaths", nullptr, {}, [&]() -> int {
        // The paths are read on the module's own threads, so they change under the lock. A null
        // argument clears its path, which for the alarm pictures brings back the default folder.
        QMutexLocker lock(&m_mutex);
        m_alarmPicPath = alarmPicPath ? QByteArray(alarmPicPath) : QByteArray();
        m_alarmVideoPath = alarmVideoPath ? QByteArray(alarmVideoPath) : QByteArray();
        m_comparePath = intelComparePath ? QByteArray(intelComparePath) : QByteArray();
        return 0;
    });
}

int LogicMdlImpl::SetKeepSize(int64_t bytes)
{
    return direct<int>("SetKeepSize", nullptr, {bytes}, [&]() -> int {
        QMutexLocker lock(&m_mutex);
        m_keepSize = bytes;
        return 0;
    });
}

unsigned LogicMdlImpl::GetFaceFeatureSize()
{
    return direct<unsigned>("GetFaceFeatureSize", nullptr, {}, [&]() -> unsigned {
        return FaceBoxSim::kFeatureUnits;
    });
}

// A result of 1 from extract also files the picture under the feature's bytes, so the visitor
// simulator can find it again from the feature alone. Other results are passed on with nothing
// stored.
int LogicMdlImpl::ExtractFaceFeature(const char *picPathUtf8, const unsigned char *rgb24, int arg3,
                                     int arg4, int width, int height, int byteCount, void *feature)
{
    static_assert(VisitorSim::kFeatureUnits == FaceBoxSim::kFeatureUnits, "one feature size");
    return direct<int>("ExtractFaceFeature", picPathUtf8, {arg3, arg4, width, height, byteCount}, [&]() -> int {
        const int result = VisitorSim::extract(picPathUtf8, rgb24, width, height, byteCount, feature);
        if (result == 1) {
            // The guest filed with this feature can then be captured by a box.
            QImage picture;
            // The bytes per line are taken from the total, so padded rows work: 30000 bytes for
            // 100 rows are 300 a row. The copy is needed because QImage only wraps the caller's
            // buffer, which may be gone after the call.
            if (rgb24)
                picture = QImage(rgb24, width, height, byteCount / height, QImage::Format_RGB888).copy();
            else
                picture = QImage(QString::fromUtf8(picPathUtf8));
            m_visitors.rememberPicture(QByteArray(static_cast<const char *>(feature), VisitorSim::kFeatureBytes),
                                       picture);
        }
        return result;
    });
}

int LogicMdlImpl::SetSlaveChannels(const char *devId, void *channels)
{
    return direct<int>("SetSlaveChannels", devId, {}, [&]() -> int {
        return m_subStations.setChannels(m_installation, QString::fromLocal8Bit(devId ? devId : ""), channels);
    });
}

int LogicMdlImpl::SetSlaveUser(const char *devId, void *userBlock)
{
    return direct<int>("SetSlaveUser", devId, {}, [&]() -> int {
        return m_subStations.setUser(m_installation, QString::fromLocal8Bit(devId ? devId : ""), userBlock);
    });
}

// --- local files --------------------------------------------------------------------

int LogicMdlImpl::LocalPlaySetPos(int hWnd, float fraction)
{
    // The log holds whole numbers, so the position is logged in thousandths, 0.25 as 250, while
    // the seek uses the fraction itself.
    return direct<int>("LocalPlaySetPos", nullptr, {hWnd, qint64(fraction * 1000)}, [&]() -> int {
        return m_sessions.seekLocal(hWnd, double(fraction)) ? 0 : ErrNotFound;
    });
}

double LogicMdlImpl::LocalPlayGetPos(int hWnd)
{
    return direct<double>("LocalPlayGetPos", nullptr, {hWnd}, [&]() -> double {
        SessionTracker::LocalFile f;
        // A file without a length answers 0 like a window without a file, which also avoids
        // dividing by zero. Otherwise 150 of 600 seconds give 0.25.
        if (!m_sessions.localFile(hWnd, &f) || f.total <= 0)
            return 0;
        return f.played / f.total;
    });
}

int LogicMdlImpl::LocalPlayGetTotalTime(int hWnd)
{
    return direct<int>("LocalPlayGetTotalTime", nullptr, {hWnd}, [&]() -> int {
        SessionTracker::LocalFile f;
        return m_sessions.localFile(hWnd, &f) ? f.total : 0;
    });
}

int LogicMdlImpl::LocalPlayGetPlayedTime(int hWnd)
{
    return direct<int>("LocalPlayGetPlayedTime", nullptr, {hWnd}, [&]() -> int {
        SessionTracker::LocalFile f;
        return m_sessions.localFile(hWnd, &f) ? int(f.played) : 0;
    });
}

int LogicMdlImpl::SetAlarmVideoLocalAbility(const char *devId, bool enable)
{
    return direct<int>("SetAlarmVideoLocalAbility", devId, {enable ? 1 : 0}, [&]() -> int {
        QMutexLocker lock(&m_mutex);
        m_alarmVideoLocal.insert(QString::fromLocal8Bit(devId ? devId : ""), enable);
        return 0;
    });
}

int LogicMdlImpl::SetAlarmVideoLocalPause(const char *devId, int channel, int *pause)
{
    // A null pointer is logged as -1, so the log can tell it from a pause value of 0, and is then
    // refused with -2.
    return direct<int>("SetAlarmVideoLocalPause", devId, {channel, pause ? *pause : -1}, [&]() -> int {
        if (!pause)
            return -2;
        const QString id = QString::fromLocal8Bit(devId ? devId : "");
        // setPaused returns a number, and anything not above 0 means that no alarm video of this
        // channel was found.
        return m_alarmVideos.setPaused(id, channel, *pause != 0) > 0 ? 0 : ErrNotFound;
    });
}

// --- face libraries -------------------------------------------------------------------

int LogicMdlImpl::AddFaceLibrary(const char *devId, const KORNET_FACE_LIBRARY *library,
                                 char *idOut, int idOutSize)
{
    // The simulator works on raw record bytes, hence the casts here and in the calls below. The
    // lambda gets the box's index and device from onFaceBox, so the simulator is not called for an
    // id without a box.
    return onFaceBox("AddFaceLibrary", devId, {idOutSize}, [&](int index, const SimDevice &d) {
        return m_faces.addLibrary(index, d, reinterpret_cast<const char *>(library), idOut, idOutSize);
    });
}

int LogicMdlImpl::GetFaceLibraries(const char *devId, KORNET_FACE_LIBRARY *buffer, int capacity,
                                   int *count, int waitMs)
{
    return onFaceBox("GetFaceLibraries", devId, {capacity, waitMs}, [&](int index, const SimDevice &d) {
        const int result = m_faces.libraries(index, d, reinterpret_cast<char *>(buffer), capacity, count);
        // Applied after the simulator has filled the buffer, so a scripted count changes only the
        // number and not the records. The name must match the operation given to scriptFaceCount.
        // The wait time is logged but not waited.
        FaceBoxScripts::applyCount("GetFaceLibraries", devId, count);
        return result;
    });
}

int LogicMdlImpl::ModifyFaceLibrary(const char *devId, const KORNET_FACE_LIBRARY *library)
{
    return onFaceBox("ModifyFaceLibrary", devId, {}, [&](int index, const SimDevice &d) {
        return m_faces.modifyLibrary(index, d, reinterpret_cast<const char *>(library));
    });
}

int LogicMdlImpl::DeleteFaceLibrary(const char *devId, const char *libId)
{
    return onFaceBox("DeleteFaceLibrary", devId, {}, [&](int index, const SimDevice &d) {
        // A null id is passed on as an empty one, here and in the person calls, so the simulator
        // doesn't have to deal with null.
        return m_faces.deleteLibrary(index, d, QByteArray(libId ? libId : ""));
    });
}

int LogicMdlImpl::AddPerson(const char *devId, const char *libId, const void *personData,
                            char *personIdOut, int outSize)
{
    return onFaceBox("AddPerson", devId, {outSize}, [&](int index, const SimDevice &d) {
        return m_faces.addPerson(index, d, QByteArray(libId ? libId : ""),
                                 static_cast<const char *>(personData), personIdOut, outSize);
    });
}

int LogicMdlImpl::ModifyPerson(const char *devId, const char *personId, const void *personData)
{
    return onFaceBox("ModifyPerson", devId, {}, [&](int index, const SimDevice &d) {
        return m_faces.modifyPerson(index, d, QByteArray(personId ? personId : ""),
                                    static_cast<const char *>(personData));
    });
}

int LogicMdlImpl::DeletePerson(const char *devId, const char *personId)
{
    return onFaceBox("DeletePerson", devId, {}, [&](int index, const SimDevice &d) {
        return m_faces.deletePerson(index, d, QByteArray(personId ? personId : ""));
    });
}

int LogicMdlImpl::QueryPersons(const char *devId, const KORNET_FACE_PERSON_COND *condition,
                               KORNET_FACE_PERSON *buffer, int capacity, int *count)
{
    return onFaceBox("QueryPersons", devId, {capacity}, [&](int index, const SimDevice &d) {
        const int result = m_faces.queryPersons(index, d, reinterpret_cast<const char *>(condition),
                                                reinterpret_cast<char *>(buffer), capacity, count);
        FaceBoxScripts::applyCount("QueryPersons", devId, count);
        return result;
    });
}

int LogicMdlImpl::AddFaceImage(const char *devId, const char *personId, const char *picture,
                               int length, char *faceIdOut, int outSize)
{
    return onFaceBox("AddFaceImage", devId, {length, outSize}, [&](int index, const SimDevice &d) {
        // A null picture or a length of zero or less becomes an empty array; a negative length
        // would make QByteArray measure the data as a C string.
        const QByteArray bytes = picture && length > 0 ? QByteArray(picture, length) : QByteArray();
        return m_faces.addFaceImage(index, d, QByteArray(personId ? personId : ""), bytes, faceIdOut,
                                    outSize);
    });
}

int LogicMdlImpl::GetFaceImage(const char *devId, const KORNET_FACE_IMAGE *face,
                               const char *localPath, int pathLength, int *sizeOut)
{
    return onFaceBox("GetFaceImage", devId, {pathLength}, [&](int index, const SimDevice &d) {
        if (!face || !localPath)
            return -2;
        // With a length given, the path need not end in a NUL, and reading it as a field cuts it
        // at the first one: a 260-byte buffer holding a 20-character path gives those 20. Without
        // a length it must be NUL-terminated.
        const QByteArray path = pathLength > 0 ? QByteArray(localPath, pathLength) : QByteArray(localPath);
        return m_faces.writeFaceImage(index, d, KavoText::read(face->szFaceId),
                                      QFile::decodeName(KavoText::read(path.constData(), size_t(path.size()))),
                                      sizeOut);
    });
}

int LogicMdlImpl::DeleteFaceImage(const char *devId, const KORNET_FACE_IMAGE *face)
{
    return onFaceBox("DeleteFaceImage", devId, {}, [&](int index, const SimDevice &d) {
        if (!face)
            return -2;
        return m_faces.deleteFaceImage(index, d, KavoText::read(face->szFaceId));
    });
}

int LogicMdlImpl::StartFaceLibExport(const char *devId, const KORNET_FACELIB_TRANSFER *request)
{
    // The three start calls differ in the progress code, which tells startTask the kind of
    // transfer. The progress of the tasks is later delivered from reportTick, not from here.
    return onFaceBox("StartFaceLibExport", devId, {}, [&](int index, const SimDevice &d) {
        return m_faces.startTask(LM_FACELIB_EXPORT_PROGRESS, index, d, QString::fromLocal8Bit(devId),
                                 reinterpret_cast<const char *>(request));
    });
}

int LogicMdlImpl::ExportFaceLibData(const char *devId, int handle, int run)
{
    // The handle alone selects the task, so no box is looked up here; the device id serves only
    // the log and a scripted result. The import and batch calls work the same way.
    return direct<int>("ExportFaceLibData", devId, {handle, run}, [&]() -> int {
        return m_faces.runTask(handle, run);
    });
}

int LogicMdlImpl::StartFaceLibImport(const char *devId, const KORNET_FACELIB_TRANSFER *request)
{
    return onFaceBox("StartFaceLibImport", devId, {}, [&](int index, const SimDevice &d) {
        return m_faces.startTask(LM_FACELIB_IMPORT_PROGRESS, index, d, QString::fromLocal8Bit(devId),
                                 reinterpret_cast<const char *>(request));
    });
}

int LogicMdlImpl::ImportFaceLibData(const char *devId, int handle, int run)
{
    return direct<int>("ImportFaceLibData", devId, {handle, run}, [&]() -> int {
        return m_faces.runTask(handle, run);
    });
}

int LogicMdlImpl::StartBatchAddPerson(const char *devId, const KORNET_FACE_BATCH_ADD *request)
{
    return onFaceBox("StartBatchAddPerson", devId, {}, [&](int index, const SimDevice &d) {
        return m_faces.startTask(LM_BATCH_ADD_PROGRESS, index, d, QString::fromLocal8Bit(devId),
                                 reinterpret_cast<const char *>(request));
    });
}

int LogicMdlImpl::BatchAddPersonData(const char *devId, int handle, int run)
{
    return direct<int>("BatchAddPersonData", devId, {handle, run}, [&]() -> int {
        return m_faces.runTask(handle, run);
    });
}

int LogicMdlImpl::SearchFaceRecords(const char *devId, const KORNET_FACE_SEARCH_COND *condition,
                                    KORNET_FACE_RESULT *buffer, int capacity, int *count)
{
    return onFaceBox("SearchFaceRecords", devId, {capacity}, [&](int index, const SimDevice &d) {
        const int result = m_faces.search(index, d, reinterpret_cast<const char *>(condition),
                                          reinterpret_cast<char *>(buffer), capacity, count);
        // The simulator's result is returned unchanged; a test can script only the count that goes
        // with it.
        FaceBoxScripts::applyCount("SearchFaceRecords", devId, count);
        return result;
    });
}

int LogicMdlImpl::GetPictureRuleInfo(const char *path, int pathLength, void *ruleBlock, int mode,
                                     int *out)
{
    return direct<int>("GetPictureRuleInfo", path, {pathLength, mode}, [&]() -> int {
        if (!path || !ruleBlock)
            return -2;
        const QByteArray bytes = pathLength > 0 ? QByteArray(path, pathLength) : QByteArray(path);
        // The path arrives in GBK, whatever the local encoding is. Only if Qt has no such codec is
        // it decoded like other file names.
        QTextCodec *gbk = QTextCodec::codecForName("GBK");
        const QString file =
            QFileInfo(gbk ? gbk->toUnicode(bytes) : QFile::decodeName(bytes)).absoluteFilePath();
        if (!QFileInfo(file).isFile())
            return ErrNotFound;
        const QByteArray rule = m_alarms.ruleFor(file);
        // The caller's block must hold kRuleBlockSize bytes. It is zeroed first, so a picture
        // without a rule leaves an empty block and 0 in out, and the call still returns 0 because
        // the file itself was found.
        std::memset(ruleBlock, 0, AlarmSource::kRuleBlockSize);
        if (!rule.isEmpty())
            std::memcpy(ruleBlock, rule.constData(), AlarmSource::kRuleBlockSize);
        if (out)
            *out = rule.isEmpty() ? 0 : 1;
        return 0;
    });
}
