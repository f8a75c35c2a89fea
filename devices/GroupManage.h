#pragma once

#include <QWidget>

class GroupView;
class ResourceInGroup;

// The "Group Manage" page: the groups on the left, the selected group's
// channels on the right.
class GroupManage : public QWidget
{
    Q_OBJECT
public:
    explicit GroupManage(QWidget *parent = nullptr);

private:
    GroupView *m_groupView;
    ResourceInGroup *m_resources;
};
