// The handling dialog of one stored event and the level badge of the list:
// disposals that need a person are refused without one, a stored disposal
// reaches the store and the list's row, the level is raised up to "alarm",
// the writes need the event-handling right, and the badge's flag clears the
// mark.
#include "DealwithTabWidget.h"
#include "EventDealwithWidget.h"
#include "EventGradeWidget.h"
#include "EventsFixture.h"
#include "LeftEventListWidget.h"
#include "ListTable.h"
#include "MessageBoxRecorder.h"
#include "PageBar.h"
#include "StoreText.h"
#include "TestMain.h"

#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTabWidget>
#include <QTextEdit>
#include <QtTest>

using Row = EventsFixture::Row;

namespace {

// Reads the event through the store's own search, so a test gets the record type that the dialog
// takes. Unless exactly one row matches, the result is a default-constructed event.
EventDBInfo storedEvent(int id)
{
    EventDBInfo filter;
    filter.id = id;
    // With -1 these three fields do not narrow the search, so the event is found whatever its mark
    // or disposal has become.
    filter.favorate = -1;
    filter.marked = -1;
    filter.dealresult = -1;
    EventDBInfo *array = nullptr;
    int count = 0;
    SqlEventDatabase::instance()->searchAlarmsWithMedia(filter, count, array);
    EventDBInfo out;
    if (count == 1) {
        out = array[0];
        // The copy carries the stored channel plus one, so a stored 0 becomes channel 1. The
        // widgets tested here take channels counted from 1.
        out.chan += 1;
    }
    // The array belongs to the store and goes back after the wanted record has been copied out,
    // also when the count was not 1.
    SqlEventDatabase::instance()->releaseAlarms(array, count);
    return out;
}

} // namespace

// init() seeds a new event for every test function and every data row, so the event with id 1 is
// always the untouched one, whatever an earlier case stored.
class tst_EventHandling : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void theFormShowsTheEvent();
    void disposals_data();
    void disposals();
    void aRefusedDisposalKeepsTheDialog();
    void aLongPersonIsCut();
    void raisingTheLevel_data();
    void raisingTheLevel();
    void writesNeedTheHandlingRight();
    void tabsAndClosing();
    void aHandledEventIsTitledCountedAndLeftWithEscape();
    void theListFollowsADisposal();
    void badgeLooks_data();
    void badgeLooks();
    void theFlagClearsTheMark_data();
    void theFlagClearsTheMark();

private:
    EventsFixture m_fixture;
};

// The event is chosen so that every change can be seen: it is marked, so clearing the mark shows,
// and its level 3 leaves one step up to 4. Its id is 1; a row seeded later by a test gets 2.
void tst_EventHandling::init()
{
    m_fixture.start();
    EventsFixture::addCamera(1, QStringLiteral("Gate"), {QStringLiteral("Gate-1")});
    Row row;
    row.time = QStringLiteral("2024-05-01 08:00:00");
    row.level = 3;
    row.marked = 1;
    row.type = 50;
    row.subtype = 52;
    EventsFixture::seed({row});
}

void tst_EventHandling::cleanup()
{
    m_fixture.stop();
}

void tst_EventHandling::theFormShowsTheEvent()
{
    EventDBInfo event = storedEvent(1);
    // Only the local copy is changed, not the store. The form therefore has to show what
    // setEventInfo() was given.
    setStoreText(event.deal_man, QStringLiteral("Li"));
    event.dealresult = 100;
    DealwithTabWidget dialog;
    dialog.setEventInfo(&event);
    EventDealwithWidget *form = dialog.dealwithWidget();
    QCOMPARE(form->deviceLabel()->toolTip(), QStringLiteral("Gate"));
    QCOMPARE(form->channelLabel()->toolTip(), QStringLiteral("Gate-1"));
    QCOMPARE(form->timeLabel()->text(), QStringLiteral("2024-05-01 08:00:00"));
    QCOMPARE(form->typeLabel()->text(), QStringLiteral("ATM detect"));
    QCOMPARE(form->detailsLabel()->text(), QStringLiteral("ATM Face"));
    QCOMPARE(form->personEdit()->text(), QStringLiteral("Li"));
    // Disposal 100 belongs to button 1. Button numbers and stored codes differ: 0, 1, 2 and 3
    // stand for 0, 100, 1001 and 1002.
    QVERIFY(form->resultButton(1)->isChecked());

    // A device the table no longer holds shows its id.
    event.dev = 77;
    dialog.setEventInfo(&event);
    QCOMPARE(form->deviceLabel()->toolTip(), QStringLiteral("77"));
    QCOMPARE(dialog.tabWidget()->tabText(0), QStringLiteral("Handle"));
    QCOMPARE(dialog.tabWidget()->tabText(1), QStringLiteral("Monitor"));
    QCOMPARE(dialog.tabWidget()->tabText(2), QStringLiteral("Record"));
}

