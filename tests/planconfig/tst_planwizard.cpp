/*
 * Drives the event plan wizard through its real widgets and then reads back what the store, the
 * log and the screen hold. A typical test builds the host window, steps through the three pages,
 * confirms on the last one, and compares the finish signal, the recorded message boxes, the plan
 * rows and the log rows. The widgets and the tests share one EventPlanManage instance, which
 * carries the edit mode and the plan being edited. A test that modifies a plan must therefore call
 * beginModifyPlan before it builds the host. Smaller tests check the step column and the page
 * frame without a host.
 */
#include "../widgets/MessageBoxRecorder.h"
#include "CSearchTree.h"
#include "DeviceTree.h"
#include "EnableRatingWidget.h"
#include "LinkageSetWidget.h"
#include "LogDBInfo.h"
#include "PlanEventNavigation.h"
#include "PlanEventSelectWidget.h"
#include "PlanEventWidget.h"
#include "PlanFixture.h"
#include "PlanNavigationWidget.h"
#include "PlanQueries.h"
#include "SqlLogDatabase.h"
#include "StoreText.h"
#include "TestMain.h"

#include <QCheckBox>
#include <QComboBox>
#include <QKeySequence>
#include <QLineEdit>
#include <QSignalSpy>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QStackedWidget>
#include <QPushButton>
#include <QtTest>

#include <algorithm>

class tst_PlanWizard : public QObject
{
    Q_OBJECT
private slots:
    // Qt Test runs init and cleanup around each test function and around each data row. The tests
    // count on starting without plans: two of them expect the first new plan to get id 50000.
    void init();
    void cleanup();

    void columnHighlightsOneStep();
    void setStepTextOnlyForThreeSteps_data();
    void setStepTextOnlyForThreeSteps();
    void pagesMoveTheFrame();
    void frameIsBackOnStepOneBeforeTheHostHears_data();
    void frameIsBackOnStepOneBeforeTheHostHears();

    void newPlanIsStoredWithItsLogRow();
    void namesAreCheckedAndStoredAsTyped_data();
    void namesAreCheckedAndStoredAsTyped();
    void refusedNameKeepsTheInputUntilCorrected();
    void modifyKeepsItsOwnNameAndRewritesThePlan();
    void renamingToAnotherPlansNameIsRefused();
    void cancelLeavesNothing_data();
    void cancelLeavesNothing();
    void failedStoreKeepsTheWizardOpen();
    void longNamesEqualAfterTheCutClash();
    void storedLevelOutsideTheListIsKept();
    void modifyOfADeletedPlanWritesNothing();
    void idsOfLeftRowsAreNotGivenAgain();
    void withoutTheRightNothingIsStored();

private:
    // The checks inside makeHost and fillPages return from the helper only. After a failure there
    // the test is already marked as failed, but its caller runs on to its next line.
    void makeHost();
    void fillPages(const QString &source, const QString &linked);
    void confirm();
    // Returns the plan's id, or -1 when the second save fails.
    static int storeNamedPlan(const QString &name, int key, const QString &description = QString());
    static QStringList planLogs() { return PlanQueries::planLogs(); }
    static QStringList planNames() { return PlanQueries::planNames(); }
    static DeviceTree *treeIn(CSearchTree *search) { return search->findChild<DeviceTree *>(); }

    PlanFixture m_fixture;
    std::unique_ptr<PlanEventWidget> m_host;
};

void tst_PlanWizard::init()
{
    m_fixture.start();
    // The user name given here ends up in the log rows the tests compare, such as "admin|User
    // admin add new eventplanconfig(...)!".
    QVERIFY(CCommon::instance()->SetLoginUser(QStringLiteral("admin"), 1, 0x3fff));
}

void tst_PlanWizard::cleanup()
{
    // The host goes first, so its widgets are destroyed while the fixture is still running. This
    // also happens after a failed test, because Qt Test calls cleanup then too.
    m_host.reset();
    m_fixture.stop();
    SqlLogDatabase::release();
}

void tst_PlanWizard::makeHost()
{
    m_host = std::make_unique<PlanEventWidget>();
    m_host->resize(1200, 800);
    m_host->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_host.get()));
}

