#pragma once

#include <QPixmap>
#include <QString>

// Map pictures: checked before they are used, and kept in the map-picture
// folder under a name made from their content, so that two pictures never
// share a file and one picture chosen twice is stored once.
class MapPictureFile
{
public:
    // Larger pictures are refused: a map is decoded whole, and its thumbnail
    // and overview with it.
    static constexpr qint64 kMaxPixels = 64LL * 1000 * 1000;

    enum Check { Ok, NotAPicture, TooLarge };

    // Reads only the header; Ok when the file is a picture Qt decodes and
    // within kMaxPixels.
    static Check check(const QString &path);
    // The picture, or a null one when check refuses it or decoding fails.
    static QPixmap load(const QString &path);
    static QImage loadImage(const QString &path);

    // Where the picture at path is kept: "<folder>/<sha-256 of its bytes>.<format>".
    // Empty when the file cannot be read.
    static QString storedPath(const QString &path);
    // Copies the picture there unless it is there already; returns the path
    // stored, empty when the copy failed.
    static QString store(const QString &path);
};
