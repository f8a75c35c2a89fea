/*
 * Lists the store's users in a table and lets them be added, changed or deleted. freshData() fills
 * the table and m_rows together, so a row number finds its record; the row handlers look the
 * record up there and reload after a change. One editor serves both adding and changing, so
 * setUser() has to come before each exec().
 */
#include "UserManagerWidget.h"

#include "AccountLookup.h"
#include "SetupRights.h"
#include "SqlLogDatabase.h"
#include "StoreText.h"
#include "UserAddWidget.h"
#include "UserRights.h"
#include "ZMessageBox.h"

#include <QPushButton>
#include <QTableWidget>

namespace {

// Same order as the titles passed in the constructor; a change to one needs the other.
enum Column { NameColumn, RoleColumn, StatusColumn, MarkColumn, OperateColumn, AddColumn };

// The first administrator, created by the first start.
constexpr int kSystemManager = 1;

} // namespace

UserManagerWidget::UserManagerWidget(QWidget *parent)
    : AccountListWidget({tr("UserName"), tr("Role"), tr("Status"), tr("Mark"), tr("Operate"), tr("AddUser")},
                        parent)
    , m_editor(new UserAddWidget(this))
{
    addButton()->setText(tr("Add User"));
    // Queued, so the editor opens from the event loop after the button has finished handling its
    // click.
    connect(addButton(), &QPushButton::clicked, this, &UserManagerWidget::onClickedAddUser, Qt::QueuedConnection);
    freshData();
}

UserManagerWidget::~UserManagerWidget() = default;

void UserManagerWidget::freshData()
{
    // Cleared before the checks, so that without the right or the store the list ends up empty
    // rather than stale.
    clearRows();
    m_rows.clear();
    SqlLogDatabase *store = SqlLogDatabase::instance();
    if (!showsAccounts() || !store)
        return;
    UserDBInfo *users = nullptr;
    int count = 0;
    store->selectUsers(UserDBInfo(), users, count);
    table()->setRowCount(count > 0 ? count : 0);
    for (int i = 0; i < count; ++i) {
        const UserDBInfo &user = users[i];
        // Copied, because the array goes back to the store below.
        m_rows[i] = user;
        RoleDBInfo role;
        const QString roleName = AccountLookup::roleById(user.role, role) ? storeText(role.name) : tr("Unknown");
        setTextItem(i, NameColumn, storeText(user.name));
        setTextItem(i, RoleColumn, roleName);
        // Nothing records whether a user is logged in; the store gives every
        // user the status 0, shown as "online".
        setTextItem(i, StatusColumn, tr("online"), false);
        setTextItem(i, MarkColumn, storeText(user.mark));
        addOperateButtons(i, OperateColumn);
    }
    store->releaseUsers(users, count);
}

void UserManagerWidget::onClickedAddUser()
{
    m_editor->setUser(UserDBInfo());
    if (m_editor->exec() == 1)
        freshData();
}

void UserManagerWidget::modifySelectRow(int row)
{
    table()->selectRow(row);
    const auto it = m_rows.find(row);
    if (it == m_rows.end())
        return;
    m_editor->setUser(it->second);
    if (m_editor->exec() == 1)
        freshData();
}

void UserManagerWidget::deleteSelectRow(int row)
{
    table()->selectRow(row);
    const auto it = m_rows.find(row);
    if (it == m_rows.end())
        return;
    // A copy, since freshData() clears m_rows and would leave the iterator dangling if it ran
    // while a message box is open.
    const UserDBInfo user = it->second;
    if (user.id == kSystemManager) {
        ZMessageBox::showMessage(tr("System manager can't delete!"), ZMessageBox::Ok);
        return;
    }
    if (ZMessageBox::showMessage(tr("To delete this user, really?"), ZMessageBox::Yes | ZMessageBox::No)
        != ZMessageBox::Yes)
        return;
    if (!UserRights::check(UserRights::kUserManage))
        return;
    // Asked only for a user who holds the user management right; deleting another user skips this
    // check.
    if ((user.right & UserRights::kUserManage) && !SetupRights::checkManagerLeft(user.id, 0))
        return;
    SqlLogDatabase *store = SqlLogDatabase::instance();
    if (store && store->deleteUsers(user)) {
        // The user's own channel rights go only once the user is gone; role id 0 marks them as
        // belonging to no role.
        ChanRightDBInfo rights;
        rights.roleid = 0;
        rights.userid = user.id;
        store->deleteChanRights(rights);
        m_rows.erase(row);
        ZMessageBox::showMessage(tr("Succeed to delete this user!"), ZMessageBox::Ok);
    }
    // Runs after a failed deletion too, so the table shows what the store holds.
    freshData();
}
