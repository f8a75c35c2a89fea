// The checks of the sub-station wizard's device form and user dialog, the
// texts of failed test logins and the state texts of the list.

#include "../widgets/MessageBoxRecorder.h"
#include "RightTree.h"
#include "SetChannelTable.h"
#include "SlaveFixture.h"
#include "SlavePage.h"
#include "SlaveSetAddUserWidget.h"
#include "SlaveSetChannelTable.h"
#include "SlaveSetUser.h"
#include "SlaveSetUserTable.h"
#include "TestMain.h"

#include <QLabel>
#include <QStackedWidget>
#include <QtEndian>

#include <cstring>

// Qt Test calls init() and cleanup() around each data row, so a row starts with a fresh core,
// fresh managers and no page. In the data tables an empty message column means that the input is
// accepted.
class tst_SlaveForms : public QObject
{
    Q_OBJECT
private slots:
    void init() { m_fixture.start(); }
    void cleanup()
    {
        // The page goes first because stop() releases the managers; its own sweep covers
        // parentless windows that delete themselves on close.
        m_page.reset();
        m_fixture.stop();
    }

    void deviceFormIsChecked_data();
    void deviceFormIsChecked();
    void addressTypedWhereverTheClickLands_data();
    void addressTypedWhereverTheClickLands();
    void keptPasswordOnlyForTheSamePeer_data();
    void keptPasswordOnlyForTheSamePeer();
    void failedTestLoginKeepsNextDisabled_data();
    void failedTestLoginKeepsNextDisabled();
    void returnPressesTheStepsAction_data();
    void returnPressesTheStepsAction();
    void loginResultKeepsTheFormInPlace_data();
    void loginResultKeepsTheFormInPlace();
    void stateTexts_data();
    void stateTexts();
    void userDialogIsChecked_data();
    void userDialogIsChecked();

private:
    // The wizard opened on the page with its form filled; the module answers
    // the test login with result after delayMs.
    SlaveSet *filledForm(int result, int delayMs);

    SlaveFixture m_fixture;
    // Declared after the fixture, so it is also destroyed before it when the test object goes.
    std::unique_ptr<SlaveUi> m_page;
};

SlaveSet *tst_SlaveForms::filledForm(int result, int delayMs)
{
    LogicMdlTest::Script script;
    script.overrideResult = true;
    script.result = result;
    script.delayMs = delayMs;
    // The script is tied to 10001, the ID a new sub-station gets while none is stored, and has to
    // be in place before the caller clicks "Signin device".
    LogicMdlTest::setScript(LM_DEVICE_LOGIN, QStringLiteral("10001"), script);
    SlavePage::show(m_page);
    SlaveSet *wizard = SlavePage::openWizard(m_page.get());
    // A null wizard is handed back as it is; the callers verify the pointer before they use it.
    if (wizard)
        SlavePage::fillDeviceForm(wizard->devicePage(), QStringLiteral("s"), QStringLiteral("127.0.0.120"),
                                  QStringLiteral("9000"), QStringLiteral("admin"), QStringLiteral("admin123"));
    return wizard;
}

void tst_SlaveForms::deviceFormIsChecked_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("ip");
    QTest::addColumn<QString>("port");
    QTest::addColumn<QString>("user");
    QTest::addColumn<QString>("password");
    QTest::addColumn<QString>("message");

    const QString ok = QStringLiteral("127.0.0.120");
    // 126 characters of two bytes and two of one byte make 128 characters but 254 bytes, so these
    // rows show that the limit counts bytes: one more byte, at just 129 characters, is refused.
    const QString n254 = QString(126, QChar(0xfc)) + QStringLiteral("xx");   // 254 UTF-8 bytes
    QTest::newRow("name of 254 bytes") << n254 << ok << "9000" << "admin" << "" << "";
    QTest::newRow("name of 255 bytes") << n254 + QLatin1Char('x') << ok << "9000" << "admin" << "" << "Invalid name!";
    QTest::newRow("no name") << "" << ok << "9000" << "admin" << "" << "Invalid name!";
    // 127.0.0.1 style addresses are valid: a 0 octet passes.
    QTest::newRow("address with 0 octets") << "s" << "127.0.0.1" << "9000" << "admin" << "" << "";
    QTest::newRow("address 10.0.0.1") << "s" << "10.0.0.1" << "9000" << "admin" << "" << "";
    // An address with its last part left empty is refused, unlike one whose part is 0.
    QTest::newRow("address cut short") << "s" << "127.0.0." << "9000" << "admin" << "" << "Invalid IP!";
    QTest::newRow("address part 256") << "s" << "127.0.0.256" << "9000" << "admin" << "" << "Invalid IP!";
    // The port rows mark both ends of the range: 0 and 65536 are refused, 65535 passes.
    QTest::newRow("port 0") << "s" << ok << "0" << "admin" << "" << "Invalid Port!";
    QTest::newRow("port 65536") << "s" << ok << "65536" << "admin" << "" << "Invalid Port!";
    QTest::newRow("port 65535") << "s" << ok << "65535" << "admin" << "" << "";
    QTest::newRow("port not a number") << "s" << ok << "ab" << "admin" << "" << "Invalid Port!";
    QTest::newRow("no user name") << "s" << ok << "9000" << "" << "" << "Invalid user name!";
    // An empty password passes for a new sub-station, as the accepted rows show, while one of 255
    // bytes does not.
    QTest::newRow("password of 255 bytes") << "s" << ok << "9000" << "admin" << QString(255, QLatin1Char('p'))
                                           << "Invalid password!";
}

