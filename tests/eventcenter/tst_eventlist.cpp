// The event list of the event processing window against a seeded
// "db_alarm.db": the marked view, a search's three groups paged fifty at a
// time under the newest id seen, typed pages, stars, ignored events leaving,
// the handling dialog, and both exports read back from the written .xlsx.
#include "DealwithTabWidget.h"
#include "EventGradeWidget.h"
#include "EventsFixture.h"
#include "FileChooserAnswer.h"
#include "LayoutPushButton.h"
#include "LeftEventListWidget.h"
#include "ListTable.h"
#include "MessageBoxRecorder.h"
#include "PageBar.h"
#include "StoreText.h"
#include "ToggleButton.h"
#include "XlsxSheet.h"
#include "TestMain.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>

using Row = EventsFixture::Row;

namespace {

// Defaults point at channel 1 of device 1, the camera that init() adds. The two flags pick the
// group a search puts the row in: marked 1 goes first, favorate 1 next, and both 0 last. Every
// field not set here keeps the default of Row.
Row kind(int marked, int favorate, int dev = 1, int chan = 1)
{
    Row row;
    row.marked = marked;
    row.favorate = favorate;
    row.dev = dev;
    row.chan = chan;
    return row;
}

// Reads the ids from top to bottom. A row without a badge yields -1, so a missing badge fails the
// comparison instead of dereferencing a null pointer.
QList<int> shownIds(const LeftEventListWidget &list)
{
    QList<int> ids;
    for (int row = 0; row < list.table()->rowCount(); ++row)
        ids << (list.badgeAt(row) ? list.badgeAt(row)->eventInfo().id : -1);
    return ids;
}

// Both ends are included and the direction follows from the arguments: range(20, 1) gives 20, 19
// ... 1, and equal ends give a single id. Lists show the newest id first, so the expected ids are
// mostly written counting down.
QList<int> range(int from, int to)
{
    QList<int> ids;
    for (int id = from; from <= to ? id <= to : id >= to; from <= to ? ++id : --id)
        ids << id;
    return ids;
}

// The window covers the whole of May 2024, where the default seeded times lie (from 2024-05-01
// 08:00:00 on). No test passes type or deal, so every search here runs with alarmtype 0 and
// dealresult -1.
SearchEventInfo condition(const QList<QPair<int, int>> &channels, int type = 0, int deal = -1)
{
    SearchEventInfo c;
    c.starttime = QStringLiteral("2024-05-01 00:00:00");
    c.endtime = QStringLiteral("2024-05-31 23:59:59");
    c.alarmtype = type;
    c.dealresult = deal;
    c.channels = channels;
    return c;
}

// setText() replaces the page number already in the field, which typed keys alone would add to.
// Only the Return key is sent as a real key event.
void pressReturn(QLineEdit *box, const QString &text)
{
    box->setText(text);
    QTest::keyClick(box, Qt::Key_Return);
}

} // namespace

// QtTest runs each private slot as a test, except init(), cleanup() and the _data slots. A _data
// slot supplies the rows for the test of the same name, which then runs once for each row.
class tst_EventList : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void markedViewPages_data();
    void markedViewPages();
    void searchPagesGroupsInOrder();
    void laterAlarmsStayOutUntilRebuilt();
    void aSearchOverThousandsOfChannels();
    void aFutureEndTimeBecomesNow();
    void typedPages_data();
    void typedPages();
    void starsAreStored();
    void anIgnoredEventLeavesItsPage();
    void aDeletedDeviceLeavesTheList_data();
    void aDeletedDeviceLeavesTheList();
    void handlingOpensTheDialog();
    void exportsAreReadBack();
    void exportAllHoldsWhatTheListShows();
    void aFailedExportIsReported();
    void resetEndsTheView();

private:
    // One fixture serves all tests but is started and stopped around each of them. The expected
    // ids count from 1 in every test, so no test may see rows seeded by another.
    EventsFixture m_fixture;
};

// Runs before every test function and again before every data row. The second channel's name
// starts with an equals sign on purpose: the export test checks that such a name is written as
// text and not as a formula.
void tst_EventList::init()
{
    m_fixture.start();
    EventsFixture::addCamera(1, QStringLiteral("Gate"), {QStringLiteral("Gate-1"), QStringLiteral("=cmd()")},
                             {QStringLiteral("Door")});
}

