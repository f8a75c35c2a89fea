// The sub-station page, its list and the three-step wizard driven through
// their widgets as the operator does, against the stand-in's sub-station.

#include "../widgets/MessageBoxRecorder.h"
#include "CSearchTree.h"
#include "DeviceTree.h"
#include "OperateButton.h"
#include "OperatorGroupButton.h"
#include "RightTree.h"
#include "SetChannelTable.h"
#include "SlaveChannel.h"
#include "SlaveFixture.h"
#include "SlaveInfo.h"
#include "SlaveSet.h"
#include "SlaveSetAddUserWidget.h"
#include "SlaveSetChannelTable.h"
#include "SlaveSetUser.h"
#include "SlaveSetUserTable.h"
#include "SlaveTable.h"
#include "SlaveUi.h"
#include "TreeProbe.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStackedWidget>
#include <QtEndian>

#include <cstring>

class tst_SlavePages : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void addedThroughTheWizardGoesOnline();
    void offlineReportThenTheRetryBringsItBack();
    void refusedModifyKeepsTheOldSubStationAndSaysSo();
    void deviceFormIsChecked_data();
    void deviceFormIsChecked();
    void failedTestLoginKeepsNextDisabled_data();
    void failedTestLoginKeepsNextDisabled();
    void stateTexts_data();
    void stateTexts();
    void userDialogIsChecked_data();
    void userDialogIsChecked();
    void channelListFollowsTheTreeByHand();
    void usersKeepTheirNumbersAndStoredOnesAreTold();

private:
    void showPage();
    SlaveSet *openWizard();
    static void fillDeviceForm(SlaveInfo *form, const QString &name, const QString &ip, const QString &port,
                               const QString &user, const QString &password);
    static void clickOperate(OperatorGroupButton *cell, int button);
    static void settle();
    template <typename T>
    static T *shown();
    QString stateOfRow(int row) const { return m_page->table()->item(row, SlaveTable::StateColumn)->text(); }

    SlaveFixture m_fixture;
    std::unique_ptr<SlaveUi> m_page;
};

void tst_SlavePages::init()
{
    m_fixture.start();
}

void tst_SlavePages::cleanup()
{
    m_page.reset();
    m_fixture.stop();
}

void tst_SlavePages::showPage()
{
    m_page = std::make_unique<SlaveUi>();
    m_page->resize(1000, 600);
    m_page->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_page.get()));
}

template <typename T>
T *tst_SlavePages::shown()
{
    for (QWidget *w : QApplication::topLevelWidgets()) {
        if (auto *d = qobject_cast<T *>(w); d && d->isVisible())
            return d;
    }
    return nullptr;
}

void tst_SlavePages::settle()
{
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
}

SlaveSet *tst_SlavePages::openWizard()
{
    QTest::mouseClick(m_page->addButton(), Qt::LeftButton);
    return shown<SlaveSet>();
}

void tst_SlavePages::fillDeviceForm(SlaveInfo *form, const QString &name, const QString &ip, const QString &port,
                                    const QString &user, const QString &password)
{
    const QList<QPair<QLineEdit *, QString>> fields{{form->nameEdit(), name},  {form->ipEdit(), ip},
                                                     {form->portEdit(), port}, {form->userEdit(), user},
                                                     {form->passwordEdit(), password}};
    for (const auto &field : fields) {
        field.first->selectAll();
        QTest::keyClick(field.first, Qt::Key_Backspace);
        if (field.first == form->ipEdit())
            field.first->setCursorPosition(0);
        QTest::keyClicks(field.first, field.second);
    }
}

// Clicks Delete (0) or Modify (1) of a row's cell, as the operator does.
void tst_SlavePages::clickOperate(OperatorGroupButton *cell, int button)
{
    QVERIFY(cell);
    const QList<OperateButton *> buttons = cell->findChildren<OperateButton *>(QString(), Qt::FindDirectChildrenOnly);
    QVERIFY(buttons.size() > button);
    QPushButton *inner = buttons[button]->findChild<QPushButton *>();
    QVERIFY(inner);
    inner->click();
    // The cell reports its click queued.
    QCoreApplication::processEvents();
}

static bool isChecked(SlaveChannel *page, const QString &name)
{
    auto *tree = page->tree()->findChild<DeviceTree *>();
    QTreeWidgetItem *item = tree ? TreeProbe::findItem(tree, name) : nullptr;
    return item && item->checkState(0) == Qt::Checked;
}

