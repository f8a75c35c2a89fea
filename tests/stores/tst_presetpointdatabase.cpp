/*
 * Checks the store of camera presets, cruise paths and path points by writing through it and
 * comparing what its getters and the SQLite file return. As setup leaves empty tables in a new
 * working directory, a test can rely on row ids starting at 1. Much of the checking is about keys:
 * whether a call goes by row id, by the record's own number, by device or by the preset a point
 * visits. The records are therefore chosen so that a mix-up of these keys changes the result.
 */
#include "PresetPointDatabase.h"
#include "TempWorkDir.h"
#include "TestMain.h"

#include <QFile>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QtTest>

namespace {

// The row id is left alone; number is the preset's own number, which is what the tests look for.
PresetPointDBInfo preset(int number, const QString &name, int device, int way)
{
    PresetPointDBInfo p;
    p.presetPointId = number;
    p.name = name;
    p.myDevice = device;
    p.waynum = way;
    p.demo = QStringLiteral("note ") + name;
    return p;
}

// channelId is passed separately and not worked out from device and way, because one lookup uses
// it in their place.
CruisePathDBInfo path(int pathId, const QString &name, int device, int way, int channelId)
{
    CruisePathDBInfo p;
    p.pathId = pathId;
    p.name = name;
    p.myDevice = device;
    p.waynum = way;
    p.channelId = channelId;
    return p;
}

// Two numbers are easy to confuse: number is the point's own and visited is the preset it goes to.
// The texts and the time show which one was stored: point(3, 3, 7) has time 13, name "preset 7"
// and demo "demo 3".
PRESETPOINTBIND point(int number, int pathId, int visited, int device = 5, int way = 2)
{
    PRESETPOINTBIND p;
    p.presetPointId = number;
    p.name = QStringLiteral("preset %1").arg(visited);
    p.myDevice = device;
    p.waynum = way;
    p.myPath = pathId;
    p.myTime = 10 + number;
    p.mySpeed = 3;
    p.myPresetPointId = visited;
    p.demo = QStringLiteral("demo %1").arg(number);
    return p;
}

// Reads the first column through a connection of its own, past the store. A file that can't be
// opened gives an empty list, like a select without rows.
QList<int> presetInts(const QString &statement)
{
    QList<int> values;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("raw"));
        db.setDatabaseName(PresetPointDatabase::fileName());
        if (db.open()) {
            QSqlQuery query(db);
            query.exec(statement);
            while (query.next())
                values << query.value(0).toInt();
        }
    }
    // Must come after the inner block, when the connection and query objects are gone; Qt warns if
    // a connection is removed while still in use.
    QSqlDatabase::removeDatabase(QStringLiteral("raw"));
    return values;
}

} // namespace

class TestPresetPointDatabase : public QObject
{
    Q_OBJECT

private slots:
    // Runs before every data row too, not just once per test function, so each case fills empty
    // tables.
    void init()
    {
        m_work.reset(new TempWorkDir);
        PresetPointDatabase store;
        store.openDatabase();
        store.createTables();
        store.closeDatabase();
    }
    void cleanup() { m_work.reset(); }

    void fileIsOwnerOnly()
    {
        // The mask covers the group and other bits of Qt's permissions, so any access beyond the
        // owner's makes the result non-zero.
        QCOMPARE(QFile::permissions(PresetPointDatabase::fileName()) & 0x0077, QFileDevice::Permissions());
    }

