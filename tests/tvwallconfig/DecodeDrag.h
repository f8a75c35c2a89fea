#pragma once

// Drags an item of the decoder tree onto a widget as the pointer does: a
// press on the item, a move that starts the tree's drag, and, while the
// drag's own loop runs, moves onto the target and a release there.

#include "DecodingTree.h"

#include <QDrag>
#include <QTimer>
#include <QTreeWidgetItem>
#include <QWindow>
#include <QtTest>

inline QPoint inWindow(QWindow *window, QWidget *widget, const QPoint &pos)
{
    return window->mapFromGlobal(widget->mapToGlobal(pos));
}

// True when the tree's drag ran (whether or not the target took the drop).
inline bool dragTo(DecodingTree *tree, QTreeWidgetItem *item, QWidget *target, QPoint at = QPoint())
{
    QWindow *window = tree->window()->windowHandle();
    tree->scrollToItem(item);
    const QPoint start = inWindow(window, tree->viewport(), tree->visualItemRect(item).center());
    const QPoint end = inWindow(window, target, at.isNull() ? target->rect().center() : at);
    bool ran = false;
    QTimer driver;
    driver.setInterval(5);
    QObject::connect(&driver, &QTimer::timeout, [&]() {
        if (ran || !tree->findChild<QDrag *>())
            return;
        ran = true;
        driver.stop();
        QTest::mouseMove(window, end - QPoint(4, 0));
        QTest::mouseMove(window, end);
        QTest::mouseRelease(window, Qt::LeftButton, Qt::NoModifier, end);
    });
    QTest::mousePress(window, Qt::LeftButton, Qt::NoModifier, start);
    driver.start();
    QTest::mouseMove(window, start + QPoint(8, 0));
    driver.stop();
    if (!ran)
        QTest::mouseRelease(window, Qt::LeftButton, Qt::NoModifier, start + QPoint(8, 0));
    // The finished drag goes with the next deferred delete.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    return ran;
}

// The output item of a decoder by its text, or the decoder item itself.
inline QTreeWidgetItem *treeItem(DecodingTree *tree, const QString &decoder, const QString &output = QString())
{
    for (int i = 0; i < tree->topLevelItemCount(); ++i) {
        QTreeWidgetItem *top = tree->topLevelItem(i);
        if (top->text(0) != decoder)
            continue;
        if (output.isEmpty())
            return top;
        top->setExpanded(true);
        for (int c = 0; c < top->childCount(); ++c) {
            if (top->child(c)->text(0) == output)
                return top->child(c);
        }
    }
    return nullptr;
}
