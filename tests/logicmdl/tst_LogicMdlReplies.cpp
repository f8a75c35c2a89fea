// Replies of the stand-in logic module: threads, scripts, login codes, the
// fields the client reads per code, and who owns attachments.

#include "LogicMdlCode.h"
#include "LogicMdlHarness.h"
#include "LogicMdlTestControl.h"
#include "RecordAttribute.h"
#include "TestMain.h"

#include <QDir>
#include <QTemporaryDir>
#include <QtTest>

#include <cstdint>
#include <cstring>

using namespace LogicMdlTest;

namespace {

// Sends command records to the simulated module and checks what comes back: result codes, echoed
// fields, attached memory blocks, the order of replies and the thread they arrive on. A command
// goes in through SendCommand, is answered on the module's reply thread and lands in the harness's
// list of received records; direct operations return their result at once. The module also logs
// commands, deliveries and direct calls, and init clears these logs together with the scripts.
// Many tests rely on replies leaving in command order and send a last command whose reply shows
// that the earlier ones are through.
const QString kMaster = QStringLiteral("127.0.0.80");
const int kReplyWindow = 12345;

// Position of a virtual function in the table, from its member pointer.
template <typename F>
int slotOf(F f)
{
    // The calculation below needs the two-word member pointer of the Itanium C++ ABI. A compiler
    // that stores it in another size stops here instead of giving wrong slot numbers.
    static_assert(sizeof(F) == 2 * sizeof(void *), "Itanium member pointer");
    std::uintptr_t raw = 0;
    std::memcpy(&raw, &f, sizeof raw);
    // For a virtual function the first word holds the byte offset in the table plus 1. With 8-byte
    // pointers slot 5 is stored as 41, and (41 - 1) / 8 gives 5 again.
    return int((raw - 1) / sizeof(void *));
}

// The whole field is zeroed first and at most size - 1 bytes are copied, so the text ends in a
// zero even when it has to be cut.
void putText(char *field, size_t size, const QByteArray &text)
{
    std::memset(field, 0, size);
    std::memcpy(field, text.constData(), size_t(qMin(int(size) - 1, text.size())));
}

} // namespace

class tst_LogicMdlReplies : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();

    void interfaceSlotsKeepTheirPositions_data();
    void interfaceSlotsKeepTheirPositions();

    void repliesComeFromTheReplyThreadNeverFromSendCommand();
    void commandSentFromTheCallbackIsAnsweredLater();

    void loginAnswersTheDeviceCodes_data();
    void loginAnswersTheDeviceCodes();
    void wrongPasswordsLockTheDevice();
    void logoutEndsTheLogin();
    void scriptedLoginSuccessLogsTheDeviceIn_data();
    void scriptedLoginSuccessLogsTheDeviceIn();

    void replyCarriesWhatTheClientReads_data();
    void replyCarriesWhatTheClientReads();

    void scriptedReplies_data();
    void scriptedReplies();

    void directOperationsFollowTheirScripts();
    void faceLibrariesOfTheFaceBox();
    void commandsWithoutReplyGetNone();
    void attachmentsRideBackToTheClient();
    void recordSearchDeliversContiguousSegments();
    void decoderMasterLinksAndListsNodes();
    void decodersKeepScreensPollingAndWindows();
    void commandLogKeepsEveryScenePlanWithoutCopies();

private:
    // One directory serves all tests of this class, as none of them writes an installation file.
    QTemporaryDir m_dir;
};

void tst_LogicMdlReplies::initTestCase()
{
    QVERIFY(m_dir.isValid());
    // The module would pick up a logicmdl.json from the working directory. In this empty one it
    // falls back to the built-in devices that the tests expect.
    QVERIFY(QDir::setCurrent(m_dir.path()));
}

void tst_LogicMdlReplies::init()
{
    // Scripts and logs outlive a single harness, so leftovers from one test would change the
    // replies or the log counts of the next.
    resetScripts();
    clearCommandLog();
    clearDeliveryLog();
    clearDirectCallLog();
}

// The client calls through the table by position; a slot out of place calls
// the wrong operation.
void tst_LogicMdlReplies::interfaceSlotsKeepTheirPositions_data()
{
    QTest::addColumn<int>("slot");
    QTest::addColumn<int>("expected");
    // Slots count from 0, so 1 is the second entry. Samples are enough, because an added function
    // shifts everything behind it: one more between SendCommand at 5 and OpenSound at 8 would move
    // OpenSound to 9.
    QTest::newRow("SetMsgCallback") << slotOf(&ILogicMdl::SetMsgCallback) << 1;
    QTest::newRow("SendCommand") << slotOf(&ILogicMdl::SendCommand) << 5;
    QTest::newRow("OpenSound") << slotOf(&ILogicMdl::OpenSound) << 8;
    QTest::newRow("LocalPlayOpenFile") << slotOf(&ILogicMdl::LocalPlayOpenFile) << 17;
    QTest::newRow("GetDeviceState") << slotOf(&ILogicMdl::GetDeviceState) << 24;
    QTest::newRow("SetStorePaths") << slotOf(&ILogicMdl::SetStorePaths) << 30;
    QTest::newRow("SetSlaveChannels") << slotOf(&ILogicMdl::SetSlaveChannels) << 37;
    QTest::newRow("SetAlarmVideoLocalAbility") << slotOf(&ILogicMdl::SetAlarmVideoLocalAbility) << 44;
    QTest::newRow("SearchFaceRecords") << slotOf(&ILogicMdl::SearchFaceRecords) << 63;
    QTest::newRow("SwitchStream") << slotOf(&ILogicMdl::SwitchStream) << 66;
}

void tst_LogicMdlReplies::interfaceSlotsKeepTheirPositions()
{
    QFETCH(int, slot);
    QFETCH(int, expected);
    QCOMPARE(slot, expected);
}

void tst_LogicMdlReplies::repliesComeFromTheReplyThreadNeverFromSendCommand()
{
    LogicMdlHarness h;
    QCOMPARE(h.login(QStringLiteral("7"), kDome, 8000, kUser, kPassword), 0);
    for (int i = 0; i < 20; ++i) {
        Kavo_Proto_t c = LogicMdlHarness::command(LM_REALPLAY_START, QStringLiteral("7"));
        // The dome has four channels, so the remainder keeps every request valid while 20 commands
        // are queued.
        c.nArg2 = i % 4;
        QCOMPARE(h.send(c), 0);
    }
    QVERIFY(h.waitFor(LM_REALPLAY_START, 20));
    // This walks through everything received, the login's reply included, so no code is exempt
    // from the thread rule.
    for (const LogicMdlHarness::Received &r : h.received()) {
        QVERIFY(!r.insideSend);
        QVERIFY(r.thread != std::this_thread::get_id());
        QVERIFY(r.thread == replyThreadId());
    }
    const QList<CommandLogEntry> log = commandLog(LM_REALPLAY_START);
    QCOMPARE(log.size(), 20);
    // The log notes the thread that called SendCommand, here the test's own, and not the one that
    // answers.
    QVERIFY(log.first().threadId == std::this_thread::get_id());
    QCOMPARE(log.first().thread, QThread::currentThread());
    QVERIFY(log.first().timestampNs <= log.last().timestampNs);
}