void tst_EventList::cleanup()
{
    m_fixture.stop();
}

// Marked events fill the marked view fifty to a page.
void tst_EventList::markedViewPages_data()
{
    QTest::addColumn<int>("marked");
    QTest::addColumn<QString>("label");
    QTest::addColumn<int>("firstRows");
    QTest::addColumn<int>("lastRows");
    QTest::newRow("none") << 0 << "no records" << 0 << 0;
    QTest::newRow("one page") << 50 << "page 1 of 1, total 50" << 50 << 50;
    QTest::newRow("one more") << 51 << "page 1 of 2, total 51" << 50 << 1;
}

void tst_EventList::markedViewPages()
{
    QFETCH(int, marked);
    QFETCH(QString, label);
    QFETCH(int, firstRows);
    QFETCH(int, lastRows);
    // Ids are handed out in seeding order, so the marked events get 1 to marked and the newest
    // one's id equals the count.
    EventsFixture::seed(EventsFixture::rows(marked, kind(1, 0)));
    // These seven get higher ids than the marked events, so one slipping into the view would take
    // the first row and change the total.
    EventsFixture::seed(EventsFixture::rows(7, kind(0, 1))); // never in the marked view
    LeftEventListWidget list;
    list.reloadEventList();
    QCOMPARE(list.pageBar()->infoText(), label);
    QCOMPARE(list.table()->rowCount(), firstRows);
    if (marked > 0) {
        QCOMPARE(shownIds(list).first(), marked); // newest first
        QCOMPARE(list.badgeAt(0)->badgeText(), QStringLiteral("normal#1"));
        QVERIFY(list.badgeAt(0)->isMarked());
    }
    list.pageBar()->lastButton()->click();
    QCOMPARE(list.table()->rowCount(), lastRows);
    // With nothing marked the page field is still expected to read 1, which is why the page count
    // is raised to at least 1 here.
    QCOMPARE(list.pageBar()->pageField()->text(), QString::number(qMax(1, list.pageCount())));
    // Next on the last page does nothing.
    list.pageBar()->nextButton()->click();
    QCOMPARE(list.table()->rowCount(), lastRows);
}

// 120 marked, 40 favourite and 100 normal events of the searched channel:
// pages 1 and 2 hold marked events only, page 3 the last 20 marked and then
// the first 30 favourites; the other channel's events never show.
void tst_EventList::searchPagesGroupsInOrder()
{
    // These marked events lie on channel 2 although the search below names only channel 1. They
    // are still expected in the result: the total of 260 is 120 + 40 + 100, and only the five
    // events of channel 2 that are neither marked nor favourite are left out.
    EventsFixture::seed(EventsFixture::rows(120, kind(1, 0, 1, 2)));           // ids 1..120
    EventsFixture::seed(EventsFixture::rows(40, kind(0, 1)));                  // 121..160
    EventsFixture::seed(EventsFixture::rows(100, kind(0, 0)));                 // 161..260
    EventsFixture::seed(EventsFixture::rows(5, kind(0, 0, 1, 2)));             // 261..265, other channel
    LeftEventListWidget list;
    SearchEventInfo c = condition({{1, 1}});
    list.onClickedSearchLog(c);
    QVERIFY(list.isSearchView());
    QCOMPARE(list.pageBar()->infoText(), QStringLiteral("page 1 of 6, total 260"));
    // 265 - 145 is 120, the newest marked id, so page 1 holds the fifty ids 120 to 71.
    QCOMPARE(shownIds(list), range(265 - 145, 71)); // marked ids 120..71

    list.pageBar()->nextButton()->click();
    list.pageBar()->nextButton()->click();
    QCOMPARE(list.currentPage(), 3);
    // Page 3 covers places 101 to 150 of the result. Places 101 to 120 are the last marked events,
    // ids 20 to 1, and the other thirty are the newest favourites, ids 160 to 131. Each group runs
    // newest first on its own, so ids jump up where a group begins.
    QCOMPARE(shownIds(list), range(20, 1) + range(160, 131));
    QCOMPARE(list.pageBar()->infoText(), QStringLiteral("page 3 of 6, total 260"));
    for (int row = 0; row < 50; ++row) {
        // Badge numbers count within the page and start again at 1, so row 0 of page 3 is number 1
        // and not 101.
        QCOMPARE(list.badgeAt(row)->number(), row + 1);
        QCOMPARE(list.badgeAt(row)->isMarked(), row < 20);
        QCOMPARE(list.starAt(row)->isChecked(), row >= 20);
    }
    // Row 0 is a marked event of channel 2 and row 20 the first favourite, of channel 1, so the
    // two names show where the groups meet.
    QCOMPARE(list.table()->item(0, 4)->text(), QStringLiteral("=cmd()"));
    QCOMPARE(list.table()->item(20, 4)->text(), QStringLiteral("Gate-1"));
    QCOMPARE(list.table()->item(20, 5)->text(), QStringLiteral("Not Receipt"));

    list.pageBar()->lastButton()->click();
    // Page 6 holds places 251 to 260. Normal events begin at place 161 with id 260, so place 251
    // is id 170 and the last one is id 161. By the same count page 5, places 201 to 250, runs from
    // id 220 to id 171.
    QCOMPARE(shownIds(list), range(170, 161));
    list.pageBar()->prevButton()->click();
    QCOMPARE(shownIds(list), range(220, 171));
}

