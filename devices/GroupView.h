#pragma once

#include "TreeNodeData.h"

#include <QWidget>

#include <memory>

class DeviceTree;
class GroupSetWidget;
class Label;
class QPushButton;

// The left side of the group page: the list of groups with add and delete
// buttons. It owns the group editor and reports the group selected last.
class GroupView : public QWidget
{
    Q_OBJECT
public:
    explicit GroupView(QWidget *parent = nullptr);
    ~GroupView() override;

    int selectedGroupId() const { return m_selectedGroupId; }
    GroupSetWidget *editor() const { return m_editor.get(); }

signals:
    void signalSelectGroup(int groupId);

protected:
    void paintEvent(QPaintEvent *event) override;

private slots:
    void slotBnClickAddGroup();
    void slotBnCLickDelGroup();
    void slotTreeSelect(TreeNodeData stData);
    void slotTreeDBClick(TreeNodeData stData);

private:
    Label *m_caption;
    DeviceTree *m_tree;
    QPushButton *m_addButton;
    QPushButton *m_deleteButton;
    // A window of its own, without a parent.
    std::unique_ptr<GroupSetWidget> m_editor;
    int m_selectedGroupId = 0;
};
