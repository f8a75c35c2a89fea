/*
 * Keeps one unowned pointer per role; registering again for a role replaces the earlier owner.
 */
#include "IDeviceReferenceOwner.h"

namespace {
// Registered, unregistered and used on the GUI thread only.
IDeviceReferenceOwner *s_owners[IDeviceReferenceOwner::EventPlans + 1] = {};
}

void IDeviceReferenceOwner::registerOwner(Role role, IDeviceReferenceOwner *owner)
{
    s_owners[role] = owner;
}

void IDeviceReferenceOwner::unregisterOwner(Role role, IDeviceReferenceOwner *owner)
{
    // An owner that was already replaced must not clear its successor's entry.
    if (s_owners[role] == owner)
        s_owners[role] = nullptr;
}

IDeviceReferenceOwner *IDeviceReferenceOwner::owner(Role role)
{
    return s_owners[role];
}
