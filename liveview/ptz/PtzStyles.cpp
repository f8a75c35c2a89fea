/*
 * Supplies the shared look of the PTZ buttons: a style sheet for framed text buttons, and a
 * factory for fixed-size picture buttons that the parent widget owns.
 */
#include "PtzStyles.h"

#include <QPushButton>

const char kPtzFramedButtonStyle[] =
    "QPushButton{border-style:solid;border-width:1px;border-color:lightgray;}"
    "QPushButton:hover{border-style:solid;border-width:1px;border-color:lightgreen;}"
    "QPushButton:pressed{border-style:solid;border-width:1px;border-color:blue;}";

QPushButton *makePtzPictureButton(const QSize &size, const QString &picture, const QString &hover,
                                  const QString &tip, QWidget *parent)
{
    auto *button = new QPushButton(parent);
    button->setFixedSize(size);
    button->setToolTip(tip);
    // A border image is stretched to the button, so the picture need not match the size given.
    QString style = QStringLiteral("QPushButton{border:none;background:transparent;border-image:url(%1);}")
                        .arg(picture);
    // The hover rule replaces only the image; without it the normal picture stays under the
    // pointer.
    if (!hover.isEmpty())
        style += QStringLiteral("QPushButton:hover{border-image:url(%1);}").arg(hover);
    button->setStyleSheet(style);
    return button;
}
