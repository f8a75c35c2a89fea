/*
 * Places the terminal tree beside the person page and links them: picking a node passes its device
 * id to the page, which then loads that terminal's persons. The id is handed on unchecked, because
 * the page itself treats ids below 1 as no terminal.
 */
#include "GateManage.h"

#include "FaceLibraryManageTreeWidget.h"
#include "GateManageRightWidget.h"

#include <QHBoxLayout>

GateManage::GateManage(QWidget *parent)
    : QWidget(parent)
{
    setWindowFlags(Qt::FramelessWindowHint);
    resize(800, 600);
    m_tree = new FaceLibraryManageTreeWidget(this);
    m_tree->setShowType(DeviceTreeShow::GateTerminals);
    m_tree->setFixedWidth(150);
    m_page = new GateManageRightWidget(this);
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(5, 5, 5, 5);
    layout->addWidget(m_tree);
    layout->addWidget(m_page);
    connect(m_tree, &FaceLibraryManageTreeWidget::signalItemSeleted, this, &GateManage::slotSelChangedGate);
}

GateManage::~GateManage() = default;

void GateManage::slotSelChangedGate(TreeNodeData stData)
{
    m_page->setDeviceId(stData.nDevId);
}
