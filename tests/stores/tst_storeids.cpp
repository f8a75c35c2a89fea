// New rows of the stores take ids the client reads as 32 bits, whatever ids
// an imported store brought: the next one while it stays within 2^31-1, then
// the lowest free one, and a refused add when none is free.

#include "DeviceDatabase.h"
#include "PlanViewDatabase.h"
#include "PtzLocusDatabase.h"
#include "SqlEmapDatabase.h"
#include "SqlEventDatabase.h"
#include "StoreIds.h"
#include "StoreText.h"
#include "TempWorkDir.h"
#include "TestMain.h"

#include <QScopeGuard>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QtTest>

#include <climits>
#include <functional>
#include <memory>

namespace {

// A second connection on a store's file.
class RawFile
{
public:
    // Opens the file under the fixed connection name "raw", beside whatever connection the store
    // holds. The result of open() is not looked at: a file that did not open shows up later as a
    // false exec() or a -1 from number().
    explicit RawFile(const QString &file)
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("raw"));
        db.setDatabaseName(file);
        db.open();
    }
    // A Qt connection may only be removed once no handle or query uses it. That holds here because
    // each handle in this class is a local or a temporary, gone when its function returns.
    ~RawFile() { QSqlDatabase::removeDatabase(QStringLiteral("raw")); }
    // Static, so idOf() and the add functions can query without being handed the object. They find
    // the connection by name, so a RawFile has to be alive while they run.
    static QSqlDatabase db() { return QSqlDatabase::database(QStringLiteral("raw")); }
    static bool exec(const QString &sql)
    {
        QSqlQuery query(db());
        return query.exec(sql);
    }
    // Gives the first column of the first row, or -1 when the statement fails or finds no row. A
    // broken count query therefore can't pass as the 0 that a test expects.
    static int number(const QString &sql)
    {
        QSqlQuery query(db());
        return query.exec(sql) && query.next() ? query.value(0).toInt() : -1;
    }
};

// The id of the one row a select names, 0 when there is none.
int idOf(const QString &sql)
{
    // Turns the -1 of number() into 0, the value Subject::add uses for a refused row, so "no such
    // row" and "refused" compare alike.
    return qMax(0, RawFile::number(sql));
}

// One table of a store: how its file is made, a row with the id %1 put in
// beside the store, and count rows added through the store (each one's id,
// 0 for a refused one).
struct Subject
{
    QString file;
    QString table;
    // Has to run before a RawFile writes the seed rows, since it is what creates the file and its
    // table.
    std::function<void()> make;
    // QString::arg() fills every %1 in the text, so a seed may use the id in several columns.
    QString seed;
    // Left empty for an unknown name, which the tests check before using anything else of the
    // subject.
    std::function<QList<int>(int count)> add;
};

// Each row is added before the next is asked for, so a later id has to take the earlier ones into
// account. The list has one entry per attempt, in order, refused ones included.
QList<int> oneByOne(int count, const std::function<int(int i)> &addOne)
{
    QList<int> ids;
    for (int i = 0; i < count; ++i)
        ids << addOne(i);
    return ids;
}

// Alarms of one run differ only in dev: 100, 101 and so on.
EventDBInfo alarm(int i)
{
    EventDBInfo info;
    setStoreText(info.alarmtime, QStringLiteral("2026-01-02 00:00:00"));
    info.alarmtype = 3;
    info.alarmlevel = 1;
    info.dev = 100 + i;
    info.chan = 1;
    return info;
}

// A batch as the alarm writer stores it, on a connection of its own; the
// alarms' ids.
QList<int> storeAlarms(int count)
{
    QList<EventDBInfo *> list;
    for (int i = 0; i < count; ++i)
        list << new EventDBInfo(alarm(i));
    // The batch takes pointers, and the records stay owned here. The guard deletes them on leaving
    // the function, after their ids have been copied out.
    const auto free = qScopeGuard([&] { qDeleteAll(list); });
    QList<int> ids;
    {
        // The inner block ends the life of db before removeDatabase() below, which must not run
        // while a handle to the connection exists.
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("writer"));
        db.setDatabaseName(QStringLiteral("db_alarm.db"));
        QString error;
        if (db.open())
            SqlEventDatabase::storeBatch(db, list, &error);
        // The ids are read from the records, not from what storeBatch() returns, so the test sees
        // the same ids a caller of the batch would go on to use.
        for (const EventDBInfo *info : qAsConst(list))
            ids << info->id;
        db.close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("writer"));
    return ids;
}

