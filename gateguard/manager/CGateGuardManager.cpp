/*
 * Holds the logins to the gate terminals and puts device-id based calls in front of the
 * handle-based KPX functions. Login stores a GateDevInfo per device id in m_devices, guarded by
 * m_lock; later calls copy that entry through loggedIn and use its handle with the lock released.
 * Device records with the same address and account share a handle, which Logout ends with its last
 * holder. Events arrive on the SDK's thread, where HandleEvent gathers picture, person and face,
 * and are then queued to deliverAlarm on the manager's thread. Init must succeed before events can
 * arrive.
 */
#include "CGateGuardManager.h"

#include "DeviceDBInfo.h"
#include "FerolaSDK.h"
#include "GateGuardLog.h"
#include "GateTerminals.h"
#include "GlobalDataCenter.h"
#include "OutsidePicture.h"
#include "ServiceLifetime.h"

#include <QAtomicPointer>
#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDateTime>
#include <QDebug>
#include <QFile>
#include <QImage>
#include <QMetaMethod>
#include <QMutex>
#include <QRandomGenerator>
#include <QTextCodec>
#include <QThread>

#include <cstring>
#include <vector>

namespace {

// Written under s_createMutex, read without it. The SDK callbacks read the pointer directly, so
// they neither create a manager nor wait for the mutex.
QAtomicPointer<CGateGuardManager> s_instance;
QMutex s_createMutex;

// Logins are shared only between records with the same password; what is
// kept to compare them cannot be read back, not even with a table of digests.
QByteArray passwordDigest(const QString &password)
{
    // Drawn once per run, so digests can be compared within the process but mean nothing after a
    // restart. Four 32-bit values fill the 16 bytes.
    static const QByteArray salt = [] {
        QByteArray bytes(16, '\0');
        QRandomGenerator::system()->fillRange(reinterpret_cast<quint32 *>(bytes.data()), 4);
        return bytes;
    }();
    QByteArray text = password.toUtf8();
    const QByteArray digest = QCryptographicHash::hash(salt + text, QCryptographicHash::Sha256);
    text.fill('\0');
    return digest;
}

QByteArray local8Bit(const QString &text)
{
    return QTextCodec::codecForLocale()->fromUnicode(text);
}

// Copies up to the first NUL and at most size bytes, so a field without a terminator is not read
// past its end.
QByteArray field(const char *text, int size)
{
    return QByteArray(text, int(qstrnlen(text, uint(size))));
}

QString fromGbk(const char *text, int size)
{
    QTextCodec *gbk = QTextCodec::codecForName("GBK");
    // Latin-1 is the fallback when Qt has no GBK codec: ASCII characters still come out right,
    // others do not.
    return gbk ? gbk->toUnicode(field(text, size)) : QString::fromLatin1(field(text, size));
}

// Cut at a character boundary, NUL-terminated.
void putField(char *out, int size, const QByteArray &bytes)
{
    // bytes[n] is the first byte left out; while it is a UTF-8 continuation byte, the cut moves
    // back. With size 4, "ab中" has 5 bytes and n starts at 3, inside the last character; n drops
    // to 2 and "ab" is stored. Text that fits is not shortened.
    int n = qMin(bytes.size(), size - 1);
    while (n > 0 && n < bytes.size() && (uchar(bytes[n]) & 0xC0) == 0x80)
        --n;
    std::memset(out, 0, size_t(size));
    std::memcpy(out, bytes.constData(), size_t(n));
}

// The SDK's texts are used as C strings: each field ends at its last byte
// whatever the SDK left there.
template <size_t N>
void terminate(char (&text)[N])
{
    text[N - 1] = '\0';
}

void terminate(KpxPersonInfo &p)
{
    terminate(p.personId);
    terminate(p.icNumber);
    terminate(p.name);
}

void terminate(KpxFaceInfo &f)
{
    terminate(f.personId);
    terminate(f.faceId);
    terminate(f.pictureRef);
}

void terminate(KpxRecordInfo &r)
{
    terminate(r.pictureRef);
    terminate(r.personId);
}

QString storeRoot()
{
    QString root;
    // Without settings the root stays empty and is passed to m_pictures like that.
    if (GlobalDataCenter *settings = GlobalDataCenter::instance())
        settings->getStorePath(root);
    return root;
}

} // namespace

