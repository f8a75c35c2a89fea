/*
 * Checks the device tree against the device manager: each test fills the manager with devices and
 * groups, opens one or more trees in a show type, and compares rows, pictures, ticks and signals
 * with what is expected. Changes reach the trees through the manager's own calls and signals,
 * through logins to a simulated logic module, or through real mouse events. Rows are compared as
 * shape strings such as "Lobby[D-2,Box-1];Yard[D-2]" and node data as slash-separated text.
 * Several tests also count model signals, measured cells or folded rows, so that a large tree
 * stays cheap to open and update. The fixture is started before and stopped after each test
 * function, so ids can be used again from test to test.
 */
#include "CCommon.h"
#include "DeviceTree.h"
#include "DevicesFixture.h"
#include "DragCapture.h"
#include "DragText.h"
#include "ModelChanges.h"
#include "NativeHandle.h"
#include "PLAYDATA.h"
#include "TreeProbe.h"
#include "TestMain.h"

#include <QFile>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QtTest>

using namespace TreeProbe;
using S = DeviceTreeShow;

namespace {

// Wide enough to be cut in the row's text, while the node data, the tool tip and the shape strings
// still hold it whole.
const QString kLongName = QStringLiteral("A group whose name is far too long for the tree's column");

// Devices and groups that are only shown, never logged in.
void addDisplaySet()
{
    // The arguments are id, name, class, video inputs, alarm inputs and, for the decoder, outputs.
    // Class 1 is listed with the encoders, 2 with the decoders, 3 with the face boxes and 4 with
    // the gate devices. Device 1 thus shows D-1, D-2, D-alarm1 and D-alarm2.
    DevicesFixture::add(DevicesFixture::device(1, QStringLiteral("D"), 1, 2, 2));
    DevicesFixture::add(DevicesFixture::device(2, QStringLiteral("Dome"), 1, 1, 0));
    DevicesFixture::add(DevicesFixture::device(3, QStringLiteral("Box"), 3, 2, 0));
    // A face box with a single camera, beside the two of "Box", because the picture of the device
    // row depends on that number.
    DevicesFixture::add(DevicesFixture::device(4, QStringLiteral("Box one"), 3, 1, 0));
    DevicesFixture::add(DevicesFixture::device(5, QStringLiteral("Dec"), 2, 0, 0, 4));
    DevicesFixture::add(DevicesFixture::device(6, QStringLiteral("Gate"), 4, 0, 0));
    using F = DevicesFixture;
    // A channel is given by device, way, kind (1 video, 2 alarm input) and name. The group mixes
    // both kinds and two devices, so each group show type has something to leave out.
    F::add(F::group(5, QStringLiteral("Lobby"),
                    {F::channel(1, 2, 1, QStringLiteral("D-2")), F::channel(1, 1, 2, QStringLiteral("D-alarm1")),
                     F::channel(3, 1, 1, QStringLiteral("Box-1"))}));
    // D-2 is in this group as well as in Lobby; the tests of synced ticks and of distinct channels
    // rely on this duplicate.
    F::add(F::group(7, QStringLiteral("Yard"), {F::channel(1, 2, 1, QStringLiteral("D-2"))}));
    F::add(F::group(9, kLongName));
}

// Builds the node data a row is expected to carry. The types used in these tests are 0 for a
// group, 1 for a video channel, 2 for an alarm input, 3 for a decoder output and 4 for a device.
// Parts that do not apply are 0, as in data(0, "Lobby", 5, 0, 0).
TreeNodeData data(int type, const QString &name, int group, int dev, int way)
{
    TreeNodeData d;
    d.nType = type;
    d.strName = name;
    d.nGroupId = group;
    d.nDevId = dev;
    d.nWayNum = way;
    return d;
}

// Writes type, name, group, device and way, so that a failed comparison prints readable values:
// "1/D-2/5/1/2" is video channel 2 of device 1 in group 5. The name is filled in before the
// numbers after it, so test names should not contain markers such as %3.
QString describe(const TreeNodeData &d)
{
    return QStringLiteral("%1/%2/%3/%4/%5").arg(d.nType).arg(d.strName).arg(d.nGroupId).arg(d.nDevId).arg(d.nWayNum);
}

// Keeps the order of the list, so comparing two results also checks the order in which a signal
// reports its nodes.
QStringList describe(const QList<TreeNodeData> &list)
{
    QStringList out;
    for (const TreeNodeData &d : list)
        out << describe(d);
    return out;
}

// A real double click: press and release, then the double click itself.
void treeDoubleClick(QTreeView *tree, const Row &item, Qt::MouseButton button)
{
    QTest::mouseClick(tree->viewport(), button, Qt::NoModifier, centreOf(tree, item));
    QTest::mouseDClick(tree->viewport(), button, Qt::NoModifier, centreOf(tree, item));
}

// Counts the cells a view measures.
struct MeasuringDelegate : QStyledItemDelegate
{
    // Mutable because sizeHint() is const; a test sets it back to 0 before the change it wants to
    // measure.
    mutable int measured = 0;
    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        ++measured;
        return QStyledItemDelegate::sizeHint(option, index);
    }
};

// Gives a tree in a window on screen, which the mouse helpers need in order to hit rows. The
// settings for ticks and dragging are made before setShowType() fills the tree. The caller owns
// the result, and the tree goes away with the pointer.
std::unique_ptr<DeviceTree> shownTree(DeviceTreeShow showType, bool checkable = false, bool sync = false)
{
    auto tree = std::make_unique<DeviceTree>();
    tree->resize(300, 800);
    tree->setCheckable(checkable, sync);
    tree->setDragEnabled(true);
    tree->setShowType(showType);
    tree->show();
    // Only a warning, since QVERIFY returns without a value and cannot be used in a function that
    // returns one.
    if (!QTest::qWaitForWindowExposed(tree.get()))
        qWarning("tree not exposed");
    return tree;
}

// The kinds of change after which the column width is measured again; each has a data row and a
// case of its own in columnFitsItsRowsAfterEachChange().
enum class Change { DeviceRenamed, GroupRenamed, Picture, Tick, Font, Style };

} // namespace

// Both enums travel through test data columns, which need a declared meta type. The macro
// specialises a Qt template and therefore stands outside the unnamed namespace.
Q_DECLARE_METATYPE(Change)
Q_DECLARE_METATYPE(DeviceTreeShow)

class tst_DeviceTree : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    // Qt Test calls a slot once for each row that its twin with the _data suffix adds, with init()
    // and cleanup() around each call.
    void showTypes_data();
    void showTypes();
    void itemsCarryTheirDataAndPictures();
    void sameShowTypeKeepsChecksAndHiddenItems();
    void dragText_data();
    void dragText();
    void pressesDoubleClicksAndContextMenus();

    void loginAndLogoutFollowThroughTheStandIn();
    void playingAndRecordingChangeTheChannel();
    void treeBuiltDuringALocalRecordingShowsIt();
    void deviceChangesMoveTheCurrentItem();
    void stateChangeRedrawsOnlyItsRows();
    void channelStateChangeLooksAtItsDeviceOnly();
    void stateChangeMeasuresAFewRows();
    void stateChangeAnnouncesItsRowsOnly();
    void largeTreeOpensWithTheRowsShown();
    void emptyFoldedRowLosesItsArrowOnceOpened_data();
    void rowsAndFrameUnderTheClientSheet();
    void emptyFoldedRowLosesItsArrowOnceOpened();
    void columnFitsItsRowsAfterEachChange_data();
    void columnFitsItsRowsAfterEachChange();
    void groupChangesMoveTheCurrentItem();
    void builtWhenFirstShown_data();
    void builtWhenFirstShown();

    void checksFollowClicks();
    void syncedDuplicatesAndRemovedDevices();
    void changedDevicesKeepTheirTicks();
    void checkOperationsForPages();
    void searchHidesWhatDoesNotMatch_data();
    void searchHidesWhatDoesNotMatch();
    void foldedRowsAreBuiltToTick();

private:
    // Holds the surroundings of one test; init() and cleanup() start and stop it, so devices added
    // by one data row do not reach the next.
    DevicesFixture m_fixture;
};

void tst_DeviceTree::init()
{
    m_fixture.start();
}

void tst_DeviceTree::cleanup()
{
    m_fixture.stop();
}

// --- what each show type holds --------------------------------------------------------

void tst_DeviceTree::showTypes_data()
{
    // The column names are looked up by QFETCH, so they have to match the variable names in
    // showTypes().
    QTest::addColumn<DeviceTreeShow>("showType");
    QTest::addColumn<QString>("shape");
    // A shape lists each top row with its children in brackets, separated by semicolons. Empty
    // brackets mean no child rows, here for groups shown without their channels.
    const QString groups = QStringLiteral("Lobby[];Yard[];") + kLongName + QStringLiteral("[]");
    QTest::newRow("0 groups without channels") << S::Groups << groups;
    QTest::newRow("1 encoders and face boxes, video and alarm")
        << S::DevicesWithChannels << "D[D-1,D-2,D-alarm1,D-alarm2];Dome[Dome-1];Box[Box-1,Box-2];Box one[Box one-1]";
    QTest::newRow("2 decoders with their outputs") << S::DecodersWithOutputs << "Dec[Dec-1,Dec-2,Dec-3,Dec-4]";
    // The same two devices as in the next row, here without children; the show type decides
    // whether channels are listed, not the device.
    QTest::newRow("3 face boxes without channels") << S::FaceBoxes << "Box[];Box one[]";
    QTest::newRow("4 face boxes with video") << S::FaceBoxesWithVideo << "Box[Box-1,Box-2];Box one[Box one-1]";
    QTest::newRow("5 gate devices") << S::GateTerminals << "Gate[]";
    QTest::newRow("6 groups with video") << S::GroupsWithVideo << "Lobby[D-2,Box-1];Yard[D-2];" + kLongName + "[]";
    // Yard holds only a video channel, so it stays in the tree with empty brackets. A group is not
    // dropped for having nothing to show.
    QTest::newRow("7 groups with alarm inputs") << S::GroupsWithAlarmInputs << "Lobby[D-alarm1];Yard[];" + kLongName + "[]";
    QTest::newRow("8 groups with both, device by device")
        << S::GroupsWithVideoAndInputs << "Lobby[D-2,D-alarm1,Box-1];Yard[D-2];" + kLongName + "[]";
    // A value outside the enum is treated like show type 0 and lists the groups without channels.
    QTest::newRow("any other value: groups") << DeviceTreeShow(42) << groups;
}

void tst_DeviceTree::showTypes()
{
    QFETCH(DeviceTreeShow, showType);
    QFETCH(QString, shape);
    addDisplaySet();
    DeviceTree tree;
    // A new tree has no show type and no rows, even though devices already exist. setShowType()
    // fills it at once, without the tree ever being shown, because building on first show has to
    // be switched on separately.
    QCOMPARE(tree.showType(), S::None);
    QCOMPARE(topCount(&tree), 0);
    tree.setShowType(showType);
    QCOMPARE(TreeProbe::shape(&tree), shape);
    // The first top item is opened once.
    QVERIFY(topRow(&tree, 0)->isExpanded());
    for (int i = 1; i < topCount(&tree); ++i)
        QVERIFY(!topRow(&tree, i)->isExpanded());
}