// The newest id is fixed when the view is built, and later pages are read below that limit.
// Otherwise new alarms would push rows down between two page turns, and some would show twice.
void tst_EventList::laterAlarmsStayOutUntilRebuilt()
{
    EventsFixture::seed(EventsFixture::rows(60, kind(1, 0)));
    LeftEventListWidget list;
    list.reloadEventList();
    EventsFixture::seed(EventsFixture::rows(30, kind(1, 0), QStringLiteral("2024-05-02 08:00:00"))); // 61..90
    list.pageBar()->nextButton()->click();
    // With the 30 new events counted in, page 2 would hold ids 40 to 1; under the fixed limit it
    // holds the ten left over from the first 60.
    QCOMPARE(shownIds(list), range(10, 1));
    QCOMPARE(list.pageBar()->infoText(), QStringLiteral("page 2 of 2, total 60"));
    // The first page rebuilds the view with what is stored now.
    list.pageBar()->firstButton()->click();
    QCOMPARE(list.pageBar()->infoText(), QStringLiteral("page 1 of 2, total 90"));
    QCOMPARE(shownIds(list).first(), 90);
}

// A search over more ticked channels than SQLite takes terms in one
// expression finds what the channels hold, on every page.
void tst_EventList::aSearchOverThousandsOfChannels()
{
    EventsFixture::seed(EventsFixture::rows(30, kind(0, 0, 1, 1)));      // 1..30
    // Device 20, channel 60 is the 1276th of the 1280 pairs built below, so a search that used
    // only the first thousand would miss these events.
    EventsFixture::seed(EventsFixture::rows(30, kind(0, 1, 20, 60)));    // 31..60
    EventsFixture::seed(EventsFixture::rows(10, kind(0, 0, 21, 1)));     // 61..70, not searched
    QList<QPair<int, int>> channels;
    // 20 devices with 64 channels each make 1280 pairs, above SQLite's default limit of 1000 for
    // the depth of an expression.
    for (int dev = 1; dev <= 20; ++dev) {
        for (int chan = 1; chan <= 64; ++chan)
            channels.append({dev, chan});
    }
    LeftEventListWidget list;
    SearchEventInfo c = condition(channels);
    list.onClickedSearchLog(c);
    QCOMPARE(list.pageBar()->infoText(), QStringLiteral("page 1 of 2, total 60"));
    // The favourites, ids 60 to 31, come before the normal events even though both groups are read
    // for the same long channel list. They fill thirty rows, and the newest twenty normal events
    // fill the rest of the page.
    QCOMPARE(shownIds(list), range(60, 31) + range(30, 11));
    list.pageBar()->nextButton()->click();
    QCOMPARE(shownIds(list), range(10, 1));
}

