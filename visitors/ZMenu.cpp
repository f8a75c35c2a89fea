#include "ZMenu.h"

#include <QMouseEvent>

ZMenu::ZMenu(const QString &title, QWidget *parent)
    : QMenu(title, parent)
{
}

ZMenu::ZMenu(QWidget *parent)
    : QMenu(parent)
{
}

ZMenu::~ZMenu() = default;

void ZMenu::mousePressEvent(QMouseEvent *event)
{
    // The entry under the press may open a submenu: the press then names
    // that submenu, else the menu the press lies in.
    QAction *action = actionAt(event->pos());
    QMenu::mousePressEvent(event);
    if (event->button() != Qt::LeftButton)
        return;
    if (auto *sub = action ? qobject_cast<ZMenu *>(action->menu()) : nullptr) {
        emit sub->signalPressed(sub->title(), sub->objectName());
        return;
    }
    emit signalPressed(title(), objectName());
}
