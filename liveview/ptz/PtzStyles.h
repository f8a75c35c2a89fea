#pragma once

#include <QSize>
#include <QString>

class QPushButton;
class QWidget;

// The text buttons of the PTZ boxes and dialogs: a 1-pixel light-grey frame,
// light green under the pointer, blue while pressed.
extern const char kPtzFramedButtonStyle[];

// A borderless button drawn by its picture; hover (when not empty) replaces
// it under the pointer.
QPushButton *makePtzPictureButton(const QSize &size, const QString &picture, const QString &hover,
                                  const QString &tip, QWidget *parent);
