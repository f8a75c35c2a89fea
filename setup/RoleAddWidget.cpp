/*
 * Edits one role record in a dialog and writes it to the store. setRole() loads a record into the
 * fields and the rights tree and picks add or change mode by its id; onClickedSaveUser() builds a
 * new record from m_role and the fields, checks it step by step and stores it. A refused check
 * returns with the dialog still open and m_role untouched, so the next attempt starts from the
 * same record. On a change, the new mask also goes to the role's users and to the running login.
 */
#include "RoleAddWidget.h"

#include "AccountLookup.h"
#include "CCommon.h"
#include "NameCharacters.h"
#include "PermissionTree.h"
#include "SetupRights.h"
#include "SqlLogDatabase.h"
#include "StoreText.h"
#include "UserRights.h"
#include "ZMessageBox.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

RoleAddWidget::RoleAddWidget(QWidget *parent)
    : EditorDialog(parent)
    , m_nameLabel(new QLabel(this))
    , m_rightLabel(new QLabel(this))
    , m_markLabel(new QLabel(this))
    , m_nameEdit(new QLineEdit(this))
    , m_tree(new PermissionTree(this, PermissionTree::RoleMode))
    , m_markEdit(new QLineEdit(this))
    , m_saveButton(new QPushButton(this))
    , m_cancelButton(new QPushButton(this))
{
    m_nameEdit->setObjectName(QStringLiteral("nameEdit"));
    m_markEdit->setObjectName(QStringLiteral("markEdit"));
    m_saveButton->setObjectName(QStringLiteral("saveButton"));
    m_cancelButton->setObjectName(QStringLiteral("cancelButton"));
    m_nameEdit->setMaxLength(32);
    m_markEdit->setMaxLength(64);

    auto *grid = new QGridLayout;
    grid->setSpacing(10);
    grid->setContentsMargins(0, 10, 0, 10);
    grid->addWidget(m_nameLabel, 0, 0, Qt::AlignTop);
    grid->addWidget(m_nameEdit, 0, 1, 1, 2);
    grid->addWidget(m_rightLabel, 1, 0, Qt::AlignTop);
    grid->addWidget(m_tree, 1, 1, 1, 2);
    grid->addWidget(m_markLabel, 2, 0, Qt::AlignTop);
    grid->addWidget(m_markEdit, 2, 1, 1, 2);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(m_saveButton);
    buttons->addWidget(m_cancelButton);
    grid->addLayout(buttons, 3, 0, 1, 3);
    auto *outer = new QVBoxLayout(this);
    outer->setSpacing(10);
    outer->setContentsMargins(20, 35, 20, 20);
    outer->addLayout(grid);

    setTitle(tr("Add Role"));
    translateLanguage();

    connect(m_tree, &PermissionTree::showMoreChanTree, this, &RoleAddWidget::onClickedShowChanTree,
            Qt::QueuedConnection);
    setMainButton(m_saveButton);
    connect(m_saveButton, &QPushButton::clicked, this, &RoleAddWidget::onClickedSaveUser, Qt::QueuedConnection);
    connect(m_cancelButton, &QPushButton::clicked, this, &RoleAddWidget::onClickedCancel, Qt::QueuedConnection);
    // Queued, so the slot runs from the event loop after the edit has finished, when the field may
    // already hold other text; onSlotCheckText() compares the two for that reason.
    connect(m_nameEdit, &QLineEdit::textChanged, this, &RoleAddWidget::onSlotCheckText, Qt::QueuedConnection);
}

RoleAddWidget::~RoleAddWidget() = default;

void RoleAddWidget::translateLanguage()
{
    m_nameLabel->setText(tr("RoleName:"));
    m_rightLabel->setText(tr("UserRight:"));
    m_markLabel->setText(tr("Mark:"));
    m_saveButton->setText(tr("Save"));
    m_cancelButton->setText(tr("Cancel"));
}

// Call before exec(): the dialog is reused, and this replaces what the last use left in it. An id
// of 0 selects add mode, an id above 0 change mode. m_role keeps the record as loaded, which
// saving needs to detect a renamed role and to keep the rights bits the tree doesn't show.
void RoleAddWidget::setRole(const RoleDBInfo &role)
{
    m_tree->clearItemSelection();
    m_mode = role.id > 0 ? 1 : 0;
    m_role = role;
    setTitle(m_mode == 0 ? tr("Add Role") : tr("Role Edit"));
    m_nameEdit->setText(storeText(role.name));
    m_markEdit->setText(storeText(role.mark));
    m_tree->setMenuRight(role.right, false);
}