// Compares node data, picture, tool tip, flags and tick state for one row of each sort. The rows
// are looked up by their text, and a row that is not found fails with that text in the message.
void tst_DeviceTree::itemsCarryTheirDataAndPictures()
{
    addDisplaySet();
    auto devices = shownTree(S::DevicesWithChannels, true);
    // One expected row: the text it is found by, its node data and the name of its picture.
    struct Shown
    {
        QString text;
        TreeNodeData data;
        QString picture;
    };
    const QList<Shown> rows = {
        {"D", data(4, "D", 0, 1, 0), ":/deviceTree/device_dvr"},
        {"D-2", data(1, "D-2", 0, 1, 2), ":/deviceTree/channel_offline"},
        {"D-alarm2", data(2, "D-alarm2", 0, 1, 2), ":/common/alarm_channel"},
        {"Dome", data(4, "Dome", 0, 2, 0), ":/deviceTree/device"},
        {"Box", data(4, "Box", 0, 3, 0), ":/deviceTree/device_face"},
        // One camera, whatever its kind.
        {"Box one", data(4, "Box one", 0, 4, 0), ":/deviceTree/device"},
    };
    for (const Shown &row : rows) {
        Row item = findItem(devices.get(), row.text);
        QVERIFY2(item, qPrintable(row.text));
        QCOMPARE(describe(DeviceTree::nodeData(item)), describe(row.data));
        // The same data is also offered through the user role of column 0, for code that reads the
        // row and not nodeData().
        QCOMPARE(item.data(0, Qt::UserRole).value<TreeNodeData>().nType, row.data.nType);
        QCOMPARE(iconName(item), row.picture);
        QCOMPARE(item->toolTip(0), row.text);
        // 49 is selectable (1), user checkable (16) and enabled (32). The drag flag (4) is missing
        // although dragging is on, since the tree's own mouse handling starts the drag.
        QCOMPARE(int(item->flags()), 49);
        QCOMPARE(item->checkState(0), Qt::Unchecked);
    }

    auto decoders = shownTree(S::DecodersWithOutputs);
    Row output = findItem(decoders.get(), "Dec-3");
    QCOMPARE(describe(DeviceTree::nodeData(output)), describe(data(3, "Dec-3", 0, 5, 3)));
    // Without check boxes the checkable flag is gone: 33 is selectable (1) and enabled (32). The
    // check state role then holds no value at all, which is different from unchecked and keeps the
    // view from drawing a box.
    QCOMPARE(int(output->flags()), 33);
    QVERIFY(!output->data(0, Qt::CheckStateRole).isValid());

    auto groups = shownTree(S::GroupsWithVideoAndInputs);
    Row lobby = topRow(&*groups, 0);
    QCOMPARE(describe(DeviceTree::nodeData(lobby)), describe(data(0, "Lobby", 5, 0, 0)));
    QCOMPARE(iconName(lobby), QString(":/deviceTree/group"));
    // Under a group the channel carries the group's id 5, while the same input in the device tree
    // above carries 0.
    QCOMPARE(describe(DeviceTree::nodeData(lobby->child(1))), describe(data(2, "D-alarm1", 5, 1, 1)));
    // Long names are cut on the right in the tree, whole in the tool tip and data.
    Row longGroup = topRow(&*groups, 2);
    QVERIFY(longGroup->text(0) != kLongName);
    // U+2026 is the single ellipsis character. With it the cut text still has to fit into 114
    // pixels of the tree's font.
    QVERIFY(longGroup->text(0).endsWith(QChar(0x2026)));
    QVERIFY(groups->fontMetrics().horizontalAdvance(longGroup->text(0)) <= 114);
    QCOMPARE(DeviceTree::nodeData(longGroup).strName, kLongName);
    QCOMPARE(lobby->text(0), QString("Lobby"));
}

// Setting the show type a tree already has must not rebuild it, or a page that sets it again would
// lose the operator's ticks and search. A different show type does rebuild.
void tst_DeviceTree::sameShowTypeKeepsChecksAndHiddenItems()
{
    addDisplaySet();
    auto tree = shownTree(S::DevicesWithChannels, true);
    Row d1 = findItem(tree.get(), "D-1");
    clickCheck(tree.get(), d1);
    QCOMPARE(d1->checkState(0), Qt::Checked);
    // The search ignores case and matches only the device Dome, so the ticked D-1 is now hidden.
    // Both its tick and its hidden state have to survive the next call.
    tree->filterItems("dome");
    Row first = topRow(&*tree, 0);

    tree->setShowType(S::DevicesWithChannels);
    // The same row as before, not merely one with the same text, proves that nothing was rebuilt.
    QCOMPARE(topRow(&*tree, 0), first);
    QCOMPARE(d1->checkState(0), Qt::Checked);
    QVERIFY(d1->isHidden());

    tree->setShowType(S::FaceBoxesWithVideo);
    // With true as second argument the shape leaves out hidden rows. Both boxes appear whole, so
    // the old search did not carry over to the new rows.
    QCOMPARE(TreeProbe::shape(tree.get(), true), QString("Box[Box-1,Box-2];Box one[Box one-1]"));
}

// --- drag text --------------------------------------------------------------------------

void tst_DeviceTree::dragText_data()
{
    QTest::addColumn<DeviceTreeShow>("showType");
    QTest::addColumn<QString>("item");
    QTest::addColumn<QByteArray>("dragText");

    // The text is 19 digits: six each for group, device and way, then one for the node type. Here
    // 000005, 000012, 000003 and 1 stand for group 5, device 12, way 3, video channel.
    QTest::newRow("video channel 3 of device 12 in group 5") << S::GroupsWithVideo << "Cam-3" << QByteArray("0000050000120000031");
    // Reads 000008, 000012, 000001 and 2: group 8, device 12, way 1, alarm input.
    QTest::newRow("alarm input of a device, its own group") << S::DevicesWithChannels << "Cam-alarm1" << QByteArray("0000080000120000012");
    QTest::newRow("a device, way 0, its own group") << S::DevicesWithChannels << "Cam" << QByteArray("0000080000120000004");
    // Reads 000000, 000030, 000002 and 3. The decoder has no group set, so the first six digits
    // stay 0.
    QTest::newRow("a decoder output") << S::DecodersWithOutputs << "Dec-2" << QByteArray("0000000000300000023");
    // A group fills only the first six digits; device, way and type are all 0.
    QTest::newRow("a group") << S::GroupsWithVideo << "Lobby" << QByteArray("0000050000000000000");
}

void tst_DeviceTree::dragText()
{
    QFETCH(DeviceTreeShow, showType);
    QFETCH(QString, item);
    QFETCH(QByteArray, dragText);
    DeviceDBInfo cam = DevicesFixture::device(12, "Cam", 1, 3, 1);
    // In a device tree no group row stands above the channels, so the drag text takes the device's
    // own group. Setting it to 8 makes it differ from group 5, which also holds a channel of this
    // device.
    cam.myGroup = 8;
    DevicesFixture::add(cam);
    DevicesFixture::add(DevicesFixture::device(30, "Dec", 2, 0, 0, 2));
    DevicesFixture::add(DevicesFixture::group(5, "Lobby", {DevicesFixture::channel(12, 3, 1, "Cam-3")}));

    auto tree = shownTree(showType);
    Row source = findItem(tree.get(), item);
    QVERIFY(source);
    // Records the drags the tree starts, with their data and pixmaps, so that the test can count
    // them and read them afterwards.
    DragCapture drags;
    press(tree.get(), source);
    QCOMPARE(drags.count(), 0); // the drag waits for the first move
    // Moves 8 pixels to the right with the button still held, which is enough to start the drag.
    moveHeld(tree.get(), centreOf(tree.get(), source) + QPoint(8, 0));
    QCOMPARE(drags.count(), 1);
    QCOMPARE(drags.last()->data("Drag-text"), dragText);
    QCOMPARE(drags.last()->text(), item);
    QCOMPARE(drags.pixmaps.back().height(), 16);
    // The drag picture is as wide as the item's text in the application font plus 22 pixels, so it
    // grows with the name.
    QCOMPARE(drags.pixmaps.back().width(), QFontMetrics(QApplication::font()).horizontalAdvance(item) + 22);
    moveHeld(tree.get(), centreOf(tree.get(), source) + QPoint(16, 0));
    QCOMPARE(drags.count(), 1); // one drag per press
    release(tree.get(), source);

    // The readers' view of it.
    TreeNodeData parsed;
    // Reads the text back and writes it again. Getting the same 19 digits shows that the writing
    // and the reading side agree on the field widths.
    QVERIFY(DragText::parseDevice(drags.last(), &parsed));
    QCOMPARE(DragText::deviceText(parsed), dragText);

    // Without the drag flag, or with another button, nothing starts.
    tree->setDragEnabled(false);
    press(tree.get(), source);
    moveHeld(tree.get(), centreOf(tree.get(), source) + QPoint(8, 0));
    release(tree.get(), source);
    tree->setDragEnabled(true);
    press(tree.get(), source, Qt::RightButton);
    moveHeld(tree.get(), centreOf(tree.get(), source) + QPoint(8, 0));
    release(tree.get(), source, Qt::RightButton);
    // The drag recorded at the start is still the only one: neither the left button with dragging
    // off nor the right button with dragging on added another.
    QCOMPARE(drags.count(), 1);
}

// Checks which mouse actions report a node and which report nothing: a press of either button
// selects, only the left button reports a double click, and the empty area below the rows stays
// silent.
void tst_DeviceTree::pressesDoubleClicksAndContextMenus()
{
    addDisplaySet();
    auto tree = shownTree(S::DevicesWithChannels);
    QSignalSpy selected(tree.get(), &DeviceTree::signalItemSeleted);
    QSignalSpy doubled(tree.get(), &DeviceTree::signalLeftDoubleClick);
    QSignalSpy menus(tree.get(), &DeviceTree::signalContextMenuReq);
    Row dome = findItem(tree.get(), "Dome");
    Row d2 = findItem(tree.get(), "D-2");

    // A press of the right button selects too, so that a context menu acts on the row under the
    // pointer.
    press(tree.get(), dome, Qt::RightButton);
    release(tree.get(), dome, Qt::RightButton);
    QCOMPARE(selected.size(), 1);
    QCOMPARE(describe(selected.takeFirst().at(0).value<TreeNodeData>()), describe(data(4, "Dome", 0, 2, 0)));
    QCOMPARE(currentRow(&*tree), dome);

    treeDoubleClick(tree.get(), d2, Qt::RightButton);
    QCOMPARE(doubled.size(), 0);
    treeDoubleClick(tree.get(), d2, Qt::LeftButton);
    // The helper sends a single click before the double click, yet the signal comes once.
    QCOMPARE(doubled.size(), 1);
    QCOMPARE(describe(doubled.first().at(0).value<TreeNodeData>()), describe(data(1, "D-2", 0, 1, 2)));
    QCOMPARE(describe(tree->currentNodeData()), describe(data(1, "D-2", 0, 1, 2)));

    // The event is sent straight to the viewport, since a simulated right click does not by itself
    // produce a context menu event on each platform.
    QContextMenuEvent onItem(QContextMenuEvent::Mouse, centreOf(tree.get(), dome));
    QApplication::sendEvent(tree->viewport(), &onItem);
    QCOMPARE(menus.size(), 1);
    QCOMPARE(describe(menus.first().at(0).value<TreeNodeData>()), describe(data(4, "Dome", 0, 2, 0)));
    // Five pixels above the lower edge of the viewport, where this short tree has no row. The
    // count stays at 1, so no menu is asked for without a node.
    QContextMenuEvent onNothing(QContextMenuEvent::Mouse, QPoint(10, tree->viewport()->height() - 5));
    QApplication::sendEvent(tree->viewport(), &onNothing);
    QCOMPARE(menus.size(), 1);
    selected.clear();
    QTest::mouseClick(tree->viewport(), Qt::LeftButton, Qt::NoModifier, QPoint(10, tree->viewport()->height() - 5));
    QCOMPARE(selected.size(), 0);
}

