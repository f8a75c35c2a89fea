#pragma once

#include <QString>

class QSqlDatabase;

// The largest id of one of the stores' own tables (never a name from input):
// 0 when the table is empty, the database is closed or the query fails.
int selectLastId(const QSqlDatabase &db, const QString &table);