// The client may send from inside its callback; the module must neither
// deadlock nor answer on that stack.
void tst_LogicMdlReplies::commandSentFromTheCallbackIsAnsweredLater()
{
    // The callback is a plain function pointer, so its state reaches it through the user pointer.
    // The counters are atomic because the reply thread writes them while the test thread reads.
    struct Context
    {
        ILogicMdl *mdl;
        QAtomicInt depth;
        QAtomicInt nested;
        QAtomicInt replies;
    } ctx{CreateLogicMdl(), 0, 0, 0};
    ctx.mdl->SetMsgCallback(
        [](const Kavo_Proto_t *msg, void *user) {
            auto *c = static_cast<Context *>(user);
            // The old value is returned, so anything above 0 means that another callback is still
            // running when this one starts.
            if (c->depth.fetchAndAddOrdered(1) > 0)
                c->nested.ref();
            // Each reply with nArg2 below 5 sends the next command with nArg2 one higher. Starting
            // at 0 that gives replies 0, 1, 2, 3, 4 and 5, the six awaited below.
            if (msg->nCode == LM_REALPLAY_STOP && msg->nArg2 < 5) {
                Kavo_Proto_t next = *msg;
                next.nArg2 += 1;
                // Sent while depth is still raised: a module that answered inside SendCommand
                // would enter the callback again and be counted in nested.
                c->mdl->SendCommand(&next, 0);
            }
            c->replies.ref();
            c->depth.deref();
        },
        &ctx);
    Kavo_Proto_t c = LogicMdlHarness::command(LM_REALPLAY_STOP, QStringLiteral("1"));
    ctx.mdl->SendCommand(&c, 1);
    QTRY_COMPARE(ctx.replies.loadAcquire(), 6);
    QCOMPARE(ctx.nested.loadAcquire(), 0);
    // The callback uses ctx, which lives on this function's stack, so the module has to be shut
    // down before the function returns.
    ctx.mdl->Shutdown();
    DestroyLogicMdl(ctx.mdl);
}

void tst_LogicMdlReplies::loginAnswersTheDeviceCodes_data()
{
    QTest::addColumn<QString>("address");
    QTest::addColumn<int>("port");
    QTest::addColumn<QString>("user");
    QTest::addColumn<QString>("password");
    QTest::addColumn<int>("result");
    QTest::addColumn<QString>("serial");
    QTest::addColumn<int>("channels");

    // Three refusals are told apart: -9998 for a wrong user or password, -9997 when no device has
    // that address and port, and -9996 for a locked device.
    QTest::newRow("right account") << kDome << 8000 << kUser << kPassword << 0
                                   << QStringLiteral("SIM-ENC-0001") << 4;
    // A decoder logs in like other devices but has no camera channels, so 0 is correct here and
    // does not signal a failure.
    QTest::newRow("decoder master") << kMaster << 8000 << kUser << kPassword << 0
                                    << QStringLiteral("SIM-NVD-0001") << 0;
    QTest::newRow("wrong password") << kDome << 8000 << kUser << QStringLiteral("nope") << -9998
                                    << QString() << 0;
    QTest::newRow("wrong user") << kDome << 8000 << QStringLiteral("root") << kPassword << -9998
                                << QString() << 0;
    QTest::newRow("empty password") << kDome << 8000 << kUser << QString() << -9998 << QString() << 0;
    QTest::newRow("unknown address") << QStringLiteral("127.9.9.9") << 8000 << kUser << kPassword
                                     << -9997 << QString() << 0;
    // Address and port together identify a device, so the right address with port 8001 counts as
    // unknown.
    QTest::newRow("known address, other port") << kDome << 8001 << kUser << kPassword << -9997
                                               << QString() << 0;
    QTest::newRow("device locked in the installation")
        << QStringLiteral("127.0.0.66") << 8000 << kUser << kPassword << -9996 << QString() << 0;
}

void tst_LogicMdlReplies::loginAnswersTheDeviceCodes()
{
    QFETCH(QString, address);
    QFETCH(int, port);
    QFETCH(QString, user);
    QFETCH(QString, password);
    QFETCH(int, result);
    QFETCH(QString, serial);
    QFETCH(int, channels);

    LogicMdlHarness h;
    QCOMPARE(h.login(QStringLiteral("42"), address, port, user, password), result);
    const Kavo_Proto_t r = h.last(LM_DEVICE_LOGIN).record;
    // The device id comes back in szData, as szText2 carries the serial number in this reply. A
    // refused login still names the id but leaves serial and channel count empty.
    QCOMPARE(LogicMdlHarness::text(r.szData), QStringLiteral("42"));
    QCOMPARE(LogicMdlHarness::text(r.szText2), serial);
    QCOMPARE(r.nArg4, channels);
    QCOMPARE(loggedInIds().contains(QStringLiteral("42")), result == 0);

    int state = -1;
    // Values the caller does not want are passed as null; here the state alone is asked for.
    h.mdl()->GetDeviceState("42", &state, nullptr, nullptr, nullptr, nullptr);
    QCOMPARE(state, result == 0 ? 1 : 0);
}

void tst_LogicMdlReplies::wrongPasswordsLockTheDevice()
{
    LogicMdlHarness h;
    for (int i = 0; i < 5; ++i)
        QCOMPARE(h.login(QStringLiteral("7"), kRecorder, 8000, kUser, QStringLiteral("bad")), -9998);
    // After five wrong passwords even the right one is refused, now with the code for a locked
    // device. The lock belongs to the device and has to be lifted explicitly before the login
    // works.
    QCOMPARE(h.login(QStringLiteral("7"), kRecorder, 8000, kUser, kPassword), -9996);
    setDeviceLocked(kRecorder, 8000, false);
    QCOMPARE(h.login(QStringLiteral("7"), kRecorder, 8000, kUser, kPassword), 0);
}

void tst_LogicMdlReplies::logoutEndsTheLogin()
{
    LogicMdlHarness h;
    QCOMPARE(h.login(QStringLiteral("7"), kDome, 8000, kUser, kPassword), 0);
    Kavo_Proto_t c = LogicMdlHarness::command(LM_DEVICE_LOGOUT);
    c.nArg1 = 1;
    // A logout names its device in szText2, unlike most commands here, which pass the id to
    // command. The reply repeats it in the same field.
    putText(c.szText2, sizeof c.szText2, "7");
    h.send(c);
    QVERIFY(h.waitFor(LM_DEVICE_LOGOUT));
    const Kavo_Proto_t r = h.last(LM_DEVICE_LOGOUT).record;
    QCOMPARE(r.nArg1, 0);
    QCOMPARE(LogicMdlHarness::text(r.szText2), QStringLiteral("7"));
    QVERIFY(loggedInIds().isEmpty());
}

