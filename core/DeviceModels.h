#pragma once

#include <QLatin1String>
#include <QString>

// Model texts of devices whose prefixes decide behaviour (decoder types,
// masters, decoders without node configuration).
namespace DeviceModels {

// A literal's Latin-1 view with its length counted at compile time by every
// compiler (the one-argument constructor counts with strlen).
template <int N>
constexpr QLatin1String latin1(const char (&text)[N])
{
    return QLatin1String(text, N - 1);
}

// Decoder type data of the add dialog and what each is stored as.
constexpr QLatin1String kXdr4410 = latin1("XDR4410");
constexpr QLatin1String kXdr4410Master = latin1("XDR4410-master");
constexpr QLatin1String kXdr5520 = latin1("XDR5520");
constexpr QLatin1String kQvNvd5520 = latin1("QV_NVD_5520");
constexpr QLatin1String kQvNvd5520G4 = latin1("QV_NVD_5520_G4");

// A found decoder's model: begins with kNvd; a master ends with kMasterSuffix.
constexpr QLatin1String kNvd = latin1("NVD");
constexpr QLatin1String kMasterSuffix = latin1("-master");
// Found devices are sorted into kinds by these words of their model, any case.
constexpr QLatin1String kFaceWord = latin1("FACE");

// A TV-wall master decoder: addressed by its id and a virtual screen's ID
// text with the free-window and window-play commands (1012 to 1016).
constexpr QLatin1String kTvWallMaster = kXdr4410;
// A stand-alone decoder: addressed one per screen with split, decode and
// polling commands (1001 to 1003).
constexpr QLatin1String kStandAloneDecoder = kQvNvd5520;

// Compared case-sensitively with the start of DeviceDBInfo::devstyle.
inline bool isTvWallMaster(const QString &model) { return model.startsWith(kTvWallMaster); }
inline bool isStandAloneDecoder(const QString &model) { return model.startsWith(kStandAloneDecoder); }

} // namespace DeviceModels
