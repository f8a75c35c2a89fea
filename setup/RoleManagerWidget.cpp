/*
 * Lists the stored roles in a table and runs the add, change and delete actions on them.
 * freshData() reads the roles from the store and keeps a copy of each in m_rows under its table
 * row, which is how the row actions find their record. Adding and changing share one editor,
 * loaded through setRole() before each exec(), and a result of 1 reloads the table.
 */
#include "RoleManagerWidget.h"

#include "AccountLookup.h"
#include "RoleAddWidget.h"
#include "SqlLogDatabase.h"
#include "StoreText.h"
#include "UserRights.h"
#include "ZMessageBox.h"

#include <QPushButton>
#include <QTableWidget>

namespace {

// In the order of the titles given to the base class in the constructor; change both together.
enum Column { NameColumn, MarkColumn, OperateColumn, AddColumn };

} // namespace

RoleManagerWidget::RoleManagerWidget(QWidget *parent)
    : AccountListWidget({tr("RoleName"), tr("Mark"), tr("Operate"), tr("AddRole")}, parent)
    , m_editor(new RoleAddWidget(this))
{
    addButton()->setText(tr("Add Role"));
    connect(addButton(), &QPushButton::clicked, this, &RoleManagerWidget::onClickedAddRole, Qt::QueuedConnection);
    freshData();
}

RoleManagerWidget::~RoleManagerWidget() = default;

void RoleManagerWidget::freshData()
{
    clearRows();
    m_rows.clear();
    SqlLogDatabase *store = SqlLogDatabase::instance();
    if (!showsAccounts() || !store)
        return;
    RoleDBInfo *roles = nullptr;
    int count = 0;
    store->selectRoles(RoleDBInfo(), roles, count);
    table()->setRowCount(count > 0 ? count : 0);
    for (int i = 0; i < count; ++i) {
        // A copy, since the list is released below while the row actions need the record later.
        m_rows[i] = roles[i];
        setTextItem(i, NameColumn, storeText(roles[i].name));
        setTextItem(i, MarkColumn, storeText(roles[i].mark));
        addOperateButtons(i, OperateColumn);
    }
    store->releaseRoles(roles, count);
}

void RoleManagerWidget::onClickedAddRole()
{
    m_editor->setRole(RoleDBInfo());
    if (m_editor->exec() == 1)
        freshData();
}

// A row without an entry in m_rows is ignored. The signal goes out after a cancelled edit too, so
// receivers can't take it as proof of a change.
void RoleManagerWidget::modifySelectRow(int row)
{
    table()->selectRow(row);
    const auto it = m_rows.find(row);
    if (it == m_rows.end())
        return;
    m_editor->setRole(it->second);
    if (m_editor->exec() == 1)
        freshData();
    emit signalIsChange();
}

void RoleManagerWidget::deleteSelectRow(int row)
{
    table()->selectRow(row);
    const auto it = m_rows.find(row);
    if (it == m_rows.end())
        return;
    // Copied, so the steps below don't depend on the map entry, which is erased on success.
    const RoleDBInfo role = it->second;
    if (role.id == RoleAddWidget::kAdministratorRole) {
        ZMessageBox::showMessage(tr("Default role can't be deleted!"), ZMessageBox::Ok);
        return;
    }
    SqlLogDatabase *store = SqlLogDatabase::instance();
    if (!store)
        return;
    UserDBInfo filter;
    filter.role = role.id;
    // Counts the users whose role is this one; a single one blocks the deletion, so no account is
    // left pointing to a missing role.
    if (AccountLookup::userCount(filter) > 0) {
        ZMessageBox::showMessage(tr("Can't delete a role which holds a user accout!"), ZMessageBox::Ok);
        return;
    }
    if (ZMessageBox::showMessage(tr("Delete this role,reallly?"), ZMessageBox::Yes | ZMessageBox::No)
        != ZMessageBox::Yes)
        return;
    if (!UserRights::check(UserRights::kUserManage))
        return;
    if (store->deleteRoles(role)) {
        // The role's channel rights go only after the role itself is deleted; a failed delete
        // leaves them in place.
        ChanRightDBInfo rights;
        rights.roleid = role.id;
        rights.userid = 0;
        store->deleteChanRights(rights);
        m_rows.erase(row);
        ZMessageBox::showMessage(tr("Succeed to delete this role!"), ZMessageBox::Ok);
    }
    freshData();
    emit signalIsChange();
}
