#include "PlaceholderPicture.h"

#include <QWidget>

// Read once: a stream of passes without a face shows it again and again.
const QImage &placeholderFace()
{
    static const QImage face(QStringLiteral(":/compare/history-pic"));
    return face;
}

QSize pictureShownSize(const QWidget *label, const QSize &decodeLimit)
{
    if (decodeLimit.isValid() && !decodeLimit.isEmpty())
        return decodeLimit;
    if (label->minimumSize() == label->maximumSize() && !label->minimumSize().isEmpty())
        return label->minimumSize();
    return QSize();
}
