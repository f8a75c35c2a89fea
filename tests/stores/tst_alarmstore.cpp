/*
 * Exercises the SQLite alarm store and its background writer through their public calls, then
 * checks the outcome on a second connection that reads the stored rows directly. A test typically
 * builds records with alarm() or batches(), passes them to the SqlEventDatabase singleton, and
 * compares ids, rows, signals and media files. The store is created by the first instance() call
 * in a test and released in cleanup(), so it starts on an empty folder each time and ids begin at
 * 1. Outcomes of queued writes and delayed file removal arrive through the event loop, so those
 * tests must let it run before they check.
 */
#include "CCommon.h"
#include "DEVICENOTICE.h"
#include "EventDBInfo.h"
#include "FakeCoreOwners.h"
#include "KORNET_FACE_RESULT.h"
#include "SqlEventDatabase.h"
#include "StoreText.h"
#include "TempWorkDir.h"
#include "TestMain.h"

#include <QDateTime>
#include <QFile>
#include <QSettings>
#include <QSignalSpy>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QtTest>

#include <cstring>
#include <memory>

namespace {

using Statistics = QList<QPair<int, int>>;

// A negative subtype means "same as the type": alarm(t, 2, 5, 1) gives type 2 and subtype 2, while
// passing 51 after type 50 gives the pair 50/51. chan counts from 1 here, and 0 marks an alarm of
// the device itself.
EventDBInfo alarm(const char *time, int type, int dev, int chan, int level = 4, int subtype = -1)
{
    EventDBInfo info;
    setStoreText(info.alarmtime, QString::fromLatin1(time));
    info.alarmtype = type;
    info.alarmsubtype = subtype < 0 ? type : subtype;
    info.alarmlevel = level;
    info.dev = dev;
    info.chan = chan;
    return info;
}

// A second connection on the store's file, to look at rows the way they are
// stored.
class AlarmRawDb
{
public:
    // The connection has a name of its own, so it stays apart from the default one. As the name is
    // fixed, only one AlarmRawDb may exist at a time; tests that need two put the first in a block
    // of its own. The database name is relative, so it is looked up in the current working folder.
    AlarmRawDb()
    {
        m_db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("raw"));
        m_db.setDatabaseName(QStringLiteral("db_alarm.db"));
        m_db.open();
    }
    ~AlarmRawDb()
    {
        m_db.close();
        // removeDatabase() needs every handle on the connection gone. Assigning an empty
        // QSqlDatabase drops the member's hold; without it Qt would warn that the connection is
        // still in use.
        m_db = QSqlDatabase();
        QSqlDatabase::removeDatabase(QStringLiteral("raw"));
    }
    // Reads the whole result into memory, one QVariantList per row in column order. A statement
    // that fails gives the same empty list as one without matches, so callers check the size or
    // use values that an empty list would not satisfy.
    QList<QVariantList> rows(const QString &sql)
    {
        QList<QVariantList> out;
        QSqlQuery query(m_db);
        if (!query.exec(sql))
            return out;
        while (query.next()) {
            QVariantList row;
            for (int i = 0; i < query.record().count(); ++i)
                row << query.value(i);
            out << row;
        }
        return out;
    }
    // QList::value() gives a default when the index is out of range, so a failed query counts as 0
    // instead of stopping the test. The table name is pasted into the SQL as it is and must be a
    // plain name.
    int count(const QString &table) { return rows(QStringLiteral("select count(*) from ") + table).value(0).value(0).toInt(); }
    bool exec(const QString &sql)
    {
        QSqlQuery query(m_db);
        return query.exec(sql);
    }

private:
    QSqlDatabase m_db;
};

// count batches of size alarms each, of device dev, the n-th alarm of the
// whole run at n seconds past 08:00.
QList<std::shared_ptr<AlarmWriter::Batch>> batches(int count, int size, int dev = 7)
{
    QList<std::shared_ptr<AlarmWriter::Batch>> out;
    for (int b = 0; b < count; ++b) {
        auto batch = std::make_shared<AlarmWriter::Batch>();
        for (int i = 0; i < size; ++i) {
            const QString time = QDateTime(QDate(2024, 3, 1), QTime(8, 0)).addSecs(b * size + i)
                                     .toString(QStringLiteral("yyyy-MM-dd hh:mm:ss"));
            // The record is created with an empty time and filled in afterwards, since alarm()
            // takes a plain character pointer and the time here is a computed QString.
            auto *info = new EventDBInfo(alarm("", 2, dev, 1 + i % 4));
            setStoreText(info->alarmtime, time);
            setStoreText(info->picture, QStringLiteral("/p/%1.jpg").arg(b * size + i));
            batch->records << info;
        }
        out << batch;
    }
    return out;
}

} // namespace

// Qt Test runs the private slots in the order they are declared and feeds each test from the slot
// of the same name ending in _data. init() and cleanup() run around each data row too, so rows do
// not see each other's alarms.
class tst_AlarmStore : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();

    void recordCopiesAreExact();
    void recordCopyCutsTextsOnCharacterBoundaries();
    void storeFileIsOwnerOnlyWithSchema();
    void insertStoresChannelInStoredFormWithMedia_data();
    void insertStoresChannelInStoredFormWithMedia();
    void duplicateCheck_data();
    void duplicateCheck();
    void batchIdsContinueFromTheLastId();
    void emptyBatchesAreRefused();
    void failedBatchIsRolledBackWithoutIds();
    void updateWritesHandlingAndNotifies_data();
    void updateWritesHandlingAndNotifies();
    void deleteAlarmsByFilter_data();
    void deleteAlarmsByFilter();
    void deleteMediaRemovesRowsNowAndOwnedFilesLater();
    void deleteMediaByAlarmTouchesOnlyThatAlarmsFiles();
    void releasingTheStoreKeepsQueuedFiles();
    void mediaLookups();
    void closedStoreRefusesEverything();
    void writtenBatchesAreReadableWhenTold_data();
    void writtenBatchesAreReadableWhenTold();
    void batchesHandedToTheWriterOutliveTheStore_data();
    void batchesHandedToTheWriterOutliveTheStore();
    void deleteWaitsForRowsOnTheirWay_data();
    void deleteWaitsForRowsOnTheirWay();