// "Signin device" checks the form, then logs in under the next free ID.
void tst_SlaveForms::deviceFormIsChecked()
{
    QFETCH(QString, name);
    QFETCH(QString, ip);
    QFETCH(QString, port);
    QFETCH(QString, user);
    QFETCH(QString, password);
    QFETCH(QString, message);

    SlavePage::show(m_page);
    // A QPointer, because the wizard may be deleted once it is closed and must not be left
    // dangling.
    QPointer<SlaveSet> wizard = SlavePage::openWizard(m_page.get());
    QVERIFY(wizard);
    // The recorder has to exist before the click, since the form's checks put up their message
    // during it.
    MessageBoxRecorder boxes;
    SlaveInfo *form = wizard->devicePage();
    // Texts of more than 20 characters are typed as empty here and set whole below, without key
    // events; the 255-byte password and both long names take that way.
    SlavePage::fillDeviceForm(form, name.size() > 20 ? QString() : name, ip, port, user, password.size() > 20 ? QString() : password);
    if (name.size() > 20)
        form->nameEdit()->setText(name);
    if (password.size() > 20)
        form->passwordEdit()->setText(password);
    // Cleared right before the click, so the IDs compared below come from this click and not from
    // earlier logins.
    LogicMdlTest::clearCommandLog();
    QTest::mouseClick(form->signinButton(), Qt::LeftButton);
    QCOMPARE(boxes.texts, message.isEmpty() ? QStringList() : QStringList{message});
    // A message and a login exclude each other. The accepted rows log in under 10001, which is
    // maxSlaveId() of an empty store, 10000, plus 1; loginIds() drops the encoders' own logins,
    // whose IDs 12 and 13 are not above 10000.
    QCOMPARE(SlaveFixture::loginIds(), message.isEmpty() ? QStringList{QStringLiteral("10001")} : QStringList());
    wizard->close();
}

void tst_SlaveForms::addressTypedWhereverTheClickLands_data()
{
    QTest::addColumn<double>("where"); // of the box's width
    QTest::addColumn<QString>("address");
    // Three places times three addresses give nine rows, named after the place in percent, such as
    // "5% in, short parts".
    for (const double where : {0.05, 0.5, 0.95}) {
        const QByteArray at = QByteArray::number(int(where * 100)) + "% in";
        QTest::newRow(at + ", short parts") << where << QStringLiteral("127.0.0.120");
        QTest::newRow(at + ", full parts") << where << QStringLiteral("192.168.100.200");
        QTest::newRow(at + ", one digit each") << where << QStringLiteral("10.1.2.3");
    }
}

