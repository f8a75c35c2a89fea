/*
 * Drives the dialogs and tables that choose where a channel's event is pushed: decoders with a
 * dwell time, or stations. The usual path is that setChannelKey() loads the link stored for a
 * channel into the dialog's list, the add button appends rows, and the save button writes the list
 * back to EventPlanManage, from where tvIds(), tvTimes() and slaveIds() read it. The push tables
 * sit one level above: a row stands for a channel key, and its buttons open the matching dialog or
 * drop the link. The managers are shared singletons, so init() and cleanup() set and reset them
 * around each test. linkIdsStayReadable() goes further and saves a plan to the database.
 */
#include "../widgets/MessageBoxRecorder.h"
#include "ChannelKey.h"
#include "OperatorGroupButton.h"
#include "PlanFixture.h"
#include "SlaveListTable.h"
#include "SlaveManage.h"
#include "SlavePushChannelTable.h"
#include "SlaveSelectWidget.h"
#include "StoreIds.h"
#include "StoreText.h"
#include "TvWallListTable.h"
#include "TvWallPushChannelTable.h"
#include "TvWallSelectWidget.h"
#include "TestMain.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPointer>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QtTest>

#include <climits>

// A slot whose name ends in _data fills a table for the test of the same name, which QtTest then
// runs once per row, with init() and cleanup() around each row.
class tst_PushTargets : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void decoderListHoldsOnlyDecodersInIdOrder();
    void dwellTimeIsReadAsDecimal_data();
    void dwellTimeIsReadAsDecimal();
    void storedDwellOutOfRangeIsNotSavedAgain();
    void sameDecoderTwiceKeepsTheFirst();
    void reopenedDialogSkipsVanishedDecodersAndSaveDropsThem();
    void slaveDialogSavesChosenStationsInOrder();
    void emptySaveStoresALinkWithoutTargets();
    void saveKeepsTheFirst32Targets();
    void addWithoutTargetsDoesNothing();
    void cancelAndCloseWriteNothing_data();
    void cancelAndCloseWriteNothing();
    void pushTableRowsAndConfigOpenTheRightDialog();
    void deleteDropsRowTreeCheckAndLink();
    void modifyModeListsStoredLinks();
    void linkIdsStayReadable_data();
    void linkIdsStayReadable();

private:
    // These three helpers are static because they read the shared EventPlanManage, not the
    // fixture. A result of {-1} from tvIds() or slaveIds() means that no link exists, while an
    // empty list means a link without targets.
    static QList<int> tvIds(int key);
    static QList<int> tvTimes(int key);
    static QList<int> slaveIds(int key);

    PlanFixture m_fixture;
    // Packs to 10021, the key that the push table test expects for channel(1, 2, 1): 1 * 10000 + 2
    // * 10 + 1.
    const int m_key = makeChannelKey(1, 2, 1);
};

void tst_PushTargets::init()
{
    m_fixture.start();
    QList<SlaveDBInfo> slaves;
    // 34 stations are two more than the 32 a saved link holds, which saveKeepsTheFirst32Targets()
    // relies on. Their ids run from 10000 to 10033, so list index i is id 10000 + i.
    for (int i = 0; i < 34; ++i) {
        SlaveDBInfo s;
        s.ID = 10000 + i;
        setStoreText(s.Name, QStringLiteral("station %1").arg(i));
        slaves.append(s);
    }
    SlaveManage::instance()->setSlaveList(slaves);
}

void tst_PushTargets::cleanup()
{
    // linkIdsStayReadable() changes this limit for the whole process. QtTest runs cleanup() after
    // a failed check too, so resetting it here keeps a failure from reaching the next test.
    setLastNewId(0);
    SlaveManage::instance()->setSlaveList({});
    m_fixture.stop();
}

// The used slots of a link, up to its first empty one.
QList<int> tst_PushTargets::tvIds(int key)
{
    // A target id of 0 marks an empty slot. The bound on kSlots comes first in the loop condition,
    // so a completely full link is not read past its end.
    EPLinkTvDBInfo link;
    if (!EventPlanManage::instance()->editTvLink(key, link))
        return {-1};
    QList<int> ids;
    for (int i = 0; i < EPLinkTvDBInfo::kSlots && link.TvId[i] != 0; ++i)
        ids << link.TvId[i];
    return ids;
}

