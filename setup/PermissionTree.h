#pragma once

#include <QTreeWidget>

// The check-box tree in which menu rights are granted: one root "MenuRight"
// with a node per grantable right. In user mode (1) a check is accepted only
// when every bit it sets lies within the rights of the user's role.
class PermissionTree : public QTreeWidget
{
    Q_OBJECT
public:
    enum Mode { UserMode = 1, RoleMode = 2 };

    explicit PermissionTree(QWidget *parent = nullptr, int mode = UserMode);

    int mode() const { return m_mode; }
    void setRoleRight(int bound) { m_roleBound = bound; }
    int roleRight() const { return m_roleBound; }
    int getMenuRight() const;
    // The bits the tree has a node for; the editors keep the others of a
    // stored record as they were.
    int shownRights() const;
    void setMenuRight(int mask, bool disableUnset = false);
    void clearItemSelection();
    void updateParentCheckState(QTreeWidgetItem *item);

    QTreeWidgetItem *menuRoot() const;
    // The node of a rights bit (0x1 Preview ...), or null when it has none.
    QTreeWidgetItem *nodeForRight(int bit) const;

    // The bit of a node type 4..17, 0 for any other type.
    static int rightOfType(int type);

signals:
    void showMoreChanTree(int nodetype);
    void showMenuRightMessage(int nodetype);

public slots:
    void onClickedItem(QTreeWidgetItem *item, int column);
    void onDoubleClickedItem(QTreeWidgetItem *item, int column);

private:
    void initMenuRight();
    void setChildrenChecked(QTreeWidgetItem *item, Qt::CheckState state);

    int m_mode;
    int m_roleBound = 0;
};
