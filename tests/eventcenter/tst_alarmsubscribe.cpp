// The alarm subscription store: the test that decides on the logic module's
// threads whether an alarm reaches the client, the file and cache kept
// together, and what a failed save leaves behind.

#include "AlarmSubscribeManage.h"
#include "CoreClock.h"
#include "EventPlanManage.h"
#include "IAlarmSubscription.h"
#include "TempWorkDir.h"
#include "TestMain.h"

#include <QDateTime>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QtTest>

#include <atomic>
#include <memory>
#include <thread>
#include <vector>

namespace {

// 2024-01-01 was a Monday.
qint64 at(int day, const QString &time)
{
    // The day is passed straight through as the day of January 2024, so a Day value gives both the
    // date here and the weekday number in armed().
    const QDate date(2024, 1, day);
    // The date and time are taken as local time, so the seconds returned fall on the intended
    // weekday in whatever zone the test runs.
    return QDateTime(date, QTime::fromString(time, QStringLiteral("hh:mm:ss"))).toSecsSinceEpoch();
}

// Weekdays count from 1, as armed() expects. The values must stay equal to the days of the month,
// because at() uses them as such.
enum Day { Monday = 1, Tuesday = 2, Wednesday = 3, Thursday = 4 };

// One value for each data row of everyChangeReachesTheTest, which switches on it. The rows carry
// it as an int, so the enum need not be registered as a meta type.
enum Change {
    SwitchOff,
    SwitchOffAndOn,
    RemoveSubscription,
    RemoveGroup,
    RemoveDevice,
    RemoveOtherDevice,
    SaveWithoutType,
    RemoveFromOneGroup,
    Restart
};

// Builds the week's schedule of one alarm type from pairs of weekday (1 to 7) and quarter-hour (0
// to 95). The week is one flat array with 96 entries per day: Wednesday 10:05 lies in quarter 40,
// so its index is (3 - 1) * 96 + 40 = 232. The last index is 6 * 96 + 95 = 671, and pairs outside
// the ranges are not checked here.
AlarmParameterDBInfo armed(int alarmType, std::initializer_list<std::pair<int, int>> quarters)
{
    // Quarters not listed keep the value of a fresh parameter. The tests expecting a drop rely on
    // that value not being the active one.
    AlarmParameterDBInfo p;
    p.alarmType = alarmType;
    for (const auto &s : quarters)
        p.schedule[(s.first - 1) * 96 + s.second] = char(AlarmParameterDBInfo::kActive);
    return p;
}

// Builds a subscription without its group, which is given to saveSubscribe separately. In these
// tests type 1 is a channel and type 2 an alarm input, and state 1 is on and 0 off. Parameters are
// keyed by alarm type, so of two with the same type the later one would remain.
AlarmSubscribeDBInfo subscription(int device, int way, int type, int state,
                                  std::initializer_list<AlarmParameterDBInfo> params)
{
    AlarmSubscribeDBInfo s;
    s.deviceId = device;
    s.way = way;
    s.type = type;
    s.state = state;
    for (const AlarmParameterDBInfo &p : params)
        s.parameters.insert(p.alarmType, p);
    return s;
}

bool sameSubscription(const AlarmSubscribeDBInfo &a, const AlarmSubscribeDBInfo &b)
{
    // The key lists are compared first, so the lookups in the loop below find an entry for each
    // key and are not answered with a default-built parameter.
    if (a.deviceId != b.deviceId || a.way != b.way || a.type != b.type || a.state != b.state
        || a.parameters.keys() != b.parameters.keys())
        return false;
    for (auto it = a.parameters.constBegin(); it != a.parameters.constEnd(); ++it) {
        if (it->alarmType != b.parameters.value(it.key()).alarmType
            || it->schedule != b.parameters.value(it.key()).schedule)
            return false;
    }
    return true;
}

// Counts through the service's own named connection, so the service must exist before this is
// called. A query that fails gives -1, which no expected count matches; returning 0 would let a
// broken query pass as an empty table.
int rowCount(const QString &sql)
{
    QSqlDatabase db = QSqlDatabase::database(QStringLiteral("ASS"));
    QSqlQuery q(db);
    if (!q.exec(sql) || !q.next())
        return -1;
    return q.value(0).toInt();
}

// Channel 3 of device 7: video loss Wednesday 10:00-10:15, the QRM category
// then too, motion detect armed only through the general category, video
// block in Tuesday's last and Wednesday's first quarter; its alarm input 3 in
// the next quarter; device 8 switched off; device 9 on in one of two groups.
bool saveSubscriptions(AlarmSubscribeManage *manage)
{
    // The saves are chained, so the first one refused ends the set-up and the caller's QVERIFY
    // fails before any answer is judged. Device 9 is saved off in group 1 and on in group 4, which
    // tells "on in one of its groups" from "on in the first group found".
    return manage->saveSubscribe(1, subscription(7, 3, 1, 1,
                                                 {armed(2, {{Wednesday, 40}}), armed(100, {{Wednesday, 40}}),
                                                  armed(3, {{Tuesday, 40}}), armed(1, {{Wednesday, 40}}),
                                                  armed(4, {{Tuesday, 95}, {Wednesday, 0}})}))
           && manage->saveSubscribe(1, subscription(7, 3, 2, 1, {armed(5, {{Wednesday, 41}})}))
           && manage->saveSubscribe(2, subscription(8, 3, 1, 0, {armed(2, {{Wednesday, 40}})}))
           && manage->saveSubscribe(1, subscription(9, 1, 1, 0, {armed(2, {{Wednesday, 40}})}))
           && manage->saveSubscribe(4, subscription(9, 1, 1, 1, {armed(2, {{Wednesday, 40}})}));
}

} // namespace