// A test that scripts a login to succeed goes on to use the device; the
// device behind the address is then logged in, whatever the account, and an
// address without one gets a device of the kind the login names.
void tst_LogicMdlReplies::scriptedLoginSuccessLogsTheDeviceIn_data()
{
    QTest::addColumn<QString>("address");
    QTest::addColumn<int>("port");
    QTest::addColumn<QString>("password");
    QTest::addColumn<int>("deviceKind");   // nArg5 of the login: 2 decoder, else 1
    QTest::addColumn<int>("channels");
    QTest::addColumn<qint64>("kind");      // llArg of the reply

    // The dome exists, so the forced login reports its own four channels although the password is
    // wrong.
    QTest::newRow("wrong password") << kDome << 8000 << "nope" << 1 << 4 << qint64(1);
    QTest::newRow("locked device") << QStringLiteral("127.0.0.66") << 8000 << kPassword << 1 << 1
                                   << qint64(1);
    QTest::newRow("no device at the address")
        << QStringLiteral("127.0.0.9") << 8000 << kPassword << 1 << 1 << qint64(1);
    // With nArg5 set to 2 the device made up for the address is a decoder: no channels, and kind 2
    // in the reply.
    QTest::newRow("no decoder at the address")
        << QStringLiteral("127.0.0.10") << 8000 << kPassword << 2 << 0 << qint64(2);
}

void tst_LogicMdlReplies::scriptedLoginSuccessLogsTheDeviceIn()
{
    QFETCH(QString, address);
    QFETCH(int, port);
    QFETCH(QString, password);
    QFETCH(int, deviceKind);
    QFETCH(int, channels);
    QFETCH(qint64, kind);

    LogicMdlHarness h;
    scriptResult(LM_DEVICE_LOGIN, QString(), 0);
    Kavo_Proto_t c = LogicMdlHarness::command(LM_DEVICE_LOGIN);
    c.nArg2 = port;
    c.nArg5 = deviceKind;
    putText(c.szText1, sizeof c.szText1, address.toLatin1());
    // User and password share one field with a zero byte between them. For admin and nope that is
    // 5 + 1 + 4 = 10 bytes, so the copy goes by length and does not stop at the first zero.
    const QByteArray account = "admin" + QByteArray(1, '\0') + password.toLatin1();
    std::memcpy(c.szText2, account.constData(), size_t(account.size()));
    putText(c.szData, sizeof c.szData, "42");
    h.send(c);
    QVERIFY(h.waitFor(LM_DEVICE_LOGIN));
    const Kavo_Proto_t r = h.last(LM_DEVICE_LOGIN).record;
    QCOMPARE(r.nArg1, 0);
    QCOMPARE(r.nArg4, channels);
    QCOMPARE(r.llArg, kind);
    QVERIFY(!LogicMdlHarness::text(r.szText2).isEmpty());
    // The reply alone would not prove a login. The id must also be listed, and the device state
    // must read 1.
    QCOMPARE(loggedInIds(), QStringList{QStringLiteral("42")});
    int state = -1;
    h.mdl()->GetDeviceState("42", &state, nullptr, nullptr, nullptr, nullptr);
    QCOMPARE(state, 1);

    // A live view on the new login shows that the device can really be used. The decoder row skips
    // it for lack of a channel.
    if (channels > 0) {
        Kavo_Proto_t live = LogicMdlHarness::command(LM_REALPLAY_START, QStringLiteral("42"));
        live.nArg4 = kReplyWindow;
        h.send(live);
        QVERIFY(h.waitFor(LM_REALPLAY_START));
        QCOMPARE(h.last(LM_REALPLAY_START).record.nArg1, 0);
    }
}

// Each row: a command to a logged-in device and the reply fields that the
// client's conversion reads for that code.
void tst_LogicMdlReplies::replyCarriesWhatTheClientReads_data()
{
    QTest::addColumn<QString>("devId");
    QTest::addColumn<int>("code");
    QTest::addColumn<int>("arg1");
    QTest::addColumn<int>("arg2");
    QTest::addColumn<int>("arg4");
    QTest::addColumn<int>("arg5");
    QTest::addColumn<int>("result");
    QTest::addColumn<int>("replyArg2");
    QTest::addColumn<int>("replyArg4");
    QTest::addColumn<int>("replyArg5");

    // The window handle comes back twice: nArg4 keeps it and nArg5 repeats it, so whatever the
    // command had in nArg5 is lost.
    QTest::newRow("201 channel in nArg2, window from nArg4 in nArg5")
        << "7" << 201 << 0 << 3 << kReplyWindow << 0 << 0 << 3 << kReplyWindow << kReplyWindow;
    // The dome's channels run from 0 to 3, so 4 is refused. The failed reply still carries channel
    // and window, which tells the client what it belongs to.
    QTest::newRow("201 channel beyond the device")
        << "7" << 201 << 0 << 4 << kReplyWindow << 0 << int(ErrBadChannel) << 4 << kReplyWindow << kReplyWindow;
    QTest::newRow("201 device not logged in")
        << "99" << 201 << 0 << 0 << kReplyWindow << 0 << int(ErrNotLoggedIn) << 0 << kReplyWindow << kReplyWindow;
    // Stopping succeeds without a login, whereas starting fails, so a window can be closed after
    // its device has gone.
    QTest::newRow("203 stops even for a device not logged in")
        << "99" << 203 << 0 << 1 << kReplyWindow << 0 << 0 << 1 << kReplyWindow << kReplyWindow;
    // The result takes over nArg1 in the reply, so the channel sent there would be lost if it did
    // not move to nArg2.
    QTest::newRow("206 channel of nArg1 comes back in nArg2")
        << "7" << 206 << 2 << 0 << 0 << 0 << 0 << 2 << 0 << 0;
    QTest::newRow("207 channel of nArg1 comes back in nArg2")
        << "7" << 207 << 1 << 0 << 0 << 0 << 0 << 1 << 0 << 0;
    QTest::newRow("504 pause of a window without playback")
        << "7" << 504 << 0 << 0 << kReplyWindow << 1 << int(ErrNotFound) << 0 << kReplyWindow << 1;
    // nArg1 is sent as 2 and returns as the result 0; the other three values come back as sent.
    QTest::newRow("601 PTZ move echoes speed and on flag")
        << "7" << 601 << 2 << 1 << 5 << 1 << 0 << 1 << 5 << 1;
    QTest::newRow("601 PTZ on a camera without PTZ")
        << "8" << 601 << 2 << 1 << 5 << 1 << int(ErrUnsupported) << 1 << 5 << 1;
    QTest::newRow("701 talk channel in nArg2") << "7" << 701 << 1 << 3 << 0 << 0 << 0 << 3 << 0 << 0;
    QTest::newRow("809 channel of nArg1 in nArg2, window in nArg4")
        << "7" << 809 << 2 << 0 << kReplyWindow << 0 << 0 << 2 << kReplyWindow << 0;
}