// --- following logins, streams and changes ------------------------------------------------------

void tst_DeviceTree::loginAndLogoutFollowThroughTheStandIn()
{
    using F = DevicesFixture;
    // These two devices exist in the simulated module, so they can log in, unlike those made with
    // device(), which the tests here only show.
    F::add(F::installed(1, "Cam", "encoder", 0));
    F::add(F::installed(2, "Hall", "encoder", 1));
    F::add(F::group(5, "Lobby", {F::channel(1, 3, 1, "Cam-3"), F::channel(1, 1, 2, "Cam-alarm1"),
                                 F::channel(2, 2, 1, "Hall-2")}));
    F::add(F::group(7, "Yard", {F::channel(1, 3, 1, "Cam-3")}));
    // Two trees of different show types listen to the same manager; a login has to reach the
    // channel under its device and under each group that holds it.
    auto devices = shownTree(S::DevicesWithChannels);
    auto groups = shownTree(S::GroupsWithVideoAndInputs);
    Row lobby = topRow(&*groups, 0);
    QCOMPARE(iconName(lobby->child(0)), QString(":/deviceTree/channel_offline"));
    QCOMPARE(iconName(findItem(devices.get(), "Hall-8")), QString(":/deviceTree/channel_offline"));

    QVERIFY(F::loginAll());
    QVERIFY(CDevManager::instance()->IsDeviceOnline(1) && CDevManager::instance()->IsDeviceOnline(2));
    for (const char *name : {"Cam-1", "Cam-4", "Hall-8"})
        QCOMPARE(iconName(findItem(devices.get(), name)), QString(":/deviceTree/channel"));
    // An alarm input keeps one picture whether its device is online or not, so only video channels
    // show the login.
    QCOMPARE(iconName(findItem(devices.get(), "Cam-alarm1")), QString(":/common/alarm_channel"));
    QCOMPARE(iconName(lobby->child(0)), QString(":/deviceTree/channel"));
    QCOMPARE(iconName(lobby->child(1)), QString(":/common/alarm_channel"));
    QCOMPARE(iconName(lobby->child(2)), QString(":/deviceTree/channel"));
    QCOMPARE(iconName(topRow(&*groups, 1)->child(0)), QString(":/deviceTree/channel"));

    // The stand-in drops Cam: only its rows change, in place; no tree rebuild.
    QList<Row> groupItems;
    // Remembers each group row and its first child before the drop. Comparing the same rows
    // afterwards proves that pictures were changed in place.
    for (int i = 0; i < topCount(&*groups); ++i)
        groupItems << topRow(&*groups, i) << topRow(&*groups, i)->child(0);
    Row hall = topRow(&*devices, 1);
    QVERIFY(LogicMdlTest::setDeviceOnline("1", false));
    // The drop arrives through the event loop, so the test waits for its effect and does not look
    // at once. The second wait covers the other tree.
    QVERIFY(F::pumpUntil([&]() { return iconName(lobby->child(0)) == ":/deviceTree/channel_offline"; }));
    QVERIFY(F::pumpUntil([&]() { return iconName(findItem(devices.get(), "Cam-2")) == ":/deviceTree/channel_offline"; }));
    QCOMPARE(iconName(topRow(&*groups, 1)->child(0)), QString(":/deviceTree/channel_offline"));
    QCOMPARE(iconName(lobby->child(2)), QString(":/deviceTree/channel"));
    QCOMPARE(iconName(findItem(devices.get(), "Hall-2")), QString(":/deviceTree/channel"));
    QCOMPARE(topRow(&*devices, 1), hall);
    QCOMPARE(topRow(&*devices, 0)->text(0), QString("Cam"));
    // The remembered list alternates group and child, so group i stands at position 2 * i and its
    // child right after it; n keeps step with i.
    for (int i = 0, n = 0; i < topCount(&*groups); ++i, n += 2) {
        QCOMPARE(topRow(&*groups, i), groupItems.at(n));
        QCOMPARE(topRow(&*groups, i)->child(0), groupItems.at(n + 1));
    }

    // Putting the device back on the network is not enough; it shows online again after the next
    // round of logins.
    QVERIFY(LogicMdlTest::setDeviceOnline("1", true));
    QVERIFY(F::loginAll());
    QCOMPARE(iconName(findItem(devices.get(), "Cam-2")), QString(":/deviceTree/channel"));
    QCOMPARE(iconName(lobby->child(0)), QString(":/deviceTree/channel"));
}

// A channel opened from group 5 shows as playing there and online under
// group 7; what the grid answers decides, the tree only asks.
void tst_DeviceTree::playingAndRecordingChangeTheChannel()
{
    using F = DevicesFixture;
    F::add(F::installed(1, "Cam", "encoder", 0));
    F::add(F::installed(2, "Hall", "encoder", 1));
    F::add(F::group(5, "Lobby", {F::channel(1, 3, 1, "Cam-3"), F::channel(1, 3, 2, "Cam-alarm3"),
                                 F::channel(2, 2, 1, "Hall-2")}));
    F::add(F::group(7, "Yard", {F::channel(1, 3, 1, "Cam-3")}));
    auto groups = shownTree(S::GroupsWithVideoAndInputs);
    QVERIFY(F::loginAll());
    Row lobbyCam = topRow(&*groups, 0)->child(0);
    Row lobbyAlarm = topRow(&*groups, 0)->child(1);
    Row yardCam = topRow(&*groups, 1)->child(0);

    QMap<int, E_CHANNEL_STATE> grid; // what the page's grid plays, by group
    QList<QPair<int, int>> asked;
    // The states parameter is filled in by the listener. The connection is direct, so the tree
    // finds the answer there as soon as its signal returns. Each question is noted, which lets the
    // test wait until the tree has asked.
    connect(groups.get(), &DeviceTree::signalGetPlayState, this,
            [&](int dev, int way, QMap<int, E_CHANNEL_STATE> &states) {
                asked.append({dev, way});
                states = grid;
            });

    QWidget window;
    window.resize(64, 48);
    window.show();
    PLAYDATA target;
    target.hWnd = nativeHandleOf(&window);
    grid.insert(5, CHANNEL_STATE_PLAYING);
    // The grid already says playing, but the picture is unchanged: the tree asks only when the
    // channel's state changes, not when the answer would differ.
    QCOMPARE(iconName(lobbyCam), QString(":/deviceTree/channel"));
    // Plays way 3 of device 1 for group 5 into the window, and 0 means it started. The way stands
    // before the device here, whereas GetChannelState() takes the device first.
    QCOMPARE(CCommon::instance()->StartRealPlay(target, 0, 3, 1, 0, 5), 0);
    QVERIFY(F::pumpUntil([&]() { return !asked.isEmpty(); }));
    QCOMPARE(asked.last(), qMakePair(1, 3));
    QCOMPARE(iconName(lobbyCam), QString(":/deviceTree/play"));
    // The grid named group 5 alone, so the same channel under group 7 is merely online.
    QCOMPARE(iconName(yardCam), QString(":/deviceTree/channel"));
    QCOMPARE(iconName(lobbyAlarm), QString(":/common/alarm_channel"));

    // A tree built while the stream is open asks the module per video
    // channel; an alarm input of the same number is not a stream and stays
    // an alarm input.
    {
        auto rebuilt = shownTree(S::GroupsWithVideoAndInputs);
        QCOMPARE(iconName(topRow(&*rebuilt, 0)->child(0)), QString(":/deviceTree/play"));
        QCOMPARE(iconName(topRow(&*rebuilt, 0)->child(1)), QString(":/common/alarm_channel"));
        // This new tree has no listener for the play state and goes by the module, which knows
        // device and way but not the group. The channel therefore shows as playing in both groups.
        QCOMPARE(iconName(topRow(&*rebuilt, 1)->child(0)), QString(":/deviceTree/play"));
        // Starts at -1, so that the 0 below shows the call has written a value.
        int live = -1;
        CCommon::instance()->GetChannelState(2, 2, 0, &live);
        QCOMPARE(live, 0);
        QCOMPARE(iconName(topRow(&*rebuilt, 0)->child(2)), QString(":/deviceTree/channel"));
    }

    QCOMPARE(CCommon::instance()->StartLocalRecord(3, 0, 1, QDir::current().filePath("1_cam3.dav"), 0, 0), 0);
    // A recording belongs to the channel and not to a place in the grid, so it shows in both
    // groups and takes the place of the playing picture.
    QVERIFY(F::pumpUntil([&]() { return iconName(yardCam) == ":/deviceTree/record"; }));
    QCOMPARE(iconName(lobbyCam), QString(":/deviceTree/record"));
    QCOMPARE(iconName(lobbyAlarm), QString(":/common/alarm_channel"));

    // The grid no longer plays the channel, and the noted questions are cleared, so the wait below
    // ends only when the tree asks again because of the stop.
    grid.clear();
    asked.clear();
    CCommon::instance()->StopRealPlay(target.hWnd, 0, 3, 1, false);
    QVERIFY(F::pumpUntil([&]() { return !asked.isEmpty(); }));
    // Stopping the stream also takes the recording picture away, and both rows return to online.
    QCOMPARE(iconName(lobbyCam), QString(":/deviceTree/channel"));
    QCOMPARE(iconName(yardCam), QString(":/deviceTree/channel"));
    QCOMPARE(iconName(topRow(&*groups, 0)->child(2)), QString(":/deviceTree/channel"));
}

// A tree built while a channel records on its own (no live stream of it is
// open) shows the channel recording; built after the recording, online.
void tst_DeviceTree::treeBuiltDuringALocalRecordingShowsIt()
{
    using F = DevicesFixture;
    F::add(F::installed(1, "Cam", "encoder", 0));
    F::add(F::group(5, "Lobby", {F::channel(1, 3, 1, "Cam-3"), F::channel(1, 2, 1, "Cam-2")}));
    QVERIFY(F::loginAll());
    // True while way 3 of device 1 records without a live stream. Requiring live to be 0 keeps the
    // test on the case it is meant for, where the recording is the only sign of activity.
    auto recording = [] {
        int live = 0, playback = 0, record = 0;
        CCommon::instance()->GetChannelState(1, 3, 0, &live, &playback, &record);
        return live == 0 && record == 1;
    };
    // The call only starts the recording; the module reports it a little later, so the tree is
    // built after the wait and not before.
    QCOMPARE(CCommon::instance()->StartLocalRecord(3, 0, 1, QDir::current().filePath("video"), 0, 0), 0);
    QVERIFY(F::pumpUntil(recording));
    {
        auto rebuilt = shownTree(S::GroupsWithVideoAndInputs);
        QCOMPARE(iconName(topRow(&*rebuilt, 0)->child(0)), QString(":/deviceTree/record"));
        // The other channel of the same device stays online, so the recording is looked up per
        // channel and not per device.
        QCOMPARE(iconName(topRow(&*rebuilt, 0)->child(1)), QString(":/deviceTree/channel"));
    }
    CCommon::instance()->StopLocalRecord(3, 0, 1, 1);
    // The stop takes effect later as well. A tree built before that could still show the
    // recording.
    QVERIFY(F::pumpUntil([&] { return !recording(); }));
    auto after = shownTree(S::GroupsWithVideoAndInputs);
    QCOMPARE(iconName(topRow(&*after, 0)->child(0)), QString(":/deviceTree/channel"));
}

