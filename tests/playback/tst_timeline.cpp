// The time line of the playback page: the ruler's labels per division count,
// the zoom levels of both panes, the record bars (a segment across midnight,
// hit tests on bars, gaps and cut ranges, marks, the cut line dragged with the
// pointer), paging of the rows and the dates of the times it hands out.

#include "ChannelWindowWidget.h"
#include "LeftWindowWidget.h"
#include "MessageBoxRecorder.h"
#include "OperatorToolwidget.h"
#include "PlayTimeAxisWidget.h"
#include "PushButton.h"
#include "QVTimeLineWidget.h"
#include "RecordAttribute.h"
#include "TimeAxisWidget.h"
#include "TimeLineGeometry.h"
#include "TimeLineZoom.h"
#include "WindowLogInfoWidget.h"
#include "TestMain.h"

#include <QLabel>
#include <QMenu>
#include <QScrollArea>
#include <QScrollBar>
#include <QSignalSpy>
#include <QtTest>

#include <cmath>
#include <memory>

namespace {

// 864 px for a day: one pixel is 100 seconds, 12:00 lies at x 432.
constexpr int kDayWidth = 864;

// The bars work with times of the current date, so the tests build their times on it. The text has
// to be in the form hh:mm.
QDateTime today(const QString &hhmm)
{
    return QDateTime(QDate::currentDate(), QTime::fromString(hhmm, QStringLiteral("hh:mm")));
}

QDateTime todayAt(int x)
{
    return TimeLineGeometry::todayAt(x, kDayWidth);
}

// y in the middle of a row (1-based) on the bars.
int rowY(int row)
{
    return (row - 1) * 31 + 15;
}

// The row is stored in the segment as well as passed to addSegment, so callers have to give the
// same number twice.
TimeLineSegment segment(int row, const QDateTime &start, const QDateTime &end)
{
    TimeLineSegment s;
    s.row = row;
    s.start = start;
    s.end = end;
    return s;
}

// The bars alone in a viewport as wide as their day.
struct Bars
{
    // The viewport owns the bars through the parent link and deletes them at the end of the test.
    QWidget viewport;
    ChannelWindowWidget *bars = nullptr;

    Bars()
    {
        // The viewport is as wide as the bars, so no part of the day is scrolled away and x on the
        // bars can be read as time directly.
        viewport.resize(kDayWidth, ChannelWindowWidget::kBodyHeight);
        bars = new ChannelWindowWidget(&viewport);
        bars->setFixedWidth(kDayWidth);
        viewport.show();
    }

    void add(int row, const QString &from, const QString &to)
    {
        // Both ends fall on today, so a bar across midnight cannot be made with this helper; such
        // tests call addSegment themselves. Sorting after each one lets callers add bars in any
        // order.
        bars->addSegment(row, segment(row, today(from), today(to)));
        bars->sortRow(row);
    }

    // Draws the widget anew at each call, so the colour shows the state at that moment without
    // waiting for a paint event.
    QColor pixel(int x, int y) { return bars->grab().toImage().pixelColor(x, y); }

    void press(int x, int row, Qt::MouseButton button = Qt::LeftButton)
    {
        QTest::mousePress(bars, button, Qt::NoModifier, QPoint(x, rowY(row)));
    }
    void release(int x, int row, Qt::MouseButton button = Qt::LeftButton)
    {
        QTest::mouseRelease(bars, button, Qt::NoModifier, QPoint(x, rowY(row)));
    }
    void click(int x, int row) { press(x, row); release(x, row); }
    void doubleClick(int x, int row)
    {
        QTest::mouseDClick(bars, Qt::LeftButton, Qt::NoModifier, QPoint(x, rowY(row)));
    }
    // A move with the left button held.
    void drag(int x, int row)
    {
        // Built by hand to set both button fields: a move is caused by no button, while the left
        // one is reported as held.
        QMouseEvent move(QEvent::MouseMove, QPointF(x, rowY(row)), bars->mapToGlobal(QPoint(x, rowY(row))),
                         Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(bars, &move);
    }
};

const QColor kBarColour(QStringLiteral("#5fbb0d"));

// The whole time line, shown at a size with a few rows in view.
struct ShownLine
{
    QVTimeLineWidget line;
    bool exposed = false;

    ShownLine()
    {
        line.resize(1000, 220);
        line.show();
        // Kept in a field because QVERIFY cannot end the calling test from inside a constructor;
        // each test checks it first.
        exposed = QTest::qWaitForWindowExposed(&line);
    }

