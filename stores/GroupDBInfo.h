#pragma once

#include "ChannelDBInfo.h"

#include <QList>
#include <QMap>
#include <QString>

// One channel group: a GroupTable row of the device store with the group's
// channels, one list per device in ascending device id.
struct GroupDBInfo
{
    int groupId = 0;
    QString name{QLatin1String("")};
    int myGroup = 0;    // parent group, 0 for the top level
    QMap<int, QList<ChannelDBInfo>> channelMap;

    // Copies of the channels of one device (every device when deviceId <= 0)
    // of one style (every style when style is 0), in map and list order.
    void channels(int deviceId, int style, QList<ChannelDBInfo> &out) const
    {
        out.clear();
        if (deviceId <= 0) {
            for (auto it = channelMap.cbegin(); it != channelMap.cend(); ++it)
                appendMatching(it.value(), style, out);
            return;
        }
        const auto it = channelMap.constFind(deviceId);
        if (it != channelMap.cend())
            appendMatching(it.value(), style, out);
    }

private:
    static void appendMatching(const QList<ChannelDBInfo> &list, int style, QList<ChannelDBInfo> &out)
    {
        for (const ChannelDBInfo &channel : list) {
            if (style == 0 || channel.style == style)
                out.append(channel);
        }
    }
};