// A login or a drop touches the device's own rows only: no row of the tree
// moves, so the view does not lay out tens of thousands of items again.
void tst_DeviceTree::stateChangeRedrawsOnlyItsRows()
{
    using F = DevicesFixture;
    F::add(F::installed(1, "Cam", "encoder", 0));
    F::add(F::installed(2, "Hall", "encoder", 1));
    auto devices = shownTree(S::DevicesWithChannels);
    QVERIFY(F::loginAll());
    Row hall = topRow(&*devices, 1);
    QCOMPARE(hall->text(0), QStringLiteral("Hall"));
    // Attached after the logins, so that only the signals caused by the drop are counted.
    ModelChanges changes(devices->model());
    QVERIFY(LogicMdlTest::setDeviceOnline("2", false));
    QVERIFY(F::pumpUntil([&]() { return iconName(findItem(devices.get(), "Hall-2")) == ":/deviceTree/channel_offline"; }));
    // Structural changes are rows added, removed or moved. With none of them, and data changes
    // under top row 1 only, the view can repaint without a new layout.
    QCOMPARE(changes.structural(), 0);
    QCOMPARE(changes.changedTopRows(), QList<int>{1});
    QCOMPARE(topRow(&*devices, 1), hall);
    QCOMPARE(iconName(findItem(devices.get(), "Cam-1")), QString(":/deviceTree/channel"));
}

// A channel-state change (every live start and stop sends one) changes its
// device's rows only, also after groups came and went.
void tst_DeviceTree::channelStateChangeLooksAtItsDeviceOnly()
{
    using F = DevicesFixture;
    for (int d = 1; d <= 21; ++d)
        F::add(F::device(d, QStringLiteral("Dev%1").arg(d), 1, 4, 0));
    // Makes the video channels 1 to the given number of one device, named like the device's own,
    // for example Dev7-1 and Dev7-2.
    auto channels = [](int dev, int ways) {
        QList<ChannelDBInfo> out;
        for (int w = 1; w <= ways; ++w)
            out << F::channel(dev, w, 1, QStringLiteral("Dev%1-%2").arg(dev).arg(w));
        return out;
    };
    // Group g holds devices 2g - 1 and 2g with four channels each, so group 4 has devices 7 and 8.
    // Device 21 is in no group until later.
    for (int g = 1; g <= 10; ++g)
        F::add(F::group(g, QStringLiteral("G%1").arg(g), channels(2 * g - 1, 4) + channels(2 * g, 4)));
    // Device 7 is now in two groups, with four channels in the fourth and two in this one.
    F::add(F::group(11, QStringLiteral("Sevens"), channels(7, 2)));
    auto groups = shownTree(S::GroupsWithVideoAndInputs);
    CDevManager *m = CDevManager::instance();
    int channelRows = 0;
    // Ends the connection when it is destroyed, which happens before the counter declared above it
    // goes away.
    QObject context;
    QObject::connect(groups->model(), &QAbstractItemModel::dataChanged, &context,
                     [&](const QModelIndex &from, const QModelIndex &to) {
                         // Only rows below a group are counted. One signal may cover a run of
                         // rows, so its length is added: rows 0 to 3 count as 4.
                         if (from.parent().isValid())
                             channelRows += to.row() - from.row() + 1;
                     });
    // The channel rows the state changed. The devices never logged in: their
    // rows show offline until a state says otherwise.
    auto change = [&](int dev, E_CHANNEL_STATE state) {
        channelRows = 0;
        // A way of -1 stands for the whole device, so each row of that device takes the new state.
        emit m->signalChannelStateChange(dev, -1, state);
        return channelRows;
    };
    const QString shownOnline = QStringLiteral(":/deviceTree/channel");

    ModelChanges changes(groups->model());
    // Four rows in the fourth group and two in Sevens make 6. Their top rows are 3 and 10, counted
    // from 0.
    QCOMPARE(change(7, CHANNEL_STATE_ONLINE), 6);
    QCOMPARE(changes.structural(), 0);
    QCOMPARE(changes.changedTopRows(), (QList<int>{3, 10}));
    QCOMPARE(iconName(topRow(&*groups, 3)->child(0)), shownOnline);
    QCOMPARE(iconName(topRow(&*groups, 10)->child(1)), shownOnline);
    // Child 4 is the first channel of device 8, right after the four of device 7 in the same
    // group. It has to stay as it was.
    QVERIFY(iconName(topRow(&*groups, 3)->child(4)) != shownOnline);

    // A group added, then one removed: the next changes find the rows as they are now.
    F::add(F::group(12, QStringLiteral("Late"), channels(21, 3)));
    // Device 21 had no rows before; the added group brings three, and all of them are found.
    QCOMPARE(change(21, CHANNEL_STATE_ONLINE), 3);
    QCOMPARE(iconName(findItem(groups.get(), "Dev21-3")), shownOnline);
    m->DeleteGroup(4);
    // Device 8 was only in the deleted group, so nothing is left to change. Device 7 keeps its two
    // rows in Sevens, although the rows above them have moved up by one.
    QCOMPARE(change(8, CHANNEL_STATE_ONLINE), 0);
    QCOMPARE(change(7, CHANNEL_STATE_OFFLINE), 2);
    groups.reset();
}

// Checks which row becomes current, and which node is reported, when devices are changed, added or
// deleted. A page shows the reported node, so a deletion must always end in a signal if the tree
// held the device.
void tst_DeviceTree::deviceChangesMoveTheCurrentItem()
{
    addDisplaySet();
    CDevManager *m = CDevManager::instance();
    auto tree = shownTree(S::DevicesWithChannels);
    QSignalSpy selected(tree.get(), &DeviceTree::signalItemSeleted);

    // A modification keeps the place, an addition appends.
    DeviceDBInfo dome;
    // Fills a copy; the tree learns of the new name and count only through ModifyDevice() below.
    m->GetDevice(2, &dome);
    dome.name = "Dome 2";
    dome.videoInNum = 2;
    m->ModifyDevice(dome);
    DevicesFixture::add(DevicesFixture::device(20, "New", 1, 1, 0));
    QCOMPARE(TreeProbe::shape(tree.get()),
             QString("D[D-1,D-2,D-alarm1,D-alarm2];Dome 2[Dome 2-1,Dome 2-2];Box[Box-1,Box-2];"
                     "Box one[Box one-1];New[New-1]"));
    // Neither a modification nor an addition moves the selection, so an operator's work on another
    // device is not disturbed.
    QCOMPARE(selected.size(), 0);

    // Deleting the last device makes the one before it current.
    m->DeleteDevice(20, false);
    QCOMPARE(selected.size(), 1);
    QCOMPARE(describe(selected.takeFirst().at(0).value<TreeNodeData>()), describe(data(4, "Box one", 0, 4, 0)));
    // The deleted row was the last, at index 4, so the current row is now index 3.
    QCOMPARE(currentRow(&*tree), topRow(&*tree, 3));
    // Deleting one in the middle makes its successor current.
    m->DeleteDevice(2, false);
    // Dome 2 stood at index 1; Box has moved up into its place and is reported.
    QCOMPARE(describe(selected.takeFirst().at(0).value<TreeNodeData>()), describe(data(4, "Box", 0, 3, 0)));

    // The only device of a tree.
    auto gates = shownTree(S::GateTerminals);
    QSignalSpy gateSelected(gates.get(), &DeviceTree::signalItemSeleted);
    m->DeleteDevice(6, false);
    QCOMPARE(topCount(&*gates), 0);
    QCOMPARE(gateSelected.size(), 1);
    // With no row left the tree still reports once, with a device node that has an empty name and
    // zero ids, so a listener can clear its view.
    QCOMPARE(describe(gateSelected.first().at(0).value<TreeNodeData>()), describe(data(4, "", 0, 0, 0)));

    // In show type 3 nothing becomes current.
    auto boxes = shownTree(S::FaceBoxes);
    QSignalSpy boxSelected(boxes.get(), &DeviceTree::signalItemSeleted);
    m->DeleteDevice(3, false);
    QCOMPARE(currentRow(&*boxes), Row());
    // "Box one" is still in the tree, yet the empty node is reported and no row is current. This
    // show type differs here from the device tree above.
    QCOMPARE(describe(boxSelected.first().at(0).value<TreeNodeData>()), describe(data(4, "", 0, 0, 0)));
    // A deletion that the tree never showed moves nothing.
    boxSelected.clear();
    // Device 5 is the decoder, which a tree of face boxes does not list.
    m->DeleteDevice(5, false);
    QCOMPARE(boxSelected.size(), 0);
}

// The columns fit their contents, measured again after each change of a
// picture: from the shown rows and a couple of hundred more, however many
// rows the tree has.
void tst_DeviceTree::stateChangeMeasuresAFewRows()
{
    // One open device with 600 channels, far more rows than the 400 pixel high view can show.
    DevicesFixture::add(DevicesFixture::device(1, "Box", 3, 600, 0));
    DeviceTree tree;
    tree.resize(300, 400);
    MeasuringDelegate delegate;
    // The view does not take ownership of the delegate, so it can live on the stack and be read by
    // the test.
    tree.setItemDelegate(&delegate);
    tree.setShowType(S::FaceBoxesWithVideo);
    tree.show();
    QVERIFY(QTest::qWaitForWindowExposed(&tree));
    QCOMPARE(topRow(&tree, 0)->childCount(), 600);
    QTRY_VERIFY(delegate.measured > 0);
    // Lets the work still queued from opening finish, so that the counter is set to 0 in a quiet
    // state.
    QCoreApplication::processEvents();

    // From here only the one picture change counts. The limit is 3 * 220 + 20 = 680 cells, whereas
    // measuring all 601 rows in three columns would take 1803.
    delegate.measured = 0;
    emit CDevManager::instance()->signalChannelStateChange(1, 5, CHANNEL_STATE_RECORDING);
    // The rows start with way 1, so way 5 is child 4.
    QCOMPARE(iconName(topRow(&tree, 0)->child(4)), QString(":/deviceTree/record"));
    QTRY_VERIFY(delegate.measured > 0);
    QCoreApplication::processEvents();
    // Three columns of the 20 rows shown and 200 more.
    QVERIFY2(delegate.measured <= 3 * (20 + 200) + 20, qPrintable(QString::number(delegate.measured)));
}

