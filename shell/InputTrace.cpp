#include "InputTrace.h"

#include <QAbstractButton>
#include <QApplication>
#include <QEvent>
#include <QMouseEvent>
#include <QWidget>
#include <QWindow>

#include <xcb/xproto.h>

#include <cstdint>
#include <cstdio>
#include <cstring>

namespace {

// The X Input 2 events Qt takes the pointer from (XI2.h).
constexpr uint16_t kXiButtonPress = 4;
constexpr uint16_t kXiButtonRelease = 5;

void say(const QByteArray &line)
{
    std::fprintf(stderr, "ui-trace: %s\n", line.constData());
    std::fflush(stderr);
}

QByteArray hex(uint32_t value)
{
    return "0x" + QByteArray::number(value, 16);
}

// "<window class>/<object name or class>" of a widget; a button without a
// name also says its text or tool tip.
QByteArray nameOf(const QWidget *widget)
{
    const QWidget *window = widget->window();
    QByteArray name = window->metaObject()->className();
    if (widget == window)
        return name;
    if (!widget->objectName().isEmpty())
        return name + '/' + widget->objectName().toUtf8();
    name += '/' + QByteArray(widget->metaObject()->className());
    if (const auto *button = qobject_cast<const QAbstractButton *>(widget)) {
        const QString said = button->text().isEmpty() ? button->toolTip() : button->text();
        if (!said.isEmpty())
            name += " \"" + said.toUtf8() + '"';
    }
    return name;
}

// The class of the widget a window of the program shows, else the window's
// own class.
QByteArray nameOf(const QWindow *window)
{
    if (!window)
        return "none";
    const QWidgetList windows = QApplication::topLevelWidgets();
    for (const QWidget *widget : windows) {
        if (widget->windowHandle() == window)
            return nameOf(widget) + (window->isVisible() ? "" : " (hidden)");
    }
    return window->metaObject()->className();
}

} // namespace

void InputTrace::installWhenRequested()
{
    if (!qEnvironmentVariableIsSet("TAVREX_UI_TRACE") || !qApp)
        return;
    auto *trace = new InputTrace(qApp);
    qApp->installNativeEventFilter(trace);
    qApp->installEventFilter(trace);
    connect(qApp, &QGuiApplication::focusWindowChanged, trace,
            [](QWindow *window) { say("active " + nameOf(window)); });
}

bool InputTrace::nativeEventFilter(const QByteArray &eventType, void *message, long *)
{
    if (eventType != "xcb_generic_event_t")
        return false;
    const auto *bytes = static_cast<const uint8_t *>(message);
    const auto word = [bytes](int at) {
        uint32_t value;
        std::memcpy(&value, bytes + at, sizeof value);
        return value;
    };
    switch (bytes[0] & 0x7f) {
    case XCB_KEY_PRESS:
        say("x key press on " + hex(word(offsetof(xcb_key_press_event_t, event))));
        break;
    case XCB_BUTTON_PRESS:
        say("x button press on " + hex(word(offsetof(xcb_button_press_event_t, event))));
        break;
    case XCB_FOCUS_IN:
    case XCB_FOCUS_OUT:
        say(QByteArray((bytes[0] & 0x7f) == XCB_FOCUS_IN ? "x focus in " : "x focus out ")
            + hex(word(offsetof(xcb_focus_in_event_t, event))) + " detail " + QByteArray::number(bytes[1]));
        break;
    case XCB_GE_GENERIC: {
        // An input device event (XIDeviceEvent): its type, then the window
        // it is reported on.
        uint16_t type;
        std::memcpy(&type, bytes + 8, sizeof type);
        if (type == kXiButtonPress || type == kXiButtonRelease)
            say(QByteArray(type == kXiButtonPress ? "x button press on " : "x button release on ") + hex(word(24)));
        break;
    }
    default:
        break;
    }
    return false;
}

bool InputTrace::eventFilter(QObject *watched, QEvent *event)
{
    // The window the toolkit hands a key to, before its widgets.
    if (event->type() == QEvent::KeyPress && event->spontaneous() && watched->isWindowType())
        say("key at " + nameOf(static_cast<const QWindow *>(watched)));
    if (!watched->isWidgetType())
        return QObject::eventFilter(watched, event);
    const auto *widget = static_cast<const QWidget *>(watched);
    switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
        if (event->spontaneous())
            say(QByteArray(event->type() == QEvent::MouseButtonPress ? "press to " : "release to ") + nameOf(widget));
        break;
    case QEvent::KeyPress:
        // Also a key handed on to the window with the keyboard
        // (KeyboardReturn), which comes to that window's focused widget as
        // sent by the program, while the toolkit may take no widget for
        // focused; not the parents an unused key goes up to.
        if (event->spontaneous() || widget == widget->window()->focusWidget())
            say("key to " + nameOf(widget));
        break;
    case QEvent::FocusIn:
        say("focus to " + nameOf(widget));
        break;
    case QEvent::WindowBlocked:
    case QEvent::WindowUnblocked:
        // Sent to every widget of the window: the window's own is enough.
        if (widget->isWindow())
            say(QByteArray(event->type() == QEvent::WindowBlocked ? "blocked " : "unblocked ") + nameOf(widget));
        break;
    default:
        break;
    }
    return QObject::eventFilter(watched, event);
}
