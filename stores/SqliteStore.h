#pragma once

#include <QSqlDatabase>
#include <QString>

#include <initializer_list>

// What the SQLite stores share: one handle on a named connection, the file
// opened owner-only, the schema created statement by statement. The handle is
// closed and its connection removed when the store goes.
class SqliteStore
{
public:
    SqliteStore(const SqliteStore &) = delete;
    SqliteStore &operator=(const SqliteStore &) = delete;

    bool isOpen() const { return m_db.isValid() && m_db.isOpen(); }
    const QSqlDatabase &database() const { return m_db; }

    // Runs each statement on the handle; a failure is logged and the others
    // still run. False when one failed or the handle is not open.
    static bool createSchema(const QSqlDatabase &db, std::initializer_list<const char *> statements);

protected:
    SqliteStore() = default;
    ~SqliteStore();

    // Binds the handle to the connection (added, or taken over when it
    // exists) and opens the file when it is not open; a failure is logged.
    bool openFile(const QString &connection, const QString &file);
    bool createSchema(std::initializer_list<const char *> statements) { return createSchema(m_db, statements); }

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
};