QList<int> tst_PushTargets::tvTimes(int key)
{
    // The loop stops on TvId, not on Time, so a stored time of 0 is still reported: ids {3, 5}
    // with times {0, 40} give {0, 40}. The result of editTvLink() is not checked, so use tvIds()
    // to find out whether a link exists.
    EPLinkTvDBInfo link;
    EventPlanManage::instance()->editTvLink(key, link);
    QList<int> times;
    for (int i = 0; i < EPLinkTvDBInfo::kSlots && link.TvId[i] != 0; ++i)
        times << link.Time[i];
    return times;
}

QList<int> tst_PushTargets::slaveIds(int key)
{
    // Works as tvIds() does, on the station link: {-1} without a link, otherwise the ids in slot
    // order.
    EPLinkSlaveDBInfo link;
    if (!EventPlanManage::instance()->editSlaveLink(key, link))
        return {-1};
    QList<int> ids;
    for (int i = 0; i < EPLinkSlaveDBInfo::kSlots && link.SlaveId[i] != 0; ++i)
        ids << link.SlaveId[i];
    return ids;
}

void tst_PushTargets::decoderListHoldsOnlyDecodersInIdOrder()
{
    // The dialog is created without a parent and never deleted here. The QPointer turns null once
    // the object is destroyed, so the last check proves that close() also gets rid of the dialog
    // after pending events have run.
    auto *dialog = new TvWallSelectWidget;
    QPointer<TvWallSelectWidget> guard(dialog);
    dialog->setChannelKey(m_key);
    QComboBox *list = dialog->targetList();
    QCOMPARE(list->count(), 2);
    QCOMPARE(list->itemText(0), QStringLiteral("wall A"));
    QCOMPARE(list->itemData(0).toInt(), 3);
    QCOMPARE(list->itemText(1), QStringLiteral("wall B"));
    QCOMPARE(list->itemData(1).toInt(), 5);
    // The preset of 20 seconds lies inside the accepted range, so other tests can press the add
    // button without typing a time first.
    QCOMPARE(dialog->timeEdit()->text(), QStringLiteral("20"));
    QCOMPARE(dialog->listTable()->rowCount(), 0);
    dialog->close();
    PlanFixture::settle();
    QVERIFY(guard.isNull());
}

void tst_PushTargets::dwellTimeIsReadAsDecimal_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<int>("seconds");   // 0: refused
    QTest::newRow("number") << "45" << 45;
    // Read with automatic base detection, "010" would be octal 8, which is also in range and would
    // be accepted without a message. Expecting 10 tells the two readings apart.
    QTest::newRow("leading zero is not octal") << "010" << 10;
    QTest::newRow("shortest") << "5" << 5;
    QTest::newRow("longest") << "3600" << 3600;
    QTest::newRow("letters") << "abc" << 0;
    QTest::newRow("empty") << "" << 0;
    QTest::newRow("trailing letters") << "12s" << 0;
    QTest::newRow("negative") << "-5" << 0;
    QTest::newRow("zero") << "0" << 0;
    // 4 and 3601 lie one step outside the range, while 5 and 3600 above are its accepted ends.
    QTest::newRow("too short") << "4" << 0;
    QTest::newRow("too long") << "3601" << 0;
}

// The dwell time is read as a decimal number of seconds, 5 to 3600; anything
// else is refused with a message and adds no decoder.
void tst_PushTargets::dwellTimeIsReadAsDecimal()
{
    QFETCH(QString, typed);
    QFETCH(int, seconds);
    MessageBoxRecorder boxes;
    auto *dialog = new TvWallSelectWidget;
    dialog->setChannelKey(m_key);
    dialog->timeEdit()->setText(typed);
    dialog->addButton()->click();
    // 0 can stand for "refused" in the table because it is itself out of range and so can never be
    // an expected dwell time.
    if (seconds == 0) {
        QCOMPARE(boxes.texts, QStringList{"The elapse time must be 5 to 3600 seconds!"});
        QCOMPARE(dialog->listTable()->rowCount(), 0);
        dialog->close();
        PlanFixture::settle();
        return;
    }
    QVERIFY(boxes.texts.isEmpty());
    QCOMPARE(dialog->listTable()->item(0, 1)->text(), QString::number(seconds));
    dialog->saveButton()->click();
    // No entry was picked in the list, so the first one, decoder 3, is the one added.
    QCOMPARE(tvIds(m_key), QList<int>{3});
    QCOMPARE(tvTimes(m_key), QList<int>{seconds});
}

