/*
 * Places the group list beside the channel list and joins them: a group selected in m_groupView
 * reaches m_resources by signal, with no further code in between.
 */
#include "GroupManage.h"

#include "GroupView.h"
#include "ResourceInGroup.h"

#include <QHBoxLayout>

GroupManage::GroupManage(QWidget *parent)
    : QWidget(parent)
    , m_groupView(new GroupView(this))
    , m_resources(new ResourceInGroup(this))
{
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(15, 30, 20, 5);
    layout->setSpacing(0);
    layout->addWidget(m_groupView);
    layout->addWidget(m_resources);
    setStyleSheet(QStringLiteral("QWidget{ background-color:#edf0f7; }"));

    connect(m_groupView, &GroupView::signalSelectGroup, m_resources, &ResourceInGroup::slotSelectGroupId);
}
