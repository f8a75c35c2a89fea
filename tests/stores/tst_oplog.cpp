/*
 * Checks the store's records of activity: log entries, marks, saved searches, downloads and kept
 * files. init() opens the store on a new file for every test and data row, so ids count from 1 and
 * the tables can name the expected rows by id. Most tests insert rows, select them through a
 * filter record whose unset fields match anything, and then check that deletes refuse an empty
 * filter. Row counts come from the store's own connection, "sqlite_logs", and so need the store to
 * be open.
 */
#include "SqlLogDatabase.h"
#include "StoreText.h"
#include "TempWorkDir.h"
#include "TestMain.h"

#include <QDir>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QtTest>

#include <memory>

namespace {

// The user is the same in every row, which lets logFilters() check that field whichever row comes
// first.
LogDBInfo logRow(int type, const char *time, const QString &text = QStringLiteral("x"))
{
    LogDBInfo log;
    log.type = type;
    setStoreText(log.alarmtime, QLatin1String(time));
    setStoreText(log.user, QStringLiteral("admin"));
    setStoreText(log.log, text);
    return log;
}

MarkDBInfo mark(int dev, int chan, const char *time)
{
    MarkDBInfo info;
    info.devid = dev;
    info.chanid = chan;
    setStoreText(info.time, QLatin1String(time));
    return info;
}

// Works for any record type with an id. A null array with a count of 0 gives an empty list, so an
// empty result needs no special case.
template <class T>
QList<int> idsOf(const T *array, int count)
{
    QList<int> ids;
    for (int i = 0; i < count; ++i)
        ids << array[i].id;
    return ids;
}

// Looks up the store's connection by name instead of opening another. A failed query gives -1, so
// a missing table can't pass for an empty one.
int rowCount(const QString &table)
{
    QSqlDatabase db = QSqlDatabase::database(QStringLiteral("sqlite_logs"));
    QSqlQuery query(db);
    query.exec(QStringLiteral("select count(*) from ") + table);
    return query.next() ? query.value(0).toInt() : -1;
}

} // namespace

class tst_OpLog : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void logTypeNames_data();
    void logTypeNames();
    void logFilters_data();
    void logFilters();
    void favouriteAndClosedStore();
    void marks_data();
    void marks();
    void markWindow_data();
    void markWindow();
    void savedSearches();
    void downloads();
    void keptFiles();

private:
    std::unique_ptr<TempWorkDir> m_dir;
    // Not owned. The pointer is stale after release(), so a test that releases the store has to
    // fetch it again through instance().
    SqlLogDatabase *m_store = nullptr;
};

// The directory comes before instance(), so that the store doesn't open a database left by another
// test.
void tst_OpLog::init()
{
    m_dir.reset(new TempWorkDir);
    m_store = SqlLogDatabase::instance();
}

void tst_OpLog::cleanup()
{
    // The store closes its file before the directory holding it is removed.
    SqlLogDatabase::release();
    m_dir.reset();
}

void tst_OpLog::logTypeNames_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<QString>("name");
    QTest::newRow("1001") << 1001 << "User Login";
    QTest::newRow("1002") << 1002 << "User Logout";
    QTest::newRow("1003") << 1003 << "Shutdown";
    QTest::newRow("1004") << 1004 << "Video Download";
    QTest::newRow("1005") << 1005 << "PTZ Control";
    QTest::newRow("1006") << 1006 << "Plan Config";
    // 1000 and 1008 lie just outside the known range of 1001 to 1007, so a range that is one too
    // wide at either end would show.
    QTest::newRow("1000") << 1000 << "Unknown";
    QTest::newRow("1007") << 1007 << "Manual Release";
    QTest::newRow("1008") << 1008 << "Unknown";
    QTest::newRow("0") << 0 << "Unknown";
}

void tst_OpLog::logTypeNames()
{
    QFETCH(int, type);
    QFETCH(QString, name);
    QCOMPARE(SqlLogDatabase::logTypeName(type), name);
}

// Bounds once counted only after a leading condition: the upper bound alone
// returned every row.
void tst_OpLog::logFilters_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<QString>("from");
    QTest::addColumn<QString>("to");
    QTest::addColumn<QString>("at");
    QTest::addColumn<QList<int>>("ids");
    // Rows: 1 login 01-01, 2 logout 01-02, 3 login 01-03, 4 download 01-04.
    QTest::newRow("none") << 0 << QString() << QString() << QString() << QList<int>{4, 3, 2, 1};
    QTest::newRow("type") << 1001 << QString() << QString() << QString() << QList<int>{3, 1};
    QTest::newRow("upper bound alone") << 0 << QString() << "2024-01-02 23:59:59" << QString() << QList<int>{2, 1};
    QTest::newRow("lower bound alone") << 0 << "2024-01-03 00:00:00" << QString() << QString() << QList<int>{4, 3};
    // The type keeps rows 1 and 3, and the lower bound of 01-02 then drops row 1, so all three
    // conditions have to act together.
    QTest::newRow("type and both bounds") << 1001 << "2024-01-02 00:00:00" << "2024-01-04 00:00:00" << QString()
                                          << QList<int>{3};
    QTest::newRow("exact time") << 0 << QString() << QString() << "2024-01-02 10:00:00" << QList<int>{2};
}

