/*
 * Stores maps and the device icons placed on them in two SQLite tables behind one shared instance.
 * Filter structs are turned into bound conditions; a field outside its valid range drops out, and
 * the delete methods refuse a condition that ends up empty. Which maps show a channel is answered
 * from a cache filled from the icon table, so methods that change icons call
 * forgetMapsOfChannels() first. Map pictures are files named by the url column, and deleteMaps()
 * removes one only when no remaining map names it. open() and createTables() come before the other
 * calls.
 */
#include "SqlEmapDatabase.h"

#include "OwnedFolders.h"
#include "SqlCondition.h"
#include "StoreIds.h"
#include "StoreRows.h"
#include "StoreText.h"
#include "StoresLog.h"

#include <QDir>
#include <QSqlError>
#include <QSqlQuery>
#include <QVariant>

SqlEmapDatabase *SqlEmapDatabase::s_instance = nullptr;

namespace {

// Empty means that the default folder applies.
QString g_mapPictureFolder;

void logError(const QSqlError &error)
{
    qCWarning(lcStores).noquote() << error.text();
}

// Builds the condition shared by deleteMaps() and selectMaps(). Id counts from 1, but parent
// counts from 0, so a caller that does not want to filter by parent must pass a negative one. Id 3
// with an empty name and parent -1 gives "id = ?" alone.
SqlCondition mapFilter(const MapDBInfo &filter)
{
    SqlCondition condition;
    if (filter.id >= 1)
        condition.add(QStringLiteral("id = ?"), filter.id);
    if (filter.name[0])
        condition.add(QStringLiteral("name = ?"), storeText(filter.name));
    if (filter.parent >= 0)
        condition.add(QStringLiteral("parent = ?"), filter.parent);
    return condition;
}

} // namespace

SqlEmapDatabase *SqlEmapDatabase::instance()
{
    return sharedInstance(s_instance);
}

// Clearing the pointer makes a second release() harmless, as deleting null does nothing.
void SqlEmapDatabase::release()
{
    delete s_instance;
    s_instance = nullptr;
}

// The default is worked out at each call, so it follows a change of the current directory.
QString SqlEmapDatabase::mapPictureFolder()
{
    return g_mapPictureFolder.isEmpty() ? QDir::current().absoluteFilePath(QStringLiteral("mapimg"))
                                        : g_mapPictureFolder;
}

void SqlEmapDatabase::setMapPictureFolder(const QString &folder)
{
    g_mapPictureFolder = folder;
}

bool SqlEmapDatabase::open(const QString &file)
{
    // The connection is named after the file.
    const QString name = file.isEmpty() ? fileName() : file;
    // The cache may hold icons of the file that was open before.
    forgetMapsOfChannels();
    return openFile(name, name);
}

// Creates only what does not exist yet; a table already in the file keeps the columns it has.
bool SqlEmapDatabase::createTables()
{
    return createSchema({
        "CREATE TABLE IF NOT EXISTS table_emap(id  INTEGER PRIMARY KEY AUTOINCREMENT NOT NULL, "
        "name  TEXT(64) NOT NULL, url  TEXT(512) NOT NULL, parent  INTEGER NOT NULL DEFAULT 0, "
        "posx  REAL NOT NULL DEFAULT 0, posy  REAL NOT NULL DEFAULT 0, mark  TEXT(256))",
        "CREATE TABLE IF NOT EXISTS table_emap_device(id  INTEGER PRIMARY KEY AUTOINCREMENT NOT NULL, "
        "name  TEXT(64), devid  INTEGER NOT NULL DEFAULT 0, chanid  INTEGER NOT NULL DEFAULT 0, "
        "mapid  INTEGER NOT NULL DEFAULT 0, posx  REAL NOT NULL DEFAULT 0, posy  REAL NOT NULL DEFAULT 0, "
        "angle  REAL NOT NULL DEFAULT 0, mark  TEXT(256))",
    });
}

