#pragma once

// A drag as the pointer makes it: a press on the source and a move past the
// drag distance start the source's own drag (QDrag::exec and its event loop);
// the moves and the release over the target are sent from inside that loop.
// Only a real display runs the loop (offscreen a drag ends at once), so a
// test that drags runs on Xvfb's display.

#include "TreeDrag.h"

#include <QApplication>
#include <QDrag>
#include <QTimer>
#include <QWidget>
#include <QWindow>
#include <QtTest>

namespace PointerDrag {

// from and to are in the source's and the target's own coordinates. True when
// one drag started and was released over the target from within its loop.
inline bool drag(QWidget *source, QPoint from, QWidget *target, QPoint to)
{
    QWindow *sourceWindow = source->window()->windowHandle();
    QWindow *targetWindow = target->window()->windowHandle();
    if (!sourceWindow || !targetWindow)
        return false;
    const QPoint start = source->mapTo(source->window(), from);
    const QPoint end = target->mapTo(target->window(), to);
    int started = 0;
    bool released = false;
    const TreeDrag::Runner previous = TreeDrag::setRunner([&](QDrag *drag) {
        ++started;
        QTimer::singleShot(0, target, [&]() {
            QTest::mouseMove(targetWindow, end - QPoint(8, 0));
            QTest::mouseMove(targetWindow, end);
            QTest::mouseRelease(targetWindow, Qt::LeftButton, Qt::NoModifier, end);
            released = true;
        });
        // A release that never arrives would hold the test in the loop.
        QTimer escape;
        escape.setSingleShot(true);
        QObject::connect(&escape, &QTimer::timeout, [targetWindow]() { QTest::keyClick(targetWindow, Qt::Key_Escape); });
        escape.start(5000);
        return drag->exec(Qt::MoveAction);
    });
    QTest::mousePress(sourceWindow, Qt::LeftButton, Qt::NoModifier, start);
    QTest::mouseMove(sourceWindow, start + QPoint(QApplication::startDragDistance() + 4, 0));
    TreeDrag::setRunner(previous);
    if (started == 0)
        QTest::mouseRelease(sourceWindow, Qt::LeftButton, Qt::NoModifier, start);
    return started == 1 && released;
}

} // namespace PointerDrag
