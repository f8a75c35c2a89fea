#include "PlayRate.h"

#include <QtGlobal>

QString PlayRate::text(int rate)
{
    // The module's speed value against its normal 25: 75 plays three times
    // as fast ("3x"), 12 about half as fast ("1/2x"). Nothing reported yet
    // counts as normal speed.
    constexpr int kNormal = 25;
    if (rate <= 0 || rate == kNormal)
        return QStringLiteral("1x");
    if (rate > kNormal) {
        if (rate % kNormal == 0)
            return QStringLiteral("%1x").arg(rate / kNormal);
        return QStringLiteral("%1x").arg(double(rate) / kNormal, 0, 'f', 1);
    }
    return QStringLiteral("1/%1x").arg(qRound(double(kNormal) / rate));
}
