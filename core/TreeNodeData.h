#pragma once

#include <QList>
#include <QMetaType>
#include <QString>
#include <QVariant>

// The payload of one device-tree item: a group, a device or one channel.
struct TreeNodeData
{
    int nType = 0;      // 0 group, 1 video input, 2 alarm input, 3 decoder output, 4 device
    QString strName;
    int nGroupId = 0;   // the group, or the device's own group for device items
    int nDevId = 0;     // 0 for group items
    int nWayNum = 0;    // 1-based within its kind; 0 for group and device items

    // A copy of the record the variant holds, a converted one, or the default.
    static TreeNodeData fromVariant(const QVariant &value);
    // Declares "TreeNodeData" and "QList<TreeNodeData>" for queued and
    // string-based connections; safe to call more than once.
    static void registerMetaTypes();
};

Q_DECLARE_METATYPE(TreeNodeData)
