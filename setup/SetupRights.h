#pragma once

#include <QCoreApplication>

// Someone must be left who can manage users (UserManage, 0x800).
class SetupRights
{
    Q_DECLARE_TR_FUNCTIONS(SetupRights)
public:
    // Whether a user other than exceptUser and outside exceptRole (0: none)
    // holds the right; when not, tells the operator that the change would
    // leave nobody who can manage users.
    static bool checkManagerLeft(int exceptUser, int exceptRole);
};