// A device's change announces the rows whose picture changed, run by run:
// no row of another device, and no row of its own that keeps its picture.
void tst_DeviceTree::stateChangeAnnouncesItsRowsOnly()
{
    using F = DevicesFixture;
    F::add(F::device(1, "Cam", 1, 3, 0));
    F::add(F::device(2, "Hall", 1, 2, 0));
    F::add(F::group(5, "Lobby", {F::channel(1, 1, 1, "Cam-1"), F::channel(1, 2, 1, "Cam-2"),
                                 F::channel(1, 3, 1, "Cam-3"), F::channel(2, 1, 1, "Hall-1")}));
    // Yard lists the devices' channels again in another mix, so the rows of one device are spread
    // over two groups.
    F::add(F::group(7, "Yard", {F::channel(2, 2, 1, "Hall-2"), F::channel(1, 2, 1, "Cam-2")}));
    auto groups = shownTree(S::GroupsWithVideo);
    CDevManager *m = CDevManager::instance();
    // Cam-2 is set to recording before anyone listens. It then already has its picture when the
    // whole device is set to recording.
    emit m->signalChannelStateChange(1, 2, CHANNEL_STATE_RECORDING);
    QStringList announced;
    connect(groups->model(), &QAbstractItemModel::dataChanged, this,
            [&](const QModelIndex &from, const QModelIndex &to) {
                // A signal covers a range of rows; it is spread out into names, so that a range
                // too wide would show up as extra names.
                for (int row = from.row(); row <= to.row(); ++row)
                    announced << from.model()->index(row, 0, from.parent()).data().toString();
            });
    emit m->signalChannelStateChange(1, -1, CHANNEL_STATE_RECORDING);
    // Cam-2 lies between the two and keeps its picture, so the change is announced as two runs and
    // not as one range from Cam-1 to Cam-3.
    QCOMPARE(announced, (QStringList{"Cam-1", "Cam-3"}));
    QCOMPARE(iconName(findItem(groups.get(), "Cam-1")), QString(":/deviceTree/record"));
    QCOMPARE(iconName(findItem(groups.get(), "Hall-1")), QString(":/deviceTree/channel_offline"));

    announced.clear();
    emit m->signalChannelStateChange(2, -1, CHANNEL_STATE_ONLINE);
    // One row in each group, and no row of Cam although both groups hold some.
    QCOMPARE(announced, (QStringList{"Hall-1", "Hall-2"}));
    // The same state again changes no picture and announces nothing.
    announced.clear();
    emit m->signalChannelStateChange(2, -1, CHANNEL_STATE_ONLINE);
    QCOMPARE(announced, QStringList());
}

// A tree of hundreds of devices opens with their rows folded: one channel
// row per channel of the first device, none for the others.
void tst_DeviceTree::largeTreeOpensWithTheRowsShown()
{
    // Together the devices would have 600 * 64 = 38400 channel rows, which the tree must not build
    // just to open.
    constexpr int kDevices = 600;
    for (int d = 1; d <= kDevices; ++d)
        DevicesFixture::add(DevicesFixture::device(d, QStringLiteral("Dev%1").arg(d), 1, 64, 0));
    DeviceTree tree;
    tree.resize(300, 400);
    tree.setShowType(S::DevicesWithChannels);
    tree.show();
    QVERIFY(QTest::qWaitForWindowExposed(&tree));
    QCOMPARE(topCount(&tree), kDevices);
    // The first device is opened and therefore built; the other 599 only carry an arrow.
    QCOMPARE(tree.foldedRows(), kDevices - 1);
    int channelRows = 0;
    // rowCount() reports the rows that exist and does not build folded ones, so the sum shows what
    // the tree has really made: the 64 of the first device.
    for (int i = 0; i < kDevices; ++i)
        channelRows += tree.model()->rowCount(tree.model()->index(i, 0));
    QCOMPARE(channelRows, 64);

    // A folded device opened by its arrow shows its channels.
    const Row last = topRow(&tree, kDevices - 1);
    clickBranch(&tree, last);
    QVERIFY(last->isExpanded());
    // The click builds all 64 channels at once, and the folded count goes down by exactly one, to
    // 598.
    QCOMPARE(last->childCount(), 64);
    QCOMPARE(last->child(63)->text(0), QStringLiteral("Dev%1-64").arg(kDevices));
    QCOMPARE(tree.foldedRows(), kDevices - 2);
}

// A folded device or group that holds no channel shows an arrow until it is
// opened; opened, it looks as in a tree built whole, without one, and the
// model no longer offers rows it does not have.
void tst_DeviceTree::emptyFoldedRowLosesItsArrowOnceOpened_data()
{
    // Each case names a row that has nothing beneath it, once a device and once a group. Neither
    // is the first row, which would be opened from the start.
    QTest::addColumn<DeviceTreeShow>("showType");
    QTest::addColumn<QString>("empty");
    QTest::newRow("device without channels") << DeviceTreeShow::DevicesWithChannels << "Spare";
    QTest::newRow("group without channels") << DeviceTreeShow::GroupsWithVideo << "Yard";
}

void tst_DeviceTree::emptyFoldedRowLosesItsArrowOnceOpened()
{
    QFETCH(DeviceTreeShow, showType);
    QFETCH(QString, empty);
    using F = DevicesFixture;
    F::add(F::device(1, "Cam", 1, 4, 0));
    F::add(F::device(2, "Spare", 1, 0, 0));
    F::add(F::group(5, "Lobby", {F::channel(1, 1, 1, "Cam-1")}));
    F::add(F::group(7, "Yard", {}));
    DeviceTree whole;
    DeviceTree folded;
    // With a limit of 0 even this small tree folds its rows; the other tree keeps the default
    // limit and is built whole. It serves as the model of how the row should look.
    folded.setFoldAbove(0);
    for (DeviceTree *tree : {&whole, &folded}) {
        tree->resize(300, 400);
        tree->setShowType(showType);
        tree->show();
        QVERIFY(QTest::qWaitForWindowExposed(tree));
    }
    QVERIFY(folded.foldedRows() > 0);
    const Row row = findItem(&folded, empty);
    QVERIFY(row);
    // Before it is opened, the row claims to have children without looking, and that claim makes
    // the view draw the arrow.
    QVERIFY(folded.model()->hasChildren(row.index()));

    clickBranch(&folded, row);
    QCoreApplication::processEvents();
    const QModelIndex index = row.index();
    // The three answers have to agree: no rows, no claim of children and nothing left to fetch.
    // Otherwise the view would keep the arrow or ask again.
    QCOMPARE(folded.model()->rowCount(index), 0);
    QVERIFY(!folded.model()->hasChildren(index));
    QVERIFY(!folded.model()->canFetchMore(index));
    // The operator's view: the row's branch as the whole tree draws it.
    const Row same = findItem(&whole, empty);
    QVERIFY(!whole.model()->hasChildren(same.index()));
    // Grabs the strip to the left of the row's text, from the viewport's edge to where the item
    // begins. This is where the view draws the arrow.
    auto branchOf = [](DeviceTree *tree, const QModelIndex &at) {
        const QRect item = tree->visualRect(at);
        return tree->viewport()->grab(QRect(0, item.top(), item.left(), item.height())).toImage();
    };
    // The two rows have to lie at the same place first, otherwise the pictures compared below
    // would not show the same area.
    QCOMPARE(folded.visualRect(index), whole.visualRect(same.index()));
    QVERIFY(branchOf(&folded, index) == branchOf(&whole, same.index()));
}

// Under the client's style sheet a device tree draws its rows in #434343
// inside a 1-pixel #cdcdcd frame: its rules named QTreeWidget after the trees
// became views, and the rows drew black in a grey frame.
void tst_DeviceTree::rowsAndFrameUnderTheClientSheet()
{
    // The path comes from a macro, so the test reads the sheet file itself and a change to its
    // rules is checked here without a copy.
    QFile sheet(QStringLiteral(TAVREX_STYLE_SHEET));
    QVERIFY2(sheet.open(QIODevice::ReadOnly), qPrintable(sheet.errorString()));
    qApp->setStyleSheet(QString::fromUtf8(sheet.readAll()));
    // A failed check returns from the function at once; the guard still takes the sheet off the
    // application, so the tests that follow run without it.
    auto plain = qScopeGuard([] { qApp->setStyleSheet(QString()); });
    DevicesFixture::add(DevicesFixture::device(1, "Cam", 1, 2, 0));
    DeviceTree tree;
    tree.resize(300, 200);
    tree.setShowType(DeviceTreeShow::DevicesWithChannels);
    tree.show();
    QVERIFY(QTest::qWaitForWindowExposed(&tree));
    const QImage shot = tree.grab().toImage();
    // Takes the middle pixel of each of the four sides, away from the corners, where two sides
    // meet.
    for (const QPoint &edge : {QPoint(0, shot.height() / 2), QPoint(shot.width() - 1, shot.height() / 2),
                               QPoint(shot.width() / 2, 0), QPoint(shot.width() / 2, shot.height() - 1)})
        QCOMPARE(QColor(shot.pixel(edge)).name(), QStringLiteral("#cdcdcd"));
    // One pixel further in is already the white background, so the frame at the left is a single
    // pixel wide.
    QCOMPARE(QColor(shot.pixel(1, shot.height() / 2)).name(), QStringLiteral("#ffffff"));

    // The darkest pixel of each row's text is the text's colour.
    const QPoint offset = tree.viewport()->mapTo(&tree, QPoint(0, 0));
    // Checks a device row and a channel row, since a rule could reach one level and miss the
    // other.
    for (const QString &text : {QStringLiteral("Cam"), QStringLiteral("Cam-1")}) {
        const Row row = findItem(&tree, text);
        QVERIFY2(row, qPrintable(text));
        // visualRect() counts from the viewport, the grabbed picture from the tree's own corner,
        // so the rectangle is moved by the offset between them.
        const QRect item = tree.visualRect(row.index()).translated(offset);
        // Starts 20 pixels into the row, so that the dark parts of the picture are not taken for
        // text.
        const QRect words(item.left() + 20, item.top(), tree.fontMetrics().horizontalAdvance(text) + 10, item.height());
        QRgb darkest = qRgb(255, 255, 255);
        for (int y = words.top(); y <= words.bottom(); ++y) {
            for (int x = words.left(); x <= words.right() && x < shot.width(); ++x) {
                // Smoothed edges of the letters lie between the text colour and the white
                // background, so the pixel with the lowest grey value is the one in the pure text
                // colour.
                if (qGray(shot.pixel(x, y)) < qGray(darkest))
                    darkest = shot.pixel(x, y);
            }
        }
        QCOMPARE(QColor(darkest).name(), QStringLiteral("#434343"));
    }
}

namespace {

// The width the view's column needs by the rows it measures.
int contentsWidth(QAbstractItemView *view)
{
    // Asks the view itself, so the result includes its own choice of which rows to measure and any
    // sizes it has kept.
    return view->sizeHintForColumn(0);
}

// The same if every row were measured afresh.
int freshWidth(QAbstractItemView *view)
{
    // Puts a plain delegate in for one measurement and the tree's own back afterwards. The
    // temporary one lives on the stack, so the swap back has to happen before the function
    // returns.
    QAbstractItemDelegate *own = view->itemDelegate();
    QStyledItemDelegate fresh;
    view->setItemDelegate(&fresh);
    const int width = contentsWidth(view);
    view->setItemDelegate(own);
    return width;
}

} // namespace

