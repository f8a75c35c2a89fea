#pragma once

#include <QObject>
#include <QString>

struct DeviceDBInfo;
class IGateTerminals;

// Where the core meets the registered face-terminal service: its operations,
// safe from any thread, and its offline signal, which the service relays here
// and the device tables receive on the GUI thread. Without a service a login
// fails, a logout has nothing to do and no terminal has a key.
class GateTerminals : public QObject
{
    Q_OBJECT
public:
    // Lives until the program ends.
    static GateTerminals *instance();

    static void registerService(IGateTerminals *service);
    // Waits for calls still running on other threads.
    static void unregisterService(IGateTerminals *service);

    static int Login(const DeviceDBInfo &device);
    static bool Logout(int deviceId);
    static QString GetDevKeybyID(int deviceId);

signals:
    void signalDeviceOffline(int nDevId);

private:
    GateTerminals() = default;
};
