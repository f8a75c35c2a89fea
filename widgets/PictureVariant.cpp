/*
 * Probes the variant by loading it; an empty suffix skips that probe.
 */
#include "PictureVariant.h"

QPixmap loadPictureVariant(const QString &base, const QString &suffix)
{
    if (!suffix.isEmpty()) {
        QPixmap variant(base + suffix);
        if (!variant.isNull())
            return variant;
    }
    return QPixmap(base);
}
