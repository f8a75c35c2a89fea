// The real client clicked with the pointer of the X server (its XTEST
// extension), as an operator's mouse clicks it: started again in a working
// folder it already made its administrator in, and logged in by a click on
// Login as soon as the login window is there, every click logs in, start
// after start, and the main window then has the keyboard; on the playback
// page shown for the first time, the first click on a device's open/close
// mark in the organisation tree of either tab opens the device. The client
// reports what it receives of the pointer and the keyboard (ui-trace), which
// a failure shows.

#include "DeviceDBInfo.h"
#include "DeviceDatabase.h"
#include "GroupDBInfo.h"
#include "ServerPointer.h"
#include "TempWorkDir.h"
#include "UiClient.h"
#include "TestMain.h"

#include <QCoreApplication>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QtTest>

#include <csignal>

namespace {

const char kPassword[] = "Adm1n-clicks";

// The steps of a first start up to the login window: the administrator.
QByteArray firstRunSteps()
{
    const QByteArray password(kPassword);
    return "wait FirstRun\n"
           "type nameEdit admin\n"
           "type passwordEdit " + password + "\n"
           "type confirmEdit " + password + "\n"
           "click confirmButton\n"
           "wait LoginWindow\n";
}

// One run of the client with its own step file.
class Client : public UiClient
{
public:
    Client(TempWorkDir &dir, int run)
        : UiClient(dir, QStringLiteral("steps-%1.txt").arg(run))
    {
    }

    QString start(const QByteArray &firstSteps)
    {
        setEnvironment(QStringLiteral("TAVREX_UI_TRACE"), QStringLiteral("1"));
        if (!steps(firstSteps))
            return QStringLiteral("the step file cannot be written");
        return launch(QStringLiteral("tavrex-clicks"));
    }

    bool seen(const QByteArray &text, int timeoutMs)
    {
        return QTest::qWaitFor([&] { return err().contains(text); }, timeoutMs);
    }

    // The screen rectangle the client reported for a widget by a "where" step.
    QRect place(const QString &name)
    {
        const QRegularExpression line(QStringLiteral("ui-script: at %1 (-?\\d+) (-?\\d+) (\\d+) (\\d+)").arg(name));
        const QRegularExpressionMatch m = line.match(QString::fromUtf8(err()));
        return m.hasMatch() ? QRect(m.captured(1).toInt(), m.captured(2).toInt(), m.captured(3).toInt(),
                                    m.captured(4).toInt())
                            : QRect();
    }

    // Ends the client as a kill does and waits for a clean end.
    QString stop()
    {
        if (process().state() != QProcess::NotRunning)
            ::kill(pid_t(process().processId()), SIGTERM);
        return waitForEnd();
    }
};

// The two encoders of the simulated installation, as an operator adds them:
// each with a group of its own, named after its address, holding its channels.
bool storeEncoders()
{
    DeviceDatabase *devices = DeviceDatabase::instance();
    bool stored = true;
    for (int id = 1; id <= 2; ++id) {
        DeviceDBInfo dev;
        dev.deviceId = id;
        dev.name = QStringLiteral("encoder%1").arg(id);
        dev.ip = QStringLiteral("127.0.0.%1").arg(63 + id);
        dev.port = 8000;
        dev.user = QStringLiteral("admin");
        dev.passwd = QStringLiteral("admin123");
        dev.manufactory = 2;
        dev.addingMode = 1;
        dev.devclass = 1;
        dev.devstyle = QStringLiteral("IPC");
        dev.videoInNum = id == 1 ? 4 : 8;
        dev.myGroup = id;
        stored = devices->insertDevice(dev) && stored;
        GroupDBInfo group;
        group.groupId = id;
        group.name = dev.ip;
        for (int way = 1; way <= dev.videoInNum; ++way) {
            ChannelDBInfo channel;
            channel.myGroup = id;
            channel.myDevice = id;
            channel.waynum = way;
            channel.name = QStringLiteral("%1 channel %2").arg(dev.ip).arg(way);
            group.channelMap[id].append(channel);
        }
        stored = devices->insertGroup(group, false) && stored;
    }
    DeviceDatabase::release();
    return stored;
}

} // namespace

