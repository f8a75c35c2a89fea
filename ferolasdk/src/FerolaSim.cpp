/*
 * Simulates the access terminals behind the SDK's exports, keeping their persons, faces and pass
 * records in memory. A login ties a new handle to a terminal's index; later calls find the
 * terminal through that handle under m_mutex, log a line and answer 1 or 0. Passes come from a
 * timer, a stream or fireEvent, are queued on the event thread, and deliver files the record
 * before it calls the client without the lock. Lost connections are reported on a second thread.
 * Init must come before logins and events, and uninit stops the sources of events before the
 * threads that deliver them.
 */
#include "FerolaSim.h"

#include "CallbackThread.h"
#include "PassTimer.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QDateTime>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QHostAddress>
#include <QImage>
#include <QNetworkInterface>
#include <QPainter>
#include <QRandomGenerator>
#include <QTextCodec>
#include <QThread>

#include <chrono>
#include <cstdlib>
#include <cstring>

#include <pthread.h>

namespace {

using FerolaTest::Face;
using FerolaTest::PassEvent;
using FerolaTest::PassRecord;
using FerolaTest::Person;
using FerolaTest::Terminal;

Terminal builtIn(const QString &address, const QString &key)
{
    Terminal t;
    t.address = address;
    t.port = 8090;
    t.password = QStringLiteral("admin123");
    t.key = key;
    return t;
}

// The SDK can only listen on an address of this computer.
bool isLocalAddress(const QString &text)
{
    // Only literal addresses are accepted: setAddress looks up no names, so "localhost" is
    // refused.
    QHostAddress address;
    if (!address.setAddress(text))
        return false;
    // The loopback test comes first because the whole 127 range is usable, though the interfaces
    // usually list only one address of it.
    return address.isLoopback() || QNetworkInterface::allAddresses().contains(address);
}

// Reading stops at the first zero or at the end of the field, so a field filled to its last byte
// without a zero is not overrun.
QString utf8Field(const char *field, int size)
{
    return QString::fromUtf8(field, int(qstrnlen(field, uint(size))));
}

// Cuts at a character boundary: a field never ends inside a UTF-8 sequence.
void putBytes(char *field, int size, const QByteArray &bytes)
{
    // One byte is kept back for the closing zero.
    int n = qMin(bytes.size(), size - 1);
    // Needed only when the text is cut: the first byte dropped tells whether a character was
    // split. With size 4 and "ab" followed by C3 A9, n starts at 3, bytes[3] is A9, a continuation
    // byte, so n falls to 2 and only "ab" is stored.
    while (n > 0 && n < bytes.size() && (uchar(bytes[n]) & 0xC0) == 0x80)
        --n;
    // Clearing the whole field ends the text and removes what an earlier, longer value left
    // behind.
    std::memset(field, 0, size_t(size));
    std::memcpy(field, bytes.constData(), size_t(n));
}

void putUtf8(char *field, int size, const QString &text)
{
    putBytes(field, size, text.toUtf8());
}

// Face ids are sent as GBK; where Qt has no such codec the text goes out as UTF-8.
void putGbk(char *field, int size, const QString &text)
{
    QTextCodec *gbk = QTextCodec::codecForName("GBK");
    putBytes(field, size, gbk ? gbk->fromUnicode(text) : text.toUtf8());
}

// Builds the same raw bytes that setPermission would store for a client, so mayPass needs to know
// one form only.
QByteArray permissionUntil(const QString &personId, const QDateTime &until)
{
    KpxPermissionInfo p;
    // Bytes that are not set below, padding included, become zero instead of whatever was on the
    // stack.
    std::memset(&p, 0, sizeof p);
    putUtf8(p.personId, 128, personId);
    // The order year, month, day, hour, minute, second is the one mayPass reads back by index.
    const int16_t fields[6] = {int16_t(until.date().year()), int16_t(until.date().month()),
                               int16_t(until.date().day()), int16_t(until.time().hour()),
                               int16_t(until.time().minute()), int16_t(until.time().second())};
    std::memcpy(p.until, fields, sizeof fields);
    return QByteArray(reinterpret_cast<const char *>(&p), sizeof p);
}

QByteArray dailyPeriod(const QString &personId, const QTime &from, const QTime &to)
{
    KpxPassTimeInfo t;
    std::memset(&t, 0, sizeof t);
    putUtf8(t.personId, 128, personId);
    t.periodCount = 1;
    // Start and end lie in one row: 06:00 to 06:30 is stored as 6, 0, 0, 6, 30, 0.
    const int16_t fields[6] = {int16_t(from.hour()), int16_t(from.minute()), int16_t(from.second()),
                               int16_t(to.hour()), int16_t(to.minute()), int16_t(to.second())};
    std::memcpy(t.periods[0], fields, sizeof fields);
    return QByteArray(reinterpret_cast<const char *>(&t), sizeof t);
}

// A person filed on a built-in terminal as the client files one: a face,
// the end of the permission and the daily pass period.
void filePerson(Terminal &t, const QString &id, const QString &ic, const QString &name, const QDateTime &until,
                const QTime &from, const QTime &to)
{
    Person p;
    p.id = id;
    p.icNumber = ic;
    p.name = name;
    p.permission = permissionUntil(id, until);
    p.passTime = dailyPeriod(id, from, to);
    t.persons << p;
    Face f;
    f.personId = id;
    f.faceId = QStringLiteral("face-") + id;
    // The name is the seed, so the picture of a built-in person is the same after each reset.
    f.jpeg = FerolaSim::picture(name);
    // Made from the person id, so no counter is used. It cannot equal a reference from
    // newPictureRef, which ends in a plain number.
    f.pictureRef = QStringLiteral("pic://%1:%2/face-%3").arg(t.address, QString::number(t.port), id);
    t.faces << f;
}

// The ending decides: _0 is a pass granted, _1 a pass refused. Whatever else comes in, such as
// "face_2" or an empty type, is filed as a stranger.
int recordType(const QString &eventType)
{
    if (eventType == QLatin1String("face_0") || eventType == QLatin1String("card_0"))
        return KPX_RECORD_FACE;
    if (eventType == QLatin1String("face_1") || eventType == QLatin1String("card_1"))
        return KPX_RECORD_FACE_NO_RIGHT;
    return KPX_RECORD_STRANGER;
}

// Impossible values give an invalid QDate, which queryRecords checks for and refuses.
QDate searchDate(const int16_t *fields)
{
    return QDate(fields[0], fields[1], fields[2]);
}

QString handleText(int64_t handle)
{
    return QString::number(handle);
}

// Accepts a null terminal, so the result of callee can be handed on unchecked. The pointer leads
// into the terminal's list and holds only while m_mutex is held and no person is added or removed.
Person *personOf(Terminal *t, const QString &id)
{
    if (!t)
        return nullptr;
    for (Person &p : t->persons) {
        if (p.id == id)
            return &p;
    }
    return nullptr;
}

} // namespace