// A link stored before the check with a dwell time out of range cannot be
// saved again until that decoder is taken out; the stored link stays.
void tst_PushTargets::storedDwellOutOfRangeIsNotSavedAgain()
{
    // setEditTvLink() stores the time of 0 as given, which lets the test build a link that the
    // dialog itself would refuse. Ids and times are matched by position: decoder 3 has 0 seconds
    // and decoder 5 has 40.
    EventPlanManage::instance()->setEditTvLink(m_key, {3, 5}, {0, 40});
    MessageBoxRecorder boxes;
    auto *dialog = new TvWallSelectWidget;
    QPointer<TvWallSelectWidget> guard(dialog);
    dialog->setChannelKey(m_key);
    QCOMPARE(dialog->listTable()->rowCount(), 2);
    dialog->saveButton()->click();
    QCOMPARE(boxes.texts, QStringList{"The elapse time must be 5 to 3600 seconds!"});
    // A refused save must leave the dialog open with its rows, otherwise the operator could not
    // take out the bad one.
    QVERIFY(guard);
    QCOMPARE(tvTimes(m_key), (QList<int>{0, 40}));
    // Column 2 of the dialog's list holds the row's delete button. Row 0 is decoder 3 with the
    // time of 0, so only decoder 5 with 40 seconds is left to save.
    PlanFixture::click(qobject_cast<OperatorGroupButton *>(dialog->listTable()->cellWidget(0, 2)));
    // ignoreMessage() also fails the test if the message does not turn up, so it has to be
    // registered before the click that prints it. The pattern is anchored at the start only, so
    // the rest of the text may vary.
    QTest::ignoreMessage(QtDebugMsg, QRegularExpression("^TvWallSelectWidget::saveDataToManage------"));
    dialog->saveButton()->click();
    QCOMPARE(tvIds(m_key), QList<int>{5});
    QCOMPARE(tvTimes(m_key), QList<int>{40});
    PlanFixture::settle();
    QVERIFY(!guard);
}

void tst_PushTargets::sameDecoderTwiceKeepsTheFirst()
{
    MessageBoxRecorder boxes;
    auto *dialog = new TvWallSelectWidget;
    dialog->setChannelKey(m_key);
    // The first add stores decoder 3 with 30 seconds. The second tries the same decoder with 90
    // and is refused, so the first time stands. The edit still holds 90 when decoder 5 is added,
    // hence {30, 90}.
    dialog->timeEdit()->setText("30");
    dialog->addButton()->click();
    dialog->timeEdit()->setText("90");
    dialog->addButton()->click();
    QCOMPARE(boxes.texts, QStringList{"existed!"});
    QCOMPARE(boxes.buttons, QList<int>{ZMessageBox::Ok});
    dialog->targetList()->setCurrentIndex(1);
    dialog->addButton()->click();
    QCOMPARE(dialog->listTable()->rowCount(), 2);
    dialog->saveButton()->click();
    QCOMPARE(tvIds(m_key), (QList<int>{3, 5}));
    QCOMPARE(tvTimes(m_key), (QList<int>{30, 90}));

    // Saving again replaces the channel's targets; Delete in the list drops a row.
    dialog = new TvWallSelectWidget;
    // Loading the channel key fills the new dialog from the link saved just before, so both rows
    // are there before anything is added.
    dialog->setChannelKey(m_key);
    QCOMPARE(dialog->listTable()->rowCount(), 2);
    PlanFixture::click(qobject_cast<OperatorGroupButton *>(dialog->listTable()->cellWidget(0, 2)));
    dialog->saveButton()->click();
    QCOMPARE(tvIds(m_key), QList<int>{5});
    QCOMPARE(tvTimes(m_key), QList<int>{90});
}

