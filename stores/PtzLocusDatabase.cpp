/*
 * Stores named PTZ tracks, each tied to a device and channel, in LocusTable. openDatabase also
 * creates the table, and the operations after it first check that the connection is open, giving
 * up with 0 or false if it is not. selectLoci hands its caller an array that goes back through
 * releaseLoci.
 */
#include "PtzLocusDatabase.h"

#include "StoreIds.h"
#include "StoresLog.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QStringList>
#include <QVariant>

#include <vector>

PtzLocusDatabase::PtzLocusDatabase()
    : SqliteStore(AtEnd::KeepConnection)
{
}

PtzLocusDatabase::~PtzLocusDatabase() = default;

bool PtzLocusDatabase::openDatabase()
{
    // isOpen() is tested first, so a second call leaves the open connection as it is and returns
    // false.
    if (isOpen() || !openFile(QStringLiteral("ptz_connect"), fileName()))
        return false;
    createTables();
    return true;
}

void PtzLocusDatabase::createTables()
{
    createSchema({"create table if not exists LocusTable(id integer primary key autoincrement, "
                  "name varchar(128) not null default '', device varchar(20) not null default '', "
                  "channel integer not null default 0)"});
}

void PtzLocusDatabase::closeDatabase()
{
    if (m_db.isOpen())
        m_db.close();
}

int PtzLocusDatabase::insertLocus(const LocusDBInfo &locus)
{
    if (!m_db.isOpen()) {
        qCWarning(lcStores) << "db is not opened";
        return 0;
    }
    // The number is chosen here and inserted explicitly, so it can be returned without asking the
    // database for it afterwards. A result below 1 means that none could be had.
    const int id = freeId(m_db, QStringLiteral("LocusTable"));
    if (id < 1)
        return 0;
    QSqlQuery query(m_db);
    if (!query.prepare(QStringLiteral(
            "insert into LocusTable(id, name, device, channel) values(:id, :name, :device, :channel)")))
        return 0;
    query.bindValue(QStringLiteral(":id"), id);
    query.bindValue(QStringLiteral(":name"), locus.name);
    query.bindValue(QStringLiteral(":device"), locus.device);
    query.bindValue(QStringLiteral(":channel"), locus.channel);
    // Another writer that took the id in between makes the insert fail.
    return query.exec() ? id : 0;
}

// Changes the name only. True means that the statement ran, even if no track has that id.
bool PtzLocusDatabase::renameLocus(const LocusDBInfo &locus)
{
    if (!m_db.isOpen()) {
        qCWarning(lcStores) << "db is not opened";
        return false;
    }
    const QString statement = QStringLiteral("update LocusTable set name = :name where id = :id");
    qCDebug(lcStores).noquote() << statement << locus.id;
    QSqlQuery query(m_db);
    query.prepare(statement);
    query.bindValue(QStringLiteral(":name"), locus.name);
    query.bindValue(QStringLiteral(":id"), locus.id);
    return query.exec();
}

bool PtzLocusDatabase::deleteLocus(const LocusDBInfo &filter)
{
    if (!m_db.isOpen()) {
        qCWarning(lcStores) << "db is not opened";
        return false;
    }
    // Conditions are joined with "and": id 3 with a name deletes track 3 only if it also bears
    // that name. The filter's device and channel take no part.
    QStringList conditions;
    if (filter.id >= 1)
        conditions << QStringLiteral("id = :id");
    if (!filter.name.isEmpty())
        conditions << QStringLiteral("name = :name");
    if (conditions.isEmpty()) {
        qCWarning(lcStores) << "deleteLocus: refused a filter that selects every track";
        return false;
    }
    QSqlQuery query(m_db);
    query.prepare(QStringLiteral("delete from LocusTable where ") + conditions.join(QStringLiteral(" and ")));
    // These tests must mirror the ones that built the conditions, so that each placeholder gets
    // its value and no value lacks a placeholder.
    if (filter.id >= 1)
        query.bindValue(QStringLiteral(":id"), filter.id);
    if (!filter.name.isEmpty())
        query.bindValue(QStringLiteral(":name"), filter.name);
    return query.exec();
}

// Returns the same number it stores in count. 0 stands for no match as well as for failure, and
// out is then left as it was.
int PtzLocusDatabase::selectLoci(const LocusDBInfo &filter, LocusDBInfo *&out, int &count)
{
    // Set before the early returns, so that count is valid on each of them.
    count = 0;
    // An array already in out would be lost when the pointer is overwritten.
    if (out) {
        qCWarning(lcStores) << "buffer is not null";
        return 0;
    }
    if (!m_db.isOpen()) {
        qCWarning(lcStores) << "db is not opened";
        return 0;
    }
    QStringList conditions;
    if (filter.id >= 1)
        conditions << QStringLiteral("id = :id");
    if (!filter.name.isEmpty())
        conditions << QStringLiteral("name = :name");
    if (!filter.device.isEmpty()) {
        conditions << QStringLiteral("device = :device");
        // The channel counts only together with a device. Channel 0 is a real channel and is
        // filtered; a negative one selects all channels of the device.
        if (filter.channel >= 0)
            conditions << QStringLiteral("channel = :channel");
    }
    QString statement = QStringLiteral("select id, name, device, channel from LocusTable");
    if (!conditions.isEmpty())
        statement += QStringLiteral(" where ") + conditions.join(QStringLiteral(" and "));
    statement += QStringLiteral(" order by id");

    QSqlQuery query(m_db);
    query.prepare(statement);
    if (filter.id >= 1)
        query.bindValue(QStringLiteral(":id"), filter.id);
    if (!filter.name.isEmpty())
        query.bindValue(QStringLiteral(":name"), filter.name);
    if (!filter.device.isEmpty()) {
        query.bindValue(QStringLiteral(":device"), filter.device);
        if (filter.channel >= 0)
            query.bindValue(QStringLiteral(":channel"), filter.channel);
    }
    if (!query.exec()) {
        qCWarning(lcStores).noquote() << query.lastError().text();
        return count;
    }
    // The SQLite driver cannot tell the number of rows in advance, so they are gathered here
    // before the array is allocated at its exact size.
    std::vector<LocusDBInfo> rows;
    while (query.next())
        rows.push_back(LocusDBInfo{query.value(0).toInt(), query.value(1).toString(),
                                   query.value(2).toString(), query.value(3).toInt()});
    if (rows.empty())
        return 0;
    out = new LocusDBInfo[rows.size()];
    for (size_t i = 0; i < rows.size(); ++i)
        out[i] = rows[i];
    count = int(rows.size());
    return count;
}

void PtzLocusDatabase::releaseLoci(LocusDBInfo *array, int count)
{
    // selectLoci always allocates an array, even for a single track.
    Q_UNUSED(count);
    // A null pointer, as left by a select without matches, is harmless here.
    delete[] array;
}

// SQLite records the highest id of an autoincrement table in sqlite_sequence, and deleting rows
// does not lower it: after tracks 1 to 3 with 3 deleted, this still returns 3.
int PtzLocusDatabase::lastLocusId()
{
    if (!m_db.isOpen())
        return 0;
    QSqlQuery query(m_db);
    query.prepare(QStringLiteral("select seq from sqlite_sequence where name = :name"));
    query.bindValue(QStringLiteral(":name"), QStringLiteral("LocusTable"));
    if (!query.exec()) {
        qCWarning(lcStores).noquote() << query.lastError().text();
        return 0;
    }
    // The table has no entry there until its first insert, which gives 0.
    return query.next() ? query.value(0).toInt() : 0;
}
