#include "SystemSetupTabWidget.h"

SystemSetupTabWidget::SystemSetupTabWidget(QWidget *parent)
    : QWidget(parent)
{
}

void SystemSetupTabWidget::enterDragoutMode()
{
    m_detached = true;
}

void SystemSetupTabWidget::leaveDragoutMode()
{
    m_detached = false;
}

void SystemSetupTabWidget::updateTitle()
{
    setWindowTitle(tr("System Setup"));
}
