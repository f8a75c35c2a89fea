/*
 * Builds the local file path of a terminal's picture from device data that may hold any
 * characters. Address, person id and face id are first encoded into single file-name components;
 * the folders are then made and checked one by one below the root. The path comes back empty when
 * a folder cannot be made or a link gets in the way, so callers must test for that before writing.
 */
#include "GatePicturePath.h"

#include "GateGuardLog.h"

#include <QCryptographicHash>
#include <QDebug>
#include <QDir>
#include <QFileInfo>

namespace {

// Leaves room for the "_milliseconds.jpg" that follows a person id.
constexpr int kMaxComponent = 200;
constexpr int kKeptOfLong = 150;

bool isSafe(char c)
{
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '.' || c == '_'
           || c == '-';
}

QString addressComponent(const QString &ip, int port)
{
    return GatePicturePath::component(ip + QLatin1Char('_') + QString::number(port));
}

} // namespace

// Made absolute once, so a later change of the working directory does not move the root.
GatePicturePath::GatePicturePath(const QString &root)
    : m_root(QFileInfo(root.isEmpty() ? QDir::currentPath() : root).absoluteFilePath())
{
}

QString GatePicturePath::component(const QString &text)
{
    return component(text.toUtf8());
}

QString GatePicturePath::component(const QByteArray &utf8)
{
    if (utf8.isEmpty())
        return QStringLiteral("%");
    // Both names pass the safe-character test below but mean folders to the file system; ".."
    // becomes "%2E%2E".
    if (utf8 == "." || utf8 == "..")
        return QString(QStringLiteral("%2E")).repeated(utf8.size());
    QString out;
    out.reserve(utf8.size());
    for (char c : utf8) {
        if (isSafe(c))
            out += QLatin1Char(c);
        else
            out += QStringLiteral("%%1").arg(uint(uchar(c)), 2, 16, QLatin1Char('0')).toUpper();
    }
    if (out.size() <= kMaxComponent)
        return out;
    // Never cut inside a %XX; "~" cannot come from the encoding itself.
    int keep = kKeptOfLong;
    // With "%" at index 149 the cut falls to 149, with "%" at 148 to 148. The result is then at
    // most 150 + 1 + 40 = 191 characters.
    if (out.at(keep - 1) == QLatin1Char('%'))
        keep -= 1;
    else if (out.at(keep - 2) == QLatin1Char('%'))
        keep -= 2;
    return out.left(keep) + QLatin1Char('~')
           + QString::fromLatin1(QCryptographicHash::hash(utf8, QCryptographicHash::Sha1).toHex());
}

QString GatePicturePath::alarmPicture(const QString &ip, int port, const QByteArray &personId, quint64 timeMs) const
{
    return place(QStringLiteral("GateFaceAlarm"), addressComponent(ip, port),
                 component(personId) + QLatin1Char('_') + QString::number(timeMs) + QStringLiteral(".jpg"));
}

QString GatePicturePath::facePicture(const QString &ip, int port, const QString &faceId) const
{
    return place(QStringLiteral("GateFacelib"), addressComponent(ip, port), component(faceId) + QStringLiteral(".jpg"));
}

QString GatePicturePath::place(const QString &kind, const QString &folder, const QString &file) const
{
    if (!QDir().mkpath(m_root))
        return QString();
    // Must follow mkpath: the canonical path of a folder that does not exist is empty.
    const QString root = QFileInfo(m_root).canonicalFilePath();
    if (root.isEmpty())
        return QString();
    // One level at a time, each made inside a folder already found under the
    // root: a link on the way is caught before anything is made through it.
    QString canonical = root;
    for (const QString &name : {kind, folder}) {
        QDir parent(canonical);
        if (!parent.exists(name) && !parent.mkdir(name)) {
            qCWarning(lcGateGuard) << "gate pictures: cannot make" << parent.filePath(name);
            return QString();
        }
        canonical = QFileInfo(parent.filePath(name)).canonicalFilePath();
        // The added slash keeps a sibling such as "pics2" from passing as a folder inside "pics".
        // An empty canonical path fails here too.
        if (!canonical.startsWith(root + QLatin1Char('/')) || !QFileInfo(canonical).isDir()) {
            qCWarning(lcGateGuard) << "gate pictures: refused a folder outside" << root << ":" << parent.filePath(name);
            return QString();
        }
    }
    const QString path = canonical + QLatin1Char('/') + file;
    if (QFileInfo(path).isSymLink()) {
        qCWarning(lcGateGuard) << "gate pictures: refused a link in place of a picture:" << path;
        return QString();
    }
    return path;
}
