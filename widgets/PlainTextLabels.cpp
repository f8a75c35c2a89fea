#include "PlainTextLabels.h"

#include <QApplication>
#include <QEvent>
#include <QLabel>

void PlainTextLabels::install(QApplication *app)
{
    if (!app || app->findChild<PlainTextLabels *>(QString(), Qt::FindDirectChildrenOnly))
        return;
    app->installEventFilter(new PlainTextLabels(app));
}

bool PlainTextLabels::eventFilter(QObject *watched, QEvent *event)
{
    // Polish comes before a widget is first shown, also for the tool tip's
    // own label, which keeps its format for every later tip.
    if (event->type() == QEvent::Polish) {
        if (auto *label = qobject_cast<QLabel *>(watched)) {
            if (label->textFormat() != Qt::PlainText)
                label->setTextFormat(Qt::PlainText);
        }
    }
    return QObject::eventFilter(watched, event);
}