    // Device 0 or less, or a negative way, means every preset; otherwise both
    // must match.
    void presetsOfAChannel_data()
    {
        QTest::addColumn<int>("device");
        QTest::addColumn<int>("way");
        QTest::addColumn<QList<int>>("numbers");
        QTest::newRow("device 0, way 0: every preset") << 0 << 0 << QList<int>{1, 2, 3, 4};
        // A negative way drops the device condition as well: preset 3 of device 6 is in the result
        // although device 5 was asked for.
        QTest::newRow("device 5, any way") << 5 << -1 << QList<int>{1, 2, 3, 4};
        QTest::newRow("device 5 way 2") << 5 << 2 << QList<int>{1, 4};
        QTest::newRow("device 5 way 1") << 5 << 1 << QList<int>{2};
        QTest::newRow("device 6 way 2") << 6 << 2 << QList<int>{3};
        // Way 0 is an ordinary value once a device is given, so it matches nothing here instead of
        // meaning every way.
        QTest::newRow("device 5 way 0") << 5 << 0 << QList<int>{};
    }
    void presetsOfAChannel()
    {
        QFETCH(int, device);
        QFETCH(int, way);
        QFETCH(QList<int>, numbers);
        PresetPointDatabase store;
        store.openDatabase();
        store.addPresetPoint(preset(1, QStringLiteral("Door"), 5, 2));
        store.addPresetPoint(preset(2, QStringLiteral("Yard"), 5, 1));
        store.addPresetPoint(preset(3, QStringLiteral("Gate"), 6, 2));
        // The quotes must be stored as text. If they ended the SQL string early, preset 4 would be
        // absent from the cases that expect it.
        store.addPresetPoint(preset(4, QStringLiteral("It's \"roof\""), 5, 2));
        QList<PresetPointDBInfo> out;
        store.getPresetPoints(out, device, way);
        QList<int> got;
        for (const PresetPointDBInfo &p : qAsConst(out))
            got << p.presetPointId;
        QCOMPARE(got, numbers);
    }

    void presetColumnsAndDelete()
    {
        PresetPointDatabase store;
        store.openDatabase();
        store.addPresetPoint(preset(7, QStringLiteral("门口"), 5, 2));
        store.addPresetPoint(preset(8, QStringLiteral("Yard"), 5, 2));
        QList<PresetPointDBInfo> out;
        store.getPresetPoints(out, 0, 0);
        QCOMPARE(out.size(), 2);
        QCOMPARE(out.first().id, 1);
        QCOMPARE(out.first().presetPointId, 7);
        QCOMPARE(out.first().name, QStringLiteral("门口"));
        QCOMPARE(out.first().myDevice, 5);
        QCOMPARE(out.first().waynum, 2);
        QCOMPARE(out.first().demo, QStringLiteral("note 门口"));

        // Deletes by preset number. The row has id 1, so a delete by row id would find no 7 and
        // leave both presets.
        store.deletePresetPoint(7);
        QCOMPARE(presetInts(QStringLiteral("select presetPointId from PresetPointTable")), QList<int>{8});
    }

    void cruisePaths()
    {
        PresetPointDatabase store;
        store.openDatabase();
        // An empty table gives 0, not an error or a negative number.
        QCOMPARE(store.maxCruisePathId(), 0);
        store.addCruisePath(path(1, QStringLiteral("Round"), 5, 2, 50021));
        store.addCruisePath(path(4, QStringLiteral("Round"), 5, 1, 50011));
        // The highest path number, not the number of rows: two paths are stored, numbered 1 and 4.
        QCOMPARE(store.maxCruisePathId(), 4);

        CruisePathDBInfo found;
        // Both paths are called "Round", so the name alone does not decide; way 1 picks path 4 in
        // row 2.
        QVERIFY(store.findCruisePath(found, QStringLiteral("Round"), 5, 1));
        QCOMPARE(found.pathId, 4);
        QCOMPARE(found.id, 2);
        QCOMPARE(found.channelId, 50011);

        CruisePathDBInfo untouched;
        // A value no stored path has. It must still be there after the failed lookups, which shows
        // that a miss does not write to the caller's record.
        untouched.pathId = -5;
        // Names are compared with case, so "round" does not find "Round". The next lookup has the
        // right name but the wrong device.
        QVERIFY(!store.findCruisePath(untouched, QStringLiteral("round"), 5, 1));
        QVERIFY(!store.findCruisePath(untouched, QStringLiteral("Round"), 6, 1));
        QCOMPARE(untouched.pathId, -5);

        // Here the channel id replaces device and way. The record still holds path 4 from the
        // earlier lookup and must be overwritten with path 1.
        QVERIFY(store.findCruisePathByChannel(found, QStringLiteral("Round"), 50021));
        QCOMPARE(found.pathId, 1);
        QVERIFY(!store.findCruisePathByChannel(found, QStringLiteral("ROUND"), 50021));
    }

