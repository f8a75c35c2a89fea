#include "KeyboardReturn.h"

#include "DialogPlacement.h"

#include <QApplication>
#include <QEvent>
#include <QWidget>
#include <QWindow>

#include <xcb/xproto.h>

namespace {

// A window, a dialog or a tool window: not a pop-up, a tool tip, a splash
// screen or a page inside another window.
bool isOwnWindow(const QWidget *widget)
{
    if (!widget->isWindow())
        return false;
    const Qt::WindowType type = widget->windowType();
    return type == Qt::Window || type == Qt::Dialog || type == Qt::Tool;
}

// The window or one of its shown widgets can take the keyboard.
bool hasKeyboardWidget(const QWidget *window)
{
    if (window->focusPolicy() != Qt::NoFocus)
        return true;
    const QList<QWidget *> widgets = window->findChildren<QWidget *>();
    for (const QWidget *widget : widgets) {
        if (widget->focusPolicy() != Qt::NoFocus && widget->window() == window && widget->isEnabled()
            && widget->isVisibleTo(window))
            return true;
    }
    return false;
}

bool takesKeyboard(const QWidget *window)
{
    if (window->windowType() == Qt::Tool || window->testAttribute(Qt::WA_ShowWithoutActivating)
        || (window->windowFlags() & (Qt::WindowDoesNotAcceptFocus | Qt::X11BypassWindowManagerHint)))
        return false;
    // The toolkit gives a modal window the keyboard whatever it holds (a busy
    // indicator holds nothing).
    return window->isModal() || hasKeyboardWidget(window);
}

} // namespace

void KeyboardReturn::install(QApplication *app)
{
    if (!app || app->findChild<KeyboardReturn *>(QString(), Qt::FindDirectChildrenOnly))
        return;
    auto *keyboard = new KeyboardReturn(app);
    app->installEventFilter(keyboard);
    app->installNativeEventFilter(keyboard);
    connect(app, &QGuiApplication::focusWindowChanged, keyboard, &KeyboardReturn::onFocusWindow);
}

// A window shown and hidden again before the program heard that the server
// mapped it (a busy indicator on a loaded machine): the toolkit asked for the
// keyboard for it when it was shown, and asks the window manager again once
// it hears of the map, though the window is hidden by then; the window
// manager gives the hidden window the keyboard, and the toolkit takes it for
// active while the server soon gives the keyboard back to the window under
// it, which the toolkit already takes for active and so never hears of
// again. The same comes of the toolkit's own request, asked while the window
// was shown, when the server's word on it (a client message the toolkit
// reads as "activate") comes once it is hidden. Neither the late map, nor the
// keyboard given to a hidden window, nor a message to it reaches the toolkit.
bool KeyboardReturn::nativeEventFilter(const QByteArray &eventType, void *message, long *)
{
    if (eventType != "xcb_generic_event_t")
        return false;
    const auto *event = static_cast<const xcb_generic_event_t *>(message);
    xcb_window_t target = XCB_NONE;
    switch (event->response_type & 0x7f) {
    case XCB_MAP_NOTIFY:
        target = reinterpret_cast<const xcb_map_notify_event_t *>(event)->window;
        break;
    case XCB_FOCUS_IN:
        target = reinterpret_cast<const xcb_focus_in_event_t *>(event)->event;
        break;
    case XCB_CLIENT_MESSAGE:
        target = reinterpret_cast<const xcb_client_message_event_t *>(event)->window;
        break;
    default:
        return false;
    }
    const QWindowList windows = QGuiApplication::allWindows();
    for (const QWindow *window : windows) {
        // handle(): winId() would make a native window for one without.
        if (window->handle() && window->winId() == target)
            return !window->isVisible();
    }
    return false;
}

bool KeyboardReturn::eventFilter(QObject *watched, QEvent *event)
{
    const QEvent::Type type = event->type();
    // Keys the toolkit still hands a window already hidden (it took the
    // window for active, see onFocusWindow) go to the window last really
    // active, through its own handling, instead of nowhere.
    if ((type == QEvent::KeyPress || type == QEvent::KeyRelease) && event->spontaneous() && watched->isWindowType()) {
        auto *window = static_cast<QWindow *>(watched);
        if (window->isVisible() || !m_lastActive || m_lastActive == window || !m_lastActive->isVisible())
            return QObject::eventFilter(watched, event);
        QCoreApplication::sendEvent(m_lastActive, event);
        return true;
    }
    if (type == QEvent::MouseButtonPress && event->spontaneous() && watched->isWidgetType()) {
        QWidget *window = static_cast<QWidget *>(watched)->window();
        if (isOwnWindow(window))
            m_pressedIn = window;
        return QObject::eventFilter(watched, event);
    }
    if ((type != QEvent::Show && type != QEvent::Hide) || event->spontaneous() || !watched->isWidgetType())
        return QObject::eventFilter(watched, event);
    auto *window = static_cast<QWidget *>(watched);
    if (!isOwnWindow(window))
        return QObject::eventFilter(watched, event);
    if (type == QEvent::Show)
        onShow(window);
    else
        onHide(window);
    return QObject::eventFilter(watched, event);
}

// The show event comes before the window is mapped: the toolkit asks for the
// keyboard once the X server has mapped it.
void KeyboardReturn::onShow(QWidget *window)
{
    m_takenFrom.remove(window);
    if (!takesKeyboard(window))
        return;
    // A click in a window asks for the keyboard for it; a window the click
    // opens comes before the answer.
    QWidget *active = m_pressedIn && m_pressedIn->isVisible() ? m_pressedIn.data() : QApplication::activeWindow();
    if (active && active != window)
        m_takenFrom.insert(window, active);
    window->activateWindow();
}

void KeyboardReturn::onHide(QWidget *window)
{
    QWidget *owner = m_takenFrom.take(window);
    if (!owner || owner == window || !owner->isVisible())
        owner = window->parentWidget() ? window->parentWidget()->window() : DialogPlacement::mainWindow();
    if (!owner || owner == window || !owner->isVisible())
        return;
    // A modal window took the keyboard when shown, also when the program has
    // not heard of it yet.
    QWidget *active = QApplication::activeWindow();
    if (active == window || !active || (window->isModal() && active == owner))
        owner->activateWindow();
}

// The toolkit asks for the keyboard for a window once the server has mapped
// it. A window hidden before the program heard of the map (a busy indicator
// gone at once on a loaded machine) still asks, and with a window manager the
// toolkit then takes its own request for the answer: it believes the hidden
// window active while the server keeps the keyboard where it was, and every
// key goes nowhere until a click. The last window really active asks again,
// which the toolkit takes for active too.
void KeyboardReturn::onFocusWindow(QWindow *window)
{
    m_pressedIn.clear();
    if (!window || window->isVisible()) {
        m_lastActive = window;
        return;
    }
    if (m_lastActive && m_lastActive->isVisible())
        m_lastActive->requestActivate();
}
