/*
 * Shows a small modal password prompt and compares the entry with the stored password of the
 * logged-in user. confirm() ties the steps together: it runs the dialog and, once OK has closed
 * it, reads the field through passwordMatches(). The buttons merely close the dialog, so each call
 * of confirm() gives one try.
 */
#include "PasswordConfirmDialog.h"

#include "AccountLookup.h"
#include "DialogTitleBand.h"
#include "ReturnKey.h"
#include "SqlLogDatabase.h"
#include "StoreText.h"
#include "ZMessageBox.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

PasswordConfirmDialog::PasswordConfirmDialog(QWidget *parent)
    : QDialog(parent)
    , m_prompt(new QLabel(this))
    , m_passwordEdit(new QLineEdit(this))
    , m_okButton(new QPushButton(this))
    , m_cancelButton(new QPushButton(this))
{
    setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
    setWindowModality(Qt::ApplicationModal);
    // Its own widgets only: a message box it owns is a dialog with buttons too.
    setStyleSheet(QStringLiteral("PasswordConfirmDialog{background:#ffffff;border:1px solid #c9c8cd;}"
                                 "PasswordConfirmDialog>QLineEdit{min-height:24px;border:1px solid #c9c8cd;}"
                                 "PasswordConfirmDialog>QPushButton{min-width:72px;min-height:24px;"
                                 "border:1px solid #c9c8cd;}"
                                 "PasswordConfirmDialog>QPushButton:hover{border:1px solid #32b332;}"));
    setWindowTitle(tr("Confirm password"));
    m_prompt->setText(tr("Enter your password to continue:"));
    m_passwordEdit->setObjectName(QStringLiteral("passwordEdit"));
    m_passwordEdit->setEchoMode(QLineEdit::Password);
    m_okButton->setObjectName(QStringLiteral("okButton"));
    m_cancelButton->setObjectName(QStringLiteral("cancelButton"));
    m_okButton->setText(tr("OK"));
    m_cancelButton->setText(tr("Cancel"));
    new ReturnKey(this, m_okButton);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(m_okButton);
    buttons->addWidget(m_cancelButton);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(20, 20, 20, 20);
    layout->addWidget(m_prompt);
    layout->addWidget(m_passwordEdit);
    layout->addLayout(buttons);
    DialogTitleBand::addTo(this);
    resize(320, 170);
    connect(m_okButton, &QPushButton::clicked, this, &QDialog::accept);
    connect(m_cancelButton, &QPushButton::clicked, this, &QDialog::reject);
}

PasswordConfirmDialog::~PasswordConfirmDialog()
{
    // Empties the field before the base class deletes the child widgets.
    m_passwordEdit->clear();
}

bool PasswordConfirmDialog::passwordMatches() const
{
    // Filled by loggedInUser(); when that returns false, the && stops there and the result is
    // false without a password check.
    UserDBInfo user;
    return AccountLookup::loggedInUser(user)
           && SqlLogDatabase::verifyPassword(storeText(user.password), m_passwordEdit->text());
}

bool PasswordConfirmDialog::confirm(QWidget *parent)
{
    // Lives on the stack beyond exec(), which returns when the dialog is closed, so the typed text
    // can still be read below.
    PasswordConfirmDialog dialog(parent);
    if (dialog.exec() != QDialog::Accepted)
        return false;
    if (dialog.passwordMatches())
        return true;
    // Reached also when no logged-in user was found; the caller gets the same false as for a
    // cancel.
    ZMessageBox::showMessage(tr("The password is wrong!"), ZMessageBox::Ok);
    return false;
}
