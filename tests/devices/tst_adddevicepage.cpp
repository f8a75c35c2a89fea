/*
 * Works the device dialog through its named child widgets and checks three things: what it shows,
 * what ends up in the device store, and which login, logout and modify commands were logged. A
 * test builds a page, calls setDeviceType and then setMode, fills the form and clicks; pending()
 * then tells whether a connection test or a save is waiting. The wait ends by an answer from the
 * scripted module, by one made with emitLoginAnswer, or by the busy timeout. Connection tests log
 * in under the id 9999 and saves under the stored device's id, which is how their answers are told
 * apart.
 */
#include "AddDevicePage.h"
#include "DEVICENOTICE.h"
#include "DevicePagesFixture.h"
#include "LogicMdlCode.h"
#include "MessageBoxRecorder.h"
#include "TestMain.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QtTest>

namespace {

using F = DevicePagesFixture;

QComboBox *combo(AddDevicePage *p, const char *name)
{
    return F::child<QComboBox>(p, name);
}

QString pageStatusText(AddDevicePage *p)
{
    QLabel *label = F::child<QLabel>(p, "status");
    // isHidden instead of isVisible: several tests read the status of a page that was never shown,
    // where isVisible would be false for every label.
    return label->isHidden() ? QString() : label->text();
}

// The form of a device the stand-in knows, as the operator types it.
void typeDevice(AddDevicePage *p, const QString &name, const QString &address, int port,
                const QString &password = QStringLiteral("admin123"))
{
    // An empty name is allowed and used on purpose by the test of unique names. The user is the
    // same for all callers, while the password can be changed to provoke a refused login.
    F::type(p, "name", name);
    F::type(p, "address", address);
    F::type(p, "port", QString::number(port));
    F::type(p, "user", QStringLiteral("admin"));
    F::type(p, "password", password);
}

// A login answer the core builds itself, as it does for gate terminals.
void emitLoginAnswer(int devId, int result)
{
    // Callers check the page on the very next line without running the event loop, so they count
    // on the answer being handled before EmitOwnNotice returns. A result of 1 is a successful
    // login and 0 a failed one.
    auto *n = new DEVICENOTICE;
    n->AddRef();
    n->nKind = LM_DEVICE_LOGIN;
    n->nSubKind = LM_DEVICE_LOGIN;
    n->strDevId = QString::number(devId);
    n->nResult = result;
    CCommon::instance()->EmitOwnNotice(n);
}

// 0 stands for an empty store; the tests expect stored ids to start at 1.
int lastStoredId()
{
    const QList<int> ids = F::storedIds();
    return ids.isEmpty() ? 0 : ids.last();
}

} // namespace

// Qt Test runs init and cleanup around each test function and around each row of its _data table.
// The tests depend on that fresh start: they expect an empty store and give the first saved device
// the id 1.
class tst_AddDevicePage : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void layoutByKind_data();
    void layoutByKind();
    void formCheck_data();
    void formCheck();
    void namesAndAddressesAreUnique();
    void connectionTest_data();
    void connectionTest();
    void answerZeroIsAFailure();
    void returnWhileTestingDoesNotSave();
    void lateTestLoginIsLoggedOut();
    void saveWaitsForItsOwnAnswer();
    void saveTheStoreRefusesSaysSoAndKeepsTheForm();
    void unansweredSaveEndsAfter30Seconds_data();
    void unansweredSaveEndsAfter30Seconds();
    void returnSavesEscapeDoesNot();
    void loginStyleSetsTheForm();
    void modify_data();
    void modify();
    void titleNamesWhatItDoes_data();
    void titleNamesWhatItDoes();

private:
    F m_f;
};

void tst_AddDevicePage::init()
{
    m_f.start();
}

// Runs after a failed test too, so one failure does not leave its state to the next test.
void tst_AddDevicePage::cleanup()
{
    m_f.stop();
}

