/*
 * Keeps presets, cruise paths and the points of those paths in three SQLite tables. Each operation
 * builds a query on m_db, so openDatabase comes first, and createTables before the first use of a
 * new file. Values are bound by name, and most queries pass through run(), which logs a failure;
 * the void operations tell their caller nothing about it. The list selects append to the caller's
 * list, while the single-row selects write to out only when a row was found. The one-column
 * deletes, existence checks and maxima share deleteWhere, anyPointWith and maxOf.
 */
#include "PresetPointDatabase.h"

#include "SqliteStore.h"
#include "StoresLog.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QVariant>

namespace {

// Executes a prepared query. A statement that failed to prepare, for example because its table is
// missing, is caught here too, since its exec fails.
bool run(QSqlQuery &query)
{
    if (query.exec())
        return true;
    qCWarning(lcStores).noquote() << "preset store:" << query.lastError().text();
    return false;
}

// readPoint reads these columns by position, so their order here and its indexes must change
// together: myPath is 5 and demo is 9.
const char kPointColumns[] = "select id, presetPointId, name, myDevice, waynum, myPath, myTime, mySpeed, "
                             "myPresetPointId, demo from PresetPointBindTable";
// The same agreement holds with readPath: channelId is column 5 and demo column 6.
const char kPathColumns[] = "select id, pathId, name, myDevice, waynum, channelId, demo from CruisePathTable";

// The query must stand on a row, that is, next() has just returned true. A NULL column reads as 0
// or as an empty string.
void readPoint(const QSqlQuery &query, PRESETPOINTBIND &out)
{
    out.id = query.value(0).toInt();
    out.presetPointId = query.value(1).toInt();
    out.name = query.value(2).toString();
    out.myDevice = query.value(3).toInt();
    out.waynum = query.value(4).toInt();
    out.myPath = query.value(5).toInt();
    out.myTime = query.value(6).toInt();
    out.mySpeed = query.value(7).toInt();
    out.myPresetPointId = query.value(8).toInt();
    out.demo = query.value(9).toString();
}

// Needs a current row just as readPoint does, and a query that began with kPathColumns.
void readPath(const QSqlQuery &query, CruisePathDBInfo &out)
{
    out.id = query.value(0).toInt();
    out.pathId = query.value(1).toInt();
    out.name = query.value(2).toString();
    out.myDevice = query.value(3).toInt();
    out.waynum = query.value(4).toInt();
    out.channelId = query.value(5).toInt();
    out.demo = query.value(6).toString();
}

} // namespace

PresetPointDatabase::PresetPointDatabase() = default;

PresetPointDatabase::~PresetPointDatabase() = default;

// The outcome of opening shows only later, when a query on the connection fails and run() logs it.
bool PresetPointDatabase::openDatabase()
{
    openShared(QStringLiteral("sqlite_presetpt"), fileName());
    return true;
}

void PresetPointDatabase::closeDatabase()
{
    closeShared();
}

void PresetPointDatabase::createTables()
{
    // "if not exists" lets this run on every start. It also means that a column added to these
    // texts does not reach a table that already exists. Only id is unique; the tables accept rows
    // that repeat a presetPointId or pathId.
    SqliteStore::createSchema(m_db, {
        "CREATE TABLE IF NOT EXISTS PresetPointTable(id INTEGER PRIMARY KEY autoincrement,  "
        "presetPointId INTEGER,  name varchar(20),  myDevice INTEGER,  waynum INTEGER,  demo varchar(20))",
        "CREATE TABLE IF NOT EXISTS PresetPointBindTable(id INTEGER PRIMARY KEY autoincrement,  "
        "presetPointId INTEGER,  name varchar(20),  myDevice INTEGER,  waynum INTEGER,  myPath INTEGER,  "
        "myTime INTEGER,  mySpeed INTEGER,  myPresetPointId INTEGER,  demo varchar(20))",
        "CREATE TABLE IF NOT EXISTS CruisePathTable(id INTEGER PRIMARY KEY autoincrement,  "
        "pathId INTEGER,  name varchar(20),  myDevice INTEGER,  waynum INTEGER,  channelId INTEGER,  "
        "demo varchar(20))",
    });
}

