// The alarm subscription page: checked channels of the group tree become
// rows, and each row switches, edits and deletes its own group's subscription
// of its channel in the store.

#include "AlarmParameterList.h"
#include "AlarmSubscribeSet.h"
#include "AlarmSubscribeTable.h"
#include "AlarmSubscribeUI.h"
#include "CSearchTree.h"
#include "DeviceTree.h"
#include "MessageBoxRecorder.h"
#include "OperatorGroupButton.h"
#include "RadioGroup.h"
#include "SingleParameter.h"
#include "SubscribeFixture.h"
#include "TreeProbe.h"
#include "TestMain.h"

#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QHeaderView>
#include <QTableWidget>
#include <QtTest>

#include <functional>

using namespace SubscribeFixture;

namespace {

// A parameter armed for the whole week: 672 bytes are 7 days of 96 quarter-hours, each 0xAF.
AlarmParameterDBInfo always(int type)
{
    AlarmParameterDBInfo p;
    p.alarmType = type;
    p.schedule = QByteArray(672, char(0xAF));
    return p;
}

// Stores a subscription with a single alarm type straight in the store, past the page. A failing
// QVERIFY here returns from this helper only: the test is marked failed, but its caller runs on.
void subscribeAlarm(int group, int device, int way, int type, int state, int alarmType)
{
    AlarmSubscribeDBInfo info;
    info.deviceId = device;
    info.way = way;
    info.type = type;
    info.state = state;
    info.parameters.insert(alarmType, always(alarmType));
    QVERIFY(AlarmSubscribeManage::instance()->saveSubscribe(group, info));
}

// Finds the subscription dialog among the top-level windows, or null when none is showing. The
// visibility check skips a dialog that is closed but not yet destroyed.
AlarmSubscribeSet *openDialog()
{
    for (QWidget *w : QApplication::topLevelWidgets()) {
        auto *dialog = qobject_cast<AlarmSubscribeSet *>(w);
        if (dialog && dialog->isVisible())
            return dialog;
    }
    return nullptr;
}

} // namespace

// Each test starts from the three subscriptions init() stores and drives the page through its
// tree, its radio buttons and its operation slots. Results are read twice, from the table with
// rows() and from the store with held(), so a row that merely looks right does not pass.
class tst_AlarmSubscribePage : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void checkedChannelsBecomeRows();
    void sameChannelInTwoGroupsHasTwoRows();
    void switchingAStoredSubscription();
    void subscribingANewChannelThroughTheDialog_data();
    void subscribingANewChannelThroughTheDialog();
    void undoAndModifyNeedASubscription();
    void modifyAfterADeletionEditsItsOwnNode();
    void deleteAsksAndUnchecksTheChannel_data();
    void deleteAsksAndUnchecksTheChannel();
    void everyWriteNeedsPlanConfiguration_data();
    void everyWriteNeedsPlanConfiguration();

private:
    TreeProbe::Row item(const QString &group, const QString &channel = QString());
    void check(const QString &group, const QString &channel = QString());
    // "1 Lobby Camera Camera-1 S": number, group, device, channel, and the
    // checked choice (S Subscribe, U Undo, - none; a channel without a
    // subscription shows Undo).
    QStringList rows() const;
    // Both accessors take the row's current position in the table, not the id it was built with;
    // the two differ after a deletion.
    RadioGroup *radios(int row) const;
    OperatorGroupButton *operations(int row) const;

    DevicesFixture m_fixture;
    // Owned by the test: created in init() and deleted in cleanup().
    AlarmSubscribeUI *m_page = nullptr;
    // Belongs to the page, so it is usable only between init() and cleanup().
    DeviceTree *m_tree = nullptr;
};

