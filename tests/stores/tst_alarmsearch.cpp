/*
 * Fills a new alarm store with known rows and checks that its searches, counts and release give
 * what those rows demand. A test inserts its alarms first, through insertFixture(),
 * insertNumbered() or a list of its own, then puts its condition in an EventDBInfo, by
 * Filter::fill() or field by field, and compares ids, totals and media paths. Expected ids are
 * plain numbers, which works because init() gives each test and each data row a store that numbers
 * its alarms from 1. An array filled by a search goes back through releaseAlarms(), and the
 * pointer must be null again before the next search.
 */
#include "EventDBInfo.h"
#include "SqlEventDatabase.h"
#include "StoreText.h"
#include "TempWorkDir.h"
#include "TestMain.h"

#include <QDate>
#include <QtTest>

#include <memory>

namespace {

// The id is not a field: it is the index in kRows plus 1. insertFixture() and the channel check in
// filters() count on that, so a new row belongs at the end.
struct Row
{
    const char *time;
    int type, subtype, level, dev, chan, dealresult, marked, favorate;
};

// The fixture, ids 1..12 in this order (chan 1-based, 0 = the device).
const Row kRows[] = {
    {"2024-05-01 08:00:00", 2, 2, 4, 3, 1, 0, 0, 0},      // 1
    {"2024-05-01 09:00:00", 2, 2, 3, 3, 2, 0, 0, 0},      // 2
    {"2024-05-02 08:00:00", 5, 5, 4, 3, 1, 0, 0, 0},      // 3 alarm input
    {"2024-05-02 09:00:00", 20, 20, 4, 3, 0, 0, 0, 0},    // 4 device-level
    {"2024-05-03 08:00:00", 2, 2, 2, 4, 0, 0, 0, 0},      // 5
    {"2024-05-03 09:00:00", 21, 21, 4, 4, 0, 0, 0, 0},    // 6 device-level
    {"2024-05-04 08:00:00", 50, 53, 4, 4, 1, 100, 0, 0},  // 7 received
    {"2024-05-04 09:00:00", 2, 2, 1, 5, 1, 0, 1, 0},      // 8 marked
    {"2024-05-05 08:00:00", 2, 2, 1, 5, 1, 0, 0, 1},      // 9 favourite
    {"2024-05-05 09:00:00", 22, 22, 4, 5, 0, 1001, 0, 0}, // 10 device-level, disposed
    {"2024-05-06 08:00:00", 3, 3, 4, 6, 2, 0, 0, 0},      // 11
    {"2024-05-06 09:00:00", 22, 22, 4, 6, 0, 0, 1, 0},    // 12 device-level, marked
};

// A search condition as copyable values, so that it can travel in a test table; fill() turns it
// into the EventDBInfo the store takes. The defaults are conditions in part: 0 in dealresult,
// marked and favorate asks for unhandled, unmarked and not favourite alarms, while 0 in the id,
// type and level fields sets no such limit.
struct Filter
{
    int id = 0;
    int topid = 0;
    QList<int> devs;
    QList<int> chans;
    int alarmtype = 0;
    int alarmsubtype = 0;
    int alarmlevel = 0;
    int dealresult = 0;
    int marked = 0;
    int favorate = 0;
    QString start, end, dealMan;

