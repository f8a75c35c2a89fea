/*
 * Looks through the stored users for one who would still manage users after a change, and stops at
 * the first. Callers ask before saving, so the store still holds the old rights. Without a store
 * the answer is no.
 */
#include "SetupRights.h"

#include "SqlLogDatabase.h"
#include "UserRights.h"
#include "ZMessageBox.h"

bool SetupRights::checkManagerLeft(int exceptUser, int exceptRole)
{
    bool left = false;
    if (SqlLogDatabase *store = SqlLogDatabase::instance()) {
        UserDBInfo *users = nullptr;
        int count = 0;
        store->selectUsers(UserDBInfo(), users, count);
        for (int i = 0; i < count && !left; ++i) {
            left = (users[i].right & UserRights::kUserManage) && users[i].id != exceptUser
                   && (exceptRole < 1 || users[i].role != exceptRole);
        }
        store->releaseUsers(users, count);
    }
    if (!left)
        ZMessageBox::showMessage(tr("At least one user must keep the right to manage users!"), ZMessageBox::Ok);
    return left;
}
