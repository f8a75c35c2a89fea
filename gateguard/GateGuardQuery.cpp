/*
 * Builds the query tab and wires its two panes together. A search on the left hands its result
 * straight to the pane on the right, and a reset there empties it, so this widget keeps no search
 * data and takes no part in either path.
 */
#include "GateGuardQuery.h"

#include "FerolaSDK.h"
#include "GateSearchRightWidget.h"
#include "SearchCondLeftWidget.h"

#include <QHBoxLayout>

GateGuardQuery::GateGuardQuery(QWidget *parent)
    : QWidget(parent)
{
    setWindowFlags(Qt::FramelessWindowHint);
    resize(800, 600);
    m_condition = new SearchCondLeftWidget(this);
    m_condition->setFixedWidth(280);
    m_result = new GateSearchRightWidget(this);
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(5, 5, 5, 5);
    layout->addWidget(m_condition);
    layout->addWidget(m_result);

    connect(m_condition, &SearchCondLeftWidget::signalSearchAlarm, m_result, &GateSearchRightWidget::slotSetAlarmInfo);
    connect(m_condition, &SearchCondLeftWidget::signalResetRight, m_result, &GateSearchRightWidget::slotResetWidget);
}

GateGuardQuery::~GateGuardQuery() = default;
