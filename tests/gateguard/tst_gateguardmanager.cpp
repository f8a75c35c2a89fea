/*
 * Drives the gate-guard service against simulated face terminals, checking its listener, shared
 * logins, person and face calls, pass events and the files it writes. A usual test listens with
 * Init, logs a terminal in, starts its events and then fires one. The event reaches the service on
 * an SDK thread, is handed to the GUI thread and ends as a copy in GateAlarmCatcher. Results are
 * read from return values, signals, the simulator's call log and the files in a temporary work
 * directory. The service, the settings and the simulator are shared by the whole process, so they
 * are reset around every test and every data row.
 */
#include "CCommon.h"
#include "CDevManager.h"
#include "CGateGuardManager.h"
#include "DeviceDBInfo.h"
#include "FerolaTestControl.h"
#include "FileOpenWatch.h"
#include "GateAlarmCatcher.h"
#include "GlobalDataCenter.h"
#include "TempWorkDir.h"
#include "TestMain.h"

#include <QDirIterator>
#include <QImage>
#include <QSettings>
#include <QSignalSpy>
#include <QThread>
#include <QtTest>

#include <cstring>
#include <functional>
#include <memory>

namespace {

// The defaults are an address, port and password the simulator accepts, so a test names just the
// part it wants to be wrong. The user is left unset, which matters for login sharing: a second
// record matches this one only while its user is empty too.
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

// Filtering matches the text anywhere in a log line, not just at its start. A full function name
// still picks its own calls: "KPX_Init" does not occur in "KPX_UnInit", nor "KPX_Login" in
// "KPX_Logout".
QStringList calls(const QString &prefix)
{
    return FerolaTest::callLog().filter(prefix);
}

// The time is fixed so that results can be predicted: 1700000000123 ms gives a record time of
// 1700000000 s and a picture name ending in _1700000000123.jpg. Two events with the same person id
// therefore share one picture file unless the caller changes timeMs. With bytes false the event
// carries no picture data and the service has to download it.
FerolaTest::PassEvent makeEvent(const QString &personId, const QString &type, bool bytes = true)
{
    FerolaTest::PassEvent e;
    e.personId = personId;
    e.type = type;
    e.bytesInEvent = bytes;
    e.timeMs = 1700000000123;
    return e;
}

// A file that cannot be opened reads as empty, so a comparison with real picture bytes fails as an
// ordinary test failure.
QByteArray fileBytes(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Files below folder, symbolic links included, not descending into skip.
QStringList filesBelow(const QString &folder, const QString &skip = QString())
{
    QStringList out;
    // System is needed to list links whose target does not exist, and Hidden to list dot files.
    // Without FollowSymlinks the walk does not enter linked folders, so a file seen here really
    // lies below the folder.
    QDirIterator it(folder, QDir::Files | QDir::System | QDir::Hidden | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        // The slash keeps a sibling whose name merely begins like skip: with skip "/t/store",
        // "/t/store2/x" is still listed while "/t/store/x" is left out.
        if (skip.isEmpty() || !path.startsWith(skip + QLatin1Char('/')))
            out << path;
    }
    return out;
}

using ManagerOp = std::function<bool(CGateGuardManager *)>;

} // namespace

// Lets a std::function travel through a QTest data column and QFETCH. The macro specialises a Qt
// template, so it has to stand outside the anonymous namespace.
Q_DECLARE_METATYPE(ManagerOp)

class tst_GateGuardManager : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    // Qt Test runs these slots in the order they are declared. A slot ending in _data is not a
    // test itself: it fills the table for the slot it is named after, which then runs once per row
    // with init() and cleanup() around each run.
    void listens_data();
    void listens();
    void sameAddressAgainCallsNothing();
    void anotherAddressDropsEveryTerminal();
    void startsOnTheSavedAddress();
    void login_data();
    void login();
    void sharedLoginEndsWithItsLastHolder();
    void loginIsSharedOnlyForTheSameAccount_data();
    void loginIsSharedOnlyForTheSameAccount();
    void droppedSharedLoginTakesEveryHolderOffline();
    void droppedConnectionIsReportedOnTheGuiThread();
    void failedMoveLeavesTheOldAddressFree();
    void nothingIsAskedOfATerminalNotLoggedIn_data();
    void nothingIsAskedOfATerminalNotLoggedIn();
    void personsOnATerminal();
    void faceUpload_data();
    void faceUpload();
    void passEvent_data();
    void passEvent();
    void eventPictureIsWrittenOnce();
    void keptPicturesAreTakenUnread();
    void sharedLoginReportsTheFirstOwner();
    void recordQuery_data();
    void recordQuery();
    void picturesStayUnderTheRoot_data();
    void picturesStayUnderTheRoot();
    void linkedFoldersAreNotFollowed_data();
    void linkedFoldersAreNotFollowed();
    void releaseWhileEventsArrive();
    void eventWithoutReceiverIsDropped();
    void longPicturePathsAreNotCut();

private:
    // Asks for the instance anew each time instead of keeping a pointer, because release() ends
    // the service after every test and also in the middle of releaseWhileEventsArrive.
    CGateGuardManager *manager() { return CGateGuardManager::instance(); }
    // Listens, logs terminal id in at ip and lets it report events.
    void loginListening(int id, const QString &ip = QStringLiteral("127.0.0.150"));
    std::unique_ptr<TempWorkDir> m_dir;
};

void tst_GateGuardManager::loginListening(int id, const QString &ip)
{
    QVERIFY(manager()->Init(QStringLiteral("127.0.0.1"), 6000));
    // Login needs the listener, so Init comes first. Its result is checked here because
    // StartListen also returns true for a device without a login and so cannot show that the login
    // worked. A failed check leaves just this helper; the calling test carries on with the failure
    // recorded.
    QCOMPARE(manager()->Login(terminal(id, ip)), 0);
    QVERIFY(manager()->StartListen(id));
}

void tst_GateGuardManager::init()
{
    // A new directory means no saved listen address, no picture root setting and no pictures from
    // an earlier test, so a service created in this test starts without a listener unless the test
    // saves an address first.
    m_dir = std::make_unique<TempWorkDir>();
    FerolaTest::reset();
}

