// The sub-station page, its list and the three-step wizard driven through
// their widgets as the operator does, against the stand-in's sub-station.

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

class tst_SlavePages : public QObject
{
    Q_OBJECT
private slots:
    void init() { m_fixture.start(); }
    void cleanup()
    {
        // The page goes first, while the fixture it was shown against is still running. The
        // members are declared in the matching order, so destruction also takes the page before
        // the fixture.
        m_page.reset();
        m_fixture.stop();
    }

    void addedThroughTheWizardGoesOnline();
    void offlineReportThenTheRetryBringsItBack();
    void refusedModifyKeepsTheOldSubStationAndSaysSo();
    void channelListFollowsTheTreeByHand();
    void linkedChannelsFitOneBlock_data();
    void linkedChannelsFitOneBlock();
    void usersKeepTheirNumbersAndStoredOnesAreTold();

private:
    SlaveFixture m_fixture;
    std::unique_ptr<SlaveUi> m_page;
};

// Builds the 440 bytes expected for one linked channel. Fields sit at fixed offsets, integers are
// little-endian, and bytes not written stay zero, which also ends the texts. The copies check no
// length: ip has 256 bytes before the number at 260, user and password have 64 each. The channel
// is stored counting from zero, so way 2 becomes 1 at offset 392.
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

