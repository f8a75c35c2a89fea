#pragma once

#include "SimDevice.h"

#include <QByteArray>
#include <QHash>
#include <QObject>
#include <QSet>

class QTcpServer;
class QTcpSocket;

// The web page of one simulated encoder on its loopback address: plain HTTP,
// one request per connection, sessions by cookie after a login with the
// device's account. Lives on the web-page thread.
class DeviceWebServer : public QObject
{
    Q_OBJECT
public:
    DeviceWebServer(const SimDevice &device, QObject *parent = nullptr);

    // False when the address is not loopback or cannot be bound.
    bool listen();

private:
    struct Request
    {
        QByteArray method;
        QByteArray path;
        QByteArray cookie;
        QByteArray body;
    };

    void onConnection();
    void onReadable(QTcpSocket *socket);
    // True once the buffer holds a whole request, which is then parsed.
    static bool takeRequest(QByteArray &buffer, Request *request, bool *malformed);
    QByteArray respond(const Request &request);
    bool hasSession(const QByteArray &cookie) const;
    bool accountMatches(const QByteArray &body) const;

    SimDevice m_device;
    QTcpServer *m_server;
    QHash<QTcpSocket *, QByteArray> m_buffers;
    QSet<QByteArray> m_sessions;
};