// No events are seeded, since only the condition kept by the list is checked: an end time three
// days ahead must be replaced by the time of the search.
void tst_EventList::aFutureEndTimeBecomesNow()
{
    LeftEventListWidget list;
    SearchEventInfo c = condition({{1, 1}});
    c.endtime = QDateTime::currentDateTime().addDays(3).toString(QStringLiteral("yyyy-MM-dd hh:mm:ss"));
    const QDateTime before = QDateTime::currentDateTime().addSecs(-1);
    list.onClickedSearchLog(c);
    const QDateTime stored = QDateTime::fromString(list.condition().endtime, QStringLiteral("yyyy-MM-dd hh:mm:ss"));
    // The stored text has whole seconds, so the lower bound is cut to a whole second too. With a
    // search at 10:00:05.700, before is 10:00:04.700, the bound becomes 10:00:04.000 and a stored
    // 10:00:05 passes.
    QVERIFY(stored >= before.addMSecs(-before.time().msec()));
    QVERIFY(stored <= QDateTime::currentDateTime());
}

// The view under test has three pages, so 4 is the first number past the end. A refused entry
// leaves page 1 shown.
void tst_EventList::typedPages_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("refused");
    QTest::addColumn<int>("page");
    QTest::newRow("zero") << "0" << true << 1;
    QTest::newRow("past the last") << "4" << true << 1;
    QTest::newRow("letters") << "two" << true << 1;
    QTest::newRow("the last") << "3" << false << 3;
    QTest::newRow("the second") << "2" << false << 2;
}

void tst_EventList::typedPages()
{
    QFETCH(QString, typed);
    QFETCH(bool, refused);
    QFETCH(int, page);
    EventsFixture::seed(EventsFixture::rows(120, kind(1, 0)));
    LeftEventListWidget list;
    list.reloadEventList();
    // Made before the key press, so that a box raised by it is recorded.
    MessageBoxRecorder box;
    pressReturn(list.pageBar()->pageField(), typed);
    QCOMPARE(box.texts, refused ? QStringList{QStringLiteral("Invalid page number!")} : QStringList());
    QCOMPARE(list.currentPage(), page);
    // 120 events make pages of 50, 50 and 20 rows, so only page 3 is short.
    QCOMPARE(list.table()->rowCount(), page == 3 ? 20 : 50);
}

// A star is stored; in the search view the row changes in place, in the
// marked view a changed marked event rebuilds the view from page 1.
void tst_EventList::starsAreStored()
{
    EventsFixture::seed(EventsFixture::rows(60, kind(1, 0)));  // 1..60
    EventsFixture::seed(EventsFixture::rows(3, kind(0, 0)));   // 61..63
    LeftEventListWidget list;
    SearchEventInfo c = condition({{1, 1}});
    list.onClickedSearchLog(c);
    list.pageBar()->nextButton()->click();
    // Marked events come first, so page 2 starts with ids 10 to 1 and goes on with 63, 62 and 61.
    // Event 62 is neither marked nor favourite and stands in row 11.
    const int row = shownIds(list).indexOf(62);
    QVERIFY(row >= 0);
    list.starAt(row)->click();
    QCOMPARE(EventsFixture::stored(62, QStringLiteral("favorate")).toInt(), 1);
    QCOMPARE(list.currentPage(), 2);
    QVERIFY(list.starAt(row)->isChecked());
    // The event kept by the badge has to follow the star as well, because other code reads the
    // row's event from there.
    QCOMPARE(list.badgeAt(row)->eventInfo().favorate, 1);

    LeftEventListWidget marked;
    marked.reloadEventList();
    marked.pageBar()->nextButton()->click();
    QCOMPARE(marked.currentPage(), 2);
    // Row 3 of the second marked page is id 7, as the page starts at id 10. The change rebuilds
    // the view, so the list is back on page 1 with id 60 on top.
    marked.starAt(3)->click();
    QCOMPARE(EventsFixture::stored(7, QStringLiteral("favorate")).toInt(), 1);
    QCOMPARE(marked.currentPage(), 1);
    QCOMPARE(shownIds(marked).first(), 60);
}

