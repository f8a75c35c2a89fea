/*
 * A flat button whose arrow icon follows one collapsed flag. A left click flips the flag and emits
 * it, while setListShown() lets the owner match the bar to the list silently.
 */
#include "SwitchCtrlBar.h"

#include <QMouseEvent>

SwitchCtrlBar::SwitchCtrlBar(QWidget *parent)
    : QPushButton(parent)
{
    setFixedHeight(20);
    setStyleSheet(QStringLiteral("border:none;"));
    showState();
}

void SwitchCtrlBar::showState()
{
    setIcon(QIcon(m_collapsed ? QStringLiteral(":/resourceManage/switch_down")
                              : QStringLiteral(":/resourceManage/switch_up")));
}

void SwitchCtrlBar::setListShown(bool shown)
{
    m_collapsed = !shown;
    showState();
}

void SwitchCtrlBar::mouseReleaseEvent(QMouseEvent *event)
{
    // The button's own release handling does not run: this is its only click.
    if (event->button() != Qt::LeftButton)
        return;
    // The press left the button down, and with the base release skipped nothing else would raise
    // it.
    setDown(false);
    m_collapsed = !m_collapsed;
    showState();
    emit clicked(m_collapsed);
}
