#pragma once

#include <QByteArray>
#include <QHash>

struct sqlite3;
struct sqlite3_stmt;

// Prepared statements of one store's connection kept between calls, so that a
// search the operator repeats page after page is compiled once. The store
// clears the cache before its connection closes; statements prepared on
// another handle than the cache's are let go first.
class SqliteStatementCache
{
public:
    SqliteStatementCache() = default;
    ~SqliteStatementCache();

    SqliteStatementCache(const SqliteStatementCache &) = delete;
    SqliteStatementCache &operator=(const SqliteStatementCache &) = delete;

    // Finalizes every kept statement.
    void clear();

    // A statement of sql on db, kept or prepared now; null when it cannot be
    // prepared. The caller owns it until it gives it back.
    sqlite3_stmt *take(sqlite3 *db, const QByteArray &sql);
    // Keeps the statement, reset and with its bindings cleared, for the next
    // take of the same text.
    void giveBack(sqlite3 *db, const QByteArray &sql, sqlite3_stmt *stmt);

private:
    // Searches built from many filters do not pile up statements.
    static constexpr int kMaxStatements = 16;

    sqlite3 *m_db = nullptr;
    QHash<QByteArray, sqlite3_stmt *> m_statements;
};
