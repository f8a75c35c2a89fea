/*
 * Reports a click together with the stored row value and the new checked state.
 */
#include "ToggleButton.h"

ToggleButton::ToggleButton(QWidget *parent)
    : QPushButton(parent)
{
    setCheckable(true);
    setChecked(false);
    // Unlike toggled(), clicked() stays silent when code calls setChecked().
    connect(this, &QPushButton::clicked, this, &ToggleButton::onSlotToggled);
}

void ToggleButton::setData(const QVariant &value)
{
    m_rowValue = value;
}

void ToggleButton::onSlotToggled(bool checked)
{
    emit onSignalFavorate(m_rowValue.toInt(), checked);
}
