/*
 * Holds the simulated devices together with their login state. The device list comes from built-in
 * defaults or from a JSON file that is checked completely before it replaces the current list.
 * Failure counts, locks and offline flags sit in lists parallel to the devices, and clients are
 * tied to a device by its index, so replacing the list also ends the sessions. Logins look a
 * device up by address and port and then check offline state, lock and password in that order.
 * Public methods lock one mutex and return copies.
 */
#include "SimInstallation.h"

#include <QFile>
#include <QHostAddress>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSet>

#include <algorithm>

namespace {

// Builds a built-in device with the shared test login. What isn't a parameter, such as protocol 1
// or webPort 8080, keeps its SimDevice default, and callers change it afterwards.
SimDevice makeDevice(const QString &name, SimDevice::Kind kind, const QString &address, int port,
                     const QString &serial, const QString &model, int channels, int alarmIn,
                     int alarmOut, bool ptz)
{
    SimDevice d;
    d.name = name;
    d.kind = kind;
    d.address = address;
    d.port = port;
    d.user = QStringLiteral("admin");
    d.password = QStringLiteral("admin123");
    d.serial = serial;
    d.model = model;
    d.channels = channels;
    d.alarmIn = alarmIn;
    d.alarmOut = alarmOut;
    d.ptz = ptz;
    d.webPage = kind == SimDevice::Encoder;
    return d;
}

// Stops at the first bad value with a message in *error, which must not be null. On failure *d may
// be half filled, so the caller has to discard it.
bool readDevice(const QJsonObject &o, SimDevice *d, QString *error)
{
    d->name = o.value(QStringLiteral("name")).toString();
    const QString kind = o.value(QStringLiteral("kind")).toString(QStringLiteral("encoder"));
    // The kind has to be known before the rest is read, since the defaults for channels and
    // webPage depend on it.
    if (!SimDevice::kindFromName(kind, &d->kind)) {
        *error = QStringLiteral("unknown kind \"%1\"").arg(kind);
        return false;
    }
    d->address = o.value(QStringLiteral("address")).toString();
    if (d->address.isEmpty()) {
        *error = QStringLiteral("device \"%1\" has no address").arg(d->name);
        return false;
    }
    // Simulated devices live on loopback only: nothing leaves the machine.
    if (!QHostAddress(d->address).isLoopback()) {
        *error = QStringLiteral("device \"%1\" has address %2 outside loopback").arg(d->name, d->address);
        return false;
    }
    d->port = o.value(QStringLiteral("port")).toInt(8000);
    d->user = o.value(QStringLiteral("user")).toString(QStringLiteral("admin"));
    d->password = o.value(QStringLiteral("password")).toString();
    d->serial = o.value(QStringLiteral("serial")).toString();
    d->model = o.value(QStringLiteral("model")).toString();
    d->protocol = o.value(QStringLiteral("protocol")).toInt(1);
    // An encoder that gives no count has one channel; the other kinds have none.
    d->channels = o.value(QStringLiteral("channels")).toInt(d->kind == SimDevice::Encoder ? 1 : 0);
    d->alarmIn = o.value(QStringLiteral("alarmIn")).toInt(0);
    d->alarmOut = o.value(QStringLiteral("alarmOut")).toInt(0);
    d->videoOut = o.value(QStringLiteral("videoOut")).toInt(0);
    d->ptz = o.value(QStringLiteral("ptz")).toBool(false);
    d->locked = o.value(QStringLiteral("locked")).toBool(false);
    d->reverseRegistration = o.value(QStringLiteral("reverseRegistration")).toBool(false);
    d->webPage = o.value(QStringLiteral("webPage")).toBool(d->kind == SimDevice::Encoder);
    d->webPort = o.value(QStringLiteral("webPort")).toInt(d->webPort);
    // Has to come before the PTZ links and record plans, which are read against this channel
    // count.
    if (d->channels < 0 || d->channels > 256) {
        *error = QStringLiteral("device \"%1\" has %2 channels").arg(d->name, QString::number(d->channels));
        return false;
    }
    // "ptzLinks": [{"channel": 1, "ptzChannel": 2}], channels counted from 1.
    for (const QJsonValue &lv : o.value(QStringLiteral("ptzLinks")).toArray()) {
        // A missing or non-numeric channel becomes 0, which the range check below refuses.
        const int wide = lv.toObject().value(QStringLiteral("channel")).toInt(0);
        const int ptz = lv.toObject().value(QStringLiteral("ptzChannel")).toInt(0);
        if (wide < 1 || wide > d->channels || ptz < 1 || ptz > d->channels) {
            *error = QStringLiteral("device \"%1\" links channel %2 to %3")
                         .arg(d->name, QString::number(wide), QString::number(ptz));
            return false;
        }
        // Stored counted from 0: channel 1 with ptzChannel 2 becomes 0 -> 1. A second link for the
        // same wide channel replaces the first.
        d->ptzLinks.insert(wide - 1, ptz - 1);
    }
    const QJsonArray libs = o.value(QStringLiteral("faceLibraries")).toArray();
    for (const QJsonValue &lv : libs) {
        const QJsonObject lo = lv.toObject();
        SimDevice::FaceLibrary lib;
        lib.id = lo.value(QStringLiteral("id")).toString();
        lib.name = lo.value(QStringLiteral("name")).toString();
        // A missing list reads as an empty array, so a library without persons is accepted.
        for (const QJsonValue &pv : lo.value(QStringLiteral("persons")).toArray()) {
            const QJsonObject po = pv.toObject();
            SimDevice::Person p;
            p.name = po.value(QStringLiteral("name")).toString();
            p.sex = po.value(QStringLiteral("sex")).toInt(0);
            p.age = po.value(QStringLiteral("age")).toInt(0);
            lib.persons.append(p);
        }
        d->faceLibraries.append(lib);
    }
    for (const QJsonValue &nv : o.value(QStringLiteral("nodes")).toArray()) {
        const QJsonObject no = nv.toObject();
        SimDevice::Node n;
        n.mac = no.value(QStringLiteral("mac")).toString();
        n.address = no.value(QStringLiteral("address")).toString();
        // A node with a missing or unreadable address is refused here too, because such an address
        // does not count as loopback.
        if (!QHostAddress(n.address).isLoopback()) {
            *error = QStringLiteral("node of \"%1\" has address %2 outside loopback").arg(d->name, n.address);
            return false;
        }
        n.port = no.value(QStringLiteral("port")).toInt(8000);
        n.webPort = no.value(QStringLiteral("webPort")).toInt(80);
        n.model = no.value(QStringLiteral("model")).toString();
        d->nodes.append(n);
    }
    // The record plans decide the final result, so a plan that can't be read refuses the whole
    // device.
    return RecordPlan::read(o.value(QStringLiteral("records")), d->channels, &d->recordPlans, error);
}

} // namespace

