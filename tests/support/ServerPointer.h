#pragma once

// The pointer of the X server, moved and clicked through its XTEST extension:
// the server then sends the press and the release to whatever window lies
// under the pointer, native child windows included, as it does for an
// operator's mouse; and its keyboard, whose keys go to the window that has
// the server's input focus. Needs a display (the tests run under Xvfb).
//
// Xlib's headers define macros (Status, Bool, None...) that break Qt's, so
// the few functions used are declared here as the libraries export them.

#include <QPoint>
#include <QRect>
#include <QString>

extern "C" {
struct _XDisplay;
_XDisplay *XOpenDisplay(const char *name);
int XCloseDisplay(_XDisplay *display);
int XSync(_XDisplay *display, int discard);
int XDefaultScreen(_XDisplay *display);
int XTestQueryExtension(_XDisplay *display, int *event, int *error, int *major, int *minor);
int XTestFakeMotionEvent(_XDisplay *display, int screen, int x, int y, unsigned long delay);
int XTestFakeButtonEvent(_XDisplay *display, unsigned int button, int pressed, unsigned long delay);
unsigned long XStringToKeysym(const char *name);
unsigned char XKeysymToKeycode(_XDisplay *display, unsigned long keysym);
int XTestFakeKeyEvent(_XDisplay *display, unsigned int keycode, int pressed, unsigned long delay);
int XGetInputFocus(_XDisplay *display, unsigned long *focus, int *revertTo);
unsigned long XDefaultRootWindow(_XDisplay *display);
int XGetGeometry(_XDisplay *display, unsigned long drawable, unsigned long *root, int *x, int *y, unsigned int *width,
                 unsigned int *height, unsigned int *border, unsigned int *depth);
int XTranslateCoordinates(_XDisplay *display, unsigned long from, unsigned long to, int x, int y, int *toX, int *toY,
                          unsigned long *child);
}

namespace ServerPointer {

// A left click at a point of the screen. False without a display or XTEST.
inline bool click(const QPoint &global)
{
    _XDisplay *display = XOpenDisplay(nullptr);
    if (!display)
        return false;
    int event = 0, error = 0, major = 0, minor = 0;
    const bool ok = XTestQueryExtension(display, &event, &error, &major, &minor)
                    && XTestFakeMotionEvent(display, XDefaultScreen(display), global.x(), global.y(), 0)
                    && XTestFakeButtonEvent(display, 1, 1, 0) && XTestFakeButtonEvent(display, 1, 0, 0);
    XSync(display, 0);
    XCloseDisplay(display);
    return ok;
}

// Moves the pointer to a point of the screen without a click.
inline bool move(const QPoint &global)
{
    _XDisplay *display = XOpenDisplay(nullptr);
    if (!display)
        return false;
    int event = 0, error = 0, major = 0, minor = 0;
    const bool ok = XTestQueryExtension(display, &event, &error, &major, &minor)
                    && XTestFakeMotionEvent(display, XDefaultScreen(display), global.x(), global.y(), 0);
    XSync(display, 0);
    XCloseDisplay(display);
    return ok;
}

} // namespace ServerPointer

namespace ServerKeyboard {

// Types lower-case letters and digits. False without a display or a key.
inline bool type(const QString &text)
{
    _XDisplay *display = XOpenDisplay(nullptr);
    if (!display)
        return false;
    bool ok = true;
    for (const QChar ch : text) {
        const char name[2] = {ch.toLatin1(), '\0'};
        const unsigned char code = XKeysymToKeycode(display, XStringToKeysym(name));
        ok = ok && code != 0 && XTestFakeKeyEvent(display, code, 1, 0) && XTestFakeKeyEvent(display, code, 0, 0);
    }
    XSync(display, 0);
    XCloseDisplay(display);
    return ok;
}

// The window that has the server's input focus: the one typed keys go to
// (0 without a display, 1 for the window under the pointer).
inline unsigned long focus()
{
    _XDisplay *display = XOpenDisplay(nullptr);
    if (!display)
        return 0;
    unsigned long window = 0;
    int revertTo = 0;
    XGetInputFocus(display, &window, &revertTo);
    XCloseDisplay(display);
    return window;
}

// Where the window that has the server's input focus lies on the screen (the
// whole screen for the root window); empty without a display, with no focus
// or with the focus following the pointer.
inline QRect focusRect()
{
    _XDisplay *display = XOpenDisplay(nullptr);
    if (!display)
        return QRect();
    unsigned long window = 0;
    int revertTo = 0;
    XGetInputFocus(display, &window, &revertTo);
    QRect place;
    unsigned long root = 0, child = 0;
    int x = 0, y = 0;
    unsigned int width = 0, height = 0, border = 0, depth = 0;
    // 0 is no focus, 1 the window under the pointer.
    if (window > 1 && XGetGeometry(display, window, &root, &x, &y, &width, &height, &border, &depth)
        && XTranslateCoordinates(display, window, XDefaultRootWindow(display), 0, 0, &x, &y, &child))
        place = QRect(x, y, int(width), int(height));
    XCloseDisplay(display);
    return place;
}

} // namespace ServerKeyboard
