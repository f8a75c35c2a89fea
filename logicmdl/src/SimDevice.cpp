/*
 * Converts device kinds to names and back. Reading compares with kindName, ignoring case, so both
 * directions share one set of names; an unknown name leaves *kind unchanged.
 */
#include "SimDevice.h"

QString SimDevice::kindName(Kind kind)
{
    switch (kind) {
    case Decoder: return QStringLiteral("decoder");
    case FaceBox: return QStringLiteral("facebox");
    case SubStation: return QStringLiteral("substation");
    case Encoder: break;
    }
    return QStringLiteral("encoder");
}

bool SimDevice::kindFromName(const QString &name, Kind *kind)
{
    for (Kind k : {Encoder, Decoder, FaceBox, SubStation}) {
        if (name.compare(kindName(k), Qt::CaseInsensitive) == 0) {
            *kind = k;
            return true;
        }
    }
    return false;
}