FerolaSim &FerolaSim::instance()
{
    // Built at the first call, also when several threads make that call at once, and destroyed at
    // exit, where the destructor stops the threads.
    static FerolaSim sim;
    return sim;
}

FerolaSim::FerolaSim()
    : m_terminals(defaultTerminals())
{
}

FerolaSim::~FerolaSim()
{
    uninit();
}

QList<Terminal> FerolaSim::defaultTerminals()
{
    Terminal entrance = builtIn(QStringLiteral("127.0.0.150"), QStringLiteral("SIM-GATE-0001"));
    Terminal yard = builtIn(QStringLiteral("127.0.0.151"), QStringLiteral("SIM-GATE-0002"));
    // Where the terminals report passes by themselves they hold a few persons,
    // as an installation in use does; without passes they start empty.
    if (FerolaRates::defaults().passIntervalMs > 0) {
        const QDateTime future(QDate(2099, 12, 31), QTime(23, 59, 59));
        const QTime dayStart(0, 0, 0);
        const QTime dayEnd(23, 59, 59);
        filePerson(entrance, QStringLiteral("9001"), QStringLiteral("1001"), QStringLiteral("Lena"), future,
                   dayStart, dayEnd);
        // This person may pass only from 06:00 to 06:30, so at other times of day the simulated
        // passes include refusals of a known person.
        filePerson(entrance, QStringLiteral("9002"), QStringLiteral("1002"), QStringLiteral("Marco"), future,
                   QTime(6, 0), QTime(6, 30));
        filePerson(yard, QStringLiteral("9003"), QStringLiteral("1003"), QStringLiteral("Ines"), future,
                   dayStart, dayEnd);
        // The permission ended in 2020, so mayPass refuses this person at any later time.
        filePerson(yard, QStringLiteral("9004"), QStringLiteral("1004"), QStringLiteral("Paul"),
                   QDateTime(QDate(2020, 1, 31), QTime(18, 0)), dayStart, dayEnd);
    }
    return {entrance, yard};
}

// Two independent limits, and both must allow the pass. A limit counts only when the stored bytes
// have exactly the size of its structure; a person with neither stored may pass at any time.
bool FerolaSim::mayPass(const Person &person, const QDateTime &when)
{
    if (person.permission.size() == int(sizeof(KpxPermissionInfo))) {
        KpxPermissionInfo p;
        // Copied into a structure of its own, since the bytes of a QByteArray need not be aligned
        // for one.
        std::memcpy(&p, person.permission.constData(), sizeof p);
        const QDateTime until(QDate(p.until[0], p.until[1], p.until[2]), QTime(p.until[3], p.until[4], p.until[5]));
        // An end that is no real date, such as month 0, sets no limit. The end itself still
        // passes: with 18:00:00 stored, 18:00:00.000 is allowed.
        if (until.isValid() && when > until)
            return false;
    }
    if (person.passTime.size() == int(sizeof(KpxPassTimeInfo))) {
        KpxPassTimeInfo t;
        std::memcpy(&t, person.passTime.constData(), sizeof t);
        const QTime now = when.time();
        // The count comes from stored bytes, so it is held between 0 and the three rows that are
        // read here.
        for (int i = 0; i < qBound(0, t.periodCount, 3); ++i) {
            const QTime from(t.periods[i][0], t.periods[i][1], t.periods[i][2]);
            const QTime to(t.periods[i][3], t.periods[i][4], t.periods[i][5]);
            // One matching period is enough. With 06:00 to 06:30 filed, 06:15 passes and 07:00
            // goes on to the next period.
            if (from.isValid() && to.isValid() && now >= from && now <= to)
                return true;
        }
        // Periods are filed but none fits, which is a refusal, unlike a person without filed
        // periods below.
        return false;
    }
    return true;
}

// The caller holds m_mutex. More than one record can be surplus when setTerminals has brought in a
// long list.
void FerolaSim::keepRecord(Terminal &t, const PassRecord &record)
{
    t.records << record;
    // A terminal keeps its latest records; the oldest go first.
    if (t.records.size() > kMaxRecords)
        t.records.erase(t.records.begin(), t.records.begin() + (t.records.size() - kMaxRecords));
}

namespace {

// It has a mutex of its own because picture() is called both with m_mutex held, as in addFace, and
// without it, as in deliver. No other lock is taken under it, so the two cannot block each other.
struct PictureCache
{
    QMutex mutex;
    QHash<QString, QByteArray> bySeed;
};

// Built when the library is loaded, so it outlives the SDK's threads at exit.
PictureCache g_pictures;

PictureCache &pictureCache()
{
    return g_pictures;
}

} // namespace

// The same seed gives the same picture: it is drawn once, kept as JPEG bytes and handed out from
// the cache until the cache is emptied.
QByteArray FerolaSim::picture(const QString &seed)
{
    PictureCache &cache = pictureCache();
    // Held while drawing too, so two threads asking for the same new seed do not both draw it.
    QMutexLocker lock(&cache.mutex);
    const auto it = cache.bySeed.constFind(seed);
    if (it != cache.bySeed.constEnd())
        return it.value();
    // A head on a plain background, both coloured after the seed.
    const uint h = qHash(seed);
    QImage image(160, 180, QImage::Format_RGB32);
    // One hash gives two hues, the remainder for the background and the quotient for the head: a
    // hash of 1000 gives 280 and 2.
    image.fill(QColor::fromHsv(int(h % 360), 60, 200));
    {
        // The painter lives in this block so that it has finished with the image before the image
        // is saved.
        QPainter p(&image);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        p.setBrush(QColor::fromHsv(int((h / 360) % 360), 160, 120));
        p.drawEllipse(QRect(45, 30, 70, 85));
        p.drawRoundedRect(QRect(25, 120, 110, 70), 30, 30);
    }
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "JPG", 80);
    // Strangers bring a new seed each time, so the cache has to be bounded. It is emptied whole;
    // pictures handed out before stay valid, as each QByteArray holds its own reference to the
    // bytes.
    if (cache.bySeed.size() >= kMaxPictures)
        cache.bySeed.clear();
    cache.bySeed.insert(seed, bytes);
    return bytes;
}

int FerolaSim::keptPictures()
{
    PictureCache &cache = pictureCache();
    QMutexLocker lock(&cache.mutex);
    return cache.bySeed.size();
}

// The caller holds m_mutex. The oldest lines go once the log is longer than kMaxLogLines.
void FerolaSim::log(const QString &line)
{
    m_log << line;
    if (m_log.size() > kMaxLogLines)
        m_log.erase(m_log.begin(), m_log.begin() + (m_log.size() - kMaxLogLines));
}

// Logs only when it answers true; the caller then just returns its failure. After false the caller
// still has to log its own result.
bool FerolaSim::failing(const QString &function, const QString &arguments)
{
    if (!m_failingFunctions.contains(function))
        return false;
    log(QStringLiteral("%1 %2 -> 0").arg(function, arguments));
    return true;
}

