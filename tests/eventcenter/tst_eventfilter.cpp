// The filter panel of the event processing window: conditions from the form,
// saved searches stored once per channel and restored into the form, found by
// the pinyin initials of their channel names, and gone with their device.
#include "DeviceTree.h"
#include "EventsFixture.h"
#include "HCalendarWidget.h"
#include "HistoryWidget.h"
#include "MessageBoxRecorder.h"
#include "LayoutPushButton.h"
#include "MyPushButton.h"
#include "PinyinInitials.h"
#include "RightEventTypeWidget.h"
#include "SearchButton.h"
#include "TabWidget.h"
#include "TestMain.h"

#include <QComboBox>
#include <QDateTimeEdit>
#include <QLayout>
#include <QLineEdit>
#include <QRadioButton>
#include <QSignalSpy>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTextCodec>
#include <QtTest>

namespace {

// Both directions use this pattern: setTimes parses with it and the restore test formats with it.
// A time string without its seconds would parse to an invalid QDateTime.
const QString kFormat = QStringLiteral("yyyy-MM-dd HH:mm:ss");

// The filter stays as constructed, and the tests rely on that matching the saved searches of every
// device. The store hands out the array through rows, so it has to go back through releaseRecords
// once the count is known.
int savedCount()
{
    SearchLogDBInfo filter;
    SearchLogDBInfo *rows = nullptr;
    int count = 0;
    SqlLogDatabase::instance()->selectSearchLogs(filter, rows, count);
    SqlLogDatabase::releaseRecords(rows, count);
    return count;
}

// Writes one saved search straight into the store, past the panel. A panel built earlier does not
// learn of it, so call this before creating the panel or follow it with reloadHistory(). A refused
// insert is recorded as a failure, but QVERIFY returns only from this helper.
void saveSearch(int dev, int chan, int type, int deal, const QString &begin = QStringLiteral("2024-05-01 01:02:03"))
{
    SearchLogDBInfo row;
    row.devid = dev;
    row.chanid = chan;
    qstrcpy(row.tmbegin, begin.toUtf8().constData());
    qstrcpy(row.tmend, "2024-05-02 04:05:06");
    row.alarmtype = type;
    row.dealtype = deal;
    QVERIFY(SqlLogDatabase::instance()->insertSearchLog(row));
}

// Finding hides items instead of removing them, so topLevelItemCount() alone cannot tell what a
// search left over. isHidden() reads the item's own flag and therefore works on a panel that was
// never shown.
QStringList visibleHistory(const HistoryWidget *history)
{
    QStringList names;
    for (int i = 0; i < history->topLevelItemCount(); ++i) {
        if (!history->topLevelItem(i)->isHidden())
            names << history->topLevelItem(i)->text(0);
    }
    return names;
}

// The edits are set one after the other and neither corrects the other, so a test can also put an
// end before its begin into the form.
void setTimes(RightEventTypeWidget &panel, const QString &begin, const QString &end)
{
    panel.beginEdit()->setDateTime(QDateTime::fromString(begin, kFormat));
    panel.endEdit()->setDateTime(QDateTime::fromString(end, kFormat));
}

// What goSearchLog handed out (its argument is a reference, which a
// QSignalSpy cannot keep).
struct Searches
{
    explicit Searches(RightEventTypeWidget *panel)
    {
        // Each condition is copied into seen while the signal runs, so it stays readable
        // afterwards. The lambda holds the address of this object: a copy of Searches would not
        // receive anything, and the object must stay alive for as long as the panel may emit.
        QObject::connect(panel, &RightEventTypeWidget::goSearchLog, panel,
                         [this](SearchEventInfo &condition) { seen << condition; });
    }
    int count() const { return seen.size(); }
    QList<SearchEventInfo> seen;
};

} // namespace

// Qt Test runs init() and cleanup() around every test function and around every data row, so no
// case sees the searches another one saved. The absolute row counts below depend on that.
class tst_EventFilter : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void pinyinInitials_data();
    void pinyinInitials();
    void channelSearchesAreSavedOnce();
    void manySavedSearchesAreOneWrite();
    void panelOrderStaysThroughTabChanges();
    void searchesThatAreRefused_data();
    void searchesThatAreRefused();
    void aSavedSearchIsRestored_data();
    void aSavedSearchIsRestored();
    void searchingBySavedSearch();
    void outAlarmShowsAlarmInputs();
    void findingSavedSearchesByInitials();
    void deletingSavedSearches();
    void theLogTab();
    void theCalendarIsMadeWhenFirstWanted();
    void theCalendarOpensBesideThePointer();

