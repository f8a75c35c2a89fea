#pragma once

#include <QPixmap>

#include <functional>

class QDrag;
class QIcon;
class QMimeData;
class QObject;

// Starting a drag from the device and plan-view trees: the drag with its
// picture, and running it. A test can take the run over (the drop then goes
// wherever the test delivers the drag's data).
class TreeDrag
{
public:
    using Runner = std::function<Qt::DropAction(QDrag *drag)>;

    // A drag owned by source, carrying mime (the drag takes it).
    static QDrag *create(QObject *source, QMimeData *mime, const QIcon &icon, const QString &text);
    // 16 pixels high, 22 wider than the text in the application's font: the
    // icon at the left, the text in #333333 from x = 22.
    static QPixmap picture(const QIcon &icon, const QString &text);
    // Runs the drag with the move action; the drag is disposed of afterwards.
    static Qt::DropAction run(QDrag *drag);
    // Installs a runner (an empty one restores the real drag) and returns the
    // previous one.
    static Runner setRunner(Runner runner);
};