// "Alarm Receipt" and "Disposed" need a person; every disposal sets the
// handled state, and "Disposed" and "Ignored" clear the mark.
void tst_EventHandling::disposals_data()
{
    // In the rows where stored is false the last two columns are not compared, because the test
    // returns after checking the refusal.
    QTest::addColumn<int>("button");
    QTest::addColumn<QString>("person");
    QTest::addColumn<bool>("stored");
    QTest::addColumn<int>("dealresult");
    QTest::addColumn<int>("marked");
    QTest::newRow("not receipt, no person") << 0 << "" << true << 0 << 1;
    QTest::newRow("receipt, no person") << 1 << "" << false << 0 << 1;
    QTest::newRow("receipt") << 1 << "Wang" << true << 100 << 1;
    QTest::newRow("disposed, no person") << 2 << "" << false << 0 << 1;
    QTest::newRow("disposed") << 2 << "Wang" << true << 1001 << 0;
    QTest::newRow("ignored, no person") << 3 << "" << true << 1002 << 0;
}

void tst_EventHandling::disposals()
{
    QFETCH(int, button);
    QFETCH(QString, person);
    QFETCH(bool, stored);
    QFETCH(int, dealresult);
    QFETCH(int, marked);
    DealwithTabWidget dialog;
    const EventDBInfo event = storedEvent(1);
    dialog.setEventInfo(&event);
    dialog.show();
    EventDealwithWidget *form = dialog.dealwithWidget();
    form->personEdit()->setText(person);
    form->contactEdit()->setText(QStringLiteral("555-0100"));
    // The leading equals sign has to come back from the store unchanged, as the comparison further
    // down checks.
    form->opinionEdit()->setPlainText(QStringLiteral("=looked at it"));
    form->resultButton(button)->setChecked(true);
    // The spy is connected before the click, since it records only what is emitted after its
    // creation.
    QSignalSpy changed(CCommon::instance(), &CCommon::signalEventChanged);
    MessageBoxRecorder box;
    form->okButton()->click();
    // A refusal means exactly one message, a dialog that stays open, an unhandled event in the
    // store and no change signal.
    if (!stored) {
        QCOMPARE(box.texts, QStringList{QStringLiteral("person must be offered!")});
        QVERIFY(dialog.isVisible());
        QCOMPARE(EventsFixture::stored(1, QStringLiteral("dealstate")).toInt(), 0);
        QCOMPARE(changed.count(), 0);
        return;
    }
    QVERIFY(box.texts.isEmpty());
    QVERIFY(!dialog.isVisible());
    // The handled state is 100 for every stored disposal, also for "not receipt", whose dealresult
    // is 0. The two columns must not be taken for each other.
    QCOMPARE(EventsFixture::stored(1, QStringLiteral("dealstate")).toInt(), 100);
    QCOMPARE(EventsFixture::stored(1, QStringLiteral("dealresult")).toInt(), dealresult);
    QCOMPARE(EventsFixture::stored(1, QStringLiteral("marked")).toInt(), marked);
    QCOMPARE(EventsFixture::stored(1, QStringLiteral("deal_man")).toString(), person);
    QCOMPARE(EventsFixture::stored(1, QStringLiteral("link_info")).toString(), QStringLiteral("555-0100"));
    QCOMPARE(EventsFixture::stored(1, QStringLiteral("dealview")).toString(), QStringLiteral("=looked at it"));
    // One disposal is announced once, although several columns of the event change.
    QCOMPARE(changed.count(), 1);
}

