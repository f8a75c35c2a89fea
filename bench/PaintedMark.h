#pragma once

// Posted behind the window's paint request: both are low-priority posted
// events, delivered in the order they were posted, so when it arrives what
// was changed before it has been laid out and painted.

#include <QCoreApplication>
#include <QEvent>
#include <QObject>

class PaintedMark : public QObject
{
public:
    bool arrived = false;

    void post()
    {
        arrived = false;
        QCoreApplication::postEvent(this, new QEvent(QEvent::User), Qt::LowEventPriority);
    }

protected:
    bool event(QEvent *event) override
    {
        if (event->type() != QEvent::User)
            return QObject::event(event);
        arrived = true;
        return true;
    }
};