private:
    QString makeFile(const QString &relative);

    // Replaced in init() and dropped in cleanup(). makeFile() and the tests build absolute paths
    // from it, so it must be set before either is used.
    std::unique_ptr<TempWorkDir> m_dir;
    FakeAlarmSubscriptions m_subscriptions;
};

void tst_AlarmStore::initTestCase()
{
    // QSignalSpy keeps signal arguments as QVariant, which needs the type registered under its
    // name. The update test reads an EventDBInfo back out of signalEventChanged this way.
    qRegisterMetaType<EventDBInfo>("EventDBInfo");
}

void tst_AlarmStore::cleanupTestCase()
{
    // CCommon is kept for the whole run and released once here, unlike the store, which is
    // released after each test.
    CCommon::release();
}

void tst_AlarmStore::init()
{
    // The order matters: the folder comes first, then config.ini with the store path inside it,
    // and both are in place before a test calls instance(). sync() writes the setting to disk at
    // once, so a reader of the file finds it.
    m_dir.reset(new TempWorkDir);
    QSettings config(m_dir->filePath(QStringLiteral("config.ini")), QSettings::IniFormat);
    config.setValue(QStringLiteral("system/storepath"), m_dir->path());
    config.sync();
    // The media tests put their files below these two folders. A path counts as owned by the store
    // only when it resolves to somewhere inside them.
    QDir(m_dir->path()).mkpath(QStringLiteral("alarmpic"));
    QDir(m_dir->path()).mkpath(QStringLiteral("alarmvideo"));
}

void tst_AlarmStore::cleanup()
{
    // The store holds its database file open in the folder, so it has to go before the folder is
    // removed.
    SqlEventDatabase::release();
    m_dir.reset();
}

// Creates any parent folders and a one-byte file, and returns its absolute path. The QFile
// destructor closes the file on return, so the content is on disk before the path is used.
QString tst_AlarmStore::makeFile(const QString &relative)
{
    const QString path = m_dir->filePath(relative);
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    file.open(QIODevice::WriteOnly);
    file.write("x");
    return path;
}

// Copies once kept the target's own blocks when the source had none, leaving
// counts and blocks that disagree.
void tst_AlarmStore::recordCopiesAreExact()
{
    EventDBInfo source = alarm("2024-01-01 10:00:00", 804, 3, 2);
    source.spare1 = 7;
    setStoreText(source.spare2, QStringLiteral("carried"));
    source.itemcount = 2;
    source.items = new ALARM_ITEM[2];
    // The value sits in the second item, so a copy that took just the first block element would be
    // noticed.
    source.items[1].nValue[3] = 42;
    source.faceresult = new KORNET_FACE_RESULT;
    // The block is plain data from new, so it is cleared first and then given the one value the
    // test compares.
    std::memset(source.faceresult, 0, sizeof(KORNET_FACE_RESULT));
    source.faceresult->nSimilarity = 93;

    EventDBInfo copy;
    copy = source;
    // The source's blocks are released before the copy is examined. A copy that shared pointers
    // instead of duplicating the blocks would now point at freed memory.
    source.release();
    QVERIFY(copy.items && copy.faceresult);
    QCOMPARE(copy.items[1].nValue[3], 42);
    QCOMPARE(copy.faceresult->nSimilarity, 93);
    QCOMPARE(copy.spare1, 7);
    QCOMPARE(storeText(copy.spare2), QStringLiteral("carried"));

    // The target drops blocks the source does not have.
    EventDBInfo plain = alarm("2024-01-01 10:00:00", 2, 3, 2);
    // The copy already holds items and a face result from the first assignment. Device and channel
    // arrays are added, one entry each to match devcount, so that all four kinds of block are
    // present when the plain record is assigned over them.
    copy.devcount = 1;
    copy.devids = new int[1]{3};
    copy.chans = new int[1]{1};
    copy = plain;
    QCOMPARE(copy.itemcount, 0);
    QVERIFY(!copy.items);
    QVERIFY(!copy.faceresult);
    QVERIFY(!copy.devids);
    QVERIFY(!copy.chans);

    EventDBInfo self = alarm("2024-01-01 10:00:00", 2, 3, 2);
    self.devcount = 2;
    self.devids = new int[2]{3, 4};
    self.chans = new int[2]{1, 0};
    EventDBInfo &alias = self;
    // Both sides are the same object here. An assignment that freed its own blocks before reading
    // the source would lose them, so the two-entry arrays must survive with their values.
    self = alias;
    QVERIFY(self.devids && self.chans);
    QCOMPARE(self.devids[1], 4);

    const EventDBInfo constructed(self);
    // Different addresses with equal content show that the copy constructor makes its own arrays,
    // so each record can free what it holds.
    QVERIFY(constructed.devids != self.devids);
    QCOMPARE(constructed.chans[0], 1);
}

void tst_AlarmStore::recordCopyCutsTextsOnCharacterBoundaries()
{
    EventDBInfo source;
    // 31 bytes of 'a' then a two-byte character: the field holds 32 bytes
    // without a terminator.
    std::memset(source.deal_man, 'a', 31);
    // 0xC3 is the first byte of a two-byte UTF-8 character whose second byte did not fit. Copying
    // must drop this half character, which leaves the 31 letters.
    source.deal_man[31] = char(0xC3);
    EventDBInfo copy(source);
    // qstrnlen() stops at 32 bytes, so the check stays inside the field even if no terminator is
    // found.
    QCOMPARE(int(qstrnlen(copy.deal_man, 32)), 31);

    // In UTF-8 this is 30 + 2 + 2 = 34 bytes. A terminated 32-byte field has room for 31, and the
    // first "ä" would end at byte 32, so the text is cut back to the 30 letters and not to 30 and
    // a half character.
    const QString longName = QString(30, QLatin1Char('b')) + QStringLiteral("ää");
    setStoreText(source.deal_man, longName);
    QCOMPARE(storeText(source.deal_man), QString(30, QLatin1Char('b')));
}