void tst_EventList::anIgnoredEventLeavesItsPage()
{
    EventsFixture::seed(EventsFixture::rows(5, kind(0, 0)));
    LeftEventListWidget list;
    SearchEventInfo c = condition({{1, 1}});
    list.onClickedSearchLog(c);
    QCOMPARE(shownIds(list), range(5, 1));
    // This is a copy, so changing it leaves the badge's own event alone; the list can learn of the
    // change only through updateAlarm().
    EventDBInfo ignored = list.badgeAt(1)->eventInfo();
    ignored.dealresult = 1002;
    QVERIFY(SqlEventDatabase::instance()->updateAlarm(ignored, false));
    // Nothing waits for the event loop here, so the list must have dropped the row by the time
    // updateAlarm() returns.
    QCOMPARE(shownIds(list), QList<int>({5, 3, 2, 1}));
    for (int row = 0; row < 4; ++row)
        QCOMPARE(list.badgeAt(row)->number(), row + 1);
    // The row leaves and the rest are numbered anew, but the total still reads 5: it is the count
    // from when the view was built.
    QCOMPARE(list.pageBar()->infoText(), QStringLiteral("page 1 of 1, total 5"));

    // A disposal stored elsewhere updates the row in place.
    EventDBInfo disposed = list.badgeAt(0)->eventInfo();
    disposed.dealresult = 1001;
    disposed.alarmlevel = 4;
    setStoreText(disposed.dealview, QStringLiteral("checked on site"));
    QVERIFY(SqlEventDatabase::instance()->updateAlarm(disposed, true));
    // Columns follow the export's header: 3 is the level, 5 the status and 6 the remark. Level 4
    // reads as "Alarm" and dealresult 1001 as "Disposed".
    QCOMPARE(list.table()->item(0, 3)->text(), QStringLiteral("Alarm"));
    QCOMPARE(list.table()->item(0, 5)->text(), QStringLiteral("Disposed"));
    QCOMPARE(list.table()->item(0, 6)->text(), QStringLiteral("checked on site"));
    QCOMPARE(list.badgeAt(0)->level(), 4);
}

// The list follows a device's delete as the event centre's cards do, not
// only at the next search: deleted with its data, its rows leave (the page
// it showed read again from what is stored); deleted alone, they stay and
// name the channel as it now is.
void tst_EventList::aDeletedDeviceLeavesTheList_data()
{
    QTest::addColumn<bool>("withData");
    QTest::newRow("with its data") << true;
    QTest::newRow("without its data") << false;
}

void tst_EventList::aDeletedDeviceLeavesTheList()
{
    QFETCH(bool, withData);
    EventsFixture::addCamera(2, QStringLiteral("Yard"), {QStringLiteral("Yard-1")});
    EventsFixture::seed(EventsFixture::rows(60, kind(0, 0, 2, 1)));   // 1..60
    EventsFixture::seed(EventsFixture::rows(60, kind(0, 0, 1, 1)));   // 61..120
    LeftEventListWidget list;
    SearchEventInfo c = condition({{1, 1}, {2, 1}});
    list.onClickedSearchLog(c);
    list.pageBar()->nextButton()->click();
    // The result runs from id 120 down to 1, so page 2 holds 70 to 21. Its first ten rows belong
    // to device 1 and the other forty to device 2, so the delete meets a page with rows of both.
    QCOMPARE(shownIds(list), range(70, 21));
    QCOMPARE(list.table()->item(20, 4)->text(), QStringLiteral("Yard-1"));

    // The second argument decides whether the stored events of the device go too. The checks
    // follow at once, so the list has to react within this call.
    CDevManager::instance()->DeleteDevice(2, withData);
    if (withData) {
        QCOMPARE(list.currentPage(), 2);
        QCOMPARE(list.pageBar()->infoText(), QStringLiteral("page 2 of 2, total 60"));
        // Only ids 61 to 120 are left. Page 2 stays current and is filled again with the ten
        // oldest of them.
        QCOMPARE(shownIds(list), range(70, 61));
        for (int row = 0; row < list.table()->rowCount(); ++row)
            QCOMPARE(list.badgeAt(row)->eventInfo().dev, 1);
    } else {
        QCOMPARE(shownIds(list), range(70, 21));
        QCOMPARE(list.table()->item(0, 4)->text(), QStringLiteral("Gate-1"));
        QCOMPARE(list.table()->item(20, 4)->text(), QStringLiteral("channel not exists!"));
    }
}