// A click in the middle of the empty address box left the caret there, and
// "127.0.0.120" typed came out as " .  .  .127": the address must come out
// as typed wherever the click lands.
void tst_SlaveForms::addressTypedWhereverTheClickLands()
{
    QFETCH(double, where);
    QFETCH(QString, address);
    SlavePage::show(m_page);
    QPointer<SlaveSet> wizard = SlavePage::openWizard(m_page.get());
    QVERIFY(wizard);
    // The window must be on screen before the click, or the focus checked below may not arrive.
    QVERIFY(QTest::qWaitForWindowExposed(wizard));
    QLineEdit *ip = wizard->devicePage()->ipEdit();
    // The place is a share of the real width: in a box 200 pixels wide, 0.05 clicks at x 10 and
    // 0.95 at x 190.
    QTest::mouseClick(ip, Qt::LeftButton, {}, QPoint(int(ip->width() * where), ip->height() / 2));
    QVERIFY(ip->hasFocus());
    // Typed directly and not through fillDeviceForm(), which sets the caret to 0 itself and would
    // hide where the click had left it.
    QTest::keyClicks(ip, address);
    QCOMPARE(ip->text(), address);
    wizard->close();
}

void tst_SlaveForms::keptPasswordOnlyForTheSamePeer_data()
{
    QTest::addColumn<QString>("ip");
    QTest::addColumn<QString>("port");
    QTest::addColumn<QString>("user");
    QTest::addColumn<QString>("password");
    QTest::addColumn<QString>("message");

    const QString ip = QString::fromLatin1(SlaveFixture::kSubStationIp);
    QTest::newRow("same peer, empty password") << ip << "9000" << "admin" << "" << "";
    QTest::newRow("other address, empty password") << "127.0.0.121" << "9000" << "admin" << "" << "Invalid password!";
    QTest::newRow("other port, empty password") << ip << "9001" << "admin" << "" << "Invalid password!";
    QTest::newRow("other user, empty password") << ip << "9000" << "root" << "" << "Invalid password!";
    QTest::newRow("other address, new password") << "127.0.0.121" << "9000" << "admin" << "neu" << "";
}

// Modifying a sub-station keeps the stored password for an empty field only
// while address, port and user stay; it is never sent to another peer.
void tst_SlaveForms::keptPasswordOnlyForTheSamePeer()
{
    QFETCH(QString, ip);
    QFETCH(QString, port);
    QFETCH(QString, user);
    QFETCH(QString, password);
    QFETCH(QString, message);

    // Stored before the page is shown, so that the list has a row 0 whose Modify button can be
    // clicked. The record's password is the fixture's default, admin123.
    QVERIFY(SlaveFixture::store(SlaveFixture::record(10001, QStringLiteral("kept")),
                                {SlaveFixture::key(SlaveFixture::Recorder, 2)}));
    SlavePage::show(m_page);
    SlavePage::clickOperate(qobject_cast<OperatorGroupButton *>(m_page->table()->cellWidget(0, SlaveTable::OperateColumn)), 1);
    QPointer<SlaveSet> wizard = SlavePage::shown<SlaveSet>();
    QVERIFY(wizard);
    SlaveInfo *form = wizard->devicePage();
    SlavePage::fillDeviceForm(form, QStringLiteral("kept"), ip, port, user, password);
    MessageBoxRecorder boxes;
    LogicMdlTest::clearCommandLog();
    QTest::mouseClick(form->signinButton(), Qt::LeftButton);
    QCOMPARE(boxes.texts, message.isEmpty() ? QStringList() : QStringList{message});
    // The test login goes out under the stored ID. Had the wizard taken this for a new
    // sub-station, the ID would be 10002, one above the largest stored.
    QCOMPARE(SlaveFixture::loginIds(), message.isEmpty() ? QStringList{QStringLiteral("10001")} : QStringList());

    boxes.texts.clear();
    // "Next" runs the same check as "Signin device" and gives the same message. It must be enabled
    // here without a login having been taken, since in the refused rows none was even sent.
    QTest::mouseClick(wizard->nextButton(), Qt::LeftButton);
    QCOMPARE(boxes.texts, message.isEmpty() ? QStringList() : QStringList{message});
    // Index 1 is the step after the device form; a refused form stays at 0.
    QCOMPARE(wizard->stack()->currentIndex(), message.isEmpty() ? 1 : 0);
    SlaveDBInfo edited = wizard->draft().slave();
    QCOMPARE(storeText(edited.IP), message.isEmpty() ? ip : QString::fromLatin1(SlaveFixture::kSubStationIp));
    // An empty field leaves the stored admin123 in the draft, in the accepted row as well as in
    // the refused ones; the last row replaces it with its own text.
    QCOMPARE(storeText(edited.PassWd), password.isEmpty() ? QStringLiteral("admin123") : password);
    wizard->close();
}

