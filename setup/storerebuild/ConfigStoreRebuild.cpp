/*
 * Builds a new SQLite file from the caller's statements and fills it with rows read from an
 * archived file, so the archive's own table, index and trigger definitions do not reach the
 * result. rebuild clears the target path, hands over to build, and removes what a failed build
 * leaves. build opens both files, runs the statements and copies table after table through
 * copyRows in one transaction, then commits and checks the file. The new file's columns decide
 * what is read, and one missing table, missing column or value of the wrong kind fails the whole
 * store.
 */
#include "ConfigStoreRebuild.h"

#include <QFile>
#include <QFileInfo>
#include <QSet>

#include <sqlite3.h>

#include <climits>
#include <memory>

#include <fcntl.h>
#include <unistd.h>

namespace {

struct SqliteCloser
{
    // sqlite3_close refuses while a statement is still open, so a Statement has to end before the
    // handle it was prepared on. Closing also rolls back a transaction that was not committed.
    void operator()(sqlite3 *db) const { sqlite3_close(db); }
};
using SqliteHandle = std::unique_ptr<sqlite3, SqliteCloser>;

struct StatementCloser
{
    void operator()(sqlite3_stmt *stmt) const { sqlite3_finalize(stmt); }
};
using Statement = std::unique_ptr<sqlite3_stmt, StatementCloser>;

bool fail(QString *error, const QString &text)
{
    // The constant false lets callers fail and return in one statement; a null error drops the
    // text.
    if (error)
        *error = text;
    return false;
}

SqliteHandle openFile(const QString &path, int flags)
{
    sqlite3 *raw = nullptr;
    const int rc = sqlite3_open_v2(QFile::encodeName(path).constData(), &raw, flags, nullptr);
    // SQLite can hand out a handle even when opening fails, so it is owned before the result is
    // looked at.
    SqliteHandle db(raw);
    if (rc != SQLITE_OK)
        return nullptr;
    // Nothing the file's schema names (defaults, checks, generated columns,
    // views) may call a function with side effects, and the schema cannot
    // be written through the connection.
    sqlite3_db_config(db.get(), SQLITE_DBCONFIG_TRUSTED_SCHEMA, 0, nullptr);
    sqlite3_db_config(db.get(), SQLITE_DBCONFIG_DEFENSIVE, 1, nullptr);
    return db;
}

Statement prepare(sqlite3 *db, const QString &sql)
{
    sqlite3_stmt *raw = nullptr;
    // The result code is not kept: a statement that does not compile comes back as null, which
    // callers test for.
    sqlite3_prepare_v2(db, sql.toUtf8().constData(), -1, &raw, nullptr);
    return Statement(raw);
}

QString columnText(sqlite3_stmt *stmt, int column)
{
    // A NULL column gives a null pointer and so an empty string. The text is copied because
    // SQLite's pointer does not last beyond the next step.
    return QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(stmt, column)));
}

QString quoted(const QString &name)
{
    // Doubling the inner quotes keeps a name from ending its own identifier: a"b becomes "a""b".
    QString copy = name;
    return QLatin1Char('"') + copy.replace(QLatin1Char('"'), QLatin1String("\"\"")) + QLatin1Char('"');
}

enum class Kind { Integer, Text, Blob, Real, Numeric };

// The affinity SQLite gives a declared type.
Kind kindOf(const QString &declared)
{
    // The order of the tests decides. "FLOATING POINT" holds both FLOA and INT and is an Integer
    // because INT is tested first; "DATETIME" matches none of them and ends as Numeric.
    const QString type = declared.toUpper();
    if (type.contains(QLatin1String("INT")))
        return Kind::Integer;
    if (type.contains(QLatin1String("CHAR")) || type.contains(QLatin1String("CLOB"))
        || type.contains(QLatin1String("TEXT")))
        return Kind::Text;
    if (type.isEmpty() || type.contains(QLatin1String("BLOB")))
        return Kind::Blob;
    if (type.contains(QLatin1String("REAL")) || type.contains(QLatin1String("FLOA"))
        || type.contains(QLatin1String("DOUB")))
        return Kind::Real;
    return Kind::Numeric;
}

// The client reads every integer of its stores as 32 bits.
bool fitsInt(sqlite3_value *value)
{
    const sqlite3_int64 number = sqlite3_value_int64(value);
    return number >= INT_MIN && number <= INT_MAX;
}