// Returns null once ServiceLifetime is closed and the manager is gone, so callers have to test the
// result. The first check avoids the mutex on the usual path; the second, under the mutex, keeps
// two threads from building a manager each.
CGateGuardManager *CGateGuardManager::instance()
{
    if (CGateGuardManager *manager = s_instance.loadAcquire())
        return manager;
    // The login thread may be the first to ask.
    QMutexLocker locker(&s_createMutex);
    if (!s_instance.loadAcquire() && !ServiceLifetime::isClosed())
        s_instance.storeRelease(new CGateGuardManager);
    return s_instance.loadAcquire();
}

void CGateGuardManager::release()
{
    QMutexLocker locker(&s_createMutex);
    // The pointer is cleared before the object is deleted, so callbacks that start now find null.
    // They must not call instance(): it would wait for this mutex while the destructor waits for
    // them.
    delete s_instance.fetchAndStoreOrdered(nullptr);
}

CGateGuardManager::CGateGuardManager()
    : m_pictures(storeRoot())
{
    // Queued connections look up argument types by name, so both forms have to be registered
    // before an event is passed between threads.
    qRegisterMetaType<GateGuardAlarm>("GateGuardAlarm");
    qRegisterMetaType<GateGuardAlarm *>("GateGuardAlarm*");
    // Pass events are handed to the pages on the GUI thread.
    if (QCoreApplication *app = QCoreApplication::instance())
        moveToThread(app->thread());
    connect(this, &CGateGuardManager::signalDeviceOffline, GateTerminals::instance(),
            &GateTerminals::signalDeviceOffline);
    GateTerminals::registerService(this);
    QString ip;
    int port = 0;
    if (GlobalDataCenter *settings = GlobalDataCenter::instance())
        settings->getGateListenAddress(ip, port);
    // With no address or port saved the manager exists without listening; Init can still be called
    // later.
    if (!ip.isEmpty() && port > 0)
        Init(ip, port);
}

// The logins end while the SDK is still running, and the callbacks are taken back before it is
// shut down.
CGateGuardManager::~CGateGuardManager()
{
    GateTerminals::unregisterService(this);
    dropAllLogins();
    KPX_SetDisConnectCallback(nullptr, nullptr, 0);
    KPX_SetEventCallback(nullptr, nullptr, 0);
    // Waits for callbacks that may still be running.
    KPX_UnInit();
}

// Ends a shared login once: if devices 3 and 7 both hold handle 42, the list of ended handles
// keeps the second entry from logging it out again.
void CGateGuardManager::dropAllLogins()
{
    QWriteLocker lock(&m_lock);
    QList<int64_t> ended;
    for (const GateDevInfo &dev : qAsConst(m_devices)) {
        if (dev.handle > 0 && !ended.contains(dev.handle)) {
            KPX_Logout(dev.handle);
            ended << dev.handle;
        }
    }
    m_devices.clear();
}

bool CGateGuardManager::isInitialised() const
{
    return listenPort() > 0;
}

int CGateGuardManager::listenPort() const
{
    QReadLocker lock(&m_lock);
    return m_listenPort;
}