// Steps through the three pages as the operator does, from the first page.
void tst_PlanWizard::fillPages(const QString &source, const QString &linked)
{
    // The wizard has to be on its first page when this is called. That holds for a new host and
    // also after a refused confirm, which brings the wizard back to page 0.
    PlanNavigationWidget *wizard = m_host->wizard();
    QCOMPARE(wizard->stack()->currentIndex(), 0);
    PlanEventSelectWidget *first = wizard->eventSelectPage();
    // An empty source leaves the first page untouched, so Next works with the type and channels
    // already there from a modified plan or an earlier pass. With neither, the page refuses Next.
    if (!source.isEmpty()) {
        first->categoryBox()->setCurrentIndex(1);
        // The type is found by its data value and not by its position. The 4 is the AlarmType that
        // newPlanIsStoredWithItsLogRow later reads from the stored plan.
        first->typeBox()->setCurrentIndex(first->typeBox()->findData(4));
        PlanFixture::check(treeIn(first->tree()), source);
    }
    first->nextButton()->click();
    // QTRY_COMPARE runs the event loop until the value matches or time runs out, so the step works
    // whether the page changes within the click or after it.
    QTRY_COMPARE(wizard->stack()->currentIndex(), 1);
    LinkageSetWidget *second = wizard->linkageSetPage();
    if (!linked.isEmpty())
        PlanFixture::check(treeIn(second->tree(0)), linked);
    second->nextButton()->click();
    QTRY_COMPARE(wizard->stack()->currentIndex(), 2);
}

void tst_PlanWizard::confirm()
{
    // Nothing is waited for here. Callers follow with a QTRY check on the finish signal or on the
    // recorded boxes.
    m_host->wizard()->enableRatingPage()->confirmButton()->click();
}

// A stored plan of type 4 with one source channel, named as given.
int tst_PlanWizard::storeNamedPlan(const QString &name, int key, const QString &description)
{
    // The plan is made in two saves: the fixture stores it, then it is opened for modifying to get
    // its name and description. This goes past the wizard and leaves no log row, so tests can
    // expect the log to hold only what the wizard wrote.
    EventPlanManage *m = EventPlanManage::instance();
    const int id = PlanFixture::storePlan(4, {key});
    m->beginModifyPlan(id);
    EventPlanDBInfo plan;
    // The whole record is copied out, changed in two fields and put back, which keeps the type and
    // the other fields as stored.
    m->copyEditPlan(plan);
    setStoreText(plan.Name, name);
    setStoreText(plan.Description, description);
    m->setEditPlan(plan);
    // A successful save also ends the modify mode: a host built afterwards adds a new plan, as
    // namesAreCheckedAndStoredAsTyped relies on.
    if (m->saveModifiedPlan() != 0)
        return -1;
    return id;
}

void tst_PlanWizard::columnHighlightsOneStep()
{
    PlanEventNavigation column;
    // 144 pixels, wider where a step's text needs it ("Schedule&Ratings" was cut).
    QVERIFY(column.width() >= 144);
    for (int i = 0; i < 3; ++i) {
        QPushButton *step = column.stepButton(i);
        // Qt draws "&&" on a button as one "&". The width is measured on the text as shown, 16
        // characters for "Schedule&Ratings" and not the 17 of the escaped form.
        const QString shown = step->text().replace(QStringLiteral("&&"), QStringLiteral("&"));
        QVERIFY2(step->fontMetrics().horizontalAdvance(shown) < column.width() - 4, qPrintable(shown));
    }
    QCOMPARE(column.stepButton(0)->text(), QStringLiteral("Alarm Sources"));
    QCOMPARE(column.stepButton(1)->text(), QStringLiteral("Alarm Link"));
    // Shown as written, not as a shortcut on R.
    QCOMPARE(column.stepButton(2)->text().replace(QLatin1String("&&"), QLatin1String("&")),
             QStringLiteral("Schedule&Ratings"));
    // A single "&" would make the next letter a shortcut. An empty mnemonic proves that the
    // ampersand is escaped.
    QVERIFY(QKeySequence::mnemonic(column.stepButton(2)->text()).isEmpty());
    QCOMPARE(column.activeStep(), 0);
    QCOMPARE(column.stepButton(1)->styleSheet(), PlanEventNavigation::inactiveStyle());
    column.setStepThree();
    QCOMPARE(column.activeStep(), 2);
    QCOMPARE(column.stepButton(0)->styleSheet(), PlanEventNavigation::inactiveStyle());
    // The captions are indicators: a click moves nothing.
    column.stepButton(0)->click();
    QCOMPARE(column.activeStep(), 2);
    column.setStepTwo();
    QCOMPARE(column.activeStep(), 1);
    column.hideSteps();
    // -1 stands for no active step.
    QCOMPARE(column.activeStep(), -1);
    for (int i = 0; i < 3; ++i)
        QVERIFY(column.stepButton(i)->isHidden());
}