class tst_FirstClicksE2E : public QObject
{
    Q_OBJECT
private slots:
    void everyPointerClickOnLoginLogsIn_data();
    void everyPointerClickOnLoginLogsIn();
    void theMainWindowHasTheKeyboardAfterTheLogin();
    void firstClickOnAPlaybackTreeMarkOpensTheDevice();
    void firstClickAfterAddingThroughTheSearch();
};

// Each start is a case of its own (TAVREX_LOGIN_RUNS, 5 by default), so the
// starts run side by side as parts of the test.
void tst_FirstClicksE2E::everyPointerClickOnLoginLogsIn_data()
{
    QTest::addColumn<int>("run");
    const int runs = qEnvironmentVariableIntValue("TAVREX_LOGIN_RUNS") > 0
                         ? qEnvironmentVariableIntValue("TAVREX_LOGIN_RUNS")
                         : 5;
    for (int run = 1; run <= runs; ++run)
        QTest::addRow("start %d", run) << run;
}

void tst_FirstClicksE2E::everyPointerClickOnLoginLogsIn()
{
    if (qEnvironmentVariableIsEmpty("DISPLAY"))
        QSKIP("needs an X display; run under xvfb-run");
    QFETCH(int, run);
    TempWorkDir dir;
    QVERIFY(dir.isValid());
    // A populated folder: every start logs the stored devices in while the
    // login window is up.
    QVERIFY(storeEncoders());
    const QByteArray password(kPassword);

    // The first start makes the administrator.
    {
        Client first(dir, 0);
        QString failed = first.start(firstRunSteps());
        QVERIFY2(failed.isEmpty(), qPrintable(failed));
        QVERIFY2(first.seen("ui-script: wait LoginWindow", 60000), first.err().constData());
        failed = first.stop();
        QVERIFY2(failed.isEmpty(), qPrintable(failed));
    }

    Client client(dir, run);
    QString failed = client.start("wait LoginWindow\n"
                                  "type userNameEdit admin\n"
                                  "type passwordEdit " + password + "\n"
                                  "where loginButton\n");
    QVERIFY2(failed.isEmpty(), qPrintable(failed));
    QVERIFY2(client.seen("ui-script: where loginButton", 60000), client.err().constData());
    const QRect button = client.place(QStringLiteral("loginButton"));
    QVERIFY2(button.isValid(), client.err().constData());
    QVERIFY(ServerPointer::click(button.center()));
    QVERIFY(client.steps("wait MainWindow\n"));
    // Checking the password is slow under the sanitizers and a loaded
    // machine: a click that was taken logs in, however late.
    const bool loggedIn = client.seen("ui-script: wait MainWindow", 60000);
    failed = client.stop();
    QVERIFY2(failed.isEmpty(), qPrintable(QStringLiteral("start %1 (%2): %3\n%4")
                                              .arg(run)
                                              .arg(loggedIn ? "logged in" : "not logged in", failed,
                                                   QString::fromUtf8(client.err().right(3000)))));
    // What the client said tells a click it never saw from a login that hung.
    QVERIFY2(loggedIn, qPrintable(QStringLiteral("the Login click at (%1, %2) did nothing at start %3\n%4")
                                      .arg(button.center().x())
                                      .arg(button.center().y())
                                      .arg(run)
                                      .arg(QString::fromUtf8(client.err().right(3000)))));
}