// Test functions share nothing but the fixture made in init() and undone in cleanup(). Both run
// around each data row as well, so a row starts from a new directory and a new service.
class tst_AlarmSubscribe : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void subscriptionTest_data();
    void subscriptionTest();
    void aBurstIsAnsweredAsEachAlarmAlone();
    void aBurstAcrossMidnight_data();
    void aBurstAcrossMidnight();
    void everyChangeReachesTheTest_data();
    void everyChangeReachesTheTest();
    void testsOnManyThreadsWhileTheGuiThreadWrites();
    void savedCacheComesBackAfterRestart();
    void removingGroupsAndDevices();
    void failedSaveLeavesEverythingAsItWas();

private:
    // Held by pointer so that cleanup() can choose when the directory goes, which has to be after
    // the service is released.
    std::unique_ptr<TempWorkDir> m_dir;
};

// The directory is made before a test first asks for the service. The clock is pinned to Wednesday
// 10:05, quarter 10 * 4 + 0 = 40, which is the quarter most schedules here arm; tests that don't
// set the clock themselves depend on this weekday.
void tst_AlarmSubscribe::init()
{
    m_dir = std::make_unique<TempWorkDir>();
    CoreClock::setOverride([]() { return at(Wednesday, QStringLiteral("10:05:00")); });
}

// The service is released while its directory still exists. Qt Test calls this after a failed test
// too, so neither a clock override nor a cached subscription reaches the next row.
void tst_AlarmSubscribe::cleanup()
{
    AlarmSubscribeManage::release();
    CoreClock::clearOverride();
    m_dir.reset();
}