void PresetPointDatabase::addPresetPoint(const PresetPointDBInfo &point)
{
    QSqlQuery query(m_db);
    // id is left out so that SQLite assigns it; point.id is ignored.
    query.prepare(QStringLiteral("insert into PresetPointTable(presetPointId, name, myDevice, waynum, demo) "
                                 "values(:presetPointId, :name, :myDevice, :waynum, :demo)"));
    query.bindValue(QStringLiteral(":presetPointId"), point.presetPointId);
    query.bindValue(QStringLiteral(":name"), point.name);
    query.bindValue(QStringLiteral(":myDevice"), point.myDevice);
    query.bindValue(QStringLiteral(":waynum"), point.waynum);
    query.bindValue(QStringLiteral(":demo"), point.demo);
    run(query);
}

void PresetPointDatabase::deletePresetPoint(int presetPointId)
{
    deleteWhere("PresetPointTable", "presetPointId", presetPointId);
}

void PresetPointDatabase::deletePresetPointsByDevice(int deviceId)
{
    deleteWhere("PresetPointTable", "myDevice", deviceId);
}

// Appends to out without clearing it, so a caller that reuses a list gets the old entries as well.
void PresetPointDatabase::getPresetPoints(QList<PresetPointDBInfo> &out, int myDevice, int waynum)
{
    // One unset value drops both conditions. Way 0 is a real way: device 5 with way 0 is filtered,
    // while device 5 with way -1 reads the whole table.
    const bool all = myDevice <= 0 || waynum < 0;
    QString statement = QStringLiteral("select id, presetPointId, name, myDevice, waynum, demo from PresetPointTable");
    if (!all)
        statement += QStringLiteral(" where myDevice = :myDevice and waynum = :waynum");
    QSqlQuery query(m_db);
    query.prepare(statement + QStringLiteral(" order by id"));
    // The values are bound only when the where clause is there, because a bound value without its
    // placeholder makes the parameter count wrong and the query fail.
    if (!all) {
        query.bindValue(QStringLiteral(":myDevice"), myDevice);
        query.bindValue(QStringLiteral(":waynum"), waynum);
    }
    if (!run(query))
        return;
    while (query.next()) {
        PresetPointDBInfo point;
        point.id = query.value(0).toInt();
        point.presetPointId = query.value(1).toInt();
        point.name = query.value(2).toString();
        point.myDevice = query.value(3).toInt();
        point.waynum = query.value(4).toInt();
        point.demo = query.value(5).toString();
        out.append(point);
    }
}

// Stores pathId as given; the caller picks it beforehand from maxCruisePathId.
void PresetPointDatabase::addCruisePath(const CruisePathDBInfo &path)
{
    QSqlQuery query(m_db);
    query.prepare(QStringLiteral("insert into CruisePathTable(pathId, name, myDevice, waynum, channelId, demo) "
                                 "values(:pathId, :name, :myDevice, :waynum, :channelId, :demo)"));
    query.bindValue(QStringLiteral(":pathId"), path.pathId);
    query.bindValue(QStringLiteral(":name"), path.name);
    query.bindValue(QStringLiteral(":myDevice"), path.myDevice);
    query.bindValue(QStringLiteral(":waynum"), path.waynum);
    query.bindValue(QStringLiteral(":channelId"), path.channelId);
    query.bindValue(QStringLiteral(":demo"), path.demo);
    run(query);
}

// Names may repeat, so the lowest id, the path added first, wins.
bool PresetPointDatabase::findCruisePath(CruisePathDBInfo &out, const QString &name, int myDevice, int waynum)
{
    QSqlQuery query(m_db);
    query.prepare(QLatin1String(kPathColumns)
                  + QStringLiteral(" where name = :name and myDevice = :myDevice and waynum = :waynum "
                                   "order by id limit 1"));
    query.bindValue(QStringLiteral(":name"), name);
    query.bindValue(QStringLiteral(":myDevice"), myDevice);
    query.bindValue(QStringLiteral(":waynum"), waynum);
    // The order matters: next() is tried only after a successful exec, and out is written only
    // after next() has found a row. A failed query and a missing path both answer false.
    if (!run(query) || !query.next())
        return false;
    readPath(query, out);
    return true;
}