void tst_EventList::handlingOpensTheDialog()
{
    // Fifty marked events fill exactly one page, so the row added later for event 51 makes the
    // table longer than a page.
    EventsFixture::seed(EventsFixture::rows(50, kind(1, 0)));
    EventsFixture::seed(EventsFixture::rows(1, kind(0, 0, 1, 2)));  // 51, not on the marked page
    LeftEventListWidget list;
    list.resize(900, 600);
    // The table has to be laid out and visible for the double click below to land on a cell.
    list.show();
    list.reloadEventList();
    // The dialog is made when a row is first opened.
    QVERIFY(!list.dealDialogMade());

    list.table()->setCurrentCell(2, 1);
    const QRect cell = list.table()->visualItemRect(list.table()->item(2, 1));
    // Item views take mouse events on their viewport, and visualItemRect() answers in viewport
    // coordinates, so the click goes there. Row 2 is id 48, counting down from 50.
    QTest::mouseDClick(list.table()->viewport(), Qt::LeftButton, Qt::NoModifier, cell.center());
    QVERIFY(list.dealDialog()->isVisible());
    QCOMPARE(list.dealDialog()->eventInfo().id, 48);
    QCOMPARE(list.dealDialog()->eventInfo().chan, 1);
    list.dealDialog()->onExitDealwith();
    QVERIFY(!list.dealDialog()->isVisible());

    // An event of another page is added at the end, selected and opened.
    EventDBInfo other;
    other.id = 51;
    other.dev = 1;
    other.chan = 2;
    other.alarmtype = other.alarmsubtype = 3;
    other.alarmlevel = 3;
    setStoreText(other.alarmtime, QStringLiteral("2024-05-01 08:00:00"));
    // The second argument asks for the dialog to open as well; with false, as further down, the
    // event is only selected.
    list.gotoHandleEvent(other, true);
    QCOMPARE(list.table()->rowCount(), 51);
    QCOMPARE(list.table()->currentRow(), 50);
    QCOMPARE(list.badgeAt(50)->level(), 3);
    QVERIFY(list.dealDialog()->isVisible());
    QCOMPARE(list.dealDialog()->eventInfo().id, 51);
    list.dealDialog()->onExitDealwith();
    // Asking again for a shown event only selects it.
    list.gotoHandleEvent(other, false);
    QCOMPARE(list.table()->rowCount(), 51);
    QVERIFY(!list.dealDialog()->isVisible());
}