private:
    // One fixture serves the whole run; it is started and stopped again for each case.
    EventsFixture m_fixture;
};

// Channels are numbered from 1 in the order of their list, so (1, 2) is Lobby and (2, 1) is
// Yard-1. The Chinese name is there for the initials search, where it has to be found as SXT.
void tst_EventFilter::init()
{
    m_fixture.start();
    EventsFixture::addCamera(1, QStringLiteral("Hall"), {QStringLiteral("摄像头"), QStringLiteral("Lobby")},
                             {QStringLiteral("Door")});
    EventsFixture::addCamera(2, QStringLiteral("Yard"), {QStringLiteral("Yard-1")});
}

void tst_EventFilter::cleanup()
{
    m_fixture.stop();
}

// GB2312 in, initials out: level-1 and level-2 characters become letters,
// everything else passes through.
void tst_EventFilter::pinyinInitials_data()
{
    QTest::addColumn<QByteArray>("gb2312");
    QTest::addColumn<QString>("initials");
    // GBK keeps the two-byte codes of GB2312, so encoding these characters with it gives the input
    // the function expects.
    QTextCodec *gb = QTextCodec::codecForName("GBK");
    QTest::newRow("level 1") << gb->fromUnicode(QStringLiteral("摄像头")) << "SXT";
    QTest::newRow("mixed with ASCII") << gb->fromUnicode(QStringLiteral("Cam中国2")) << "CamZG2";
    // The edges of the two levels are given as raw bytes, so that each row pins an exact end of a
    // range and does not depend on the codec.
    QTest::newRow("first of level 1") << QByteArray("\xb0\xa1") << "A";
    QTest::newRow("last of level 1") << QByteArray("\xd7\xf9") << "Z";
    QTest::newRow("level 2 begins") << QByteArray("\xd8\xa1\xd8\xa2\xd8\xad") << "CJ[";
    QTest::newRow("level 2 ends") << QByteArray("\xf7\xf7\xf7\xfe") << "FZ";
    // The question mark in this row and the next is not expected output. It is a marker that sends
    // pinyinInitials() to its checks of the length and of the readable part.
    QTest::newRow("a symbol passes") << QByteArray("\xa1\xa1x") << QStringLiteral("?");
    QTest::newRow("a lone lead byte") << QByteArray("ab\xb0") << QStringLiteral("ab?");
}

void tst_EventFilter::pinyinInitials()
{
    QFETCH(QByteArray, gb2312);
    QFETCH(QString, initials);
    const QString out = toPinyinInitials(gb2312);
    // The bare marker has to be tested before the endsWith() check below, because "?" also ends
    // with a question mark and would be held against "ab".
    if (initials == QLatin1String("?")) {
        // The symbol's two bytes come through unchanged (they are no UTF-8).
        QCOMPARE(out.toUtf8().right(1), QByteArray("x"));
        // Two bytes that each come out as one character, plus the x, make 3.
        QCOMPARE(out.size(), 3);
        return;
    }
    // The a, the b and one character for the single byte make 3: a lead byte with nothing after it
    // is neither dropped nor joined with something past the end of the input.
    if (initials.endsWith(QLatin1Char('?'))) {
        QVERIFY(out.startsWith(QStringLiteral("ab")));
        QCOMPARE(out.size(), 3);
        return;
    }
    QCOMPARE(out, initials);
}

