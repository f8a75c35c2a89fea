/*
 * Shows menu rights as a two-level tree of check boxes and converts them to and from a bit mask.
 * Each menu node carries a type number, and rightOfType() turns that into its bit, on which
 * reading, setting and bounding the rights all rest. A click is handled after Qt has toggled the
 * box: in user mode the handler first holds a check against m_roleBound and may take it back, then
 * brings the children or the root into line.
 */
#include "PermissionTree.h"

#include "TreeStyle.h"
#include "ZMessageBox.h"

namespace {

constexpr int kFirstType = 4;
constexpr int kLastType = 17;
constexpr Qt::ItemFlags kNodeFlags = Qt::ItemIsSelectable | Qt::ItemIsUserCheckable | Qt::ItemIsEnabled;

// A node without stored data, such as the root, gives 0, which rightOfType() maps to no right.
int nodeType(const QTreeWidgetItem *item)
{
    return item->data(0, Qt::UserRole).toInt();
}

} // namespace

PermissionTree::PermissionTree(QWidget *parent, int mode)
    : QTreeWidget(parent)
    , m_mode(mode)
{
    initMenuRight();
}

// Type 4 is bit 0 and gives 1; type 12 gives 1 << 8 = 256 and type 17 gives 8192. A type outside
// the range gives 0, which adds nothing to a mask.
int PermissionTree::rightOfType(int type)
{
    if (type < kFirstType || type > kLastType)
        return 0;
    return 1 << (type - kFirstType);
}

void PermissionTree::initMenuRight()
{
    setFixedWidth(200);
    setColumnCount(1);
    setHeaderHidden(true);
    setRootIsDecorated(true);
    setFocusPolicy(Qt::NoFocus);
    setStyleSheet(TreeStyle::branchLines() + TreeStyle::itemStates() + QStringLiteral(
        "QScrollBar:vertical{width:10px;background:transparent;}"
        "QScrollBar::handle:vertical{background:rgba(0,0,0,25%);border-radius:4px;min-height:20px;width:8px;}"
        "QScrollBar::handle:vertical:hover{background:rgba(0,0,0,50%);}"));

    auto *root = new QTreeWidgetItem(this, QStringList(tr("MenuRight")));
    root->setFlags(kNodeFlags);
    // Node types 8 (TvWall) and 10 (DeviceShow) guard nothing and get no node.
    const struct {
        int type;
        QString text;
    } nodes[] = {
        {4, tr("Preview")},       {5, tr("Playback")},   {6, tr("AlarmManage")},
        {7, tr("LogSearch")},     {9, tr("Emap")},       {12, tr("DeviceConfig")},
        {14, tr("PlanConfig")},   {15, tr("UserManage")}, {17, tr("VideoDownload")},
    };
    for (const auto &node : nodes) {
        auto *item = new QTreeWidgetItem(root, QStringList(node.text));
        item->setData(0, Qt::UserRole, node.type);
        item->setFlags(kNodeFlags);
        item->setCheckState(0, Qt::Unchecked);
    }
    root->setCheckState(0, Qt::Unchecked);
    // Queued: the handler sees the state Qt has already toggled.
    connect(this, &QTreeWidget::itemClicked, this, &PermissionTree::onClickedItem, Qt::QueuedConnection);
    connect(this, &QTreeWidget::itemDoubleClicked, this, &PermissionTree::onDoubleClickedItem,
            Qt::QueuedConnection);
    expandAll();
}

// With more than one top-level item the second is taken as the menu root; the tree built above has
// one, at index 0.
QTreeWidgetItem *PermissionTree::menuRoot() const
{
    const int count = topLevelItemCount();
    if (count == 0)
        return nullptr;
    return topLevelItem(count > 1 ? 1 : 0);
}

// Expects a single bit: 32 finds type 9 (Emap), while a mask of several bits matches no node and
// gives null.
QTreeWidgetItem *PermissionTree::nodeForRight(int bit) const
{
    QTreeWidgetItem *root = menuRoot();
    for (int i = 0; root && i < root->childCount(); ++i) {
        if (rightOfType(nodeType(root->child(i))) == bit)
            return root->child(i);
    }
    return nullptr;
}

int PermissionTree::getMenuRight() const
{
    int mask = 0;
    QTreeWidgetItem *root = menuRoot();
    for (int i = 0; root && i < root->childCount(); ++i) {
        QTreeWidgetItem *child = root->child(i);
        if (child->checkState(0) == Qt::Checked)
            mask |= rightOfType(nodeType(child));
    }
    return mask;
}