// Two thousand events exported whole and a page of them, read back: the
// cells, texts that look like formulas kept as texts, and the sheet names.
void tst_EventList::exportsAreReadBack()
{
    // Rows are seeded one second apart from 08:00:00, so the 1999th carries 08:33:18, which is
    // 1998 seconds later. That is the time expected in B3.
    QList<Row> rows = EventsFixture::rows(1999, kind(1, 0));
    Row odd = kind(1, 0, 1, 2);
    // A later time and the highest id put this row on top, in sheet row 2. Its other values differ
    // from the default ones, so each cell shows that its own field was written.
    odd.time = QStringLiteral("2024-06-01 00:00:00");
    odd.dealview = QStringLiteral("=HYPERLINK(\"x\")");
    odd.level = 9;
    odd.dealresult = 1001;
    odd.type = 2;
    rows.append(odd);
    EventsFixture::seed(rows);
    LeftEventListWidget list;
    list.reloadEventList();
    MessageBoxRecorder box;
    {
        // The inner block ends the life of this chooser answer before the next one is set up. The
        // path has no extension; the export adds it, giving report.xlsx.
        FileChooserAnswer chooser(m_fixture.path(QStringLiteral("report")));
        list.exportAllButton()->click();
        QCOMPARE(chooser.requests.size(), 1);
        QCOMPARE(chooser.requests.first().caption, QStringLiteral("Save File"));
        QCOMPARE(chooser.requests.first().filter, QStringLiteral("Save Excel Files (*.xlsx)"));
    }
    QCOMPARE(box.texts, QStringList{QStringLiteral("Succeed to export!")});
    const QString all = m_fixture.path(QStringLiteral("report.xlsx"));
    QCOMPARE(XlsxSheet::sheetNames(all), QStringList{QStringLiteral("Sheet1")});
    auto cells = XlsxSheet::cells(all, 1);
    // 2000 events and the header line.
    QCOMPARE(XlsxSheet::lastRow(cells), 2001);
    const QStringList header = {"Order", "Time", "Event", "Level", "Channel", "Status", "Mark"};
    for (int c = 0; c < header.size(); ++c)
        QCOMPARE(cells.value(QString(QChar('A' + c)) + "1").value, header.at(c));
    // Newest first: the odd one is the newest of all.
    const QStringList newest = {"1", "2024-06-01 00:00:00", "Video Loss", "notice level", "=cmd()", "Disposed",
                                "=HYPERLINK(\"x\")"};
    for (int c = 0; c < newest.size(); ++c) {
        // Row 1 is the header, so the newest event is in row 2, and the column letter is counted
        // up from A.
        const XlsxSheet::Cell cell = cells.value(QString(QChar('A' + c)) + "2");
        QCOMPARE(cell.value, newest.at(c));
        QVERIFY(!cell.formula);
        // Only the order is a number cell. The rest are inline strings, which keeps texts such as
        // "=cmd()" from being evaluated by a spreadsheet program.
        QCOMPARE(cell.type, c == 0 ? QStringLiteral("n") : QStringLiteral("inlineStr"));
    }
    QCOMPARE(cells.value("B3").value, QStringLiteral("2024-05-01 08:33:18"));
    QCOMPARE(cells.value("A2001").value, QStringLiteral("2000"));
    QCOMPARE(cells.value("B2001").value, QStringLiteral("2024-05-01 08:00:00"));
    QCOMPARE(cells.value("D2001").value, QStringLiteral("normal level"));
    QCOMPARE(cells.value("E2001").value, QStringLiteral("Gate-1"));

    // The page: exactly the fifty shown rows; ".xlsx" is added whatever the answer ends with.
    box.texts.clear();
    {
        FileChooserAnswer chooser(m_fixture.path(QStringLiteral("page.xlsx")));
        list.exportPageButton()->click();
    }
    const QString page = m_fixture.path(QStringLiteral("page.xlsx.xlsx"));
    cells = XlsxSheet::cells(page, 1);
    QCOMPARE(XlsxSheet::lastRow(cells), 51);
    // Table row r is sheet row r + 2, past the header and with sheet rows counted from 1.
    for (int r = 0; r < 50; ++r) {
        const EventDBInfo &shown = list.badgeAt(r)->eventInfo();
        QCOMPARE(cells.value(QStringLiteral("A%1").arg(r + 2)).value, QString::number(r + 1));
        QCOMPARE(cells.value(QStringLiteral("B%1").arg(r + 2)).value, storeText(shown.alarmtime));
    }
    QCOMPARE(box.texts, QStringList{QStringLiteral("Succeed to export!")});

    // A cancelled chooser writes nothing.
    box.texts.clear();
    FileChooserAnswer cancel{QString()};
    list.exportPageButton()->click();
    QVERIFY(box.texts.isEmpty());
}

