#pragma once

#include "UserRights.h"

// The rights of the logged-in user that the event centre's controls need,
// checked again at every write.
namespace EventRights {

constexpr int kEventHandling = UserRights::kEventHandling;     // level, mark, favourite and disposal of an event

inline bool granted(int right)
{
    return UserRights::granted(right);
}

} // namespace EventRights
