#include "GateManage.h"

GateManage::GateManage(QWidget *parent)
    : QWidget(parent)
{
}
