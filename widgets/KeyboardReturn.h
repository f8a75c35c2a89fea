#pragma once

#include <QObject>

class QApplication;
class QWidget;

// A window that goes while it holds the keyboard hands it to the window it
// belongs to: its parent's window, else the main window. Without a window
// manager the X server gives the keyboard to no window at all when the
// focused one goes, and a modal window (a busy indicator) takes it when shown
// even from the window the operator types in; typing then went nowhere until
// some dialog had been opened and closed. Installed once on the application.
class KeyboardReturn : public QObject
{
    Q_OBJECT
public:
    static void install(QApplication *app);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    using QObject::QObject;
};