// A record passes only through an active subscription whose schedule, for
// the exact type or its category, is armed at the alarm's quarter-hour of
// today; device events always pass.
void tst_AlarmSubscribe::subscriptionTest_data()
{
    // The columns must stay in the order in which the row helper below streams its values, and
    // with the same types.
    QTest::addColumn<int>("today");
    QTest::addColumn<int>("device");
    QTest::addColumn<int>("channel");
    QTest::addColumn<int>("alarmType");
    QTest::addColumn<QString>("time");
    QTest::addColumn<bool>("passes");

    auto row = [](const char *name, int today, int device, int channel, int type, const char *time, bool passes) {
        QTest::newRow(name) << today << device << channel << type << QString::fromUtf8(time) << passes;
    };
    const char *inSlot = "2024-01-03 10:05:00";     // Wednesday, quarter 40
    // Device 99 has no subscription in the set-up, so types 22, 20 and 153 can pass only by being
    // exempt from the test. Type 2 on the same device is the counterexample three rows down.
    row("device offline without any subscription", Wednesday, 99, 0, 22, inSlot, true);
    row("disk full without any subscription", Wednesday, 99, 0, 20, inSlot, true);
    row("face known without any subscription", Wednesday, 99, 1, 153, inSlot, true);
    row("no subscription drops video loss", Wednesday, 99, 1, 2, inSlot, false);
    row("exact type in its quarter", Wednesday, 7, 3, 2, inSlot, true);
    row("exact type at its quarter's first second", Wednesday, 7, 3, 2, "2024-01-03 10:00:00", true);
    row("exact type a second before its quarter", Wednesday, 7, 3, 2, "2024-01-03 09:59:59", false);
    row("exact type at the next quarter", Wednesday, 7, 3, 2, "2024-01-03 10:15:00", false);
    // Type 2 is armed on Wednesday alone. With the clock on Tuesday the index looked at is 96 + 40
    // = 136, which is not armed, although the alarm's own date is a Wednesday.
    row("same schedule on another weekday", Tuesday, 7, 3, 2, inSlot, false);
    row("type absent from the map is dropped", Wednesday, 7, 3, 60, inSlot, false);
    // Type 100 is the one entry of its range in the set-up, so 101 and 149 have no schedule of
    // their own and must be answered by it. The range ends before 150.
    row("category entry 100 passes 101", Wednesday, 7, 3, 101, inSlot, true);
    row("category entry 100 passes 149", Wednesday, 7, 3, 149, inSlot, true);
    row("category entry 100 passes 100 itself", Wednesday, 7, 3, 100, inSlot, true);
    row("category entry 100 does not pass 150", Wednesday, 7, 3, 150, inSlot, false);
    // Type 3 has its own entry, armed on Tuesday only. An entry that exists but is not armed now
    // must not end the search: the general category, type 1, is armed in quarter 40 and lets the
    // alarm through.
    row("inactive exact slot falls through to its category", Wednesday, 7, 3, 3, inSlot, true);
    // 10:16 is quarter 10 * 4 + 1 = 41, armed in the type 2 subscription of number 3. In the next
    // row the time is in quarter 40, where the channel with the same number is armed and the input
    // is not, so the answer turns to false.
    row("alarm input passes through the input's subscription", Wednesday, 7, 3, 5, "2024-01-03 10:16:00", true);
    row("alarm input not passed by the channel of that number", Wednesday, 7, 3, 5, inSlot, false);
    row("switched-off subscription passes nothing", Wednesday, 8, 3, 2, inSlot, false);
    row("active in one of two groups", Wednesday, 9, 1, 2, inSlot, true);
    // The clock gives the weekday and the alarm's text gives the quarter: Tuesday and quarter 95
    // make index 96 + 95 = 191, which is armed. Tested on Monday the same text leads to index 95,
    // which is not.
    row("23:59:30 on Monday tested on Tuesday uses Tuesday's last quarter", Tuesday, 7, 3, 4,
        "2024-01-01 23:59:30", true);
    row("23:59:30 tested on Monday uses Monday's last quarter", Monday, 7, 3, 4, "2024-01-01 23:59:30", false);
    // Midnight means quarter 0, which type 4 has armed on Wednesday (index 192) and type 2 has
    // not. The two rows together show that unreadable text is neither passed nor dropped outright.
    row("garbage time counts as midnight", Wednesday, 7, 3, 4, "garbage", true);
    row("garbage time of a type not armed at midnight", Wednesday, 7, 3, 2, "garbage", false);
    // Read by characters, not bytes: a wide character before the time of day
    // moves the bytes but not the characters.
    row("wide character in the date", Wednesday, 7, 3, 2, "2024\u5e7401-03 10:05:00", true);
    // In the row above, the wide character takes the place of a one-byte hyphen, so the time of
    // day still starts at character 11 but at byte 13. Here it replaces a digit of the hour, so no
    // hour of 10 can be read and type 2 is not armed.
    row("wide character in the hour", Wednesday, 7, 3, 2, "2024-01-03 1\u5e74:05:00", false);
}

void tst_AlarmSubscribe::subscriptionTest()
{
    QFETCH(int, today);
    QFETCH(int, device);
    QFETCH(int, channel);
    QFETCH(int, alarmType);
    QFETCH(QString, time);
    QFETCH(bool, passes);

    // Noon is quarter 48, which no schedule in the set-up arms, so an answer taken from the
    // clock's time of day instead of the alarm's would show. The weekday is captured by value
    // because the override stays set until cleanup(), after this function's locals are gone.
    CoreClock::setOverride([today]() { return at(today, QStringLiteral("12:00:00")); });
    AlarmSubscribeManage *manage = AlarmSubscribeManage::instance();
    QVERIFY(saveSubscriptions(manage));

    QCOMPARE(manage->isAlarmSubscribed(device, channel, alarmType, time), passes);
    // The core asks through its interface, from the module's threads.
    bool fromThread = !passes;
    // The result starts as the opposite of what is expected, so a call that gave no answer would
    // fail. Joining at once makes the plain bool readable here without a race.
    std::thread([&]() { fromThread = IAlarmSubscription::isSubscribedNow(device, channel, alarmType, time); }).join();
    QCOMPARE(fromThread, passes);
    // The alarm list asks for a whole burst at once, the times as received.
    const QByteArray bytes = time.toUtf8();
    // The dropped alarm of device 99 comes first, so an answer carried over from one query to the
    // next would show in rows that pass. Lengths are in bytes: 19 for a plain time, 21 for the one
    // with a wide character in its date. The queries only point at the text, so bytes must outlive
    // the call.
    const IAlarmSubscription::AlarmQuery burst[] = {{99, 1, 2, "2024-01-03 10:05:00", 19},
                                                    {device, channel, alarmType, bytes.constData(), bytes.size()}};
    // Both answers are preset to the wrong value, so an entry the call leaves unwritten fails the
    // comparison.
    bool answers[] = {true, !passes};
    IAlarmSubscription::areSubscribedNow(burst, 2, answers);
    QCOMPARE(answers[0], false);
    QCOMPARE(answers[1], passes);
}

