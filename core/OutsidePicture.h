#pragma once

#include <QByteArray>
#include <QImage>
#include <QSize>
#include <QString>

class QIODevice;

// Pictures from outside: files an operator picks and pictures terminals and
// boxes send. The header is read before anything is decoded, so a small file
// declaring a huge picture costs nothing; a picture is accepted only when it
// decodes in full.
class OutsidePicture
{
public:
    enum Check { Ok, NotAPicture, TooLarge, Incomplete };

    // The most pixels a picture from outside may declare.
    static constexpr qint64 kMaxPixels = 64LL * 1024 * 1024;

    // The header alone: a known format with a size of at most kMaxPixels.
    static Check checkHeader(const QString &path);

    // Header, then a full decode. A valid shown size decodes the picture
    // scaled down to fit it (never up); the check of completeness still
    // covers the whole file. image may be null when only the verdict counts.
    static Check decode(const QString &path, QImage *image, const QSize &shown = QSize());
    static Check decodeData(const QByteArray &data, QImage *image, const QSize &shown = QSize());

private:
    static Check decodeDevice(QIODevice *device, QImage *image, const QSize &shown);
};