// The store is filled before the page is created, and the login comes first because writing
// subscriptions needs the right. The starting state reads "1/11/1/1=1 1/11/2/1=0 2/11/2/1=1" in
// held(), which many expectations below repeat or vary.
void tst_AlarmSubscribePage::init()
{
    m_fixture.start();
    // Subscriptions are plan configuration (0x400).
    QVERIFY(CCommon::instance()->SetLoginUser(QStringLiteral("admin"), 1, 0x3fff));
    addInstallation();
    setSmart(false);
    // The three subscriptions carry different alarm types, 3, 2 and 4, so a test can tell from the
    // type which one was edited. Camera-2 is off in Lobby and on in Yard, which shows up any
    // mix-up of the two groups.
    subscribeAlarm(Lobby, Camera, 1, 1, 1, 3);
    subscribeAlarm(Lobby, Camera, 2, 1, 0, 2);
    subscribeAlarm(Yard, Camera, 2, 1, 1, 4);
    m_page = new AlarmSubscribeUI;
    m_page->resize(1000, 600);
    m_page->show();
    m_tree = m_page->tree()->findChild<DeviceTree *>();
    QVERIFY(m_tree);
}

// The page goes first, while the managers still exist. Deferred deletions are then flushed by
// hand, since no event loop does it between tests, and only after that are the managers released
// and the fixture stopped.
void tst_AlarmSubscribePage::cleanup()
{
    delete m_page;
    m_page = nullptr;
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    AlarmSubscribeManage::release();
    EventPlanManage::release();
    GlobalDataCenter::release();
    m_fixture.stop();
}

// Looks a group up by its text or its tooltip, then the channel among the group's direct children.
// Without a channel name it returns the group itself; a name not found gives an empty Row, which
// callers must test before use.
TreeProbe::Row tst_AlarmSubscribePage::item(const QString &group, const QString &channel)
{
    for (int i = 0; i < TreeProbe::topCount(m_tree); ++i) {
        const TreeProbe::Row top = TreeProbe::topRow(m_tree, i);
        if (top->text(0) != group && top->toolTip(0) != group)
            continue;
        if (channel.isEmpty())
            return top;
        for (int c = 0; c < top->childCount(); ++c) {
            if (top->child(c)->text(0) == channel)
                return top->child(c);
        }
    }
    return TreeProbe::Row();
}

// Clicks the check box, so it toggles: a second call for the same channel unticks it. Ticking a
// group ticks all its channels. The lookup is verified first so that a wrong name fails with
// "group/channel" in the message instead of clicking nothing.
void tst_AlarmSubscribePage::check(const QString &group, const QString &channel)
{
    const TreeProbe::Row it = item(group, channel);
    QVERIFY2(it, qPrintable(group + QLatin1Char('/') + channel));
    TreeProbe::clickCheck(m_tree, it);
}

// Null when the row does not exist or its column 4 holds another widget.
RadioGroup *tst_AlarmSubscribePage::radios(int row) const
{
    return qobject_cast<RadioGroup *>(m_page->table()->cellWidget(row, 4));
}

// Null when the row does not exist or its column 5 holds another widget.
OperatorGroupButton *tst_AlarmSubscribePage::operations(int row) const
{
    return qobject_cast<OperatorGroupButton *>(m_page->table()->cellWidget(row, 5));
}

// A missing cell reads "?", and a row without radio buttons falls to "-" through the value -2, so
// an incomplete row shows up as a text difference and not as a crash.
QStringList tst_AlarmSubscribePage::rows() const
{
    QStringList out;
    const AlarmSubscribeTable *table = m_page->table();
    for (int r = 0; r < table->rowCount(); ++r) {
        QStringList cells;
        for (int c = 0; c < 4; ++c)
            cells << (table->item(r, c) ? table->item(r, c)->text() : QStringLiteral("?"));
        const int checked = radios(r) ? radios(r)->checkedIndex() : -2;
        cells << (checked == 0 ? QStringLiteral("S") : checked == 1 ? QStringLiteral("U") : QStringLiteral("-"));
        out << cells.join(QLatin1Char(' '));
    }
    return out;
}

