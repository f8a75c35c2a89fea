/*
 * Drives the plan configuration page through its tabs, buttons, slots and signals, and checks
 * which page shows, which actions are offered and what reaches the store and the cache. init()
 * gives each test a new page over a store started by the fixture, and cleanup() takes both down.
 * CCommon, EventPlanManage and TvWallManage are shared instances, so what a test leaves there
 * could reach the next one. Data is seeded through PlanFixture::storePlan() and storePlanView(),
 * and finishWizard() walks the event-plan wizard. PlanFixture::settle() has to run before a test
 * checks that a dropped wizard object is gone.
 */
#include "../widgets/MessageBoxRecorder.h"
#include "AlarmSubscribeUI.h"
#include "CheckBox.h"
#include "DEVICENOTICE.h"
#include "LogicMdlCode.h"
#include "EnableRatingWidget.h"
#include "OperatorGroupButton.h"
#include "PlanConfigCtrlBar.h"
#include "PlanConfigPages.h"
#include "PlanConfigTable.h"
#include "PlanConfigWidget.h"
#include "PlanEventNavigation.h"
#include "PlanEventSelectWidget.h"
#include "PlanEventWidget.h"
#include "PlanViewBar.h"
#include "PlanFixture.h"
#include "PlanNavigationWidget.h"
#include "PlanQueries.h"
#include "PlanViewCardWidget.h"
#include "PlanViewDatabase.h"
#include "PlanViewSetLeft.h"
#include "PlanViewSetRight.h"
#include "PlanViewSetWidget.h"
#include "RealTimeMonitor.h"
#include "PushButton.h"
#include "SqlLogDatabase.h"
#include "SqlSplitDatabase.h"
#include "TvWallManage.h"
#include "TvWallTaskPlanWidget.h"
#include "LinkageSetWidget.h"
#include "CSearchTree.h"
#include "DeviceTree.h"
#include "TestMain.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QSignalSpy>
#include <QStackedWidget>
#include <QtTest>

#include <memory>

class tst_PlanConfigWidget : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void tabsSwitchPages_data();
    void tabsSwitchPages();
    void everyRouteMarksThePagesTab_data();
    void everyRouteMarksThePagesTab();
    void deleteSelectedDeletesCheckedPlans();
    void newPlanRunsTheWizardBackToTheList();
    void modifyOpensTheWizardOnThatPlan();
    void wizardSurvivesOnlyTheTvWallTab_data();
    void wizardSurvivesOnlyTheTvWallTab();
    void windowModeShowsTheTitleAndItsButtons();
    void newPlanViewIsProposedWithTheNextId();
    void deleteSelectedNeverReachesPastTheWizard();
    void textsAreNotClipped();
    void withoutTheRightTheActionsAreOff();
    void modifiedDeviceLeavesTheEditedPlanView_data();
    void modifiedDeviceLeavesTheEditedPlanView();
    void listAfterTheWizardOffersDeleteSelected_data();
    void listAfterTheWizardOffersDeleteSelected();
    void hiddenTreesWaitForTheirTab();
    void theTvWallTaskPageWaitsForItsTab();
    void deletedPlanViewLeavesNoTaskSlotWithTheTaskTabNeverChosen();

private:
    // Finds a tab by the text on its button, so the texts in the data tables must match the bar's
    // exactly. The result is null when no button matches, and most callers click it without a
    // check.
    QPushButton *tab(const QString &text) const;
    // Into the store and the cache, as a saved view is.
    static void storePlanView(int planviewId, const QString &name, int wndNum);
    // An empty source leaves the event page's category, type and tree as they stand, which is what
    // a plan opened for modification needs.
    void finishWizard(const QString &name, const QString &source);

    PlanFixture m_fixture;
    // Held by pointer so that init() can build the page after the login and the task-page
    // registration, and cleanup() can destroy it before the stores are taken down.
    std::unique_ptr<PlanConfigWidget> m_page;
    // Counts the runs of the refresh callback that init() registers. The callback writes through
    // the captured test object, so it is unregistered in cleanup().
    int m_taskRefreshes = 0;
};

void tst_PlanConfigWidget::init()
{
    // The order matters: the fixture's store comes first, then the login whose rights decide
    // whether the bar's actions are enabled, then the task-page callbacks, and the page last,
    // because it works with all of them.
    m_fixture.start();
    QVERIFY(CCommon::instance()->SetLoginUser(QStringLiteral("admin"), 1, 0x3fff));
    // The TV-wall task page as the main window registers it.
    m_taskRefreshes = 0;
    // Two callbacks are registered: one makes the task page under the parent it is given, the
    // other runs when the page is to be refreshed. The static_cast in the second holds because the
    // first makes nothing but TvWallTaskPlanWidget.
    PlanConfigPages::setTvWallTaskPage([](QWidget *parent) { return new TvWallTaskPlanWidget(parent); },
                                       [this](QWidget *page) {
                                           ++m_taskRefreshes;
                                           static_cast<TvWallTaskPlanWidget *>(page)->refreshTvWallInfo();
                                       });
    m_page = std::make_unique<PlanConfigWidget>();
    m_page->resize(1200, 800);
    m_page->show();
    // A widget reports isVisible() only while its ancestors are shown too, so the visibility
    // checks in the tests need the window up before they start.
    QVERIFY(QTest::qWaitForWindowExposed(m_page.get()));
}

