/*
 * Holds one flag, m_on, and derives the button's picture from it. clickedSlot() flips the flag,
 * emits the matching signal and redraws; setSwitchOn() sets and redraws silently.
 */
#include "SwitchButton.h"

#include <QHBoxLayout>
#include <QPushButton>

SwitchButton::SwitchButton(QWidget *parent)
    : QWidget(parent)
    , m_button(new QPushButton(this))
{
    m_button->setFixedSize(38, 24);
    m_button->move(0, 0);
    auto *layout = new QHBoxLayout(this);
    layout->setSpacing(0);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addStretch();
    layout->addWidget(m_button);
    layout->addStretch();
    showPicture();
    connect(m_button, &QPushButton::clicked, this, &SwitchButton::clickedSlot);
}

SwitchButton::~SwitchButton() = default;

void SwitchButton::setSwitchOn(bool on)
{
    m_on = on;
    showPicture();
}

void SwitchButton::clickedSlot()
{
    // The receivers hear of the change before the picture follows it.
    m_on = !m_on;
    // Receivers already see the new state in isSwitchOn(). With direct connections, one that calls
    // setSwitchOn(false) on signalturnOn() has the last word, since the picture is drawn from m_on
    // afterwards.
    if (m_on)
        emit signalturnOn();
    else
        emit signalturnOff();
    showPicture();
}

void SwitchButton::showPicture()
{
    m_button->setStyleSheet(
        QStringLiteral("QPushButton{background-color:transparent;border-style:hidden;"
                       "background-repeat:no-repeat;background-position:center;"
                       "background-image:url(%1);}")
            .arg(m_on ? QStringLiteral(":/planConfig/switch_on") : QStringLiteral(":/planConfig/switch_off")));
}
