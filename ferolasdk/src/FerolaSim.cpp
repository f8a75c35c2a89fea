#include "FerolaSim.h"

#include "CallbackThread.h"

#include <QHostAddress>
#include <QNetworkInterface>
#include <QThread>

namespace {

FerolaTest::Terminal terminal(const QString &address, const QString &key)
{
    FerolaTest::Terminal t;
    t.address = address;
    t.port = 8090;
    t.password = QStringLiteral("admin123");
    t.key = key;
    return t;
}

// The SDK can only listen on an address of this computer.
bool isLocalAddress(const QString &text)
{
    QHostAddress address;
    if (!address.setAddress(text))
        return false;
    return address.isLoopback() || QNetworkInterface::allAddresses().contains(address);
}

} // namespace

FerolaSim &FerolaSim::instance()
{
    static FerolaSim sim;
    return sim;
}

FerolaSim::FerolaSim()
    : m_terminals(defaultTerminals())
{
}

FerolaSim::~FerolaSim() = default;

QList<FerolaTest::Terminal> FerolaSim::defaultTerminals()
{
    return {terminal(QStringLiteral("127.0.0.150"), QStringLiteral("SIM-GATE-0001")),
            terminal(QStringLiteral("127.0.0.151"), QStringLiteral("SIM-GATE-0002"))};
}

void FerolaSim::log(const QString &line)
{
    m_log << line;
}

int FerolaSim::terminalAt(const QString &address, int port) const
{
    for (int i = 0; i < m_terminals.size(); ++i) {
        if (m_terminals[i].address == address && m_terminals[i].port == port)
            return i;
    }
    return -1;
}

int FerolaSim::init(const QString &address, int port)
{
    QMutexLocker lock(&m_mutex);
    const bool ok = port > 0 && port <= 65535 && !m_failingPorts.contains(port) && isLocalAddress(address);
    log(QStringLiteral("KPX_Init %1 %2 -> %3").arg(address).arg(port).arg(ok ? 1 : 0));
    if (!ok)
        return 0;
    m_listening = true;
    m_address = address;
    m_port = port;
    if (!m_callbacks)
        m_callbacks = std::make_unique<CallbackThread>();
    return 1;
}

void FerolaSim::uninit()
{
    std::unique_ptr<CallbackThread> callbacks;
    {
        QMutexLocker lock(&m_mutex);
        log(QStringLiteral("KPX_UnInit"));
        m_listening = false;
        m_address.clear();
        m_port = 0;
        m_order.clear();
        m_handles.clear();
        m_syncTimes.clear();
        callbacks = std::move(m_callbacks);
    }
    // Joined outside the lock: a callback still running may call back in.
    callbacks.reset();
}

void FerolaSim::setDisconnectCallback(KPX_DisConnectCallback callback, void *user)
{
    QMutexLocker lock(&m_mutex);
    m_disconnect = callback;
    m_disconnectUser = user;
}

void FerolaSim::setEventCallback(KPX_EventCallback callback, void *user)
{
    QMutexLocker lock(&m_mutex);
    m_event = callback;
    m_eventUser = user;
}

int64_t FerolaSim::login(const QString &address, int port, const QString &password, int *error,
                         int waitMs)
{
    int delay = 0;
    {
        QMutexLocker lock(&m_mutex);
        delay = m_loginDelayMs;
    }
    if (delay > 0)
        QThread::msleep(ulong(qMin(delay, qMax(waitMs, 0))));

    QMutexLocker lock(&m_mutex);
    int code = KPX_OK;
    int64_t handle = 0;
    const int index = terminalAt(address, port);
    if (address.isEmpty() || port <= 0 || port > 65535)
        code = KPX_ERR_ARGUMENT;
    else if (!m_listening)
        code = KPX_ERR_NOT_LISTENING;
    else if (index < 0 || !m_terminals[index].online || delay > waitMs)
        code = KPX_ERR_TIMEOUT;
    else if (m_terminals[index].password != password)
        code = KPX_ERR_PASSWORD;
    if (error)
        *error = code;
    if (code == KPX_OK) {
        handle = m_nextHandle++;
        m_handles.insert(handle, index);
        m_order << handle;
    }
    log(QStringLiteral("KPX_Login %1 %2 -> %3").arg(address).arg(port).arg(handle));
    return handle;
}

