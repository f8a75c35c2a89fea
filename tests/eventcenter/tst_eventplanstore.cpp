// The event-plan store: numbering, the caches against the file, the plan the
// wizard edits, and saves and deletes that the file refuses.

#include "ChannelKey.h"
#include "CoreClock.h"
#include "EventPlanManage.h"
#include "MessageBoxRecorder.h"
#include "MessageCenter.h"
#include "StoreText.h"
#include "TempWorkDir.h"
#include "TestMain.h"

#include <QSqlDatabase>
#include <QSqlQuery>
#include <QtTest>

#include <algorithm>
#include <cstring>
#include <memory>

namespace {

// Today is the given weekday (1 Monday .. 7 Sunday) while it lives.
struct CoreClockGuard
{
    // 1 January 2024 was a Monday, so the weekday doubles as the day of the month: 7 gives Sunday
    // 7 January. The hour is fixed at noon, since the tests pass the minute of the day to the
    // store themselves.
    explicit CoreClockGuard(int weekday)
    {
        CoreClock::setOverride([weekday]() {
            return QDateTime(QDate(2024, 1, weekday), QTime(12, 0)).toSecsSinceEpoch();
        });
    }
    // This clears the override instead of putting back an earlier one, so after one of two
    // overlapping guards ends, neither override is in force.
    ~CoreClockGuard() { CoreClock::clearOverride(); }
};

// Returns the first column of the first row, so it serves min, max and plain column reads as well
// as counts. A failed query or an empty result gives -1, while an aggregate such as min over an
// empty table yields a NULL row, which reads as 0.
int planCount(const QString &sql)
{
    QSqlQuery q(QSqlDatabase::database(QStringLiteral("EPDB")));
    if (!q.exec(sql) || !q.next())
        return -1;
    return q.value(0).toInt();
}

// A failed QVERIFY2 returns only from this helper: the test is marked as failed but its next
// statement still runs.
void exec(const QString &sql)
{
    QSqlQuery q(QSqlDatabase::database(QStringLiteral("EPDB")));
    QVERIFY2(q.exec(sql), qPrintable(sql));
}

// The key is built from the same device and way as the plain fields, so the two agree: device 13,
// way 1, kind 1 gives key 130011.
EPChannelDBInfo source(int device, int way, int kind, int alarmType)
{
    EPChannelDBInfo c;
    c.ChannelId = makeChannelKey(device, way, kind);
    c.DeviceId = device;
    c.Num = way;
    c.AlarmType = alarmType;
    return c;
}

EPLinkChannelDBInfo linked(int device, int way, int link)
{
    EPLinkChannelDBInfo l;
    l.ChannelId = makeChannelKey(device, way, 1);
    l.DeviceId = device;
    l.Num = way;
    l.Link = link;
    return l;
}

// Stores a plan through the wizard's operations.
int savePlan(const QString &name, int level, const QList<EPChannelDBInfo> &sources,
             const QList<EPLinkChannelDBInfo> &links = {})
{
    // The clear comes first, so TV and slave links set before savePlan are lost. To store such
    // links, a test must go through the edit operations itself.
    EventPlanManage *m = EventPlanManage::instance();
    m->clearEditData();
    EventPlanDBInfo plan;
    // This copy already carries the number the plan will be stored under, which is why plan.ID can
    // be returned after the save. Filling in a fresh struct instead would lose that number.
    m->copyEditPlan(plan);
    setStoreText(plan.Name, name);
    // With no sources to take the type from, the plan gets alarm type 3, the type most tests look
    // up.
    plan.AlarmType = sources.isEmpty() ? 3 : sources.first().AlarmType;
    plan.Level = level;
    plan.Active = 1;
    // Arms the whole week by setting each schedule byte to the armed value.
    std::memset(plan.Time, EventPlanDBInfo::kArmed, sizeof plan.Time);
    m->setEditPlan(plan);
    m->setEditChannels(sources);
    m->setEditLinkChannels(links);
    return m->saveNewPlan() == 0 ? plan.ID : -1;
}

} // namespace