// A disposal the store refuses is told, and the dialog stays open with what
// the operator typed, so that nothing is lost.
void tst_EventHandling::aRefusedDisposalKeepsTheDialog()
{
    DealwithTabWidget dialog;
    const EventDBInfo event = storedEvent(1);
    dialog.setEventInfo(&event);
    dialog.show();
    EventDealwithWidget *form = dialog.dealwithWidget();
    form->personEdit()->setText(QStringLiteral("Wang"));
    form->opinionEdit()->setPlainText(QStringLiteral("on my way"));
    form->resultButton(2)->setChecked(true);
    // query_only makes SQLite refuse writes on this connection while reads still work. It has to
    // be set on the named connection the event store uses; a connection of its own would not
    // affect the store.
    QSqlQuery pragma(QSqlDatabase::database(QStringLiteral("sqlite_event")));
    QVERIFY(pragma.exec(QStringLiteral("pragma query_only = 1")));
    QSignalSpy changed(CCommon::instance(), &CCommon::signalEventChanged);
    MessageBoxRecorder box;
    form->okButton()->click();
    // Writing is allowed again before the first check. A failed QCOMPARE returns from the function
    // at once and would otherwise leave the connection read-only.
    QVERIFY(pragma.exec(QStringLiteral("pragma query_only = 0")));
    QCOMPARE(box.texts, QStringList{QStringLiteral("Failed to save the disposal!")});
    QVERIFY(dialog.isVisible());
    // The typed text and the chosen button are checked after the refusal, so that the operator can
    // simply press OK again.
    QCOMPARE(form->personEdit()->text(), QStringLiteral("Wang"));
    QCOMPARE(form->opinionEdit()->toPlainText(), QStringLiteral("on my way"));
    QVERIFY(form->resultButton(2)->isChecked());
    QCOMPARE(EventsFixture::stored(1, QStringLiteral("dealresult")).toInt(), 0);
    QCOMPARE(changed.count(), 0);
}

void tst_EventHandling::aLongPersonIsCut()
{
    DealwithTabWidget dialog;
    const EventDBInfo event = storedEvent(1);
    dialog.setEventInfo(&event);
    EventDealwithWidget *form = dialog.dealwithWidget();
    // Eleven three-byte characters: 33 bytes, cut to ten whole ones.
    form->personEdit()->setText(QString(11, QChar(0x738B)));
    form->resultButton(2)->setChecked(true);
    form->okButton()->click();
    // Ten characters of three bytes make 30 bytes. A cut at byte 31 or 32 would leave a piece of
    // the eleventh character, so the text has to end at a whole one.
    QCOMPARE(EventsFixture::stored(1, QStringLiteral("deal_man")).toString(), QString(10, QChar(0x738B)));
}

void tst_EventHandling::raisingTheLevel_data()
{
    QTest::addColumn<int>("level");
    QTest::addColumn<int>("stored");
    // Each inner list is one expected signal: a level and the change of its count. Raising 3 to 4
    // takes one from level 3 and adds one to level 4, so the total stays the same. An empty list
    // means that no signal may come.
    QTest::addColumn<QList<QList<int>>>("statistics");
    QTest::newRow("important becomes alarm") << 3 << 4 << QList<QList<int>>{{3, -1}, {4, 1}};
    QTest::newRow("notice becomes normal") << 1 << 2 << QList<QList<int>>{{1, -1}, {2, 1}};
    QTest::newRow("alarm stays") << 4 << 4 << QList<QList<int>>{};
    // A level below zero is not raised to 0, and nothing is counted.
    QTest::newRow("a negative level stays") << -1 << -1 << QList<QList<int>>{};
}

