/*
 * Drives the gate terminal dialog through its child widgets and checks what comes out of a test, a
 * save or a change. A typical test picks a local address, types the terminal's data and clicks a
 * button; the click checks the form, starts the listener and then goes on to the login. Results
 * are read from the dialog, the recorded message boxes, the stored devices, the simulated SDK
 * behind FerolaTest and the gate manager. Those stores are shared, so the fixture is started
 * before each test and stopped after it.
 */
#include "AddGateGuard.h"
#include "DevicePagesFixture.h"
#include "LogicMdlCode.h"
#include "MessageBoxRecorder.h"
#include "TestMain.h"

#include <QComboBox>
#include <QLabel>
#include <QNetworkInterface>
#include <QSet>
#include <QSettings>
#include <QtTest>

namespace {

using F = DevicePagesFixture;

// Uses isHidden, which tells whether the label itself was hidden, and not isVisible, which would
// be false in a dialog that was never shown, as in connectionTest.
QString statusText(AddGateGuard *d)
{
    QLabel *label = F::child<QLabel>(d, "status");
    return label->isHidden() ? QString() : label->text();
}

// Keeps the order of the combo box, since one test checks which address comes first.
QStringList localChoices(AddGateGuard *d)
{
    QComboBox *combo = F::child<QComboBox>(d, "localAddress");
    QStringList out;
    for (int i = 0; i < combo->count(); ++i)
        out << combo->itemText(i);
    return out;
}

// The defaults are the terminal that connectionTest logs in to with success, so a test passes just
// the values it varies.
void typeTerminal(AddGateGuard *d, const QString &name, const QString &password = QStringLiteral("admin123"),
                  const QString &address = QStringLiteral("127.0.0.150"), const QString &port = QStringLiteral("8090"))
{
    F::type(d, "name", name);
    F::type(d, "address", address);
    F::type(d, "port", port);
    F::type(d, "password", password);
}

// A combo box that cannot be edited ignores setCurrentText for a text it does not list, so an
// absent address is added first.
void chooseLocal(AddGateGuard *d, const QString &address)
{
    QComboBox *combo = F::child<QComboBox>(d, "localAddress");
    if (combo->findText(address) < 0)
        combo->addItem(address);
    combo->setCurrentText(address);
}

} // namespace

class tst_AddGateGuard : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void localAddresses();
    void storedListenAddressComesFirst();
    void formCheck_data();
    void formCheck();
    void listenerStartsBeforeEveryTestOrSave_data();
    void listenerStartsBeforeEveryTestOrSave();
    void connectionTest_data();
    void connectionTest();
    void saveLogsTheTerminalIn();
    void modifyWithoutNewLoginClosesAtOnce();

private:
    // One fixture object serves the whole run; start and stop renew its state around each test.
    F m_f;
};

// Qt Test calls this before each data row too, so a row finds nothing stored by the row before it.
void tst_AddGateGuard::init()
{
    m_f.start();
}

void tst_AddGateGuard::cleanup()
{
    m_f.stop();
}

// The IPv4 addresses of this computer's interfaces, as the interfaces list them.
QSet<QString> interfaceAddresses()
{
    // A set, so an address found on two interfaces counts once.
    QSet<QString> out;
    for (const QNetworkInterface &i : QNetworkInterface::allInterfaces()) {
        for (const QNetworkAddressEntry &entry : i.addressEntries()) {
            if (entry.ip().protocol() == QAbstractSocket::IPv4Protocol)
                out << entry.ip().toString();
        }
    }
    return out;
}

// The dialog offers exactly the interfaces' IPv4 addresses, loopback among
// them, each once.
void tst_AddGateGuard::localAddresses()
{
    AddGateGuard d;
    const QStringList offered = localChoices(&d);
    QVERIFY(offered.contains(QStringLiteral("127.0.0.1")));
    QCOMPARE(QSet<QString>(offered.begin(), offered.end()), interfaceAddresses());
    QCOMPARE(offered.size(), interfaceAddresses().size());
}