// Each test, and each data row, starts on a new work directory with no store instance alive. That
// is why the tests can expect fixed numbers such as 50000, and why release() followed by
// instance() acts as a program restart within a test.
class tst_EventPlanStore : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void numberingOnAnEmptyStore();
    void numberingPastTheLastCountedId();
    void planNamesInUse_data();
    void planNamesInUse();
    void loadingCutsLongNamesAndKeepsRows();
    void modifiedPlanReplacesItsRows();
    void editDataOperations();
    void removingADeviceAndItsChannels();
    void failedSaveAndDeleteChangeNothing();
    void alarmsFindThePlansAsTheyAreNow_data();
    void alarmsFindThePlansAsTheyAreNow();

private:
    // Held by pointer so that init and cleanup can replace it between tests while the test object
    // lives on.
    std::unique_ptr<TempWorkDir> m_dir;
};

void tst_EventPlanStore::init()
{
    m_dir = std::make_unique<TempWorkDir>();
}

void tst_EventPlanStore::cleanup()
{
    // The singletons go while the directory they worked in still exists. An instance left alive
    // would also carry its plans into the next test.
    EventPlanManage::release();
    MessageCenter::release();
    m_dir.reset();
}

void tst_EventPlanStore::numberingOnAnEmptyStore()
{
    EventPlanManage *m = EventPlanManage::instance();
    QList<EventPlanDBInfo> plans;
    // An empty store answers -1, not 0; with plans present the result is their count, as the 2 at
    // the end of this test shows.
    QCOMPARE(m->plans(plans), -1);
    QVERIFY(plans.isEmpty());
    QCOMPARE(m->editPlanId(), -1);

    m->setEditSlaveLink(makeChannelKey(12, 1, 1), {10000, 10001});
    m->setEditTvLink(makeChannelKey(12, 1, 1), {30}, {15});
    const int first = savePlan(QStringLiteral("Gate"), 0, {source(12, 1, 1, 3), source(12, 2, 1, 3)},
                               {linked(12, 1, 1), linked(13, 1, 3)});
    // Plans, source channels and linked channels each count from 50000 in their own table, so
    // equal IDs in different tables mean nothing. It is parentSN that ties a channel row to its
    // plan.
    QCOMPARE(first, 50000);
    QCOMPARE(planCount(QStringLiteral("select min(ID) from EPChannel")), 50000);
    QCOMPARE(planCount(QStringLiteral("select max(ID) from EPChannel")), 50001);
    QCOMPARE(planCount(QStringLiteral("select min(ID) from EPLinkChannel")), 50000);
    QCOMPARE(planCount(QStringLiteral("select count(*) from EPChannel where parentSN=50000")), 2);
    // The links were cleared by savePlan's clearEditData before it was called.
    QCOMPARE(planCount(QStringLiteral("select count(*) from EPLinkSlave")), 0);

    // No clear comes between these links and the save this time, so they are stored. They are set
    // before the plan has a number, yet their rows end up with 50001.
    m->setEditSlaveLink(makeChannelKey(12, 1, 1), {10000});
    m->setEditTvLink(makeChannelKey(12, 1, 1), {30}, {15});
    EventPlanDBInfo plan;
    m->copyEditPlan(plan);
    // The source is on device 14 while the links belong to a channel of device 12. The DeviceId of
    // 12 checked below can therefore only come from the link's key, 120011.
    m->setEditChannels({source(14, 1, 1, 2)});
    QCOMPARE(m->saveNewPlan(), 0);
    QCOMPARE(plan.ID, 50001);
    QCOMPARE(planCount(QStringLiteral("select ID from EPLinkSlave")), 50001);
    QCOMPARE(planCount(QStringLiteral("select ID from EPLinkTv")), 50001);
    QCOMPARE(planCount(QStringLiteral("select DeviceId from EPLinkTv")), 12);
    QCOMPARE(planCount(QStringLiteral("select PID from EPLinkTv")), 50001);
    // A successful save ends the edit and gives up its plan number.
    QCOMPARE(m->editPlanId(), -1);
    QCOMPARE(m->plans(plans), 2);
}