void tst_AddDevicePage::layoutByKind_data()
{
    // The kinds are 1 for an encoder, 2 for a decoder and 3 for a face-match box. The same combo
    // box lists login styles for kinds 1 and 3 but device types for a decoder, which is why the
    // expected entries differ.
    QTest::addColumn<int>("kind");
    QTest::addColumn<QSize>("size");
    QTest::addColumn<QStringList>("types");
    QTest::addColumn<bool>("typeEnabled");
    QTest::addColumn<bool>("manufacturer");
    QTest::addColumn<bool>("details");
    QTest::newRow("encoder") << 1 << QSize(680, 350) << QStringList{"Common Login", "P2P Login", "Reverse Login"}
                             << true << true << true;
    QTest::newRow("face-match box") << 3 << QSize(680, 350)
                                    << QStringList{"Common Login", "P2P Login", "Reverse Login"} << false << false
                                    << true;
    QTest::newRow("decoder") << 2 << QSize(400, 330) << QStringList{"NVD", "XDR5520"} << false << false << false;
}

void tst_AddDevicePage::layoutByKind()
{
    QFETCH(int, kind);
    QFETCH(QSize, size);
    QFETCH(QStringList, types);
    QFETCH(bool, typeEnabled);
    QFETCH(bool, manufacturer);
    QFETCH(bool, details);
    AddDevicePage p;
    p.setDeviceType(kind);
    p.setMode(DeviceEditDialog::AddMode, 0);
    // isVisible is true only inside a shown window, so the visibility checks below need this.
    p.show();
    QCOMPARE(p.size(), size);
    QStringList got;
    for (int i = 0; i < combo(&p, "loginStyle")->count(); ++i)
        got << combo(&p, "loginStyle")->itemText(i);
    QCOMPARE(got, types);
    QCOMPARE(combo(&p, "loginStyle")->isEnabled(), typeEnabled);
    QCOMPARE(combo(&p, "manufacturer")->isVisible(), manufacturer);
    QCOMPARE(F::child(&p, "serial")->isVisible(), details);
    QCOMPARE(F::child(&p, "groupByDevice")->isVisible(), details);
    QVERIFY(!F::child(&p, "code")->isVisible());
    // The defaults hold for all three kinds.
    QCOMPARE(F::text(&p, "port"), QStringLiteral("8000"));
    QCOMPARE(F::text(&p, "user"), QStringLiteral("admin"));
    // The tick boxes show their whole words ("save alarm video" lost its end).
    for (const QCheckBox *box : p.findChildren<QCheckBox *>()) {
        // Hidden boxes are passed over because their width need not have been laid out.
        if (box->isVisible())
            QVERIFY2(box->width() >= box->sizeHint().width(), qPrintable(box->text()));
    }
}

// What "Get Device Info" refuses before anything is sent.
void tst_AddDevicePage::formCheck_data()
{
    // The message column is also the verdict: an empty one means the form passes and one login is
    // sent, any other means that exactly this box appears and nothing is sent.
    QTest::addColumn<int>("style");
    QTest::addColumn<QString>("address");
    QTest::addColumn<QString>("port");
    QTest::addColumn<QString>("user");
    QTest::addColumn<QString>("message");
    const QString range = QStringLiteral("The port number must be in the range of 2 to 65535 !");
    const QString incomplete = QStringLiteral("Please complete the options with * !");
    QTest::newRow("port 1") << 0 << "127.0.0.65" << "1" << "admin" << range;
    QTest::newRow("port 65536") << 0 << "127.0.0.65" << "65536" << "admin" << range;
    // Too large for a 32-bit int, so a plain conversion fails; the operator must still be told
    // about the range and not that a field is missing.
    QTest::newRow("a port past any int") << 0 << "127.0.0.65" << "99999999999" << "admin" << range;
    QTest::newRow("port 2") << 0 << "127.0.0.65" << "2" << "admin" << QString();
    QTest::newRow("port 65535") << 0 << "127.0.0.65" << "65535" << "admin" << QString();
    // Port and user stay empty in this row because the test types them for style 0 only.
    QTest::newRow("P2P sets port 1 and passes") << 1 << "P2P-ACCOUNT-1" << "" << "" << QString();
    QTest::newRow("no address") << 0 << "" << "8000" << "admin" << incomplete;
    QTest::newRow("no port") << 0 << "127.0.0.65" << "" << "admin" << incomplete;
    QTest::newRow("no user") << 0 << "127.0.0.65" << "8000" << "" << incomplete;
}