void tst_LogicMdlReplies::replyCarriesWhatTheClientReads()
{
    QFETCH(QString, devId);
    QFETCH(int, code);
    QFETCH(int, arg1);
    QFETCH(int, arg2);
    QFETCH(int, arg4);
    QFETCH(int, arg5);
    QFETCH(int, result);
    QFETCH(int, replyArg2);
    QFETCH(int, replyArg4);
    QFETCH(int, replyArg5);

    LogicMdlHarness h;
    QCOMPARE(h.login(QStringLiteral("7"), kDome, 8000, kUser, kPassword), 0);
    // Both devices are logged in for every row, because one row needs a camera without PTZ. Device
    // 99 never is, which is what its rows are about.
    QCOMPARE(h.login(QStringLiteral("8"), kRecorder, 8000, kUser, kPassword), 0);
    Kavo_Proto_t c = LogicMdlHarness::command(code, devId);
    // A marker the module has no use for: it must come back unchanged whatever the code and the
    // result.
    c.nArg0 = 77;
    c.nArg1 = arg1;
    c.nArg2 = arg2;
    c.nArg4 = arg4;
    c.nArg5 = arg5;
    putText(c.szText2, sizeof c.szText2, QFile::encodeName(m_dir.filePath(QStringLiteral("rec.dat"))));
    h.send(c);
    QVERIFY(h.waitFor(code));
    const Kavo_Proto_t r = h.last(code).record;
    QCOMPARE(r.nArg1, result);
    QCOMPARE(r.nArg0, 77);
    QCOMPARE(r.nArg2, replyArg2);
    QCOMPARE(r.nArg4, replyArg4);
    QCOMPARE(r.nArg5, replyArg5);
    QCOMPARE(LogicMdlHarness::text(r.szText1), devId);
}

void tst_LogicMdlReplies::scriptedReplies_data()
{
    QTest::addColumn<QString>("scriptDevice");
    QTest::addColumn<bool>("override");
    QTest::addColumn<int>("result");
    QTest::addColumn<int>("delayMs");
    QTest::addColumn<bool>("silent");
    // The number of commands the script applies to, with -1 for no limit.
    QTest::addColumn<int>("times");
    QTest::addColumn<QList<int>>("results");      // nArg1 of each 201 reply, in arrival order
    QTest::addColumn<bool>("stopFirst");          // the 203 sent after them answers first

    QTest::newRow("no script") << "" << false << 0 << 0 << false << -1 << QList<int>{0, 0} << false;
    QTest::newRow("result for any device")
        << "" << true << -42 << 0 << false << -1 << QList<int>{-42, -42} << false;
    QTest::newRow("result for this device") << "7" << true << -42 << 0 << false << -1
                                            << QList<int>{-42, -42} << false;
    // The script names device 8 while the commands go to 7, so both are answered as if there were
    // no script.
    QTest::newRow("result for another device")
        << "8" << true << -42 << 0 << false << -1 << QList<int>{0, 0} << false;
    // The first command uses the script up and gets -42; the second is answered normally with 0.
    QTest::newRow("result once") << "" << true << -42 << 0 << false << 1 << QList<int>{-42, 0} << false;
    // Both live replies are held back by 300 ms. The stop sent after them is not, so it overtakes
    // them.
    QTest::newRow("delay holds back only those replies")
        << "" << false << 0 << 300 << false << -1 << QList<int>{0, 0} << true;
    // Silent commands get no reply at all, so the stop is the sole delivery.
    QTest::newRow("silence") << "7" << false << 0 << 0 << true << -1 << QList<int>{} << false;
    QTest::newRow("forced success for a device not logged in")
        << "" << true << 0 << 0 << false << -1 << QList<int>{0, 0} << false;
}

void tst_LogicMdlReplies::scriptedReplies()
{
    QFETCH(QString, scriptDevice);
    QFETCH(bool, override);
    QFETCH(int, result);
    QFETCH(int, delayMs);
    QFETCH(bool, silent);
    QFETCH(int, times);
    QFETCH(QList<int>, results);
    QFETCH(bool, stopFirst);

    LogicMdlHarness h;
    // The row's name decides whether the device is logged in. Renaming a row, or using the words
    // "not logged in" in a new one, changes what the test does.
    const bool loggedIn = !QByteArray(QTest::currentDataTag()).contains("not logged in");
    if (loggedIn) {
        clearDeliveryLog();
        QCOMPARE(h.login(QStringLiteral("7"), kDome, 8000, kUser, kPassword), 0);
        // Logged once its callback has returned, the login's answer must not
        // land in the log cleared below.
        QVERIFY(waitForDeliveries(1, 5000, LM_DEVICE_LOGIN));
    }
    Script s;
    s.overrideResult = override;
    s.result = result;
    s.delayMs = delayMs;
    s.silent = silent;
    s.times = times;
    // Set after the login and before the first live command, so both live commands meet the same
    // script.
    setScript(LM_REALPLAY_START, scriptDevice, s);

    clearDeliveryLog();
    for (int i = 0; i < 2; ++i)
        h.send(LogicMdlHarness::command(LM_REALPLAY_START, QStringLiteral("7")));
    // The stop has no script of its own and shows where unscripted replies fall in the order.
    h.send(LogicMdlHarness::command(LM_REALPLAY_STOP, QStringLiteral("7")), 1);
    QVERIFY(h.waitFor(LM_REALPLAY_STOP));
    QVERIFY(h.waitFor(LM_REALPLAY_START, results.size()));

    QList<int> got;
    for (const LogicMdlHarness::Received &r : h.received(LM_REALPLAY_START))
        got << r.record.nArg1;
    QCOMPARE(got, results);

    // A delivery is logged once the callback has returned: wait for the log.
    QVERIFY(waitForDeliveries(int(results.size()) + 1, 5000));
    const QList<DeliveryLogEntry> order = deliveryLog();
    const bool stopCameFirst = !order.isEmpty() && order.first().record.nCode == LM_REALPLAY_STOP;
    // The stop comes first in two cases: when the live replies are delayed, and when there are
    // none because of silence.
    QCOMPARE(stopCameFirst, stopFirst || silent);
    if (delayMs > 0) {
        // Timestamps are in nanoseconds, so 300 ms become 300000000. The time runs from the first
        // command to the last delivery, which in the delay row is a held-back live reply.
        const qint64 sent = commandLog(LM_REALPLAY_START).first().timestampNs;
        QVERIFY(order.last().timestampNs - sent >= qint64(delayMs) * 1000000);
    }
}