    void fill(EventDBInfo &info) const
    {
        info.id = id;
        info.topid = topid;
        info.alarmtype = alarmtype;
        info.alarmsubtype = alarmsubtype;
        info.alarmlevel = alarmlevel;
        info.dealresult = dealresult;
        info.marked = marked;
        info.favorate = favorate;
        setStoreText(info.starttime, start);
        setStoreText(info.endtime, end);
        setStoreText(info.deal_man, dealMan);
        // Without devices the device fields stay as EventDBInfo made them. Otherwise the two
        // arrays run in parallel, with devcount as the length of both.
        if (!devs.isEmpty()) {
            info.devcount = devs.size();
            info.devids = new int[size_t(devs.size())];
            info.chans = new int[size_t(devs.size())];
            for (int i = 0; i < devs.size(); ++i) {
                info.devids[i] = devs.at(i);
                // A device without an entry in chans gets -1, which matches the whole device:
                // device 5 with -1 finds alarms on channel 1 and on the device itself.
                info.chans[i] = chans.value(i, -1);
            }
        }
    }
};

// Drops the three conditions that a default Filter sets, by -1 in each, so that handled, marked
// and favourite alarms are found too. Type 0 still leaves out alarm inputs in the count and the
// page.
Filter any()
{
    Filter f;
    f.dealresult = -1;
    f.marked = -1;
    f.favorate = -1;
    return f;
}

QList<int> eventIdsOf(const EventDBInfo *array, int count)
{
    QList<int> ids;
    for (int i = 0; i < count; ++i)
        ids << array[i].id;
    return ids;
}

} // namespace

// Lets a Filter be a column of a test table and be read by QFETCH. The macro has to stand outside
// the unnamed namespace, at global scope.
Q_DECLARE_METATYPE(Filter)

class tst_AlarmSearch : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void filters_data();
    void filters();
    void fullSearchTypeRuleOrderAndMedia();
    void pagesStayPutWhileAlarmsArrive();
    void pagesReadTheFirstMediaRowOfEachAlarm_data();
    void pagesReadTheFirstMediaRowOfEachAlarm();
    void largeAnchoredPageIsCountedFirst();
    void releasingTheStoreClosesItsFile();
    void pageWithoutAnchor_data();
    void pageWithoutAnchor();
    void searchesRefuseAFilledBuffer();
    void countsByTypeForTodayWeekAndMonth_data();
    void countsByTypeForTodayWeekAndMonth();

private:
    void insertFixture();
    void insertNumbered(int count, const QString &day);

    std::unique_ptr<TempWorkDir> m_dir;
    // Borrowed from SqlEventDatabase, never deleted here; valid from init() until the store is
    // released.
    SqlEventDatabase *m_store = nullptr;
};

// QtTest runs this before each test function and again before each data row, so no alarm is left
// over from the row before. The directory comes first, the store after it.
void tst_AlarmSearch::init()
{
    m_dir.reset(new TempWorkDir);
    m_store = SqlEventDatabase::instance();
}

// Runs after a failed test as well. The store is let go before its directory is removed, the
// reverse of init(). One test has already released the store by then, so a second release must do
// no harm.
void tst_AlarmSearch::cleanup()
{
    SqlEventDatabase::release();
    m_dir.reset();
}

void tst_AlarmSearch::insertFixture()
{
    QList<EventDBInfo *> list;
    for (const Row &row : kRows) {
        auto *info = new EventDBInfo;
        setStoreText(info->alarmtime, QLatin1String(row.time));
        info->alarmtype = row.type;
        info->alarmsubtype = row.subtype;
        info->alarmlevel = row.level;
        info->dev = row.dev;
        info->chan = row.chan;
        info->dealresult = row.dealresult;
        // The list has not grown yet, so the first alarm gets /pic/1.jpg: the number in the path
        // is the alarm's id, which the tests compare with the id of the row they read.
        setStoreText(info->picture, QStringLiteral("/pic/%1.jpg").arg(list.size() + 1));
        list << info;
    }
    // Alarms go in before their media, and the same objects serve both calls, so that picture n
    // belongs to alarm n.
    QVERIFY(m_store->insertAlarms(list));
    QVERIFY(m_store->insertAlarmMediaList(list));
    qDeleteAll(list);
    // Marks and favourites are set by handling.
    for (int i = 0; i < int(sizeof kRows / sizeof kRows[0]); ++i) {
        if (!kRows[i].marked && !kRows[i].favorate)
            continue;
        // A fresh object names the alarm by id and repeats the level and handling result of its
        // row, so that the update agrees with the fixture in these fields too.
        EventDBInfo info;
        info.id = i + 1;
        info.alarmlevel = kRows[i].level;
        info.dealresult = kRows[i].dealresult;
        info.marked = kRows[i].marked;
        info.favorate = kRows[i].favorate;
        QVERIFY(m_store->updateAlarm(info, false));
    }
}

