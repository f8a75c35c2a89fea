#pragma once

// The pointer of the X server, moved and clicked through its XTEST extension:
// the server then sends the press and the release to whatever window lies
// under the pointer, native child windows included, as it does for an
// operator's mouse. Needs a display (the tests run under Xvfb).
//
// Xlib's headers define macros (Status, Bool, None...) that break Qt's, so
// the few functions used are declared here as the libraries export them.

#include <QPoint>

extern "C" {
struct _XDisplay;
_XDisplay *XOpenDisplay(const char *name);
int XCloseDisplay(_XDisplay *display);
int XSync(_XDisplay *display, int discard);
int XDefaultScreen(_XDisplay *display);
int XTestQueryExtension(_XDisplay *display, int *event, int *error, int *major, int *minor);
int XTestFakeMotionEvent(_XDisplay *display, int screen, int x, int y, unsigned long delay);
int XTestFakeButtonEvent(_XDisplay *display, unsigned int button, int pressed, unsigned long delay);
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

} // namespace ServerPointer
