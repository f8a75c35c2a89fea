#pragma once

// Removing a guest takes his row from the visitor store and his face feature
// from the logic module, so that his face no longer matches anyone.
class GuestRemoval
{
public:
    // False when the row could not be deleted; the module is then left alone.
    static bool removeGuest(int personId);
    // The organisation, everything below it and all their guests.
    static bool removeOrganization(int orgId);
};
