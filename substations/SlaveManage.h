#pragma once

#include "IDeviceReferenceOwner.h"

#include <QList>
#include <QPair>

// The sub-station manager: the sub-stations and the links of local channels
// to them. Lives until the process ends and owns the sub-station links to
// devices from its creation on.
class SlaveManage final : public IDeviceReferenceOwner
{
public:
    static SlaveManage *instance();

    // Deletes every sub-station link of the device's video channels
    // 1..channelCount.
    void deleteDeviceLinks(int deviceId, int channelCount);
    // Deletes the links of the device's video channels above channelCount,
    // after its channel count dropped.
    void deleteLinksBeyond(int deviceId, int channelCount);

    void removeDeviceReferences(int deviceId, int videoCount) override;
    void trimDeviceReferences(int deviceId, int videoCount, int alarmCount) override;

    // Until the links are kept here, removals are only noted as
    // (device, channel count), the trims apart.
    QList<QPair<int, int>> removedLinks() const { return m_removedLinks; }
    void clearRemovedLinks() { m_removedLinks.clear(); }
    QList<QPair<int, int>> trimmedLinks() const { return m_trimmedLinks; }
    void clearTrimmedLinks() { m_trimmedLinks.clear(); }

private:
    SlaveManage();

    QList<QPair<int, int>> m_removedLinks;
    QList<QPair<int, int>> m_trimmedLinks;
};