// The address the listener used last is offered first, also when this
// computer no longer has it.
void tst_AddGateGuard::storedListenAddressComesFirst()
{
    // The address has to be stored before the dialog is built, as the list is read right after
    // construction. It must also be one that no interface has, or the rest of the list would lack
    // an interface address.
    GlobalDataCenter::instance()->setGateListenAddress(QStringLiteral("127.99.0.1"), 6000);
    AddGateGuard gone;
    const QStringList withGone = localChoices(&gone);
    QCOMPARE(withGone.first(), QStringLiteral("127.99.0.1"));
    QCOMPARE(F::child<QComboBox>(&gone, "localAddress")->currentText(), QStringLiteral("127.99.0.1"));
    // Behind the stored address the full interface list must follow, with nothing lost.
    const QStringList rest = withGone.mid(1);
    QCOMPARE(QSet<QString>(rest.begin(), rest.end()), interfaceAddresses());

    // Loopback is an address of this computer: it is not offered twice.
    GlobalDataCenter::instance()->setGateListenAddress(QStringLiteral("127.0.0.1"), 6000);
    AddGateGuard kept;
    QCOMPARE(localChoices(&kept).count(QStringLiteral("127.0.0.1")), 1);
    QCOMPARE(localChoices(&kept).size(), interfaceAddresses().size());
    QCOMPARE(F::child<QComboBox>(&kept, "localAddress")->currentText(), QStringLiteral("127.0.0.1"));
}

// A password is required, a user name is never asked for, any digits are a port.
void tst_AddGateGuard::formCheck_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("password");
    QTest::addColumn<QString>("port");
    // An empty message means that the form is accepted and no box appears.
    QTest::addColumn<QString>("message");
    QTest::newRow("no password") << "Door" << "" << "8090" << "Please complete the options with * !";
    QTest::newRow("no name") << "" << "admin123" << "8090" << "Please complete the options with * !";
    QTest::newRow("no port") << "Door" << "admin123" << "" << "Please complete the options with * !";
    // Port 1 passes the form check, so the click gets as far as starting the listener.
    QTest::newRow("port 1 is no port error") << "Door" << "admin123" << "1" << QString();
}

void tst_AddGateGuard::formCheck()
{
    QFETCH(QString, name);
    QFETCH(QString, password);
    QFETCH(QString, port);
    QFETCH(QString, message);
    AddGateGuard d;
    d.setMode(DeviceEditDialog::AddMode, 0);
    chooseLocal(&d, QStringLiteral("127.0.0.1"));
    typeTerminal(&d, name, password, QStringLiteral("127.0.0.150"), port);
    // Has to exist before the click, so that it catches the box the click raises.
    MessageBoxRecorder boxes;
    F::click(&d, "getDeviceInfo");
    // Compares the whole list, so a second box would fail the test as well.
    QCOMPARE(boxes.texts, message.isEmpty() ? QStringList() : QStringList{message});
    if (!message.isEmpty())
        QCOMPARE(boxes.titles, QStringList{"Data is not complete"});
    // An incomplete form stops the click before the listener starts; a complete one leaves it
    // running. How the login ends is not looked at here.
    QCOMPARE(FerolaTest::isListening(), message.isEmpty());
}

// Every test or save first starts the listener on the chosen address at port
// 6000 or one of the nine after it; when none can be had, nothing is sent or saved.
void tst_AddGateGuard::listenerStartsBeforeEveryTestOrSave_data()
{
    QTest::addColumn<QList<int>>("busyPorts");
    QTest::addColumn<QByteArray>("button");
    QTest::addColumn<int>("listening");   // 0: refused
    QTest::newRow("test on the first port") << QList<int>{} << QByteArray("getDeviceInfo") << 6000;
    QTest::newRow("two ports taken") << QList<int>{6000, 6001} << QByteArray("getDeviceInfo") << 6002;
    // Nine busy ports, 6000 to 6008, leave 6009, the tenth and last one tried.
    QTest::newRow("save on the last port tried") << QList<int>{6000, 6001, 6002, 6003, 6004, 6005, 6006, 6007, 6008}
                                                 << QByteArray("save") << 6009;
    QTest::newRow("all ten taken, test") << QList<int>{6000, 6001, 6002, 6003, 6004, 6005, 6006, 6007, 6008, 6009}
                                         << QByteArray("getDeviceInfo") << 0;
    QTest::newRow("all ten taken, save") << QList<int>{6000, 6001, 6002, 6003, 6004, 6005, 6006, 6007, 6008, 6009}
                                         << QByteArray("save") << 0;
}

