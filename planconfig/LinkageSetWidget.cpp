/*
 * Builds a three-tab page in which ticking a channel in a tree refills the table beside it, while
 * a table's own additions and deletions tick or clear its tree in turn. Index 0, 1 or 2 ties
 * together the header step, the tree, the page of each stack and the table, so these orders have
 * to stay the same. When a stored plan is edited, the constructor loads the tables and then brings
 * the two push trees in step with them. Next writes the link table to the edited plan before it
 * leaves the page, Previous leaves at once, and Cancel asks first.
 */
#include "LinkageSetWidget.h"

#include "CSearchTree.h"
#include "EventPlanManage.h"
#include "LinkageSetTableWidget.h"
#include "PlanTables.h"
#include "SlavePushChannelTable.h"
#include "TextWidth.h"
#include "TopStep.h"
#include "TvWallPushChannelTable.h"
#include "ZMessageBox.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QPushButton>
#include <QStackedWidget>
#include <QVBoxLayout>

LinkageSetWidget::LinkageSetWidget(QWidget *parent)
    : QWidget(parent)
    , m_header(new TopStep(this))
    , m_trees{new CSearchTree(this), new CSearchTree(this), new CSearchTree(this)}
    , m_left(new QStackedWidget(this))
    , m_right(new QStackedWidget(this))
    , m_linkTable(new LinkageSetTableWidget(this))
    , m_slaveTable(new SlavePushChannelTable(this))
    , m_tvTable(new TvWallPushChannelTable(this))
    , m_cancel(new QPushButton(tr("Cancel"), this))
    , m_previous(new QPushButton(tr("Previous"), this))
    , m_next(new QPushButton(tr("Next"), this))
{
    m_header->setFixedHeight(60);
    m_header->setSteps({tr("Link Channel"), tr("Push Slave"), tr("LinkTvwall")});
    for (CSearchTree *tree : m_trees) {
        tree->setFixedWidth(200);
        tree->setCheckable(true, true);
        tree->setShowType(DeviceTreeShow::GroupsWithVideo);
        m_left->addWidget(tree);
    }
    m_left->setFixedWidth(200);
    // Same order as the header steps and m_trees, because switchTab turns both stacks with one
    // index.
    m_right->addWidget(m_linkTable);
    m_right->addWidget(m_slaveTable);
    m_right->addWidget(m_tvTable);
    for (QPushButton *button : {m_cancel, m_previous, m_next}) {
        // 65 x 23, wider where the text needs it.
        button->setFixedHeight(23);
        button->setStyleSheet(PlanTables::buttonStyle());
        TextWidth::leastWidth(button, 65);
    }

    auto *middle = new QHBoxLayout;
    middle->setSpacing(0);
    middle->addWidget(m_left);
    middle->addWidget(m_right);
    auto *bottom = new QHBoxLayout;
    bottom->setSpacing(10);
    bottom->setContentsMargins(0, 10, 0, 0);
    bottom->addStretch();
    bottom->addWidget(m_cancel);
    bottom->addWidget(m_previous);
    bottom->addWidget(m_next);
    auto *layout = new QVBoxLayout(this);
    layout->setSpacing(10);
    layout->setContentsMargins(20, 10, 20, 15);
    layout->addWidget(m_header);
    layout->addLayout(middle, 1);
    layout->addLayout(bottom);

    connect(m_cancel, &QPushButton::clicked, this, &LinkageSetWidget::cancelSlot);
    connect(m_next, &QPushButton::clicked, this, &LinkageSetWidget::nextStepSlot);
    connect(m_previous, &QPushButton::clicked, this, &LinkageSetWidget::preStepSlot);
    connect(m_header, &TopStep::click, this, &LinkageSetWidget::switchTab);
    for (CSearchTree *tree : m_trees)
        connect(tree, &CSearchTree::signalItemChecked, this, &LinkageSetWidget::treeItemCheckedSlot);
    // Connected before the tables load below, so that whatever m_linkTable reports while loading
    // already reaches its tree.
    connect(m_linkTable, &LinkageSetTableWidget::signalAddDelete, this, &LinkageSetWidget::tableAddDelSlot);
    connect(m_slaveTable, &PushChannelTable::signalAddDelete, this, &LinkageSetWidget::tableAddDelSlot);
    connect(m_tvTable, &PushChannelTable::signalAddDelete, this, &LinkageSetWidget::tableAddDelSlot);

    // Mode 2 is the one in which the tables start from the plan being edited; in other modes this
    // constructor puts nothing in them.
    if (EventPlanManage::instance()->editMode() == 2) {
        m_linkTable->loadFromEditPlan();
        m_slaveTable->loadFromEditPlan();
        m_tvTable->loadFromEditPlan();
        // The push tables ask their trees for nothing; without their check
        // marks the next rebuild from a tree would drop the stored pushes.
        checkListedPushChannels(m_slaveTable, m_trees[1]);
        checkListedPushChannels(m_tvTable, m_trees[2]);
    }
}

