#pragma once

#include "SqliteStore.h"

#include <QByteArray>
#include <QString>

// The remembered logins of "Keep Password" and "Auto Login": per user the hash
// of one random token, in a side table of "db_log.db" on a connection of its
// own. The token itself lives in an owner-only file of the working folder and
// never in the store. A token is also bound to the stored form of the user's
// password, so that saving a new password invalidates it.
// GUI thread only.
class LoginTokenStore : public SqliteStore
{
public:
    static constexpr int kTokenBytes = 32;

    static LoginTokenStore *instance();
    static void release();

    // An empty name means "db_log.db" in the working folder.
    bool open(const QString &fileName = QString());

    // A fresh token for the user, replacing the one issued before; empty when
    // it could not be stored. storedPassword is the password column as read
    // from the user store.
    QByteArray issue(int userId, const QString &storedPassword);
    // True when token is the user's current token and the user's password is
    // still the one it was issued with.
    bool verify(int userId, const QString &storedPassword, const QByteArray &token);
    bool revokeUser(int userId);
    // Forgets whichever user the token was issued to.
    bool revokeToken(const QByteArray &token);

private:
    LoginTokenStore();
    ~LoginTokenStore();

    bool createTable();
};