void tst_PlanWizard::setStepTextOnlyForThreeSteps_data()
{
    QTest::addColumn<int>("step");
    // The index of the button that should take the new text, or -1 when none may change.
    QTest::addColumn<int>("changed");
    QTest::newRow("below") << -1 << -1;
    QTest::newRow("first") << 0 << 0;
    QTest::newRow("last") << 2 << 2;
    QTest::newRow("past the last") << 3 << -1;
}

void tst_PlanWizard::setStepTextOnlyForThreeSteps()
{
    QFETCH(int, step);
    QFETCH(int, changed);
    PlanEventNavigation column;
    // All steps are hidden first, so the test also sees that setting a text brings that step back.
    // For step 2 the buttons 0 and 1 stay hidden and 2 appears; for step 3 all stay hidden.
    column.hideSteps();
    column.setStepText(step, QStringLiteral("Mine"));
    for (int i = 0; i < 3; ++i) {
        // isHidden is used because the column itself is never shown, and isVisible would be false
        // for each button whatever setStepText did.
        QCOMPARE(column.stepButton(i)->isHidden(), i != changed);
        QCOMPARE(column.stepButton(i)->text() == QLatin1String("Mine"), i == changed);
    }
}

void tst_PlanWizard::pagesMoveTheFrame()
{
    // The recorder collects the text of each box and answers in place of the operator. It has to
    // exist before the click that brings up a box.
    MessageBoxRecorder boxes;
    makeHost();
    PlanNavigationWidget *wizard = m_host->wizard();
    QVERIFY(wizard->navigation()->width() >= 144);
    // The first page refuses Next without a type and a channel.
    wizard->eventSelectPage()->nextButton()->click();
    QTRY_COMPARE(boxes.texts.size(), 1);
    QCOMPARE(wizard->stack()->currentIndex(), 0);

    fillPages(QStringLiteral("gate-1"), QString());
    // The column must follow the stack both ways: fillPages ends on step 2, and each Previous
    // moves page and highlighted step back by one.
    QCOMPARE(wizard->navigation()->activeStep(), 2);
    wizard->enableRatingPage()->previousButton()->click();
    QCOMPARE(wizard->stack()->currentIndex(), 1);
    QCOMPARE(wizard->navigation()->activeStep(), 1);
    wizard->linkageSetPage()->previousButton()->click();
    QCOMPARE(wizard->stack()->currentIndex(), 0);
    QCOMPARE(wizard->navigation()->activeStep(), 0);
}

void tst_PlanWizard::frameIsBackOnStepOneBeforeTheHostHears_data()
{
    QTest::addColumn<bool>("finish");
    QTest::newRow("finish") << true;
    QTest::newRow("cancel") << false;
}

void tst_PlanWizard::frameIsBackOnStepOneBeforeTheHostHears()
{
    QFETCH(bool, finish);
    MessageBoxRecorder boxes(ZMessageBox::Yes);
    PlanNavigationWidget frame;
    frame.show();
    // Jumps straight to the last page without a type or a channel. The frame alone does not mind,
    // and its confirm still sends finishNavigation.
    frame.turnEnableRatingPageSlot();
    QCOMPARE(frame.navigation()->activeStep(), 2);
    int seenPage = -1, seenStep = -1, told = 0;
    // Runs inside the emit, as sender and receiver share a thread, so it sees the frame exactly as
    // a host would. Looking after the click could not tell whether the frame was reset before or
    // after the signal.
    auto look = [&] {
        seenPage = frame.stack()->currentIndex();
        seenStep = frame.navigation()->activeStep();
        ++told;
    };
    // Both signals feed one counter, so a click must lead to one of them for told to reach 1.
    connect(&frame, &PlanNavigationWidget::finishNavigation, this, look);
    connect(&frame, &PlanNavigationWidget::cancelNavigation, this, look);
    if (finish)
        frame.enableRatingPage()->confirmButton()->click();
    else
        frame.enableRatingPage()->cancelButton()->click();
    QTRY_COMPARE(told, 1);
    QCOMPARE(seenPage, 0);
    QCOMPARE(seenStep, 0);
}

