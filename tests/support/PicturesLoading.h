#pragma once

#include "OutsidePictureLoader.h"

#include <QObject>

// Whether a picture of owner is still being decoded: every loader is a child
// of the object that shows its pictures (or of a widget inside it).
inline bool picturesLoading(const QObject *owner)
{
    const QList<OutsidePictureLoader *> loaders = owner->findChildren<OutsidePictureLoader *>();
    for (const OutsidePictureLoader *loader : loaders) {
        if (loader->isLoading())
            return true;
    }
    return false;
}
