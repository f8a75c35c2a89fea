/*
 * Files the blocks a client sends to a sub-station, one list per device id. The two setters let
 * check() ask the installation about the login before they take m_mutex and append.
 */
#include "SubStationSim.h"

#include "LogicMdlTestControl.h"
#include "SimInstallation.h"

using namespace LogicMdlTest;

// The login is tested before the kind and the block, so a null block from a logged-out id gives
// ErrNotLoggedIn, not -2.
int SubStationSim::check(SimInstallation &installation, const QString &devId, const void *block)
{
    SimDevice device;
    if (!installation.loggedIn(devId, &device))
        return ErrNotLoggedIn;
    if (device.kind != SimDevice::SubStation)
        return ErrUnsupported;
    return block ? 0 : -2;
}

int SubStationSim::setChannels(SimInstallation &installation, const QString &devId, const void *block)
{
    const int result = check(installation, devId, block);
    if (result != 0)
        return result;
    QMutexLocker lock(&m_mutex);
    // The bytes are copied, so the caller may free the block afterwards; it must hold at least
    // kChannelBlockSize readable bytes.
    m_channels[devId].append(QByteArray(static_cast<const char *>(block), kChannelBlockSize));
    return 0;
}

int SubStationSim::setUser(SimInstallation &installation, const QString &devId, const void *block)
{
    const int result = check(installation, devId, block);
    if (result != 0)
        return result;
    QMutexLocker lock(&m_mutex);
    m_users[devId].append(QByteArray(static_cast<const char *>(block), kUserBlockSize));
    return 0;
}

QList<QByteArray> SubStationSim::channelBlocks(const QString &devId) const
{
    QMutexLocker lock(&m_mutex);
    return m_channels.value(devId);
}

QList<QByteArray> SubStationSim::userBlocks(const QString &devId) const
{
    QMutexLocker lock(&m_mutex);
    return m_users.value(devId);
}