void tst_PlanConfigWidget::cleanup()
{
    // The page goes first, while the registered callbacks, the fixture and the shared instances it
    // may use still exist. settle() then lets pending work finish before the stores are released.
    m_page.reset();
    PlanConfigPages::setTvWallTaskPage(nullptr, nullptr);
    PlanFixture::settle();
    // The next test's working folder has a store of its own.
    TvWallManage::release();
    m_fixture.stop();
    SqlLogDatabase::release();
}

QPushButton *tst_PlanConfigWidget::tab(const QString &text) const
{
    // Searches the bar's children at any depth and returns the first match. The action buttons are
    // push buttons as well, so a tab must not share its text with one of them.
    for (QPushButton *b : m_page->ctrlBar()->findChildren<QPushButton *>()) {
        if (b->text() == text)
            return b;
    }
    return nullptr;
}

void tst_PlanConfigWidget::storePlanView(int planviewId, const QString &name, int wndNum)
{
    // Builds the record once and hands the same one to both places, so the store and the cache
    // agree on id, name and window count. Only the store would leave the cache without the view,
    // and only the cache would leave the next free id unchanged if it is read from the store.
    PlanViewDBInfo view;
    view.planviewId = planviewId;
    view.name = name;
    view.wndNum = wndNum;
    view.switchValue = 0;
    {
        // The block ends the connection's life before the cache is told of the view, so that
        // nothing reacting to the cache meets a store still held open here. createTables() runs on
        // each call because a test may store a view before anything else has made the tables.
        PlanViewDatabase store;
        store.openDatabase();
        store.createTables();
        store.addPlanView(view);
        store.close();
    }
    CCommon::instance()->AddPlanView(view);
}

// Names the plan and steps through the wizard with one source channel.
void tst_PlanConfigWidget::finishWizard(const QString &name, const QString &source)
{
    // The checks in this helper return from the helper only. The calling test is marked as failed
    // but runs on, so its later checks may report failures that follow from the first one.
    PlanEventWidget *host = m_page->wizardPage();
    QVERIFY(host);
    host->nameEdit()->setText(name);
    PlanNavigationWidget *wizard = host->wizard();
    PlanEventSelectWidget *first = wizard->eventSelectPage();
    if (!source.isEmpty()) {
        // The category is chosen before the type, and the type is looked up by its item data 4
        // rather than by its position, so the order of the list does not matter. The source is
        // then ticked in the device tree of the same page.
        first->categoryBox()->setCurrentIndex(1);
        first->typeBox()->setCurrentIndex(first->typeBox()->findData(4));
        PlanFixture::check(first->tree()->findChild<DeviceTree *>(), source);
    }
    first->nextButton()->click();
    // The wizard moves through stack pages 0, 1 and 2. Each step is polled with the event loop
    // running, since the next page need not be current when click() returns, and the following
    // button belongs to that next page.
    QTRY_COMPARE(wizard->stack()->currentIndex(), 1);
    wizard->linkageSetPage()->nextButton()->click();
    QTRY_COMPARE(wizard->stack()->currentIndex(), 2);
    wizard->enableRatingPage()->confirmButton()->click();
}

void tst_PlanConfigWidget::tabsSwitchPages_data()
{
    QTest::addColumn<QString>("tabText");
    QTest::addColumn<QString>("page");
    QTest::addColumn<bool>("actionsShown");
    // The page column holds class names, because the test compares them with what the current
    // widget's meta object reports.
    QTest::newRow("event plans") << "Event Plan" << "PlanConfigTable" << true;
    QTest::newRow("alarm subscription") << "AlarmSubscribe" << "AlarmSubscribeUI" << false;
    QTest::newRow("TV-wall tasks") << "TvWall Task" << "TvWallTaskPlanWidget" << false;
    QTest::newRow("plan views") << "View Plan" << "PlanViewCardWidget" << false;
}

// Each tab shows its page, takes the active style from the others, and only
// the event-plan tab offers "Delete Selected" and "New Plan".
void tst_PlanConfigWidget::tabsSwitchPages()
{
    QFETCH(QString, tabText);
    QFETCH(QString, page);
    QFETCH(bool, actionsShown);
    PlanConfigCtrlBar *bar = m_page->ctrlBar();
    // Checks the opening state before any click: the page starts on the cards, and the cards offer
    // neither of the two actions.
    QCOMPARE(m_page->stack()->currentWidget(), m_page->cardPage());
    QVERIFY(bar->deleteButton()->isHidden());
    QVERIFY(bar->newPlanButton()->isHidden());

    // Start from another tab so that every row changes the page.
    tab(tabText == "Event Plan" ? "AlarmSubscribe" : "Event Plan")->click();
    // Read after the preparing click, so that only the click under test counts. For the "TvWall
    // Task" row the counter goes from 0 to 1; for the other rows it must stay where it was.
    const int refreshes = m_taskRefreshes;
    QPushButton *clicked = tab(tabText);
    QVERIFY(clicked);
    clicked->click();
    // Both sides are C strings, which QCOMPARE compares by content and not by address.
    QCOMPARE(m_page->stack()->currentWidget()->metaObject()->className(), qPrintable(page));
    QCOMPARE(bar->deleteButton()->isVisible(), actionsShown);
    QCOMPARE(bar->newPlanButton()->isVisible(), actionsShown);
    for (const char *t : {"View Plan", "Event Plan", "TvWall Task", "AlarmSubscribe"}) {
        // Comparing a C string with a QString compares the text, so exactly one of the four tabs
        // is expected in the active style and the other three in the inactive one.
        const QString want = t == tabText ? PlanConfigCtrlBar::activeStyle() : PlanConfigCtrlBar::inactiveStyle();
        QCOMPARE(tab(QString::fromLatin1(t))->styleSheet(), want);
    }
    QCOMPARE(m_taskRefreshes, refreshes + (tabText == "TvWall Task" ? 1 : 0));
}