SimInstallation::SimInstallation()
{
    reset(defaultDevices());
    m_source = QStringLiteral("default");
}

// The built-in installation, used until a file is loaded. Each device needs its own address and
// port, because a login finds the first match. These devices don't pass through readDevice, so its
// loopback and channel checks have to be kept by hand when one is added.
QList<SimDevice> SimInstallation::defaultDevices()
{
    QList<SimDevice> list;
    SimDevice dome = makeDevice(QStringLiteral("Gate dome camera"), SimDevice::Encoder,
                                QStringLiteral("127.0.0.64"), 8000, QStringLiteral("SIM-ENC-0001"),
                                QStringLiteral("IPC-PTZ-4"), 4, 4, 2, true);
    // Configured through the configuration library rather than a web page.
    dome.webPage = false;
    // Its first channel is the wide view that steers the dome on channel 2.
    dome.ptzLinks.insert(0, 1);
    list << dome;
    SimDevice recorder = makeDevice(QStringLiteral("Hall recorder"), SimDevice::Encoder,
                                    QStringLiteral("127.0.0.65"), 8000,
                                    QStringLiteral("SIM-ENC-0002"), QStringLiteral("NVR-8"), 8, 8,
                                    4, false);
    recorder.recordPlans = RecordPlan::builtInRecorderPlans();
    list << recorder;

    SimDevice locked = makeDevice(QStringLiteral("Locked camera"), SimDevice::Encoder,
                                  QStringLiteral("127.0.0.66"), 8000,
                                  QStringLiteral("SIM-ENC-0003"), QStringLiteral("IPC-1"), 1, 1,
                                  0, false);
    // Only the starting state: reset copies it to m_locked, which logins check.
    locked.locked = true;
    list << locked;

    // Decoders tell what they are by their model: "NVD" first, and a master
    // ends with "-master"; the stand-alone one does not.
    SimDevice master = makeDevice(QStringLiteral("TV wall master"), SimDevice::Decoder,
                                  QStringLiteral("127.0.0.80"), 8000,
                                  QStringLiteral("SIM-NVD-0001"), QStringLiteral("NVD4410-master"), 0,
                                  0, 0, false);
    // Decoders are built with 0 channels; their size is given by the number of video outputs
    // instead.
    master.videoOut = 4;
    master.nodes << SimDevice::Node{QStringLiteral("00:1a:2b:3c:4d:01"),
                                    QStringLiteral("127.0.0.90"), 8000, 80,
                                    QStringLiteral("NVD-NODE")}
                 << SimDevice::Node{QStringLiteral("00:1a:2b:3c:4d:02"),
                                    QStringLiteral("127.0.0.91"), 8000, 80,
                                    QStringLiteral("NVD-NODE")};
    list << master;

    SimDevice single = makeDevice(QStringLiteral("Stand-alone decoder"), SimDevice::Decoder,
                                  QStringLiteral("127.0.0.81"), 8000,
                                  QStringLiteral("SIM-NVD-0002"), QStringLiteral("NVD5520"), 0,
                                  0, 0, false);
    single.videoOut = 1;
    list << single;

    SimDevice face = makeDevice(QStringLiteral("Face-match box"), SimDevice::FaceBox,
                                QStringLiteral("127.0.0.100"), 8000,
                                QStringLiteral("SIM-FACE-0001"), QStringLiteral("FACE-BOX-2"), 2,
                                2, 1, false);
    SimDevice::FaceLibrary staff{QStringLiteral("1"), QStringLiteral("Staff"), {}};
    staff.persons << SimDevice::Person{QStringLiteral("Anna Berg"), 2, 34}
                  << SimDevice::Person{QStringLiteral("Tom Keller"), 1, 41};
    SimDevice::FaceLibrary watch{QStringLiteral("2"), QStringLiteral("Watch list"), {}};
    watch.persons << SimDevice::Person{QStringLiteral("Unknown visitor"), 1, 30};
    face.faceLibraries << staff << watch;
    list << face;

    list << makeDevice(QStringLiteral("Sub-station"), SimDevice::SubStation,
                       QStringLiteral("127.0.0.120"), 9000, QStringLiteral("SIM-SUB-0001"),
                       QStringLiteral("SUBSTATION-16"), 16, 0, 0, false);

    // Cameras of the other makers a network search steps through.
    SimDevice lobby = makeDevice(QStringLiteral("Lobby camera"), SimDevice::Encoder,
                                 QStringLiteral("127.0.0.67"), 37777,
                                 QStringLiteral("SIM-ENC-0004"), QStringLiteral("IPC-B2"), 2, 1, 1,
                                 false);
    // The protocol is set after makeDevice, which leaves it at 1.
    lobby.protocol = 2;
    list << lobby;
    SimDevice yard = makeDevice(QStringLiteral("Yard camera"), SimDevice::Encoder,
                                QStringLiteral("127.0.0.68"), 8000,
                                QStringLiteral("SIM-ENC-0005"), QStringLiteral("IPC-F6"), 1, 1, 0,
                                false);
    yard.protocol = 6;
    yard.reverseRegistration = true;
    list << yard;
    return list;
}