// Hands the result back so that a caller can log and return in one statement.
int FerolaSim::logResult(const QString &function, const QString &arguments, int result)
{
    log(QStringLiteral("%1 %2 -> %3").arg(function, arguments, QString::number(result)));
    return result;
}

// The common start of the calls on a terminal. Null means that the failure is already logged and
// the caller returns 0; otherwise the caller logs the outcome, so each call leaves one line. Pass
// ok as false when the caller's own arguments are unusable.
Terminal *FerolaSim::callee(const QString &function, const QString &arguments, int64_t handle, bool ok)
{
    Terminal *t = ok && !m_failingFunctions.contains(function) ? terminalOf(handle) : nullptr;
    // A failure can be set for one terminal alone, with a name such as
    // "KPX_PersonQuery@address:port"; the plain name tested above fails on every terminal.
    if (t && m_failingFunctions.contains(QStringLiteral("%1@%2:%3").arg(function, t->address, QString::number(t->port))))
        t = nullptr;
    if (!t)
        logResult(function, arguments, 0);
    return t;
}

Person *FerolaSim::calleePerson(const QString &function, const QString &arguments, int64_t handle,
                                const QString &personId, bool ok)
{
    Terminal *t = callee(function, arguments, handle, ok);
    Person *p = personOf(t, personId);
    // Without a terminal callee has logged already; a second line here would count the call twice.
    if (t && !p)
        logResult(function, arguments, 0);
    return p;
}

int FerolaSim::terminalAt(const QString &address, int port) const
{
    for (int i = 0; i < m_terminals.size(); ++i) {
        if (m_terminals[i].address == address && m_terminals[i].port == port)
            return i;
    }
    return -1;
}

// The pointer leads into m_terminals, so use it only while m_mutex is held. Unknown handles and
// indexes outside the list give null.
Terminal *FerolaSim::terminalOf(int64_t handle)
{
    const auto it = m_handles.constFind(handle);
    if (it == m_handles.constEnd() || it.value() < 0 || it.value() >= m_terminals.size())
        return nullptr;
    return &m_terminals[it.value()];
}

// The counter is shared with new person and face ids, so a number is given out once until reset
// starts it again.
QString FerolaSim::newPictureRef(const Terminal &t)
{
    return QStringLiteral("pic://%1:%2/%3").arg(t.address, QString::number(t.port), QString::number(m_nextId++));
}

int FerolaSim::init(const QString &address, int port)
{
    QMutexLocker lock(&m_mutex);
    const QString args = QStringLiteral("%1 %2").arg(address, QString::number(port));
    if (failing(QStringLiteral("KPX_Init"), args))
        return 0;
    // Four conditions: a port in 1 to 65535, one not set to fail, and an address of this computer.
    // No socket is opened here.
    const bool ok = port > 0 && port <= 65535 && !m_failingPorts.contains(port) && isLocalAddress(address);
    logResult(QStringLiteral("KPX_Init"), args, ok ? 1 : 0);
    if (!ok)
        return 0;
    m_listening = true;
    m_address = address;
    m_port = port;
    // uninit leaves this flag set; without clearing it, streams started after a new init would end
    // before their first event.
    m_stopStreams = false;
    // A second init without an uninit between keeps the running threads and what is queued on
    // them.
    if (!m_callbacks)
        m_callbacks = std::make_unique<CallbackThread>();
    if (!m_events)
        m_events = std::make_unique<CallbackThread>();
    stopThreadsAtExit();
    QString error;
    // The settings are read at each init from the current directory, replacing rates set earlier.
    // A problem with them is only logged and does not fail the call.
    m_rates = FerolaRates::load(QDir::currentPath(), &error);
    if (!error.isEmpty())
        log(QStringLiteral("KPX_Init settings not used: %1").arg(error));
    // restartPasses takes m_passesMutex first and m_mutex second; calling it with m_mutex held
    // would turn that order round and could deadlock.
    lock.unlock();
    restartPasses();
    return 1;
}

void FerolaSim::restartPasses()
{
    QMutexLocker passes(&m_passesMutex);
    // The old timer goes before the new one is made, so two never run side by side. With an
    // interval of 0, or when not listening, none follows.
    m_passes.reset();
    int interval = 0;
    {
        // Released again before the timer is made, because passNow, which the timer runs, takes
        // this lock itself.
        QMutexLocker lock(&m_mutex);
        interval = m_listening ? m_rates.passIntervalMs : 0;
    }
    if (interval > 0)
        m_passes = std::make_unique<PassTimer>(interval, [this] { passNow(); });
}

void FerolaSim::setRates(const FerolaRates &rates)
{
    // The timer of the old rates goes first: a pass it makes meanwhile would
    // come at the new share.
    {
        QMutexLocker passes(&m_passesMutex);
        m_passes.reset();
    }
    {
        QMutexLocker lock(&m_mutex);
        m_rates = rates;
    }
    // Before init this makes no timer, since nothing is listening yet.
    restartPasses();
}

FerolaRates FerolaSim::rates() const
{
    QMutexLocker lock(&m_mutex);
    return m_rates;
}

// Makes one pass at a terminal that is online and listened to. False means there was no such
// terminal or no event thread, or that fireEvent refused the event.
bool FerolaSim::passNow()
{
    QString address;
    int port = 0;
    PassEvent event;
    {
        QMutexLocker lock(&m_mutex);
        // Holds each terminal once, so one with two listening handles does not get two turns.
        QList<int> listened;
        for (qint64 handle : qAsConst(m_order)) {
            const int index = m_handles.value(handle, -1);
            if (index >= 0 && m_listeners.contains(handle) && m_terminals[index].online && !listened.contains(index))
                listened << index;
        }
        if (listened.isEmpty() || !m_events)
            return false;
        // The terminals take turns: with two of them, turns 0, 1, 2 go to the first, the second
        // and the first again. The turn moves on only when a pass is made.
        const Terminal &t = m_terminals[listened.at(m_passTurn++ % listened.size())];
        address = t.address;
        port = t.port;
        // Persons with a face can be recognised; the others pass unseen.
        QList<const Person *> filed;
        QList<const Face *> faces;
        for (const Person &p : t.persons) {
            for (const Face &f : t.faces) {
                if (f.personId == p.id && !f.jpeg.isEmpty()) {
                    // Both lists grow together, so one index gives a person and that person's
                    // face. The break keeps it to one entry per person, with the first face that
                    // has a picture.
                    filed << &p;
                    faces << &f;
                    break;
                }
            }
        }
        QRandomGenerator *random = QRandomGenerator::global();
        const QDateTime now = QDateTime::currentDateTime();
        // bounded(100) gives 0 to 99, so with 20 percent the values 0 to 19 make a stranger; 0
        // turns strangers off and 100 leaves nobody else. Without a recognisable person the pass
        // is a stranger's in any case.
        if (!filed.isEmpty() && int(random->bounded(100)) >= m_rates.strangerPercent) {
            const int pick = int(random->bounded(filed.size()));
            event.personId = filed.at(pick)->id;
            event.type = mayPass(*filed.at(pick), now) ? QStringLiteral("face_0") : QStringLiteral("face_1");
            event.jpeg = faces.at(pick)->jpeg;
        } else {
            // The running number gives each stranger an own seed. The picture stays empty here and
            // is drawn in deliver.
            event.personId = QStringLiteral("stranger-%1").arg(++m_strangers);
            event.type = QStringLiteral("face_2");
        }
        // The same moment that mayPass judged, so the record agrees with the decision.
        event.timeMs = now.toMSecsSinceEpoch();
    }
    // Outside the block above, because fireEvent takes m_mutex itself.
    return fireEvent(address, port, event);
}