void tst_AddDevicePage::formCheck()
{
    QFETCH(int, style);
    QFETCH(QString, address);
    QFETCH(QString, port);
    QFETCH(QString, user);
    QFETCH(QString, message);
    AddDevicePage p;
    p.setDeviceType(1);
    p.setMode(DeviceEditDialog::AddMode, 0);
    // Chosen before typing, since changing the login style clears the address.
    combo(&p, "loginStyle")->setCurrentIndex(style);
    F::type(&p, "address", address);
    if (style == 0) {
        F::type(&p, "port", port);
        F::type(&p, "user", user);
    }
    // Created before the click so that it catches a box the click opens.
    MessageBoxRecorder boxes;
    F::click(&p, "getDeviceInfo");
    QCOMPARE(boxes.texts, message.isEmpty() ? QStringList() : QStringList{message});
    if (message == QLatin1String("Please complete the options with * !"))
        QCOMPARE(boxes.titles, QStringList{"Data is not complete"});
    // Both are checked: a refused form must neither leave the page waiting nor have sent a login.
    QCOMPARE(p.pending(), message.isEmpty() ? int(DeviceEditDialog::TestPending) : 0);
    QCOMPARE(LogicMdlTest::commandLog(LM_DEVICE_LOGIN).size(), message.isEmpty() ? 1 : 0);
}

// A device saved without a name is named after its address, and the name test
// comes before the address test.
void tst_AddDevicePage::namesAndAddressesAreUnique()
{
    AddDevicePage p;
    p.setDeviceType(1);
    p.setMode(DeviceEditDialog::AddMode, 0);
    // The spaces around the address are deliberate: the stored name and address are both expected
    // without them.
    typeDevice(&p, QString(), QStringLiteral(" 127.0.0.65 "), 8000);
    F::click(&p, "saveAndContinue");
    QCOMPARE(lastStoredId(), 1);
    QCOMPARE(F::stored(1).name, QStringLiteral("127.0.0.65"));
    QCOMPARE(F::stored(1).ip, QStringLiteral("127.0.0.65"));
    // Answers the first save's login, so the page is idle again before the next save.
    QVERIFY(F::loginAll());
    QCOMPARE(p.pending(), 0);

    MessageBoxRecorder boxes;
    typeDevice(&p, QString(), QStringLiteral("127.0.0.65"), 9000);
    F::click(&p, "saveAndContinue");
    QCOMPARE(boxes.titles, QStringList{"Repeat device name"});
    QCOMPARE(boxes.texts, QStringList{"The device name already exists,\n please input again !"});
    // The form keeps what was typed.
    QCOMPARE(F::text(&p, "port"), QStringLiteral("9000"));

    // The recorder keeps adding to its lists, so they are emptied to see only the next click's
    // boxes.
    boxes.texts.clear();
    boxes.titles.clear();
    // Now the name is new, but address and port both match the first device.
    typeDevice(&p, QStringLiteral("Other"), QStringLiteral("127.0.0.65"), 8000);
    F::click(&p, "saveAndContinue");
    QCOMPARE(boxes.titles, QStringList{"Repeat device"});
    QCOMPARE(boxes.texts, QStringList{"The device has been added,\n please input again !"});

    boxes.texts.clear();
    // The same address on port 9000 is accepted: a device counts as a repeat only when address and
    // port are both taken.
    typeDevice(&p, QStringLiteral("Other"), QStringLiteral("127.0.0.65"), 9000);
    F::click(&p, "saveAndContinue");
    QVERIFY(boxes.texts.isEmpty());
    QCOMPARE(F::storedIds(), (QList<int>{1, 2}));
}