// Expected ids in ascending order; the same rows for the count and the page.
void tst_AlarmSearch::filters_data()
{
    QTest::addColumn<Filter>("filter");
    QTest::addColumn<QList<int>>("ids");

    // One Filter is changed from row to row and copied into the table, so a field stays set until
    // the next assignment of any() or Filter(). Moving a row can therefore change what it asks
    // for.
    Filter f = any();
    QTest::newRow("any: everything but alarm inputs") << f << QList<int>{1, 2, 4, 5, 6, 7, 8, 9, 10, 11, 12};
    f.alarmtype = 5;
    QTest::newRow("alarm inputs only") << f << QList<int>{3};
    f = any();
    f.alarmtype = 2;
    QTest::newRow("one type") << f << QList<int>{1, 2, 5, 8, 9};
    f = Filter();
    QTest::newRow("fresh filter: unhandled, unmarked, not favourite") << f << QList<int>{1, 2, 4, 5, 6, 11};

    // Device 3 with channel 1 gives alarm 1, device 4 with channel 0 gives 5 and 6. Alarm 4 is of
    // a device-level type on device 3 and comes in although its channel is 0; alarm 2 is on
    // channel 2 and alarm 7 on channel 1 of device 4, so both stay out.
    f = any();
    f.devs = {3, 4};
    f.chans = {1, 0};
    QTest::newRow("devices with channels, device-level added")
        << f << QList<int>{1, 4, 5, 6};
    // The devices are kept from the row above. With a type given, the device-level alarms 4 and 6
    // are no longer added.
    f.alarmtype = 2;
    QTest::newRow("devices with channels, one type") << f << QList<int>{1, 5};
    f = any();
    f.alarmtype = 20;
    f.devs = {3};
    f.chans = {1};
    QTest::newRow("device-level type ignores the channel") << f << QList<int>{4};
    f = any();
    f.devs = {0, 5, 0};
    f.chans = {1, -1, 2};
    QTest::newRow("entries with device 0 are skipped") << f << QList<int>{8, 9, 10};
    // The list is not empty but has no usable entry, so the search must behave as if no device had
    // been chosen, and not find nothing.
    f.devs = {0};
    f.chans = {1};
    QTest::newRow("only device-0 entries add nothing") << f << QList<int>{1, 2, 4, 5, 6, 7, 8, 9, 10, 11, 12};

    // Alarm 11 is on device 6, channel 2, but has level 4 and fails the level condition. Alarm 12
    // has level 4 too, yet comes in through the device-level part, which does not look at the
    // level.
    f = any();
    f.devs = {6};
    f.chans = {2};
    f.alarmlevel = 1;
    QTest::newRow("union ignores the level") << f << QList<int>{12};
    // Alarm 12 is marked, so the mark condition takes away the one row that was left.
    f.marked = 0;
    QTest::newRow("union keeps the mark condition") << f << QList<int>{};

    f = any();
    f.id = 7;
    QTest::newRow("id") << f << QList<int>{7};
    f.id = 99;
    QTest::newRow("missing id") << f << QList<int>{};
    f = any();
    f.alarmsubtype = 53;
    QTest::newRow("sub-type") << f << QList<int>{7};
    f = any();
    f.alarmlevel = 1;
    QTest::newRow("level") << f << QList<int>{8, 9};
    f = any();
    f.dealresult = 100;
    QTest::newRow("handling result") << f << QList<int>{7};
    f = any();
    f.start = QStringLiteral("2024-05-05 00:00:00");
    QTest::newRow("start alone") << f << QList<int>{9, 10, 11, 12};
    f = any();
    f.end = QStringLiteral("2024-05-01 23:59:59");
    QTest::newRow("end alone") << f << QList<int>{1, 2};
    // The end is still set from the row above. Alarm 1 at 08:00 lies before the start, alarm 2 at
    // 09:00 between the two bounds.
    f.start = QStringLiteral("2024-05-01 08:30:00");
    QTest::newRow("both bounds") << f << QList<int>{2};
    f = any();
    f.marked = 1;
    QTest::newRow("marked") << f << QList<int>{8, 12};
    f = any();
    f.marked = 0;
    f.favorate = 1;
    QTest::newRow("favourite, not marked") << f << QList<int>{9};
    // Put into the statement as text, the quote would end the string and the delete would run. As
    // a value it is a name that no alarm carries; the last check in filters() shows that the rows
    // are still there.
    f = any();
    f.dealMan = QStringLiteral("nobody'); delete from table_alarm; --");
    QTest::newRow("handler text is a value") << f << QList<int>{};
}