// A page reached without its tab (the banner's subscription link, the
// plan-view editor and its end, the wizard's end) marks its tab all the same,
// and only the event-plan list offers "Delete Selected" and "New Plan": the
// subscription table showed under a marked "View Plan".
void tst_PlanConfigWidget::everyRouteMarksThePagesTab_data()
{
    QTest::addColumn<QString>("from");
    QTest::addColumn<QString>("route");
    QTest::addColumn<QString>("tabText");
    QTest::addColumn<bool>("actionsShown");
    QTest::newRow("subscription link from the plan views") << "View Plan" << "subscriptions" << "AlarmSubscribe" << false;
    QTest::newRow("subscription link from the event plans") << "Event Plan" << "subscriptions" << "AlarmSubscribe" << false;
    QTest::newRow("new plan view from the subscriptions") << "AlarmSubscribe" << "new plan view" << "View Plan" << false;
    QTest::newRow("plan view saved") << "AlarmSubscribe" << "plan view saved" << "View Plan" << false;
    QTest::newRow("event plans from the TV-wall tasks") << "TvWall Task" << "event plans" << "Event Plan" << true;
    QTest::newRow("TV-wall tasks from the event plans") << "Event Plan" << "TV-wall tasks" << "TvWall Task" << false;
    // The wizard belongs to the event-plan tab but is not the list, so the tab is marked while
    // both actions are hidden. Cancelling, in the next row, brings the list and its actions back.
    QTest::newRow("new event plan") << "Event Plan" << "new event plan" << "Event Plan" << false;
    QTest::newRow("event plan wizard cancelled") << "Event Plan" << "wizard cancelled" << "Event Plan" << true;
}

void tst_PlanConfigWidget::everyRouteMarksThePagesTab()
{
    QFETCH(QString, from);
    QFETCH(QString, route);
    QFETCH(QString, tabText);
    QFETCH(bool, actionsShown);
    // Catches the message boxes a route may raise, so that none waits for an operator and blocks
    // the run.
    MessageBoxRecorder boxes;
    tab(from)->click();
    if (route == QLatin1String("subscriptions")) {
        m_page->showAlarmSub();
    } else if (route == QLatin1String("new plan view")) {
        m_page->addNewPlanViewSlot();
    } else if (route == QLatin1String("plan view saved")) {
        // The editor is opened first so that the success slot ends an editing session, as it does
        // after a save, and does not arrive on some other page.
        m_page->addNewPlanViewSlot();
        m_page->addNewViewSuccessSlot(1);
    } else if (route == QLatin1String("event plans")) {
        m_page->showPlanEvent();
    } else if (route == QLatin1String("TV-wall tasks")) {
        m_page->showTvwallTask();
    } else if (route == QLatin1String("new event plan")) {
        m_page->ctrlBar()->newPlanButton()->click();
    } else if (route == QLatin1String("wizard cancelled")) {
        m_page->ctrlBar()->newPlanButton()->click();
        m_page->cancelNavigationSlot();
    }
    for (const char *t : {"View Plan", "Event Plan", "TvWall Task", "AlarmSubscribe"}) {
        const QString want = t == tabText ? PlanConfigCtrlBar::activeStyle() : PlanConfigCtrlBar::inactiveStyle();
        // The tab's text is passed as the message, because a failure inside the loop would
        // otherwise not tell which of the four tabs has the wrong style.
        QVERIFY2(tab(QString::fromLatin1(t))->styleSheet() == want, t);
    }
    PlanConfigCtrlBar *bar = m_page->ctrlBar();
    QCOMPARE(bar->deleteButton()->isVisible(), actionsShown);
    QCOMPARE(bar->newPlanButton()->isVisible(), actionsShown);
}

