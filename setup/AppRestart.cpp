#include "AppRestart.h"

#include "CCommon.h"
#include "SingleInstanceGuard.h"

void AppRestart::request()
{
    SingleInstanceGuard::markLoggingOut();
    CCommon::instance()->NotifyAppReboot();
}