// The connection test logs in under the test id, shows what the device
// answered, and logs the test login out again.
void tst_AddDevicePage::connectionTest_data()
{
    QTest::addColumn<QString>("password");
    QTest::addColumn<int>("scripted");      // 0: the stand-in answers itself
    QTest::addColumn<bool>("silent");
    QTest::addColumn<QString>("status");
    // Expected serial number, video inputs and alarm inputs, in that order.
    QTest::addColumn<QStringList>("fields");
    QTest::addColumn<int>("logouts");
    // A logout is expected when the login succeeded, and also when no answer came; a refused login
    // leaves nothing to log out.
    QTest::newRow("success") << "admin123" << 0 << false << "Get the device message successful!"
                             << QStringList{"SIM-ENC-0002", "8", "8"} << 1;
    QTest::newRow("wrong password") << "nope" << 0 << false << "Wrong Passwd" << QStringList{"", "0", "0"} << 0;
    QTest::newRow("time-out of the module") << "admin123" << -9930 << false << "Timeout"
                                            << QStringList{"", "0", "0"} << 0;
    QTest::newRow("locked") << "admin123" << -9996 << false << "Device is locked" << QStringList{"", "0", "0"} << 0;
    QTest::newRow("blacklisted") << "admin123" << -9995 << false << "Join the blacklist"
                                 << QStringList{"", "0", "0"} << 0;
    QTest::newRow("busy") << "admin123" << -9994 << false << "System busy" << QStringList{"", "0", "0"} << 0;
    // -5 has no text of its own, so the general one is shown.
    QTest::newRow("any other error") << "admin123" << -5 << false << "Fail" << QStringList{"", "0", "0"} << 0;
    // The module may still be logging in under the test id: the test login ends.
    QTest::newRow("no answer in 30 seconds") << "admin123" << 0 << true << "Timeout" << QStringList{"", "", ""} << 1;
}

void tst_AddDevicePage::connectionTest()
{
    QFETCH(QString, password);
    QFETCH(int, scripted);
    QFETCH(bool, silent);
    QFETCH(QString, status);
    QFETCH(QStringList, fields);
    QFETCH(int, logouts);
    const QString testId = QStringLiteral("9999");
    // The script has to be in place before the click that sends the login. A value of 0 adds none,
    // and the password decides the outcome.
    if (scripted)
        LogicMdlTest::scriptResult(LM_DEVICE_LOGIN, testId, scripted);
    if (silent)
        LogicMdlTest::scriptSilence(LM_DEVICE_LOGIN, testId);
    AddDevicePage p;
    p.setDeviceType(1);
    p.setMode(DeviceEditDialog::AddMode, 0);
    typeDevice(&p, QStringLiteral("Hall"), QStringLiteral("127.0.0.65"), 8000, password);
    F::click(&p, "getDeviceInfo");
    QCOMPARE(p.pending(), int(DeviceEditDialog::TestPending));
    // While it waits, nothing can be clicked, cancel included.
    QVERIFY(!F::child(&p, "cancel")->isEnabled());
    QVERIFY(!F::child(&p, "save")->isEnabled());
    // No answer will come in the silent case, so pumping for one would be in vain; the page's busy
    // indicator is taken past its limit instead.
    if (silent)
        F::passBusyTimeout(p.busy());
    else
        QVERIFY(F::pumpUntil([&] { return p.pending() == 0; }));
    QCOMPARE(p.pending(), 0);
    QCOMPARE(pageStatusText(&p), status);
    // A refused login still writes "0" for both counts, while an unanswered one leaves all three
    // fields empty.
    QCOMPARE((QStringList{F::text(&p, "serial"), F::text(&p, "videoIn"), F::text(&p, "alarmIn")}), fields);
    QVERIFY(F::child(&p, "cancel")->isEnabled());
    // Nothing is stored by a test.
    QVERIFY(F::storedIds().isEmpty());
    // The login carries its id in szData, the logout in szText2.
    const QList<LogicMdlTest::CommandLogEntry> logins = LogicMdlTest::commandLog(LM_DEVICE_LOGIN);
    QCOMPARE(logins.size(), 1);
    QCOMPARE(QByteArray(logins.first().record.szData), QByteArray("9999"));
    QCOMPARE(LogicMdlTest::commandLog(LM_DEVICE_LOGOUT).size(), logouts);
    // Guarded because first() must not be called on an empty list.
    if (logouts)
        QCOMPARE(QByteArray(LogicMdlTest::commandLog(LM_DEVICE_LOGOUT).first().record.szText2), QByteArray("9999"));
}

