#pragma once

#include "MapDBInfo.h"
#include "MapDevDBInfo.h"

#include "SqliteStore.h"

#include <QHash>
#include <QSet>
#include <QString>

// The e-map store "db_emap.db": the maps and the device channels placed on
// them. One process-wide handle on a connection named after the file.
class SqlEmapDatabase : public SqliteStore
{
public:
    static QString fileName() { return QStringLiteral("db_emap.db"); }

    // Opens the file and creates the tables on first use; opens it again
    // whenever the handle was closed.
    static SqlEmapDatabase *instance();
    // Closes the handle and forgets it.
    static void release();

    // Map pictures are deleted only inside this folder: the working folder's
    // "mapimg" unless set otherwise.
    static QString mapPictureFolder();
    static void setMapPictureFolder(const QString &folder);

    bool open(const QString &file = QString());
    bool createTables();

    // Refused when a map of that name exists; map.id gets the new id.
    bool insertMap(MapDBInfo &map);
    // Refused when that device channel is on that map already; dev.id gets
    // the new id.
    bool insertMapDevice(MapDevDBInfo &dev);
    bool findMapByName(const MapDBInfo &map);
    bool findMapDevice(const MapDevDBInfo &dev);
    // Name, url, position and mark of the map with that id.
    bool updateMap(const MapDBInfo &map);
    // Position, angle and mark of the icons of that device channel on that map.
    bool updateMapDevice(const MapDevDBInfo &dev);

    // Deletes the maps the filter selects (id >= 1, a name, parent >= 0; an
    // empty filter is refused), then the picture files of the deleted maps
    // that no remaining map names.
    bool deleteMaps(const MapDBInfo &filter);
    // Deletes the icons the filter selects (id >= 1, name only with an id,
    // mapid > 0, devid > 0); an empty filter is refused.
    bool deleteMapDevices(const MapDevDBInfo &filter);
    // Deletes a picture file that no map names any more, inside the picture
    // folder only; true when it was deleted.
    bool removeUnusedPicture(const QString &picture);

    // New arrays for the caller to free; out must be null on entry.
    int selectMaps(const MapDBInfo &filter, MapDBInfo *&out, int &count);
    // The icons of one map, of every map when mapid is negative.
    int selectMapDevices(int mapid, MapDevDBInfo *&out);
    // Asked for every alarm: answered from an index of every placed channel,
    // read whole on the first lookup after a change through this store.
    QSet<int> selectMapIdsOfChannel(int devid, int chanid);

private:
    void forgetMapsOfChannels() { m_mapsOfChannelRead = false; }

    friend class SqliteStore;
    SqlEmapDatabase() = default;
    ~SqlEmapDatabase() = default;

    static SqlEmapDatabase *s_instance;
    // (devid, chanid) -> the maps the channel is placed on.
    QHash<QPair<int, int>, QSet<int>> m_mapsOfChannel;
    bool m_mapsOfChannelRead = false;
};