    // An x on the bars that lies inside the second the time names.
    int xOf(const QString &hhmm) const
    {
        // Rounds up, since a time may fall between two pixels and rounding down could land left of
        // a bar that starts at that time.
        return int(std::ceil(TimeLineGeometry::xOfTime(today(hhmm), line.body()->bars()->width())));
    }
};

} // namespace

// Two fixtures serve these tests. Bars holds only the bars at 100 seconds a pixel, where positions
// can be worked out by hand. ShownLine holds the whole time line, whose bars' width depends on the
// layout, so positions are computed from the current width.
class tst_TimeLine : public QObject
{
    Q_OBJECT
private slots:
    void timeUnderAPixel_data();
    void timeUnderAPixel();
    void rulerLabels_data();
    void rulerLabels();
    void zoomSteps_data();
    void zoomSteps();
    void zoomGrowthOverTheLevels();
    void wheelZoomsOneStepAndBarsFollow_data();
    void wheelZoomsOneStepAndBarsFollow();
    void toolbarZoomAndResize();
    void segmentAcrossMidnightRunsToTheRightEdge();
    void recordsBecomeSortedBars();
    void pagesOfRows_data();
    void pagesOfRows();
    void doubleClickOnBarsAndGaps_data();
    void doubleClickOnBarsAndGaps();
    void cutRangeOverBarsAndGaps_data();
    void cutRangeOverBarsAndGaps();
    void abandonedCutRangeEmitsNothing();
    void cutLineDraggedWithThePointer();
    void cutReleasesWithin500MsEmitOnce();
    void taskCheckOfACutRange();
    void hasRecordFrom_data();
    void hasRecordFrom();
    void hasRecordOverPixels();
    void marksThroughTheMenu();
    void markListsPerRow();
    void resetDropsRowsOrEverything();
    void selectedTimesCarryTheShownDay();
    void rulerDraggedWithThePointer();
    void namesColumnShowsTheWindowsChannel();
    void relaysBetweenPageAndBars();
    void playGateClosesWhileTheBarsAreMoved();
};

// --- ruler -------------------------------------------------------------------

// The day runs over the pane's width: a pixel covers 86400 / width seconds,
// and the time under an x is the whole second it falls in.
void tst_TimeLine::timeUnderAPixel_data()
{
    QTest::addColumn<double>("width");
    QTest::addColumn<double>("x");
    QTest::addColumn<QTime>("time");
    QTest::newRow("a second a pixel, the left edge") << 86400.0 << 0.0 << QTime(0, 0, 0);
    QTest::newRow("a second a pixel, one o'clock") << 86400.0 << 3600.0 << QTime(1, 0, 0);
    QTest::newRow("a second a pixel, just before one") << 86400.0 << 3599.5 << QTime(0, 59, 59);
    QTest::newRow("a second a pixel, the last second") << 86400.0 << 86399.0 << QTime(23, 59, 59);
    // Past the right edge the time stops at the day's last second and does not run into the next
    // day.
    QTest::newRow("a second a pixel, past the right edge") << 86400.0 << 90000.0 << QTime(23, 59, 59);
    QTest::newRow("two seconds a pixel") << 43200.0 << 1800.0 << QTime(1, 0, 0);
    QTest::newRow("two seconds a pixel, one pixel less") << 43200.0 << 1799.0 << QTime(0, 59, 58);
    // 500.5 * 86.4 = 43243.2 seconds, cut to 43243, which is 12:00:43.
    QTest::newRow("1000 px, just past noon") << 1000.0 << 500.5 << QTime(12, 0, 43);
    // 499 * 86.4 = 43113.6, cut to 43113, which is 11:58:33; rounding would give 11:58:34.
    QTest::newRow("1000 px, a pixel before noon") << 1000.0 << 499.0 << QTime(11, 58, 33);
    QTest::newRow("1000 px, a pixel after noon") << 1000.0 << 501.0 << QTime(12, 1, 26);
    // Without a width there are no seconds per pixel to compute, and midnight is the expected
    // answer.
    QTest::newRow("no width") << 0.0 << 10.0 << QTime(0, 0, 0);
}

void tst_TimeLine::timeUnderAPixel()
{
    QFETCH(double, width);
    QFETCH(double, x);
    QFETCH(QTime, time);
    QCOMPARE(TimeLineGeometry::timeOfX(x, width), time);
    // The way back: the second was cut down, so its own x can never lie right of the x it came
    // from. Midnight and the last second are left out, because they also stand for clamped
    // positions and for no width.
    if (width > 0 && time > QTime(0, 0) && time < QTime(23, 59, 59))
        QCOMPARE(TimeLineGeometry::xOfTime(time, width) <= x, true);
}

void tst_TimeLine::rulerLabels_data()
{
    QTest::addColumn<int>("divisions");
    QTest::addColumn<int>("labelCount");
    QTest::addColumn<QString>("first");
    QTest::addColumn<QString>("last");
    QTest::addColumn<int>("shortTicks");

    QTest::newRow("24: every hour") << 24 << 23 << "1" << "23" << 0;
    QTest::newRow("48: every half hour") << 48 << 47 << "00:30:00" << "23:30:00" << 0;
    // 288 divisions are 5 minutes each. Of the 287 ticks inside the day every second one is
    // labelled, which gives 143 labels and 144 short ticks.
    QTest::newRow("288: labels every 10 minutes") << 288 << 143 << "00:10:00" << "23:50:00" << 144;
    // 1440 divisions are one minute each. 1439 inner ticks less 287 labelled ones leave 1152 short
    // ticks.
    QTest::newRow("1440: labels every 5 minutes") << 1440 << 287 << "00:05:00" << "23:55:00" << 1152;
}

void tst_TimeLine::rulerLabels()
{
    QFETCH(int, divisions);
    QFETCH(int, labelCount);
    QFETCH(QString, first);
    QFETCH(QString, last);
    QFETCH(int, shortTicks);

    const QStringList labels = TimeAxisWidget::labels(divisions);
    QCOMPARE(labels.size(), labelCount);
    QCOMPARE(labels.first(), first);
    QCOMPARE(labels.last(), last);
    int shorts = 0;
    // Runs from 1 to divisions - 1, so the two ends of the day count as no tick.
    for (int i = 1; i < divisions; ++i) {
        const TimeAxisWidget::Tick tick = TimeAxisWidget::tickAt(i, divisions);
        shorts += tick.longTick ? 0 : 1;
        QVERIFY2(tick.longTick || tick.label.isEmpty(), "a short tick has a label");
    }
    QCOMPARE(shorts, shortTicks);
    // Tick 6 of 288 lies at 6 * 5 = 30 minutes, so its label must read half past midnight.
    if (divisions == 288)
        QCOMPARE(TimeAxisWidget::tickAt(6, 288).label, QStringLiteral("00:30:00"));
}

// --- zoom ----------------------------------------------------------------------

void tst_TimeLine::zoomSteps_data()
{
    QTest::addColumn<int>("fromLevel");
    QTest::addColumn<int>("direction");
    QTest::addColumn<bool>("changed");
    QTest::addColumn<int>("level");
    QTest::addColumn<int>("divisions");

    // At either end of the range a step reports no change and keeps the level.
    QTest::newRow("out at level 0 stays") << 0 << -1 << false << 0 << 24;
    QTest::newRow("in at level 80 stays") << 80 << 1 << false << 80 << 1440;
    QTest::newRow("19 to 20: 48 divisions") << 19 << 1 << true << 20 << 48;
    QTest::newRow("20 back to 19: 24 divisions") << 20 << -1 << true << 19 << 24;
    QTest::newRow("39 to 40: 288 divisions") << 39 << 1 << true << 40 << 288;
    QTest::newRow("59 to 60: 1440 divisions") << 59 << 1 << true << 60 << 1440;
}

void tst_TimeLine::zoomSteps()
{
    QFETCH(int, fromLevel);
    QFETCH(int, direction);
    QFETCH(bool, changed);
    QFETCH(int, level);
    QFETCH(int, divisions);

    TimeLineZoom zoom;
    int width = 1000;
    QMap<int, int> widths;
    // Climbs to the starting level step by step, because the width of a level depends on the steps
    // before it. Each width is noted so that a step back can be compared with it.
    for (int i = 0; i < fromLevel; ++i) {
        width = zoom.step(1, width, 1000).width;
        widths[zoom.level()] = width;
    }
    const TimeLineZoom::Step step = zoom.step(direction, width, 1000);
    QCOMPARE(step.changed, changed);
    QCOMPARE(zoom.level(), level);
    // At the limits only the flag and the level are defined by this test, so the rest of the step
    // is not looked at.
    if (!changed)
        return;
    QCOMPARE(step.divisions, divisions);
    // Going in, the width grows by the growth of the level being entered and is cut to whole
    // pixels. Going out must give back exactly the width noted on the way up, since dividing the
    // cut number could be off by pixels.
    if (direction > 0)
        QCOMPARE(step.width, int(width * (1 + TimeLineZoom::growth(level))));
    else
        QCOMPARE(step.width, widths.value(level));
}

void tst_TimeLine::zoomGrowthOverTheLevels()
{
    TimeLineZoom zoom;
    // A wide base keeps the loss from cutting each width to whole pixels small against the 3
    // percent allowed below.
    int width = 10000;
    QMap<int, double> growth;
    for (int level = 1; level <= 80; ++level) {
        width = zoom.step(1, width, 10000).width;
        growth[level] = width / 10000.0;
    }
    // Total growth since level 0. It almost doubles from 19 to 20, from 39 to 40 and from 59 to
    // 60, the steps where the divisions change too. At level 20 the tolerance accepts 4.656 to
    // 4.944.
    const QList<QPair<int, double>> expected = {{19, 2.5}, {20, 4.8}, {39, 7}, {40, 12.6},
                                                 {59, 18.4}, {60, 33}, {80, 49}};
    for (const auto &e : expected)
        QVERIFY2(std::abs(growth[e.first] - e.second) / e.second < 0.03,
                 qPrintable(QStringLiteral("level %1 grew %2 times").arg(e.first).arg(growth[e.first])));
    // Zooming all the way out again ends at the area's width.
    for (int i = 0; i < 80; ++i)
        width = zoom.step(-1, width, 10000).width;
    // 80 steps out undo the 80 steps in, so the level and the width must both be back where they
    // began.
    QCOMPARE(zoom.level(), 0);
    QCOMPARE(width, 10000);
}

// Every wheel event is one zoom step of the ruler by its rounded notches'
// sign (0 zooms out); the bars then take the ruler's width and divisions.
void tst_TimeLine::wheelZoomsOneStepAndBarsFollow_data()
{
    QTest::addColumn<QPoint>("delta");
    QTest::addColumn<bool>("zoomsIn");

    // 60 is half of the 120 units of a notch.
    QTest::newRow("half a notch up rounds to 1: in") << QPoint(0, 60) << true;
    QTest::newRow("three notches: still one step") << QPoint(0, 360) << true;
    QTest::newRow("half a notch down rounds to 0: out") << QPoint(0, -60) << false;
    QTest::newRow("no delta: out") << QPoint(0, 0) << false;
    // Only the vertical part counts, and it is 0 here, so this equals the row without a delta.
    QTest::newRow("horizontal wheel: out") << QPoint(120, 0) << false;
}

void tst_TimeLine::wheelZoomsOneStepAndBarsFollow()
{
    QFETCH(QPoint, delta);
    QFETCH(bool, zoomsIn);

    ShownLine shown;
    QVERIFY(shown.exposed);
    QVTimeLineWidget &line = shown.line;
    // Start one level in, so that out moves too.
    QWheelEvent in(QPointF(10, 10), line.ruler()->axis()->mapToGlobal(QPoint(10, 10)), QPoint(),
                   QPoint(0, 120), Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    // Sent straight to the axis and handled before the call returns, so the level can be checked
    // at once.
    QApplication::sendEvent(line.ruler()->axis(), &in);
    QCOMPARE(line.ruler()->zoomLevel(), 1);

    QWheelEvent wheel(QPointF(10, 10), line.ruler()->axis()->mapToGlobal(QPoint(10, 10)), QPoint(),
                      delta, Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(line.ruler()->axis(), &wheel);
    // From level 1 a single step leads to 2 or 0; three notches must not lead to 4.
    QCOMPARE(line.ruler()->zoomLevel(), zoomsIn ? 2 : 0);
    ChannelWindowWidget *bars = line.body()->bars();
    QCOMPARE(bars->width(), line.ruler()->axis()->width());
    QCOMPARE(bars->divisions(), line.ruler()->axis()->divisions());
    // The bars' own level does not move with the wheel.
    QCOMPARE(line.body()->zoomLevel(), 0);
}

void tst_TimeLine::toolbarZoomAndResize()
{
    ShownLine shown;
    QVERIFY(shown.exposed);
    QVTimeLineWidget &line = shown.line;
    // The two panes have their own base widths, because the bars give up some room to a vertical
    // scroll bar.
    const int rulerBase = line.ruler()->scrollArea()->viewport()->width();
    const int barsBase = line.body()->barsArea()->viewport()->width();
    QCOMPARE(line.ruler()->axis()->width(), rulerBase);
    // The whole day is in view beside the bars' vertical scroll bar.
    QCOMPARE(line.body()->bars()->width(), barsBase);

    // 20 clicks pass level 19, the last one with 24 divisions, and stop at the first one with 48.
    // Unlike the wheel, the buttons move the level of both panes.
    for (int i = 0; i < 20; ++i)
        QTest::mouseClick(line.toolbar()->zoomInButton(), Qt::LeftButton);
    QCOMPARE(line.ruler()->zoomLevel(), 20);
    QCOMPARE(line.body()->zoomLevel(), 20);
    QCOMPARE(line.ruler()->axis()->divisions(), 48);
    QCOMPARE(line.body()->bars()->divisions(), 48);
    // Level 20 is about 4.8 times the base, so more than 4 leaves room for the lost fractions of
    // pixels.
    QVERIFY(line.ruler()->axis()->width() > 4 * rulerBase);

    // The panes scroll together, by the ruler's single step.
    QTest::mouseClick(line.toolbar()->rightButton(), Qt::LeftButton);
    const int step = line.ruler()->singleStep();
    QCOMPARE(line.ruler()->scrollValue(), step);
    QCOMPARE(line.body()->barsArea()->horizontalScrollBar()->value(), step);
    QTest::mouseClick(line.toolbar()->leftButton(), Qt::LeftButton);
    QCOMPARE(line.ruler()->scrollValue(), 0);

    // One click back crosses the same border the other way, so the divisions return to 24.
    QTest::mouseClick(line.toolbar()->zoomOutButton(), Qt::LeftButton);
    QCOMPARE(line.ruler()->zoomLevel(), 19);
    QCOMPARE(line.body()->bars()->divisions(), 24);

    // A new width makes the old zoom widths useless, so a resize is expected to put both panes
    // back to level 0 and fit the day to the new viewport.
    line.resize(1200, 220);
    QTRY_COMPARE(line.ruler()->zoomLevel(), 0);
    QCOMPARE(line.body()->zoomLevel(), 0);
    QCOMPARE(line.ruler()->axis()->divisions(), 24);
    QCOMPARE(line.body()->bars()->divisions(), 24);
    QCOMPARE(line.ruler()->axis()->width(), line.ruler()->scrollArea()->viewport()->width());
}

// --- bars ----------------------------------------------------------------------

void tst_TimeLine::segmentAcrossMidnightRunsToTheRightEdge()
{
    Bars b;
    b.bars->addSegment(2, segment(2, today("23:00"), today("01:00").addDays(1)));
    const QRectF r = ChannelWindowWidget::segmentRect(b.bars->segments(2).first(), kDayWidth);
    // 23 hours at 36 px an hour are 828.
    QCOMPARE(r.left(), 828.0);
    QCOMPARE(r.right(), double(kDayWidth));
    // Row 2 begins at y 31, its middle lies 15.5 px lower and the bar reaches 6 px above that, so
    // the top is at 40.5.
    QCOMPARE(r.top(), 31 + 15.5 - 6);
    QCOMPARE(r.height(), 12.0);
    // The last column of the day, x 863, must be painted: the bar ends at the edge although its
    // end time is 01:00 of the next day.
    QCOMPARE(b.pixel(kDayWidth - 1, rowY(2)), kBarColour);
    QVERIFY(b.pixel(10, rowY(2)) != kBarColour);   // nothing at the start of the day
}

void tst_TimeLine::recordsBecomeSortedBars()
{
    WindowLogInfoWidget body;
    // Local midnight in seconds, so that the offsets below read as times of day: 3600 is 01:00 and
    // 5400 is 01:30.
    const qint64 day = QDateTime(QDate::currentDate(), QTime(0, 0)).toSecsSinceEpoch();
    RecordAttribute late = RecordAttribute::forSpan(day + 7200, day + 10800);
    RecordAttribute early = RecordAttribute::forSpan(day + 3600, day + 5400);
    // The later record comes first, so the order checked below can only come from sorting. The
    // list holds pointers to locals that stay owned by this test.
    QList<RecordAttribute *> records{&late, &early};
    body.refreshRecords(4, records);
    const QList<TimeLineSegment> segs = body.bars()->segments(4);
    QCOMPARE(segs.size(), 2);
    QCOMPARE(segs.at(0).start, today("01:00"));
    QCOMPARE(segs.at(0).end, today("01:30"));
    QCOMPARE(segs.at(1).row, 4);
    // A second search result replaces the row.
    QList<RecordAttribute *> one{&early};
    body.refreshRecords(4, one);
    // One segment and not three: the second result must not be added to the first.
    QCOMPARE(body.bars()->segments(4).size(), 1);
}

void tst_TimeLine::pagesOfRows_data()
{
    QTest::addColumn<int>("row");
    QTest::addColumn<int>("pages");      // page steps added to the row; -1: the maximum

    // The page counts in these rows agree with (row - 1) / 4 in whole numbers: row 1 gives 0, row
    // 5 gives 1 and row 33 gives 8.
    QTest::newRow("row 1") << 1 << 0;
    QTest::newRow("row 5: one page") << 5 << 1;
    QTest::newRow("row 33: eight pages") << 33 << 8;
    QTest::newRow("row 34: the end") << 34 << -1;
    QTest::newRow("row 36: the end") << 36 << -1;
}

void tst_TimeLine::pagesOfRows()
{
    QFETCH(int, row);
    QFETCH(int, pages);

    ShownLine shown;
    QVERIFY(shown.exposed);
    QVTimeLineWidget &line = shown.line;
    QScrollBar *bars = line.body()->barsArea()->verticalScrollBar();
    QScrollBar *names = line.body()->namesArea()->verticalScrollBar();
    line.selectRow(row);
    // The scroll value is the row number plus whole page steps, held to the scroll bar's maximum.
    // For row 5 that is 5 + pageStep.
    const int expected = pages < 0 ? bars->maximum() : qMin(bars->maximum(), row + bars->pageStep() * pages);
    QCOMPARE(bars->value(), expected);
    // Names and bars sit in separate scroll areas, and a difference here would put a name beside
    // the wrong bar.
    QCOMPARE(names->value(), bars->value());
    // Rows are counted from 1 when selected and from 0 when read back.
    QCOMPARE(line.body()->bars()->selectedRow(), row - 1);
    QCOMPARE(line.body()->names()->selectedRow(), row - 1);
}

// A double-click emits a play position only over a bar; either way the cut
// start and the play point move there.
void tst_TimeLine::doubleClickOnBarsAndGaps_data()
{
    QTest::addColumn<int>("x");
    QTest::addColumn<bool>("emitted");

    // The bar from 10:00 to 11:00 covers x 360 to 396, so 378 is 10:30 and 400 is already beyond
    // its end.
    QTest::newRow("on the bar") << 378 << true;
    QTest::newRow("on the bar's first pixel") << 360 << true;
    QTest::newRow("in the gap") << 600 << false;
    QTest::newRow("just past the bar") << 400 << false;
}

void tst_TimeLine::doubleClickOnBarsAndGaps()
{
    QFETCH(int, x);
    QFETCH(bool, emitted);

    Bars b;
    b.add(1, "10:00", "11:00");
    // Connected before the plain click, which must not emit a play position either.
    QSignalSpy selected(b.bars, &ChannelWindowWidget::timeSelected);
    // A real double-click begins with an ordinary press and release, so these are sent first.
    b.press(x, 1);
    b.release(x, 1);
    b.doubleClick(x, 1);
    QCOMPARE(selected.size(), emitted ? 1 : 0);
    if (emitted)
        QCOMPARE(selected.first().first().toDateTime(), todayAt(x));
    QCOMPARE(b.bars->cutStartPoint(), QPointF(x, rowY(1)));
    QCOMPARE(b.bars->playPoint(), QPointF(x, rowY(1)));
    // Outside cut mode the end point rests 50 px right of the start; entering cut mode brings it
    // to 25 px, as the next test checks.
    QCOMPARE(b.bars->cutEndPoint(), QPointF(x + 50, rowY(1)));
}

void tst_TimeLine::cutRangeOverBarsAndGaps_data()
{
    QTest::addColumn<int>("x");
    QTest::addColumn<bool>("cut");

    // Ranges are 25 px wide: 370 to 395 lies within the bar, 340 to 365 passes its left edge at
    // 360, and 600 to 625 touches nothing.
    QTest::newRow("starting on the bar") << 370 << true;
    QTest::newRow("reaching into the bar") << 340 << true;
    QTest::newRow("over empty space") << 600 << false;
}

// Cut mode starts at the last double-click with the end line 25 px right of
// it; ending it commits the range when recording lies under it.
void tst_TimeLine::cutRangeOverBarsAndGaps()
{
    QFETCH(int, x);
    QFETCH(bool, cut);

    Bars b;
    b.add(1, "10:00", "11:00");
    MessageBoxRecorder boxes;
    QSignalSpy cuts(b.bars, &ChannelWindowWidget::signalCutTimeLine);
    b.click(x, 1);
    b.doubleClick(x, 1);
    // A signal can be emitted from outside its class; the bars react to their own signal, just as
    // when the page relays it to them.
    emit b.bars->signalEnableCutTimeLine(true);
    QVERIFY(b.bars->cutMode());
    QCOMPARE(b.bars->cutStartPoint().x(), double(x));
    QCOMPARE(b.bars->cutEndPoint().x(), double(x + 25));
    QCOMPARE(b.bars->cutStartTime(), todayAt(x).time());
    QCOMPARE(b.bars->cutEndTime(), todayAt(x + 25).time());
    // The lines are drawn: green start, red end.
    QCOMPARE(b.pixel(x, 500), QColor(QStringLiteral("#00ff00")));
    // y 500 is far below row 1, so these colours show that the lines cross the whole height and
    // not just the selected row.
    QCOMPARE(b.pixel(x + 25, 500), QColor(QStringLiteral("#ff0000")));

    // Leaving the mode is what commits the range; no separate confirmation is sent.
    emit b.bars->signalEnableCutTimeLine(false);
    QVERIFY(!b.bars->cutMode());
    QCOMPARE(cuts.size(), cut ? 1 : 0);
    if (cut) {
        QCOMPARE(cuts.first().at(0).toDateTime(), todayAt(x));
        QCOMPARE(cuts.first().at(1).toDateTime(), todayAt(x + 25));
        QVERIFY(boxes.texts.isEmpty());
    } else {
        // With no recording under the range the operator gets a message in place of the signal.
        QCOMPARE(boxes.texts, QStringList{QStringLiteral("No records here!")});
        QCOMPARE(boxes.buttons, QList<int>{ZMessageBox::Ok});
    }
}

void tst_TimeLine::abandonedCutRangeEmitsNothing()
{
    Bars b;
    b.add(1, "10:00", "11:00");
    MessageBoxRecorder boxes;
    QSignalSpy cuts(b.bars, &ChannelWindowWidget::signalCutTimeLine);
    b.doubleClick(370, 1);
    emit b.bars->signalEnableCutTimeLine(true);
    // A right-button release in cut mode gives up the range: the lines and the time label
    // disappear.
    b.release(380, 1, Qt::RightButton);
    QVERIFY(!b.bars->cutLinesShown());
    QVERIFY(!b.bars->cutLabel()->isVisible());
    // The mode still has to be left as usual, but with the range given up there is neither a
    // signal nor the message about missing records.
    emit b.bars->signalEnableCutTimeLine(false);
    QVERIFY(cuts.isEmpty());
    QVERIFY(boxes.texts.isEmpty());
}

// The end line follows a drag with the left button, its time shown beside
// the pointer; the cut then covers the dragged span.
void tst_TimeLine::cutLineDraggedWithThePointer()
{
    Bars b;
    b.add(1, "10:00", "12:00");
    qint64 now = 10000;
    // Replaces the clock with a variable captured by reference, so the test decides what time it
    // is and real delays have no influence.
    b.bars->setMonotonicClock([&now] { return now; });
    b.doubleClick(370, 1);
    emit b.bars->signalEnableCutTimeLine(true);

    // Cut mode began at 370, so the end line stands at 370 + 25 = 395.
    b.press(395, 1);   // on the end line
    // The moves go to 396, 400 and on in steps of 4 up to 416, where the line has to stand
    // afterwards.
    for (int x = 396; x <= 416; x += 4)
        b.drag(x, 1);
    QCOMPARE(b.bars->cutEndPoint().x(), 416.0);
    QCOMPARE(b.bars->cutEndTime(), todayAt(416).time());
    QVERIFY(b.bars->cutLabel()->isVisible());
    QCOMPARE(b.bars->cutLabel()->text(), todayAt(416).toString(QStringLiteral("hh:mm:ss")));
    // The dragged line is drawn 2 px wide while the button is down.
    const QColor red(QStringLiteral("#ff0000"));
    // The line is 2 px wide, so one neighbour of x 416 must be red as well; which side it is stays
    // open.
    QCOMPARE(b.pixel(416, 500), red);
    QVERIFY(b.pixel(415, 500) == red || b.pixel(417, 500) == red);
    // Left of the start line the pointer moves nothing.
    b.drag(300, 1);
    QCOMPARE(b.bars->cutEndPoint().x(), 416.0);
    b.release(420, 1);
    // The release has a position of its own and takes the line on from 416 to 420, so the release
    // point counts and not the last move.
    QCOMPARE(b.bars->cutEndPoint().x(), 420.0);

    QSignalSpy cuts(b.bars, &ChannelWindowWidget::signalCutTimeLine);
    emit b.bars->signalEnableCutTimeLine(false);
    QCOMPARE(cuts.size(), 1);
    QCOMPARE(cuts.first().at(1).toDateTime(), todayAt(420));
}

// The first end-line release never emits a play position; later ones do
// only when more than 500 ms passed since the last.
void tst_TimeLine::cutReleasesWithin500MsEmitOnce()
{
    Bars b;
    b.add(1, "10:00", "12:00");
    qint64 now = 1000;
    b.bars->setMonotonicClock([&now] { return now; });
    b.doubleClick(370, 1);
    emit b.bars->signalEnableCutTimeLine(true);
    QSignalSpy selected(b.bars, &ChannelWindowWidget::timeSelected);

    // Sets the clock before the press, so both press and release happen at the given time. The
    // press comes one pixel to the left, so that each call also moves the line a little.
    auto releaseAt = [&](int x, qint64 at) {
        now = at;
        b.press(x - 1, 1);
        b.release(x, 1);
    };
    releaseAt(400, 1000);
    QCOMPARE(selected.size(), 0);
    // 300 ms after the first release, too soon to emit.
    releaseAt(402, 1300);
    QCOMPARE(selected.size(), 0);
    // 700 ms after the release at 1300, so this one emits the position of x 404.
    releaseAt(404, 2000);
    QCOMPARE(selected.size(), 1);
    QCOMPARE(selected.first().first().toDateTime(), todayAt(404));
    // Again only 100 ms later: the count stays at 1, but the end line still moves.
    releaseAt(406, 2100);
    QCOMPARE(selected.size(), 1);
    // The selected time in cut mode is the last release's.
    QDateTime tm;
    // The time comes back through the argument. It is that of x 406, although this release emitted
    // nothing, so the 500 ms limit holds back only the signal.
    b.bars->onSlotGetTimeSelected(tm);
    QCOMPARE(tm, todayAt(406));
}

void tst_TimeLine::taskCheckOfACutRange()
{
    Bars b;
    b.add(1, "10:00", "11:00");
    MessageBoxRecorder boxes;
    b.click(370, 1);
    b.doubleClick(370, 1);
    b.bars->onSlotMenuNoticeNewTask();   // not in cut mode
    emit b.bars->signalEnableCutTimeLine(true);
    b.bars->taskMenu()->actions().first()->trigger();   // over the bar: nothing to say
    // The two checks together must leave exactly one message. The cut range runs from 370 to 395
    // and lies within the bar, which covers 360 to 396.
    QCOMPARE(boxes.texts, QStringList{QStringLiteral("At this time, channel has no records!")});
}

void tst_TimeLine::hasRecordFrom_data()
{
    QTest::addColumn<bool>("lateBar");
    QTest::addColumn<QDateTime>("time");
    QTest::addColumn<bool>("result");

    QTest::newRow("inside a bar") << false << today("10:30") << true;
    // The question is whether recording exists at or after the time, so a moment before the first
    // bar counts as a hit.
    QTest::newRow("before the first bar") << false << today("08:00") << true;
    QTest::newRow("after every bar") << false << today("20:00") << false;
    // The end of a bar still belongs to it.
    QTest::newRow("at the last bar's end") << false << today("15:00") << true;
    // Whole dates are compared: every bar of today comes after yesterday evening, while the row
    // below asks for tomorrow and finds nothing.
    QTest::newRow("an earlier day") << false << today("20:00").addDays(-1) << true;
    QTest::newRow("a later day") << false << today("08:00").addDays(1) << false;
    QTest::newRow("inside the bar before midnight") << true << today("23:30") << true;
    // The last second of the day is answered with no even though the bar runs over it, unlike
    // 23:30 in the row above.
    QTest::newRow("23:59:59 inside a bar") << true << QDateTime(QDate::currentDate(), QTime(23, 59, 59))
                                           << false;
}

void tst_TimeLine::hasRecordFrom()
{
    QFETCH(bool, lateBar);
    QFETCH(QDateTime, time);
    QFETCH(bool, result);

    Bars b;
    // The later bar is added first; the helper sorts the row, so the last bar in the list is also
    // the latest.
    b.add(3, "14:00", "15:00");
    b.add(3, "10:00", "11:00");
    if (lateBar)
        b.bars->addSegment(3, segment(3, today("23:00"), today("00:30").addDays(1)));
    // Row 0 in the next call stands for the selected row, so row 3 has to be selected before.
    b.bars->setSelectedRow(3);
    QCOMPARE(b.bars->hasRecordFrom(0, time), result);
    // A null end time makes the search open-ended, so both methods must agree on every data row.
    QCOMPARE(b.bars->hasRecord(3, time, QDateTime()), result);
}

void tst_TimeLine::hasRecordOverPixels()
{
    Bars b;
    b.add(2, "10:00", "11:00");
    // Start and end may be the same; a single moment inside a bar is enough for a hit.
    QVERIFY(b.bars->hasRecord(2, today("10:30"), today("10:30")));
    // An overlap suffices: the span starts an hour before the bar and reaches 10 minutes into it.
    QVERIFY(b.bars->hasRecord(2, today("09:00"), today("10:10")));
    QVERIFY(!b.bars->hasRecord(2, today("12:00"), today("13:00")));
    QVERIFY(!b.bars->hasRecord(1, today("10:30"), today("10:30")));   // another row
    // A null start is a miss, while a null end means an open search, as the test before this one
    // shows.
    QVERIFY(!b.bars->hasRecord(2, QDateTime(), today("10:30")));
    // A probe larger than the widget, or without a viewport, finds nothing.
    QVERIFY(!b.bars->hasRecordPixels(QRectF(0, 0, kDayWidth + 1, 31)));
    // This widget has no parent and therefore no viewport. It does hold a segment, so the miss
    // cannot come from an empty row.
    ChannelWindowWidget orphan;
    orphan.addSegment(1, segment(1, today("10:00"), today("11:00")));
    QVERIFY(!orphan.hasRecordPixels(QRectF(0, 0, 100, 31)));
}

// Right-clicks in mark mode open the mark menu; "Add mark" asks for a mark
// where recording is shown, "Delete mark" asks without looking.
void tst_TimeLine::marksThroughTheMenu()
{
    Bars b;
    b.add(1, "10:00", "11:00");
    MessageBoxRecorder boxes;
    QSignalSpy marks(b.bars, &ChannelWindowWidget::signalSelectedMarkTime);
    // The entries are taken by position, 0 and 2, and their texts are checked next, so a reordered
    // menu fails here and not in some later step.
    QAction *add = b.bars->markMenu()->actions().at(0);
    QAction *remove = b.bars->markMenu()->actions().at(2);
    QCOMPARE(add->text(), QStringLiteral("Add mark"));
    QCOMPARE(remove->text(), QStringLiteral("Delete mark"));

    // Mark mode off: a right-click opens nothing and the entries do nothing.
    b.click(378, 1);
    // Only the release is sent, since the menu belongs to the release of the right button.
    b.release(378, 1, Qt::RightButton);
    QVERIFY(!b.bars->markMenu()->isVisible());
    add->trigger();
    QVERIFY(marks.isEmpty());

    b.bars->setMarkMode(true);
    b.release(378, 1, Qt::RightButton);
    QTRY_VERIFY(b.bars->markMenu()->isVisible());
    // An open popup would take the input of the steps that follow, so it is closed after each
    // right-click.
    b.bars->markMenu()->hide();
    QCOMPARE(b.bars->markPoint(), QPointF(378, rowY(1)));
    add->trigger();
    remove->trigger();
    QCOMPARE(marks.size(), 2);
    // The arguments are the row, the time under the right-click and whether the mark is to be
    // added. The time is that of the click, not of the moment the entry is chosen.
    QCOMPARE(marks.at(0), (QList<QVariant>{1, todayAt(378), true}));
    QCOMPARE(marks.at(1), (QList<QVariant>{1, todayAt(378), false}));
    // The mark point is drawn in blue until the page sends the row's marks.
    QCOMPARE(b.pixel(378, rowY(1) - 8), QColor(QStringLiteral("#0782ec")));

    // Over a gap the point stays at rest and the menu entries do nothing.
    b.bars->onSlotWindMarkInfo(1, {todayAt(378)});
    // x 600 is 16:40, hours after the bar's end.
    b.release(600, 1, Qt::RightButton);
    b.bars->markMenu()->hide();
    // The count must stay at the 2 from before.
    add->trigger();
    QCOMPARE(marks.size(), 2);

    // A bar that went away after the right-click: no mark, a message.
    b.release(378, 1, Qt::RightButton);
    b.bars->markMenu()->hide();
    // Order matters: the row is emptied between the right-click and the choice, so the check for
    // recording has to be made again when the entry is triggered.
    b.bars->resetSearchLogInfo(1);
    add->trigger();
    QCOMPARE(marks.size(), 2);
    QCOMPARE(boxes.texts, QStringList{QStringLiteral("No records here!")});
}

void tst_TimeLine::markListsPerRow()
{
    Bars b;
    b.add(1, "10:00", "11:00");
    b.bars->onSlotWindMarkInfo(1, {todayAt(378)});
    b.bars->onSlotWindMarkInfo(2, {todayAt(500)});
    // y 3 lies above the bar, which begins at about y 9, so the colour seen there is the mark's.
    QCOMPARE(b.pixel(378, 3), QColor(QStringLiteral("#bc1717")));
    // Row 37 lies past row 36, the highest one these tests select. The call must leave the other
    // rows' marks as they were.
    b.bars->onSlotWindMarkInfo(37, {});
    QCOMPARE(b.bars->marks(1).size(), 1);
    // An empty list is how a row's marks are cleared, and row 2 has to keep its own.
    b.bars->onSlotWindMarkInfo(1, {});
    QVERIFY(b.bars->marks(1).isEmpty());
    QVERIFY(b.pixel(378, 3) != QColor(QStringLiteral("#bc1717")));
    QCOMPARE(b.bars->marks(2).size(), 1);
    // Marks show only while bars are loaded.
    b.bars->resetSearchLogInfo(1);
    // Row 1 held the only bar, so after its reset no segment is left and row 2's mark is not
    // drawn. 31 + 3 is the same height within row 2 as y 3 in row 1.
    QVERIFY(b.pixel(500, 31 + 3) != QColor(QStringLiteral("#bc1717")));
}

void tst_TimeLine::resetDropsRowsOrEverything()
{
    Bars b;
    b.add(1, "10:00", "11:00");
    b.add(3, "10:00", "11:00");
    b.bars->onSlotWindMarkInfo(1, {todayAt(378)});
    // Moves the play and cut points away from their rest positions, so that their return can be
    // seen.
    b.doubleClick(378, 1);
    // Only row 3 loses its bars, but the play and cut points are shared by the whole widget and go
    // back to rest whichever row is reset.
    b.bars->resetSearchLogInfo(3);
    QVERIFY(b.bars->segments(3).isEmpty());
    QCOMPARE(b.bars->segments(1).size(), 1);
    QCOMPARE(b.bars->marks(1).size(), 1);
    QCOMPARE(b.bars->playPoint(), QPointF(0, 0));
    // Both rest positions have a negative x, so lines drawn there stay left of the visible day.
    QCOMPARE(b.bars->cutStartPoint(), QPointF(-5, 0));
    QCOMPARE(b.bars->cutEndPoint(), QPointF(-1, 0));
    // 0 stands for all rows, and the marks go as well.
    b.bars->resetSearchLogInfo(0);
    QVERIFY(!b.bars->hasSegments());
    QVERIFY(b.bars->marks(1).isEmpty());
    QVERIFY(b.pixel(378, rowY(1)) != kBarColour);
}

// The bars hand out times of today; the time line gives them the day its
// toolbar shows, unless that text is no date.
void tst_TimeLine::selectedTimesCarryTheShownDay()
{
    ShownLine shown;
    QVERIFY(shown.exposed);
    QVTimeLineWidget &line = shown.line;
    ChannelWindowWidget *bars = line.body()->bars();
    const double w = bars->width();
    auto xOf = [&shown](const QString &hhmm) { return shown.xOf(hhmm); };
    bars->addSegment(2, segment(2, today("08:00"), today("09:00")));
    bars->addSegment(2, segment(2, today("13:00"), today("14:00")));
    bars->sortRow(2);
    QSignalSpy rows(&line, &QVTimeLineWidget::rowSelected);
    QSignalSpy times(&line, &QVTimeLineWidget::timeSelected);

    // The click reaches the line through the bars' row signal, and the names column has to follow
    // it.
    QTest::mouseClick(bars, Qt::LeftButton, Qt::NoModifier, QPoint(xOf("13:30"), rowY(2)));
    QCOMPARE(rows.size(), 1);
    QCOMPARE(rows.first().first().toInt(), 2);
    // Index 1 is row 2: the signal counts from 1 and the getter from 0.
    QCOMPARE(line.body()->names()->selectedRow(), 1);
    QTest::mouseDClick(bars, Qt::LeftButton, Qt::NoModifier, QPoint(xOf("13:30"), rowY(2)));
    QCOMPARE(times.size(), 1);

    line.setDateText(QStringLiteral("2024-03-01"));
    QCOMPARE(line.currentDate(), QDate(2024, 3, 1));
    QDateTime tm;
    // The time of day comes from the double-click and the date from the toolbar's text, put
    // together in the caller's variable.
    line.onSlotGetTimeSelected(tm);
    QCOMPARE(tm.date(), QDate(2024, 3, 1));
    // Compared with the time of the clicked pixel and not with 13:30, because one pixel covers
    // many seconds at this width.
    QCOMPARE(tm.time(), TimeLineGeometry::timeOfX(xOf("13:30"), w));

    // Past the row's last bar the selected time stays as the caller had it.
    QTest::mouseDClick(bars, Qt::LeftButton, Qt::NoModifier, QPoint(xOf("20:00"), rowY(2)));
    // 20:00 lies after the last bar, which ends at 14:00. The odd value makes it plain that the
    // time was left as it came in.
    QDateTime kept = QDateTime(QDate(2020, 1, 1), QTime(1, 2, 3));
    line.onSlotGetTimeSelected(kept);
    QCOMPARE(kept.time(), QTime(1, 2, 3));

    // The text is no date, so the next request has to fall back to today.
    line.setDateText(QStringLiteral("not a day"));
    QVERIFY(!line.currentDate().isValid());
    QTest::mouseDClick(bars, Qt::LeftButton, Qt::NoModifier, QPoint(xOf("13:30"), rowY(2)));
    line.onSlotGetTimeSelected(tm);
    QCOMPARE(tm.date(), QDate::currentDate());
}

// Dragging the ruler strip with the left button scrolls both panes 2 px a move.
void tst_TimeLine::rulerDraggedWithThePointer()
{
    ShownLine shown;
    QVERIFY(shown.exposed);
    QVTimeLineWidget &line = shown.line;
    // Zoomed in first, because at level 0 the whole day fits and there would be nothing to scroll.
    for (int i = 0; i < 10; ++i)
        line.zoom_in();
    PlayTimeAxisWidget *strip = line.ruler();
    strip->onSlotSetHScrollValue(100);
    // Sends events with both button fields set by hand: buttons tells which are held, and a move
    // names no button as its cause.
    auto send = [strip](QEvent::Type type, int x, Qt::MouseButtons buttons) {
        QMouseEvent e(type, QPointF(x, 10), strip->mapToGlobal(QPoint(x, 10)),
                      type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton, buttons, Qt::NoModifier);
        QApplication::sendEvent(strip, &e);
    };
    send(QEvent::MouseButtonPress, 500, Qt::LeftButton);
    QCOMPARE(strip->cursor().shape(), Qt::ClosedHandCursor);
    send(QEvent::MouseMove, 480, Qt::LeftButton);
    send(QEvent::MouseMove, 470, Qt::LeftButton);
    // Two moves to the left add 2 each to the 100, whatever their length: 20 px and then 10 px.
    QCOMPARE(strip->scrollValue(), 104);
    send(QEvent::MouseMove, 490, Qt::LeftButton);
    send(QEvent::MouseMove, 490, Qt::LeftButton);
    // The move to the right takes 2 off, and the second event at the same x has no direction and
    // changes nothing.
    QCOMPARE(strip->scrollValue(), 102);
    QCOMPARE(line.body()->barsArea()->horizontalScrollBar()->value(), 102);
    send(QEvent::MouseButtonRelease, 490, Qt::NoButton);
    QCOMPARE(strip->cursor().shape(), Qt::OpenHandCursor);
    // Without a held button the move must not scroll, even at a distance of 90 px.
    send(QEvent::MouseMove, 400, Qt::NoButton);
    QCOMPARE(strip->scrollValue(), 102);
}

void tst_TimeLine::namesColumnShowsTheWindowsChannel()
{
    ShownLine shown;
    QVERIFY(shown.exposed);
    QVTimeLineWidget &line = shown.line;
    LeftWindowWidget *names = line.body()->names();
    QSignalSpy rows(names, &LeftWindowWidget::rowSelected);
    QTest::mousePress(names, Qt::LeftButton, Qt::NoModifier, QPoint(20, rowY(3)));
    QCOMPARE(rows.size(), 1);
    QCOMPARE(rows.first().first().toInt(), 3);
    // A press on a name selects the same row on the bars; index 2 is row 3.
    QCOMPARE(line.body()->bars()->selectedRow(), 2);
    QMouseEvent move(QEvent::MouseMove, QPointF(20, rowY(4)), names->mapToGlobal(QPoint(20, rowY(4))),
                     Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(names, &move);
    QVERIFY(names->hoverLabel()->isVisible());
    // No channel was given to any window in this test, so the label shows the text for a missing
    // one.
    QCOMPARE(names->hoverLabel()->text(), QStringLiteral("channel not exists!"));
    // The selection follows the held pointer from row 3 to row 4, which is index 3.
    QCOMPARE(names->selectedRow(), 3);
    QTest::mouseRelease(names, Qt::LeftButton, Qt::NoModifier, QPoint(20, rowY(4)));
    QVERIFY(!names->hoverLabel()->isVisible());
}

// The page talks to the bars only through the time line's signals.
void tst_TimeLine::relaysBetweenPageAndBars()
{
    ShownLine shown;
    QVERIFY(shown.exposed);
    QVTimeLineWidget &line = shown.line;
    ChannelWindowWidget *bars = line.body()->bars();
    auto xOf = [&shown](const QString &hhmm) { return shown.xOf(hhmm); };
    bars->addSegment(1, segment(1, today("10:00"), today("12:00")));
    bars->addSegment(2, segment(2, today("10:00"), today("12:00")));

    QSignalSpy prev(&line, &QVTimeLineWidget::signalSelectPrevDay);
    QSignalSpy next(&line, &QVTimeLineWidget::signalSelectNextDay);
    // One click back and two forward, so that two swapped signals would show in the counts.
    QTest::mouseClick(line.toolbar()->prevDayButton(), Qt::LeftButton);
    QTest::mouseClick(line.toolbar()->nextDayButton(), Qt::LeftButton);
    QTest::mouseClick(line.toolbar()->nextDayButton(), Qt::LeftButton);
    QCOMPARE(prev.size(), 1);
    QCOMPARE(next.size(), 2);

    QTest::mouseClick(line.toolbar()->markButton(), Qt::LeftButton);
    // The button has to reach both the line's own flag and the mode of the bars.
    QVERIFY(line.markFlag());
    QVERIFY(bars->markMode());
    QSignalSpy marks(&line, &QVTimeLineWidget::signalMarkTimeMake);
    QTest::mouseClick(bars, Qt::LeftButton, Qt::NoModifier, QPoint(xOf("11:00"), rowY(1)));
    // The left click before selects row 1, and the release of the right button then sets the
    // mark's position.
    QTest::mouseRelease(bars, Qt::RightButton, Qt::NoModifier, QPoint(xOf("11:00"), rowY(1)));
    bars->markMenu()->hide();
    // The first entry is the one that adds a mark, as marksThroughTheMenu checks by its text.
    bars->markMenu()->actions().first()->trigger();
    QCOMPARE(marks.size(), 1);
    QCOMPARE(marks.first().at(0).toInt(), 1);
    // Emitted on the line the way the page does it; the bars must receive the list through the
    // connection.
    emit line.signalRefreshMarkInfo(1, {today("11:00")});
    QCOMPARE(bars->marks(1), QList<QDateTime>{today("11:00")});
    line.setMarkMode(false);
    QVERIFY(!bars->markMode());

    QSignalSpy cuts(&line, &QVTimeLineWidget::signalCutTimeLine);
    // Sets the start of the cut on a bar, so that leaving the mode has recording to report.
    QTest::mouseDClick(bars, Qt::LeftButton, Qt::NoModifier, QPoint(xOf("10:30"), rowY(1)));
    emit line.signalEnableCutTimeLine(true);
    QVERIFY(bars->cutMode());
    emit line.signalEnableCutTimeLine(false);
    QCOMPARE(cuts.size(), 1);
    // The same mode can be switched by a direct call, and the bars have to follow this way too.
    line.setCutMode(true);
    QVERIFY(bars->cutMode());
    line.setCutMode(false);
    QVERIFY(!bars->cutMode());

    QVERIFY(line.hasRecord(2, today("11:00"), today("11:00")));
    // A signal of the line used like a command: a row number empties that row and 0 empties all of
    // them.
    emit line.resetSearchLogInfo(2);
    QVERIFY(bars->segments(2).isEmpty());
    QVERIFY(!line.hasRecord(2, today("11:00"), today("11:00")));
    emit line.resetSearchLogInfo(0);
    QVERIFY(!bars->hasSegments());

    // Noon can be scrolled to only if the ruler is wider than its viewport, hence the zoom.
    for (int i = 0; i < 20; ++i)
        line.zoom_in();
    line.scrollBarToValue(today("12:00"));
    // The target is the x of noon on the zoomed ruler, cut to whole pixels. The check below holds
    // it to the end of the scroll range, since the bar cannot go further.
    const int expected = int(TimeLineGeometry::xOfTime(today("12:00"), line.ruler()->axis()->width()));
    QCOMPARE(line.ruler()->scrollValue(), qMin(expected, line.ruler()->scrollArea()->horizontalScrollBar()->maximum()));
    QCOMPARE(line.body()->barsArea()->horizontalScrollBar()->value(), line.ruler()->scrollValue());
}

// Moving the bars to an offset closes the play gate for a moment: play
// positions that come meanwhile do not move the play line.
void tst_TimeLine::playGateClosesWhileTheBarsAreMoved()
{
    ShownLine shown;
    QVERIFY(shown.exposed);
    QVTimeLineWidget &line = shown.line;
    ChannelWindowWidget *bars = line.body()->bars();
    for (int i = 0; i < 10; ++i)
        line.zoom_in();
    // Play positions name a window, and the line follows only the selected one, so row 1 is
    // selected to match.
    bars->setSelectedRow(1);
    line.setPlayTime(1, today("06:00"));
    // Kept to show later that a position sent while the gate is closed changes nothing.
    const double at6 = bars->playPoint().x();
    QCOMPARE(at6, TimeLineGeometry::xOfTime(today("06:00"), bars->width()));

    line.body()->onSlotLocateXoffset(40);
    // The gate must be closed as soon as the call returns, before any event is processed.
    QVERIFY(!line.body()->playGate());
    QCOMPARE(line.body()->barsArea()->horizontalScrollBar()->value(), 40);
    // The bars were moved directly, yet the ruler has to end at the same offset.
    QCOMPARE(line.ruler()->scrollValue(), 40);
    line.setPlayTime(1, today("08:00"));
    QCOMPARE(bars->playPoint().x(), at6);
    // The gate opens again by itself while events are processed, so the test waits for it and does
    // not open it.
    QTRY_VERIFY(line.body()->playGate());
    // The position sent during the move was dropped and not kept for later, so it has to be sent
    // again.
    line.setPlayTime(1, today("08:00"));
    QCOMPARE(bars->playPoint().x(), TimeLineGeometry::xOfTime(today("08:00"), bars->width()));
    // A play position of another window leaves the line alone, unless synchronous.
    line.setPlayTime(5, today("09:00"));
    // Window 5 is not the selected one, so the line stays at 08:00.
    QCOMPARE(bars->playPoint().x(), TimeLineGeometry::xOfTime(today("08:00"), bars->width()));
    // In synchronous mode the position of any window moves the line, and the same call that was
    // ignored before now takes effect.
    line.setSynchronous(true);
    line.setPlayTime(5, today("09:00"));
    QCOMPARE(bars->playPoint().x(), TimeLineGeometry::xOfTime(today("09:00"), bars->width()));
}

TAVREX_TEST_MAIN(tst_TimeLine)
#include "tst_timeline.moc"