void tst_AddGateGuard::listenerStartsBeforeEveryTestOrSave()
{
    QFETCH(QList<int>, busyPorts);
    QFETCH(QByteArray, button);
    QFETCH(int, listening);
    // Set before the click, since the ports are tried within it.
    FerolaTest::setFailingPorts(busyPorts);
    AddGateGuard d;
    d.setMode(DeviceEditDialog::AddMode, 0);
    d.show();
    chooseLocal(&d, QStringLiteral("127.0.0.1"));
    typeTerminal(&d, QStringLiteral("Door"));
    MessageBoxRecorder boxes;
    F::click(&d, button.constData());
    // After a refusal the dialog is as it was: nothing stored, nothing pending and the typed name
    // still there for another try.
    if (!listening) {
        QCOMPARE(boxes.texts, QStringList{"Init SDK Fail!"});
        QVERIFY(!FerolaTest::isListening());
        QVERIFY(F::storedIds().isEmpty());
        QCOMPARE(d.pending(), 0);
        QCOMPARE(F::text(&d, "name"), QStringLiteral("Door"));
        return;
    }
    QVERIFY(boxes.texts.isEmpty());
    QCOMPARE(FerolaTest::listenAddress(), QStringLiteral("127.0.0.1"));
    QCOMPARE(FerolaTest::listenPort(), listening);
    // The requested port is kept, so the next dialog finds the same address.
    QString ip;
    int port = 0;
    GlobalDataCenter::instance()->getGateListenAddress(ip, port);
    QCOMPARE(ip, QStringLiteral("127.0.0.1"));
    QCOMPARE(port, 6000);
    // Asking again for the stored address and port succeeds although the listener may run on a
    // later port.
    QVERIFY(CGateGuardManager::instance()->Init(QStringLiteral("127.0.0.1"), 6000));
    // One call for each busy port and one that succeeds: with 6000 and 6001 taken that makes 3.
    // The repeated Init above must not add a call, so it has to recognise the running listener.
    QCOMPARE(FerolaTest::callLog().filter(QStringLiteral("KPX_Init")).size(), busyPorts.size() + 1);
}

// A test logs the terminal in under the test id, shows its key and logs out.
void tst_AddGateGuard::connectionTest_data()
{
    QTest::addColumn<QString>("address");
    QTest::addColumn<QString>("password");
    QTest::addColumn<QString>("status");
    QTest::addColumn<QString>("serial");
    QTest::newRow("success") << "127.0.0.150" << "admin123" << "Get the device message successful!" << "SIM-GATE-0001";
    QTest::newRow("wrong password answers 99") << "127.0.0.150" << "nope" << "Fail" << "";
    QTest::newRow("no terminal there") << "127.0.0.159" << "admin123" << "Fail" << "";
}

void tst_AddGateGuard::connectionTest()
{
    QFETCH(QString, address);
    QFETCH(QString, password);
    QFETCH(QString, status);
    QFETCH(QString, serial);
    AddGateGuard d;
    d.setMode(DeviceEditDialog::AddMode, 0);
    chooseLocal(&d, QStringLiteral("127.0.0.1"));
    typeTerminal(&d, QStringLiteral("Door"), password, address);
    // An old serial shows that a failed test clears the field, where an empty one would prove
    // nothing.
    F::type(&d, "serial", QStringLiteral("old"));
    F::click(&d, "getDeviceInfo");
    // A gate terminal is answered within the call.
    QCOMPARE(d.pending(), 0);
    QCOMPARE(statusText(&d), status);
    QCOMPARE(F::text(&d, "serial"), serial);
    QVERIFY(F::storedIds().isEmpty());
    // The test login is made through the gate manager and sends no device login command.
    QVERIFY(LogicMdlTest::commandLog(LM_DEVICE_LOGIN).isEmpty());
    // The temporary login is over: no terminal login stays open.
    QVERIFY(FerolaTest::openHandles().isEmpty());
    // 9999 is the id the test login runs under; after the logout no key is kept for it.
    QCOMPARE(CGateGuardManager::instance()->GetDevKeybyID(9999), QString());
}

