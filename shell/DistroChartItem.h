#pragma once

#include <QColor>
#include <QList>
#include <QStringList>
#include <QVector>

#include <qwt_plot_barchart.h>

// The bars of the alarm chart: one title, value and colour per bar.
class DistroChartItem : public QwtPlotBarChart
{
public:
    DistroChartItem();
    ~DistroChartItem() override;

    // Replaces the three lists at once.
    void setData(const QStringList &titles, const QVector<double> &values, const QList<QColor> &colors);
    // Changes one bar of the lists; false when the bar lies outside them.
    bool setBar(int index, double value, const QColor &color);

    QStringList titles() const { return m_titles; }
    QVector<double> values() const { return m_values; }
    QList<QColor> colors() const { return m_colors; }

    QwtColumnSymbol *specialSymbol(int sampleIndex, const QPointF &sample) const override;
    QwtText barTitle(int sampleIndex) const override;

private:
    QStringList m_titles;
    QVector<double> m_values;
    QList<QColor> m_colors;
};