// A burst asked at once gets the answers its alarms get one by one, whatever
// runs of the same channel, type or time it holds.
void tst_AlarmSubscribe::aBurstIsAnsweredAsEachAlarmAlone()
{
    AlarmSubscribeManage *manage = AlarmSubscribeManage::instance();
    QVERIFY(saveSubscriptions(manage));
    // The quarters are 40, 40, 41, 41 and 39, then two texts without a readable time. Neighbours
    // that share a quarter but differ in text, such as 10:05:00 and 10:14:59, sit beside a change
    // of quarter one second later.
    const QByteArray times[] = {"2024-01-03 10:05:00", "2024-01-03 10:14:59", "2024-01-03 10:15:00",
                                "2024-01-03 10:16:00", "2024-01-03 09:59:59", "garbage", ""};
    // The time is a pointer into the array above. This avoids copies and lets the reorderings
    // below pick alarms by the array element, not by comparing text.
    struct Alarm
    {
        int device, channel, type;
        const QByteArray *time;
    };
    // Four devices, two channels, eight types and seven times make 448 alarms, with the time
    // changing at each step.
    std::vector<Alarm> byChannel;
    for (int device : {7, 8, 9, 99}) {
        for (int channel : {1, 3}) {
            for (int type : {2, 3, 4, 5, 100, 101, 150, 22}) {
                for (const QByteArray &time : times)
                    byChannel.push_back({device, channel, type, &time});
            }
        }
    }
    // The same alarms with the time changing slowest, the channel fastest,
    // each one twice in a row, and backwards.
    std::vector<Alarm> byTime;
    for (const QByteArray &time : times) {
        // Filtering keeps the order of byChannel, so within one time the type changes from alarm
        // to alarm.
        for (const Alarm &a : byChannel) {
            if (a.time == &time)
                byTime.push_back(a);
        }
    }
    // Here type and time stay the same over a run while device and channel change, so an answer
    // reused because the type and time match would be wrong.
    std::vector<Alarm> byType;
    for (int type : {2, 3, 4, 5, 100, 101, 150, 22}) {
        for (const QByteArray &time : times) {
            for (const Alarm &a : byChannel) {
                if (a.type == type && a.time == &time)
                    byType.push_back(a);
            }
        }
    }
    // Identical neighbours make 896 queries; the second of a pair must get the same answer as the
    // first.
    std::vector<Alarm> twice;
    for (const Alarm &a : byTime) {
        twice.push_back(a);
        twice.push_back(a);
    }
    const std::vector<Alarm> backwards(byChannel.rbegin(), byChannel.rend());

    const std::vector<Alarm> *orders[] = {&byChannel, &byTime, &byType, &twice, &backwards};
    for (const std::vector<Alarm> *order : orders) {
        std::vector<IAlarmSubscription::AlarmQuery> queries;
        for (const Alarm &a : *order)
            queries.push_back({a.device, a.channel, a.type, a.time->constData(), a.time->size()});
        // A plain bool array is needed because std::vector<bool> packs its values into bits and
        // cannot hand out a bool pointer.
        std::unique_ptr<bool[]> answers(new bool[queries.size()]);
        manage->areAlarmsSubscribed(queries.data(), int(queries.size()), answers.get());
        int subscribed = 0;
        for (size_t i = 0; i < queries.size(); ++i) {
            const Alarm &a = (*order)[i];
            // The single-alarm test is the reference. Its own correctness is checked by
            // subscriptionTest, so here agreement is enough.
            const bool alone = manage->isAlarmSubscribed(a.device, a.channel, a.type, QString::fromUtf8(*a.time));
            QVERIFY2(answers[i] == alone, qPrintable(QStringLiteral("device %1 channel %2 type %3 at %4")
                                                         .arg(a.device)
                                                         .arg(a.channel)
                                                         .arg(a.type)
                                                         .arg(QString::fromUtf8(*a.time))));
            // Counts the alarms let through by a subscription. Type 22 passes without one and is
            // left out. The minimum checked after the loop keeps the comparison from succeeding
            // merely because both ways answered false throughout; device 7, channel 3, type 2
            // alone gives two, at 10:05:00 and 10:14:59.
            subscribed += alone && a.type != 22 ? 1 : 0;
        }
        // Alarms pass through their subscriptions among those that do not.
        QVERIFY(subscribed >= 10);
    }
}

