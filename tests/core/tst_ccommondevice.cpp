/*
 * Checks the device side of CCommon against a scripted module: which records login, modify,
 * logout, search and clock sync send, and which notices come back. CoreOpsFixture runs the core
 * for the whole test object and collects notices in f.seen, while LogicMdlTest logs the commands
 * and can be told to stay silent. Rows built by a _data function hold a call or a case with its
 * expected outcome, and the test of the same name runs it. Time-outs are driven by a replaced
 * clock instead of waiting. Scripts, clock and collected notices are shared, so init() and
 * cleanup() put them back around each row.
 */
#include "CDevManager.h"
#include "MessageCenter.h"
#include "CoreClock.h"
#include "CoreOpsFixture.h"
#include "FakeCoreOwners.h"
#include "TestMain.h"

#include <QScopeGuard>
#include <QSignalSpy>

#include <atomic>
#include <thread>

// Qt Test runs the slots in declaration order on one object, so they share a core session.
// loginsFromAnotherThread() logs the recorder out many times and has to log it in again for the
// tests declared after it.
class tst_CCommonDevice : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();
    void loginFamily_data();
    void loginFamily();
    void gateTerminalsAreAnsweredAtOnce_data();
    void gateTerminalsAreAnsweredAtOnce();
    void unansweredLoginsTimeOut_data();
    void unansweredLoginsTimeOut();
    void searchRunsOnceUntilAnsweredOrTimedOut();
    void loginsFromAnotherThread();
    void stateQueriesPassTheDeviceAsText();
    void loggedInUserKeepsNoPassword();
    void pageValues();
    void clockSyncGoesToEveryDevice();

private:
    CoreOpsFixture f;
    FakeGateTerminals m_gates;
};

void tst_CCommonDevice::initTestCase()
{
    // The core has to run before the installation can log in. If the check fails, Qt Test runs
    // none of the test functions.
    f.start();
    QVERIFY(f.loginInstallation());
}

void tst_CCommonDevice::cleanupTestCase()
{
    f.stop();
}

void tst_CCommonDevice::init()
{
    // Runs before each data row as well as before plain tests. Clearing f.seen is what lets a test
    // demand exactly one notice. The module's command log is not cleared here, so tests that count
    // commands clear it themselves.
    LogicMdlTest::resetScripts();
    LogicMdlTest::clearDirectCallLog();
    f.seen.clear();
}

void tst_CCommonDevice::cleanup()
{
    // Done here because a failed check returns from its test at once and would skip a reset at the
    // end. A search left unanswered would otherwise make the next SearchOnlineDevice() return
    // false.
    CoreClock::clearOverride();
    CCommon::instance()->SetSearchRunning(false);
}

