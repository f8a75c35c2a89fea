/*
 * Keeps the remembered login in two small files whose relative paths depend on the current working
 * directory. Both are written through one helper that replaces the whole content, while revoking a
 * token also goes through LoginTokenStore.
 */
#include "LoginConfig.h"

#include "LogText.h"
#include "LoginTokenStore.h"
#include "SecureFile.h"
#include "ShellLog.h"

#include <QFile>
#include <QTextCodec>

namespace {

// A token is 43 characters; anything much longer is not one of ours.
constexpr qint64 kMaxTokenFileBytes = 256;

bool writeOwnerOnly(const QString &path, const QByteArray &data)
{
    // Permissions are dealt with before the data goes in, not after.
    if (!ensureOwnerOnlyFile(path))
        qCWarning(lcShell).noquote() << "cannot restrict the permissions of" << logQuoted(path);
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        qCWarning(lcShell) << "Open failed.";
        return false;
    }
    return file.write(data) == data.size();
}

} // namespace

QString LoginConfig::configPath()
{
    return QStringLiteral("loginconfig.txt");
}

QString LoginConfig::tokenPath()
{
    return QStringLiteral("logintoken");
}

QString LoginConfig::readLine(bool *ok)
{
    // Only a failed open turns this to false, so a missing file counts as a successful read of an
    // empty line.
    if (ok)
        *ok = true;
    QFile file(configPath());
    if (!file.exists()) {
        if (!ensureOwnerOnlyFile(configPath()))
            qCWarning(lcShell) << "Open failed.";
        return QString();
    }
    if (!file.open(QIODevice::ReadOnly)) {
        qCWarning(lcShell) << "Open failed.";
        if (ok)
            *ok = false;
        return QString();
    }
    QByteArray line = file.readLine();
    // Both characters are stripped in a loop, so "11name\r\n" becomes "11name".
    while (line.endsWith('\n') || line.endsWith('\r'))
        line.chop(1);
    return QTextCodec::codecForLocale()->toUnicode(line);
}

bool LoginConfig::write(const QString &flags, const QString &name)
{
    return writeOwnerOnly(configPath(), QTextCodec::codecForLocale()->fromUnicode(flags + name));
}

bool LoginConfig::logout()
{
    // The token goes first, so it is revoked even when the config file cannot be read and logout
    // returns false.
    forgetToken();
    bool ok = false;
    QString line = readLine(&ok);
    if (!ok)
        return false;
    // "11name" becomes "10name" and "09name" becomes "00name"; a line shorter than two characters
    // has no flag to change.
    if (line.size() >= 2)
        line[1] = QLatin1Char('0');
    return writeOwnerOnly(configPath(), QTextCodec::codecForLocale()->fromUnicode(line));
}

QByteArray LoginConfig::readToken()
{
    QFile file(tokenPath());
    if (!file.open(QIODevice::ReadOnly))
        return QByteArray();
    return file.read(kMaxTokenFileBytes).trimmed();
}

bool LoginConfig::writeToken(const QByteArray &token)
{
    return writeOwnerOnly(tokenPath(), token);
}

void LoginConfig::forgetToken()
{
    // The token must be read before the file is removed, because the store needs its bytes to
    // revoke it.
    const QByteArray token = readToken();
    if (!token.isEmpty())
        LoginTokenStore::instance()->revokeToken(token);
    QFile::remove(tokenPath());
}
