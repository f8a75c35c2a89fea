/*
 * Creates, hands out and deletes the single terminal service, and keeps a table from device id to
 * device key. Callers on different threads meet at two locks: s_createMutex guards the object's
 * making and deletion, m_mutex its key table. instance() can return null once ServiceLifetime is
 * closed, so callers have to test the pointer.
 */
#include "CGateGuardManager.h"

#include "DeviceDBInfo.h"
#include "GateTerminals.h"
#include "ServiceLifetime.h"

#include <QAtomicPointer>

namespace {
QAtomicPointer<CGateGuardManager> s_instance;
QMutex s_createMutex;
}

CGateGuardManager *CGateGuardManager::instance()
{
    if (CGateGuardManager *manager = s_instance.loadAcquire())
        return manager;
    // The login thread may be the first to ask.
    QMutexLocker locker(&s_createMutex);
    // Tested again under the lock, since another thread may have made the object in the meantime.
    if (!s_instance.loadAcquire() && !ServiceLifetime::isClosed())
        s_instance.storeRelease(new CGateGuardManager);
    return s_instance.loadAcquire();
}

void CGateGuardManager::release()
{
    QMutexLocker locker(&s_createMutex);
    // The pointer becomes null before the destructor runs. The destructor must not call
    // instance(): that would lock s_createMutex twice on one thread and hang.
    delete s_instance.fetchAndStoreOrdered(nullptr);
}

CGateGuardManager::CGateGuardManager()
{
    connect(this, &CGateGuardManager::signalDeviceOffline, GateTerminals::instance(),
            &GateTerminals::signalDeviceOffline);
    GateTerminals::registerService(this);
}

CGateGuardManager::~CGateGuardManager()
{
    GateTerminals::unregisterService(this);
}

int CGateGuardManager::Login(const DeviceDBInfo &device)
{
    if (device.ip.isEmpty() || device.port <= 0 || device.port > 65535)
        return -1;
    QMutexLocker locker(&m_mutex);
    // One terminal per address and port: a second device record reuses its key.
    const QString key = QStringLiteral("%1:%2").arg(device.ip).arg(device.port);
    m_keys.insert(device.deviceId, key);
    return 0;
}

bool CGateGuardManager::Logout(int deviceId)
{
    QMutexLocker locker(&m_mutex);
    m_keys.remove(deviceId);
    return true;
}

QString CGateGuardManager::GetDevKeybyID(int deviceId) const
{
    QMutexLocker locker(&m_mutex);
    return m_keys.value(deviceId);
}
