#pragma once

#include "ILogicMdl.h"

#include <QByteArray>
#include <QList>
#include <QMutex>
#include <QString>
#include <QMetaType>
#include <QWaitCondition>

#include <functional>
#include <thread>

// Holds one module instance the way the client does and records every record
// its callback receives, with the attachment bytes and the calling thread.
// Blocks that pass to the client are freed here, as the client would.
class LogicMdlHarness
{
public:
    struct Received
    {
        Kavo_Proto_t record;
        QByteArray buffer;        // pBuffer bytes when the size is known from the record
        QByteArray alarmInfo;     // the 1196-byte block of 804
        std::thread::id thread;
        bool insideSend = false;  // the callback ran inside a SendCommand of its own thread
    };

    LogicMdlHarness();
    ~LogicMdlHarness();

    ILogicMdl *mdl() const { return m_mdl; }
    int send(const Kavo_Proto_t &command, int flag = 0);
    bool waitFor(int code, int count = 1, int timeoutMs = 20000);
    QList<Received> received(int code = 0) const;
    Received last(int code) const;

    // Logs a default-installation device in as devId and answers nArg1 of the reply.
    int login(const QString &devId, const QString &address, int port, const QString &user,
              const QString &password);

    static Kavo_Proto_t command(int code, const QString &devId = QString());
    static QString text(const char *field, int size);
    template <int N>
    static QString text(const char (&field)[N]) { return text(field, N); }

private:
    static void onMessage(const Kavo_Proto_t *msg, void *user);
    static bool clientTakes(const Kavo_Proto_t &record);
    static int knownSize(const Kavo_Proto_t &record);

    ILogicMdl *m_mdl = nullptr;
    mutable QMutex m_mutex;
    QWaitCondition m_arrived;
    QList<Received> m_received;
    QList<void *> m_taken;
};

// A step a data-driven test runs on its harness.
Q_DECLARE_METATYPE(std::function<void(LogicMdlHarness &)>)

// The stand-in devices the tests log in to, and their account.
const QString kDome = QStringLiteral("127.0.0.64");     // 4 channels, PTZ; channel 1 steers channel 2
const QString kRecorder = QStringLiteral("127.0.0.65"); // 8 channels, no PTZ
const QString kUser = QStringLiteral("admin");
const QString kPassword = QStringLiteral("admin123");
