/*
 * Gives tests a set of free functions over the simulated module. Logs and scripts go straight to
 * the TestControl singleton, while whatever concerns the running module passes through
 * withInstance(), which hands the LogicMdlImpl to a callback. Queries copy their answer into a
 * local inside that callback, so no reference to the module leaves it. When the callback does not
 * run, the local's starting value is the answer, and actions return false.
 */
#include "LogicMdlTestControl.h"

#include "AlarmJournal.h"
#include "DecoderScreens.h"
#include "FaceBoxScripts.h"
#include "LiveStreamScripts.h"
#include "LogicMdlImpl.h"
#include "SimClock.h"
#include "SearchAnswers.h"
#include "TestControl.h"

namespace LogicMdlTest {

// Passes code 0 to the same query that commandLog(int) uses, so calling that overload with 0 gives
// the same list.
QList<CommandLogEntry> commandLog()
{
    return TestControl::instance().commands(0);
}

QList<CommandLogEntry> commandLog(int code)
{
    return TestControl::instance().commands(code);
}

void clearCommandLog()
{
    TestControl::instance().clearCommands();
}

// Needs no module instance: the bytes come from the log entry alone, so an entry can still be
// examined after the module is gone.
QByteArray attachmentBytes(const CommandLogEntry &entry, int offset, int length)
{
    return TestControl::attachmentBytes(entry, offset, length);
}

bool waitForCommands(int count, int timeoutMs, int code)
{
    return TestControl::instance().waitForCommands(count, timeoutMs, code);
}

QList<DeliveryLogEntry> deliveryLog()
{
    return TestControl::instance().deliveries();
}

// Reads the log through one takeDeliveries() call. Calling deliveryLog() and then
// clearDeliveryLog() is not the same: a delivery logged between the two calls would be lost
// unseen.
QList<DeliveryLogEntry> takeDeliveryLog()
{
    return TestControl::instance().takeDeliveries();
}

void clearDeliveryLog()
{
    TestControl::instance().clearDeliveries();
}

bool waitForDeliveries(int count, int timeoutMs, int code)
{
    return TestControl::instance().waitForDeliveries(count, timeoutMs, code);
}

QList<JournalAlarm> readAlarmJournal(const QString &path)
{
    return AlarmJournal::read(path);
}

QList<DirectCallEntry> directCallLog()
{
    return TestControl::instance().directCalls();
}

void clearDirectCallLog()
{
    TestControl::instance().clearDirectCalls();
}

void setScript(int code, const QString &devId, const Script &script)
{
    TestControl::instance().setScript(code, devId, script);
}

// Starts from a fresh Script and sets only the result; the delay and the silence keep their
// defaults. To combine effects for one command, fill a single Script and pass it to setScript().
void scriptResult(int code, const QString &devId, int result)
{
    Script s;
    s.overrideResult = true;
    s.result = result;
    setScript(code, devId, s);
}

// Changes only when the answer comes, not what it says, because overrideResult stays at its
// default.
void scriptDelay(int code, const QString &devId, int delayMs)
{
    Script s;
    s.delayMs = delayMs;
    setScript(code, devId, s);
}

// The command is still taken in, but its answer is held back; answerRecordSearch(), for one,
// builds its replies and then returns without delivering them.
void scriptSilence(int code, const QString &devId)
{
    Script s;
    s.silent = true;
    setScript(code, devId, s);
}

void scriptDirectResult(const QString &operation, const QString &devId, int result)
{
    TestControl::instance().setDirectResult(operation, devId, result);
}

void setDeviceState(const QString &devId, int state)
{
    TestControl::instance().setDeviceState(devId, state);
}

void setChannelState(const QString &devId, int channel, int streamKind, int out1)
{
    TestControl::instance().setChannelState(devId, channel, streamKind, out1);
}

// Scripts live in five separate stores, and each has to be emptied here, or settings from one test
// would leak into the next. A new store of scripted behaviour needs its own line in this list.
void resetScripts()
{
    TestControl::instance().resetScripts();
    FaceBoxScripts::reset();
    SearchAnswers::instance().clear();
    LiveStreamScripts::instance().reset();
    DecoderScreens::instance().clear();
}

// Goes to TestControl and not to an instance, so it can be called before a module exists. The
// getter below asks the instance instead.
void setAutoAlarmInterval(int intervalMs)
{
    TestControl::instance().setAutoAlarmInterval(intervalMs);
}

int autoAlarmInterval()
{
    // Stays -1 when there is no instance to ask.
    int interval = -1;
    TestControl::instance().withInstance([&](LogicMdlImpl &mdl) {
        interval = mdl.autoAlarmInterval();
        return true;
    });
    return interval;
}

void advanceClock(int seconds)
{
    SimClock::advance(seconds);
}

// False has two causes here and in the similar functions below: no instance took the call, or the
// module itself returned false. Use hasInstance() to tell them apart.
bool injectReport(const Kavo_Proto_t &record, const QByteArray &attachment,
                  const QByteArray &alarmInfo, int delayMs)
{
    return TestControl::instance().withInstance([&](LogicMdlImpl &mdl) {
        return mdl.injectReport(record, attachment, alarmInfo, delayMs);
    });
}

bool deliverOnCallingThread(const Kavo_Proto_t &record, const QByteArray &attachment,
                            const QByteArray &alarmInfo)
{
    return TestControl::instance().withInstance([&](LogicMdlImpl &mdl) {
        return mdl.deliverOnCallingThread(record, attachment, alarmInfo);
    });
}

bool raiseAlarmStatus(const QString &devId, int alarmType, int channel, int state)
{
    return TestControl::instance().withInstance([&](LogicMdlImpl &mdl) {
        return mdl.raiseAlarmStatus(devId, alarmType, channel, state);
    });
}

bool raiseFaceAlarm(const QString &devId, int channel, int alarmType, int person)
{
    return TestControl::instance().withInstance([&](LogicMdlImpl &mdl) {
        return mdl.raiseFaceAlarm(devId, channel, alarmType, person);
    });
}

bool raiseIntelligentAlarm(const QString &devId, int channel, int alarmType)
{
    return TestControl::instance().withInstance([&](LogicMdlImpl &mdl) {
        return mdl.raiseIntelligentAlarm(devId, channel, alarmType);
    });
}

bool setDeviceOnline(const QString &devId, bool online)
{
    return TestControl::instance().withInstance(
        [&](LogicMdlImpl &mdl) { return mdl.setDeviceOnline(devId, online); });
}

bool hasInstance()
{
    // The callback does nothing but return true, so the result shows only whether it ran.
    return TestControl::instance().withInstance([](LogicMdlImpl &) { return true; });
}

QString installationSource()
{
    QString source;
    TestControl::instance().withInstance([&](LogicMdlImpl &mdl) {
        source = mdl.installation().source();
        return true;
    });
    return source;
}

QString installationError()
{
    QString error;
    TestControl::instance().withInstance([&](LogicMdlImpl &mdl) {
        error = mdl.installation().loadError();
        return true;
    });
    return error;
}

// Returns a snapshot: the entries are copies, and later logins or locks do not show in a list
// already taken.
QList<DeviceInfo> devices()
{
    QList<DeviceInfo> list;
    TestControl::instance().withInstance([&](LogicMdlImpl &mdl) {
        const SimInstallation &inst = mdl.installation();
        // Fetched once, so the loop runs over a fixed list while the position i serves as the
        // device's index.
        const QList<SimDevice> all = inst.devices();
        for (int i = 0; i < all.size(); ++i) {
            const SimDevice &d = all[i];
            DeviceInfo info;
            info.name = d.name;
            info.kind = SimDevice::kindName(d.kind);
            info.address = d.address;
            info.port = d.port;
            info.user = d.user;
            info.password = d.password;
            info.serial = d.serial;
            info.model = d.model;
            info.protocol = d.protocol;
            info.channels = d.channels;
            info.alarmIn = d.alarmIn;
            info.alarmOut = d.alarmOut;
            info.videoOut = d.videoOut;
            info.ptz = d.ptz;
            info.reverseRegistration = d.reverseRegistration;
            // Lock state, failed logins and login id are not fields of SimDevice here; they are
            // looked up by index, so i must stay the position in the list from devices().
            // Filtering or sorting that list first would attach them to the wrong device.
            info.locked = inst.isLocked(i);
            info.failedLogins = inst.failedLogins(i);
            info.loggedInAs = inst.loggedInAs(i);
            list.append(info);
        }
        return true;
    });
    return list;
}

QStringList loggedInIds()
{
    QStringList ids;
    TestControl::instance().withInstance([&](LogicMdlImpl &mdl) {
        ids = mdl.installation().loggedInIds();
        return true;
    });
    return ids;
}

// Finds the device by address and port, not by a client device id, so it also works before any
// login. It reports nothing back, even when no instance is there.
void setDeviceLocked(const QString &address, int port, bool locked)
{
    TestControl::instance().withInstance([&](LogicMdlImpl &mdl) {
        mdl.installation().setLocked(address, port, locked);
        return true;
    });
}

std::thread::id replyThreadId()
{
    // A default id stands for no thread, so it equals no running thread's id and a comparison
    // fails cleanly without an instance.
    std::thread::id id;
    TestControl::instance().withInstance([&](LogicMdlImpl &mdl) {
        id = mdl.replyThreadId();
        return true;
    });
    return id;
}

std::thread::id reportThreadId()
{
    std::thread::id id;
    TestControl::instance().withInstance([&](LogicMdlImpl &mdl) {
        id = mdl.reportThreadId();
        return true;
    });
    return id;
}

bool webPageServed(const QString &address, int port)
{
    return TestControl::instance().withInstance(
        [&](LogicMdlImpl &mdl) { return mdl.webPageServed(address, port); });
}

QList<int> paintedHandles()
{
    // An empty list can mean that nothing is painted or that no instance exists.
    QList<int> handles;
    TestControl::instance().withInstance([&](LogicMdlImpl &mdl) {
        handles = mdl.paintedHandles();
        return true;
    });
    return handles;
}

int paintedFrames(int hWnd)
{
    // Starts at -1 so that a missing instance differs from a window with 0 frames.
    int frames = -1;
    TestControl::instance().withInstance([&](LogicMdlImpl &mdl) {
        frames = mdl.paintedFrames(hWnd);
        return true;
    });
    return frames;
}

QStringList pictureLines(int hWnd)
{
    QStringList lines;
    TestControl::instance().withInstance([&](LogicMdlImpl &mdl) {
        lines = mdl.pictureLines(hWnd);
        return true;
    });
    return lines;
}

PtzPosition ptzPosition(const QString &devId, int channel)
{
    PtzPosition out;
    TestControl::instance().withInstance([&](LogicMdlImpl &mdl) {
        // Copied field by field because PtzSim::Position is the module's own type and tests get
        // PtzPosition. A new axis must be added to both and here.
        const PtzSim::Position at = mdl.ptzPosition(devId, channel);
        out.pan = at.pan;
        out.tilt = at.tilt;
        out.zoom = at.zoom;
        return true;
    });
    return out;
}

QList<QByteArray> slaveUserBlocks(const QString &devId)
{
    QList<QByteArray> blocks;
    TestControl::instance().withInstance([&](LogicMdlImpl &mdl) {
        blocks = mdl.slaveUserBlocks(devId);
        return true;
    });
    return blocks;
}

} // namespace LogicMdlTest