// Asks the same condition of the count and of the page, which must agree on the number of rows,
// and then checks the fields of each row read.
void tst_AlarmSearch::filters()
{
    QFETCH(Filter, filter);
    QFETCH(QList<int>, ids);
    insertFixture();
    EventDBInfo info;
    filter.fill(info);

    // Starting at -1 shows that the store writes both numbers even when nothing matches, where 0
    // is expected.
    int count = -1, newest = -1;
    QCOMPARE(m_store->countAlarms(info, count, newest), ids.size());
    QCOMPARE(count, ids.size());
    // The expected ids ascend, so the last one is the newest id.
    QCOMPARE(newest, ids.isEmpty() ? 0 : ids.last());

    EventDBInfo *array = nullptr;
    int total = -1;
    QCOMPARE(m_store->searchAlarmsPage(info, array, count, total, 0, 100), ids.size());
    QCOMPARE(total, ids.size());
    QCOMPARE(eventIdsOf(array, count), ids);
    for (int i = 0; i < count; ++i) {
        QCOMPARE(array[i].alarmid, array[i].id);
        QCOMPARE(storeText(array[i].picture), QStringLiteral("/pic/%1.jpg").arg(array[i].id));
        // Channels are stored counted from 1 and read back counted from 0, so a device-level
        // alarm, stored with 0, comes back as -1.
        QCOMPARE(array[i].chan, kRows[array[i].id - 1].chan - 1);
    }
    m_store->releaseAlarms(array, count);
    // A default EventDBInfo asks for unhandled, unmarked, not favourite alarms without alarm
    // inputs: 1, 2, 4, 5, 6 and 11, hence 6.
    QCOMPARE(m_store->countAlarms(EventDBInfo(), count, newest), 6);  // the store is untouched
}

void tst_AlarmSearch::fullSearchTypeRuleOrderAndMedia()
{
    insertFixture();
    Filter f = any();
    EventDBInfo info;
    f.fill(info);
    EventDBInfo *array = nullptr;
    int count = -1;
    // Type 0 adds no type condition here: the alarm input is exported too.
    QCOMPARE(m_store->searchAlarmsWithMedia(info, count, array), 12);
    QCOMPARE(count, 12);
    QList<int> ids = eventIdsOf(array, count);
    // Newest first, unlike the page, which ascends. In the fixture time and id rise together, so
    // this order does not tell them apart; the tie in pagesReadTheFirstMediaRowOfEachAlarm() does.
    QCOMPARE(ids, (QList<int>{12, 11, 10, 9, 8, 7, 6, 5, 4, 3, 2, 1}));
    QCOMPARE(storeText(array[0].picture), QStringLiteral("/pic/12.jpg"));
    m_store->releaseAlarms(array, count);

    array = nullptr;
    info.alarmtype = 5;
    QCOMPARE(m_store->searchAlarmsWithMedia(info, count, array), 1);
    QCOMPARE(array[0].id, 3);
    m_store->releaseAlarms(array, count);

    array = nullptr;
    info.alarmtype = 77;
    // A leftover number, so that the 0 afterwards must have been written by the search. The array
    // stays null when nothing is found, and there is nothing to release.
    count = 9;
    QCOMPARE(m_store->searchAlarmsWithMedia(info, count, array), 0);
    QCOMPARE(count, 0);
    QVERIFY(!array);
}

