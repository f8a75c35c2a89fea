#include "PlanConfigWidget.h"

PlanConfigWidget::PlanConfigWidget(QWidget *parent)
    : QWidget(parent)
{
}

void PlanConfigWidget::setWindowMode()
{
    m_detached = true;
}

void PlanConfigWidget::setEmbeddedMode()
{
    m_detached = false;
}

void PlanConfigWidget::resetPlanViewEditor()
{
    ++m_editorResets;
}

void PlanConfigWidget::refreshCurrentPage()
{
    ++m_refreshCount;
}

void PlanConfigWidget::cancelPlanViewSlot()
{
    ++m_cancelCount;
}
