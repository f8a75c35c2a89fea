#pragma once

#include <QSqlDatabase>
#include <QString>

// The named "QSQLITE" connection of a store: the existing one, or a new one
// added under that name. The only place a store connection is added.
QSqlDatabase storeConnection(const QString &connection);

// Opens a store's file on its named "QSQLITE" connection: the connection is
// added on first use (or taken over when it exists), the file is made
// owner-only before it is opened, and a failure is logged with the driver's
// text. True when the connection is open.
bool openStoreConnection(QSqlDatabase &db, const QString &connection, const QString &fileName);
