/*
 * Builds the query as text, so the table name has to match a plain identifier pattern before it is
 * inserted into the statement.
 */
#include "SelectLastId.h"

#include "StoresLog.h"

#include <QRegularExpression>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QVariant>

int selectLastId(const QSqlDatabase &db, const QString &table)
{
    // A table name cannot be bound; it must at least be a plain identifier.
    static const QRegularExpression identifier(QStringLiteral("^[A-Za-z_][A-Za-z0-9_]*$"));
    if (!identifier.match(table).hasMatch()) {
        qCWarning(lcStores).noquote() << "not a table name:" << table;
        return 0;
    }
    if (!db.isOpen())
        return 0;
    QSqlQuery query(db);
    if (!query.exec(QStringLiteral("select id from %1 order by id desc limit 1").arg(table))) {
        qCWarning(lcStores).noquote() << query.lastError().text();
        return 0;
    }
    // next() is false on an empty table, so 0 also means no row.
    return query.next() ? query.value(0).toInt() : 0;
}