void FerolaSim::stopStreams()
{
    std::vector<std::thread> streams;
    {
        QMutexLocker lock(&m_mutex);
        m_stopStreams = true;
        // Taken out under the lock but joined after it: a stream needs m_mutex in fireEvent and
        // could not end if it were held here. A sleeping stream ends only after its wait, which at
        // one event per second can take about a second.
        streams.swap(m_streams);
    }
    for (std::thread &stream : streams)
        stream.join();
}

// Forgets logins and listeners without calling the disconnect callback. Terminals with their
// persons and records stay, and so do the registered callbacks.
void FerolaSim::uninit()
{
    {
        QMutexLocker lock(&m_mutex);
        log(QStringLiteral("KPX_UnInit"));
        m_listening = false;
        m_address.clear();
        m_port = 0;
        m_order.clear();
        m_handles.clear();
        m_listeners.clear();
        m_syncTimes.clear();
    }
    // After the block, since the threads being stopped need m_mutex to finish their work.
    stopThreads();
}

// Sources first, then the queues: timer and streams must have ended before the threads they post
// to are taken away.
void FerolaSim::stopThreads()
{
    {
        QMutexLocker passes(&m_passesMutex);
        m_passes.reset();
    }
    stopStreams();
    std::unique_ptr<CallbackThread> callbacks;
    std::unique_ptr<CallbackThread> events;
    {
        QMutexLocker lock(&m_mutex);
        // Moved out under the lock, so from here on fireEvent finds no thread and refuses new
        // events.
        callbacks = std::move(m_callbacks);
        events = std::move(m_events);
    }
    // Joined outside the lock: a callback still running may call back in.
    events.reset();
    callbacks.reset();
}

void FerolaSim::stopAtExit()
{
    FerolaSim &sim = instance();
    {
        QMutexLocker lock(&sim.m_mutex);
        // The application object drops its routines once they have run; with the flag cleared, the
        // next init adds this one again.
        sim.m_postRoutineSet = false;
    }
    sim.stopThreads();
}

void FerolaSim::stopThreadsAtExit()
{
    // A program that never calls KPX_UnInit would leave the threads running
    // while the application object and the statics built after this call are
    // destroyed. The routines of an application object are emptied when they
    // run; a later one needs the routine added again.
    if (!m_postRoutineSet) {
        m_postRoutineSet = true;
        qAddPostRoutine(&FerolaSim::stopAtExit);
    }
    if (!m_atExitSet) {
        // Never cleared, as an exit routine stays registered for the life of the process. It runs
        // before the destructor of the instance, because that was built before this registration.
        m_atExitSet = true;
        std::atexit(&FerolaSim::stopAtExit);
    }
}

void FerolaSim::setDisconnectCallback(KPX_DisConnectCallback callback, void *user)
{
    QMutexLocker lock(&m_mutex);
    log(QStringLiteral("KPX_SetDisConnectCallback"));
    // Function and user pointer change under one lock, so a report never pairs the old one with
    // the new other.
    m_disconnect = callback;
    m_disconnectUser = user;
}

void FerolaSim::setEventCallback(KPX_EventCallback callback, void *user)
{
    QMutexLocker lock(&m_mutex);
    log(QStringLiteral("KPX_SetEventCallback"));
    m_event = callback;
    m_eventUser = user;
}

int64_t FerolaSim::login(const QString &address, int port, const QString &user, const QString &password,
                         int *error, int waitMs)
{
    int delay = 0;
    {
        QMutexLocker lock(&m_mutex);
        delay = m_loginDelayMs;
    }
    // Slept without the lock, so other calls go on meanwhile. The caller's limit holds: a delay of
    // 5000 with waitMs 3000 sleeps 3000 and then fails below as a timeout.
    if (delay > 0)
        QThread::msleep(ulong(qMin(delay, qMax(waitMs, 0))));

    QMutexLocker lock(&m_mutex);
    const QString args = QStringLiteral("%1 %2").arg(address, QString::number(port));
    int code = KPX_OK;
    int64_t handle = 0;
    const int index = terminalAt(address, port);
    // The first condition that fits decides the code. An offline terminal therefore answers with a
    // timeout even when the password is wrong as well, and the password is compared only once the
    // terminal is reachable. A terminal without a user name accepts any.
    if (m_failingFunctions.contains(QStringLiteral("KPX_Login")))
        code = KPX_ERR_TIMEOUT;
    else if (address.isEmpty() || port <= 0 || port > 65535)
        code = KPX_ERR_ARGUMENT;
    else if (!m_listening)
        code = KPX_ERR_NOT_LISTENING;
    else if (index < 0 || !m_terminals[index].online || delay > waitMs)
        code = KPX_ERR_TIMEOUT;
    else if (m_terminals[index].password != password
             || (!m_terminals[index].user.isEmpty() && m_terminals[index].user != user))
        code = KPX_ERR_PASSWORD;
    // Also written on success, as KPX_OK.
    if (error)
        *error = code;
    if (code == KPX_OK) {
        // Logging in twice to one terminal gives two handles, each with its own listening state.
        // m_order keeps the order of the logins, which the event calls follow.
        handle = m_nextHandle++;
        m_handles.insert(handle, index);
        m_order << handle;
    }
    log(QStringLiteral("KPX_Login %1 -> %2").arg(args, QString::number(handle)));
    return handle;
}

// An unknown handle is logged and otherwise ignored. The disconnect callback is not called, as the
// client ended the session itself.
void FerolaSim::logout(int64_t handle)
{
    QMutexLocker lock(&m_mutex);
    log(QStringLiteral("KPX_Logout %1").arg(handle));
    m_handles.remove(handle);
    m_order.removeAll(handle);
    m_listeners.remove(handle);
    m_syncTimes.remove(handle);
}

void FerolaSim::timeSync(int64_t handle, int64_t ms)
{
    QMutexLocker lock(&m_mutex);
    log(QStringLiteral("KPX_TimeSync %1").arg(handle));
    // The time is only kept for syncedTimeMs; no record or pass is stamped with it.
    if (m_handles.contains(handle))
        m_syncTimes.insert(handle, ms);
}

