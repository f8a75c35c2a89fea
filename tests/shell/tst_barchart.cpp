// The alarm statistics chart: bars, colours and the value axis by the counts.
#include "BarChart.h"
#include "ColumnSymbol.h"
#include "DistroChartItem.h"
#include "DistroScaleDraw.h"
#include "HistDistroPicker.h"
#include "TempWorkDir.h"
#include "Theme.h"
#include "TestMain.h"

#include <QtTest>

#include <qwt_plot_canvas.h>
#include <qwt_scale_div.h>
#include <qwt_text.h>

using Counts = QMap<int, double>;
// QTest::addColumn and QFETCH carry the map as a meta type; the alias keeps the comma of QMap<int,
// double> out of the macro's argument.
Q_DECLARE_METATYPE(Counts)

class tst_BarChart : public QObject
{
    Q_OBJECT
private slots:
    void cleanupTestCase();
    void startsWithFiveGreenZeros();
    // Qt Test pairs a test with its rows by name alone: the _data slot must keep the test's name
    // plus "_data", or QFETCH finds no columns.
    void valueAxisHoldsTheTallestBar_data();
    void valueAxisHoldsTheTallestBar();
    void barsTakeTheirTypesAndColours();
    void labelAxisNamesTheBars_data();
    void labelAxisNamesTheBars();
    void trackerNamesTheBarUnderThePointer_data();
    void trackerNamesTheBarUnderThePointer();
    void valuePlacement_data();
    void valuePlacement();
    void followsTheSkin();

private:
    // Lives as long as the test object, so all tests here share one working directory.
    TempWorkDir m_dir;
};

void tst_BarChart::cleanupTestCase()
{
    Theme::release();
}

void tst_BarChart::startsWithFiveGreenZeros()
{
    BarChart chart;
    const DistroChartItem *item = chart.chartItem();
    QCOMPARE(item->titles(), QStringList({"Lost", "Block", "Motion", "Alarm", "Intell"}));
    QCOMPARE(item->values(), QVector<double>(5, 0.0));
    for (const QColor &color : item->colors())
        QCOMPARE(color, QColor(QStringLiteral("#55dd33")));
    QCOMPARE(int(item->dataSize()), 5);
    // An untouched chart ends at 10; an update made of zeros moves the top to 100, as the "all
    // zero" row below expects.
    QCOMPARE(chart.axisScaleDiv(QwtPlot::yLeft).upperBound(), 10.0);
}

// The top of the axis is 10 x step: a count that is a multiple of ten (10,
// 40, 100) must not stick out of the chart.
void tst_BarChart::valueAxisHoldsTheTallestBar_data()
{
    QTest::addColumn<Counts>("counts");
    QTest::addColumn<double>("step");
    QTest::addColumn<double>("top");
    QTest::newRow("all zero") << Counts{{3, 0}, {2, 0}, {4, 0}, {5, 0}, {300, 0}} << 10.0 << 100.0;
    QTest::newRow("largest 9") << Counts{{3, 9}, {2, 1}, {4, 0}, {5, 0}, {300, 0}} << 1.0 << 10.0;
    QTest::newRow("largest 10") << Counts{{3, 2}, {2, 10}, {4, 0}, {5, 0}, {300, 0}} << 1.0 << 10.0;
    // A tenth of the largest count, rounded up, is the step: 37 gives 3.7, so 4, and a top of 40.
    // An exact 40 also gives 4, with the bar just reaching the top.
    QTest::newRow("largest 37") << Counts{{3, 37}, {2, 0}, {4, 0}, {5, 0}, {300, 0}} << 4.0 << 40.0;
    QTest::newRow("largest 40") << Counts{{3, 0}, {2, 0}, {4, 40}, {5, 0}, {300, 0}} << 4.0 << 40.0;
    QTest::newRow("largest 100") << Counts{{3, 0}, {2, 0}, {4, 0}, {5, 3}, {300, 100}} << 10.0 << 100.0;
    // Types absent from the map count as zero, so this row matches "all zero".
    QTest::newRow("empty map") << Counts{} << 10.0 << 100.0;
}

void tst_BarChart::valueAxisHoldsTheTallestBar()
{
    QFETCH(Counts, counts);
    QFETCH(double, step);
    QFETCH(double, top);
    BarChart chart;
    chart.onSlotUpdateHistogram(counts);
    const QwtScaleDiv scale = chart.axisScaleDiv(QwtPlot::yLeft);
    QCOMPARE(scale.lowerBound(), 0.0);
    QCOMPARE(scale.upperBound(), top);
    // axisStepSize returns the step that was set for the axis, not the distance between the ticks
    // drawn.
    QCOMPARE(chart.axisStepSize(QwtPlot::yLeft), step);
    double largest = 0;
    for (double value : counts)
        largest = qMax(largest, value);
    // Also guards the table: a row whose expected top lies below its own largest count fails here.
    QVERIFY(largest <= scale.upperBound());
}

void tst_BarChart::barsTakeTheirTypesAndColours()
{
    BarChart chart;
    // Each value is the position of its bar. The bars run 2, 4, 3, 5, 300, not in the map's key
    // order, so filling them by iterating the map would swap the second and third.
    chart.onSlotUpdateHistogram({{2, 1}, {4, 2}, {3, 3}, {5, 4}, {300, 5}});
    const DistroChartItem *item = chart.chartItem();
    QCOMPARE(item->values(), QVector<double>({1, 2, 3, 4, 5}));
    QCOMPARE(item->colors(), QList<QColor>({QColor("DodgerBlue"), QColor("#d77751"), QColor("SteelBlue"),
                                            QColor("Indigo"), QColor("#2999d9")}));
    for (int bar = 0; bar < 5; ++bar)
        QCOMPARE(item->sample(bar).y(), double(bar + 1));

    // The colours stay with the bars until the next update; values follow it.
    chart.onSlotUpdateHistogram({{3, 7}});
    // The item fetched before this update is read again, so an update has to refill the same item.
    // Types left out of the new map drop to zero instead of keeping their old count.
    QCOMPARE(item->sample(2).y(), 7.0);
    QCOMPARE(item->sample(0).y(), 0.0);
    QCOMPARE(item->colors().at(0), QColor("DodgerBlue"));
}