// Starts listening, or moves to another address. A request equal to the saved one changes nothing
// and returns true; a different one first ends the logins and shuts the SDK down. It returns false
// when no port could be bound, and the manager is then not listening.
bool CGateGuardManager::Init(const QString &listenIp, int listenPort)
{
    GlobalDataCenter *settings = GlobalDataCenter::instance();
    if (isInitialised()) {
        QString savedIp;
        int savedPort = 0;
        if (settings)
            settings->getGateListenAddress(savedIp, savedPort);
        if (savedIp == listenIp && savedPort == listenPort)
            return true;

        // The ids are copied before dropAllLogins empties the map; without them there would be
        // nobody to report offline below.
        QList<int> dropped;
        {
            QReadLocker lock(&m_lock);
            dropped = m_devices.keys();
        }
        dropAllLogins();
        KPX_UnInit();
        {
            // Not listening any more, whatever the next tries give: a failed
            // move must not leave the old address taken for a live one.
            QWriteLocker lock(&m_lock);
            m_listenPort = 0;
        }
        // The map is empty first: a receiver connected directly logs the
        // device out while it is told, and its login is over already.
        for (int id : qAsConst(dropped))
            emit signalDeviceOffline(id);
    }

    const QByteArray address = local8Bit(listenIp);
    int bound = 0;
    // Tries ports upwards from the requested one. If 9000 is refused, the next try is 9001, and a
    // success there makes bound 9001.
    for (int i = 0; i < kListenPortTries && !bound; ++i) {
        if (KPX_Init(address.constData(), listenPort + i) != 0)
            bound = listenPort + i;
    }
    if (!bound)
        return false;
    KPX_SetDisConnectCallback(&CGateGuardManager::onDisconnect, nullptr, 0);
    KPX_SetEventCallback(&CGateGuardManager::onEvent, nullptr, 0);
    qCDebug(lcGateGuard) << "KPX_Init" << listenIp << "listening on port" << bound;
    // The requested port, not the one bound: the next Init compares with it.
    if (settings)
        settings->setGateListenAddress(listenIp, listenPort);
    QWriteLocker lock(&m_lock);
    // Set last, after the callbacks are in place, because a port above 0 is what isInitialised
    // reports as ready.
    m_listenPort = bound;
    return true;
}

// Returns 0 on success and -1 on failure. An existing login with the same address, user and
// password digest is reused, which also covers a device logging in again unchanged. The lock is
// not held during KPX_Login, which may take up to kLoginWaitMs and would otherwise block the
// lookups of other threads.
int CGateGuardManager::Login(const DeviceDBInfo &device)
{
    const QByteArray digest = passwordDigest(device.passwd);
    GateDevInfo shared;
    {
        QReadLocker lock(&m_lock);
        for (const GateDevInfo &dev : qAsConst(m_devices)) {
            if (dev.ip == device.ip && dev.port == device.port && dev.user == device.user
                && dev.passwordDigest == digest && dev.handle > 0) {
                shared = dev;
                break;
            }
        }
    }
    if (shared.handle > 0) {
        // The entry is a copy that differs in its id alone; both records now hold the same handle.
        shared.deviceId = device.deviceId;
        QWriteLocker lock(&m_lock);
        m_devices.insert(device.deviceId, shared);
        return 0;
    }
    // Logged in anew with another account: its old login is given up first.
    Logout(device.deviceId);

    const QByteArray ip = local8Bit(device.ip);
    const QByteArray user = local8Bit(device.user);
    QByteArray password = local8Bit(device.passwd);
    int error = 0;
    const int64_t handle = KPX_Login(ip.constData(), device.port, user.constData(),
                                     password.constData(), &error, 0, kLoginWaitMs);
    // Overwrites this copy of the password as soon as the login call has returned.
    password.fill('\0');
    qCDebug(lcGateGuard) << "KPX_Login" << device.ip << device.port << ",ret =" << handle << "error =" << error;
    if (handle <= 0)
        return -1;

    // The time goes out in milliseconds but with whole seconds: second 1700000000 becomes
    // 1700000000000.
    KPX_TimeSync(handle, QDateTime::currentSecsSinceEpoch() * 1000);
    char key[128];
    // Zeroed first, so a call that writes nothing leaves an empty key.
    std::memset(key, 0, sizeof key);
    KPX_GetDeviceKey(handle, key, int(sizeof key));

    GateDevInfo dev;
    dev.deviceId = device.deviceId;
    dev.handle = handle;
    dev.ip = device.ip;
    dev.port = device.port;
    dev.key = fromGbk(key, int(sizeof key));
    dev.user = device.user;
    dev.passwordDigest = digest;
    QWriteLocker lock(&m_lock);
    m_devices.insert(device.deviceId, dev);
    return 0;
}

// Removes the entry under the lock and calls KPX_Logout after it is released. An unknown id counts
// as logged out and gives true.
bool CGateGuardManager::Logout(int deviceId)
{
    int64_t handle = 0;
    {
        QWriteLocker lock(&m_lock);
        const auto it = m_devices.find(deviceId);
        if (it == m_devices.end())
            return true;
        handle = it->handle;
        m_devices.erase(it);
        // Two device records of one terminal share its login, and the add
        // dialogs' connection test may share a stored device's: the login
        // ends with its last holder.
        for (const GateDevInfo &dev : qAsConst(m_devices)) {
            if (dev.handle == handle)
                return true;
        }
    }
    if (handle > 0)
        KPX_Logout(handle);
    return true;
}

