#include "PlaceholderPicture.h"

#include "OutsidePicture.h"
#include "WidgetsLog.h"

#include <QWidget>

namespace {

// Read once: a stream of passes without a face shows it again and again.
const QImage &placeholderFace()
{
    static const QImage face(QStringLiteral(":/compare/history-pic"));
    return face;
}

} // namespace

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
        image = placeholderFace();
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
