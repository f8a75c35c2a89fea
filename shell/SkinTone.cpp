/*
 * Tells dark pictures from light ones by averaging the relative luminance of a 64 by 64 copy and
 * comparing it with kDarkBelow.
 */
#include "SkinTone.h"

#include <QImage>
#include <QPixmap>

#include <cmath>

namespace {

double linear(int channel)
{
    const double c = channel / 255.0;
    // Undoes the sRGB gamma: channel 128 gives about 0.216, so an even mid grey counts as dark.
    return c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

} // namespace

double SkinTone::meanLuminance(const QPixmap &picture)
{
    // Returning here also keeps the division at the end from dividing by a zero size.
    if (picture.isNull())
        return 1.0;
    // A small copy is plenty for a mean and keeps a large picture cheap.
    const QImage image = picture.toImage()
                             .scaled(64, 64, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
                             .convertToFormat(QImage::Format_RGB32);
    double sum = 0;
    for (int y = 0; y < image.height(); ++y) {
        const auto *line = reinterpret_cast<const QRgb *>(image.constScanLine(y));
        for (int x = 0; x < image.width(); ++x)
            sum += 0.2126 * linear(qRed(line[x])) + 0.7152 * linear(qGreen(line[x]))
                   + 0.0722 * linear(qBlue(line[x]));
    }
    return sum / (image.width() * image.height());
}

bool SkinTone::isDark(const QPixmap &picture)
{
    return meanLuminance(picture) < kDarkBelow;
}