// count rows added through the plan-view store, numbered from 2 (the seeded
// rows have 0 or 1); each one's id as the select (of the number) reads it.
QList<int> planViewRows(int count, const QString &select,
                        const std::function<bool(PlanViewDatabase &store, int number)> &addOne)
{
    // The store lives for the whole run of adds. The ids are read through the raw connection, so
    // they are the ones in the file and not the store's own idea of them.
    PlanViewDatabase store;
    store.openDatabase();
    return oneByOne(count, [&](int i) {
        // With count 2 the rows are numbered 2 and 3, and select.arg(2) finds the first of them.
        // An add that reports failure gives 0 without a query.
        return addOne(store, 2 + i) ? idOf(select.arg(2 + i)) : 0;
    });
}

// Maps a data row's store name to its table and ways of adding. The functions returned capture
// nothing by reference from here, so they stay valid after the return.
Subject subject(const QString &name)
{
    const auto makeAlarms = [] { SqlEventDatabase::instance(); };
    // Opening alone is not enough for this store: createTables() is a separate call, and the seed
    // inserts need the tables.
    const auto makePlanViews = [] {
        PlanViewDatabase store;
        store.openDatabase();
        store.createTables();
    };
    // Both the return value and the id handed back count: a false result gives 0 whatever was put
    // in id.
    if (name == QLatin1String("decoder node"))
        return {QStringLiteral("db_device.db"), QStringLiteral("NvdNodeTable"), [] { DeviceDatabase::instance(); },
                QStringLiteral("insert into NvdNodeTable (id, name) values (%1, 'seed')"), [](int count) {
                    return oneByOne(count, [](int) {
                        NvdNodeDBInfo node;
                        node.name = QStringLiteral("node");
                        int id = 0;
                        return DeviceDatabase::instance()->insertNvdNode(node, &id) ? id : 0;
                    });
                }};
    // The seed uses the id in the name too, so id 4 is stored as 'seed4' and no two maps share a
    // name.
    if (name == QLatin1String("map"))
        return {QStringLiteral("db_emap.db"), QStringLiteral("table_emap"), [] { SqlEmapDatabase::instance(); },
                QStringLiteral("insert into table_emap (id, name, url) values (%1, 'seed%1', 'u')"), [](int count) {
                    return oneByOne(count, [](int i) {
                        MapDBInfo map;
                        setStoreText(map.name, QStringLiteral("map %1").arg(i));
                        setStoreText(map.url, QStringLiteral("m.png"));
                        return SqlEmapDatabase::instance()->insertMap(map) ? map.id : 0;
                    });
                }};
    // Seeded cameras have devid 1 and added ones devid 2, so no added device and channel pair
    // repeats a seeded one.
    if (name == QLatin1String("map camera"))
        return {QStringLiteral("db_emap.db"), QStringLiteral("table_emap_device"), [] { SqlEmapDatabase::instance(); },
                QStringLiteral("insert into table_emap_device (id, devid, chanid, mapid) values (%1, 1, %1, 1)"),
                [](int count) {
                    return oneByOne(count, [](int i) {
                        MapDevDBInfo camera;
                        camera.devid = 2;
                        camera.chanid = i;
                        camera.mapid = 1;
                        return SqlEmapDatabase::instance()->insertMapDevice(camera) ? camera.id : 0;
                    });
                }};
    // insertLocus() returns the new id itself, so its result goes into the list unchanged.
    if (name == QLatin1String("PTZ track"))
        return {PtzLocusDatabase::fileName(), QStringLiteral("LocusTable"),
                [] {
                    PtzLocusDatabase store;
                    store.openDatabase();
                },
                QStringLiteral("insert into LocusTable (id, name) values (%1, 'seed')"), [](int count) {
                    PtzLocusDatabase store;
                    store.openDatabase();
                    return oneByOne(count, [&store](int i) {
                        return store.insertLocus(LocusDBInfo{0, QStringLiteral("track %1").arg(i), "5", 1});
                    });
                }};
    const QString alarmSeed = QStringLiteral("insert into table_alarm (id, alarmtime, alarmtype, alarmsubtype, "
                                             "alarmlevel) values (%1, '2026-01-01 00:00:00', 3, 0, 1)");
    if (name == QLatin1String("alarm"))
        return {QStringLiteral("db_alarm.db"), QStringLiteral("table_alarm"), makeAlarms, alarmSeed, [](int count) {
                    return oneByOne(count, [](int i) {
                        EventDBInfo info = alarm(i);
                        return SqlEventDatabase::instance()->insertAlarm(info) ? info.id : 0;
                    });
                }};
    // Same table and seed as "alarm", but the rows go through storeBatch() on a second connection
    // instead of insertAlarm() on the shared store.
    if (name == QLatin1String("alarm batch"))
        return {QStringLiteral("db_alarm.db"), QStringLiteral("table_alarm"), makeAlarms, alarmSeed, storeAlarms};
    // Only the picture table is seeded here, so its ids and those of the alarms run apart. The
    // picture row is found through the alarm it belongs to.
    if (name == QLatin1String("alarm batch picture row"))
        return {QStringLiteral("db_alarm.db"), QStringLiteral("table_alarm_media"), makeAlarms,
                QStringLiteral("insert into table_alarm_media (id, alarmid, devid, alarmtime) "
                               "values (%1, 0, 0, '2026-01-01 00:00:00')"),
                [](int count) {
                    QList<int> ids;
                    // A refused alarm has id 0, and the seeded picture rows have alarmid 0 as
                    // well. Without the test on alarmId the select would find a seed row and
                    // report its id as a new one.
                    for (int alarmId : storeAlarms(count))
                        ids << (alarmId ? idOf(QStringLiteral("select id from table_alarm_media where alarmid = %1")
                                                   .arg(alarmId))
                                        : 0);
                    return ids;
                }};
    // planviewId is the view's number and id the row's key. The seeds all have number 1, so a
    // select for 2 or more finds added rows only.
    if (name == QLatin1String("plan view"))
        return {PlanViewDatabase::fileName(), QStringLiteral("PlanViewTable"), makePlanViews,
                QStringLiteral("insert into PlanViewTable (id, planviewId, name) values (%1, 1, 'seed')"),
                [](int count) {
                    return planViewRows(count, QStringLiteral("select id from PlanViewTable where planviewId = %1"),
                                        [](PlanViewDatabase &store, int number) {
                                            PlanViewDBInfo view;
                                            view.planviewId = number;
                                            view.name = QStringLiteral("view %1").arg(number);
                                            return store.addPlanView(view);
                                        });
                }};
    if (name == QLatin1String("channel binding"))
        return {PlanViewDatabase::fileName(), QStringLiteral("ChannelBindTable"), makePlanViews,
                QStringLiteral("insert into ChannelBindTable (id, wndIndex, planViewId) values (%1, 0, 1)"),
                [](int count) {
                    return planViewRows(count, QStringLiteral("select id from ChannelBindTable where wndIndex = %1"),
                                        [](PlanViewDatabase &store, int number) {
                                            ChannelBindDBInfo bind;
                                            bind.planViewId = 1;
                                            bind.wndIndex = number;
                                            return store.addChannelBind(bind);
                                        });
                }};
    // The result of addPlanViewTvScreen() is not used, so the function returns true and leaves the
    // verdict to the select: a refused screen has no row, and idOf() makes that 0.
    if (name == QLatin1String("plan-view screen"))
        return {PlanViewDatabase::fileName(), QStringLiteral("PlanViewScreenTable"), makePlanViews,
                QStringLiteral("insert into PlanViewScreenTable (id, planViewId, tvSN, vscreenId) values (%1, 9, 9, 0)"),
                [](int count) {
                    return planViewRows(count, QStringLiteral("select id from PlanViewScreenTable where vscreenId = %1"),
                                        [](PlanViewDatabase &store, int number) {
                                            PlanViewScreenDBInfo screen;
                                            screen.planViewId = 1;
                                            screen.tvSN = 1;
                                            screen.vscreenId = number;
                                            store.addPlanViewTvScreen(screen);
                                            return true;
                                        });
                }};
    return {};
}

} // namespace