bool hasKind(sqlite3_value *value, Kind kind)
{
    const int type = sqlite3_value_type(value);
    // NULL passes for every kind; a NOT NULL column of the new table refuses it at the insert.
    if (type == SQLITE_NULL)
        return true;
    switch (kind) {
    // The type alone is not enough: 2147483647 passes and 2147483648 is refused. The same bound
    // holds for integers found in Real and Numeric columns, and text in a Numeric column is
    // refused although SQLite would store it.
    case Kind::Integer: return type == SQLITE_INTEGER && fitsInt(value);
    case Kind::Text: return type == SQLITE_TEXT;
    case Kind::Blob: return type == SQLITE_BLOB;
    case Kind::Real: return type == SQLITE_FLOAT || (type == SQLITE_INTEGER && fitsInt(value));
    case Kind::Numeric: return type == SQLITE_FLOAT || (type == SQLITE_INTEGER && fitsInt(value));
    }
    return false;
}

bool integrityOk(sqlite3 *db)
{
    Statement check = prepare(db, QStringLiteral("PRAGMA integrity_check"));
    // A sound file answers with a single row "ok", and otherwise the first row already describes a
    // problem, so one step is enough.
    return check && sqlite3_step(check.get()) == SQLITE_ROW && columnText(check.get(), 0) == QLatin1String("ok");
}

// The plain tables of a file (no views, no virtual tables, no SQLite ones).
QStringList plainTables(sqlite3 *db)
{
    QStringList tables;
    // The underscore is escaped because LIKE takes a bare one for any character: "sqlite_sequence"
    // is left out, but a table named "sqlites" is still listed.
    Statement list = prepare(db, QStringLiteral("select name, sql from sqlite_master where type = 'table' "
                                                "and name not like 'sqlite\\_%' escape '\\'"));
    while (list && sqlite3_step(list.get()) == SQLITE_ROW) {
        // SQLite lists virtual tables with type 'table' too, so only the start of their statement
        // tells them apart.
        if (!columnText(list.get(), 1).trimmed().startsWith(QLatin1String("create virtual"), Qt::CaseInsensitive))
            tables << columnText(list.get(), 0);
    }
    return tables;
}

struct Column
{
    QString name;
    Kind kind;
};

// The stored columns of a table (generated ones are not listed).
QList<Column> columnsOf(sqlite3 *db, const QString &table)
{
    QList<Column> columns;
    Statement info = prepare(db, QStringLiteral("select name, type from pragma_table_info(?)"));
    if (!info)
        return columns;
    const QByteArray name = table.toUtf8();
    sqlite3_bind_text(info.get(), 1, name.constData(), name.size(), SQLITE_TRANSIENT);
    while (sqlite3_step(info.get()) == SQLITE_ROW)
        columns << Column{columnText(info.get(), 0), kindOf(columnText(info.get(), 1))};
    return columns;
}

bool exec(sqlite3 *db, const QString &sql)
{
    return sqlite3_exec(db, sql.toUtf8().constData(), nullptr, nullptr, nullptr) == SQLITE_OK;
}

bool copyRows(sqlite3 *from, sqlite3 *to, const QString &table, const QList<Column> &columns, QString *error)
{
    QStringList names;
    QStringList marks;
    for (const Column &column : columns) {
        names << quoted(column.name);
        marks << QStringLiteral("?");
    }
    // The table itself, whatever indexes the archive defines on it.
    Statement read = prepare(from, QStringLiteral("select %1 from %2 not indexed")
                                       .arg(names.join(QLatin1Char(',')), quoted(table)));
    // Both statements list the columns in the same order, so result column i belongs to parameter
    // i + 1. All the strings go into one arg call, which keeps a name that itself contains "%2"
    // from being filled in.
    Statement write = prepare(to, QStringLiteral("insert into %1 (%2) values (%3)")
                                      .arg(quoted(table), names.join(QLatin1Char(',')), marks.join(QLatin1Char(','))));
    if (!read || !write)
        return fail(error, QStringLiteral("%1 cannot be read").arg(table));
    int rc = SQLITE_ROW;
    while ((rc = sqlite3_step(read.get())) == SQLITE_ROW) {
        for (int i = 0; i < columns.size(); ++i) {
            sqlite3_value *value = sqlite3_column_value(read.get(), i);
            if (!hasKind(value, columns.at(i).kind))
                return fail(error, QStringLiteral("%1.%2 holds a value of another type").arg(table, columns.at(i).name));
            sqlite3_bind_value(write.get(), i + 1, value);
        }
        // The constraints of the new table apply here, so a duplicate key or a forbidden NULL ends
        // the copy with SQLite's message.
        if (sqlite3_step(write.get()) != SQLITE_DONE)
            return fail(error, QStringLiteral("%1: %2").arg(table, QString::fromUtf8(sqlite3_errmsg(to))));
        // A statement takes new values only after a reset, and a reset keeps the old ones, hence
        // both calls.
        sqlite3_reset(write.get());
        sqlite3_clear_bindings(write.get());
    }
    // The loop also ends on a read error, such as a damaged page. Without this test a table cut
    // short would pass as complete.
    if (rc != SQLITE_DONE)
        return fail(error, QStringLiteral("%1: %2").arg(table, QString::fromUtf8(sqlite3_errmsg(from))));
    return true;
}

