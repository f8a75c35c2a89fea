#include "CCommon.h"
#include "CDevManager.h"
#include "CGateGuardManager.h"
#include "DeviceDBInfo.h"
#include "FerolaTestControl.h"
#include "GlobalDataCenter.h"
#include "TempWorkDir.h"

#include <QSignalSpy>
#include <QThread>
#include <QtTest>

#include <memory>

namespace {

DeviceDBInfo terminal(int id, const QString &ip = QStringLiteral("127.0.0.150"), int port = 8090,
                      const QString &password = QStringLiteral("admin123"))
{
    DeviceDBInfo d;
    d.deviceId = id;
    d.name = QStringLiteral("Gate %1").arg(id);
    d.ip = ip;
    d.port = port;
    d.passwd = password;
    d.devclass = 4;
    return d;
}

QStringList calls(const QString &prefix)
{
    return FerolaTest::callLog().filter(prefix);
}

} // namespace

class tst_GateGuardManager : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void listens_data();
    void listens();
    void sameAddressAgainCallsNothing();
    void anotherAddressDropsEveryTerminal();
    void startsOnTheSavedAddress();
    void login_data();
    void login();
    void sharedLoginEndsWithItsLastHolder();
    void droppedConnectionIsReportedOnTheGuiThread();

private:
    CGateGuardManager *manager() { return CGateGuardManager::instance(); }
    std::unique_ptr<TempWorkDir> m_dir;
};

void tst_GateGuardManager::init()
{
    m_dir = std::make_unique<TempWorkDir>();
    FerolaTest::reset();
}

void tst_GateGuardManager::cleanup()
{
    CGateGuardManager::release();
    GlobalDataCenter::release();
    FerolaTest::reset();
    m_dir.reset();
}

// The listener tries the port and the nine after it; the requested port is
// saved whichever one was bound.
void tst_GateGuardManager::listens_data()
{
    QTest::addColumn<QString>("address");
    QTest::addColumn<QList<int>>("busy");
    QTest::addColumn<int>("bound");   // 0: no listener
    QTest::newRow("first port") << "127.0.0.1" << QList<int>{} << 6000;
    QTest::newRow("two ports taken") << "127.0.0.1" << QList<int>{6000, 6001} << 6002;
    QTest::newRow("nine taken") << "127.0.0.1" << QList<int>{6000, 6001, 6002, 6003, 6004, 6005, 6006, 6007, 6008}
                                << 6009;
    QTest::newRow("ten taken") << "127.0.0.1"
                               << QList<int>{6000, 6001, 6002, 6003, 6004, 6005, 6006, 6007, 6008, 6009} << 0;
    QTest::newRow("an address this computer lacks") << "203.0.113.7" << QList<int>{} << 0;
}

void tst_GateGuardManager::listens()
{
    QFETCH(QString, address);
    QFETCH(QList<int>, busy);
    QFETCH(int, bound);
    FerolaTest::setFailingPorts(busy);
    QCOMPARE(manager()->Init(address, 6000), bound != 0);
    QCOMPARE(manager()->isInitialised(), bound != 0);
    QCOMPARE(FerolaTest::isListening(), bound != 0);
    QCOMPARE(calls(QStringLiteral("KPX_Init")).size(), bound ? bound - 6000 + 1 : 10);
    QString ip;
    int port = 0;
    GlobalDataCenter::instance()->getGateListenAddress(ip, port);
    if (bound) {
        QCOMPARE(FerolaTest::listenPort(), bound);
        QCOMPARE(ip, address);
        QCOMPARE(port, 6000);
    } else {
        QVERIFY(ip.isEmpty());
    }
}

void tst_GateGuardManager::sameAddressAgainCallsNothing()
{
    QVERIFY(manager()->Init(QStringLiteral("127.0.0.1"), 6000));
    FerolaTest::clearCallLog();
    QVERIFY(manager()->Init(QStringLiteral("127.0.0.1"), 6000));
    QVERIFY(FerolaTest::callLog().isEmpty());
}

// Another address: every terminal is logged out and reported offline once,
// in id order, before the listener moves.
void tst_GateGuardManager::anotherAddressDropsEveryTerminal()
{
    QVERIFY(manager()->Init(QStringLiteral("127.0.0.1"), 6000));
    QCOMPARE(manager()->Login(terminal(7)), 0);
    QCOMPARE(manager()->Login(terminal(3, QStringLiteral("127.0.0.151"))), 0);
    QCOMPARE(FerolaTest::openHandles().size(), 2);
    QList<int> offline;
    connect(manager(), &CGateGuardManager::signalDeviceOffline, this, [&](int id) {
        offline << id;
        // A receiver may log the device out while it is told.
        manager()->Logout(id);
    });
    FerolaTest::clearCallLog();
    QVERIFY(manager()->Init(QStringLiteral("127.0.0.2"), 6000));
    QCOMPARE(offline, (QList<int>{3, 7}));
    QCOMPARE(calls(QStringLiteral("KPX_Logout")).size(), 2);
    QCOMPARE(calls(QStringLiteral("KPX_UnInit")).size(), 1);
    QVERIFY(FerolaTest::openHandles().isEmpty());
    QCOMPARE(manager()->GetDevKeybyID(7), QString());
    QCOMPARE(FerolaTest::listenAddress(), QStringLiteral("127.0.0.2"));
}