void tst_LogicMdlReplies::directOperationsFollowTheirScripts()
{
    LogicMdlHarness h;
    ILogicMdl *m = h.mdl();
    QCOMPARE(h.login(QStringLiteral("7"), kDome, 8000, kUser, kPassword), 0);

    int state = -1, channels = -1;
    m->GetDeviceState("7", &state, &channels, nullptr, nullptr, nullptr);
    QCOMPARE(state, 1);
    QCOMPARE(channels, 4);
    Kavo_Proto_t live = LogicMdlHarness::command(LM_REALPLAY_START, QStringLiteral("7"));
    live.nArg1 = 1;
    live.nArg2 = 3;
    live.nArg4 = kReplyWindow;
    h.send(live);
    QVERIFY(h.waitFor(LM_REALPLAY_START));
    // Emptied here so that entry 0 of the log, read at the end, is the GetChannelState call two
    // lines down.
    clearDirectCallLog();
    int available = -1;
    m->GetChannelState("7", 3, 1, &available, nullptr, nullptr, nullptr);
    QCOMPARE(available, 1);
    // Channel 4 is beyond the dome's last one, 3, and must overwrite the 1 left from the call
    // before with 0.
    m->GetChannelState("7", 4, 0, &available, nullptr, nullptr, nullptr);
    QCOMPARE(available, 0);

    // A state set by the test overrides the login in both directions: device 7 is logged in but
    // reads 0, device 9 never logged in but reads 1.
    setDeviceState(QStringLiteral("7"), 0);
    setDeviceState(QStringLiteral("9"), 1);
    // The two settings concern the same channel and differ in the third argument, so each must
    // change its own value without touching the other.
    setChannelState(QStringLiteral("7"), 3, 1, 0);
    setChannelState(QStringLiteral("7"), 3, 0, 1);
    scriptDirectResult(QStringLiteral("OpenSound"), QString(), -7);
    m->GetDeviceState("7", &state, nullptr, nullptr, nullptr, nullptr);
    QCOMPARE(state, 0);
    m->GetDeviceState("9", &state, nullptr, nullptr, nullptr, nullptr);
    QCOMPARE(state, 1);
    m->GetChannelState("7", 3, 1, &available, nullptr, nullptr, nullptr);
    QCOMPARE(available, 0);
    m->GetChannelState("7", 3, 0, &available, nullptr, nullptr, nullptr);
    QCOMPARE(available, 1);
    QCOMPARE(m->OpenSound("7", 0, kReplyWindow), -7);

    // Removes the scripted -7, so the same OpenSound call now succeeds, and the sound status below
    // can name its device and window.
    resetScripts();
    QCOMPARE(m->OpenSound("7", 0, kReplyWindow), 0);
    int kind = 0, open = 0, channel = -1, window = 0;
    char dev[64];
    m->GetSoundStatus(&kind, nullptr, &open, dev, &channel, &window, nullptr);
    QCOMPARE(open, 1);
    QCOMPARE(QByteArray(dev), QByteArray("7"));
    QCOMPARE(window, kReplyWindow);

    const DirectCallEntry call = directCallLog().at(0);
    QCOMPARE(call.operation, QStringLiteral("GetChannelState"));
    QCOMPARE(call.devId, QStringLiteral("7"));
    QCOMPARE(call.args, (QVector<qint64>{3, 1}));
}

void tst_LogicMdlReplies::faceLibrariesOfTheFaceBox()
{
    LogicMdlHarness h;
    ILogicMdl *m = h.mdl();
    // Room for 64 entries of 716 bytes. Inside an entry the id starts at 0, the number of persons
    // is at 32 and the name at 36, so the offsets below must follow any change of that layout.
    QByteArray libs(64 * 716, '\0');
    int count = -1;
    auto *buffer = reinterpret_cast<KORNET_FACE_LIBRARY *>(libs.data());
    // Asked before the login on purpose: the same call must be refused now and work two lines
    // later.
    QCOMPARE(m->GetFaceLibraries("5", buffer, 64, &count, 3500), int(ErrNotLoggedIn));
    QCOMPARE(h.login(QStringLiteral("5"), QStringLiteral("127.0.0.100"), 8000, kUser, kPassword), 0);
    QCOMPARE(m->GetFaceLibraries("5", buffer, 64, &count, 3500), 0);
    QCOMPARE(count, 2);
    QCOMPARE(QByteArray(libs.constData() + 36), QByteArray("Staff"));
    QCOMPARE(*reinterpret_cast<const int *>(libs.constData() + 32), 2);   // persons

    // Only the name is filled in. The module chooses the id and writes it to the separate buffer.
    QByteArray added(716, '\0');
    std::strcpy(added.data() + 36, "Night shift");
    char id[32] = {};
    QCOMPARE(m->AddFaceLibrary("5", reinterpret_cast<const KORNET_FACE_LIBRARY *>(added.constData()),
                               id, sizeof id),
             0);
    QVERIFY(id[0] != 0);
    QCOMPARE(m->GetFaceLibraries("5", buffer, 64, &count, 3500), 0);
    QCOMPARE(count, 3);
    // The new library is appended, so its entry is the third and starts at 2 * 716 = 1432. Its id
    // must equal the one returned when it was added.
    QCOMPARE(QByteArray(libs.constData() + 2 * 716), QByteArray(id));
    QCOMPARE(m->DeleteFaceLibrary("5", id), 0);
    // Deleting the same id again must fail, which shows that the first call really removed the
    // library.
    QCOMPARE(m->DeleteFaceLibrary("5", id), int(ErrNotFound));
}

// The client reads no answer to these; the module must not send one and must
// free an attachment it was handed.
void tst_LogicMdlReplies::commandsWithoutReplyGetNone()
{
    LogicMdlHarness h;
    QCOMPARE(h.login(QStringLiteral("7"), kDome, 8000, kUser, kPassword), 0);
    // 905 is answered: tst_LogicMdlVisitors covers it.
    const int codes[] = {413, 502, 506, 508, 509, 603, 607, 609, 610, 802, 903, 1013};
    for (int code : codes) {
        Kavo_Proto_t c = LogicMdlHarness::command(code, QStringLiteral("7"));
        if (code == LM_GUEST_ADD) {
            c.nArg2 = 1;
            // Nothing is written into the block, yet the log is compared with 2048 zero bytes
            // below, so the test counts on AllocKavoBlock returning zeroed memory.
            c.pBuffer = AllocKavoBlock(2048);
        }
        h.send(c);
    }
    // Replies leave in command order, so the fence's reply comes after any other.
    h.send(LogicMdlHarness::command(LM_REALPLAY_STOP, QStringLiteral("7")), 1);
    QVERIFY(h.waitFor(LM_REALPLAY_STOP));
    // One reply for the login and one for the stop: any answer to the codes above would raise the
    // count.
    QCOMPARE(h.received().size(), 2);
    // The guest's feature as the module took it.
    QCOMPARE(commandLog(LM_GUEST_ADD).first().attachment, QByteArray(2048, '\0'));
}

