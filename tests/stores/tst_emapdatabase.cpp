/*
 * Exercises the store of maps and of the device icons placed on them: uniqueness on insert,
 * filtered selects and deletes, updates, and the picture files that go with a map. It also checks
 * which maps show a given channel, before and after changes to the icons. Each test has its own
 * working directory, whose picture folder is made known to the store before use. Tests ask for the
 * singleton anew at each access, so the store may be released and opened again halfway. Row counts
 * are read with plain SQL, and buffers filled by the selects are given back with
 * releaseRecordBuffer().
 */
#include "RecordBuffer.h"
#include "SqlEmapDatabase.h"
#include "StoreText.h"
#include "TempWorkDir.h"
#include "TestMain.h"

#include <QDir>
#include <QFile>
#include <QScopeGuard>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

// Qt Test runs the private slots as tests, so the helpers stand in the plain private section.
class TestEmapDatabase : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<TempWorkDir> m_work;

    // The pointer is deliberately not kept, since cleanup() and the "reopen" case release the
    // instance it points to.
    static SqlEmapDatabase *store() { return SqlEmapDatabase::instance(); }

    QString pictureFolder() const { return m_work->filePath(QStringLiteral("mapimg")); }

    // Returns -1 when the query fails, so a missing table is not mistaken for an empty one. The
    // table name is pasted into the statement and must be a plain identifier.
    static int rows(const QString &table)
    {
        QSqlQuery query(store()->database());
        query.exec(QStringLiteral("select count(*) from ") + table);
        return query.next() ? query.value(0).toInt() : -1;
    }

    static void touch(const QString &path)
    {
        // Creates no folders; init() has already made the picture folder for the callers that
        // write there.
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("picture");
    }

    static MapDBInfo map(const QString &name, const QString &url, int parent)
    {
        MapDBInfo m;
        setStoreText(m.name, name);
        setStoreText(m.url, url);
        m.parent = parent;
        // Quarters have an exact binary form, so a test can compare the value read back without a
        // tolerance.
        m.posx = 0.25;
        m.posy = 0.75;
        setStoreText(m.mark, QStringLiteral("note"));
        return m;
    }

    static MapDevDBInfo icon(const QString &name, int devid, int chanid, int mapid)
    {
        MapDevDBInfo d;
        setStoreText(d.name, name);
        d.devid = devid;
        d.chanid = chanid;
        d.mapid = mapid;
        d.posx = 10;
        d.posy = 20;
        return d;
    }

    // Maps 1..4 (4 is a child of 3), pictures in the map folder.
    QList<MapDBInfo> addFourMaps()
    {
        // Returns the records as insertMap() left them, with their ids filled in. In the fresh
        // database these are 1 to 4, which the filters in the tests rely on.
        QList<MapDBInfo> maps;
        const int parents[] = {0, 0, 0, 3};
        for (int i = 1; i <= 4; ++i) {
            const QString picture = pictureFolder() + QStringLiteral("/map%1.png").arg(i);
            touch(picture);
            MapDBInfo m = map(QStringLiteral("Map %1").arg(i), picture, parents[i - 1]);
            // An empty list signals the failure, which is why callers first check for a size of 4.
            if (!store()->insertMap(m))
                return {};
            maps << m;
        }
        return maps;
    }

