/*
 * Reads all accounts of the store file at once, then checks the roles before the users and returns
 * the text of the first rule that fails.
 */
#include "ImportedAccounts.h"

#include "RoleDBInfo.h"
#include "SqlLogDatabase.h"
#include "StoreText.h"
#include "UserDBInfo.h"
#include "UserRights.h"

#include <QSet>


namespace {

constexpr int kAdministratorRole = 1;

} // namespace

QString ImportedAccounts::problem(const QString &file)
{
    QList<UserDBInfo> users;
    QList<RoleDBInfo> roles;
    if (!SqlLogDatabase::readAccounts(file, &users, &roles))
        return QStringLiteral("the users cannot be read");
    bool administratorRole = false;
    for (const RoleDBInfo &role : qAsConst(roles)) {
        if (role.id < 1)
            return QStringLiteral("a role has the id %1").arg(role.id);
        if (role.id == kAdministratorRole && (role.right & UserRights::kUserManage))
            administratorRole = true;
    }
    // Also reached when the store has no role 1 at all.
    if (!administratorRole)
        return QStringLiteral("role 1 does not keep the right to manage users");
    // The login takes the first user of a name.
    QSet<QString> names;
    bool manager = false;
    for (const UserDBInfo &user : qAsConst(users)) {
        if (user.id < 1)
            return QStringLiteral("a user has the id %1").arg(user.id);
        const QString name = storeText(user.name);
        // A later row of a taken name is skipped whatever its rights: if the first "ann" lacks the
        // right and the second holds it, the second does not count as a manager.
        if (name.isEmpty() || names.contains(name))
            continue;
        names.insert(name);
        if (user.right & UserRights::kUserManage)
            manager = true;
    }
    return manager ? QString() : QStringLiteral("no user of the archive who can log in may manage users");
}