// Login, modify, logout and search records, and the notices of their answers:
// the account travels as user, NUL, password; decoders are marked in nArg5.
void tst_CCommonDevice::loginFamily_data()
{
    addCommandColumns();
    CCommon *c = CCommon::instance();

    // Builds the record a login should produce: port in nArg2, device id as decimal text in
    // szData, kind in nArg5. llArg is 0 for a synchronous login and 1 without sync.
    auto loginRecord = [](int code, int id, const QString &ip, int port, int kind,
                          const QByteArray &account, int64_t llArg) {
        Kavo_Proto_t r = cleared(code);
        r.nArg1 = 1;
        r.nArg2 = port;
        r.llArg = llArg;
        r.nArg4 = 1;
        r.nArg5 = kind;
        putBytes(r.szText1, ip.toUtf8());
        putBytes(r.szText2, account);
        putBytes(r.szData, QByteArray::number(id));
        return r;
    };
    // The length is given because of the NUL inside: 5 bytes of name, 1 NUL and 8 of password make
    // 14. Without it the array would end after the name.
    const QByteArray account("admin\0admin123", 14);
    const DeviceDBInfo recorder = CoreOpsFixture::device(Recorder, QStringLiteral("127.0.0.65"), 8000, 1);

    // The lambdas capture by value, since rows run after this function has returned and its local
    // devices are gone.
    QTest::newRow("login of an encoder, synchronous")
        << Call([=]() { return c->LoginDevice(recorder, true); }) << 0
        << loginRecord(LM_DEVICE_LOGIN, Recorder, recorder.ip, 8000, 1, account, 0) << 0
        << QByteArray() << int(LM_DEVICE_LOGIN) << 1 << 8 << 0;
    QTest::newRow("login without sync sets llArg")
        << Call([=]() { return c->LoginDevice(recorder, false); }) << 0
        << loginRecord(LM_DEVICE_LOGIN, Recorder, recorder.ip, 8000, 1, account, 1) << 0
        << QByteArray() << int(LM_DEVICE_LOGIN) << 1 << 8 << 0;

    const DeviceDBInfo decoder = CoreOpsFixture::device(DecoderMaster, QStringLiteral("127.0.0.80"), 8000, 2);
    QTest::newRow("login of a decoder sends nArg5 2")
        << Call([=]() { return c->LoginDevice(decoder, true); }) << 0
        << loginRecord(LM_DEVICE_LOGIN, DecoderMaster, decoder.ip, 8000, 2, account, 0) << 0
        << QByteArray() << int(LM_DEVICE_LOGIN) << 1 << 0 << 0;
    const DeviceDBInfo box = CoreOpsFixture::device(FaceBox, QStringLiteral("127.0.0.100"), 8000, 3);
    QTest::newRow("login of a face-match box sends nArg5 1")
        << Call([=]() { return c->LoginDevice(box, true); }) << 0
        << loginRecord(LM_DEVICE_LOGIN, FaceBox, box.ip, 8000, 1, account, 0) << 0
        << QByteArray() << int(LM_DEVICE_LOGIN) << 1 << 2 << 0;

    DeviceDBInfo wrong = recorder;
    wrong.deviceId = 77;
    wrong.passwd = QStringLiteral("wrong");
    QTest::newRow("wrong password answers -9998")
        << Call([=]() { return c->LoginDevice(wrong, true); }) << 0
        << loginRecord(LM_DEVICE_LOGIN, 77, wrong.ip, 8000, 1, QByteArray("admin\0wrong", 11), 0)
        << 0 << QByteArray() << int(LM_DEVICE_LOGIN) << -9998 << 0 << 0;

    DeviceDBInfo empty = wrong;
    empty.passwd.clear();
    QTest::newRow("empty password leaves the name and its NUL")
        << Call([=]() { return c->LoginDevice(empty, true); }) << 0
        << loginRecord(LM_DEVICE_LOGIN, 77, empty.ip, 8000, 1, QByteArray("admin"), 0) << 0
        << QByteArray() << 0 << 0 << 0 << 0;

    // The name has 3 characters but 9 bytes in UTF-8, and the password 8 characters but 9 bytes,
    // so the account is 9 + 1 + 9 = 19 bytes long.
    DeviceDBInfo wide = wrong;
    wide.user = QStringLiteral("管理员");
    wide.passwd = QStringLiteral("pässwort");
    QTest::newRow("multi-byte account in the local code page")
        << Call([=]() { return c->LoginDevice(wide, true); }) << 0
        << loginRecord(LM_DEVICE_LOGIN, 77, wide.ip, 8000, 1,
                       wide.user.toUtf8() + QByteArray(1, '\0') + wide.passwd.toUtf8(), 0)
        << 0 << QByteArray() << 0 << 0 << 0 << 0;

    // Each character takes 2 bytes: 300 make 600, and the 127 expected make 254. The password is
    // dropped whole.
    DeviceDBInfo longName = wrong;
    longName.user = QString(300, QChar(0xe9));
    QTest::newRow("an account too long is cut at a character, NUL kept")
        << Call([=]() { return c->LoginDevice(longName, true); }) << 0
        << loginRecord(LM_DEVICE_LOGIN, 77, longName.ip, 8000, 1, QString(127, QChar(0xe9)).toUtf8(), 0)
        << 0 << QByteArray() << 0 << 0 << 0 << 0;

    QTest::newRow("modify logs in again, llArg 0")
        << Call([=]() { c->ModifyDevice(recorder); return 0; }) << 0
        << loginRecord(LM_DEVICE_MODIFY, Recorder, recorder.ip, 8000, 1, account, 0) << 0
        << QByteArray() << int(LM_DEVICE_MODIFY) << 1 << 8 << 0;

    Kavo_Proto_t search = cleared(LM_DEVICE_SEARCH);
    search.nArg1 = 1;
    QTest::newRow("search") << Call([=]() { return c->SearchOnlineDevice(1) ? 1 : 0; }) << 1
                            << search << 0 << QByteArray() << int(LM_DEVICE_SEARCH) << 1 << 0 << 0;

    // A logout carries no account, and the id moves from szData to szText2. nArg1 follows the
    // second argument of LogoutDevice().
    Kavo_Proto_t logout = cleared(LM_DEVICE_LOGOUT);
    logout.nArg1 = 1;
    putBytes(logout.szText2, "77");
    QTest::newRow("logout of an encoder carries the id in the second text")
        << Call([=]() { return c->LogoutDevice(77, 1); }) << 0 << logout << 0 << QByteArray()
        << int(LM_DEVICE_LOGOUT) << 1 << 0 << 0;
    Kavo_Proto_t logoutDecoder = cleared(LM_DEVICE_LOGOUT);
    logoutDecoder.nArg1 = 2;
    putBytes(logoutDecoder.szText2, "31");
    QTest::newRow("logout of a decoder sends nArg1 2")
        << Call([=]() { return c->LogoutDevice(31, 2); }) << 0 << logoutDecoder << 0
        << QByteArray() << int(LM_DEVICE_LOGOUT) << 1 << 0 << 0;
}

