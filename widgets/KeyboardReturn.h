#pragma once

#include <QAbstractNativeEventFilter>
#include <QHash>
#include <QObject>
#include <QPointer>

class QApplication;
class QWidget;
class QWindow;

// Every window of the program that has something to type in or press takes
// the keyboard when it is shown, and a window that goes while it holds the
// keyboard hands it back to the window that had it when the going one was
// shown; else to the window it belongs to (its parent's window, else the main
// window). Without a window manager the X server gives a shown window the
// keyboard only when the program asks for it (the toolkit asks only for
// modal ones), and gives it to no window at all when the focused one goes: a
// page run as a window of its own never had the keyboard, and once a dialog
// over it went typing reached the main window under it. A modal window (a
// busy indicator) takes the keyboard when shown even from the window the
// operator types in. A window opened by a click hands the keyboard back to
// the window clicked in, also when the program has not yet heard that it is
// active. A window the toolkit takes for active once it is hidden
// hands that back to the window active before it, and the keys the toolkit
// gives it meanwhile go there too. What the X server says late of a window
// already hidden (that it was mapped, that it has the keyboard, a message
// to it) is dropped:
// the toolkit would ask the window manager to activate the hidden window,
// and take it for active, long after the keyboard went back. Installed once
// on the application.
class KeyboardReturn : public QObject, public QAbstractNativeEventFilter
{
    Q_OBJECT
public:
    static void install(QApplication *app);

    bool nativeEventFilter(const QByteArray &eventType, void *message, long *result) override;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    using QObject::QObject;

    void onShow(QWidget *window);
    void onHide(QWidget *window);
    void onFocusWindow(QWindow *window);

    // The window that had the keyboard when each shown window took it.
    QHash<const QObject *, QPointer<QWidget>> m_takenFrom;
    // The window last clicked in since the toolkit last told which window is
    // active.
    QPointer<QWidget> m_pressedIn;
    // The last shown window the toolkit took for active.
    QPointer<QWindow> m_lastActive;
};
