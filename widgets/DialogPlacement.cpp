#include "DialogPlacement.h"

#include "DropShadowWidget.h"

#include <QApplication>
#include <QDialog>
#include <QEvent>
#include <QMoveEvent>
#include <QPointer>
#include <QScreen>
#include <QVariant>
#include <QWidget>

namespace {
QPointer<QWidget> &mainWindowRef()
{
    static QPointer<QWidget> s_window;
    return s_window;
}

// A shown window other than the dialog itself that can own it.
QWidget *usable(QWidget *candidate, const QWidget *dialog)
{
    if (!candidate)
        return nullptr;
    candidate = candidate->window();
    if (candidate == dialog || !candidate->isVisible())
        return nullptr;
    return candidate;
}
} // namespace

void DialogPlacement::install(QApplication *app)
{
    if (!app || app->findChild<DialogPlacement *>(QString(), Qt::FindDirectChildrenOnly))
        return;
    app->installEventFilter(new DialogPlacement(app));
}

void DialogPlacement::setMainWindow(QWidget *window)
{
    mainWindowRef() = window;
}

QWidget *DialogPlacement::mainWindow()
{
    return mainWindowRef();
}

bool DialogPlacement::isPlaced(const QWidget *window)
{
    if (!window || !window->isWindow())
        return false;
    const Qt::WindowType type = window->windowType();
    if (type != Qt::Window && type != Qt::Dialog && type != Qt::Tool)
        return false;
    // The main window and the pages that run as windows of their own place themselves.
    if (qobject_cast<const DropShadowWidget *>(window))
        return false;
    if (window->windowState() & (Qt::WindowFullScreen | Qt::WindowMaximized | Qt::WindowMinimized))
        return false;
    return !window->testAttribute(Qt::WA_Moved);
}

QWidget *DialogPlacement::ownerOf(const QWidget *dialog)
{
    if (QWidget *owner = usable(dialog->parentWidget(), dialog))
        return owner;
    if (QWidget *owner = usable(QApplication::activeModalWidget(), dialog))
        return owner;
    if (QWidget *owner = usable(QApplication::activeWindow(), dialog))
        return owner;
    return usable(mainWindowRef(), dialog);
}

void DialogPlacement::place(QWidget *dialog)
{
    QWidget *owner = ownerOf(dialog);
    QScreen *screen = owner ? owner->screen() : QGuiApplication::primaryScreen();
    const QRect room = screen ? screen->availableGeometry() : QRect();
    const QPoint centre = owner ? owner->frameGeometry().center() : room.center();
    QRect frame(QPoint(0, 0), dialog->frameGeometry().size());
    frame.moveCenter(centre);
    if (room.isValid()) {
        // A dialog larger than the screen shows its top left part.
        frame.moveRight(qMin(frame.right(), room.right()));
        frame.moveBottom(qMin(frame.bottom(), room.bottom()));
        frame.moveLeft(qMax(frame.left(), room.left()));
        frame.moveTop(qMax(frame.top(), room.top()));
    }
    dialog->move(frame.topLeft());
}

bool DialogPlacement::eventFilter(QObject *watched, QEvent *event)
{
    static const char kPlacedNow[] = "_tavrex_placed_now";
    static const char kPlacedAt[] = "_tavrex_placed_at";
    static const char kPlacedAsked[] = "_tavrex_placed_asked";
    if (!watched->isWidgetType())
        return QObject::eventFilter(watched, event);
    auto *widget = static_cast<QWidget *>(watched);
    if ((event->type() == QEvent::Move || event->type() == QEvent::Resize) && widget->isWindow()
        && widget->property(kPlacedAt).isValid()) {
        // A window manager that puts a new window into its frame can leave
        // the program believing the window stands at the screen's origin, or
        // has the size of an empty frame, while it shows where it was placed;
        // what is placed over it, and its drags, then start from there. News
        // from the window system that differs from the place is answered by
        // asking for the place again (a few times at most), until the window
        // manager confirms it.
        const QRect placed = widget->property(kPlacedAt).toRect();
        const QRect now(widget->pos(), widget->size());
        if (!event->spontaneous()) {
            // Moved by its code or a drag: the place is no longer ours.
            if (event->type() == QEvent::Move && now.topLeft() != placed.topLeft())
                widget->setProperty(kPlacedAt, QVariant());
        } else if (now == placed || QGuiApplication::mouseButtons() != Qt::NoButton) {
            widget->setProperty(kPlacedAt, QVariant());
        } else {
            const int asked = widget->property(kPlacedAsked).toInt() + 1;
            widget->setProperty(kPlacedAsked, asked < 4 ? QVariant(asked) : QVariant());
            if (asked >= 4)
                widget->setProperty(kPlacedAt, QVariant());
            const bool moved = widget->testAttribute(Qt::WA_Moved);
            widget->setProperty(kPlacedAt, QVariant());
            widget->move(placed.topLeft());
            widget->resize(placed.size());
            if (asked < 4)
                widget->setProperty(kPlacedAt, placed);
            widget->setAttribute(Qt::WA_Moved, moved);
        }
        return QObject::eventFilter(watched, event);
    }
    if (event->spontaneous())
        return QObject::eventFilter(watched, event);
    // The show event comes before the window is mapped, with its size laid
    // out. The move marks the window as placed, so that a dialog's own
    // centring (over its parent only) leaves it.
    if (event->type() == QEvent::Show && isPlaced(widget)) {
        place(widget);
        widget->setProperty(kPlacedNow, true);
        widget->setProperty(kPlacedAt, QRect(widget->pos(), widget->size()));
        widget->setProperty(kPlacedAsked, QVariant());
    } else if (event->type() == QEvent::Hide) {
        widget->setProperty(kPlacedAt, QVariant());
    } else if (event->type() == QEvent::ShowToParent && widget->property(kPlacedNow).toBool()) {
        // Placed by us, not by its code: the next showing is placed again.
        widget->setProperty(kPlacedNow, QVariant());
        widget->setAttribute(Qt::WA_Moved, false);
    }
    return QObject::eventFilter(watched, event);
}