void tst_PlanWizard::newPlanIsStoredWithItsLogRow()
{
    MessageBoxRecorder boxes;
    makeHost();
    // The suggested name ends in the id the plan is going to get, here 50000.
    QCOMPARE(m_host->nameEdit()->text(), QStringLiteral("Null Name-50000"));
    // A spy counts only what is emitted after it was made, so it is set up before confirm.
    QSignalSpy finished(m_host.get(), &PlanEventWidget::finishNavigation);
    m_host->descriptionEdit()->setText(QStringLiteral("front door"));
    fillPages(QStringLiteral("gate-2"), QStringLiteral("yard-1"));
    EnableRatingWidget *last = m_host->wizard()->enableRatingPage();
    last->levelBox()->setCurrentIndex(1);
    last->enableBox()->setChecked(true);
    confirm();
    QTRY_COMPARE(finished.count(), 1);
    // A successful store shows no box at all.
    QVERIFY(boxes.texts.isEmpty());

    EventPlanManage *m = EventPlanManage::instance();
    EventPlanDBInfo stored;
    stored.ID = 50000;
    QCOMPARE(m->queryPlan(stored), 0);
    QCOMPARE(storeText(stored.Name), QStringLiteral("Null Name-50000"));
    QCOMPARE(storeText(stored.Description), QStringLiteral("front door"));
    QCOMPARE(stored.AlarmType, 4);
    QCOMPARE(stored.Level, 1);
    QCOMPARE(stored.Active, 1);
    QList<EPChannelDBInfo> sources;
    m->planSourceChannels(50000, sources);
    QCOMPARE(sources.size(), 1);
    // The fixture's channel names map to fixed keys: gate-1 is 10011, gate-2 is 10021, gate-3 is
    // 10031 and yard-1 is 20011.
    QCOMPARE(sources[0].ChannelId, 10021);
    QList<EPLinkChannelDBInfo> links;
    m->planLinkChannels(50000, links);
    QCOMPARE(links.size(), 1);
    QCOMPARE(links[0].ChannelId, 20011);
    QCOMPARE(planLogs(), QStringList{"admin|User admin add new eventplanconfig(Null Name-50000)!"});
    // The editor is left empty for the next run.
    QList<EPChannelDBInfo> left;
    m->editChannels(left);
    QVERIFY(left.isEmpty());
}

void tst_PlanWizard::namesAreCheckedAndStoredAsTyped_data()
{
    QTest::addColumn<QString>("typed");
    // An empty message means that the name is accepted, and the stored column then says how it is
    // kept. Otherwise the message is the refusal expected and stored is unused.
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("stored");
    const QString long300 = QString(300, QLatin1Char('n'));
    // Two-byte characters: 254 bytes end between two of them.
    const QString wide = QString(150, QChar(0x00e9));
    QTest::newRow("empty") << QString() << "The Event Plan name is empty,\n please input again !" << QString();
    QTest::newRow("another plan's") << "Lobby" << "Event Plan name already exists!" << QString();
    // Names are compared with case, so "lobby" may stand beside "Lobby". The next row shows that
    // blanks are neither trimmed nor taken as empty.
    QTest::newRow("differs in case") << "lobby" << QString() << "lobby";
    QTest::newRow("blanks") << "   " << QString() << "   ";
    QTest::newRow("300 bytes") << long300 << QString() << long300.left(254);
    // 150 characters of two bytes make 300 bytes. The cut at 254 bytes leaves 254 / 2 = 127 whole
    // characters.
    QTest::newRow("300 bytes of two-byte characters") << wide << QString() << wide.left(127);
}