// Keys typed once the main window shows, with the pointer away from it, reach
// the main window: it has the server's input focus, also without a window
// manager, where nothing but the program itself gives it the keyboard.
void tst_FirstClicksE2E::theMainWindowHasTheKeyboardAfterTheLogin()
{
    if (qEnvironmentVariableIsEmpty("DISPLAY"))
        QSKIP("needs an X display; run under xvfb-run");
    TempWorkDir dir;
    QVERIFY(dir.isValid());
    const QByteArray password(kPassword);
    {
        Client first(dir, 0);
        QString failed = first.start(firstRunSteps());
        QVERIFY2(failed.isEmpty(), qPrintable(failed));
        QVERIFY2(first.seen("ui-script: wait LoginWindow", 60000), first.err().constData());
        failed = first.stop();
        QVERIFY2(failed.isEmpty(), qPrintable(failed));
    }

    Client client(dir, 1);
    QString failed = client.start("wait LoginWindow\n"
                                  "type userNameEdit admin\n"
                                  "type passwordEdit " + password + "\n"
                                  "where loginButton\n");
    QVERIFY2(failed.isEmpty(), qPrintable(failed));
    QVERIFY2(client.seen("ui-script: where loginButton", 60000), client.err().constData());
    const QRect button = client.place(QStringLiteral("loginButton"));
    QVERIFY2(button.isValid(), client.err().constData());
    QVERIFY(ServerPointer::click(button.center()));
    QVERIFY(client.steps("wait MainWindow\nwhere MainWindow\n"));
    QVERIFY2(client.seen("ui-script: where MainWindow", 60000), client.err().constData());
    const QRect window = client.place(QStringLiteral("MainWindow"));
    QVERIFY2(window.isValid(), client.err().constData());
    // The operator's hand goes from the mouse to the keyboard: the pointer
    // rests on the screen beside the window (the test display is larger).
    QVERIFY(ServerPointer::move(window.left() > 0 ? QPoint(0, 0) : window.bottomRight() + QPoint(1, 1)));

    // A loaded machine may take a while to hand it over.
    const bool focused = QTest::qWaitFor([&] { return ServerKeyboard::focusRect() == window; }, 30000);
    const QRect focus = ServerKeyboard::focusRect();
    QVERIFY2(focused, qPrintable(QStringLiteral("the main window at %1,%2 %3x%4 has not got the keyboard: the "
                                                "focus is on %5,%6 %7x%8\n%9")
                                     .arg(window.x())
                                     .arg(window.y())
                                     .arg(window.width())
                                     .arg(window.height())
                                     .arg(focus.x())
                                     .arg(focus.y())
                                     .arg(focus.width())
                                     .arg(focus.height())
                                     .arg(QString::fromUtf8(client.err().right(3000)))));
    QVERIFY(ServerKeyboard::type(QStringLiteral("abc")));
    QVERIFY2(client.seen("ui-trace: key to MainWindow", 30000),
             qPrintable(QStringLiteral("keys typed did not reach the main window\n")
                        + QString::fromUtf8(client.err().right(3000))));
    failed = client.stop();
    QVERIFY2(failed.isEmpty(), qPrintable(failed));
}

