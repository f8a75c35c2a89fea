#pragma once

#include "IDeviceReferenceOwner.h"
#include "SlaveDBInfo.h"
#include "SlaveLinkChannelDBInfo.h"
#include "SlaveUserDBInfo.h"
#include "SlaveStore.h"

#include <QList>
#include <QObject>
#include <QString>

class SlaveLoginRound;

// The sub-station service: the sub-stations of the store with their links
// and users, their login round, and what a stored change hands to a
// sub-station. While it exists it is the owner of the sub-stations'
// references to devices. Lives until the process ends; GUI thread only.
class SlaveManage : public QObject, public IDeviceReferenceOwner
{
    Q_OBJECT
public:
    static SlaveManage *instance();
    // The existing manager or null; never creates one.
    static SlaveManage *existing();
    // Tests only: the next instance() opens the store of the current folder.
    static void release();

    SlaveLoginRound *loginRound() const { return m_loginRound; }

    void getSlaveList(QList<SlaveDBInfo> &out) const { out = m_store.slaves(); }
    // Copies the first sub-station with that id; false, out untouched, when none.
    bool getSlaveInfo(int id, SlaveDBInfo &out) const { return m_store.slave(id, out); }
    QString getSlaveName(int id) const;
    void getLinkList(QList<SlaveLinkChannelDBInfo> &out) const { out = m_store.links(); }
    void getUserList(QList<SlaveUserDBInfo> &out) const { out = m_store.users(); }
    // Replaces the sub-stations in memory only, leaving the store alone; the
    // tests of the pages that list sub-stations fill them this way.
    void setSlaveList(const QList<SlaveDBInfo> &slaves) { m_store.setSlaves(slaves); }
    int maxSlaveId() const { return m_store.maxSlaveId(); }

    // Deletes every sub-station link of the device's video channels
    // 1..channelCount. Nothing is sent to the sub-stations.
    void deleteDeviceLinks(int deviceId, int channelCount);
    // Deletes the links of the device's video channels above channelCount,
    // after its channel count dropped.
    void deleteLinksBeyond(int deviceId, int channelCount);
    // Deletes the sub-station with its links and users and logs it out;
    // false, with nothing changed, when the store refuses.
    bool deleteSlave(int id);
    // Writes the sub-station with its links and users in one transaction
    // (modify replaces the stored one of that ID), then hands users and
    // channels to the sub-station. False, with store and lists as they were,
    // when the store refuses.
    bool saveSlave(bool modify, const SlaveDBInfo &slave, const QList<SlaveLinkChannelDBInfo> &links,
                   const QList<SlaveUserDBInfo> &users);

    void removeDeviceReferences(int deviceId, int videoCount) override;
    void trimDeviceReferences(int deviceId, int videoCount, int alarmCount) override;

private:
    SlaveManage();
    ~SlaveManage() override;

    void sendUsers(int id, bool modify) const;
    void sendChannels(int id) const;

    SlaveStore m_store;
    SlaveLoginRound *m_loginRound;
};
