// The alarms an import's swap would lose are carried from the old alarm
// store into the new one: every alarm above the mark, with every field and
// its media row, under ids the new store gives, all or none.

#include "AlarmStoreCarry.h"
#include "SqlEventDatabase.h"
#include "TempWorkDir.h"
#include "TestMain.h"

#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QtTest>

namespace {

// The left join keeps an alarm without a media row, its last five columns then null. No id is
// selected: a carried alarm gets a new one, so leaving it out lets rows of both stores compare
// equal. Callers append their own where and order by.
const QString kAlarmRow = QStringLiteral(
    "select a.alarmtime, a.alarmtype, a.alarmsubtype, a.alarmlevel, a.dev, a.chan, a.dealstate, a.dealresult, "
    "a.deal_man, a.link_info, a.dealview, a.favorate, a.marked, m.devid, m.alarmtime, m.picture, m.video, "
    "m.hispicture from table_alarm a left join table_alarm_media m on m.alarmid = a.id");

// A store file made with the store's own statements, holding count alarms
// whose fields all differ from one alarm to the next (every seventh without
// a media row), their handler named as given.
bool makeStore(const QString &file, int count, const QString &handler)
{
    bool ok = true;
    {
        // The database and query objects live in this inner block because removeDatabase wants
        // them gone: Qt warns that the connection is still in use when a copy is left. rowsOf and
        // execOn are laid out the same way.
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("make"));
        db.setDatabaseName(file);
        ok = db.open();
        QSqlQuery q(db);
        // A failed statement skips the later ones, so the query still holds the error of the one
        // that failed when it is logged below.
        for (const QString &statement : SqlEventDatabase::schema())
            ok = ok && q.exec(statement);
        const QString numbers =
            QStringLiteral("with recursive n(i) as (select 1 union all select i + 1 from n where i < %1) ").arg(count);
        // The recursion yields 1 before it tests the limit, so a count of 0 would still insert one
        // alarm and has to be skipped here. Alarm 5 becomes 00:00:05, subtype 2, level 0, device
        // 2, channel 5, handler "op 5"; alarm 7 gets no media row. The handler is pasted into the
        // SQL, so it must not hold a single quote.
        ok = ok && (count == 0
                    || (q.exec(numbers
                               + QStringLiteral("insert into table_alarm (id, alarmtime, alarmtype, alarmsubtype, "
                                                "alarmlevel, dev, chan, dealstate, dealresult, deal_man, link_info, "
                                                "dealview, favorate, marked) select i, printf('2024-03-01 %02d:%02d:%02d', "
                                                "i / 3600 % 24, i / 60 % 60, i % 60), 153, i % 3, i % 5, 1 + i % 4, i % 8, "
                                                "i % 2, i % 3, '")
                               + handler
                               + QStringLiteral("' || i, 'link ' || i, 'note ' || i, i % 2, (i + 1) % 2 from n"))
                        && q.exec(QStringLiteral("insert into table_alarm_media (alarmid, devid, alarmtime, picture, "
                                                 "video, hispicture) select id, dev, alarmtime, '/p/' || id || '.jpg', "
                                                 "'/v/' || id || '.mp4', '/h/' || id || '.jpg' from table_alarm "
                                                 "where id % 7 != 0"))));
        if (!ok)
            qWarning() << q.lastError().text();
        q.finish();
        db.close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("make"));
    return ok;
}

// Copies the whole result into memory, so the rows outlive the connection. A failed open or query
// gives an empty list, the same as a query that finds nothing.
QList<QVariantList> rowsOf(const QString &file, const QString &sql)
{
    QList<QVariantList> out;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("look"));
        db.setDatabaseName(file);
        QSqlQuery q(db);
        if (db.open() && q.exec(sql)) {
            while (q.next()) {
                QVariantList row;
                for (int i = 0; i < q.record().count(); ++i)
                    row << q.value(i);
                out << row;
            }
        }
        q.finish();
        db.close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("look"));
    return out;
}

bool execOn(const QString &file, const QString &sql)
{
    bool ok = false;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("exec"));
        db.setDatabaseName(file);
        ok = db.open() && QSqlQuery(db).exec(sql);
        db.close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("exec"));
    return ok;
}

} // namespace

class tst_AlarmStoreCarry : public QObject
{
    Q_OBJECT
private slots:
    void carriesTheAlarmsAboveTheMark_data();
    void carriesTheAlarmsAboveTheMark();
    void theMarkIsTheNewestAlarm();
};