void tst_AlarmStore::storeFileIsOwnerOnlyWithSchema()
{
    QVERIFY(SqlEventDatabase::instance()->isOpen());
    // This is mode 0600. Qt reports the owner bits and also the bits of the current user, who is
    // the owner here, so both pairs have to be in the expected value.
    QCOMPARE(QFile::permissions(QStringLiteral("db_alarm.db")),
             QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadUser | QFileDevice::WriteUser);
    AlarmRawDb raw;
    QStringList columns;
    for (const QVariantList &row : raw.rows(QStringLiteral("pragma table_info(table_alarm)")))
        columns << row.at(1).toString();
    QCOMPARE(columns, QStringList({"id", "alarmtime", "alarmtype", "alarmsubtype", "alarmlevel", "dev", "chan",
                                   "dealstate", "dealresult", "deal_man", "link_info", "dealview", "favorate",
                                   "marked"}));
    columns.clear();
    for (const QVariantList &row : raw.rows(QStringLiteral("pragma table_info(table_alarm_media)")))
        columns << row.at(1).toString();
    QCOMPARE(columns, QStringList({"id", "alarmid", "devid", "alarmtime", "picture", "video", "hispicture"}));
}

void tst_AlarmStore::insertStoresChannelInStoredFormWithMedia_data()
{
    QTest::addColumn<int>("channel");
    QTest::addColumn<int>("stored");
    // Records count channels from 1 and the table from 0, so the stored value is channel - 1.
    // Channel 0, the device itself, becomes -1 by the same rule and cannot be confused with the
    // first channel, stored as 0.
    QTest::newRow("channel 2") << 2 << 1;
    QTest::newRow("channel 1") << 1 << 0;
    QTest::newRow("device-level") << 0 << -1;
}

void tst_AlarmStore::insertStoresChannelInStoredFormWithMedia()
{
    QFETCH(int, channel);
    QFETCH(int, stored);
    SqlEventDatabase *store = SqlEventDatabase::instance();
    EventDBInfo info = alarm("2024-03-01 08:00:00", 2, 5, channel);
    setStoreText(info.picture, QStringLiteral("/pics/a.jpg"));
    // One call writes both rows: the alarm, whose new id is put into info, and its media row,
    // which repeats the device and the time and refers back through alarmid.
    QVERIFY(store->insertAlarm(info));
    QVERIFY(info.id > 0);

    AlarmRawDb raw;
    const auto rows = raw.rows(QStringLiteral("select chan, dev from table_alarm where id = %1").arg(info.id));
    QCOMPARE(rows.size(), 1);
    QCOMPARE(rows.at(0).at(0).toInt(), stored);
    const auto media = raw.rows(QStringLiteral("select alarmid, devid, alarmtime, picture from table_alarm_media"));
    QCOMPARE(media.size(), 1);
    QCOMPARE(media.at(0).at(0).toInt(), info.id);
    QCOMPARE(media.at(0).at(1).toInt(), 5);
    QCOMPARE(media.at(0).at(2).toString(), QStringLiteral("2024-03-01 08:00:00"));
    QCOMPARE(media.at(0).at(3).toString(), QStringLiteral("/pics/a.jpg"));
}

// The duplicate check once ignored the device and the sub-type, so two
// devices' alarms of the same second were stored as one.
void tst_AlarmStore::duplicateCheck_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<int>("subtype");
    QTest::addColumn<int>("level");
    QTest::addColumn<int>("dev");
    QTest::addColumn<int>("chan");
    QTest::addColumn<QString>("time");
    QTest::addColumn<bool>("stored");
    const QString t = QStringLiteral("2024-03-01 08:00:00");
    // The values are compared with the first alarm: type 50, subtype 51, level 4, device 3,
    // channel 2. Each later row changes one field, which alone must be enough for the second alarm
    // to be stored.
    QTest::newRow("identical") << 50 << 51 << 4 << 3 << 2 << t << false;
    QTest::newRow("other channel") << 50 << 51 << 4 << 3 << 3 << t << true;
    QTest::newRow("other device") << 50 << 51 << 4 << 4 << 2 << t << true;
    QTest::newRow("other sub-type") << 50 << 52 << 4 << 3 << 2 << t << true;
    QTest::newRow("other level") << 50 << 51 << 3 << 3 << 2 << t << true;
    QTest::newRow("other second") << 50 << 51 << 4 << 3 << 2 << QStringLiteral("2024-03-01 08:00:01") << true;
}

void tst_AlarmStore::duplicateCheck()
{
    QFETCH(int, type);
    QFETCH(int, subtype);
    QFETCH(int, level);
    QFETCH(int, dev);
    QFETCH(int, chan);
    QFETCH(QString, time);
    QFETCH(bool, stored);
    SqlEventDatabase *store = SqlEventDatabase::instance();
    EventDBInfo first = alarm("2024-03-01 08:00:00", 50, 3, 2, 4, 51);
    QVERIFY(store->insertAlarm(first));
    EventDBInfo second = alarm(time.toLatin1().constData(), type, dev, chan, level, subtype);
    QCOMPARE(store->insertAlarm(second), stored);
    // A refused duplicate must keep an id that is not positive, so a caller can tell from the
    // record as well as from the result that no row was written.
    QCOMPARE(second.id > 0, stored);
    AlarmRawDb raw;
    QCOMPARE(raw.count(QStringLiteral("table_alarm")), stored ? 2 : 1);
}