// Returns a copy, so the caller can use it after the lock is gone. An unknown id gives a default
// GateDevInfo, which loggedIn tells apart by its handle.
GateDevInfo CGateGuardManager::GetDevbyID(int deviceId) const
{
    QReadLocker lock(&m_lock);
    const auto it = m_devices.constFind(deviceId);
    if (it == m_devices.constEnd()) {
        qCDebug(lcGateGuard) << "CGateGuardManager::GetDevbyID" << deviceId << "not exist";
        return GateDevInfo();
    }
    return it.value();
}

// For a shared login this is the first holder in map order; holdersOf gives the whole list.
GateDevInfo CGateGuardManager::GetDevbyHandle(int64_t handle) const
{
    QReadLocker lock(&m_lock);
    for (const GateDevInfo &dev : qAsConst(m_devices)) {
        if (dev.handle == handle)
            return dev;
    }
    return GateDevInfo();
}

// Returns a list of its own, so the caller can emit signals with the lock released; a receiver
// that calls Logout needs the write lock.
QList<int> CGateGuardManager::holdersOf(int64_t handle) const
{
    QList<int> ids;
    QReadLocker lock(&m_lock);
    for (auto it = m_devices.cbegin(); it != m_devices.cend(); ++it) {
        if (it->handle == handle)
            ids << it.key();
    }
    return ids;
}

QString CGateGuardManager::GetDevKeybyID(int deviceId) const
{
    QReadLocker lock(&m_lock);
    return m_devices.value(deviceId).key;
}

// Common first step of the device calls. dev must not be null; it is overwritten even when the
// answer is false.
bool CGateGuardManager::loggedIn(int deviceId, GateDevInfo *dev) const
{
    *dev = GetDevbyID(deviceId);
    return dev->handle > 0;
}

// A device without a login is skipped and still gives true; StopListen does the same.
bool CGateGuardManager::StartListen(int deviceId)
{
    GateDevInfo dev;
    if (loggedIn(deviceId, &dev))
        KPX_StartListen(dev.handle);
    return true;
}

bool CGateGuardManager::StopListen(int deviceId)
{
    GateDevInfo dev;
    if (loggedIn(deviceId, &dev))
        KPX_StopListen(dev.handle);
    return true;
}

// person is both input and output: the id the terminal answers with is written back into it, so
// that faces and permissions can then be attached to that person.
bool CGateGuardManager::CreatePerson(int deviceId, KpxPersonInfo *person)
{
    GateDevInfo dev;
    if (!person || !loggedIn(deviceId, &dev))
        return false;
    KpxPersonInfo answer;
    std::memset(&answer, 0, sizeof answer);
    if (!KPX_PersonCreate(dev.handle, person, &answer))
        return false;
    putField(person->personId, int(sizeof person->personId), field(answer.personId, int(sizeof answer.personId)));
    return true;
}

bool CGateGuardManager::UpdatePerson(int deviceId, const KpxPersonInfo *person)
{
    GateDevInfo dev;
    return person && loggedIn(deviceId, &dev) && KPX_PersonUpdate(dev.handle, person) != 0;
}

bool CGateGuardManager::DeletePerson(int deviceId, const char *personId)
{
    GateDevInfo dev;
    return personId && loggedIn(deviceId, &dev) && KPX_PersonDelete(dev.handle, personId) != 0;
}

bool CGateGuardManager::DeletePersons(int deviceId, const QStringList &personIds)
{
    GateDevInfo dev;
    if (personIds.isEmpty() || !loggedIn(deviceId, &dev))
        return false;
    // The ids go out in one call, joined by commas, such as "12,15,18". An empty list is refused
    // above, so an empty id text is not sent.
    const QByteArray ids = local8Bit(personIds.join(QLatin1Char(',')));
    return KPX_PersonDelete(dev.handle, ids.constData()) != 0;
}