void tst_GateGuardManager::cleanup()
{
    // The service goes first, while the simulator it listens through and the settings are still
    // there. The directory goes last because the settings file and the pictures lie in it.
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
    // Ports 6000 to 6009 are all the ten that are tried, so nothing is left to bind and the
    // service must report that it has no listener. The row before it leaves exactly the last one,
    // 6009.
    QTest::newRow("ten taken") << "127.0.0.1"
                               << QList<int>{6000, 6001, 6002, 6003, 6004, 6005, 6006, 6007, 6008, 6009} << 0;
    // The address is the problem here, not the port, yet the service is still expected to go
    // through all ten ports before it gives up.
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
    // One attempt per port up to the one that was free: bound 6002 means 6000, 6001 and 6002 were
    // tried, so 6002 - 6000 + 1 = 3 calls. A failed start counts ten.
    QCOMPARE(calls(QStringLiteral("KPX_Init")).size(), bound ? bound - 6000 + 1 : 10);
    QCOMPARE(manager()->listenPort(), bound);
    QString ip;
    int port = 0;
    GlobalDataCenter::instance()->getGateListenAddress(ip, port);
    if (bound) {
        QCOMPARE(FerolaTest::listenPort(), bound);
        QCOMPARE(ip, address);
        // With two ports taken the listener is on 6002 but 6000 is saved, so a later start tries
        // the wanted port first again.
        QCOMPARE(port, 6000);
    } else {
        // A start that failed must not save its address. The work directory is new, so an empty
        // address shows that nothing was written.
        QVERIFY(ip.isEmpty());
    }
}

void tst_GateGuardManager::sameAddressAgainCallsNothing()
{
    QVERIFY(manager()->Init(QStringLiteral("127.0.0.1"), 6000));
    FerolaTest::clearCallLog();
    QVERIFY(manager()->Init(QStringLiteral("127.0.0.1"), 6000));
    // The whole log has to be empty, not just free of KPX_Init: a listener closed and opened again
    // would also cut the logins of the terminals.
    QVERIFY(FerolaTest::callLog().isEmpty());
}

// Another address: every terminal is logged out and reported offline once,
// in id order, before the listener moves.
void tst_GateGuardManager::anotherAddressDropsEveryTerminal()
{
    QVERIFY(manager()->Init(QStringLiteral("127.0.0.1"), 6000));
    // Device 7 is logged in before device 3, so the expected order 3, 7 can only come from the ids
    // and not from the order of the logins.
    QCOMPARE(manager()->Login(terminal(7)), 0);
    QCOMPARE(manager()->Login(terminal(3, QStringLiteral("127.0.0.151"))), 0);
    QCOMPARE(FerolaTest::openHandles().size(), 2);
    QList<int> offline;
    // The receiver runs inside the service's own loop over its terminals, as both are on this
    // thread. Logging the device out there changes the service's records during the loop, which
    // must neither skip the next terminal nor report one twice.
    connect(manager(), &CGateGuardManager::signalDeviceOffline, this, [&](int id) {
        offline << id;
        // A receiver may log the device out while it is told.
        manager()->Logout(id);
    });
    FerolaTest::clearCallLog();
    QVERIFY(manager()->Init(QStringLiteral("127.0.0.2"), 6000));
    QCOMPARE(offline, (QList<int>{3, 7}));
    // Two calls for two terminals, although the receiver asked for a logout of each as well: that
    // extra request must not reach the SDK a second time.
    QCOMPARE(calls(QStringLiteral("KPX_Logout")).size(), 2);
    QCOMPARE(calls(QStringLiteral("KPX_UnInit")).size(), 1);
    QVERIFY(FerolaTest::openHandles().isEmpty());
    QCOMPARE(manager()->GetDevKeybyID(7), QString());
    QCOMPARE(FerolaTest::listenAddress(), QStringLiteral("127.0.0.2"));
}