void tst_AlarmStore::batchIdsContinueFromTheLastId()
{
    SqlEventDatabase *store = SqlEventDatabase::instance();
    for (int i = 0; i < 10; ++i) {
        // The time is the same for all ten, but the channels run from 1 to 10, so the duplicate
        // check of insertAlarm() lets every one through and the last id is 10.
        EventDBInfo info = alarm("2024-03-01 08:00:00", 2, 1, i + 1);
        QVERIFY(store->insertAlarm(info));
    }
    QCOMPARE(store->selectLastId(SqlEventDatabase::kAlarmTable), 10);

    // a and b are equal in every field on purpose: insertAlarm() would refuse the second, while a
    // batch stores both.
    EventDBInfo a = alarm("2024-03-02 08:00:00", 2, 7, 1), b = alarm("2024-03-02 08:00:00", 2, 7, 1),
                c = alarm("2024-03-02 08:00:01", 3, 8, 0);
    setStoreText(c.video, QStringLiteral("/v/c.dav"));
    const QList<EventDBInfo *> batch = {&a, &b, &c};
    QVERIFY(store->insertAlarms(batch));
    QCOMPARE(a.id, 11);
    QCOMPARE(b.id, 12);  // no duplicate check inside a batch
    QCOMPARE(c.id, 13);
    // The media rows are written from the ids that insertAlarms() has just put into the records,
    // so the two calls must come in this order.
    QVERIFY(store->insertAlarmMediaList(batch));

    AlarmRawDb raw;
    const auto rows = raw.rows(QStringLiteral("select id, dev, chan from table_alarm where id > 10 order by id"));
    QCOMPARE(rows.size(), 3);
    QCOMPARE(rows.at(2).at(1).toInt(), 8);
    QCOMPARE(rows.at(2).at(2).toInt(), -1);
    const auto media = raw.rows(QStringLiteral("select alarmid, devid, video from table_alarm_media where alarmid > 10 "
                                               "order by alarmid"));
    // Only c has a media path, yet there are three rows: a record without any picture or video
    // gets a media row as well.
    QCOMPARE(media.size(), 3);
    QCOMPARE(media.at(2).at(0).toInt(), 13);
    QCOMPARE(media.at(2).at(2).toString(), QStringLiteral("/v/c.dav"));
    // A name with more SQL behind it is answered with 0, the value for "no id", although
    // table_alarm holds 13 rows by now.
    QCOMPARE(store->selectLastId(QStringLiteral("table_alarm; drop table table_alarm")), 0);
}

void tst_AlarmStore::emptyBatchesAreRefused()
{
    SqlEventDatabase *store = SqlEventDatabase::instance();
    QVERIFY(!store->insertAlarms({}));
    QVERIFY(!store->insertAlarmMediaList({}));
    // No transaction was left open: a batch still works.
    EventDBInfo a = alarm("2024-03-02 08:00:00", 2, 7, 1);
    QVERIFY(store->insertAlarms({&a}));
    // The refused calls used up no id, so the first real alarm of the new file gets 1.
    QCOMPARE(a.id, 1);
}

void tst_AlarmStore::failedBatchIsRolledBackWithoutIds()
{
    SqlEventDatabase *store = SqlEventDatabase::instance();
    EventDBInfo before = alarm("2024-03-01 08:00:00", 2, 1, 1);
    QVERIFY(store->insertAlarm(before));
    {
        AlarmRawDb raw;
        // The trigger makes SQLite refuse type 666 alone, which gives a failure in the middle of a
        // batch. The surrounding block closes this connection before the store writes and before
        // the name "raw" is used again.
        QVERIFY(raw.exec(QStringLiteral("create trigger refuse before insert on table_alarm when new.alarmtype = 666 "
                                        "begin select raise(abort, 'refused'); end")));
    }
    EventDBInfo a = alarm("2024-03-02 08:00:00", 2, 7, 1), b = alarm("2024-03-02 08:00:01", 2, 7, 1),
                bad = alarm("2024-03-02 08:00:02", 666, 7, 1);
    // The bad record comes last, so a and b have already been inserted when the batch fails. Their
    // rows must be rolled back and their ids left at 0, or the caller would hold ids of alarms
    // that do not exist.
    QVERIFY(!store->insertAlarms({&a, &b, &bad}));
    QCOMPARE(a.id, 0);
    QCOMPARE(b.id, 0);
    QCOMPARE(bad.id, 0);
    AlarmRawDb raw;
    QCOMPARE(raw.count(QStringLiteral("table_alarm")), 1);

    // The store is usable afterwards and the next batch gets fresh ids.
    EventDBInfo next = alarm("2024-03-03 08:00:00", 2, 7, 1);
    QVERIFY(store->insertAlarms({&next}));
    QVERIFY(next.id > before.id);
    QCOMPARE(raw.count(QStringLiteral("table_alarm")), 2);
}

void tst_AlarmStore::updateWritesHandlingAndNotifies_data()
{
    QTest::addColumn<int>("dealresult");
    QTest::addColumn<int>("level");
    QTest::addColumn<bool>("raised");
    QTest::addColumn<Statistics>("statistics");
    // Each pair is a level and the change to its count. Ignored and disposed alarms take one from
    // the level in the updated record. A received alarm that was raised moves one from level 2 to
    // level 3, and in that order; one that was not raised changes no count.
    QTest::newRow("ignored") << 1002 << 3 << true << Statistics{{3, -1}};
    QTest::newRow("disposed") << 1001 << 2 << false << Statistics{{2, -1}};
    QTest::newRow("received, raised") << 100 << 3 << true << Statistics{{2, -1}, {3, 1}};
    QTest::newRow("received") << 100 << 3 << false << Statistics{};
}

