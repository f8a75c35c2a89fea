/*
 * Checks how devices, groups with their channels, and decoder nodes are written to the device
 * database and read back. init makes a fresh working folder, the first call of instance() in a
 * test opens the database file there, and cleanup releases the instance before the folder goes.
 * Small builders supply the records, and raw queries on the store's own connection look at the
 * tables or plant triggers and stray rows. Releasing the instance in the middle of a test makes
 * the next instance() read from the file, which shows what was really stored.
 */
#include "DeviceDatabase.h"
#include "TempWorkDir.h"
#include "TestMain.h"

#include <QFile>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QtTest>

#include <memory>

namespace {

DeviceDBInfo storedDevice(int id, const QString &name)
{
    DeviceDBInfo dev;
    dev.deviceId = id;
    dev.name = name;
    dev.ip = QStringLiteral("127.0.10.%1").arg(id);
    dev.port = 8000;
    dev.user = QStringLiteral("admin");
    dev.passwd = QStringLiteral("pw%1").arg(id);
    dev.myGroup = 0;
    dev.seqNum = QStringLiteral("SN%1").arg(id);
    dev.manufactory = 2;
    dev.addingMode = 1;
    dev.devclass = 1;
    dev.devstyle = QStringLiteral("IPC");
    dev.videoInNum = 4;
    dev.videoOutNum = 1;
    dev.alarmInNum = 2;
    dev.alarmOutNum = 1;
    dev.saveAlarmVideo = 1;
    return dev;
}

// The name is built from device and way, so "D7-2" identifies a channel after a load. The group is
// normally left at 0, since insertGroup writes the id of the group that holds the channel.
ChannelDBInfo channel(int dev, int way, int style, int group = 0)
{
    ChannelDBInfo ch;
    ch.myGroup = group;
    ch.name = QStringLiteral("D%1-%2").arg(dev).arg(way);
    ch.myDevice = dev;
    ch.waynum = way;
    ch.style = style;
    return ch;
}

// The id, parent and mark are left at their defaults: the id is given by the database at the
// insert and read back with lastNvdNodeId.
NvdNodeDBInfo node(const QString &ip, int port, int master)
{
    NvdNodeDBInfo n;
    n.name = ip;
    n.ip = ip;
    n.port = port;
    n.webport = 80;
    n.master = master;
    n.nodeid = QStringLiteral("N-") + ip;
    n.devtype = QStringLiteral("NVD");
    n.mac = QStringLiteral("00:11:22:33:44:55");
    n.user = QStringLiteral("admin");
    n.pass = QStringLiteral("nodepw");
    return n;
}

// Answers -1 when the query fails or has no row, so a broken statement cannot pass for an expected
// count of 0.
int deviceRowCount(const QString &sql)
{
    QSqlQuery query(QSqlDatabase::database(DeviceDatabase::connectionName()));
    if (!query.exec(sql) || !query.next())
        return -1;
    return query.value(0).toInt();
}

// The pointer must be null on entry, as selectNvdNodes fills no other. The count starts at -1, so
// a call that left it untouched would not run the loop. Sorting frees the tests from the order of
// the rows.
QList<int> nodeIds(DeviceDatabase *db, const NvdNodeDBInfo &filter)
{
    NvdNodeDBInfo *nodes = nullptr;
    int count = -1;
    db->selectNvdNodes(filter, nodes, count);
    QList<int> ids;
    for (int i = 0; i < count; ++i)
        ids << nodes[i].id;
    db->releaseNvdNodes(nodes, count);
    std::sort(ids.begin(), ids.end());
    return ids;
}

} // namespace

class tst_DeviceDatabase : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void fileIsOwnerOnlyWithTheFourTables();
    void devicesRoundTripWithoutRunTimeState();
    void updateKeepsClassAndModel();
    void loadReplacesAndKeepsOtherEntries();
    void groupRowsCarryTheGroupIdInDeviceOrder();
    void groupsLoadWholeInStoredOrder();
    void replaceGroupSwapsTheChannels();
    void aFailedReplaceKeepsTheStoredGroup();
    void deleteGroupTakesItsChannels();
    void resetGroupsClearsGroupsAndOwnGroups();
    void valuesAreBoundNotSpliced();
    void nodeSelection_data();
    void nodeSelection();
    void nodeDeletion_data();
    void nodeDeletion();
    void nodeUpdateKeepsMasterAndParent();
    void closedConnectionDoesNothing();