bool SqlEmapDatabase::findMapByName(const MapDBInfo &map)
{
    QSqlQuery query(m_db);
    if (!query.prepare(QStringLiteral("select id from table_emap where name = ?"))) {
        logError(query.lastError());
        return false;
    }
    query.addBindValue(storeText(map.name));
    return query.exec() && query.next();
}

// The triple of map, device and channel identifies an icon, so one channel may stand on several
// maps but is found once per map.
bool SqlEmapDatabase::findMapDevice(const MapDevDBInfo &dev)
{
    QSqlQuery query(m_db);
    if (!query.prepare(QStringLiteral(
            "select id from table_emap_device where mapid = ? and devid = ? and chanid = ?"))) {
        logError(query.lastError());
        return false;
    }
    query.addBindValue(dev.mapid);
    query.addBindValue(dev.devid);
    query.addBindValue(dev.chanid);
    return query.exec() && query.next();
}

// Refuses a name that is already taken. The id in map is ignored on input and set only after the
// row was written, so a failed call leaves map unchanged.
bool SqlEmapDatabase::insertMap(MapDBInfo &map)
{
    forgetMapsOfChannels();
    if (findMapByName(map) || !m_db.isOpen())
        return false;
    // The id is chosen here and inserted explicitly, which lets it be handed back without asking
    // the database for the last inserted row. A value below 1 counts as a failure.
    const int id = freeId(m_db, QStringLiteral("table_emap"));
    if (id < 1)
        return false;
    QSqlQuery query(m_db);
    if (!query.prepare(QStringLiteral(
            "insert into table_emap(id, name, url, parent, posx, posy, mark) values(?, ?, ?, ?, ?, ?, ?)"))) {
        logError(query.lastError());
        return false;
    }
    query.addBindValue(id);
    query.addBindValue(storeText(map.name));
    query.addBindValue(storeText(map.url));
    query.addBindValue(map.parent);
    query.addBindValue(map.posx);
    query.addBindValue(map.posy);
    query.addBindValue(storeText(map.mark));
    if (!query.exec()) {
        logError(query.lastError());
        return false;
    }
    qCDebug(lcStores) << "new map id" << id;
    map.id = id;
    return true;
}

// Works like insertMap(), with the map, device and channel triple in place of the name as the
// check for duplicates.
bool SqlEmapDatabase::insertMapDevice(MapDevDBInfo &dev)
{
    forgetMapsOfChannels();
    if (findMapDevice(dev) || !m_db.isOpen())
        return false;
    const int id = freeId(m_db, QStringLiteral("table_emap_device"));
    if (id < 1)
        return false;
    QSqlQuery query(m_db);
    if (!query.prepare(QStringLiteral("insert into table_emap_device(id, name, devid, chanid, mapid, posx, posy, "
                                      "angle, mark) values(?, ?, ?, ?, ?, ?, ?, ?, ?)")))
        return false;
    query.addBindValue(id);
    query.addBindValue(storeText(dev.name));
    query.addBindValue(dev.devid);
    query.addBindValue(dev.chanid);
    query.addBindValue(dev.mapid);
    query.addBindValue(dev.posx);
    query.addBindValue(dev.posy);
    query.addBindValue(dev.angle);
    query.addBindValue(storeText(dev.mark));
    if (!query.exec())
        return false;
    dev.id = id;
    return true;
}

// Leaves parent as stored. True means the statement ran, also when no row has that id. The channel
// cache is not touched, since it is built from the icon table alone.
bool SqlEmapDatabase::updateMap(const MapDBInfo &map)
{
    if (!m_db.isOpen()) {
        logError(m_db.lastError());
        return false;
    }
    QSqlQuery query(m_db);
    if (!query.prepare(QStringLiteral(
            "update table_emap set name = ?, url = ?, posx = ?, posy = ?, mark = ? where id = ?"))) {
        logError(query.lastError());
        return false;
    }
    query.addBindValue(storeText(map.name));
    query.addBindValue(storeText(map.url));
    query.addBindValue(map.posx);
    query.addBindValue(map.posy);
    query.addBindValue(storeText(map.mark));
    query.addBindValue(map.id);
    if (!query.exec()) {
        logError(query.lastError());
        return false;
    }
    return true;
}