static QByteArray channelEntry(const QByteArray &ip, const QByteArray &user, const QByteArray &password, int way)
{
    QByteArray e(440, '\0');
    std::memcpy(e.data() + 4, ip.constData(), size_t(ip.size()));
    qToLittleEndian(qint32(8000), e.data() + 260);
    std::memcpy(e.data() + 264, user.constData(), size_t(user.size()));
    std::memcpy(e.data() + 328, password.constData(), size_t(password.size()));
    qToLittleEndian(qint32(way - 1), e.data() + 392);
    qToLittleEndian(qint32(1), e.data() + 396);
    qToLittleEndian(qint32(1), e.data() + 404);
    return e;
}

void tst_SlavePages::addedThroughTheWizardGoesOnline()
{
    MessageBoxRecorder boxes;
    showPage();
    QCOMPARE(m_page->table()->rowCount(), 0);
    QVERIFY(SlaveManage::instance()->isLoginTimerActive());

    QPointer<SlaveSet> wizard = openWizard();
    QVERIFY(wizard);
    QVERIFY(!wizard->nextButton()->isEnabled());
    QVERIFY(wizard->previousButton()->isHidden());

    // Step 1: the test login under the new ID.
    SlaveInfo *form = wizard->devicePage();
    fillDeviceForm(form, QStringLiteral("North"), QStringLiteral("127.0.0.120"), QStringLiteral("9000"),
                   QStringLiteral("admin"), QStringLiteral("admin123"));
    QCOMPARE(form->ipEdit()->text(), QStringLiteral("127.0.0.120"));
    QTest::mouseClick(form->signinButton(), Qt::LeftButton);
    QVERIFY(SlaveFixture::pumpUntil([form] { return form->resultLabel()->text() == QLatin1String("login successful!"); }));
    QVERIFY(wizard->nextButton()->isEnabled());
    QTest::mouseClick(wizard->nextButton(), Qt::LeftButton);
    QCOMPARE(wizard->stack()->currentIndex(), 1);
    QVERIFY(!wizard->previousButton()->isHidden());

    // Step 2: two channels ticked in the tree and moved over.
    SlaveChannel *channels = wizard->channelPage();
    auto *tree = channels->tree()->findChild<DeviceTree *>();
    QVERIFY(tree);
    for (const QString &name : {QStringLiteral("dome-2"), QStringLiteral("recorder-5")}) {
        QTreeWidgetItem *item = TreeProbe::findItem(tree, name);
        QVERIFY2(item, qPrintable(name));
        TreeProbe::clickCheck(tree, item);
    }
    QTest::mouseClick(channels->addButton(), Qt::LeftButton);
    QCOMPARE(channels->panel()->channelKeys(),
             (QList<int>{SlaveFixture::key(SlaveFixture::Dome, 2), SlaveFixture::key(SlaveFixture::Recorder, 5)}));
    QTest::mouseClick(wizard->nextButton(), Qt::LeftButton);
    QCOMPARE(wizard->stack()->currentIndex(), 2);
    QCOMPARE(wizard->nextButton()->text(), QStringLiteral("Done"));

    // Step 3: one user.
    QTest::mouseClick(wizard->userPage()->addButton(), Qt::LeftButton);
    SlaveSetAddUserWidget *dialog = shown<SlaveSetAddUserWidget>();
    QVERIFY(dialog);
    QTest::keyClicks(dialog->nameEdit(), QStringLiteral("wache"));
    QTest::keyClicks(dialog->passwordEdit(), QStringLiteral("geheim"));
    QTest::keyClicks(dialog->remarkEdit(), QStringLiteral("night"));
    QTest::mouseClick(dialog->saveButton(), Qt::LeftButton);
    settle();
    QCOMPARE(wizard->userPage()->table()->rowCount(), 1);

    LogicMdlTest::clearCommandLog();
    QTest::mouseClick(wizard->nextButton(), Qt::LeftButton);
    settle();
    QVERIFY(!wizard);
    QVERIFY2(boxes.texts.isEmpty(), qPrintable(boxes.texts.join(QLatin1Char('/'))));

    // Listed offline under 10001 until the login round reaches it.
    SlaveTable *table = m_page->table();
    QCOMPARE(table->rowCount(), 1);
    QCOMPARE(table->item(0, SlaveTable::NameColumn)->text(), QStringLiteral("North"));
    QCOMPARE(table->item(0, SlaveTable::NameColumn)->data(Qt::UserRole).toInt(), 10001);
    QCOMPARE(table->item(0, SlaveTable::IpColumn)->text(), QStringLiteral("127.0.0.120"));
    QCOMPARE(stateOfRow(0), QStringLiteral("OffLine"));

    // The sub-station was handed its channels and its user, byte for byte.
    QByteArray channelBlock = channelEntry("127.0.0.64", "admin", "admin123", 2)
                              + channelEntry("127.0.0.65", "admin", "admin123", 5);
    channelBlock.append(14080 - channelBlock.size(), '\0');
    QCOMPARE(LogicMdlTest::slaveChannelBlocks(QStringLiteral("10001")), QList<QByteArray>{channelBlock});
    QByteArray userBlock(912, '\0');
    std::memcpy(userBlock.data() + 8, "wache", 5);
    std::memcpy(userBlock.data() + 24, "geheim", 6);
    QCOMPARE(LogicMdlTest::slaveUserBlocks(QStringLiteral("10001")), QList<QByteArray>{userBlock});

    SlaveManage::instance()->onLoginTimer();
    QCOMPARE(SlaveFixture::loginIds(), QStringList{QStringLiteral("10001")});
    QVERIFY(SlaveFixture::pumpUntil([this] { return stateOfRow(0) == QLatin1String("OnLine"); }));

    // After a restart everything comes back from the store.
    m_page.reset();
    SlaveManage::release();
    SlaveManage *m = SlaveManage::instance();
    QCOMPARE(m->getSlaveName(10001), QStringLiteral("North"));
    QList<SlaveLinkChannelDBInfo> links;
    m->getLinkList(links);
    QCOMPARE(links.size(), 2);
    QList<SlaveUserDBInfo> users;
    m->getUserList(users);
    QCOMPARE(users.size(), 1);
    QCOMPARE(storeText(users[0].Name), QStringLiteral("wache"));
    QCOMPARE(storeText(users[0].Remark), QStringLiteral("night"));
}