// Ticking the group gives one row for each of its four channels. Camera-1 is stored with state 1
// and shows S; Camera-2 shows U because its stored state is 0, and the last two show U because
// nothing is stored for them.
void tst_AlarmSubscribePage::checkedChannelsBecomeRows()
{
    check(QStringLiteral("Lobby"));
    QCOMPARE(rows(), (QStringList{"1 Lobby Camera Camera-1 S", "2 Lobby Camera Camera-2 U",
                                  "3 Lobby Camera Camera-alarm1 U", "4 Lobby Dome Dome-1 U"}));
    QCOMPARE(radios(2)->buttons().first()->text(), QStringLiteral("Subscribe"));
    QCOMPARE(radios(2)->buttons().last()->text(), QStringLiteral("Undo"));

    // Unticking one channel rebuilds the rows from the tree.
    check(QStringLiteral("Lobby"), QStringLiteral("Camera-1"));
    QCOMPARE(rows(), (QStringList{"1 Lobby Camera Camera-2 U", "2 Lobby Camera Camera-alarm1 U",
                                  "3 Lobby Dome Dome-1 U"}));
    // Columns share the width they show in by their percentages; the
    // narrow first one keeps its header text whole, the state's its two
    // radios, and the others give back what they take.
    QTableWidget *table = m_page->table();
    // The shares add up to 100 percent, but each is cut to whole pixels, so their sum can fall
    // short of the width. At 990 pixels they are 39, 168, 168, 198, 158 and 257, together 988; the
    // total is therefore compared with the summed shares.
    const int percents[] = {4, 17, 17, 20, 16, 26};
    const int width = table->viewport()->width();
    int shares = 0;
    int total = 0;
    for (int c = 0; c < 6; ++c) {
        shares += width * percents[c] / 100;
        total += table->columnWidth(c);
        QVERIFY(table->columnWidth(c) >= table->horizontalHeader()->sectionSizeHint(c));
    }
    QCOMPARE(total, shares);
    // The number's column and the radios' column take what their header and
    // radios need past their shares.
    int taken = 0;
    // Counts growth alone: a column at or below its share adds 0, so it cannot hide what the other
    // one took.
    for (int c : {0, 4})
        taken += qMax(0, table->columnWidth(c) - width * percents[c] / 100);
    // Columns 1 and 5 may give up width but never gain any, and neither may lose more than the two
    // wide columns took in all.
    QVERIFY(table->columnWidth(1) <= width * 17 / 100);
    QVERIFY(table->columnWidth(1) >= width * 17 / 100 - taken);
    QVERIFY(table->columnWidth(5) <= width * 26 / 100);
    QVERIFY(table->columnWidth(5) >= width * 26 / 100 - taken);
}

// The group is part of a subscription's key. Undo in the Yard row changes 2/11/2/1 from 1 to 0 and
// leaves Lobby's entry for the same channel alone; Subscribe in the Lobby row then changes
// 1/11/2/1 from 0 to 1.
void tst_AlarmSubscribePage::sameChannelInTwoGroupsHasTwoRows()
{
    check(QStringLiteral("Lobby"), QStringLiteral("Camera-2"));
    check(QStringLiteral("Yard"), QStringLiteral("Camera-2"));
    QCOMPARE(rows(), (QStringList{"1 Lobby Camera Camera-2 U", "2 Yard Camera Camera-2 S"}));

    radios(1)->buttons().at(1)->click();
    QCOMPARE(SubscribeFixture::held(), QStringLiteral("1/11/1/1=1 1/11/2/1=0 2/11/2/1=0"));
    radios(0)->buttons().at(0)->click();
    QCOMPARE(SubscribeFixture::held(), QStringLiteral("1/11/1/1=1 1/11/2/1=1 2/11/2/1=0"));
}

