/*
 * Looks in each listed key column for one value outside its range and words the first one found as
 * the refusal. The store is opened read-only on a connection of its own, which is gone again on
 * return.
 */
#include "ImportedKeys.h"

#include "StoreConnection.h"

#include <QSqlDatabase>
#include <QSqlQuery>
#include <QVariant>

namespace {

QString check(const QSqlDatabase &db, const ImportedKeys::Key &key)
{
    // A null is neither below 1 nor above the last id, so the range test alone would pass it.
    const QString orEmpty = key.rowid ? QString() : QStringLiteral(" or %1 is null").arg(key.column);
    QSqlQuery query(db);
    query.setForwardOnly(true);
    // Names cannot be bound in SQL, so table and column must be plain identifiers; only the upper
    // limit is bound.
    if (!query.prepare(
            QStringLiteral("select %2 from %1 where %2 < 1 or %2 > ?%3 limit 1").arg(key.table, key.column, orEmpty)))
        return QStringLiteral("%1 cannot be read").arg(key.table);
    query.addBindValue(key.last);
    if (!query.exec())
        return QStringLiteral("%1 cannot be read").arg(key.table);
    if (!query.next())
        return QString();
    const QVariant id = query.value(0);
    return QStringLiteral("%1.%2 holds the id %3")
        .arg(key.table, key.column, id.isNull() ? QStringLiteral("null") : id.toString());
}

} // namespace

QString ImportedKeys::problem(const QString &file, const QList<Key> &keys)
{
    if (keys.isEmpty())
        return QString();
    const QString connection = QStringLiteral("import_keys_%1").arg(quintptr(&keys));
    QString why;
    {
        // This handle must go out of scope before removeDatabase(), which otherwise finds the
        // connection still in use.
        QSqlDatabase db = storeConnection(connection);
        db.setConnectOptions(QStringLiteral("QSQLITE_OPEN_READONLY"));
        db.setDatabaseName(file);
        if (!db.open())
            why = QStringLiteral("%1 cannot be read").arg(file);
        for (int i = 0; why.isEmpty() && i < keys.size(); ++i)
            why = check(db, keys.at(i));
        db.close();
    }
    QSqlDatabase::removeDatabase(connection);
    return why;
}