// Setting the variable to "none" turns both face rates to 0; with another value or none at all the
// defaults of Rates apply. A file that names its own rates still overrides these.
SimInstallation::Rates SimInstallation::defaultRates()
{
    Rates rates;
    if (qEnvironmentVariable("TAVREX_STANDIN_RATES") == QLatin1String("none")) {
        rates.faceCaptureMs = 0;
        rates.faceMatchPercent = 0;
    }
    return rates;
}

// The outputs are written after the whole file has been accepted, so on failure the caller's
// values stay as they were and *error holds the reason. The rates pointer may be null, the others
// may not.
bool SimInstallation::parse(const QByteArray &json, QList<SimDevice> *devices, int *lockAfter,
                            int *autoAlarmMs, QString *error, Rates *rates)
{
    QJsonParseError pe;
    const QJsonDocument doc = QJsonDocument::fromJson(json, &pe);
    if (doc.isNull()) {
        *error = pe.errorString();
        return false;
    }
    if (!doc.isObject() || !doc.object().value(QStringLiteral("devices")).isArray()) {
        *error = QStringLiteral("no \"devices\" array");
        return false;
    }
    const QJsonObject root = doc.object();
    QList<SimDevice> list;
    QSet<QString> endpoints;
    for (const QJsonValue &v : root.value(QStringLiteral("devices")).toArray()) {
        SimDevice d;
        // One bad device refuses the whole file.
        if (!readDevice(v.toObject(), &d, error))
            return false;
        const QString endpoint = d.address + QLatin1Char(':') + QString::number(d.port);
        if (endpoints.contains(endpoint)) {
            *error = QStringLiteral("two devices at %1").arg(endpoint);
            return false;
        }
        endpoints.insert(endpoint);
        list.append(d);
    }
    *devices = list;
    *lockAfter = root.value(QStringLiteral("lockAfterFailures")).toInt(5);
    *autoAlarmMs = root.value(QStringLiteral("autoAlarmIntervalMs")).toInt(kDefaultAutoAlarmMs);
    if (rates) {
        const Rates defaults = defaultRates();
        // A negative interval becomes 0, and the percentage below is held within 0 .. 100, so 150
        // counts as 100.
        rates->faceCaptureMs = qMax(0, root.value(QStringLiteral("faceCaptureIntervalMs")).toInt(defaults.faceCaptureMs));
        rates->faceMatchPercent =
            qBound(0, root.value(QStringLiteral("faceMatchPercent")).toInt(defaults.faceMatchPercent), 100);
    }
    return true;
}