// One click emits one condition holding all ticked channels, but stores one row for each channel.
// The second, identical click emits again and stores nothing, which gives 2 signals and 2 rows.
// Equal begin and end times are accepted.
void tst_EventFilter::channelSearchesAreSavedOnce()
{
    RightEventTypeWidget panel;
    Searches search(&panel);
    panel.deviceTree()->setChannelChecked(1, 2, 1, true);
    panel.deviceTree()->setChannelChecked(2, 1, 1, true);
    setTimes(panel, QStringLiteral("2024-05-01 00:00:00"), QStringLiteral("2024-05-01 00:00:00"));
    // Rows and type codes are different numbers that happen to agree here: row 3 carries type 3,
    // while row 4 carries type 5.
    panel.eventTypeBox()->setCurrentIndex(3);
    // Row 0 of the disposals stands for all of them and arrives in the condition as -1.
    panel.disposalBox()->setCurrentIndex(0);
    panel.searchButton()->click();
    panel.searchButton()->click();
    QCOMPARE(search.count(), 2);
    const SearchEventInfo condition = search.seen.at(0);
    QCOMPARE(condition.kind, 0);
    QCOMPARE(condition.starttime, QStringLiteral("2024-05-01 00:00:00"));
    QCOMPARE(condition.endtime, QStringLiteral("2024-05-01 00:00:00"));
    QCOMPARE(condition.alarmtype, 3);
    QCOMPARE(condition.dealresult, -1);
    // Comparing lists is sensitive to order, so device 1 has to come before device 2, each paired
    // with its channel counted from 1.
    QCOMPARE(condition.channels, (QList<QPair<int, int>>{{1, 2}, {2, 1}}));
    QCOMPARE(savedCount(), 2);
    QCOMPARE(panel.historyWidget()->topLevelItemCount(), 2);
    QCOMPARE(panel.historyWidget()->topLevelItem(0)->text(0), QStringLiteral("Lobby"));

    // Only the end differs from the first search. That already makes it another search for both
    // channels, so the rows grow from 2 to 4.
    setTimes(panel, QStringLiteral("2024-05-01 00:00:00"), QStringLiteral("2024-05-02 00:00:00"));
    panel.searchButton()->click();
    QCOMPARE(savedCount(), 4);
}

// Hundreds of ticked channels are saved in one transaction: a row the store
// refuses halfway leaves none of them, and the search still runs.
void tst_EventFilter::manySavedSearchesAreOneWrite()
{
    QStringList names;
    for (int way = 1; way <= 64; ++way)
        names << QStringLiteral("cam-%1").arg(way);
    // Devices 1 and 2 exist from init(), so the new ones start at 3. Seven devices with 64
    // channels each give 448 searches.
    for (int dev = 3; dev <= 9; ++dev)
        EventsFixture::addCamera(dev, QStringLiteral("Encoder %1").arg(dev), names);
    RightEventTypeWidget panel;
    Searches search(&panel);
    for (int dev = 3; dev <= 9; ++dev) {
        for (int way = 1; way <= 64; ++way)
            panel.deviceTree()->setChannelChecked(dev, way, 1, true);
    }
    setTimes(panel, QStringLiteral("2024-05-01 00:00:00"), QStringLiteral("2024-05-02 00:00:00"));
    // The trigger is made over the named connection of the log database, so it acts on the table
    // that savedCount() reads.
    QSqlQuery q(QSqlDatabase::database(QStringLiteral("sqlite_logs")));
    // Written in device and channel order, 3 * 64 + 29 = 221 rows would go in before the trigger
    // refuses device 6, channel 30.
    QVERIFY(q.exec(QStringLiteral("create trigger refuse_one before insert on table_searchlog "
                                  "when new.devid = 6 and new.chanid = 30 begin select raise(abort, 'refused'); end")));
    panel.searchButton()->click();
    QCOMPARE(search.count(), 1);
    QCOMPARE(search.seen.first().channels.size(), 7 * 64);
    // raise(abort) undoes only the statement that failed and would leave earlier rows in place. A
    // count of 0 therefore shows that the whole batch was rolled back.
    QCOMPARE(savedCount(), 0);

    QVERIFY(q.exec(QStringLiteral("drop trigger refuse_one")));
    panel.searchButton()->click();
    // The same click now stores all 448. The refused batch has left neither an open transaction
    // nor a part of its rows behind.
    QCOMPARE(savedCount(), 7 * 64);
}

