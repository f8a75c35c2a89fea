#pragma once

#include "CCommon.h"
#include "ZMessageBox.h"

#include <QCoreApplication>

// Plan configuration writes (plan views and event plans: switch, delete,
// save) need the plan-configuration right, checked again at every write
// because the user's rights can change while the window is open.
namespace PlanRights {

constexpr int kPlanConfig = 0x400;

inline bool granted()
{
    // Without the service object nobody is logged in.
    CCommon *common = CCommon::existing();
    return common && (common->GetUserRight() & kPlanConfig) != 0;
}

// granted(), telling the operator when not.
inline bool check()
{
    if (granted())
        return true;
    ZMessageBox::showMessage(QCoreApplication::translate("PlanRights", "Has no enough right!"), ZMessageBox::Ok);
    return false;
}

} // namespace PlanRights
