/*
 * Between hold() and giveBack() only the first hold() records the focus widget; one deleted or
 * disabled by then is not focused again.
 */
#include "KeyboardKeeper.h"

#include <QWidget>

KeyboardKeeper::KeyboardKeeper(QWidget *window)
    : m_window(window)
{
}

void KeyboardKeeper::hold()
{
    if (m_held)
        return;
    m_held = true;
    m_field = m_window->focusWidget();
}

void KeyboardKeeper::giveBack()
{
    if (!m_held)
        return;
    m_held = false;
    if (m_field && m_field->isEnabled())
        m_field->setFocus(Qt::OtherFocusReason);
    m_field.clear();
}
