#include "Compositor.h"

#include "WidgetsLog.h"

#include <QByteArray>
#include <QGuiApplication>

#include <xcb/xcb.h>

#include <cstdlib>

namespace {
Compositor::Answer &answer()
{
    static Compositor::Answer a;
    return a;
}

// A connection of our own: Qt's is reached only through its private headers.
// Opened on the first question and kept, so a question costs two round trips
// at most (the atom once, then the selection's owner).
struct X11Probe
{
    xcb_connection_t *connection = nullptr;
    xcb_atom_t managerAtom = XCB_NONE;

    X11Probe()
    {
        int screen = 0;
        connection = xcb_connect(nullptr, &screen);
        if (xcb_connection_has_error(connection)) {
            qCWarning(lcWidgets) << "cannot reach the X display to ask for a compositor";
            xcb_disconnect(connection);
            connection = nullptr;
            return;
        }
        // A compositing manager owns _NET_WM_CM_S<n> for the X screen it
        // composes. Qt shows its windows on the display's default screen, the
        // one xcb_connect names.
        const QByteArray name = "_NET_WM_CM_S" + QByteArray::number(screen);
        xcb_intern_atom_reply_t *reply = xcb_intern_atom_reply(
            connection, xcb_intern_atom(connection, 0, uint16_t(name.size()), name.constData()), nullptr);
        if (reply) {
            managerAtom = reply->atom;
            std::free(reply);
        }
    }

    ~X11Probe()
    {
        if (connection)
            xcb_disconnect(connection);
    }
    X11Probe(const X11Probe &) = delete;
    X11Probe &operator=(const X11Probe &) = delete;

    bool ownerExists() const
    {
        if (!connection || managerAtom == XCB_NONE)
            return false;
        xcb_get_selection_owner_reply_t *reply =
            xcb_get_selection_owner_reply(connection, xcb_get_selection_owner(connection, managerAtom), nullptr);
        const bool owned = reply && reply->owner != XCB_NONE;
        std::free(reply);
        return owned;
    }
};
} // namespace

bool Compositor::isRunning()
{
    if (answer())
        return answer()();
    return askWindowSystem();
}

Compositor::Answer Compositor::setAnswer(Answer a)
{
    Answer previous = std::move(answer());
    answer() = std::move(a);
    return previous;
}

// Only X11 can run with or without one. A Wayland display is its own
// compositor. The offscreen, framebuffer and other platforms put a window's
// pixels on no desktop to blend with: there an opaque window shows what an
// operator would see, so they count as none.
bool Compositor::askWindowSystem()
{
    const QString platform = QGuiApplication::platformName();
    if (platform.startsWith(QLatin1String("wayland")))
        return true;
    if (platform != QLatin1String("xcb"))
        return false;
    static const X11Probe probe;
    return probe.ownerExists();
}
