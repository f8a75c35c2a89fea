#pragma once

#include <QList>

// The TV-wall manager: the walls, their decoding, grids, virtual screens and
// task plans.
class TvWallManage
{
public:
    static TvWallManage *instance();
    static void release();

    // Removes every TV wall whose master is the device.
    void deleteTvWallOfMaster(int deviceId);

    // Until the TV walls are kept here, removals are only noted.
    QList<int> removedMasters() const { return m_removedMasters; }
    void clearRemovedMasters() { m_removedMasters.clear(); }

private:
    TvWallManage() = default;
    ~TvWallManage() = default;

    QList<int> m_removedMasters;
};
