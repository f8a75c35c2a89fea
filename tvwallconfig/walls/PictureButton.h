#pragma once

#include <QPushButton>
#include <QString>

// A borderless button of a picture, its "_hover" twin under the pointer and,
// when pressedSuffix is given, that twin while pressed; extraStyle is added
// to the button's own rule.
inline QPushButton *pictureButton(QWidget *parent, const QString &picture, const QSize &size,
                                  const QString &tip = QString(), const QString &pressedSuffix = QString(),
                                  const QString &extraStyle = QString())
{
    auto *button = new QPushButton(parent);
    button->setFixedSize(size);
    button->setToolTip(tip);
    button->setCursor(Qt::PointingHandCursor);
    QString style = QStringLiteral("QPushButton{ border:none; %2 border-image:url(%1); }"
                                   "QPushButton:hover{ border-image:url(%1_hover); }")
                        .arg(picture, extraStyle);
    if (!pressedSuffix.isEmpty())
        style += QStringLiteral("QPushButton:pressed{ border-image:url(%1%2); }").arg(picture, pressedSuffix);
    button->setStyleSheet(style);
    return button;
}