void tst_LogicMdlReplies::attachmentsRideBackToTheClient()
{
    LogicMdlHarness h;
    QCOMPARE(h.login(QStringLiteral("3"), kMaster, 8000, kUser, kPassword), 0);
    QCOMPARE(h.login(QStringLiteral("7"), kDome, 8000, kUser, kPassword), 0);

    // The zoom rectangle passes to the module and comes back in the reply.
    Kavo_Proto_t zoom = LogicMdlHarness::command(LM_REALPLAY_ZOOM, QStringLiteral("7"));
    const int rect[] = {10, 20, 300, 200};
    // An attachment is handed over with its command, so it comes from the module's own allocator
    // and not from the stack.
    zoom.pBuffer = AllocKavoBlock(sizeof rect);
    std::memcpy(zoom.pBuffer, rect, sizeof rect);
    zoom.nArg2 = 1;
    zoom.nArg4 = kReplyWindow;
    h.send(zoom, 1);

    // A split of 8 windows, then the scene query that reads it back.
    Kavo_Proto_t split = LogicMdlHarness::command(LM_DECODER_SET_SPLIT, QStringLiteral("3"));
    // The split is stored under this nArg4. The query further down must use the same value to read
    // it back.
    split.nArg4 = 2;
    split.pBuffer = AllocKavoBlock(LM_SPLIT_BLOCK_SIZE);
    const int code = 5;
    std::memcpy(split.pBuffer, &code, sizeof code);
    h.send(split);
    Kavo_Proto_t query = LogicMdlHarness::command(LM_DECODER_QUERY_SCENE, QStringLiteral("3"));
    query.nArg1 = 3;
    query.nArg4 = 2;
    h.send(query);

    // Waiting for the last of the three commands is enough, since its reply follows those to the
    // zoom and the split.
    QVERIFY(h.waitFor(LM_DECODER_QUERY_SCENE));
    const LogicMdlHarness::Received z = h.last(LM_REALPLAY_ZOOM);
    // The pointer itself must return, not a copy at another address. The contents are then
    // compared through the harness's buffer.
    QCOMPARE(z.record.pBuffer, zoom.pBuffer);
    QCOMPARE(z.buffer, QByteArray(reinterpret_cast<const char *>(rect), sizeof rect));
    QCOMPARE(z.record.nArg2, 1);
    QCOMPARE(z.record.nArg4, kReplyWindow);
    QCOMPARE(commandLog(LM_REALPLAY_ZOOM).first().attachment, z.buffer);

    const LogicMdlHarness::Received s = h.last(LM_DECODER_SET_SPLIT);
    QCOMPARE(s.record.nArg1, 0);
    QCOMPARE(s.record.pBuffer, split.pBuffer);
    QCOMPARE(s.record.nArg4, 2);

    const LogicMdlHarness::Received q = h.last(LM_DECODER_QUERY_SCENE);
    // The query's nArg1 comes back in nArg2, because nArg1 holds the result. The first four bytes
    // of its block are the split code set before.
    QCOMPARE(q.record.nArg2, 3);
    QVERIFY(q.buffer.size() >= 4);
    QCOMPARE(*reinterpret_cast<const int *>(q.buffer.constData()), 5);
}

void tst_LogicMdlReplies::recordSearchDeliversContiguousSegments()
{
    LogicMdlHarness h;
    QCOMPARE(h.login(QStringLiteral("7"), kDome, 8000, kUser, kPassword), 0);
    // Rounds down to a full hour: 1700000000 leaves 800 over, which gives 1699999200.
    const int hour = 1700000000 - 1700000000 % 3600;
    const int start = hour + 1800;   // half past an hour
    Kavo_Proto_t c = LogicMdlHarness::command(LM_RECORD_SEARCH, QStringLiteral("7"));
    c.nArg1 = 65538;
    c.nArg2 = 1;
    c.nArg4 = start;
    // Three hours from half past touch four hourly files: the first and the last are each covered
    // by half, yet are delivered in full, from hour to hour + 4 * 3600.
    c.nArg5 = start + 3 * 3600;
    h.send(c);
    QVERIFY(h.waitFor(LM_RECORD_SEARCH, 2));

    // The dome records always, one file an hour: the four files that overlap
    // the range, whole, then the answer that ends the search.
    QList<LogicMdlHarness::Received> replies = h.received(LM_RECORD_SEARCH);
    QCOMPARE(replies.size(), 2);
    const Kavo_Proto_t r = replies.first().record;
    QCOMPARE(r.nArg1, 0);
    QCOMPARE(r.nArg2, 1);
    QCOMPARE(r.nArg6, 4);
    const auto *seg = reinterpret_cast<const RecordAttribute *>(replies.first().buffer.constData());
    QCOMPARE(seg[0].llStartTime, qint64(hour));
    QCOMPARE(seg[3].llEndTime, qint64(hour + 4 * 3600));
    for (int i = 0; i < 4; ++i) {
        QCOMPARE(seg[i].nLength, 616);
        QCOMPARE(seg[i].llEndTime - seg[i].llStartTime, qint64(3600));
        if (i > 0)
            QCOMPARE(seg[i].llStartTime, seg[i - 1].llEndTime);
    }
    QCOMPARE(replies.last().record.nArg6, 0);
    QCOMPARE(replies.last().record.nArg1, 0);

    // A range with a negative start is not left unanswered. It gets the empty answer that ends a
    // search, which brings the total to three.
    Kavo_Proto_t invalid = c;
    invalid.nArg4 = -1;
    h.send(invalid);
    QVERIFY(h.waitFor(LM_RECORD_SEARCH, 3));
    replies = h.received(LM_RECORD_SEARCH);
    QCOMPARE(replies.size(), 3);
    QCOMPARE(replies.last().record.nArg6, 0);
}

