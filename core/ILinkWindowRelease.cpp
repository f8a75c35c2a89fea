/*
 * Holds one unowned pointer, and the last registration wins.
 */
#include "ILinkWindowRelease.h"

namespace {
ILinkWindowRelease *s_owner = nullptr;
}

void ILinkWindowRelease::registerReleaser(ILinkWindowRelease *owner)
{
    s_owner = owner;
}

void ILinkWindowRelease::unregisterReleaser(ILinkWindowRelease *owner)
{
    // A replaced owner that unregisters late leaves its successor in place.
    if (s_owner == owner)
        s_owner = nullptr;
}

ILinkWindowRelease *ILinkWindowRelease::releaser()
{
    return s_owner;
}