void tst_EventPlanStore::numberingPastTheLastCountedId()
{
    // The EPDB connection and its tables must exist before the raw inserts can run, hence this
    // call with its result unused.
    EventPlanManage::instance();
    exec(QStringLiteral("insert into EventPlan(ID, Name) values(100000, 'last')"));
    exec(QStringLiteral("insert into EventPlan(ID, Name) values(7, 'early')"));
    // Rows written straight to the file are not in the loaded caches; the next instance reads
    // them.
    EventPlanManage::release();

    QSet<int> seen;
    for (int i = 0; i < 20; ++i) {
        EventPlanManage *m = EventPlanManage::instance();
        const int id = m->ensureEditPlanId();
        // With 100000 taken, counting up is over and the number comes from below 50000, avoiding
        // those in use such as 7.
        QVERIFY2(id > 0 && id < 50000 && id != 7, qPrintable(QString::number(id)));
        seen.insert(id);
        // Drops the number just given out, so the next round has to pick again.
        m->clearEditData();
    }
    // Twenty picks that were all equal would mean a fixed choice instead of a varying one.
    QVERIFY(seen.size() > 1);
}

void tst_EventPlanStore::planNamesInUse_data()
{
    QTest::addColumn<QStringList>("names");     // plans 50000, 50001 ...
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("excluded");
    QTest::addColumn<bool>("used");
    QTest::newRow("only the excluded plan has it") << QStringList{"A", "B"} << "A" << 50000 << false;
    // Both plans are named A. Leaving out 50000 still finds 50001, so the name counts as used.
    QTest::newRow("another plan has it too") << QStringList{"A", "A"} << "A" << 50000 << true;
    // No stored plan has the ID 0, so it excludes none.
    QTest::newRow("excluding nothing") << QStringList{"A", "B"} << "A" << 0 << true;
    QTest::newRow("case differs") << QStringList{"A", "B"} << "a" << 0 << false;
    QTest::newRow("nobody has it") << QStringList{"A", "B"} << "C" << 0 << false;
}

void tst_EventPlanStore::planNamesInUse()
{
    QFETCH(QStringList, names);
    QFETCH(QString, name);
    QFETCH(int, excluded);
    QFETCH(bool, used);
    // Saving does not itself refuse a duplicate name: the row with two plans named A relies on
    // both being stored.
    for (const QString &n : names)
        QVERIFY(savePlan(n, 1, {}) > 0);
    QCOMPARE(EventPlanManage::instance()->isPlanNameUsed(name, excluded), used);
}

// Names longer than their field come back cut; short blobs leave the rest
// of their field zero; schedule bytes other than 0xAF do not arm.
void tst_EventPlanStore::loadingCutsLongNamesAndKeepsRows()
{
    EventPlanManage::instance();
    QSqlQuery q(QSqlDatabase::database(QStringLiteral("EPDB")));
    q.prepare(QStringLiteral("insert into EventPlan VALUES(?, ?, ?, ?, ?, ?, ?)"));
    // 7 days of 96 quarter hours make 672 bytes. Only the first is armed here; the last holds
    // 0x01, which is neither zero nor the armed value.
    QByteArray schedule(672, '\0');
    schedule[0] = char(0xAF);
    schedule[671] = char(0x01);
    // The values are bound by position, so their order must follow the table's columns.
    for (const QVariant &v : QVariantList{42, QString(300, QLatin1Char('x')), 3, 2, schedule, 1, QStringLiteral("d")})
        q.addBindValue(v);
    QVERIFY(q.exec());
    // Each blob holds a single four-byte integer, low byte first: 5 for the decoder and 10 for the
    // dwell time. The remaining array entries have to come back as zero.
    exec(QStringLiteral("insert into EPLinkTv VALUES(60000, 42, 120011, 12, x'05000000', x'0a000000')"));
    EventPlanManage::release();

    EventPlanManage *m = EventPlanManage::instance();
    EventPlanDBInfo plan;
    // The ID is the input of the lookup; findPlan fills in the rest of the struct.
    plan.ID = 42;
    QCOMPARE(m->findPlan(plan), 0);
    // Of the 300 characters 254 survive, leaving index 254 for the terminator.
    QCOMPARE(qstrnlen(plan.Name, sizeof plan.Name), 254u);
    QCOMPARE(plan.Name[254], '\0');
    QCOMPARE(storeText(plan.Description), QStringLiteral("d"));
    // The edit getters read the edit data, so the stored plan has to be brought into it first.
    m->beginModifyPlan(42);
    EPLinkTvDBInfo tv;
    QVERIFY(m->editTvLink(120011, tv));
    QCOMPARE(tv.TvId[0], 5);
    QCOMPARE(tv.TvId[1], 0);
    QCOMPARE(tv.Time[0], 10);
    // Monday 00:00-00:14 is index 0, Sunday 23:45-23:59 index 671.
    CoreClockGuard monday(1);
    QVERIFY(m->isScheduleActive(42, 0));
    QVERIFY(m->isScheduleActive(42, 14));
    // Minute 15 falls in quarter 1, whose byte is zero, while minutes 0 and 14 both fall in
    // quarter 0.
    QVERIFY(!m->isScheduleActive(42, 15));
    CoreClockGuard sunday(7);
    // Minute 1439 is quarter 95 of the day, and 6 * 96 + 95 = 671. That byte is 0x01, so a check
    // for merely non-zero would wrongly arm it.
    QVERIFY(!m->isScheduleActive(42, 23 * 60 + 59));

    EventPlanDBInfo queried;
    queried.ID = 42;
    QCOMPARE(m->queryPlan(queried), 0);
    QCOMPARE(queried.Level, 2);
    queried.ID = 0;
    QCOMPARE(m->queryPlan(queried), -1);
}