void tst_BarChart::labelAxisNamesTheBars_data()
{
    QTest::addColumn<double>("value");
    QTest::addColumn<QString>("label");
    QTest::newRow("0") << 0.0 << "Lost";
    QTest::newRow("1.49") << 1.49 << "Block";
    QTest::newRow("1.5 rounds up") << 1.5 << "Motion";
    QTest::newRow("4") << 4.0 << "Intell";
    // Rounds to -1, before the first title; rounding to 0 would print "Lost" a second time.
    QTest::newRow("-0.5 rounds away from zero") << -0.5 << "";
    QTest::newRow("4.5 is past the bars") << 4.5 << "";
}

void tst_BarChart::labelAxisNamesTheBars()
{
    QFETCH(double, value);
    QFETCH(QString, label);
    const DistroScaleDraw draw({"Lost", "Block", "Motion", "Alarm", "Intell"});
    QCOMPARE(draw.label(value).text(), label);
}

void tst_BarChart::trackerNamesTheBarUnderThePointer_data()
{
    // A canvas 200 wide with 5 bars and spacing 10: bars are 28 wide, bar i
    // covers 10 + 38 i to 38 (i + 1).
    QTest::addColumn<int>("x");
    QTest::addColumn<QString>("text");
    QTest::newRow("first bar, left edge") << 10 << "Lost 3";
    QTest::newRow("first bar, right edge") << 38 << "Lost 3";
    QTest::newRow("gap after the first bar") << 40 << "";
    // Type 4 is not in the map, yet its bar is still named, with a zero.
    QTest::newRow("second bar") << 48 << "Block 0";
    QTest::newRow("left margin") << 5 << "";
    // The last bar runs from 10 + 38 x 4 = 162 to 190; both edges belong to a bar.
    QTest::newRow("last bar") << 190 << "Intell 12.5";
}

void tst_BarChart::trackerNamesTheBarUnderThePointer()
{
    QFETCH(int, x);
    QFETCH(QString, text);
    BarChart chart;
    chart.onSlotUpdateHistogram({{2, 3}, {300, 12.5}});
    // The chart is never shown, so no layout sizes the canvas; the positions in the rows hold only
    // for a width of 200.
    chart.canvas()->resize(200, 150);
    // barAt gets the same geometry as plain numbers and is negative in gaps and margins, which is
    // where the tracker text must be empty.
    QCOMPARE(HistDistroPicker::barAt(x, 200, 5, 10) >= 0, !text.isEmpty());
    // The height stays at 40 for every row: only x picks the bar, so even a bar of zero height
    // answers.
    QCOMPARE(chart.picker()->trackerText(QPoint(x, 40)).text(), text);
}

void tst_BarChart::valuePlacement_data()
{
    QTest::addColumn<double>("itemHeight");
    QTest::addColumn<int>("textHeight");
    QTest::addColumn<double>("value");
    QTest::addColumn<bool>("inside");
    QTest::newRow("low bar: black above") << 100.0 << 15 << 40.0 << false;
    QTest::newRow("near the top: white inside") << 100.0 << 15 << 90.0 << true;
    QTest::newRow("just below the limit") << 100.0 << 15 << 84.0 << false;
    // The limit is item height less text height, 100 - 15 = 85, and counts as inside.
    QTest::newRow("at the limit") << 100.0 << 15 << 85.0 << true;
    QTest::newRow("no height") << 0.0 << 15 << 0.0 << true;
}

void tst_BarChart::valuePlacement()
{
    QFETCH(double, itemHeight);
    QFETCH(int, textHeight);
    QFETCH(double, value);
    QFETCH(bool, inside);
    QCOMPARE(ColumnSymbol::valueInsideBar(itemHeight, textHeight, value), inside);
}

void tst_BarChart::followsTheSkin()
{
    Theme *theme = Theme::instance();
    // The theme is shared by the whole process, so the starting skin is set explicitly.
    theme->setSkinPath(Theme::defaultSkinPath());
    BarChart chart;
    // Must differ from the 200 x 200 expected later, or the resize would go unnoticed.
    chart.resize(240, 240);
    chart.show();
    QVERIFY(QTest::qWaitForWindowExposed(&chart));
    chart.repaint();
    QCOMPARE(chart.canvasBackground().color(), QColor(Qt::white));
    QCOMPARE(chart.canvasBackground().style(), Qt::SolidPattern);

    // A picture skin shows through the canvas and resizes the chart for its
    // layout to give it its size again.
    theme->setSkinPath(QStringLiteral(":/skin/skin_2"));
    // Checked with no event loop turn in between: the chart has to react within setSkinPath
    // itself.
    QCOMPARE(chart.size(), QSize(200, 200));
    chart.repaint();
    QCOMPARE(chart.canvasBackground().style(), Qt::TexturePattern);

    // Going back shows that the texture brush is replaced, not just painted over.
    theme->setSkinPath(Theme::defaultSkinPath());
    chart.repaint();
    QCOMPARE(chart.canvasBackground().color(), QColor(Qt::white));
    QCOMPARE(chart.canvasBackground().style(), Qt::SolidPattern);
}

TAVREX_TEST_MAIN(tst_BarChart)
#include "tst_barchart.moc"