void tst_EventHandling::raisingTheLevel()
{
    QFETCH(int, level);
    QFETCH(int, stored);
    QFETCH(QList<QList<int>>, statistics);
    EventDBInfo event = storedEvent(1);
    event.alarmlevel = level;
    // The level goes into the store before the dialog opens, so that the form and the table start
    // from the same value.
    QVERIFY(SqlEventDatabase::instance()->updateAlarm(event, false));
    DealwithTabWidget dialog;
    dialog.setEventInfo(&event);
    dialog.show();
    QSignalSpy spy(CCommon::instance(), &CCommon::signalUpdateLevelStatistic);
    dialog.dealwithWidget()->updateButton()->click();
    QCOMPARE(EventsFixture::stored(1, QStringLiteral("alarmlevel")).toInt(), stored);
    QList<QList<int>> seen;
    for (const QList<QVariant> &args : qAsConst(spy))
        seen << QList<int>{args.at(0).toInt(), args.at(1).toInt()};
    // The order counts: the old level is lowered before the new one is raised.
    QCOMPARE(seen, statistics);
    // Unlike a stored disposal, raising the level does not close the dialog.
    QVERIFY(dialog.isVisible());
}

void tst_EventHandling::writesNeedTheHandlingRight()
{
    // This login lacks the event-handling right; the one made at the end of the test has it.
    CCommon::instance()->SetLoginUser(QStringLiteral("viewer"), 2, 0x4);
    DealwithTabWidget dialog;
    const EventDBInfo event = storedEvent(1);
    dialog.setEventInfo(&event);
    dialog.show();
    EventDealwithWidget *form = dialog.dealwithWidget();
    QVERIFY(!form->okButton()->isEnabled());
    QVERIFY(!form->updateButton()->isEnabled());
    MessageBoxRecorder box;
    form->resultButton(3)->setChecked(true);
    // A disabled button ignores click(), so the handlers are called directly. Each has to check
    // the right itself, which gives one message per call and leaves the store as it was.
    form->onClickedDealwith();
    form->onClickedUpdate();
    QCOMPARE(box.texts, QStringList({QStringLiteral("Has no enough right!"), QStringLiteral("Has no enough right!")}));
    QCOMPARE(EventsFixture::stored(1, QStringLiteral("dealresult")).toInt(), 0);
    QCOMPARE(EventsFixture::stored(1, QStringLiteral("alarmlevel")).toInt(), 3);

    // The right is read again when the form is shown.
    CCommon::instance()->SetLoginUser(QStringLiteral("operator"), 1, 0x8);
    // show() does nothing on a visible dialog, so it has to be hidden first for the form to be
    // shown again and read the new right.
    dialog.hide();
    dialog.show();
    QVERIFY(form->okButton()->isEnabled());
}

// What the operator typed and chose survives a look at the video tabs.
void tst_EventHandling::tabsAndClosing()
{
    DealwithTabWidget dialog;
    EventDBInfo event = storedEvent(1);
    dialog.setEventInfo(&event);
    dialog.show();
    // The dialog is made full screen here so that closing it at the end has something to undo.
    dialog.onSlotMaxMinScreenFunc();
    QVERIFY(dialog.isFullScreen());
    EventDealwithWidget *form = dialog.dealwithWidget();
    form->personEdit()->setText(QStringLiteral("Wang"));
    form->contactEdit()->setText(QStringLiteral("555-0100"));
    form->opinionEdit()->setPlainText(QStringLiteral("on my way"));
    form->resultButton(1)->setChecked(true);
    // Each video tab is visited and left again, and the fields are checked at every stop, so a
    // loss on leaving or on coming back would be noticed.
    for (int tab : {1, 0, 2, 0}) {
        dialog.tabWidget()->setCurrentIndex(tab);
        QCOMPARE(form->personEdit()->text(), QStringLiteral("Wang"));
        QCOMPARE(form->contactEdit()->text(), QStringLiteral("555-0100"));
        QCOMPARE(form->opinionEdit()->toPlainText(), QStringLiteral("on my way"));
        QVERIFY(form->resultButton(1)->isChecked());
    }
    // Opening the event again shows what is stored.
    dialog.setEventInfo(&event);
    // The typed values were never stored and did not flow into event, so setting it again empties
    // the person and selects button 0 for disposal 0.
    QCOMPARE(form->personEdit()->text(), QString());
    QVERIFY(form->resultButton(0)->isChecked());
    // Leaving from another tab shows that closing goes back to the first one.
    dialog.tabWidget()->setCurrentIndex(1);
    dialog.exitButton()->click();
    QVERIFY(!dialog.isVisible());
    QVERIFY(!dialog.isFullScreen());
    QCOMPARE(dialog.tabWidget()->currentIndex(), 0);
}