private slots:
    void init()
    {
        m_work = std::make_unique<TempWorkDir>();
        // The folder must exist before touch() writes pictures into it.
        QDir().mkpath(pictureFolder());
        SqlEmapDatabase::setMapPictureFolder(pictureFolder());
    }
    void cleanup()
    {
        // The store is released while its file still exists. The picture folder is a static
        // setting that outlives the instance, so it is emptied separately and does not point into
        // a deleted directory.
        SqlEmapDatabase::release();
        SqlEmapDatabase::setMapPictureFolder(QString());
        m_work.reset();
    }

    void insertRefusesDuplicateName()
    {
        MapDBInfo first = map(QStringLiteral("Lobby"), QStringLiteral("/a.png"), 0);
        QVERIFY(store()->insertMap(first));
        QCOMPARE(first.id, 1);
        // Picture and parent differ from the first map, so the name alone causes the refusal. The
        // refused record keeps id 0, and the stored row keeps its old values.
        MapDBInfo second = map(QStringLiteral("Lobby"), QStringLiteral("/b.png"), 2);
        QVERIFY(!store()->insertMap(second));
        QCOMPARE(second.id, 0);

        MapDBInfo *out = nullptr;
        int count = 0;
        QCOMPARE(store()->selectMaps(MapDBInfo(), out, count), 1);
        // A failing QCOMPARE returns from the function at once, so the guard makes sure the buffer
        // is released on that way out too.
        const auto free = qScopeGuard([&] { releaseRecordBuffer(out, count); });
        QCOMPARE(storeText(out[0].url), QStringLiteral("/a.png"));
        QCOMPARE(out[0].parent, 0);
        QCOMPARE(out[0].posy, 0.75);
    }

    // A placed channel is its map, device and way: two channels that share
    // a name both stay on one map, one channel only once.
    void channelsAreUniquePerMap()
    {
        MapDevDBInfo a = icon(QStringLiteral("Door"), 1, 1, 1);
        MapDevDBInfo b = icon(QStringLiteral("Door"), 1, 1, 2);
        MapDevDBInfo c = icon(QStringLiteral("Door"), 2, 1, 1);
        // Same device, channel and map as the first icon, only under another name: the name does
        // not make it a different placement. The second icon differs from the first by map and the
        // third by device, so both are accepted.
        MapDevDBInfo again = icon(QStringLiteral("Gate"), 1, 1, 1);
        QVERIFY(store()->insertMapDevice(a));
        QVERIFY(store()->insertMapDevice(b));
        QVERIFY(store()->insertMapDevice(c));
        QVERIFY(!store()->insertMapDevice(again));
        QCOMPARE(a.id, 1);
        QCOMPARE(b.id, 2);
        QCOMPARE(c.id, 3);
        QCOMPARE(again.id, 0);
        QCOMPARE(rows(QStringLiteral("table_emap_device")), 3);
    }

    void selectMapsFilter_data()
    {
        QTest::addColumn<int>("id");
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("parent");
        QTest::addColumn<QList<int>>("expected");
        // Id 0 and an empty name set no condition. For the parent the open value is -1, because 0
        // already asks for the top-level maps.
        QTest::newRow("default record: every map") << 0 << "" << -1 << QList<int>{1, 2, 3, 4};
        QTest::newRow("top level") << 0 << "" << 0 << QList<int>{1, 2, 3};
        QTest::newRow("children of 3") << 0 << "" << 3 << QList<int>{4};
        QTest::newRow("id") << 2 << "" << -1 << QList<int>{2};
        QTest::newRow("name") << 0 << "Map 3" << -1 << QList<int>{3};
        // Conditions are joined by "and": map 4 exists, but its parent is 3, so asking for parent
        // 0 as well finds nothing.
        QTest::newRow("id and wrong parent") << 4 << "" << 0 << QList<int>{};
    }
    void selectMapsFilter()
    {
        QFETCH(int, id);
        QFETCH(QString, name);
        QFETCH(int, parent);
        QFETCH(QList<int>, expected);
        QCOMPARE(addFourMaps().size(), 4);
        MapDBInfo filter;
        filter.id = id;
        setStoreText(filter.name, name);
        filter.parent = parent;
        MapDBInfo *out = nullptr;
        int count = 0;
        const int result = store()->selectMaps(filter, out, count);
        const auto free = qScopeGuard([&] { releaseRecordBuffer(out, count); });
        QList<int> ids;
        for (int i = 0; i < result; ++i)
            ids << out[i].id;
        // Compares the ids as a list, so their order counts as well as their number.
        QCOMPARE(ids, expected);
    }

    void longNameIsCutOnCharacterBoundary()
    {
        const QString name = QString(40, QChar(0x5730));  // 120 bytes of UTF-8
        MapDBInfo m = map(name, QStringLiteral("/x.png"), 0);
        QVERIFY(store()->insertMap(m));
        MapDBInfo *out = nullptr;
        int count = 0;
        QCOMPARE(store()->selectMaps(MapDBInfo(), out, count), 1);
        const auto free = qScopeGuard([&] { releaseRecordBuffer(out, count); });
        // Each of these characters takes three bytes in UTF-8, and 21 of them make 63 bytes. The
        // stored name thus ends after a whole character, and reading it back gives 21 intact ones
        // out of the 40.
        QCOMPARE(qstrlen(out[0].name), 63u);
        QCOMPARE(storeText(out[0].name), QString(21, QChar(0x5730)));
    }

    // The maps and their pictures go by one rule; icons and child maps stay
    // for the caller to remove.
    void deleteMapRemovesRowAndPicture()
    {
        const QList<MapDBInfo> maps = addFourMaps();
        QCOMPARE(maps.size(), 4);
        MapDevDBInfo camera = icon(QStringLiteral("Cam"), 1, 0, 3);
        QVERIFY(store()->insertMapDevice(camera));

        // Only the id is set. Map 4 is a child of map 3, yet its row and picture stay, as does the
        // camera placed on map 3.
        MapDBInfo filter;
        filter.id = 3;
        QVERIFY(store()->deleteMaps(filter));
        QVERIFY(!QFile::exists(storeText(maps.at(2).url)));
        QVERIFY(QFile::exists(storeText(maps.at(3).url)));
        QCOMPARE(rows(QStringLiteral("table_emap")), 3);
        QCOMPARE(rows(QStringLiteral("table_emap_device")), 1);

        // With its whole record as the filter, as the page deletes a top-level
        // map: only that map and its picture.
        QVERIFY(store()->deleteMaps(maps.at(0)));
        // Maps 2 and 4 remain. The filter record also carries parent 0, which map 2 shares, so its
        // fields have to narrow the delete down to map 1 and not widen it to the top level.
        QCOMPARE(rows(QStringLiteral("table_emap")), 2);
        QVERIFY(!QFile::exists(storeText(maps.at(0).url)));
        QVERIFY(QFile::exists(storeText(maps.at(1).url)));
    }

    void deleteMapsRefusesEmptyFilter()
    {
        const QList<MapDBInfo> maps = addFourMaps();
        // The same default record that makes selectMaps() return every map is refused here, so a
        // forgotten condition cannot empty the table or delete pictures.
        QVERIFY(!store()->deleteMaps(MapDBInfo()));
        QCOMPARE(rows(QStringLiteral("table_emap")), 4);
        for (const MapDBInfo &m : maps)
            QVERIFY(QFile::exists(storeText(m.url)));
    }

    // A picture goes only when no other map names it and only inside the map
    // folder; a link there is removed, never followed.
    void pictureDeletionStaysInItsFolder_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::newRow("shared by two maps") << "shared";
        QTest::newRow("outside the map folder") << "outside";
        QTest::newRow("link to a file outside") << "link";
        QTest::newRow("climbing out of the folder") << "dotdot";
    }
    void pictureDeletionStaysInItsFolder()
    {
        QFETCH(QString, kind);
        // A second temporary directory, apart from the working directory, holds the file that must
        // survive in each row.
        QTemporaryDir elsewhere;
        const QString outsideFile = elsewhere.filePath(QStringLiteral("precious.png"));
        touch(outsideFile);
        const QString inside = pictureFolder() + QStringLiteral("/plan.png");

        QString url;
        if (kind == QLatin1String("shared")) {
            touch(inside);
            url = inside;
            // Inserted before the map to be deleted, so this one gets id 1. The last step of the
            // test uses that id to remove it.
            MapDBInfo other = map(QStringLiteral("Other"), url, 0);
            QVERIFY(store()->insertMap(other));
        } else if (kind == QLatin1String("outside")) {
            url = outsideFile;
        } else if (kind == QLatin1String("link")) {
            url = pictureFolder() + QStringLiteral("/link.png");
            QVERIFY(QFile::link(outsideFile, url));
        } else {
            // From the picture folder two steps up lead out of the working directory to its
            // parent, and from there down into the other temporary directory by name. This reaches
            // the file when both directories lie side by side.
            url = pictureFolder() + QStringLiteral("/../../") + QDir(elsewhere.path()).dirName()
                  + QStringLiteral("/precious.png");
        }
        MapDBInfo m = map(QStringLiteral("Deleted"), url, 0);
        QVERIFY(store()->insertMap(m));
        MapDBInfo filter;
        filter.id = m.id;
        QVERIFY(store()->deleteMaps(filter));
        // The map row goes in each case, whatever happens to its picture; with a shared picture
        // the other map's row is left.
        QCOMPARE(rows(QStringLiteral("table_emap")), kind == QLatin1String("shared") ? 1 : 0);

        QVERIFY2(QFile::exists(outsideFile), "a file outside the map folder is never deleted");
        if (kind == QLatin1String("shared"))
            QVERIFY(QFile::exists(inside));
        // Both conditions are needed: exists() follows a link and would also be false for a
        // dangling one, so isSymLink() has to show that the link is gone.
        if (kind == QLatin1String("link"))
            QVERIFY2(!QFileInfo(url).isSymLink() && !QFileInfo::exists(url), "the link itself is removed");

        if (kind == QLatin1String("shared")) {
            // Now no further map names the picture, so deleting the remaining one must take the
            // file along.
            MapDBInfo last;
            last.id = 1;
            QVERIFY(store()->deleteMaps(last));
            QVERIFY2(!QFile::exists(inside), "the picture goes with the last map that shows it");
        }
    }

    void deleteMapDevicesFilter_data()
    {
        QTest::addColumn<int>("id");
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("mapid");
        QTest::addColumn<int>("devid");
        QTest::addColumn<bool>("result");
        QTest::addColumn<int>("left");
        // A delete needs an id, a map or a device. Without one of them it returns false and leaves
        // the four icons alone, even if a name is given.
        QTest::newRow("empty filter refused") << 0 << "" << 0 << 0 << false << 4;
        QTest::newRow("name without id is no condition") << 0 << "A" << 0 << 0 << false << 4;
        QTest::newRow("by map") << 0 << "" << 1 << 0 << true << 2;
        QTest::newRow("by device") << 0 << "" << 0 << 7 << true << 1;
        // Icon 1 is called A, so the added name B rules it out. The result is still true: a delete
        // that matches no row counts as done.
        QTest::newRow("id with wrong name") << 1 << "B" << 0 << 0 << true << 4;
        QTest::newRow("id, name, map and device") << 1 << "A" << 1 << 7 << true << 3;
    }
    void deleteMapDevicesFilter()
    {
        QFETCH(int, id);
        QFETCH(QString, name);
        QFETCH(int, mapid);
        QFETCH(int, devid);
        QFETCH(bool, result);
        QFETCH(int, left);
        // A, B and C belong to device 7, and A and B lie on map 1. Deleting by map 1 therefore
        // leaves C and D, and deleting by device 7 leaves only D.
        MapDevDBInfo a = icon("A", 7, 0, 1), b = icon("B", 7, 1, 1), c = icon("C", 7, 2, 2),
                     d = icon("D", 8, 0, 2);
        for (MapDevDBInfo *i : {&a, &b, &c, &d})
            QVERIFY(store()->insertMapDevice(*i));
        MapDevDBInfo filter;
        filter.id = id;
        setStoreText(filter.name, name);
        filter.mapid = mapid;
        filter.devid = devid;
        QCOMPARE(store()->deleteMapDevices(filter), result);
        QCOMPARE(rows(QStringLiteral("table_emap_device")), left);
    }

    void selectMapDevicesAndChannelMaps()
    {
        MapDevDBInfo icons[] = {icon("A", 7, 1, 2), icon("B", 7, 1, 5), icon("C", 7, 2, 5), icon("D", 8, 1, 3)};
        for (MapDevDBInfo &i : icons)
            QVERIFY(store()->insertMapDevice(i));

        MapDevDBInfo *out = nullptr;
        int count = store()->selectMapDevices(-1, out);
        QCOMPARE(count, 4);
        releaseRecordBuffer(out, count);
        // Set back to null before it is used again, because a select refuses a pointer that is
        // already set, as the sentinel below shows.
        out = nullptr;
        count = store()->selectMapDevices(5, out);
        QCOMPARE(count, 2);
        QCOMPARE(storeText(out[1].name), QStringLiteral("C"));
        QCOMPARE(out[1].posy, 20.0);
        releaseRecordBuffer(out, count);

        MapDevDBInfo sentinel;
        // A pointer that is not null is taken as a buffer still in use: the call returns 0 and
        // leaves it alone, so earlier results are not overwritten and lost.
        out = &sentinel;
        QCOMPARE(store()->selectMapDevices(-1, out), 0);
        QCOMPARE(out, &sentinel);

        // Channel 1 of device 7 is on maps 2 and 5. Icon C is also on map 5 but shows channel 2,
        // so it adds nothing here.
        QCOMPARE(store()->selectMapIdsOfChannel(7, 1), (QSet<int>{2, 5}));
        QVERIFY(store()->selectMapIdsOfChannel(9, 1).isEmpty());
    }

    // The channel's maps are asked for every alarm and answered from an
    // index: each kind of change through the store must reach the answer.
    void channelMapsFollowEveryChange_data()
    {
        // mapsOf71 holds the maps expected for device 7, channel 1, and mapsOf81 those for device
        // 8, channel 1. The second set stays {3} throughout, so a change for one device must not
        // disturb the other.
        QTest::addColumn<QString>("change");
        QTest::addColumn<QSet<int>>("mapsOf71");
        QTest::addColumn<QSet<int>>("mapsOf81");
        QTest::newRow("camera placed on another map") << "place" << QSet<int>{2, 3, 5} << QSet<int>{3};
        QTest::newRow("camera taken off one map") << "unplace" << QSet<int>{2} << QSet<int>{3};
        QTest::newRow("map deleted with its cameras") << "delete map" << QSet<int>{2} << QSet<int>{3};
        QTest::newRow("device taken off every map") << "delete device" << QSet<int>{} << QSet<int>{3};
        QTest::newRow("another map added") << "add map" << QSet<int>{2, 5} << QSet<int>{3};
        QTest::newRow("store opened again") << "reopen" << QSet<int>{2, 5, 6} << QSet<int>{3};
    }
    void channelMapsFollowEveryChange()
    {
        QFETCH(QString, change);
        QFETCH(QSet<int>, mapsOf71);
        QFETCH(QSet<int>, mapsOf81);
        MapDevDBInfo icons[] = {icon("A", 7, 1, 2), icon("B", 7, 1, 5), icon("C", 7, 2, 5), icon("D", 8, 1, 3)};
        for (MapDevDBInfo &i : icons)
            QVERIFY(store()->insertMapDevice(i));
        // Asked before the change on purpose: an index filled by this call and not brought up to
        // date would repeat the old answer at the end.
        QCOMPARE(store()->selectMapIdsOfChannel(7, 1), (QSet<int>{2, 5}));
        QCOMPARE(store()->selectMapIdsOfChannel(8, 1), (QSet<int>{3}));

        if (change == QLatin1String("place")) {
            MapDevDBInfo placed = icon("E", 7, 1, 3);
            QVERIFY(store()->insertMapDevice(placed));
        } else if (change == QLatin1String("unplace")) {
            MapDevDBInfo filter;
            // insertMapDevice() has written the id into the array element. This is icon B on map
            // 5, so only map 2 is left for the channel.
            filter.id = icons[1].id;
            QVERIFY(store()->deleteMapDevices(filter));
        } else if (change == QLatin1String("delete map")) {
            MapDBInfo map;
            map.id = 5;
            // The test inserts icons but no map rows, so the result is not checked here. Maps and
            // icons are deleted separately, and it is the second call that takes B and C off map
            // 5.
            store()->deleteMaps(map);
            MapDevDBInfo filter;
            filter.mapid = 5;
            QVERIFY(store()->deleteMapDevices(filter));
        } else if (change == QLatin1String("delete device")) {
            MapDevDBInfo filter;
            filter.devid = 7;
            QVERIFY(store()->deleteMapDevices(filter));
        } else if (change == QLatin1String("add map")) {
            // A new map carries no icons yet, so the answers must be the same as before.
            MapDBInfo added = map(QStringLiteral("Annex"), QStringLiteral("/annex.png"), 0);
            QVERIFY(store()->insertMap(added));
        } else if (change == QLatin1String("reopen")) {
            // Written by another holder of the file while this one was closed.
            SqlEmapDatabase::release();
            {
                // The inner scope ends the life of the query and the handle before
                // removeDatabase() is called for this connection. The row is written while the
                // store is closed, so only reading the table again after opening can add map 6 to
                // the answer.
                QSqlDatabase other = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("other"));
                other.setDatabaseName(SqlEmapDatabase::fileName());
                QVERIFY(other.open());
                QSqlQuery insert(other);
                QVERIFY(insert.exec(QStringLiteral(
                    "insert into table_emap_device(name, devid, chanid, mapid) values('F', 7, 1, 6)")));
            }
            QSqlDatabase::removeDatabase(QStringLiteral("other"));
        }
        QCOMPARE(store()->selectMapIdsOfChannel(7, 1), mapsOf71);
        QCOMPARE(store()->selectMapIdsOfChannel(8, 1), mapsOf81);
    }

    void updates()
    {
        MapDBInfo m = map(QStringLiteral("Yard"), QStringLiteral("/y.png"), 0);
        QVERIFY(store()->insertMap(m));
        // Changed in the record but expected to be 0 when read back: updateMap() stores the new
        // name and position and does not move a map to another parent.
        m.parent = 9;
        setStoreText(m.name, QStringLiteral("Yard east"));
        m.posx = 3.5;
        QVERIFY(store()->updateMap(m));

        MapDevDBInfo d = icon(QStringLiteral("Gate"), 4, 2, m.id);
        QVERIFY(store()->insertMapDevice(d));
        d.angle = 90;
        d.posx = 1;
        QVERIFY(store()->updateMapDevice(d));

        MapDBInfo *maps = nullptr;
        int count = 0;
        QCOMPARE(store()->selectMaps(MapDBInfo(), maps, count), 1);
        QCOMPARE(storeText(maps[0].name), QStringLiteral("Yard east"));
        QCOMPARE(maps[0].parent, 0);
        QCOMPARE(maps[0].posx, 3.5);
        releaseRecordBuffer(maps, count);
        MapDevDBInfo *icons = nullptr;
        // Selects by the id that insertMap() gave the map, so this also shows that the icon is
        // still tied to it after the update.
        count = store()->selectMapDevices(m.id, icons);
        QCOMPARE(count, 1);
        QCOMPARE(icons[0].angle, 90.0);
        QCOMPARE(icons[0].posx, 1.0);
        releaseRecordBuffer(icons, count);
    }

    void instanceReopensClosedHandle()
    {
        MapDBInfo m = map(QStringLiteral("Kept"), QStringLiteral("/k.png"), 0);
        QVERIFY(store()->insertMap(m));
        // The connection is registered under the file name, so it can be closed here without the
        // store noticing. The false keeps database() from opening it first. The next store() call
        // has to open it again before the search can succeed.
        QSqlDatabase::database(SqlEmapDatabase::fileName(), false).close();
        QVERIFY(store()->findMapByName(m));
        // An exact comparison, so bits for the group or for others would fail it. The user bits
        // appear beside the owner bits because Qt reports the rights of the current user
        // separately, and here that user owns the file.
        QVERIFY(QFileInfo(m_work->filePath(SqlEmapDatabase::fileName())).permissions()
                == (QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadUser
                    | QFileDevice::WriteUser));
    }
};

// The tests need no window system, so the variant without a GUI is used. The .moc include after it
// supplies the meta-object code for the class defined above.
TAVREX_TEST_GUILESS_MAIN(TestEmapDatabase)
#include "tst_emapdatabase.moc"
