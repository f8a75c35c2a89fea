/*
 * Serves the pages of one device over a small HTTP implementation on QTcpServer. Each connection
 * has a buffer in m_buffers that collects bytes until takeRequest() finds a whole request;
 * respond() then picks the answer and the connection is closed. A successful login puts a random
 * token in m_sessions and sends it as a cookie, which the preview and setup pages require. The
 * sessions live in memory and have no expiry.
 */
#include "DeviceWebServer.h"

#include "DeviceWebContent.h"

#include <QHostAddress>
#include <QRandomGenerator>
#include <QTcpServer>
#include <QTcpSocket>
#include <QUrlQuery>

namespace {

// Applies to the buffered bytes as a whole and to the announced body length, so a client cannot
// make a buffer grow without end.
constexpr int kMaxRequestBytes = 64 * 1024;
const QByteArray kCookieName = QByteArrayLiteral("session");

QByteArray response(const QByteArray &status, const QByteArray &body,
                    const QByteArray &extraHeaders = QByteArray())
{
    // Content-Length counts bytes, not characters, hence the body is passed already encoded. Extra
    // headers must each end with their own line break.
    return QByteArrayLiteral("HTTP/1.1 ") + status
           + QByteArrayLiteral("\r\nContent-Type: text/html; charset=utf-8\r\nContent-Length: ")
           + QByteArray::number(body.size()) + QByteArrayLiteral("\r\nConnection: close\r\n")
           + extraHeaders + QByteArrayLiteral("\r\n") + body;
}

QByteArray redirectHome()
{
    return response(QByteArrayLiteral("302 Found"), QByteArray(), QByteArrayLiteral("Location: /\r\n"));
}

// Finds the session token among the cookies: "a=1; session=ff" gives "ff". The equals sign is part
// of the comparison, so a cookie named "session2" does not match. Empty when there is none.
QByteArray sessionOf(const QByteArray &cookieHeader)
{
    for (QByteArray part : cookieHeader.split(';')) {
        part = part.trimmed();
        if (part.startsWith(kCookieName + '='))
            return part.mid(kCookieName.size() + 1);
    }
    return QByteArray();
}

} // namespace

DeviceWebServer::DeviceWebServer(const SimDevice &device, QObject *parent)
    : QObject(parent)
    , m_device(device)
    , m_server(new QTcpServer(this))
{
    connect(m_server, &QTcpServer::newConnection, this, &DeviceWebServer::onConnection);
}

bool DeviceWebServer::listen()
{
    QHostAddress address;
    // The stand-in serves only on this computer.
    if (!address.setAddress(m_device.address) || !address.isLoopback())
        return false;
    return m_server->listen(address, quint16(m_device.webPort));
}

void DeviceWebServer::onConnection()
{
    // One signal may stand for several waiting connections, so the queue is emptied.
    while (QTcpSocket *socket = m_server->nextPendingConnection()) {
        m_buffers.insert(socket, QByteArray());
        connect(socket, &QTcpSocket::readyRead, this, [this, socket] { onReadable(socket); });
        connect(socket, &QTcpSocket::disconnected, this, [this, socket] {
            m_buffers.remove(socket);
            socket->deleteLater();
        });
    }
}

void DeviceWebServer::onReadable(QTcpSocket *socket)
{
    // TCP may deliver a request in pieces; what has arrived stays in the buffer until the rest
    // comes.
    QByteArray &buffer = m_buffers[socket];
    buffer += socket->readAll();
    Request request;
    bool malformed = false;
    if (!takeRequest(buffer, &request, &malformed)) {
        if (!malformed)
            return;
        socket->write(response(QByteArrayLiteral("400 Bad Request"), QByteArray()));
    } else {
        socket->write(respond(request));
    }
    // Before the disconnect, because its signal can arrive at once and removes the entry that this
    // reference points to.
    buffer.clear();
    socket->disconnectFromHost();
}

bool DeviceWebServer::takeRequest(QByteArray &buffer, Request *request, bool *malformed)
{
    *malformed = buffer.size() > kMaxRequestBytes;
    const int headerEnd = buffer.indexOf("\r\n\r\n");
    if (*malformed || headerEnd < 0)
        return false;
    // The split leaves a carriage return at the end of each line, which trimmed() takes off.
    const QList<QByteArray> lines = buffer.left(headerEnd).split('\n');
    const QList<QByteArray> first = lines.value(0).trimmed().split(' ');
    if (first.size() < 2) {
        *malformed = true;
        return false;
    }
    int length = 0;
    for (int i = 1; i < lines.size(); ++i) {
        const QByteArray line = lines[i].trimmed();
        const int colon = line.indexOf(':');
        if (colon <= 0)
            continue;
        const QByteArray name = line.left(colon).trimmed().toLower();
        const QByteArray value = line.mid(colon + 1).trimmed();
        if (name == "content-length")
            length = value.toInt();
        else if (name == "cookie")
            request->cookie = value;
    }
    // Checked before the sum below, which a huge length could overflow.
    if (length < 0 || length > kMaxRequestBytes) {
        *malformed = true;
        return false;
    }
    // The 4 is the blank line's "\r\n\r\n". With headerEnd at 100 and a body of 20 bytes the
    // request is complete at 124.
    if (buffer.size() < headerEnd + 4 + length)
        return false;
    request->method = first[0];
    request->path = first[1];
    request->body = buffer.mid(headerEnd + 4, length);
    return true;
}

bool DeviceWebServer::hasSession(const QByteArray &cookie) const
{
    const QByteArray session = sessionOf(cookie);
    // A request without a token never counts as logged in.
    return !session.isEmpty() && m_sessions.contains(session);
}

bool DeviceWebServer::accountMatches(const QByteArray &body) const
{
    const QUrlQuery form(QString::fromUtf8(body));
    // Decoding undoes the page's encodeURIComponent, so a password with '&' in it compares
    // correctly.
    return form.queryItemValue(QStringLiteral("username"), QUrl::FullyDecoded) == m_device.user
           && form.queryItemValue(QStringLiteral("password"), QUrl::FullyDecoded) == m_device.password;
}

QByteArray DeviceWebServer::respond(const Request &r)
{
    const QByteArray ok = QByteArrayLiteral("200 OK");
    if (r.method == "GET" && r.path == "/")
        return response(ok, DeviceWebContent::loginPage(m_device));
    if (r.method == "POST" && r.path == "/login") {
        if (!accountMatches(r.body))
            return response(QByteArrayLiteral("401 Unauthorized"), QByteArray());
        // Four 32-bit random values fill the 16 bytes; in hex they become 32 characters that need
        // no quoting in a cookie.
        QByteArray token(16, '\0');
        QRandomGenerator::system()->fillRange(reinterpret_cast<quint32 *>(token.data()), 4);
        token = token.toHex();
        m_sessions.insert(token);
        return response(ok, QByteArray(),
                        "Set-Cookie: " + kCookieName + '=' + token + "; Path=/; HttpOnly\r\n");
    }
    if (r.method == "POST" && r.path == "/logout") {
        m_sessions.remove(sessionOf(r.cookie));
        return response(ok, QByteArray());
    }
    if (r.method == "GET" && (r.path == "/preview" || r.path == "/setup")) {
        // Without a session the browser is sent to the login page instead of getting an error.
        if (!hasSession(r.cookie))
            return redirectHome();
        return response(ok, r.path == "/preview" ? DeviceWebContent::previewPage(m_device)
                                                 : DeviceWebContent::setupPage(m_device));
    }
    return response(QByteArrayLiteral("404 Not Found"), QByteArray());
}