void tst_PushTargets::reopenedDialogSkipsVanishedDecodersAndSaveDropsThem()
{
    // No device has id 99, so its row is left out together with its time of 10. The others must
    // keep their own times: 5 with 20, 1 with 30 and 3 with 40. Dropping the id alone would shift
    // every time by one place.
    EventPlanManage::instance()->setEditTvLink(m_key, {99, 5, 1, 3}, {10, 20, 30, 40});
    auto *dialog = new TvWallSelectWidget;
    dialog->setChannelKey(m_key);
    TvWallListTable *table = dialog->listTable();
    QCOMPARE(table->rowCount(), 3);
    QCOMPARE(table->item(0, 0)->text(), QStringLiteral("wall B"));
    QCOMPARE(table->item(0, 1)->text(), QStringLiteral("20"));
    // A known device that is no decoder is still the device it names.
    QCOMPARE(table->item(1, 0)->text(), QStringLiteral("gate"));
    QCOMPARE(table->item(2, 0)->text(), QStringLiteral("wall A"));
    QTest::ignoreMessage(QtDebugMsg, QRegularExpression("^TvWallSelectWidget::saveDataToManage------"));
    // Saving writes what the list shows, so opening and saving is enough to remove the vanished
    // decoder from the stored link.
    dialog->saveButton()->click();
    QCOMPARE(tvIds(m_key), (QList<int>{5, 1, 3}));
    QCOMPARE(tvTimes(m_key), (QList<int>{20, 30, 40}));
}

void tst_PushTargets::slaveDialogSavesChosenStationsInOrder()
{
    MessageBoxRecorder boxes;
    auto *dialog = new SlaveSelectWidget;
    QPointer<SlaveSelectWidget> guard(dialog);
    dialog->setChannelKey(m_key);
    QCOMPARE(dialog->targetList()->count(), 34);
    QCOMPARE(dialog->targetList()->itemText(2), QStringLiteral("station 2"));
    QCOMPARE(dialog->listTable()->rowCount(), 0);
    // Index 2 is added before index 0 so that the order of adding differs from the id order; the
    // link must come back as {10002, 10000}. The third click repeats index 0 and is refused.
    dialog->targetList()->setCurrentIndex(2);
    dialog->addButton()->click();
    dialog->targetList()->setCurrentIndex(0);
    dialog->addButton()->click();
    dialog->addButton()->click();
    QCOMPARE(boxes.texts, QStringList{"existed!"});
    dialog->saveButton()->click();
    PlanFixture::settle();
    QVERIFY(guard.isNull());
    QCOMPARE(slaveIds(m_key), (QList<int>{10002, 10000}));

    // Reopened: the stored stations that still exist, in stored order.
    QList<SlaveDBInfo> left;
    SlaveManage::instance()->getSlaveList(left);
    // Index 2 is station 10002, the first of the two just stored, so the reopened dialog must move
    // station 10000 up to row 0.
    left.removeAt(2);
    SlaveManage::instance()->setSlaveList(left);
    dialog = new SlaveSelectWidget;
    dialog->setChannelKey(m_key);
    QCOMPARE(dialog->listTable()->rowCount(), 1);
    QCOMPARE(dialog->listTable()->item(0, 0)->text(), QStringLiteral("station 0"));
    // The station id travels in the UserRole of column 0; the visible text is only the name.
    QCOMPARE(dialog->listTable()->item(0, 0)->data(Qt::UserRole).toInt(), 10000);
    dialog->saveButton()->click();
    QCOMPARE(slaveIds(m_key), QList<int>{10000});
}

void tst_PushTargets::emptySaveStoresALinkWithoutTargets()
{
    auto *slaves = new SlaveSelectWidget;
    slaves->setChannelKey(m_key);
    slaves->saveButton()->click();
    // An empty list, not {-1}: saving with nothing chosen still creates a link for the channel.
    // Code that asks whether a link exists has to keep this apart from a channel that was never
    // configured.
    QCOMPARE(slaveIds(m_key), QList<int>{});
    auto *walls = new TvWallSelectWidget;
    walls->setChannelKey(m_key);
    walls->saveButton()->click();
    QCOMPARE(tvIds(m_key), QList<int>{});
}