private:
    void addNodes();

    // Held by pointer so that cleanup decides when the folder goes, after the database in it has
    // been released.
    std::unique_ptr<TempWorkDir> m_dir;
    // The ids in the order addNodes inserted the nodes.
    QList<int> m_nodeIds;
};

void tst_DeviceDatabase::init()
{
    m_dir = std::make_unique<TempWorkDir>();
}

void tst_DeviceDatabase::cleanup()
{
    DeviceDatabase::release();
    m_dir.reset();
}

void tst_DeviceDatabase::fileIsOwnerOnlyWithTheFourTables()
{
    DeviceDatabase *db = DeviceDatabase::instance();
    QVERIFY(db->isOpen());
    // Qt on Unix reports the owner's rights a second time as those of the current user, so mode
    // 0600 shows up as these four flags. A right for the group or for others would break the exact
    // comparison.
    QCOMPARE(QFile::permissions("db_device.db"), QFileDevice::ReadOwner | QFileDevice::WriteOwner
                                                     | QFileDevice::ReadUser | QFileDevice::WriteUser);
    const QStringList tables = QSqlDatabase::database(DeviceDatabase::connectionName()).tables();
    for (const char *t : {"GroupTable", "DeviceTable", "ChannelTable", "NvdNodeTable"})
        QVERIFY2(tables.contains(QLatin1String(t)), t);
}

void tst_DeviceDatabase::devicesRoundTripWithoutRunTimeState()
{
    DeviceDatabase *db = DeviceDatabase::instance();
    DeviceDBInfo dev = storedDevice(12, QStringLiteral("Gate"));
    // The run-time fields get values other than 0, so that a store which kept one of them would be
    // caught by the zeros expected after the load.
    dev.loginState = 1;
    dev.loginPending = 2;
    dev.lastLoginTime = 123456789;
    dev.webFlag = 7;
    dev.masterFlag = 1;
    QVERIFY(db->insertDevice(dev));
    // The warning has to be announced before the insert that causes it; the test also fails if it
    // does not come.
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("UNIQUE constraint failed"));
    QVERIFY(!db->insertDevice(dev)); // the id is the key

    // The next instance() has to open the file again, so the values compared below come from disk
    // and not from memory.
    DeviceDatabase::release();
    QMap<int, DeviceDBInfo> loaded;
    DeviceDatabase::instance()->loadDevices(loaded);
    QCOMPARE(loaded.size(), 1);
    const DeviceDBInfo &got = loaded[12];
    QCOMPARE(got.name, dev.name);
    QCOMPARE(got.ip, dev.ip);
    QCOMPARE(got.port, dev.port);
    QCOMPARE(got.user, dev.user);
    QCOMPARE(got.passwd, dev.passwd);
    QCOMPARE(got.seqNum, dev.seqNum);
    QCOMPARE(got.manufactory, dev.manufactory);
    QCOMPARE(got.addingMode, dev.addingMode);
    QCOMPARE(got.devclass, dev.devclass);
    QCOMPARE(got.devstyle, dev.devstyle);
    QCOMPARE(got.videoInNum, dev.videoInNum);
    QCOMPARE(got.videoOutNum, dev.videoOutNum);
    QCOMPARE(got.alarmInNum, dev.alarmInNum);
    QCOMPARE(got.alarmOutNum, dev.alarmOutNum);
    QCOMPARE(got.saveAlarmVideo, dev.saveAlarmVideo);
    QCOMPARE(got.loginState, 0);
    QCOMPARE(got.loginPending, 0);
    QCOMPARE(got.lastLoginTime, qint64(0));
    QCOMPARE(got.webFlag, 0);
    QCOMPARE(got.masterFlag, 0);

    QVERIFY(DeviceDatabase::instance()->deleteDevice(12));
    // loadDevices leaves entries alone that the store does not have, so without this clear device
    // 12 would still be in the map after its deletion.
    loaded.clear();
    DeviceDatabase::instance()->loadDevices(loaded);
    QVERIFY(loaded.isEmpty());
}

