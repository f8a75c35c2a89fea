#include "SlaveManage.h"

SlaveManage *SlaveManage::instance()
{
    static SlaveManage *manager = new SlaveManage;
    return manager;
}

void SlaveManage::deleteDeviceLinks(int deviceId, int channelCount)
{
    m_removedLinks.append(qMakePair(deviceId, channelCount));
}
