/*
 * Finds or adds a named SQLite connection and opens a store's file on it. A handle that is already
 * valid keeps its connection whatever name is passed. One already open is accepted without a look
 * at the file name.
 */
#include "StoreConnection.h"

#include "LogText.h"
#include "SecureFile.h"
#include "StoresLog.h"

#include <QSqlError>

QSqlDatabase storeConnection(const QString &connection)
{
    // The false stops database() from opening the connection during the lookup, before the file
    // name is set.
    return QSqlDatabase::contains(connection) ? QSqlDatabase::database(connection, false)
                                              : QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), connection);
}

bool openStoreConnection(QSqlDatabase &db, const QString &connection, const QString &fileName)
{
    if (!db.isValid())
        db = storeConnection(connection);
    if (!db.isValid())
        return false;
    if (db.isOpen())
        return true;
    if (!ensureOwnerOnlyFile(fileName))
        qCWarning(lcStores).noquote() << "cannot restrict the permissions of" << logQuoted(fileName);
    db.setDatabaseName(fileName);
    if (!db.open()) {
        qCWarning(lcStores).noquote() << "cannot open" << logQuoted(fileName) << ':' << db.lastError().text();
        return false;
    }
    return true;
}
