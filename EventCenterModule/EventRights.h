#pragma once

#include "CCommon.h"

// The rights of the logged-in user that the event centre's controls need,
// checked again at every write.
namespace EventRights {

constexpr int kEventHandling = 0x8;     // level, mark, favourite and disposal of an event

inline bool granted(int right)
{
    // Without the service object nobody is logged in.
    CCommon *common = CCommon::existing();
    return common && (common->GetUserRight() & right) != 0;
}

} // namespace EventRights