// The weekday is the clock's, not the alarm's date: alarms whose times cross
// midnight are all answered with the day on which they are asked, in a burst
// as alone, also by a thread that asked a moment before midnight.
void tst_AlarmSubscribe::aBurstAcrossMidnight_data()
{
    QTest::addColumn<qint64>("askedBefore");
    QTest::addColumn<qint64>("now");
    QTest::addColumn<QString>("answers");

    // Channel 1 armed in Tuesday's last and Wednesday's first quarter,
    // channel 2 in Tuesday's first and Wednesday's last: for the alarms of
    // channel 1 then channel 2 at 23:59:58, 23:59:59, 00:00:00, 00:00:01.
    const qint64 never = 0;
    // With Tuesday's schedule, channel 1 is armed in quarter 95 and so passes the two times before
    // midnight, "yynn"; channel 2 is armed in quarter 0 and passes the two after it, "nnyy". On
    // Wednesday the two halves swap.
    QTest::newRow("asked on Tuesday just before midnight")
        << never << at(Tuesday, QStringLiteral("23:59:59")) << "yynn nnyy";
    QTest::newRow("asked on Wednesday just after midnight")
        << never << at(Wednesday, QStringLiteral("00:00:01")) << "nnyy yynn";
    // The earlier question is asked on Tuesday by the same thread. If the weekday found then were
    // kept past midnight, the answers would be those of the first row.
    QTest::newRow("asked after midnight by a thread that asked before")
        << at(Tuesday, QStringLiteral("23:59:30")) << at(Wednesday, QStringLiteral("00:00:10")) << "nnyy yynn";
    // Nothing is armed on Thursday, so a single "y" would mean that Wednesday's schedule was still
    // in use.
    QTest::newRow("asked on Thursday by a thread that asked on Wednesday")
        << at(Wednesday, QStringLiteral("23:59:59")) << at(Thursday, QStringLiteral("00:00:00")) << "nnnn nnnn";
}

void tst_AlarmSubscribe::aBurstAcrossMidnight()
{
    QFETCH(qint64, askedBefore);
    QFETCH(qint64, now);
    QFETCH(QString, answers);
    AlarmSubscribeManage *manage = AlarmSubscribeManage::instance();
    QVERIFY(manage->saveSubscribe(1, subscription(11, 1, 1, 1, {armed(2, {{Tuesday, 95}, {Wednesday, 0}})})));
    QVERIFY(manage->saveSubscribe(1, subscription(11, 2, 1, 1, {armed(2, {{Tuesday, 0}, {Wednesday, 95}})})));
    // The answer to this earlier question doesn't matter. It is asked on this thread so that
    // anything remembered from it is in place when the clock moves on.
    if (askedBefore != 0) {
        CoreClock::setOverride([askedBefore]() { return askedBefore; });
        manage->isAlarmSubscribed(11, 1, 2, QStringLiteral("2024-01-02 23:59:58"));
    }
    CoreClock::setOverride([now]() { return now; });

    const QByteArray times[] = {"2024-01-02 23:59:58", "2024-01-02 23:59:59", "2024-01-03 00:00:00",
                                "2024-01-03 00:00:01"};
    std::vector<IAlarmSubscription::AlarmQuery> queries;
    for (int channel : {1, 2}) {
        for (const QByteArray &time : times)
            queries.push_back({11, channel, 2, time.constData(), time.size()});
    }
    // Two channels times four times; the size must follow the lists above if they grow.
    bool burst[8] = {};
    manage->areAlarmsSubscribed(queries.data(), int(queries.size()), burst);
    QString fromBurst;
    QString alone;
    for (size_t i = 0; i < queries.size(); ++i) {
        const IAlarmSubscription::AlarmQuery &q = queries[i];
        // Entry 4 is the first alarm of channel 2. The space is added there to match the form of
        // the expected text.
        if (i == 4) {
            fromBurst += ' ';
            alone += ' ';
        }
        fromBurst += burst[i] ? 'y' : 'n';
        // The text is read with the length the query carries, as the burst is given it, and not up
        // to a terminator.
        alone += manage->isAlarmSubscribed(q.deviceId, q.channel, q.alarmType, QString::fromUtf8(q.time, q.timeBytes))
                     ? 'y'
                     : 'n';
    }
    // Both ways are compared with the expected text, not with each other, since they could agree
    // on the wrong day.
    QCOMPARE(fromBurst, answers);
    QCOMPARE(alone, answers);
}

