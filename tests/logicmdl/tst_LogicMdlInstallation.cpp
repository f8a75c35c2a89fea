// The simulated installation: the built-in default, and a "logicmdl.json" in
// the working folder that replaces it.

#include "LogicMdlHarness.h"
#include "LogicMdlTestControl.h"
#include "TestMain.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QSet>
#include <QTemporaryDir>
#include <QtTest>

using namespace LogicMdlTest;

// Checks which description of the simulated installation is in force once a LogicMdlHarness
// exists: the built-in one, or a JSON file found in the working folder. A fresh temporary folder
// becomes the working folder before each test and each data row, so no file carries over. Tests
// that need a file put it there before they construct the harness, then read the installation
// through the test control functions and, in several cases, log in to see that the devices answer
// accordingly.
class tst_LogicMdlInstallation : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void defaultHasEveryKindOfDevice();
    void fileReplacesTheDefault();
    void exampleFileIsValid();
    void brokenFileKeepsTheDefault_data();
    void brokenFileKeepsTheDefault();
    void alarmRateOfTheInstallation_data();
    void alarmRateOfTheInstallation();

private:
    void writeFile(const QByteArray &json);
    // Held by pointer so that cleanup() can delete the folder at a chosen moment, after the
    // process has left it.
    std::unique_ptr<QTemporaryDir> m_dir;
};

void tst_LogicMdlInstallation::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
    // The relative name "logicmdl.json" used by the tests resolves against this folder.
    QVERIFY(QDir::setCurrent(m_dir->path()));
}

void tst_LogicMdlInstallation::cleanup()
{
    // Leave the folder before deleting it: Windows does not remove a directory that is some
    // process's current one.
    QDir::setCurrent(QDir::tempPath());
    m_dir.reset();
}

void tst_LogicMdlInstallation::writeFile(const QByteArray &json)
{
    QFile file(QStringLiteral("logicmdl.json"));
    // A failing QVERIFY returns from this helper only; the calling test is marked as failed but
    // runs on.
    QVERIFY(file.open(QIODevice::WriteOnly));
    // The QFile destructor flushes and closes, so the content is complete when the method returns.
    file.write(json);
}

void tst_LogicMdlInstallation::defaultHasEveryKindOfDevice()
{
    LogicMdlHarness h;
    QCOMPARE(installationSource(), QStringLiteral("default"));
    QVERIFY(installationError().isEmpty());
    int encoders = 0, ptz = 0, decoders = 0, faceBoxes = 0, subStations = 0, selfRegistering = 0;
    QSet<int> makers;
    for (const DeviceInfo &d : devices()) {
        QVERIFY2(!d.address.isEmpty() && d.port > 0 && !d.serial.isEmpty(), qPrintable(d.name));
        // The counts overlap: an encoder with channels and PTZ adds to both encoders and ptz.
        encoders += d.kind == QLatin1String("encoder") && d.channels > 0 ? 1 : 0;
        ptz += d.kind == QLatin1String("encoder") && d.ptz ? 1 : 0;
        decoders += d.kind == QLatin1String("decoder") ? 1 : 0;
        faceBoxes += d.kind == QLatin1String("facebox") ? 1 : 0;
        subStations += d.kind == QLatin1String("substation") ? 1 : 0;
        selfRegistering += d.reverseRegistration ? 1 : 0;
        makers << d.protocol;
    }
    // Lower bounds let the default gain encoders and decoders; the QCOMPARE counts below must be
    // adjusted when such a device is added.
    QVERIFY(encoders >= 2);
    QVERIFY(ptz >= 1);
    QVERIFY(decoders >= 2);
    QCOMPARE(faceBoxes, 1);
    QCOMPARE(subStations, 1);
    // A network search steps through maker codes 1, 2 and 6.
    QCOMPARE(makers, (QSet<int>{1, 2, 6}));
    QCOMPARE(selfRegistering, 1);
}