// Buffer and count are cleared before the arguments are checked, so a caller that ignores the
// result still sees zero persons.
bool CGateGuardManager::QueryAllPersons(int deviceId, KpxPersonInfo *items, int capacity, int *count)
{
    if (items && capacity > 0)
        std::memset(items, 0, sizeof(KpxPersonInfo) * size_t(capacity));
    if (count)
        *count = 0;
    GateDevInfo dev;
    if (!items || capacity <= 0 || !count || !loggedIn(deviceId, &dev))
        return false;
    // n goes in as the capacity and comes back as the number found. It is then bounded to the
    // buffer: with a capacity of 6000, an answer of 6100 counts as 6000 and -1 as 0.
    int n = capacity;
    if (!KPX_PersonQuery(dev.handle, KPX_SEARCH_ALL, items, &n))
        return false;
    *count = qBound(0, n, capacity);
    for (int i = 0; i < *count; ++i)
        terminate(items[i]);
    return true;
}

bool CGateGuardManager::QueryPerson(int deviceId, const char *personId, KpxPersonInfo *item)
{
    GateDevInfo dev;
    if (!personId || !item || !loggedIn(deviceId, &dev))
        return false;
    std::memset(item, 0, sizeof *item);
    int n = 1;
    // A successful call that found nobody is treated as a failure, so true means that item holds a
    // person.
    if (!KPX_PersonQuery(dev.handle, personId, item, &n) || n < 1)
        return false;
    terminate(*item);
    return true;
}

bool CGateGuardManager::CreateFace(int deviceId, const char *personId, const QByteArray &jpeg, QString *faceId)
{
    if (faceId)
        faceId->clear();
    GateDevInfo dev;
    if (!personId || !loggedIn(deviceId, &dev))
        return false;
    // A JPEG begins with the bytes FF D8 FF. Empty data fails this test too, so nothing is sent
    // for it.
    if (jpeg.size() > kMaxFaceBytes || !jpeg.startsWith("\xFF\xD8\xFF")) {
        qCWarning(lcGateGuard) << "face picture refused: not a JPEG of at most" << kMaxFaceBytes << "bytes";
        return false;
    }
    KpxFaceData face;
    std::memset(&face, 0, sizeof face);
    putField(face.personId, int(sizeof face.personId), field(personId, int(sizeof face.personId)));
    // Points into the caller's array without copying, so jpeg must stay alive and unchanged until
    // KPX_FaceCreate has returned.
    face.jpeg = reinterpret_cast<const unsigned char *>(jpeg.constData());
    face.jpegLength = jpeg.size();
    KpxFaceData answer;
    std::memset(&answer, 0, sizeof answer);
    if (KPX_FaceCreate(dev.handle, &face, &answer) == 0)
        return false;
    if (faceId)
        *faceId = fromGbk(answer.faceId, int(sizeof answer.faceId));
    return true;
}

bool CGateGuardManager::DeleteFace(int deviceId, const char *faceId)
{
    GateDevInfo dev;
    return faceId && loggedIn(deviceId, &dev) && KPX_FaceDelete(dev.handle, faceId) != 0;
}

// Follows the same contract as QueryAllPersons: outputs cleared first, then the count bounded to
// the capacity.
bool CGateGuardManager::QueryFaces(int deviceId, const char *personId, KpxFaceInfo *items, int capacity, int *count)
{
    if (items && capacity > 0)
        std::memset(items, 0, sizeof(KpxFaceInfo) * size_t(capacity));
    if (count)
        *count = 0;
    GateDevInfo dev;
    if (!personId || !items || capacity <= 0 || !count || !loggedIn(deviceId, &dev))
        return false;
    int n = capacity;
    if (!KPX_FaceQuery(dev.handle, personId, items, &n))
        return false;
    *count = qBound(0, n, capacity);
    for (int i = 0; i < *count; ++i)
        terminate(items[i]);
    return true;
}

// path is input and output. An empty one is filled with the store's name for the face, and a file
// already there is taken as it is; a path given by the caller is downloaded to without that check.
// If the download fails or there is no pictureRef, path is cleared, so that no missing file is
// shown.
bool CGateGuardManager::GetFacePicture(int deviceId, const QString &faceId, const char *pictureRef, QString *path)
{
    GateDevInfo dev;
    if (!path || !loggedIn(deviceId, &dev))
        return false;
    if (path->isEmpty()) {
        *path = m_pictures.facePicture(dev.ip, dev.port, faceId);
        if (path->isEmpty())
            return false;
        // Kept from an earlier download: read and decoded, at the size
        // shown, only where it is shown, on a picture worker.
        if (OutsidePicture::isOnDisk(*path))
            return true;
    }
    // The whole path, never cut to a buffer: a cut path names another file.
    const QByteArray target = QFile::encodeName(*path);
    if (pictureRef && KPX_DownloadPicture(dev.handle, 0, pictureRef, target.constData()))
        return true;
    path->clear();
    return false;
}

