// The subsystems the core reaches through its interfaces register themselves
// when the start-up creates them, and let go when they are released: the
// core then finds them, or finds nothing and does nothing.

#include "../support/TempWorkDir.h"

#include "AlarmSubscribeManage.h"
#include "CGateGuardManager.h"
#include "ChannelKey.h"
#include "DeviceDBInfo.h"
#include "EventPlanManage.h"
#include "GateTerminals.h"
#include "IAlarmSubscription.h"
#include "IDeviceReferenceOwner.h"
#include "SlaveManage.h"
#include "TvWallManage.h"
#include "TestMain.h"

#include <QSignalSpy>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QtTest>

#include <atomic>
#include <thread>

// Checks how the core's interface lookups follow the lifetime of the singletons behind them. Each
// test starts by asking an interface with no subsystem created and expects a null owner, false or
// -1. It then calls instance(), sees the same interface answer through that object, and after
// release() expects the empty answer again. The sub-station manager is the exception, as it is
// still registered when its test ends. The singletons are process-wide, so a test that left one
// alive would spoil the opening checks of a later one that expects none.
class tst_CoreOwners : public QObject
{
    Q_OBJECT
private slots:
    void referenceOwnersRegisterInTheirRoles();
    void alarmSubscriptionsRegisterAndLetGo();
    void gateTerminalsRegisterAndRelayOffline();
};

void tst_CoreOwners::referenceOwnersRegisterInTheirRoles()
{
    // Must run before the instance() calls below, since creating the managers is what fills these
    // roles.
    QVERIFY(!IDeviceReferenceOwner::owner(IDeviceReferenceOwner::EventPlans));
    QVERIFY(!IDeviceReferenceOwner::owner(IDeviceReferenceOwner::TvWalls));

    TempWorkDir dir;
    {
        // A wall whose master decoder is device 3.
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("seed"));
        // The name is relative, so the file lands in the current directory. It is filled before
        // TvWallManage is created further down.
        db.setDatabaseName(QStringLiteral("db_tvwall.db"));
        QVERIFY(db.open());
        QSqlQuery q(db);
        QVERIFY(q.exec(QStringLiteral("create table tvwall(id INTEGER PRIMARY KEY NOT NULL,name VARCHAR(255),"
                                      "tvsize INTEGER,row INTEGER,col INTEGER,active INTEGER,note VARCHAR(255),"
                                      "master INTEGER)")));
        QVERIFY(q.exec(QStringLiteral("insert into tvwall values(1,'wall',4,2,2,1,'',3)")));
        db.close();
    }
    // Qt wants no QSqlDatabase or QSqlQuery still using a connection when it is removed, hence the
    // inner block that ends first. Removing it also frees the name "seed" for the next file.
    QSqlDatabase::removeDatabase(QStringLiteral("seed"));
    {
        // A sub-station given channels 1 and 2 of device 3 and channels 1, 2 and 3 of device 4.
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("seed"));
        db.setDatabaseName(QStringLiteral("db_substation.db"));
        QVERIFY(db.open());
        QSqlQuery q(db);
        QVERIFY(q.exec(QStringLiteral("create table SlaveLinkChannel(ID INT PRIMARY KEY NOT NULL,PID INT,"
                                      "ChannelId INT)")));
        // Rows get the ids 10001 to 10005, while the second column stays 10001, so all five links
        // share one parent.
        int id = 10001;
        for (int key : {makeChannelKey(3, 1, 1), makeChannelKey(3, 2, 1), makeChannelKey(4, 1, 1),
                        makeChannelKey(4, 2, 1), makeChannelKey(4, 3, 1)})
            QVERIFY(q.exec(QStringLiteral("insert into SlaveLinkChannel values(%1,10001,%2)").arg(id++).arg(key)));
        db.close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("seed"));

    EventPlanManage *plans = EventPlanManage::instance();
    TvWallManage *walls = TvWallManage::instance();
    // A plan with sources on channel 1 of device 3 and channels 2 and 3 of device 4.
    QList<EPChannelDBInfo> sources;
    for (int key : {makeChannelKey(3, 1, 1), makeChannelKey(4, 2, 1), makeChannelKey(4, 3, 1)}) {
        EPChannelDBInfo c;
        c.ChannelId = key;
        // A key holds the device above its last four digits and the channel above the last one:
        // 30011 gives 30011 / 10000 = 3 and 0011 / 10 = 1.
        c.DeviceId = key / 10000;
        c.Num = key % 10000 / 10;
        c.AlarmType = 3;
        sources << c;
    }
    // The same type 3 is passed to isChannelInPlan() below; the two have to match for the lookups
    // to mean anything.
    plans->setEditAlarmType(3);
    plans->setEditChannels(sources);
    QCOMPARE(plans->saveNewPlan(), 0);
    SlaveManage *slaves = SlaveManage::instance();
    QCOMPARE(IDeviceReferenceOwner::owner(IDeviceReferenceOwner::EventPlans), plans);
    QCOMPARE(IDeviceReferenceOwner::owner(IDeviceReferenceOwner::TvWalls), walls);
    QCOMPARE(IDeviceReferenceOwner::owner(IDeviceReferenceOwner::SubStations), slaves);

    // What the device tables ask of each role reaches the owner's own operation.
    for (auto role : {IDeviceReferenceOwner::EventPlans, IDeviceReferenceOwner::TvWalls,
                      IDeviceReferenceOwner::SubStations}) {
        // Device 3 is dropped entirely, which takes its plan source, its two links and the wall it
        // is master of.
        IDeviceReferenceOwner::owner(role)->removeDeviceReferences(3, 8);
        // Device 4 is cut down to its first two channels, so channel 3 goes while 1 and 2 stay.
        IDeviceReferenceOwner::owner(role)->trimDeviceReferences(4, 2, 1);
    }
    QVERIFY(!plans->isChannelInPlan(makeChannelKey(3, 1, 1), 3));
    QVERIFY(plans->isChannelInPlan(makeChannelKey(4, 2, 1), 3));
    QVERIFY(!plans->isChannelInPlan(makeChannelKey(4, 3, 1), 3));
    TvWallDBInfo wall;
    QVERIFY(!walls->getTvWallById(1, &wall));
    QList<SlaveLinkChannelDBInfo> links;
    slaves->getLinkList(links);
    QList<int> keys;
    for (const SlaveLinkChannelDBInfo &link : qAsConst(links))
        keys << link.ChannelId;
    // Five links minus two of device 3 and one of device 4 leave these two; the comparison also
    // fixes their order.
    QCOMPARE(keys, (QList<int>{makeChannelKey(4, 1, 1), makeChannelKey(4, 2, 1)}));

    EventPlanManage::release();
    TvWallManage::release();
    QVERIFY(!IDeviceReferenceOwner::owner(IDeviceReferenceOwner::EventPlans));
    QVERIFY(!IDeviceReferenceOwner::owner(IDeviceReferenceOwner::TvWalls));
    // The sub-station manager lives until the program ends.
    QCOMPARE(IDeviceReferenceOwner::owner(IDeviceReferenceOwner::SubStations), slaves);
}

