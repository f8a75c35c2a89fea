#include "ConfigStoreHooks.h"

#include "CDevManager.h"
#include "SqlEventDatabase.h"
#include "SqlLogDatabase.h"

#include <QHash>

namespace {

QHash<int, ConfigStoreHooks::Hook> &hooks()
{
    static QHash<int, ConfigStoreHooks::Hook> registered;
    return registered;
}

} // namespace

void ConfigStoreHooks::setRelease(int typeBit, Hook hook)
{
    hooks()[typeBit] = std::move(hook);
}

void ConfigStoreHooks::release(int typeBit)
{
    switch (typeBit) {
    case 0x01: CDevManager::instance()->SetDatabaseOpen(false); break;
    case 0x40: SqlEventDatabase::release(); break;
    case 0x80: SqlLogDatabase::release(); break;
    default: break;
    }
    const auto it = hooks().constFind(typeBit);
    if (it != hooks().constEnd() && *it)
        (*it)();
}