void tst_SlavePages::offlineReportThenTheRetryBringsItBack()
{
    const SlaveDBInfo s = SlaveFixture::record(10001, QStringLiteral("North"));
    QVERIFY(SlaveFixture::store(s, {SlaveFixture::key(SlaveFixture::Dome, 1)}));
    showPage();
    SlaveManage::instance()->onLoginTimer();
    QVERIFY(SlaveFixture::pumpUntil([this] { return stateOfRow(0) == QLatin1String("OnLine"); }));
    // A rebuilt list shows the state the manager knows, not "OffLine".
    m_page->table()->refresh();
    QCOMPARE(stateOfRow(0), QStringLiteral("OnLine"));

    // The module reports the connection gone (801, alarm type 22, state 1).
    QVERIFY(LogicMdlTest::setDeviceOnline(QStringLiteral("10001"), false));
    QVERIFY(SlaveFixture::pumpUntil([this] { return stateOfRow(0) == QLatin1String("OffLine"); }));
    QCOMPARE(SlaveFixture::slave(10001).State, 0);

    // While it stays away the round's login is refused and changes nothing.
    LogicMdlTest::clearCommandLog();
    SlaveManage::instance()->onLoginTimer();
    QCOMPARE(SlaveFixture::loginIds(), QStringList{QStringLiteral("10001")});
    QVERIFY(SlaveFixture::pumpUntil([] { return !LogicMdlTest::deliveryLog().isEmpty(); }));
    QCOMPARE(stateOfRow(0), QStringLiteral("OffLine"));

    QVERIFY(LogicMdlTest::setDeviceOnline(QStringLiteral("10001"), true));
    SlaveManage::instance()->onLoginTimer();
    QVERIFY(SlaveFixture::pumpUntil([this] { return stateOfRow(0) == QLatin1String("OnLine"); }));
    QCOMPARE(SlaveFixture::slave(10001).State, 1);
}

