#pragma once

// Looking at and driving the trees through their viewports: which picture an
// item shows, the tree's shape as text, presses, moves and check clicks.

#include <QAbstractItemView>
#include <QApplication>
#include <QIcon>
#include <QMouseEvent>
#include <QStringList>
#include <QStyledItemDelegate>
#include <QTreeWidget>
#include <QtTest>

namespace TreeProbe {

inline const QStringList &pictures()
{
    static const QStringList names = {
        QStringLiteral(":/deviceTree/channel_offline"), QStringLiteral(":/deviceTree/channel"),
        QStringLiteral(":/deviceTree/istalk"),          QStringLiteral(":/deviceTree/play"),
        QStringLiteral(":/deviceTree/record"),          QStringLiteral(":/deviceTree/group"),
        QStringLiteral(":/deviceTree/device_dvr"),      QStringLiteral(":/deviceTree/device"),
        QStringLiteral(":/deviceTree/device_face"),     QStringLiteral(":/common/alarm_channel"),
    };
    return names;
}

// The resource whose picture the item shows; "none" or "?" otherwise.
inline QString iconName(const QTreeWidgetItem *item)
{
    if (!item)
        return QStringLiteral("no item");
    if (item->icon(0).isNull())
        return QStringLiteral("none");
    const QImage shown = item->icon(0).pixmap(16, 16).toImage();
    for (const QString &name : pictures()) {
        if (QIcon(name).pixmap(16, 16).toImage() == shown)
            return name;
    }
    return QStringLiteral("?");
}

// "Top[child,child];Top[]": top items by their tool tip (the full name),
// children by their text; hidden items are left out.
inline QString shape(const QTreeWidget *tree, bool visibleOnly = false)
{
    QStringList tops;
    for (int i = 0; i < tree->topLevelItemCount(); ++i) {
        const QTreeWidgetItem *top = tree->topLevelItem(i);
        if (visibleOnly && top->isHidden())
            continue;
        QStringList children;
        for (int c = 0; c < top->childCount(); ++c) {
            if (!visibleOnly || !top->child(c)->isHidden())
                children << top->child(c)->text(0);
        }
        tops << top->toolTip(0) + QLatin1Char('[') + children.join(QLatin1Char(',')) + QLatin1Char(']');
    }
    return tops.join(QLatin1Char(';'));
}

inline QTreeWidgetItem *findItem(QTreeWidget *tree, const QString &text)
{
    const QList<QTreeWidgetItem *> found = tree->findItems(text, Qt::MatchExactly | Qt::MatchRecursive);
    return found.isEmpty() ? nullptr : found.first();
}

inline QPoint centreOf(QTreeWidget *tree, QTreeWidgetItem *item)
{
    if (item->parent())
        item->parent()->setExpanded(true);
    tree->scrollToItem(item);
    return tree->visualItemRect(item).center();
}

inline void press(QTreeWidget *tree, QTreeWidgetItem *item, Qt::MouseButton button = Qt::LeftButton)
{
    QTest::mousePress(tree->viewport(), button, Qt::NoModifier, centreOf(tree, item));
}

inline void release(QTreeWidget *tree, QTreeWidgetItem *item, Qt::MouseButton button = Qt::LeftButton)
{
    QTest::mouseRelease(tree->viewport(), button, Qt::NoModifier, centreOf(tree, item));
}

// A move with the left button held, as during a drag.
inline void moveHeld(QAbstractItemView *view, const QPoint &pos)
{
    QMouseEvent move(QEvent::MouseMove, pos, view->viewport()->mapToGlobal(pos), Qt::NoButton,
                     Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(view->viewport(), &move);
}

struct OptionProbe : QStyledItemDelegate
{
    using QStyledItemDelegate::initStyleOption;
};

inline QModelIndex indexOf(QTreeWidget *tree, QTreeWidgetItem *item)
{
    if (!item->parent())
        return tree->model()->index(tree->indexOfTopLevelItem(item), 0);
    const QModelIndex parent = indexOf(tree, item->parent());
    return tree->model()->index(item->parent()->indexOfChild(item), 0, parent);
}

// A left click on the item's check box, as the operator makes it.
inline void clickCheck(QTreeWidget *tree, QTreeWidgetItem *item)
{
    centreOf(tree, item);
    QStyleOptionViewItem option;
    option.initFrom(tree->viewport());
    option.rect = tree->visualItemRect(item);
    option.widget = tree;
    OptionProbe().initStyleOption(&option, indexOf(tree, item));
    const QRect box = tree->style()->subElementRect(QStyle::SE_ItemViewItemCheckIndicator, &option, tree);
    QTest::mouseClick(tree->viewport(), Qt::LeftButton, Qt::NoModifier, box.center());
}

// A left click on the arrow that opens or closes a top item.
inline void clickBranch(QTreeWidget *tree, QTreeWidgetItem *item)
{
    tree->scrollToItem(item);
    const QRect row = tree->visualItemRect(item);
    QTest::mouseClick(tree->viewport(), Qt::LeftButton, Qt::NoModifier,
                      QPoint(row.left() - tree->indentation() / 2, row.center().y()));
}

} // namespace TreeProbe
