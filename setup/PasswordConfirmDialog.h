#pragma once

#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;

// Asks the logged-in operator for their password again before an action that
// replaces stores, and checks it against the user store.
class PasswordConfirmDialog : public QDialog
{
    Q_OBJECT
public:
    explicit PasswordConfirmDialog(QWidget *parent = nullptr);
    ~PasswordConfirmDialog() override;

    // True when the operator typed the password of the logged-in user; a
    // wrong one is told, a cancel is silent.
    static bool confirm(QWidget *parent);

    bool passwordMatches() const;

private:
    QLabel *m_prompt;
    QLineEdit *m_passwordEdit;
    QPushButton *m_okButton;
    QPushButton *m_cancelButton;
};
