#include "DialogPlacement.h"

#include "DropShadowWidget.h"
#include "WindowSystemNews.h"

#include <QApplication>
#include <QDialog>
#include <QEvent>
#include <QMoveEvent>
#include <QPointer>
#include <QScreen>
#include <QWindow>
#include <QWidget>

namespace {
// Asked for again at most this often, then the window system's word stands.
constexpr int kAskAgain = 3;

// A window moved or sized under a press in progress takes the release at
// another spot of itself than the press: a button pressed then never clicks.
bool pressInProgress()
{
    return QGuiApplication::mouseButtons() != Qt::NoButton;
}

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

// Qt keeps a window widget's idea of its place and frame apart from its
// window's: a window manager's late word (the frame it measured while still
// making it, 1x1) can reach the window but never the widget, which then
// believes it for as long as it is shown. The widget is brought up to date
// as Qt does on the window system's news.
void catchUp(QWidget *widget)
{
    QWindow *handle = widget->windowHandle();
    if (!handle || !handle->isVisible())
        return;
    const QRect inner = handle->geometry();
    const QRect frame = handle->frameGeometry();
    // A frame that does not hold its window was measured while being made;
    // a size under the window's least is answered where it comes.
    if (!frame.contains(inner) || inner.width() < widget->minimumWidth() || inner.height() < widget->minimumHeight()
        || (widget->geometry() == inner && widget->frameGeometry() == frame))
        return;
    QMoveEvent moved(inner.topLeft(), widget->pos());
    QCoreApplication::sendEvent(handle, &moved);
    QResizeEvent resized(inner.size(), widget->size());
    QCoreApplication::sendEvent(handle, &resized);
}

// The frame the operator sees around a window.
QRect frameOf(QWidget *window)
{
    catchUp(window);
    const QRect frame = window->frameGeometry();
    return frame.contains(window->geometry()) ? frame : window->geometry();
}
} // namespace

void DialogPlacement::install(QApplication *app)
{
    if (!app || app->findChild<DialogPlacement *>(QString(), Qt::FindDirectChildrenOnly))
        return;
    auto *placement = new DialogPlacement(app);
    app->installEventFilter(placement);
    if (WindowSystemNews *news = WindowSystemNews::instance())
        connect(news, &WindowSystemNews::told, placement, &DialogPlacement::followWindowSystem);
}

void DialogPlacement::followWindowSystem(WId id)
{
    // Only a placed window that is shown is followed.
    QWidget *widget = QWidget::find(id);
    const auto placed = m_placed.constFind(widget);
    if (widget && widget->isWindow() && placed != m_placed.cend() && placed->size)
        catchUp(widget);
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
    const QPoint centre = owner ? frameOf(owner).center() : room.center();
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
    if (!watched->isWidgetType())
        return QObject::eventFilter(watched, event);
    auto *widget = static_cast<QWidget *>(watched);
    const QEvent::Type type = event->type();
    const auto placed = m_placed.find(widget);
    if ((type == QEvent::Move || type == QEvent::Resize) && widget->isWindow() && placed != m_placed.end()
        && placed->size) {
        holdPlace(widget, *placed, event);
        if (event->spontaneous() && type == QEvent::Resize && !pressInProgress())
            holdSize(widget, *placed);
        return QObject::eventFilter(watched, event);
    }
    if (event->spontaneous())
        return QObject::eventFilter(watched, event);
    // The show event comes before the window is mapped, with its size laid
    // out.
    if (type == QEvent::Show && isPlaced(widget))
        onShow(widget);
    else if (type == QEvent::Hide && placed != m_placed.end())
        onHide(widget);
    else if (type == QEvent::ShowToParent && placed != m_placed.end() && placed->now)
        onShowToParent(widget);
    return QObject::eventFilter(watched, event);
}

// The move marks the window as placed, so that a dialog's own centring (over
// its parent only) leaves it.
void DialogPlacement::onShow(QWidget *window)
{
    place(window);
    if (!m_placed.contains(window))
        connect(window, &QObject::destroyed, this, &DialogPlacement::forget);
    Placed &placed = m_placed[window];
    placed.now = true;
    placed.at = QRect(window->pos(), window->size());
    placed.placeAsked = 0;
    placed.size = window->size();
    placed.sizeAsked = 0;
}

void DialogPlacement::onHide(QWidget *window)
{
    Placed &placed = m_placed[window];
    placed.at = QRect();
    placed.size.reset();
}

// Placed by us, not by its code: the next showing is placed again.
void DialogPlacement::onShowToParent(QWidget *window)
{
    m_placed[window].now = false;
    window->setAttribute(Qt::WA_Moved, false);
}

void DialogPlacement::forget(QObject *window)
{
    m_placed.remove(window);
}

// A window manager that puts a new window into its frame can leave the
// program believing the window stands at the screen's origin, or has the size
// of an empty frame, while it shows where it was placed; what is placed over
// it, and its drags, then start from there. News from the window system that
// differs from the place is answered by asking for the place again (a few
// times at most), until the window manager confirms it.
void DialogPlacement::holdPlace(QWidget *window, Placed &placed, QEvent *event)
{
    const QRect now(window->pos(), window->size());
    if (!event->spontaneous()) {
        // Moved by its code or a drag: the place is no longer ours.
        if (event->type() == QEvent::Move && placed.at.isValid() && now.topLeft() != placed.at.topLeft())
            placed.at = QRect();
        if (event->type() == QEvent::Resize)
            placed.size = window->size();
        return;
    }
    if (!placed.at.isValid())
        return;
    if (now == placed.at || pressInProgress()) {
        placed.at = QRect();
        return;
    }
    const QRect place = placed.at;
    const int asked = placed.placeAsked + 1;
    placed.placeAsked = asked <= kAskAgain ? asked : 0;
    const bool moved = window->testAttribute(Qt::WA_Moved);
    const bool resized = window->testAttribute(Qt::WA_Resized);
    // The move and resize below come back through this filter, holding no
    // place while they do.
    placed.at = QRect();
    window->move(place.topLeft());
    window->resize(place.size());
    if (asked <= kAskAgain)
        placed.at = place;
    window->setAttribute(Qt::WA_Moved, moved);
    window->setAttribute(Qt::WA_Resized, resized);
}

// Once placed, the window manager may still pass on a size of its own making
// (an empty frame's 1x1) long after it confirmed the place: a size under the
// window's least is never the window's, nor one an operator gave it through
// the frame, so the window asks for its size again, a few times in each
// showing.
void DialogPlacement::holdSize(QWidget *window, Placed &placed)
{
    const QSize least = window->minimumSize().expandedTo(QSize(2, 2));
    const QSize want = *placed.size;
    const bool foreign = window->width() < least.width() || window->height() < least.height();
    if (!foreign || placed.sizeAsked >= kAskAgain || want.width() < least.width() || want.height() < least.height())
        return;
    ++placed.sizeAsked;
    const bool resized = window->testAttribute(Qt::WA_Resized);
    window->resize(want);
    window->setAttribute(Qt::WA_Resized, resized);
}
