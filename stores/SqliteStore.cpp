/*
 * Holds a store's database handle, got in one of two ways: on a named connection (openFile,
 * openFileReadOnly) or through a SharedConnection (openShared). The destructor follows the way
 * that was used. In both, the handle is emptied before its connection can be removed.
 */
#include "SqliteStore.h"

#include "StoreConnection.h"
#include "StoresLog.h"

#include <QSqlError>
#include <QSqlQuery>

SqliteStore::~SqliteStore()
{
    if (m_shared) {
        // The shared connection may be removed with it: no handle may be left.
        m_db = QSqlDatabase();
        m_shared.reset();
        return;
    }
    if (m_db.isValid())
        closeFile(m_atEnd == AtEnd::RemoveConnection ? m_db.connectionName() : QString());
}

void SqliteStore::closeFile(const QString &removedConnection)
{
    if (m_db.isValid())
        m_db.close();
    // Qt expects no QSqlDatabase copy to be left on a connection when removeDatabase runs, so the
    // member is emptied first.
    m_db = QSqlDatabase();
    if (!removedConnection.isEmpty() && QSqlDatabase::contains(removedConnection))
        QSqlDatabase::removeDatabase(removedConnection);
}

bool SqliteStore::openFile(const QString &connection, const QString &file)
{
    return openStoreConnection(m_db, connection, file);
}

bool SqliteStore::openFileReadOnly(const QString &connection, const QString &file)
{
    if (!m_db.isValid())
        m_db = storeConnection(connection);
    // The options and the file name below take effect at open(), so a connection that is already
    // open is used as it stands.
    if (m_db.isOpen())
        return true;
    m_db.setConnectOptions(QStringLiteral("QSQLITE_OPEN_READONLY"));
    m_db.setDatabaseName(file);
    return m_db.open();
}

bool SqliteStore::openShared(const QString &connection, const QString &file)
{
    // Made once: a later call opens the same share again and does not look at its two arguments.
    if (!m_shared)
        m_shared = std::make_unique<SharedConnection>(connection, file);
    const bool open = m_shared->open();
    m_db = m_shared->database();
    return open;
}

void SqliteStore::closeShared()
{
    if (m_shared)
        m_shared->close();
}

bool SqliteStore::runStatements(const QSqlDatabase &db, const char *const *first, const char *const *last)
{
    if (!db.isOpen())
        return false;
    QSqlQuery query(db);
    query.setForwardOnly(true);
    bool ok = true;
    for (; first != last; ++first) {
        if (!query.exec(QLatin1String(*first))) {
            qCWarning(lcStores).noquote() << "create table:" << query.lastError().text();
            ok = false;
        }
    }
    return ok;
}
