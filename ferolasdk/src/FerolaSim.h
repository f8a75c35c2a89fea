#pragma once

#include "FerolaSDK.h"
#include "FerolaTestControl.h"

#include <QHash>
#include <QList>
#include <QMutex>
#include <QSet>
#include <QStringList>

#include <memory>

class CallbackThread;

// The simulated terminals and the SDK's state: where it listens, the open
// logins and the callbacks. One per process; thread-safe.
class FerolaSim
{
public:
    static FerolaSim &instance();

    int init(const QString &address, int port);
    void uninit();
    void setDisconnectCallback(KPX_DisConnectCallback callback, void *user);
    void setEventCallback(KPX_EventCallback callback, void *user);
    int64_t login(const QString &address, int port, const QString &password, int *error, int waitMs);
    void logout(int64_t handle);
    void timeSync(int64_t handle, int64_t ms);
    // The key of the handle's terminal; false when the handle is not logged in.
    bool deviceKey(int64_t handle, QString *key) const;

    QList<FerolaTest::Terminal> terminals() const;
    void setTerminals(const QList<FerolaTest::Terminal> &terminals);
    void setFailingPorts(const QList<int> &ports);
    void setLoginDelayMs(int ms);
    bool isListening() const;
    QString listenAddress() const;
    int listenPort() const;
    QList<qint64> openHandles() const;
    qint64 syncedTimeMs(qint64 handle) const;
    QStringList callLog() const;
    void clearCallLog();
    bool disconnectTerminal(const QString &address, int port);
    bool waitForCallbacks(int timeoutMs);
    void reset();

    static QList<FerolaTest::Terminal> defaultTerminals();

private:
    FerolaSim();
    ~FerolaSim();

    void log(const QString &line);
    int terminalAt(const QString &address, int port) const;

    mutable QMutex m_mutex;
    QList<FerolaTest::Terminal> m_terminals;
    QSet<int> m_failingPorts;
    int m_loginDelayMs = 0;
    bool m_listening = false;
    QString m_address;
    int m_port = 0;
    int64_t m_nextHandle = 1001;
    QList<qint64> m_order;                 // open handles in login order
    QHash<qint64, int> m_handles;          // handle -> terminal index
    QHash<qint64, qint64> m_syncTimes;
    QStringList m_log;
    KPX_DisConnectCallback m_disconnect = nullptr;
    void *m_disconnectUser = nullptr;
    KPX_EventCallback m_event = nullptr;
    void *m_eventUser = nullptr;
    // Lives from a successful init to uninit.
    std::unique_ptr<CallbackThread> m_callbacks;
};
