/*
 * Issues, checks and revokes remembered logins, one row per user. instance() creates the store and
 * opens it with its table; issue() hands out a random token and writes only hashes of it and of
 * the stored password; verify() hashes what it is given and compares with that row. The calls that
 * touch rows first check that the connection is open.
 */
#include "LoginTokenStore.h"

#include "ServiceLifetime.h"
#include "StoresLog.h"

#include <QCryptographicHash>
#include <QRandomGenerator>
#include <QSqlError>
#include <QSqlQuery>

namespace {

const char *const kConnection = "sqlite_login_tokens";
LoginTokenStore *s_instance = nullptr;

QByteArray sha256Hex(const QByteArray &data)
{
    return QCryptographicHash::hash(data, QCryptographicHash::Sha256).toHex();
}

// Collects the differences of all bytes instead of stopping at the first, so the running time does
// not show where two equally long values part.
bool sameBytes(const QByteArray &a, const QByteArray &b)
{
    if (a.size() != b.size())
        return false;
    unsigned char diff = 0;
    for (int i = 0; i < a.size(); ++i)
        diff |= static_cast<unsigned char>(a.at(i) ^ b.at(i));
    return diff == 0;
}

} // namespace

LoginTokenStore *LoginTokenStore::instance()
{
    if (!s_instance) {
        if (ServiceLifetime::isClosed())
            return nullptr;
        s_instance = new LoginTokenStore;
    }
    // Tried again on each call while the connection is closed, so the returned store may still be
    // closed.
    if (!s_instance->isOpen() && s_instance->open())
        s_instance->createTable();
    return s_instance;
}

void LoginTokenStore::release()
{
    delete s_instance;
    s_instance = nullptr;
}

LoginTokenStore::LoginTokenStore() = default;

LoginTokenStore::~LoginTokenStore() = default;

bool LoginTokenStore::open(const QString &fileName)
{
    return openFile(QLatin1String(kConnection), fileName.isEmpty() ? QStringLiteral("db_log.db") : fileName);
}

bool LoginTokenStore::createTable()
{
    return createSchema({"create table if not exists table_login_token (userid integer primary key, "
                         "token varchar(64) not null, pwtag varchar(64) not null)"});
}

QByteArray LoginTokenStore::issue(int userId, const QString &storedPassword)
{
    if (userId < 1 || !isOpen())
        return QByteArray();
    // 32 bytes make 8 words; as unpadded Base64 they give a 43-character token.
    quint32 words[kTokenBytes / 4];
    QRandomGenerator::system()->fillRange(words);
    const QByteArray token = QByteArray(reinterpret_cast<const char *>(words), sizeof(words))
                                 .toBase64(QByteArray::Base64UrlEncoding | QByteArray::OmitTrailingEquals);
    QSqlQuery query(m_db);
    // userid is the primary key, so this overwrites the user's earlier row and the earlier token
    // stops matching.
    query.prepare(QStringLiteral("insert or replace into table_login_token (userid, token, pwtag) values (?, ?, ?)"));
    query.addBindValue(userId);
    query.addBindValue(QString::fromLatin1(sha256Hex(token)));
    query.addBindValue(QString::fromLatin1(sha256Hex(storedPassword.toUtf8())));
    if (!query.exec()) {
        qCWarning(lcStores).noquote() << "issue login token:" << query.lastError().text();
        return QByteArray();
    }
    return token;
}

bool LoginTokenStore::verify(int userId, const QString &storedPassword, const QByteArray &token)
{
    if (userId < 1 || token.isEmpty() || !isOpen())
        return false;
    QSqlQuery query(m_db);
    query.setForwardOnly(true);
    query.prepare(QStringLiteral("select token, pwtag from table_login_token where userid = ?"));
    query.addBindValue(userId);
    if (!query.exec() || !query.next())
        return false;
    const bool tokenOk = sameBytes(query.value(0).toString().toLatin1(), sha256Hex(token));
    // A changed stored password gives another hash, so the old token fails here even though its
    // own hash still matches.
    const bool passwordOk = sameBytes(query.value(1).toString().toLatin1(), sha256Hex(storedPassword.toUtf8()));
    return tokenOk && passwordOk;
}

bool LoginTokenStore::revokeUser(int userId)
{
    if (!isOpen())
        return false;
    QSqlQuery query(m_db);
    query.prepare(QStringLiteral("delete from table_login_token where userid = ?"));
    query.addBindValue(userId);
    // True also when the user had no row: only a failed statement gives false.
    return query.exec();
}

bool LoginTokenStore::revokeToken(const QByteArray &token)
{
    if (token.isEmpty() || !isOpen())
        return false;
    QSqlQuery query(m_db);
    query.prepare(QStringLiteral("delete from table_login_token where token = ?"));
    // The table holds the hash, so the token is hashed the same way to find its row.
    query.addBindValue(QString::fromLatin1(sha256Hex(token)));
    return query.exec();
}