// The time panel and Search serve both tabs; however often a tab is chosen
// again (closing the window chooses the first one), they stay in place: the
// tree, the times, the types, Search on the first tab; the times, the log
// types, Search on the second.
void tst_EventFilter::panelOrderStaysThroughTabChanges()
{
    RightEventTypeWidget panel;
    panel.resize(200, 900);
    panel.show();
    // The compared widgets have different parents, so their own y values do not relate to each
    // other. Mapping them into the panel puts them on one scale.
    auto yOf = [&panel](QWidget *w) { return w->mapTo(&panel, QPoint(0, 0)).y(); };
    // The sequence repeats both tabs as well as switching between them, so a handler that adds the
    // shared widgets again on each call would show up as a changed order.
    for (int tab : {0, 0, 1, 1, 0, 0, 0, 1, 0}) {
        panel.tabWidget()->setCurrentIndex(tab);
        // Emitting by hand runs the panel's handler even when the chosen tab is already the
        // current one.
        emit panel.tabWidget()->currentChanged(tab);
        // Layouts are normally recalculated from posted events. Activating the panel's layout and
        // then those of all its descendants puts the widgets in place at once, without running the
        // event loop.
        panel.layout()->activate();
        for (QWidget *page : panel.findChildren<QWidget *>()) {
            if (page->layout())
                page->layout()->activate();
        }
        const QString where = QStringLiteral("tab %1").arg(tab);
        if (tab == 0) {
            QVERIFY2(yOf(panel.deviceTree()) < yOf(panel.timePanel()), qPrintable(where));
            QVERIFY2(yOf(panel.timePanel()) < yOf(panel.eventTypeBox()), qPrintable(where));
            QVERIFY2(yOf(panel.eventTypeBox()) < yOf(panel.searchButton()), qPrintable(where));
        } else {
            QVERIFY2(yOf(panel.timePanel()) < yOf(panel.logTypeBox()), qPrintable(where));
            QVERIFY2(yOf(panel.logTypeBox()) < yOf(panel.searchButton()), qPrintable(where));
        }
        // isVisible() is true only if every parent is visible too, so a time panel or a button
        // left behind on the hidden page fails here. This is why the panel is shown first.
        QVERIFY2(panel.timePanel()->isVisible() && panel.searchButton()->isVisible(), qPrintable(where));
    }
}

void tst_EventFilter::searchesThatAreRefused_data()
{
    QTest::addColumn<bool>("checkChannel");
    QTest::addColumn<QString>("begin");
    QTest::addColumn<QString>("end");
    QTest::addColumn<QString>("message");
    // Each row breaks one rule only: here the times are fine and no channel is ticked. In the next
    // row a channel is ticked and the end lies one second before the begin.
    QTest::newRow("no channel") << false << "2024-05-01 00:00:00" << "2024-05-01 23:59:59" << "Select channel,please!";
    QTest::newRow("end before begin") << true << "2024-05-02 00:00:00" << "2024-05-01 23:59:59"
                                      << "End time must be greater than or equal to start time!";
}

void tst_EventFilter::searchesThatAreRefused()
{
    QFETCH(bool, checkChannel);
    QFETCH(QString, begin);
    QFETCH(QString, end);
    QFETCH(QString, message);
    RightEventTypeWidget panel;
    Searches search(&panel);
    if (checkChannel)
        panel.deviceTree()->setChannelChecked(1, 1, 1, true);
    setTimes(panel, begin, end);
    // The recorder has to exist before the click that raises the message. Comparing with a list of
    // one text also proves that no second message followed.
    MessageBoxRecorder box;
    panel.searchButton()->click();
    QCOMPARE(box.texts, QStringList{message});
    QCOMPARE(search.count(), 0);
    QCOMPARE(savedCount(), 0);
}

// A pressed saved search puts its times, type and disposal into the form.
void tst_EventFilter::aSavedSearchIsRestored_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<int>("deal");
    QTest::addColumn<int>("typeRow");
    QTest::addColumn<int>("dealRow");
    // The last two columns are rows of the combo boxes, not codes. The disposals -1, 0, 100, 1001
    // and 1002 stand in rows 0 to 4.
    QTest::newRow("video block, not receipt") << 4 << 0 << 1 << 1;
    QTest::newRow("out alarm, all") << 5 << -1 << 4 << 0;
    QTest::newRow("device offline, ignored") << 22 << 1002 << 7 << 4;
    // Type 50 has no row of its own among the plain types, so the form falls back to row 0 while
    // the disposal is still restored.
    QTest::newRow("an intelligent group, disposed") << 50 << 1001 << 0 << 3;
    QTest::newRow("alarm receipt") << 3 << 100 << 3 << 2;
}