bool FerolaSim::deviceKey(int64_t handle, QString *key)
{
    QMutexLocker lock(&m_mutex);
    if (failing(QStringLiteral("KPX_GetDeviceKey"), handleText(handle)))
        return false;
    const Terminal *t = terminalOf(handle);
    logResult(QStringLiteral("KPX_GetDeviceKey"), handleText(handle), t ? 1 : 0);
    if (!t)
        return false;
    *key = t->key;
    return true;
}

// Listening belongs to the handle. Starting twice counts once, and stopping a handle that was not
// listening still succeeds; only an unknown handle or a set failure gives 0.
int FerolaSim::setListening(int64_t handle, bool on)
{
    QMutexLocker lock(&m_mutex);
    const QString function = on ? QStringLiteral("KPX_StartListen") : QStringLiteral("KPX_StopListen");
    if (failing(function, handleText(handle)))
        return 0;
    if (!m_handles.contains(handle))
        return logResult(function, handleText(handle), 0);
    if (on)
        m_listeners.insert(handle);
    else
        m_listeners.remove(handle);
    return logResult(function, handleText(handle), 1);
}

int FerolaSim::createPerson(int64_t handle, const KpxPersonInfo &person, KpxPersonInfo *answer)
{
    QMutexLocker lock(&m_mutex);
    const QString function = QStringLiteral("KPX_PersonCreate");
    // The log shows the name, since the person has no id yet.
    const QString args = QStringLiteral("%1 %2").arg(handleText(handle), utf8Field(person.name, 128));
    Terminal *t = callee(function, args, handle);
    if (!t)
        return 0;
    Person p;
    // An id in the caller's structure is not used; the new one comes from the counter and goes
    // back through answer.
    p.id = QString::number(m_nextId++);
    p.icNumber = utf8Field(person.icNumber, 128);
    p.name = utf8Field(person.name, 128);
    t->persons << p;
    if (answer) {
        // Cleared only after the fields were read, so person and answer may be the same structure.
        std::memset(answer, 0, sizeof *answer);
        putUtf8(answer->personId, 128, p.id);
    }
    return logResult(function, args, 1);
}

// Changes the IC number and the name only; faces, permission and pass periods stay as they are.
int FerolaSim::updatePerson(int64_t handle, const KpxPersonInfo &person)
{
    QMutexLocker lock(&m_mutex);
    const QString function = QStringLiteral("KPX_PersonUpdate");
    const QString id = utf8Field(person.personId, 128);
    const QString args = QStringLiteral("%1 %2").arg(handleText(handle), id);
    Person *p = calleePerson(function, args, handle, id);
    if (!p)
        return 0;
    p->icNumber = utf8Field(person.icNumber, 128);
    p->name = utf8Field(person.name, 128);
    return logResult(function, args, 1);
}

// Takes ids separated by commas, or KPX_SEARCH_ALL. The parts are compared as they stand, so a
// blank after a comma belongs to the id. Pass records of the persons are kept.
int FerolaSim::deletePersons(int64_t handle, const QString &ids)
{
    QMutexLocker lock(&m_mutex);
    const QString function = QStringLiteral("KPX_PersonDelete");
    const QString args = QStringLiteral("%1 %2").arg(handleText(handle), ids);
    Terminal *t = callee(function, args, handle);
    if (!t)
        return 0;
    const bool all = ids == QLatin1String(KPX_SEARCH_ALL);
    const QStringList list = ids.split(QLatin1Char(','));
    int removed = 0;
    // Runs backwards so that a removal does not shift entries still to be visited.
    for (int i = t->persons.size() - 1; i >= 0; --i) {
        if (all || list.contains(t->persons[i].id)) {
            // Copied before the person is removed, because the faces are matched by it afterwards.
            const QString id = t->persons[i].id;
            t->persons.removeAt(i);
            for (int f = t->faces.size() - 1; f >= 0; --f) {
                if (t->faces[f].personId == id)
                    t->faces.removeAt(f);
            }
            ++removed;
        }
    }
    // Deleting all succeeds on an empty terminal too; a list needs at least one hit, so two ids of
    // which one is known give 1.
    return logResult(function, args, all || removed > 0 ? 1 : 0);
}

int FerolaSim::queryPersons(int64_t handle, const QString &id, KpxPersonInfo *items, int *count)
{
    const QString function = QStringLiteral("KPX_PersonQuery");
    // Waits before m_mutex is taken, so a slow answer holds up only its own caller.
    delayAnswer(function);
    QMutexLocker lock(&m_mutex);
    const QString args = QStringLiteral("%1 %2").arg(handleText(handle), id);
    // The room is read before count is set to 0, so a call that fails leaves no stale number
    // behind.
    const int capacity = count ? *count : 0;
    if (count)
        *count = 0;
    Terminal *t = callee(function, args, handle, items && capacity > 0);
    if (!t)
        return 0;
    const bool all = id == QLatin1String(KPX_SEARCH_ALL);
    int filled = 0;
    for (const Person &p : qAsConst(t->persons)) {
        // The answer ends when the room is used up: three persons and room for two give the first
        // two and a count of 2.
        if (filled >= capacity)
            break;
        if (!all && p.id != id)
            continue;
        KpxPersonInfo &out = items[filled++];
        std::memset(&out, 0, sizeof out);
        putUtf8(out.personId, 128, p.id);
        putUtf8(out.icNumber, 128, p.icNumber);
        putUtf8(out.name, 128, p.name);
    }
    *count = filled;
    // Asking for one unknown id fails, while asking for all succeeds with no persons too.
    return logResult(function, args, all || filled > 0 ? 1 : 0);
}

int FerolaSim::createFace(int64_t handle, const KpxFaceData &face, KpxFaceData *answer)
{
    QMutexLocker lock(&m_mutex);
    const QString function = QStringLiteral("KPX_FaceCreate");
    const QString personId = utf8Field(face.personId, 128);
    const QString args = QStringLiteral("%1 %2 %3").arg(handleText(handle), personId, QString::number(face.jpegLength));
    Terminal *t = callee(function, args, handle);
    if (!t)
        return 0;
    // A face needs a person filed on this terminal and at least one byte of picture; the bytes are
    // not checked to be a JPEG.
    if (!personOf(t, personId) || !face.jpeg || face.jpegLength <= 0)
        return logResult(function, args, 0);
    Face f;
    f.personId = personId;
    f.faceId = QStringLiteral("face-%1").arg(m_nextId++);
    // This constructor copies the bytes, so the caller may free its buffer after the call.
    f.jpeg = QByteArray(reinterpret_cast<const char *>(face.jpeg), face.jpegLength);
    f.pictureRef = newPictureRef(*t);
    t->faces << f;
    // Only the ids go back. The picture reference made above is learnt through queryFaces.
    if (answer) {
        std::memset(answer, 0, sizeof *answer);
        putUtf8(answer->personId, 128, f.personId);
        putGbk(answer->faceId, 128, f.faceId);
    }
    return logResult(function, args, 1);
}

