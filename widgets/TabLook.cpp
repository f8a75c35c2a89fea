/*
 * Supplies bare style-sheet declarations, without a selector, so a caller can set them directly on
 * one widget.
 */
#include "TabLook.h"

QString TabLook::chosen()
{
    // The two-pixel top edge must follow the border shorthand, which would otherwise replace it.
    return QStringLiteral("background-color:#ffffff;color:#258624;border:1px solid #c8c9cc;"
                          "border-top:2px solid #32b431;");
}

QString TabLook::other()
{
    return QStringLiteral("background-color:#ecf5fb;color:#323535;border:1px solid #c8c9cc;");
}

QString TabLook::chosenSide()
{
    return QStringLiteral("background-color:#ffffff;color:#1876c8;border:1px solid #c8c9cc;"
                          "border-left:2px solid #429be8;");
}

QString TabLook::otherSide()
{
    return QStringLiteral("background-color:#f1f8fb;color:#323535;border:1px solid #c8c9cc;");
}
