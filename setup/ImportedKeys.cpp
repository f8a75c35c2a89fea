/*
 * Runs one range query per listed table of the given store type and returns a text for the first
 * id found out of range, or an empty string. The list names each id column and its highest value;
 * a type with no entry passes without the file being opened.
 */
#include "ImportedKeys.h"

#include "ChannelKey.h"
#include "ConfigArchive.h"
#include "SqlSplitDatabase.h"
#include "StoreConnection.h"

#include <QList>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QVariant>

#include <climits>

namespace {

struct Key
{
    int type;
    const char *table;
    const char *column;
    int last;
    // A column that is not the table's own row id may also be empty.
    bool rowid;
};

const Key kKeys[] = {
    {ConfigArchive::Devices, "DeviceTable", "deviceId", kMaxKeyedDeviceId, true},
    {ConfigArchive::Devices, "GroupTable", "groupId", INT_MAX, true},
    {ConfigArchive::Devices, "NvdNodeTable", "id", INT_MAX, true},
    {ConfigArchive::EventPlan, "EventPlan", "ID", INT_MAX, true},
    {ConfigArchive::TvWall, "tvwall", "id", INT_MAX, true},
    {ConfigArchive::ViewPlan, "PlanViewTable", "planviewId", SqlSplitDatabase::kLastPlanViewId, false},
    {ConfigArchive::AlarmEvent, "table_alarm", "id", INT_MAX, true},
};

QString check(const QSqlDatabase &db, const Key &key)
{
    const QString table = QLatin1String(key.table);
    const QString column = QLatin1String(key.column);
    // In SQL a comparison with null is not true, so an empty id would slip past both range tests
    // without this clause.
    const QString orEmpty = key.rowid ? QString() : QStringLiteral(" or %1 is null").arg(column);
    QSqlQuery query(db);
    query.setForwardOnly(true);
    // For GroupTable this becomes: select groupId from GroupTable where groupId < 1 or groupId > ?
    // limit 1. One bad row is enough to fail.
    if (!query.prepare(QStringLiteral("select %2 from %1 where %2 < 1 or %2 > ?%3 limit 1").arg(table, column, orEmpty)))
        return QStringLiteral("%1 cannot be read").arg(table);
    query.addBindValue(key.last);
    if (!query.exec())
        return QStringLiteral("%1 cannot be read").arg(table);
    if (!query.next())
        return QString();
    const QVariant id = query.value(0);
    return QStringLiteral("%1.%2 holds the id %3").arg(table, column, id.isNull() ? QStringLiteral("null") : id.toString());
}

} // namespace

QString ImportedKeys::problem(int typeBit, const QString &file)
{
    QList<const Key *> keys;
    for (const Key &key : kKeys) {
        if (ConfigArchive::type(key.type).bit == typeBit)
            keys << &key;
    }
    if (keys.isEmpty())
        return QString();
    // The address of a local list differs between calls running at the same time, so their
    // connection names do not clash.
    const QString connection = QStringLiteral("import_keys_%1").arg(quintptr(&keys));
    QString why;
    {
        // The block ends the life of db before removeDatabase(), which needs every copy of the
        // connection to be gone.
        QSqlDatabase db = storeConnection(connection);
        db.setConnectOptions(QStringLiteral("QSQLITE_OPEN_READONLY"));
        db.setDatabaseName(file);
        if (!db.open())
            why = QStringLiteral("%1 cannot be read").arg(file);
        for (int i = 0; why.isEmpty() && i < keys.size(); ++i)
            why = check(db, *keys.at(i));
        db.close();
    }
    QSqlDatabase::removeDatabase(connection);
    return why;
}
