#include "SlaveManage.h"

SlaveManage *SlaveManage::instance()
{
    static SlaveManage *manager = new SlaveManage;
    return manager;
}

SlaveManage::SlaveManage()
{
    registerOwner(SubStations, this);
}

void SlaveManage::deleteDeviceLinks(int deviceId, int channelCount)
{
    m_removedLinks.append(qMakePair(deviceId, channelCount));
}

void SlaveManage::deleteLinksBeyond(int deviceId, int channelCount)
{
    m_trimmedLinks.append(qMakePair(deviceId, channelCount));
}

void SlaveManage::removeDeviceReferences(int deviceId, int videoCount)
{
    deleteDeviceLinks(deviceId, videoCount);
}

void SlaveManage::trimDeviceReferences(int deviceId, int videoCount, int alarmCount)
{
    Q_UNUSED(alarmCount)
    deleteLinksBeyond(deviceId, videoCount);
}

bool SlaveManage::getSlaveInfo(int id, SlaveDBInfo &out) const
{
    for (const SlaveDBInfo &slave : m_slaves) {
        if (slave.ID == id) {
            out = slave;
            return true;
        }
    }
    return false;
}

QString SlaveManage::getSlaveName(int id) const
{
    SlaveDBInfo slave;
    return getSlaveInfo(id, slave) ? QString::fromUtf8(slave.Name, int(qstrnlen(slave.Name, sizeof slave.Name)))
                                   : QString();
}
