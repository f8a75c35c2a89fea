#pragma once

#include "DeviceTreeShow.h"
#include "TreeNodeData.h"

#include <QWidget>

class DeviceTree;
class Label;

// "Device list": a titled device tree of one device kind (face-match boxes or
// gate terminals) whose item presses it passes on unchanged.
class FaceLibraryManageTreeWidget : public QWidget
{
    Q_OBJECT
public:
    explicit FaceLibraryManageTreeWidget(QWidget *parent = nullptr);
    ~FaceLibraryManageTreeWidget() override;

    void setShowType(DeviceTreeShow type);
    DeviceTreeShow showType() const;
    // No item current.
    void resetWidget();
    DeviceTree *tree() const { return m_tree; }

signals:
    void signalItemSeleted(TreeNodeData stData);

private:
    Label *m_title;
    DeviceTree *m_tree;
};