// Works as findCruisePath does, but identifies the channel by the stored channelId instead of by
// device and way.
bool PresetPointDatabase::findCruisePathByChannel(CruisePathDBInfo &out, const QString &name, int channelId)
{
    QSqlQuery query(m_db);
    query.prepare(QLatin1String(kPathColumns)
                  + QStringLiteral(" where name = :name and channelId = :channelId order by id limit 1"));
    query.bindValue(QStringLiteral(":name"), name);
    query.bindValue(QStringLiteral(":channelId"), channelId);
    if (!run(query) || !query.next())
        return false;
    readPath(query, out);
    return true;
}

int PresetPointDatabase::maxCruisePathId()
{
    return maxOf("CruisePathTable", "pathId");
}

void PresetPointDatabase::deleteCruisePathsByDevice(int deviceId)
{
    deleteWhere("CruisePathTable", "myDevice", deviceId);
}

// A point carries three different numbers: presetPointId is its own, myPath is the path it belongs
// to, and myPresetPointId is the preset it visits. The caller supplies all three; only id comes
// from SQLite.
void PresetPointDatabase::addPresetPointBind(const PRESETPOINTBIND &point)
{
    QSqlQuery query(m_db);
    query.prepare(QStringLiteral("insert into PresetPointBindTable(presetPointId, name, myDevice, waynum, myPath, "
                                 "myTime, mySpeed, myPresetPointId, demo) values(:presetPointId, :name, "
                                 ":myDevice, :waynum, :myPath, :myTime, :mySpeed, :myPresetPointId, :demo)"));
    query.bindValue(QStringLiteral(":presetPointId"), point.presetPointId);
    query.bindValue(QStringLiteral(":name"), point.name);
    query.bindValue(QStringLiteral(":myDevice"), point.myDevice);
    query.bindValue(QStringLiteral(":waynum"), point.waynum);
    query.bindValue(QStringLiteral(":myPath"), point.myPath);
    query.bindValue(QStringLiteral(":myTime"), point.myTime);
    query.bindValue(QStringLiteral(":mySpeed"), point.mySpeed);
    query.bindValue(QStringLiteral(":myPresetPointId"), point.myPresetPointId);
    query.bindValue(QStringLiteral(":demo"), point.demo);
    run(query);
}

// The row is chosen by the presetPointId argument; the presetPointId inside point is ignored, so a
// point keeps its own number. When no row has that number the update still succeeds and changes
// nothing.
void PresetPointDatabase::updatePresetPointBind(int presetPointId, const PRESETPOINTBIND &point)
{
    QSqlQuery query(m_db);
    // The result of prepare is only logged; a failure is dealt with by run() below.
    const bool prepared = query.prepare(QStringLiteral(
        "update PresetPointBindTable set name = :name, myDevice = :myDevice, waynum = :waynum, myPath = :myPath, "
        "myTime = :myTime, mySpeed = :mySpeed, myPresetPointId = :myPresetPointId, demo = :demo "
        "where presetPointId = :presetPointId"));
    qCDebug(lcStores) << "presetPointBind = " << point.myPath << "success = " << prepared;
    query.bindValue(QStringLiteral(":name"), point.name);
    query.bindValue(QStringLiteral(":myDevice"), point.myDevice);
    query.bindValue(QStringLiteral(":waynum"), point.waynum);
    query.bindValue(QStringLiteral(":myPath"), point.myPath);
    query.bindValue(QStringLiteral(":myTime"), point.myTime);
    query.bindValue(QStringLiteral(":mySpeed"), point.mySpeed);
    query.bindValue(QStringLiteral(":myPresetPointId"), point.myPresetPointId);
    query.bindValue(QStringLiteral(":demo"), point.demo);
    query.bindValue(QStringLiteral(":presetPointId"), presetPointId);
    run(query);
}