void tst_CCommonDevice::loginFamily()
{
    runCommandRow(f);
}

// Gate and face-access terminals go through the gate-guard service and are
// answered at once by a notice the core builds; nothing reaches the module.
void tst_CCommonDevice::gateTerminalsAreAnsweredAtOnce_data()
{
    QTest::addColumn<Call>("call");
    QTest::addColumn<int>("kind");
    QTest::addColumn<int>("result");
    // The text24 expected in the notice: address and port after a login or modification that
    // succeeds, empty after a failed login or a logout.
    QTest::addColumn<QString>("key");
    CCommon *c = CCommon::instance();
    const DeviceDBInfo gate = CoreOpsFixture::device(60, QStringLiteral("127.0.0.150"), 8090, 4);
    // A login without an address fails, which brings out result 99. The row ignores the return
    // value and judges by the notice.
    DeviceDBInfo broken = gate;
    broken.ip.clear();

    QTest::newRow("login") << Call([=]() { return c->LoginDevice(gate, true); })
                           << int(LM_DEVICE_LOGIN) << 1 << QStringLiteral("127.0.0.150:8090");
    QTest::newRow("failed login answers 99") << Call([=]() { c->LoginDevice(broken, true); return 0; })
                                             << int(LM_DEVICE_LOGIN) << 99 << QString();
    QTest::newRow("modify logs out and in again") << Call([=]() { c->ModifyDevice(gate); return 0; })
                                                  << int(LM_DEVICE_MODIFY) << 1
                                                  << QStringLiteral("127.0.0.150:8090");
    QTest::newRow("logout") << Call([=]() { return c->LogoutDevice(60, 4); })
                            << int(LM_DEVICE_LOGOUT) << 1 << QString();
}