int FerolaSim::deleteFace(int64_t handle, const QString &faceId)
{
    QMutexLocker lock(&m_mutex);
    const QString function = QStringLiteral("KPX_FaceDelete");
    const QString args = QStringLiteral("%1 %2").arg(handleText(handle), faceId);
    Terminal *t = callee(function, args, handle);
    if (!t)
        return 0;
    for (int i = 0; i < t->faces.size(); ++i) {
        if (t->faces[i].faceId == faceId) {
            t->faces.removeAt(i);
            return logResult(function, args, 1);
        }
    }
    return logResult(function, args, 0);
}

// A person without faces, or an unknown one, is a success with count 0, unlike in queryPersons.
// KPX_SEARCH_ALL has no special meaning here.
int FerolaSim::queryFaces(int64_t handle, const QString &personId, KpxFaceInfo *items, int *count)
{
    const QString function = QStringLiteral("KPX_FaceQuery");
    delayAnswer(function);
    QMutexLocker lock(&m_mutex);
    const QString args = QStringLiteral("%1 %2").arg(handleText(handle), personId);
    const int capacity = count ? *count : 0;
    if (count)
        *count = 0;
    Terminal *t = callee(function, args, handle, items && capacity > 0);
    if (!t)
        return 0;
    int filled = 0;
    for (const Face &f : qAsConst(t->faces)) {
        if (filled >= capacity)
            break;
        if (f.personId != personId)
            continue;
        KpxFaceInfo &out = items[filled++];
        std::memset(&out, 0, sizeof out);
        putUtf8(out.personId, 128, f.personId);
        putGbk(out.faceId, 128, f.faceId);
        putUtf8(out.pictureRef, 1024, f.pictureRef);
    }
    *count = filled;
    return logResult(function, args, 1);
}

int FerolaSim::queryRecords(int64_t handle, const KPX_SEARCH &condition, KpxRecordInfo *items, int *count)
{
    QMutexLocker lock(&m_mutex);
    const QString function = QStringLiteral("KPX_RecordsQuery");
    const QString personId = utf8Field(condition.personId, 128);
    const QDate from = searchDate(condition.start);
    const QDate to = searchDate(condition.end);
    const QString args = QStringLiteral("%1 %2 %3 %4")
                             .arg(handleText(handle), personId, from.toString(Qt::ISODate), to.toString(Qt::ISODate));
    const int capacity = count ? *count : 0;
    if (count)
        *count = 0;
    // Both dates must be valid. A start after the end is no error but matches no record.
    Terminal *t = callee(function, args, handle, items && capacity > 0 && from.isValid() && to.isValid());
    if (!t)
        return 0;
    // Like the terminals, whole days: the times of day are the caller's to apply.
    const bool all = personId == QLatin1String(KPX_SEARCH_ALL);
    const bool strangers = personId == QLatin1String(KPX_SEARCH_STRANGERS);
    int filled = 0;
    // Records lie in the order they were filed, so when the room is short it is the earliest filed
    // matches that are returned.
    for (const PassRecord &r : qAsConst(t->records)) {
        if (filled >= capacity)
            break;
        // The day is taken in local time, and both the first and the last day of the search count.
        const QDate day = QDateTime::fromMSecsSinceEpoch(r.timeMs).date();
        if (day < from || day > to)
            continue;
        // A search for strangers goes by record type, as their ids differ; a search for all takes
        // every type; any other text must equal the person id.
        if (strangers ? r.type != KPX_RECORD_STRANGER : !all && r.personId != personId)
            continue;
        KpxRecordInfo &out = items[filled++];
        std::memset(&out, 0, sizeof out);
        putUtf8(out.pictureRef, 1024, r.pictureRef);
        putUtf8(out.personId, 128, r.personId);
        out.timeMs = r.timeMs;
        out.recordType = r.type;
    }
    *count = filled;
    return logResult(function, args, 1);
}

int FerolaSim::downloadPicture(int64_t handle, const QString &pictureRef, const QString &path)
{
    // Filled under the lock and written to disk after it, so a slow disk does not stop other
    // calls.
    QByteArray bytes;
    {
        QMutexLocker lock(&m_mutex);
        const QString function = QStringLiteral("KPX_DownloadPicture");
        const QString args = QStringLiteral("%1 %2 %3").arg(handleText(handle), pictureRef, path);
        if (failing(function, args))
            return 0;
        Terminal *t = terminalOf(handle);
        if (t && !pictureRef.isEmpty()) {
            for (const Face &f : qAsConst(t->faces)) {
                if (f.pictureRef == pictureRef)
                    bytes = f.jpeg;
            }
            // Looked through only when no face has the picture, newest record first, and left at
            // the first hit.
            for (int i = t->records.size() - 1; bytes.isEmpty() && i >= 0; --i) {
                if (t->records[i].pictureRef == pictureRef)
                    bytes = t->records[i].jpeg;
            }
        }
        if (bytes.isEmpty())
            return logResult(function, args, 0);
        log(QStringLiteral("%1 %2 -> 1").arg(function, args));
    }
    QFile file(path);
    // Success needs the file to open and write() to take every byte; an existing file is replaced.
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(bytes) == bytes.size() ? 1 : 0;
}

int FerolaSim::setPermission(int64_t handle, const KpxPermissionInfo &permission, bool create)
{
    QMutexLocker lock(&m_mutex);
    const QString function = create ? QStringLiteral("KPX_PersonCreatePermissions")
                                    : QStringLiteral("KPX_PersonDeletePermissions");
    const QString id = utf8Field(permission.personId, 128);
    const QString args = QStringLiteral("%1 %2").arg(handleText(handle), id);
    Person *p = calleePerson(function, args, handle, id);
    if (!p)
        return 0;
    // The structure is kept byte for byte and read back by mayPass. After a deletion the array is
    // empty, which mayPass takes as no end date.
    p->permission = create ? QByteArray(reinterpret_cast<const char *>(&permission), sizeof permission)
                           : QByteArray();
    return logResult(function, args, 1);
}

int FerolaSim::setPassTime(int64_t handle, const KpxPassTimeInfo &passTime)
{
    QMutexLocker lock(&m_mutex);
    const QString function = QStringLiteral("KPX_PersonCreatePassTime");
    const QString id = utf8Field(passTime.personId, 128);
    const QString args = QStringLiteral("%1 %2 %3").arg(handleText(handle), id, QString::number(passTime.periodCount));
    // A period count outside 1 to 3 is handed on as not ok, so it is logged as a failure and the
    // stored periods stay.
    Person *p = calleePerson(function, args, handle, id, passTime.periodCount >= 1 && passTime.periodCount <= 3);
    if (!p)
        return 0;
    p->passTime = QByteArray(reinterpret_cast<const char *>(&passTime), sizeof passTime);
    return logResult(function, args, 1);
}

// The caller gets a copy and can read it without the lock; later changes in the simulator do not
// show in it.
QList<Terminal> FerolaSim::terminals() const
{
    QMutexLocker lock(&m_mutex);
    return m_terminals;
}