void tst_PushTargets::saveKeepsTheFirst32Targets()
{
    auto *dialog = new SlaveSelectWidget;
    dialog->setChannelKey(m_key);
    for (int i = 0; i < 34; ++i) {
        dialog->targetList()->setCurrentIndex(i);
        dialog->addButton()->click();
    }
    // The list itself accepts all 34 stations; the cut to 32 comes on saving. Ids 10000 to 10031
    // are kept, and the last two added, 10032 and 10033, are dropped.
    QCOMPARE(dialog->listTable()->rowCount(), 34);
    dialog->saveButton()->click();
    const QList<int> ids = slaveIds(m_key);
    QCOMPARE(ids.size(), 32);
    QCOMPARE(ids.first(), 10000);
    QCOMPARE(ids.last(), 10031);
}

void tst_PushTargets::addWithoutTargetsDoesNothing()
{
    // Must come before the dialog is created, so that its target list starts without entries.
    // Adding then has no current entry to take.
    SlaveManage::instance()->setSlaveList({});
    MessageBoxRecorder boxes;
    auto *dialog = new SlaveSelectWidget;
    dialog->setChannelKey(m_key);
    QCOMPARE(dialog->targetList()->count(), 0);
    dialog->addButton()->click();
    QCOMPARE(dialog->listTable()->rowCount(), 0);
    dialog->close();

    // Without decoders among the devices the decoder list is empty too.
    for (int id : {3, 5})
        CDevManager::instance()->DeleteDevice(id, true);
    auto *walls = new TvWallSelectWidget;
    walls->setChannelKey(m_key);
    QCOMPARE(walls->targetList()->count(), 0);
    walls->addButton()->click();
    QCOMPARE(walls->listTable()->rowCount(), 0);
    walls->close();
    // Checked once at the end for both dialogs: an add without a target is silent, not refused
    // with a message.
    QVERIFY(boxes.texts.isEmpty());
}

void tst_PushTargets::cancelAndCloseWriteNothing_data()
{
    QTest::addColumn<QString>("how");
    QTest::addColumn<int>("answer");
    QTest::addColumn<bool>("closes");
    QTest::newRow("cancel, no") << "cancel" << int(ZMessageBox::No) << false;
    QTest::newRow("cancel, yes") << "cancel" << int(ZMessageBox::Yes) << true;
    // The close button asks no question, so its answer of 0 is never used.
    QTest::newRow("close button") << "close" << 0 << true;
}

void tst_PushTargets::cancelAndCloseWriteNothing()
{
    QFETCH(QString, how);
    QFETCH(int, answer);
    QFETCH(bool, closes);
    MessageBoxRecorder boxes(answer);
    EventPlanManage::instance()->setEditTvLink(m_key, {3}, {15});
    auto *dialog = new TvWallSelectWidget;
    QPointer<TvWallSelectWidget> guard(dialog);
    dialog->setChannelKey(m_key);
    dialog->show();
    // Decoder 5 is added but not saved. The stored link, decoder 3 with 15 seconds, must be the
    // same afterwards even when the answer is No and the dialog stays open with the extra row.
    dialog->targetList()->setCurrentIndex(1);
    dialog->addButton()->click();
    if (how == QLatin1String("cancel")) {
        dialog->cancelButton()->click();
        QCOMPARE(boxes.texts, QStringList{"Cancel?"});
        QCOMPARE(boxes.buttons, QList<int>{ZMessageBox::Yes | ZMessageBox::No});
    } else {
        // The close button has no accessor, so it is found as the direct child button that is none
        // of the three known ones. The loop keeps the last match: a further button placed directly
        // on the dialog could be clicked instead.
        QPushButton *closeButton = nullptr;
        for (QPushButton *b : dialog->findChildren<QPushButton *>(QString(), Qt::FindDirectChildrenOnly)) {
            if (b != dialog->addButton() && b != dialog->saveButton() && b != dialog->cancelButton())
                closeButton = b;
        }
        QVERIFY(closeButton);
        closeButton->click();
        QVERIFY(boxes.texts.isEmpty());
    }
    PlanFixture::settle();
    QCOMPARE(guard.isNull(), closes);
    QCOMPARE(tvIds(m_key), QList<int>{3});
    QCOMPARE(tvTimes(m_key), QList<int>{15});
}