void tst_OpLog::logFilters()
{
    QFETCH(int, type);
    QFETCH(QString, from);
    QFETCH(QString, to);
    QFETCH(QString, at);
    QFETCH(QList<int>, ids);
    LogDBInfo rows[] = {logRow(1001, "2024-01-01 10:00:00"), logRow(1002, "2024-01-02 10:00:00"),
                        logRow(1001, "2024-01-03 10:00:00"), logRow(1004, "2024-01-04 10:00:00")};
    for (int i = 0; i < 4; ++i) {
        QVERIFY(m_store->insertLog(rows[i]));
        // The expected lists refer to rows by id, so the numbering 1 to 4 is checked before they
        // are used.
        QCOMPARE(rows[i].id, i + 1);
    }
    LogDBInfo filter;
    filter.type = type;
    setStoreText(filter.from, from);
    setStoreText(filter.to, to);
    // alarmtime asks for one exact moment, whereas from and to set the ends of a range.
    setStoreText(filter.alarmtime, at);
    LogDBInfo *array = nullptr;
    int count = 0;
    m_store->selectLogs(filter, array, count);
    QCOMPARE(idsOf(array, count), ids);
    // Without rows there is no first element to read.
    if (count) {
        QCOMPARE(storeText(array[0].user), QStringLiteral("admin"));
        QCOMPARE(array[0].favorite, 0);
    }
    SqlLogDatabase::releaseRecords(array, count);
}

void tst_OpLog::favouriteAndClosedStore()
{
    LogDBInfo log = logRow(1005, "2024-01-01 10:00:00", QStringLiteral("user admin add new preSet point(3)!"));
    QVERIFY(m_store->insertLog(log));
    // insertLog() has filled in log.id, which tells the update which row to change.
    log.favorite = 1;
    QVERIFY(m_store->updateLogFavorite(log));
    LogDBInfo *array = nullptr;
    int count = 0;
    QCOMPARE(m_store->selectLogs(LogDBInfo(), array, count), 1);
    QCOMPARE(array[0].favorite, 1);
    QCOMPARE(storeText(array[0].log), QStringLiteral("user admin add new preSet point(3)!"));
    releaseRecordBuffer(array, count);

    SqlLogDatabase::release();
    QVERIFY(QFile::remove(QStringLiteral("db_log.db")));
    // A directory under the database's name keeps SQLite from opening it. The store object then
    // exists without a usable database, and each call must fail quietly.
    QVERIFY(QDir().mkdir(QStringLiteral("db_log.db")));
    m_store = SqlLogDatabase::instance();
    // The record still has its id from the earlier store, so the refusal comes from the closed
    // database and not from an empty record.
    QVERIFY(!m_store->updateLogFavorite(log));
    LogDBInfo other = logRow(1001, "2024-01-01 10:00:00");
    QVERIFY(!m_store->insertLog(other));
    QCOMPARE(other.id, 0);
    // Cleared because a select also returns 0 for a pointer that isn't null, which would hide the
    // case meant here.
    array = nullptr;
    QCOMPARE(m_store->selectLogs(LogDBInfo(), array, count), 0);
    QVERIFY(!array);
}

void tst_OpLog::marks_data()
{
    QTest::addColumn<int>("dev");
    QTest::addColumn<int>("chan");
    QTest::addColumn<QString>("time");
    QTest::addColumn<QList<int>>("ids");
    // Rows: 1 (3, 1, 05-01), 2 (3, 1, 05-02), 3 (3, 2, 05-01), 4 (4, 1, 05-01).
    QTest::newRow("a day of a channel") << 3 << 1 << "2024-05-01" << QList<int>{1};
    QTest::newRow("device") << 3 << 0 << QString() << QList<int>{1, 2, 3};
    QTest::newRow("channel alone") << 0 << 1 << QString() << QList<int>{1, 2, 4};
    QTest::newRow("day alone") << 0 << 0 << "2024-05-01" << QList<int>{1, 3, 4};
    // Used as a LIKE pattern, the underscore would match any digit and find all four rows. As
    // plain text it finds none.
    QTest::newRow("wildcards are plain text") << 0 << 0 << "2024-05-0_" << QList<int>{};
    QTest::newRow("nothing") << 0 << 0 << QString() << QList<int>{1, 2, 3, 4};
}