void tst_DeviceDatabase::updateKeepsClassAndModel()
{
    DeviceDatabase *db = DeviceDatabase::instance();
    DeviceDBInfo dev = storedDevice(3, QStringLiteral("Cam"));
    db->insertDevice(dev);
    dev.name = QStringLiteral("Door");
    // The update writes name, input count and group, but class and model keep what the insert
    // stored: 4 and "other" are ignored, and 1 and "IPC" come back.
    dev.devclass = 4;
    dev.devstyle = QStringLiteral("other");
    dev.videoInNum = 16;
    dev.myGroup = 9;
    QVERIFY(db->updateDevice(dev));
    QMap<int, DeviceDBInfo> loaded;
    db->loadDevices(loaded);
    QCOMPARE(loaded[3].name, QStringLiteral("Door"));
    QCOMPARE(loaded[3].videoInNum, 16);
    QCOMPARE(loaded[3].myGroup, 9);
    QCOMPARE(loaded[3].devclass, 1);
    QCOMPARE(loaded[3].devstyle, QStringLiteral("IPC"));
}

void tst_DeviceDatabase::loadReplacesAndKeepsOtherEntries()
{
    DeviceDatabase *db = DeviceDatabase::instance();
    db->insertDevice(storedDevice(5, QStringLiteral("stored")));
    QMap<int, DeviceDBInfo> map;
    // Device 5 is in both places and is replaced whole, so its login state falls back to 0. Device
    // 6 is unknown to the store and has to survive the load.
    DeviceDBInfo five = storedDevice(5, QStringLiteral("memory"));
    five.loginState = 1;
    map.insert(5, five);
    map.insert(6, storedDevice(6, QStringLiteral("only in memory")));
    db->loadDevices(map);
    QCOMPARE(map.size(), 2);
    QCOMPARE(map[5].name, QStringLiteral("stored"));
    QCOMPARE(map[5].loginState, 0);
    QCOMPARE(map[6].name, QStringLiteral("only in memory"));
}

void tst_DeviceDatabase::groupRowsCarryTheGroupIdInDeviceOrder()
{
    DeviceDatabase *db = DeviceDatabase::instance();
    GroupDBInfo group;
    group.groupId = 4;
    group.name = QStringLiteral("Lobby");
    group.myGroup = 2;
    // The channels claim groups 99 and 0, yet their rows must carry 4, the id of the group they
    // are stored with.
    group.channelMap[7] = {channel(7, 2, 1, 99), channel(7, 1, 1, 99)};
    group.channelMap[3] = {channel(3, 1, 2, 0)};
    QVERIFY(db->insertGroup(group, true));

    QSqlQuery rows(QSqlDatabase::database(DeviceDatabase::connectionName()));
    QVERIFY(rows.exec("SELECT myGroup, myDevice, waynum, style FROM ChannelTable ORDER BY rowid"));
    QList<QList<int>> seen;
    while (rows.next())
        seen << QList<int>{rows.value(0).toInt(), rows.value(1).toInt(), rows.value(2).toInt(), rows.value(3).toInt()};
    // The map is walked by device id, so device 3 comes before 7 although it was added later.
    // Within a device the list order stays: way 2 before way 1.
    QCOMPARE(seen, (QList<QList<int>>{{4, 3, 1, 2}, {4, 7, 2, 1}, {4, 7, 1, 1}}));

    QMap<int, GroupDBInfo> loaded;
    db->loadGroups(loaded);
    QCOMPARE(loaded.size(), 1);
    const GroupDBInfo &got = loaded[4];
    QCOMPARE(got.name, QStringLiteral("Lobby"));
    QCOMPARE(got.myGroup, 2);
    QCOMPARE(got.channelMap.keys(), (QList<int>{3, 7}));
    QCOMPARE(got.channelMap[7].size(), 2);
    QCOMPARE(got.channelMap[7][0].waynum, 2);
    QCOMPARE(got.channelMap[7][0].myGroup, 4);
    QCOMPARE(got.channelMap[7][0].name, QStringLiteral("D7-2"));
    QCOMPARE(got.channelMap[3][0].style, 2);
}