// In the first row alarms 3 to 9 lie above the mark, alarm 7 among them without media, and the new
// store already uses ids 1 to 4, so 3 and 4 would clash if the old ids were kept.
void tst_AlarmStoreCarry::carriesTheAlarmsAboveTheMark_data()
{
    QTest::addColumn<int>("oldAlarms");     // -1: no old store file
    QTest::addColumn<int>("mark");
    QTest::addColumn<int>("newAlarms");
    QTest::addColumn<bool>("refused");      // the new store refuses new alarm rows
    // The new store's own alarms take the ids the carried ones had.
    QTest::newRow("handled alarms keep every field") << 9 << 2 << 4 << false;
    QTest::newRow("more alarms than one read holds") << 1203 << 1 << 0 << false;
    QTest::newRow("none came") << 5 << 5 << 2 << false;
    QTest::newRow("no old store") << -1 << 0 << 3 << false;
    // The trigger refuses device 3, which is 1 + i % 4 for alarms 2, 6, 10 and so on. Alarm 1
    // would be accepted and must still not stay behind.
    QTest::newRow("a refused row carries none") << 1203 << 0 << 3 << true;
}

void tst_AlarmStoreCarry::carriesTheAlarmsAboveTheMark()
{
    QFETCH(int, oldAlarms);
    QFETCH(int, mark);
    QFETCH(int, newAlarms);
    QFETCH(bool, refused);
    TempWorkDir dir;
    const QString from = dir.filePath(QStringLiteral("db_alarm.db"));
    const QString to = dir.filePath(QStringLiteral("db_alarm.db.import"));
    if (oldAlarms >= 0)
        QVERIFY(makeStore(from, oldAlarms, QStringLiteral("op ")));
    QVERIFY(makeStore(to, newAlarms, QStringLiteral("own ")));
    // The trigger comes after makeStore, since the new store's own alarm 2 also has device 3 and
    // would be refused.
    if (refused)
        QVERIFY(execOn(to, QStringLiteral("create trigger refuse before insert on table_alarm when new.dev = 3 "
                                          "begin select raise(abort, 'refused'); end")));
    // Taken before the carry, while the store holds its own alarms alone, as the measure that they
    // come through unchanged.
    const QList<QVariantList> ownBefore = rowsOf(to, kAlarmRow + QStringLiteral(" order by a.id"));

    int carried = -1;
    QString error;
    const bool ok = AlarmStoreCarry::carry(from, mark, to, &carried, &error);

    // The handler prefix tells the rows apart afterwards: "own " was written into the new store,
    // "op " came from the old one. The ids cannot, as the new store gives them.
    const QList<QVariantList> own =
        rowsOf(to, kAlarmRow + QStringLiteral(" where a.deal_man like 'own %' order by a.id"));
    QCOMPARE(own, ownBefore);
    const QList<QVariantList> came =
        rowsOf(to, kAlarmRow + QStringLiteral(" where a.deal_man like 'op %' order by a.id"));
    if (refused) {
        QVERIFY(!ok);
        QVERIFY2(error.contains(QLatin1String("refused")), qPrintable(error));
        QCOMPARE(came.size(), 0);
        return;
    }
    QVERIFY2(ok, qPrintable(error));
    // SQLite creates a missing file when it is opened, so without an old store the expected list
    // is simply empty and the path is not read.
    const QList<QVariantList> expected =
        oldAlarms < 0 ? QList<QVariantList>()
                      : rowsOf(from, kAlarmRow + QStringLiteral(" where a.id > %1 order by a.id").arg(mark));
    QCOMPARE(carried, expected.size());
    QCOMPARE(came.size(), expected.size());
    // Both lists are sorted by their own store's id, so the pairs match only when the alarms went
    // in by ascending old id.
    for (int i = 0; i < came.size(); ++i)
        QVERIFY2(came.at(i) == expected.at(i), qPrintable(QStringLiteral("alarm %1 of %2").arg(i).arg(came.size())));
    // Every media row belongs to an alarm of the new store, once.
    QCOMPARE(rowsOf(to, QStringLiteral("select count(*) from table_alarm_media m where not exists "
                                       "(select 1 from table_alarm a where a.id = m.alarmid)"))
                 .value(0)
                 .value(0)
                 .toInt(),
             0);
    QCOMPARE(rowsOf(to, QStringLiteral("select count(*) from (select alarmid from table_alarm_media "
                                       "group by alarmid having count(*) > 1)"))
                 .value(0)
                 .value(0)
                 .toInt(),
             0);
}

// The mark is the newest alarm of the store in place; a store without one,
// or without a file, marks 0, so that whatever it takes later is carried.
void tst_AlarmStoreCarry::theMarkIsTheNewestAlarm()
{
    TempWorkDir dir;
    const QString file = dir.filePath(QStringLiteral("db_alarm.db"));
    QCOMPARE(AlarmStoreCarry::lastAlarmId(file), 0);
    QVERIFY(makeStore(file, 0, QStringLiteral("op ")));
    QCOMPARE(AlarmStoreCarry::lastAlarmId(file), 0);
    // Id 41 in a table with one row tells the newest id from a row count, which would be 1.
    QVERIFY(execOn(file, QStringLiteral("insert into table_alarm (id, alarmtime, alarmtype, alarmsubtype, alarmlevel) "
                                        "values (41, '2024-03-01 00:00:00', 3, 3, 1)")));
    QCOMPARE(AlarmStoreCarry::lastAlarmId(file), 41);
}

TAVREX_TEST_MAIN(tst_AlarmStoreCarry)
#include "tst_alarmstorecarry.moc"
