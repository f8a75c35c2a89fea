/*
 * Keeps bounded logs of commands, deliveries and direct calls, and the scripted answers and states
 * that replace the simulated ones. Entries are built before m_mutex is taken and appended under
 * it; a new command or delivery then wakes the waiting functions through m_changed. Readers get
 * copies of the lists, so they can go through them without the lock. The module instance has a
 * lock of its own, m_instanceLock, which withInstance() holds for reading while its function runs
 * and attach() and detach() take for writing.
 */
#include "TestControl.h"

#include "AlarmJournal.h"
#include "LoggedBlock.h"

#include <QDeadlineTimer>
#include <QThread>

#include <chrono>

using namespace LogicMdlTest;

namespace {
// The logs must not grow without bound in a client that runs for days.
constexpr int kMaxEntries = kMaxLogEntries;
// Second limit beside the number of entries: a few commands with big blocks reach this one long
// before kMaxEntries.
constexpr qint64 kMaxAttachmentBytes = 64LL * 1024 * 1024;

// Code 208 for "cam" gives "208|cam"; an empty device id gives "208|", the key takeScript() falls
// back to.
QString scriptKey(int code, const QString &devId)
{
    return QString::number(code) + QLatin1Char('|') + devId;
}

QString channelKey(const QString &devId, int channel, int streamKind)
{
    return devId + QLatin1Char('|') + QString::number(channel) + QLatin1Char('|')
           + QString::number(streamKind);
}
}

TestControl &TestControl::instance()
{
    static TestControl control;
    return control;
}