void tst_SlavePages::refusedModifyKeepsTheOldSubStationAndSaysSo()
{
    QVERIFY(SlaveFixture::store(SlaveFixture::record(10001, QStringLiteral("kept")),
                                {SlaveFixture::key(SlaveFixture::Recorder, 2)},
                                {SlaveFixture::user(-1, QStringLiteral("wache"), QStringLiteral("geheim"))}));
    const QStringList before = SlaveFixture::rows(QStringLiteral("SlaveInfo"))
                               + SlaveFixture::rows(QStringLiteral("SlaveLinkChannel"))
                               + SlaveFixture::rows(QStringLiteral("SlaveUser"));
    showPage();
    MessageBoxRecorder boxes;
    clickOperate(qobject_cast<OperatorGroupButton *>(m_page->table()->cellWidget(0, SlaveTable::OperateColumn)), 1);
    QPointer<SlaveSet> wizard = shown<SlaveSet>();
    QVERIFY(wizard);
    QVERIFY(wizard->nextButton()->isEnabled());
    SlaveInfo *form = wizard->devicePage();
    QCOMPARE(form->nameEdit()->text(), QStringLiteral("kept"));
    QCOMPARE(form->portEdit()->text(), QStringLiteral("9000"));
    // The stored password is not shown; left empty it is kept.
    QCOMPARE(form->passwordEdit()->text(), QString());
    form->nameEdit()->selectAll();
    QTest::keyClicks(form->nameEdit(), QStringLiteral("renamed"));

    QTest::mouseClick(wizard->nextButton(), Qt::LeftButton);
    QCOMPARE(wizard->stack()->currentIndex(), 1);
    QCOMPARE(wizard->channelPage()->panel()->channelKeys(), QList<int>{SlaveFixture::key(SlaveFixture::Recorder, 2)});
    QVERIFY(isChecked(wizard->channelPage(), QStringLiteral("recorder-2")));
    QTest::mouseClick(wizard->nextButton(), Qt::LeftButton);
    QCOMPARE(wizard->userPage()->table()->rowCount(), 1);

    SlaveFixture::makeStoreReadOnly(true);
    QTest::mouseClick(wizard->nextButton(), Qt::LeftButton);
    settle();
    QVERIFY(wizard);
    QCOMPARE(boxes.texts, QStringList{QStringLiteral("Failed to save the sub-station!")});
    QCOMPARE(SlaveFixture::rows(QStringLiteral("SlaveInfo")) + SlaveFixture::rows(QStringLiteral("SlaveLinkChannel"))
                 + SlaveFixture::rows(QStringLiteral("SlaveUser")),
             before);
    QCOMPARE(m_page->table()->rowCount(), 1);
    QCOMPARE(m_page->table()->item(0, SlaveTable::NameColumn)->text(), QStringLiteral("kept"));
    QCOMPARE(SlaveManage::instance()->getSlaveName(10001), QStringLiteral("kept"));

    // Once the store takes writes again the same Done saves, password kept.
    SlaveFixture::makeStoreReadOnly(false);
    QTest::mouseClick(wizard->nextButton(), Qt::LeftButton);
    settle();
    QVERIFY(!wizard);
    QCOMPARE(m_page->table()->item(0, SlaveTable::NameColumn)->text(), QStringLiteral("renamed"));
    QCOMPARE(storeText(SlaveFixture::slave(10001).PassWd), QStringLiteral("admin123"));
}

void tst_SlavePages::deviceFormIsChecked_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("ip");
    QTest::addColumn<QString>("port");
    QTest::addColumn<QString>("user");
    QTest::addColumn<QString>("password");
    QTest::addColumn<QString>("message");

    const QString ok = QStringLiteral("127.0.0.120");
    const QString n254 = QString(126, QChar(0xfc)) + QStringLiteral("xx");   // 254 UTF-8 bytes
    QTest::newRow("name of 254 bytes") << n254 << ok << "9000" << "admin" << "" << "";
    QTest::newRow("name of 255 bytes") << n254 + QLatin1Char('x') << ok << "9000" << "admin" << "" << "Invalid name!";
    QTest::newRow("no name") << "" << ok << "9000" << "admin" << "" << "Invalid name!";
    // 127.0.0.1 style addresses are valid: a 0 octet passes.
    QTest::newRow("address with 0 octets") << "s" << "127.0.0.1" << "9000" << "admin" << "" << "";
    QTest::newRow("address 10.0.0.1") << "s" << "10.0.0.1" << "9000" << "admin" << "" << "";
    QTest::newRow("address cut short") << "s" << "127.0.0." << "9000" << "admin" << "" << "Invalid IP!";
    QTest::newRow("address part 256") << "s" << "127.0.0.256" << "9000" << "admin" << "" << "Invalid IP!";
    QTest::newRow("port 0") << "s" << ok << "0" << "admin" << "" << "Invalid Port!";
    QTest::newRow("port 65536") << "s" << ok << "65536" << "admin" << "" << "Invalid Port!";
    QTest::newRow("port 65535") << "s" << ok << "65535" << "admin" << "" << "";
    QTest::newRow("port not a number") << "s" << ok << "ab" << "admin" << "" << "Invalid Port!";
    QTest::newRow("no user name") << "s" << ok << "9000" << "" << "" << "Invalid user name!";
    QTest::newRow("password of 255 bytes") << "s" << ok << "9000" << "admin" << QString(255, QLatin1Char('p'))
                                           << "Invalid password!";
}