// Walks the adding path from an empty list to a sub-station that is online, then reads it back
// through a fresh manager. The wizard pointer is a QPointer because Done destroys the wizard, and
// the test checks that it has turned null.
void tst_SlavePages::addedThroughTheWizardGoesOnline()
{
    MessageBoxRecorder boxes;
    SlavePage::show(m_page);
    QCOMPARE(m_page->table()->rowCount(), 0);
    // The login round has to be running even with no sub-station in the list, since the one added
    // later depends on it to go online.
    QVERIFY(SlaveManage::instance()->loginRound()->isActive());

    QPointer<SlaveSet> wizard = SlavePage::openWizard(m_page.get());
    QVERIFY(wizard);
    // When adding, Next stays locked until the test login has succeeded; modifying a stored
    // sub-station starts with it unlocked.
    QVERIFY(!wizard->nextButton()->isEnabled());
    QVERIFY(wizard->previousButton()->isHidden());

    // Step 1: the test login under the new ID.
    SlaveInfo *form = wizard->devicePage();
    SlavePage::fillDeviceForm(form, QStringLiteral("North"), QStringLiteral("127.0.0.120"), QStringLiteral("9000"),
                   QStringLiteral("admin"), QStringLiteral("admin123"));
    QCOMPARE(form->ipEdit()->text(), QStringLiteral("127.0.0.120"));
    QTest::mouseClick(form->signinButton(), Qt::LeftButton);
    // The login result arrives through the event loop, so the label is polled while events are
    // pumped. Checking Next before that would look at the state before the answer.
    QVERIFY(SlaveFixture::pumpUntil([form] { return form->resultLabel()->text() == QLatin1String("login successful!"); }));
    QVERIFY(wizard->nextButton()->isEnabled());
    QTest::mouseClick(wizard->nextButton(), Qt::LeftButton);
    QCOMPARE(wizard->stack()->currentIndex(), 1);
    QVERIFY(!wizard->previousButton()->isHidden());

    // Step 2: two channels ticked in the tree and moved over.
    SlaveChannel *channels = wizard->channelPage();
    auto *tree = channels->tree()->findChild<DeviceTree *>();
    QVERIFY(tree);
    // A tick in the tree moves nothing by itself; the channels reach the panel with the click on
    // the add button after the loop.
    for (const QString &name : {QStringLiteral("dome-2"), QStringLiteral("recorder-5")}) {
        const TreeProbe::Row item = TreeProbe::findItem(tree, name);
        QVERIFY2(item, qPrintable(name));
        TreeProbe::clickCheck(tree, item);
    }
    QTest::mouseClick(channels->addButton(), Qt::LeftButton);
    // The order matters as well as the content: dome before recorder is also the order in which
    // the entries stand in the block compared further down.
    QCOMPARE(channels->panel()->channelKeys(),
             (QList<int>{SlaveFixture::key(SlaveFixture::Dome, 2), SlaveFixture::key(SlaveFixture::Recorder, 5)}));
    QTest::mouseClick(wizard->nextButton(), Qt::LeftButton);
    QCOMPARE(wizard->stack()->currentIndex(), 2);
    QCOMPARE(wizard->nextButton()->text(), QStringLiteral("Done"));

    // Step 3: one user.
    QTest::mouseClick(wizard->userPage()->addButton(), Qt::LeftButton);
    SlaveSetAddUserWidget *dialog = SlavePage::shown<SlaveSetAddUserWidget>();
    QVERIFY(dialog);
    QTest::keyClicks(dialog->nameEdit(), QStringLiteral("wache"));
    QTest::keyClicks(dialog->passwordEdit(), QStringLiteral("geheim"));
    QTest::keyClicks(dialog->remarkEdit(), QStringLiteral("night"));
    QTest::mouseClick(dialog->saveButton(), Qt::LeftButton);
    SlavePage::settle();
    QCOMPARE(wizard->userPage()->table()->rowCount(), 1);

    // Clears what the test login left in the log, so that the exact comparisons below see just
    // what Done and the login round cause.
    LogicMdlTest::clearCommandLog();
    QTest::mouseClick(wizard->nextButton(), Qt::LeftButton);
    SlavePage::settle();
    QVERIFY(!wizard);
    QVERIFY2(boxes.texts.isEmpty(), qPrintable(boxes.texts.join(QLatin1Char('/'))));

    // Listed offline under 10001 until the login round reaches it.
    SlaveTable *table = m_page->table();
    QCOMPARE(table->rowCount(), 1);
    QCOMPARE(table->item(0, SlaveTable::NameColumn)->text(), QStringLiteral("North"));
    // The row carries the sub-station's ID as user data on the name cell, apart from the visible
    // text.
    QCOMPARE(table->item(0, SlaveTable::NameColumn)->data(Qt::UserRole).toInt(), 10001);
    QCOMPARE(table->item(0, SlaveTable::IpColumn)->text(), QStringLiteral("127.0.0.120"));
    QCOMPARE(SlavePage::stateOfRow(m_page.get(), 0), QStringLiteral("OffLine"));

    // The sub-station was handed its channels and its user, byte for byte.
    QByteArray channelBlock = channelEntry("127.0.0.64", "admin", "admin123", 2)
                              + channelEntry("127.0.0.65", "admin", "admin123", 5);
    // The block has a fixed size of 32 entries: 32 * 440 = 14080. Two entries take 880 bytes, so
    // 13200 zero bytes are appended.
    channelBlock.append(14080 - channelBlock.size(), '\0');
    // Comparing with a list of one block also fails if the channels were handed over twice.
    QCOMPARE(LogicMdlTest::slaveChannelBlocks(QStringLiteral("10001")), QList<QByteArray>{channelBlock});
    // The name starts at byte 8 and the password at byte 24, which leaves the name 16 bytes. The
    // remark "night" is not part of the block; it is looked for in the store at the end.
    QByteArray userBlock(912, '\0');
    std::memcpy(userBlock.data() + 8, "wache", 5);
    std::memcpy(userBlock.data() + 24, "geheim", 6);
    QCOMPARE(LogicMdlTest::slaveUserBlocks(QStringLiteral("10001")), QList<QByteArray>{userBlock});

    // Calling the timer's slot directly starts a round at once instead of waiting for the interval
    // to run out.
    SlaveManage::instance()->loginRound()->onLoginTimer();
    QCOMPARE(SlaveFixture::loginIds(), QStringList{QStringLiteral("10001")});
    QVERIFY(SlaveFixture::pumpUntil([this] { return SlavePage::stateOfRow(m_page.get(), 0) == QLatin1String("OnLine"); }));

    // After a restart everything comes back from the store.
    m_page.reset();
    // Dropping the manager and asking for it again forces the values below to come from the store
    // and not from memory. The page is gone by then, so it does not outlive the manager it was
    // showing.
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

// Takes one stored sub-station through online, offline, a refused login and online again, checking
// the list's text along with the State the manager holds: 0 for offline, 1 for online.
void tst_SlavePages::offlineReportThenTheRetryBringsItBack()
{
    const SlaveDBInfo s = SlaveFixture::record(10001, QStringLiteral("North"));
    QVERIFY(SlaveFixture::store(s, {SlaveFixture::key(SlaveFixture::Dome, 1)}));
    SlavePage::show(m_page);
    SlaveManage::instance()->loginRound()->onLoginTimer();
    QVERIFY(SlaveFixture::pumpUntil([this] { return SlavePage::stateOfRow(m_page.get(), 0) == QLatin1String("OnLine"); }));
    // A rebuilt list shows the state the manager knows, not "OffLine".
    m_page->table()->refresh();
    QCOMPARE(SlavePage::stateOfRow(m_page.get(), 0), QStringLiteral("OnLine"));

    // The module reports the connection gone (801, alarm type 22, state 1).
    QVERIFY(LogicMdlTest::setDeviceOnline(QStringLiteral("10001"), false));
    QVERIFY(SlaveFixture::pumpUntil([this] { return SlavePage::stateOfRow(m_page.get(), 0) == QLatin1String("OffLine"); }));
    QCOMPARE(SlaveFixture::slave(10001).State, 0);

    // While it stays away the round's login is refused and changes nothing.
    LogicMdlTest::clearCommandLog();
    SlaveManage::instance()->loginRound()->onLoginTimer();
    QCOMPARE(SlaveFixture::loginIds(), QStringList{QStringLiteral("10001")});
    // The row already reads "OffLine", so comparing at once would pass without the refusal having
    // arrived. Waiting for a delivery makes the next check mean something.
    QVERIFY(SlaveFixture::pumpUntil([] { return !LogicMdlTest::deliveryLog().isEmpty(); }));
    QCOMPARE(SlavePage::stateOfRow(m_page.get(), 0), QStringLiteral("OffLine"));

    QVERIFY(LogicMdlTest::setDeviceOnline(QStringLiteral("10001"), true));
    SlaveManage::instance()->loginRound()->onLoginTimer();
    QVERIFY(SlaveFixture::pumpUntil([this] { return SlavePage::stateOfRow(m_page.get(), 0) == QLatin1String("OnLine"); }));
    QCOMPARE(SlaveFixture::slave(10001).State, 1);
}

// Checks that a failed save leaves the three tables, the list and the manager as they were, and
// that the wizard stays open with its input so the same Done can be pressed again.
void tst_SlavePages::refusedModifyKeepsTheOldSubStationAndSaysSo()
{
    QVERIFY(SlaveFixture::store(SlaveFixture::record(10001, QStringLiteral("kept")),
                                {SlaveFixture::key(SlaveFixture::Recorder, 2)},
                                {SlaveFixture::user(-1, QStringLiteral("wache"), QStringLiteral("geheim"))}));
    // Snapshot of the three tables a save touches, joined into one list. The comparison after the
    // failure has to join them in the same order.
    const QStringList before = SlaveFixture::rows(QStringLiteral("SlaveInfo"))
                               + SlaveFixture::rows(QStringLiteral("SlaveLinkChannel"))
                               + SlaveFixture::rows(QStringLiteral("SlaveUser"));
    SlavePage::show(m_page);
    MessageBoxRecorder boxes;
    // Button 1 of the row's group opens the wizard for modifying. The cell widget has to be cast
    // because the table hands it out as a plain QWidget.
    SlavePage::clickOperate(qobject_cast<OperatorGroupButton *>(m_page->table()->cellWidget(0, SlaveTable::OperateColumn)), 1);
    QPointer<SlaveSet> wizard = SlavePage::shown<SlaveSet>();
    QVERIFY(wizard);
    QVERIFY(wizard->nextButton()->isEnabled());
    SlaveInfo *form = wizard->devicePage();
    QCOMPARE(form->nameEdit()->text(), QStringLiteral("kept"));
    QCOMPARE(form->portEdit()->text(), QStringLiteral("9000"));
    // The stored password is not shown; left empty it is kept.
    QCOMPARE(form->passwordEdit()->text(), QString());
    // With the old text selected, typing replaces it; otherwise the new letters would be added to
    // "kept".
    form->nameEdit()->selectAll();
    QTest::keyClicks(form->nameEdit(), QStringLiteral("renamed"));

    QTest::mouseClick(wizard->nextButton(), Qt::LeftButton);
    QCOMPARE(wizard->stack()->currentIndex(), 1);
    QCOMPARE(wizard->channelPage()->panel()->channelKeys(), QList<int>{SlaveFixture::key(SlaveFixture::Recorder, 2)});
    QVERIFY(SlavePage::isChecked(wizard->channelPage(), QStringLiteral("recorder-2")));
    QTest::mouseClick(wizard->nextButton(), Qt::LeftButton);
    QCOMPARE(wizard->userPage()->table()->rowCount(), 1);

    // The store is locked this late so that loading the draft and stepping through the pages work
    // normally and Done is the step that fails.
    SlaveFixture::makeStoreReadOnly(true);
    QTest::mouseClick(wizard->nextButton(), Qt::LeftButton);
    SlavePage::settle();
    QVERIFY(wizard);
    QCOMPARE(boxes.texts, QStringList{QStringLiteral("Failed to save the sub-station!")});
    // A partly written save, such as a new name with the old channels removed, would show up here
    // as a difference from the snapshot.
    QCOMPARE(SlaveFixture::rows(QStringLiteral("SlaveInfo")) + SlaveFixture::rows(QStringLiteral("SlaveLinkChannel"))
                 + SlaveFixture::rows(QStringLiteral("SlaveUser")),
             before);
    QCOMPARE(m_page->table()->rowCount(), 1);
    QCOMPARE(m_page->table()->item(0, SlaveTable::NameColumn)->text(), QStringLiteral("kept"));
    // The manager's own copy must not run ahead of the store: the new name may appear there after
    // a successful write, not before.
    QCOMPARE(SlaveManage::instance()->getSlaveName(10001), QStringLiteral("kept"));

    // Once the store takes writes again the same Done saves, password kept.
    SlaveFixture::makeStoreReadOnly(false);
    QTest::mouseClick(wizard->nextButton(), Qt::LeftButton);
    SlavePage::settle();
    QVERIFY(!wizard);
    QCOMPARE(m_page->table()->item(0, SlaveTable::NameColumn)->text(), QStringLiteral("renamed"));
    QCOMPARE(storeText(SlaveFixture::slave(10001).PassWd), QStringLiteral("admin123"));
}

// Checks how the panel's list and the ticks in the tree stay in step when channels are added,
// taken out singly and cleared. The draft is put together by hand, so nothing needs to be stored
// first.
void tst_SlavePages::channelListFollowsTheTreeByHand()
{
    SlavePage::show(m_page);
    MessageBoxRecorder boxes;
    SlaveDBInfo s = SlaveFixture::record(10001, QStringLiteral("s"));
    SlaveDraft draft;
    // In this mode the device step lets Next through without a test login, which the first click
    // below relies on.
    draft.setMode(SlaveDraft::Modifying);
    draft.setSlave(s);
    QPointer<SlaveSet> wizard = new SlaveSet(draft);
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
    QVERIFY(!SlavePage::isChecked(page, QStringLiteral("dome-3")));
    QVERIFY(SlavePage::isChecked(page, QStringLiteral("dome-1")));

    // "Remove": every listed channel is unticked; one never moved over stays ticked.
    QTest::mouseClick(page->panel()->removeButton(), Qt::LeftButton);
    QCOMPARE(list->rowCount(), 0);
    QVERIFY(!SlavePage::isChecked(page, QStringLiteral("dome-1")));
    QVERIFY(!SlavePage::isChecked(page, QStringLiteral("recorder-2")));
    QVERIFY(SlavePage::isChecked(page, QStringLiteral("recorder-4")));
    wizard->close();
}

// The two rows sit on either side of the limit. An empty message stands for the case that must
// pass.
void tst_SlavePages::linkedChannelsFitOneBlock_data()
{
    QTest::addColumn<int>("channels");
    QTest::addColumn<QString>("message");
    QTest::newRow("32 channels") << 32 << QString();
    QTest::newRow("33 channels") << 33 << QStringLiteral("At most 32 channels can be linked!");
}

// The sub-station is handed one block of 32 channels: more are refused in the
// wizard, not dropped after a save that says it worked.
void tst_SlavePages::linkedChannelsFitOneBlock()
{
    QFETCH(int, channels);
    QFETCH(QString, message);
    constexpr int kBig = 20;
    // The device gets 40 channels, enough to supply the 33 that the second row needs.
    SlaveFixture::addEncoder(kBig, QStringLiteral("big"), QStringLiteral("127.0.0.70"), 40);
    QList<int> keys;
    for (int way = 1; way <= channels; ++way)
        keys << SlaveFixture::key(kBig, way);
    // Storing through the fixture goes around the wizard's check, so a sub-station with 33
    // channels can exist and be opened.
    QVERIFY(SlaveFixture::store(SlaveFixture::record(10001, QStringLiteral("s")), keys));
    SlavePage::show(m_page);
    SlavePage::clickOperate(qobject_cast<OperatorGroupButton *>(m_page->table()->cellWidget(0, SlaveTable::OperateColumn)), 1);
    QPointer<SlaveSet> wizard = SlavePage::shown<SlaveSet>();
    QVERIFY(wizard);
    MessageBoxRecorder boxes;
    QTest::mouseClick(wizard->nextButton(), Qt::LeftButton);
    QCOMPARE(wizard->stack()->currentIndex(), 1);
    // The surplus channel has to appear in the list. If it were cut on loading, the refusal below
    // would never be reached.
    QCOMPARE(wizard->channelPage()->panel()->channelKeys().size(), channels);
    QTest::mouseClick(wizard->nextButton(), Qt::LeftButton);
    QCOMPARE(boxes.texts, message.isEmpty() ? QStringList() : QStringList{message});
    // With 32 channels there is no message and the wizard moves on to index 2; with 33 the message
    // appears and it stays at index 1.
    QCOMPARE(wizard->stack()->currentIndex(), message.isEmpty() ? 2 : 1);
    wizard->close();
}

// Tests the user page alone on a draft loaded from the store. Row numbers must survive a deletion,
// and deleting a stored user must bring up a notice while deleting a newly added one must not.
void tst_SlavePages::usersKeepTheirNumbersAndStoredOnesAreTold()
{
    QVERIFY(SlaveFixture::store(SlaveFixture::record(10001, QStringLiteral("s")), {SlaveFixture::key(SlaveFixture::Dome, 1)},
                                {SlaveFixture::user(-1, QStringLiteral("stored"), QStringLiteral("pw"))}));
    SlaveDraft draft = SlaveDraft::ofStored(10001);
    // The page works on the draft through a pointer, so the draft is declared first and outlives
    // it. Changes made in the page can be read straight from the draft.
    SlaveSetUser page(&draft);
    page.show();
    MessageBoxRecorder boxes;
    for (const QString &name : {QStringLiteral("two"), QStringLiteral("three")}) {
        QTest::mouseClick(page.addButton(), Qt::LeftButton);
        SlaveSetAddUserWidget *dialog = SlavePage::shown<SlaveSetAddUserWidget>();
        QVERIFY(dialog);
        QTest::keyClicks(dialog->nameEdit(), name);
        QTest::keyClicks(dialog->passwordEdit(), QStringLiteral("pw"));
        QTest::mouseClick(dialog->saveButton(), Qt::LeftButton);
        SlavePage::settle();
    }
    QList<SlaveUserDBInfo> users;
    users = draft.users();
    QCOMPARE(users.size(), 3);
    // New users receive consecutive IDs as soon as they are in the draft; no Done is involved
    // here.
    QCOMPARE(users[1].ID, 10002);
    QCOMPARE(users[2].ID, 10003);

    // Deleting the first leaves rows 2 and 3; the account stays on the sub-station.
    SlaveSetUserTable *table = page.table();
    // In this table button 0 of the group deletes the row, and row 0 holds the user that came from
    // the store.
    SlavePage::clickOperate(qobject_cast<OperatorGroupButton *>(table->cellWidget(0, SlaveSetUserTable::OperateColumn)), 0);
    SlavePage::settle();
    QCOMPARE(table->rowCount(), 2);
    QCOMPARE(table->item(0, 0)->text(), QStringLiteral("2"));
    QCOMPARE(table->item(1, 0)->text(), QStringLiteral("3"));
    QCOMPARE(boxes.texts, QStringList{QStringLiteral("The account stays on the sub-station until it is changed there.")});
    users = draft.users();
    QCOMPARE(users.size(), 2);
    QCOMPARE(storeText(users[0].Name), QStringLiteral("two"));

    // A user added in this wizard goes without a word.
    SlavePage::clickOperate(qobject_cast<OperatorGroupButton *>(table->cellWidget(1, SlaveSetUserTable::OperateColumn)), 0);
    SlavePage::settle();
    QCOMPARE(table->rowCount(), 1);
    // The recorder keeps its texts, so a count of 1 is the earlier notice and proves that this
    // deletion added none.
    QCOMPARE(boxes.texts.size(), 1);
}

// The moc include has to follow because the Q_OBJECT class is defined in this source file and not
// in a header.
TAVREX_TEST_MAIN(tst_SlavePages)
#include "tst_slavepages.moc"