void tst_PlanWizard::namesAreCheckedAndStoredAsTyped()
{
    QFETCH(QString, typed);
    QFETCH(QString, message);
    QFETCH(QString, stored);
    // The plan that the duplicate row clashes with. It is present in each row, so an accepted name
    // makes two plans and a refused one leaves just "Lobby".
    QVERIFY(storeNamedPlan(QStringLiteral("Lobby"), 10011) > 0);

    MessageBoxRecorder boxes;
    makeHost();
    m_host->nameEdit()->setText(typed);
    QSignalSpy finished(m_host.get(), &PlanEventWidget::finishNavigation);
    fillPages(QStringLiteral("yard-2"), QString());
    confirm();
    if (message.isEmpty()) {
        QTRY_COMPARE(finished.count(), 1);
        QVERIFY(boxes.texts.isEmpty());
        QCOMPARE(planNames().size(), 2);
        QVERIFY2(planNames().contains(stored), qPrintable(planNames().join(',')));
    } else {
        QTRY_COMPARE(boxes.texts, QStringList{message});
        QCOMPARE(boxes.buttons, QList<int>{ZMessageBox::Ok});
        QCOMPARE(finished.count(), 0);
        QCOMPARE(planNames(), QStringList{"Lobby"});
        // A refusal takes the wizard back to the first page and writes neither a plan nor a log
        // row.
        QCOMPARE(m_host->wizard()->stack()->currentIndex(), 0);
        QVERIFY(planLogs().isEmpty());
    }
}

void tst_PlanWizard::refusedNameKeepsTheInputUntilCorrected()
{
    MessageBoxRecorder boxes;
    makeHost();
    QSignalSpy finished(m_host.get(), &PlanEventWidget::finishNavigation);
    // Removes the suggested name, which would otherwise be accepted.
    m_host->nameEdit()->clear();
    fillPages(QStringLiteral("gate-3"), QStringLiteral("gate-1"));
    m_host->wizard()->enableRatingPage()->levelBox()->setCurrentIndex(2);
    confirm();
    QTRY_COMPARE(boxes.texts.size(), 1);
    QCOMPARE(finished.count(), 0);

    // The pages kept what was chosen: Next and Confirm again store it.
    m_host->nameEdit()->setText(QStringLiteral("Gate"));
    // Empty arguments touch neither tree, so whatever is stored now can only come from the first
    // pass.
    fillPages(QString(), QString());
    QCOMPARE(m_host->wizard()->enableRatingPage()->levelBox()->currentIndex(), 2);
    confirm();
    QTRY_COMPARE(finished.count(), 1);
    QCOMPARE(planNames(), QStringList{"Gate"});
    QList<EPChannelDBInfo> sources;
    // Still id 50000: the refused attempt did not use up an id.
    EventPlanManage::instance()->planSourceChannels(50000, sources);
    QCOMPARE(sources.size(), 1);
    QCOMPARE(sources[0].ChannelId, 10031);
    QList<EPLinkChannelDBInfo> links;
    EventPlanManage::instance()->planLinkChannels(50000, links);
    QCOMPARE(links.size(), 1);
    QCOMPARE(links[0].ChannelId, 10011);
    // One row for two confirms, as the refused one logs nothing.
    QCOMPARE(planLogs().size(), 1);
}

void tst_PlanWizard::modifyKeepsItsOwnNameAndRewritesThePlan()
{
    EventPlanManage *m = EventPlanManage::instance();
    const int id = storeNamedPlan(QStringLiteral("Yard"), 10011, QStringLiteral("old"));
    QVERIFY(id > 0);

    // This must come before makeHost, because the new host shows the name and description of the
    // plan being edited.
    m->beginModifyPlan(id);
    MessageBoxRecorder boxes;
    makeHost();
    QCOMPARE(m_host->nameEdit()->text(), QStringLiteral("Yard"));
    QCOMPARE(m_host->descriptionEdit()->text(), QStringLiteral("old"));
    m_host->descriptionEdit()->setText(QStringLiteral("new"));
    QSignalSpy finished(m_host.get(), &PlanEventWidget::finishNavigation);
    // The stored source stays checked; one more is added.
    fillPages(QStringLiteral("yard-1"), QString());
    m_host->wizard()->enableRatingPage()->levelBox()->setCurrentIndex(3);
    confirm();
    QTRY_COMPARE(finished.count(), 1);
    QVERIFY(boxes.texts.isEmpty());

    // The plan's own name must not count as taken, or no plan could be modified without renaming
    // it.
    QCOMPARE(planNames(), QStringList{"Yard"});
    EventPlanDBInfo stored;
    stored.ID = id;
    QCOMPARE(m->queryPlan(stored), 0);
    QCOMPARE(storeText(stored.Description), QStringLiteral("new"));
    QCOMPARE(stored.Level, 3);
    QList<EPChannelDBInfo> sources;
    m->planSourceChannels(id, sources);
    QList<int> keys;
    for (const EPChannelDBInfo &c : sources)
        keys << c.ChannelId;
    // The order of the source rows is not part of the test, so the keys are sorted before
    // comparing.
    std::sort(keys.begin(), keys.end());
    QCOMPARE(keys, (QList<int>{10011, 20011}));
    QCOMPARE(planLogs(), QStringList{"admin|User admin modify the eventplan config(Yard)!"});
    // Mode 1 is adding and mode 2 is modifying. Finishing a change puts the manager back to
    // adding.
    QCOMPARE(m->editMode(), 1);
}

