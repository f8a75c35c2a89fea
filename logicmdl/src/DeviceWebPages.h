#pragma once

#include "SimDevice.h"

#include <QMutex>
#include <QObject>
#include <QSet>
#include <QString>

class QThread;

// The web pages of the simulated encoders. A device's page is served, on its
// loopback address and web port, from its first successful login on until
// the module goes; all pages run on one thread of the module.
class DeviceWebPages
{
public:
    DeviceWebPages();
    ~DeviceWebPages();
    DeviceWebPages(const DeviceWebPages &) = delete;
    DeviceWebPages &operator=(const DeviceWebPages &) = delete;

    // Any thread. Nothing for a device without a page or one served already.
    void serve(const SimDevice &device);
    bool isServing(const QString &address, int port) const;

private:
    class Host;

    static QString endpoint(const QString &address, int port);

    mutable QMutex m_mutex;
    QSet<QString> m_requested;
    QSet<QString> m_serving;
    QThread *m_thread;
    Host *m_host;
};
