#include "AppRestart.h"

#include "CCommon.h"
#include "SetupRights.h"
#include "SingleInstanceGuard.h"
#include "ZMessageBox.h"

void AppRestart::request()
{
    SingleInstanceGuard::markLoggingOut();
    CCommon::instance()->NotifyAppReboot();
}

bool AppRestart::confirmSettingsSave()
{
    if (ZMessageBox::showMessage(tr("Click \"Yes\" to restart the program and apply the configuration."),
                                 ZMessageBox::Yes | ZMessageBox::No)
        != ZMessageBox::Yes)
        return false;
    return SetupRights::checkManage();
}
