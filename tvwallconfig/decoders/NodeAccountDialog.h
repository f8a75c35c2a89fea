#pragma once

#include <QDialog>

#include <functional>

class QLabel;
class QLineEdit;
class QPushButton;

// Asks the operator for the account of the decoder nodes the node dialog
// links, while none is set.
class NodeAccountDialog : public QDialog
{
    Q_OBJECT
public:
    // Answers ask in place of the operator: true with an account, false to cancel.
    using Responder = std::function<bool(QString *user, QString *password)>;

    explicit NodeAccountDialog(QWidget *parent = nullptr);

    // Runs the dialog modally; true when the operator gave a user name.
    static bool ask(QWidget *parent, QString *user, QString *password);
    // The same for changing the account set before: the dialog opens with
    // user and password filled in and takes what the first entry takes.
    static bool change(QWidget *parent, QString *user, QString *password);
    // Installs a responder (an empty one restores the dialog) and returns the previous one.
    static Responder setResponder(Responder responder);

    QLineEdit *userEdit() const { return m_user; }
    QLineEdit *passwordEdit() const { return m_password; }

public slots:
    void onSlotOkFunc();

private:
    QLineEdit *m_user;
    QLineEdit *m_password;
    QPushButton *m_ok;
    QPushButton *m_cancel;
    QLabel *m_hint;
};