// Return saves, but not while a connection test waits: the test's answer
// would end the save, nothing would log the test login out, and the form
// would be stored twice.
void tst_AddDevicePage::returnWhileTestingDoesNotSave()
{
    // Without an answer the test is sure to be still waiting when Return is pressed.
    LogicMdlTest::scriptSilence(LM_DEVICE_LOGIN, QStringLiteral("9999"));
    AddDevicePage p;
    p.setDeviceType(1);
    p.setMode(DeviceEditDialog::AddMode, 0);
    p.show();
    typeDevice(&p, QStringLiteral("Hall"), QStringLiteral("127.0.0.65"), 8000);
    F::click(&p, "getDeviceInfo");
    QCOMPARE(p.pending(), int(DeviceEditDialog::TestPending));
    QTest::keyClick(&p, Qt::Key_Return);
    QCOMPARE(p.pending(), int(DeviceEditDialog::TestPending));
    QVERIFY(F::storedIds().isEmpty());
    QCOMPARE(LogicMdlTest::commandLog(LM_DEVICE_LOGIN).size(), 1);

    // The test's answer ends the test only.
    emitLoginAnswer(9999, 1);
    // The page staying visible matters here: the end of a save would have hidden it.
    QCOMPARE(p.pending(), 0);
    QVERIFY(p.isVisible());
    QVERIFY(F::storedIds().isEmpty());
    QCOMPARE(LogicMdlTest::commandLog(LM_DEVICE_LOGOUT).size(), 1);
    QCOMPARE(QByteArray(LogicMdlTest::commandLog(LM_DEVICE_LOGOUT).first().record.szText2), QByteArray("9999"));
}

// A test given up after 30 seconds whose login succeeds later is logged out
// then too; a save's answer is not taken for a test's and the other way round.
void tst_AddDevicePage::lateTestLoginIsLoggedOut()
{
    LogicMdlTest::scriptSilence(LM_DEVICE_LOGIN, QStringLiteral("9999"));
    AddDevicePage p;
    p.setDeviceType(1);
    p.setMode(DeviceEditDialog::AddMode, 0);
    typeDevice(&p, QStringLiteral("Hall"), QStringLiteral("127.0.0.65"), 8000);
    F::click(&p, "getDeviceInfo");
    // 1 is the id a first saved device would get. A waiting connection test must not take that
    // answer for its own.
    emitLoginAnswer(1, 1);
    QCOMPARE(p.pending(), int(DeviceEditDialog::TestPending));
    F::passBusyTimeout(p.busy());
    QCOMPARE(p.pending(), 0);
    // The first logout is sent when the test is given up, as the login may still be under way. The
    // late success below brings the second, so the count goes from 1 to 2.
    QCOMPARE(LogicMdlTest::commandLog(LM_DEVICE_LOGOUT).size(), 1);
    emitLoginAnswer(9999, 1);
    QCOMPARE(LogicMdlTest::commandLog(LM_DEVICE_LOGOUT).size(), 2);
    // The late success is cleaned up silently: the operator still reads how the test ended.
    QCOMPARE(pageStatusText(&p), QStringLiteral("Timeout"));
}

// Guards the border between success and failure: 0 is neither an error code below zero nor the 1
// of a successful login, and must show the general failure text.
void tst_AddDevicePage::answerZeroIsAFailure()
{
    // Silences the module so that the zero sent by hand is the only answer.
    LogicMdlTest::scriptSilence(LM_DEVICE_LOGIN, QStringLiteral("9999"));
    AddDevicePage p;
    p.setDeviceType(1);
    p.setMode(DeviceEditDialog::AddMode, 0);
    typeDevice(&p, QStringLiteral("Hall"), QStringLiteral("127.0.0.65"), 8000);
    F::click(&p, "getDeviceInfo");
    emitLoginAnswer(9999, 0);
    QCOMPARE(p.pending(), 0);
    QCOMPARE(pageStatusText(&p), QStringLiteral("Fail"));
}

// A save waits for the login answer of the saved device: answers for other
// devices do not end it.
void tst_AddDevicePage::saveWaitsForItsOwnAnswer()
{
    AddDevicePage p;
    p.setDeviceType(1);
    p.setMode(DeviceEditDialog::AddMode, 0);
    // Shown so that the checks below can tell a page that stays open from one that closes.
    p.show();
    typeDevice(&p, QStringLiteral("Hall"), QStringLiteral("127.0.0.65"), 8000);
    F::child<QCheckBox>(&p, "saveAlarmVideo")->setChecked(true);
    F::click(&p, "save");
    QCOMPARE(p.pending(), int(DeviceEditDialog::SavePending));
    // The device is in the store while the save still waits: the login answer ends the waiting,
    // not the storing.
    const DeviceDBInfo saved = F::stored(1);
    QCOMPARE(saved.name, QStringLiteral("Hall"));
    QVERIFY(saved.myGroup > 0);
    QCOMPARE(saved.saveAlarmVideo, 1);
    // 1 is the code of the first manufacturer, which was left selected.
    QCOMPARE(saved.manufactory, 1);
    QCOMPARE(saved.addingMode, 1);
    // No device has the id 77; its successful login must leave the save waiting and the page open.
    emitLoginAnswer(77, 1);
    QCOMPARE(p.pending(), int(DeviceEditDialog::SavePending));
    QVERIFY(p.isVisible());
    // The device manager's login timer logs the device in; its answer ends the save.
    QVERIFY(F::loginAll());
    QCOMPARE(p.pending(), 0);
    QVERIFY(p.isHidden());
    // The form is emptied on success, ready for the next device, as the page object is used again.
    QCOMPARE(F::text(&p, "name"), QString());
    QCOMPARE(F::stored(1).loginState, 1);
}

