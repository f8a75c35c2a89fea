/*
 * Drives the wizard's event selection page through its combo boxes, device tree and table, and
 * checks what reaches the plan manager's edit data. A category and type decide which tree is
 * shown, checking a tree item adds a table row, and Next writes the rows as the plan's channels.
 * Tests share a fixture and a page that they build themselves, because stored plans, settings and
 * extra channels have to be in place before the page is made. Message boxes are recorded and
 * answered by a helper, so their texts can be compared.
 */
#include "../widgets/MessageBoxRecorder.h"
#include "CSearchTree.h"
#include "DeviceTree.h"
#include "HaveChosenPointTable.h"
#include "PlanEventSelectWidget.h"
#include "PlanFixture.h"
#include "PointTable.h"
#include "TestMain.h"

#include <QComboBox>
#include <QLabel>
#include <QSettings>
#include <QSignalSpy>
#include <QtTest>

class tst_EventSelect : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void categoriesFollowTheSmartSwitch_data();
    void categoriesFollowTheSmartSwitch();
    void typeChoosesTheTreeAndANewTypeEmptiesTheTable();
    void moreThan12KeepsTheFirst12InTreeOrder_data();
    void moreThan12KeepsTheFirst12InTreeOrder();
    void channelOfAnotherPlanIsRefused_data();
    void channelOfAnotherPlanIsRefused();
    void nextChecksAndWritesTheEditor();
    void pleaseSelectHidesButKeepsTheRows();
    void deleteKeepsTheOtherNumbersAndUnchecks();
    void modifyModeShowsTheStoredPlan();
    void storedSmartTypeWithoutSmartStaysHidden();
    void storedSourceOutsideEveryGroupKeepsItsKey();
    void cancelAsksFirst_data();
    void cancelAsksFirst();

private:
    void makePage();
    void chooseType(int category, int code);
    void check(const QString &name);
    QStringList rows(int column = 1) const;
    bool isChecked(const QString &name) const;

    PlanFixture m_fixture;
    std::unique_ptr<PlanEventSelectWidget> m_page;
    // Belongs to the page's widget tree, so it must not be used once m_page is reset; makePage()
    // looks it up again for each new page.
    DeviceTree *m_tree = nullptr;
};

void tst_EventSelect::init()
{
    m_fixture.start();
}

// The page goes before the fixture stops, so that it never outlives the data it was built on.
void tst_EventSelect::cleanup()
{
    m_page.reset();
    m_fixture.stop();
}

// Waits until the window is exposed, since many tests go on to ask whether the prompt, tree or
// panel is visible.
void tst_EventSelect::makePage()
{
    m_page = std::make_unique<PlanEventSelectWidget>();
    m_page->resize(900, 600);
    m_page->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_page.get()));
    m_tree = m_page->tree()->findChild<DeviceTree *>();
    QVERIFY(m_tree);
}

// Takes the category by position but the type by its code, as the order of types does not follow
// their codes: code 5 sits at index 4 under General.
void tst_EventSelect::chooseType(int category, int code)
{
    m_page->categoryBox()->setCurrentIndex(category);
    const int index = m_page->typeBox()->findData(code);
    // Rejects both -1, for a code that is not offered, and 0, the "Please select" entry.
    QVERIFY(index > 0);
    m_page->typeBox()->setCurrentIndex(index);
}

void tst_EventSelect::check(const QString &name)
{
    PlanFixture::check(m_tree, name);
}

bool tst_EventSelect::isChecked(const QString &name) const
{
    return PlanFixture::isChecked(m_tree, name);
}

// Reads one column from top to bottom. Column 0 holds the row number, 1 the source name and 2 the
// event type name. Column 3 holds a button widget and has no text to read here.
QStringList tst_EventSelect::rows(int column) const
{
    QStringList out;
    PointTable *table = m_page->panel()->table();
    for (int r = 0; r < table->rowCount(); ++r)
        out << table->item(r, column)->text();
    return out;
}

