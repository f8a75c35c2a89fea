#include "SetupRights.h"

#include "CCommon.h"
#include "SqlLogDatabase.h"
#include "StoreText.h"
#include "ZMessageBox.h"

bool SetupRights::canManage()
{
    return (CCommon::instance()->GetUserRight() & kManageRight) != 0;
}

bool SetupRights::checkManage()
{
    if (canManage())
        return true;
    ZMessageBox::showMessage(tr("Has no enough right!"), ZMessageBox::Ok);
    return false;
}

bool SetupRights::loggedInUser(UserDBInfo &out)
{
    CCommon *common = CCommon::instance();
    const QString name = common->GetUserName();
    SqlLogDatabase *store = SqlLogDatabase::instance();
    if (name.isEmpty() || !store)
        return false;
    UserDBInfo filter;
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