// A mask of 5 checks types 4 and 6 and unchecks the rest. Bits without a node, such as 16 for type
// 8, are dropped, so getMenuRight() does not return them.
void PermissionTree::setMenuRight(int mask, bool disableUnset)
{
    QTreeWidgetItem *root = menuRoot();
    if (!root)
        return;
    for (int i = 0; i < root->childCount(); ++i) {
        QTreeWidgetItem *child = root->child(i);
        const int bit = rightOfType(nodeType(child));
        if (bit == 0)
            continue;
        const bool set = (mask & bit) != 0;
        child->setCheckState(0, set ? Qt::Checked : Qt::Unchecked);
        if (disableUnset)
            child->setDisabled(!set);
    }
    // One child is enough, as the count runs over all its siblings.
    if (root->childCount() > 0)
        updateParentCheckState(root->child(0));
}

void PermissionTree::clearItemSelection()
{
    clearSelection();
}

// Of the nine nodes, none checked clears the root, one to eight make it partial, and nine check
// it. The root itself has no parent and is passed over.
void PermissionTree::updateParentCheckState(QTreeWidgetItem *item)
{
    QTreeWidgetItem *parent = item ? item->parent() : nullptr;
    if (!parent || !(parent->flags() & Qt::ItemIsUserCheckable))
        return;
    int checked = 0;
    for (int i = 0; i < parent->childCount(); ++i) {
        if (parent->child(i)->checkState(0) == Qt::Checked)
            ++checked;
    }
    if (checked == 0)
        parent->setCheckState(0, Qt::Unchecked);
    else if (checked < parent->childCount())
        parent->setCheckState(0, Qt::PartiallyChecked);
    else
        parent->setCheckState(0, Qt::Checked);
}

void PermissionTree::setChildrenChecked(QTreeWidgetItem *item, Qt::CheckState state)
{
    for (int i = 0; i < item->childCount(); ++i)
        item->child(i)->setCheckState(0, state);
}

int PermissionTree::shownRights() const
{
    // Comes to 11567 for the nine nodes built here; the root contributes 0.
    int rights = 0;
    QTreeWidgetItemIterator it(const_cast<PermissionTree *>(this));
    for (; *it; ++it)
        rights |= rightOfType(nodeType(*it));
    return rights;
}

void PermissionTree::onClickedItem(QTreeWidgetItem *item, int column)
{
    Q_UNUSED(column)
    if (!item)
        return;
    // Without a role there is no bound to check against, so the node is left unchecked.
    if (m_mode == UserMode && m_roleBound == 0) {
        item->setCheckState(0, Qt::Unchecked);
        ZMessageBox::showMessage(tr("please select a role!"), ZMessageBox::Ok);
        return;
    }
    setCurrentItem(item);
    if (!(item->flags() & Qt::ItemIsUserCheckable))
        return;

    const Qt::CheckState state = item->checkState(0);
    if (state == Qt::PartiallyChecked)
        return;
    // Taking rights away cannot exceed the role, so no bound is tested.
    if (state == Qt::Unchecked) {
        if (item->childCount() > 0)
            setChildrenChecked(item, Qt::Unchecked);
        else
            updateParentCheckState(item);
        return;
    }

    // A check sets the node's bit, or for the root every bit of the tree;
    // in user mode each of them must lie within the role's rights.
    const int wanted = item->parent() ? rightOfType(nodeType(item)) : shownRights();
    // With a role bound of 3, checking AlarmManage (4) leaves 4 & ~3 = 4 and is refused, while
    // Playback (2) leaves 0 and passes.
    if (m_mode == UserMode && (wanted & ~m_roleBound) != 0) {
        item->setCheckState(0, Qt::Unchecked);
        ZMessageBox::showMessage(tr("user's rights can't greater than the role's!"), ZMessageBox::Ok);
        return;
    }
    if (item->childCount() > 0)
        setChildrenChecked(item, Qt::Checked);
    else
        updateParentCheckState(item);
}

void PermissionTree::onDoubleClickedItem(QTreeWidgetItem *item, int column)
{
    Q_UNUSED(column)
    if (!item)
        return;
    const int type = nodeType(item);
    // initMenuRight() creates no node of these types, so a double click on its nodes emits
    // nothing.
    if (type >= 1 && type <= 3)
        emit showMoreChanTree(type);
}
