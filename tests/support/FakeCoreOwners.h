#pragma once

// Stand-ins for the subsystems that register with the core at start-up, so
// that the core's tests reach no page library. Each registers itself for its
// lifetime.

#include "DeviceDBInfo.h"
#include "GateTerminals.h"
#include "IAlarmSubscription.h"
#include "IDeviceReferenceOwner.h"
#include "IGateTerminals.h"

#include <QHash>
#include <QList>
#include <QMutex>
#include <QPair>
#include <QString>

#include <functional>

class FakeReferenceOwner : public IDeviceReferenceOwner
{
public:
    struct Trim
    {
        int deviceId;
        int videoCount;
        int alarmCount;
    };

    explicit FakeReferenceOwner(Role role) : m_role(role) { registerOwner(role, this); }
    ~FakeReferenceOwner() { unregisterOwner(m_role, this); }

    void removeDeviceReferences(int deviceId, int videoCount) override
    {
        removed.append(qMakePair(deviceId, videoCount));
    }
    void trimDeviceReferences(int deviceId, int videoCount, int alarmCount) override
    {
        trimmed.append({deviceId, videoCount, alarmCount});
    }
    void clear()
    {
        removed.clear();
        trimmed.clear();
    }

    QList<QPair<int, int>> removed;     // (device, video count)
    QList<Trim> trimmed;

private:
    Role m_role;
};

// Subscribed are the alarm types the real service always lets through
// (offline, disk and face alarms), unless a test says otherwise.
class FakeAlarmSubscriptions : public IAlarmSubscription
{
public:
    FakeAlarmSubscriptions() { registerService(this); }
    ~FakeAlarmSubscriptions() { unregisterService(this); }

    bool isAlarmSubscribed(int nDevId, int nChannel, int nAlarmType, const QString &strTime) override
    {
        QMutexLocker locker(&m_mutex);
        if (rule)
            return rule(nDevId, nChannel, nAlarmType, strTime);
        return (nAlarmType >= 20 && nAlarmType <= 24) || nAlarmType == 151 || nAlarmType == 153
            || nAlarmType == 155;
    }
    void removeDevice(int deviceId) override { removedDevices.append(deviceId); }
    void removeSubscribe(int group, int, int, int) override { removedGroups.append(group); }

    std::function<bool(int, int, int, const QString &)> rule;
    QList<int> removedDevices;
    QList<int> removedGroups;

private:
    QMutex m_mutex;
};

// Logs a terminal in when its address and port can be right, as the gate
// guard's service does before its SDK arrives.
class FakeGateTerminals : public IGateTerminals
{
public:
    FakeGateTerminals() { GateTerminals::registerService(this); }
    ~FakeGateTerminals() { GateTerminals::unregisterService(this); }

    int Login(const DeviceDBInfo &device) override
    {
        if (device.ip.isEmpty() || device.port <= 0 || device.port > 65535)
            return -1;
        QMutexLocker locker(&m_mutex);
        m_keys.insert(device.deviceId, QStringLiteral("%1:%2").arg(device.ip).arg(device.port));
        return 0;
    }
    bool Logout(int deviceId) override
    {
        QMutexLocker locker(&m_mutex);
        m_keys.remove(deviceId);
        return true;
    }
    QString GetDevKeybyID(int deviceId) const override
    {
        QMutexLocker locker(&m_mutex);
        return m_keys.value(deviceId);
    }

private:
    mutable QMutex m_mutex;
    QHash<int, QString> m_keys;
};
