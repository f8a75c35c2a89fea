#include "SetupRights.h"

#include "CCommon.h"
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