void tst_PushTargets::pushTableRowsAndConfigOpenTheRightDialog()
{
    SlavePushChannelTable slaves;
    TvWallPushChannelTable walls;
    // The signal belongs to the shared base class of both tables. It must stay silent while
    // setChannels() fills the rows, since it reports a change made by the user in the table.
    QSignalSpy asked(&slaves, &PushChannelTable::signalAddDelete);
    const QList<ChannelDBInfo> chosen = {PlanFixture::channel(1, 2, 1, "gate-2"), PlanFixture::channel(2, 1, 1, "yard-1")};
    slaves.setChannels(chosen);
    walls.setChannels(chosen);
    QCOMPARE(asked.count(), 0);
    QCOMPARE(slaves.rowCount(), 2);
    QCOMPARE(slaves.item(1, 0)->text(), QStringLiteral("yard-1"));
    QCOMPARE(slaves.item(1, 0)->data(Qt::UserRole).toInt(), 20011);
    QCOMPARE(slaves.item(1, 1)->text(), QStringLiteral("Enable Live"));
    QCOMPARE(slaves.item(1, 1)->checkState(), Qt::Checked);
    // Without ItemIsEnabled and ItemIsUserCheckable the check mark is for display only; the user
    // cannot clear it.
    QCOMPARE(slaves.item(1, 1)->flags(), Qt::ItemIsSelectable);
    QCOMPARE(slaves.channelKeys(), (QList<int>{10021, 20011}));

    // Column 2 is Config. Row 1 is used in one table and row 0 in the other, so a dialog that
    // always took the first channel's key would be noticed.
    PlanFixture::click(qobject_cast<OperatorGroupButton *>(slaves.cellWidget(1, 2)));
    SlaveSelectWidget *slaveDialog = PlanFixture::openDialog<SlaveSelectWidget>();
    QVERIFY(slaveDialog);
    QCOMPARE(slaveDialog->channelKey(), 20011);
    QVERIFY(slaveDialog->isModal());
    slaveDialog->close();
    PlanFixture::click(qobject_cast<OperatorGroupButton *>(walls.cellWidget(0, 2)));
    TvWallSelectWidget *wallDialog = PlanFixture::openDialog<TvWallSelectWidget>();
    QVERIFY(wallDialog);
    QCOMPARE(wallDialog->channelKey(), 10021);
    wallDialog->close();
    PlanFixture::settle();
}

// Delete must find its row by key, also after rows above it went.
void tst_PushTargets::deleteDropsRowTreeCheckAndLink()
{
    EventPlanManage *m = EventPlanManage::instance();
    TvWallPushChannelTable walls;
    walls.setChannels({PlanFixture::channel(1, 1, 1, "gate-1"), PlanFixture::channel(1, 2, 1, "gate-2"),
                       PlanFixture::channel(2, 1, 1, "yard-1")});
    m->setEditTvLink(10011, {3}, {5});
    m->setEditTvLink(20011, {5}, {6});
    QSignalSpy asked(&walls, &PushChannelTable::signalAddDelete);
    // Column 3 is Delete. After the first click the rows are 10021 and 20011, so row 1 is now the
    // channel that began as row 2. A button that remembered its starting row number would miss it.
    PlanFixture::click(qobject_cast<OperatorGroupButton *>(walls.cellWidget(0, 3)));
    PlanFixture::click(qobject_cast<OperatorGroupButton *>(walls.cellWidget(1, 3)));
    QCOMPARE(walls.channelKeys(), QList<int>{10021});
    QCOMPARE(asked.count(), 2);
    QCOMPARE(asked.at(1), (QList<QVariant>{20011, 0}));
    QCOMPARE(tvIds(10011), QList<int>{-1});
    QCOMPARE(tvIds(20011), QList<int>{-1});

    // The sub-station twin drops its own kind of link only.
    m->setEditSlaveLink(10021, {10001});
    // The same channel gets both kinds of link, so that deleting the station row can be seen to
    // leave the decoder link {3} alone.
    m->setEditTvLink(10021, {3}, {5});
    SlavePushChannelTable slaves;
    slaves.setChannels({PlanFixture::channel(1, 2, 1, "gate-2")});
    PlanFixture::click(qobject_cast<OperatorGroupButton *>(slaves.cellWidget(0, 3)));
    QCOMPARE(slaves.rowCount(), 0);
    QCOMPARE(slaveIds(10021), QList<int>{-1});
    QCOMPARE(tvIds(10021), QList<int>{3});

    // A dialog opened for the channel again starts empty.
    auto *dialog = new SlaveSelectWidget;
    dialog->setChannelKey(10021);
    QCOMPARE(dialog->listTable()->rowCount(), 0);
    dialog->close();
}

