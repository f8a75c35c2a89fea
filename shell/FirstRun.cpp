/*
 * Makes sure the store has a user before start-up goes on. runWhenNoUser checks that the store can
 * be read, counts its users and, only when there are none, shows the dialog and waits for it to
 * end. Confirming checks the fields, stores a role and then a user of that role, writes the name
 * to the login settings and closes. Leaving through signalClose instead sets the flag behind the
 * return value and asks the application to quit.
 */
#include "FirstRun.h"

#include "LoginConfig.h"
#include "SqlLogDatabase.h"
#include "StoreText.h"
#include "TextWidth.h"
#include "ZMessageBox.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>

namespace {

// The fourteen lowest bits set; the role and the user's own record both get this mask.
constexpr int kAdministratorRights = 0x3fff;

// What the fixed-size fields of the store can hold with their closing NUL.
constexpr int kNameBytes = int(sizeof(UserDBInfo::name)) - 1;
// Both limits are compared with UTF-8 bytes, not characters: a name of three Chinese characters
// counts as nine.
constexpr int kPasswordBytes = int(sizeof(UserDBInfo::password)) - 1;

} // namespace

FirstRun::FirstRun(QWidget *parent)
    : ShadowPop(parent, true)
    , m_layout(new QGridLayout(this))
    , m_nameLabel(new QLabel(tr("Name:"), this))
    , m_passwordLabel(new QLabel(tr("PassWord:"), this))
    , m_confirmLabel(new QLabel(tr("Reenter password:"), this))
    , m_introLabel(new QLabel(tr("First run,please set an administrator account"), this))
    , m_nameEdit(new QLineEdit(this))
    , m_passwordEdit(new QLineEdit(this))
    , m_confirmEdit(new QLineEdit(this))
    , m_confirmButton(new QPushButton(tr("Confirm"), this))
{
    // The dialog frees itself when closed, so it has to be created with new and must not be used
    // after exec.
    setAttribute(Qt::WA_DeleteOnClose);
    resize(380, 260);
    m_layout->setContentsMargins(25, 50, 25, 25);
    for (QLabel *label : {m_nameLabel, m_passwordLabel, m_confirmLabel})
        label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    m_introLabel->setAlignment(Qt::AlignCenter);
    m_passwordEdit->setEchoMode(QLineEdit::Password);
    m_confirmEdit->setEchoMode(QLineEdit::Password);
    TextWidth::fixSize(m_confirmButton, 72, 24);
    m_confirmButton->setStyleSheet(QStringLiteral(
        "QPushButton{border-style:solid;border-width:1px;border-color:lightgray;}"
        "QPushButton:hover{border-style:solid;border-width:1px;border-color:lightgreen;}"
        "QPushButton:pressed{border-style:solid;border-width:1px;border-color:blue;}"));

    m_layout->addWidget(m_introLabel, 0, 0, 1, 2);
    m_layout->addWidget(m_nameLabel, 1, 0);
    m_layout->addWidget(m_nameEdit, 1, 1);
    m_layout->addWidget(m_passwordLabel, 2, 0);
    m_layout->addWidget(m_passwordEdit, 2, 1);
    m_layout->addWidget(m_confirmLabel, 3, 0);
    m_layout->addWidget(m_confirmEdit, 3, 1);
    m_layout->addWidget(m_confirmButton, 4, 1);
    setTitle(tr("First Run"));
    m_nameEdit->setObjectName(QStringLiteral("nameEdit"));
    m_passwordEdit->setObjectName(QStringLiteral("passwordEdit"));
    m_confirmEdit->setObjectName(QStringLiteral("confirmEdit"));
    m_confirmButton->setObjectName(QStringLiteral("confirmButton"));

    connect(m_confirmButton, &QPushButton::clicked, this, &FirstRun::onConfirmClicked);
    setMainButton(m_confirmButton);
    connect(this, &ShadowPop::signalClose, this, &FirstRun::onQuit);
}