void LinkageSetWidget::checkListedPushChannels(PushChannelTable *table, CSearchTree *tree)
{
    // Only sets ticks: a channel ticked in the tree but not listed in the table stays ticked.
    for (int key : table->channelKeys()) {
        // A link whose channel is gone lists under key 1; it names no channel.
        if (key >= 10000)
            PlanTables::setTreeCheck(tree, key, true);
    }
}

void LinkageSetWidget::switchTab(int step)
{
    if (step < 0 || step > 2)
        return;
    m_left->setCurrentIndex(step);
    m_right->setCurrentIndex(step);
}

void LinkageSetWidget::treeItemCheckedSlot(QList<TreeNodeData> nodes)
{
    // The slot reads the whole tree again instead of the nodes passed in, so the table gets the
    // full selection and not just the change.
    Q_UNUSED(nodes)
    auto *source = qobject_cast<CSearchTree *>(sender());
    // Null when the slot was not reached through a signal of a tree.
    if (!source)
        return;
    QList<ChannelDBInfo> checked;
    source->getCheckedChannels(checked, true);
    // With 18 channels ticked, the two at the end of the list come off it and lose their ticks,
    // which leaves 16. The end is that of the order getCheckedChannels gives, not necessarily the
    // channels ticked last.
    if (checked.size() > kMaxChannels) {
        ZMessageBox::showMessage(tr("More than 16!"), ZMessageBox::Ok);
        while (checked.size() > kMaxChannels) {
            const ChannelDBInfo last = checked.takeLast();
            source->setChannelChecked(last.myDevice, last.waynum, last.style, false);
        }
    }
    if (source == m_trees[0]) {
        m_linkTable->setChannels(checked);
        return;
    }
    PushChannelTable *table = source == m_trees[1] ? static_cast<PushChannelTable *>(m_slaveTable)
                                                   : static_cast<PushChannelTable *>(m_tvTable);
    table->setChannels(checked);
    // A channel taken out of the list is no longer pushed, as after Delete.
    table->dropUnlistedLinks();
}

void LinkageSetWidget::tableAddDelSlot(int key, int state)
{
    // The first tree is the default and so serves m_linkTable, the sender not tested for.
    CSearchTree *tree = m_trees[0];
    if (sender() == m_slaveTable)
        tree = m_trees[1];
    else if (sender() == m_tvTable)
        tree = m_trees[2];
    // State 0 clears the channel's tick; any other value sets it.
    PlanTables::setTreeCheck(tree, key, state != 0);
}

void LinkageSetWidget::nextStepSlot()
{
    m_linkTable->saveToEditPlan();
    emit nextStep();
}

void LinkageSetWidget::preStepSlot()
{
    emit preStep();
}

void LinkageSetWidget::cancelSlot()
{
    if (PlanTables::confirmCancel())
        emit cancel();
}

void LinkageSetWidget::paintEvent(QPaintEvent *event)
{
    Q_UNUSED(event)
    QPainter painter(this);
    painter.fillRect(rect(), Qt::white);
}