// The new file exists only for its owner from the start.
bool createPrivate(const QString &path)
{
    // O_EXCL fails if anything is already at the path, even a dangling link, so an existing file
    // is never opened or reused here.
    const int fd = ::open(QFile::encodeName(path).constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd < 0)
        return false;
    ::close(fd);
    return true;
}

bool build(const QString &archived, const QStringList &schema, const QStringList &wanted, const QString &fresh,
           QString *error)
{
    SqliteHandle from = openFile(archived, SQLITE_OPEN_READONLY);
    if (!from)
        return fail(error, QStringLiteral("%1 cannot be opened").arg(archived));
    // No value read can be longer than the file that holds it.
    sqlite3_limit(from.get(), SQLITE_LIMIT_LENGTH, int(qMin<qint64>(INT_MAX, QFileInfo(archived).size() + 4096)));
    // The file has to be created first: SQLite is opened without its create flag and takes the
    // empty file as an empty database.
    SqliteHandle to = createPrivate(fresh) ? openFile(fresh, SQLITE_OPEN_READWRITE) : nullptr;
    if (!to)
        return fail(error, QStringLiteral("%1 cannot be created").arg(fresh));
    // Tables and rows are committed together or not at all. The schema must not hold a begin or
    // commit of its own, as either would make a later step fail.
    if (!exec(to.get(), QStringLiteral("begin")))
        return fail(error, QString::fromUtf8(sqlite3_errmsg(to.get())));
    for (const QString &statement : schema) {
        if (!exec(to.get(), statement))
            return fail(error, QString::fromUtf8(sqlite3_errmsg(to.get())));
    }
    // With no tables named, the list comes from the new file and not from the archive, so it can
    // only be taken once the schema has run.
    const QStringList tables = wanted.isEmpty() ? plainTables(to.get()) : wanted;
    // SQLite matches table and column names without regard to case, so they are compared in lower
    // case here and below.
    QSet<QString> held;
    for (const QString &table : plainTables(from.get()))
        held.insert(table.toLower());
    for (const QString &table : tables) {
        if (!held.contains(table.toLower()))
            return fail(error, QStringLiteral("no table %1").arg(table));
        QSet<QString> archivedColumns;
        for (const Column &column : columnsOf(from.get(), table))
            archivedColumns.insert(column.name.toLower());
        const QList<Column> columns = columnsOf(to.get(), table);
        if (columns.isEmpty())
            return fail(error, QStringLiteral("the client makes no table %1").arg(table));
        // Columns that only the archive has are ignored. If the new table has id and name, an
        // archive with id, name and note passes, and one with only id is refused.
        for (const Column &column : columns) {
            if (!archivedColumns.contains(column.name.toLower()))
                return fail(error, QStringLiteral("no column %1.%2").arg(table, column.name));
        }
        if (!copyRows(from.get(), to.get(), table, columns, error))
            return false;
    }
    if (!exec(to.get(), QStringLiteral("commit")))
        return fail(error, QString::fromUtf8(sqlite3_errmsg(to.get())));
    // The check runs on the committed file; if it fails, rebuild deletes that file.
    if (!integrityOk(to.get()))
        return fail(error, QStringLiteral("%1 fails its check").arg(fresh));
    return true;
}

} // namespace

bool ConfigStoreRebuild::rebuild(const QString &archived, const QStringList &schema, const QStringList &tables,
                                 const QString &fresh, QString *error)
{
    // A leftover from an earlier run would make the exclusive creation fail. It goes even when the
    // schema turns out empty, so no old file can pass for a new one; fresh must therefore never be
    // the archived file.
    QFile::remove(fresh);
    if (schema.isEmpty())
        return fail(error, QStringLiteral("no statements for %1").arg(fresh));
    const bool ok = build(archived, schema, tables, fresh, error);
    // Both connections were closed when build returned, so the files can go. The journal goes too,
    // since SQLite could take it for the journal of a later file of the same name.
    if (!ok) {
        QFile::remove(fresh);
        QFile::remove(fresh + QStringLiteral("-journal"));
    }
    return ok;
}