    // A point is found by its own number; the preset it visits plays no part
    // there. Points come back in the order they were added.
    void pathPoints()
    {
        PresetPointDatabase store;
        store.openDatabase();
        QCOMPARE(store.maxPresetPointBindId(), 0);
        store.addPresetPointBind(point(1, 3, 9));
        store.addPresetPointBind(point(2, 4, 9));
        store.addPresetPointBind(point(3, 3, 7));
        QCOMPARE(store.maxPresetPointBindId(), 3);

        QList<PRESETPOINTBIND> ofPath;
        store.getCruisePointsOfPath(ofPath, 3);
        QCOMPARE(ofPath.size(), 2);
        QCOMPARE(ofPath.at(0).presetPointId, 1);
        QCOMPARE(ofPath.at(1).presetPointId, 3);
        QCOMPARE(ofPath.at(1).myPresetPointId, 7);
        QCOMPARE(ofPath.at(1).demo, QStringLiteral("demo 3"));
        QCOMPARE(ofPath.at(1).myTime, 13);
        QCOMPARE(ofPath.at(1).mySpeed, 3);
        QCOMPARE(ofPath.at(1).name, QStringLiteral("preset 7"));

        QVERIFY(store.hasPresetPointBind(2));
        // Two points visit preset 9, but no point is numbered 9.
        QVERIFY(!store.hasPresetPointBind(9));

        PRESETPOINTBIND changed = point(55, 8, 6, 6, 1);
        // Neither 99 nor the number 55 may reach the table: the update keeps the row's id and
        // point number, both 2, and takes over the remaining fields checked below.
        changed.id = 99;
        store.updatePresetPointBind(2, changed);
        PRESETPOINTBIND got;
        store.getPresetPointBind(2, got);
        QCOMPARE(got.id, 2);
        QCOMPARE(got.presetPointId, 2);
        QCOMPARE(got.myPath, 8);
        QCOMPARE(got.myPresetPointId, 6);
        QCOMPARE(got.myDevice, 6);
        QCOMPARE(got.waynum, 1);
        QCOMPARE(got.demo, QStringLiteral("demo 55"));

        PRESETPOINTBIND none;
        none.myPath = -1;
        store.getPresetPointBind(42, none);
        QCOMPARE(none.myPath, -1);

        // This delete goes by the visited preset, unlike the one that follows. Point 1 still
        // visits 9 and is removed; point 2 was moved to preset 6 by the update above and so
        // survives, as does point 3, which visits 7.
        store.deletePresetPointBindsByPoint(9);
        QCOMPARE(presetInts(QStringLiteral("select presetPointId from PresetPointBindTable order by id")),
                 (QList<int>{2, 3}));
        store.deletePresetPointBind(3);
        QCOMPARE(presetInts(QStringLiteral("select presetPointId from PresetPointBindTable")), QList<int>{2});
    }