// Stores alarms one minute apart from midnight of the day, with ids that go on from those already
// stored. Alarm 130 of a day is at 02:09:00; up to 1440 alarms fit before the hour would pass 23.
void tst_AlarmSearch::insertNumbered(int count, const QString &day)
{
    QList<EventDBInfo *> list;
    for (int i = 0; i < count; ++i) {
        auto *info = new EventDBInfo;
        setStoreText(info->alarmtime, day + QStringLiteral(" %1:%2:00").arg(i / 60, 2, 10, QLatin1Char('0'))
                                                .arg(i % 60, 2, 10, QLatin1Char('0')));
        info->alarmtype = 2;
        info->alarmsubtype = 2;
        info->alarmlevel = 4;
        info->dev = 1;
        info->chan = 1;
        list << info;
    }
    QVERIFY(m_store->insertAlarms(list));
    qDeleteAll(list);
}

// The list keeps the newest id of its first count as the anchor, so alarms
// stored between two pages must not shift them.
void tst_AlarmSearch::pagesStayPutWhileAlarmsArrive()
{
    insertNumbered(130, QStringLiteral("2024-06-01"));
    EventDBInfo filter;
    int count = 0, newest = 0;
    m_store->countAlarms(filter, count, newest);
    QCOMPARE(newest, 130);

    // Stands for a list first counted when 120 alarms were stored. Pages go back from the anchor:
    // offset 0 covers 120 to 71, offset 50 covers 70 to 21, each read in ascending order.
    filter.topid = 120;
    EventDBInfo *array = nullptr;
    int total = 0;
    QCOMPARE(m_store->searchAlarmsPage(filter, array, count, total, 50, 50), 50);
    // With an anchor the total is the number of rows in this page; without one it is the number of
    // matches, as the 80 in pageWithoutAnchor() shows.
    QCOMPARE(total, 50);
    QCOMPARE(array[0].id, 21);
    QCOMPARE(array[49].id, 70);
    m_store->releaseAlarms(array, count);

    // The new alarms get ids 131 to 140, above the anchor, so the same offset must give the same
    // rows.
    insertNumbered(10, QStringLiteral("2024-06-02"));
    array = nullptr;
    QCOMPARE(m_store->searchAlarmsPage(filter, array, count, total, 50, 50), 50);
    QCOMPARE(array[0].id, 21);
    QCOMPARE(array[49].id, 70);
    m_store->releaseAlarms(array, count);

    array = nullptr;
    // 100 of the 120 alarms are skipped, which leaves 20 for a page of 50.
    QCOMPARE(m_store->searchAlarmsPage(filter, array, count, total, 100, 50), 20);
    QCOMPARE(eventIdsOf(array, count).first(), 1);
    QCOMPARE(eventIdsOf(array, count).last(), 20);
    m_store->releaseAlarms(array, count);
}

// The page reads its media in the same statement as its rows: an alarm with
// two media rows shows the first and is read once, one without any keeps
// empty paths, and every path column lands in its own field. Alarm 4 shares
// alarm 1's time, so that the export's order by time meets a tie.
void tst_AlarmSearch::pagesReadTheFirstMediaRowOfEachAlarm_data()
{
    QTest::addColumn<int>("search");
    QTest::newRow("anchored page") << 0;
    QTest::newRow("page without anchor") << 1;
    QTest::newRow("full search") << 2;
}