void tst_GateGuardManager::startsOnTheSavedAddress()
{
    // The address has to be saved before this test's first manager() call, because the service
    // takes it up without Init being called. Port 6100 is used by no other test here, so finding
    // it shows that it came from the settings.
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
    // Without Init, and with no address saved in the new work directory, the service has no
    // listener. Login must then refuse even a terminal whose address and password are right.
    if (listening)
        QVERIFY(manager()->Init(QStringLiteral("127.0.0.1"), 6000));
    QCOMPARE(manager()->Login(device), result);
    QCOMPARE(manager()->GetDevKeybyID(1), key);
    // A refused login must leave no handle open in the SDK, since no device record would be there
    // to close it later.
    QCOMPARE(FerolaTest::openHandles().size(), result == 0 ? 1 : 0);
    if (result == 0) {
        const GateDevInfo info = manager()->GetDevbyID(1);
        QCOMPARE(info.deviceId, 1);
        // Events and disconnects have to be traced from an SDK handle back to a device, so the
        // lookup by handle must agree with the one by id.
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
    // The records share one SDK handle but each keeps its own device id, so a lookup by id still
    // returns the record that was asked for and not the first holder's.
    QCOMPARE(manager()->GetDevbyID(2).handle, manager()->GetDevbyID(1).handle);
    QCOMPARE(manager()->GetDevbyID(2).deviceId, 2);
    QCOMPARE(manager()->GetDevKeybyID(9999), QStringLiteral("SIM-GATE-0001"));

    QVERIFY(manager()->Logout(9999));
    // Device 1 opened the login, yet its logout must not close it while device 2 still holds it.
    // Of three holders two are gone here, so one handle stays open; the logout of device 2 then
    // closes it.
    QVERIFY(manager()->Logout(1));
    QCOMPARE(FerolaTest::openHandles().size(), 1);
    QCOMPARE(manager()->GetDevKeybyID(2), QStringLiteral("SIM-GATE-0001"));
    QVERIFY(manager()->Logout(2));
    QVERIFY(FerolaTest::openHandles().isEmpty());
    // Logging out an id that was never logged in counts as success, so callers need not check
    // first.
    QVERIFY(manager()->Logout(42));

    // A test login of its own is ended with the test.
    QCOMPARE(manager()->Login(terminal(9999, QStringLiteral("127.0.0.151"))), 0);
    QVERIFY(manager()->Logout(9999));
    QVERIFY(FerolaTest::openHandles().isEmpty());
}

void tst_GateGuardManager::loginIsSharedOnlyForTheSameAccount_data()
{
    QTest::addColumn<QString>("user");
    QTest::addColumn<QString>("password");
    QTest::addColumn<int>("result");
    QTest::addColumn<bool>("shared");
    QTest::newRow("same account") << QString() << "admin123" << 0 << true;
    QTest::newRow("wrong password") << QString() << "guessed" << -1 << false;
    // An empty password must not pass as "nothing to compare": it differs from the stored one, so
    // it goes to the terminal, which refuses it.
    QTest::newRow("empty password") << QString() << QString() << -1 << false;
    // The terminal accepts this user, so the login succeeds but gets a handle of its own. This row
    // tells sharing apart from mere success.
    QTest::newRow("other user") << "operator" << "admin123" << 0 << false;
}

// A second record of a logged-in terminal shares its login only with the same
// user and password; otherwise the terminal itself checks them.
void tst_GateGuardManager::loginIsSharedOnlyForTheSameAccount()
{
    QFETCH(QString, user);
    QFETCH(QString, password);
    QFETCH(int, result);
    QFETCH(bool, shared);
    QVERIFY(manager()->Init(QStringLiteral("127.0.0.1"), 6000));
    QCOMPARE(manager()->Login(terminal(1)), 0);
    FerolaTest::clearCallLog();
    DeviceDBInfo second = terminal(2, QStringLiteral("127.0.0.150"), 8090, password);
    second.user = user;
    QCOMPARE(manager()->Login(second), result);
    QCOMPARE(calls(QStringLiteral("KPX_Login")).size(), shared ? 0 : 1);
    const GateDevInfo first = manager()->GetDevbyID(1);
    const GateDevInfo other = manager()->GetDevbyID(2);
    if (result != 0) {
        // An id without a login gives back a record whose handle is 0, which is how callers can
        // tell that there is none.
        QCOMPARE(other.handle, int64_t(0));
        QCOMPARE(manager()->GetDevKeybyID(2), QString());
    } else {
        QCOMPARE(other.deviceId, 2);
        QCOMPARE(other.handle == first.handle, shared);
    }
    // The first record's login is untouched.
    QCOMPARE(first.deviceId, 1);
    // A refused or separate second login must not close or replace the handle that the first
    // record is using.
    QVERIFY(FerolaTest::openHandles().contains(first.handle));
}

// Every record that shares a dropped login goes offline, not only the first.
void tst_GateGuardManager::droppedSharedLoginTakesEveryHolderOffline()
{
    QVERIFY(manager()->Init(QStringLiteral("127.0.0.1"), 6000));
    QCOMPARE(manager()->Login(terminal(5)), 0);
    QCOMPARE(manager()->Login(terminal(6)), 0);
    // Device 7 is on the other terminal, which stays connected, so its id must not turn up among
    // those reported offline.
    QCOMPARE(manager()->Login(terminal(7, QStringLiteral("127.0.0.151"))), 0);
    QSignalSpy offline(manager(), &CGateGuardManager::signalDeviceOffline);
    QVERIFY(FerolaTest::disconnectTerminal(QStringLiteral("127.0.0.150"), 8090));
    // QSignalSpy records directly on the thread that emits, here the SDK's callback thread.
    // Waiting for the callbacks to finish has to come before the spy is read.
    QVERIFY(FerolaTest::waitForCallbacks(5000));
    QList<int> ids;
    for (const QList<QVariant> &args : qAsConst(offline))
        ids << args.first().toInt();
    QCOMPARE(ids, (QList<int>{5, 6}));
}

// The SDK reports a dropped terminal on its own thread; the device manager
// hears it on the GUI thread and takes the device offline.
void tst_GateGuardManager::droppedConnectionIsReportedOnTheGuiThread()
{
    QVERIFY(manager()->Init(QStringLiteral("127.0.0.1"), 6000));
    QVERIFY(manager()->Login(terminal(5)) == 0);
    QThread *emitter = nullptr;
    QSignalSpy offline(manager(), &CGateGuardManager::signalDeviceOffline);
    // A direct connection runs the lambda on the emitting thread and so captures it. An automatic
    // one would be queued to this thread and would show nothing about where the signal came from.
    connect(manager(), &CGateGuardManager::signalDeviceOffline, this,
            [&](int) { emitter = QThread::currentThread(); }, Qt::DirectConnection);
    QVERIFY(FerolaTest::disconnectTerminal(QStringLiteral("127.0.0.150"), 8090));
    QVERIFY(FerolaTest::waitForCallbacks(5000));
    QCOMPARE(offline.count(), 1);
    QCOMPARE(offline.first().first().toInt(), 5);
    QVERIFY(emitter && emitter != QThread::currentThread());
    // The entry stays until the device manager logs the device out.
    QCOMPARE(manager()->GetDevbyID(5).deviceId, 5);
    // The entry of device 5 that was kept must not stop another record of the same terminal from
    // logging in.
    QVERIFY(manager()->Login(terminal(6, QStringLiteral("127.0.0.150"))) == 0);
}

// Moving the listener to an address where it cannot listen ends the old
// listener: the old address must then really listen again when asked, not be
// taken as still listening.
void tst_GateGuardManager::failedMoveLeavesTheOldAddressFree()
{
    QVERIFY(manager()->Init(QStringLiteral("127.0.0.1"), 6000));
    // The old listener is closed before the new address is tried, so this failure leaves no
    // listener at all: port 0 and not initialised, rather than the old state still being reported.
    QVERIFY(!manager()->Init(QStringLiteral("203.0.113.7"), 6000));
    QVERIFY(!FerolaTest::isListening());
    QVERIFY(!manager()->isInitialised());
    QCOMPARE(manager()->listenPort(), 0);
    FerolaTest::clearCallLog();
    QVERIFY(manager()->Init(QStringLiteral("127.0.0.1"), 6000));
    // One call shows two things. The service did not take the shortcut for an unchanged address,
    // which makes no call, and port 6000 was free at the first attempt, so the earlier listener
    // had really let go of it.
    QCOMPARE(calls(QStringLiteral("KPX_Init")).size(), 1);
    QVERIFY(FerolaTest::isListening());
    QCOMPARE(manager()->listenPort(), 6000);
}

// Every operation on a terminal without a login fails at once, without a
// call into the SDK; the queries still clear what they were given.
void tst_GateGuardManager::nothingIsAskedOfATerminalNotLoggedIn_data()
{
    // An operation returns true when something went wrong: the call succeeded, or an output was
    // left uncleared. The test asks for false from every row, so a row whose call should succeed
    // has to negate its result.
    QTest::addColumn<ManagerOp>("operation");
    using Op = ManagerOp;
    QTest::newRow("CreatePerson") << Op([](CGateGuardManager *m) {
        KpxPersonInfo p = {};
        return m->CreatePerson(7, &p);
    });
    QTest::newRow("UpdatePerson") << Op([](CGateGuardManager *m) {
        KpxPersonInfo p = {};
        return m->UpdatePerson(7, &p);
    });
    QTest::newRow("DeletePerson") << Op([](CGateGuardManager *m) { return m->DeletePerson(7, "1"); });
    QTest::newRow("DeletePersons") << Op([](CGateGuardManager *m) {
        return m->DeletePersons(7, {QStringLiteral("1")});
    });
    QTest::newRow("QueryAllPersons clears") << Op([](CGateGuardManager *m) {
        KpxPersonInfo items[3];
        // The records and the count start with rubbish, so zeros afterwards can only have been
        // written by the call. The loop compares whole records, because a caller may read any
        // field after a failed query.
        std::memset(items, 'x', sizeof items);
        int count = 5;
        const bool ok = m->QueryAllPersons(7, items, 3, &count);
        const KpxPersonInfo zero = {};
        for (const KpxPersonInfo &item : items) {
            if (std::memcmp(&item, &zero, sizeof zero) != 0)
                return true;
        }
        return ok || count != 0;
    });
    QTest::newRow("QueryFaces clears") << Op([](CGateGuardManager *m) {
        KpxFaceInfo items[2];
        std::memset(items, 'x', sizeof items);
        int count = 5;
        // The last record is checked rather than the first, so that clearing just the start of the
        // array does not pass.
        return m->QueryFaces(7, "1", items, 2, &count) || count != 0 || items[1].pictureRef[0] != 0;
    });
    QTest::newRow("QueryPerson") << Op([](CGateGuardManager *m) {
        KpxPersonInfo p = {};
        return m->QueryPerson(7, "1", &p);
    });
    QTest::newRow("CreateFace") << Op([](CGateGuardManager *m) {
        return m->CreateFace(7, "1", FerolaTest::testPicture(QStringLiteral("face")));
    });
    QTest::newRow("DeleteFace") << Op([](CGateGuardManager *m) { return m->DeleteFace(7, "face-1"); });
    QTest::newRow("GetFacePicture") << Op([](CGateGuardManager *m) {
        QString path;
        return m->GetFacePicture(7, QStringLiteral("face-1"), "pic://x", &path) || !path.isEmpty();
    });
    QTest::newRow("GetPersonPicture") << Op([](CGateGuardManager *m) { return !m->GetPersonPicture(7, "1").isEmpty(); });
    QTest::newRow("GetAlarmPicture") << Op([](CGateGuardManager *m) {
        KpxRecordInfo r = {};
        QString path;
        return m->GetAlarmPicture(7, r, &path, false);
    });
    QTest::newRow("QueryRecords") << Op([](CGateGuardManager *m) {
        KPX_SEARCH cond = {};
        KpxRecordPage page = {};
        KpxRecordInfo items[2];
        int count = 3;
        return m->QueryRecords(7, &cond, &page, items, 2, &count) || count != 0;
    });
    QTest::newRow("SetPermissions") << Op([](CGateGuardManager *m) {
        KpxPermissionInfo p = {};
        return m->SetPermissions(7, &p);
    });
    QTest::newRow("SetPassTime") << Op([](CGateGuardManager *m) {
        KpxPassTimeInfo p = {};
        return m->SetPassTime(7, &p);
    });
    // Switching events on or off for a terminal without a login is not an error: both calls return
    // true and do nothing, hence the negation in these two rows.
    QTest::newRow("StartListen is true") << Op([](CGateGuardManager *m) { return !m->StartListen(7); });
    QTest::newRow("StopListen is true") << Op([](CGateGuardManager *m) { return !m->StopListen(7); });
}

void tst_GateGuardManager::nothingIsAskedOfATerminalNotLoggedIn()
{
    QFETCH(ManagerOp, operation);
    // The service is listening here, so a refusal comes from the absent login of device 7 and not
    // from the absent listener. The log is cleared afterwards because Init itself calls the SDK.
    QVERIFY(manager()->Init(QStringLiteral("127.0.0.1"), 6000));
    FerolaTest::clearCallLog();
    QVERIFY(!operation(manager()));
    QCOMPARE(FerolaTest::callLog(), QStringList());
}

void tst_GateGuardManager::personsOnATerminal()
{
    loginListening(1);
    KpxPersonInfo li = {};
    std::strcpy(li.name, "李");
    std::strcpy(li.icNumber, "123");
    QVERIFY(manager()->CreatePerson(1, &li));
    // The id was zeroed before the call, so a value here was written back by CreatePerson. The
    // later query and delete depend on it.
    const QString id = QString::fromUtf8(li.personId);
    QVERIFY(!id.isEmpty());
    KpxPersonInfo read = {};
    QVERIFY(manager()->QueryPerson(1, li.personId, &read));
    QCOMPARE(QString::fromUtf8(read.name), QStringLiteral("李"));
    QCOMPARE(QString::fromUtf8(read.icNumber), QStringLiteral("123"));

    KpxPersonInfo wang = {};
    std::strcpy(wang.name, "Wang");
    QVERIFY(manager()->CreatePerson(1, &wang));
    std::vector<KpxPersonInfo> all(10);
    int count = 0;
    QVERIFY(manager()->QueryAllPersons(1, all.data(), 10, &count));
    QCOMPARE(count, 2);

    // Several persons go in one call; none in no call at all.
    FerolaTest::clearCallLog();
    QVERIFY(!manager()->DeletePersons(1, {}));
    QVERIFY(manager()->DeletePersons(1, {id, QString::fromUtf8(wang.personId)}));
    // The full list is compared, so a call made for the empty list above would show up as an extra
    // entry. The two ids must travel in one call, joined by a comma.
    QCOMPARE(calls(QStringLiteral("KPX_PersonDelete")),
             QStringList(QStringLiteral("KPX_PersonDelete %1 %2,%3 -> 1")
                             .arg(manager()->GetDevbyID(1).handle)
                             .arg(id, QString::fromUtf8(wang.personId))));
    QVERIFY(FerolaTest::terminal(QStringLiteral("127.0.0.150"), 8090).persons.isEmpty());
}

// A face picture goes to the terminal as the picture worker made it; one it
// cannot take whole is refused rather than cut into a broken picture. (That
// a picture is whole is read on the worker, where the pages choose it.)
void tst_GateGuardManager::faceUpload_data()
{
    QTest::addColumn<qint64>("size");
    QTest::addColumn<bool>("sent");
    // Negative sizes are codes: -1 sends no bytes, -2 the test picture unchanged and -3 plain
    // text. Any other value is the exact number of bytes to send.
    QTest::newRow("small, the whole picture") << qint64(-2) << true;
    QTest::newRow("exactly the limit") << CGateGuardManager::kMaxFaceBytes << true;
    QTest::newRow("one byte more") << CGateGuardManager::kMaxFaceBytes + 1 << false;
    QTest::newRow("3 MB") << qint64(3 * 1024 * 1024) << false;
    QTest::newRow("no picture") << qint64(-1) << false;
    QTest::newRow("not a JPEG") << qint64(-3) << false;
}

void tst_GateGuardManager::faceUpload()
{
    QFETCH(qint64, size);
    QFETCH(bool, sent);
    loginListening(1);
    const QString personId = FerolaTest::addPerson(QStringLiteral("127.0.0.150"), 8090, {});
    QByteArray bytes = FerolaTest::testPicture(QStringLiteral("face"));
    QVERIFY(bytes.size() > 1024);
    // A size of -2 matches none of these branches and leaves the picture as it is. For real sizes
    // the picture is padded with 'j' at its end, so it still begins as a JPEG and its length alone
    // decides whether it is accepted.
    if (size == -1)
        bytes.clear();
    else if (size == -3)
        bytes = "name,ic\nAnna,1234\n";
    else if (size >= 0)
        bytes = bytes.leftJustified(int(size), 'j', true);
    FerolaTest::clearCallLog();
    QCOMPARE(manager()->CreateFace(1, personId.toUtf8().constData(), bytes), sent);
    QCOMPARE(calls(QStringLiteral("KPX_FaceCreate")).size(), sent ? 1 : 0);
    const QList<FerolaTest::Face> faces = FerolaTest::terminal(QStringLiteral("127.0.0.150"), 8090).faces;
    QCOMPARE(faces.size(), sent ? 1 : 0);
    // The bytes are compared with the padding included, so a picture cut on its way would be
    // noticed.
    if (sent)
        QCOMPARE(faces.first().jpeg, bytes);
}

// Each pass event becomes one record on the GUI thread: its verify mode from
// the event type, its picture as a local file, and the person for identified
// events only.
void tst_GateGuardManager::passEvent_data()
{
    QTest::addColumn<QString>("type");
    QTest::addColumn<bool>("bytes");
    QTest::addColumn<bool>("downloadFails");
    QTest::addColumn<int>("mode");
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("picture");
    QTest::addColumn<int>("personQueries");
    QTest::newRow("identified, picture sent") << "face_0" << true << false << 1 << "Li" << true << 1;
    QTest::newRow("no permission") << "face_1" << true << false << 2 << "Li" << true << 1;
    // A stranger and an unknown type both give mode 0 and no name, and the terminal is not asked
    // for the person even though the event carries the id of a stored one.
    QTest::newRow("stranger") << "face_2" << true << false << 0 << "" << true << 0;
    QTest::newRow("unknown type") << "palm_0" << true << false << 0 << "" << true << 0;
    QTest::newRow("card") << "card_0" << true << false << 3 << "Li" << true << 1;
    QTest::newRow("card, no permission") << "card_1" << true << false << 4 << "Li" << true << 1;
    QTest::newRow("picture downloaded") << "face_0" << false << false << 1 << "Li" << true << 1;
    // A failed download must not lose the event: the record still arrives with its mode and name,
    // and just the picture path is empty.
    QTest::newRow("download fails") << "face_0" << false << true << 1 << "Li" << false << 1;
}

void tst_GateGuardManager::passEvent()
{
    QFETCH(QString, type);
    QFETCH(bool, bytes);
    QFETCH(bool, downloadFails);
    QFETCH(int, mode);
    QFETCH(QString, name);
    QFETCH(bool, picture);
    QFETCH(int, personQueries);
    loginListening(4);
    FerolaTest::Person li;
    li.name = QStringLiteral("Li");
    li.icNumber = QStringLiteral("42");
    const QString id = FerolaTest::addPerson(QStringLiteral("127.0.0.150"), 8090, li);
    if (downloadFails)
        FerolaTest::setFailingFunctions({QStringLiteral("KPX_DownloadPicture")});
    // The catcher has to exist before the event is fired, because a record that nobody receives is
    // dropped by the service.
    GateAlarmCatcher catcher(manager());
    FerolaTest::clearCallLog();
    QVERIFY(FerolaTest::fireEvent(QStringLiteral("127.0.0.150"), 8090, makeEvent(id, type, bytes)));
    QVERIFY(FerolaTest::waitForEvents(5000));
    // The wait above covers just the SDK's side. The record then crosses to this thread through
    // the event loop, which QTRY_COMPARE keeps running until it arrives.
    QTRY_COMPARE(catcher.alarms.size(), 1);
    QVERIFY(catcher.onGuiThread);
    const GateGuardAlarm &alarm = catcher.alarms.first().second;
    QCOMPARE(catcher.alarms.first().first, 4);
    QCOMPARE(alarm.verifyMode, mode);
    QCOMPARE(alarm.time, qint64(1700000000));
    // The id is passed on for strangers too, although no name is looked up for them.
    QCOMPARE(QString::fromUtf8(alarm.personId), id);
    QCOMPARE(alarm.name, name);
    QCOMPARE(alarm.icNumber, name.isEmpty() ? QString() : QStringLiteral("42"));
    QCOMPARE(calls(QStringLiteral("KPX_PersonQuery")).size(), personQueries);
    QCOMPARE(calls(QStringLiteral("KPX_DownloadPicture")).size(), bytes ? 0 : 1);
    QCOMPARE(alarm.picturePath.isEmpty(), !picture);
    if (picture) {
        QCOMPARE(QFileInfo(alarm.picturePath).fileName(), QStringLiteral("%1_1700000000123.jpg").arg(id));
        QCOMPARE(fileBytes(alarm.picturePath), FerolaTest::testPicture(id));
    }
}

// A picture already on disk is neither written again nor downloaded.
void tst_GateGuardManager::eventPictureIsWrittenOnce()
{
    loginListening(1);
    GateAlarmCatcher catcher(manager());
    QVERIFY(FerolaTest::fireEvent(QStringLiteral("127.0.0.150"), 8090, makeEvent(QStringLiteral("s1"), "face_2")));
    QTRY_COMPARE(catcher.alarms.size(), 1);
    const QString path = catcher.alarms.first().second.picturePath;
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    // The file is replaced by a different picture on purpose: if either later event wrote or
    // downloaded its own picture again, the bytes would no longer match this one.
    const QByteArray kept = FerolaTest::testPicture(QStringLiteral("kept"));
    file.write(kept);
    file.close();
    FerolaTest::clearCallLog();
    QVERIFY(FerolaTest::fireEvent(QStringLiteral("127.0.0.150"), 8090, makeEvent(QStringLiteral("s1"), "face_2")));
    // This event has the same person id and time, and so the same file name, but brings no picture
    // data. It must find the file on disk instead of downloading it.
    QVERIFY(FerolaTest::fireEvent(QStringLiteral("127.0.0.150"), 8090,
                                  makeEvent(QStringLiteral("s1"), "face_2", false)));
    QTRY_COMPARE(catcher.alarms.size(), 3);
    QCOMPARE(catcher.alarms.at(2).second.picturePath, path);
    QCOMPARE(fileBytes(path), kept);
    QVERIFY(calls(QStringLiteral("KPX_DownloadPicture")).isEmpty());
}

// A picture a terminal sent earlier is taken as it is on disk: it is read and
// decoded only where it is shown, on a picture worker, never on the window's
// thread, and it is not downloaded again.
void tst_GateGuardManager::keptPicturesAreTakenUnread()
{
    loginListening(1);
    FerolaTest::Person person;
    person.id = QStringLiteral("p1");
    person.name = QStringLiteral("Kept");
    QCOMPARE(FerolaTest::addPerson(QStringLiteral("127.0.0.150"), 8090, person), person.id);
    FerolaTest::Face face;
    face.personId = person.id;
    face.faceId = QStringLiteral("f1");
    QCOMPARE(FerolaTest::addFace(QStringLiteral("127.0.0.150"), 8090, face), face.faceId);
    // The first request fetches the picture and stores it. It is made before the log is cleared
    // and the watches are set, so that only the repeat is measured.
    const QString facePath = manager()->GetPersonPicture(1, "p1");
    QVERIFY(QFileInfo(facePath).isFile());
    GateAlarmCatcher catcher(manager());
    QVERIFY(FerolaTest::fireEvent(QStringLiteral("127.0.0.150"), 8090, makeEvent(QStringLiteral("p1"), "face_2")));
    QTRY_COMPARE(catcher.alarms.size(), 1);
    const QString eventPath = catcher.alarms.first().second.picturePath;
    QVERIFY(QFileInfo(eventPath).isFile());

    FerolaTest::clearCallLog();
    FileOpenWatch faceWatch(facePath);
    FileOpenWatch eventWatch(eventPath);
    // Without this check a watch that failed to start would report no opening, and the test would
    // pass for the wrong reason.
    QVERIFY(faceWatch.isWatching() && eventWatch.isWatching());
    QCOMPARE(manager()->GetPersonPicture(1, "p1"), facePath);
    KpxRecordInfo record = {};
    std::strcpy(record.personId, "p1");
    // The record needs the event's person id and time, since the file name is built from both.
    // With p1 and 1700000000123 it leads to the picture stored above.
    record.timeMs = makeEvent(QString(), QString()).timeMs;
    QString path;
    QVERIFY(manager()->GetAlarmPicture(1, record, &path, false));
    QCOMPARE(path, eventPath);
    QVERIFY2(!faceWatch.opened(), "the kept face was read on the window's thread");
    QVERIFY2(!eventWatch.opened(), "the kept event picture was read on the window's thread");
    QVERIFY(calls(QStringLiteral("KPX_DownloadPicture")).isEmpty());
}

void tst_GateGuardManager::sharedLoginReportsTheFirstOwner()
{
    loginListening(3);
    QCOMPARE(manager()->Login(terminal(8)), 0);
    GateAlarmCatcher catcher(manager());
    QVERIFY(FerolaTest::fireEvent(QStringLiteral("127.0.0.150"), 8090, makeEvent(QStringLiteral("s"), "face_2")));
    QTRY_COMPARE(catcher.alarms.size(), 1);
    // An event is reported under device 3, which logged in first, and not under device 8, although
    // a dropped connection is reported for every holder.
    QCOMPARE(catcher.alarms.first().first, 3);
}

// A terminal that does not answer a record query makes a failed search, not
// an empty one.
void tst_GateGuardManager::recordQuery_data()
{
    QTest::addColumn<bool>("fails");
    QTest::addColumn<bool>("result");
    QTest::addColumn<int>("count");
    QTest::newRow("answered") << false << true << 2;
    QTest::newRow("not answered") << true << false << 0;
}

void tst_GateGuardManager::recordQuery()
{
    QFETCH(bool, fails);
    QFETCH(bool, result);
    QFETCH(int, count);
    loginListening(1);
    const qint64 now = QDateTime::currentMSecsSinceEpoch();
    QVERIFY(FerolaTest::addRecords(QStringLiteral("127.0.0.150"), 8090,
                                   {{QStringLiteral("a"), now, KPX_RECORD_STRANGER, {}, {}},
                                    {QStringLiteral("b"), now, KPX_RECORD_STRANGER, {}, {}}}));
    if (fails)
        FerolaTest::setFailingFunctions({QStringLiteral("KPX_RecordsQuery")});
    KPX_SEARCH cond = {};
    std::strcpy(cond.personId, KPX_SEARCH_ALL);
    const QDate today = QDate::currentDate();
    // The start and end are the same day and the remaining fields are zero, so the search has to
    // cover the whole of today for both records to be found.
    cond.start[0] = cond.end[0] = int16_t(today.year());
    cond.start[1] = cond.end[1] = int16_t(today.month());
    cond.start[2] = cond.end[2] = int16_t(today.day());
    KpxRecordPage page = {};
    KpxRecordInfo items[10];
    // Starting from -1 shows that a failed query sets the count to 0 itself rather than leaving it
    // alone.
    int n = -1;
    QCOMPARE(manager()->QueryRecords(1, &cond, &page, items, 10, &n), result);
    QCOMPARE(n, count);
}

// Ids from a terminal name the files its pictures land in: whatever they
// hold, nothing is written outside the picture root.
void tst_GateGuardManager::picturesStayUnderTheRoot_data()
{
    QTest::addColumn<QString>("id");
    QTest::newRow("parent steps") << "../../../outside";
    // "<outside>" stands for a folder of the test's own beside the root.
    QTest::newRow("absolute") << "<outside>/gate-outside";
    QTest::newRow("slash inside") << "a/b";
    QTest::newRow("dot dot") << "..";
    QTest::newRow("dot") << ".";
    QTest::newRow("empty") << "";
    QTest::newRow("backslash") << "..\\..\\x";
    QTest::newRow("encoded dots") << "%2e%2e%2f";
    QTest::newRow("tilde and home") << "~/x";
    QTest::newRow("ideographs") << "名字/../x";
    // The two long rows repeat separators until the id is 127 characters, and below it 42 times
    // "../", which is 126, so replacing characters is tested on long ids as well as short ones.
    QTest::newRow("127 slashes") << QString(127, QLatin1Char('/'));
    QTest::newRow("127 parent steps") << QString(QStringLiteral("../")).repeated(42);
}

void tst_GateGuardManager::picturesStayUnderTheRoot()
{
    QFETCH(QString, id);
    // The folder really exists, so a picture that escaped through the absolute id would be written
    // there and found by the checks at the end.
    const QString outside = m_dir->filePath(QStringLiteral("outside"));
    QVERIFY(QDir().mkpath(outside));
    id.replace(QStringLiteral("<outside>"), outside);
    {
        // The inner block destroys the QSettings object, which writes the file, before the service
        // is first used and needs the picture root.
        QSettings config(GlobalDataCenter::configPath(), QSettings::IniFormat);
        config.setValue(QStringLiteral("system/storepath"), m_dir->filePath(QStringLiteral("store")));
    }
    loginListening(1);
    // canonicalFilePath() is empty for a path that does not exist, so the root has to be made
    // before it is resolved.
    QVERIFY(QDir().mkpath(m_dir->filePath(QStringLiteral("store"))));
    const QString root = QFileInfo(m_dir->filePath(QStringLiteral("store"))).canonicalFilePath();
    // A terminal gives every person an id of its own: an empty one only
    // reaches the event's picture.
    if (!id.isEmpty()) {
        FerolaTest::Person person;
        person.id = id;
        person.name = QStringLiteral("Hostile");
        QCOMPARE(FerolaTest::addPerson(QStringLiteral("127.0.0.150"), 8090, person), id);
        FerolaTest::Face face;
        face.personId = id;
        face.faceId = id;
        QCOMPARE(FerolaTest::addFace(QStringLiteral("127.0.0.150"), 8090, face), id);
    }

    GateAlarmCatcher catcher(manager());
    QVERIFY(FerolaTest::fireEvent(QStringLiteral("127.0.0.150"), 8090, makeEvent(id, "face_0")));
    FerolaTest::PassEvent downloaded = makeEvent(id, "face_0", false);
    // One millisecond more gives the downloaded picture a file name of its own. With the same time
    // the service would take the first event's file and the download would not be tested.
    downloaded.timeMs += 1;
    QVERIFY(FerolaTest::fireEvent(QStringLiteral("127.0.0.150"), 8090, downloaded));
    QTRY_COMPARE(catcher.alarms.size(), 2);
    const QByteArray idBytes = id.toUtf8();
    const QString facePath = manager()->GetPersonPicture(1, idBytes.constData());

    QStringList written = {catcher.alarms.at(0).second.picturePath, catcher.alarms.at(1).second.picturePath};
    if (!id.isEmpty())
        written << facePath;
    for (const QString &path : written) {
        QVERIFY2(!path.isEmpty(), qPrintable(written.join(QLatin1Char('|'))));
        QVERIFY2(path.startsWith(root + QLatin1Char('/')), qPrintable(path));
        QVERIFY2(QFileInfo(path).isFile(), qPrintable(path));
        // A canonical path that equals the given one has no ".." and no link left in it, so the
        // prefix check above cannot be fooled by a path that starts under the root and leaves it
        // again.
        QCOMPARE(QFileInfo(path).canonicalFilePath(), path);
    }
    // The exact count shows that no further file was written below the root: three for an ordinary
    // id, two for the empty one, which has no stored face.
    QCOMPARE(filesBelow(root).size(), written.size());
    // The test for an empty id comes first because the list then has two entries and at(2) would
    // be out of range.
    QVERIFY(id.isEmpty() || written.at(2).contains(QStringLiteral("/GateFacelib/127.0.0.150_8090/")));
    // Nothing beside the root but the settings.
    QCOMPARE(filesBelow(m_dir->path(), root), QStringList(GlobalDataCenter::configPath()));
    QCOMPARE(QDir(outside).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden), QStringList());
}