void tst_OpLog::marks()
{
    QFETCH(int, dev);
    QFETCH(int, chan);
    QFETCH(QString, time);
    QFETCH(QList<int>, ids);
    for (const MarkDBInfo &m : {mark(3, 1, "2024-05-01 10:00:00"), mark(3, 1, "2024-05-02 10:00:00"),
                                mark(3, 2, "2024-05-01 11:00:00"), mark(4, 1, "2024-05-01 12:00:00")})
        QVERIFY(m_store->insertMark(m));
    // Device, channel and time together identify a mark. The rows above repeat some of these
    // values but never all three.
    QVERIFY(!m_store->insertMark(mark(3, 1, "2024-05-01 10:00:00")));
    QCOMPARE(rowCount(QStringLiteral("table_mark")), 4);

    MarkDBInfo filter;
    filter.devid = dev;
    filter.chanid = chan;
    setStoreText(filter.time, time);
    MarkDBInfo *array = nullptr;
    int count = 0;
    m_store->selectMarks(filter, array, count);
    QCOMPARE(idsOf(array, count), ids);
    // The device number is a double in this record, and QCOMPARE wants the same type on both
    // sides, hence the conversion.
    if (count)
        QCOMPARE(array[0].devid, double(ids.first() == 4 ? 4 : 3));
    SqlLogDatabase::releaseRecords(array, count);
}

void tst_OpLog::markWindow_data()
{
    QTest::addColumn<QString>("moment");
    QTest::addColumn<bool>("accepted");
    QTest::addColumn<int>("remaining");
    // The stored mark is at 10:00:00 and covers 60 s before to 120 s after.
    QTest::newRow("90 s before the mark") << "2024-05-01 09:58:30" << true << 0;
    // Here the range starts at 10:00:30, after the mark, so the mark stays. The call still returns
    // true: it reports that the delete ran, not that a row was found.
    QTest::newRow("90 s after the mark") << "2024-05-01 10:01:30" << true << 1;
    // A time that can't be read gives no range, so the delete is refused and the mark is kept.
    QTest::newRow("unreadable moment") << "yesterday" << false << 1;
}

void tst_OpLog::markWindow()
{
    QFETCH(QString, moment);
    QFETCH(bool, accepted);
    QFETCH(int, remaining);
    QVERIFY(m_store->insertMark(mark(3, 1, "2024-05-01 10:00:00")));
    MarkDBInfo filter;
    filter.devid = 3;
    filter.chanid = 1;
    setStoreText(filter.time, moment);
    QCOMPARE(m_store->deleteMarks(filter), accepted);
    QCOMPARE(rowCount(QStringLiteral("table_mark")), remaining);
    QVERIFY(!m_store->deleteMarks(MarkDBInfo()));
}

void tst_OpLog::savedSearches()
{
    // Channel, end time and dealtype are the same for each search, so only device, type and begin
    // time tell them apart.
    auto search = [](int dev, int type, const char *begin) {
        SearchLogDBInfo info;
        info.devid = dev;
        info.chanid = 1;
        setStoreText(info.tmbegin, QLatin1String(begin));
        setStoreText(info.tmend, QStringLiteral("2024-05-31 23:59:59"));
        info.alarmtype = type;
        info.dealtype = 100;
        return info;
    };
    QVERIFY(m_store->insertSearchLog(search(3, 12, "2024-05-01 00:00:00")));
    // Repeats every field of the first search, so it is refused. It uses up no id either: the next
    // two get 2 and 3, as the list {1, 3} below relies on.
    QVERIFY(!m_store->insertSearchLog(search(3, 12, "2024-05-01 00:00:00")));
    QVERIFY(m_store->insertSearchLog(search(3, 2, "2024-05-01 00:00:00")));
    QVERIFY(m_store->insertSearchLog(search(4, 12, "2024-05-02 00:00:00")));
    QVERIFY(m_store->findSearchLog(search(4, 12, "2024-05-02 00:00:00")));

    SearchLogDBInfo filter;
    filter.alarmtype = 12;
    SearchLogDBInfo *array = nullptr;
    int count = 0;
    QCOMPARE(m_store->selectSearchLogs(filter, array, count), 2);
    QCOMPARE(idsOf(array, count), (QList<int>{1, 3}));
    QCOMPARE(array[1].devid, 4.0);
    QCOMPARE(storeText(array[1].tmbegin), QStringLiteral("2024-05-02 00:00:00"));
    SqlLogDatabase::releaseRecords(array, count);

    // An empty filter is refused and all three rows stay. Removing everything takes the separate
    // clearSearchLogs() call further down.
    QVERIFY(!m_store->deleteSearchLogs(SearchLogDBInfo()));
    QCOMPARE(rowCount(QStringLiteral("table_searchlog")), 3);
    SearchLogDBInfo byId;
    byId.id = 2;
    QVERIFY(m_store->deleteSearchLogs(byId));
    QCOMPARE(rowCount(QStringLiteral("table_searchlog")), 2);
    QVERIFY(m_store->clearSearchLogs());
    QCOMPARE(rowCount(QStringLiteral("table_searchlog")), 0);
}