// A stored link whose channel has left every group keeps its row under its
// own key: its Config shows the stored targets and its Delete drops the link.
void tst_PushTargets::modifyModeListsStoredLinks()
{
    EventPlanManage *m = EventPlanManage::instance();
    // Mode 2 is the modify mode this test is about; linkIdsStayReadable() uses mode 1 for a new
    // plan.
    m->setEditMode(2);
    // Packs to 90011. No channel of the fixture has this key, so the row falls back to a text made
    // from the key instead of a name.
    const int gone = makeChannelKey(9, 1, 1);
    m->setEditTvLink(20021, {3}, {5});
    m->setEditTvLink(10011, {5}, {5});
    m->setEditTvLink(gone, {5}, {30});
    TvWallPushChannelTable walls;
    QSignalSpy asked(&walls, &PushChannelTable::signalAddDelete);
    walls.loadFromEditPlan();
    QCOMPARE(asked.count(), 0);
    QCOMPARE(walls.rowCount(), 3);
    QCOMPARE(walls.item(0, 0)->text(), QStringLiteral("yard-2"));
    QCOMPARE(walls.item(1, 0)->text(), QStringLiteral("gate-1"));
    QCOMPARE(walls.item(2, 0)->text(), QStringLiteral("Channel 90011 (not found)"));
    // Rows follow the order in which the links were stored, not the order of the keys: 20021 comes
    // before 10011.
    QCOMPARE(walls.channelKeys(), (QList<int>{20021, 10011, gone}));

    PlanFixture::click(qobject_cast<OperatorGroupButton *>(walls.cellWidget(2, 2)));
    TvWallSelectWidget *dialog = PlanFixture::openDialog<TvWallSelectWidget>();
    QVERIFY(dialog);
    QCOMPARE(dialog->channelKey(), gone);
    QCOMPARE(dialog->listTable()->rowCount(), 1);
    QCOMPARE(dialog->listTable()->item(0, 1)->text(), QStringLiteral("30"));
    dialog->close();
    PlanFixture::settle();

    PlanFixture::click(qobject_cast<OperatorGroupButton *>(walls.cellWidget(2, 3)));
    QCOMPARE(asked.count(), 1);
    QCOMPARE(asked.first(), (QList<QVariant>{gone, 0}));
    QCOMPARE(walls.channelKeys(), (QList<int>{20021, 10011}));
    QCOMPARE(tvIds(gone), QList<int>{-1});
    QCOMPARE(tvIds(1), QList<int>{-1});
}