void tst_SlaveForms::failedTestLoginKeepsNextDisabled_data()
{
    QTest::addColumn<int>("result");
    QTest::addColumn<QString>("text");

    // The result is the code the module answers the login with. Two codes share the text
    // "Timeout", and a code without an entry, such as -5, falls back to "Offline".
    QTest::newRow("wrong password") << -9998 << "Wrong passwd";
    QTest::newRow("time-out") << -9997 << "Timeout";
    QTest::newRow("other time-out") << -9930 << "Timeout";
    QTest::newRow("locked") << -9996 << "Device is locked";
    QTest::newRow("black list") << -9995 << "Join the blacklist";
    QTest::newRow("busy") << -9994 << "System busy";
    QTest::newRow("code not in the table") << -5 << "Offline";
}

void tst_SlaveForms::failedTestLoginKeepsNextDisabled()
{
    QFETCH(int, result);
    QFETCH(QString, text);

    // The 50 ms delay makes the answer arrive after the click has returned, so the text has to
    // come through the pump.
    QPointer<SlaveSet> wizard = filledForm(result, 50);
    QVERIFY(wizard);
    SlaveInfo *form = wizard->devicePage();
    QTest::mouseClick(form->signinButton(), Qt::LeftButton);
    QVERIFY(SlaveFixture::pumpUntil([&] { return form->resultLabel()->text() == text; }));
    QCOMPARE(form->resultLabel()->styleSheet(), QStringLiteral("color: #c00000"));
    // Without a taken login a new sub-station cannot get past the first step.
    QVERIFY(!wizard->nextButton()->isEnabled());
    wizard->close();
}

void tst_SlaveForms::returnPressesTheStepsAction_data()
{
    QTest::addColumn<int>("result");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("step");
    // The step is the wizard's page index after the second Return: 1 when the login was taken, 0
    // when it was refused.
    QTest::newRow("login taken: then Next") << 1 << "login successful!" << 1;
    QTest::newRow("login refused: the step stays") << -9998 << "Wrong passwd" << 0;
}

// Return on the first step did nothing until "Signin device" was clicked:
// it presses the step's action, the test login while "Next" is off, and
// "Next" once the login was taken.
void tst_SlaveForms::returnPressesTheStepsAction()
{
    QFETCH(int, result);
    QFETCH(QString, text);
    QFETCH(int, step);

    QPointer<SlaveSet> wizard = filledForm(result, 0);
    QVERIFY(wizard);
    QVERIFY(QTest::qWaitForWindowExposed(wizard));
    SlaveInfo *form = wizard->devicePage();
    form->passwordEdit()->setFocus();
    // Focus can follow the request with a delay, so it is awaited; the Return below goes to
    // whatever widget has it.
    QTRY_COMPARE(QApplication::focusWidget(), form->passwordEdit());
    LogicMdlTest::clearCommandLog();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    // The first Return sends the login, as "Next" is still disabled at that moment.
    QCOMPARE(SlaveFixture::loginIds(), QStringList{QStringLiteral("10001")});
    // The answer has to be shown before Return is pressed again, because it decides which action
    // the second press triggers.
    QVERIFY(SlaveFixture::pumpUntil([&] { return form->resultLabel()->text() == text; }));
    QCOMPARE(wizard->nextButton()->isEnabled(), step == 1);
    // The focus widget is asked for anew, since it need not be the password field any more after
    // the answer.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    QCOMPARE(wizard->stack()->currentIndex(), step);
    // A refused login is tried again; a taken one is not repeated.
    QCOMPARE(SlaveFixture::loginIds().size(), step == 1 ? 1 : 2);
    wizard->close();
}

void tst_SlaveForms::loginResultKeepsTheFormInPlace_data()
{
    QTest::addColumn<int>("result");
    QTest::addColumn<QString>("text");
    QTest::newRow("success") << 1 << "login successful!";
    QTest::newRow("black list") << -9995 << "Join the blacklist";
    QTest::newRow("offline") << -5 << "Offline";
}

