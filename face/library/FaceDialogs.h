#pragma once

#include <QString>

class MyPushButton;
class QBoxLayout;
class QLabel;
class QWidget;

// Small pieces the face dialogs share.
namespace FaceDialogs {

// A notice with the one button OK and the default title.
void message(const QString &text);
// A form label, right-aligned and vertically centred.
QLabel *formLabel(const QString &text, QWidget *parent);
// OK and Cancel of 80 x 23, 20 pixels apart, at the right of a new row.
QBoxLayout *buttonRow(MyPushButton *ok, MyPushButton *cancel);

} // namespace FaceDialogs
