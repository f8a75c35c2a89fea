#include "PlaceholderPicture.h"

#include "OutsidePicture.h"
#include "WidgetsLog.h"

#include <QWidget>

void loadPictureOrPlaceholder(const QString &path, QImage &image, QString &storedPath, const QSize &shown)
{
    storedPath = path;
    image = QImage();
    if (!path.isEmpty()) {
        const OutsidePicture::Check check = OutsidePicture::decode(path, &image, shown);
        if (check != OutsidePicture::Ok)
            qCWarning(lcWidgets) << "picture not shown:" << path << "check" << int(check);
    }
    if (image.isNull()) {
        storedPath.clear();
        image.load(QStringLiteral(":/compare/history-pic"));
    }
}

QSize pictureShownSize(const QWidget *label, const QSize &decodeLimit)
{
    if (decodeLimit.isValid() && !decodeLimit.isEmpty())
        return decodeLimit;
    if (label->minimumSize() == label->maximumSize() && !label->minimumSize().isEmpty())
        return label->minimumSize();
    return QSize();
}