void tst_AlarmSearch::pagesReadTheFirstMediaRowOfEachAlarm()
{
    QFETCH(int, search);
    insertNumbered(3, QStringLiteral("2024-06-01"));
    // Adds one media row to a stored alarm, found by its id. Calling it twice for an alarm gives
    // that alarm two rows.
    const auto media = [this](int alarm, const char *picture, const char *hispicture, const char *video) {
        EventDBInfo info;
        info.id = alarm;
        info.dev = 1;
        setStoreText(info.alarmtime, QStringLiteral("2024-06-01 00:00:00"));
        setStoreText(info.picture, QLatin1String(picture));
        setStoreText(info.hispicture, QLatin1String(hispicture));
        setStoreText(info.video, QLatin1String(video));
        QVERIFY(m_store->insertAlarmMedia(info));
    };
    // Media rows are stored out of alarm order, and the two of alarm 1 have others between them,
    // so reading them by position would give wrong paths.
    media(3, "/p/3.jpg", "/h/3.jpg", "/v/3.mp4");
    media(1, "/p/1-first.jpg", "", "");
    EventDBInfo tie;
    setStoreText(tie.alarmtime, QStringLiteral("2024-06-01 00:00:00"));
    tie.alarmtype = tie.alarmsubtype = 3;
    tie.alarmlevel = 4;
    tie.dev = 1;
    tie.chan = 1;
    setStoreText(tie.picture, QStringLiteral("/p/4.jpg"));
    QVERIFY(m_store->insertAlarm(tie));
    // The insert writes the new id back into the object. The picture of this alarm is stored by
    // the same call, without media().
    QCOMPARE(tie.id, 4);
    media(1, "/p/1-second.jpg", "/h/1-second.jpg", "");

    EventDBInfo filter;
    EventDBInfo *array = nullptr;
    int count = 0, total = 0;
    if (search == 2) {
        QCOMPARE(m_store->searchAlarmsWithMedia(filter, count, array), 4);
        // Alarm 3 is at 00:02 and 2 at 00:01; 4 and 1 share 00:00, where the higher id comes
        // first.
        QCOMPARE(eventIdsOf(array, count), (QList<int>{3, 2, 4, 1}));
        // Brought into the order of the page, so that the checks below serve all three searches.
        std::sort(array, array + count, [](const EventDBInfo &a, const EventDBInfo &b) { return a.id < b.id; });
    } else {
        // Anchor 4 is the newest id and cuts nothing off; 0 means no anchor. Both must read the
        // same four rows.
        filter.topid = search == 0 ? 4 : 0;
        QCOMPARE(m_store->searchAlarmsPage(filter, array, count, total, 0, 50), 4);
        QCOMPARE(total, 4);
    }
    QCOMPARE(eventIdsOf(array, count), (QList<int>{1, 2, 3, 4}));
    QCOMPARE(storeText(array[0].picture), QStringLiteral("/p/1-first.jpg"));
    // The second media row of alarm 1 has a path here. It must not fill the gap: the paths of an
    // alarm come from its first row as a whole.
    QCOMPARE(storeText(array[0].hispicture), QString());
    for (const char *field : {array[1].picture, array[1].hispicture, array[1].video})
        QCOMPARE(field[0], '\0');
    QCOMPARE(storeText(array[2].picture), QStringLiteral("/p/3.jpg"));
    QCOMPARE(storeText(array[2].hispicture), QStringLiteral("/h/3.jpg"));
    QCOMPARE(storeText(array[2].video), QStringLiteral("/v/3.mp4"));
    QCOMPARE(storeText(array[3].picture), QStringLiteral("/p/4.jpg"));
    QCOMPARE(array[2].alarmid, 3);
    m_store->releaseAlarms(array, count);
}

// A limit far above the page is not made into an array of that size: the
// page is counted first, and reads the same rows as a small limit would.
void tst_AlarmSearch::largeAnchoredPageIsCountedFirst()
{
    insertNumbered(130, QStringLiteral("2024-06-01"));
    EventDBInfo filter;
    filter.topid = 120;
    EventDBInfo *array = nullptr;
    int count = 0, total = 0;
    // The anchor 120 less the offset 100 leaves 20 rows, far below the limit.
    QCOMPARE(m_store->searchAlarmsPage(filter, array, count, total, 100, 1000000), 20);
    QCOMPARE(total, 20);
    QCOMPARE(eventIdsOf(array, count).first(), 1);
    QCOMPARE(eventIdsOf(array, count).last(), 20);
    m_store->releaseAlarms(array, count);
}

