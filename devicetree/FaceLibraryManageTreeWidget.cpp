/*
 * Stacks a title label over a device tree and forwards to that tree, which holds the show type and
 * the current item. Presses travel the other way, signal to signal, without passing through a slot
 * here.
 */
#include "FaceLibraryManageTreeWidget.h"

#include "DeviceTree.h"
#include "Label.h"

#include <QVBoxLayout>

FaceLibraryManageTreeWidget::FaceLibraryManageTreeWidget(QWidget *parent)
    : QWidget(parent)
    , m_title(new Label(tr("Device list"), this))
    , m_tree(new DeviceTree(this))
{
    QFont font = m_title->font();
    font.setPixelSize(12);
    m_title->setFont(font);
    m_title->setFixedSize(140, 22);
    // Same width as the title above, so the two line up in a layout without margins.
    m_tree->setFixedWidth(140);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_title);
    layout->addWidget(m_tree);
    connect(m_tree, &DeviceTree::signalItemSeleted, this, &FaceLibraryManageTreeWidget::signalItemSeleted);
}

FaceLibraryManageTreeWidget::~FaceLibraryManageTreeWidget() = default;

void FaceLibraryManageTreeWidget::setShowType(DeviceTreeShow type)
{
    m_tree->setShowType(type);
}

DeviceTreeShow FaceLibraryManageTreeWidget::showType() const
{
    return m_tree->showType();
}

void FaceLibraryManageTreeWidget::resetWidget()
{
    // The three -1 arguments name no existing channel, which is how the tree is left with no
    // current item.
    m_tree->setCurrentChannel(-1, -1, -1, 1);
}