// "login successful!" touched the "Signin device" button and the form jumped
// left when it appeared: a result stands apart from the button, whole, and
// moves nothing.
void tst_SlaveForms::loginResultKeepsTheFormInPlace()
{
    QFETCH(int, result);
    QFETCH(QString, text);

    QPointer<SlaveSet> wizard = filledForm(result, 0);
    QVERIFY(wizard);
    QVERIFY(QTest::qWaitForWindowExposed(wizard));
    SlaveInfo *form = wizard->devicePage();
    // Both places are noted before the click, while no result is shown, and serve as the measure
    // for the ones after it.
    const QRect ipBefore = form->ipEdit()->geometry();
    const QRect buttonBefore = form->signinButton()->geometry();
    QTest::mouseClick(form->signinButton(), Qt::LeftButton);
    QLabel *label = form->resultLabel();
    QVERIFY(SlaveFixture::pumpUntil([&] { return label->text() == text; }));
    // Setting the label's text can post a layout request; it has to be worked off before the
    // places are compared, or a shift would go unnoticed.
    QCoreApplication::processEvents();
    QCOMPARE(form->ipEdit()->geometry(), ipBefore);
    QCOMPARE(form->signinButton()->geometry(), buttonBefore);
    // The width the text needs in the label's own font; a narrower label would cut it off.
    const int textWidth = label->fontMetrics().horizontalAdvance(text);
    QVERIFY2(label->width() >= textWidth, qPrintable(QStringLiteral("%1 for %2").arg(label->width()).arg(textWidth)));
    // QRect::right() is the last pixel inside the label. A label ending at 99 needs the button at
    // 105 or further right, which leaves the five pixels 100 to 104 free between them.
    QVERIFY2(label->geometry().right() + 6 <= form->signinButton()->geometry().left(),
             qPrintable(QStringLiteral("label ends at %1, button starts at %2")
                            .arg(label->geometry().right()).arg(form->signinButton()->geometry().left())));
    wizard->close();
}

void tst_SlaveForms::stateTexts_data()
{
    QTest::addColumn<int>("subKind");
    QTest::addColumn<int>("result");
    QTest::addColumn<QString>("text");

    // Sub-kind 22 is the one that changes the state. Its result 1 means offline, although 1 as the
    // result of a login means success; the known negative codes add their reason after "Offline/".
    QTest::newRow("went offline") << 22 << 1 << "OffLine";
    QTest::newRow("wrong password") << 22 << -9998 << "Offline/Wrong passwd";
    QTest::newRow("time-out") << 22 << -9997 << "Offline/Timeout";
    QTest::newRow("other time-out") << 22 << -9930 << "Offline/Timeout";
    QTest::newRow("locked") << 22 << -9996 << "Offline/Device is locked";
    QTest::newRow("black list") << 22 << -9995 << "Offline/Join the blacklist";
    QTest::newRow("busy") << 22 << -9994 << "Offline/System busy";
    // Neither an unknown code nor another sub-kind touches the text, so the row stays at the
    // "OnLine" it had before the notice.
    QTest::newRow("unknown code keeps the text") << 22 << -9999 << "OnLine";
    QTest::newRow("other alarm type") << 3 << 1 << "OnLine";
}

void tst_SlaveForms::stateTexts()
{
    QFETCH(int, subKind);
    QFETCH(int, result);
    QFETCH(QString, text);

    // Two sub-stations, so that the end of the test can show that a notice for 10001 leaves the
    // row of 10002 alone. Both may link the same channel.
    QVERIFY(SlaveFixture::store(SlaveFixture::record(10001, QStringLiteral("s")), {SlaveFixture::key(SlaveFixture::Dome, 1)}));
    QVERIFY(SlaveFixture::store(SlaveFixture::record(10002, QStringLiteral("t")), {SlaveFixture::key(SlaveFixture::Dome, 1)}));
    SlavePage::show(m_page);
    QCOMPARE(SlavePage::stateOfRow(m_page.get(), 0), QStringLiteral("OffLine"));
    QVERIFY(SlaveFixture::loginNow(SlaveFixture::record(10001, QStringLiteral("s"))));
    // The row has to read "OnLine" before the notice is sent; otherwise the rows that expect an
    // unchanged text would prove nothing.
    QVERIFY(SlaveFixture::pumpUntil([this] { return SlavePage::stateOfRow(m_page.get(), 0) == QLatin1String("OnLine"); }));

    auto *notice = new DEVICENOTICE;
    // The test holds a reference of its own while the receivers run, so their paired AddRef() and
    // Release() cannot drop the last one.
    notice->AddRef();
    notice->nKind = LM_ALARM_STATUS;
    notice->nSubKind = subKind;
    notice->nResult = result;
    notice->strDevId = QStringLiteral("10001");
    emit CCommon::instance()->signalDeviceNotice(notice);
    notice->Release();
    // Compared straight after the emit without pumping, so the state and the cell must be updated
    // within the signal itself.
    QCOMPARE(SlavePage::stateOfRow(m_page.get(), 0), text);
    QCOMPARE(SlavePage::stateOfRow(m_page.get(), 1), QStringLiteral("OffLine"));
}

