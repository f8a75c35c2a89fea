#pragma once

#include <QWidget>

class GroupManageTable;
class Label;

// The right side of the group page: a caption over the selected group's
// channels.
class ResourceInGroup : public QWidget
{
    Q_OBJECT
public:
    explicit ResourceInGroup(QWidget *parent = nullptr);

public slots:
    void slotSelectGroupId(int groupId);

private:
    Label *m_caption;
    GroupManageTable *m_table;
};
