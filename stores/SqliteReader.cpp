/*
 * Runs a statement directly on the SQLite handle that Qt's connection holds. The constructor
 * prepares it or takes it from a cache, values are bound from index 1, next() steps through the
 * rows, and columns are read from index 0 until the following step. Without a handle or a prepared
 * statement next() is false from the start.
 */
#include "SqliteReader.h"

#include "CoreText.h"
#include "LogText.h"
#include "SqliteStatementCache.h"
#include "StoreText.h"
#include "StoresLog.h"

#include <QSqlDatabase>
#include <QSqlDriver>
#include <QVariant>

#include <sqlite3.h>

#include <cstring>

namespace {

// The handle's type depends on the driver, so its type name is checked before the cast. Qt keeps
// ownership; the handle is not closed here.
sqlite3 *handleOf(const QSqlDatabase &db)
{
    if (!db.isOpen())
        return nullptr;
    const QVariant handle = db.driver()->handle();
    if (!handle.isValid() || qstrcmp(handle.typeName(), "sqlite3*") != 0)
        return nullptr;
    return *static_cast<sqlite3 *const *>(handle.constData());
}

} // namespace

SqliteReader::SqliteReader(const QSqlDatabase &db, const char *sql)
    : m_db(handleOf(db))
{
    if (!m_db)
        return;
    if (sqlite3_prepare_v2(m_db, sql, -1, &m_stmt, nullptr) != SQLITE_OK) {
        logError(db);
        sqlite3_finalize(m_stmt);
        m_stmt = nullptr;
    }
}

// The text is kept because the destructor needs it to hand the statement back to the cache.
SqliteReader::SqliteReader(const QSqlDatabase &db, const QByteArray &sql, SqliteStatementCache &cache)
    : m_db(handleOf(db))
    , m_cache(&cache)
    , m_sql(sql)
{
    if (!m_db)
        return;
    m_stmt = cache.take(m_db, sql);
    if (!m_stmt)
        logError(db);
}

// Destroy the reader before its connection closes, as the statement belongs to that connection.
// Finalizing null does nothing.
SqliteReader::~SqliteReader()
{
    if (m_cache && m_stmt)
        m_cache->giveBack(m_db, m_sql, m_stmt);
    else
        sqlite3_finalize(m_stmt);
}

void SqliteReader::logError(const QSqlDatabase &db) const
{
    qCWarning(lcStores).noquote() << logQuoted(db.databaseName()) << logEscaped(QString::fromUtf8(sqlite3_errmsg(m_db)));
}

void SqliteReader::bind(int index, int value)
{
    sqlite3_bind_int(m_stmt, index, value);
}

void SqliteReader::bind(int index, const QString &text)
{
    const QByteArray utf8 = text.toUtf8();
    // SQLITE_TRANSIENT makes SQLite copy the bytes at once; utf8 is gone when this method returns.
    sqlite3_bind_text(m_stmt, index, utf8.constData(), utf8.size(), SQLITE_TRANSIENT);
}

void SqliteReader::bind(int index, const QVariant &value)
{
    // As Qt's driver binds them: a null value is SQL NULL.
    if (value.isNull()) {
        sqlite3_bind_null(m_stmt, index);
        return;
    }
    switch (value.userType()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Bool:
        sqlite3_bind_int64(m_stmt, index, value.toLongLong());
        break;
    default:
        bind(index, value.toString());
        break;
    }
}

// Returns the next free index: three values from index 1 give 4, where the caller can go on
// binding.
int SqliteReader::bindAll(int index, const QVariantList &values)
{
    for (const QVariant &value : values)
        bind(index++, value);
    return index;
}

bool SqliteReader::next()
{
    // After an error the reader stays at its end until reset(), so a loop cannot step a failed
    // statement again.
    if (!m_stmt || m_failed)
        return false;
    const int rc = sqlite3_step(m_stmt);
    if (rc == SQLITE_ROW)
        return true;
    if (rc != SQLITE_DONE) {
        m_failed = true;
        qCWarning(lcStores).noquote() << logQuoted(QString::fromUtf8(sqlite3_db_filename(m_db, "main")))
                                      << logEscaped(QString::fromUtf8(sqlite3_errmsg(m_db)));
    }
    return false;
}

QString SqliteReader::errorText() const
{
    return m_db ? QString::fromUtf8(sqlite3_errmsg(m_db)) : QStringLiteral("the store is not open");
}

void SqliteReader::reset()
{
    // Bound values survive the reset, so only those that change need binding before the next run.
    sqlite3_reset(m_stmt);
    m_failed = false;
}

int SqliteReader::intValue(int column) const
{
    return sqlite3_column_int(m_stmt, column);
}

QString SqliteReader::text(int column) const
{
    // The text is fetched before its length, since fetching may convert the value to UTF-8 and the
    // length must be that of the result.
    const auto *utf8 = reinterpret_cast<const char *>(sqlite3_column_text(m_stmt, column));
    return readFieldBytes(utf8, sqlite3_column_bytes(m_stmt, column));
}

void SqliteReader::textInto(int column, char *field, int size) const
{
    const auto *utf8 = reinterpret_cast<const char *>(sqlite3_column_text(m_stmt, column));
    // SQL NULL clears the whole field, so nothing of an earlier row remains.
    if (!utf8) {
        std::memset(field, 0, size_t(size));
        return;
    }
    copyStoreText(field, utf8, size);
}
