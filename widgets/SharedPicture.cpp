/*
 * Looks a picture up in QPixmapCache, loading and storing it on a miss.
 */
#include "SharedPicture.h"

#include <QPixmapCache>

QPixmap sharedPicture(const QString &path)
{
    QPixmap pixmap;
    if (!QPixmapCache::find(path, &pixmap)) {
        pixmap.load(path);
        QPixmapCache::insert(path, pixmap);
    }
    return pixmap;
}
