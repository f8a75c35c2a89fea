/*
 * Keeps the single TV-wall manager and answers device removals and trims by appending them to
 * lists. Its lifetime is its registration: the constructor registers it as owner of the TV walls'
 * references, the destructor takes it out.
 */
#include "TvWallManage.h"

#include "ServiceLifetime.h"

namespace {
TvWallManage *s_instance = nullptr;
}

// Returns null once the services are closed and no manager exists, so callers check the result.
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

TvWallManage::TvWallManage()
{
    registerOwner(TvWalls, this);
}

TvWallManage::~TvWallManage()
{
    unregisterOwner(TvWalls, this);
}

void TvWallManage::deleteTvWallOfMaster(int deviceId)
{
    m_removedMasters.append(deviceId);
}

void TvWallManage::removeChannelsBeyond(int deviceId, int videoCount)
{
    m_trimmedChannels.append(qMakePair(deviceId, videoCount));
}

void TvWallManage::removeDeviceReferences(int deviceId, int videoCount)
{
    Q_UNUSED(videoCount)
    deleteTvWallOfMaster(deviceId);
}

void TvWallManage::trimDeviceReferences(int deviceId, int videoCount, int alarmCount)
{
    Q_UNUSED(alarmCount)
    removeChannelsBeyond(deviceId, videoCount);
}