// "Export All" writes what the search's pages show, in their order: not the
// alarm-input events the list leaves out, not events stored after the view
// was built, and times out of order stay where the list has them.
void tst_EventList::exportAllHoldsWhatTheListShows()
{
    QList<Row> seeded;
    for (int i = 0; i < 70; ++i) {
        // Every third event is marked, the next is a favourite and the one after is normal, so the
        // groups are mixed in storage and have to be sorted out by the search.
        Row row = kind(i % 3 == 0 ? 1 : 0, i % 3 == 1 ? 1 : 0);
        // The day steps through 1, 8, 15 and 22 and starts over, so times do not rise with ids: i
        // = 4 gives 28 % 28 = 0 and day 01 again. An export ordered by time would not match the
        // list.
        row.time = QStringLiteral("2024-05-%1 08:00:00").arg(1 + (i * 7) % 28, 2, 10, QLatin1Char('0'));
        // Seven of the seventy, i = 0, 10 ... 60, get type 5. The other 63 are more than one page
        // holds.
        row.type = i % 10 == 0 ? 5 : 3;
        seeded << row;
    }
    EventsFixture::seed(seeded);
    LeftEventListWidget list;
    SearchEventInfo c = condition({{1, 1}});
    list.onClickedSearchLog(c);
    // Stored after the search, marked and newer than everything else, these would head the file if
    // the export read the store without the view's limit.
    EventsFixture::seed(EventsFixture::rows(3, kind(1, 0), QStringLiteral("2024-05-30 08:00:00")));

    QStringList shown;
    // The search already shows page 1, so Next is pressed only from the second round on. The list
    // ends up on its last page, and the export must still begin with the first.
    for (int page = 1; page <= list.pageCount(); ++page) {
        if (page > 1)
            list.pageBar()->nextButton()->click();
        for (int row = 0; row < list.table()->rowCount(); ++row)
            shown << storeText(list.badgeAt(row)->eventInfo().alarmtime) + QLatin1Char('|')
                         + list.table()->item(row, 2)->text();
    }
    QVERIFY(shown.size() > 50);
    // Needed besides the final comparison, which would also pass if list and export both held
    // these events.
    QVERIFY(!shown.join(QLatin1Char(',')).contains(QStringLiteral("Out Alarm")));

    MessageBoxRecorder box;
    {
        FileChooserAnswer chooser(m_fixture.path(QStringLiteral("all")));
        list.exportAllButton()->click();
    }
    QCOMPARE(box.texts, QStringList{QStringLiteral("Succeed to export!")});
    const auto cells = XlsxSheet::cells(m_fixture.path(QStringLiteral("all.xlsx")), 1);
    QStringList exported;
    for (int r = 2; r <= XlsxSheet::lastRow(cells); ++r)
        exported << cells.value(QStringLiteral("B%1").arg(r)).value + QLatin1Char('|')
                        + cells.value(QStringLiteral("C%1").arg(r)).value;
    QCOMPARE(exported, shown);
}

void tst_EventList::aFailedExportIsReported()
{
    EventsFixture::seed(EventsFixture::rows(3, kind(1, 0)));
    LeftEventListWidget list;
    list.reloadEventList();
    MessageBoxRecorder box;
    // The folder does not exist, so the file cannot be created.
    FileChooserAnswer chooser(m_fixture.path(QStringLiteral("missing/folder/report")));
    list.exportAllButton()->click();
    QCOMPARE(box.texts.size(), 1);
    QVERIFY2(box.texts.first().startsWith(QStringLiteral("Failed to export")), qPrintable(box.texts.first()));
}

void tst_EventList::resetEndsTheView()
{
    EventsFixture::seed(EventsFixture::rows(70, kind(0, 0)));
    LeftEventListWidget list;
    SearchEventInfo c = condition({{1, 1}});
    list.onClickedSearchLog(c);
    list.reloadEventList(); // a search stays shown
    // None of the seeded events is marked, so fifty rows prove that the search is still shown; the
    // marked view would be empty.
    QCOMPARE(list.table()->rowCount(), 50);
    list.resetList();
    QCOMPARE(list.table()->rowCount(), 0);
    QCOMPARE(list.pageBar()->infoText(), QStringLiteral("no records"));
    list.pageBar()->nextButton()->click();
    // After a reset there is no current page, which reads as 0, and Next must not move it.
    QCOMPARE(list.currentPage(), 0);
    MessageBoxRecorder box;
    pressReturn(list.pageBar()->pageField(), QStringLiteral("1"));
    // With no pages, even page 1 is refused.
    QCOMPARE(box.texts.size(), 1);
    // The first page now builds the marked view: there is nothing marked.
    list.pageBar()->firstButton()->click();
    QVERIFY(!list.isSearchView());
    QCOMPARE(list.pageBar()->infoText(), QStringLiteral("no records"));
}

// The .moc file has to be included below because the class with Q_OBJECT is defined in this source
// file and not in a header.
TAVREX_TEST_MAIN(tst_EventList)
#include "tst_eventlist.moc"
