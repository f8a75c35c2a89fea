/*
 * Computes the contrast ratio of two colours and uses it to darken a text colour until it reads on
 * its ground.
 */
#include "TextContrast.h"

#include <cmath>

namespace {

double luminance(const QColor &c)
{
    const auto channel = [](qreal v) { return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4); };
    return 0.2126 * channel(c.redF()) + 0.7152 * channel(c.greenF()) + 0.0722 * channel(c.blueF());
}

} // namespace

double TextContrast::ratio(const QColor &a, const QColor &b)
{
    const double la = luminance(a);
    const double lb = luminance(b);
    // The order of the arguments does not matter: equal colours give 1, black and white 1.05 /
    // 0.05 = 21.
    return (qMax(la, lb) + 0.05) / (qMin(la, lb) + 0.05);
}

QColor TextContrast::readableOn(const QColor &colour, const QColor &ground)
{
    // Lowering only the HSL lightness keeps the hue.
    QColor shade = colour.toHsl();
    // Lightness falls a step at a time; black reads on any light ground.
    while (ratio(shade, ground) < kReadable && shade.lightness() > 0)
        shade.setHsl(shade.hslHue(), shade.hslSaturation(), qMax(0, shade.lightness() - 4));
    return shade.toRgb();
}