void tst_PlanConfigWidget::deleteSelectedDeletesCheckedPlans()
{
    // Three plans with the first and the last checked: the one left must be the middle one, which
    // shows that the rows are matched to their own plans and not just counted from the top. This
    // relies on the table and planNames() using the same order.
    PlanFixture::storePlan(4, {10011});
    PlanFixture::storePlan(4, {10021});
    PlanFixture::storePlan(4, {10031});
    const QStringList before = PlanQueries::planNames();
    QCOMPARE(before.size(), 3);
    tab("Event Plan")->click();
    PlanConfigTable *table = m_page->planTable();
    QCOMPARE(table->rowCount(), 3);
    // The cell holds a wrapper widget, so the real check box is looked up inside it before it is
    // clicked.
    table->checkBoxes().at(0)->findChild<QCheckBox *>()->click();
    table->checkBoxes().at(2)->findChild<QCheckBox *>()->click();

    {
        // After "No" the plans stay and so do the ticks, since the second click on the button
        // deletes the same two plans without ticking them again. The block ends this recorder
        // before the one answering "Yes" is set up.
        MessageBoxRecorder no(ZMessageBox::No);
        m_page->ctrlBar()->deleteButton()->click();
        QCOMPARE(no.texts.size(), 1);
        QCOMPARE(PlanQueries::planNames(), before);
    }
    MessageBoxRecorder yes(ZMessageBox::Yes);
    m_page->ctrlBar()->deleteButton()->click();
    // One question covers the whole selection, while the log gets one line for each deleted plan:
    // two plans checked, one box, two lines.
    QCOMPARE(yes.texts.size(), 1);
    QCOMPARE(PlanQueries::planNames(), QStringList{before.at(1)});
    QCOMPARE(table->rowCount(), 1);
    QCOMPARE(PlanQueries::planLogs().size(), 2);
}

// "New Plan" opens the wizard in place of the list; finishing stores the plan,
// drops the wizard and shows the list with the plan on the event-plan tab.
void tst_PlanConfigWidget::newPlanRunsTheWizardBackToTheList()
{
    MessageBoxRecorder boxes;
    PlanConfigCtrlBar *bar = m_page->ctrlBar();
    tab("Event Plan")->click();
    bar->newPlanButton()->click();
    // A QPointer turns null when its object is destroyed, which lets the test tell a wizard that
    // was deleted from one that the page merely no longer refers to.
    QPointer<PlanEventWidget> wizard = m_page->wizardPage();
    QVERIFY(wizard);
    QCOMPARE(m_page->stack()->currentWidget(), wizard.data());
    QCOMPARE(wizard->title(), QStringLiteral("New Event Plan"));
    QVERIFY(CCommon::instance()->IsPlanEventEditing());
    QVERIFY(bar->newPlanButton()->isHidden());

    finishWizard(QStringLiteral("Front door"), QStringLiteral("gate-2"));
    QTRY_COMPARE(m_page->stack()->currentWidget(), m_page->planTable());
    QVERIFY(boxes.texts.isEmpty());
    // The page must have let go of the wizard by the time the list shows. The object itself may
    // still be waiting for its deferred deletion, so the check that it is destroyed comes only
    // after settle().
    QVERIFY(!m_page->wizardPage());
    QVERIFY(!CCommon::instance()->IsPlanEventEditing());
    QCOMPARE(bar->planEventButton()->styleSheet(), PlanConfigCtrlBar::activeStyle());
    QVERIFY(bar->newPlanButton()->isVisible());
    PlanFixture::settle();
    QVERIFY(!wizard);
    QCOMPARE(PlanQueries::planNames(), QStringList{"Front door"});
    QTRY_COMPARE(m_page->planTable()->rowCount(), 1);
    QCOMPARE(m_page->planTable()->item(0, PlanConfigTable::NameColumn)->text(), QStringLiteral("Front door"));
}

void tst_PlanConfigWidget::modifyOpensTheWizardOnThatPlan()
{
    MessageBoxRecorder boxes;
    // The id is kept to show at the end that the modification changed the stored plan in place:
    // the name becomes "Renamed", the row still carries the same id, and no second plan appears.
    const int id = PlanFixture::storePlan(4, {10011});
    const QString oldName = PlanQueries::planNames().value(0);
    tab("Event Plan")->click();
    PlanConfigTable *table = m_page->planTable();
    QCOMPARE(table->rowCount(), 1);
    table->operateButtons().at(0)->modifySlot();
    PlanEventWidget *wizard = m_page->wizardPage();
    QVERIFY(wizard);
    QCOMPARE(m_page->stack()->currentWidget(), wizard);
    // The shared manager holds mode 2 while a stored plan is being modified. The value 1 is what
    // it goes back to once a wizard is dropped, as wizardSurvivesOnlyTheTvWallTab() checks.
    QCOMPARE(EventPlanManage::instance()->editMode(), 2);
    QCOMPARE(wizard->nameEdit()->text(), oldName);
    QCOMPARE(wizard->title(), QStringLiteral("Modify Event Plan"));
    QVERIFY(m_page->ctrlBar()->deleteButton()->isHidden());

    // No source is passed, because the plan already has the channel it was stored with, and only
    // its name is to change.
    finishWizard(QStringLiteral("Renamed"), QString());
    QTRY_COMPARE(m_page->stack()->currentWidget(), m_page->planTable());
    QVERIFY(boxes.texts.isEmpty());
    QCOMPARE(PlanQueries::planNames(), QStringList{"Renamed"});
    QTRY_COMPARE(table->item(0, PlanConfigTable::NameColumn)->text(), QStringLiteral("Renamed"));
    QCOMPARE(table->item(0, PlanConfigTable::NameColumn)->data(Qt::UserRole).toInt(), id);
}

void tst_PlanConfigWidget::wizardSurvivesOnlyTheTvWallTab_data()
{
    QTest::addColumn<QString>("away");
    QTest::addColumn<bool>("kept");
    QTest::newRow("TV-wall tasks keep it") << "TvWall Task" << true;
    QTest::newRow("plan views drop it") << "View Plan" << false;
    QTest::newRow("alarm subscription drops it") << "AlarmSubscribe" << false;
}

