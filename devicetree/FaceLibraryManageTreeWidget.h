#pragma once

#include "TreeNodeData.h"

#include <QWidget>

class DeviceTree;
class Label;

// "Device list": a titled device tree of one device kind (3 face-match boxes,
// 5 gate devices) whose item presses it passes on unchanged.
class FaceLibraryManageTreeWidget : public QWidget
{
    Q_OBJECT
public:
    explicit FaceLibraryManageTreeWidget(QWidget *parent = nullptr);
    ~FaceLibraryManageTreeWidget() override;

    void setShowType(int type);
    int showType() const { return m_showType; }
    // No item current.
    void resetWidget();
    DeviceTree *tree() const { return m_tree; }

signals:
    void signalItemSeleted(TreeNodeData stData);

private:
    Label *m_title;
    DeviceTree *m_tree;
    int m_showType = -1;
};
