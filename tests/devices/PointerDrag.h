#pragma once

// Drags as the pointer does, through the window system: a press on the
// source and a move past the drag distance start the source's drag; while
// the drag runs its own event loop, moves and the release over the target are
// sent from a timer set when the drag begins. Only a real display runs that
// loop (the offscreen platform ends a drag at once), so a test using this
// runs on the display of Xvfb.

#include "TreeDrag.h"

#include <QApplication>
#include <QDrag>
#include <QTimer>
#include <QWidget>
#include <QWindow>
#include <QtTest>

namespace PointerDrag {

// from and to are in the source's and the target's coordinates. True when the
// release came inside the drag's own loop.
inline bool drag(QWidget *source, QPoint from, QWidget *target, QPoint to)
{
    QWindow *sourceWindow = source->window()->windowHandle();
    QWindow *targetWindow = target->window()->windowHandle();
    if (!sourceWindow || !targetWindow)
        return false;
    const QPoint start = source->mapTo(source->window(), from);
    const QPoint end = target->mapTo(target->window(), to);
    bool released = false;
    int drags = 0;
    const TreeDrag::Runner previous = TreeDrag::setRunner([&](QDrag *started) {
        ++drags;
        QTimer::singleShot(0, target, [&]() {
            QTest::mouseMove(targetWindow, end - QPoint(6, 0));
            QTest::mouseMove(targetWindow, end);
            QTest::mouseRelease(targetWindow, Qt::LeftButton, Qt::NoModifier, end);
            released = true;
        });
        // A drag that missed its release would hold the test for good.
        QTimer watchdog;
        watchdog.setSingleShot(true);
        QObject::connect(&watchdog, &QTimer::timeout, [targetWindow]() { QTest::keyClick(targetWindow, Qt::Key_Escape); });
        watchdog.start(5000);
        return started->exec(Qt::MoveAction);
    });
    QTest::mousePress(sourceWindow, Qt::LeftButton, Qt::NoModifier, start);
    QTest::mouseMove(sourceWindow, start + QPoint(QApplication::startDragDistance() + 4, 0));
    TreeDrag::setRunner(previous);
    if (drags == 0)
        QTest::mouseRelease(sourceWindow, Qt::LeftButton, Qt::NoModifier, start);
    return drags == 1 && released;
}

} // namespace PointerDrag