// Every change of the subscriptions reaches the test at once: switching,
// removing a subscription, a group or a device, saving without the type, and
// the file read back by a new service.
void tst_AlarmSubscribe::everyChangeReachesTheTest_data()
{
    QTest::addColumn<int>("change");
    QTest::addColumn<bool>("passes");
    QTest::newRow("switched off") << int(SwitchOff) << false;
    QTest::newRow("switched off and on") << int(SwitchOffAndOn) << true;
    QTest::newRow("subscription removed") << int(RemoveSubscription) << false;
    QTest::newRow("group removed") << int(RemoveGroup) << false;
    QTest::newRow("device removed") << int(RemoveDevice) << false;
    QTest::newRow("another device removed") << int(RemoveOtherDevice) << true;
    QTest::newRow("saved again without the type") << int(SaveWithoutType) << false;
    QTest::newRow("removed from one of two groups") << int(RemoveFromOneGroup) << true;
    QTest::newRow("read back by a new service") << int(Restart) << true;
}

void tst_AlarmSubscribe::everyChangeReachesTheTest()
{
    QFETCH(int, change);
    QFETCH(bool, passes);
    AlarmSubscribeManage *manage = AlarmSubscribeManage::instance();
    const QString time = QStringLiteral("2024-01-03 10:05:00");
    // The type 3 entry is armed in Monday's second quarter, away from the tested time. It lets the
    // subscription exist with and without type 2, which the row that saves without the type needs.
    QVERIFY(manage->saveSubscribe(1, subscription(7, 3, 1, 1, {armed(2, {{Wednesday, 40}}), armed(3, {{Monday, 1}})})));
    QVERIFY(manage->saveSubscribe(1, subscription(8, 1, 1, 1, {armed(2, {{Wednesday, 40}})})));
    // The alarm passes before the change, so a later "false" comes from the change and not from a
    // set-up that never worked.
    QVERIFY(manage->isAlarmSubscribed(7, 3, 2, time));
    switch (change) {
    case SwitchOff:
        manage->setSubscribeState(1, 7, 3, 1, 0);
        break;
    case SwitchOffAndOn:
        manage->setSubscribeState(1, 7, 3, 1, 0);
        manage->setSubscribeState(1, 7, 3, 1, 1);
        break;
    case RemoveSubscription:
        manage->removeSubscribe(1, 7, 3, 1);
        break;
    case RemoveGroup:
        // Zero for device, number and type removes the whole group, so device 8, also in group 1,
        // loses its subscription too.
        manage->removeSubscribe(1, 0, 0, 0);
        break;
    case RemoveDevice:
        manage->removeDevice(7);
        break;
    case RemoveOtherDevice:
        manage->removeDevice(8);
        break;
    case SaveWithoutType:
        QVERIFY(manage->saveSubscribe(1, subscription(7, 3, 1, 1, {armed(3, {{Monday, 1}})})));
        break;
    case RemoveFromOneGroup:
        // The second group is saved before the first is removed, so the alarm must now pass
        // through group 2 alone.
        QVERIFY(manage->saveSubscribe(2, subscription(7, 3, 1, 1, {armed(2, {{Wednesday, 40}})})));
        manage->removeSubscribe(1, 7, 3, 1);
        break;
    case Restart:
        // The old pointer is no longer valid after the release, so it is fetched again; the checks
        // after the switch use it.
        AlarmSubscribeManage::release();
        manage = AlarmSubscribeManage::instance();
        break;
    }
    QCOMPARE(manage->isAlarmSubscribed(7, 3, 2, time), passes);
    // Device 8 is the control: it may lose its alarm only when its group or the device itself is
    // removed. This catches a removal that takes too much.
    QCOMPARE(manage->isAlarmSubscribed(8, 1, 2, time), change != RemoveGroup && change != RemoveOtherDevice);
}