void tst_SlaveForms::userDialogIsChecked_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("password");
    QTest::addColumn<QString>("remark");
    QTest::addColumn<QString>("message");

    QTest::newRow("no name") << "" << "pw" << "" << "Invalid Name!";
    // The user block holds 15 bytes of name: a longer one would make another account.
    QTest::newRow("name of 15 bytes") << "fünfzehn-bytes" << "pw" << "" << "";
    // Sixteen characters of one byte each are one too many. The name in the row above has 14
    // characters but 15 bytes, as its umlaut takes two, and just fits.
    QTest::newRow("name of 16 bytes") << "sechzehn--bytes!" << "pw" << ""
                                      << "User name is too long (at most 15 bytes)!";
    QTest::newRow("no password") << "op" << "" << "" << "Invalid PassWord!";
    // The password limit lies between these two rows: 254 bytes are taken, 255 are not.
    QTest::newRow("password of 254 bytes") << "op" << QString(254, QLatin1Char('p')) << "" << "";
    QTest::newRow("password of 255 bytes") << "op" << QString(255, QLatin1Char('p')) << "" << "Invalid PassWord!";
    QTest::newRow("remark of 255 bytes") << "op" << "pw" << QString(255, QLatin1Char('r')) << "Remark is too long!";
}

void tst_SlaveForms::userDialogIsChecked()
{
    QFETCH(QString, name);
    QFETCH(QString, password);
    QFETCH(QString, remark);
    QFETCH(QString, message);

    // The dialog writes its fields back into this record on saving, so the record has to outlive
    // the dialog.
    SlaveUserDBInfo user;
    // The index into Right is also the position in the tree's walk: entries 1 and 5 must come out
    // checked and entry 2 unchecked.
    user.Right[1] = 'R';
    user.Right[5] = 'R';
    auto *dialog = new SlaveSetAddUserWidget;
    // The guard becomes null when the dialog is deleted, which is how the two outcomes below are
    // told apart.
    QPointer<SlaveSetAddUserWidget> guard(dialog);
    dialog->setUser(user);
    dialog->show();
    // The read-only tree shows the rights the record has.
    const QList<QTreeWidgetItem *> rights = dialog->rightTree()->walk();
    QCOMPARE(rights.size(), 6);
    QCOMPARE(rights[1]->checkState(0), Qt::Checked);
    QCOMPARE(rights[2]->checkState(0), Qt::Unchecked);
    QCOMPARE(rights[5]->checkState(0), Qt::Checked);
    QVERIFY(!dialog->rightTree()->isEnabled());

    dialog->nameEdit()->setText(name);
    dialog->passwordEdit()->setText(password);
    dialog->remarkEdit()->setText(remark);
    QSignalSpy saved(dialog, &SlaveSetAddUserWidget::signalSave);
    MessageBoxRecorder boxes;
    QTest::mouseClick(dialog->saveButton(), Qt::LeftButton);
    QCOMPARE(boxes.texts, message.isEmpty() ? QStringList() : QStringList{message});
    // A dialog that has saved deletes itself later, so the pending deletes must run before the
    // guard is looked at.
    SlavePage::settle();
    if (!message.isEmpty()) {
        QVERIFY(guard);
        QCOMPARE(saved.size(), 0);
        // The record was empty before, so an empty name shows that a refused save did not write
        // half of the fields.
        QCOMPARE(QByteArray(user.Name), QByteArray());
        // A refused dialog stays open and has no parent, so the test deletes it.
        delete dialog;
        return;
    }
    QVERIFY(!guard);
    QCOMPARE(saved.size(), 1);
    QCOMPARE(storeText(user.Name), name);
    QCOMPARE(storeText(user.PassWd), password);
    // The tree is only shown: saving clears the rights.
    QCOMPARE(QByteArray(user.Right, sizeof user.Right), QByteArray(sizeof user.Right, '\0'));
}

// The class with Q_OBJECT stands in a .cpp file, so its moc output is included after it.
TAVREX_TEST_MAIN(tst_SlaveForms)
#include "tst_slaveforms.moc"
