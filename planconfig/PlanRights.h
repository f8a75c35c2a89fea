#pragma once

#include "UserRights.h"

// Plan configuration writes (plan views and event plans: switch, delete,
// save) need the plan-configuration right, checked again at every write
// because the user's rights can change while the window is open.
namespace PlanRights {

constexpr int kPlanConfig = UserRights::kPlanConfig;

inline bool granted()
{
    return UserRights::granted(kPlanConfig);
}

// granted(), telling the operator when not.
inline bool check()
{
    return UserRights::check(kPlanConfig);
}

} // namespace PlanRights