// Leaving the wizard for another tab and coming back: the input is still
// there only after the TV-wall tab, and "New Plan" never makes a second wizard.
void tst_PlanConfigWidget::wizardSurvivesOnlyTheTvWallTab()
{
    QFETCH(QString, away);
    QFETCH(bool, kept);
    tab("Event Plan")->click();
    m_page->ctrlBar()->newPlanButton()->click();
    QPointer<PlanEventWidget> first = m_page->wizardPage();
    QVERIFY(first);
    // The typed text marks this wizard: finding it later proves that the same input is there, and
    // missing it proves that a new wizard was made.
    first->nameEdit()->setText(QStringLiteral("half typed"));

    tab(away)->click();
    tab("Event Plan")->click();
    // A dropped wizard may be deleted later from the event loop. Without settling here the pointer
    // could still be set in the rows that expect it to be null.
    PlanFixture::settle();
    if (kept) {
        QCOMPARE(m_page->stack()->currentWidget(), first.data());
        QVERIFY(m_page->ctrlBar()->newPlanButton()->isVisible());
        // "New Plan" is visible over a kept wizard, so it can be clicked again. It has to lead
        // back to the wizard that is there, with the half-typed name untouched.
        m_page->ctrlBar()->newPlanButton()->click();
        QCOMPARE(m_page->wizardPage(), first.data());
        QCOMPARE(first->nameEdit()->text(), QStringLiteral("half typed"));
    } else {
        QVERIFY(!first);
        QCOMPARE(m_page->stack()->currentWidget(), m_page->planTable());
        // Dropping the wizard must also reset the shared editing state. Otherwise the next wizard
        // would start out as if the abandoned one were still open.
        QVERIFY(!CCommon::instance()->IsPlanEventEditing());
        QCOMPARE(EventPlanManage::instance()->editMode(), 1);
        m_page->ctrlBar()->newPlanButton()->click();
        QVERIFY(m_page->wizardPage());
        QVERIFY(m_page->wizardPage()->nameEdit()->text() != QStringLiteral("half typed"));
    }
    // One wizard beside the four pages made with the window and the TV-wall
    // task page, which is there once its tab was chosen.
    QCOMPARE(m_page->stack()->count(), m_page->tvwallTaskPageMade() ? 6 : 5);
    // Only direct children of the stack are searched, so a widget nested deeper does not count. A
    // leftover second wizard would show up here even if wizardPage() pointed at the right one.
    QCOMPARE(m_page->stack()->findChildren<PlanEventWidget *>(QString(), Qt::FindDirectChildrenOnly).size(), 1);
}

void tst_PlanConfigWidget::windowModeShowsTheTitleAndItsButtons()
{
    QVERIFY(!m_page->closeButton()->isVisible());
    m_page->setWindowMode();
    QVERIFY(m_page->isDragout());
    QVERIFY(m_page->closeButton()->isVisible());
    // QRect::right() is x + width - 1, so a button flush with the right edge of a 1200 pixel page
    // ends at 1199. From there the buttons run leftwards: close, maximize, return, with no
    // overlap.
    QCOMPARE(m_page->closeButton()->geometry().right(), m_page->width() - 1);
    QCOMPARE(m_page->closeButton()->y(), 0);
    QVERIFY(m_page->maxButton()->geometry().right() < m_page->closeButton()->x());
    QVERIFY(m_page->returnButton()->geometry().right() < m_page->maxButton()->x());
    // The stack's origin is mapped into page coordinates, because its own y() counts only from its
    // direct parent. It has to start at 45 or below, which leaves room for the title above it.
    QCOMPARE(m_page->stack()->mapTo(m_page.get(), QPoint(0, 0)).y() >= 45, true);

    QSignalSpy back(m_page.get(), &PlanConfigWidget::returnToWidget);
    QSignalSpy closed(m_page.get(), &PlanConfigWidget::closeWindow);
    QTest::mouseClick(m_page->returnButton(), Qt::LeftButton);
    QCOMPARE(back.count(), 1);
    QTest::mouseClick(m_page->closeButton(), Qt::LeftButton);
    QCOMPARE(closed.count(), 1);

    // Going back to the embedded mode has to undo what the window mode showed, so the same button
    // checks are made the other way round.
    m_page->setEmbeddedMode();
    QVERIFY(!m_page->isDragout());
    QVERIFY(!m_page->closeButton()->isVisible());
    QVERIFY(!m_page->returnButton()->isVisible());
}