// Once subscribed, the buttons only switch the state; the types and times
// stay stored for a later "Subscribe".
void tst_AlarmSubscribePage::switchingAStoredSubscription()
{
    MessageBoxRecorder boxes;
    check(QStringLiteral("Lobby"), QStringLiteral("Camera-1"));
    // Subscribe on a channel that is already subscribed changes nothing and opens no dialog.
    // Camera-1 in Lobby is the first entry held() writes, so the first section of the text is
    // enough.
    radios(0)->buttons().at(0)->click();
    QCOMPARE(SubscribeFixture::held().section(QLatin1Char(' '), 0, 0), QStringLiteral("1/11/1/1=1"));
    QVERIFY(!openDialog());

    radios(0)->buttons().at(1)->click();
    QCOMPARE(AlarmSubscribeManage::instance()->subscribeState(Lobby, Camera, 1, 1), 0);
    // Undo keeps alarm type 3 in the store, which is why the later Subscribe can restore the state
    // without asking for types again.
    QCOMPARE(stored(Lobby, Camera, 1, 1).parameters.keys(), QList<int>{3});
    // A second Undo is harmless: the state stays 0, and the empty recorder at the end shows that
    // no message came up.
    radios(0)->buttons().at(1)->click();
    QCOMPARE(AlarmSubscribeManage::instance()->subscribeState(Lobby, Camera, 1, 1), 0);
    radios(0)->buttons().at(0)->click();
    QCOMPARE(AlarmSubscribeManage::instance()->subscribeState(Lobby, Camera, 1, 1), 1);
    QVERIFY(boxes.texts.isEmpty());
}

// The three ways of leaving without saving share one expectation: Dome-1 falls back to U and the
// store is as it was before.
void tst_AlarmSubscribePage::subscribingANewChannelThroughTheDialog_data()
{
    QTest::addColumn<QString>("ending");
    QTest::addColumn<QStringList>("after");
    QTest::addColumn<QString>("held");

    QTest::newRow("cancel") << "cancel"
        << QStringList{"1 Lobby Camera Camera-1 S", "2 Lobby Camera Camera-2 U", "3 Lobby Camera Camera-alarm1 U",
                       "4 Lobby Dome Dome-1 U"}
        << "1/11/1/1=1 1/11/2/1=0 2/11/2/1=1";
    QTest::newRow("close button") << "close"
        << QStringList{"1 Lobby Camera Camera-1 S", "2 Lobby Camera Camera-2 U", "3 Lobby Camera Camera-alarm1 U",
                       "4 Lobby Dome Dome-1 U"}
        << "1/11/1/1=1 1/11/2/1=0 2/11/2/1=1";
    QTest::newRow("Escape") << "escape"
        << QStringList{"1 Lobby Camera Camera-1 S", "2 Lobby Camera Camera-2 U", "3 Lobby Camera Camera-alarm1 U",
                       "4 Lobby Dome Dome-1 U"}
        << "1/11/1/1=1 1/11/2/1=0 2/11/2/1=1";
    // Saving for the whole group subscribes Dome-1 as well; every row is
    // refreshed from the store.
    QTest::newRow("save for the group") << "save"
        << QStringList{"1 Lobby Camera Camera-1 S", "2 Lobby Camera Camera-2 S", "3 Lobby Camera Camera-alarm1 U",
                       "4 Lobby Dome Dome-1 S"}
        << "1/11/1/1=1 1/11/2/1=1 1/12/1/1=1 2/11/2/1=1";
}

