#include "SqliteReader.h"

#include "StoreText.h"
#include "StoresLog.h"

#include <QSqlDatabase>
#include <QSqlDriver>
#include <QVariant>

#include <sqlite3.h>

#include <cstring>

namespace {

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
        qCWarning(lcStores).noquote() << db.databaseName() << sqlite3_errmsg(m_db);
        sqlite3_finalize(m_stmt);
        m_stmt = nullptr;
    }
}

SqliteReader::~SqliteReader()
{
    sqlite3_finalize(m_stmt);
}

void SqliteReader::bind(int index, int value)
{
    sqlite3_bind_int(m_stmt, index, value);
}

void SqliteReader::bind(int index, const QString &text)
{
    const QByteArray utf8 = text.toUtf8();
    sqlite3_bind_text(m_stmt, index, utf8.constData(), utf8.size(), SQLITE_TRANSIENT);
}

bool SqliteReader::next()
{
    if (!m_stmt || m_failed)
        return false;
    const int rc = sqlite3_step(m_stmt);
    if (rc == SQLITE_ROW)
        return true;
    if (rc != SQLITE_DONE) {
        m_failed = true;
        qCWarning(lcStores).noquote() << sqlite3_db_filename(m_db, "main") << sqlite3_errmsg(m_db);
    }
    return false;
}

void SqliteReader::reset()
{
    sqlite3_reset(m_stmt);
    m_failed = false;
}

int SqliteReader::intValue(int column) const
{
    return sqlite3_column_int(m_stmt, column);
}

QString SqliteReader::text(int column) const
{
    const auto *utf8 = reinterpret_cast<const char *>(sqlite3_column_text(m_stmt, column));
    return utf8 ? QString::fromUtf8(utf8, sqlite3_column_bytes(m_stmt, column)) : QString();
}

void SqliteReader::textInto(int column, char *field, int size) const
{
    const auto *utf8 = reinterpret_cast<const char *>(sqlite3_column_text(m_stmt, column));
    if (!utf8) {
        std::memset(field, 0, size_t(size));
        return;
    }
    copyStoreText(field, utf8, size);
}