// "Handle" on an event-centre card: the list's view (the marked events) is
// empty, the event is listed alone and its dialog opens. The dialog's band
// names it, the pager does not deny the row under it, and Escape closes the
// dialog from its window and from a field being typed in.
void tst_EventHandling::aHandledEventIsTitledCountedAndLeftWithEscape()
{
    // The mark is removed in the table itself before the list exists, so its view of marked events
    // starts with no row.
    QSqlQuery unmark(QSqlDatabase::database(QStringLiteral("sqlite_event")));
    QVERIFY(unmark.exec(QStringLiteral("update table_alarm set marked = 0")));
    LeftEventListWidget list;
    list.resize(900, 600);
    list.show();
    QVERIFY(QTest::qWaitForWindowExposed(&list));
    list.reloadEventList();
    QCOMPARE(list.table()->rowCount(), 0);
    QCOMPARE(list.pageBar()->infoText(), QStringLiteral("no records"));

    EventDBInfo event = storedEvent(1);
    list.gotoHandleEvent(event, true);
    QCOMPARE(list.table()->rowCount(), 1);
    QCOMPARE(list.pageBar()->infoText(), QStringLiteral("1 event(s) shown for handling"));
    DealwithTabWidget *dialog = list.dealDialog();
    QVERIFY(QTest::qWaitForWindowExposed(dialog));
    QCOMPARE(dialog->titleLabel()->text(), QStringLiteral("Event Handling"));
    QVERIFY(dialog->titleLabel()->isVisible());
    // The title has to end within the top 35 pixels of the dialog.
    QVERIFY(dialog->titleLabel()->geometry().bottom() <= 35);
    QCOMPARE(dialog->windowTitle(), QStringLiteral("Event Handling"));

    QTest::keyClick(dialog, Qt::Key_Escape);
    QVERIFY(!dialog->isVisible());

    list.gotoHandleEvent(event, true);
    QVERIFY(QTest::qWaitForWindowExposed(dialog));
    // Handling the same event again replaces the listed row; a second one is not added.
    QCOMPARE(list.table()->rowCount(), 1);
    // The key goes to the line edit this time, not to the window, so it has to travel up from the
    // field to close the dialog.
    QTest::keyClick(dialog->dealwithWidget()->personEdit(), Qt::Key_Escape);
    QVERIFY(!dialog->isVisible());
    QCOMPARE(dialog->tabWidget()->currentIndex(), 0);
}

// A disposal stored from the list's dialog reaches the list's row.
void tst_EventHandling::theListFollowsADisposal()
{
    Row row;
    row.time = QStringLiteral("2024-05-01 09:00:00");
    row.marked = 0;
    EventsFixture::seed({row}); // id 2
    LeftEventListWidget list;
    // The condition covers the whole day, channel 1 of device 1 and every disposal, so both the
    // event from init() and the new one are listed.
    SearchEventInfo condition;
    condition.starttime = QStringLiteral("2024-05-01 00:00:00");
    condition.endtime = QStringLiteral("2024-05-01 23:59:59");
    condition.dealresult = -1;
    condition.channels = {{1, 1}};
    list.onClickedSearchLog(condition);
    QCOMPARE(list.table()->rowCount(), 2);
    // The new event is the later of the two and stands in the second row, index 1. The id checked
    // below makes sure that the dialog opened for it.
    list.onDoubleClickedTableItem(1, 2);
    DealwithTabWidget *dialog = list.dealDialog();
    QVERIFY(dialog->isVisible());
    QCOMPARE(dialog->eventInfo().id, 2);
    dialog->dealwithWidget()->personEdit()->setText(QStringLiteral("Zhao"));
    dialog->dealwithWidget()->resultButton(1)->setChecked(true);
    dialog->dealwithWidget()->opinionEdit()->setPlainText(QStringLiteral("on my way"));
    dialog->dealwithWidget()->okButton()->click();
    QVERIFY(!dialog->isVisible());
    // Columns 5 and 6 show the disposal and the opinion. The test does not search again, so the
    // row must have followed the change by itself.
    QCOMPARE(list.table()->item(1, 5)->text(), QStringLiteral("Alarm Receipt"));
    QCOMPARE(list.table()->item(1, 6)->text(), QStringLiteral("on my way"));
}

