#include "ClientEnd.h"

#include "AlarmSubscribeManage.h"
#include "CCommon.h"
#include "CDevManager.h"
#include "CGateGuardManager.h"
#include "ClearLogs.h"
#include "EventPlanManage.h"
#include "GlobalDataCenter.h"
#include "LanguageManage.h"
#include "LoginTokenStore.h"
#include "MainWindow.h"
#include "MessageCenter.h"
#include "NvdDataManager.h"
#include "ServiceLifetime.h"
#include "SqlEventDatabase.h"
#include "SqlLogDatabase.h"
#include "SqlVisitorDatabase.h"
#include "TvWallManage.h"

void ClientEnd::run(MainWindow &window)
{
    if (window.m_ended)
        return;
    window.m_ended = true;
    stopDeliveries();
    handOverWhatCame();
    window.deletePages();
    releaseServices();
}

// When the module has stopped, nothing reaches the core's alarm queue any
// more: what it holds is all there will be.
void ClientEnd::stopDeliveries()
{
    if (CCommon *common = CCommon::existing())
        common->StopLogicMdl();
}

// Every alarm the module delivered goes to the receivers that keep alarms
// (the event centre queues it for the store); the pop-ups, linkage and sound
// no longer react.
void ClientEnd::handOverWhatCame()
{
    if (MessageCenter *hub = MessageCenter::existing())
        hub->handOverForStoring();
}

// In the order the services depend on each other: the alarm store first,
// which writes every alarm its writer was handed before it closes; the
// subscriptions the hand-over asked are gone only after it; the core last.
void ClientEnd::releaseServices()
{
    ServiceLifetime::close();
    SqlEventDatabase::release();
    CDevManager::release();
    LoginTokenStore::release();
    SqlLogDatabase::release();
    SqlVisitorDatabase::release();
    MessageCenter::release();
    GlobalDataCenter::release();
    EventPlanManage::release();
    TvWallManage::release();
    LanguageManage::release();
    AlarmSubscribeManage::release();
    NvdDataManager::release();
    CGateGuardManager::release();
    ClearLogs::release();
    CCommon::release();
}
