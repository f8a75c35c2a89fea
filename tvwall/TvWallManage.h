#pragma once

#include "IDeviceReferenceOwner.h"

#include <QList>
#include <QPair>

// The TV-wall manager: the walls, their decoding, grids, virtual screens and
// task plans. While it exists it is the owner of the TV walls' references to
// devices.
class TvWallManage final : public IDeviceReferenceOwner
{
public:
    static TvWallManage *instance();
    static void release();

    // Removes every TV wall whose master is the device.
    void deleteTvWallOfMaster(int deviceId);
    // Removes the walls' references to the device's video channels above
    // videoCount, after its channel count dropped.
    void removeChannelsBeyond(int deviceId, int videoCount);

    void removeDeviceReferences(int deviceId, int videoCount) override;
    void trimDeviceReferences(int deviceId, int videoCount, int alarmCount) override;

    // Until the TV walls are kept here, removals are only noted: the masters
    // whose walls went, and (device, video count) of every trim.
    QList<int> removedMasters() const { return m_removedMasters; }
    void clearRemovedMasters() { m_removedMasters.clear(); }
    QList<QPair<int, int>> trimmedChannels() const { return m_trimmedChannels; }
    void clearTrimmedChannels() { m_trimmedChannels.clear(); }

private:
    TvWallManage();
    ~TvWallManage();

    QList<int> m_removedMasters;
    QList<QPair<int, int>> m_trimmedChannels;
};
