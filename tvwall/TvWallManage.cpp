#include "TvWallManage.h"

#include "ServiceLifetime.h"

namespace {
TvWallManage *s_instance = nullptr;
}

TvWallManage *TvWallManage::instance()
{
    if (!s_instance) {
        if (ServiceLifetime::isClosed())
            return nullptr;
        s_instance = new TvWallManage;
    }
    return s_instance;
}

void TvWallManage::release()
{
    delete s_instance;
    s_instance = nullptr;
}

void TvWallManage::deleteTvWallOfMaster(int deviceId)
{
    m_removedMasters.append(deviceId);
}