// A modified plan replaces its rows in one go: new ids for its channels, its
// links with the plan's id, and a restart reads the same plan back.
void tst_EventPlanStore::modifiedPlanReplacesItsRows()
{
    const int id = savePlan(QStringLiteral("Hall"), 2, {source(12, 1, 1, 3)}, {linked(12, 1, 1)});
    const int other = savePlan(QStringLiteral("Yard"), 1, {source(13, 1, 1, 3)}, {linked(13, 1, 3)});
    EventPlanManage *m = EventPlanManage::instance();

    m->beginModifyPlan(id);
    QCOMPARE(m->editMode(), 2);
    QList<EPChannelDBInfo> sources;
    m->editChannels(sources);
    QCOMPARE(sources.size(), 1);
    // The list now mixes a channel read back from the store with two new ones, and the save has to
    // number all three.
    sources << source(12, 2, 1, 3) << source(12, 3, 1, 3);
    m->setEditChannels(sources);
    // The setter replaces the whole list, so the link to device 12 is gone and one row remains
    // after the save.
    m->setEditLinkChannels({linked(14, 4, 3)});
    m->setEditTvLink(makeChannelKey(12, 2, 1), {30, 31}, {10, 20});
    m->setEditLevel(0);
    QCOMPARE(m->saveModifiedPlan(), 0);
    QCOMPARE(m->editMode(), 1);
    QCOMPARE(m->editPlanId(), -1);

    QCOMPARE(planCount(QStringLiteral("select count(*) from EPChannel where parentSN=%1").arg(id)), 3);
    QCOMPARE(planCount(QStringLiteral("select count(*) from EPLinkChannel where parentSN=%1").arg(id)), 1);
    QCOMPARE(planCount(QStringLiteral("select count(*) from EPChannel where parentSN=%1").arg(other)), 1);
    // Three channels of this plan and one of the other: four distinct IDs show that the new
    // numbers do not clash with the rows left alone.
    QCOMPARE(planCount(QStringLiteral("select count(distinct ID) from EPChannel")), 4);
    QCOMPARE(planCount(QStringLiteral("select DeviceId from EPLinkTv where PID=%1").arg(id)), 12);
    QCOMPARE(planCount(QStringLiteral("select Level from EventPlan where ID=%1").arg(id)), 0);

    // Dropping the instance makes the checks below depend on what reached the file, not on the
    // caches.
    EventPlanManage::release();
    m = EventPlanManage::instance();
    QCOMPARE(m->planLevel(3, 12, 3), 0);
    QCOMPARE(m->planLevel(3, 13, 1), 1);
    QList<EPLinkChannelDBInfo> links;
    QCOMPARE(m->planLinkChannels(id, links), 1);
    QCOMPARE(links.first().ChannelId, makeChannelKey(14, 4, 1));
    QVERIFY(m->isChannelInPlan(makeChannelKey(12, 3, 1), 3));
    // The alarm type is part of the match: the same channel is not in a plan under type 2.
    QVERIFY(!m->isChannelInPlan(makeChannelKey(12, 3, 1), 2));
}

