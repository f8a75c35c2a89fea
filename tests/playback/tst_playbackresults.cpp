// What a device search of the playback page keeps: result keys, the segments
// under them (a start before the search is raised to it), the windows that
// still wait for answers, the searches overdue, and the day lists the time
// line is given.

#include "PlaybackResults.h"
#include "RecordAttribute.h"
#include "TestMain.h"

#include <QtTest>

namespace {

// Reads day and time in the machine's local zone and returns whole seconds. Expected values go
// through the same conversion as the segments, so the comparisons do not depend on the zone the
// tests run in.
qint64 at(const QDate &day, int h, int m = 0)
{
    return QDateTime(day, QTime(h, m)).toSecsSinceEpoch();
}

RecordAttribute resultSegment(qint64 start, qint64 end)
{
    return RecordAttribute::forSpan(start, end);
}

// The window comes first here but last in recordKey; swapping them would still compile, since all
// three are ints.
WindowBindInfo binding(int window, int dev, int channel)
{
    WindowBindInfo b;
    b.nWindow = window;
    b.nDevId = dev;
    b.nChannel = channel;
    b.strKey = PlaybackResults::recordKey(dev, channel, window);
    return b;
}

} // namespace

// Each test builds its own PlaybackResults, so no bindings or segments carry over from one to the
// next.
class tst_PlaybackResults : public QObject
{
    Q_OBJECT
private slots:
    // Qt Test pairs this with keysReadBack by the _data suffix and runs that test once per row.
    void keysReadBack_data();
    void keysReadBack();
    void segmentsBeforeTheSearchStartAtIt();
    void answersGoToTheFirstWindowStillWaiting();
    void overdueSearches();
    void dayListsGiveEveryKeyARow();
    void firstDayWithSegments();
    void firstDayOfATenYearSearchIsFoundAtOnce();
    void removingAKeyKeepsItsBinding();
};

void tst_PlaybackResults::keysReadBack_data()
{
    QTest::addColumn<QString>("key");
    QTest::addColumn<bool>("ok");
    QTest::addColumn<int>("dev");
    QTest::addColumn<int>("channel");
    QTest::addColumn<int>("window");
    // This row proves the round trip through recordKey; the literal rows below pin the text form
    // itself, device, channel and window parted by commas.
    QTest::newRow("made") << PlaybackResults::recordKey(21, 3, 12) << true << 21 << 3 << 12;
    QTest::newRow("window 0") << "21,3,0" << true << 21 << 3 << 0;
    // In the rows that must fail, the three zeros are only fillers: the test returns before
    // comparing them.
    QTest::newRow("two parts") << "21,3" << false << 0 << 0 << 0;
    QTest::newRow("not a number") << "21,x,4" << false << 0 << 0 << 0;
    QTest::newRow("empty") << "" << false << 0 << 0 << 0;
}

void tst_PlaybackResults::keysReadBack()
{
    QFETCH(QString, key);
    QFETCH(bool, ok);
    int dev = 0, channel = 0, window = 0;
    QCOMPARE(PlaybackResults::parseRecordKey(key, &dev, &channel, &window), ok);
    if (!ok)
        return;
    // QTEST takes the expected value from the named column of the current row.
    QTEST(dev, "dev");
    QTEST(channel, "channel");
    QTEST(window, "window");
}

void tst_PlaybackResults::segmentsBeforeTheSearchStartAtIt()
{
    PlaybackResults r;
    const QDate day(2024, 3, 1);
    // The search starts at 9:30, inside the first segment: its start moves from 9:00 to 9:30 and
    // its end stays at 10:00, while the second segment keeps both times.
    const RecordAttribute found[] = {resultSegment(at(day, 9), at(day, 10)), resultSegment(at(day, 10), at(day, 11))};
    r.bind(binding(1, 21, 3));
    r.addSegments(PlaybackResults::recordKey(21, 3, 1), found, 2, at(day, 9, 30));
    QCOMPARE(r.windowRecordCount(1), 2);
    const PlaybackResults::Lists lists = r.dayLists(day);
    QCOMPARE(lists.value(1).size(), 2);
    QCOMPARE(lists.value(1).at(0)->llStartTime, at(day, 9, 30));
    QCOMPARE(lists.value(1).at(0)->llEndTime, at(day, 10));
    QCOMPARE(lists.value(1).at(1)->llStartTime, at(day, 10));
}