void tst_LogicMdlReplies::decoderMasterLinksAndListsNodes()
{
    LogicMdlHarness h;
    QCOMPARE(h.login(QStringLiteral("3"), kMaster, 8000, kUser, kPassword), 0);

    // Every call attaches a new block, as the one before went with its command. There is room for
    // 8 entries of 400 bytes, and nArg1 tells the module so. If no reply comes, the empty record
    // returned makes the comparisons fail.
    auto listNodes = [&h] {
        Kavo_Proto_t c = LogicMdlHarness::command(LM_DECODER_GET_NODES, QStringLiteral("3"));
        c.nArg1 = 8;
        c.pBuffer = AllocKavoBlock(8 * 400);
        const int before = h.received(LM_DECODER_GET_NODES).size();
        h.send(c);
        return h.waitFor(LM_DECODER_GET_NODES, before + 1) ? h.last(LM_DECODER_GET_NODES).record
                                                           : Kavo_Proto_t();
    };
    const Kavo_Proto_t first = listNodes();
    QCOMPARE(first.nArg1, 0);
    QCOMPARE(first.nArg2, 2);
    // Inside a node's entry the address starts at byte 40.
    QCOMPARE(QByteArray(static_cast<const char *>(first.pBuffer) + 40), QByteArray("127.0.0.90"));

    Kavo_Proto_t link = LogicMdlHarness::command(LM_DECODER_MODIFY_NODE, QStringLiteral("3"));
    link.nArg1 = 1;
    // The block for linking has its own layout, with the address at 0 and the port at 256.
    link.pBuffer = AllocKavoBlock(360);
    std::strcpy(static_cast<char *>(link.pBuffer), "127.0.0.90");
    const int port = 8000;
    std::memcpy(static_cast<char *>(link.pBuffer) + 256, &port, sizeof port);
    h.send(link);
    // The same node is linked twice. The first command succeeds and returns the node's new id in
    // szText2; the second is refused with -9991.
    Kavo_Proto_t again = link;
    again.pBuffer = AllocKavoBlock(360);
    std::memcpy(again.pBuffer, link.pBuffer, 360);
    h.send(again);
    QVERIFY(h.waitFor(LM_DECODER_MODIFY_NODE, 2));
    const QList<LogicMdlHarness::Received> links = h.received(LM_DECODER_MODIFY_NODE);
    QCOMPARE(links[0].record.nArg1, 0);
    QCOMPARE(links[0].record.nArg2, 1);
    QCOMPARE(LogicMdlHarness::text(links[0].record.szText2), QStringLiteral("NODE-1"));
    QCOMPARE(links[0].record.pBuffer, link.pBuffer);
    QCOMPARE(links[1].record.nArg1, -9991);

    // The list holds nodes that can still be linked, so linking one takes the count from 2 to 1.
    QCOMPARE(listNodes().nArg2, 1);

    Kavo_Proto_t states = LogicMdlHarness::command(LM_DECODER_GET_NODE_INFO, QStringLiteral("3"));
    states.pBuffer = AllocKavoBlock(LM_NODE_INFO_BLOCK_SIZE);
    h.send(states);
    QVERIFY(h.waitFor(LM_DECODER_GET_NODE_INFO));
    // Linked nodes are listed here instead: a count in the first four bytes, then the entries, the
    // first of which begins with its id.
    const QByteArray list = h.last(LM_DECODER_GET_NODE_INFO).buffer;
    QCOMPARE(*reinterpret_cast<const int *>(list.constData()), 1);
    QCOMPARE(QByteArray(list.constData() + 4), QByteArray("NODE-1"));
}

// Decoders keep per screen what the TV-wall pages ask of them: the virtual
// screens they report (as a test sets them, or the built-in one), view
// polling, the windows of each screen and scene plans; a stand-alone
// decoder plays a source list on the 0-based window it names.
void tst_LogicMdlReplies::decodersKeepScreensPollingAndWindows()
{
    LogicMdlHarness h;
    QCOMPARE(h.login(QStringLiteral("3"), kMaster, 8000, kUser, kPassword), 0);
    QCOMPARE(h.login(QStringLiteral("4"), QStringLiteral("127.0.0.81"), 8000, kUser, kPassword), 0);
    // Counts the replies to this code before sending, so repeated questions each wait for their
    // own answer and not for an earlier one.
    const auto ask = [&h](Kavo_Proto_t c) {
        const int before = h.received(c.nCode).size();
        h.send(c);
        return h.waitFor(c.nCode, before + 1) ? h.last(c.nCode).record : Kavo_Proto_t();
    };
    // The bytes are copied out because the blocks are addressed by byte offset, and a cast pointer
    // would need an aligned address.
    const auto intAt = [](const void *block, int at) {
        int32_t v = 0;
        std::memcpy(&v, static_cast<const char *>(block) + at, sizeof v);
        return v;
    };

    DecoderScreen screen;
    screen.id = "VS-A";
    screen.right = 100;
    screen.bottom = 200;
    screen.outputs.append({"OUT-1", 0, 0, 50, 200});
    setDecoderScreens(QStringLiteral("3"), {screen});
    Kavo_Proto_t info = LogicMdlHarness::command(LM_DECODER_GET_VIRTUAL_INFO, QStringLiteral("3"));
    info.pBuffer = AllocKavoBlock(LM_VIRTUAL_INFO_BLOCK_SIZE);
    const Kavo_Proto_t set = ask(info);
    // The number of screens is at 256 and the first screen at 260. Within a screen, 188 is the
    // bottom edge, 500 the number of outputs and 504 the first output, so the right edge of OUT-1
    // is at 260 + 504 + 56 = 820.
    QCOMPARE(intAt(set.pBuffer, 256), 1);
    QCOMPARE(QByteArray(static_cast<const char *>(set.pBuffer) + 260), QByteArray("VS-A"));
    QCOMPARE(intAt(set.pBuffer, 260 + 188), 200);
    QCOMPARE(intAt(set.pBuffer, 260 + 500), 1);
    QCOMPARE(intAt(set.pBuffer, 260 + 504 + 56), 50);
    // An empty list does not mean no screens. It brings back the built-in one, VS-1 with four
    // outputs.
    setDecoderScreens(QStringLiteral("3"), {});
    info.pBuffer = AllocKavoBlock(LM_VIRTUAL_INFO_BLOCK_SIZE);
    const Kavo_Proto_t builtIn = ask(info);
    QCOMPARE(QByteArray(static_cast<const char *>(builtIn.pBuffer) + 260), QByteArray("VS-1"));
    QCOMPARE(intAt(builtIn.pBuffer, 260 + 500), 4);

    const auto scenePlan = [&](int subKind, const char *screenId) {
        Kavo_Proto_t c = LogicMdlHarness::command(LM_DECODER_SET_SCENE_PLAN, QStringLiteral("3"));
        c.nArg1 = subKind;
        putText(c.szText2, sizeof c.szText2, screenId);
        return ask(c);
    };
    // Kind 6 asks about polling and answers in nArg4, where 0 means running and 1 stopped. Kind 5
    // starts it and kind 4 stops it, for the named screen alone: VS-B still answers 1 while VS-A
    // runs.
    QCOMPARE(scenePlan(6, "VS-A").nArg4, 1);
    QCOMPARE(scenePlan(5, "VS-A").nArg1, 0);
    QCOMPARE(scenePlan(6, "VS-A").nArg4, 0);
    QCOMPARE(scenePlan(6, "VS-B").nArg4, 1);
    QVERIFY(decoderPollingRuns(QStringLiteral("3"), "VS-A"));
    scenePlan(4, "VS-A");
    QCOMPARE(scenePlan(6, "VS-A").nArg4, 1);

    // The number of windows is at byte 4 of the block. Kind 1 stores it for the screen and kind 2
    // reads it back, overwriting the 0 that was sent.
    const auto screenPlay = [&](int subKind, const char *screenId, int windows) {
        Kavo_Proto_t c = LogicMdlHarness::command(LM_DECODER_SCREEN_PLAY, QStringLiteral("3"));
        c.nArg1 = subKind;
        putText(c.szText2, sizeof c.szText2, screenId);
        c.pBuffer = AllocKavoBlock(LM_SCREEN_PLAY_BLOCK_SIZE);
        std::memcpy(static_cast<char *>(c.pBuffer) + 4, &windows, sizeof windows);
        return intAt(ask(c).pBuffer, 4);
    };
    screenPlay(1, "VS-A", 2);
    QCOMPARE(screenPlay(2, "VS-A", 0), 2);
    QCOMPARE(screenPlay(2, "VS-B", 0), 0);
    scenePlan(5, "VS-A");
    // Kind 3 clears the screen: its windows are gone and the polling started one line earlier has
    // ended.
    scenePlan(3, "VS-A");
    QCOMPARE(screenPlay(2, "VS-A", 0), 0);
    QVERIFY(!decoderPollingRuns(QStringLiteral("3"), "VS-A"));

    // A scene plan that holds a layout becomes the screen's windows.
    Kavo_Proto_t keep = LogicMdlHarness::command(LM_DECODER_SET_SCENE_PLAN, QStringLiteral("3"));
    keep.nArg1 = 1;
    putText(keep.szText2, sizeof keep.szText2, "VS-A");
    keep.pBuffer = AllocKavoBlock(LM_SCENE_PLAN_BLOCK_SIZE);
    const int one = 1, three = 3;
    // The number of layouts is at 20 and the first layout at 24, with its window count 4 bytes in.
    // One layout with 3 windows replaces the windows that VS-A had.
    std::memcpy(static_cast<char *>(keep.pBuffer) + 20, &one, sizeof one);
    std::memcpy(static_cast<char *>(keep.pBuffer) + 24 + 4, &three, sizeof three);
    ask(keep);
    QCOMPARE(screenPlay(2, "VS-A", 0), 3);
    Kavo_Proto_t read = keep;
    // Kind 2 reads the plan stored for the same screen. It gets a new, blank block, so the values
    // found in it must come from the module.
    read.nArg1 = 2;
    read.pBuffer = AllocKavoBlock(LM_SCENE_PLAN_BLOCK_SIZE);
    const Kavo_Proto_t scene = ask(read);
    QCOMPARE(intAt(scene.pBuffer, 20), 1);
    QCOMPARE(intAt(scene.pBuffer, 24 + 4), 3);

    // Window 1 (0-based) of the stand-alone decoder plays a source list; the
    // scene query of that window gives it back.
    Kavo_Proto_t play = LogicMdlHarness::command(LM_DECODER_DECODE, QStringLiteral("4"));
    play.nArg1 = 5;
    play.nArg4 = 1;
    // The window is named twice, in nArg5 and in the first four bytes of the block, and both count
    // from 0.
    play.nArg5 = 1;
    play.pBuffer = AllocKavoBlock(LM_WINDOW_BIND_BLOCK_SIZE);
    const int window = 1, sources = 1;
    std::memcpy(play.pBuffer, &window, sizeof window);
    std::memcpy(static_cast<char *>(play.pBuffer) + 4, &sources, sizeof sources);
    ask(play);
    Kavo_Proto_t query = LogicMdlHarness::command(LM_DECODER_QUERY_SCENE, QStringLiteral("4"));
    query.nArg1 = 4;
    query.nArg5 = 1;
    ask(query);
    const QByteArray bind = h.last(LM_DECODER_QUERY_SCENE).buffer;
    QCOMPARE(intAt(bind.constData(), 0), 1);
    QCOMPARE(intAt(bind.constData(), 4), 1);
    // Window 0 was given nothing and must show no sources, which proves that the list went to
    // window 1 alone.
    query.nArg5 = 0;
    ask(query);
    QCOMPARE(intAt(h.last(LM_DECODER_QUERY_SCENE).buffer.constData(), 4), 0);
}