// A device the store cannot take is not shown as added: the operator is
// told, nothing waits for a login, and the typed form stays for another try.
void tst_AddDevicePage::saveTheStoreRefusesSaysSoAndKeepsTheForm()
{
    AddDevicePage p;
    p.setDeviceType(1);
    p.setMode(DeviceEditDialog::AddMode, 0);
    p.show();
    typeDevice(&p, QStringLiteral("Hall"), QStringLiteral("127.0.0.65"), 8000);
    // Set after the form is filled and before the click, so the save is the step that meets the
    // refusal.
    QVERIFY(F::refuseDeviceStoreWrites());
    MessageBoxRecorder boxes;
    F::click(&p, "save");
    QCOMPARE(boxes.texts, QStringList{QStringLiteral("The device could not be saved: the device store cannot be written.")});
    // Unlike a successful save, this one starts no wait, keeps the page open and leaves the name
    // in place.
    QCOMPARE(p.pending(), 0);
    QVERIFY(p.isVisible());
    QCOMPARE(F::text(&p, "name"), QStringLiteral("Hall"));
    QVERIFY(F::storedIds().isEmpty());
    // The button must work again, or the operator could not retry with the form that was kept.
    QVERIFY(F::child(&p, "save")->isEnabled());
}

// A save whose answer never comes ends after the busy indicator's 30 s: save
// closes the dialog, save and continue clears it; the device stays stored.
void tst_AddDevicePage::unansweredSaveEndsAfter30Seconds_data()
{
    // Object name of the button to click, kept as bytes because the click helper takes a C string.
    QTest::addColumn<QByteArray>("button");
    QTest::addColumn<bool>("staysOpen");
    QTest::newRow("save") << QByteArray("save") << false;
    QTest::newRow("save and continue") << QByteArray("saveAndContinue") << true;
}

void tst_AddDevicePage::unansweredSaveEndsAfter30Seconds()
{
    QFETCH(QByteArray, button);
    QFETCH(bool, staysOpen);
    AddDevicePage p;
    p.setDeviceType(3);
    p.setMode(DeviceEditDialog::AddMode, 0);
    p.show();
    typeDevice(&p, QStringLiteral("Box"), QStringLiteral("127.0.0.100"), 8000);
    // Nothing logs the device in after this click, so the save can end only by the timeout.
    F::click(&p, button.constData());
    F::passBusyTimeout(p.busy());
    QCOMPARE(p.pending(), 0);
    QCOMPARE(p.isVisible(), staysOpen);
    // Both buttons empty the form; they differ in whether the page stays open.
    QCOMPARE(F::text(&p, "name"), QString());
    QCOMPARE(F::text(&p, "port"), QStringLiteral("8000"));
    QVERIFY(F::child(&p, "save")->isEnabled());
    // A face-match box keeps the first manufacturer's code.
    QCOMPARE(F::stored(1).devclass, 3);
    QCOMPARE(F::stored(1).manufactory, 1);
}

void tst_AddDevicePage::returnSavesEscapeDoesNot()
{
    AddDevicePage p;
    p.setDeviceType(1);
    p.setMode(DeviceEditDialog::AddMode, 0);
    p.show();
    typeDevice(&p, QStringLiteral("Hall"), QStringLiteral("127.0.0.65"), 8000);
    // A QDialog closes on Escape by default, so the page has to hold this key back, and nothing
    // may be stored by it.
    QTest::keyClick(&p, Qt::Key_Escape);
    QVERIFY(p.isVisible());
    QVERIFY(F::storedIds().isEmpty());
    // Sent to the name field, not the page: Return has to save from where the operator is typing.
    QTest::keyClick(F::child(&p, "name"), Qt::Key_Return);
    QCOMPARE(p.pending(), int(DeviceEditDialog::SavePending));
    QCOMPARE(F::storedIds(), QList<int>{1});
}

