#include "SqliteStore.h"

#include "StoreConnection.h"
#include "StoresLog.h"

#include <QSqlError>
#include <QSqlQuery>

SqliteStore::~SqliteStore()
{
    if (!m_db.isValid())
        return;
    const QString connection = m_db.connectionName();
    m_db.close();
    m_db = QSqlDatabase();
    QSqlDatabase::removeDatabase(connection);
}

bool SqliteStore::openFile(const QString &connection, const QString &file)
{
    return openStoreConnection(m_db, connection, file);
}

bool SqliteStore::createSchema(const QSqlDatabase &db, std::initializer_list<const char *> statements)
{
    if (!db.isOpen())
        return false;
    QSqlQuery query(db);
    query.setForwardOnly(true);
    bool ok = true;
    for (const char *statement : statements) {
        if (!query.exec(QLatin1String(statement))) {
            qCWarning(lcStores).noquote() << "create table:" << query.lastError().text();
            ok = false;
        }
    }
    return ok;
}