// Nanoseconds of the steady clock, which setting the system time does not move: good for order and
// differences, not for a date.
qint64 TestControl::now()
{
    return std::chrono::duration_cast<std::chrono::nanoseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

void TestControl::logCommand(const Kavo_Proto_t &command, int flag, const void *attachment,
                             size_t size)
{
    CommandLogEntry e;
    CopyKavoProto(e.record, command);
    if (attachment && size > 0) {
        e.block = LoggedBlock::capture(attachment, size);
        e.attachmentSize = e.block->size;
    }
    e.flag = flag;
    e.thread = QThread::currentThread();
    e.threadId = std::this_thread::get_id();
    e.timestampNs = now();
    QMutexLocker lock(&m_mutex);
    m_commands.append(e);
    m_commandBytes += storedBytes(e);
    // The oldest entries go until both limits hold, and an entry's bytes are subtracted while it
    // is still there to be asked. If the new block alone stores more than the limit, its entry
    // goes as well and the loop ends on an empty list with a sum of 0.
    while (m_commands.size() > kMaxEntries || m_commandBytes > kMaxAttachmentBytes) {
        m_commandBytes -= storedBytes(m_commands.first());
        m_commands.removeFirst();
    }
    // Waiters for commands and for deliveries share this condition with different counts and
    // codes, so waking just one could pick one that has nothing to gain.
    m_changed.wakeAll();
}

qint64 TestControl::storedBytes(const CommandLogEntry &e)
{
    return e.block ? e.block->storedBytes : 0;
}

QByteArray TestControl::attachmentBytes(const CommandLogEntry &e, int offset, int length)
{
    return e.block ? e.block->bytes(offset, length) : QByteArray();
}

// Thread and time are those of this call, not of the later logDelivery(), so call it on the
// delivering thread.
DeliveryLogEntry TestControl::describeDelivery(const Kavo_Proto_t &record, bool reply)
{
    DeliveryLogEntry e;
    CopyKavoProto(e.record, record);
    e.reply = reply;
    e.threadId = std::this_thread::get_id();
    e.timestampNs = now();
    return e;
}

void TestControl::logDelivery(const DeliveryLogEntry &e)
{
    // The journal gets deliveries that are not replies, and gets them before m_mutex is taken, so
    // the two are not nested here.
    if (!e.reply)
        AlarmJournal::instance().note(e.record);
    QMutexLocker lock(&m_mutex);
    m_deliveries.append(e);
    if (m_deliveries.size() > kMaxEntries)
        m_deliveries.removeFirst();
    m_changed.wakeAll();
}

// Wakes nobody, as neither wait function looks at direct calls. A null devId is logged as an empty
// string.
void TestControl::logDirect(const char *operation, const char *devId,
                            std::initializer_list<qint64> args)
{
    DirectCallEntry e;
    e.operation = QString::fromLatin1(operation);
    e.devId = devId ? QString::fromLocal8Bit(devId) : QString();
    e.args = QVector<qint64>(args);
    e.threadId = std::this_thread::get_id();
    e.timestampNs = now();
    QMutexLocker lock(&m_mutex);
    m_directCalls.append(e);
    if (m_directCalls.size() > kMaxEntries)
        m_directCalls.removeFirst();
}

QList<CommandLogEntry> TestControl::commands(int code) const
{
    QList<CommandLogEntry> out;
    {
        QMutexLocker lock(&m_mutex);
        for (const CommandLogEntry &e : m_commands) {
            if (code <= 0 || e.record.nCode == code)
                out.append(e);
        }
    }
    // Spelled out for the reader only, outside the lock.
    for (CommandLogEntry &e : out) {
        // Bigger blocks are not spelled out; their bytes are read in pieces with
        // attachmentBytes().
        if (e.block && e.attachmentSize <= kSpelledOutBytes)
            e.attachment = e.block->bytes(0, e.attachmentSize);
    }
    return out;
}

QList<DeliveryLogEntry> TestControl::deliveries() const
{
    QMutexLocker lock(&m_mutex);
    return m_deliveries;
}

// Reading and emptying are one step under the lock; deliveries() followed by clearDeliveries()
// would lose an entry logged in between.
QList<DeliveryLogEntry> TestControl::takeDeliveries()
{
    QList<DeliveryLogEntry> out;
    QMutexLocker lock(&m_mutex);
    out.swap(m_deliveries);
    return out;
}

QList<DirectCallEntry> TestControl::directCalls() const
{
    QMutexLocker lock(&m_mutex);
    return m_directCalls;
}

void TestControl::clearCommands()
{
    QMutexLocker lock(&m_mutex);
    m_commands.clear();
    // The sum must follow the list, or logCommand() would drop new entries on account of blocks
    // long gone.
    m_commandBytes = 0;
}

void TestControl::clearDeliveries()
{
    QMutexLocker lock(&m_mutex);
    m_deliveries.clear();
}

void TestControl::clearDirectCalls()
{
    QMutexLocker lock(&m_mutex);
    m_directCalls.clear();
}

// The caller holds m_mutex. A code of 0 or less counts the whole list.
template <typename Entry>
int TestControl::countOf(const QList<Entry> &list, int code)
{
    if (code <= 0)
        return list.size();
    int n = 0;
    for (const Entry &e : list)
        n += e.record.nCode == code ? 1 : 0;
    return n;
}

// Counts what the log holds, entries from before the call included, so clear the log first to wait
// for new ones. The deadline is fixed once: wake-ups for other codes do not prolong the wait.
bool TestControl::waitForCommands(int count, int timeoutMs, int code)
{
    QDeadlineTimer deadline(timeoutMs);
    QMutexLocker lock(&m_mutex);
    while (countOf(m_commands, code) < count) {
        if (!m_changed.wait(&m_mutex, deadline))
            return countOf(m_commands, code) >= count;
    }
    return true;
}

bool TestControl::waitForDeliveries(int count, int timeoutMs, int code)
{
    QDeadlineTimer deadline(timeoutMs);
    QMutexLocker lock(&m_mutex);
    while (countOf(m_deliveries, code) < count) {
        // On a timeout the log is counted once more, as an entry may have come before the mutex
        // was taken again.
        if (!m_changed.wait(&m_mutex, deadline))
            return countOf(m_deliveries, code) >= count;
    }
    return true;
}

// Replaces an earlier script under the same key, along with its remaining uses.
void TestControl::setScript(int code, const QString &devId, const Script &script)
{
    QMutexLocker lock(&m_mutex);
    m_scripts.insert(scriptKey(code, devId), script);
}

// A device's own script goes before the one set with an empty device id. With neither, *script is
// left untouched.
bool TestControl::takeScript(int code, const QString &devId, Script *script)
{
    QMutexLocker lock(&m_mutex);
    auto it = m_scripts.find(scriptKey(code, devId));
    if (it == m_scripts.end())
        it = m_scripts.find(scriptKey(code, QString()));
    if (it == m_scripts.end())
        return false;
    *script = it.value();
    // The caller's copy was made before the countdown. With times 2 the first call leaves 1 and
    // the second reaches 0 and erases the script; with 0 or less it stays until replaced or reset.
    if (it->times > 0 && --it->times == 0)
        m_scripts.erase(it);
    return true;
}

void TestControl::setDirectResult(const QString &operation, const QString &devId, int result)
{
    QMutexLocker lock(&m_mutex);
    m_directResults.insert(operation + QLatin1Char('|') + devId, result);
}

// Falls back like takeScript(), but a result is not used up. op ends in the separator, so by
// itself it is the key of a result set with an empty device id.
bool TestControl::directResult(const char *operation, const char *devId, int *result) const
{
    const QString op = QString::fromLatin1(operation) + QLatin1Char('|');
    QMutexLocker lock(&m_mutex);
    auto it = m_directResults.constFind(op + (devId ? QString::fromLocal8Bit(devId) : QString()));
    if (it == m_directResults.constEnd())
        it = m_directResults.constFind(op);
    if (it == m_directResults.constEnd())
        return false;
    *result = it.value();
    return true;
}

void TestControl::setDeviceState(const QString &devId, int state)
{
    QMutexLocker lock(&m_mutex);
    m_deviceStates.insert(devId, state);
}

bool TestControl::deviceState(const QString &devId, int *state) const
{
    QMutexLocker lock(&m_mutex);
    const auto it = m_deviceStates.constFind(devId);
    if (it == m_deviceStates.constEnd())
        return false;
    *state = it.value();
    return true;
}

void TestControl::setChannelState(const QString &devId, int channel, int streamKind, int out1)
{
    QMutexLocker lock(&m_mutex);
    m_channelStates.insert(channelKey(devId, channel, streamKind), out1);
}

// Needs an exact match of device, channel and stream kind; there is no fallback to an empty device
// id.
bool TestControl::channelState(const QString &devId, int channel, int streamKind, int *out1) const
{
    QMutexLocker lock(&m_mutex);
    const auto it = m_channelStates.constFind(channelKey(devId, channel, streamKind));
    if (it == m_channelStates.constEnd())
        return false;
    *out1 = it.value();
    return true;
}

// The logs and the auto-alarm interval are not touched.
void TestControl::resetScripts()
{
    QMutexLocker lock(&m_mutex);
    m_scripts.clear();
    m_directResults.clear();
    m_deviceStates.clear();
    m_channelStates.clear();
}

// A negative value gives the rate back to the installation; 0 counts as a set interval.
void TestControl::setAutoAlarmInterval(int intervalMs)
{
    QMutexLocker lock(&m_mutex);
    m_autoAlarmInterval = intervalMs;
}

bool TestControl::autoAlarmInterval(int *intervalMs) const
{
    QMutexLocker lock(&m_mutex);
    if (m_autoAlarmInterval < 0)
        return false;
    *intervalMs = m_autoAlarmInterval;
    return true;
}

// Waits for running withInstance() functions to end, so calling it from inside one would deadlock.
void TestControl::attach(LogicMdlImpl *mdl)
{
    QWriteLocker lock(&m_instanceLock);
    m_instance = mdl;
}

void TestControl::detach(LogicMdlImpl *mdl)
{
    QWriteLocker lock(&m_instanceLock);
    // An instance that has been replaced by a newer attach() must not clear the newer one.
    if (m_instance == mdl)
        m_instance = nullptr;
}
