#pragma once

#include <QSqlDatabase>
#include <QString>

// Opens a store's file on its named "QSQLITE" connection: the connection is
// added on first use (or taken over when it exists), the file is made
// owner-only before it is opened, and a failure is logged with the driver's
// text. True when the connection is open.
bool openStoreConnection(QSqlDatabase &db, const QString &connection, const QString &fileName);
