/*
 * Maps a type bit to the calls that close, reopen and describe its store. release() and reopen()
 * first do what is built in for the type and then run the hook registered for it, if there is one;
 * schema() uses registered statements only for types it does not know itself. The registrations
 * share one static object without a lock.
 */
#include "ConfigStoreHooks.h"

#include "CDevManager.h"
#include "ConfigArchive.h"
#include "DeviceDatabase.h"
#include "PlanViewDatabase.h"
#include "SqlEventDatabase.h"
#include "SqlLogDatabase.h"

#include <QHash>

namespace {

struct Registered
{
    QHash<int, ConfigStoreHooks::Hook> release;
    QHash<int, ConfigStoreHooks::Hook> reopen;
    QHash<int, QStringList> schema;
};

// Built on first use, so a registration made during static initialisation finds it ready.
Registered &registered()
{
    static Registered hooks;
    return hooks;
}

void run(const QHash<int, ConfigStoreHooks::Hook> &hooks, int typeBit)
{
    const auto it = hooks.constFind(typeBit);
    // Calling an empty std::function throws, so an empty hook counts as none.
    if (it != hooks.constEnd() && *it)
        (*it)();
}

} // namespace

void ConfigStoreHooks::setRelease(int typeBit, Hook hook)
{
    registered().release[typeBit] = std::move(hook);
}

void ConfigStoreHooks::release(int typeBit)
{
    // The view plan type has statements below but no case here or in reopen(): only a registered
    // hook acts on it.
    switch (typeBit) {
    case ConfigArchive::DevicesBit: CDevManager::instance()->SetDatabaseOpen(false); break;
    case ConfigArchive::AlarmEventBit: SqlEventDatabase::release(); break;
    case ConfigArchive::UserBit: SqlLogDatabase::release(); break;
    default: break;
    }
    run(registered().release, typeBit);
}

void ConfigStoreHooks::setReopen(int typeBit, Hook hook)
{
    registered().reopen[typeBit] = std::move(hook);
}

void ConfigStoreHooks::reopen(int typeBit)
{
    switch (typeBit) {
    case ConfigArchive::DevicesBit: CDevManager::instance()->SetDatabaseOpen(true); break;
    case ConfigArchive::AlarmEventBit: SqlEventDatabase::instance(); break;
    case ConfigArchive::UserBit: SqlLogDatabase::instance(); break;
    default: break;
    }
    run(registered().reopen, typeBit);
}

void ConfigStoreHooks::setSchema(int typeBit, const QStringList &statements)
{
    registered().schema[typeBit] = statements;
}

QStringList ConfigStoreHooks::schema(int typeBit)
{
    switch (typeBit) {
    case ConfigArchive::DevicesBit: return DeviceDatabase::schema();
    case ConfigArchive::ViewPlanBit: return PlanViewDatabase::schema();
    case ConfigArchive::AlarmEventBit: return SqlEventDatabase::schema();
    case ConfigArchive::UserBit: return SqlLogDatabase::schema();
    default: return registered().schema.value(typeBit);
    }
}
