#pragma once

#include <QString>

// Texts the core shows to the operator go to the program's message box. The
// box belongs to the widget kit, which builds on the core, so the core cannot
// link it: the program hands it over once at start-up
// (OperatorMessage::setBox(&ZMessageBox::showMessage)). Until then a text only
// reaches the log and the answer is Ok.
class OperatorMessage
{
public:
    using Box = int (*)(const QString &text, int buttons, const QString &title, int autoCloseMs);

    // The box's button values.
    static constexpr int Ok = 0x400;

    static void setBox(Box box);
    // The default title and no auto-close.
    static int show(const QString &text, int buttons = Ok);
};