void tst_DeviceTree::columnFitsItsRowsAfterEachChange_data()
{
    QTest::addColumn<DeviceTreeShow>("showType");
    QTest::addColumn<Change>("change");
    // The only case with a device tree, because a device's name is not shown as a row in the group
    // trees.
    QTest::newRow("device renamed") << S::DevicesWithChannels << Change::DeviceRenamed;
    QTest::newRow("group renamed") << S::GroupsWithVideo << Change::GroupRenamed;
    QTest::newRow("channel picture") << S::GroupsWithVideo << Change::Picture;
    QTest::newRow("row ticked") << S::GroupsWithVideo << Change::Tick;
    QTest::newRow("font") << S::GroupsWithVideo << Change::Font;
    QTest::newRow("style sheet") << S::GroupsWithVideo << Change::Style;
}

// The rows' sizes are kept between measurements: after any change the
// column is as wide as measuring every row again makes it.
void tst_DeviceTree::columnFitsItsRowsAfterEachChange()
{
    QFETCH(DeviceTreeShow, showType);
    QFETCH(Change, change);
    using F = DevicesFixture;
    F::add(F::device(1, "Cam", 1, 3, 0));
    F::add(F::group(5, "Lobby", {F::channel(1, 1, 1, "Cam-1"), F::channel(1, 2, 1, "Cam-2")}));
    auto tree = shownTree(showType, true);
    CDevManager *m = CDevManager::instance();
    // This first measurement fills the kept sizes. Without it a stale size could not show after
    // the change, and the test would pass for the wrong reason.
    QCOMPARE(contentsWidth(tree.get()), freshWidth(tree.get()));

    // Much wider than "Cam", so a width kept from before the change cannot match by chance.
    const QString wide = QStringLiteral("A name far wider than any before it");
    switch (change) {
    case Change::DeviceRenamed: {
        DeviceDBInfo cam;
        QVERIFY(m->GetDevice(1, &cam));
        cam.name = wide;
        QVERIFY(m->ModifyDevice(cam));
        // Makes sure that the new name has reached the tree; otherwise both widths would be equal
        // simply because nothing had changed.
        QVERIFY(findItem(tree.get(), wide));
        break;
    }
    case Change::GroupRenamed: {
        GroupDBInfo lobby;
        QVERIFY(m->GetGroup(5, &lobby));
        lobby.name = QStringLiteral("Hall West");
        QVERIFY(m->ModifyGroup(lobby));
        QVERIFY(findItem(tree.get(), "Hall West"));
        break;
    }
    case Change::Picture:
        // Way 2 of device 1 is Cam-2, the second channel in Lobby. No name changes, only the
        // picture.
        emit m->signalChannelStateChange(1, 2, CHANNEL_STATE_RECORDING);
        QCOMPARE(iconName(findItem(tree.get(), "Cam-2")), QString(":/deviceTree/record"));
        break;
    case Change::Tick:
        clickCheck(tree.get(), findItem(tree.get(), "Cam-1"));
        QCOMPARE(findItem(tree.get(), "Cam-1")->checkState(0), Qt::Checked);
        break;
    // Affects each row at once, without any signal from the model, so the kept sizes have to be
    // dropped by the view's own change of font.
    case Change::Font: {
        QFont font = tree->font();
        font.setPixelSize(24);
        tree->setFont(font);
        break;
    }
    case Change::Style:
        // Adds 30 pixels of padding through the tree's sheet. The existing rules are kept in
        // front, so nothing else about the rows changes.
        tree->setStyleSheet(tree->styleSheet() + QStringLiteral("QTreeView::item{padding-left:30px;}"));
        break;
    }
    QCOMPARE(contentsWidth(tree.get()), freshWidth(tree.get()));
}

// The counterpart for groups, with different rules: a modified group becomes current, and so does
// the first row when a group is added.
void tst_DeviceTree::groupChangesMoveTheCurrentItem()
{
    addDisplaySet();
    CDevManager *m = CDevManager::instance();
    auto tree = shownTree(S::GroupsWithVideo);
    QSignalSpy selected(tree.get(), &DeviceTree::signalItemSeleted);

    GroupDBInfo yard;
    m->GetGroup(7, &yard);
    yard.name = "Yard west";
    // Adds a channel of device 3, which Yard did not hold before. The map is keyed by device, so
    // the D-2 entry stays.
    yard.channelMap[3] = {DevicesFixture::channel(3, 2, 1, "Box-2")};
    m->ModifyGroup(yard);
    QCOMPARE(TreeProbe::shape(tree.get()), "Lobby[D-2,Box-1];Yard west[D-2,Box-2];" + kLongName + "[]");
    QCOMPARE(describe(selected.takeFirst().at(0).value<TreeNodeData>()), describe(data(0, "Yard west", 7, 0, 0)));
    QCOMPARE(currentRow(&*tree), topRow(&*tree, 1));

    // A new group is appended and the first item becomes current.
    DevicesFixture::add(DevicesFixture::group(11, "Gate"));
    // The new group stands last, at index 3, but the reported node is Lobby and not the new one.
    QCOMPARE(topRow(&*tree, 3)->text(0), QString("Gate"));
    QCOMPARE(describe(selected.takeFirst().at(0).value<TreeNodeData>()), describe(data(0, "Lobby", 5, 0, 0)));

    m->DeleteGroup(11);
    // Index 3 was the last row, so the one before it is reported, with its whole name and not the
    // cut text.
    QCOMPARE(describe(selected.takeFirst().at(0).value<TreeNodeData>()), describe(data(0, kLongName, 9, 0, 0)));
    for (int id : {5, 7, 9})
        m->DeleteGroup(id);
    // Three deletions give several signals. The last one reports an empty group node, of type 0
    // where a device tree would give type 4.
    QCOMPARE(describe(selected.last().at(0).value<TreeNodeData>()), describe(data(0, "", 0, 0, 0)));

    // Device trees ignore group changes and group trees device changes.
    auto devices = shownTree(S::DevicesWithChannels);
    QSignalSpy deviceSelected(devices.get(), &DeviceTree::signalItemSeleted);
    DevicesFixture::add(DevicesFixture::group(12, "Later"));
    QCOMPARE(deviceSelected.size(), 0);
    selected.clear();
    // Device 1 may have had channels in groups, but by now this tree is empty, and a deleted
    // device reports nothing in it.
    m->DeleteDevice(1, false);
    QCOMPARE(selected.size(), 0);
}

// A tree of a page built hidden is built when first shown, and a large tree's
// folded rows when first opened. Whatever happened before, they then show
// what a tree built whole from the start shows.
void tst_DeviceTree::builtWhenFirstShown_data()
{
    QTest::addColumn<DeviceTreeShow>("showType");
    QTest::addColumn<QString>("change");
    // Two show types times six changes give 12 rows; with the two below for groups only, the test
    // runs 14 times. The show type's number is part of the row name, which keeps the names apart.
    for (DeviceTreeShow type : {S::GroupsWithVideo, S::FaceBoxesWithVideo}) {
        for (const char *change : {"nothing", "login", "drop", "delete", "play", "record"})
            QTest::newRow(qPrintable(QStringLiteral("%1 %2").arg(int(type)).arg(QLatin1String(change)))) << type << change;
    }
    QTest::newRow("6 groups change") << S::GroupsWithVideo << "groups";
    QTest::newRow("6 current channel") << S::GroupsWithVideo << "current";
}

// Runs one change with three trees: one built at once, one waiting to be shown and one with folded
// rows. The first serves as the standard for the other two.
void tst_DeviceTree::builtWhenFirstShown()
{
    QFETCH(DeviceTreeShow, showType);
    QFETCH(QString, change);
    using F = DevicesFixture;
    F::add(F::installed(1, "Cam", "encoder", 0));
    F::add(F::installed(2, "Hall", "encoder", 1));
    F::add(F::installed(3, "Box", "facebox", 0));
    // Not known to the simulated module, so this box stays offline and gives the face box tree a
    // second row to fold.
    F::add(F::device(4, "Box two", 3, 2, 0));
    F::add(F::group(5, "Lobby", {F::channel(1, 3, 1, "Cam-3"), F::channel(1, 1, 2, "Cam-alarm1"),
                                 F::channel(2, 2, 1, "Hall-2"), F::channel(3, 1, 1, "Box-1")}));
    F::add(F::group(7, "Yard", {F::channel(1, 3, 1, "Cam-3"), F::channel(3, 1, 1, "Box-1")}));

    auto eager = shownTree(showType);
    DeviceTree deferred;
    deferred.resize(300, 800);
    // Set before the show type, so that setShowType() only notes the type and builds nothing.
    deferred.setBuildWhenShown(true);
    deferred.setDragEnabled(true);
    deferred.setShowType(showType);
    QVERIFY(!deferred.isBuilt());
    // Unbuilt, the tree reports no rows at all, so a page must not take an empty tree for an empty
    // store before it has been shown.
    QCOMPARE(topCount(&deferred), 0);
    DeviceTree folded;
    folded.resize(300, 800);
    folded.setDragEnabled(true);
    folded.setFoldAbove(0);
    folded.setShowType(showType);
    folded.show();
    QVERIFY(QTest::qWaitForWindowExposed(&folded));
    // Only the first row, opened, has its channels.
    QCOMPARE(folded.foldedRows(), topCount(&folded) - 1);
    QVERIFY(folded.foldedRows() > 0);

    // Every page's grid plays the channel from the Lobby.
    const QMap<int, E_CHANNEL_STATE> grid = {{5, CHANNEL_STATE_PLAYING}};
    // Counts the questions of all three trees together; the "play" case waits on it.
    int asked = 0;
    for (DeviceTree *tree : {eager.get(), &deferred, &folded}) {
        connect(tree, &DeviceTree::signalGetPlayState, this,
                [&](int, int, QMap<int, E_CHANNEL_STATE> &states) {
                    ++asked;
                    states = grid;
                });
    }
    // The channel acted on has to appear in the tree under test: Box-1 for the face boxes, Cam-3
    // for the groups.
    const int dev = showType == S::FaceBoxesWithVideo ? 3 : 1;
    const int way = showType == S::FaceBoxesWithVideo ? 1 : 3;
    QWidget window;
    window.resize(64, 48);
    PLAYDATA target;
    CDevManager *m = CDevManager::instance();
    // These four changes need a device that is online. The other cases leave the devices logged
    // out, so their pictures stay offline.
    if (change != "nothing" && change != "groups" && change != "current")
        QVERIFY(F::loginAll());
    if (change == "drop") {
        QVERIFY(LogicMdlTest::setDeviceOnline(QByteArray::number(dev), false));
        QVERIFY(F::pumpUntil([&] { return !m->IsDeviceOnline(dev); }));
    } else if (change == "delete") {
        m->DeleteDevice(dev, false);
    } else if (change == "play") {
        window.show();
        target.hWnd = nativeHandleOf(&window);
        QCOMPARE(CCommon::instance()->StartRealPlay(target, 0, way, dev, 0, 5), 0);
        // The trees ask for the play state once they have heard of the stream, so one question
        // means that the news has arrived.
        QVERIFY(F::pumpUntil([&] { return asked > 0; }));
    } else if (change == "record") {
        QCOMPARE(CCommon::instance()->StartLocalRecord(way, 0, dev, QDir::current().filePath("video"), 0, 0), 0);
        const QString name = showType == S::FaceBoxesWithVideo ? QStringLiteral("Box-1") : QStringLiteral("Cam-3");
        // Waits on the tree that is already built, since the waiting one has no rows to look at.
        QVERIFY(F::pumpUntil([&] { return iconName(findItem(eager.get(), name)) == ":/deviceTree/record"; }));
    } else if (change == "groups") {
        GroupDBInfo yard;
        m->GetGroup(7, &yard);
        yard.name = "Yard west";
        // The deferred and folded trees have to pick up a renamed group, a new channel, an added
        // group and a removed one, all before their rows exist.
        yard.channelMap[2] = {F::channel(2, 1, 1, "Hall-1")};
        m->ModifyGroup(yard);
        F::add(F::group(11, "Gate", {F::channel(2, 2, 1, "Hall-2")}));
        m->DeleteGroup(5);
    } else if (change == "current") {
        // Device 1, way 3, kind 1 in group 7. The channel is also in group 5, so the test can tell
        // whether the group is respected. The deferred tree has to remember it, and the folded one
        // has to build Yard for it.
        eager->setCurrentChannel(7, 1, 3, 1);
        deferred.setCurrentChannel(7, 1, 3, 1);
        folded.setCurrentChannel(7, 1, 3, 1);
    }
    // None of the changes may have caused the hidden tree to build early.
    QVERIFY(!deferred.isBuilt());

    deferred.show();
    QVERIFY(QTest::qWaitForWindowExposed(&deferred));
    QVERIFY(deferred.isBuilt());
    // Lists the picture of each top row and the text and picture of each channel. The names of the
    // top rows are left to the shape comparison.
    auto pictures = [](DeviceTree *tree) {
        QStringList out;
        for (int i = 0; i < topCount(&*tree); ++i) {
            const Row top = topRow(tree, i);
            out << iconName(top);
            for (int c = 0; c < top->childCount(); ++c)
                out << top->child(c)->text(0) + QLatin1Char(' ') + iconName(top->child(c));
        }
        return out;
    };
    // Two empty trees would also compare equal, so the standard has to hold something first.
    QVERIFY(!TreeProbe::shape(eager.get()).isEmpty());
    QCOMPARE(TreeProbe::shape(&deferred), TreeProbe::shape(eager.get()));
    QCOMPARE(pictures(&deferred), pictures(eager.get()));
    QVERIFY(topRow(&deferred, 0)->isExpanded());
    if (change == "current") {
        QCOMPARE(describe(deferred.currentNodeData()), describe(data(1, "Cam-3", 7, 1, 3)));
        QCOMPARE(describe(deferred.currentNodeData()), describe(eager->currentNodeData()));
        QCOMPARE(describe(folded.currentNodeData()), describe(eager->currentNodeData()));
    }

    // The folded rows, opened by their arrows, are built as they are now.
    for (int i = 0; i < topCount(&folded); ++i) {
        // Rows already opened, such as the first, are skipped, because a click on their arrow
        // would close them.
        if (!topRow(&folded, i)->isExpanded())
            clickBranch(&folded, topRow(&folded, i));
    }
    QCOMPARE(folded.foldedRows(), 0);
    QCOMPARE(TreeProbe::shape(&folded), TreeProbe::shape(eager.get()));
    // Opening after the change has to give the present state, not the one from when the row was
    // folded.
    QCOMPARE(pictures(&folded), pictures(eager.get()));
    if (change == "play")
        CCommon::instance()->StopRealPlay(target.hWnd, 0, way, dev, false);
}

