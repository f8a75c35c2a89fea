/*
 * Builds a tree of menu rights, one top item with five children, and shows a rights string as
 * check marks. walk lists the items parent first, in the order they were added. showRights uses
 * the position in that list as the index into the string.
 */
#include "RightTree.h"

#include "TreeStyle.h"

#include <QHeaderView>

namespace {

constexpr int kMenuRightType = 2;

const char *const kItemStyle =
    "QTreeWidget{background:white;color:#444444;border:none;}"
    "QTreeWidget::item:disabled{color:#767676;}"
    "QTreeWidget::item:hover{background:rgba(0,255,0,30);}"
    "QTreeWidget::item:selected{background:rgba(30,0,80,80);}";

const char *const kMarksAndChecks =
    "QTreeView::branch:has-children:!has-siblings:closed,"
    "QTreeView::branch:closed:has-children:has-siblings{image:url(:/deviceTree/closed);}"
    "QTreeView::branch:open:has-children:!has-siblings,"
    "QTreeView::branch:open:has-children:has-siblings{image:url(:/deviceTree/open);}"
    "QTreeView::indicator:unchecked{image:url(:/common/checkbox);}"
    "QTreeView::indicator:checked{image:url(:/common/checkbox_checked);}"
    "QTreeView::indicator:indeterminate{image:url(:/common/checkbox_indeterm);}";

} // namespace

RightTree::RightTree(QWidget *parent)
    : QTreeWidget(parent)
{
    header()->hide();
    setStyleSheet(QString::fromLatin1(kItemStyle) + TreeStyle::branchLines() + QString::fromLatin1(kMarksAndChecks));
    // Without the auto-tristate flag, checking the top item does not check its children, nor the
    // other way round.
    const Qt::ItemFlags flags = Qt::ItemIsSelectable | Qt::ItemIsUserCheckable | Qt::ItemIsEnabled;
    auto *top = new QTreeWidgetItem(this, {tr("Menu Right")}, kMenuRightType);
    top->setFlags(flags);
    top->setCheckState(0, Qt::Unchecked);
    // The order fixes each right's index in the string, from Preview at 1 to Remote at 5.
    for (const QString &name : {tr("Preview"), tr("PlayBack"), tr("AlarmManage"), tr("LogFind"), tr("Remote")}) {
        auto *item = new QTreeWidgetItem(top, {name});
        item->setFlags(flags);
        item->setCheckState(0, Qt::Unchecked);
    }
}

RightTree::~RightTree() = default;

QList<QTreeWidgetItem *> RightTree::walk() const
{
    QList<QTreeWidgetItem *> items;
    // The iterator takes a non-const tree, hence the cast; the walk changes nothing.
    for (QTreeWidgetItemIterator it(const_cast<RightTree *>(this)); *it; ++it)
        items.append(*it);
    return items;
}

void RightTree::showRights(const char *right, int size)
{
    const QList<QTreeWidgetItem *> items = walk();
    // Starts at 1, leaving the top item as it is. The size test comes before the read, so a short
    // string unchecks the rest: "RR-R" with size 4 checks Preview and AlarmManage, and unchecks
    // PlayBack, LogFind and Remote.
    for (int i = 1; i < items.size(); ++i)
        items[i]->setCheckState(0, i < size && right[i] == 'R' ? Qt::Checked : Qt::Unchecked);
}