void tst_EventSelect::categoriesFollowTheSmartSwitch_data()
{
    QTest::addColumn<int>("smart");
    QTest::addColumn<QStringList>("categories");
    QTest::newRow("off") << 0 << QStringList{"Please select", "General"};
    // Only the value 1 switches the smart categories on; another non-zero value counts as off.
    QTest::newRow("other value") << 2 << QStringList{"Please select", "General"};
    QTest::newRow("on") << 1
                        << QStringList{"Please select", "General",    "Human Face", "ATM detect",
                                       "Mako detect",   "QRM detect", "LVT detect", "VQD detect"};
}

void tst_EventSelect::categoriesFollowTheSmartSwitch()
{
    QFETCH(int, smart);
    QFETCH(QStringList, categories);
    // The temporary settings object is destroyed at the end of the statement, which writes the
    // value to the file before the page is made.
    QSettings("config.ini", QSettings::IniFormat).setValue("system/enablesmart", smart);
    makePage();
    QComboBox *box = m_page->categoryBox();
    QStringList shown;
    for (int i = 0; i < box->count(); ++i)
        shown << box->itemText(i);
    QCOMPARE(shown, categories);
    QCOMPARE(m_page->typeBox()->count(), 1);
    // Until a category is chosen, the type box holds a single entry with the code -1.
    QCOMPARE(m_page->typeBox()->itemData(0).toInt(), -1);

    // Types come by the category's position; "Please select" carries its code.
    box->setCurrentIndex(1);
    QComboBox *types = m_page->typeBox();
    QList<int> codes;
    for (int i = 0; i < types->count(); ++i)
        codes << types->itemData(i).toInt();
    // The list order is fixed and not numeric: 4 comes before 3, so index 3 is code 3, Motion
    // Detect.
    QCOMPARE(codes, (QList<int>{1, 2, 4, 3, 5, 20, 21, 22}));
    QCOMPARE(types->itemText(3), QStringLiteral("Motion Detect"));
    if (smart == 1) {
        // Position 7 exists only with the switch on, when the box has eight entries.
        box->setCurrentIndex(7);
        QCOMPARE(types->count(), 6);
        QCOMPARE(types->itemData(0).toInt(), 200);
        QCOMPARE(types->itemText(5), QStringLiteral("VQD LOSS"));
        box->setCurrentIndex(2);
        QCOMPARE(types->count(), 4);   // 155 has a name but is not offered
    }
}

void tst_EventSelect::typeChoosesTheTreeAndANewTypeEmptiesTheTable()
{
    MessageBoxRecorder boxes;
    makePage();
    QVERIFY(m_page->promptLabel()->isVisible());
    QVERIFY(!m_page->tree()->isVisible());
    chooseType(1, 5);
    QVERIFY(!m_page->promptLabel()->isVisible());
    QVERIFY(m_page->tree()->isVisible());
    // Type 5 takes alarm inputs, so video channels such as gate-1 are missing from the tree; type
    // 2 below swaps in the video tree.
    QCOMPARE(m_tree->showType(), DeviceTreeShow::GroupsWithAlarmInputs);
    QVERIFY(!TreeProbe::findItem(m_tree, "gate-1"));
    check("gate-alarm2");
    QCOMPARE(rows(), QStringList{"gate-alarm2"});
    QCOMPARE(rows(2), QStringList{"Out Alarm"});
    // The name cell carries the source's key in its user data, here that of an alarm input.
    QCOMPARE(m_page->panel()->table()->item(0, 1)->data(Qt::UserRole).toInt(), 10022);

    chooseType(1, 2);
    QCOMPARE(m_tree->showType(), DeviceTreeShow::GroupsWithVideo);
    check("gate-1");
    check("yard-2");
    QCOMPARE(rows(), (QStringList{"gate-1", "yard-2"}));
    // Changing the type clears the table and also the check marks, so tree and table stay in step.
    chooseType(1, 3);
    QCOMPARE(rows(), QStringList{});
    QVERIFY(!isChecked("gate-1"));
    QVERIFY(!isChecked("yard-2"));
    QVERIFY(boxes.texts.isEmpty());
}

