/*
 * Watches the key presses that reach the dialog itself and turns a plain Return or Enter into its
 * main action. A set action goes before the main button. With neither usable the key is still
 * consumed, so QDialog's default button handling does not get it.
 */
#include "ReturnKey.h"

#include "HeldReturn.h"

#include <QAbstractButton>
#include <QApplication>
#include <QKeyEvent>
#include <QWidget>

ReturnKey::ReturnKey(QWidget *dialog, QAbstractButton *mainButton)
    : QObject(dialog)
    , m_dialog(dialog)
    , m_main(mainButton)
{
    dialog->installEventFilter(this);
    HeldReturn::install(qobject_cast<QApplication *>(QCoreApplication::instance()));
}

ReturnKey::ReturnKey(QWidget *dialog, std::function<void()> mainAction)
    : ReturnKey(dialog)
{
    m_action = std::move(mainAction);
}

void ReturnKey::setMainButton(QAbstractButton *button)
{
    m_main = button;
}

void ReturnKey::setMainAction(std::function<void()> mainAction)
{
    m_action = std::move(mainAction);
}

bool ReturnKey::eventFilter(QObject *watched, QEvent *event)
{
    if (watched != m_dialog || event->type() != QEvent::KeyPress)
        return QObject::eventFilter(watched, event);
    auto *key = static_cast<QKeyEvent *>(event);
    // Enter on the number pad carries KeypadModifier, so that bit is dropped before the test for
    // no modifiers. Ctrl+Return still fails the test and passes through.
    const Qt::KeyboardModifiers modifiers = key->modifiers() & ~Qt::KeypadModifier;
    if ((key->key() != Qt::Key_Return && key->key() != Qt::Key_Enter) || modifiers != Qt::NoModifier)
        return QObject::eventFilter(watched, event);
    // One press, one action: a held key does not save twice or run a
    // wizard through its steps.
    if (HeldReturn::isRepeat(key))
        return true;
    if (m_action)
        m_action();
    else if (m_main && m_main->isVisible() && m_main->isEnabled())
        m_main->click();
    return true;
}
