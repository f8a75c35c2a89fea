#pragma once

#include <QByteArray>
#include <QString>

// The remembered login of the working folder: "loginconfig.txt" holds two flag
// characters and the user name on one line, in the local 8-bit code page
// ("11" Keep Password and Auto Login, "10" Keep Password, anything else
// neither), and never a secret. The token that stands in for the password
// lives in an owner-only file of its own; its hash is in LoginTokenStore.
class LoginConfig
{
public:
    static QString configPath();
    static QString tokenPath();

    // The first line without its line break. A missing file is created empty;
    // a file that cannot be read gives an empty line and ok false.
    static QString readLine(bool *ok = nullptr);
    // Rewrites the file as flags followed by name, with no line break.
    static bool write(const QString &flags, const QString &name);
    // The operator logged out: the second character becomes "0" and the rest
    // stays, so the name is still offered but nobody is logged in by itself;
    // the remembered token is revoked.
    static bool logout();

    static QByteArray readToken();
    static bool writeToken(const QByteArray &token);
    // Revokes the token of the file in the store and removes the file.
    static void forgetToken();
};
