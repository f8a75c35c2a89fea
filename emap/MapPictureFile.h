#pragma once

#include <QPixmap>
#include <QString>

// Map pictures: checked before they are used, and kept in the map-picture
// folder under a name made from their content, so that two pictures never
// share a file and one picture chosen twice is stored once.
class MapPictureFile
{
public:
    enum Check { Ok, NotAPicture, TooLarge };

    // Through the check of pictures from outside: Ok when the file is a whole
    // picture within its limit of pixels; a picture cut short is NotAPicture.
    static Check check(const QString &path);
    // The picture whole, as the map shows it, or a null one when the check
    // refuses it.
    static QPixmap load(const QString &path);
    static QImage loadImage(const QString &path);
    // The picture shown as a thumbnail: decoded at that size.
    static QPixmap loadThumbnail(const QString &path, const QSize &shown);

    // Where the picture at path is kept: "<folder>/<sha-256 of its bytes>.<format>".
    // Empty when the file cannot be read.
    static QString storedPath(const QString &path);
    // Copies the picture there unless it is there already; returns the path
    // stored, empty when the copy failed.
    static QString store(const QString &path);
};
