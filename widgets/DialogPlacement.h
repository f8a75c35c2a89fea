#pragma once

#include <QObject>
#include <QWindow>

class QApplication;
class QWidget;

// Every dialog of the program opens centred over the window it belongs to:
// its parent's window, else the modal dialog or the window the operator works
// in, else the main window, else the middle of the screen. Frameless windows
// get no place from a window manager, and without this one shown without a
// position lands in the screen's corner. A window its code placed itself
// (moved before showing, as pop-ups at the pointer are) or that the operator
// dragged keeps its place, as a QDialog does. Pages running as windows of
// their own, pop-ups, tool tips and full-screen windows are left alone.
// Installed once on the application.
class DialogPlacement : public QObject
{
    Q_OBJECT
public:
    static void install(QApplication *app);
    // The window dialogs belong to when nothing else names one; may be null.
    static void setMainWindow(QWidget *window);
    static QWidget *mainWindow();

    // Whether the placement takes this window when it is shown.
    static bool isPlaced(const QWidget *window);
    // The window a dialog belongs to; null means the screen.
    static QWidget *ownerOf(const QWidget *dialog);
    // Centres the dialog over its owner, kept on the owner's screen.
    static void place(QWidget *dialog);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    using QObject::QObject;

    // The window system spoke of a window: a placed one that is shown is
    // brought in line with what Qt took in.
    void followWindowSystem(WId id);
};