void tst_LogicMdlInstallation::fileReplacesTheDefault()
{
    writeFile(R"({
        "lockAfterFailures": 2,
        "devices": [
            {"name": "Yard", "kind": "encoder", "address": "127.0.10.5", "port": 37777,
             "user": "op", "password": "pw", "serial": "YARD-1", "model": "IPC-2",
             "channels": 2, "alarmIn": 3, "alarmOut": 1, "ptz": true},
            {"name": "Spare", "kind": "encoder", "address": "127.0.10.6", "port": 37777,
             "user": "op", "password": "pw", "locked": true}
        ]
    })");
    LogicMdlHarness h;
    QVERIFY2(installationError().isEmpty(), qPrintable(installationError()));
    QVERIFY(installationSource().endsWith(QLatin1String("logicmdl.json")));
    QCOMPARE(devices().size(), 2);

    QCOMPARE(h.login(QStringLiteral("1"), QStringLiteral("127.0.10.5"), 37777, QStringLiteral("op"),
                     QStringLiteral("pw")),
             0);
    // The login reply carries the file's values: the serial in szText2, the 2 channels in nArg4
    // and the 3 alarm inputs in nArg5.
    const Kavo_Proto_t r = h.last(401).record;
    QCOMPARE(LogicMdlHarness::text(r.szText2), QStringLiteral("YARD-1"));
    QCOMPARE(r.nArg4, 2);
    QCOMPARE(r.nArg5, 3);
    // This login succeeds with the built-in installation, as brokenFileKeepsTheDefault() shows, so
    // its refusal proves that the file replaces the default and is not merged with it.
    QCOMPARE(h.login(QStringLiteral("2"), QStringLiteral("127.0.0.64"), 8000,
                     QStringLiteral("admin"), QStringLiteral("admin123")),
             -9997);
    // "locked" in the file refuses even the right password, without any failed attempt before.
    QCOMPARE(h.login(QStringLiteral("3"), QStringLiteral("127.0.10.6"), 37777, QStringLiteral("op"),
                     QStringLiteral("pw")),
             -9996);
    // The file's own lock limit.
    QCOMPARE(h.login(QStringLiteral("1"), QStringLiteral("127.0.10.5"), 37777, QStringLiteral("op"),
                     QStringLiteral("x")),
             -9998);
    // The second failure reaches the limit of 2 but is still answered as a wrong password.
    QCOMPARE(h.login(QStringLiteral("1"), QStringLiteral("127.0.10.5"), 37777, QStringLiteral("op"),
                     QStringLiteral("x")),
             -9998);
    // Now the right password gets the same answer as the device locked by the file.
    QCOMPARE(h.login(QStringLiteral("1"), QStringLiteral("127.0.10.5"), 37777, QStringLiteral("op"),
                     QStringLiteral("pw")),
             -9996);
}

void tst_LogicMdlInstallation::exampleFileIsValid()
{
    // QFile::copy does not overwrite, so it relies on the folder being empty.
    QVERIFY(QFile::copy(QStringLiteral(LOGICMDL_EXAMPLE_FILE), QStringLiteral("logicmdl.json")));
    LogicMdlHarness h;
    QVERIFY2(installationError().isEmpty(), qPrintable(installationError()));
    QCOMPARE(devices().size(), 6);
    // Ties the test to the order in the example file: its self-registering device with protocol 6
    // must stay last.
    QCOMPARE(devices().last().protocol, 6);
    QVERIFY(devices().last().reverseRegistration);
    // -1 gives up the test's own rate, so the next line reads the installation's.
    setAutoAlarmInterval(-1);
    QCOMPARE(autoAlarmInterval(), 10000);
    setAutoAlarmInterval(0);
    QCOMPARE(h.login(QStringLiteral("5"), QStringLiteral("127.0.0.100"), 8000,
                     QStringLiteral("admin"), QStringLiteral("admin123")),
             0);
}