QString CGateGuardManager::GetPersonPicture(int deviceId, const char *personId)
{
    GateDevInfo dev;
    if (!personId || !loggedIn(deviceId, &dev))
        return QString();
    KpxFaceInfo face;
    int count = 0;
    // A capacity of 1 asks for a single face. QueryFaces zeroes it, so face needs no clearing
    // here.
    if (!QueryFaces(deviceId, personId, &face, 1, &count) || count < 1)
        return QString();
    QString path;
    // The result can be ignored: on failure path is empty, which is what the caller gets for no
    // picture.
    GetFacePicture(deviceId, fromGbk(face.faceId, int(sizeof face.faceId)), face.pictureRef, &path);
    return path;
}

// The file name is derived from the terminal's address, the person id and the time in
// milliseconds, so asking again for the same record finds the earlier download. With bytesInHand
// the path is returned without a look at the disk or a download, and the caller writes the file.
bool CGateGuardManager::GetAlarmPicture(int deviceId, const KpxRecordInfo &record, QString *path, bool bytesInHand)
{
    GateDevInfo dev;
    if (!path || !loggedIn(deviceId, &dev))
        return false;
    *path = m_pictures.alarmPicture(dev.ip, dev.port, field(record.personId, int(sizeof record.personId)),
                                    quint64(record.timeMs));
    if (path->isEmpty())
        return false;
    if (bytesInHand || OutsidePicture::isOnDisk(*path))
        return true;
    const QByteArray target = QFile::encodeName(*path);
    const QByteArray ref = field(record.pictureRef, int(sizeof record.pictureRef));
    if (KPX_DownloadPicture(dev.handle, 0, ref.constData(), target.constData()))
        return true;
    path->clear();
    return false;
}

bool CGateGuardManager::QueryRecords(int deviceId, const KPX_SEARCH *condition, KpxRecordPage *page,
                                     KpxRecordInfo *items, int capacity, int *count)
{
    if (count)
        *count = 0;
    GateDevInfo dev;
    if (!condition || !items || capacity <= 0 || !count || !loggedIn(deviceId, &dev))
        return false;
    // As in QueryAllPersons, n carries the capacity in and the number of records out.
    int n = capacity;
    // A terminal that did not answer is a failed search, not an empty one.
    if (!KPX_RecordsQuery(dev.handle, condition, page, items, &n))
        return false;
    *count = qBound(0, n, capacity);
    for (int i = 0; i < *count; ++i)
        terminate(items[i]);
    return true;
}

bool CGateGuardManager::SetPermissions(int deviceId, const KpxPermissionInfo *permission)
{
    GateDevInfo dev;
    if (!permission || !loggedIn(deviceId, &dev))
        return false;
    // Old permissions are removed before the new ones are created. The result of the removal is
    // not looked at; the creation decides what is returned.
    KPX_PersonDeletePermissions(dev.handle, permission);
    return KPX_PersonCreatePermissions(dev.handle, permission) != 0;
}

bool CGateGuardManager::SetPassTime(int deviceId, const KpxPassTimeInfo *passTime)
{
    GateDevInfo dev;
    return passTime && loggedIn(deviceId, &dev) && KPX_PersonCreatePassTime(dev.handle, passTime) != 0;
}

void CGateGuardManager::onDisconnect(int64_t handle, void *, int)
{
    // Only the existing service: a report during its release must not build
    // a new one behind the teardown.
    CGateGuardManager *manager = s_instance.loadAcquire();
    if (!manager)
        return;
    // Every record sharing the login has lost it.
    for (int deviceId : manager->holdersOf(handle)) {
        if (deviceId > 0)
            emit manager->signalDeviceOffline(deviceId);
    }
}

int CGateGuardManager::onEvent(int64_t handle, KpxEventInfo *event, void *, int)
{
    CGateGuardManager *manager = s_instance.loadAcquire();
    if (manager && event)
        manager->HandleEvent(handle, *event);
    return 0;
}