// When there is no such point, out keeps what the caller put into it. hasPresetPointBind tells the
// two cases apart.
void PresetPointDatabase::getPresetPointBind(int presetPointId, PRESETPOINTBIND &out)
{
    QSqlQuery query(m_db);
    query.prepare(QLatin1String(kPointColumns)
                  + QStringLiteral(" where presetPointId = :presetPointId order by id limit 1"));
    query.bindValue(QStringLiteral(":presetPointId"), presetPointId);
    if (run(query) && query.next())
        readPoint(query, out);
}

void PresetPointDatabase::getCruisePointsOfPath(QList<PRESETPOINTBIND> &out, int myPath)
{
    QSqlQuery query(m_db);
    // Ids grow with each insert, so ordering by id gives the order in which the points were added.
    query.prepare(QLatin1String(kPointColumns) + QStringLiteral(" where myPath = :myPath order by id"));
    query.bindValue(QStringLiteral(":myPath"), myPath);
    if (!run(query))
        return;
    while (query.next()) {
        PRESETPOINTBIND point;
        readPoint(query, point);
        out.append(point);
    }
}

// Looks at the point's own number, the one updatePresetPointBind and deletePresetPointBind select
// by.
bool PresetPointDatabase::hasPresetPointBind(int presetPointId)
{
    return anyPointWith("presetPointId", presetPointId);
}

// Looks at the visited preset and returns no rows, only whether one exists.
bool PresetPointDatabase::getPresetPointBinds(int presetNumber)
{
    return anyPointWith("myPresetPointId", presetNumber);
}

// The answer is whether a row comes back at all; the constant 1 is never read, and "limit 1" stops
// the search at the first match. A failed query also answers false.
bool PresetPointDatabase::anyPointWith(const char *column, int value)
{
    QSqlQuery query(m_db);
    query.prepare(QStringLiteral("select 1 from PresetPointBindTable where %1 = :value limit 1")
                      .arg(QLatin1String(column)));
    query.bindValue(QStringLiteral(":value"), value);
    return run(query) && query.next();
}

// Takes the maximum over the points of all paths, so a number one higher is new in the whole table
// and not just within one path.
int PresetPointDatabase::maxPresetPointBindId()
{
    return maxOf("PresetPointBindTable", "presetPointId");
}

void PresetPointDatabase::deletePresetPointBind(int presetPointId)
{
    deleteWhere("PresetPointBindTable", "presetPointId", presetPointId);
}

// The argument is a preset's number and is matched against myPresetPointId, unlike in
// deletePresetPointBind, which matches the point's own number. Points on several paths can go in
// one call.
void PresetPointDatabase::deletePresetPointBindsByPoint(int presetPointId)
{
    deleteWhere("PresetPointBindTable", "myPresetPointId", presetPointId);
}

void PresetPointDatabase::deletePresetPointBindsByDevice(int deviceId)
{
    deleteWhere("PresetPointBindTable", "myDevice", deviceId);
}

// table and column are always this file's own literals, never input.
void PresetPointDatabase::deleteWhere(const char *table, const char *column, int value)
{
    QSqlQuery query(m_db);
    // SQL cannot bind table or column names, so they are put into the text; only the value is
    // bound. Every matching row is deleted, and no match is not an error.
    query.prepare(QStringLiteral("delete from %1 where %2 = :value").arg(QLatin1String(table), QLatin1String(column)));
    query.bindValue(QStringLiteral(":value"), value);
    run(query);
}

// Returns the largest value of the column, or 0 when the table is empty or the query fails.
int PresetPointDatabase::maxOf(const char *table, const char *column)
{
    QSqlQuery query(m_db);
    // %1 is the table and %2 the column, although %2 comes first in the text: CruisePathTable and
    // pathId give "select max(pathId) from CruisePathTable".
    if (!query.exec(QStringLiteral("select max(%2) from %1").arg(QLatin1String(table), QLatin1String(column)))
        || !query.next())
        return 0;
    // On an empty table max() still returns one row, holding NULL, which toInt turns into 0.
    // Negative maxima are raised to 0, so the caller's plus one gives at least 1: values 3, 7 and
    // 5 return 7 and lead to 8, an empty table leads to 1.
    return qMax(0, query.value(0).toInt());
}
