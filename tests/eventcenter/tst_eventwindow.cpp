// The event processing window with its system-log list: searches go to the
// list of the current tab, the log list pages its loaded lines and exports
// them, and closing the page resets both lists and the filter panel.
#include "EventDealwithMainWidget.h"
#include "EventsFixture.h"
#include "FileChooserAnswer.h"
#include "LayoutPushButton.h"
#include "LeftEventListWidget.h"
#include "LeftLogListWidget.h"
#include "ListTable.h"
#include "LogItemLabel.h"
#include "MessageBoxRecorder.h"
#include "MyPushButton.h"
#include "PageBar.h"
#include "PushButton.h"
#include "RightEventTypeWidget.h"
#include "StoreText.h"
#include "TabWidget.h"
#include "XlsxSheet.h"
#include "TestMain.h"

#include <QDateTimeEdit>
#include <QLabel>
#include <QLayout>
#include <QSignalSpy>
#include <QLineEdit>
#include <QPushButton>
#include <QStackedWidget>
#include <QtTest>

namespace {

// count log lines a minute apart, alternately logins and downloads; the
// newest is "line <count>".
void seedLogs(int count)
{
    const QDateTime first(QDate(2024, 5, 1), QTime(8, 0));
    for (int i = 1; i <= count; ++i) {
        LogDBInfo line;
        line.type = i % 2 ? 1001 : 1004;
        setStoreText(line.alarmtime, first.addSecs(60 * i).toString(QStringLiteral("yyyy-MM-dd hh:mm:ss")));
        // The leading equals sign lets logExports() check that such text is not written to the
        // sheet as a formula.
        setStoreText(line.user, QStringLiteral("=user"));
        setStoreText(line.log, QStringLiteral("line %1").arg(i));
        // A failing QVERIFY returns from this helper alone. The calling test is marked as failed
        // but runs on with fewer lines.
        QVERIFY(SqlLogDatabase::instance()->insertLog(line));
    }
}

// With both types left at 0 the search is unfiltered. The range covers the May 2024 dates that the
// tests here write.
SearchEventInfo logCondition(int type = 0, int type2 = 0)
{
    SearchEventInfo c;
    c.kind = 1;
    c.starttime = QStringLiteral("2024-05-01 00:00:00");
    c.endtime = QStringLiteral("2024-05-31 00:00:00");
    c.logtype = type;
    c.logtype2 = type2;
    return c;
}

// Column 3 holds the log text and column 2 the type name. The result covers just the rows now in
// the table, which is one page and not the whole loaded list.
QStringList shownLines(const LeftLogListWidget &list)
{
    QStringList lines;
    for (int row = 0; row < list.table()->rowCount(); ++row)
        lines << list.table()->item(row, 3)->text();
    return lines;
}

} // namespace

// Qt Test calls init() and cleanup() around each test function and around each data row, so seeded
// lines never carry over. The widgets are locals of the tests and are gone before cleanup() stops
// the fixture.
class tst_EventWindow : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void logPages();
    void logTypes_data();
    void logTypes();
    void manualReleaseIsNamed();
    void logExports();
    void anEmptyLogSearch();
    void searchGoesToTheCurrentTab();
    void closingResetsTheView();
    void windowMode();

private:
    EventsFixture m_fixture;
};

void tst_EventWindow::init()
{
    m_fixture.start();
    EventsFixture::addCamera(1, QStringLiteral("Gate"), {QStringLiteral("Gate-1")});
}

void tst_EventWindow::cleanup()
{
    m_fixture.stop();
}