class tst_StoreIds : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void idsHeldInMemory_data();
    void idsHeldInMemory();
    void newRowsStayReadable_data();
    void newRowsStayReadable();
    void aDeletedTopIdIsNotGivenAgain_data();
    void aDeletedTopIdIsNotGivenAgain();

private:
    std::unique_ptr<TempWorkDir> m_dir;
};

// Qt Test runs init() and cleanup() around each data row, so no row sees the files of another.
void tst_StoreIds::init()
{
    m_dir = std::make_unique<TempWorkDir>();
}

void tst_StoreIds::cleanup()
{
    // Undoes the lowered limit of a "no free id" row. Cleanup also runs after a failed check, so
    // the limit can't reach the next test.
    setLastNewId(0);
    // The shared stores are let go before the directory that holds their files is removed.
    DeviceDatabase::release();
    SqlEmapDatabase::release();
    SqlEventDatabase::release();
    m_dir.reset();
}

void tst_StoreIds::idsHeldInMemory_data()
{
    QTest::addColumn<QList<int>>("taken");
    QTest::addColumn<int>("count");
    QTest::addColumn<int>("floor");
    QTest::addColumn<int>("last");
    QTest::addColumn<QList<int>>("ids");
    QTest::newRow("none taken: after the floor") << QList<int>{} << 2 << 50000 << INT_MAX << QList<int>{50001, 50002};
    // The taken ids come unsorted: 9 is the largest though it stands first, so the next is 10.
    QTest::newRow("after the largest") << QList<int>{9, 3} << 1 << 0 << INT_MAX << QList<int>{10};
    QTest::newRow("2^31-2 taken: the last, then the lowest free")
        << QList<int>{1, 2, INT_MAX - 1} << 2 << 0 << INT_MAX << QList<int>{INT_MAX, 3};
    QTest::newRow("2^31-1 taken: the lowest free above the floor")
        << QList<int>{50001, INT_MAX} << 2 << 50000 << INT_MAX << QList<int>{50002, 50003};
    QTest::newRow("past a lower last: the gaps") << QList<int>{1, 3, 6} << 2 << 0 << 6 << QList<int>{2, 4};
    // Only 2, 4 and 5 are free up to 6. Four are asked for, and the answer is an empty list, not
    // the three that exist.
    QTest::newRow("too few free") << QList<int>{1, 3, 6} << 4 << 0 << 6 << QList<int>{};
}