// A folder below the root that is a link to somewhere else is not written
// through, nor is a link put where a picture goes.
void tst_GateGuardManager::linkedFoldersAreNotFollowed_data()
{
    QTest::addColumn<QString>("link");
    QTest::addColumn<bool>("toFolder");
    QTest::newRow("kind folder") << "GateFaceAlarm" << true;
    QTest::newRow("terminal folder") << "GateFaceAlarm/127.0.0.150_8090" << true;
    // The name has to be exactly the one the service builds for person "s" at the fixed event
    // time; otherwise the link would not be in the picture's way.
    QTest::newRow("picture file") << "GateFaceAlarm/127.0.0.150_8090/s_1700000000123.jpg" << false;
}

void tst_GateGuardManager::linkedFoldersAreNotFollowed()
{
    QFETCH(QString, link);
    QFETCH(bool, toFolder);
    const QString outside = m_dir->filePath(QStringLiteral("outside"));
    QVERIFY(QDir().mkpath(outside));
    const QString root = m_dir->filePath(QStringLiteral("store"));
    {
        QSettings config(GlobalDataCenter::configPath(), QSettings::IniFormat);
        config.setValue(QStringLiteral("system/storepath"), root);
    }
    const QString linkPath = root + QLatin1Char('/') + link;
    // Makes just the folders above the link. For the picture row these are the kind and terminal
    // folders, so they are real and the file itself is the one link.
    QVERIFY(QDir().mkpath(QFileInfo(linkPath).path()));
    // victim.jpg is not created, so the link points at nothing. Writing through it would create
    // the file outside, which the last check would find.
    QVERIFY(QFile::link(toFolder ? outside : outside + QStringLiteral("/victim.jpg"), linkPath));
    loginListening(1);
    GateAlarmCatcher catcher(manager());
    // Both ways of storing a picture are tried, first from bytes in the event and then by
    // download. The events must still be reported, with empty paths.
    QVERIFY(FerolaTest::fireEvent(QStringLiteral("127.0.0.150"), 8090, makeEvent(QStringLiteral("s"), "face_2")));
    QVERIFY(FerolaTest::fireEvent(QStringLiteral("127.0.0.150"), 8090,
                                  makeEvent(QStringLiteral("s"), "face_2", false)));
    QTRY_COMPARE(catcher.alarms.size(), 2);
    QCOMPARE(catcher.alarms.at(0).second.picturePath, QString());
    QCOMPARE(catcher.alarms.at(1).second.picturePath, QString());
    QCOMPARE(filesBelow(outside), QStringList());
}