// Finds the row by device, channel and map, not by dev.id, and leaves the stored name as it is.
bool SqlEmapDatabase::updateMapDevice(const MapDevDBInfo &dev)
{
    forgetMapsOfChannels();
    if (!m_db.isOpen()) {
        logError(m_db.lastError());
        return false;
    }
    QSqlQuery query(m_db);
    if (!query.prepare(QStringLiteral("update table_emap_device set posx = ?, posy = ?, angle = ?, mark = ? "
                                      "where devid = ? and chanid = ? and mapid = ?"))) {
        logError(query.lastError());
        return false;
    }
    query.addBindValue(dev.posx);
    query.addBindValue(dev.posy);
    query.addBindValue(dev.angle);
    query.addBindValue(storeText(dev.mark));
    query.addBindValue(dev.devid);
    query.addBindValue(dev.chanid);
    query.addBindValue(dev.mapid);
    if (!query.exec()) {
        logError(query.lastError());
        return false;
    }
    return true;
}

// Works in three steps: collect the pictures of the selected maps, delete the rows, then remove
// the files that no map uses any more. A picture that cannot be removed does not change the
// result, as the maps are gone by then.
bool SqlEmapDatabase::deleteMaps(const MapDBInfo &filter)
{
    forgetMapsOfChannels();
    const SqlCondition condition = mapFilter(filter);
    // An empty condition gives no where clause, and the delete would clear the whole table.
    if (condition.isEmpty()) {
        qCWarning(lcStores) << "deleteMaps: refused a filter that selects every map";
        return false;
    }
    if (!m_db.isOpen())
        return false;

    // The urls must be read now, because they are lost with the rows.
    QSqlQuery select(m_db);
    select.prepare(QStringLiteral("select url from table_emap") + condition.where());
    condition.bindTo(select);
    QStringList pictures;
    if (select.exec()) {
        while (select.next())
            pictures.append(select.value(0).toString());
    }

    QSqlQuery remove(m_db);
    remove.prepare(QStringLiteral("delete from table_emap") + condition.where());
    condition.bindTo(remove);
    if (!remove.exec()) {
        logError(remove.lastError());
        return false;
    }

    // Runs after the delete, so the count in removeUnusedPicture() sees only the maps that remain.
    // If maps 1 and 2 share a picture and only 1 was deleted, the count is 1 and the file stays.
    pictures.removeDuplicates();
    for (const QString &picture : qAsConst(pictures))
        removeUnusedPicture(picture);
    return true;
}

bool SqlEmapDatabase::removeUnusedPicture(const QString &picture)
{
    if (picture.isEmpty() || !m_db.isOpen())
        return false;
    // Two maps may show the same picture: it goes with the last of them.
    QSqlQuery users(m_db);
    users.prepare(QStringLiteral("select count(*) from table_emap where url = ?"));
    users.addBindValue(picture);
    // A failed count is treated like a picture in use, so the file is kept when in doubt.
    if (!users.exec() || !users.next() || users.value(0).toInt() != 0)
        return false;
    // The url comes from the database, so the removal goes through OwnedFolders, which is given
    // the map picture folder alone.
    return OwnedFolders({mapPictureFolder()}).removeFile(picture);
}

// Deletes the icons that match all given fields: mapid 4 with devid 7 removes that device's icons
// from map 4 only.
bool SqlEmapDatabase::deleteMapDevices(const MapDevDBInfo &filter)
{
    forgetMapsOfChannels();
    SqlCondition condition;
    // The name counts only together with an id; a filter with nothing but a name ends up empty and
    // is refused below.
    if (filter.id >= 1) {
        condition.add(QStringLiteral("id = ?"), filter.id);
        if (filter.name[0])
            condition.add(QStringLiteral("name = ?"), storeText(filter.name));
    }
    if (filter.mapid > 0)
        condition.add(QStringLiteral("mapid = ?"), filter.mapid);
    if (filter.devid > 0)
        condition.add(QStringLiteral("devid = ?"), filter.devid);
    if (condition.isEmpty()) {
        qCWarning(lcStores) << "deleteMapDevices: refused a filter that selects every icon";
        return false;
    }
    if (!m_db.isOpen())
        return false;
    QSqlQuery query(m_db);
    query.prepare(QStringLiteral("delete from table_emap_device") + condition.where());
    condition.bindTo(query);
    return query.exec();
}

