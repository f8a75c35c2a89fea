#pragma once

#include "TreeNodeData.h"

#include <QWidget>

class FaceLibraryManageTreeWidget;
class GateManageRightWidget;

// The "Gate Manage" tab of the resource window: the gate terminals on the
// left, the persons of the one picked on the right.
class GateManage : public QWidget
{
    Q_OBJECT
public:
    explicit GateManage(QWidget *parent = nullptr);
    ~GateManage() override;

    FaceLibraryManageTreeWidget *tree() const { return m_tree; }
    GateManageRightWidget *page() const { return m_page; }

public slots:
    void slotSelChangedGate(TreeNodeData stData);

private:
    FaceLibraryManageTreeWidget *m_tree;
    GateManageRightWidget *m_page;
};
