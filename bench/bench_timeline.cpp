// Painting the record bars of the time line: 36 rows of 1,000 segments each,
// a busy day on every window. The baseline fills the same rectangles with
// QPainter directly into an image of the same size; the bars should stay
// within twice that.

#include "ChannelWindowWidget.h"
#include "BenchApp.h"
#include "BenchSummary.h"
#include "TimeLineSegment.h"

#include <QApplication>
#include <QImage>
#include <QPainter>

#include <benchmark/benchmark.h>

namespace {

constexpr int kRows = 36;
constexpr int kSegmentsPerRow = 1000;
constexpr int kWidth = 1920;
const QColor kBar(QStringLiteral("#5fbb0d"));

// Segment n of a row: 60 % of its 1/1000 share of the day, a little later
// on every row so that the rows differ.
TimeLineSegment segmentOf(int row, int n)
{
    const QDateTime day(QDate::currentDate(), QTime(0, 0));
    const int slot = 86400 / kSegmentsPerRow;
    TimeLineSegment s;
    s.row = row;
    s.start = day.addSecs(n * slot + row);
    s.end = s.start.addSecs(slot * 6 / 10);
    return s;
}

QList<QRectF> barRects()
{
    QList<QRectF> rects;
    for (int row = 1; row <= kRows; ++row)
        for (int n = 0; n < kSegmentsPerRow; ++n)
            rects << ChannelWindowWidget::segmentRect(segmentOf(row, n), kWidth);
    return rects;
}

void BM_PlainRects(benchmark::State &state)
{
    const QList<QRectF> rects = barRects();
    QImage image(kWidth, ChannelWindowWidget::kBodyHeight, QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        QPainter painter(&image);
        painter.fillRect(image.rect(), Qt::white);
        for (const QRectF &r : rects)
            painter.fillRect(r, kBar);
        painter.end();
        benchmark::DoNotOptimize(image.constBits());
    }
    state.counters["rects"] = double(rects.size());
}

void BM_TimeLineBars(benchmark::State &state)
{
    ChannelWindowWidget bars;
    bars.setFixedWidth(kWidth);
    for (int row = 1; row <= kRows; ++row) {
        for (int n = 0; n < kSegmentsPerRow; ++n)
            bars.addSegment(row, segmentOf(row, n));
        bars.sortRow(row);
    }
    // As the page shows it while it plays: a selected window and its play line.
    bars.setSelectedRow(3);
    bars.setPlayTime(3, segmentOf(3, 500).start.addSecs(10));
    QImage image(kWidth, ChannelWindowWidget::kBodyHeight, QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        bars.render(&image, QPoint(), QRegion(), QWidget::DrawChildren);
        benchmark::DoNotOptimize(image.constBits());
    }
    if (image.pixelColor(int(ChannelWindowWidget::segmentRect(segmentOf(1, 0), kWidth).center().x()), 15) != kBar)
        state.SkipWithError("the bars were not painted");
}

} // namespace

BENCHMARK(BM_PlainRects)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TimeLineBars)->Unit(benchmark::kMillisecond);

int main(int argc, char **argv)
{
    BenchApp<QApplication> app(argc, argv);
    BenchSummary summary(argc, argv);
    summary.addRow("36 rows of 1,000 plain rectangles", "BM_PlainRects");
    summary.addRow("time line, 36 rows of 1,000 segments", "BM_TimeLineBars", "QPainter rectangles", "BM_PlainRects");
    summary.run("Playback time line painting");
    return 0;
}
