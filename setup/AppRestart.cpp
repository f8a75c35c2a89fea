/*
 * Holds the steps a settings save goes through in turn: confirmSettingsSave asks, writeOut stores
 * the file, and request sets the restart going.
 */
#include "AppRestart.h"

#include "CCommon.h"
#include "ConfigIni.h"
#include "SingleInstanceGuard.h"
#include "UserRights.h"
#include "ZMessageBox.h"

#include <QSettings>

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
    return UserRights::check(UserRights::kUserManage);
}

bool AppRestart::writeOut(QSettings &config)
{
    // setValue may only cache, so sync forces the write here, and status can tell its outcome only
    // afterwards.
    config.sync();
    if (config.status() == QSettings::NoError)
        return true;
    ZMessageBox::showMessage(tr("Failed to write %1!").arg(ConfigIni::path()), ZMessageBox::Ok);
    return false;
}