// Subscribe on Dome-1, which has no stored subscription, must open the dialog. The test then
// leaves it in the way the data row names and compares both the table and the store.
void tst_AlarmSubscribePage::subscribingANewChannelThroughTheDialog()
{
    QFETCH(QString, ending);
    QFETCH(QStringList, after);
    QFETCH(QString, held);

    check(QStringLiteral("Lobby"));
    radios(3)->buttons().at(0)->click();
    // The click returns while the dialog is open, so the test can work on it directly. The
    // QPointer turns null once the dialog is destroyed, which is the condition awaited further
    // down.
    QPointer<AlarmSubscribeSet> dialog = openDialog();
    QVERIFY(dialog);
    QVERIFY(dialog->isModal());
    QVERIFY(dialog->findChildren<QLabel *>().size() > 0);
    bool titled = false;
    for (QLabel *label : dialog->findChildren<QLabel *>())
        titled = titled || label->text() == QLatin1String("Set the parameter area");
    QVERIFY(titled);
    // The radio button shows the choice while the dialog is still open; the endings without a save
    // expect it to go back to U.
    QCOMPARE(rows().at(3), QStringLiteral("4 Lobby Dome Dome-1 S"));

    if (ending == QLatin1String("cancel")) {
        dialog->cancelButton()->click();
    } else if (ending == QLatin1String("escape")) {
        QTest::keyClick(dialog, Qt::Key_Escape);
    } else if (ending == QLatin1String("close")) {
        // The close button has no accessor, so it is found by elimination: a push button directly
        // under the dialog that is neither Save nor Cancel.
        for (QPushButton *b : dialog->findChildren<QPushButton *>()) {
            if (b->parent() == dialog && b != dialog->saveButton() && b != dialog->cancelButton())
                b->click();
        }
    } else {
        // Category 1 is "General", and scope 1 is the whole group. The save reaches Lobby's three
        // video channels, so Camera-2 goes from 0 to 1 and Dome-1 gains an entry, while the alarm
        // input and Yard are not touched.
        SingleParameter *row = dialog->parameterList()->rows().first();
        row->categoryBox()->setCurrentIndex(1);
        dialog->scopeBox()->setCurrentIndex(1);
        dialog->saveButton()->click();
    }
    // Destruction needs the event loop, which QTRY_VERIFY keeps running while it waits.
    QTRY_VERIFY(!dialog);
    QCOMPARE(rows(), after);
    QCOMPARE(SubscribeFixture::held(), held);
}

// With nothing stored for Dome-1 there is no state to switch and no parameter to edit, so Undo and
// Modify both end in the same message. The recorder collects texts across both steps, hence the
// count of 2 after the second.
void tst_AlarmSubscribePage::undoAndModifyNeedASubscription()
{
    MessageBoxRecorder boxes;
    check(QStringLiteral("Lobby"), QStringLiteral("Dome-1"));
    radios(0)->buttons().at(1)->click();
    QCOMPARE(boxes.texts, QStringList{QStringLiteral("Please subscribe first!")});
    QCOMPARE(rows(), QStringList{QStringLiteral("1 Lobby Dome Dome-1 U")});

    operations(0)->modifySlot();
    QCOMPARE(boxes.texts.size(), 2);
    QCOMPARE(boxes.texts.last(), QStringLiteral("Please subscribe first!"));
    QVERIFY(!openDialog());
    QCOMPARE(SubscribeFixture::held(), QStringLiteral("1/11/1/1=1 1/11/2/1=0 2/11/2/1=1"));
}

