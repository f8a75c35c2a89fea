#include "EMapMainWidget.h"

EMapMainWidget::EMapMainWidget(QWidget *parent)
    : QWidget(parent)
{
}