void tst_GateGuardManager::startsOnTheSavedAddress()
{
    GlobalDataCenter::instance()->setGateListenAddress(QStringLiteral("127.0.0.1"), 6100);
    QVERIFY(manager()->isInitialised());
    QCOMPARE(FerolaTest::listenPort(), 6100);
}

void tst_GateGuardManager::login_data()
{
    QTest::addColumn<bool>("listening");
    QTest::addColumn<DeviceDBInfo>("device");
    QTest::addColumn<int>("result");
    QTest::addColumn<QString>("key");
    QTest::newRow("logged in") << true << terminal(1) << 0 << "SIM-GATE-0001";
    QTest::newRow("second terminal") << true << terminal(1, QStringLiteral("127.0.0.151")) << 0 << "SIM-GATE-0002";
    QTest::newRow("wrong password") << true << terminal(1, QStringLiteral("127.0.0.150"), 8090, QStringLiteral("x"))
                                    << -1 << "";
    QTest::newRow("nothing at that port") << true << terminal(1, QStringLiteral("127.0.0.150"), 8091) << -1 << "";
    QTest::newRow("not listening") << false << terminal(1) << -1 << "";
}

void tst_GateGuardManager::login()
{
    QFETCH(bool, listening);
    QFETCH(DeviceDBInfo, device);
    QFETCH(int, result);
    QFETCH(QString, key);
    if (listening)
        QVERIFY(manager()->Init(QStringLiteral("127.0.0.1"), 6000));
    QCOMPARE(manager()->Login(device), result);
    QCOMPARE(manager()->GetDevKeybyID(1), key);
    QCOMPARE(FerolaTest::openHandles().size(), result == 0 ? 1 : 0);
    if (result == 0) {
        const GateDevInfo info = manager()->GetDevbyID(1);
        QCOMPARE(info.deviceId, 1);
        QCOMPARE(manager()->GetDevbyHandle(info.handle).deviceId, 1);
        // The terminal's clock was set.
        QVERIFY(FerolaTest::syncedTimeMs(info.handle) > 0);
    }
}

// Two records of one terminal share its login; it ends with the last of them,
// so the add dialogs' connection test never cuts a stored device's login.
void tst_GateGuardManager::sharedLoginEndsWithItsLastHolder()
{
    QVERIFY(manager()->Init(QStringLiteral("127.0.0.1"), 6000));
    QCOMPARE(manager()->Login(terminal(1)), 0);
    FerolaTest::clearCallLog();
    QCOMPARE(manager()->Login(terminal(2)), 0);
    QCOMPARE(manager()->Login(terminal(9999)), 0);
    QVERIFY(calls(QStringLiteral("KPX_Login")).isEmpty());
    QCOMPARE(manager()->GetDevbyID(2).handle, manager()->GetDevbyID(1).handle);
    QCOMPARE(manager()->GetDevbyID(2).deviceId, 1);
    QCOMPARE(manager()->GetDevKeybyID(9999), QStringLiteral("SIM-GATE-0001"));

    QVERIFY(manager()->Logout(9999));
    QVERIFY(manager()->Logout(1));
    QCOMPARE(FerolaTest::openHandles().size(), 1);
    QCOMPARE(manager()->GetDevKeybyID(2), QStringLiteral("SIM-GATE-0001"));
    QVERIFY(manager()->Logout(2));
    QVERIFY(FerolaTest::openHandles().isEmpty());
    QVERIFY(manager()->Logout(42));

    // A test login of its own is ended with the test.
    QCOMPARE(manager()->Login(terminal(9999, QStringLiteral("127.0.0.151"))), 0);
    QVERIFY(manager()->Logout(9999));
    QVERIFY(FerolaTest::openHandles().isEmpty());
}

// The SDK reports a dropped terminal on its own thread; the device manager
// hears it on the GUI thread and takes the device offline.
void tst_GateGuardManager::droppedConnectionIsReportedOnTheGuiThread()
{
    QVERIFY(manager()->Init(QStringLiteral("127.0.0.1"), 6000));
    QVERIFY(manager()->Login(terminal(5)) == 0);
    QThread *emitter = nullptr;
    QSignalSpy offline(manager(), &CGateGuardManager::signalDeviceOffline);
    connect(manager(), &CGateGuardManager::signalDeviceOffline, this,
            [&](int) { emitter = QThread::currentThread(); }, Qt::DirectConnection);
    QVERIFY(FerolaTest::disconnectTerminal(QStringLiteral("127.0.0.150"), 8090));
    QVERIFY(FerolaTest::waitForCallbacks(5000));
    QCOMPARE(offline.count(), 1);
    QCOMPARE(offline.first().first().toInt(), 5);
    QVERIFY(emitter && emitter != QThread::currentThread());
    // The entry stays until the device manager logs the device out.
    QCOMPARE(manager()->GetDevbyID(5).deviceId, 5);
    QVERIFY(manager()->Login(terminal(6, QStringLiteral("127.0.0.150"))) == 0);
}

QTEST_MAIN(tst_GateGuardManager)
#include "tst_gateguardmanager.moc"
