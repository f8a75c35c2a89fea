#pragma once

#include <QString>

// The alarm linkage keeps tasks on TV-wall decoder windows it opened; when an
// operator closes such a window the TV-wall page tells the owner, so those
// tasks are forgotten. The owner registers itself when it is created; no
// owner means nothing to release. GUI thread only.
class ILinkWindowRelease
{
public:
    // windowId 0 stands for the whole screen.
    virtual void releaseLinkWindow(int decoderId, const QString &screenId, int windowId) = 0;

    static void registerReleaser(ILinkWindowRelease *owner);
    static void unregisterReleaser(ILinkWindowRelease *owner);
    static ILinkWindowRelease *releaser();

protected:
    ~ILinkWindowRelease() = default;
};
