#pragma once

#include <QHash>
#include <QObject>
#include <QRect>
#include <QSize>
#include <QWindow>

#include <optional>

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
    // What the placement keeps of a window it placed, for as long as the
    // window lives.
    struct Placed
    {
        // Placed by us in this showing, not by its code: the next showing
        // is placed again.
        bool now = false;
        // Where it was placed while the window system has not confirmed it;
        // null when confirmed, or moved by its code or a drag.
        QRect at;
        // How often the place was asked for again.
        int placeAsked = 0;
        // The size it asked for; none while hidden.
        std::optional<QSize> size;
        // How often that size was asked for again.
        int sizeAsked = 0;
    };

    using QObject::QObject;

    // The window system spoke of a window: a placed one that is shown is
    // brought in line with what Qt took in.
    void followWindowSystem(WId id);
    void onShow(QWidget *window);
    void onHide(QWidget *window);
    void onShowToParent(QWidget *window);
    void holdPlace(QWidget *window, Placed &placed, QEvent *event);
    void holdSize(QWidget *window, Placed &placed);
    void forget(QObject *window);

    QHash<const QObject *, Placed> m_placed;
};
