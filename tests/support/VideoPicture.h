#pragma once

#include <QImage>
#include <QSet>

// What a grab of a video window shows.
namespace VideoPicture {

// Blank: empty, or next to no colours (a grey surface, a black window); the
// stand-in's moving test picture has many.
inline bool isBlank(const QImage &image)
{
    if (image.isNull())
        return true;
    QSet<QRgb> colours;
    for (int y = 0; y < image.height(); y += 4) {
        for (int x = 0; x < image.width(); x += 4)
            colours.insert(image.pixel(x, y));
    }
    return colours.size() < 8;
}

} // namespace VideoPicture