void tst_AlarmStore::updateWritesHandlingAndNotifies()
{
    QFETCH(int, dealresult);
    QFETCH(int, level);
    QFETCH(bool, raised);
    QFETCH(Statistics, statistics);

    CCommon *common = CCommon::instance();
    SqlEventDatabase *store = SqlEventDatabase::instance();
    // The alarm is stored at level 2 first. The level from the data row is set in the record
    // later, so an update that kept the stored level would be noticed in the rows that use 3.
    EventDBInfo info = alarm("2024-03-01 08:00:00", 2, 1, 1, 2);
    QVERIFY(store->insertAlarm(info));

    // The spies are created after the insert, so they record only what the update sends.
    QSignalSpy levels(common, &CCommon::signalUpdateLevelStatistic);
    QSignalSpy events(common, &CCommon::signalEventChanged);
    info.alarmlevel = level;
    info.dealresult = dealresult;
    info.dealstate = 100;
    info.favorate = 1;
    // The name has a letter outside ASCII, so this also shows that text survives the way through
    // the fixed-size UTF-8 field, the table and back.
    setStoreText(info.deal_man, QStringLiteral("Zoë"));
    setStoreText(info.dealview, QStringLiteral("checked on site"));
    QVERIFY(store->updateAlarm(info, raised));

    Statistics seen;
    for (const QList<QVariant> &args : qAsConst(levels))
        seen << qMakePair(args.at(0).toInt(), args.at(1).toInt());
    QCOMPARE(seen, statistics);
    QCOMPARE(events.size(), 1);
    QCOMPARE(events.at(0).at(0).value<EventDBInfo>().dealresult, dealresult);

    AlarmRawDb raw;
    const auto rows = raw.rows(QStringLiteral("select alarmlevel, dealresult, dealstate, deal_man, dealview, favorate, "
                                              "alarmtime from table_alarm"));
    QCOMPARE(rows.at(0).at(0).toInt(), level);
    QCOMPARE(rows.at(0).at(1).toInt(), dealresult);
    QCOMPARE(rows.at(0).at(2).toInt(), 100);
    QCOMPARE(rows.at(0).at(3).toString(), QStringLiteral("Zoë"));
    QCOMPARE(rows.at(0).at(4).toString(), QStringLiteral("checked on site"));
    QCOMPARE(rows.at(0).at(5).toInt(), 1);
    // The time is not part of the handling data and must come through the update unchanged.
    QCOMPARE(rows.at(0).at(6).toString(), QStringLiteral("2024-03-01 08:00:00"));
}

// Conditions once applied only together, and an empty filter deleted every
// alarm.
void tst_AlarmStore::deleteAlarmsByFilter_data()
{
    QTest::addColumn<int>("id");
    QTest::addColumn<int>("dev");
    QTest::addColumn<int>("chan");
    QTest::addColumn<int>("type");
    QTest::addColumn<int>("subtype");
    QTest::addColumn<QString>("time");
    QTest::addColumn<bool>("accepted");
    QTest::addColumn<QList<int>>("remaining");
    // Rows: 1 dev 3 ch 1 type 2; 2 dev 3 ch 2 type 50/51; 3 dev 4 ch 1 type 2; 4 dev 3 device-level type 20.
    QTest::newRow("device") << 0 << 3 << -1 << 0 << 0 << QString() << true << QList<int>{3};
    QTest::newRow("device and channel") << 0 << 3 << 2 << 0 << 0 << QString() << true << QList<int>{1, 3, 4};
    QTest::newRow("id") << 2 << 0 << 0 << 0 << 0 << QString() << true << QList<int>{1, 3, 4};
    QTest::newRow("type") << 0 << 0 << 0 << 2 << 0 << QString() << true << QList<int>{2, 4};
    QTest::newRow("sub-type") << 0 << 0 << 0 << 0 << 51 << QString() << true << QList<int>{1, 3, 4};
    // Only row 3 has this exact time. The rows of 08:00 and 10:00 stay, so the time is matched as
    // a value and not as the start or end of a range.
    QTest::newRow("time alone") << 0 << 0 << 0 << 0 << 0 << QStringLiteral("2024-03-01 09:00:00") << true
                                << QList<int>{1, 2, 4};
    // With nothing set the call must return false and leave all four rows, so a filter that was
    // never filled in cannot empty the table.
    QTest::newRow("nothing set") << 0 << 0 << 0 << 0 << 0 << QString() << false << QList<int>{1, 2, 3, 4};
}

void tst_AlarmStore::deleteAlarmsByFilter()
{
    QFETCH(int, id);
    QFETCH(int, dev);
    QFETCH(int, chan);
    QFETCH(int, type);
    QFETCH(int, subtype);
    QFETCH(QString, time);
    QFETCH(bool, accepted);
    QFETCH(QList<int>, remaining);
    SqlEventDatabase *store = SqlEventDatabase::instance();
    // The file is new, so these get the ids 1 to 4 in this order, which the expected lists rely
    // on.
    EventDBInfo rows[] = {alarm("2024-03-01 08:00:00", 2, 3, 1), alarm("2024-03-01 08:00:00", 50, 3, 2, 4, 51),
                          alarm("2024-03-01 09:00:00", 2, 4, 1), alarm("2024-03-01 10:00:00", 20, 3, 0)};
    for (EventDBInfo &row : rows)
        QVERIFY(store->insertAlarm(row));

    EventDBInfo filter;
    filter.id = id;
    filter.dev = dev;
    filter.chan = chan;
    filter.alarmtype = type;
    filter.alarmsubtype = subtype;
    setStoreText(filter.alarmtime, time);
    QCOMPARE(store->deleteAlarms(filter), accepted);

    AlarmRawDb raw;
    QList<int> ids;
    for (const QVariantList &row : raw.rows(QStringLiteral("select id from table_alarm order by id")))
        ids << row.at(0).toInt();
    QCOMPARE(ids, remaining);
}

