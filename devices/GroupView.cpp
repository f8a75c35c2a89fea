/*
 * Shows the channel groups in a tree, with buttons to add and delete one, and reports which group
 * is picked. A selection in the tree reaches slotTreeSelect, which keeps the group's id and emits
 * signalSelectGroup; the delete button acts on that kept id. Adding and double clicking share one
 * editor, prepared with setMode and then run with exec. No result is read back from it, since the
 * editor saves through CDevManager, whose change signals the tree follows.
 */
#include "GroupView.h"

#include "CDevManager.h"
#include "DeviceTree.h"
#include "GroupSetWidget.h"
#include "Label.h"
#include "ZMessageBox.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>

GroupView::GroupView(QWidget *parent)
    : QWidget(parent)
    , m_caption(new Label(tr("Group"), this))
    , m_tree(new DeviceTree(this))
    , m_addButton(new QPushButton(this))
    , m_deleteButton(new QPushButton(this))
    , m_editor(std::make_unique<GroupSetWidget>())
{
    setFixedWidth(170);
    setStyleSheet(QStringLiteral("border-style:hidden;border-right-style:solid;border-right-width:1px;"));
    m_tree->setObjectName(QStringLiteral("groupTree"));
    m_addButton->setObjectName(QStringLiteral("addGroup"));
    m_deleteButton->setObjectName(QStringLiteral("deleteGroup"));

    m_caption->setFixedSize(50, 20);
    m_caption->setAlignment(Qt::AlignCenter);
    QFont font = m_caption->font();
    font.setPixelSize(12);
    m_caption->setFont(font);
    m_caption->setStyleSheet(QStringLiteral(
        "background-color:#c0e7ff;border-style:solid;border-left-width:2px;border-left-color:#0682ec;"
        "border-right-style:none;"));

    const QString buttonStyle = QStringLiteral(
        "QPushButton{background-color:transparent;}QPushButton:pressed{background-color:#cfcfff;}");
    m_addButton->setFixedHeight(20);
    m_addButton->setIcon(QIcon(QStringLiteral(":/resourceManage/add_group")));
    m_addButton->setStyleSheet(buttonStyle);
    m_deleteButton->setFixedHeight(20);
    m_deleteButton->setIcon(QIcon(QStringLiteral(":/resourceManage/del_group")));
    m_deleteButton->setStyleSheet(buttonStyle);

    auto *top = new QHBoxLayout;
    top->setSpacing(10);
    top->setContentsMargins(0, 0, 10, 0);
    top->addWidget(m_caption);
    top->addStretch();
    top->addWidget(m_addButton);
    top->addWidget(m_deleteButton);
    top->addStretch();
    top->addStretch();

    auto *layout = new QVBoxLayout(this);
    layout->setSpacing(15);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addLayout(top);
    layout->addWidget(m_tree);

    m_editor->hide();
    m_tree->setCheckable(false, false);
    m_tree->setDragEnabled(false);
    // Comes after setCheckable, which acts only on items made later, and before the connections,
    // so the slots below hear nothing the tree emits during this call.
    m_tree->setShowType(DeviceTreeShow::Groups);

    connect(m_addButton, &QPushButton::clicked, this, &GroupView::slotBnClickAddGroup);
    connect(m_deleteButton, &QPushButton::clicked, this, &GroupView::slotBnCLickDelGroup);
    connect(m_tree, &DeviceTree::signalItemSeleted, this, &GroupView::slotTreeSelect);
    connect(m_tree, &DeviceTree::signalLeftDoubleClick, this, &GroupView::slotTreeDBClick);
}

// Defined here, where GroupSetWidget is a complete type, as the unique_ptr needs that to delete
// the editor. The editor has no parent widget, so nothing else deletes it.
GroupView::~GroupView() = default;

void GroupView::paintEvent(QPaintEvent *event)
{
    QWidget::paintEvent(event);
    QPainter painter(this);
    const QRect tree = m_tree->geometry();
    // Runs from the caption's left edge to the tree's right one. QRect::right() is the last pixel
    // inside, hence the 1: a caption at 0 and a tree ending at 169 give a width of 170.
    painter.fillRect(QRect(m_caption->x(), tree.y(), tree.right() - m_caption->x() + 1, tree.height()),
                     QColor(237, 240, 247));
    painter.setPen(QColor(199, 211, 223));
    painter.drawLine(tree.right(), 35, tree.right(), tree.height());
}

void GroupView::slotTreeSelect(TreeNodeData stData)
{
    // Only type 0 counts as a group here. Other rows leave the kept id alone, so the delete button
    // still means the group selected last.
    if (stData.nType != 0)
        return;
    m_selectedGroupId = stData.nGroupId;
    emit signalSelectGroup(m_selectedGroupId);
}

void GroupView::slotBnClickAddGroup()
{
    CDevManager *devices = CDevManager::instance();
    if (!devices)
        return;
    // The editor must be prepared before exec, which returns only when the dialog closes. The new
    // id is fetched now and used when OK saves the group.
    m_editor->setMode(GroupSetWidget::AddMode, devices->NewGroupId());
    m_editor->exec();
}

void GroupView::slotTreeDBClick(TreeNodeData stData)
{
    if (stData.nType != 0)
        return;
    m_editor->setMode(GroupSetWidget::ModifyMode, stData.nGroupId);
    m_editor->exec();
}

void GroupView::slotBnCLickDelGroup()
{
    // 0 stands for no group selected yet, so there is nothing to ask about.
    if (m_selectedGroupId == 0)
        return;
    // Only an explicit Yes deletes; whatever else the box returns leaves the group in place.
    if (ZMessageBox::showMessage(this, tr("Delete group, really?"), ZMessageBox::Yes | ZMessageBox::No)
        != ZMessageBox::Yes)
        return;
    if (CDevManager *devices = CDevManager::instance())
        devices->DeleteGroup(m_selectedGroupId);
}