// The login style decides what can be typed; P2P and reverse devices carry the
// first manufacturer, and a manufacturer chosen before does not undo the port.
void tst_AddDevicePage::loginStyleSetsTheForm()
{
    AddDevicePage p;
    p.setDeviceType(1);
    p.setMode(DeviceEditDialog::AddMode, 0);
    p.show();
    // Each manufacturer brings its own port: entry 1 sets 37777 and entry 3 sets 80.
    combo(&p, "manufacturer")->setCurrentIndex(1);
    QCOMPARE(F::text(&p, "port"), QStringLiteral("37777"));
    combo(&p, "manufacturer")->setCurrentIndex(3);
    QCOMPARE(F::text(&p, "port"), QStringLiteral("80"));
    // Typed only to show that the change of style on the next line clears it.
    F::type(&p, "address", QStringLiteral("typed"));
    combo(&p, "loginStyle")->setCurrentIndex(1);
    // Going P2P also resets the manufacturer to entry 0. That must not put its usual port 8000
    // back over the 1.
    QCOMPARE(F::text(&p, "port"), QStringLiteral("1"));
    QCOMPARE(F::text(&p, "address"), QString());
    QVERIFY(!F::child(&p, "port")->isEnabled());
    QVERIFY(!F::child(&p, "user")->isEnabled());
    QCOMPARE(combo(&p, "manufacturer")->currentIndex(), 0);
    QVERIFY(!combo(&p, "manufacturer")->isEnabled());
    // Reverse login sets port 0 and, unlike P2P, lets the user be typed.
    combo(&p, "loginStyle")->setCurrentIndex(2);
    QCOMPARE(F::text(&p, "port"), QStringLiteral("0"));
    QVERIFY(F::child(&p, "user")->isEnabled());
    // Back at common login the port is 8000 again and the locked fields open.
    combo(&p, "loginStyle")->setCurrentIndex(0);
    QCOMPARE(F::text(&p, "port"), QStringLiteral("8000"));
    QVERIFY(F::child(&p, "port")->isEnabled());
    QVERIFY(combo(&p, "manufacturer")->isEnabled());
}

// Modify mode: the device itself is no duplicate; a change that needs no new
// login ends at once; decoders keep their type.
void tst_AddDevicePage::modify_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("devstyle");
    QTest::addColumn<bool>("online");
    // Expected entry of the type combo box. For decoders 0 is NVD and 1 is XDR5520, so a stored
    // QV_NVD_5520_G4 must select entry 1.
    QTest::addColumn<int>("typeEntry");
    QTest::addColumn<QString>("savedStyle");
    QTest::addColumn<bool>("newLogin");
    // savedStyle is compared for decoders only, so the encoder rows leave it empty.
    QTest::newRow("encoder online, renamed only") << 1 << QString() << true << 0 << QString() << false;
    QTest::newRow("encoder offline") << 1 << QString() << false << 0 << QString() << true;
    // The stored style is more exact than the combo entry it maps to; saving must keep the text
    // XDR4410-master and not replace it with the entry's.
    QTest::newRow("XDR4410 decoder") << 2 << "XDR4410-master" << false << 0 << "XDR4410-master" << true;
    QTest::newRow("QV_NVD_5520 decoder can be saved") << 2 << "QV_NVD_5520_G4" << false << 1 << "QV_NVD_5520_G4"
                                                      << true;
}

