#pragma once

#include <QLatin1String>

// Model texts of devices whose prefixes decide behaviour (decoder types,
// masters, decoders without node configuration).
namespace DeviceModels {

// Decoder type data of the add dialog and what each is stored as.
constexpr QLatin1String kXdr4410("XDR4410");
constexpr QLatin1String kXdr4410Master("XDR4410-master");
constexpr QLatin1String kXdr5520("XDR5520");
constexpr QLatin1String kQvNvd5520("QV_NVD_5520");
constexpr QLatin1String kQvNvd5520G4("QV_NVD_5520_G4");

// A found decoder's model: begins with kNvd; a master ends with kMasterSuffix.
constexpr QLatin1String kNvd("NVD");
constexpr QLatin1String kMasterSuffix("-master");
// Found devices are sorted into kinds by these words of their model, any case.
constexpr QLatin1String kFaceWord("FACE");

} // namespace DeviceModels