// The groups are read in one pass over the channel rows: rows of several
// groups interleave after a replace, rows of a group that is not stored belong
// to nobody, and a group already in the caller's map is replaced whole.
void tst_DeviceDatabase::groupsLoadWholeInStoredOrder()
{
    DeviceDatabase *db = DeviceDatabase::instance();
    GroupDBInfo a;
    a.groupId = 1;
    a.name = QStringLiteral("A");
    a.channelMap[5] = {channel(5, 1, 1), channel(5, 2, 1)};
    GroupDBInfo b;
    b.groupId = 2;
    b.name = QStringLiteral("B");
    b.channelMap[6] = {channel(6, 3, 1), channel(6, 1, 2)};
    QVERIFY(db->insertGroup(a, true));
    QVERIFY(db->insertGroup(b, true));
    // The replace deletes the rows of ways 1 and 2 and appends new ones behind those of group 2.
    // Way 4 stands before way 3, so a load that sorted by way instead of keeping the stored order
    // would fail.
    a.channelMap[5] = {channel(5, 4, 1), channel(5, 3, 1)};
    a.channelMap[7] = {channel(7, 1, 2)};
    QVERIFY(db->replaceGroup(a));
    QSqlQuery orphan(QSqlDatabase::database(DeviceDatabase::connectionName()));
    // No group 99 is stored, so the load must not make one. The row names device 5, which group 1
    // also uses, so matching by device alone would put it into the wrong group.
    QVERIFY(orphan.exec("INSERT INTO ChannelTable VALUES (99, 'lost', 5, 1, 1)"));

    QMap<int, GroupDBInfo> groups;
    // Has the id of a stored group but another name and an extra device 8. Both must be gone after
    // the load, while group 50, known only to the map, stays.
    GroupDBInfo stale = a;
    stale.name = QStringLiteral("stale");
    stale.channelMap[8] = {channel(8, 1, 1)};
    groups.insert(1, stale);
    GroupDBInfo memoryOnly;
    memoryOnly.groupId = 50;
    groups.insert(50, memoryOnly);
    db->loadGroups(groups);

    QCOMPARE(groups.keys(), (QList<int>{1, 2, 50}));
    const auto ways = [](const QList<ChannelDBInfo> &list) {
        QList<QPair<int, int>> out;
        for (const ChannelDBInfo &ch : list)
            out << qMakePair(ch.waynum, ch.style);
        return out;
    };
    QCOMPARE(groups[1].name, QStringLiteral("A"));
    QCOMPARE(groups[1].channelMap.keys(), (QList<int>{5, 7}));
    QCOMPARE(ways(groups[1].channelMap[5]), (QList<QPair<int, int>>{{4, 1}, {3, 1}}));
    QCOMPARE(ways(groups[1].channelMap[7]), (QList<QPair<int, int>>{{1, 2}}));
    QCOMPARE(groups[1].channelMap[7][0].myGroup, 1);
    QCOMPARE(ways(groups[2].channelMap[6]), (QList<QPair<int, int>>{{3, 1}, {1, 2}}));
    QCOMPARE(groups[2].channelMap[6][1].name, QStringLiteral("D6-1"));
}

void tst_DeviceDatabase::replaceGroupSwapsTheChannels()
{
    DeviceDatabase *db = DeviceDatabase::instance();
    GroupDBInfo group;
    group.groupId = 8;
    group.name = QStringLiteral("A");
    group.channelMap[1] = {channel(1, 1, 1), channel(1, 2, 1)};
    db->insertGroup(group, false);
    group.name = QStringLiteral("B");
    // With no channels left to insert, the replace has to remove both old rows and still store the
    // renamed group.
    group.channelMap.clear();
    QVERIFY(db->replaceGroup(group));
    QCOMPARE(deviceRowCount("SELECT COUNT(*) FROM GroupTable"), 1);
    QCOMPARE(deviceRowCount("SELECT COUNT(*) FROM ChannelTable"), 0);
    QMap<int, GroupDBInfo> loaded;
    db->loadGroups(loaded);
    QCOMPARE(loaded[8].name, QStringLiteral("B"));
    QVERIFY(loaded[8].channelMap.isEmpty());
}