// The caller must pass out as null; a pointer already set is refused with 0, so that its buffer is
// not overwritten. Unlike deleteMaps(), an empty filter is allowed here and selects every map.
int SqlEmapDatabase::selectMaps(const MapDBInfo &filter, MapDBInfo *&out, int &count)
{
    if (out || !m_db.isOpen())
        return 0;
    const SqlCondition condition = mapFilter(filter);
    QSqlQuery query(m_db);
    query.prepare(QStringLiteral("select id, name, url, parent, posx, posy, mark from table_emap")
                  + condition.where() + QStringLiteral(" order by id"));
    condition.bindTo(query);
    if (!query.exec())
        return 0;
    // The indexes follow the column list of the select above, so both must change together.
    return readRows(query, out, count, [](const QSqlQuery &row, MapDBInfo &map) {
        map.id = row.value(0).toInt();
        setStoreText(map.name, row.value(1).toString());
        setStoreText(map.url, row.value(2).toString());
        map.parent = row.value(3).toInt();
        map.posx = row.value(4).toDouble();
        map.posy = row.value(5).toDouble();
        setStoreText(map.mark, row.value(6).toString());
    });
}

// A negative mapid selects the icons of all maps, while 0 is compared like any other id.
int SqlEmapDatabase::selectMapDevices(int mapid, MapDevDBInfo *&out)
{
    if (out) {
        qCWarning(lcStores) << "buffer is not null";
        return 0;
    }
    if (!m_db.isOpen()) {
        qCWarning(lcStores) << "database is not prepared ok";
        return 0;
    }
    SqlCondition condition;
    if (mapid >= 0)
        condition.add(QStringLiteral("mapid = ?"), mapid);
    QSqlQuery query(m_db);
    query.prepare(QStringLiteral("select id, name, devid, chanid, mapid, posx, posy, angle, mark "
                                 "from table_emap_device")
                  + condition.where() + QStringLiteral(" order by id"));
    condition.bindTo(query);
    if (!query.exec())
        return 0;
    int count = 0;
    return readRows(query, out, count, [](const QSqlQuery &row, MapDevDBInfo &dev) {
        dev.id = row.value(0).toInt();
        setStoreText(dev.name, row.value(1).toString());
        dev.devid = row.value(2).toInt();
        dev.chanid = row.value(3).toInt();
        dev.mapid = row.value(4).toInt();
        dev.posx = row.value(5).toDouble();
        dev.posy = row.value(6).toDouble();
        dev.angle = row.value(7).toDouble();
        setStoreText(dev.mark, row.value(8).toString());
    });
}

// The first call reads the whole icon table and groups map ids by device and channel; later calls
// are lookups. Rows (1, 2, 5) and (1, 2, 7) make channel 2 of device 1 answer {5, 7}.
QSet<int> SqlEmapDatabase::selectMapIdsOfChannel(int devid, int chanid)
{
    if (!m_mapsOfChannelRead) {
        m_mapsOfChannel.clear();
        QSqlQuery query(m_db);
        if (!query.exec(QStringLiteral("select devid, chanid, mapid from table_emap_device"))) {
            logError(query.lastError());
            // The flag is still false here, so the next call tries to read again instead of
            // answering from an empty cache.
            return {};
        }
        while (query.next())
            m_mapsOfChannel[qMakePair(query.value(0).toInt(), query.value(1).toInt())].insert(query.value(2).toInt());
        m_mapsOfChannelRead = true;
    }
    // value() gives an empty set for a channel on no map and, unlike operator[], adds no entry for
    // it.
    return m_mapsOfChannel.value(qMakePair(devid, chanid));
}
