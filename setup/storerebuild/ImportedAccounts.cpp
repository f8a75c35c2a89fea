/*
 * Decides in one pass over the users and roles of a built store whether someone could still manage
 * users after the import. The row callbacks record what they find in shared locals, and the
 * verdict is drawn from these once the reading ends.
 */
#include "ImportedAccounts.h"

#include "RoleDBInfo.h"
#include "SqlLogDatabase.h"
#include "StoreText.h"
#include "UserDBInfo.h"

#include <QSet>

namespace {

constexpr int kAdministratorRole = 1;

} // namespace

QString ImportedAccounts::problem(const QString &file, int manageRight)
{
    QString why;
    // The login takes the first user of a name.
    QSet<QString> names;
    bool manager = false;
    bool administratorRole = false;
    const bool read = SqlLogDatabase::readAccounts(
        file,
        [&](const UserDBInfo &user) {
            if (user.id < 1) {
                why = QStringLiteral("a user has the id %1").arg(user.id);
                return false;
            }
            if (manager)
                return true;
            const QString name = storeText(user.name);
            // Only the first row of a name counts: if a second "op" has the right and the first
            // does not, "op" is no manager.
            if (name.isEmpty() || names.contains(name))
                return true;
            names.insert(name);
            manager = (user.right & manageRight) != 0;
            // The names have served their purpose now; later users are still read for their ids.
            if (manager)
                names = QSet<QString>();
            return true;
        },
        [&](const RoleDBInfo &role) {
            if (role.id < 1) {
                why = QStringLiteral("a role has the id %1").arg(role.id);
                return false;
            }
            if (role.id == kAdministratorRole && (role.right & manageRight))
                administratorRole = true;
            return true;
        });
    // Tested before read, so that a bad id is reported as such whatever readAccounts() returned.
    if (!why.isEmpty())
        return why;
    if (!read)
        return QStringLiteral("the users cannot be read");
    if (!administratorRole)
        return QStringLiteral("role 1 does not keep the right to manage users");
    return manager ? QString() : QStringLiteral("no user of the archive who can log in may manage users");
}