void tst_EventSelect::moreThan12KeepsTheFirst12InTreeOrder_data()
{
    QTest::addColumn<bool>("lastComesFirst");
    QTest::newRow("13th at the end") << false;
    QTest::newRow("13th earlier in the tree") << true;
}

// Checks 13 channels one by one and expects a single message. Which one is dropped depends on its
// place in the tree and not on when it was checked.
void tst_EventSelect::moreThan12KeepsTheFirst12InTreeOrder()
{
    QFETCH(bool, lastComesFirst);
    PlanFixture::addManyChannels(14);
    MessageBoxRecorder boxes;
    makePage();
    chooseType(1, 2);
    QStringList order;
    // Two-digit names, many-01 to many-13, make the text sort below agree with the tree order.
    for (int way = 1; way <= 13; ++way)
        order << QStringLiteral("many-%1").arg(way, 2, 10, QLatin1Char('0'));
    if (lastComesFirst)
        order.move(0, 12);
    for (const QString &name : qAsConst(order))
        check(name);
    QCOMPARE(boxes.texts, QStringList{"More than 12!"});
    QStringList first12 = order;
    std::sort(first12.begin(), first12.end());
    first12.removeLast();
    QCOMPARE(rows(), first12);
    QVERIFY(!isChecked("many-13"));
    QVERIFY(isChecked("many-01"));
}

void tst_EventSelect::channelOfAnotherPlanIsRefused_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<int>("type");
    QTest::addColumn<bool>("refused");
    QTest::newRow("new plan") << 1 << 2 << true;
    QTest::newRow("new plan before any reset") << 0 << 2 << true;
    // The stored plan has type 2, so the same channel is free for type 3: a channel is taken per
    // event type.
    QTest::newRow("new plan, other type") << 1 << 3 << false;
}

// The plan stored first holds key 10011, which is gate-1.
void tst_EventSelect::channelOfAnotherPlanIsRefused()
{
    QFETCH(int, mode);
    QFETCH(int, type);
    QFETCH(bool, refused);
    QVERIFY(PlanFixture::storePlan(2, {10011}, mode) > 0);
    MessageBoxRecorder boxes;
    makePage();
    chooseType(1, type);
    // gate-2 is checked first to show that refusing gate-1 leaves earlier rows and marks alone.
    check("gate-2");
    check("gate-1");
    if (refused) {
        QCOMPARE(boxes.texts, QStringList{"Channel already exists!"});
        QCOMPARE(rows(), QStringList{"gate-2"});
        QVERIFY(!isChecked("gate-1"));
    } else {
        QVERIFY(boxes.texts.isEmpty());
        // Rows follow the tree order, although gate-2 was checked first.
        QCOMPARE(rows(), (QStringList{"gate-1", "gate-2"}));
    }
    QVERIFY(isChecked("gate-2"));
}

void tst_EventSelect::nextChecksAndWritesTheEditor()
{
    MessageBoxRecorder boxes;
    makePage();
    QSignalSpy next(m_page.get(), &PlanEventSelectWidget::nextStep);
    m_page->nextButton()->click();
    // Next tests the type before the channels, so with neither set only this message appears. The
    // retrying compare gives the box time to come up.
    QTRY_COMPARE(boxes.texts, QStringList{"Please set an event type first!"});
    chooseType(1, 4);
    m_page->nextButton()->click();
    QTRY_COMPARE(boxes.texts.size(), 2);
    QCOMPARE(boxes.texts.last(), QStringLiteral("Please select some channel!"));
    QCOMPARE(boxes.buttons, (QList<int>{ZMessageBox::Ok, ZMessageBox::Ok}));
    QCOMPARE(next.count(), 0);

    check("yard-2");
    check("gate-3");
    m_page->nextButton()->click();
    QTRY_COMPARE(next.count(), 1);
    EventPlanManage *m = EventPlanManage::instance();
    QCOMPARE(m->editAlarmType(), 4);
    QList<EPChannelDBInfo> written;
    m->editChannels(written);
    QCOMPARE(written.size(), 2);
    // Each line is key, device and number: 10031 is channel 3 of device 1. yard-2 was checked
    // first but is written second, again in tree order.
    const int expected[2][3] = {{10031, 1, 3}, {20021, 2, 2}};
    for (int i = 0; i < 2; ++i) {
        QCOMPARE(written[i].ChannelId, expected[i][0]);
        QCOMPARE(written[i].DeviceId, expected[i][1]);
        QCOMPARE(written[i].Num, expected[i][2]);
        QCOMPARE(written[i].AlarmType, 4);
        // Ties each channel to the plan being edited, whose ID must already be set at this point.
        QCOMPARE(written[i].parentSN, m->editPlanId());
    }
    QVERIFY(m->editPlanId() > 0);
}