void tst_CCommonDevice::gateTerminalsAreAnsweredAtOnce()
{
    QFETCH(Call, call);
    QFETCH(int, kind);
    QFETCH(int, result);
    QFETCH(QString, key);
    // The empty log checked below has to mean that this very call sent nothing, so commands of
    // earlier tests are dropped first.
    LogicMdlTest::clearCommandLog();
    const int delayed = CCommon::instance()->delayedNoticeCount();

    call();
    // No event loop runs between the call and this check, so the notice has to be delivered before
    // call() returns.
    QCOMPARE(f.seen.size(), 1);
    const SeenNotice n = f.seen.first();
    QCOMPARE(n.kind, kind);
    QCOMPARE(n.subKind, kind);
    QCOMPARE(n.result, result);
    QCOMPARE(n.devId, QStringLiteral("60"));
    QCOMPARE(n.text24, key);
    QVERIFY(LogicMdlTest::commandLog().isEmpty());
    // The delayed list holds the notice's one reference.
    QCOMPARE(CCommon::instance()->delayedNoticeCount(), delayed + 1);
}

// A login or modification whose answer never comes is answered with a
// time-out after 60 s, so the device manager tries the device again; an
// answered one is forgotten.
void tst_CCommonDevice::unansweredLoginsTimeOut_data()
{
    QTest::addColumn<int>("code");
    QTest::addColumn<bool>("silent");
    QTest::addColumn<bool>("lateLoginAnswer");
    QTest::newRow("login without answer") << int(LM_DEVICE_LOGIN) << true << false;
    QTest::newRow("modification without answer") << int(LM_DEVICE_MODIFY) << true << false;
    QTest::newRow("a late login answer does not answer a modification")
        << int(LM_DEVICE_MODIFY) << true << true;
    QTest::newRow("answered login") << int(LM_DEVICE_LOGIN) << false << false;
}

void tst_CCommonDevice::unansweredLoginsTimeOut()
{
    QFETCH(int, code);
    QFETCH(bool, silent);
    QFETCH(bool, lateLoginAnswer);
    // Time moves only when the test adds to now, so a whole time-out passes without waiting.
    std::atomic<qint64> now{100000};
    CoreClock::setOverride([&now]() { return now.load(); });
    if (silent)
        LogicMdlTest::scriptSilence(code, QString::number(Recorder));

    CCommon *c = CCommon::instance();
    const DeviceDBInfo recorder = CoreOpsFixture::device(Recorder, QStringLiteral("127.0.0.65"), 8000, 1);
    if (code == LM_DEVICE_LOGIN)
        c->LoginDevice(recorder, true);
    else
        c->ModifyDevice(recorder);
    QCOMPARE(c->PendingLoginCount(), 1);
    if (lateLoginAnswer) {
        // A login answer for the same device arrives while a modification is open. Its notice
        // still goes out, yet the count stays 1: the device alone does not close an entry, the
        // code has to match too.
        Kavo_Proto_t late = cleared(LM_DEVICE_LOGIN);
        putBytes(late.szData, QByteArray::number(Recorder));
        LogicMdlTest::deliverOnCallingThread(late);
        QVERIFY(f.waitNotice(LM_DEVICE_LOGIN));
        QCOMPARE(c->PendingLoginCount(), 1);
        f.seen.clear();
    }
    if (!silent) {
        QVERIFY(f.waitNotice(code));
        QCOMPARE(c->PendingLoginCount(), 0);
        f.seen.clear();
    }

    // Steps up to the exact edge: at 100059 nothing may expire, at 100060 the entry does. The
    // answered row takes the same steps to show that no entry was left behind.
    now += CCommon::kLoginTimeoutSecs - 1;
    c->CheckPendingTimeouts();
    QVERIFY(f.seen.isEmpty());
    now += 1;
    c->CheckPendingTimeouts();
    if (!silent) {
        QVERIFY(f.seen.isEmpty());
        return;
    }
    QCOMPARE(f.seen.size(), 1);
    QCOMPARE(f.seen.first().kind, code);
    QCOMPARE(f.seen.first().result, CCommon::kLoginTimeoutResult);
    QCOMPARE(f.seen.first().devId, QString::number(Recorder));
    QCOMPARE(c->PendingLoginCount(), 0);
    // The time-out closed the entry, so a further check at the same time must not raise a second
    // notice.
    c->CheckPendingTimeouts();
    QCOMPARE(f.seen.size(), 1);
}