// Reads and parses into local variables before taking the lock, so other threads aren't held up by
// the file. If that fails, the current devices and settings stay in use and just the error text
// changes.
bool SimInstallation::loadFile(const QString &path, QString *error)
{
    QFile file(path);
    QString why;
    QList<SimDevice> list;
    int lockAfter = 5;
    int autoAlarmMs = kDefaultAutoAlarmMs;
    Rates rates = defaultRates();
    bool ok = false;
    if (!file.open(QIODevice::ReadOnly))
        why = file.errorString();
    else
        ok = parse(file.readAll(), &list, &lockAfter, &autoAlarmMs, &why, &rates);

    QMutexLocker lock(&m_mutex);
    if (!ok) {
        // Kept for loadError as well, so the reason can be asked for later even when the caller
        // passed no error pointer.
        m_error = QStringLiteral("%1: %2").arg(path, why);
        if (error)
            *error = m_error;
        return false;
    }
    // reset locks the same mutex itself, so the lock is given up around the call and taken again
    // for the settings.
    lock.unlock();
    reset(list);
    lock.relock();
    m_lockAfter = lockAfter;
    m_autoAlarmMs = autoAlarmMs;
    m_rates = rates;
    m_source = path;
    // A successful load removes the message of an earlier failed one.
    m_error.clear();
    return true;
}

// Replaces the devices and rebuilds the state lists at the same length, since entry i of each
// belongs to device i. Lock interval, alarm interval and rates are not touched.
void SimInstallation::reset(const QList<SimDevice> &devices)
{
    QMutexLocker lock(&m_mutex);
    m_devices = devices;
    m_failures = QVector<int>(devices.size(), 0);
    m_locked.clear();
    for (const SimDevice &d : devices)
        m_locked.append(d.locked);
    m_offline = QVector<bool>(devices.size(), false);
    // Sessions and last devices hold indexes into the old list, which could now mean another
    // device or lie outside the list.
    m_loggedIn.clear();
    m_lastIndex.clear();
}