    // Removing one device's data leaves every other device's rows.
    void deleteByDevice_data()
    {
        QTest::addColumn<QString>("table");
        QTest::addColumn<QList<int>>("devices");
        QTest::newRow("presets") << "PresetPointTable" << QList<int>{6, 6};
        QTest::newRow("paths") << "CruisePathTable" << QList<int>{6, 6};
        QTest::newRow("path points") << "PresetPointBindTable" << QList<int>{6, 6};
    }
    void deleteByDevice()
    {
        QFETCH(QString, table);
        QFETCH(QList<int>, devices);
        PresetPointDatabase store;
        store.openDatabase();
        // The devices alternate, so the rows to remove are not adjacent. Every row uses number 1,
        // even twice for the same device, and all four must be stored: a repeated number adds a
        // row and does not replace one.
        for (int device : {5, 6, 5, 6}) {
            store.addPresetPoint(preset(1, QStringLiteral("P"), device, 1));
            store.addCruisePath(path(1, QStringLiteral("C"), device, 1, 0));
            store.addPresetPointBind(point(1, 1, 1, device, 1));
        }
        // The table name from the data row picks the delete call and also goes into the select
        // below. The last branch takes any other name, so a case for a further table needs its own
        // branch.
        if (table == QLatin1String("PresetPointTable"))
            store.deletePresetPointsByDevice(5);
        else if (table == QLatin1String("CruisePathTable"))
            store.deleteCruisePathsByDevice(5);
        else
            store.deletePresetPointBindsByDevice(5);
        // The name is put into the text because SQL can't bind a table name as a value.
        QCOMPARE(presetInts(QStringLiteral("select myDevice from %1 order by id").arg(table)), devices);
        // The other tables keep every row.
        for (const char *other : {"PresetPointTable", "CruisePathTable", "PresetPointBindTable"}) {
            if (table != QLatin1String(other))
                QCOMPARE(presetInts(QStringLiteral("select count(*) from %1").arg(QLatin1String(other))), QList<int>{4});
        }
    }

    // Presets, paths and points survive a new store object on the same file.
    void survivesARestart()
    {
        {
            PresetPointDatabase store;
            store.openDatabase();
            store.addPresetPoint(preset(1, QStringLiteral("Door"), 5, 2));
            store.addCruisePath(path(1, QStringLiteral("Round"), 5, 2, 50021));
            store.addPresetPointBind(point(1, 1, 1));
            store.closeDatabase();
        }
        PresetPointDatabase store;
        store.openDatabase();
        // Creating the tables again on a filled file must keep its rows; the reads below depend on
        // it.
        store.createTables();
        QList<PresetPointDBInfo> presets;
        store.getPresetPoints(presets, 5, 2);
        QCOMPARE(presets.size(), 1);
        CruisePathDBInfo found;
        QVERIFY(store.findCruisePath(found, QStringLiteral("Round"), 5, 2));
        QList<PRESETPOINTBIND> points;
        store.getCruisePointsOfPath(points, found.pathId);
        QCOMPARE(points.size(), 1);
        // Ids are never given twice.
        store.deletePresetPoint(1);
        // The delete left the table empty. SQLite would normally start again at id 1 then, but the
        // new row must get 2, so an old id can't come to mean another preset.
        store.addPresetPoint(preset(2, QStringLiteral("Yard"), 5, 2));
        QCOMPARE(presetInts(QStringLiteral("select id from PresetPointTable")), QList<int>{2});
    }

    void holdersDoNotCloseEachOther()
    {
        PresetPointDatabase panel;
        panel.openDatabase();
        {
            PresetPointDatabase removal;
            removal.openDatabase();
            // No preset belongs to device 9, so this changes no rows; it makes the second holder
            // use the connection before giving it up.
            removal.deletePresetPointsByDevice(9);
            removal.closeDatabase();
        }
        // The panel does not reopen the store. Its write has to reach the file although the other
        // holder was closed and destroyed.
        panel.addPresetPoint(preset(3, QStringLiteral("Kept"), 5, 2));
        QCOMPARE(presetInts(QStringLiteral("select presetPointId from PresetPointTable")), QList<int>{3});
    }

private:
    // Holds the directory with the database file for as long as one test or data row runs.
    QScopedPointer<TempWorkDir> m_work;
};

TAVREX_TEST_GUILESS_MAIN(TestPresetPointDatabase)
#include "tst_presetpointdatabase.moc"
