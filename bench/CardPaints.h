#pragma once

// Counts the paints of the event centre's cards.

#include <QEvent>
#include <QObject>

class CardPaints : public QObject
{
public:
    int count = 0;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Paint && watched->inherits("PreviewEventWidget"))
            ++count;
        return false;
    }
};
