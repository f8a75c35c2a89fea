#include "RealMonitorWidget.h"

RealMonitorWidget::RealMonitorWidget(QWidget *parent)
    : QWidget(parent)
{
}
