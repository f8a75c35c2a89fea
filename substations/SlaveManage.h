#pragma once

#include "IDeviceReferenceOwner.h"
#include "SlaveDBInfo.h"

#include <QList>
#include <QPair>
#include <QString>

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

    // Copies of every sub-station, in the order they are kept.
    void getSlaveList(QList<SlaveDBInfo> &out) const { out = m_slaves; }
    // Copies the first sub-station with that id; false, out untouched, when none.
    bool getSlaveInfo(int id, SlaveDBInfo &out) const;
    // The name of the sub-station with that id, empty when there is none.
    QString getSlaveName(int id) const;
    // Until the sub-station store is read here, the list is handed in whole.
    void setSlaveList(const QList<SlaveDBInfo> &slaves) { m_slaves = slaves; }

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
    QList<SlaveDBInfo> m_slaves;
};