void tst_LogicMdlInstallation::brokenFileKeepsTheDefault_data()
{
    QTest::addColumn<QByteArray>("json");
    QTest::newRow("not JSON") << QByteArray("devices: none");
    // Well-formed JSON, but "devices" is an object instead of an array.
    QTest::newRow("no devices array") << QByteArray(R"({"devices": {}})");
    QTest::newRow("device without address") << QByteArray(R"({"devices": [{"port": 8000}]})");
    QTest::newRow("two devices at one address")
        << QByteArray(R"({"devices": [{"address": "127.0.10.1"}, {"address": "127.0.10.1"}]})");
    QTest::newRow("unknown kind")
        << QByteArray(R"({"devices": [{"address": "127.0.10.1", "kind": "toaster"}]})");
    QTest::newRow("device outside loopback") << QByteArray(R"({"devices": [{"address": "10.0.0.5"}]})");
    // The two literals join into one JSON text. The decoder's own address is on loopback, which
    // leaves the node's address as the reason for refusal.
    QTest::newRow("node outside loopback")
        << QByteArray(R"({"devices": [{"address": "127.0.10.1", "kind": "decoder",)"
                      R"( "nodes": [{"address": "192.168.1.20"}]}]})");
}

void tst_LogicMdlInstallation::brokenFileKeepsTheDefault()
{
    QFETCH(QByteArray, json);
    writeFile(json);
    // Must precede the harness to catch a warning raised during its construction. Qt Test also
    // fails the row if the message never comes.
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("installation file not used")));
    LogicMdlHarness h;
    QCOMPARE(installationSource(), QStringLiteral("default"));
    QVERIFY(!installationError().isEmpty());
    QCOMPARE(h.login(QStringLiteral("7"), QStringLiteral("127.0.0.64"), 8000,
                     QStringLiteral("admin"), QStringLiteral("admin123")),
             0);
}

// How often the installation raises alarms by itself: the built-in one and a
// file without the setting at a modest rate, a file's own rate, 0 for none;
// the test control's rate, process-wide, over any of them.
void tst_LogicMdlInstallation::alarmRateOfTheInstallation_data()
{
    QTest::addColumn<QByteArray>("json");      // empty: no file
    QTest::addColumn<int>("testRate");         // -1: the installation's own
    QTest::addColumn<int>("rate");

    // A device with nothing but an address is enough for a valid file.
    const QByteArray device = R"("devices": [{"address": "127.0.0.5"}])";
    QTest::newRow("built-in") << QByteArray() << -1 << 10000;
    QTest::newRow("file without the setting") << "{" + device + "}" << -1 << 10000;
    QTest::newRow("file's own rate") << R"({"autoAlarmIntervalMs": 2500, )" + device + "}" << -1 << 2500;
    QTest::newRow("file switches them off") << R"({"autoAlarmIntervalMs": 0, )" + device + "}" << -1 << 0;
    QTest::newRow("test control over the file")
        << R"({"autoAlarmIntervalMs": 2500, )" + device + "}" << 300 << 300;
    // 0 is a rate of its own, not "unset": it replaces the built-in 10000, whereas -1 would let
    // that through.
    QTest::newRow("test control switches them off") << QByteArray() << 0 << 0;
}

void tst_LogicMdlInstallation::alarmRateOfTheInstallation()
{
    QFETCH(QByteArray, json);
    QFETCH(int, testRate);
    QFETCH(int, rate);

    // An empty column must leave the folder without a file; writing it would create an empty file,
    // which is a different case.
    if (!json.isEmpty())
        writeFile(json);
    LogicMdlHarness h;
    QVERIFY2(installationError().isEmpty(), qPrintable(installationError()));
    setAutoAlarmInterval(testRate);
    QCOMPARE(autoAlarmInterval(), rate);
    setAutoAlarmInterval(0);
}

TAVREX_TEST_MAIN(tst_LogicMdlInstallation)
#include "tst_LogicMdlInstallation.moc"