// A TV wall's matrix push sends a 15 MB scene plan per virtual screen. The
// log keeps every one of them for the tests, with the bytes the sender set,
// without holding a copy of each block.
void tst_LogicMdlReplies::commandLogKeepsEveryScenePlanWithoutCopies()
{
    LogicMdlHarness h;
    QCOMPARE(h.login(QStringLiteral("3"), kMaster, 8000, kUser, kPassword), 0);
    // 32 plans of about 15 MB would take close to 480 MB as copies, enough for a log that
    // duplicates blocks to stand out.
    constexpr int kPlans = 32;
    const int last = LM_SCENE_PLAN_BLOCK_SIZE - 4;
    for (int i = 0; i < kPlans; ++i) {
        Kavo_Proto_t c = LogicMdlHarness::command(LM_DECODER_SET_SCENE_PLAN, QStringLiteral("3"));
        c.nArg1 = 1;
        c.pBuffer = AllocKavoBlock(LM_SCENE_PLAN_BLOCK_SIZE);
        // Integer 5 is at byte 20. The marker is i + 1 so that even the first plan differs from a
        // block of zeros there.
        reinterpret_cast<int32_t *>(c.pBuffer)[5] = i + 1;
        // A second marker fills the last four bytes, so a log that cuts a block short is noticed.
        std::memcpy(static_cast<char *>(c.pBuffer) + last, &i, sizeof i);
        h.send(c);
    }
    QVERIFY(h.waitFor(LM_DECODER_SET_SCENE_PLAN, kPlans));

    const QList<CommandLogEntry> log = commandLog(LM_DECODER_SET_SCENE_PLAN);
    QCOMPARE(log.size(), kPlans);
    for (int i = 0; i < kPlans; ++i) {
        const CommandLogEntry &e = log.at(i);
        QCOMPARE(e.attachmentSize, int(LM_SCENE_PLAN_BLOCK_SIZE));
        QVERIFY(e.attachment.isEmpty());   // too large to spell out
        const int marker = i + 1;
        // Twenty untouched bytes and then the marker: for the first plan the value 1, for the last
        // one 32.
        QCOMPARE(attachmentBytes(e, 0, 24),
                 QByteArray(20, '\0') + QByteArray(reinterpret_cast<const char *>(&marker), 4));
        int tail = -1;
        std::memcpy(&tail, attachmentBytes(e, last, 100).constData(), sizeof tail);
        QCOMPARE(tail, i);
        // 100 bytes are asked for but just 4 remain from this offset, so the result is shortened
        // and not padded.
        QCOMPARE(attachmentBytes(e, last, 100).size(), 4);
        // Far from both markers the block was never written, so the log must give back zeros
        // there.
        QCOMPARE(attachmentBytes(e, 1000000, 64), QByteArray(64, '\0'));
    }
    for (const LogicMdlHarness::Received &r : h.received(LM_DECODER_SET_SCENE_PLAN))
        QCOMPARE(r.record.nArg1, 0);
}

TAVREX_TEST_MAIN(tst_LogicMdlReplies)
#include "tst_LogicMdlReplies.moc"