// An empty store proposes View Plan_00001 in the editor; after the largest
// stored id 6 the next is 00007. Modify opens the stored view by its id, and
// the editor's title says which of the two it is doing.
void tst_PlanConfigWidget::newPlanViewIsProposedWithTheNextId()
{
    // The card page's signal is emitted directly in place of a click on a card, so this test
    // covers the connection to the editor and not the card's mouse handling.
    emit m_page->cardPage()->addNewPlanView();
    PlanViewSetWidget *editor = m_page->planViewEditor();
    QCOMPARE(m_page->stack()->currentWidget(), static_cast<QWidget *>(editor));
    QCOMPARE(editor->left()->planViewName(), QStringLiteral("View Plan_00001"));
    QCOMPARE(editor->left()->bar()->title(), QStringLiteral("New View Plan"));
    // Its splits wait on a page of their own until it is stored.
    QCOMPARE(editor->left()->grid()->monitorId(), SqlSplitDatabase::draftPage());
    // With nothing stored the next id is 1, the same number that the proposed name shows padded to
    // five digits.
    QCOMPARE(CCommon::instance()->GetEditPlanViewId(), 1);
    QTest::mouseClick(editor->right()->cancelButton(), Qt::LeftButton);

    // Id 6 is stored with nothing below it. The proposal must therefore come from the largest id
    // plus one, 7, and not from the number of views, which would give 2, or from the first gap.
    storePlanView(6, QStringLiteral("Six"), 9);
    emit m_page->cardPage()->addNewPlanView();
    QCOMPARE(editor->left()->planViewName(), QStringLiteral("View Plan_00007"));
    QTest::mouseClick(editor->right()->cancelButton(), Qt::LeftButton);
    emit m_page->cardPage()->modifyPlanViewSignal(6);
    QCOMPARE(m_page->stack()->currentWidget(), static_cast<QWidget *>(editor));
    QCOMPARE(editor->left()->planViewName(), QStringLiteral("Six"));
    QCOMPARE(editor->left()->splitNumber(), 9);
    // The editor is one object used for both purposes, so its mode, name and title have to be set
    // anew each time it opens. The last step goes from modify back to new to catch a title left
    // over from before.
    QVERIFY(editor->right()->isModifyMode());
    QCOMPARE(editor->left()->bar()->title(), QStringLiteral("Modify View Plan"));
    QTest::mouseClick(editor->right()->cancelButton(), Qt::LeftButton);
    emit m_page->cardPage()->addNewPlanView();
    QCOMPARE(editor->left()->bar()->title(), QStringLiteral("New View Plan"));
    QTest::mouseClick(editor->right()->cancelButton(), Qt::LeftButton);
}

// "Delete Selected" acts on the list the operator sees: over the wizard of a
// modified plan it is not offered and does nothing.
void tst_PlanConfigWidget::deleteSelectedNeverReachesPastTheWizard()
{
    PlanFixture::storePlan(4, {10011});
    PlanFixture::storePlan(4, {10021});
    const QStringList before = PlanQueries::planNames();
    MessageBoxRecorder yes(ZMessageBox::Yes);
    tab("Event Plan")->click();
    PlanConfigTable *table = m_page->planTable();
    table->checkBoxes().at(0)->findChild<QCheckBox *>()->click();
    table->operateButtons().at(0)->modifySlot();
    QVERIFY(m_page->wizardPage());
    // The TV-wall tab is the one that keeps the wizard, so coming back lands on the wizard while
    // the list behind it still has a checked row.
    tab("TvWall Task")->click();
    tab("Event Plan")->click();
    QCOMPARE(m_page->stack()->currentWidget(), static_cast<QWidget *>(m_page->wizardPage()));
    QVERIFY(!m_page->ctrlBar()->deleteButton()->isVisible());
    // Emitted by hand because the hidden button cannot be clicked. With "Yes" as the prepared
    // answer, a handler that looked only at the checked rows would delete the plan; the list must
    // stay the same and no question may be asked.
    emit m_page->ctrlBar()->delAllPlan();
    QCOMPARE(PlanQueries::planNames(), before);
    QVERIFY(yes.texts.isEmpty());
}

// The bar's buttons and the first wizard page's label and list show their
// whole texts.
void tst_PlanConfigWidget::textsAreNotClipped()
{
    // The room is what the widget needs beside its text, in pixels. With a room of 8, a text 70
    // pixels wide needs a button at least 78 wide.
    auto fits = [](QWidget *w, const QString &text, int room) {
        return w->width() >= w->fontMetrics().horizontalAdvance(text) + room;
    };
    PlanConfigCtrlBar *bar = m_page->ctrlBar();
    for (QPushButton *b : {bar->deleteButton(), bar->newPlanButton(), bar->planViewButton(), bar->planEventButton(),
                           bar->tvwallTaskButton(), bar->alarmSubButton()})
        QVERIFY2(fits(b, b->text(), 8), qPrintable(b->text()));
    tab("Event Plan")->click();
    m_page->ctrlBar()->newPlanButton()->click();
    PlanEventSelectWidget *first = m_page->wizardPage()->wizard()->eventSelectPage();
    QLabel *label = nullptr;
    for (QLabel *l : first->findChildren<QLabel *>()) {
        if (l->text() == QLatin1String("Event Type:"))
            label = l;
    }
    QVERIFY(label);
    QVERIFY(fits(label, label->text(), 0));
    for (QComboBox *list : {first->categoryBox(), first->typeBox()}) {
        // All entries are measured, not just the current one, since a list wide enough for the
        // selected text could still cut off a longer one.
        for (int i = 0; i < list->count(); ++i)
            QVERIFY2(fits(list, list->itemText(i), 30), qPrintable(list->itemText(i)));
    }
}