// Two windows of one channel (a plan view may bind it twice): the answers
// fill the first one until its search has ended.
void tst_PlaybackResults::answersGoToTheFirstWindowStillWaiting()
{
    PlaybackResults r;
    // Window 3 is bound before window 1, so the answer 1 below shows that the lowest window number
    // wins, not the earliest binding.
    r.bind(binding(3, 21, 2));
    r.bind(binding(1, 21, 2));
    r.bind(binding(2, 21, 5));
    QCOMPARE(r.waitingWindow(21, 2), 1);
    r.setSearchDone(1);
    QCOMPARE(r.waitingWindow(21, 2), 3);
    r.setSearchDone(3);
    // 0 means that no window waits, both when every search of the channel has ended and, as for
    // device 99, when nothing was bound.
    QCOMPARE(r.waitingWindow(21, 2), 0);
    QCOMPARE(r.waitingWindow(21, 5), 2);
    QCOMPARE(r.waitingWindow(99, 5), 0);
}

void tst_PlaybackResults::overdueSearches()
{
    PlaybackResults r;
    for (int w = 1; w <= 3; ++w)
        r.bind(binding(w, 21, w));
    r.touch(1, 1000);
    r.touch(2, 5000);
    // Same time as window 1, but its search is ended next, so it must never be listed as overdue.
    r.touch(3, 1000);
    r.setSearchDone(3);
    // Window 1 was touched at 1000: at 30999 only 29999 have passed, at 31000 exactly 30000, and
    // reaching the limit already counts. Window 2 follows at 5000 + 30000 = 35000.
    QCOMPARE(r.overdueWindows(30999, 30000), QList<int>());
    QCOMPARE(r.overdueWindows(31000, 30000), QList<int>{1});
    // The extra parentheses keep the macro from splitting its arguments at the comma inside the
    // braces.
    QCOMPARE(r.overdueWindows(35000, 30000), (QList<int>{1, 2}));
}

void tst_PlaybackResults::dayListsGiveEveryKeyARow()
{
    PlaybackResults r;
    const QDate day(2024, 3, 1);
    // The two segments meet at midnight. The one starting at 0:00 belongs to the next day only, so
    // the first day's list for window 1 holds one entry.
    const RecordAttribute first[] = {resultSegment(at(day, 23), at(day.addDays(1), 0)),
                                     resultSegment(at(day.addDays(1), 0), at(day.addDays(1), 1))};
    const RecordAttribute second[] = {resultSegment(at(day.addDays(1), 5), at(day.addDays(1), 6))};
    r.addSegments(PlaybackResults::recordKey(21, 1, 1), first, 2, 0);
    r.addSegments(PlaybackResults::recordKey(21, 2, 2), second, 1, 0);
    // No segments at all, yet the key is recorded, which is what gives window 3 its empty row in
    // dayLists.
    r.addSegments(PlaybackResults::recordKey(21, 3, 3), nullptr, 0, 0);

    const PlaybackResults::Lists onDay = r.dayLists(day);
    QCOMPARE(onDay.keys(), (QList<int>{1, 2, 3}));
    QCOMPARE(onDay.value(1).size(), 1);
    QVERIFY(onDay.value(2).isEmpty());
    // Unlike dayLists, this leaves out windows with nothing on the day, so window 3 is missing.
    const PlaybackResults::Lists paged = r.dayListsWithSegments(day.addDays(1));
    QCOMPARE(paged.keys(), (QList<int>{1, 2}));
}

