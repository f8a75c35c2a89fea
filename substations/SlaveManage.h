#pragma once

#include <QList>
#include <QPair>

// The sub-station manager: the sub-stations and the links of local channels
// to them. Lives until the process ends.
class SlaveManage
{
public:
    static SlaveManage *instance();

    // Deletes every sub-station link of the device's video channels
    // 1..channelCount.
    void deleteDeviceLinks(int deviceId, int channelCount);

    // Until the links are kept here, removals are only noted as
    // (device, channel count).
    QList<QPair<int, int>> removedLinks() const { return m_removedLinks; }
    void clearRemovedLinks() { m_removedLinks.clear(); }

private:
    SlaveManage() = default;

    QList<QPair<int, int>> m_removedLinks;
};