void tst_EventHandling::badgeLooks_data()
{
    QTest::addColumn<int>("level");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QColor>("colour");
    QTest::newRow("alarm") << 4 << "alarm#7" << QColor(0xFE, 0x00, 0x00);
    QTest::newRow("important") << 3 << "important#7" << QColor(0xFF, 0x6E, 0x00);
    QTest::newRow("normal") << 2 << "normal#7" << QColor(0xFA, 0xAC, 0x0C);
    QTest::newRow("notice") << 1 << "notice#7" << QColor(0x34, 0xB1, 0x33);
    // Levels on either side of 1 to 4 look like a notice, both in text and in colour.
    QTest::newRow("level 0") << 0 << "notice#7" << QColor(0x34, 0xB1, 0x33);
    QTest::newRow("level 5") << 5 << "notice#7" << QColor(0x34, 0xB1, 0x33);
}

void tst_EventHandling::badgeLooks()
{
    QFETCH(int, level);
    QFETCH(QString, text);
    QFETCH(QColor, colour);
    EventGradeWidget badge;
    badge.resize(120, 30);
    badge.setLevel(level);
    badge.setNumber(7);
    QCOMPARE(badge.badgeText(), text);
    QImage picture(badge.size(), QImage::Format_ARGB32);
    // Without this fill the image holds undefined pixels. White is none of the expected colours,
    // so a dot that is not drawn cannot pass.
    picture.fill(Qt::white);
    badge.render(&picture);
    // The centre of the dot.
    QCOMPARE(picture.pixelColor(12, 15), colour);
}

// A left click released on the flag clears the mark in the store; a click
// elsewhere or with another button changes nothing.
void tst_EventHandling::theFlagClearsTheMark_data()
{
    QTest::addColumn<bool>("onFlag");
    // The button travels as an int and is cast back to Qt::MouseButton for the click.
    QTest::addColumn<int>("button");
    QTest::addColumn<int>("marked");
    QTest::newRow("left on the flag") << true << int(Qt::LeftButton) << 0;
    QTest::newRow("left elsewhere") << false << int(Qt::LeftButton) << 1;
    QTest::newRow("right on the flag") << true << int(Qt::RightButton) << 1;
}

void tst_EventHandling::theFlagClearsTheMark()
{
    QFETCH(bool, onFlag);
    QFETCH(int, button);
    QFETCH(int, marked);
    EventGradeWidget badge;
    badge.setEventInfo(storedEvent(1));
    badge.resize(160, 30);
    badge.show();
    QVERIFY(badge.isMarked());
    // The rectangle must be valid before its centre is used as the place to click. It is asked for
    // after the event is set and the badge has its size.
    QVERIFY(badge.flagRect().isValid());
    // (10, 15) lies on the coloured dot at the left, away from the flag.
    const QPoint where = onFlag ? badge.flagRect().center() : QPoint(10, 15);
    QTest::mouseClick(&badge, Qt::MouseButton(button), Qt::NoModifier, where);
    QCOMPARE(EventsFixture::stored(1, QStringLiteral("marked")).toInt(), marked);
    // The badge and the store have to agree after each click: both lose the mark or both keep it.
    QCOMPARE(badge.isMarked(), marked == 1);
}

TAVREX_TEST_MAIN(tst_EventHandling)
#include "tst_eventhandling.moc"