void RoleAddWidget::onClickedSaveUser()
{
    if (!UserRights::check(UserRights::kUserManage))
        return;
    SqlLogDatabase *store = SqlLogDatabase::instance();
    if (!store)
        return;
    RoleDBInfo record = m_role;
    setStoreText(record.name, m_nameEdit->text());
    // Read back from the record, so the checks below judge the name in its stored form, not the
    // raw field text.
    const QString name = storeText(record.name);
    if (name.isEmpty()) {
        ZMessageBox::showMessage(tr("Role's name can't be empty!"), ZMessageBox::Ok);
        return;
    }
    // An unchanged name skips the lookup, as the role being edited would otherwise match itself.
    if (name != storeText(m_role.name) && store->roleNameExists(name)) {
        ZMessageBox::showMessage(tr("role exists already!"), ZMessageBox::Ok);
        return;
    }
    // Bits without a node come from the loaded record, the others from the tree. If the tree
    // showed 0xFFF, a loaded 0x3001 with only 0x800 now checked would give 0x3000 | 0x800 =
    // 0x3800.
    record.right = (m_role.right & ~m_tree->shownRights()) | m_tree->getMenuRight();
    if (record.right == 0) {
        ZMessageBox::showMessage(tr("Role's privileges can't be empty!"), ZMessageBox::Ok);
        return;
    }
    // Added after the empty check, so the administrator role with nothing checked is still refused
    // above rather than saved with this bit alone.
    if (m_mode == 1 && record.id == kAdministratorRole)
        record.right |= UserRights::kUserManage;
    // The store still holds the old masks here, so users of this role would count as managers;
    // passing the role's id leaves them out.
    if (m_mode == 1 && !(record.right & UserRights::kUserManage)
        && !SetupRights::checkManagerLeft(0, record.id))
        return;
    setStoreText(record.mark, m_markEdit->text());

    if (m_mode == 1) {
        if (store->updateRole(record)) {
            // The users' masks are updated only once the role itself is stored, and the running
            // login after both.
            store->updateRoleRight(record.right, record.id);
            refreshLoggedInRights(record.id, record.right);
            ZMessageBox::showMessage(tr("Role modied successfully!"), ZMessageBox::Ok);
        }
    } else {
        RoleDBInfo filter;
        setStoreText(filter.name, name);
        RoleDBInfo *found = nullptr;
        int count = 0;
        store->selectRoles(filter, found, count);
        // Released before the test, so the early return below doesn't leak the list.
        store->releaseRoles(found, count);
        if (count > 0) {
            ZMessageBox::showMessage(tr("role exists already!"), ZMessageBox::Ok);
            return;
        }
        if (store->insertRole(record))
            ZMessageBox::showMessage(tr("Succeed to add new role!"), ZMessageBox::Ok);
    }
    m_role = record;
    accept();
    hide();
}

// The logged-in user of a changed role works with the role's new rights at
// once, as the store now holds them.
void RoleAddWidget::refreshLoggedInRights(int roleId, int right)
{
    // Acts only if the login's stored role is the changed one; other logins keep their rights.
    UserDBInfo user;
    if (AccountLookup::loggedInUser(user) && user.role == roleId)
        CCommon::instance()->UpdateUserRight(storeText(user.name), right);
}

void RoleAddWidget::onClickedCancel()
{
    m_nameEdit->clear();
    m_markEdit->clear();
    reject();
    hide();
}

void RoleAddWidget::onClickedShowChanTree(int type)
{
    Q_UNUSED(type)
}

// If "ab" was queued and the field now holds "abc", the call for "ab" returns at once and the call
// for "abc" decides.
void RoleAddWidget::onSlotCheckText(const QString &text)
{
    // Queued: the field may have been emptied since this text was typed.
    if (text != m_nameEdit->text() || !NameCharacters::hasForbidden(text))
        return;
    // The field is emptied as before, but the refusal is told beside it:
    // a message box took the keys typed on (a password typed next was lost).
    m_nameEdit->clear();
    NameCharacters::tellRefused(m_nameEdit, tr("Can't contains special characters!"));
}
