#pragma once

struct RoleDBInfo;
struct UserDBInfo;

// Single-row questions the user pages ask the user store.
class AccountLookup
{
public:
    // The stored row of the logged-in user; false when nobody is logged in
    // or the row is gone.
    static bool loggedInUser(UserDBInfo &out);
    // How many users the filter selects (name, role).
    static int userCount(const UserDBInfo &filter);
    // False, and out untouched, when no role has that id.
    static bool roleById(int id, RoleDBInfo &out);
};