// The callback threads keep asking while the service goes: each answer comes
// from the live service or is "not subscribed", never from a released one.
void tst_CoreOwners::alarmSubscriptionsRegisterAndLetGo()
{
    QVERIFY(!IAlarmSubscription::isSubscribedNow(1, 1, 22, QStringLiteral("2024-01-01 10:00:00")));
    AlarmSubscribeManage *subscriptions = AlarmSubscribeManage::instance();
    QCOMPARE(IAlarmSubscription::registered(), subscriptions);
    QVERIFY(IAlarmSubscription::isSubscribedNow(1, 1, 22, QStringLiteral("2024-01-01 10:00:00")));

    // Both are shared with the callback thread, so they are atomic.
    std::atomic<bool> stop{false};
    std::atomic<int> asked{0};
    std::thread callback([&]() {
        while (!stop) {
            IAlarmSubscription::isSubscribedNow(1, 1, 22, QStringLiteral("2024-01-01 10:00:00"));
            ++asked;
        }
    });
    // Waiting for more than 100 answers ensures the thread is already asking when release() runs.
    QTRY_VERIFY(asked > 100);
    AlarmSubscribeManage::release();
    // Counted after the release, so passing the next wait takes calls begun with the service gone.
    const int before = asked;
    QTRY_VERIFY(asked > before + 100);
    stop = true;
    // The thread uses the local flags by reference and must end before they go out of scope.
    callback.join();

    QVERIFY(!IAlarmSubscription::registered());
    QVERIFY(!IAlarmSubscription::isSubscribedNow(1, 1, 22, QStringLiteral("2024-01-01 10:00:00")));
}

// Follows one terminal through the relay: login refused without a manager, accepted once the
// manager is initialised, and refused again after its release.
void tst_CoreOwners::gateTerminalsRegisterAndRelayOffline()
{
    DeviceDBInfo gate;
    gate.deviceId = 60;
    gate.ip = QStringLiteral("127.0.0.150");
    gate.port = 8090;
    gate.user = QStringLiteral("admin");
    gate.passwd = QStringLiteral("admin123");
    gate.devclass = 4;
    QCOMPARE(GateTerminals::Login(gate), -1);

    CGateGuardManager *manager = CGateGuardManager::instance();
    // Terminals answer once the face-terminal SDK listens.
    QVERIFY(manager->Init(QStringLiteral("127.0.0.1"), 6000));
    QCOMPARE(GateTerminals::Login(gate), 0);
    QCOMPARE(GateTerminals::GetDevKeybyID(60), manager->GetDevKeybyID(60));
    // Two empty keys would also compare equal, so the check above needs this one.
    QVERIFY(!GateTerminals::GetDevKeybyID(60).isEmpty());

    // The spy listens on GateTerminals while the manager emits. No event loop runs in between, so
    // the count of 1 shows the signal is passed on at once and not twice.
    QSignalSpy offline(GateTerminals::instance(), &GateTerminals::signalDeviceOffline);
    emit manager->signalDeviceOffline(60);
    QCOMPARE(offline.size(), 1);
    QCOMPARE(offline.first().at(0).toInt(), 60);

    CGateGuardManager::release();
    QCOMPARE(GateTerminals::Login(gate), -1);
    QVERIFY(GateTerminals::GetDevKeybyID(60).isEmpty());
}

// The class is declared in a .cpp file, so the moc output has to be included after it.
TAVREX_TEST_GUILESS_MAIN(tst_CoreOwners)
#include "tst_coreowners.moc"
