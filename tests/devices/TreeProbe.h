/*
 * Lets a test look at a tree and work it by mouse, whether the tree is a QTreeWidget or a
 * QTreeView over a model. Most helpers come as a pair with one name: one takes a widget item, the
 * other a Row, a handle that answers item-style calls from the model, so the same checks read
 * alike for both. Presses, releases and check clicks first go through centreOf, which opens the
 * parent and scrolls, because positions are read from the current layout. Positions are in
 * viewport coordinates, and events go to the viewport.
 */
#pragma once

// Looking at and driving the trees through their viewports: which picture an
// item shows, the tree's shape as text, presses, moves and check clicks.

#include <QAbstractItemView>
#include <QApplication>
#include <QIcon>
#include <QMouseEvent>
#include <QStringList>
#include <QStyledItemDelegate>
#include <QPersistentModelIndex>
#include <QTreeView>
#include <QTreeWidget>
#include <QtTest>

namespace TreeProbe {

// iconOf walks this list in order, so if two resources look the same at 16x16 the earlier name is
// reported. A picture that is not listed comes out as "?", even when it is a valid resource.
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

// The resource whose picture an icon shows; "none" or "?" otherwise.
inline QString iconOf(const QIcon &icon)
{
    // Checked first because an empty icon renders to a null image, which would equal that of a
    // resource that failed to load and so take its name.
    if (icon.isNull())
        return QStringLiteral("none");
    const QImage shown = icon.pixmap(16, 16).toImage();
    for (const QString &name : pictures()) {
        // An icon does not tell where it was loaded from, so the pixels are compared. Both sides
        // are rendered at the same size, or equal pictures would differ.
        if (QIcon(name).pixmap(16, 16).toImage() == shown)
            return name;
    }
    return QStringLiteral("?");
}

// The resource whose picture the item shows; "none" or "?" otherwise.
inline QString iconName(const QTreeWidgetItem *item)
{
    // A null item, such as findItem returns for an unknown text, becomes a readable mismatch in a
    // comparison instead of a crash.
    if (!item)
        return QStringLiteral("no item");
    return iconOf(item->icon(0));
}

// "Top[child,child];Top[]": top items by their tool tip (the full name),
// children by their text; hidden items are left out.
inline QString shape(const QTreeWidget *tree, bool visibleOnly = false)
{
    QStringList tops;
    for (int i = 0; i < tree->topLevelItemCount(); ++i) {
        const QTreeWidgetItem *top = tree->topLevelItem(i);
        // With visibleOnly false hidden rows are listed too. isHidden is the item's own flag: the
        // children of a closed top item are not hidden by that and stay in the text.
        if (visibleOnly && top->isHidden())
            continue;
        QStringList children;
        // Two levels are read; anything below a child does not show in the text.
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
    // Searches column 0 at every depth. When several items carry the text, the first one found is
    // used.
    const QList<QTreeWidgetItem *> found = tree->findItems(text, Qt::MatchExactly | Qt::MatchRecursive);
    return found.isEmpty() ? nullptr : found.first();
}

// Changes the view as well as measuring it: an item under a closed parent has an empty rectangle,
// so the parent is opened and the item scrolled in before its rectangle is read. Only the direct
// parent is opened; ancestors above it must be open already.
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

// The position is worked out anew, so an item other than the pressed one can be given, and a
// scroll since the press does no harm.
inline void release(QTreeWidget *tree, QTreeWidgetItem *item, Qt::MouseButton button = Qt::LeftButton)
{
    QTest::mouseRelease(tree->viewport(), button, Qt::NoModifier, centreOf(tree, item));
}

// A move with the left button held, as during a drag.
inline void moveHeld(QAbstractItemView *view, const QPoint &pos)
{
    // A move has no button of its own, so the first button argument is NoButton and the held one
    // goes into the second, which is what the view reads to tell a drag from hovering.
    QMouseEvent move(QEvent::MouseMove, pos, view->viewport()->mapToGlobal(pos), Qt::NoButton,
                     Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(view->viewport(), &move);
}

// initStyleOption is protected in QStyledItemDelegate; the using declaration makes it callable
// from the click helpers.
struct OptionProbe : QStyledItemDelegate
{
    using QStyledItemDelegate::initStyleOption;
};

// Climbs to the top item, then builds the index on the way back down. The second child of the
// first top item becomes index(1, 0, index(0, 0)). The item must belong to this tree.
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
    // Called for opening and scrolling; the centre itself is not needed.
    centreOf(tree, item);
    QStyleOptionViewItem option;
    // initFrom sets the rectangle to the whole viewport, so the row's rectangle has to be assigned
    // after it.
    option.initFrom(tree->viewport());
    option.rect = tree->visualItemRect(item);
    option.widget = tree;
    // Copies the item's check state, icon and text into the option; without them the style does
    // not know that the row has a check box to place.
    OptionProbe().initStyleOption(&option, indexOf(tree, item));
    const QRect box = tree->style()->subElementRect(QStyle::SE_ItemViewItemCheckIndicator, &option, tree);
    QTest::mouseClick(tree->viewport(), Qt::LeftButton, Qt::NoModifier, box.center());
}

// A left click on the arrow that opens or closes a top item.
inline void clickBranch(QTreeWidget *tree, QTreeWidgetItem *item)
{
    tree->scrollToItem(item);
    // The arrow sits in the indentation left of the row's rectangle. With an indentation of 20 and
    // a row starting at x = 20, the click lands at x = 10.
    const QRect row = tree->visualItemRect(item);
    QTest::mouseClick(tree->viewport(), Qt::LeftButton, Qt::NoModifier,
                      QPoint(row.left() - tree->indentation() / 2, row.center().y()));
}

// A row of a view over a model, read as the operator sees it. It reads like a
// tree item (row->text(0), row->child(0)) and stays the same row while the
// model keeps it: a row taken out and put back is another row.
class Row
{
public:
    Row() = default;
    Row(QTreeView *view, const QModelIndex &index)
        : m_view(view)
        , m_index(index)
    {
    }

    // False for a default Row, for the parent of a top row and for a row the model has removed.
    explicit operator bool() const { return m_index.isValid(); }
    const Row *operator->() const { return this; }
    bool operator==(const Row &other) const { return m_index == other.m_index; }
    bool operator!=(const Row &other) const { return !(*this == other); }

    QTreeView *view() const { return m_view; }
    QModelIndex index() const { return m_index; }
    operator QModelIndex() const { return m_index; }
    // The column argument is accepted to match the item call and ignored: the row's own index is
    // read.
    QVariant data(int, int role) const { return m_index.data(role); }
    QString text(int = 0) const { return m_index.data(Qt::DisplayRole).toString(); }
    QString toolTip(int = 0) const { return m_index.data(Qt::ToolTipRole).toString(); }
    QIcon icon(int = 0) const { return m_index.data(Qt::DecorationRole).value<QIcon>(); }
    // A row without check data converts to 0, so it reads as Qt::Unchecked, just like an unticked
    // box.
    Qt::CheckState checkState(int = 0) const { return Qt::CheckState(m_index.data(Qt::CheckStateRole).toInt()); }
    Qt::ItemFlags flags() const { return m_index.flags(); }
    // An invalid index has no model, so it is answered with 0 before the model is asked.
    int childCount() const { return m_index.isValid() ? m_index.model()->rowCount(m_index) : 0; }
    Row child(int row) const { return Row(m_view, m_index.isValid() ? m_index.model()->index(row, 0, m_index) : QModelIndex()); }
    Row parent() const { return Row(m_view, m_index.parent()); }
    // This and isHidden go through the view, so they need a Row that was made with one.
    bool isExpanded() const { return m_view->isExpanded(m_index); }
    bool isHidden() const { return m_view->isRowHidden(m_index.row(), m_index.parent()); }

private:
    QTreeView *m_view = nullptr;
    // Persistent, so it follows its row when others are inserted or removed above it, and turns
    // invalid when the row itself goes.
    QPersistentModelIndex m_index;
};

inline Row topRow(QTreeView *view, int row)
{
    return Row(view, view->model()->index(row, 0));
}

inline int topCount(const QTreeView *view)
{
    return view->model()->rowCount();
}

inline Row currentRow(QTreeView *view)
{
    return Row(view, view->currentIndex());
}

inline QString iconName(const Row &row)
{
    if (!row)
        return QStringLiteral("no item");
    return iconOf(row.icon());
}

// Gives the same text format as the widget version, so one expected string serves both kinds of
// tree.
inline QString shape(QTreeView *view, bool visibleOnly = false)
{
    QStringList tops;
    for (int i = 0; i < topCount(view); ++i) {
        const Row top = topRow(view, i);
        if (visibleOnly && top.isHidden())
            continue;
        QStringList children;
        for (int c = 0; c < top.childCount(); ++c) {
            if (!visibleOnly || !top.child(c).isHidden())
                children << top.child(c).text();
        }
        tops << top.toolTip() + QLatin1Char('[') + children.join(QLatin1Char(',')) + QLatin1Char(']');
    }
    return tops.join(QLatin1Char(';'));
}

// The first row, top rows and the rows made below them, whose text is text.
inline Row findItem(QTreeView *view, const QString &text)
{
    // Starts at the first top row and stops at the first hit.
    const QModelIndexList found = view->model()->match(view->model()->index(0, 0), Qt::DisplayRole, text, 1,
                                                       Qt::MatchExactly | Qt::MatchRecursive);
    return found.isEmpty() ? Row() : Row(view, found.first());
}

inline QPoint centreOf(QTreeView *view, const Row &row)
{
    if (row.parent())
        view->expand(row.parent().index());
    view->scrollTo(row.index());
    return view->visualRect(row.index()).center();
}

inline void press(QTreeView *view, const Row &row, Qt::MouseButton button = Qt::LeftButton)
{
    QTest::mousePress(view->viewport(), button, Qt::NoModifier, centreOf(view, row));
}

inline void release(QTreeView *view, const Row &row, Qt::MouseButton button = Qt::LeftButton)
{
    QTest::mouseRelease(view->viewport(), button, Qt::NoModifier, centreOf(view, row));
}

inline void clickCheck(QTreeView *view, const Row &row)
{
    // The row must be laid out and in view before its rectangle is read below.
    centreOf(view, row);
    QStyleOptionViewItem option;
    option.initFrom(view->viewport());
    option.rect = view->visualRect(row.index());
    option.widget = view;
    OptionProbe().initStyleOption(&option, row.index());
    const QRect box = view->style()->subElementRect(QStyle::SE_ItemViewItemCheckIndicator, &option, view);
    QTest::mouseClick(view->viewport(), Qt::LeftButton, Qt::NoModifier, box.center());
}

inline void clickBranch(QTreeView *view, const Row &row)
{
    // The parent is not opened here, so a row below the top level must already be showing.
    view->scrollTo(row.index());
    const QRect rect = view->visualRect(row.index());
    QTest::mouseClick(view->viewport(), Qt::LeftButton, Qt::NoModifier,
                      QPoint(rect.left() - view->indentation() / 2, rect.center().y()));
}

} // namespace TreeProbe
