/*
 * Collects a user name and password through two static entry points, ask and change. Both let an
 * installed responder answer first; otherwise they run a modal dialog on the stack and copy its
 * fields out after OK. When that dialog is cancelled, the caller's strings stay as they were.
 */
#include "NodeAccountDialog.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
// Shared by ask and change; while it is empty, the dialog is shown.
NodeAccountDialog::Responder s_responder;
}

NodeAccountDialog::NodeAccountDialog(QWidget *parent)
    : QDialog(parent)
    , m_user(new QLineEdit(this))
    , m_password(new QLineEdit(this))
    , m_ok(new QPushButton(tr("OK"), this))
    , m_cancel(new QPushButton(tr("Cancel"), this))
    , m_hint(new QLabel(tr("The decoder nodes have no account yet. Enter the account they are linked with."), this))
{
    setWindowTitle(tr("node account"));
    m_password->setEchoMode(QLineEdit::Password);
    m_hint->setWordWrap(true);
    auto *form = new QFormLayout;
    form->addRow(tr("User:"), m_user);
    form->addRow(tr("Password:"), m_password);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(m_ok);
    buttons->addWidget(m_cancel);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_hint);
    layout->addLayout(form);
    layout->addLayout(buttons);
    connect(m_ok, &QPushButton::clicked, this, &NodeAccountDialog::onSlotOkFunc);
    connect(m_cancel, &QPushButton::clicked, this, &QDialog::reject);
}

void NodeAccountDialog::onSlotOkFunc()
{
    // OK without a user name leaves the dialog open with the cursor in that field. An empty
    // password is accepted, and a name made of blanks counts as a name because nothing is trimmed.
    if (m_user->text().isEmpty()) {
        m_user->setFocus();
        return;
    }
    accept();
}

bool NodeAccountDialog::ask(QWidget *parent, QString *user, QString *password)
{
    if (s_responder)
        return s_responder(user, password);
    NodeAccountDialog dialog(parent);
    if (dialog.exec() != QDialog::Accepted)
        return false;
    *user = dialog.m_user->text();
    *password = dialog.m_password->text();
    return true;
}

bool NodeAccountDialog::change(QWidget *parent, QString *user, QString *password)
{
    if (s_responder)
        return s_responder(user, password);
    NodeAccountDialog dialog(parent);
    dialog.m_hint->setText(tr("The account the decoder nodes are linked with from now on."));
    // Unlike ask, this reads both strings before writing them, so the caller must pass in the
    // current account.
    dialog.m_user->setText(*user);
    dialog.m_password->setText(*password);
    if (dialog.exec() != QDialog::Accepted)
        return false;
    *user = dialog.m_user->text();
    *password = dialog.m_password->text();
    return true;
}

NodeAccountDialog::Responder NodeAccountDialog::setResponder(Responder responder)
{
    // The old responder is copied out before it is replaced, so the caller can put it back later.
    Responder previous = s_responder;
    s_responder = std::move(responder);
    return previous;
}
