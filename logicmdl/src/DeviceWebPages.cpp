/*
 * Starts web servers for encoders on request and keeps track of which ones listen. serve() may be
 * called from various threads: it notes the endpoint under the mutex and queues the work to the
 * Host, which creates the server on the web thread. m_requested holds what was asked for,
 * m_serving what really listens, so an endpoint can be in the first and not in the second.
 */
#include "DeviceWebPages.h"

#include "DeviceWebServer.h"

#include <QLoggingCategory>
#include <QMetaObject>
#include <QThread>

Q_DECLARE_LOGGING_CATEGORY(lcLogicMdl)

// Owns the servers on the web-page thread.
class DeviceWebPages::Host : public QObject
{
public:
    explicit Host(DeviceWebPages *pages)
        : m_pages(pages)
    {
    }

    void start(const SimDevice &device)
    {
        // Created here, on the web thread, because a server's socket events are handled in the
        // thread it belongs to. As a child of the Host it is deleted with it.
        auto *server = new DeviceWebServer(device, this);
        const QString where = endpoint(device.address, device.webPort);
        if (!server->listen()) {
            qCWarning(lcLogicMdl) << "no web page for" << device.name << "at" << where;
            delete server;
            return;
        }
        QMutexLocker lock(&m_pages->m_mutex);
        m_pages->m_serving.insert(where);
    }

private:
    DeviceWebPages *m_pages;
};

DeviceWebPages::DeviceWebPages()
    : m_thread(new QThread)
    , m_host(new Host(this))
{
    m_thread->setObjectName(QStringLiteral("logicmdl-web"));
    m_host->moveToThread(m_thread);
    // The servers go with their thread.
    QObject::connect(m_thread, &QThread::finished, m_host, &QObject::deleteLater);
}

DeviceWebPages::~DeviceWebPages()
{
    bool started = false;
    {
        QMutexLocker lock(&m_mutex);
        started = !m_requested.isEmpty();
    }
    if (started) {
        m_thread->quit();
        m_thread->wait();
    } else {
        // A thread that never ran never emits finished(), so the deleteLater connected to it would
        // not come.
        delete m_host;
    }
    delete m_thread;
}

QString DeviceWebPages::endpoint(const QString &address, int port)
{
    return address + QLatin1Char(':') + QString::number(port);
}

void DeviceWebPages::serve(const SimDevice &device)
{
    if (device.kind != SimDevice::Encoder || !device.webPage)
        return;
    {
        QMutexLocker lock(&m_mutex);
        const QString where = endpoint(device.address, device.webPort);
        if (m_requested.contains(where))
            return;
        if (m_requested.isEmpty())
            m_thread->start();
        // Noted before the server exists, so that a second login meanwhile queues no second
        // server. An endpoint that failed to listen stays noted and is not tried again.
        m_requested.insert(where);
    }
    Host *host = m_host;
    QMetaObject::invokeMethod(m_host, [host, device] { host->start(device); }, Qt::QueuedConnection);
}

bool DeviceWebPages::isServing(const QString &address, int port) const
{
    QMutexLocker lock(&m_mutex);
    return m_serving.contains(endpoint(address, port));
}