// "Signin device" checks the form, then logs in under the next free ID.
void tst_SlavePages::deviceFormIsChecked()
{
    QFETCH(QString, name);
    QFETCH(QString, ip);
    QFETCH(QString, port);
    QFETCH(QString, user);
    QFETCH(QString, password);
    QFETCH(QString, message);

    showPage();
    QPointer<SlaveSet> wizard = openWizard();
    QVERIFY(wizard);
    MessageBoxRecorder boxes;
    SlaveInfo *form = wizard->devicePage();
    fillDeviceForm(form, name.size() > 20 ? QString() : name, ip, port, user, password.size() > 20 ? QString() : password);
    if (name.size() > 20)
        form->nameEdit()->setText(name);
    if (password.size() > 20)
        form->passwordEdit()->setText(password);
    LogicMdlTest::clearCommandLog();
    QTest::mouseClick(form->signinButton(), Qt::LeftButton);
    QCOMPARE(boxes.texts, message.isEmpty() ? QStringList() : QStringList{message});
    QCOMPARE(SlaveFixture::loginIds(), message.isEmpty() ? QStringList{QStringLiteral("10001")} : QStringList());
    wizard->close();
}

void tst_SlavePages::failedTestLoginKeepsNextDisabled_data()
{
    QTest::addColumn<int>("result");
    QTest::addColumn<QString>("text");

    QTest::newRow("wrong password") << -9998 << "Wrong passwd";
    QTest::newRow("time-out") << -9997 << "Timeout";
    QTest::newRow("other time-out") << -9930 << "Timeout";
    QTest::newRow("locked") << -9996 << "Device is locked";
    QTest::newRow("black list") << -9995 << "Join the blacklist";
    QTest::newRow("busy") << -9994 << "System busy";
    QTest::newRow("code not in the table") << -5 << "Offline";
}

void tst_SlavePages::failedTestLoginKeepsNextDisabled()
{
    QFETCH(int, result);
    QFETCH(QString, text);

    LogicMdlTest::Script script;
    script.overrideResult = true;
    script.result = result;
    script.delayMs = 50;
    LogicMdlTest::setScript(LM_DEVICE_LOGIN, QStringLiteral("10001"), script);
    showPage();
    QPointer<SlaveSet> wizard = openWizard();
    QVERIFY(wizard);
    SlaveInfo *form = wizard->devicePage();
    fillDeviceForm(form, QStringLiteral("s"), QStringLiteral("127.0.0.120"), QStringLiteral("9000"),
                   QStringLiteral("admin"), QStringLiteral("admin123"));
    QTest::mouseClick(form->signinButton(), Qt::LeftButton);
    QVERIFY(SlaveFixture::pumpUntil([&] { return form->resultLabel()->text() == text; }));
    QCOMPARE(form->resultLabel()->styleSheet(), QStringLiteral("color: #FF0000"));
    QVERIFY(!wizard->nextButton()->isEnabled());
    wizard->close();
}

void tst_SlavePages::stateTexts_data()
{
    QTest::addColumn<int>("subKind");
    QTest::addColumn<int>("result");
    QTest::addColumn<QString>("text");

    QTest::newRow("went offline") << 22 << 1 << "OffLine";
    QTest::newRow("wrong password") << 22 << -9998 << "Offline/Wrong passwd";
    QTest::newRow("time-out") << 22 << -9997 << "Offline/Timeout";
    QTest::newRow("other time-out") << 22 << -9930 << "Offline/Timeout";
    QTest::newRow("locked") << 22 << -9996 << "Offline/Device is locked";
    QTest::newRow("black list") << 22 << -9995 << "Offline/Join the blacklist";
    QTest::newRow("busy") << 22 << -9994 << "Offline/System busy";
    QTest::newRow("unknown code keeps the text") << 22 << -9999 << "OnLine";
    QTest::newRow("other alarm type") << 3 << 1 << "OnLine";
}

