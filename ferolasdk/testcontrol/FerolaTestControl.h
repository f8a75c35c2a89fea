#pragma once

// Test control of the face-terminal SDK stand-in. Tests include this header;
// the client never does. Every function is thread-safe.

#include "FerolaSDK.h"

#include <QList>
#include <QString>
#include <QStringList>

namespace FerolaTest {

// One simulated terminal. A terminal that is not online answers no login.
struct Terminal
{
    QString address;
    int port = 8090;
    QString password;
    QString key;
    bool online = true;
};

FEROLASDK_EXPORT QList<Terminal> terminals();
FEROLASDK_EXPORT void setTerminals(const QList<Terminal> &terminals);
// KPX_Init fails on these ports, as on ports taken by another program.
FEROLASDK_EXPORT void setFailingPorts(const QList<int> &ports);
// KPX_Login waits this long before it answers (at most its own wait).
FEROLASDK_EXPORT void setLoginDelayMs(int ms);

FEROLASDK_EXPORT bool isListening();
FEROLASDK_EXPORT QString listenAddress();
FEROLASDK_EXPORT int listenPort();
// Handles logged in and not logged out yet, in login order.
FEROLASDK_EXPORT QList<qint64> openHandles();
// The last time KPX_TimeSync gave for the handle, 0 when none.
FEROLASDK_EXPORT qint64 syncedTimeMs(qint64 handle);

// Every SDK call in order, as "KPX_Init 127.0.0.1 6000 -> 1"; passwords never appear.
FEROLASDK_EXPORT QStringList callLog();
FEROLASDK_EXPORT void clearCallLog();

// The terminal goes offline: its logins are dropped and the disconnect callback
// runs for each on the SDK's callback thread. False when no terminal is there.
FEROLASDK_EXPORT bool disconnectTerminal(const QString &address, int port);
// Waits until the callback thread has run everything posted so far.
FEROLASDK_EXPORT bool waitForCallbacks(int timeoutMs);

// The built-in terminals, no failing port, no delay, not listening, empty log.
FEROLASDK_EXPORT void reset();

} // namespace FerolaTest
