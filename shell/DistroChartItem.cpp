/*
 * Draws a bar chart whose bars have their own colour and title. Title, value and colour sit in
 * three parallel lists with the same numbering as the Qwt samples, and Qwt asks for them through
 * specialSymbol and barTitle while it draws bars and legend. The lists do not set the bar lengths:
 * those come from the samples of the base class, which have to be set separately and in the same
 * order.
 */
#include "DistroChartItem.h"

#include "ColumnSymbol.h"

#include <QPalette>

#include <qwt_text.h>

DistroChartItem::DistroChartItem()
    : QwtPlotBarChart(QwtText())
{
    setLegendMode(QwtPlotBarChart::LegendBarTitles);
    setLegendIconSize(QSize(10, 14));
    setLayoutPolicy(QwtPlotAbstractBarChart::AutoAdjustSamples);
    // With this layout policy the hint is the smallest width of a bar.
    setLayoutHint(4.0);
    setSpacing(10);
    setItemAttribute(QwtPlotItem::Legend, true);
}

DistroChartItem::~DistroChartItem() = default;

void DistroChartItem::setData(const QStringList &titles, const QVector<double> &values, const QList<QColor> &colors)
{
    m_titles = titles;
    m_values = values;
    m_colors = colors;
    itemChanged();
}

bool DistroChartItem::setBar(int index, double value, const QColor &color)
{
    // The titles are not part of the check because setBar leaves them alone.
    if (index < 0 || index >= m_values.size() || index >= m_colors.size())
        return false;
    m_values[index] = value;
    m_colors[index] = color;
    itemChanged();
    return true;
}

QwtColumnSymbol *DistroChartItem::specialSymbol(int sampleIndex, const QPointF &) const
{
    const bool known = sampleIndex >= 0 && sampleIndex < m_colors.size();
    const QColor color = known ? m_colors.at(sampleIndex) : QColor(Qt::white);
    const double value = sampleIndex >= 0 && sampleIndex < m_values.size() ? m_values.at(sampleIndex) : 0.0;
    // The value axis holds the largest value: the height of the bounding
    // rectangle for upright bars, its width for lying ones.
    const QRectF bounds = boundingRect();
    const double itemHeight = orientation() == Qt::Vertical ? bounds.height() : bounds.width();

    // Qwt deletes the symbol once the bar is drawn, so each call has to hand out a new one.
    auto *symbol = new ColumnSymbol(color, value, itemHeight);
    symbol->setLineWidth(2);
    symbol->setFrameStyle(QwtColumnSymbol::NoFrame);
    symbol->setPalette(QPalette(color));
    return symbol;
}

QwtText DistroChartItem::barTitle(int sampleIndex) const
{
    if (sampleIndex >= 0 && sampleIndex < m_titles.size())
        return QwtText(m_titles.at(sampleIndex));
    return QwtText();
}