void tst_PushTargets::linkIdsStayReadable_data()
{
    // "stored" holds ids already in the tables, "last" is passed to setLastNewId(), and "ids" are
    // those expected for the two new links of each kind. An empty "ids" means the save must fail.
    QTest::addColumn<QList<qint64>>("stored");
    QTest::addColumn<int>("last");
    QTest::addColumn<QList<int>>("ids");
    QTest::newRow("2^31-1 stored") << QList<qint64>{50001, INT_MAX} << 0 << QList<int>{50002, 50003};
    // The first link can still take 2^31-1. The second has no next id, and as 50001 is in use it
    // falls back to 50002.
    QTest::newRow("2^31-2 stored") << QList<qint64>{50001, INT_MAX - 1} << 0 << QList<int>{INT_MAX, 50002};
    // With the limit at 50002, both ids above 50000 are taken and nothing is left for a new link.
    QTest::newRow("no free id") << QList<qint64>{50001, 50002} << 50002 << QList<int>{};
}

// Sub-station and TV-wall links were numbered one past the largest stored,
// and plans compared the largest plus one with their bound: both overflowed
// after an imported 2^31-1. Now links take the next id while it stays in
// range, then the lowest free one above 50000, and with none free the plan is
// not saved and the operator is told.
void tst_PushTargets::linkIdsStayReadable()
{
    QFETCH(QList<qint64>, stored);
    QFETCH(int, last);
    QFETCH(QList<int>, ids);
    {
        // The inner block makes sure that the database handle and the query are destroyed before
        // removeDatabase(). Qt warns about a connection that is still in use and its queries stop
        // working.
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("seed"));
        db.setDatabaseName(QStringLiteral("db_eventplan.db"));
        QVERIFY(db.open());
        QSqlQuery q(db);
        for (qint64 id : stored) {
            for (const char *table : {"EPLinkSlave", "EPLinkTv"})
                QVERIFY(q.exec(QStringLiteral("insert into %1 (ID, PID, ChannelId, DeviceId) values (%2, 7, 0, 0)")
                                   .arg(QLatin1String(table)).arg(id)));
            QVERIFY(q.exec(QStringLiteral("insert into EventPlan (ID, Name) values (%1, 'plan %1')").arg(id)));
        }
        db.close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("seed"));
    // The rows were written through a separate connection, so the manager is released and taken
    // anew. Its edit data and mode therefore have to be set again on the new instance.
    EventPlanManage::release();
    EventPlanManage *m = EventPlanManage::instance();
    m->clearEditData();
    m->setEditMode(1);
    setLastNewId(last);
    const int other = makeChannelKey(2, 1, 1);
    // Two channels give two new rows in each link table, which is why "ids" lists two numbers.
    for (int key : {m_key, other}) {
        m->setEditSlaveLink(key, {10001});
        m->setEditTvLink(key, {3}, {5});
    }
    // Plans are numbered up to 100000, then at random below 50000.
    const int plan = m->ensureEditPlanId();
    QVERIFY2(plan >= 1 && plan <= 100000 && !stored.contains(plan), qPrintable(QString::number(plan)));
    MessageBoxRecorder boxes;

    QCOMPARE(m->saveNewPlan(), ids.isEmpty() ? -1 : 0);
    QCOMPARE(boxes.texts, ids.isEmpty() ? QStringList{QStringLiteral("The event plan could not be saved.\n"
                                                                     "No free id is left for a new row.")}
                                        : QStringList());
    EventPlanDBInfo saved;
    saved.ID = plan;
    // A failed save must not leave the plan itself behind, so findPlan() has to miss it as well.
    QCOMPARE(m->findPlan(saved), ids.isEmpty() ? -1 : 0);
    QSqlDatabase db = QSqlDatabase::database(QStringLiteral("EPDB"));
    for (const char *table : {"EPLinkSlave", "EPLinkTv"}) {
        QSqlQuery q(db);
        // Sorted by channel, not by id: in the second row of the table the links get 2^31-1 and
        // then 50002, and sorting by id would turn them round. After a failed save no link of this
        // plan may be found in either table.
        QVERIFY(q.exec(QStringLiteral("select ID from %1 where PID = %2 order by ChannelId").arg(QLatin1String(table))
                           .arg(plan)));
        QList<int> found;
        while (q.next())
            found << q.value(0).toInt();
        QCOMPARE(found, ids);
    }
}

// The class has Q_OBJECT in a .cpp file, so the generated .moc has to be included below, after the
// class is complete.
TAVREX_TEST_MAIN(tst_PushTargets)
#include "tst_pushtargets.moc"