// The module's threads keep testing while the GUI thread saves and removes:
// a subscription nobody touches always passes, one that comes and goes
// passes or not, and nothing reads a released cache entry.
void tst_AlarmSubscribe::testsOnManyThreadsWhileTheGuiThreadWrites()
{
    AlarmSubscribeManage *manage = AlarmSubscribeManage::instance();
    QVERIFY(manage->saveSubscribe(1, subscription(7, 3, 1, 1, {armed(2, {{Wednesday, 40}})})));
    const QString time = QStringLiteral("2024-01-03 10:05:00");

    std::atomic<bool> stop{false};
    std::atomic<int> stableMisses{0};
    std::atomic<int> asked{0};
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t) {
        // The threads use the locals above by reference, so they must be joined before the
        // function ends.
        threads.emplace_back([&]() {
            while (!stop) {
                if (!IAlarmSubscription::isSubscribedNow(7, 3, 2, time))
                    ++stableMisses;
                // The answer is ignored because it depends on the moment. The call is made so that
                // lookups meet the entry being replaced or removed; type 101 reaches it through
                // its category, 100.
                IAlarmSubscription::isSubscribedNow(10, 1, 101, time);
                ++asked;
            }
        });
    }
    // The saved state alternates between 0 and 1 and is then set to 1. Every third round removes
    // the subscription and every seventh the whole group, so in round 21 the group is removed just
    // after its subscription has gone.
    for (int round = 0; round < 200; ++round) {
        QVERIFY(manage->saveSubscribe(3, subscription(10, 1, 1, round % 2, {armed(100, {{Wednesday, 40}})})));
        manage->setSubscribeState(3, 10, 1, 1, 1);
        if (round % 3 == 0)
            manage->removeSubscribe(3, 10, 1, 1);
        if (round % 7 == 0)
            manage->removeSubscribe(3, 0, 0, 0);
    }
    // Zero misses would prove nothing if the threads had hardly run, so a minimum of questions is
    // awaited before they are stopped.
    QTRY_VERIFY(asked > 1000);
    stop = true;
    for (std::thread &t : threads)
        t.join();
    QCOMPARE(stableMisses.load(), 0);
}

// Saving writes one AlarmSubscribe row per subscription and one AlarmParameter
// row per alarm type, also when the same subscription is saved again; a new
// service reads back the same cache.
void tst_AlarmSubscribe::savedCacheComesBackAfterRestart()
{
    AlarmSubscribeManage *manage = AlarmSubscribeManage::instance();
    // The same device, number and type stand in groups 1 and 4, so the group must be part of the
    // key. The schedules reach late into the week, day 7 and quarter 10 being index 6 * 96 + 10 =
    // 586, and the last subscription has no alarm types at all.
    const QList<QPair<int, AlarmSubscribeDBInfo>> saved = {
        {1, subscription(7, 3, 1, 1, {armed(2, {{Wednesday, 40}}), armed(100, {{Monday, 0}, {5, 95}})})},
        {1, subscription(7, 3, 2, 0, {armed(5, {{Wednesday, 41}})})},
        {4, subscription(7, 3, 1, 1, {armed(1, {{7, 10}})})},
        {4, subscription(12, 16, 1, 1, {})},
    };
    for (const auto &s : saved)
        QVERIFY(manage->saveSubscribe(s.first, s.second));
    // Saved again with one type fewer: still one row, the old type gone.
    AlarmSubscribeDBInfo again = saved.first().second;
    again.parameters.remove(100);
    QVERIFY(manage->saveSubscribe(1, again));

    QCOMPARE(rowCount(QStringLiteral("select count(*) from AlarmSubscribe")), 4);
    // One row is left for type 2, one for type 5 and one for type 1; the subscription without
    // types adds none. A leftover row for type 100 would make it 4.
    QCOMPARE(rowCount(QStringLiteral("select count(*) from AlarmParameter")), 3);
    QCOMPARE(rowCount(QStringLiteral("select count(*) from AlarmSubscribe where PGroup=1 and PDevice=7 and WayNum=3 and Type=1")), 1);

    AlarmSubscribeManage::release();
    manage = AlarmSubscribeManage::instance();
    // The first entry is replaced by the version saved last, so the check after the restart fails
    // if the file still held the older one.
    QList<QPair<int, AlarmSubscribeDBInfo>> expected = saved;
    expected[0].second = again;
    for (const auto &s : expected) {
        QList<AlarmSubscribeDBInfo> found;
        manage->findSubscribes(found, s.first, s.second.deviceId, s.second.way, s.second.type);
        QCOMPARE(found.size(), 1);
        QVERIFY2(sameSubscription(found.first(), s.second),
                 qPrintable(QStringLiteral("group %1 device %2 type %3").arg(s.first).arg(s.second.deviceId).arg(s.second.type)));
    }
    QList<AlarmSubscribeDBInfo> all;
    // Group 0 asks across all groups, which is why the same device, number and type are found
    // twice.
    manage->findSubscribes(all, 0, 7, 3, 1);
    QCOMPARE(all.size(), 2);    // groups 1 and 4, in ascending order
    QCOMPARE(all.at(1).parameters.keys(), QList<int>{1});
}