void tst_EventFilter::aSavedSearchIsRestored()
{
    QFETCH(int, type);
    QFETCH(int, deal);
    QFETCH(int, typeRow);
    QFETCH(int, dealRow);
    // The search is stored before the panel is built, so that the history holds it from the start.
    saveSearch(1, 1, type, deal);
    RightEventTypeWidget panel;
    panel.historyRadio()->click();
    HistoryWidget *history = panel.historyWidget();
    QCOMPARE(history->topLevelItemCount(), 1);
    QTreeWidgetItem *item = history->topLevelItem(0);
    history->setCurrentItem(item);
    // The slot is called directly, so neither a shown window nor a mouse event is needed.
    history->itemPressedSlot(item, 0);
    QCOMPARE(panel.beginEdit()->dateTime().toString(kFormat), QStringLiteral("2024-05-01 01:02:03"));
    QCOMPARE(panel.endEdit()->dateTime().toString(kFormat), QStringLiteral("2024-05-02 04:05:06"));
    QCOMPARE(panel.eventTypeBox()->currentIndex(), typeRow);
    QCOMPARE(panel.disposalBox()->currentIndex(), dealRow);
}

void tst_EventFilter::searchingBySavedSearch()
{
    saveSearch(2, 1, 3, 0);
    RightEventTypeWidget panel;
    Searches search(&panel);
    panel.historyRadio()->click();
    MessageBoxRecorder box;
    // The history is in use but nothing in it is selected, so the click ends in the message and no
    // condition goes out.
    panel.searchButton()->click();
    QCOMPARE(box.texts, QStringList{QStringLiteral("Select an item, please!")});
    QCOMPARE(search.count(), 0);

    panel.historyWidget()->setCurrentItem(panel.historyWidget()->topLevelItem(0));
    // Row 0 differs from the saved type 3, which lets the condition show where its type came from.
    panel.eventTypeBox()->setCurrentIndex(0);
    panel.searchButton()->click();
    QCOMPARE(search.count(), 1);
    const SearchEventInfo condition = search.seen.at(0);
    QCOMPARE(condition.channels, (QList<QPair<int, int>>{{2, 1}}));
    QCOMPARE(condition.alarmtype, 0); // the form's, not the saved one's
    // Searching by a saved search adds no row: the one stored at the start is still alone.
    QCOMPARE(savedCount(), 1);
}

void tst_EventFilter::outAlarmShowsAlarmInputs()
{
    RightEventTypeWidget panel;
    QCOMPARE(panel.deviceTree()->showType(), DeviceTreeShow::GroupsWithVideo);
    // Row 4 carries type 5, the one type here that turns the tree to alarm inputs. Leaving it for
    // row 2 has to bring the video channels back.
    panel.eventTypeBox()->setCurrentIndex(4);
    QCOMPARE(panel.eventTypeBox()->currentData().toInt(), 5);
    QCOMPARE(panel.deviceTree()->showType(), DeviceTreeShow::GroupsWithAlarmInputs);
    panel.eventTypeBox()->setCurrentIndex(2);
    QCOMPARE(panel.deviceTree()->showType(), DeviceTreeShow::GroupsWithVideo);
    // Without "system/enablesmart" only the plain types are offered.
    QCOMPARE(panel.eventTypeBox()->count(), 8);
}