void tst_SlavePages::stateTexts()
{
    QFETCH(int, subKind);
    QFETCH(int, result);
    QFETCH(QString, text);

    QVERIFY(SlaveFixture::store(SlaveFixture::record(10001, QStringLiteral("s")), {SlaveFixture::key(SlaveFixture::Dome, 1)}));
    QVERIFY(SlaveFixture::store(SlaveFixture::record(10002, QStringLiteral("t")), {SlaveFixture::key(SlaveFixture::Dome, 1)}));
    showPage();
    QCOMPARE(stateOfRow(0), QStringLiteral("OffLine"));
    QVERIFY(SlaveFixture::loginNow(SlaveFixture::record(10001, QStringLiteral("s"))));
    QVERIFY(SlaveFixture::pumpUntil([this] { return stateOfRow(0) == QLatin1String("OnLine"); }));

    auto *notice = new DEVICENOTICE;
    notice->AddRef();
    notice->nKind = LM_ALARM_STATUS;
    notice->nSubKind = subKind;
    notice->nResult = result;
    notice->strDevId = QStringLiteral("10001");
    emit CCommon::instance()->signalDeviceNotice(notice);
    notice->Release();
    QCOMPARE(stateOfRow(0), text);
    QCOMPARE(stateOfRow(1), QStringLiteral("OffLine"));
}

void tst_SlavePages::userDialogIsChecked_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("password");
    QTest::addColumn<QString>("remark");
    QTest::addColumn<QString>("message");

    QTest::newRow("no name") << "" << "pw" << "" << "Invalid Name!";
    // The user block holds 15 bytes of name: a longer one would make another account.
    QTest::newRow("name of 15 bytes") << "fünfzehn-bytes" << "pw" << "" << "";
    QTest::newRow("name of 16 bytes") << "sechzehn--bytes!" << "pw" << ""
                                      << "User name is too long (at most 15 bytes)!";
    QTest::newRow("no password") << "op" << "" << "" << "Invalid PassWord!";
    QTest::newRow("password of 254 bytes") << "op" << QString(254, QLatin1Char('p')) << "" << "";
    QTest::newRow("password of 255 bytes") << "op" << QString(255, QLatin1Char('p')) << "" << "Invalid PassWord!";
    QTest::newRow("remark of 255 bytes") << "op" << "pw" << QString(255, QLatin1Char('r')) << "Remark is too long!";
}

