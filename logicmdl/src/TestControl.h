#pragma once

#include "LogicMdlTestControl.h"

#include <QHash>
#include <QMutex>
#include <QReadWriteLock>
#include <QWaitCondition>

#include <initializer_list>

class LogicMdlImpl;

// The process-wide state behind the test-control functions: the logs, the
// scripts and the module instance they act on. Outlives every instance, so a
// test can script before CreateLogicMdl and read the log after DestroyLogicMdl.
class TestControl
{
public:
    static TestControl &instance();

    void logCommand(const Kavo_Proto_t &command, int flag, const void *attachment, size_t size);
    // A delivery is logged once the client's callback has returned, so a test
    // that waits for it sees what the callback did.
    static LogicMdlTest::DeliveryLogEntry describeDelivery(const Kavo_Proto_t &record, bool reply);
    void logDelivery(const LogicMdlTest::DeliveryLogEntry &entry);
    void logDirect(const char *operation, const char *devId, std::initializer_list<qint64> args);

    QList<LogicMdlTest::CommandLogEntry> commands(int code) const;
    QList<LogicMdlTest::DeliveryLogEntry> deliveries() const;
    QList<LogicMdlTest::DeliveryLogEntry> takeDeliveries();
    QList<LogicMdlTest::DirectCallEntry> directCalls() const;
    void clearCommands();
    void clearDeliveries();
    void clearDirectCalls();
    bool waitForCommands(int count, int timeoutMs, int code);
    bool waitForDeliveries(int count, int timeoutMs, int code);

    void setScript(int code, const QString &devId, const LogicMdlTest::Script &script);
    // Takes the script for a command, counting down its uses.
    bool takeScript(int code, const QString &devId, LogicMdlTest::Script *script);
    void setDirectResult(const QString &operation, const QString &devId, int result);
    bool directResult(const char *operation, const char *devId, int *result) const;
    void setDeviceState(const QString &devId, int state);
    bool deviceState(const QString &devId, int *state) const;
    void setChannelState(const QString &devId, int channel, int streamKind, int out1);
    bool channelState(const QString &devId, int channel, int streamKind, int *out1) const;
    void resetScripts();
    void setAutoAlarmInterval(int intervalMs);
    // False while the installation's own rate holds.
    bool autoAlarmInterval(int *intervalMs) const;

    void attach(LogicMdlImpl *mdl);
    void detach(LogicMdlImpl *mdl);
    // Runs f with the current instance, which cannot go away meanwhile; false
    // when there is none.
    template <typename F>
    bool withInstance(F f)
    {
        QReadLocker lock(&m_instanceLock);
        if (!m_instance)
            return false;
        return f(*m_instance);
    }

    static qint64 now();
    static QByteArray attachmentBytes(const LogicMdlTest::CommandLogEntry &entry, int offset,
                                      int length);

private:
    TestControl() = default;
    template <typename Entry>
    static int countOf(const QList<Entry> &list, int code);
    static qint64 storedBytes(const LogicMdlTest::CommandLogEntry &entry);

    mutable QMutex m_mutex;
    QWaitCondition m_changed;
    QList<LogicMdlTest::CommandLogEntry> m_commands;
    qint64 m_commandBytes = 0;
    QList<LogicMdlTest::DeliveryLogEntry> m_deliveries;
    QList<LogicMdlTest::DirectCallEntry> m_directCalls;
    QHash<QString, LogicMdlTest::Script> m_scripts;
    QHash<QString, int> m_directResults;
    QHash<QString, int> m_deviceStates;
    QHash<QString, int> m_channelStates;
    int m_autoAlarmInterval = -1;

    QReadWriteLock m_instanceLock{QReadWriteLock::Recursive};
    LogicMdlImpl *m_instance = nullptr;
};