// Rows keep the id they were built with, so after a deletion the last row's
// Modify still opens the dialog for its own channel.
void tst_AlarmSubscribePage::modifyAfterADeletionEditsItsOwnNode()
{
    // The recorder answers Yes, so the deletion below goes through.
    MessageBoxRecorder boxes(ZMessageBox::Yes);
    check(QStringLiteral("Lobby"), QStringLiteral("Camera-1"));
    check(QStringLiteral("Lobby"), QStringLiteral("Camera-2"));
    check(QStringLiteral("Yard"), QStringLiteral("Camera-2"));
    QCOMPARE(rows().size(), 3);
    // The rows were built with ids 0, 1 and 2. Removing the middle one moves Yard's row to
    // position 1, but it keeps id 2 and the number "3" in its first cell.
    operations(1)->deleteSlot();
    QCOMPARE(rows(), (QStringList{"1 Lobby Camera Camera-1 S", "3 Yard Camera Camera-2 S"}));
    QCOMPARE(operations(1)->id(), 2);

    QStringList shown;
    // Modify blocks inside the modal dialog, so the work on the dialog is queued beforehand and
    // runs in the dialog's own event loop. If no dialog comes up, the list stays empty and the
    // comparison after the call fails.
    QTimer::singleShot(0, this, [&shown]() {
        auto *dialog = qobject_cast<AlarmSubscribeSet *>(QApplication::activeModalWidget());
        if (!dialog)
            return;
        for (SingleParameter *row : dialog->parameterList()->rows())
            shown << row->typeBox()->currentText();
        dialog->parameterList()->rows().first()->typeBox()->setCurrentIndex(1);   // "Video Loss"
        dialog->saveButton()->click();
    });
    operations(1)->modifySlot();
    // "Video Block" is type 4, the one stored for Yard's Camera-2, so the dialog was opened for
    // the right channel. Saving replaces 4 with 2 there, and Lobby's Camera-1 keeps its 3.
    QCOMPARE(shown, QStringList{QStringLiteral("Video Block")});
    QCOMPARE(stored(Yard, Camera, 2, 1).parameters.keys(), QList<int>{2});
    QCOMPARE(stored(Lobby, Camera, 1, 1).parameters.keys(), QList<int>{3});
    QCOMPARE(rows(), (QStringList{"1 Lobby Camera Camera-1 S", "3 Yard Camera Camera-2 S"}));
}

// After Yes, Lobby's entry for Camera-2 is gone and Yard's stays stored, although the tick
// disappears in both groups. The remaining row keeps its number 2.
void tst_AlarmSubscribePage::deleteAsksAndUnchecksTheChannel_data()
{
    QTest::addColumn<int>("answer");
    QTest::addColumn<QStringList>("after");
    QTest::addColumn<QString>("held");
    QTest::addColumn<bool>("stillChecked");

    QTest::newRow("No") << int(ZMessageBox::No)
        << QStringList{"1 Lobby Camera Camera-2 U", "2 Yard Camera Camera-2 S"}
        << "1/11/1/1=1 1/11/2/1=0 2/11/2/1=1" << true;
    // The channel is unchecked under every group; the other group's row stays
    // until the tree is next clicked.
    QTest::newRow("Yes") << int(ZMessageBox::Yes)
        << QStringList{"2 Yard Camera Camera-2 S"}
        << "1/11/1/1=1 2/11/2/1=1" << false;
}

void tst_AlarmSubscribePage::deleteAsksAndUnchecksTheChannel()
{
    QFETCH(int, answer);
    QFETCH(QStringList, after);
    QFETCH(QString, held);
    QFETCH(bool, stillChecked);

    // The recorder gives the data row's answer to the question that deleteSlot() asks.
    MessageBoxRecorder boxes(answer);
    check(QStringLiteral("Lobby"), QStringLiteral("Camera-2"));
    check(QStringLiteral("Yard"), QStringLiteral("Camera-2"));
    operations(0)->deleteSlot();
    QCOMPARE(boxes.texts, QStringList{QStringLiteral("Delete?")});
    QCOMPARE(boxes.buttons.first(), int(ZMessageBox::Yes | ZMessageBox::No));
    QCOMPARE(rows(), after);
    QCOMPARE(SubscribeFixture::held(), held);
    const Qt::CheckState expected = stillChecked ? Qt::Checked : Qt::Unchecked;
    QCOMPARE(item(QStringLiteral("Lobby"), QStringLiteral("Camera-2"))->checkState(0), expected);
    QCOMPARE(item(QStringLiteral("Yard"), QStringLiteral("Camera-2"))->checkState(0), expected);
}

