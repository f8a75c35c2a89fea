#include "KeyboardReturn.h"

#include "DialogPlacement.h"

#include <QApplication>
#include <QEvent>
#include <QWidget>

void KeyboardReturn::install(QApplication *app)
{
    if (!app || app->findChild<KeyboardReturn *>(QString(), Qt::FindDirectChildrenOnly))
        return;
    app->installEventFilter(new KeyboardReturn(app));
}

bool KeyboardReturn::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() != QEvent::Hide || event->spontaneous() || !watched->isWidgetType())
        return QObject::eventFilter(watched, event);
    auto *window = static_cast<QWidget *>(watched);
    if (!window->isWindow())
        return QObject::eventFilter(watched, event);
    const Qt::WindowType type = window->windowType();
    if (type != Qt::Window && type != Qt::Dialog && type != Qt::Tool)
        return QObject::eventFilter(watched, event);
    QWidget *owner = window->parentWidget() ? window->parentWidget()->window() : DialogPlacement::mainWindow();
    if (!owner || owner == window || !owner->isVisible())
        return QObject::eventFilter(watched, event);
    // A modal window took the keyboard when shown, also when the program has
    // not heard of it yet.
    QWidget *active = QApplication::activeWindow();
    if (active == window || !active || (window->isModal() && active == owner))
        owner->activateWindow();
    return QObject::eventFilter(watched, event);
}
