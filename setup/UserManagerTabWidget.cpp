#include "UserManagerTabWidget.h"

UserManagerTabWidget::UserManagerTabWidget(QWidget *parent)
    : QWidget(parent)
{
}

void UserManagerTabWidget::enterDragoutMode()
{
    m_detached = true;
}

void UserManagerTabWidget::leaveDragoutMode()
{
    m_detached = false;
}
