#pragma once

#include <QBuffer>
#include <QByteArray>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QSize>
#include <QString>

// Pictures as outsiders send them: whole ones, small files declaring huge
// sizes, and files cut short.
namespace OutsidePictures {

// A picture of that size with some detail, so that its data is long.
inline QByteArray encoded(const QSize &size, const char *format, int quality = -1)
{
    QImage image(size, QImage::Format_RGB32);
    for (int y = 0; y < size.height(); ++y)
        for (int x = 0; x < size.width(); ++x)
            image.setPixel(x, y, qRgb((x * 7 + y * 3) & 0xFF, (x * y) & 0xFF, (x ^ y) & 0xFF));
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, format, quality);
    return bytes;
}

inline QByteArray jpeg(const QSize &size = QSize(120, 90), int quality = 90)
{
    return encoded(size, "JPEG", quality);
}

// A small whole JPEG whose frame header declares another size: what a
// decoder would allocate for before it notices the data is missing.
inline QByteArray jpegDeclaring(const QSize &declared)
{
    QByteArray bytes = jpeg(QSize(16, 16));
    for (int i = 0; i + 8 < bytes.size(); ++i) {
        const uchar marker = uchar(bytes[i + 1]);
        if (uchar(bytes[i]) == 0xFF && (marker == 0xC0 || marker == 0xC1 || marker == 0xC2)) {
            bytes[i + 5] = char(declared.height() >> 8);
            bytes[i + 6] = char(declared.height() & 0xFF);
            bytes[i + 7] = char(declared.width() >> 8);
            bytes[i + 8] = char(declared.width() & 0xFF);
            break;
        }
    }
    return bytes;
}

// The first third of a whole JPEG.
inline QByteArray cutJpeg()
{
    const QByteArray whole = jpeg(QSize(200, 150));
    return whole.left(whole.size() / 3);
}

inline bool write(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

} // namespace OutsidePictures