void tst_OpLog::downloads()
{
    // The name is put together from the other values, such as 3_1_1000_2000, so two downloads
    // share a name only if device, channel, start and stop all agree.
    auto download = [](int dev, int chan, int start, int stop) {
        DownloadDBInfo info;
        setStoreText(info.name, QStringLiteral("%1_%2_%3_%4").arg(dev).arg(chan).arg(start).arg(stop));
        setStoreText(info.time, QStringLiteral("2024-05-01 10:00:00"));
        info.devid = dev;
        info.chanid = chan;
        info.start = start;
        info.stop = stop;
        info.pos = 100;
        setStoreText(info.path, QStringLiteral("/data/download"));
        return info;
    };
    QVERIFY(m_store->insertDownload(download(3, 1, 1000, 2000)));
    QVERIFY(!m_store->insertDownload(download(3, 1, 1000, 2000)));
    QVERIFY(m_store->insertDownload(download(3, 2, 1000, 2000)));
    QVERIFY(m_store->insertDownload(download(5, 1, 1000, 2000)));

    // devid and chanid land in their own columns although the table keeps
    // them the other way round.
    QSqlQuery query(QSqlDatabase::database(QStringLiteral("sqlite_logs")));
    query.exec(QStringLiteral("select chanid, devid from table_download where id = 2"));
    QVERIFY(query.next());
    QCOMPARE(query.value(0).toInt(), 2);
    QCOMPARE(query.value(1).toInt(), 3);
    // Ends the read, so that no statement is left open on this connection when the store deletes
    // through it below.
    query.finish();

    DownloadDBInfo filter;
    filter.devid = 3;
    DownloadDBInfo *array = nullptr;
    int count = 0;
    QCOMPARE(m_store->selectDownloads(filter, array, count), 2);
    QCOMPARE(array[1].chanid, 2);
    QCOMPARE(array[1].devid, 3);
    QCOMPARE(array[1].pos, 100);
    QCOMPARE(storeText(array[1].name), QStringLiteral("3_2_1000_2000"));
    // Copied before the array is released, to be used as the delete filter afterwards.
    DownloadDBInfo stored = array[1];
    SqlLogDatabase::releaseRecords(array, count);

    QVERIFY(!m_store->deleteDownloads(DownloadDBInfo()));
    // The loaded record describes a single download, so only row 2 goes. Row 1 stays although it
    // has the same device.
    QVERIFY(m_store->deleteDownloads(stored));
    QCOMPARE(rowCount(QStringLiteral("table_download")), 2);
    // With only the device set, the filter removes each download of device 5, here the last of the
    // two left besides row 1's device.
    DownloadDBInfo byDevice;
    byDevice.devid = 5;
    QVERIFY(m_store->deleteDownloads(byDevice));
    QCOMPARE(rowCount(QStringLiteral("table_download")), 1);
}

void tst_OpLog::keptFiles()
{
    // The rows are planted with SQL over the store's connection, which init() has already opened
    // along with its tables.
    QSqlQuery query(QSqlDatabase::database(QStringLiteral("sqlite_logs")));
    QVERIFY(query.exec(QStringLiteral("insert into table_keep (name, time, path) values "
                                      "('a', '2024-05-01', '/k/a'), ('b', '2024-05-02', '/k/b'), "
                                      "('c', '2024-05-03', '/k/c')")));
    KeepDBInfo *array = nullptr;
    int count = 0;
    QCOMPARE(m_store->selectKeeps(KeepDBInfo(), array, count), 3);
    KeepDBInfo second = array[1];
    releaseRecordBuffer(array, count);
    QCOMPARE(storeText(second.path), QStringLiteral("/k/b"));

    QVERIFY(!m_store->deleteKeeps(KeepDBInfo()));
    // A record as loaded removes its own row, and below a record with just a path does the same
    // for /k/c, which leaves only "a".
    QVERIFY(m_store->deleteKeeps(second));
    KeepDBInfo byPath;
    setStoreText(byPath.path, QStringLiteral("/k/c"));
    QVERIFY(m_store->deleteKeeps(byPath));
    // The pointer has to be null again before it goes into another select.
    array = nullptr;
    QCOMPARE(m_store->selectKeeps(KeepDBInfo(), array, count), 1);
    QCOMPARE(storeText(array[0].name), QStringLiteral("a"));
    releaseRecordBuffer(array, count);
}

TAVREX_TEST_MAIN(tst_OpLog)
#include "tst_oplog.moc"
