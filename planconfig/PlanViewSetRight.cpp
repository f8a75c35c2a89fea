/*
 * Holds the device tree, the memo and the Save and Cancel buttons, and turns what the operator
 * does there into signals. It stores nothing itself: the receiver of a save signal fetches the
 * text through memo(). The modify flag and the plan-view id must be set before Save is clicked,
 * since saveSlot chooses its signal by them.
 */
#include "PlanViewSetRight.h"

#include "CSearchTree.h"
#include "GlobalDataCenter.h"
#include "PlanConfigStyle.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTextEdit>
#include <QVBoxLayout>

PlanViewSetRight::PlanViewSetRight(QWidget *parent)
    : QWidget(parent)
    , m_treeLabel(new QLabel(tr("Org Tree"), this))
    , m_tree(new CSearchTree(this))
    , m_memoLabel(new QLabel(tr("Memo"), this))
    , m_memo(new QTextEdit(this))
    , m_save(new QPushButton(tr("Save"), this))
    , m_cancel(new QPushButton(tr("Cancel"), this))
{
    m_treeLabel->setMinimumSize(100, 20);
    m_tree->setDragEnabled(true);
    // The editor is hidden until a plan view is edited: the items wait for it.
    m_tree->setBuildWhenShown(true);
    m_tree->setShowType(DeviceTreeShow::GroupsWithVideo);
    m_memo->setFixedHeight(60);
    // Pasted text loses its formatting, which matches memo() and setMemo(): both handle plain
    // text.
    m_memo->setAcceptRichText(false);
    for (QPushButton *b : {m_save, m_cancel}) {
        b->setMinimumSize(80, 25);
        b->setFixedHeight(25);
        b->setStyleSheet(QLatin1String(PlanConfigStyle::borderButton()));
    }

    auto *treeRow = new QHBoxLayout;
    treeRow->addWidget(m_treeLabel);
    treeRow->addStretch();
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(m_save);
    buttons->addStretch();
    buttons->addWidget(m_cancel);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 5, 0, 0);
    layout->setSpacing(5);
    layout->addLayout(treeRow);
    layout->addWidget(m_tree, 1);
    layout->addWidget(m_memoLabel);
    layout->addWidget(m_memo);
    layout->addLayout(buttons);

    connect(m_save, &QPushButton::clicked, this, &PlanViewSetRight::saveSlot);
    connect(m_cancel, &QPushButton::clicked, this, &PlanViewSetRight::cancelSlot);
    connect(m_tree, &CSearchTree::signalLeftDoubleClick, this, &PlanViewSetRight::treeDBClickSlot);
    // Passed on with its map reference, so the answer written further along lands in the tree's
    // own map.
    connect(m_tree, &CSearchTree::signalGetPlayState, this, &PlanViewSetRight::signalGetPlayState);
}

QString PlanViewSetRight::memo() const
{
    return m_memo->toPlainText();
}

void PlanViewSetRight::setMemo(const QString &memo)
{
    m_memo->setPlainText(memo);
}

void PlanViewSetRight::clearMemo()
{
    m_memo->clear();
}

// Only a modify carries an id; a new plan view gets its id while it is being saved.
void PlanViewSetRight::saveSlot()
{
    if (m_modify)
        emit ClickSavePlanviewSignalEx(m_planviewId);
    else
        emit ClickSavePlanviewSignal();
}

void PlanViewSetRight::cancelSlot()
{
    emit cancel();
}

void PlanViewSetRight::treeDBClickSlot(TreeNodeData node)
{
    // Double-clicks on nodes of another type bind nothing.
    if (node.nType != 1)
        return;
    PLAYDATA data;
    data.hWnd = 0;
    int profile = 0;
    GlobalDataCenter::instance()->getPlayProfile(profile);
    data.nStreamType = profile;
    data.nWayNum = node.nWayNum;
    data.nDevId = node.nDevId;
    // Windows count from 1, so 0 names none of them; the grid settles which window plays the
    // channel.
    data.nWndIndex = 0;
    data.nReserved = 0;
    data.nGroupId = node.nGroupId;
    emit play(data);
}
