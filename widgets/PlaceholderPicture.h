#pragma once

#include <QImage>
#include <QString>

// Loads path into image for the picture labels. A path that does not load
// gives the placeholder face and an empty path, so that a caller never keeps
// a file it cannot show.
void loadPictureOrPlaceholder(const QString &path, QImage &image, QString &storedPath);