// The searches keep their compiled statements between calls; letting the
// store go must still close the file, however many search shapes it has seen.
void tst_AlarmSearch::releasingTheStoreClosesItsFile()
{
    insertFixture();
    // Counts the descriptors of this process that point at the database file, through the links
    // Linux keeps in /proc. QDir::System is needed to list links whose target is no ordinary path,
    // such as sockets.
    const auto openHandles = [] {
        int handles = 0;
        const QDir fds(QStringLiteral("/proc/self/fd"));
        for (const QFileInfo &fd : fds.entryInfoList(QDir::Files | QDir::System | QDir::NoDotAndDotDot))
            handles += fd.symLinkTarget().endsWith(QLatin1String("/db_alarm.db")) ? 1 : 0;
        return handles;
    };
    // Without this check the 0 at the end would also pass if the file were never recognised.
    QVERIFY(openHandles() > 0);
    // Each round has one more device entry and so another search shape. The devices cycle through
    // 3, 4, 5 and 6, with no channels given, so device 3 is always among them and each search
    // finds rows.
    for (int devices = 1; devices <= 20; ++devices) {
        Filter f = any();
        for (int i = 0; i < devices; ++i)
            f.devs << 3 + i % 4;
        EventDBInfo info;
        f.fill(info);
        // Odd rounds page from anchor 12, the newest id of the fixture, even ones without an
        // anchor, so both kinds of page are used.
        info.topid = devices % 2 ? 12 : 0;
        EventDBInfo *array = nullptr;
        int count = 0, total = 0;
        QVERIFY(m_store->searchAlarmsPage(info, array, count, total, 0, 50) > 0);
        m_store->releaseAlarms(array, count);
        array = nullptr;
        QVERIFY(m_store->searchAlarmsWithMedia(info, count, array) > 0);
        m_store->releaseAlarms(array, count);
    }
    SqlEventDatabase::release();
    m_store = nullptr;
    // Counted while the directory still exists: Linux adds a suffix to the link of a deleted file,
    // which would no longer match the name.
    QCOMPARE(openHandles(), 0);
}

void tst_AlarmSearch::pageWithoutAnchor_data()
{
    QTest::addColumn<int>("offset");
    QTest::addColumn<int>("limit");
    QTest::addColumn<int>("count");
    QTest::addColumn<int>("first");
    QTest::addColumn<int>("last");
    // 80 alarms, newest page first: ids 80 to 31, then 30 to 1, each page ascending. Limit 0 reads
    // no rows, so its first and last are not looked at.
    QTest::newRow("first page") << 0 << 50 << 50 << 31 << 80;
    QTest::newRow("second page") << 50 << 50 << 30 << 1 << 30;
    QTest::newRow("limit 0") << 0 << 0 << 0 << 0 << 0;
}

void tst_AlarmSearch::pageWithoutAnchor()
{
    QFETCH(int, offset);
    QFETCH(int, limit);
    QFETCH(int, count);
    QFETCH(int, first);
    QFETCH(int, last);
    insertNumbered(80, QStringLiteral("2024-06-01"));
    EventDBInfo filter;
    EventDBInfo *array = nullptr;
    int read = -1, total = -1;
    QCOMPARE(m_store->searchAlarmsPage(filter, array, read, total, offset, limit), count);
    QCOMPARE(read, count);
    // The total counts the matches whatever the offset and limit are, so it is 80 even for limit
    // 0.
    QCOMPARE(total, 80);
    if (count == 0) {
        QVERIFY(!array);
        return;
    }
    QCOMPARE(array[0].id, first);
    QCOMPARE(array[count - 1].id, last);
    m_store->releaseAlarms(array, read);
}

