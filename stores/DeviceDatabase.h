#pragma once

#include "DeviceDBInfo.h"
#include "GroupDBInfo.h"
#include "NvdNodeDBInfo.h"

#include "SqliteStore.h"

#include <QMap>
#include <QString>

// "db_device.db": the devices, the channel groups with their channels and the
// decoder nodes. One object on its own named connection, used from the GUI
// thread only. Writers return whether the statement went through; callers may
// ignore it, the store writes the driver's error text to the debug output.
class DeviceDatabase : public SqliteStore
{
public:
    static DeviceDatabase *instance();
    static void release();

    bool ensureOpen();
    void closeDatabase();
    bool createTables();
    // The statements that make the store's tables.
    static QStringList schema();

    // --- devices ---
    bool insertDevice(const DeviceDBInfo &dev);
    // The device and, when given, its own group with its channels: all of
    // them or, when the store refuses any row, none.
    bool insertDeviceWithGroup(const DeviceDBInfo &dev, const GroupDBInfo *group);
    // devclass and devstyle are written by the insert only.
    bool updateDevice(const DeviceDBInfo &dev);
    bool deleteDevice(int deviceId);
    // Each stored row replaces or adds its entry; other entries stay.
    void loadDevices(QMap<int, DeviceDBInfo> &devices);

    // --- groups and their channels ---
    // Every channel row carries the group's id, whatever the channel says.
    bool insertGroup(const GroupDBInfo &group, bool inTransaction);
    bool deleteGroup(int groupId, bool inTransaction);
    // Delete and insert in one transaction; a failure leaves the stored group.
    bool replaceGroup(const GroupDBInfo &group);
    void loadGroups(QMap<int, GroupDBInfo> &groups);
    // Empties the group and channel tables and clears every device's own group.
    bool resetGroups();

    // --- decoder nodes ---
    // The id the store gave the row goes to insertedId when given.
    bool insertNvdNode(const NvdNodeDBInfo &node, int *insertedId = nullptr);
    // master and parent stay as stored.
    bool updateNvdNode(const NvdNodeDBInfo &node);
    // Conditions: id (>= 1), master (> 0); ip narrows only a filter with id or
    // master, port (> 0) only together with ip. No id and no master: every node.
    bool deleteNvdNodes(const NvdNodeDBInfo &filter);
    // nodes must be null on entry; it then holds count records to hand back to
    // releaseNvdNodes, or stays null with count 0.
    void selectNvdNodes(const NvdNodeDBInfo &filter, NvdNodeDBInfo *&nodes, int &count);
    void releaseNvdNodes(NvdNodeDBInfo *nodes, int count);
    int lastNvdNodeId();
    // The largest key of one of this store's tables; 0 for an empty or unknown
    // table, a failed query or a closed connection.
    int selectLastId(const QString &table);

    static const QString &connectionName();

private:
    DeviceDatabase();
    ~DeviceDatabase();

    bool insertGroupRows(const GroupDBInfo &group);
    bool deleteGroupRows(int groupId);
};