void tst_AlarmSubscribe::removingGroupsAndDevices()
{
    AlarmSubscribeManage *manage = AlarmSubscribeManage::instance();
    // Device 12 is in groups 7 and 8, and group 7 also holds device 13. Removing the group and
    // then the device thus crosses both ways of grouping, while device 14 in group 9 must survive
    // both.
    QVERIFY(manage->saveSubscribe(7, subscription(12, 1, 1, 1, {armed(2, {{Monday, 1}})})));
    QVERIFY(manage->saveSubscribe(7, subscription(13, 2, 1, 1, {armed(2, {{Monday, 1}})})));
    QVERIFY(manage->saveSubscribe(8, subscription(12, 3, 2, 1, {armed(5, {{Monday, 1}})})));
    QVERIFY(manage->saveSubscribe(9, subscription(14, 1, 1, 1, {armed(2, {{Monday, 1}})})));

    // A group the cache does not hold leaves the file alone.
    {
        QSqlQuery q(QSqlDatabase::database(QStringLiteral("ASS")));
        // The row is written past the service, so the file has group 20 and the cache does not.
        QVERIFY(q.exec(QStringLiteral("insert into AlarmSubscribe VALUES(20, 15, 1, 1, 1)")));
    }
    manage->removeSubscribe(20, 0, 0, 0);
    QCOMPARE(rowCount(QStringLiteral("select count(*) from AlarmSubscribe where PGroup=20")), 1);

    manage->removeSubscribe(7, 0, 0, 0);
    // A state of -1 means there is no such subscription, as distinct from 0 for one that is
    // switched off.
    QCOMPARE(manage->subscribeState(7, 13, 2, 1), -1);
    QCOMPARE(rowCount(QStringLiteral("select count(*) from AlarmSubscribe where PGroup=7")), 0);
    QCOMPARE(rowCount(QStringLiteral("select count(*) from AlarmParameter where PGroup=7")), 0);

    manage->removeDevice(12);
    QCOMPARE(manage->subscribeState(8, 12, 3, 2), -1);
    QCOMPARE(rowCount(QStringLiteral("select count(*) from AlarmSubscribe where PDevice=12")), 0);
    QCOMPARE(rowCount(QStringLiteral("select count(*) from AlarmParameter where PDevice=12")), 0);
    QCOMPARE(manage->subscribeState(9, 14, 1, 1), 1);
    // What remains is the one type of device 14; the row inserted by hand has no parameter row.
    QCOMPARE(rowCount(QStringLiteral("select count(*) from AlarmParameter")), 1);
}

// A save the store does not take changes neither the file nor the cache.
void tst_AlarmSubscribe::failedSaveLeavesEverythingAsItWas()
{
    AlarmSubscribeManage *manage = AlarmSubscribeManage::instance();
    QVERIFY(manage->saveSubscribe(1, subscription(7, 3, 1, 1, {armed(2, {{Wednesday, 40}})})));
    {
        QSqlQuery q(QSqlDatabase::database(QStringLiteral("ASS")));
        // SQLite then refuses writes on this connection. The service saves through the same named
        // connection, so its next saves fail while reads go on working.
        QVERIFY(q.exec(QStringLiteral("PRAGMA query_only = ON")));
    }
    // The first refused save would change a known subscription, switching it off and replacing
    // type 2 with type 3; the second would add a new one. Either would show in the states read
    // below if the cache were changed before the file had accepted the save.
    QVERIFY(!manage->saveSubscribe(1, subscription(7, 3, 1, 0, {armed(3, {{Monday, 2}})})));
    QVERIFY(!manage->saveSubscribe(1, subscription(30, 1, 1, 1, {armed(3, {{Monday, 2}})})));
    QCOMPARE(manage->subscribeState(1, 7, 3, 1), 1);
    QCOMPARE(manage->subscribeState(1, 30, 1, 1), -1);
    QVERIFY(manage->isAlarmSubscribed(7, 3, 2, QStringLiteral("2024-01-03 10:05:00")));
    {
        QSqlQuery q(QSqlDatabase::database(QStringLiteral("ASS")));
        QVERIFY(q.exec(QStringLiteral("PRAGMA query_only = OFF")));
    }
    QCOMPARE(rowCount(QStringLiteral("select count(*) from AlarmSubscribe")), 1);
    // The row for type 2 must still be there: a save that had cleared the old types before failing
    // would leave none.
    QCOMPARE(rowCount(QStringLiteral("select count(*) from AlarmParameter where AlarmType=2")), 1);
}

TAVREX_TEST_MAIN(tst_AlarmSubscribe)
#include "tst_alarmsubscribe.moc"
