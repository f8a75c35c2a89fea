#pragma once

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QMutex>
#include <QString>

class SimInstallation;

// What the client hands a logged-in sub-station: its linked-channel blocks
// and its user blocks, kept byte for byte in the order they came, under the
// client's device id. Logins, status reports and scripted answers of a
// sub-station are those of every simulated device. Thread-safe.
class SubStationSim
{
public:
    static constexpr int kChannelBlockSize = 14080;
    static constexpr int kUserBlockSize = 912;

    // 0, or the stand-in's error when devId names no logged-in sub-station
    // or the block is missing.
    int setChannels(SimInstallation &installation, const QString &devId, const void *block);
    int setUser(SimInstallation &installation, const QString &devId, const void *block);

    QList<QByteArray> channelBlocks(const QString &devId) const;
    QList<QByteArray> userBlocks(const QString &devId) const;

private:
    static int check(SimInstallation &installation, const QString &devId, const void *block);

    mutable QMutex m_mutex;
    QHash<QString, QList<QByteArray>> m_channels;
    QHash<QString, QList<QByteArray>> m_users;
};
