/*
 * Reads user and role records from the store for callers that need one record or a count. Each
 * query gets an array from the store, which is handed back with the matching release call after
 * the wanted record has been copied out.
 */
#include "AccountLookup.h"

#include "CCommon.h"
#include "SqlLogDatabase.h"
#include "StoreText.h"

bool AccountLookup::loggedInUser(UserDBInfo &out)
{
    CCommon *common = CCommon::instance();
    const QString name = common->GetUserName();
    SqlLogDatabase *store = SqlLogDatabase::instance();
    if (name.isEmpty() || !store)
        return false;
    UserDBInfo filter;
    // An id below 1 means none is known, so the name is the filter. The name is compared
    // afterwards in both cases, so a record found by id under another name does not count.
    if (common->GetUserId() >= 1)
        filter.id = common->GetUserId();
    else
        setStoreText(filter.name, name);
    UserDBInfo *users = nullptr;
    int count = 0;
    store->selectUsers(filter, users, count);
    const bool found = count > 0 && storeText(users[0].name) == name;
    if (found)
        out = users[0];
    store->releaseUsers(users, count);
    return found;
}

int AccountLookup::userCount(const UserDBInfo &filter)
{
    SqlLogDatabase *store = SqlLogDatabase::instance();
    if (!store)
        return 0;
    UserDBInfo *users = nullptr;
    int count = 0;
    store->selectUsers(filter, users, count);
    store->releaseUsers(users, count);
    return count;
}

bool AccountLookup::roleById(int id, RoleDBInfo &out)
{
    SqlLogDatabase *store = SqlLogDatabase::instance();
    if (id < 1 || !store)
        return false;
    RoleDBInfo filter;
    filter.id = id;
    RoleDBInfo *roles = nullptr;
    int count = 0;
    store->selectRoles(filter, roles, count);
    if (count > 0)
        out = roles[0];
    store->releaseRoles(roles, count);
    return count > 0;
}
