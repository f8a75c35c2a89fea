#pragma once

#include "IGateTerminals.h"

#include <QMap>
#include <QObject>
#include <QReadWriteLock>
#include <QString>

#include <cstdint>

struct DeviceDBInfo;

// One logged-in gate terminal. A device that reuses another's login keeps the
// first owner's id here, while the map key is its own id.
struct GateDevInfo
{
    int deviceId = 0;
    int64_t handle = 0;
    QString ip;
    int port = 0;
    QString key;
};

// The face-terminal service: the only caller of the face-terminal SDK. It
// listens on the configured local address, logs gate and face-access
// terminals in and out for the core, and reports dropped connections. One
// process-wide object, created on first use without a parent and deleted by
// release(). It registers itself with the core, whose device logins reach it
// through GateTerminals, while it exists.
//
// The terminals' persons, faces, permissions and pass events arrive with the
// gate-guard pages.
class CGateGuardManager : public QObject, public IGateTerminals
{
    Q_OBJECT
public:
    // How long a login waits for the terminal.
    static constexpr int kLoginWaitMs = 3000;
    // Ports tried from the requested one on.
    static constexpr int kListenPortTries = 10;

    static CGateGuardManager *instance();
    static void release();

    // Listens on listenIp, trying listenPort and the nine ports after it;
    // true at once when already listening on that saved address. Another
    // address first drops every terminal. Saves the requested address.
    bool Init(const QString &listenIp, int listenPort);
    bool isInitialised() const;
    // 0 on success, -1 on failure. Safe from any thread.
    int Login(const DeviceDBInfo &device) override;
    // Forgets the terminal and ends its login unless another entry still
    // shares it; true.
    bool Logout(int deviceId) override;
    GateDevInfo GetDevbyID(int deviceId) const;
    GateDevInfo GetDevbyHandle(int64_t handle) const;
    // The device key of a logged-in terminal, else empty.
    QString GetDevKeybyID(int deviceId) const override;

signals:
    void signalDeviceOffline(int nDevId);

private:
    CGateGuardManager();
    ~CGateGuardManager() override;

    static void onDisconnect(int64_t handle, void *user, int reserved);

    bool m_initialised = false;
    mutable QReadWriteLock m_lock{QReadWriteLock::Recursive};
    QMap<int, GateDevInfo> m_devices;
};
