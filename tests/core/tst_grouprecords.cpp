/*
 * Checks the defaults of the group and channel records, the filtering of a group's channels, and
 * the passage of tree nodes through QVariant and a queued call. The filter test is data-driven: Qt
 * Test runs it once per row of its _data function, each time on a freshly built group, and
 * compares channel names instead of whole records. The queued test registers the meta types first,
 * then sends a list through the event loop to a small receiving object.
 */
#include "GroupDBInfo.h"
#include "TreeNodeData.h"
#include "TestMain.h"

#include <QtTest>

namespace {

// The name puts style before way, unlike the parameters: channel(3, 1, 2) is named "3-2-1".
// Expected lists must use the name's order.
ChannelDBInfo channel(int dev, int way, int style)
{
    ChannelDBInfo ch;
    ch.myDevice = dev;
    ch.waynum = way;
    ch.style = style;
    ch.name = QStringLiteral("%1-%2-%3").arg(dev).arg(style).arg(way);
    return ch;
}

QStringList names(const QList<ChannelDBInfo> &list)
{
    QStringList out;
    for (const ChannelDBInfo &ch : list)
        out << ch.name;
    return out;
}

} // namespace

// The slot is found by name at run time through the meta-object, so renaming it breaks the queued
// call without a compile error.
class Receiver : public QObject
{
    Q_OBJECT
public slots:
    void take(const QList<TreeNodeData> &nodes) { received = nodes; }

public:
    QList<TreeNodeData> received;
};

class tst_GroupRecords : public QObject
{
    Q_OBJECT
private slots:
    void defaults();
    void channelsOfAGroup_data();
    void channelsOfAGroup();
    void treeNodeFromVariant();
    void treeNodesTravelQueued();
};

void tst_GroupRecords::defaults()
{
    const GroupDBInfo group;
    QCOMPARE(group.groupId, 0);
    QVERIFY(group.name.isEmpty());
    // An empty QString may still be null; this pins the default to empty but not null.
    QVERIFY(!group.name.isNull());
    QCOMPARE(group.myGroup, 0);
    QVERIFY(group.channelMap.isEmpty());
    const ChannelDBInfo ch;
    QCOMPARE(ch.style, 1);
    QCOMPARE(ch.myGroup + ch.myDevice + ch.waynum, 0);
}

void tst_GroupRecords::channelsOfAGroup_data()
{
    QTest::addColumn<bool>("empty");
    QTest::addColumn<int>("device");
    QTest::addColumn<int>("style");
    QTest::addColumn<QStringList>("expected");
    QTest::newRow("empty group clears the output") << true << 0 << 0 << QStringList();
    QTest::newRow("device without channels") << false << 5 << 1 << QStringList();
    QTest::newRow("every alarm input, by device") << false << 0 << 2 << QStringList{"3-2-1", "7-2-1", "7-2-2"};
    // Device -1 selects all devices, as 0 does in the row above; style 0 below selects all styles.
    QTest::newRow("every video channel") << false << -1 << 1 << QStringList{"3-1-2", "3-1-1", "7-1-1"};
    QTest::newRow("one device, every style") << false << 7 << 0 << QStringList{"7-2-1", "7-1-1", "7-2-2"};
}

void tst_GroupRecords::channelsOfAGroup()
{
    QFETCH(bool, empty);
    QFETCH(int, device);
    QFETCH(int, style);
    QFETCH(QStringList, expected);
    GroupDBInfo group;
    if (!empty) {
        // Device 7 is filled in before 3, yet the rows expect 3 first: devices come in ascending
        // order, while channels within a device keep their list order.
        group.channelMap[7] = {channel(7, 1, 2), channel(7, 1, 1), channel(7, 2, 2)};
        group.channelMap[3] = {channel(3, 2, 1), channel(3, 1, 2), channel(3, 1, 1)};
    }
    // The leftover entry proves that the output is replaced, not appended to, even for an empty
    // group.
    QList<ChannelDBInfo> out{channel(9, 9, 9)};
    group.channels(device, style, out);
    QCOMPARE(names(out), expected);
}

void tst_GroupRecords::treeNodeFromVariant()
{
    const TreeNodeData none = TreeNodeData::fromVariant(QVariant());
    QCOMPARE(none.nType, 0);
    QVERIFY(none.strName.isEmpty());
    QCOMPARE(none.nGroupId + none.nDevId + none.nWayNum, 0);
    // A variant holding another type yields a default node.
    QCOMPARE(TreeNodeData::fromVariant(QVariant(42)).nType, 0);

    TreeNodeData node;
    node.nType = 1;
    node.strName = "Cam-2";
    node.nGroupId = 3;
    node.nDevId = 4;
    node.nWayNum = 2;
    const TreeNodeData back = TreeNodeData::fromVariant(QVariant::fromValue(node));
    QCOMPARE(back.strName, node.strName);
    QCOMPARE(back.nWayNum, 2);
}

void tst_GroupRecords::treeNodesTravelQueued()
{
    TreeNodeData::registerMetaTypes();
    // Registering again must be harmless.
    TreeNodeData::registerMetaTypes();
    QVERIFY(QMetaType::type("TreeNodeData") != QMetaType::UnknownType);
    QList<TreeNodeData> nodes;
    for (int i = 1; i <= 3; ++i) {
        TreeNodeData n;
        n.nType = 4;
        n.strName = QString("Device %1").arg(i);
        n.nGroupId = 10 + i;
        n.nDevId = i;
        nodes << n;
    }
    Receiver receiver;
    QVERIFY(QMetaObject::invokeMethod(&receiver, "take", Qt::QueuedConnection,
                                      Q_ARG(QList<TreeNodeData>, nodes)));
    // Delivery happens only once events are processed, which this macro does while it waits.
    QTRY_COMPARE(receiver.received.size(), 3);
    QCOMPARE(receiver.received[2].strName, QString("Device 3"));
    QCOMPARE(receiver.received[2].nGroupId, 13);
    QCOMPARE(receiver.received[2].nDevId, 3);
    const QVariant asList = QVariant::fromValue(nodes);
    QVERIFY(asList.canConvert<QVariantList>());
    QCOMPARE(asList.value<QSequentialIterable>().size(), 3);
}

TAVREX_TEST_GUILESS_MAIN(tst_GroupRecords)
#include "tst_grouprecords.moc"