QString SimInstallation::source() const
{
    QMutexLocker lock(&m_mutex);
    return m_source;
}

QString SimInstallation::loadError() const
{
    QMutexLocker lock(&m_mutex);
    return m_error;
}

int SimInstallation::autoAlarmIntervalMs() const
{
    QMutexLocker lock(&m_mutex);
    return m_autoAlarmMs;
}

SimInstallation::Rates SimInstallation::rates() const
{
    QMutexLocker lock(&m_mutex);
    return m_rates;
}

// Takes no lock: the caller must already hold m_mutex and keep it for as long as it uses the
// index. The address is compared as text, so it has to be written as in the device list.
int SimInstallation::indexOf(const QString &address, int port) const
{
    for (int i = 0; i < m_devices.size(); ++i) {
        if (m_devices[i].address == address && m_devices[i].port == port)
            return i;
    }
    return -1;
}

// Returns 0 on success, -9997 when no device answers at the endpoint or it is offline, -9996 when
// it is locked and -9998 for a wrong user or password. On success *device receives a copy if the
// pointer is given.
int SimInstallation::login(const QString &address, int port, const QByteArray &user,
                           const QByteArray &password, const QString &clientId, SimDevice *device)
{
    QMutexLocker lock(&m_mutex);
    // The earlier session goes first, so a client whose new login fails is left logged out.
    m_loggedIn.remove(clientId);
    const int i = indexOf(address, port);
    if (i < 0 || m_offline[i])
        return -9997;
    // Noted before the lock and password checks, so lastIndexOf also names a device that refused
    // the client.
    m_lastIndex[clientId] = i;
    if (m_locked[i])
        return -9996;
    const SimDevice &d = m_devices[i];
    // With a limit of 5, the fifth wrong attempt still returns -9998 but locks the device, and the
    // sixth returns -9996. With a limit of 0 or less, failures are not even counted.
    if (user != d.user.toUtf8() || password != d.password.toUtf8()) {
        // The attempt that reaches the limit is still a wrong password; the
        // device refuses every later one, right or wrong, as locked.
        if (m_lockAfter > 0 && ++m_failures[i] >= m_lockAfter)
            m_locked[i] = true;
        return -9998;
    }
    // A good login starts the count again, so the limit applies to failures in a row, from
    // whichever clients they come.
    m_failures[i] = 0;
    m_loggedIn.insert(clientId, i);
    if (device)
        *device = d;
    return 0;
}

// Logs the client in without checking password, lock or offline state, and adds a device if the
// endpoint is unknown. For a known device the given user, password and decoder flag are ignored,
// and a lock or offline flag stays set.
void SimInstallation::forceLogin(const QString &address, int port, const QByteArray &user,
                                  const QByteArray &password, bool decoder,
                                  const QString &clientId, SimDevice *device)
{
    QMutexLocker lock(&m_mutex);
    int i = indexOf(address, port);
    if (i < 0) {
        // The serial number counts on from the list: with the nine built-in devices the first one
        // added is SIM-SCRIPTED-10.
        SimDevice d = makeDevice(QStringLiteral("Scripted device"),
                                 decoder ? SimDevice::Decoder : SimDevice::Encoder, address, port,
                                 QStringLiteral("SIM-SCRIPTED-%1").arg(m_devices.size() + 1),
                                 decoder ? QStringLiteral("NVD-SCRIPTED") : QStringLiteral("IPC-SCRIPTED"),
                                 decoder ? 0 : 1, 0, 0, false);
        // Stores the credentials used now, so that an ordinary login with the same ones succeeds
        // later.
        d.user = QString::fromUtf8(user);
        d.password = QString::fromUtf8(password);
        if (decoder)
            d.videoOut = 1;
        m_devices.append(d);
        // The three state lists must grow along with m_devices; a missing entry would make the
        // next access by this index run past the end.
        m_failures.append(0);
        m_locked.append(false);
        m_offline.append(false);
        i = m_devices.size() - 1;
    }
    m_failures[i] = 0;
    m_lastIndex[clientId] = i;
    m_loggedIn.insert(clientId, i);
    if (device)
        *device = m_devices[i];
}

