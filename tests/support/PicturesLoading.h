#pragma once

#include "OutsidePictureLoader.h"

#include <QFutureWatcherBase>
#include <QObject>

// Whether a picture of owner is still being read: every loader, and every
// watcher of a header read on the picture workers, is a child of the object
// that shows its pictures (or of a widget inside it).
inline bool picturesLoading(const QObject *owner)
{
    const QList<OutsidePictureLoader *> loaders = owner->findChildren<OutsidePictureLoader *>();
    for (const OutsidePictureLoader *loader : loaders) {
        if (loader->isLoading())
            return true;
    }
    const QList<QFutureWatcherBase *> reads = owner->findChildren<QFutureWatcherBase *>();
    for (const QFutureWatcherBase *read : reads) {
        // A loader answers for its own decodes, a cancelled one included.
        if (qobject_cast<const OutsidePictureLoader *>(read->parent()))
            continue;
        if (!read->isFinished() && !read->isCanceled())
            return true;
    }
    return false;
}