void tst_SlavePages::userDialogIsChecked()
{
    QFETCH(QString, name);
    QFETCH(QString, password);
    QFETCH(QString, remark);
    QFETCH(QString, message);

    SlaveUserDBInfo user;
    user.Right[1] = 'R';
    user.Right[5] = 'R';
    auto *dialog = new SlaveSetAddUserWidget;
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
    settle();
    if (!message.isEmpty()) {
        QVERIFY(guard);
        QCOMPARE(saved.size(), 0);
        QCOMPARE(QByteArray(user.Name), QByteArray());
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

void tst_SlavePages::channelListFollowsTheTreeByHand()
{
    showPage();
    MessageBoxRecorder boxes;
    SlaveDBInfo s = SlaveFixture::record(10001, QStringLiteral("s"));
    SlaveManage::instance()->setEditMode(SlaveManage::ModifyingSlave);
    SlaveManage::instance()->setEditSlave(s);
    QPointer<SlaveSet> wizard = new SlaveSet;
    wizard->show();
    QTest::mouseClick(wizard->nextButton(), Qt::LeftButton);
    SlaveChannel *page = wizard->channelPage();
    auto *tree = page->tree()->findChild<DeviceTree *>();
    SetChannelTable *list = page->panel()->list();

    // Nothing ticked: the list stays empty and the step does not pass.
    QTest::mouseClick(page->addButton(), Qt::LeftButton);
    QCOMPARE(list->rowCount(), 0);
    QTest::mouseClick(wizard->nextButton(), Qt::LeftButton);
    QCOMPARE(boxes.texts, QStringList{QStringLiteral("Channel is empty!")});
    QCOMPARE(wizard->stack()->currentIndex(), 1);

    for (const QString &name : {QStringLiteral("dome-1"), QStringLiteral("dome-3"), QStringLiteral("recorder-2")})
        TreeProbe::clickCheck(tree, TreeProbe::findItem(tree, name));
    QTest::mouseClick(page->addButton(), Qt::LeftButton);
    QCOMPARE(list->rowCount(), 3);
    // Ticked in the tree but never moved over.
    TreeProbe::clickCheck(tree, TreeProbe::findItem(tree, QStringLiteral("recorder-4")));

    // "<" on row 2 of three: rows 1 and 3 keep their numbers; only that channel is unticked.
    list->selectRow(1);
    QTest::mouseClick(page->removeButton(), Qt::LeftButton);
    QCOMPARE(list->rowCount(), 2);
    QCOMPARE(list->item(0, 0)->text(), QStringLiteral("1"));
    QCOMPARE(list->item(1, 0)->text(), QStringLiteral("3"));
    QCOMPARE(page->panel()->channelKeys(),
             (QList<int>{SlaveFixture::key(SlaveFixture::Dome, 1), SlaveFixture::key(SlaveFixture::Recorder, 2)}));
    QVERIFY(!isChecked(page, QStringLiteral("dome-3")));
    QVERIFY(isChecked(page, QStringLiteral("dome-1")));

    // "Remove": every listed channel is unticked; one never moved over stays ticked.
    QTest::mouseClick(page->panel()->removeButton(), Qt::LeftButton);
    QCOMPARE(list->rowCount(), 0);
    QVERIFY(!isChecked(page, QStringLiteral("dome-1")));
    QVERIFY(!isChecked(page, QStringLiteral("recorder-2")));
    QVERIFY(isChecked(page, QStringLiteral("recorder-4")));
    wizard->close();
}

void tst_SlavePages::usersKeepTheirNumbersAndStoredOnesAreTold()
{
    QVERIFY(SlaveFixture::store(SlaveFixture::record(10001, QStringLiteral("s")), {SlaveFixture::key(SlaveFixture::Dome, 1)},
                                {SlaveFixture::user(-1, QStringLiteral("stored"), QStringLiteral("pw"))}));
    SlaveManage *m = SlaveManage::instance();
    m->setEditMode(SlaveManage::ModifyingSlave);
    m->beginModifySlave(10001);
    SlaveSetUser page;
    page.show();
    MessageBoxRecorder boxes;
    for (const QString &name : {QStringLiteral("two"), QStringLiteral("three")}) {
        QTest::mouseClick(page.addButton(), Qt::LeftButton);
        SlaveSetAddUserWidget *dialog = shown<SlaveSetAddUserWidget>();
        QVERIFY(dialog);
        QTest::keyClicks(dialog->nameEdit(), name);
        QTest::keyClicks(dialog->passwordEdit(), QStringLiteral("pw"));
        QTest::mouseClick(dialog->saveButton(), Qt::LeftButton);
        settle();
    }
    QList<SlaveUserDBInfo> users;
    m->editUsers(users);
    QCOMPARE(users.size(), 3);
    QCOMPARE(users[1].ID, 10002);
    QCOMPARE(users[2].ID, 10003);

    // Deleting the first leaves rows 2 and 3; the account stays on the sub-station.
    SlaveSetUserTable *table = page.table();
    clickOperate(qobject_cast<OperatorGroupButton *>(table->cellWidget(0, SlaveSetUserTable::OperateColumn)), 0);
    settle();
    QCOMPARE(table->rowCount(), 2);
    QCOMPARE(table->item(0, 0)->text(), QStringLiteral("2"));
    QCOMPARE(table->item(1, 0)->text(), QStringLiteral("3"));
    QCOMPARE(boxes.texts, QStringList{QStringLiteral("The account stays on the sub-station until it is changed there.")});
    m->editUsers(users);
    QCOMPARE(users.size(), 2);
    QCOMPARE(storeText(users[0].Name), QStringLiteral("two"));

    // A user added in this wizard goes without a word.
    clickOperate(qobject_cast<OperatorGroupButton *>(table->cellWidget(1, SlaveSetUserTable::OperateColumn)), 0);
    settle();
    QCOMPARE(table->rowCount(), 1);
    QCOMPARE(boxes.texts.size(), 1);
}

QTEST_MAIN(tst_SlavePages)
#include "tst_slavepages.moc"
