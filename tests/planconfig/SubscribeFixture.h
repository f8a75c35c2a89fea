#pragma once

// The subscription tests' installation: two groups over three devices in the
// device tables of the core, the intelligent categories switched by the
// setting, and helpers to read back what the store holds.

#include "AlarmSubscribeManage.h"
#include "DevicesFixture.h"
#include "GlobalDataCenter.h"
#include "TreeNodeData.h"

#include <QSettings>

namespace SubscribeFixture {

enum { Camera = 11, Dome = 12, Box = 13, Lobby = 1, Yard = 2 };

inline void setSmart(bool on)
{
    QSettings ini(GlobalDataCenter::configPath(), QSettings::IniFormat);
    ini.setValue(QStringLiteral("system/enablesmart"), on ? 1 : 0);
}

// Lobby: Camera-1, Camera-2, Camera alarm 1, Dome-1. Yard: Camera-2, Box-1.
inline void addInstallation()
{
    DevicesFixture::add(DevicesFixture::device(Camera, QStringLiteral("Camera"), 1, 2, 1));
    DevicesFixture::add(DevicesFixture::device(Dome, QStringLiteral("Dome"), 1, 1, 0));
    DevicesFixture::add(DevicesFixture::device(Box, QStringLiteral("Box"), 1, 1, 0));
    DevicesFixture::add(DevicesFixture::group(Lobby, QStringLiteral("Lobby"),
        {DevicesFixture::channel(Camera, 1, 1, QStringLiteral("Camera-1")),
         DevicesFixture::channel(Camera, 2, 1, QStringLiteral("Camera-2")),
         DevicesFixture::channel(Camera, 1, 2, QStringLiteral("Camera-alarm1")),
         DevicesFixture::channel(Dome, 1, 1, QStringLiteral("Dome-1"))}));
    DevicesFixture::add(DevicesFixture::group(Yard, QStringLiteral("Yard"),
        {DevicesFixture::channel(Camera, 2, 1, QStringLiteral("Camera-2")),
         DevicesFixture::channel(Box, 1, 1, QStringLiteral("Box-1"))}));
}

inline TreeNodeData node(int group, int device, int way, int type, const QString &name = QString())
{
    TreeNodeData n;
    n.nType = type;
    n.strName = name;
    n.nGroupId = group;
    n.nDevId = device;
    n.nWayNum = way;
    return n;
}

// "group/device/way/type=state" for every subscription the store holds among
// the installation's channels, in a fixed order.
inline QString held()
{
    QStringList out;
    AlarmSubscribeManage *store = AlarmSubscribeManage::instance();
    for (int group : {Lobby, Yard}) {
        for (int device : {Camera, Dome, Box}) {
            for (int way : {1, 2}) {
                for (int type : {1, 2}) {
                    const int state = store->subscribeState(group, device, way, type);
                    if (state >= 0)
                        out << QStringLiteral("%1/%2/%3/%4=%5").arg(group).arg(device).arg(way).arg(type).arg(state);
                }
            }
        }
    }
    return out.join(QLatin1Char(' '));
}

inline AlarmSubscribeDBInfo stored(int group, int device, int way, int type)
{
    QList<AlarmSubscribeDBInfo> found;
    AlarmSubscribeManage::instance()->findSubscribes(found, group, device, way, type);
    return found.value(0);
}

} // namespace SubscribeFixture
