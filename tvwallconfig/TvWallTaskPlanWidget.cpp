/*
 * An empty page that counts how often a refresh was requested.
 */
#include "TvWallTaskPlanWidget.h"

TvWallTaskPlanWidget::TvWallTaskPlanWidget(QWidget *parent)
    : QWidget(parent)
{
}

void TvWallTaskPlanWidget::refreshTvWallInfo()
{
    ++m_refreshCount;
}