void tst_FirstClicksE2E::firstClickOnAPlaybackTreeMarkOpensTheDevice()
{
    if (qEnvironmentVariableIsEmpty("DISPLAY"))
        QSKIP("needs an X display; run under xvfb-run");
    TempWorkDir dir;
    QVERIFY(dir.isValid());
    QVERIFY(storeEncoders());
    const QByteArray password(kPassword);

    Client client(dir, 0);
    QString failed = client.start(firstRunSteps() + "type userNameEdit admin\n"
                                  "type passwordEdit " + password + "\n"
                                  "click loginButton\n"
                                  "wait MainWindow\n");
    QVERIFY2(failed.isEmpty(), qPrintable(failed));
    for (const char *seen : {"ui-script: wait MainWindow", "Login Device OK 1 ", "Login Device OK 2 "})
        QVERIFY2(client.seen(seen, 60000), client.err().constData());

    // "Device record", the page's first tab, then "Local record".
    const struct
    {
        QByteArray open;
        QString tree;
    } tabs[] = {{"click tile_playback\nwait QueryRecordWidget\n", QStringLiteral("DeviceVideoWidget/DeviceTree")},
                {"click Local_record\n", QStringLiteral("LocalVideoWidget/DeviceTree")}};
    for (const auto &tab : tabs) {
        const QByteArray tree = tab.tree.toUtf8();
        QVERIFY(client.steps(tab.open + "where " + tree + " 127.0.0.65\n"));
        QVERIFY2(client.seen("ui-script: where " + tree, 30000), client.err().constData());
        const QRect mark = client.place(QRegularExpression::escape(tab.tree));
        QVERIFY2(mark.isValid(), client.err().constData());
        QVERIFY(ServerPointer::click(mark.center()));
        QVERIFY(client.steps("expanded " + tree + " 127.0.0.65\n"));
        // Reported as soon as the device is open; a click that was lost
        // never opens it, so a loaded machine gets its time.
        QVERIFY2(client.seen("ui-script: expanded " + tree, 30000),
                 qPrintable(tab.tree + QStringLiteral(": the first click did not open the device")));
    }
    failed = client.stop();
    QVERIFY2(failed.isEmpty(), qPrintable(failed));
}

// The operator's own steps from an empty folder: the encoders found by the
// resource window's search, all ticked, "Add Selected", Home, Playback, and a
// click on the mark of "127.0.0.65" as soon as it is drawn, while the devices
// may still be logging in.
void tst_FirstClicksE2E::firstClickAfterAddingThroughTheSearch()
{
    if (qEnvironmentVariableIsEmpty("DISPLAY"))
        QSKIP("needs an X display; run under xvfb-run");
    TempWorkDir dir;
    QVERIFY(dir.isValid());
    const QByteArray password(kPassword);

    Client client(dir, 0);
    QString failed = client.start(firstRunSteps() + "type userNameEdit admin\n"
                                  "type passwordEdit " + password + "\n"
                                  "click loginButton\n"
                                  "wait MainWindow\n"
                                  "click tile_resource\n"
                                  "enabled addSelected\n"
                                  "where OnlineDeviceTable/ZHeaderView\n");
    QVERIFY2(failed.isEmpty(), qPrintable(failed));
    QVERIFY2(client.seen("ui-script: where OnlineDeviceTable/ZHeaderView", 60000), client.err().constData());
    const QRect header = client.place(QStringLiteral("OnlineDeviceTable/ZHeaderView"));
    QVERIFY2(header.isValid(), client.err().constData());
    QVERIFY(ServerPointer::click(QPoint(header.left() + 8, header.center().y())));
    QVERIFY(client.steps("type defaultUser admin\ntype defaultPassword admin123\nclick addSelected\n"
                         "click tabHome\nclick tile_playback\nwait QueryRecordWidget\n"));
    QVERIFY(client.steps("where DeviceVideoWidget/DeviceTree 127.0.0.65\n"));
    const QString tree = QStringLiteral("DeviceVideoWidget/DeviceTree");
    QVERIFY2(client.seen("ui-script: where DeviceVideoWidget/DeviceTree", 30000), client.err().constData());
    const QRect mark = client.place(QRegularExpression::escape(tree));
    QVERIFY2(mark.isValid(), client.err().constData());
    QVERIFY(ServerPointer::click(mark.center()));
    QVERIFY(client.steps("expanded DeviceVideoWidget/DeviceTree 127.0.0.65\n"));
    QVERIFY2(client.seen("ui-script: expanded DeviceVideoWidget/DeviceTree", 30000),
             "the first click did not open the device");
    failed = client.stop();
    QVERIFY2(failed.isEmpty(), qPrintable(failed));
}

TAVREX_TEST_GUILESS_MAIN(tst_FirstClicksE2E)
#include "tst_firstclicks_e2e.moc"