// --- checks -----------------------------------------------------------------------------

void tst_DeviceTree::checksFollowClicks()
{
    // The clicks go to the check box or to the text on purpose, as the two behave differently. The
    // spy is emptied after each step, so a size of 1 means one signal for that click.
    addDisplaySet();
    auto tree = shownTree(S::GroupsWithVideoAndInputs, true);
    QSignalSpy checked(tree.get(), &DeviceTree::signalItemChecked);
    Row lobby = topRow(&*tree, 0);

    clickCheck(tree.get(), lobby);
    QCOMPARE(lobby->checkState(0), Qt::Checked);
    // One signal for the whole click, although the group and its three channels all changed.
    QCOMPARE(checked.size(), 1);
    // The group itself is never listed.
    QCOMPARE(describe(checked.takeFirst().at(0).value<QList<TreeNodeData>>()),
             (QStringList{"1/D-2/5/1/2", "2/D-alarm1/5/1/1", "1/Box-1/5/3/1"}));

    clickCheck(tree.get(), lobby->child(1));
    QCOMPARE(lobby->child(1)->checkState(0), Qt::Unchecked);
    // Two of three channels remain ticked, so the group shows the state in between and stays open.
    QCOMPARE(lobby->checkState(0), Qt::PartiallyChecked);
    QVERIFY(lobby->isExpanded());
    QCOMPARE(describe(checked.takeFirst().at(0).value<QList<TreeNodeData>>()),
             (QStringList{"1/D-2/5/1/2", "1/Box-1/5/3/1"}));

    // A click on the text of a partly checked group changes nothing and tells nothing.
    QTest::mouseClick(tree->viewport(), Qt::LeftButton, Qt::NoModifier, centreOf(tree.get(), lobby));
    QCOMPARE(lobby->checkState(0), Qt::PartiallyChecked);
    QCOMPARE(checked.size(), 0);
    // A click on its box checks it whole.
    clickCheck(tree.get(), lobby);
    QCOMPARE(lobby->checkState(0), Qt::Checked);
    // From the partly ticked state the box goes to fully ticked, not to empty, and all three
    // channels are listed again.
    QCOMPARE(checked.takeFirst().at(0).value<QList<TreeNodeData>>().size(), 3);

    // Unchecking every channel unchecks and closes the group.
    for (int c = 0; c < lobby->childCount(); ++c)
        clickCheck(tree.get(), lobby->child(c));
    QCOMPARE(lobby->checkState(0), Qt::Unchecked);
    // The group closes itself once its last tick is gone. The signal still comes, with an empty
    // list, so that the page can clear its selection.
    QVERIFY(!lobby->isExpanded());
    QCOMPARE(checked.last().at(0).value<QList<TreeNodeData>>().size(), 0);
    // Clicks on a text still report the (unchanged) list.
    checked.clear();
    QTest::mouseClick(tree->viewport(), Qt::LeftButton, Qt::NoModifier, centreOf(tree.get(), topRow(&*tree, 1)));
    QCOMPARE(checked.size(), 1);
}

void tst_DeviceTree::syncedDuplicatesAndRemovedDevices()
{
    addDisplaySet();
    // The two trees differ only in the last argument, which passes a tick on to the other rows of
    // the same channel.
    auto synced = shownTree(S::GroupsWithVideo, true, true);
    auto plain = shownTree(S::GroupsWithVideo, true, false);
    Row lobbyD2 = topRow(&*synced, 0)->child(0);
    Row yardD2 = topRow(&*synced, 1)->child(0);
    clickCheck(synced.get(), lobbyD2);
    QCOMPARE(yardD2->checkState(0), Qt::Checked);
    // D-2 is the only channel in Yard, so the passed-on tick fills that group. Lobby also has
    // Box-1, which is not ticked, and so stays partly ticked.
    QCOMPARE(topRow(&*synced, 1)->checkState(0), Qt::Checked);
    QCOMPARE(topRow(&*synced, 0)->checkState(0), Qt::PartiallyChecked);
    // The way back starts at the duplicate, which shows that neither row is the leading one.
    clickCheck(synced.get(), yardD2);
    QCOMPARE(lobbyD2->checkState(0), Qt::Unchecked);
    QCOMPARE(topRow(&*synced, 0)->checkState(0), Qt::Unchecked);

    clickCheck(plain.get(), topRow(&*plain, 0)->child(0));
    QCOMPARE(topRow(&*plain, 1)->child(0)->checkState(0), Qt::Unchecked);

    // A tick passed on to the duplicates leaves the devices it does not touch
    // open as the operator opened them, so the rows below stay under the pointer.
    auto devicesSynced = shownTree(S::DevicesWithChannels, true, true);
    Row dome = findItem(devicesSynced.get(), "Dome");
    devicesSynced->expand(dome);
    Row domeChannel = findItem(devicesSynced.get(), "Dome-1");
    // The position is taken before the tick, with Dome opened by hand; an unwanted closing or
    // rebuilding would move this row.
    const QRect domeChannelAt = devicesSynced->visualRect(domeChannel);
    clickCheck(devicesSynced.get(), findItem(devicesSynced.get(), "D-1"));
    QCOMPARE(findItem(devicesSynced.get(), "D-1")->checkState(0), Qt::Checked);
    QVERIFY(dome->isExpanded());
    QCOMPARE(devicesSynced->visualRect(domeChannel), domeChannelAt);
    clickCheck(devicesSynced.get(), findItem(devicesSynced.get(), "D-1"));
    QVERIFY(dome->isExpanded());

    // A checked device that goes is unchecked first, and the list says so.
    auto devices = shownTree(S::DevicesWithChannels, true);
    QSignalSpy checked(devices.get(), &DeviceTree::signalItemChecked);
    clickCheck(devices.get(), findItem(devices.get(), "D"));
    clickCheck(devices.get(), findItem(devices.get(), "Dome-1"));
    // D with its four channels makes 5. Ticking Dome-1, the only channel of Dome, ticks Dome as
    // well, which gives 7.
    QCOMPARE(checked.last().at(0).value<QList<TreeNodeData>>().size(), 7);
    checked.clear();
    CDevManager::instance()->DeleteDevice(1, false);
    // The five nodes of the device disappear from the list in a single signal, not one at a time.
    QCOMPARE(checked.size(), 1);
    QCOMPARE(describe(checked.first().at(0).value<QList<TreeNodeData>>()),
             (QStringList{"4/Dome/0/2/0", "1/Dome-1/0/2/1"}));
}

