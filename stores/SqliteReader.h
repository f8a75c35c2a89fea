#pragma once

#include <QByteArray>
#include <QString>
#include <QVariantList>

class QSqlDatabase;
class SqliteStatementCache;
struct sqlite3;
struct sqlite3_stmt;

// A statement run straight on the SQLite handle of a store's open
// connection, for the loads and pages whose every value would otherwise pass
// through a QVariant, and for the alarm writer's batch inserts (a statement
// that writes steps once: next() is false, failed() says whether it ran). Values are bound by position (1-based), columns are read
// by position (0-based); texts travel as UTF-8. A failure to prepare or to
// step is written to the debug output with the driver's text.
class SqliteReader
{
public:
    SqliteReader(const QSqlDatabase &db, const char *sql);
    // The statement comes from the cache and goes back to it afterwards.
    SqliteReader(const QSqlDatabase &db, const QByteArray &sql, SqliteStatementCache &cache);
    ~SqliteReader();

    SqliteReader(const SqliteReader &) = delete;
    SqliteReader &operator=(const SqliteReader &) = delete;

    // The connection is open and the statement prepared.
    bool isValid() const { return m_stmt != nullptr; }

    void bind(int index, int value);
    void bind(int index, const QString &text);
    // Numbers as integers, a null value as NULL, everything else as text.
    void bind(int index, const QVariant &value);
    // Binds the values from index on; the index after the last one.
    int bindAll(int index, const QVariantList &values);

    // The next row; false at the end and on an error (then failed() is true).
    bool next();
    bool failed() const { return m_failed; }
    // SQLite's text for the last failure on the connection.
    QString errorText() const;
    // Back to before the first row, bindings kept.
    void reset();

    int intValue(int column) const;
    QString text(int column) const;
    // The text into a fixed-size field: cleared, cut on a character boundary
    // so that the closing NUL still fits.
    void textInto(int column, char *field, int size) const;
    template <int N>
    void textInto(int column, char (&field)[N]) const
    {
        textInto(column, field, N);
    }

private:
    void logError(const QSqlDatabase &db) const;

    sqlite3 *m_db = nullptr;
    sqlite3_stmt *m_stmt = nullptr;
    SqliteStatementCache *m_cache = nullptr;
    QByteArray m_sql;
    bool m_failed = false;
};
