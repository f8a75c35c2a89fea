#pragma once

#include "UserRights.h"

#include <QCoreApplication>

// The right that the setup pages, the configuration import and user
// management need (UserManage, 0x800). Every write checks it again: the page
// may have been opened by a user whose rights changed since.
class SetupRights
{
    Q_DECLARE_TR_FUNCTIONS(SetupRights)
public:
    static constexpr int kManageRight = UserRights::kUserManage;

    static bool canManage();
    // Tells the operator when the right is missing.
    static bool checkManage();
    // Whether a user other than exceptUser and outside exceptRole (0: none)
    // holds the right; when not, tells the operator that the change would
    // leave nobody who can manage users.
    static bool checkManagerLeft(int exceptUser, int exceptRole);
};