void tst_StoreIds::idsHeldInMemory()
{
    QFETCH(QList<int>, taken);
    QFETCH(int, count);
    QFETCH(int, floor);
    QFETCH(int, last);
    QFETCH(QList<int>, ids);
    QCOMPARE(freeIds(taken, count, floor, last), ids);
}

void tst_StoreIds::newRowsStayReadable_data()
{
    QTest::addColumn<QString>("store");
    QTest::addColumn<QList<qint64>>("seeded");
    // The highest id a new row may take, handed to setLastNewId(). With 0 the rows expect ids up
    // to 2^31-1.
    QTest::addColumn<int>("last");
    QTest::addColumn<QList<int>>("ids");
    const char *const stores[] = {"decoder node", "map",         "map camera",      "PTZ track",
                                  "alarm",        "alarm batch", "alarm batch picture row",
                                  "plan view",    "channel binding", "plan-view screen"};
    for (const char *store : stores) {
        QTest::addRow("%s: 2^31-1 taken, one more", store)
            << QString::fromLatin1(store) << QList<qint64>{1, INT_MAX} << 0 << QList<int>{2};
        // The change from counting on to filling gaps falls between two adds of one run: the first
        // gets 2^31-1, the second goes back to 2.
        QTest::addRow("%s: 2^31-2 taken, two more", store)
            << QString::fromLatin1(store) << QList<qint64>{1, INT_MAX - 1} << 0 << QList<int>{INT_MAX, 2};
        QTest::addRow("%s: gaps below 2^31-1", store)
            << QString::fromLatin1(store) << QList<qint64>{1, 2, 4, INT_MAX} << 0 << QList<int>{3, 5};
        // With the limit at 2 and both ids taken, the add has to report 0 and leave the table as
        // it was.
        QTest::addRow("%s: no free id", store) << QString::fromLatin1(store) << QList<qint64>{1, 2} << 2 << QList<int>{0};
    }
}

