#pragma once

#include <QColor>
#include <QImage>
#include <QPainter>
#include <QRect>
#include <QString>
#include <QWidget>

// Small picture helpers for the widget tests.
namespace PictureProbe {

// Writes a picture of one colour (PNG, whatever the file name says).
inline bool writeSolid(const QString &path, const QSize &size, const QColor &colour)
{
    QImage image(size, QImage::Format_ARGB32);
    image.fill(colour);
    return image.save(path, "PNG");
}

inline QImage render(QWidget *widget)
{
    return widget->grab().toImage().convertToFormat(QImage::Format_ARGB32);
}

// The smallest rectangle holding every pixel of exactly that colour; null when none.
inline QRect boundsOf(const QImage &image, const QColor &colour)
{
    QRect bounds;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.pixelColor(x, y) == colour)
                bounds |= QRect(x, y, 1, 1);
    return bounds;
}

// Number of different colours: a blank picture has one.
inline int colourCount(const QImage &image, int limit = 3)
{
    QList<QRgb> seen;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const QRgb p = image.pixel(x, y);
            if (!seen.contains(p)) {
                seen << p;
                if (seen.size() >= limit)
                    return seen.size();
            }
        }
    }
    return seen.size();
}

} // namespace PictureProbe
