/*
 * Shows title and value of the bar under the pointer, without a button being pressed. trackerText
 * takes the first bar chart of the plot, lets barAt turn the pointer's x into a bar number by
 * dividing the canvas evenly, and reads the value from the chart's samples. The height of the
 * pointer plays no part.
 */
#include "HistDistroPicker.h"

#include "DistroChartItem.h"

#include <QPen>

#include <qwt_plot.h>
#include <qwt_text.h>

HistDistroPicker::HistDistroPicker(QWidget *canvas)
    : QwtPlotPicker(QwtPlot::xBottom, QwtPlot::yLeft, QwtPicker::NoRubberBand, QwtPicker::AlwaysOn, canvas)
{
    setTrackerPen(QPen(Qt::black));
}

HistDistroPicker::~HistDistroPicker() = default;

int HistDistroPicker::barAt(int x, int canvasWidth, int barCount, int spacing)
{
    if (barCount <= 0)
        return -1;
    // 430 pixels, 4 bars and a spacing of 10 give a width of 95: bar 0 covers 10 to 105, bar 1
    // covers 115 to 210. Without room for the bars the width turns negative and no x matches.
    const int width = (canvasWidth - spacing * (barCount + 1)) / barCount;
    for (int i = 0; i < barCount; ++i) {
        if (x >= spacing + i * (width + spacing) && x <= (i + 1) * (width + spacing))
            return i;
    }
    return -1;
}

QwtText HistDistroPicker::trackerText(const QPoint &pos) const
{
    const QwtPlot *chart = plot();
    if (!chart)
        return QwtText();
    const QwtPlotItemList bars = chart->itemList(QwtPlotItem::Rtti_PlotBarChart);
    if (bars.isEmpty())
        return QwtText();
    const auto *item = static_cast<const QwtPlotBarChart *>(bars.first());

    const int count = int(item->dataSize());
    const int bar = barAt(pos.x(), chart->canvas()->width(), count, item->spacing());
    if (bar < 0)
        return QwtText();

    QString title;
    if (const auto *distro = dynamic_cast<const DistroChartItem *>(item)) {
        // With a different number of titles a name could belong to another bar, so the value is
        // then shown alone.
        if (distro->titles().size() == count)
            title = distro->titles().at(bar);
    }
    return QwtText(title + QLatin1Char(' ') + QString::number(item->sample(bar).y(), 'g', 6));
}