void tst_PlanWizard::renamingToAnotherPlansNameIsRefused()
{
    EventPlanManage *m = EventPlanManage::instance();
    QVERIFY(storeNamedPlan(QStringLiteral("Gate"), 10011) > 0);
    const int second = storeNamedPlan(QStringLiteral("Yard"), 10021);
    m->beginModifyPlan(second);
    MessageBoxRecorder boxes;
    makeHost();
    QCOMPARE(m_host->nameEdit()->text(), QStringLiteral("Yard"));
    m_host->nameEdit()->setText(QStringLiteral("Gate"));
    QSignalSpy finished(m_host.get(), &PlanEventWidget::finishNavigation);
    fillPages(QString(), QString());
    confirm();
    QTRY_COMPARE(boxes.texts, QStringList{"Event Plan name already exists!"});
    QCOMPARE(finished.count(), 0);
    // The edit goes on after the refusal: still modifying, and still the same plan, so a corrected
    // name would be saved to the right one.
    QCOMPARE(m->editMode(), 2);
    QCOMPARE(m->editPlanId(), second);
}

void tst_PlanWizard::cancelLeavesNothing_data()
{
    QTest::addColumn<int>("page");
    QTest::addColumn<int>("answer");
    QTest::addColumn<bool>("cancelled");
    QTest::newRow("sources, yes") << 0 << int(ZMessageBox::Yes) << true;
    QTest::newRow("sources, no") << 0 << int(ZMessageBox::No) << false;
    // Closing the box gives 0, which is neither Yes nor No. It counts as a cancel, so of the
    // answers tried here just No keeps the wizard open.
    QTest::newRow("linkage, box closed") << 1 << 0 << true;
    QTest::newRow("schedule, yes") << 2 << int(ZMessageBox::Yes) << true;
    QTest::newRow("schedule, no") << 2 << int(ZMessageBox::No) << false;
}

void tst_PlanWizard::cancelLeavesNothing()
{
    QFETCH(int, page);
    QFETCH(int, answer);
    QFETCH(bool, cancelled);
    makeHost();
    QSignalSpy cancels(m_host.get(), &PlanEventWidget::cancelNavigation);
    {
        MessageBoxRecorder boxes;
        fillPages(QStringLiteral("gate-1"), QStringLiteral("yard-2"));
        // fillPages ends on page 2. One Previous leads to page 1 and a second one to page 0, so
        // each row reaches its page with all input already made.
        if (page < 2)
            m_host->wizard()->enableRatingPage()->previousButton()->click();
        if (page < 1)
            m_host->wizard()->linkageSetPage()->previousButton()->click();
    }
    MessageBoxRecorder boxes(answer);
    QPushButton *cancel[3] = {m_host->wizard()->eventSelectPage()->cancelButton(),
                              m_host->wizard()->linkageSetPage()->cancelButton(),
                              m_host->wizard()->enableRatingPage()->cancelButton()};
    QTRY_COMPARE(m_host->wizard()->stack()->currentIndex(), page);
    cancel[page]->click();
    QTRY_COMPARE(boxes.texts, QStringList{"Are you sure to cancel?"});
    QCOMPARE(cancels.count(), cancelled ? 1 : 0);
    EventPlanManage *m = EventPlanManage::instance();
    QList<EPChannelDBInfo> editing;
    m->editChannels(editing);
    // After Yes the edited channels are gone. After No the checked gate-1 must still be among
    // them.
    QCOMPARE(editing.isEmpty(), cancelled);
    if (cancelled)
        QCOMPARE(m->editMode(), 1);
    else
        QCOMPARE(m_host->wizard()->stack()->currentIndex(), page);

    QVERIFY(planNames().isEmpty());
    QVERIFY(planLogs().isEmpty());
    // Reads the tables over a connection of its own, so rows left in any of the five are found
    // even if the manager would not report them.
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("peek"));
    db.setDatabaseName(QStringLiteral("db_eventplan.db"));
    QVERIFY(db.open());
    for (const char *table : {"EventPlan", "EPChannel", "EPLinkChannel", "EPLinkSlave", "EPLinkTv"}) {
        QSqlQuery q(db);
        QVERIFY(q.exec(QStringLiteral("select count(*) from %1").arg(QLatin1String(table))));
        QVERIFY(q.next());
        QCOMPARE(q.value(0).toInt(), 0);
    }
    db.close();
    // removeDatabase wants no handle or query left on the connection. The queries ended with each
    // loop pass, and assigning an empty QSqlDatabase drops the last handle.
    db = QSqlDatabase();
    QSqlDatabase::removeDatabase(QStringLiteral("peek"));
}

