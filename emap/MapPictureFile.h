#pragma once

#include "OutsidePicture.h"

#include <QSize>
#include <QString>

// Map pictures: checked before they are used, and kept in the map-picture
// folder under a name made from their content, so that two pictures never
// share a file and one picture chosen twice is stored once.
class MapPictureFile
{
public:
    // The size the picture's header declares, read without decoding it;
    // invalid when it is no picture or declares more than the check allows.
    static QSize pictureSize(const QString &path);

    // Where the picture at path is kept: "<folder>/<sha-256 of its bytes>.<format>".
    // Empty when the file cannot be read.
    static QString storedPath(const QString &path);
    // Copies the picture there unless it is there already; returns the path
    // stored, empty when the copy failed.
    static QString store(const QString &path);
};