// Replaces the whole installation. References that are already set stay, so a list taken from
// terminals() can be put back without changing its pictures' names.
void FerolaSim::setTerminals(const QList<Terminal> &terminals)
{
    QMutexLocker lock(&m_mutex);
    m_terminals = terminals;
    for (Terminal &t : m_terminals) {
        for (Face &f : t.faces) {
            if (f.pictureRef.isEmpty())
                f.pictureRef = newPictureRef(t);
        }
        for (PassRecord &r : t.records) {
            if (r.pictureRef.isEmpty())
                r.pictureRef = newPictureRef(t);
        }
    }
    // Handles hold indexes into the old list and could now lead to a different terminal, so
    // clients have to log in again. No disconnect is reported.
    m_handles.clear();
    m_order.clear();
    m_listeners.clear();
}

Terminal FerolaSim::terminal(const QString &address, int port) const
{
    QMutexLocker lock(&m_mutex);
    const int index = terminalAt(address, port);
    // An unknown terminal gives a default one, not an error.
    return index < 0 ? Terminal() : m_terminals[index];
}

// A given id is kept without a check for duplicates, and searches by id find the first person that
// has it. An empty result means there is no such terminal.
QString FerolaSim::addPerson(const QString &address, int port, const Person &person)
{
    QMutexLocker lock(&m_mutex);
    const int index = terminalAt(address, port);
    if (index < 0)
        return QString();
    Person p = person;
    if (p.id.isEmpty())
        p.id = QString::number(m_nextId++);
    m_terminals[index].persons << p;
    return p.id;
}

QString FerolaSim::addFace(const QString &address, int port, const Face &face)
{
    QMutexLocker lock(&m_mutex);
    const int index = terminalAt(address, port);
    if (index < 0)
        return QString();
    Terminal &t = m_terminals[index];
    Face f = face;
    if (f.faceId.isEmpty())
        f.faceId = QStringLiteral("face-%1").arg(m_nextId++);
    // Seeded by the face id, which was settled just above, so faces without a picture of their own
    // differ by id.
    if (f.jpeg.isEmpty())
        f.jpeg = picture(f.faceId);
    f.pictureRef = newPictureRef(t);
    t.faces << f;
    return f.faceId;
}

bool FerolaSim::addRecords(const QString &address, int port, const QList<PassRecord> &records)
{
    QMutexLocker lock(&m_mutex);
    const int index = terminalAt(address, port);
    if (index < 0)
        return false;
    Terminal &t = m_terminals[index];
    // Taken by value because picture and reference are filled in. Only the store changes: no event
    // is fired, and keepRecord drops the oldest records beyond its limit.
    for (PassRecord r : records) {
        if (r.jpeg.isEmpty())
            r.jpeg = picture(r.personId);
        r.pictureRef = newPictureRef(t);
        keepRecord(t, r);
    }
    return true;
}

void FerolaSim::setFailingPorts(const QList<int> &ports)
{
    QMutexLocker lock(&m_mutex);
    m_failingPorts = QSet<int>(ports.cbegin(), ports.cend());
}

void FerolaSim::setLoginDelayMs(int ms)
{
    QMutexLocker lock(&m_mutex);
    m_loginDelayMs = ms;
}

// Works for the functions that call delayAnswer, KPX_PersonQuery and KPX_FaceQuery. A time of 0 or
// less removes the delay, and the wake-up below lets a call already held go on at once.
void FerolaSim::setAnswerDelayMs(const QString &function, int ms)
{
    QMutexLocker lock(&m_delayMutex);
    if (ms > 0)
        m_answerDelays.insert(function, ms);
    else
        m_answerDelays.remove(function);
    m_delayChanged.wakeAll();
}

int FerolaSim::delayedCalls() const
{
    QMutexLocker lock(&m_delayMutex);
    return m_delayed;
}

// Call it without m_mutex. It uses m_delayMutex alone, so a delay can be lifted and the held calls
// counted while it waits.
void FerolaSim::delayAnswer(const QString &function)
{
    QMutexLocker lock(&m_delayMutex);
    const int ms = m_answerDelays.value(function);
    if (ms <= 0)
        return;
    QDeadlineTimer deadline(ms);
    ++m_delayed;
    // Tested again after each wake-up, since it may concern another function. A new positive delay
    // does not move the deadline of a call already waiting.
    while (m_answerDelays.value(function) > 0 && !deadline.hasExpired())
        m_delayChanged.wait(&m_delayMutex, deadline);
    --m_delayed;
}

void FerolaSim::setFailingFunctions(const QStringList &names)
{
    QMutexLocker lock(&m_mutex);
    // Replaces the earlier names; an empty list ends the failures. Names with an address and port
    // are understood only in callee.
    m_failingFunctions = QSet<QString>(names.cbegin(), names.cend());
}

bool FerolaSim::isListening() const
{
    QMutexLocker lock(&m_mutex);
    return m_listening;
}

QString FerolaSim::listenAddress() const
{
    QMutexLocker lock(&m_mutex);
    return m_address;
}

int FerolaSim::listenPort() const
{
    QMutexLocker lock(&m_mutex);
    return m_port;
}

QList<qint64> FerolaSim::openHandles() const
{
    QMutexLocker lock(&m_mutex);
    return m_order;
}

QList<qint64> FerolaSim::listeningHandles() const
{
    QMutexLocker lock(&m_mutex);
    QList<qint64> out;
    for (qint64 handle : m_order) {
        if (m_listeners.contains(handle))
            out << handle;
    }
    // In the order of the logins, not in the arbitrary order of the set.
    return out;
}

qint64 FerolaSim::syncedTimeMs(qint64 handle) const
{
    QMutexLocker lock(&m_mutex);
    return m_syncTimes.value(handle, 0);
}

QStringList FerolaSim::callLog() const
{
    QMutexLocker lock(&m_mutex);
    return m_log;
}

void FerolaSim::clearCallLog()
{
    QMutexLocker lock(&m_mutex);
    m_log.clear();
}

bool FerolaSim::disconnectTerminal(const QString &address, int port)
{
    QMutexLocker lock(&m_mutex);
    const int index = terminalAt(address, port);
    if (index < 0)
        return false;
    // Logins to this terminal now time out until reconnectTerminal is called.
    m_terminals[index].online = false;
    // Collected first, because m_order must not be changed while it is being walked.
    QList<qint64> dropped;
    for (qint64 handle : qAsConst(m_order)) {
        if (m_handles.value(handle, -1) == index)
            dropped << handle;
    }
    for (qint64 handle : qAsConst(dropped)) {
        m_handles.remove(handle);
        m_order.removeAll(handle);
        m_listeners.remove(handle);
    }
    // Without a thread the terminal is still disconnected; there is just nobody to report it.
    if (!m_callbacks)
        return true;
    for (qint64 handle : qAsConst(dropped)) {
        // One report per lost handle. It runs on the callback thread without m_mutex, so the
        // client may log in again from inside it.
        m_callbacks->post([this, handle] {
            KPX_DisConnectCallback callback = nullptr;
            void *user = nullptr;
            {
                // Read when the report runs, so a callback exchanged in the meantime is the one
                // called.
                QMutexLocker guard(&m_mutex);
                callback = m_disconnect;
                user = m_disconnectUser;
            }
            if (callback)
                callback(handle, user, 0);
        });
    }
    return true;
}