void tst_EventPlanStore::editDataOperations()
{
    EventPlanManage *m = EventPlanManage::instance();
    // A plan that is not stored: mode 2, its id, the rest fresh.
    m->setEditLinkChannels({linked(1, 1, 1)});
    m->beginModifyPlan(777);
    QCOMPARE(m->editMode(), 2);
    QCOMPARE(m->editPlanId(), 777);
    QCOMPARE(m->editLevel(), -1);
    QCOMPARE(m->editAlarmType(), -1);
    QList<EPLinkChannelDBInfo> links;
    m->editLinkChannels(links);
    QVERIFY(links.isEmpty());

    unsigned char schedule[672];
    std::memset(schedule, 0xAF, sizeof schedule);
    m->setEditSchedule(schedule);
    m->setEditActive(true);
    QVERIFY(m->editActive());
    m->clearEditData();
    // The buffer still holds 0xAF from above, so 672 zeros prove that the getter overwrote all of
    // it.
    m->editSchedule(schedule);
    QCOMPARE(std::count(schedule, schedule + 672, 0), 672);
    QCOMPARE(m->editMode(), 2);     // clearing keeps the mode
    QVERIFY(!m->editActive());

    // At most 32 decoder/dwell pairs; a second call replaces the first.
    QList<int> decoders, seconds;
    // Decoders 101 to 140 are paired with 1 to 40 seconds. The last pair kept is index 31, decoder
    // 132 with 32 seconds.
    for (int i = 1; i <= 40; ++i) {
        decoders << 100 + i;
        seconds << i;
    }
    m->setEditTvLink(5, decoders, seconds);
    EPLinkTvDBInfo tv;
    QVERIFY(m->editTvLink(5, tv));
    QCOMPARE(tv.TvId[31], 132);
    QCOMPARE(tv.Time[31], 32);
    // The lists differ in length and only one decoder is named. Entry 1 must be zero, not the 102
    // left from the first call.
    m->setEditTvLink(5, {7}, {9, 9});
    QVERIFY(m->editTvLink(5, tv));
    QCOMPARE(tv.TvId[0], 7);
    QCOMPARE(tv.TvId[1], 0);
    // A link being edited has no number yet; it gets one when the plan is saved.
    QCOMPARE(tv.ID, -1);
    m->removeEditTvLink(5);
    QVERIFY(!m->editTvLink(5, tv));

    m->setEditSlaveLink(6, {10000, 10002});
    m->setEditSlaveLink(6, {10003});
    EPLinkSlaveDBInfo slave;
    QVERIFY(m->editSlaveLink(6, slave));
    QCOMPARE(slave.SlaveId[0], 10003);
    QCOMPARE(slave.SlaveId[1], 0);
    QList<EPLinkSlaveDBInfo> slaves;
    m->editSlaveLinks(slaves);
    QCOMPARE(slaves.size(), 1);
    m->removeEditSlaveLink(6);
    QVERIFY(!m->editSlaveLink(6, slave));
}

