#pragma once

#include <QHash>
#include <QMutex>
#include <QObject>
#include <QString>

struct DeviceDBInfo;

// The face-terminal service: logs gate and face-access terminals in and keeps
// their device keys. One process-wide object, created on first use without a
// parent and deleted by release().
//
// This is the least the core's device logins need; the face-terminal SDK road
// arrives with the gate-guard pages.
class CGateGuardManager : public QObject
{
    Q_OBJECT
public:
    static CGateGuardManager *instance();
    static void release();

    // 0 on success, -1 on failure. Safe from any thread.
    int Login(const DeviceDBInfo &device);
    // Forgets the terminal; true.
    bool Logout(int deviceId);
    // The device key of a logged-in terminal, else empty.
    QString GetDevKeybyID(int deviceId) const;

signals:
    void signalDeviceOffline(int nDevId);

private:
    CGateGuardManager() = default;
    ~CGateGuardManager() override = default;

    mutable QMutex m_mutex;
    QHash<int, QString> m_keys;
};