// A device that logs in or drops out is rebuilt in place with its ticks and
// its expansion, and the page that listens is told nothing; a change that
// takes a ticked channel away is told.
void tst_DeviceTree::changedDevicesKeepTheirTicks()
{
    using F = DevicesFixture;
    F::add(F::installed(1, "Cam", "encoder", 0));
    F::add(F::installed(2, "Hall", "encoder", 1));
    auto tree = shownTree(S::DevicesWithChannels, true);
    QSignalSpy checked(tree.get(), &DeviceTree::signalItemChecked);
    // One channel of several leaves Cam partly ticked, while the click on Hall ticks the whole
    // device. The test thus covers both states.
    clickCheck(tree.get(), findItem(tree.get(), "Cam-2"));
    clickCheck(tree.get(), findItem(tree.get(), "Hall"));
    const QStringList ticked = describe(checked.last().at(0).value<QList<TreeNodeData>>());
    checked.clear();
    // Collects the ticked rows from the top down, in the order in which the signal lists them. A
    // partly ticked device is left out, but its ticked channels are included.
    auto tickedNow = [&tree] {
        QList<TreeNodeData> out;
        for (int i = 0; i < topCount(&*tree); ++i) {
            Row top = topRow(&*tree, i);
            if (top->checkState(0) == Qt::Checked)
                out << DeviceTree::nodeData(top);
            for (int c = 0; c < top->childCount(); ++c) {
                if (top->child(c)->checkState(0) == Qt::Checked)
                    out << DeviceTree::nodeData(top->child(c));
            }
        }
        return describe(out);
    };

    QVERIFY(F::loginAll());
    QCOMPARE(iconName(findItem(tree.get(), "Cam-2")), QString(":/deviceTree/channel"));
    QVERIFY(LogicMdlTest::setDeviceOnline("1", false));
    QVERIFY(F::pumpUntil([&]() { return iconName(findItem(tree.get(), "Cam-2")) == ":/deviceTree/channel_offline"; }));
    // Two changes of state have happened by now, a login and a drop, and the listening page has
    // not heard of either, since its selection is the same.
    QCOMPARE(checked.size(), 0);
    QCOMPARE(tickedNow(), ticked);
    QCOMPARE(findItem(tree.get(), "Cam")->checkState(0), Qt::PartiallyChecked);
    QVERIFY(findItem(tree.get(), "Cam")->isExpanded());

    DeviceDBInfo cam;
    QVERIFY(CDevManager::instance()->GetDevice(1, &cam));
    // With one video input left, Cam-2 no longer exists. A ticked channel is lost, so this time
    // the list is sent, once.
    cam.videoInNum = 1;
    CDevManager::instance()->ModifyDevice(cam);
    QVERIFY(!findItem(tree.get(), "Cam-2"));
    QCOMPARE(checked.size(), 1);
    QCOMPARE(describe(checked.first().at(0).value<QList<TreeNodeData>>()), tickedNow());
    QCOMPARE(findItem(tree.get(), "Cam")->checkState(0), Qt::Unchecked);
}

void tst_DeviceTree::checkOperationsForPages()
{
    addDisplaySet();
    auto tree = shownTree(S::GroupsWithVideo, true);
    QSignalSpy selected(tree.get(), &DeviceTree::signalItemSeleted);
    QSignalSpy checked(tree.get(), &DeviceTree::signalItemChecked);

    // Device 1, way 2, video. The call names no group, so the channel is ticked in both groups
    // that hold it, although this tree does not sync its ticks.
    tree->setChannelChecked(1, 2, 1, true);
    QCOMPARE(topRow(&*tree, 0)->checkState(0), Qt::PartiallyChecked);
    QCOMPARE(topRow(&*tree, 1)->checkState(0), Qt::Checked);
    QList<ChannelDBInfo> channels;
    // With false the list has an entry for each ticked row, in tree order, so D-2 comes once for
    // group 5 and once for group 7.
    tree->getCheckedChannels(channels, false);
    QCOMPARE(channels.size(), 2);
    QCOMPARE(channels[0].myGroup, 5);
    QCOMPARE(channels[0].name, QString("D-2"));
    QCOMPARE(channels[1].myGroup, 7);
    // With true a channel that is ticked in several groups counts once. The list is replaced, not
    // added to: it had 2 entries and now has 1.
    tree->getCheckedChannels(channels, true);
    QCOMPARE(channels.size(), 1);

    // Device 0 stands for all channels, and device -1 with false below clears all ticks.
    tree->setChannelChecked(0, 0, 0, true);
    tree->getCheckedChannels(channels, true);
    QCOMPARE(channels.size(), 2); // D-2 and Box-1
    tree->setChannelChecked(-1, 0, 0, false);
    tree->getCheckedChannels(channels, false);
    QVERIFY(channels.isEmpty());
    // Ticks set by the page itself are not reported back, so a page can set them from within its
    // own handler without a loop.
    QCOMPARE(checked.size(), 0);

    // Takes group, device, way and kind; the group picks one of the two rows of D-2.
    tree->setCurrentChannel(7, 1, 2, 1);
    QCOMPARE(currentRow(&*tree), topRow(&*tree, 1)->child(0));
    tree->setCurrentChannel(7, 3, 1, 1);
    // Yard holds no channel of device 3, so the earlier current row is given up and not kept. The
    // node data then is an empty group node.
    QCOMPARE(currentRow(&*tree), Row());
    QCOMPARE(describe(tree->currentNodeData()), describe(data(0, "", 0, 0, 0)));
    QCOMPARE(selected.size(), 0);

    auto boxes = shownTree(S::FaceBoxes, true);
    clickCheck(boxes.get(), topRow(&*boxes, 1));
    QList<int> ids;
    boxes->getCheckedDevices(ids);
    QCOMPARE(ids, QList<int>{4});

    // A tree without checks never grows check boxes.
    auto unchecked = shownTree(S::GroupsWithVideo);
    // The request is ignored here. Setting a check state on a row would otherwise give it a value
    // for that role, and the view would draw a box.
    unchecked->setChannelChecked(1, 2, 1, true);
    QVERIFY(!topRow(&*unchecked, 0)->child(0)->data(0, Qt::CheckStateRole).isValid());
}

void tst_DeviceTree::searchHidesWhatDoesNotMatch_data()
{
    QTest::addColumn<bool>("folded");
    QTest::newRow("built whole") << false;
    // Only the rows the search shows are built.
    QTest::newRow("folded") << true;
}

void tst_DeviceTree::searchHidesWhatDoesNotMatch()
{
    QFETCH(bool, folded);
    using F = DevicesFixture;
    // The names are chosen so that a search can match a channel only, a group only, or both, and
    // so that one group has no channels at all.
    F::add(F::device(1, "front", 1, 2, 0));
    F::add(F::group(5, "Entrance", {F::channel(1, 1, 1, "front cam-1"), F::channel(1, 2, 1, "front door")}));
    F::add(F::group(6, "Camera yard", {F::channel(1, 2, 1, "side")}));
    F::add(F::group(7, "Hall", {F::channel(1, 2, 1, "stairs")}));
    F::add(F::group(8, "Cameras"));
    DeviceTree whole;
    // Four groups are well below 1000, so that limit builds the tree whole, while 0 folds all rows
    // but the first.
    whole.setFoldAbove(folded ? 0 : 1000);
    whole.setShowType(S::GroupsWithVideo);
    DeviceTree *tree = &whole;
    QCOMPARE(tree->foldedRows(), folded ? 3 : 0);

    tree->filterItems("CAM");
    // "Camera yard" matches by its own name and is shown, but its channel "side" does not match
    // and stays hidden. Hall matches in neither way.
    QCOMPARE(TreeProbe::shape(tree, true), QString("Entrance[front cam-1];Camera yard[];Cameras[]"));
    // Of the three folded groups the search has built the two it shows, so only Hall is left
    // folded.
    QCOMPARE(tree->foldedRows(), folded ? 1 : 0);
    // A further search shows nothing again; a hidden channel that matches
    // still keeps its group.
    tree->filterItems("door");
    // "front door" matches, but the search before has hidden it, so Entrance appears with no
    // visible channel.
    QCOMPARE(TreeProbe::shape(tree, true), QString("Entrance[]"));
    tree->showAllItems();
    // In the folded tree Hall was not built by either search, so it still shows no children.
    // Showing all rows does not build it.
    QCOMPARE(TreeProbe::shape(tree, true),
             QString(folded ? "Entrance[front cam-1,front door];Camera yard[side];Hall[];Cameras[]"
                            : "Entrance[front cam-1,front door];Camera yard[side];Hall[stairs];Cameras[]"));
    tree->filterItems("stairs");
    // The search has to know the channels of a folded group without its rows; it finds "stairs"
    // and builds Hall to show it.
    QCOMPARE(TreeProbe::shape(tree, true), QString("Hall[stairs]"));
}

// A folded row is built when a tick needs it: its own tick box clicked, or one
// of its channels ticked by the page; rows that hold nothing ticked stay folded.
void tst_DeviceTree::foldedRowsAreBuiltToTick()
{
    addDisplaySet();
    DeviceTree devices;
    devices.resize(300, 800);
    devices.setCheckable(true, false);
    devices.setFoldAbove(0);
    devices.setShowType(S::DevicesWithChannels);
    devices.show();
    QVERIFY(QTest::qWaitForWindowExposed(&devices));
    // D is opened as the first row, and the other three devices are still folded.
    QCOMPARE(TreeProbe::shape(&devices), QString("D[D-1,D-2,D-alarm1,D-alarm2];Dome[];Box[];Box one[]"));
    QSignalSpy checked(&devices, &DeviceTree::signalItemChecked);

    Row box = topRow(&devices, 2);
    // The box is clicked on a folded row. The list has to contain its channels, so the row is
    // built and its two channels are ticked with it.
    clickCheck(&devices, box);
    QCOMPARE(checked.size(), 1);
    QCOMPARE(describe(checked.takeFirst().at(0).value<QList<TreeNodeData>>()),
             QStringList({"4/Box/0/3/0", "1/Box-1/0/3/1", "1/Box-2/0/3/2"}));
    QCOMPARE(devices.foldedRows(), 2);
    // Way 1 of device 4 has no row yet; the call builds "Box one" to hold the tick, which leaves
    // only Dome folded.
    devices.setChannelChecked(4, 1, 1, true);
    QCOMPARE(devices.foldedRows(), 1);
    QList<ChannelDBInfo> channels;
    devices.getCheckedChannels(channels, false);
    QStringList names;
    for (const ChannelDBInfo &channel : channels)
        names << channel.name;
    QCOMPARE(names, QStringList({"Box-1", "Box-2", "Box one-1"}));
    // Unticking builds nothing.
    devices.setChannelChecked(2, 1, 1, false);
    // Dome was the target of the call before and is covered by this one as well, yet it stays
    // folded, since an unbuilt row has no tick to remove.
    devices.setChannelChecked(-1, 0, 0, false);
    QCOMPARE(devices.foldedRows(), 1);
    QCOMPARE(TreeProbe::shape(&devices), QString("D[D-1,D-2,D-alarm1,D-alarm2];Dome[];Box[Box-1,Box-2];Box one[Box one-1]"));

    // In groups, only the groups that hold the device.
    DeviceTree groups;
    groups.setCheckable(true, false);
    groups.setFoldAbove(0);
    groups.setShowType(S::GroupsWithVideoAndInputs);
    // Making D-2 current under group 7 needs its row, so Yard is built, although this tree is
    // never shown.
    groups.setCurrentChannel(7, 1, 2, 1);
    QCOMPARE(describe(groups.currentNodeData()), describe(data(1, "D-2", 7, 1, 2)));
    // Device 12 is not in the store; the group's own channel list is enough for the row.
    DevicesFixture::add(DevicesFixture::group(11, "Porch", {DevicesFixture::channel(12, 3, 1, "Cam-3")}));
    // Yard was built for the current channel and Lobby from the start, so the long-named group and
    // the new Porch remain.
    QCOMPARE(groups.foldedRows(), 2);
    groups.setChannelChecked(12, 3, 1, true);
    QCOMPARE(TreeProbe::shape(&groups),
             "Lobby[D-2,D-alarm1,Box-1];Yard[D-2];" + kLongName + "[];Porch[Cam-3]");
    // Only Porch holds device 12, so it alone was built; the long-named group is still folded. Its
    // empty brackets look the same either way, which is why the count is checked too.
    QCOMPARE(groups.foldedRows(), 1);
    QCOMPARE(topRow(&groups, 3)->checkState(0), Qt::Checked);
}

TAVREX_TEST_MAIN(tst_DeviceTree)
#include "tst_devicetree.moc"
