#pragma once

#include <QString>

// The beginnings of device model texts that decide how a device is driven.
// Compared case-sensitively with the start of DeviceDBInfo::devstyle.
namespace DeviceModels {

// A TV-wall master decoder: addressed by its id and a virtual screen's ID
// text with the free-window and window-play commands (1012 to 1016).
inline const QString kTvWallMaster = QStringLiteral("XDR4410");
// A stand-alone decoder: addressed one per screen with split, decode and
// polling commands (1001 to 1003).
inline const QString kStandAloneDecoder = QStringLiteral("QV_NVD_5520");

inline bool isTvWallMaster(const QString &model) { return model.startsWith(kTvWallMaster); }
inline bool isStandAloneDecoder(const QString &model) { return model.startsWith(kStandAloneDecoder); }

} // namespace DeviceModels