bool FerolaSim::reconnectTerminal(const QString &address, int port)
{
    QMutexLocker lock(&m_mutex);
    const int index = terminalAt(address, port);
    if (index < 0)
        return false;
    // Logins work again, but the dropped handles do not come back; the client needs a new one.
    m_terminals[index].online = true;
    return true;
}

bool FerolaSim::waitForCallbacks(int timeoutMs)
{
    QMutexLocker lock(&m_mutex);
    CallbackThread *callbacks = m_callbacks.get();
    // Released before waiting, because the queued reports need this lock to finish. Only
    // disconnect reports are waited for; events have waitForEvents.
    lock.unlock();
    return !callbacks || callbacks->waitIdle(timeoutMs);
}

bool FerolaSim::fireEvent(const QString &address, int port, PassEvent event)
{
    QMutexLocker lock(&m_mutex);
    if (!m_events || terminalAt(address, port) < 0)
        return false;
    if (event.timeMs == 0)
        event.timeMs = QDateTime::currentMSecsSinceEpoch();
    // True means queued, not delivered. Address and port are passed on instead of an index, since
    // the list of terminals may change before deliver runs.
    m_events->post([this, address, port, event] { deliver(address, port, event); });
    return true;
}

void FerolaSim::deliver(const QString &address, int port, const PassEvent &event)
{
    QList<qint64> handles;
    KPX_EventCallback callback = nullptr;
    void *user = nullptr;
    PassRecord record;
    // Drawn before m_mutex is taken, so drawing does not hold up other calls.
    record.jpeg = event.jpeg.isEmpty() ? picture(event.personId) : event.jpeg;
    {
        QMutexLocker lock(&m_mutex);
        const int index = terminalAt(address, port);
        // The terminal was removed while the event was queued; the event is dropped without a
        // record.
        if (index < 0)
            return;
        Terminal &t = m_terminals[index];
        record.personId = event.personId;
        record.timeMs = event.timeMs;
        record.type = recordType(event.type);
        record.pictureRef = newPictureRef(t);
        // Filed before the client hears of it, and also when nobody listens, so a record query or
        // download from within the callback finds it.
        keepRecord(t, record);
        for (qint64 handle : qAsConst(m_order)) {
            if (m_handles.value(handle, -1) == index && m_listeners.contains(handle))
                handles << handle;
        }
        callback = m_event;
        user = m_eventUser;
    }
    if (!callback)
        return;
    // Runs without the lock on a copy of the handles, so the callback may call back into the SDK.
    for (qint64 handle : qAsConst(handles)) {
        KpxEventInfo info;
        std::memset(&info, 0, sizeof info);
        putUtf8(info.personId, 128, record.personId);
        info.timeMs = record.timeMs;
        putBytes(info.eventType, 32, event.type.toLatin1());
        putUtf8(info.pictureRef, 1024, record.pictureRef);
        if (event.bytesInEvent) {
            // Points into the record of this call, so the bytes are valid only until the callback
            // returns. Without bytesInEvent the client gets the reference alone and downloads the
            // picture.
            info.pictureData = reinterpret_cast<const unsigned char *>(record.jpeg.constData());
            info.pictureLength = record.jpeg.size();
        }
        callback(handle, &info, user, 0);
        // Counts callbacks, not passes: one pass with two listening handles adds 2.
        ++m_delivered;
    }
}

bool FerolaSim::startEventStream(const QString &address, int port, int perSecond, int count,
                                 const PassEvent &templ, const QStringList &personIds)
{
    QMutexLocker lock(&m_mutex);
    if (!m_events || terminalAt(address, port) < 0 || perSecond <= 0 || count <= 0)
        return false;
    // Counted before the thread exists, so waitForEvents called right after this does not miss the
    // stream.
    ++m_streamsRunning;
    m_streams.emplace_back([this, address, port, perSecond, count, templ, personIds] {
        using Clock = std::chrono::steady_clock;
        const Clock::time_point start = Clock::now();
        const qint64 base = templ.timeMs ? templ.timeMs : QDateTime::currentMSecsSinceEpoch();
        for (int i = 0; i < count && !m_stopStreams; ++i) {
            // Each event is timed from the start, so a late one does not delay the rest: at 4 per
            // second event 3 is due after 750000 microseconds. The 64-bit product cannot overflow
            // as an int would.
            std::this_thread::sleep_until(start + std::chrono::microseconds(qint64(i) * 1000000 / perSecond));
            PassEvent event = templ;
            // One millisecond apart whatever the rate, so the events of a stream keep distinct,
            // rising times.
            event.timeMs = base + i;
            // The ids are used in turn: with three of them, event 4 takes the one at index 1.
            if (!personIds.isEmpty())
                event.personId = personIds[i % personIds.size()];
            if (!fireEvent(address, port, event))
                break;
        }
        --m_streamsRunning;
    });
    // Linux allows 15 characters in a thread name; this one has 14.
    pthread_setname_np(m_streams.back().native_handle(), "ferolasdk-strm");
    return true;
}

bool FerolaSim::waitForEvents(int timeoutMs)
{
    using Clock = std::chrono::steady_clock;
    const Clock::time_point deadline = Clock::now() + std::chrono::milliseconds(timeoutMs);
    // The streams must end first, as they could still add to the queue that is waited for below.
    while (m_streamsRunning > 0) {
        if (Clock::now() > deadline)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    QMutexLocker lock(&m_mutex);
    CallbackThread *events = m_events.get();
    lock.unlock();
    // Both waits share one limit: of 1000 ms, a stream that took 300 leaves 700 for the queue.
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
    return !events || events->waitIdle(int(qMax<qint64>(left, 0)));
}

void FerolaSim::reset()
{
    {
        // A call held in its delay must not hold up the threads' end.
        QMutexLocker delays(&m_delayMutex);
        m_answerDelays.clear();
        m_delayChanged.wakeAll();
    }
    // The threads must have stopped before the state they use is set back.
    uninit();
    QMutexLocker lock(&m_mutex);
    m_terminals = defaultTerminals();
    m_failingPorts.clear();
    m_failingFunctions.clear();
    m_loginDelayMs = 0;
    m_rates = FerolaRates::defaults();
    m_passTurn = 0;
    m_strangers = 0;
    // The counters start again, so the same calls after a reset get the same handles and ids.
    m_nextHandle = 1001;
    m_nextId = 1;
    m_delivered = 0;
    // Last, so the line written by uninit goes too.
    m_log.clear();
}
