#pragma once

#include "OutsidePicture.h"

#include <QByteArray>
#include <QSize>
#include <QString>

// Map pictures: checked before they are used, and kept in the map-picture
// folder under a name made from their content, so that two pictures never
// share a file and one picture chosen twice is stored once.
class MapPictureFile
{
public:
    // The size the picture's header declares, read without decoding it, on
    // a picture worker (never on the window's thread); invalid when it is no
    // picture or declares more than the check allows.
    static QSize pictureSize(const QString &path);

    // Where a picture of these bytes is kept: "<folder>/<sha-256 of the bytes>.<format>".
    // Empty when they are no picture.
    static QString storedPath(const QByteArray &bytes);
    // Writes the bytes a worker checked there unless they are there already;
    // returns the path stored, empty when the write failed.
    static QString store(const QByteArray &bytes);
};