void tst_PlanConfigWidget::modifiedDeviceLeavesTheEditedPlanView_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<int>("result");
    QTest::addColumn<QList<int>>("devicesLeft");
    QTest::newRow("device modified") << int(LM_DEVICE_MODIFY) << 1 << QList<int>{2};
    QTest::newRow("modification failed") << int(LM_DEVICE_MODIFY) << 0 << QList<int>{1, 2};
    // The kind is the modify notice plus one, with a successful result, so this row fails if the
    // handler looks at the result alone. The row above does the same for the kind.
    QTest::newRow("another notice") << int(LM_DEVICE_MODIFY) + 1 << 1 << QList<int>{1, 2};
}

// Only a successful modification of a device takes its bindings out of the
// plan view being edited.
void tst_PlanConfigWidget::modifiedDeviceLeavesTheEditedPlanView()
{
    QFETCH(int, kind);
    QFETCH(int, result);
    QFETCH(QList<int>, devicesLeft);
    CCommon *common = CCommon::instance();
    QMap<int, QList<ChannelBindDBInfo>> binds;
    // One binding per device, filed under a key equal to the device id. QMap walks its keys in
    // ascending order, so the ids collected at the end come out as 1, 2 and can be compared as a
    // list.
    for (int dev : {1, 2}) {
        ChannelBindDBInfo b;
        b.deviceId = dev;
        b.waynum = 1;
        binds[dev].append(b);
    }
    common->SetEditChannelBinds(binds);

    auto *notice = new DEVICENOTICE;
    // The notice is reference counted and lives on the heap. The test takes its own reference
    // before passing it on and gives it back afterwards, so the notice stays valid during the slot
    // whatever the slot does with its own count.
    notice->AddRef();
    notice->nKind = kind;
    notice->nResult = result;
    // The notice names the device as text while the bindings hold a number, so "1" has to match
    // deviceId 1 and leave device 2 alone.
    notice->strDevId = QStringLiteral("1");
    m_page->ReceiveNoticeSlot(notice);
    notice->Release();

    QMap<int, QList<ChannelBindDBInfo>> left;
    common->GetEditChannelBinds(left);
    QList<int> devices;
    // A window whose bindings were all removed adds nothing to the list, so it does not matter
    // whether its empty entry stays in the map.
    for (const QList<ChannelBindDBInfo> &window : qAsConst(left)) {
        for (const ChannelBindDBInfo &b : window)
            devices << b.deviceId;
    }
    QCOMPARE(devices, devicesLeft);
}

void tst_PlanConfigWidget::withoutTheRightTheActionsAreOff()
{
    tab("Event Plan")->click();
    QVERIFY(m_page->ctrlBar()->newPlanButton()->isEnabled());
    QVERIFY(m_page->ctrlBar()->deleteButton()->isEnabled());
    QVERIFY(CCommon::instance()->SetLoginUser(QStringLiteral("viewer"), 2, 0x1));
    // The user changes while the page is open, so the test leaves the tab and comes back to give
    // the bar a chance to apply the new rights. The buttons then stay visible but are disabled.
    tab("View Plan")->click();
    tab("Event Plan")->click();
    QVERIFY(m_page->ctrlBar()->newPlanButton()->isVisible());
    QVERIFY(!m_page->ctrlBar()->newPlanButton()->isEnabled());
    QVERIFY(!m_page->ctrlBar()->deleteButton()->isEnabled());
}

void tst_PlanConfigWidget::listAfterTheWizardOffersDeleteSelected_data()
{
    QTest::addColumn<bool>("finish");
    QTest::newRow("finished") << true;
    QTest::newRow("cancelled") << false;
}

// Back on the list from the wizard, "Delete Selected" is there at once, without
// going through another tab first, and deletes the checked plan.
void tst_PlanConfigWidget::listAfterTheWizardOffersDeleteSelected()
{
    QFETCH(bool, finish);
    MessageBoxRecorder yes(ZMessageBox::Yes);
    PlanConfigCtrlBar *bar = m_page->ctrlBar();
    tab("Event Plan")->click();
    QVERIFY(bar->deleteButton()->isVisible());
    QTest::mouseClick(bar->newPlanButton(), Qt::LeftButton);
    QVERIFY(m_page->wizardPage());
    QVERIFY(!bar->deleteButton()->isVisible());
    if (finish)
        finishWizard(QStringLiteral("Front door"), QStringLiteral("gate-2"));
    else
        QTest::mouseClick(m_page->wizardPage()->wizard()->eventSelectPage()->cancelButton(), Qt::LeftButton);
    QTRY_COMPARE(m_page->stack()->currentWidget(), m_page->planTable());
    QVERIFY(bar->newPlanButton()->isVisible());
    QVERIFY(bar->deleteButton()->isVisible());
    // The cancelled row ends here: no plan was stored, so there is nothing to check and delete.
    if (!finish)
        return;
    PlanFixture::settle();
    PlanConfigTable *table = m_page->planTable();
    QTRY_COMPARE(table->rowCount(), 1);
    table->checkBoxes().at(0)->findChild<QCheckBox *>()->click();
    QTest::mouseClick(bar->deleteButton(), Qt::LeftButton);
    QVERIFY(PlanQueries::planNames().isEmpty());
}