// The store refuses the plan: its error is shown and the wizard stays open
// with everything typed, instead of closing as if the plan had been stored.
void tst_PlanWizard::failedStoreKeepsTheWizardOpen()
{
    makeHost();
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("break"));
        db.setDatabaseName(QStringLiteral("db_eventplan.db"));
        QVERIFY(db.open());
        QSqlQuery q(db);
        QVERIFY(q.exec(QStringLiteral("drop table EPChannel")));
        db.close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("break"));

    MessageBoxRecorder boxes;
    QSignalSpy finished(m_host.get(), &PlanEventWidget::finishNavigation);
    m_host->nameEdit()->setText(QStringLiteral("Kept"));
    fillPages(QStringLiteral("gate-1"), QString());
    confirm();
    QTRY_COMPARE(boxes.texts.size(), 1);
    // Just the opening sentence is compared, since a reason can follow it, as in
    // modifyOfADeletedPlanWritesNothing.
    QVERIFY(boxes.texts[0].startsWith(QStringLiteral("The event plan could not be saved.")));
    QCOMPARE(finished.count(), 0);
    // The EventPlan table is still there, so an empty list shows that no plan row was left behind
    // without its channels.
    QVERIFY(planNames().isEmpty());
    QCOMPARE(m_host->nameEdit()->text(), QStringLiteral("Kept"));
    QList<EPChannelDBInfo> editing;
    EventPlanManage::instance()->editChannels(editing);
    QCOMPARE(editing.size(), 1);
    // A plan the store refused is not logged as added.
    QVERIFY(planLogs().isEmpty());
}

// Names are stored cut to 254 bytes: a name that matches a stored one there
// is that name.
void tst_PlanWizard::longNamesEqualAfterTheCutClash()
{
    // The stem alone fills the 254 bytes. With "-first" the name has 260 and with "-second" 261,
    // and both are cut back to the same stem.
    const QString stem(254, QLatin1Char('n'));
    QVERIFY(storeNamedPlan(stem + QStringLiteral("-first"), 10011) > 0);
    MessageBoxRecorder boxes;
    makeHost();
    m_host->nameEdit()->setText(stem + QStringLiteral("-second"));
    QSignalSpy finished(m_host.get(), &PlanEventWidget::finishNavigation);
    fillPages(QStringLiteral("yard-2"), QString());
    confirm();
    QTRY_COMPARE(boxes.texts, QStringList{"Event Plan name already exists!"});
    QCOMPARE(finished.count(), 0);
    QCOMPARE(planNames(), QStringList{stem});
}

// A level the list does not offer (written by another version) stays as
// stored when the operator does not choose one.
void tst_PlanWizard::storedLevelOutsideTheListIsKept()
{
    EventPlanManage *m = EventPlanManage::instance();
    const int id = storeNamedPlan(QStringLiteral("Levels"), 10011);
    m->beginModifyPlan(id);
    // Level 7 is set through the manager, as the level box has no such entry to choose.
    m->setEditLevel(7);
    QCOMPARE(m->saveModifiedPlan(), 0);

    // The save above ended the edit, so the plan is opened again before the host is built.
    m->beginModifyPlan(id);
    MessageBoxRecorder boxes;
    makeHost();
    QSignalSpy finished(m_host.get(), &PlanEventWidget::finishNavigation);
    // Walks the pages without touching the level box. A wizard that wrote back the box's index
    // regardless would lose the 7.
    fillPages(QString(), QString());
    confirm();
    QTRY_COMPARE(finished.count(), 1);
    EventPlanDBInfo stored;
    stored.ID = id;
    QCOMPARE(m->queryPlan(stored), 0);
    QCOMPARE(stored.Level, 7);
}

