#pragma once

#include "TreeNodeData.h"

#include <QWidget>

class FaceLibraryManageRightTab;
class FaceLibraryManageTreeWidget;

// The "FaceLibrary Manage" tab of the resource window: the face-match boxes
// on the left; the libraries and persons of the chosen one on the right.
class FaceLibraryManage : public QWidget
{
    Q_OBJECT
public:
    explicit FaceLibraryManage(QWidget *parent = nullptr);
    ~FaceLibraryManage() override;

    // No device chosen and both pages empty; called when the resource window closes.
    void resetWidget();

    FaceLibraryManageTreeWidget *tree() const { return m_tree; }
    FaceLibraryManageRightTab *rightTab() const { return m_right; }

public slots:
    void slotSelChangedFaceHost(TreeNodeData stData);

private:
    FaceLibraryManageTreeWidget *m_tree;
    FaceLibraryManageRightTab *m_right;
};
