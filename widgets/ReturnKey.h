#pragma once

#include <QObject>
#include <QPointer>

#include <functional>

class QAbstractButton;
class QWidget;

// Return and Enter that a dialog's fields leave to the dialog press its main
// button, when it has one that shows and is enabled, and do nothing else.
// QDialog presses whichever push button it made its default (the first in the
// focus chain: a title's close button, or Cancel), which closed the dialog and
// threw away what was typed. A held key presses it once. Installs itself on
// the dialog, which owns it.
class ReturnKey : public QObject
{
    Q_OBJECT
public:
    explicit ReturnKey(QWidget *dialog, QAbstractButton *mainButton = nullptr);
    // A window whose main action runs at once, whether its button shows or
    // not (the lock's form is folded away until a click opens it).
    ReturnKey(QWidget *dialog, std::function<void()> mainAction);

    void setMainButton(QAbstractButton *button);
    QAbstractButton *mainButton() const { return m_main; }
    // A main action that changes with the dialog's state (a wizard's step);
    // it takes the place of the main button.
    void setMainAction(std::function<void()> mainAction);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QWidget *m_dialog;
    QPointer<QAbstractButton> m_main;
    std::function<void()> m_action;
};