// The page opens on the cards: the device trees of the plan-view editor and of
// the alarm subscription, hidden, build no rows until their tab is shown.
void tst_PlanConfigWidget::hiddenTreesWaitForTheirTab()
{
    auto treeOf = [](QWidget *page) { return page->findChild<DeviceTree *>(); };
    DeviceTree *editorTree = treeOf(m_page->planViewEditor());
    DeviceTree *subscriptionTree = treeOf(m_page->findChild<AlarmSubscribeUI *>());
    // Both trees have to exist before anything is said about them, since the checks that follow
    // call into them.
    QVERIFY(editorTree && subscriptionTree);
    QVERIFY(!editorTree->isBuilt());
    QVERIFY(!subscriptionTree->isBuilt());
    QCOMPARE(editorTree->model()->rowCount(), 0);

    tab("AlarmSubscribe")->click();
    // Showing one tab must build that tab's tree only, so the editor's tree is checked again here
    // and stays unbuilt until the editor itself opens.
    QVERIFY(subscriptionTree->isBuilt());
    QVERIFY(subscriptionTree->model()->rowCount() > 0);
    QVERIFY(!editorTree->isBuilt());

    emit m_page->cardPage()->addNewPlanView();
    QVERIFY(editorTree->isBuilt());
    QVERIFY(editorTree->model()->rowCount() > 0);
    QTest::mouseClick(m_page->planViewEditor()->right()->cancelButton(), Qt::LeftButton);
}

// The TV-wall task page is made when its tab is first chosen, and only once.
void tst_PlanConfigWidget::theTvWallTaskPageWaitsForItsTab()
{
    // Two other tabs are visited first, to show that it takes the task tab itself, and not just
    // any change of tab, to make the page.
    QVERIFY(!m_page->tvwallTaskPageMade());
    QVERIFY(m_page->findChildren<TvWallTaskPlanWidget *>().isEmpty());
    tab("Event Plan")->click();
    tab("AlarmSubscribe")->click();
    QVERIFY(!m_page->tvwallTaskPageMade());

    tab("TvWall Task")->click();
    QVERIFY(m_page->tvwallTaskPageMade());
    QWidget *tasks = m_page->stack()->currentWidget();
    QVERIFY(qobject_cast<TvWallTaskPlanWidget *>(tasks));
    QVERIFY(tasks->isVisible());
    // The first choice both makes and refreshes the page, which counts as one refresh. Coming back
    // refreshes it once more, giving 2, but shows the same object.
    QCOMPARE(m_taskRefreshes, 1);
    tab("View Plan")->click();
    tab("TvWall Task")->click();
    QCOMPARE(m_page->stack()->currentWidget(), tasks);
    QCOMPARE(m_page->findChildren<TvWallTaskPlanWidget *>().size(), 1);
    QCOMPARE(m_taskRefreshes, 2);
}

// The task page is made only when its tab is chosen; a plan view deleted
// before that must still leave no TV-wall task slot running it.
void tst_PlanConfigWidget::deletedPlanViewLeavesNoTaskSlotWithTheTaskTabNeverChosen()
{
    // The plan view has to be in the store and in the cache, because the test later asks the cache
    // whether it is gone.
    storePlanView(5, QStringLiteral("Doors"), 4);
    TvWallManage *walls = TvWallManage::instance();
    QVERIFY(walls);
    TaskPlanDBInfo monday;
    monday.tvSN = 1;
    // qstrncpy() ends the text with a null within the given size, so the fixed arrays can be read
    // back as C strings.
    qstrncpy(monday.screenID, "1", sizeof monday.screenID);
    monday.week = 1;
    monday.task[0].view = 5;
    qstrncpy(monday.task[0].timestart, "08:00:00", sizeof monday.task[0].timestart);
    qstrncpy(monday.task[0].timestop, "09:00:00", sizeof monday.task[0].timestop);
    // The second slot runs another plan view, 6. It is there to show that only the slots of the
    // deleted view are cleared, not the whole day.
    monday.task[1].view = 6;
    qstrncpy(monday.task[1].timestart, "10:00:00", sizeof monday.task[1].timestart);
    TaskPlanDBInfo all;
    QVERIFY(walls->saveTaskPlans(all, {monday}));

    m_page->cardPage()->delPlanViewSlot(5);
    QVERIFY(!CCommon::instance()->HasPlanView(5));
    QVERIFY(!m_page->tvwallTaskPageMade());
    TaskPlanDBInfo *stored = nullptr;
    int count = 0;
    // The query hands over an array that the caller must give back with releaseArray(). The values
    // are copied into a string first, because the entries must not be read after that.
    walls->queryTaskPlan(all, &stored, &count);
    QCOMPARE(count, 1);
    const QString taskSlots = QStringLiteral("%1 %2-%3 %4 %5").arg(stored[0].task[0].view)
                              .arg(QLatin1String(stored[0].task[0].timestart), QLatin1String(stored[0].task[0].timestop))
                              .arg(stored[0].task[1].view).arg(QLatin1String(stored[0].task[1].timestart));
    TvWallManage::releaseArray(stored, count);
    // A cleared slot has view 0 and empty times, which the pattern turns into "0 -". The second
    // slot follows unchanged as "6 10:00:00".
    QCOMPARE(taskSlots, QStringLiteral("0 - 6 10:00:00"));
}

// The test class is declared in this source file and uses Q_OBJECT, so the moc file is included
// below, where the class is already defined.
TAVREX_TEST_MAIN(tst_PlanConfigWidget)
#include "tst_planconfigwidget.moc"