void tst_PlaybackResults::firstDayWithSegments()
{
    PlaybackResults r;
    const QDate day(2024, 3, 1);
    const RecordAttribute later[] = {resultSegment(at(day.addDays(2), 8), at(day.addDays(2), 9))};
    r.addSegments(PlaybackResults::recordKey(21, 1, 1), later, 1, 0);
    r.addSegments(PlaybackResults::recordKey(21, 2, 2), nullptr, 0, 0);
    PlaybackResults::Lists lists;
    QCOMPARE(r.firstDayWithSegments(day, day.addDays(5), &lists), day.addDays(2));
    QCOMPARE(lists.value(1).size(), 1);
    // contains() is needed because value() also returns an empty list for a key that is absent.
    QVERIFY(lists.contains(2) && lists.value(2).isEmpty());
    // The range now ends on 2 March, a day before the only segment: the date comes back invalid,
    // but the lists still hold a row for both keys.
    QVERIFY(!r.firstDayWithSegments(day, day.addDays(1), &lists).isValid());
    QCOMPARE(lists.keys(), (QList<int>{1, 2}));
}

// Every answer of a search asks for the first day again: over ten years of
// 36 full windows it must not walk the range day by day (that took seconds
// per answer and froze the page).
void tst_PlaybackResults::firstDayOfATenYearSearchIsFoundAtOnce()
{
    PlaybackResults r;
    const QDate first(2014, 1, 1);
    const QDate last = first.addYears(10);
    // 31 December 2023, the last day but one of the range, so a walk from the first day would pass
    // 3651 empty days before reaching it.
    const QDate recorded = last.addDays(-1);
    QVector<RecordAttribute> day;
    for (int i = 0; i < 100; ++i)
        day << resultSegment(at(recorded, 0, i), at(recorded, 0, i) + 30);
    // One segment the day before the range and one the day after; neither may be taken for the
    // first day.
    const RecordAttribute outside[] = {resultSegment(at(first.addDays(-1), 8), at(first.addDays(-1), 9)),
                                       resultSegment(at(last.addDays(1), 8), at(last.addDays(1), 9))};
    for (int window = 1; window <= 36; ++window) {
        r.addSegments(PlaybackResults::recordKey(21, window, window), day.constData(), day.size(), 0);
        // A second call for the same key adds to its segments; the count of 100 at the end shows
        // that the first batch was kept.
        r.addSegments(PlaybackResults::recordKey(21, window, window), outside, 2, 0);
    }
    PlaybackResults::Lists lists;
    QElapsedTimer timer;
    // Started after the filling, so that only the search is measured.
    timer.start();
    QCOMPARE(r.firstDayWithSegments(first, last, &lists), recorded);
    // A walk day by day takes minutes here; one pass well under a second,
    // and the bound leaves room for a machine loaded many times over.
    QVERIFY2(timer.elapsed() < 20000, qPrintable(QStringLiteral("%1 ms").arg(timer.elapsed())));
    QCOMPARE(lists.size(), 36);
    QCOMPARE(lists.value(36).size(), 100);
}

void tst_PlaybackResults::removingAKeyKeepsItsBinding()
{
    PlaybackResults r;
    const QDate day(2024, 3, 1);
    const RecordAttribute found[] = {resultSegment(at(day, 8), at(day, 9))};
    r.bind(binding(3, 21, 3));
    r.addSegments(r.binding(3).strKey, found, 1, 0);
    // Drops the key and its segments, so the count falls to 0 and keys() is empty, while the
    // window stays bound.
    r.removeKey(r.binding(3).strKey);
    QCOMPARE(r.windowRecordCount(3), 0);
    QVERIFY(r.hasBinding(3));
    QVERIFY(r.keys().isEmpty());
}

TAVREX_TEST_GUILESS_MAIN(tst_PlaybackResults)
#include "tst_playbackresults.moc"