// 120 lines: pages of fifty, numbered from 1 on every page.
void tst_EventWindow::logPages()
{
    seedLogs(120);
    LeftLogListWidget list;
    list.searchLogs(logCondition());
    QCOMPARE(list.pageBar()->infoText(), QStringLiteral("page 1 of 3, total 120"));
    QCOMPARE(shownLines(list).first(), QStringLiteral("line 120"));
    QCOMPARE(list.table()->item(0, 2)->text(), QStringLiteral("Video Download"));
    QCOMPARE(list.table()->item(1, 2)->text(), QStringLiteral("User Login"));
    // Stepping back from the first page leaves the page number at 1.
    list.pageBar()->prevButton()->click();
    QCOMPARE(list.currentPage(), 1);
    list.pageBar()->lastButton()->click();
    QCOMPARE(list.pageBar()->infoText(), QStringLiteral("page 3 of 3, total 120"));
    QCOMPARE(shownLines(list).size(), 20);
    QCOMPARE(shownLines(list).first(), QStringLiteral("line 20"));
    QCOMPARE(list.labelAt(0)->text(), QStringLiteral("1"));
    QCOMPARE(list.labelAt(19)->text(), QStringLiteral("20"));
    list.pageBar()->nextButton()->click();
    QCOMPARE(list.currentPage(), 3);
    list.pageBar()->prevButton()->click();
    QCOMPARE(shownLines(list).first(), QStringLiteral("line 70"));

    MessageBoxRecorder box;
    // 0 lies below the range, 4 above the three pages, and "x" is no number. Each is refused with
    // one message, and page 2 stays current.
    for (const QString &typed : {QStringLiteral("0"), QStringLiteral("4"), QStringLiteral("x")}) {
        list.pageBar()->pageField()->setText(typed);
        QTest::keyClick(list.pageBar()->pageField(), Qt::Key_Enter);
    }
    QCOMPARE(box.texts, QStringList({"Invalid page number!", "Invalid page number!", "Invalid page number!"}));
    QCOMPARE(list.currentPage(), 2);

    // Lines written after the search wait for the next one.
    seedLogs(1);
    // The database now holds 121 lines, but paging works on the list loaded by searchLogs(), so
    // the total stays at 120.
    list.pageBar()->firstButton()->click();
    QCOMPARE(list.total(), 120);

    // A pressed row's number turns white.
    list.onSlotTablePressed(list.table()->model()->index(2, 1));
    QCOMPARE(list.labelAt(2)->styleSheet(), QStringLiteral("QLabel{ color:#ffffff; }"));
    QCOMPARE(list.labelAt(1)->styleSheet(), QStringLiteral("QLabel{ color:#343434; }"));
}

void tst_EventWindow::logTypes_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<int>("type2");
    QTest::addColumn<int>("total");
    QTest::newRow("all") << 0 << 0 << 10;
    // A nonzero first type decides alone: if the second counted as well, the total would be 10.
    QTest::newRow("logins") << 1001 << 1004 << 5;
    // With the first type at 0 the second one filters, leaving the five lines of type 1004.
    QTest::newRow("second type used") << 0 << 1004 << 5;
    QTest::newRow("none of that type") << 1006 << 0 << 0;
}

void tst_EventWindow::logTypes()
{
    QFETCH(int, type);
    QFETCH(int, type2);
    QFETCH(int, total);
    seedLogs(10);
    LeftLogListWidget list;
    list.searchLogs(logCondition(type, type2));
    QCOMPARE(list.total(), total);
    // The type conditions sit in the loop header, so the names are compared just for the row
    // "second type used"; for the other rows the loop ends at once. Ten lines fit on one page, so
    // the table shows every hit.
    for (int row = 0; row < list.table()->rowCount() && type2 == 1004 && type == 0; ++row)
        QCOMPARE(list.table()->item(row, 2)->text(), QStringLiteral("Video Download"));
}

void tst_EventWindow::manualReleaseIsNamed()
{
    LogDBInfo line;
    // seedLogs() writes no line of type 1007, so this one is inserted by hand.
    line.type = 1007;
    setStoreText(line.alarmtime, QStringLiteral("2024-05-02 09:00:00"));
    setStoreText(line.log, QStringLiteral("released"));
    QVERIFY(SqlLogDatabase::instance()->insertLog(line));
    LeftLogListWidget list;
    list.searchLogs(logCondition());
    QCOMPARE(list.total(), 1);
    QCOMPARE(list.table()->item(0, 2)->text(), QStringLiteral("Manual Release"));
}