void FerolaSim::logout(int64_t handle)
{
    QMutexLocker lock(&m_mutex);
    log(QStringLiteral("KPX_Logout %1").arg(handle));
    m_handles.remove(handle);
    m_order.removeAll(handle);
    m_syncTimes.remove(handle);
}

void FerolaSim::timeSync(int64_t handle, int64_t ms)
{
    QMutexLocker lock(&m_mutex);
    log(QStringLiteral("KPX_TimeSync %1").arg(handle));
    if (m_handles.contains(handle))
        m_syncTimes.insert(handle, ms);
}

bool FerolaSim::deviceKey(int64_t handle, QString *key) const
{
    QMutexLocker lock(&m_mutex);
    const auto it = m_handles.constFind(handle);
    if (it == m_handles.constEnd())
        return false;
    *key = m_terminals.value(it.value()).key;
    return true;
}

QList<FerolaTest::Terminal> FerolaSim::terminals() const
{
    QMutexLocker lock(&m_mutex);
    return m_terminals;
}

void FerolaSim::setTerminals(const QList<FerolaTest::Terminal> &terminals)
{
    QMutexLocker lock(&m_mutex);
    m_terminals = terminals;
    m_handles.clear();
    m_order.clear();
}

void FerolaSim::setFailingPorts(const QList<int> &ports)
{
    QMutexLocker lock(&m_mutex);
    m_failingPorts = QSet<int>(ports.cbegin(), ports.cend());
}

void FerolaSim::setLoginDelayMs(int ms)
{
    QMutexLocker lock(&m_mutex);
    m_loginDelayMs = ms;
}

bool FerolaSim::isListening() const
{
    QMutexLocker lock(&m_mutex);
    return m_listening;
}

QString FerolaSim::listenAddress() const
{
    QMutexLocker lock(&m_mutex);
    return m_address;
}

int FerolaSim::listenPort() const
{
    QMutexLocker lock(&m_mutex);
    return m_port;
}

QList<qint64> FerolaSim::openHandles() const
{
    QMutexLocker lock(&m_mutex);
    return m_order;
}

qint64 FerolaSim::syncedTimeMs(qint64 handle) const
{
    QMutexLocker lock(&m_mutex);
    return m_syncTimes.value(handle, 0);
}

QStringList FerolaSim::callLog() const
{
    QMutexLocker lock(&m_mutex);
    return m_log;
}

void FerolaSim::clearCallLog()
{
    QMutexLocker lock(&m_mutex);
    m_log.clear();
}

bool FerolaSim::disconnectTerminal(const QString &address, int port)
{
    QMutexLocker lock(&m_mutex);
    const int index = terminalAt(address, port);
    if (index < 0)
        return false;
    m_terminals[index].online = false;
    QList<qint64> dropped;
    for (qint64 handle : qAsConst(m_order)) {
        if (m_handles.value(handle, -1) == index)
            dropped << handle;
    }
    for (qint64 handle : qAsConst(dropped)) {
        m_handles.remove(handle);
        m_order.removeAll(handle);
    }
    if (!m_callbacks)
        return true;
    for (qint64 handle : qAsConst(dropped)) {
        m_callbacks->post([this, handle] {
            KPX_DisConnectCallback callback = nullptr;
            void *user = nullptr;
            {
                QMutexLocker guard(&m_mutex);
                callback = m_disconnect;
                user = m_disconnectUser;
            }
            if (callback)
                callback(handle, user, 0);
        });
    }
    return true;
}

bool FerolaSim::waitForCallbacks(int timeoutMs)
{
    QMutexLocker lock(&m_mutex);
    CallbackThread *callbacks = m_callbacks.get();
    lock.unlock();
    return !callbacks || callbacks->waitIdle(timeoutMs);
}

void FerolaSim::reset()
{
    uninit();
    QMutexLocker lock(&m_mutex);
    m_terminals = defaultTerminals();
    m_failingPorts.clear();
    m_loginDelayMs = 0;
    m_nextHandle = 1001;
    m_log.clear();
}
