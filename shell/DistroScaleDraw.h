#pragma once

#include <QStringList>

#include <qwt_scale_draw.h>

// The chart's label axis: bar titles instead of numbers.
class DistroScaleDraw : public QwtScaleDraw
{
public:
    explicit DistroScaleDraw(const QStringList &titles);
    ~DistroScaleDraw() override;

    QwtText label(double value) const override;

private:
    QStringList m_titles;
};