void tst_EventWindow::logExports()
{
    seedLogs(120);
    LeftLogListWidget list;
    list.searchLogs(logCondition());
    // Moving to page 3 first tells the two exports apart: one must still write all 120 lines, the
    // other just the 20 shown.
    list.pageBar()->lastButton()->click();
    MessageBoxRecorder box;
    {
        // The answer has to exist before the click that asks for a file. Its own scope ends it
        // before the second export sets up another. The name is given without a suffix, and the
        // file appears with .xlsx.
        FileChooserAnswer chooser(m_fixture.path(QStringLiteral("logs")));
        list.exportAllButton()->click();
    }
    const QString all = m_fixture.path(QStringLiteral("logs.xlsx"));
    auto cells = XlsxSheet::cells(all, 1);
    // One header row plus 120 lines.
    QCOMPARE(XlsxSheet::lastRow(cells), 121);
    const QStringList header = {"Order", "Time", "Log", "Log detail", "User"};
    for (int c = 0; c < header.size(); ++c)
        QCOMPARE(cells.value(QString(QChar('A' + c)) + "1").value, header.at(c));
    QCOMPARE(cells.value("A2").type, QStringLiteral("n"));
    QCOMPARE(cells.value("C2").value, QStringLiteral("Video Download"));
    QCOMPARE(cells.value("D2").value, QStringLiteral("line 120"));
    QCOMPARE(cells.value("E2").value, QStringLiteral("=user"));
    // The text keeps its equals sign as a plain value.
    QVERIFY(!cells.value("E2").formula);
    QCOMPARE(cells.value("D121").value, QStringLiteral("line 1"));

    {
        FileChooserAnswer chooser(m_fixture.path(QStringLiteral("page")));
        list.exportPageButton()->click();
    }
    cells = XlsxSheet::cells(m_fixture.path(QStringLiteral("page.xlsx")), 1);
    QCOMPARE(XlsxSheet::lastRow(cells), 21);
    // The order number restarts at 1 for an exported page, as it does on screen.
    QCOMPARE(cells.value("A2").value, QStringLiteral("1"));
    QCOMPARE(cells.value("D2").value, QStringLiteral("line 20"));
    QCOMPARE(box.texts, QStringList({"Succeed to export!", "Succeed to export!"}));
}

void tst_EventWindow::anEmptyLogSearch()
{
    LeftLogListWidget list;
    list.searchLogs(logCondition());
    QCOMPARE(list.pageBar()->infoText(), QStringLiteral("no records"));
    QCOMPARE(list.currentPage(), 0);
    list.pageBar()->firstButton()->click();
    QCOMPARE(list.currentPage(), 1);
    QCOMPARE(list.table()->rowCount(), 0);
    MessageBoxRecorder box;
    // A file name is ready in case the export asks for one, so the missing file shows that an
    // empty list writes nothing.
    FileChooserAnswer chooser(m_fixture.path(QStringLiteral("nothing")));
    list.exportAllButton()->click();
    QVERIFY(box.texts.isEmpty());
    QVERIFY(!QFileInfo::exists(m_fixture.path(QStringLiteral("nothing.xlsx"))));
}

void tst_EventWindow::searchGoesToTheCurrentTab()
{
    seedLogs(3);
    EventDealwithMainWidget window;
    RightEventTypeWidget *panel = window.filterPanel();
    panel->tabWidget()->setCurrentIndex(1);
    emit panel->tabWidget()->currentChanged(1);
    QCOMPARE(window.listStack()->currentIndex(), 1);
    // The stack showed the event list before: the search still lands in the log list.
    window.listStack()->setCurrentIndex(0);
    // The seeded lines lie between 08:01 and 08:03 on May 1, inside this one-day range.
    panel->beginEdit()->setDateTime(QDateTime(QDate(2024, 5, 1), QTime(0, 0)));
    panel->endEdit()->setDateTime(QDateTime(QDate(2024, 5, 2), QTime(0, 0)));
    panel->searchButton()->click();
    QCOMPARE(window.listStack()->currentIndex(), 1);
    QCOMPARE(window.logList()->total(), 3);
}