void SimInstallation::logout(const QString &clientId)
{
    QMutexLocker lock(&m_mutex);
    // The last device stays known, so lastIndexOf still answers after a logout.
    m_loggedIn.remove(clientId);
}

bool SimInstallation::loggedIn(const QString &clientId, SimDevice *device, int *index) const
{
    QMutexLocker lock(&m_mutex);
    const auto it = m_loggedIn.constFind(clientId);
    if (it == m_loggedIn.constEnd())
        return false;
    // The stored index is valid here: the device list only grows between resets, and a reset
    // clears the sessions.
    if (device)
        *device = m_devices[it.value()];
    if (index)
        *index = it.value();
    return true;
}

QStringList SimInstallation::loggedInIds() const
{
    QMutexLocker lock(&m_mutex);
    QStringList ids = m_loggedIn.keys();
    // Sorted so that the result doesn't depend on the order the container keeps its keys in.
    std::sort(ids.begin(), ids.end());
    return ids;
}

QStringList SimInstallation::loggedInAs(int index) const
{
    QMutexLocker lock(&m_mutex);
    QStringList ids;
    for (auto it = m_loggedIn.constBegin(); it != m_loggedIn.constEnd(); ++it) {
        // Several clients can be logged in to one device at the same time, so the search goes
        // through all sessions.
        if (it.value() == index)
            ids << it.key();
    }
    std::sort(ids.begin(), ids.end());
    return ids;
}

int SimInstallation::lastIndexOf(const QString &clientId) const
{
    QMutexLocker lock(&m_mutex);
    // -1 means the client has not reached a device since the last reset. Attempts at an unknown or
    // offline endpoint leave the earlier value.
    return m_lastIndex.value(clientId, -1);
}

int SimInstallation::count() const
{
    QMutexLocker lock(&m_mutex);
    return m_devices.size();
}

SimDevice SimInstallation::device(int index) const
{
    QMutexLocker lock(&m_mutex);
    // An index outside the list gives a default SimDevice with an empty name and address, not an
    // error.
    return index >= 0 && index < m_devices.size() ? m_devices[index] : SimDevice();
}

QList<SimDevice> SimInstallation::devices() const
{
    QMutexLocker lock(&m_mutex);
    return m_devices;
}

bool SimInstallation::isLocked(int index) const
{
    QMutexLocker lock(&m_mutex);
    // Gives the current lock, which can differ from the locked flag in the device's own record
    // after failed logins or setLocked.
    return index >= 0 && index < m_locked.size() && m_locked[index];
}

int SimInstallation::failedLogins(int index) const
{
    QMutexLocker lock(&m_mutex);
    // Reads 0 for an index outside the list, the same as for a device without failures.
    return index >= 0 && index < m_failures.size() ? m_failures[index] : 0;
}

// Sets or lifts a lock by endpoint; an unknown endpoint is ignored. Clients already logged in keep
// their sessions, since the lock is checked at login.
void SimInstallation::setLocked(const QString &address, int port, bool locked)
{
    QMutexLocker lock(&m_mutex);
    const int i = indexOf(address, port);
    if (i < 0)
        return;
    m_locked[i] = locked;
    // Cleared so that an unlocked device allows the full number of attempts again. Otherwise the
    // next wrong password would lock it at once.
    m_failures[i] = 0;
}

// Returns the clients that lost their session by this call. Coming back online returns an empty
// list and restores no session, so those clients have to log in again.
QStringList SimInstallation::setOffline(int index, bool offline)
{
    QMutexLocker lock(&m_mutex);
    QStringList dropped;
    if (index < 0 || index >= m_offline.size())
        return dropped;
    m_offline[index] = offline;
    if (offline) {
        for (auto it = m_loggedIn.begin(); it != m_loggedIn.end();) {
            if (it.value() == index) {
                dropped << it.key();
                // erase returns the next entry, so the iterator moves on by itself only when
                // nothing was removed.
                it = m_loggedIn.erase(it);
            } else {
                ++it;
            }
        }
    }
    return dropped;
}