// The delete and the insert stand or fall together: a failing insert must not
// leave the group deleted.
void tst_DeviceDatabase::aFailedReplaceKeepsTheStoredGroup()
{
    DeviceDatabase *db = DeviceDatabase::instance();
    GroupDBInfo group;
    group.groupId = 8;
    group.name = QStringLiteral("A");
    group.channelMap[1] = {channel(1, 1, 1)};
    db->insertGroup(group, true);
    // The trigger refuses inserts into ChannelTable alone, so the old rows can still be deleted
    // before the new channel fails. The group keeps a channel in its map for this reason: without
    // one, nothing would fire the trigger. Afterwards the old name and the old channel must both
    // be back.
    QSqlQuery trigger(QSqlDatabase::database(DeviceDatabase::connectionName()));
    QVERIFY(trigger.exec("CREATE TRIGGER failChannel BEFORE INSERT ON ChannelTable "
                         "BEGIN SELECT RAISE(ABORT, 'refused'); END"));
    group.name = QStringLiteral("B");
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("refused"));
    QVERIFY(!db->replaceGroup(group));
    QMap<int, GroupDBInfo> loaded;
    db->loadGroups(loaded);
    QCOMPARE(loaded[8].name, QStringLiteral("A"));
    QCOMPARE(loaded[8].channelMap[1].size(), 1);
}

void tst_DeviceDatabase::deleteGroupTakesItsChannels()
{
    DeviceDatabase *db = DeviceDatabase::instance();
    // Both groups hold the same ways of the same device, so only the group id tells their rows
    // apart. Deleting by device would take all four rows instead of two.
    for (int id : {1, 2}) {
        GroupDBInfo group;
        group.groupId = id;
        group.name = QString::number(id);
        group.channelMap[5] = {channel(5, 1, 1), channel(5, 2, 1)};
        db->insertGroup(group, true);
    }
    QVERIFY(db->deleteGroup(1, true));
    QCOMPARE(deviceRowCount("SELECT COUNT(*) FROM GroupTable"), 1);
    QCOMPARE(deviceRowCount("SELECT COUNT(*) FROM ChannelTable WHERE myGroup = 2"), 2);
    QCOMPARE(deviceRowCount("SELECT COUNT(*) FROM ChannelTable"), 2);
    QCOMPARE(db->selectLastId("GroupTable"), 2);
}

void tst_DeviceDatabase::resetGroupsClearsGroupsAndOwnGroups()
{
    DeviceDatabase *db = DeviceDatabase::instance();
    // The device points at group 3. The reset must delete the group and set this reference to 0
    // while the device row itself stays.
    DeviceDBInfo dev = storedDevice(1, QStringLiteral("Cam"));
    dev.myGroup = 3;
    db->insertDevice(dev);
    GroupDBInfo group;
    group.groupId = 3;
    group.name = QStringLiteral("Cam");
    group.channelMap[1] = {channel(1, 1, 1)};
    db->insertGroup(group, true);

    QVERIFY(db->resetGroups());
    QMap<int, GroupDBInfo> groups;
    db->loadGroups(groups);
    QVERIFY(groups.isEmpty());
    QMap<int, DeviceDBInfo> devices;
    db->loadDevices(devices);
    QCOMPARE(devices[1].myGroup, 0);
    // Group writes before the next start still land.
    QVERIFY(db->insertGroup(group, true));
    db->loadGroups(groups);
    QCOMPARE(groups.size(), 1);
}