// The plan went while the wizard modified it: finishing says so and stores
// nothing, where it used to leave source rows of a plan that did not exist.
void tst_PlanWizard::modifyOfADeletedPlanWritesNothing()
{
    EventPlanManage *m = EventPlanManage::instance();
    const int id = storeNamedPlan(QStringLiteral("Gone"), 10011);
    m->beginModifyPlan(id);
    MessageBoxRecorder boxes;
    makeHost();
    // Deleted after the host was built, so the wizard still holds the plan's data and its id when
    // it confirms.
    QCOMPARE(m->deletePlan(id), 0);
    QSignalSpy finished(m_host.get(), &PlanEventWidget::finishNavigation);
    fillPages(QString(), QString());
    confirm();
    QTRY_COMPARE(boxes.texts.size(), 1);
    QCOMPARE(boxes.texts.first(),
             QStringLiteral("The event plan could not be saved.\nThe event plan no longer exists."));
    QCOMPARE(finished.count(), 0);
    QVERIFY(planNames().isEmpty());
    QList<EPChannelDBInfo> sources;
    m->planSourceChannels(id, sources);
    QVERIFY(sources.isEmpty());
    // Looks from the channel's side as well: no plan of type 4 may still claim channel 10011.
    QVERIFY(!m->isChannelInPlan(10011, 4));
    QVERIFY(planLogs().isEmpty());
}

// Rows a plan left behind (older versions did) keep its id from a new plan,
// which would otherwise answer their alarms.
void tst_PlanWizard::idsOfLeftRowsAreNotGivenAgain()
{
    const int stored = PlanFixture::storePlan(4, {10011});
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("orphan"));
        db.setDatabaseName(QStringLiteral("db_eventplan.db"));
        QVERIFY(db.open());
        QSqlQuery q(db);
        // Plants rows for two ids that no plan has, in two different tables. With a stored id of
        // 50000 these are 50001 in EPChannel and 50002 in EPLinkTv, the next ones a simple count
        // upwards would give.
        QVERIFY(q.exec(QStringLiteral("insert into EPChannel VALUES(60000, %1, 10021, 1, 2, 4, zeroblob(32), "
                                      "zeroblob(32))")
                           .arg(stored + 1)));
        QVERIFY(q.exec(QStringLiteral("insert into EPLinkTv VALUES(60001, %1, 10031, 1, zeroblob(128), "
                                      "zeroblob(128))")
                           .arg(stored + 2)));
        db.close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("orphan"));
    // Drops the manager, so the new id is worked out by a fresh instance from the database and not
    // from anything the old one remembered. The pointer is fetched only afterwards.
    EventPlanManage::release();
    EventPlanManage *m = EventPlanManage::instance();
    m->clearEditData();
    m->setEditMode(1);
    const int fresh = m->ensureEditPlanId();
    // The exact id is left open; it must only avoid the stored plan and both ids with left rows.
    QVERIFY2(fresh != stored + 1 && fresh != stored + 2 && fresh != stored, qPrintable(QString::number(fresh)));
}

// The right is checked again when the plan is stored: a user who lost it
// while the wizard was open stores nothing and keeps the input.
void tst_PlanWizard::withoutTheRightNothingIsStored()
{
    MessageBoxRecorder boxes;
    makeHost();
    m_host->nameEdit()->setText(QStringLiteral("Late"));
    QSignalSpy finished(m_host.get(), &PlanEventWidget::finishNavigation);
    fillPages(QStringLiteral("gate-1"), QString());
    // The user changes after the pages are filled and just before the confirm, so only a check
    // made at storing time can refuse.
    QVERIFY(CCommon::instance()->SetLoginUser(QStringLiteral("viewer"), 2, 0x1));
    confirm();
    QTRY_COMPARE(boxes.texts, QStringList{"Has no enough right!"});
    QCOMPARE(finished.count(), 0);
    QVERIFY(planNames().isEmpty());
    QVERIFY(planLogs().isEmpty());
    QCOMPARE(m_host->nameEdit()->text(), QStringLiteral("Late"));
}

// The Q_OBJECT class is declared in a .cpp file, so the moc output has to be included below it,
// where the class is already known.
TAVREX_TEST_MAIN(tst_PlanWizard)
#include "tst_planwizard.moc"
