/*
 * Stacks the online list, the fold bar and the managed list, and passes one device kind to both
 * lists. showEvent and resetPage share m_refreshOnShow, so the network is searched on the first
 * show after construction or a reset, not on each one.
 */
#include "Encoder.h"

#include "HasManageDeviceWidget.h"
#include "OnlineDeviceWidget.h"
#include "SwitchCtrlBar.h"

#include <QVBoxLayout>

Encoder::Encoder(QWidget *parent)
    : QWidget(parent)
    , m_online(new OnlineDeviceWidget(this))
    , m_switch(new SwitchCtrlBar(this))
    , m_managed(new HasManageDeviceWidget(this))
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(10, 10, 10, 10);
    layout->setSpacing(1);
    layout->addWidget(m_online);
    layout->addWidget(m_switch);
    layout->addWidget(m_managed);
    connect(m_switch, &SwitchCtrlBar::clicked, this, &Encoder::switchCtrlSlot);
}

void Encoder::setDeviceType(int kind)
{
    m_online->setDeviceType(kind);
    m_managed->setDeviceType(kind);
}

void Encoder::switchCtrlSlot(bool collapsed)
{
    m_online->setVisible(!collapsed);
}

void Encoder::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    if (m_refreshOnShow) {
        m_refreshOnShow = false;
        m_online->slotBnClickedRefresh();
    }
}

void Encoder::resetPage()
{
    m_online->show();
    m_switch->setListShown(true);
    // The search waits for the next showEvent; a page already visible does not search at once.
    m_refreshOnShow = true;
}
