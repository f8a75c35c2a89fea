#pragma once

#include "SharedConnection.h"

#include <QSqlDatabase>
#include <QString>
#include <QStringList>

#include <cstddef>
#include <initializer_list>
#include <memory>

// What the SQLite stores share, and the one way they open their files: one
// handle on a named connection, the file opened owner-only, the schema created
// statement by statement. The handle is closed when the store goes, and its
// connection removed unless the store keeps it registered for the next holder.
// Stores that many short-lived holders open at once share the connection
// instead (openShared).
class SqliteStore
{
public:
    SqliteStore(const SqliteStore &) = delete;
    SqliteStore &operator=(const SqliteStore &) = delete;

    bool isOpen() const { return m_db.isValid() && m_db.isOpen(); }
    const QSqlDatabase &database() const { return m_db; }

    // Runs each statement on the handle; a failure is logged and the others
    // still run. False when one failed or the handle is not open.
    static bool createSchema(const QSqlDatabase &db, std::initializer_list<const char *> statements)
    {
        return runStatements(db, statements.begin(), statements.end());
    }
    template <size_t N>
    static bool createSchema(const QSqlDatabase &db, const char *const (&statements)[N])
    {
        return runStatements(db, statements, statements + N);
    }
    // The same statements as texts (the configuration import builds a store
    // with them).
    template <size_t N>
    static QStringList statementList(const char *const (&statements)[N])
    {
        QStringList list;
        for (const char *statement : statements)
            list << QLatin1String(statement);
        return list;
    }

protected:
    enum class AtEnd { RemoveConnection, KeepConnection };

    explicit SqliteStore(AtEnd atEnd = AtEnd::RemoveConnection)
        : m_atEnd(atEnd)
    {
    }
    ~SqliteStore();

    // Binds the handle to the connection (added, or taken over when it
    // exists) and opens the file when it is not open; a failure is logged.
    bool openFile(const QString &connection, const QString &file);
    // Opens an existing file read-only, leaving it as it is (no permission
    // change, nothing created); on failure the handle keeps the driver's error.
    bool openFileReadOnly(const QString &connection, const QString &file);
    // Opens the file on a connection that several holders share: it is closed
    // when the last holder that opened it closes (closeShared), and the
    // connection removed when the last holder goes (SharedConnection).
    bool openShared(const QString &connection, const QString &file);
    void closeShared();
    bool createSchema(std::initializer_list<const char *> statements) { return createSchema(m_db, statements); }
    template <size_t N>
    bool createSchema(const char *const (&statements)[N])
    {
        return createSchema(m_db, statements);
    }
    // Closes the file and forgets the handle; a named connection is removed
    // too, which closes it for every other holder.
    void closeFile(const QString &removedConnection = QString());

    // The process-wide handle of a store (which names SqliteStore a friend):
    // made, opened and given its tables on first use; opened again whenever
    // it was closed.
    template <class Store>
    static Store *sharedInstance(Store *&instance)
    {
        if (!instance) {
            instance = new Store;
            if (instance->open())
                instance->createTables();
        } else if (!instance->isOpen()) {
            instance->open();
        }
        return instance;
    }

    QSqlDatabase m_db;

private:
    static bool runStatements(const QSqlDatabase &db, const char *const *first, const char *const *last);

    const AtEnd m_atEnd;
    std::unique_ptr<SharedConnection> m_shared;
};