// Names with quotes and SQL in them stay data.
void tst_DeviceDatabase::valuesAreBoundNotSpliced()
{
    DeviceDatabase *db = DeviceDatabase::instance();
    // Pasted into a statement, this text would end the string literal and drop the table. Bound as
    // a value, it comes back unchanged and also works as a node filter.
    const QString evil = QStringLiteral("x'); DROP TABLE DeviceTable; --");
    DeviceDBInfo dev = storedDevice(2, evil);
    dev.passwd = QStringLiteral("p'w\"d");
    QVERIFY(db->insertDevice(dev));
    NvdNodeDBInfo n = node(evil, 1, 2);
    QVERIFY(db->insertNvdNode(n));
    QMap<int, DeviceDBInfo> loaded;
    db->loadDevices(loaded);
    QCOMPARE(loaded[2].name, evil);
    QCOMPARE(loaded[2].passwd, dev.passwd);
    NvdNodeDBInfo filter;
    filter.ip = evil;
    QCOMPARE(nodeIds(db, filter).size(), 1);
    // SQL cannot bind a table name as a value, so selectLastId is expected to answer 0 for text
    // that names no known table. The count below shows that the table is still there.
    QCOMPARE(db->selectLastId("NvdNodeTable; DROP TABLE DeviceTable"), 0);
    QCOMPARE(deviceRowCount("SELECT COUNT(*) FROM DeviceTable"), 1);
}

void tst_DeviceDatabase::addNodes()
{
    DeviceDatabase *db = DeviceDatabase::instance();
    m_nodeIds.clear();
    // Nodes 1 and 2 differ only in the port, node 3 has another address, and node 4 repeats the
    // address and port of node 1 under master 30. Each filter field can thus be seen to narrow the
    // result by itself or together with others.
    const NvdNodeDBInfo nodes[] = {node("127.1.1.1", 5000, 20), node("127.1.1.1", 6000, 20),
                                   node("127.1.1.2", 5000, 20), node("127.1.1.1", 5000, 30)};
    for (const NvdNodeDBInfo &n : nodes) {
        QVERIFY(db->insertNvdNode(n));
        m_nodeIds << db->lastNvdNodeId();
    }
    // The ids start at 1 because each test has a new file. The tables of expected ids below depend
    // on this order.
    QCOMPARE(m_nodeIds, (QList<int>{1, 2, 3, 4}));
}

void tst_DeviceDatabase::nodeSelection_data()
{
    QTest::addColumn<int>("id");
    QTest::addColumn<QString>("ip");
    QTest::addColumn<int>("port");
    QTest::addColumn<int>("master");
    QTest::addColumn<QList<int>>("expected");
    QTest::newRow("nothing set: all") << 0 << "" << 0 << 0 << QList<int>{1, 2, 3, 4};
    QTest::newRow("id") << 2 << "" << 0 << 0 << QList<int>{2};
    QTest::newRow("ip") << 0 << "127.1.1.1" << 0 << 0 << QList<int>{1, 2, 4};
    QTest::newRow("ip and port") << 0 << "127.1.1.1" << 5000 << 0 << QList<int>{1, 4};
    // The port counts only next to an address: node 2 listens on 6000 and is still selected.
    QTest::newRow("port alone: all") << 0 << "" << 5000 << 0 << QList<int>{1, 2, 3, 4};
    QTest::newRow("master") << 0 << "" << 0 << 30 << QList<int>{4};
    QTest::newRow("master and ip") << 0 << "127.1.1.1" << 0 << 20 << QList<int>{1, 2};
    QTest::newRow("no match") << 9 << "" << 0 << 0 << QList<int>{};
}

void tst_DeviceDatabase::nodeSelection()
{
    QFETCH(int, id);
    QFETCH(QString, ip);
    QFETCH(int, port);
    QFETCH(int, master);
    QFETCH(QList<int>, expected);
    addNodes();
    NvdNodeDBInfo filter;
    filter.id = id;
    filter.ip = ip;
    filter.port = port;
    filter.master = master;
    QCOMPARE(nodeIds(DeviceDatabase::instance(), filter), expected);
}

