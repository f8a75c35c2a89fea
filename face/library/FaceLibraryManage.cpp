/*
 * Puts a device tree beside the library pages and links the two: selecting a node passes its
 * device id to the right side, which then reads and shows that device's libraries.
 */
#include "FaceLibraryManage.h"

#include "FaceLibraryManageRightTab.h"
#include "FaceLibraryManageTreeWidget.h"

#include <QHBoxLayout>

FaceLibraryManage::FaceLibraryManage(QWidget *parent)
    : QWidget(parent)
    , m_tree(new FaceLibraryManageTreeWidget(this))
    , m_right(new FaceLibraryManageRightTab(this))
{
    setWindowFlags(windowFlags() | Qt::FramelessWindowHint);
    resize(800, 600);
    m_tree->setShowType(DeviceTreeShow::FaceBoxes);
    m_tree->setFixedWidth(150);
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(5, 5, 5, 5);
    layout->addWidget(m_tree);
    layout->addWidget(m_right);
    connect(m_tree, &FaceLibraryManageTreeWidget::signalItemSeleted, this, &FaceLibraryManage::slotSelChangedFaceHost);
}

FaceLibraryManage::~FaceLibraryManage() = default;

void FaceLibraryManage::resetWidget()
{
    m_tree->resetWidget();
    m_right->resetWidget();
}

void FaceLibraryManage::slotSelChangedFaceHost(TreeNodeData stData)
{
    // A node whose device id is 0 or below causes no read; the right side just empties its pages.
    m_right->slotRefreshDeviceLib(stData.nDevId);
}