// A pointer that is not null is taken as a buffer still in use: the search returns 0 and leaves
// the pointer alone, so the rows of the first search are not lost.
void tst_AlarmSearch::searchesRefuseAFilledBuffer()
{
    insertNumbered(3, QStringLiteral("2024-06-01"));
    EventDBInfo filter;
    EventDBInfo *array = nullptr;
    int count = 0, total = 0;
    QCOMPARE(m_store->searchAlarmsPage(filter, array, count, total, 0, 50), 3);
    EventDBInfo *first = array;
    QCOMPARE(m_store->searchAlarmsPage(filter, array, count, total, 0, 50), 0);
    QCOMPARE(array, first);
    // A number neither search would give, to show that the refused full search does not touch the
    // count.
    count = 7;
    QCOMPARE(m_store->searchAlarmsWithMedia(filter, count, array), 0);
    QCOMPARE(array, first);
    QCOMPARE(count, 7);
    // count is 7 by now, so the true length of the array is given as a number.
    m_store->releaseAlarms(first, 3);
}

void tst_AlarmSearch::countsByTypeForTodayWeekAndMonth_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<QString>("start");
    QTest::addColumn<QString>("end");
    QTest::addColumn<int>("expected");
    const QString fmt = QStringLiteral("yyyy-MM-dd");
    const QDate today = QDate::currentDate();
    const QString end = today.toString(fmt) + QStringLiteral(" 23:59:59");
    const QString day = today.toString(fmt) + QStringLiteral(" 00:00:00");
    // Today is one of the days, so a week goes back 6 days and a month 29. The alarm 3 days old
    // falls in the week, the one 20 days old only in the month, the one 60 days old in neither.
    const QString week = today.addDays(-6).toString(fmt) + QStringLiteral(" 00:00:00");
    const QString month = today.addDays(-29).toString(fmt) + QStringLiteral(" 00:00:00");
    // Alarms of type 2 today, 3 days ago, 20 days ago and 60 days ago; the
    // analysis categories today; a type-75 sub-code stored as its category.
    QTest::newRow("today") << 2 << day << end << 1;
    QTest::newRow("week") << 2 << week << end << 2;
    QTest::newRow("month") << 2 << month << end << 3;
    // A start that holds no date sets no lower bound, so the alarm 60 days old counts too.
    QTest::newRow("no date in the start text") << 2 << QStringLiteral("all") << end << 4;
    QTest::newRow("no bounds") << 2 << QString() << QString() << 4;
    // Type 300 stands for the six categories together: one alarm in each, plus the second one of
    // 75, makes 7. The alarm input of the same day is not among them.
    QTest::newRow("analysis categories") << 300 << day << end << 7;
    QTest::newRow("one category") << 75 << day << end << 2;
    QTest::newRow("other type") << 3 << month << end << 0;
}

void tst_AlarmSearch::countsByTypeForTodayWeekAndMonth()
{
    QFETCH(int, type);
    QFETCH(QString, start);
    QFETCH(QString, end);
    QFETCH(int, expected);
    // Noon keeps the alarms well away from the bounds at 00:00:00 and 23:59:59.
    const QDateTime now = QDateTime(QDate::currentDate(), QTime(12, 0));
    QList<EventDBInfo *> list;
    auto add = [&list](const QDateTime &when, int alarmtype, int subtype) {
        auto *info = new EventDBInfo;
        setStoreText(info->alarmtime, when.toString(QStringLiteral("yyyy-MM-dd hh:mm:ss")));
        info->alarmtype = alarmtype;
        info->alarmsubtype = subtype;
        info->alarmlevel = 4;
        info->dev = 1;
        list << info;
    };
    for (int days : {0, 3, 20, 60})
        add(now.addDays(-days), 2, 2);
    for (int category : {50, 75, 100, 150, 180, 200})
        add(now, category, category + 1);
    // A second alarm of category 75 with another sub-type: asking for 75 must count both, by the
    // type alone.
    add(now, 75, 80);
    add(now, 5, 5);
    QVERIFY(m_store->insertAlarms(list));
    qDeleteAll(list);
    QCOMPARE(m_store->countAlarmsByType(type, start, end), expected);
}

TAVREX_TEST_MAIN(tst_AlarmSearch)
#include "tst_alarmsearch.moc"