FirstRun::~FirstRun() = default;

bool FirstRun::runWhenNoUser()
{
    // Before the store opens it: a store that cannot be read would look empty
    // and get a new administrator nobody can log in with.
    QString reason;
    if (!SqlLogDatabase::existingFileReadable(QString(), &reason)) {
        // The relative name is resolved against the working folder, so the message shows the full
        // path.
        const QString path = QDir::toNativeSeparators(QFileInfo(QStringLiteral("db_log.db")).absoluteFilePath());
        // Both texts go into one arg call, which fills the places in a single pass; chained calls
        // would also replace a "%2" that happened to stand in the path.
        ZMessageBox::showMessage(tr("The user store \"%1\" cannot be read (%2).\n"
                                    "The program ends and leaves the file as it is.")
                                     .arg(path, reason),
                                 ZMessageBox::Ok);
        return false;
    }
    UserDBInfo filter;
    UserDBInfo *users = nullptr;
    int count = 0;
    SqlLogDatabase *store = SqlLogDatabase::instance();
    store->selectUsers(filter, users, count);
    store->releaseUsers(users, count);
    if (count > 0)
        return true;

    // The answer is kept outside the dialog, which is gone after exec. The lambda may refer to
    // this local because exec returns before the function does, and with the dialog as context the
    // connection ends together with it.
    bool closed = false;
    QPointer<FirstRun> dialog = new FirstRun;
    connect(dialog, &ShadowPop::signalClose, dialog, [&closed] { closed = true; });
    dialog->exec();
    return !closed;
}

void FirstRun::onConfirmClicked()
{
    // Each failed check returns before the store is touched and leaves the typed text in the
    // fields.
    const QString name = m_nameEdit->text();
    const QString password = m_passwordEdit->text();
    if (name.isEmpty()) {
        m_nameEdit->setFocus();
        ZMessageBox::showMessage(tr("Name is empty!"), ZMessageBox::Ok);
        return;
    }
    if (password.isEmpty()) {
        m_passwordEdit->setFocus();
        ZMessageBox::showMessage(tr("Passwords is empty!"), ZMessageBox::Ok);
        return;
    }
    if (m_confirmEdit->text() != password) {
        m_passwordEdit->setFocus();
        ZMessageBox::showMessage(tr("Passwords don't match!"), ZMessageBox::Ok);
        return;
    }
    // A cut name or password would be stored as something the operator never
    // typed, and the cut password would not log in.
    if (name.toUtf8().size() > kNameBytes) {
        m_nameEdit->setFocus();
        ZMessageBox::showMessage(tr("Name is too long!"), ZMessageBox::Ok);
        return;
    }
    if (password.toUtf8().size() > kPasswordBytes) {
        m_passwordEdit->setFocus();
        ZMessageBox::showMessage(tr("Password is too long!"), ZMessageBox::Ok);
        return;
    }

    SqlLogDatabase *store = SqlLogDatabase::instance();
    RoleDBInfo role;
    setStoreText(role.name, QStringLiteral("Administrator"));
    role.right = kAdministratorRights;
    role.org = 0;
    setStoreText(role.mark, QStringLiteral("system administrator"));
    // The role has to go in before the user, whose record takes role.id after this call.
    store->insertRole(role);

    UserDBInfo user;
    setStoreText(user.name, name);
    setStoreText(user.password, password);
    user.role = role.id;
    user.right = kAdministratorRights;
    store->insertUser(user);
    m_passwordEdit->clear();
    m_confirmEdit->clear();

    LoginConfig::write(QStringLiteral("10"), storeText(user.name));
    // Ends the exec in runWhenNoUser. This way out must not raise signalClose, or the new account
    // would be followed by a quit and a false result.
    close();
}

void FirstRun::onQuit()
{
    // This reaches only event loops that are already running, so a start-up that has yet to enter
    // the main loop has to go by the false from runWhenNoUser.
    QCoreApplication::exit(0);
}
