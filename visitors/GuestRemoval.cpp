/*
 * Deletes guests and whole organisations from the visitor store, taking a guest's feature out of
 * the logic module only after his row is gone.
 */
#include "GuestRemoval.h"

#include "CCommon.h"
#include "SqlVisitorDatabase.h"

bool GuestRemoval::removeGuest(int personId)
{
    SqlVisitorDatabase *store = SqlVisitorDatabase::instance();
    if (!store || store->deletePerson(personId) != 0)
        return false;
    CCommon::instance()->RemoveGuestFromDevice(personId);
    return true;
}

bool GuestRemoval::removeOrganization(int orgId)
{
    SqlVisitorDatabase *store = SqlVisitorDatabase::instance();
    if (!store)
        return false;
    bool allGone = true;
    for (int org : store->selectOrgSubtree(orgId)) {
        // removeGuest stands left of && so that it still runs after an earlier failure.
        for (int personId : store->selectPersonIdsByOrg(org))
            allGone = removeGuest(personId) && allGone;
    }
    return store->deleteOrg(orgId) == 0 && allGone;
}