void tst_EventSelect::pleaseSelectHidesButKeepsTheRows()
{
    makePage();
    chooseType(1, 2);
    check("gate-1");
    // Index 0 is "Please select". It hides the panel but does not count as a new type, so nothing
    // is cleared.
    m_page->typeBox()->setCurrentIndex(0);
    QVERIFY(m_page->promptLabel()->isVisible());
    QVERIFY(!m_page->panel()->isVisible());
    QCOMPARE(rows(), QStringList{"gate-1"});
    QSignalSpy next(m_page.get(), &PlanEventSelectWidget::nextStep);
    m_page->nextButton()->click();
    QTRY_COMPARE(next.count(), 1);
    // Next goes through with the hidden rows and writes the last real type, 2.
    QCOMPARE(EventPlanManage::instance()->editAlarmType(), 2);

    // Back to the same type: the rows stay and the new tree checks them again.
    m_page->typeBox()->setCurrentIndex(1);
    QCOMPARE(rows(), QStringList{"gate-1"});
    QVERIFY(isChecked("gate-1"));
}

void tst_EventSelect::deleteKeepsTheOtherNumbersAndUnchecks()
{
    makePage();
    chooseType(1, 2);
    check("gate-1");
    check("gate-2");
    check("gate-3");
    PointTable *table = m_page->panel()->table();
    // Row 1 is gate-2. Its button removes the row and the check mark, while the rows left keep
    // their numbers, so 1 is followed by 3.
    PlanFixture::click(qobject_cast<OperatorGroupButton *>(table->cellWidget(1, 3)));
    QCOMPARE(rows(0), (QStringList{"1", "3"}));
    QCOMPARE(rows(), (QStringList{"gate-1", "gate-3"}));
    QVERIFY(!isChecked("gate-2"));
    QVERIFY(isChecked("gate-3"));
}

void tst_EventSelect::modifyModeShowsTheStoredPlan()
{
    const int id = PlanFixture::storePlan(3, {20021, 10011});
    QVERIFY(id > 0);
    // A second plan holds yard-2 under type 2. It does not clash while the first plan is edited as
    // type 3, but it does after the switch to type 2 below.
    QVERIFY(PlanFixture::storePlan(2, {20021}) > 0);
    EventPlanManage::instance()->beginModifyPlan(id);
    MessageBoxRecorder boxes;
    makePage();
    QCOMPARE(m_page->categoryBox()->currentIndex(), 1);
    QCOMPARE(m_page->typeBox()->currentData().toInt(), 3);
    // Stored channels keep their stored order, with yard-2 ahead of gate-1, unlike rows that come
    // from checking the tree.
    QCOMPARE(rows(), (QStringList{"yard-2", "gate-1"}));
    QVERIFY(isChecked("yard-2"));
    QVERIFY(isChecked("gate-1"));
    check("gate-2");
    QVERIFY(boxes.texts.isEmpty());
    QCOMPARE(rows().size(), 3);

    // Another type: now the plan's channels are tested against all plans.
    chooseType(1, 2);
    check("yard-2");
    QCOMPARE(boxes.texts, QStringList{"Channel already exists!"});
    QCOMPARE(rows(), QStringList{});
}