// The service goes while a terminal is still sending: the SDK's threads are
// waited for, and the events in flight are dropped, not leaked.
void tst_GateGuardManager::releaseWhileEventsArrive()
{
    loginListening(1);
    GateAlarmCatcher catcher(manager());
    QVERIFY(FerolaTest::startEventStream(QStringLiteral("127.0.0.150"), 8090, 1000, 400,
                                         makeEvent(QStringLiteral("s"), "face_2")));
    // Waits until events are flowing, so that release() falls in the middle of the stream and not
    // before its start.
    QTRY_VERIFY(catcher.alarms.size() > 10);
    CGateGuardManager::release();
    QVERIFY(!FerolaTest::isListening());
    QVERIFY(FerolaTest::waitForEvents(5000));
    // Runs what is still queued for this thread now that the service is gone; none of it may touch
    // the released object.
    QCoreApplication::processEvents();
}

// Without a page to take it, an event's record is freed by the service.
void tst_GateGuardManager::eventWithoutReceiverIsDropped()
{
    loginListening(1);
    QVERIFY(FerolaTest::fireEvent(QStringLiteral("127.0.0.150"), 8090, makeEvent(QStringLiteral("s"), "face_2")));
    QVERIFY(FerolaTest::waitForEvents(5000));
    // Shows that the event really reached the service, so an empty catcher below does not just
    // mean that nothing was sent.
    QCOMPARE(FerolaTest::eventsDelivered(), 1);
    // The hand-over to the GUI thread runs; the leak check at exit does the rest.
    QCoreApplication::sendPostedEvents();
    // The catcher is connected only after the posted hand-over has run. Created earlier, it would
    // receive the record and delete it, and the service's own freeing would go untested.
    GateAlarmCatcher catcher(manager());
    QCoreApplication::processEvents();
    QCOMPARE(catcher.alarms.size(), 0);
}