void tst_DeviceDatabase::nodeDeletion_data()
{
    QTest::addColumn<int>("id");
    QTest::addColumn<QString>("ip");
    QTest::addColumn<int>("port");
    QTest::addColumn<int>("master");
    QTest::addColumn<QList<int>>("left");
    QTest::newRow("master only: that decoder's nodes") << 0 << "" << 0 << 20 << QList<int>{4};
    QTest::newRow("id: at most that node") << 3 << "" << 0 << 0 << QList<int>{1, 2, 4};
    QTest::newRow("master narrowed by ip and port") << 0 << "127.1.1.1" << 6000 << 20 << QList<int>{1, 3, 4};
    // Deletion reads its filter differently from selection. An address without a master or id does
    // not restrict it, so this filter, which would select node 3 alone, empties the table.
    QTest::newRow("ip alone narrows nothing: every node") << 0 << "127.1.1.2" << 0 << 0 << QList<int>{};
}

void tst_DeviceDatabase::nodeDeletion()
{
    QFETCH(int, id);
    QFETCH(QString, ip);
    QFETCH(int, port);
    QFETCH(int, master);
    QFETCH(QList<int>, left);
    addNodes();
    NvdNodeDBInfo filter;
    filter.id = id;
    filter.ip = ip;
    filter.port = port;
    filter.master = master;
    QVERIFY(DeviceDatabase::instance()->deleteNvdNodes(filter));
    QCOMPARE(nodeIds(DeviceDatabase::instance(), NvdNodeDBInfo()), left);
}

void tst_DeviceDatabase::nodeUpdateKeepsMasterAndParent()
{
    DeviceDatabase *db = DeviceDatabase::instance();
    addNodes();
    // Master 55 and parent 3 are not written by the update: the row is found by its id and keeps
    // master 20 and parent 0, while address, port, mark and password change.
    NvdNodeDBInfo changed = node("127.9.9.9", 7000, 55);
    changed.id = 2;
    changed.parent = 3;
    changed.mark = QStringLiteral("offline");
    changed.pass = QStringLiteral("newpw");
    QVERIFY(db->updateNvdNode(changed));
    NvdNodeDBInfo filter;
    filter.id = 2;
    NvdNodeDBInfo *nodes = nullptr;
    int count = 0;
    db->selectNvdNodes(filter, nodes, count);
    QCOMPARE(count, 1);
    QCOMPARE(nodes[0].ip, QStringLiteral("127.9.9.9"));
    QCOMPARE(nodes[0].port, 7000);
    QCOMPARE(nodes[0].mark, QStringLiteral("offline"));
    QCOMPARE(nodes[0].pass, QStringLiteral("newpw"));
    QCOMPARE(nodes[0].mac, QStringLiteral("00:11:22:33:44:55"));
    QCOMPARE(nodes[0].devtype, QStringLiteral("NVD"));
    QCOMPARE(nodes[0].master, 20);
    QCOMPARE(nodes[0].parent, 0);

    // A pointer that is not null is left alone.
    NvdNodeDBInfo *held = nodes;
    count = 5;
    db->selectNvdNodes(filter, nodes, count);
    QCOMPARE(count, 0);
    QCOMPARE(nodes, held);
    // The count is 0 by now, so the array is released with the 1 it was allocated for. A null
    // pointer with 0 is accepted as well.
    db->releaseNvdNodes(nodes, 1);
    db->releaseNvdNodes(nullptr, 0);
}

void tst_DeviceDatabase::closedConnectionDoesNothing()
{
    DeviceDatabase *db = DeviceDatabase::instance();
    addNodes();
    // After closing, the calls report nothing or false instead of opening the file again. The
    // count of 3 must still be set to 0 and the pointer stay null.
    db->closeDatabase();
    QVERIFY(!db->isOpen());
    QCOMPARE(db->lastNvdNodeId(), 0);
    NvdNodeDBInfo *nodes = nullptr;
    int count = 3;
    db->selectNvdNodes(NvdNodeDBInfo(), nodes, count);
    QCOMPARE(count, 0);
    QVERIFY(!nodes);
    QVERIFY(!db->deleteNvdNodes(NvdNodeDBInfo()));
    // Opens the same file again. The answer 4 shows that the refused deletion took nothing and
    // that the id is read from the table, since this connection has inserted no node itself.
    QVERIFY(db->ensureOpen());
    QCOMPARE(db->lastNvdNodeId(), 4);
}

TAVREX_TEST_GUILESS_MAIN(tst_DeviceDatabase)
#include "tst_devicedatabase.moc"
