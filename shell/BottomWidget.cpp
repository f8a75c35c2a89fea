#include "BottomWidget.h"

BottomWidget::BottomWidget(QWidget *parent)
    : QWidget(parent)
{
    setFixedHeight(30);
}

BottomWidget::~BottomWidget() = default;