// On the SDK's thread: the picture and the person are fetched here, and only
// the finished record goes to the GUI thread.
void CGateGuardManager::HandleEvent(int64_t handle, const KpxEventInfo &event)
{
    const GateDevInfo dev = GetDevbyHandle(handle);
    // A handle without a stored login gives a default entry, and its event is dropped.
    if (dev.deviceId <= 0)
        return;

    // Recasts the event as a pass record, so that GetAlarmPicture names its file by the same rule
    // as for queried records.
    KpxRecordInfo record;
    std::memset(&record, 0, sizeof record);
    std::memcpy(record.pictureRef, event.pictureRef, sizeof record.pictureRef);
    // The copy takes the full field, terminated or not, so the last byte is set to NUL by hand.
    record.pictureRef[sizeof record.pictureRef - 1] = '\0';
    std::memcpy(record.personId, event.personId, sizeof record.personId);
    record.personId[sizeof record.personId - 1] = '\0';
    record.timeMs = event.timeMs;

    QString path;
    if (event.pictureData && event.pictureLength > 0) {
        // The picture came with the event, so this call supplies the path alone and the bytes are
        // written below.
        if (GetAlarmPicture(dev.deviceId, record, &path, true)) {
            // NewOnly: an existing file, or a link put in its place, is left alone.
            QFile file(path);
            if (file.open(QIODevice::WriteOnly | QIODevice::NewOnly))
                file.write(reinterpret_cast<const char *>(event.pictureData), event.pictureLength);
            else if (!QFile::exists(path))
                path.clear();
        }
    } else {
        GetAlarmPicture(dev.deviceId, record, &path, false);
    }

    // Shared ownership lets the queued call below carry the record: if the manager goes away
    // before the call is delivered, the record is freed with it.
    auto alarm = std::make_shared<GateGuardAlarm>();
    alarm->picturePath = path;
    // Milliseconds become whole seconds, the unit in which the pages format alarm time.
    alarm->time = event.timeMs / 1000;
    std::memcpy(alarm->personId, record.personId, sizeof alarm->personId);
    alarm->verifyMode = GateGuardAlarm::verifyModeOf(field(event.eventType, int(sizeof event.eventType)).constData());
    // A stranger has no person on the terminal to ask for, so name, number and face stay empty.
    if (alarm->verifyMode != GateGuardAlarm::Stranger) {
        KpxPersonInfo person;
        std::memset(&person, 0, sizeof person);
        int count = 1;
        if (KPX_PersonQuery(handle, record.personId, &person, &count) && count > 0) {
            alarm->name = QString::fromUtf8(field(person.name, int(sizeof person.name)));
            alarm->icNumber = QString::fromUtf8(field(person.icNumber, int(sizeof person.icNumber)));
            // The pages show the face beside the pass; they never ask a
            // terminal themselves, so a slow one cannot hold the window.
            static const QMetaMethod signal = QMetaMethod::fromSignal(&CGateGuardManager::signalGateGuardAlarm);
            // Finding the face costs another query and perhaps a download, so it is skipped while
            // nobody receives the alarms.
            if (isSignalConnected(signal))
                alarm->facePicture = GetPersonPicture(dev.deviceId, record.personId);
        }
    }
    const int deviceId = dev.deviceId;
    // The lambda runs later in the event loop of the manager's thread, which the constructor made
    // the application's, so this SDK thread does not wait for the pages.
    QMetaObject::invokeMethod(this, [this, deviceId, alarm] { deliverAlarm(deviceId, alarm); },
                              Qt::QueuedConnection);
}

void CGateGuardManager::deliverAlarm(int deviceId, std::shared_ptr<GateGuardAlarm> alarm)
{
    static const QMetaMethod signal = QMetaMethod::fromSignal(&CGateGuardManager::signalGateGuardAlarm);
    // Tested again because the receivers may have gone while the call was queued; with none left,
    // nobody would delete the copy made below. One emission hands the same pointer to its
    // receivers, so just one of them may own it.
    if (!isSignalConnected(signal))
        return;
    // The receiver owns the copy it is handed.
    emit signalGateGuardAlarm(deviceId, new GateGuardAlarm(*alarm));
}