void tst_EventFilter::findingSavedSearchesByInitials()
{
    saveSearch(1, 1, 3, 0);
    saveSearch(1, 2, 3, 0);
    saveSearch(2, 1, 3, 0);
    RightEventTypeWidget panel;
    panel.historyRadio()->click();
    HistoryWidget *history = panel.historyWidget();
    QCOMPARE(visibleHistory(history), (QStringList{QStringLiteral("摄像头"), QStringLiteral("Lobby"), QStringLiteral("Yard-1")}));

    // The button alternates between searching and returning. Setting its state to false first
    // makes each call a new search, whatever the previous one left behind.
    const auto find = [&](const QString &key) {
        panel.keywordEdit()->setText(key);
        panel.keywordButton()->setSearchState(false);
        panel.keywordButton()->clickedslot();
        return visibleHistory(history);
    };
    QCOMPARE(find(QStringLiteral("sxt")), QStringList{QStringLiteral("摄像头")});
    // The key may stand anywhere in the name and its case does not matter: OBB lies inside Lobby.
    // In the same way "y" matches the end of Lobby and the start of Yard-1, but not SXT.
    QCOMPARE(find(QStringLiteral("OBB")), QStringList{QStringLiteral("Lobby")});
    QCOMPARE(find(QStringLiteral("y")), (QStringList{QStringLiteral("Lobby"), QStringLiteral("Yard-1")}));
    // The return button shows everything again and empties the box.
    panel.keywordButton()->clickedslot();
    QCOMPARE(history->topLevelItemCount(), visibleHistory(history).size());
    QVERIFY(panel.keywordEdit()->text().isEmpty());

    MessageBoxRecorder box;
    // An empty key is refused with a message and all three items stay visible. The state must be
    // false afterwards, or the next click would return instead of search.
    QCOMPARE(find(QString()).size(), 3);
    QCOMPARE(box.texts, QStringList{QStringLiteral("The key can't be NULL!")});
    QVERIFY(!panel.keywordButton()->searchState());
}

void tst_EventFilter::deletingSavedSearches()
{
    saveSearch(1, 1, 3, 0);
    saveSearch(2, 1, 3, 0);
    saveSearch(1, 2, 3, 0);
    RightEventTypeWidget panel;
    HistoryWidget *history = panel.historyWidget();
    // A deleted device takes its saved searches along.
    emit CDevManager::instance()->signalDeviceChange(1, 1);
    // The change with 1 as its second value leaves the saved searches alone; the one with 2
    // removes them. Both rows of device 1 go, from the list and from the store, and Yard-1 of
    // device 2 stays.
    QCOMPARE(history->topLevelItemCount(), 3);
    emit CDevManager::instance()->signalDeviceChange(1, 2);
    QCOMPARE(visibleHistory(history), QStringList{QStringLiteral("Yard-1")});
    QCOMPARE(savedCount(), 1);

    // This row goes into the store behind the widget's back, so the list shows it only after
    // reloadHistory().
    saveSearch(2, 1, 4, 0);
    history->reloadHistory();
    {
        // The block ends this recorder before the one that answers Yes is made, so the two answers
        // never overlap.
        MessageBoxRecorder no(ZMessageBox::No);
        history->setCurrentItem(history->topLevelItem(0));
        history->deleteCurrentItem();
        QCOMPARE(no.texts, QStringList{QStringLiteral("Delete it, really?")});
        QCOMPARE(savedCount(), 2);
    }
    MessageBoxRecorder yes(ZMessageBox::Yes);
    history->setCurrentItem(history->topLevelItem(0));
    history->deleteCurrentItem();
    QCOMPARE(savedCount(), 1);
    // One row is left at this point. The second call further down finds an empty list and only
    // tells so.
    history->deleteAllItems();
    QCOMPARE(savedCount(), 0);
    QCOMPARE(history->topLevelItemCount(), 0);
    history->deleteAllItems();
    // The recorder has collected the earlier questions as well, so only its last text belongs to
    // the call on the empty list.
    QCOMPARE(yes.texts.last(), QStringLiteral("no item, retry later!"));
}

