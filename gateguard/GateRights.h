#pragma once

#include "CCommon.h"

#include <QCoreApplication>

// The right the gate-guard window needs: its pages watch and search the
// terminals' pass events and switch their real-time reporting, which is
// alarm management. Checked when the window shows and again at every write.
namespace GateRights {

constexpr int kGateGuard = 0x4;
// The persons, faces and permissions stored on the terminals are resources
// of the resource window.
constexpr int kGateManage = 0x100;

inline bool granted(int right = kGateGuard)
{
    // Without the service object nobody is logged in.
    CCommon *common = CCommon::existing();
    return common && (common->GetUserRight() & right) != 0;
}

inline QString refusedText()
{
    return QCoreApplication::translate("GateGuardWidget", "Has no enough right!");
}

} // namespace GateRights
