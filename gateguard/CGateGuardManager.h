#pragma once

#include "IGateTerminals.h"

#include <QHash>
#include <QMutex>
#include <QObject>
#include <QString>

struct DeviceDBInfo;

// The face-terminal service: logs gate and face-access terminals in and keeps
// their device keys. One process-wide object, created on first use without a
// parent and deleted by release(). It registers itself with the core, whose
// device logins reach it through GateTerminals, while it exists.
//
// This is the least the core's device logins need; the face-terminal SDK road
// arrives with the gate-guard pages.
class CGateGuardManager : public QObject, public IGateTerminals
{
    Q_OBJECT
public:
    static CGateGuardManager *instance();
    static void release();

    // 0 on success, -1 on failure. Safe from any thread.
    int Login(const DeviceDBInfo &device) override;
    // Forgets the terminal; true.
    bool Logout(int deviceId) override;
    // The device key of a logged-in terminal, else empty.
    QString GetDevKeybyID(int deviceId) const override;

signals:
    void signalDeviceOffline(int nDevId);

private:
    CGateGuardManager();
    ~CGateGuardManager() override;

    mutable QMutex m_mutex;
    QHash<int, QString> m_keys;
};