// Deleting device 12 with 4 video channels takes its sources and linked
// channels and the links of keys 120011 to 120041, nothing else; fewer
// channels take only those above the new counts.
void tst_EventPlanStore::removingADeviceAndItsChannels()
{
    EventPlanManage *m = EventPlanManage::instance();
    m->clearEditData();
    // 120051 lies above the four video channels, 120012 differs in its last digit, the kind, and
    // 130011 is another device's. These three have to survive the removal.
    for (int key : {120011, 120021, 120031, 120041, 120051, 120012, 130011})
        m->setEditTvLink(key, {30}, {10});
    m->setEditSlaveLink(120011, {10000});
    m->setEditSlaveLink(120012, {10000});
    EventPlanDBInfo plan;
    m->copyEditPlan(plan);
    // The device's second source has kind 2, so the single row left later shows that sources are
    // removed by device whatever their kind.
    m->setEditChannels({source(12, 1, 1, 3), source(13, 1, 1, 3), source(12, 3, 2, 5)});
    m->setEditLinkChannels({linked(12, 1, 1), linked(13, 2, 1)});
    QCOMPARE(m->saveNewPlan(), 0);

    m->removeDevice(12, 4);
    QCOMPARE(planCount(QStringLiteral("select count(*) from EPLinkTv")), 3);
    QCOMPARE(planCount(QStringLiteral("select count(*) from EPLinkTv where ChannelId in (120051, 120012, 130011)")), 3);
    QCOMPARE(planCount(QStringLiteral("select count(*) from EPLinkSlave")), 1);
    QCOMPARE(planCount(QStringLiteral("select count(*) from EPChannel")), 1);
    QCOMPARE(planCount(QStringLiteral("select count(*) from EPLinkChannel")), 1);
    // The plan itself stays, even though it lost sources and links.
    QCOMPARE(planCount(QStringLiteral("select count(*) from EventPlan")), 1);

    // The counts above read the file; reloading the plan for editing checks that the store itself
    // hands out the same three links.
    m->beginModifyPlan(plan.ID);
    QList<EPLinkTvDBInfo> tvs;
    m->editTvLinks(tvs);
    QCOMPARE(tvs.size(), 3);
    m->clearEditData();

    // Device 13 keeps one video channel: its channel 2 goes, channel 1 stays.
    m->removeChannelsBeyond(13, 1, 0);
    QVERIFY(m->isChannelInPlan(130011, 3));
    QList<EPLinkChannelDBInfo> links;
    QCOMPARE(m->planLinkChannels(plan.ID, links), -1);  // no linked channel of any plan left
    QCOMPARE(planCount(QStringLiteral("select count(*) from EPLinkChannel")), 0);
    QCOMPARE(planCount(QStringLiteral("select count(*) from EPLinkTv where ChannelId=130011")), 1);
    // With a count of 0 even channel 1 is above the limit, so the last source and its TV link go
    // too.
    m->removeChannelsBeyond(13, 0, 0);
    QVERIFY(!m->isChannelInPlan(130011, 3));
    QCOMPARE(planCount(QStringLiteral("select count(*) from EPLinkTv where ChannelId=130011")), 0);
}

enum class SourceChange { PlanAdded, PlanModified, PlanDeleted, DeviceRemoved, ChannelsCut };
// QTest::addColumn and QFETCH need the enum as a registered metatype. The macro has to stand at
// global scope, ahead of the first use.
Q_DECLARE_METATYPE(SourceChange)

void tst_EventPlanStore::alarmsFindThePlansAsTheyAreNow_data()
{
    QTest::addColumn<SourceChange>("change");
    QTest::addColumn<int>("device");
    QTest::addColumn<int>("way");
    QTest::addColumn<int>("level");  // -1: no plan
    QTest::newRow("plan added") << SourceChange::PlanAdded << 14 << 1 << 3;
    // This change is checked from both sides: channel 2 must now find the plan, and in the next
    // row channel 1 must no longer find it.
    QTest::newRow("plan given another channel") << SourceChange::PlanModified << 12 << 2 << 2;
    QTest::newRow("plan left its channel") << SourceChange::PlanModified << 12 << 1 << -1;
    QTest::newRow("plan deleted") << SourceChange::PlanDeleted << 12 << 1 << -1;
    QTest::newRow("device removed") << SourceChange::DeviceRemoved << 12 << 1 << -1;
    QTest::newRow("device's channels cut") << SourceChange::ChannelsCut << 12 << 1 << -1;
}

// Alarms find their plan through what the plans name as they are now: the
// sources read before a change never answer after it.
void tst_EventPlanStore::alarmsFindThePlansAsTheyAreNow()
{
    QFETCH(SourceChange, change);
    QFETCH(int, device);
    QFETCH(int, way);
    QFETCH(int, level);
    const int hall = savePlan(QStringLiteral("Hall"), 2, {source(12, 1, 1, 3)});
    QVERIFY(savePlan(QStringLiteral("Yard"), 1, {source(13, 1, 1, 3)}) > 0);
    EventPlanManage *m = EventPlanManage::instance();
    // These lookups must run before the change: they make the store read its sources, so an
    // outdated copy would show up in the checks after the switch.
    QCOMPARE(m->planLevel(3, 12, 1), 2);
    QCOMPARE(m->planIdForSource(12, 1, 3), hall);
    // The answer before the change differs from the row's expected level in each case, so a change
    // without effect cannot pass.
    QCOMPARE(m->planLevel(3, device, way), device == 12 && way == 1 ? 2 : -1);

    switch (change) {
    case SourceChange::PlanAdded:
        QVERIFY(savePlan(QStringLiteral("Gate"), 3, {source(14, 1, 1, 3)}) > 0);
        break;
    case SourceChange::PlanModified:
        m->beginModifyPlan(hall);
        m->setEditChannels({source(12, 2, 1, 3)});
        QCOMPARE(m->saveModifiedPlan(), 0);
        break;
    case SourceChange::PlanDeleted:
        QCOMPARE(m->deletePlan(hall), 0);
        break;
    case SourceChange::DeviceRemoved:
        m->removeDevice(12, 4);
        break;
    case SourceChange::ChannelsCut:
        m->removeChannelsBeyond(12, 0, 0);
        break;
    }
    QCOMPARE(m->planLevel(3, device, way), level);
    // planIdForSource takes device, way, type, whereas planLevel takes type, device, way. Both
    // must agree on whether a plan exists.
    QCOMPARE(m->planIdForSource(device, way, 3) != -1, level != -1);
    // The other plan must still be found whichever change was made.
    QCOMPARE(m->planLevel(3, 13, 1), 1);
}

