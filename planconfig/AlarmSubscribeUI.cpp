/*
 * Puts the channel tree beside the subscription table and links them both ways: checking channels
 * rebuilds the table's rows, and deleting a row unchecks its channel in the tree.
 */
#include "AlarmSubscribeUI.h"

#include "AlarmSubscribeTable.h"
#include "CSearchTree.h"

#include <QHBoxLayout>

AlarmSubscribeUI::AlarmSubscribeUI(QWidget *parent)
    : QWidget(parent)
    , m_tree(new CSearchTree(this))
    , m_table(new AlarmSubscribeTable(this))
{
    setStyleSheet(QStringLiteral("background-color:#EDF0F7"));
    m_tree->setFixedWidth(200);
    m_tree->setCheckable(true, false);
    // Hidden until the subscription page is chosen: the items wait for it.
    m_tree->setBuildWhenShown(true);
    m_tree->setShowType(DeviceTreeShow::GroupsWithVideoAndInputs);

    auto *layout = new QHBoxLayout(this);
    layout->setSpacing(1);
    layout->addWidget(m_tree);
    layout->addWidget(m_table);

    connect(m_tree, &CSearchTree::signalItemChecked, m_table, &AlarmSubscribeTable::slotItemChecked);
    connect(m_table, &AlarmSubscribeTable::signalDeleteChan, this, &AlarmSubscribeUI::slotChanUnCheck);
}

// Runs after the table has removed the subscription and its row; only the tree's check mark is
// left to clear.
void AlarmSubscribeUI::slotChanUnCheck(TreeNodeData node)
{
    m_tree->setChannelChecked(node.nDevId, node.nWayNum, node.nType, false);
}
