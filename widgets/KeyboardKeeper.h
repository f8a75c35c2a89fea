#pragma once

#include <QPointer>

class QWidget;

// While a dialog reads a chosen picture its fields are off, and turning off
// the one that has the keyboard hands it on to the next that takes it:
// Cancel, once the rest is off. What the operator typed next went nowhere,
// and Return closed the dialog. Held as the fields go off, given back to
// that field as they come on again.
class KeyboardKeeper
{
public:
    explicit KeyboardKeeper(QWidget *window);

    // Before the fields go off; while they are off it changes nothing.
    void hold();
    // After they came on again.
    void giveBack();

private:
    QWidget *m_window;
    bool m_held = false;
    QPointer<QWidget> m_field;
};