void tst_EventWindow::closingResetsTheView()
{
    EventsFixture::Row marked;
    marked.time = QStringLiteral("2024-05-01 08:00:00");
    marked.marked = 1;
    EventsFixture::Row plain = marked;
    plain.marked = 0;
    // One marked and two unmarked events make the views distinguishable by row count: the search
    // shows 3, the default list 1.
    EventsFixture::seed({marked, plain, plain});
    seedLogs(2);
    EventDealwithMainWidget window;
    SearchEventInfo events;
    events.starttime = QStringLiteral("2024-05-01 00:00:00");
    events.endtime = QStringLiteral("2024-05-02 00:00:00");
    // With -1 the search returns marked and unmarked events alike.
    events.dealresult = -1;
    events.channels = {{1, 1}};
    window.onSlotGotoSearch(events);
    QCOMPARE(window.eventList()->table()->rowCount(), 3);
    window.reloadEventList(); // a shown search stays
    QCOMPARE(window.eventList()->table()->rowCount(), 3);
    // The log list is filled and the second tab chosen so that resetView() has something to undo
    // in each part.
    window.logList()->searchLogs(logCondition());
    window.filterPanel()->tabWidget()->setCurrentIndex(1);
    emit window.filterPanel()->tabWidget()->currentChanged(1);

    window.resetView();
    QCOMPARE(window.eventList()->table()->rowCount(), 0);
    QCOMPARE(window.logList()->table()->rowCount(), 0);
    QCOMPARE(window.filterPanel()->currentTabIndex(), 0);
    QCOMPARE(window.listStack()->currentIndex(), 0);
    // The same call left the search result alone before the reset. Now that the search is gone, it
    // loads the default list.
    window.reloadEventList();
    QVERIFY(!window.eventList()->isSearchView());
    QCOMPARE(window.eventList()->table()->rowCount(), 1);
}

void tst_EventWindow::windowMode()
{
    EventDealwithMainWidget window;
    window.resize(1024, 768);
    // A child widget counts as visible only once its window is shown, so without this the later
    // check for a visible close button would fail.
    window.show();
    QVERIFY(!window.isWindowMode());
    QVERIFY(!window.closeButton()->isVisible());
    window.setWindowMode();
    QVERIFY(window.isWindowMode());
    QVERIFY(window.closeButton()->isVisible());
    // QRect::right() is x + width - 1, so this puts the button flush with the window's edge. The
    // "- 2" below leaves one free pixel between neighbours: with the close button at x 1000, the
    // max button ends at 998.
    QCOMPARE(window.closeButton()->geometry().right(), window.width() - 1);
    QCOMPARE(window.maxButton()->geometry().right(), window.closeButton()->x() - 2);
    QCOMPARE(window.returnButton()->geometry().right(), window.maxButton()->x() - 2);
    QCOMPARE(window.layout()->contentsMargins().top(), 40);

    window.maxButton()->click();
    QVERIFY(window.isFullScreenMode());
    QCOMPARE(window.maxButton()->toolTip(), QStringLiteral("Restore"));
    QSignalSpy returned(&window, &EventDealwithMainWidget::returnToWidget);
    // Returning from full screen does two things: it emits the signal once and also leaves full
    // screen, which brings the tool tip back to "Max".
    window.returnButton()->click();
    QCOMPARE(returned.count(), 1);
    QVERIFY(!window.isFullScreenMode());
    QCOMPARE(window.maxButton()->toolTip(), QStringLiteral("Max"));
    QSignalSpy closed(&window, &EventDealwithMainWidget::closeWindow);
    window.closeButton()->click();
    QCOMPARE(closed.count(), 1);
    // Embedding undoes window mode: the close button is hidden and the top margin of 40 drops to
    // 0.
    window.setEmbeddedMode();
    QVERIFY(!window.closeButton()->isVisible());
    QCOMPARE(window.layout()->contentsMargins().top(), 0);
}

// The class with Q_OBJECT is defined in a .cpp file, so its moc output has to be included here,
// after the class.
TAVREX_TEST_MAIN(tst_EventWindow)
#include "tst_eventwindow.moc"