// A second search waits for the answer of the first, but not for ever.
void tst_CCommonDevice::searchRunsOnceUntilAnsweredOrTimedOut()
{
    std::atomic<qint64> now{200000};
    CoreClock::setOverride([&now]() { return now.load(); });
    CCommon *c = CCommon::instance();

    QVERIFY(c->SearchOnlineDevice(0));
    QVERIFY(f.waitNotice(LM_DEVICE_SEARCH));
    QVERIFY(!c->IsSearchRunning());

    LogicMdlTest::scriptSilence(LM_DEVICE_SEARCH, QString());
    LogicMdlTest::clearCommandLog();
    QVERIFY(c->SearchOnlineDevice(0));
    // Refused while the first search is open, and again one second before the limit. The log still
    // holds one search, so a refused call sends nothing.
    QVERIFY(!c->SearchOnlineDevice(0));
    now += CCommon::kSearchTimeoutSecs - 1;
    QVERIFY(!c->SearchOnlineDevice(0));
    QCOMPARE(LogicMdlTest::commandLog(LM_DEVICE_SEARCH).size(), 1);
    now += 1;
    // The limit counts from the accepted search, not from the refused tries. Asking is enough to
    // end it; CheckPendingTimeouts() is not involved. The search started next stays unanswered,
    // which is why cleanup() clears the running flag.
    QVERIFY(!c->IsSearchRunning());
    QVERIFY(c->SearchOnlineDevice(0));
    QCOMPARE(LogicMdlTest::commandLog(LM_DEVICE_SEARCH).size(), 2);
}

// The device manager's login thread logs in, modifies and logs out while the
// GUI thread sends other commands: every record arrives whole, and the gate
// notices built on that thread reach GUI receivers on the GUI thread.
void tst_CCommonDevice::loginsFromAnotherThread()
{
    LogicMdlTest::clearCommandLog();
    // Answers to these three commands would mix with the gate notices counted below.
    for (int code : {int(LM_DEVICE_LOGIN), int(LM_DEVICE_MODIFY), int(LM_DEVICE_LOGOUT)})
        LogicMdlTest::scriptSilence(code, QString());
    CCommon *c = CCommon::instance();
    const int rounds = 100;
    const DeviceDBInfo recorder = CoreOpsFixture::device(Recorder, QStringLiteral("127.0.0.65"), 8000, 1);
    const DeviceDBInfo gate = CoreOpsFixture::device(61, QStringLiteral("127.0.0.151"), 8090, 4);

    std::atomic<bool> done{false};
    // Each round sends three records to the module, while the gate login stays in the core and
    // raises one notice: 300 records and 100 notices after 100 rounds.
    QThread *worker = QThread::create([&]() {
        for (int i = 0; i < rounds; ++i) {
            c->LogoutDevice(Recorder, 1);
            c->LoginDevice(recorder, true);
            c->ModifyDevice(recorder);
            c->LoginDevice(gate, true);
        }
        done = true;
    });
    // A failed check leaves the function early. The guard then still joins the thread before the
    // locals it uses by reference are destroyed, so it must be declared after them.
    auto joiner = qScopeGuard([worker]() {
        worker->wait();
        delete worker;
    });
    worker->start();
    int guiSent = 0;
    // Goes on until the worker is finished and the GUI thread has sent at least 100 commands of
    // its own. processEvents() lets notices queued by the worker arrive meanwhile; QTRY_COMPARE
    // below collects the rest.
    while (!done || guiSent < rounds) {
        c->PtzMove(PtzCamera, 1, 1, 4, guiSent % 2);
        ++guiSent;
        QCoreApplication::processEvents();
    }
    worker->wait();
    QTRY_COMPARE(f.seen.size(), rounds);

    const QList<LogicMdlTest::CommandLogEntry> log = LogicMdlTest::commandLog();
    // A record lost or doubled between the two threads would change this sum.
    QCOMPARE(log.size(), 3 * rounds + guiSent);
    for (const LogicMdlTest::CommandLogEntry &e : log) {
        if (e.record.nCode == LM_PTZ_CONTROL) {
            QCOMPARE(readFieldText(e.record.szText1), QString::number(PtzCamera));
            QCOMPARE(e.thread, QThread::currentThread());
        } else if (e.record.nCode == LM_DEVICE_LOGOUT) {
            QCOMPARE(readFieldText(e.record.szText2), QString::number(Recorder));
        } else {
            QCOMPARE(readFieldText(e.record.szData), QString::number(Recorder));
            // Compared as 15 raw bytes, 14 of account and the closing NUL, because reading it as
            // text would end after the name.
            QCOMPARE(QByteArray(e.record.szText2, 15), QByteArray("admin\0admin123\0", 15));
            QVERIFY(e.thread != QThread::currentThread());
        }
    }
    for (const SeenNotice &n : qAsConst(f.seen)) {
        QCOMPARE(n.kind, int(LM_DEVICE_LOGIN));
        QCOMPARE(n.thread, QThread::currentThread());
    }
    // The module works its commands off in order: an answered login after
    // them all leaves the recorder logged in for the tests that follow.
    LogicMdlTest::resetScripts();
    // The scripts had to be reset first, or this login would meet the silence set at the top and
    // get no answer.
    QVERIFY(f.login(recorder));
}

