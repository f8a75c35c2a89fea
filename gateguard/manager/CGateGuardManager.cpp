#include "CGateGuardManager.h"

#include "DeviceDBInfo.h"
#include "GateTerminals.h"
#include "FerolaSDK.h"
#include "GlobalDataCenter.h"
#include "ServiceLifetime.h"

#include <QAtomicPointer>
#include <QDateTime>
#include <QDebug>
#include <QMutex>
#include <QTextCodec>

#include <cstring>

namespace {

QAtomicPointer<CGateGuardManager> s_instance;
QMutex s_createMutex;

QByteArray local8Bit(const QString &text)
{
    return QTextCodec::codecForLocale()->fromUnicode(text);
}

QString fromGbk(const char *text, int size)
{
    const QByteArray bytes(text, int(qstrnlen(text, uint(size))));
    QTextCodec *gbk = QTextCodec::codecForName("GBK");
    return gbk ? gbk->toUnicode(bytes) : QString::fromLatin1(bytes);
}

} // namespace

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
    delete s_instance.fetchAndStoreOrdered(nullptr);
}

CGateGuardManager::CGateGuardManager()
{
    connect(this, &CGateGuardManager::signalDeviceOffline, GateTerminals::instance(),
            &GateTerminals::signalDeviceOffline);
    GateTerminals::registerService(this);
    QString ip;
    int port = 0;
    if (GlobalDataCenter *settings = GlobalDataCenter::instance())
        settings->getGateListenAddress(ip, port);
    if (!ip.isEmpty() && port > 0)
        Init(ip, port);
}

CGateGuardManager::~CGateGuardManager()
{
    GateTerminals::unregisterService(this);
    {
        QWriteLocker lock(&m_lock);
        for (const GateDevInfo &dev : qAsConst(m_devices)) {
            if (dev.handle > 0)
                KPX_Logout(dev.handle);
        }
        m_devices.clear();
    }
    KPX_SetDisConnectCallback(nullptr, nullptr, 0);
    // Waits for a disconnect callback that may still be running.
    KPX_UnInit();
}

bool CGateGuardManager::isInitialised() const
{
    QReadLocker lock(&m_lock);
    return m_initialised;
}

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

        QList<int> dropped;
        {
            QReadLocker lock(&m_lock);
            for (const GateDevInfo &dev : qAsConst(m_devices)) {
                if (dev.handle > 0)
                    KPX_Logout(dev.handle);
            }
            dropped = m_devices.keys();
        }
        KPX_UnInit();
        // Emptied first: a receiver connected directly logs the device out
        // while it is told (the recursive lock lets it), and its login is
        // over already.
        QWriteLocker lock(&m_lock);
        m_devices.clear();
        for (int id : qAsConst(dropped))
            emit signalDeviceOffline(id);
    }

    const QByteArray address = local8Bit(listenIp);
    bool listening = false;
    for (int i = 0; i < kListenPortTries && !listening; ++i)
        listening = KPX_Init(address.constData(), listenPort + i) != 0;
    if (!listening)
        return false;
    KPX_SetDisConnectCallback(&CGateGuardManager::onDisconnect, nullptr, 0);
    // The requested port, not the one bound: the next Init compares with it.
    if (settings)
        settings->setGateListenAddress(listenIp, listenPort);
    QWriteLocker lock(&m_lock);
    m_initialised = true;
    return true;
}

int CGateGuardManager::Login(const DeviceDBInfo &device)
{
    GateDevInfo shared;
    {
        QReadLocker lock(&m_lock);
        for (const GateDevInfo &dev : qAsConst(m_devices)) {
            if (dev.ip == device.ip && dev.port == device.port && dev.handle > 0) {
                shared = dev;
                break;
            }
        }
    }
    if (shared.handle > 0) {
        QWriteLocker lock(&m_lock);
        m_devices.insert(device.deviceId, shared);
        return 0;
    }

    const QByteArray ip = local8Bit(device.ip);
    const QByteArray user = local8Bit(device.user);
    QByteArray password = local8Bit(device.passwd);
    int error = 0;
    const int64_t handle = KPX_Login(ip.constData(), device.port, user.constData(),
                                     password.constData(), &error, 0, kLoginWaitMs);
    password.fill('\0');
    qDebug() << "KPX_Login" << device.ip << device.port << ",ret =" << handle << "error =" << error;
    if (handle <= 0)
        return -1;

    KPX_TimeSync(handle, QDateTime::currentSecsSinceEpoch() * 1000);
    char key[128];
    std::memset(key, 0, sizeof key);
    KPX_GetDeviceKey(handle, key, int(sizeof key));

    GateDevInfo dev;
    dev.deviceId = device.deviceId;
    dev.handle = handle;
    dev.ip = device.ip;
    dev.port = device.port;
    dev.key = fromGbk(key, int(sizeof key));
    QWriteLocker lock(&m_lock);
    m_devices.insert(device.deviceId, dev);
    return 0;
}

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

GateDevInfo CGateGuardManager::GetDevbyID(int deviceId) const
{
    QReadLocker lock(&m_lock);
    const auto it = m_devices.constFind(deviceId);
    if (it == m_devices.constEnd()) {
        qDebug() << "CGateGuardManager::GetDevbyID" << deviceId << "not exist";
        return GateDevInfo();
    }
    return it.value();
}

GateDevInfo CGateGuardManager::GetDevbyHandle(int64_t handle) const
{
    QReadLocker lock(&m_lock);
    for (const GateDevInfo &dev : qAsConst(m_devices)) {
        if (dev.handle == handle)
            return dev;
    }
    return GateDevInfo();
}

QString CGateGuardManager::GetDevKeybyID(int deviceId) const
{
    QReadLocker lock(&m_lock);
    return m_devices.value(deviceId).key;
}

void CGateGuardManager::onDisconnect(int64_t handle, void *, int)
{
    // Only the existing service: a report during its release must not build
    // a new one behind the teardown.
    CGateGuardManager *manager = s_instance.loadAcquire();
    if (!manager)
        return;
    const GateDevInfo dev = manager->GetDevbyHandle(handle);
    if (dev.deviceId > 0)
        emit manager->signalDeviceOffline(dev.deviceId);
}
