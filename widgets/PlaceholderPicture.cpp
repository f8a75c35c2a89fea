#include "PlaceholderPicture.h"

void loadPictureOrPlaceholder(const QString &path, QImage &image, QString &storedPath)
{
    storedPath = path;
    image = QImage();
    if (!path.isEmpty())
        image.load(path);
    if (image.isNull()) {
        storedPath.clear();
        image.load(QStringLiteral(":/compare/history-pic"));
    }
}