// The file refuses every write: a save or delete stores nothing, the plans
// and the edit data stay as they were, and the operator sees the error.
void tst_EventPlanStore::failedSaveAndDeleteChangeNothing()
{
    const int id = savePlan(QStringLiteral("Kept"), 1, {source(12, 1, 1, 3)}, {linked(12, 1, 1)});
    EventPlanManage *m = EventPlanManage::instance();
    exec(QStringLiteral("PRAGMA query_only = ON"));

    // Has to exist before the first refused write so that it catches the message. Each of the
    // three refused operations adds one text.
    MessageBoxRecorder box;
    m->clearEditData();
    EventPlanDBInfo plan;
    m->copyEditPlan(plan);
    setStoreText(plan.Name, QStringLiteral("Refused"));
    m->setEditPlan(plan);
    m->setEditChannels({source(12, 2, 1, 3)});
    QCOMPARE(m->saveNewPlan(), -1);
    QCOMPARE(box.texts.size(), 1);
    QVERIFY2(box.texts.first().contains(QStringLiteral("readonly")), qPrintable(box.texts.first()));
    QList<EventPlanDBInfo> plans;
    QCOMPARE(m->plans(plans), 1);
    QVERIFY(!m->isChannelInPlan(makeChannelKey(12, 2, 1), 3));
    // The refused plan keeps its number and its sources in the edit data, so the save could be
    // tried again.
    QCOMPARE(m->editPlanId(), plan.ID);
    QList<EPChannelDBInfo> sources;
    m->editChannels(sources);
    QCOMPARE(sources.size(), 1);

    m->beginModifyPlan(id);
    // Had the save gone through, the plan would have lost its only source; finding the channel
    // afterwards shows that the caches were not changed ahead of the file.
    m->setEditChannels({});
    QCOMPARE(m->saveModifiedPlan(), -1);
    QVERIFY(m->isChannelInPlan(makeChannelKey(12, 1, 1), 3));
    // A successful save would have returned the mode to 1.
    QCOMPARE(m->editMode(), 2);

    QCOMPARE(m->deletePlan(id), -1);
    QCOMPARE(box.texts.size(), 3);
    QCOMPARE(m->plans(plans), 1);
    QList<EPLinkChannelDBInfo> links;
    QCOMPARE(m->planLinkChannels(id, links), 1);

    // Writing is allowed again for the final delete. The counts before it show that no refused
    // operation left a partial change in the file.
    exec(QStringLiteral("PRAGMA query_only = OFF"));
    QCOMPARE(planCount(QStringLiteral("select count(*) from EventPlan")), 1);
    QCOMPARE(planCount(QStringLiteral("select count(*) from EPChannel")), 1);
    QCOMPARE(m->deletePlan(id), 0);
    // With the last plan deleted, the result is -1 again, as for a store that never had one.
    QCOMPARE(m->plans(plans), -1);
    QCOMPARE(planCount(QStringLiteral("select count(*) from EPChannel")), 0);
    QCOMPARE(planCount(QStringLiteral("select count(*) from EPLinkChannel")), 0);
}

TAVREX_TEST_MAIN(tst_EventPlanStore)
#include "tst_eventplanstore.moc"
