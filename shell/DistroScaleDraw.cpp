/*
 * Labels a chart axis with bar titles by rounding each scale value to an index into a list given
 * at construction.
 */
#include "DistroScaleDraw.h"

#include <qwt_text.h>

#include <cmath>

DistroScaleDraw::DistroScaleDraw(const QStringList &titles)
    : m_titles(titles)
{
    setTickLength(QwtScaleDiv::MinorTick, 0);
    setTickLength(QwtScaleDiv::MediumTick, 0);
    setTickLength(QwtScaleDiv::MajorTick, 5);
    enableComponent(QwtScaleDraw::Backbone, false);
    enableComponent(QwtScaleDraw::Ticks, false);
    enableComponent(QwtScaleDraw::Labels, true);
}

DistroScaleDraw::~DistroScaleDraw() = default;

// With three titles, 1.4 gives index 1, while 2.5 gives 3, which is past the end and leaves the
// label empty.
QwtText DistroScaleDraw::label(double value) const
{
    // std::lround rounds halves away from zero.
    const long index = std::lround(value);
    if (index >= 0 && index < m_titles.size())
        return QwtText(m_titles.at(int(index)));
    return QwtText();
}
