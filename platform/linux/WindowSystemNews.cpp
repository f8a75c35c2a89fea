/*
 * Picks four kinds of X11 event out of the application's native events and reports the window each
 * concerns through told(). The one instance is a child of the application, which is where
 * instance() finds it again.
 */
#include "WindowSystemNews.h"

#include <QCoreApplication>

#include <xcb/xproto.h>

WindowSystemNews *WindowSystemNews::instance()
{
    QCoreApplication *app = QCoreApplication::instance();
    if (!app)
        return nullptr;
    if (auto *news = app->findChild<WindowSystemNews *>(QString(), Qt::FindDirectChildrenOnly))
        return news;
    auto *news = new WindowSystemNews(app);
    app->installNativeEventFilter(news);
    return news;
}

bool WindowSystemNews::nativeEventFilter(const QByteArray &eventType, void *message, long *)
{
    // Every path returns false, so Qt still handles the event itself.
    if (eventType != "xcb_generic_event_t")
        return false;
    const auto *event = static_cast<const xcb_generic_event_t *>(message);
    xcb_window_t window = XCB_WINDOW_NONE;
    // The top bit marks events sent by another client, as window managers do with ConfigureNotify;
    // masked off, they count like the server's own.
    switch (event->response_type & 0x7f) {
    case XCB_PROPERTY_NOTIFY:
        window = reinterpret_cast<const xcb_property_notify_event_t *>(event)->window;
        break;
    case XCB_REPARENT_NOTIFY:
        window = reinterpret_cast<const xcb_reparent_notify_event_t *>(event)->window;
        break;
    case XCB_CONFIGURE_NOTIFY:
        window = reinterpret_cast<const xcb_configure_notify_event_t *>(event)->window;
        break;
    case XCB_MAP_NOTIFY:
        window = reinterpret_cast<const xcb_map_notify_event_t *>(event)->window;
        break;
    default:
        return false;
    }
    // The filter runs before Qt takes the event in: told afterwards.
    const WId id = window;
    // The id is copied because the message may be gone when the queued call runs.
    QMetaObject::invokeMethod(this, [this, id] { emit told(id); }, Qt::QueuedConnection);
    return false;
}