// Type 151 is in a category that is not offered here, so the boxes stay on "Please select". The
// stored row is still loaded and named, and Next accepts it.
void tst_EventSelect::storedSmartTypeWithoutSmartStaysHidden()
{
    const int id = PlanFixture::storePlan(151, {10011});
    EventPlanManage::instance()->beginModifyPlan(id);
    makePage();
    QCOMPARE(m_page->categoryBox()->currentIndex(), 0);
    QVERIFY(m_page->promptLabel()->isVisible());
    QCOMPARE(rows(), QStringList{"gate-1"});
    QCOMPARE(rows(2), QStringList{"Face Unknown"});
    QSignalSpy next(m_page.get(), &PlanEventSelectWidget::nextStep);
    m_page->nextButton()->click();
    QTRY_COMPARE(next.count(), 1);
}

// A stored source whose channel has left every group: its row names it by
// its key, the tree checks nothing else, Next writes it as stored, and its
// Delete takes it out.
void tst_EventSelect::storedSourceOutsideEveryGroupKeepsItsKey()
{
    // A key that no group in the tree contains; the checks below expect it as device 9, number 1.
    const int gone = 90011;
    const int id = PlanFixture::storePlan(3, {10011, gone});
    EventPlanManage::instance()->beginModifyPlan(id);
    MessageBoxRecorder boxes;
    makePage();
    QCOMPARE(rows(), (QStringList{"gate-1", "Channel 90011 (not found)"}));
    QVERIFY(isChecked("gate-1"));
    for (const QString &other : {"gate-2", "gate-3", "yard-1", "yard-2"})
        QVERIFY2(!isChecked(other), qPrintable(other));

    QSignalSpy next(m_page.get(), &PlanEventSelectWidget::nextStep);
    // Next leaves the page and its rows in place, so the Delete step below can go on from the same
    // table.
    m_page->nextButton()->click();
    QTRY_COMPARE(next.count(), 1);
    QList<EPChannelDBInfo> written;
    EventPlanManage::instance()->editChannels(written);
    QCOMPARE(written.size(), 2);
    QCOMPARE(written.at(1).ChannelId, gone);
    QCOMPARE(written.at(1).DeviceId, 9);
    QCOMPARE(written.at(1).Num, 1);

    // Row 1 is the channel without a tree item. Deleting it has no mark to clear and must not
    // touch the one on gate-1.
    PlanFixture::click(qobject_cast<OperatorGroupButton *>(m_page->panel()->table()->cellWidget(1, 3)));
    QCOMPARE(rows(), QStringList{"gate-1"});
    QVERIFY(isChecked("gate-1"));
    QVERIFY(boxes.texts.isEmpty());
}

void tst_EventSelect::cancelAsksFirst_data()
{
    QTest::addColumn<int>("answer");
    QTest::addColumn<int>("cancelled");
    QTest::newRow("no") << int(ZMessageBox::No) << 0;
    QTest::newRow("yes") << int(ZMessageBox::Yes) << 1;
    // Ok is not offered by the box; it stands for closing it without choosing Yes or No, which
    // cancels too.
    QTest::newRow("closed otherwise") << int(ZMessageBox::Ok) << 1;
}

void tst_EventSelect::cancelAsksFirst()
{
    QFETCH(int, answer);
    QFETCH(int, cancelled);
    MessageBoxRecorder boxes(answer);
    makePage();
    QSignalSpy cancel(m_page.get(), &PlanEventSelectWidget::cancel);
    m_page->cancelButton()->click();
    QTRY_COMPARE(boxes.texts, QStringList{"Are you sure to cancel?"});
    QCOMPARE(boxes.buttons, QList<int>{ZMessageBox::Yes | ZMessageBox::No});
    // Handles pending events before counting, so a cancel signal that arrives late would still be
    // seen in the "no" row, where none is expected.
    QCoreApplication::processEvents();
    QCOMPARE(cancel.count(), cancelled);
}

TAVREX_TEST_MAIN(tst_EventSelect)
#include "tst_eventselect.moc"