void tst_AlarmStore::deleteMediaRemovesRowsNowAndOwnedFilesLater()
{
    QTemporaryDir outside;
    const QString outsideFile = outside.filePath(QStringLiteral("3_keep.jpg"));
    {
        QFile file(outsideFile);
        QVERIFY(file.open(QIODevice::WriteOnly));
    }
    // Two real files in the alarm folders. Together with the link below they are the three entries
    // the queue is expected to hold.
    const QString picture = makeFile(QStringLiteral("alarmpic/3/a.jpg"));
    const QString video = makeFile(QStringLiteral("alarmvideo/3/a.dav"));
    const QString link = m_dir->filePath(QStringLiteral("alarmpic/3/link.jpg"));
    QVERIFY(QFile::link(outsideFile, link));
    const QString otherDevice = makeFile(QStringLiteral("alarmpic/4/a.jpg"));

    SqlEventDatabase *store = SqlEventDatabase::instance();
    EventDBInfo a = alarm("2024-03-01 08:00:00", 2, 3, 1);
    setStoreText(a.picture, picture);
    setStoreText(a.video, video);
    // A path starting with ":/" names a resource built into the program, not a file on disk, so it
    // must not be queued.
    setStoreText(a.hispicture, QStringLiteral(":/event/alarm-test"));
    EventDBInfo b = alarm("2024-03-01 08:00:01", 2, 3, 1);
    setStoreText(b.picture, link);
    // This file is never created. Its path is inside the alarm folder, but there is nothing to
    // remove, so it does not count towards the queue.
    setStoreText(b.video, m_dir->filePath(QStringLiteral("alarmvideo/3/missing.dav")));
    setStoreText(b.hispicture, outsideFile);
    EventDBInfo c = alarm("2024-03-01 08:00:02", 2, 4, 1);
    setStoreText(c.picture, otherDevice);
    // Inside the working folder, but out of the alarm folders once resolved.
    const QString config = m_dir->filePath(QStringLiteral("config.ini"));
    EventDBInfo d = alarm("2024-03-01 08:00:03", 2, 3, 1);
    setStoreText(d.picture, m_dir->filePath(QStringLiteral("alarmpic/../config.ini")));
    for (EventDBInfo *info : {&a, &b, &c, &d})
        QVERIFY(store->insertAlarm(*info));

    EventDBInfo filter;
    filter.dev = 3;
    QVERIFY(store->deleteAlarmMedia(filter));
    AlarmRawDb raw;
    // Three of the four rows belong to device 3 and go at once. The row of device 4 stays, and
    // with it the file in alarmpic/4.
    QCOMPARE(raw.count(QStringLiteral("table_alarm_media")), 1);
    // The files go a second later, on a later turn of the event loop.
    QVERIFY(QFile::exists(picture));
    // Picture, video and link are queued. Left out are the resource path, the missing file, the
    // file outside, and config.ini, whose path starts in alarmpic but leads out of it through
    // "..".
    QCOMPARE(store->queuedMediaCount(), 3);

    // The macro runs the event loop while it waits, which the delayed removal needs. Five seconds
    // is just the upper limit; the wait ends as soon as the picture is gone.
    QTRY_VERIFY_WITH_TIMEOUT(!QFile::exists(picture), 5000);
    QVERIFY(!QFile::exists(video));
    // exists() follows a link and would also be false for one whose target is missing. isSymLink()
    // looks at the link itself, so both checks are needed to show that it was removed.
    QVERIFY(!QFileInfo(link).isSymLink() && !QFileInfo::exists(link));
    QVERIFY(QFile::exists(outsideFile));   // a link's target and a file outside stay
    QVERIFY(QFile::exists(otherDevice));
    QVERIFY(QFile::exists(config));
    QCOMPARE(store->queuedMediaCount(), 0);

    EventDBInfo none;
    // As with deleting alarms, a filter without any condition is refused and removes no row.
    QVERIFY(!store->deleteAlarmMedia(none));
    QCOMPARE(raw.count(QStringLiteral("table_alarm_media")), 1);
}

// Deleting one alarm's media once queued the files of every media row, since
// the file look-up ignored the alarm id the row delete used.
void tst_AlarmStore::deleteMediaByAlarmTouchesOnlyThatAlarmsFiles()
{
    const QString mine = makeFile(QStringLiteral("alarmpic/5/mine.jpg"));
    const QString theirs = makeFile(QStringLiteral("alarmpic/5/theirs.jpg"));
    SqlEventDatabase *store = SqlEventDatabase::instance();
    // Both alarms are of the same device, type and channel, so the alarm id is what has to
    // separate their files.
    EventDBInfo a = alarm("2024-03-01 08:00:00", 2, 5, 1);
    setStoreText(a.picture, mine);
    EventDBInfo b = alarm("2024-03-01 08:00:01", 2, 5, 1);
    setStoreText(b.picture, theirs);
    QVERIFY(store->insertAlarm(a));
    QVERIFY(store->insertAlarm(b));

    EventDBInfo filter;
    filter.alarmid = a.id;
    QVERIFY(store->deleteAlarmMedia(filter));
    // Works off the queue directly, so the test need not wait for the delayed call.
    store->onSlotDelMediaDataThread();
    QVERIFY(!QFile::exists(mine));
    QVERIFY(QFile::exists(theirs));
    QVERIFY(store->findMediaByAlarm(b));
}