void tst_AddGateGuard::saveLogsTheTerminalIn()
{
    AddGateGuard d;
    d.setMode(DeviceEditDialog::AddMode, 0);
    d.show();
    chooseLocal(&d, QStringLiteral("127.0.0.1"));
    typeTerminal(&d, QStringLiteral("Door"));
    F::click(&d, "saveAndContinue");
    // The terminal is stored at once, but the dialog waits for its login, which happens in
    // loginAll below.
    QCOMPARE(d.pending(), int(DeviceEditDialog::SaveContinuePending));
    const DeviceDBInfo saved = F::stored(1);
    QCOMPARE(saved.devclass, 4);
    QCOMPARE(saved.myGroup, 0);
    // The dialog never asks for a user name, so none is stored.
    QCOMPARE(saved.user, QString());
    QCOMPARE(saved.passwd, QStringLiteral("admin123"));
    QVERIFY(F::loginAll());
    QCOMPARE(d.pending(), 0);
    QVERIFY(d.isVisible());
    // After the login the dialog stays open with an empty name, ready for the next terminal.
    QCOMPARE(F::text(&d, "name"), QString());
    QCOMPARE(F::text(&d, "port"), QStringLiteral("8090"));
    // The local address stays chosen.
    QCOMPARE(F::child<QComboBox>(&d, "localAddress")->currentText(), QStringLiteral("127.0.0.1"));
    QCOMPARE(F::stored(1).loginState, 1);
    // The serial is not written to the stored device; the gate manager holds it under the device
    // id.
    QCOMPARE(F::stored(1).seqNum, QString());
    QCOMPARE(CGateGuardManager::instance()->GetDevKeybyID(1), QStringLiteral("SIM-GATE-0001"));
}

void tst_AddGateGuard::modifyWithoutNewLoginClosesAtOnce()
{
    // No dialog has started the listener yet, so the test does it before the stored terminal logs
    // in.
    QVERIFY(CGateGuardManager::instance()->Init(QStringLiteral("127.0.0.1"), 6000));
    DeviceDBInfo gate = F::device(1, QStringLiteral("Door"), 4, 0, 0);
    gate.ip = QStringLiteral("127.0.0.150");
    gate.port = 8090;
    F::add(gate);
    QVERIFY(F::loginAll());
    QCOMPARE(F::stored(1).loginState, 1);
    AddGateGuard d;
    d.setMode(DeviceEditDialog::ModifyMode, 1);
    d.show();
    // Means something only because the dialog is shown: in a hidden dialog no child is visible.
    QVERIFY(!F::child(&d, "saveAndContinue")->isVisible());
    QCOMPARE(F::text(&d, "password"), QStringLiteral("admin123"));
    // The same address the listener already uses, so the name is the one thing that changes.
    chooseLocal(&d, QStringLiteral("127.0.0.1"));
    F::type(&d, "name", QStringLiteral("Back door"));
    F::click(&d, "save");
    // No loginAll is needed here: a new name alone calls for no login, so the dialog closes within
    // the click and the terminal stays logged in.
    QCOMPARE(d.pending(), 0);
    QVERIFY(d.isHidden());
    QCOMPARE(F::stored(1).name, QStringLiteral("Back door"));
    QCOMPARE(F::stored(1).loginState, 1);
}

TAVREX_TEST_MAIN(tst_AddGateGuard)
#include "tst_addgateguard.moc"