void tst_CCommonDevice::stateQueriesPassTheDeviceAsText()
{
    CCommon *c = CCommon::instance();
    int state = -1, channels = 0;
    QCOMPARE(c->GetDeviceState(PtzCamera, &state, &channels), 0);
    QCOMPARE(state, 1);
    QCOMPARE(channels, 4);
    LogicMdlTest::setDeviceState(QString::number(PtzCamera), 0);
    c->GetDeviceState(PtzCamera, &state);
    QCOMPARE(state, 0);

    // No stream of the channel is open, and channel 9 does not exist.
    int available = -1;
    // Channels count from 1 here and from 0 in the module: 3 goes out as 2, and 9 as 8. Starting
    // available at -1 shows that the 0 was really written.
    c->GetChannelState(Recorder, 3, 1, &available);
    QCOMPARE(available, 0);
    available = -1;
    c->GetChannelState(Recorder, 9, 0, &available);
    QCOMPARE(available, 0);

    // Without a device id no call reaches the module, so just the second one appears in the list
    // below.
    c->SetAlarmVideoLocalAbility(QString(), true);
    c->SetAlarmVideoLocalAbility(QStringLiteral("13"), true);

    // Each entry is flattened to operation(device;arguments), so one comparison covers names, ids,
    // arguments and order. init() emptied the log, so nothing from earlier tests is in it.
    const QList<LogicMdlTest::DirectCallEntry> calls = LogicMdlTest::directCallLog();
    QStringList seen;
    for (const auto &call : calls) {
        QStringList args;
        for (qint64 a : call.args)
            args << QString::number(a);
        seen << call.operation + QLatin1Char('(') + call.devId + QLatin1Char(';') + args.join(QLatin1Char(',')) + QLatin1Char(')');
    }
    QCOMPARE(seen, QStringList({QStringLiteral("GetDeviceState(12;)"), QStringLiteral("GetDeviceState(12;)"),
                                QStringLiteral("GetChannelState(13;2,1)"), QStringLiteral("GetChannelState(13;8,0)"),
                                QStringLiteral("SetAlarmVideoLocalAbility(13;1)")}));
}

