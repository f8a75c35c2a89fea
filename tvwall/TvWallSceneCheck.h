#pragma once

#include "DecodingDBInfo.h"
#include "VirtualScreenDBInfo.h"

#include <QList>

// Whether a TV wall's stored structure is what its master decoder reports:
// every stored virtual screen is one of the decoder's with the same
// rectangle, and every output bound to a screen lies within it.
struct TvWallSceneCheck
{
    int sameVScreen = 0;
    // Bound outputs found inside their screens; for diagnosis only.
    int sameMonitor = 0;
    bool isConfigSame = false;

    bool matches(int storedScreens) const { return isConfigSame && sameVScreen == storedScreens; }

    // infos: the decoder's virtual-screen answers (DecoderVirtualInfo blocks).
    static TvWallSceneCheck compare(const QList<const char *> &infos, const QList<VirtualScreenDBInfo> &rows,
                                    const QList<DecodingDBInfo> &bindings);
};