// A picture root deep in the file system gives paths longer than the SDK's
// old 256-byte path buffer; they reach the SDK whole.
void tst_GateGuardManager::longPicturePathsAreNotCut()
{
    const QString root = m_dir->filePath(QString(QStringLiteral("deep-folder-name/")).repeated(14) + QStringLiteral("store"));
    // 14 times the 17 characters of the folder name and 5 for "store" make 243, so the work
    // directory's path has to supply the rest. This check catches a temporary path too short for
    // the test to mean anything.
    QVERIFY(root.toUtf8().size() > 256);
    {
        QSettings config(GlobalDataCenter::configPath(), QSettings::IniFormat);
        config.setValue(QStringLiteral("system/storepath"), root);
    }
    loginListening(1);
    const QString id = FerolaTest::addPerson(QStringLiteral("127.0.0.150"), 8090, {});
    FerolaTest::Face face;
    face.personId = id;
    FerolaTest::addFace(QStringLiteral("127.0.0.150"), 8090, face);
    GateAlarmCatcher catcher(manager());
    // The event brings no bytes, so the picture has to be downloaded and the long path goes
    // through the SDK. The face picture below takes the same way for its own folder.
    QVERIFY(FerolaTest::fireEvent(QStringLiteral("127.0.0.150"), 8090, makeEvent(id, "face_0", false)));
    QTRY_COMPARE(catcher.alarms.size(), 1);
    const QString alarmPath = catcher.alarms.first().second.picturePath;
    const QString facePath = manager()->GetPersonPicture(1, id.toUtf8().constData());
    for (const QString &path : {alarmPath, facePath}) {
        QVERIFY2(path.startsWith(QFileInfo(root).canonicalFilePath()), qPrintable(path));
        // Decoding the image shows that the file at the reported path is the picture. With a path
        // cut on the way to the SDK there would be nothing to read here.
        QVERIFY(!QImage(path).isNull());
    }
}

// The test class is declared with Q_OBJECT in a source file, so its generated moc code is included
// after it; without that include the class would not link.
TAVREX_TEST_MAIN(tst_GateGuardManager)
#include "tst_gateguardmanager.moc"