void tst_CCommonDevice::loggedInUserKeepsNoPassword()
{
    CCommon *c = CCommon::instance();
    QVERIFY(c->SetLoginUser(QStringLiteral("operator"), 7, 0x3fff));
    // An empty name and one of 33 bytes are refused, and a refused call leaves the earlier user in
    // place with name and id.
    QVERIFY(!c->SetLoginUser(QString(), 8, 1));
    QVERIFY(!c->SetLoginUser(QString(33, QLatin1Char('x')), 8, 1));
    QCOMPARE(c->GetUserName(), QStringLiteral("operator"));
    QCOMPARE(c->GetUserId(), 7);

    // A 32-byte name fills its field and still reads back whole.
    const QString full = QStringLiteral("名") + QString(29, QLatin1Char('n'));
    QCOMPARE(full.toUtf8().size(), 32);
    QVERIFY(c->SetLoginUser(full, QStringLiteral("secret"), 0x3));
    QCOMPARE(c->GetUserName(), full);

    QString name, password = QStringLiteral("stale");
    // The password given above is not kept, so the call returns false. It still fills in the name
    // and empties the stale password, so the caller is not left with old text.
    QVERIFY(!c->GetUserAccount(name, password));
    QCOMPARE(name, full);
    QVERIFY(password.isEmpty());

    // This user is no longer the one logged in, so the right stays 0x3. The update counts only
    // under the present user's name.
    c->UpdateUserRight(QStringLiteral("operator"), 0x1);
    QCOMPARE(c->GetUserRight(), 0x3);
    c->UpdateUserRight(full, 0x7);
    QCOMPARE(c->GetUserRight(), 0x7);
}

void tst_CCommonDevice::pageValues()
{
    CCommon *c = CCommon::instance();
    QCOMPARE(c->GetPtzSpeed(2), 4);
    c->SetPtzSpeed(2, 7);
    // Writes to 0 and 5 are dropped: reading them gives 1 instead of 9, and entries 1 and 2 keep
    // their values.
    c->SetPtzSpeed(0, 9);
    c->SetPtzSpeed(5, 9);
    QCOMPARE(c->GetPtzSpeed(2), 7);
    QCOMPARE(c->GetPtzSpeed(1), 4);
    QCOMPARE(c->GetPtzSpeed(5), 1);
    QCOMPARE(c->GetPtzSpeed(0), 1);
}

// signalSynchroTime sends 413 to every device of the device table in
// ascending id order, offline ones included; without a table nothing.
void tst_CCommonDevice::clockSyncGoesToEveryDevice()
{
    CCommon *c = CCommon::instance();
    LogicMdlTest::clearCommandLog();
    emit c->signalSynchroTime();
    QVERIFY(LogicMdlTest::commandLog().isEmpty());

    CDevManager::setLogoutGraceMs(0);
    // Also runs after a failed check, so the device table does not outlive the test. The device
    // manager is released before the message center.
    auto release = qScopeGuard([]() {
        CDevManager::release();
        MessageCenter::release();
    });
    // Added as 9, 3, 5, so the ascending order expected below cannot come from the order of
    // insertion.
    for (int id : {9, 3, 5}) {
        DeviceDBInfo d = CoreOpsFixture::device(id, QStringLiteral("127.0.10.%1").arg(id), 8000, 1);
        d.name = QStringLiteral("camera %1").arg(id);
        CDevManager::instance()->AddDevice(d, true);
    }
    // Anything sent while the devices were being added must not count among the three sync
    // records.
    LogicMdlTest::clearCommandLog();
    emit c->signalSynchroTime();

    const auto sent = LogicMdlTest::commandLog();
    QCOMPARE(sent.size(), 3);
    const int ids[] = {3, 5, 9};
    for (int i = 0; i < 3; ++i) {
        Kavo_Proto_t expected = cleared(LM_DEVICE_SYNC_TIME);
        putBytes(expected.szText1, QByteArray::number(ids[i]));
        const QString diff = recordDiff(sent.at(i).record, expected);
        QVERIFY2(diff.isEmpty(), qPrintable(diff));
        QCOMPARE(sent.at(i).flag, 0);
    }
}

TAVREX_TEST_MAIN(tst_CCommonDevice)
#include "tst_ccommondevice.moc"