void tst_EventFilter::theLogTab()
{
    RightEventTypeWidget panel;
    QSignalSpy tabs(&panel, &RightEventTypeWidget::currentChanged);
    Searches search(&panel);
    // These times are not today's, so the reset made by the tab change can be seen.
    setTimes(panel, QStringLiteral("2024-05-01 00:00:00"), QStringLiteral("2024-05-03 00:00:00"));
    panel.tabWidget()->setCurrentIndex(1);
    emit panel.tabWidget()->currentChanged(1);
    QCOMPARE(tabs.count(), 1);
    // The times are back to today's whole day, and the time panel moved along.
    QCOMPARE(panel.beginEdit()->dateTime(), QDateTime(QDate::currentDate(), QTime(0, 0)));
    QCOMPARE(panel.endEdit()->dateTime(), QDateTime(QDate::currentDate(), QTime(23, 59, 59)));
    // The time panel is one widget that moves between the pages. Its parent is compared with a
    // widget of the log page here and with one of the first page at the end.
    QCOMPARE(panel.timePanel()->parentWidget(), panel.logTypeBox()->parentWidget()->parentWidget());
    panel.logTypeBox()->setCurrentIndex(4);
    panel.searchButton()->click();
    QCOMPARE(search.count(), 1);
    const SearchEventInfo condition = search.seen.at(0);
    QCOMPARE(condition.kind, 1);
    QCOMPARE(condition.logtype, 1004);
    // A log search needs no ticked channel: none is set in this test and the search is still
    // emitted, with kind 1 instead of 0.
    QCOMPARE(condition.channels.size(), 0);

    panel.tabWidget()->setCurrentIndex(0);
    emit panel.tabWidget()->currentChanged(0);
    QCOMPARE(panel.timePanel()->parentWidget(), panel.deviceRadio()->parentWidget());
}

// The date picker is made by the first time button pressed, not with the
// panel; tab changes and clicks before that hide nothing and make nothing.
void tst_EventFilter::theCalendarIsMadeWhenFirstWanted()
{
    RightEventTypeWidget panel;
    panel.resize(220, 700);
    panel.show();
    QVERIFY(QTest::qWaitForWindowExposed(&panel));
    QVERIFY(!panel.calendarMade());
    // Looking through the children as well shows that no picker exists, beyond what calendarMade()
    // reports.
    QVERIFY(panel.findChildren<HCalendarWidget *>().isEmpty());
    panel.tabWidget()->setCurrentIndex(1);
    emit panel.tabWidget()->currentChanged(1);
    QTest::mouseClick(&panel, Qt::LeftButton, Qt::NoModifier, QPoint(5, panel.height() - 5));
    panel.tabWidget()->setCurrentIndex(0);
    emit panel.tabWidget()->currentChanged(0);
    QVERIFY(!panel.calendarMade());

    panel.endCalendarButton()->click();
    QVERIFY(panel.calendarMade());
    QVERIFY(panel.calendar()->isVisible());
    const QDateTime picked(QDate(2024, 5, 3), QTime(7, 8, 9));
    // The picker's signal is emitted in place of a real choice. The panel has to put the value
    // into the edit whose button opened the picker, here the end, and hide the picker again.
    emit panel.calendar()->clicked(picked);
    QCOMPARE(panel.endEdit()->dateTime(), picked);
    QVERIFY(!panel.calendar()->isVisible());
    panel.beginCalendarButton()->click();
    QVERIFY(panel.calendar()->isVisible());
    // Both buttons share one picker: the second press shows the existing one again.
    QCOMPARE(panel.findChildren<HCalendarWidget *>().size(), 1);
}

// The picker opens beside the pointer that pressed the button, wherever the
// panel stands on the screen: it is a window of its own.
void tst_EventFilter::theCalendarOpensBesideThePointer()
{
    RightEventTypeWidget panel;
    panel.resize(220, 700);
    // Standing well to the right leaves room for the picker on the left side of the pointer.
    panel.move(900, 120);
    panel.show();
    QVERIFY(QTest::qWaitForWindowExposed(&panel));
    auto *button = panel.endCalendarButton();
    const QPoint pointer = button->mapToGlobal(button->rect().center());
    // QTest::mouseClick sends events to the widget and does not move the real cursor, so the
    // cursor is placed first. The window system may take a moment, hence the waiting comparison.
    QCursor::setPos(pointer);
    QTRY_COMPARE(QCursor::pos(), pointer);
    QTest::mouseClick(button, Qt::LeftButton);
    HCalendarWidget *calendar = panel.calendar();
    QVERIFY(calendar->isVisible());
    // The picker's right edge ends 20 pixels left of the pointer and its top is level with it.
    // With the pointer at x 1000 and a picker 300 wide, x is 1000 - 300 - 20 = 680.
    QCOMPARE(calendar->pos(), QPoint(pointer.x() - calendar->width() - 20, pointer.y()));
}

// The moc include has to follow because the class with Q_OBJECT is declared in a .cpp, not in a
// header.
TAVREX_TEST_MAIN(tst_EventFilter)
#include "tst_eventfilter.moc"
