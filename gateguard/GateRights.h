#pragma once

#include "UserRights.h"

// The right the gate-guard window needs: its pages watch and search the
// terminals' pass events and switch their real-time reporting, which is
// alarm management. Checked when the window shows and again at every write.
namespace GateRights {

constexpr int kGateGuard = UserRights::kGateGuard;
// The persons, faces and permissions stored on the terminals are resources
// of the resource window.
constexpr int kGateManage = UserRights::kResources;

inline bool granted(int right = kGateGuard)
{
    return UserRights::granted(right);
}

inline QString refusedText()
{
    return UserRights::refusedText();
}

} // namespace GateRights