void tst_AlarmStore::releasingTheStoreKeepsQueuedFiles()
{
    const QString picture = makeFile(QStringLiteral("alarmpic/6/a.jpg"));
    SqlEventDatabase *store = SqlEventDatabase::instance();
    EventDBInfo a = alarm("2024-03-01 08:00:00", 2, 6, 1);
    setStoreText(a.picture, picture);
    QVERIFY(store->insertAlarm(a));
    EventDBInfo filter;
    filter.dev = 6;
    QVERIFY(store->deleteAlarmMedia(filter));
    // The store is released before the event loop runs, so the queued file has not been touched.
    // Its media row is already deleted, but the file stays on disk.
    SqlEventDatabase::release();
    // The queue went with the store: a new store has nothing to delete.
    SqlEventDatabase *again = SqlEventDatabase::instance();
    QCOMPARE(again->queuedMediaCount(), 0);
    again->onSlotDelMediaDataThread();
    QVERIFY(QFile::exists(picture));
}

void tst_AlarmStore::mediaLookups()
{
    SqlEventDatabase *store = SqlEventDatabase::instance();
    EventDBInfo rows[] = {alarm("2024-03-01 08:00:00", 2, 3, 1), alarm("2024-03-02 08:00:00", 2, 3, 1),
                          alarm("2024-03-03 08:00:00", 2, 4, 1)};
    for (EventDBInfo &row : rows) {
        // Each picture text carries the time of its alarm, so the row that a look-up returns can
        // be recognised.
        setStoreText(row.picture, QStringLiteral("p") + storeText(row.alarmtime));
        QVERIFY(store->insertAlarm(row));
    }

    EventDBInfo filter, out;
    filter.alarmid = rows[1].id;
    QVERIFY(store->selectMedia(filter, out));
    QCOMPARE(out.alarmid, rows[1].id);
    QCOMPARE(out.dev, 3);
    QCOMPARE(storeText(out.picture), QStringLiteral("p2024-03-02 08:00:00"));
    filter.alarmid = 999;
    QVERIFY(!store->selectMedia(filter, out));

    EventDBInfo range;
    // Only the start is set, which leaves the range open at the end: the alarms of 2 and 3 March
    // match and that of 1 March does not.
    setStoreText(range.starttime, QStringLiteral("2024-03-02 00:00:00"));
    EventDBInfo *array = nullptr;
    // Starts at -1, so the value checked afterwards must have been written by the call.
    int count = -1;
    QCOMPARE(store->selectMediaByRange(range, array, count), 2);
    QCOMPARE(count, 2);
    QVERIFY(array);
    EventDBInfo *kept = array;
    // The array has to be null on entry, as the call allocates it. With one already there it
    // returns 0 and changes neither pointer nor count, so the earlier result is not lost and can
    // still be released.
    QCOMPARE(store->selectMediaByRange(range, array, count), 0);  // buffer is not null
    QCOMPARE(array, kept);
    QCOMPARE(count, 2);
    QVERIFY(store->releaseAlarms(array, count));

    // The pointer is set back to null by the caller before each new query; otherwise the query
    // would be refused as above.
    array = nullptr;
    range.dev = 3;
    // Both conditions apply together: the date leaves out the first alarm and the device the
    // third.
    QCOMPARE(store->selectMediaByRange(range, array, count), 1);
    QCOMPARE(array[0].alarmid, rows[1].id);
    store->releaseAlarms(array, count);

    array = nullptr;
    range.dev = 9;
    QCOMPARE(store->selectMediaByRange(range, array, count), 0);
    QCOMPARE(count, 0);
    // Without a match no array is allocated. Releasing a null pointer with count 0 is accepted, so
    // callers need no separate case for an empty result.
    QVERIFY(!array);
    QVERIFY(store->releaseAlarms(nullptr, 0));
}

void tst_AlarmStore::closedStoreRefusesEverything()
{
    // A folder in the file's place cannot be opened.
    QVERIFY(QDir().mkdir(QStringLiteral("db_alarm.db")));
    // instance() still returns an object when the file cannot be opened, so callers can go on
    // calling it and get a refusal or a zero from each method.
    SqlEventDatabase *store = SqlEventDatabase::instance();
    QVERIFY(!store->isOpen());
    EventDBInfo info = alarm("2024-03-01 08:00:00", 2, 3, 1);
    QVERIFY(!store->insertAlarm(info));
    QVERIFY(!store->insertAlarms({&info}));
    QVERIFY(!store->updateAlarm(info, false));
    QVERIFY(!store->deleteAlarms(info));
    // Both start at 5, so a count of 0 afterwards has been set by the call and is not just left
    // over.
    int count = 5, newest = 5;
    QCOMPARE(store->countAlarms(info, count, newest), 0);
    QCOMPARE(count, 0);
    QCOMPARE(store->countAlarmsByType(2, QString(), QString()), 0);
    EventDBInfo *array = nullptr;
    int total = 0;
    QCOMPARE(store->searchAlarmsPage(info, array, count, total, 0, 50), 0);
    QVERIFY(!array);
}

// A batch is told only once its rows are stored, so a page that reads the
// store when told finds every alarm with its media row; a refused media row
// leaves none of the batch behind.
void tst_AlarmStore::writtenBatchesAreReadableWhenTold_data()
{
    QTest::addColumn<bool>("refuseMedia");
    QTest::newRow("stored") << false;
    QTest::newRow("a media row refused") << true;
}

