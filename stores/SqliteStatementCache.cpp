/*
 * Lends prepared statements out by their SQL text. take removes the entry from the hash, so one
 * statement never serves two callers at once, and giveBack returns it without old bindings. What
 * is kept belongs to a single sqlite3 handle.
 */
#include "SqliteStatementCache.h"

#include <sqlite3.h>

SqliteStatementCache::~SqliteStatementCache()
{
    clear();
}

void SqliteStatementCache::clear()
{
    for (sqlite3_stmt *stmt : qAsConst(m_statements))
        sqlite3_finalize(stmt);
    m_statements.clear();
    m_db = nullptr;
}

sqlite3_stmt *SqliteStatementCache::take(sqlite3 *db, const QByteArray &sql)
{
    if (db != m_db) {
        clear();
        m_db = db;
    }
    if (sqlite3_stmt *kept = m_statements.take(sql))
        return kept;
    sqlite3_stmt *stmt = nullptr;
    if (sqlite3_prepare_v2(db, sql.constData(), sql.size(), &stmt, nullptr) != SQLITE_OK) {
        sqlite3_finalize(stmt);
        return nullptr;
    }
    return stmt;
}

void SqliteStatementCache::giveBack(sqlite3 *db, const QByteArray &sql, sqlite3_stmt *stmt)
{
    sqlite3_reset(stmt);
    sqlite3_clear_bindings(stmt);
    // A second statement of the same text, prepared while the first was out, is finalized here, as
    // is one that finds 16 already kept.
    if (db != m_db || m_statements.contains(sql) || m_statements.size() >= kMaxStatements) {
        sqlite3_finalize(stmt);
        return;
    }
    m_statements.insert(sql, stmt);
}