// Crosses four ways of writing with two sets of rights, eight rows in all: 0x401 holds the plan
// configuration bit 0x400, and 0x1 does not.
void tst_AlarmSubscribePage::everyWriteNeedsPlanConfiguration_data()
{
    QTest::addColumn<QString>("write");
    QTest::addColumn<int>("rights");
    for (const char *write : {"switch", "delete", "modify", "dialog save"}) {
        QTest::newRow(qPrintable(QStringLiteral("%1 with 0x400").arg(QLatin1String(write))))
            << QString::fromLatin1(write) << 0x401;
        QTest::newRow(qPrintable(QStringLiteral("%1 with live view only").arg(QLatin1String(write))))
            << QString::fromLatin1(write) << 0x1;
    }
}

// A user with live view only used to store subscriptions: every write of the
// page needs plan configuration, its controls are off without it, and the
// write checks it again for a page opened before the right was taken away.
void tst_AlarmSubscribePage::everyWriteNeedsPlanConfiguration()
{
    QFETCH(QString, write);
    QFETCH(int, rights);
    const bool granted = rights & 0x400;
    const QString before = SubscribeFixture::held();
    // The channel is ticked while the user still has full rights, and the rights change
    // afterwards, so the row exists before the right is lost.
    check(QStringLiteral("Lobby"), QStringLiteral("Camera-1"));
    CCommon::instance()->UpdateUserRight(QStringLiteral("admin"), rights);
    QCOMPARE(radios(0)->isEnabled(), granted);
    QCOMPARE(operations(0)->isEnabled(), granted);
    MessageBoxRecorder boxes(ZMessageBox::Yes);
    QString after = before;
    if (write == QLatin1String("switch")) {
        // The slot is called directly because a disabled radio button takes no clicks; this
        // reaches the check behind the control. When granted, Camera-1 goes to 0, and when
        // refused, its row must still read S.
        m_page->table()->radioGroupCliakSlot(1, 0, 0);
        after = QStringLiteral("1/11/1/1=0 1/11/2/1=0 2/11/2/1=1");
        if (!granted)
            QCOMPARE(rows(), QStringList{QStringLiteral("1 Lobby Camera Camera-1 S")});
    } else if (write == QLatin1String("delete")) {
        operations(0)->deleteSlot();
        after = QStringLiteral("1/11/2/1=0 2/11/2/1=1");
    } else if (write == QLatin1String("modify")) {
        // Editing the types leaves the state at 1, so held() is the same either way. The outcome
        // is read from whether the dialog opened and from the stored type, 2 after a save or still
        // 3.
        bool opened = false;
        QTimer::singleShot(0, this, [&opened]() {
            if (auto *dialog = qobject_cast<AlarmSubscribeSet *>(QApplication::activeModalWidget())) {
                opened = true;
                dialog->parameterList()->rows().first()->typeBox()->setCurrentIndex(1);
                dialog->saveButton()->click();
            }
        });
        operations(0)->modifySlot();
        QCOMPARE(opened, granted);
        QCOMPARE(stored(Lobby, Camera, 1, 1).parameters.keys(), granted ? QList<int>{2} : QList<int>{3});
    } else {
        // Builds the dialog without the page, so only the check made on saving can refuse. The
        // scope is left as it opens, and a granted save adds the single entry 1/12/1/1=1.
        AlarmSubscribeSet dialog;
        dialog.setSubscribeData(0, SubscribeFixture::node(Lobby, Dome, 1, 1, QStringLiteral("Dome-1")));
        dialog.parameterList()->rows().first()->categoryBox()->setCurrentIndex(1);
        dialog.saveButton()->click();
        after = QStringLiteral("1/11/1/1=1 1/11/2/1=0 1/12/1/1=1 2/11/2/1=1");
    }
    // The message must appear when the right is missing and must stay away when it is there.
    QCOMPARE(boxes.texts.contains(QStringLiteral("Has no enough right!")), !granted);
    QCOMPARE(SubscribeFixture::held(), granted ? after : before);
}

// The class with Q_OBJECT is declared in this source file, so its moc output has to be included
// here, after the class.
TAVREX_TEST_MAIN(tst_AlarmSubscribePage)
#include "tst_alarmsubscribepage.moc"