void tst_AddDevicePage::modify()
{
    QFETCH(int, kind);
    QFETCH(QString, devstyle);
    QFETCH(bool, online);
    QFETCH(int, typeEntry);
    QFETCH(QString, savedStyle);
    QFETCH(bool, newLogin);
    DeviceDBInfo dev = F::installed(1, QStringLiteral("Old"), kind == 2 ? QStringLiteral("decoder") : QStringLiteral("encoder"), 1);
    dev.devstyle = devstyle;
    // A non-zero group for encoders, so that the comparison after saving would notice a lost
    // group.
    dev.myGroup = kind == 2 ? 0 : 5;
    F::add(dev);
    F::add(F::device(2, QStringLiteral("Neighbour"), kind, 0, 0));
    if (online)
        QVERIFY(F::loginAll());
    // Drops what the setup logged, so the counts below start with the edit.
    LogicMdlTest::clearCommandLog();
    AddDevicePage p;
    p.setDeviceType(kind);
    p.setMode(DeviceEditDialog::ModifyMode, 1);
    p.show();
    // Opening in modify mode must fill the form from the stored device before anything is typed.
    QCOMPARE(combo(&p, "loginStyle")->currentIndex(), typeEntry);
    QCOMPARE(F::text(&p, "address"), dev.ip);
    QCOMPARE(F::text(&p, "password"), dev.passwd);
    QVERIFY(!combo(&p, "manufacturer")->isEnabled());
    QVERIFY(!F::child(&p, "saveAndContinue")->isVisible());
    // Only the name is changed. That alone needs no new login when the device is online.
    F::type(&p, "name", QStringLiteral("New"));
    MessageBoxRecorder boxes;
    F::click(&p, "save");
    // The device's own address and port are in the store already and must not be reported as a
    // repeat.
    QVERIFY(boxes.texts.isEmpty());
    const DeviceDBInfo saved = F::stored(1);
    QCOMPARE(saved.name, QStringLiteral("New"));
    QCOMPARE(saved.myGroup, dev.myGroup);
    if (kind == 2)
        QCOMPARE(saved.devstyle, savedStyle);
    // An offline device gets one modify command and the page waits for its answer; an online one
    // that was only renamed gets none and the page closes at once.
    QCOMPARE(LogicMdlTest::commandLog(LM_DEVICE_MODIFY).size(), newLogin ? 1 : 0);
    if (newLogin) {
        QCOMPARE(p.pending(), int(DeviceEditDialog::SavePending));
        QVERIFY(F::pumpUntil([&] { return p.pending() == 0; }));
    }
    QCOMPARE(p.pending(), 0);
    QVERIFY(p.isHidden());
    // The same dialog, another device: the neighbour's own name is no duplicate.
    p.setMode(DeviceEditDialog::ModifyMode, 2);
    // Saved without typing anything, so the neighbour is compared with its own stored name and
    // address; a page still holding device 1's id would report a repeat.
    F::click(&p, "save");
    QVERIFY(boxes.texts.isEmpty());
}

void tst_AddDevicePage::titleNamesWhatItDoes_data()
{
    QTest::addColumn<int>("kind");
    QTest::newRow("encoder") << 1;
    QTest::newRow("decoder") << 2;
    QTest::newRow("face-match box") << 3;
}

// "Add Device" opened a dialog titled "Device Edit" (编辑设备): one kept
// dialog adds and edits, and its title says which, each time it is opened.
void tst_AddDevicePage::titleNamesWhatItDoes()
{
    QFETCH(int, kind);
    // Stored so that modify mode has a device with id 1 to open.
    F::add(F::device(1, QStringLiteral("Old"), kind, 0, 0));
    AddDevicePage p;
    p.setDeviceType(kind);
    auto *title = p.findChild<QLabel *>(QStringLiteral("dialogTitle"));
    // Stops here if the label is missing, before the loop uses the pointer.
    QVERIFY(title);
    QStringList seen;
    // Adding comes again after editing to catch a title left over from the mode before.
    for (int mode : {DeviceEditDialog::AddMode, DeviceEditDialog::ModifyMode, DeviceEditDialog::AddMode}) {
        p.setMode(mode, mode == DeviceEditDialog::AddMode ? 0 : 1);
        p.show();
        // The label inside the dialog and the window title are joined, so "Add Device/Add Device"
        // proves that both were set.
        seen << title->text() + QLatin1Char('/') + p.windowTitle();
        p.hide();
    }
    QCOMPARE(seen, (QStringList{"Add Device/Add Device", "Edit Device/Edit Device", "Add Device/Add Device"}));
}

// The moc file is included after this because the class with Q_OBJECT is defined in this source
// file and not in a header.
TAVREX_TEST_MAIN(tst_AddDevicePage)
#include "tst_adddevicepage.moc"