void tst_AlarmStore::writtenBatchesAreReadableWhenTold()
{
    QFETCH(bool, refuseMedia);
    SqlEventDatabase *store = SqlEventDatabase::instance();
    if (refuseMedia) {
        AlarmRawDb raw;
        // Number 7 is the last alarm of batch 1, as 1 * 4 + 3 = 7. By then the other rows of that
        // batch have been written, so the refusal tests the rollback of alarms and media together.
        QVERIFY(raw.exec(QStringLiteral("create trigger refuse before insert on table_alarm_media "
                                        "when new.picture = '/p/7.jpg' begin select raise(abort, 'refused'); end")));
    }
    QObject context;
    QList<int> told;
    QStringList missing;
    const auto written = batches(3, 4);
    for (int b = 0; b < written.size(); ++b) {
        // b is captured by value, because the callback runs after the loop has moved on. The other
        // variables are captured by reference and outlive the wait below.
        store->writeLater(written.at(b), &context, [&, b](const std::shared_ptr<AlarmWriter::Batch> &batch) {
            // Noted before any check, since a failing QCOMPARE returns from the lambda only. The
            // wait for all three batches then still ends.
            told << b;
            QCOMPARE(batch->stored, !(refuseMedia && b == 1));
            for (const EventDBInfo *info : qAsConst(batch->records)) {
                // An alarm is listed when its id does not agree with the outcome of the batch, or
                // when the batch is stored but its media row cannot be found at this moment. A
                // refused batch must leave its ids unset.
                if (batch->stored != (info->id > 0) || (batch->stored && !store->findMediaByAlarm(*info)))
                    missing << storeText(info->alarmtime);
            }
            if (!batch->stored)
                QVERIFY2(batch->error.contains(QStringLiteral("insert media list")), qPrintable(batch->error));
        });
    }
    QTRY_COMPARE(told.size(), written.size());
    QCOMPARE(told, (QList<int>{0, 1, 2}));
    QVERIFY2(missing.isEmpty(), qPrintable(missing.join(QStringLiteral(", "))));
    AlarmRawDb raw;
    // Three batches of four make 12. When batch 1 is refused, its four alarms vanish from both
    // tables and batches 0 and 2 leave 8.
    const int whole = refuseMedia ? 8 : 12;
    QCOMPARE(raw.count(QStringLiteral("table_alarm")), whole);
    QCOMPARE(raw.count(QStringLiteral("table_alarm_media")), whole);
    // Equal counts alone would not show that the rows belong together, so the join matches each
    // media row to its alarm by id and by time.
    QCOMPARE(raw.rows(QStringLiteral("select count(*) from table_alarm a join table_alarm_media m "
                                     "on m.alarmid = a.id and m.alarmtime = a.alarmtime"))
                 .value(0)
                 .value(0)
                 .toInt(),
             whole);
}

// What the writer was handed is stored before the store goes: at exit and
// before a configuration import replaces the file. A receiver that lives is
// told of every batch, in order, although the store and its writer went
// before the outcome came (an import that failed opens the store again and
// the event centre waits for that word); one that went is told nothing.
void tst_AlarmStore::batchesHandedToTheWriterOutliveTheStore_data()
{
    QTest::addColumn<bool>("receiverLives");
    QTest::newRow("receiver lives") << true;
    QTest::newRow("receiver gone") << false;
}

void tst_AlarmStore::batchesHandedToTheWriterOutliveTheStore()
{
    QFETCH(bool, receiverLives);
    SqlEventDatabase *store = SqlEventDatabase::instance();
    auto context = std::make_unique<QObject>();
    QList<int> told;
    const auto written = batches(20, 50);
    for (int b = 0; b < written.size(); ++b) {
        store->writeLater(written.at(b), context.get(),
                          [&told, b](const std::shared_ptr<AlarmWriter::Batch> &batch) {
                              // A batch that was not stored is noted as -1, so the comparison with
                              // 0 to 19 fails for a wrong outcome as well as for a wrong order.
                              told << (batch->stored ? b : -1);
                          });
    }
    SqlEventDatabase::release();
    AlarmRawDb raw;
    // Read straight after release(), with no wait: 20 batches of 50 must all be in the file when
    // that call returns.
    QCOMPARE(raw.count(QStringLiteral("table_alarm")), 1000);
    QCOMPARE(raw.count(QStringLiteral("table_alarm_media")), 1000);
    // The event loop has not run since the hand-over, so the outcomes are still to be delivered
    // when the receiver is destroyed. None of them may reach the callback then.
    if (!receiverLives)
        context.reset();
    SqlEventDatabase::instance();
    QList<int> all;
    for (int b = 0; b < written.size(); ++b)
        all << b;
    if (receiverLives) {
        QTRY_COMPARE(told, all);
    } else {
        // Gives anything still pending the chance to arrive, as an empty list would prove little
        // if the event loop had not run.
        QCoreApplication::processEvents();
        QCOMPARE(told, QList<int>());
    }
}

// A device's alarms deleted while some are still at the writer: none is
// stored after the delete, whether the delete takes the alarms with their
// media or the media rows alone.
void tst_AlarmStore::deleteWaitsForRowsOnTheirWay_data()
{
    QTest::addColumn<bool>("alarmsToo");
    QTest::newRow("alarms and media") << true;
    QTest::newRow("media alone") << false;
}

void tst_AlarmStore::deleteWaitsForRowsOnTheirWay()
{
    QFETCH(bool, alarmsToo);
    SqlEventDatabase *store = SqlEventDatabase::instance();
    QObject context;
    // Hands over 20 * 200 = 4000 alarms with an empty callback, and the deletes follow at once,
    // which makes it likely that many batches are still waiting to be written.
    for (const auto &batch : batches(20, 200, 9))
        store->writeLater(batch, &context, {});
    EventDBInfo filter;
    filter.dev = 9;
    if (alarmsToo)
        QVERIFY(store->deleteAlarms(filter));
    QVERIFY(store->deleteAlarmMedia(filter));
    // Any write still on its way is finished before the rows are counted. A batch stored after the
    // delete would therefore show up here.
    store->waitForWrites();
    AlarmRawDb raw;
    // When the media rows alone are deleted, all 4000 alarms must still be there: the delete waits
    // for the batches and does not discard them.
    QCOMPARE(raw.count(QStringLiteral("table_alarm")), alarmsToo ? 0 : 4000);
    QCOMPARE(raw.count(QStringLiteral("table_alarm_media")), 0);
}

// The class uses Q_OBJECT inside a .cpp file, so the moc result has to be included after it, as
// the last line does; without it the test would not link.
TAVREX_TEST_MAIN(tst_AlarmStore)
#include "tst_alarmstore.moc"
