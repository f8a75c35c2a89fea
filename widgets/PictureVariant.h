#pragma once

#include <QPixmap>
#include <QString>

// The picture base + suffix ("_hover", "_pressed", ...), or the base picture
// itself when that variant does not load.
QPixmap loadPictureVariant(const QString &base, const QString &suffix);