// Before, SQLite gave 2^31 after 2^31-1 (or the store counted on past it):
// the row was written and then read back under another id, or the add was
// reported failed after its row was written.
void tst_StoreIds::newRowsStayReadable()
{
    QFETCH(QString, store);
    QFETCH(QList<qint64>, seeded);
    QFETCH(int, last);
    QFETCH(QList<int>, ids);
    const Subject s = subject(store);
    QVERIFY(s.add);
    // The order matters: the store makes the table, the raw connection fills it, and the limit is
    // set last, just before the adds it is meant for.
    s.make();
    RawFile raw(s.file);
    for (qint64 id : seeded)
        QVERIFY2(RawFile::exec(s.seed.arg(id)), qPrintable(s.seed.arg(id)));
    setLastNewId(last);

    QCOMPARE(s.add(ids.size()), ids);
    // Asked in SQL and not through the store, so an id beyond 32 bits is seen at its full size.
    QCOMPARE(RawFile::number(QStringLiteral("select count(*) from %1 where id < 1 or id > 2147483647").arg(s.table)), 0);
    // Refused adds must leave no row behind. Seeds {1, 2^31-1} and ids {2} give 2 + 1 = 3 rows;
    // seeds {1, 2} and ids {0} give 2 + 0 = 2.
    const int added = int(ids.size() - ids.count(0));
    QCOMPARE(RawFile::number(QStringLiteral("select count(*) from %1").arg(s.table)), int(seeded.size()) + added);
}

void tst_StoreIds::aDeletedTopIdIsNotGivenAgain_data()
{
    QTest::addColumn<QString>("store");
    for (const char *store : {"map", "map camera", "PTZ track", "alarm", "alarm batch", "alarm batch picture row"})
        QTest::newRow(store) << QString::fromLatin1(store);
}

// Tables declared AUTOINCREMENT never give an id twice, and the client
// relies on it: a deleted map's placed cameras and hot zones, a deleted
// track's points, a deleted alarm's picture rows, found again by id, would
// join a new row that took its id. The next id follows the largest the
// table ever held, not only the largest it holds.
void tst_StoreIds::aDeletedTopIdIsNotGivenAgain()
{
    QFETCH(QString, store);
    const Subject s = subject(store);
    QVERIFY(s.add);
    s.make();
    RawFile raw(s.file);
    for (int id : {1, 2, 3})
        QVERIFY2(RawFile::exec(s.seed.arg(id)), qPrintable(s.seed.arg(id)));
    // Leaves only id 1. Counting from the largest id present would give 2 and 3; counting from the
    // largest ever held, 3, gives 4 and 5.
    QVERIFY(RawFile::exec(QStringLiteral("delete from %1 where id >= 2").arg(s.table)));

    // The parentheses keep the macro from taking the comma inside the braces as one between its
    // arguments.
    QCOMPARE(s.add(2), (QList<int>{4, 5}));
}

TAVREX_TEST_MAIN(tst_StoreIds)
#include "tst_storeids.moc"
