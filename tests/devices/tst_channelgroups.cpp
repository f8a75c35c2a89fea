/*
 * Follows a channel group from drags in the group editor to the device store, the group list and
 * the table of the selected group, and back after a restart. The tests act through mouse and key
 * events and hand captured drags to the target table. They then flatten trees, tables and stored
 * groups to strings, so that one comparison covers content and order. The stores are shared
 * through CDevManager; releasing it and asking for the instance again makes it read the file anew,
 * which separates what was saved from what was just held in memory.
 */
#include "CSearchTree.h"
#include "ChannelTableManageWidget.h"
#include "DeleteButton.h"
#include "DeviceTree.h"
#include "DevicesFixture.h"
#include "DragCapture.h"
#include "DragText.h"
#include "GroupEditor.h"
#include "GroupManage.h"
#include "GroupManageTable.h"
#include "GroupSetWidget.h"
#include "GroupView.h"
#include "MessageBoxRecorder.h"
#include "PlanViewDatabase.h"
#include "TreeProbe.h"
#include "TestMain.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScopeGuard>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTimer>
#include <QtTest>

#include <functional>
#include <memory>

using namespace TreeProbe;

namespace {

using GF = DevicesFixture;

// Joins the texts of the first three columns and skips empty cells, so a row without a device name
// reads "3|Gone-1" and not "3||Gone-1". In the editor's table the third column holds a button
// without text, so its rows have two parts.
QStringList rows(const QTableWidget *table)
{
    QStringList out;
    for (int r = 0; r < table->rowCount(); ++r) {
        QStringList cells;
        for (int c = 0; c < 3; ++c) {
            const QTableWidgetItem *item = table->item(r, c);
            if (item && !item->text().isEmpty())
                cells << item->text();
        }
        out << cells.join(QLatin1Char('|'));
    }
    return out;
}

// Writes device:style/way/name@group, so "1:2/1/Cam A-alarm1@7" is alarm input 1 of device 1 in
// group 7. The map gives the devices in ascending order; within a device the list's own order
// stays, so sorting can be checked.
QStringList channelsOf(const GroupDBInfo &group)
{
    QStringList out;
    for (auto it = group.channelMap.cbegin(); it != group.channelMap.cend(); ++it) {
        for (const ChannelDBInfo &ch : it.value())
            out << QStringLiteral("%1:%2/%3/%4@%5").arg(ch.myDevice).arg(ch.style).arg(ch.waynum).arg(ch.name).arg(ch.myGroup);
    }
    return out;
}

// Builds the data a drag from a device tree would carry; type 1 is a video channel and 2 an alarm
// input. The caller owns the result, so the tests put it in a unique_ptr.
QMimeData *channelMime(int type, int devId, int way, const QString &text)
{
    TreeNodeData d;
    d.nType = type;
    d.nDevId = devId;
    d.nWayNum = way;
    return DragText::deviceMimeData(d, text);
}

// Drags the tree item of that text onto the table, as the operator does.
void dragInto(QTreeView *source, const QString &text, ChannelTableManageWidget *table)
{
    const Row item = findItem(source, text);
    // A failed check in a helper leaves the helper alone: the test is marked as failed but runs
    // on.
    QVERIFY2(item, qPrintable(text));
    // Has to be in place before the mouse moves, as the move starts the drag it captures.
    DragCapture drags;
    press(source, item);
    // Ten pixels is Qt's default distance for a press to become a drag; a shorter move could stay
    // a click.
    moveHeld(source, centreOf(source, item) + QPoint(10, 0));
    release(source, item);
    // The gesture must start exactly one drag, whose data is then dropped on the table.
    QCOMPARE(drags.count(), 1);
    QVERIFY(DragCapture::dropOn(table, drags.last()));
}

// Sends a plain click before the double click, as a real mouse does, so the item is already the
// pressed and selected one. It serves for the group list and for the editor's device tree alike.
void doubleClickGroup(QTreeView *tree, const Row &item)
{
    QTest::mouseClick(tree->viewport(), Qt::LeftButton, Qt::NoModifier, centreOf(tree, item));
    QTest::mouseDClick(tree->viewport(), Qt::LeftButton, Qt::NoModifier, centreOf(tree, item));
}

// The third column holds a widget and not item text, so the click goes to the button inside that
// widget.
void clickDelete(ChannelTableManageWidget *table, int row)
{
    auto *cell = qobject_cast<DeleteButton *>(table->cellWidget(row, 2));
    QVERIFY(cell);
    QTest::mouseClick(cell->button(), Qt::LeftButton);
}

// Gives -1 when nothing is selected, which tells an empty selection from row 0.
int selectedRow(const QTableWidget *table)
{
    const QList<QTableWidgetSelectionRange> ranges = table->selectedRanges();
    return ranges.isEmpty() ? -1 : ranges.first().topRow();
}

} // namespace

class tst_ChannelGroups : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void groupBuiltByDraggingSurvivesARestart();
    void proposedRepeatedAndEmptyNames();
    void doubleClickOpensTheGroupAndCancelKeepsIt();
    void returnInTheNameKeepsTheEditor();
    void typedNameReplacesTheShownOne_data();
    void typedNameReplacesTheShownOne();
    void refusedGroupKeepsTheEditor_data();
    void refusedGroupKeepsTheEditor();
    void dropsAddEachChannelOnce();
    void dropsThatAreNoChannel_data();
    void dropsThatAreNoChannel();
    void droppedChannelIsNamedFromTheStore();
    void duplicateNamesGetANumber();
    void deletingRowsMovesTheSelection();
    void savedChannelsComeSorted();
    void rightSideListsTheSelectedGroup();
    void deletingAGroupUsedByAPlanView();
    void editorMovesWithThePointer();

private:
    // Shared by the tests of the class, but started and stopped around each one and each data row.
    DevicesFixture m_fixture;
};

void tst_ChannelGroups::init()
{
    // Cam A has 4 channels and 2 alarm inputs, Hall has 2 channels and no input. Dec is there to
    // be left out: the editor's device tree must not list it. Tests that need another device or a
    // group add it themselves.
    m_fixture.start();
    GF::add(GF::device(1, "Cam A", 1, 4, 2));
    GF::add(GF::device(2, "Hall", 1, 2, 0));
    GF::add(GF::device(3, "Dec", 2, 0, 0, 2));
}

void tst_ChannelGroups::cleanup()
{
    m_fixture.stop();
}

void tst_ChannelGroups::groupBuiltByDraggingSurvivesARestart()
{
    // Held by a pointer so that the page can be destroyed before the device manager is released.
    auto page = std::make_unique<GroupManage>();
    page->show();
    QVERIFY(QTest::qWaitForWindowExposed(page.get()));
    auto *view = page->findChild<GroupView *>();
    auto *right = page->findChild<GroupManageTable *>();

    // The first function opens the editor and the second works on it while it is open, so the
    // checks on the result come after the call.
    whileEditing(view, [&]() { QTest::mouseClick(view->findChild<QPushButton *>("addGroup"), Qt::LeftButton); },
                 [&](Editor e) {
                     // Mode 1 is a new group and mode 2 an existing one. The id for the new group
                     // is fixed on opening, before anything is stored.
                     QCOMPARE(e.dialog->mode(), 1);
                     QCOMPARE(e.dialog->groupId(), 1);
                     QCOMPARE(e.name->text(), QString("Group_1"));
                     QCOMPARE(shape(e.source), QString("Cam A[Cam A-1,Cam A-2,Cam A-3,Cam A-4,Cam A-alarm1,"
                                                       "Cam A-alarm2];Hall[Hall-1,Hall-2]"));
                     dragInto(e.source, "Hall-2", e.table);
                     dragInto(e.source, "Cam A", e.table);
                     dragInto(e.source, "Cam A-alarm2", e.table);
                     // Hall-2 gives one row and the whole of Cam A six. Cam A-alarm2 came in with
                     // its device, so dropping it again leaves 7.
                     QCOMPARE(e.table->rowCount(), 7);
                     e.name->clear();
                     QTest::keyClicks(e.name, "Entrance");
                     QTest::mouseClick(e.ok, Qt::LeftButton);
                     QVERIFY(!e.dialog->isVisible());
                     // Back at rest for the next use.
                     QCOMPARE(e.dialog->mode(), 1);
                     QCOMPARE(e.dialog->groupId(), 0);
                     QCOMPARE(e.table->rowCount(), 0);
                     QVERIFY(e.name->text().isEmpty());
                 });

    // Sorted by device, style and way, although Hall-2 was dropped first.
    const QStringList expected = {"1:1/1/Cam A-1@1", "1:1/2/Cam A-2@1", "1:1/3/Cam A-3@1", "1:1/4/Cam A-4@1",
                                  "1:2/1/Cam A-alarm1@1", "1:2/2/Cam A-alarm2@1", "2:1/2/Hall-2@1"};
    GroupDBInfo saved;
    QVERIFY(CDevManager::instance()->GetGroup(1, &saved));
    QCOMPARE(saved.name, QString("Entrance"));
    QCOMPARE(saved.myGroup, 0);
    QCOMPARE(channelsOf(saved), expected);
    // The list follows the new group by itself.
    QCOMPARE(shape(view->findChild<DeviceTree *>("groupTree")), QString("Entrance[]"));
    // The new group is selected without a click, and the right side has followed it.
    QCOMPARE(view->selectedGroupId(), 1);
    QCOMPARE(rows(right).first(), QString("0|Cam A|Cam A-1"));
    QCOMPARE(rows(right).last(), QString("6|Hall|Hall-2"));

    // A restart: new tables and a new page over the same file.
    page.reset();
    // The page went first, so no widget is left using the manager that is released here.
    CDevManager::release();
    GroupDBInfo reloaded;
    QVERIFY(CDevManager::instance()->GetGroup(1, &reloaded));
    QCOMPARE(reloaded.name, QString("Entrance"));
    // The same list as before the restart, so names, order and group id all went through the file.
    QCOMPARE(channelsOf(reloaded), expected);
    GroupManage again;
    QCOMPARE(shape(again.findChild<DeviceTree *>("groupTree")), QString("Entrance[]"));
}

void tst_ChannelGroups::proposedRepeatedAndEmptyNames()
{
    // Ids 1 and 3 leave a gap on purpose. The proposed name counts groups, two plus one giving
    // Group_3, while the id is one past the highest, giving 4. The proposal therefore meets an
    // existing name and OK is refused.
    GF::add(GF::group(1, "Group_1"));
    GF::add(GF::group(3, "Group_3"));
    GroupView view;
    view.show();
    // Lives for the whole test, so its texts add up; later checks look at the last one or at the
    // count.
    MessageBoxRecorder box;
    whileEditing(&view, [&]() { QTest::mouseClick(view.findChild<QPushButton *>("addGroup"), Qt::LeftButton); },
                 [&](Editor e) {
                     QCOMPARE(e.name->text(), QString("Group_3"));
                     QCOMPARE(e.dialog->groupId(), 4);
                     QTest::mouseClick(e.ok, Qt::LeftButton);
                     QCOMPARE(box.texts, QStringList{"The group name is repeated!"});
                     QCOMPARE(box.buttons, QList<int>{ZMessageBox::Ok});
                     QVERIFY(e.dialog->isVisible());
                     // The refusal left the editor open, so the same session goes on with an empty
                     // name and then a free one.
                     e.name->clear();
                     QTest::mouseClick(e.ok, Qt::LeftButton);
                     QCOMPARE(box.texts.last(), QString("The group name is empty!"));
                     QCOMPARE(box.titles.last(), QString("Empty name!"));
                     QVERIFY(e.dialog->isVisible());
                     QTest::keyClicks(e.name, "Group_4");
                     QTest::mouseClick(e.ok, Qt::LeftButton);
                     QVERIFY(!e.dialog->isVisible());
                 });
    QCOMPARE(CDevManager::instance()->GetGroupMap().keys(), (QList<int>{1, 3, 4}));
    // Still the two refusals: saving Group_4 raised no box.
    QCOMPARE(box.texts.size(), 2);

    // A group keeps its own name; another group's name is refused.
    DeviceTree *tree = view.findChild<DeviceTree *>("groupTree");
    whileEditing(&view, [&]() { doubleClickGroup(tree, findItem(tree, "Group_1")); }, [&](Editor e) {
        QCOMPARE(e.dialog->mode(), 2);
        // The name is changed and set back, so OK saves a name that is already stored, but for
        // this very group. The search for repeats has to pass over the group being edited.
        QTest::keyClicks(e.name, "x");
        e.name->setText("Group_1");
        QTest::mouseClick(e.ok, Qt::LeftButton);
        QVERIFY(!e.dialog->isVisible());
    });
    QCOMPARE(box.texts.size(), 2);
    whileEditing(&view, [&]() { doubleClickGroup(tree, findItem(tree, "Group_1")); }, [&](Editor e) {
        e.name->setText("Group_3");
        QTest::mouseClick(e.ok, Qt::LeftButton);
        QCOMPARE(box.texts.last(), QString("The group name is repeated!"));
        QVERIFY(e.dialog->isVisible());
    });
    GroupDBInfo first;
    CDevManager::instance()->GetGroup(1, &first);
    // The refused name must not have reached the store.
    QCOMPARE(first.name, QString("Group_1"));
}

void tst_ChannelGroups::doubleClickOpensTheGroupAndCancelKeepsIt()
{
    // Hall comes first here, yet the editor lists Cam A first, since the rows follow the device
    // id. The first column is made from device and way, while the second shows the name kept in
    // the group, as with "Hall door".
    GF::add(GF::group(5, "Lobby", {GF::channel(2, 1, 1, "Hall door"), GF::channel(1, 2, 2, "Cam A-alarm2")}));
    GroupView view;
    view.show();
    DeviceTree *tree = view.findChild<DeviceTree *>("groupTree");
    whileEditing(&view, [&]() { doubleClickGroup(tree, findItem(tree, "Lobby")); }, [&](Editor e) {
        QCOMPARE(e.dialog->mode(), 2);
        QCOMPARE(e.dialog->groupId(), 5);
        QCOMPARE(e.name->text(), QString("Lobby"));
        QCOMPARE(rows(e.table), (QStringList{"Cam A/alarm2|Cam A-alarm2", "Hall/channel1|Hall door"}));
        // Changes the name, deletes a row and adds another, so that Cancel has each kind of edit
        // to throw away.
        e.name->setText("Changed");
        clickDelete(e.table, 0);
        dragInto(e.source, "Cam A-1", e.table);
        QTest::mouseClick(e.cancel, Qt::LeftButton);
        QVERIFY(!e.dialog->isVisible());
        QVERIFY(e.name->text().isEmpty());
    });
    GroupDBInfo lobby;
    CDevManager::instance()->GetGroup(5, &lobby);
    QCOMPARE(lobby.name, QString("Lobby"));
    // Both channels are back under their old names, and the dragged Cam A-1 is not among them.
    QCOMPARE(channelsOf(lobby), (QStringList{"1:2/2/Cam A-alarm2@5", "2:1/1/Hall door@5"}));

    // Closed through the title bar: nothing stored either; the next use starts afresh.
    whileEditing(&view, [&]() { doubleClickGroup(tree, findItem(tree, "Lobby")); }, [&](Editor e) {
        e.name->setText("Changed");
        e.dialog->close();
    });
    CDevManager::instance()->GetGroup(5, &lobby);
    QCOMPARE(lobby.name, QString("Lobby"));
}

// Return in the name field presses OK: the typed name is saved with its
// channels (the title's close button once took Return and dropped both).
void tst_ChannelGroups::returnInTheNameKeepsTheEditor()
{
    GroupView view;
    view.show();
    whileEditing(&view, [&]() { QTest::mouseClick(view.findChild<QPushButton *>("addGroup"), Qt::LeftButton); },
                 [&](Editor e) {
                     // A double click on a channel in the device tree adds it to the table, as a
                     // drag does.
                     doubleClickGroup(e.source, findItem(e.source, "Hall-2"));
                     QCOMPARE(e.table->rowCount(), 1);
                     // Return has to arrive in the name field, and the selection lets the typed
                     // text replace the proposed name.
                     e.name->setFocus();
                     e.name->selectAll();
                     QTest::keyClicks(e.name, "Entrance");
                     QTest::keyClick(e.name, Qt::Key_Return);
                     QVERIFY(!e.dialog->isVisible());
                 });
    GroupDBInfo saved;
    QVERIFY(CDevManager::instance()->GetGroup(1, &saved));
    QCOMPARE(saved.name, QString("Entrance"));
    QCOMPARE(channelsOf(saved), QStringList{"2:1/2/Hall-2@1"});
}

// A group the device store refuses is told; the editor stays open with the
// operator's name and channels, and no group appears.
void tst_ChannelGroups::typedNameReplacesTheShownOne_data()
{
    QTest::addColumn<bool>("add");
    QTest::newRow("proposed name of a new group") << true;
    QTest::newRow("name of a group opened") << false;
}

// The editor opened with the proposed "Group_n" unselected and the caret at
// its end, so a name typed at once became "Group_1North Wing". The name
// field has the focus with its name selected: typing replaces it.
void tst_ChannelGroups::typedNameReplacesTheShownOne()
{
    QFETCH(bool, add);
    // Without this group the store is empty, so the new one gets id 1 and the proposal Group_1.
    if (!add)
        GF::add(GF::group(5, "Lobby"));
    GroupView view;
    view.show();
    DeviceTree *tree = view.findChild<DeviceTree *>("groupTree");
    const int groupId = add ? 1 : 5;
    QString shown;
    whileEditing(&view,
                 [&]() {
                     if (add)
                         QTest::mouseClick(view.findChild<QPushButton *>("addGroup"), Qt::LeftButton);
                     else
                         doubleClickGroup(tree, findItem(tree, "Lobby"));
                 },
                 [&](Editor e) {
                     // Read now and compared later, because the field is emptied when the editor
                     // closes.
                     shown = e.name->text();
                     // The focus may arrive some events after the editor opens, so this waits for
                     // it.
                     QTRY_COMPARE(QApplication::focusWidget(), e.name);
                     // The keys go to whatever widget has the focus and nothing is selected by the
                     // test. The name comes out right only if the editor itself set the focus and
                     // the selection.
                     for (const QChar ch : QStringLiteral("North Wing"))
                         QTest::keyClick(QApplication::focusWidget(), ch.toLatin1());
                     QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
                     QVERIFY(!e.dialog->isVisible());
                 });
    QCOMPARE(shown, add ? QStringLiteral("Group_1") : QStringLiteral("Lobby"));
    GroupDBInfo saved;
    QVERIFY(CDevManager::instance()->GetGroup(groupId, &saved));
    QCOMPARE(saved.name, QStringLiteral("North Wing"));
}

void tst_ChannelGroups::refusedGroupKeepsTheEditor_data()
{
    QTest::addColumn<bool>("modify");
    QTest::newRow("new group") << false;
    QTest::newRow("changed group") << true;
}

void tst_ChannelGroups::refusedGroupKeepsTheEditor()
{
    QFETCH(bool, modify);
    GF::add(GF::group(5, "Lobby", {GF::channel(2, 1, 1, "Hall door")}));
    GroupView view;
    view.show();
    DeviceTree *tree = view.findChild<DeviceTree *>("groupTree");
    MessageBoxRecorder box;
    QSqlQuery pragma(QSqlDatabase::database(QStringLiteral("db_device.db")));
    auto open = [&]() {
        if (modify)
            doubleClickGroup(tree, findItem(tree, "Lobby"));
        else
            QTest::mouseClick(view.findChild<QPushButton *>("addGroup"), Qt::LeftButton);
    };
    whileEditing(&view, open, [&](Editor e) {
        e.name->setText("Entrance");
        dragInto(e.source, "Cam A-1", e.table);
        // One row for a new group, two for the changed one, which already has Hall door.
        const int rowsBefore = e.table->rowCount();
        // From here SQLite refuses to write, which makes the save fail while reading still works.
        // It is switched back right after the click, before the checks, so a failed check cannot
        // leave the store locked.
        QVERIFY(pragma.exec(QStringLiteral("pragma query_only = 1")));
        QTest::mouseClick(e.ok, Qt::LeftButton);
        QVERIFY(pragma.exec(QStringLiteral("pragma query_only = 0")));
        QCOMPARE(box.texts, QStringList{QStringLiteral("Failed to save the group!")});
        QVERIFY(e.dialog->isVisible());
        QCOMPARE(e.name->text(), QString("Entrance"));
        QCOMPARE(e.table->rowCount(), rowsBefore);
    });
    // These are the tables in memory: they must not run ahead of the file when a write fails.
    QMap<int, GroupDBInfo> groups = CDevManager::instance()->GetGroupMap();
    QCOMPARE(groups.size(), 1);
    QCOMPARE(groups.first().name, QString("Lobby"));
    QCOMPARE(channelsOf(groups.first()), QStringList{"2:1/1/Hall door@5"});
    // Nor after a restart.
    CDevManager::release();
    // Now read from the file, so a half-written group would show up here.
    groups = CDevManager::instance()->GetGroupMap();
    QCOMPARE(groups.size(), 1);
    QCOMPARE(groups.first().name, QString("Lobby"));
}

void tst_ChannelGroups::dropsAddEachChannelOnce()
{
    // A device id of two digits makes the parts of the row key easy to tell apart further down.
    GF::add(GF::device(12, "Gate", 1, 4, 2));
    ChannelTableManageWidget table;
    table.setGroup(9, {});
    table.show();
    DeviceTree source;
    // A tree on its own needs dragging switched on before dragInto can start a drag from it.
    source.setDragEnabled(true);
    source.setShowType(DeviceTreeShow::DevicesWithChannels);
    source.show();

    dragInto(&source, "Gate", &table);
    QCOMPARE(rows(&table), (QStringList{"Gate/channel1|Gate-1", "Gate/channel2|Gate-2", "Gate/channel3|Gate-3",
                                        "Gate/channel4|Gate-4", "Gate/alarm1|Gate-alarm1", "Gate/alarm2|Gate-alarm2"}));
    // The device and two of its channels again: each of them has its row already, so the count
    // stays at 6. Hall-1 then shows that a new channel is still taken.
    dragInto(&source, "Gate", &table);
    dragInto(&source, "Gate-2", &table);
    dragInto(&source, "Gate-alarm1", &table);
    QCOMPARE(table.rowCount(), 6);
    dragInto(&source, "Hall-1", &table);
    QCOMPARE(table.rowCount(), 7);

    // What a row carries.
    QTableWidgetItem *where = table.item(1, 0);
    // The key joins device, way and type: 12 * 10000 + 2 * 10 + 1 = 120021 for channel 2 of device
    // 12.
    QCOMPARE(where->data(Qt::UserRole).toInt(), 120021);
    QCOMPARE(where->toolTip(), QString("Gate/channel2"));
    QVERIFY(!(where->flags() & Qt::ItemIsEditable));
    // Just the name can be edited; the place and the delete cell are fixed.
    QVERIFY(table.item(1, 1)->flags() & Qt::ItemIsEditable);
    QVERIFY(!(table.item(1, 2)->flags() & Qt::ItemIsEditable));
    auto *remove = qobject_cast<DeleteButton *>(table.cellWidget(1, 2));
    QVERIFY(remove);
    // The button carries the same key as its row.
    QCOMPARE(remove->id(), 120021);
    QCOMPARE(remove->toolTip(), QString("Delete"));
    QVERIFY(remove->deleteMode());
    QVERIFY(!remove->label()->isVisible());
}

void tst_ChannelGroups::dropsThatAreNoChannel_data()
{
    QTest::addColumn<QByteArray>("format");
    QTest::addColumn<QByteArray>("data");
    // Tells whether the drop is taken, not whether it adds a row: the known format is accepted
    // even when its content is useless.
    QTest::addColumn<bool>("accepted");
    QTest::newRow("a group") << QByteArray("Drag-text") << QByteArray("0000050000000000000") << true;
    QTest::newRow("a decoder output") << QByteArray("Drag-text") << QByteArray("0000000000030000013") << true;
    QTest::newRow("a device that is gone") << QByteArray("Drag-text") << QByteArray("0000000000990000004") << true;
    QTest::newRow("too short") << QByteArray("Drag-text") << QByteArray("00000500001200000") << true;
    QTest::newRow("not digits") << QByteArray("Drag-text") << QByteArray("00000500001200x0031") << true;
    QTest::newRow("a way that does not fit a channel key") << QByteArray("Drag-text") << QByteArray("0000000000011234561")
                                                           << true;
    QTest::newRow("a channel of a device the client does not have") << QByteArray("Drag-text")
                                                                    << QByteArray("0000000000990000011") << true;
    // Read with the row names, the digits are group, device and way of six digits each and one for
    // the type. 000000 000012 000009 1 is channel 9 of device 12, which has 4.
    QTest::newRow("a channel past the device's channels") << QByteArray("Drag-text")
                                                          << QByteArray("0000000000120000091") << true;
    // Way 3 with type 2: the device has 4 channels but 2 alarm inputs, so the limit has to be that
    // of the type.
    QTest::newRow("an alarm input past the device's inputs") << QByteArray("Drag-text")
                                                             << QByteArray("0000000000120000032") << true;
    QTest::newRow("another format") << QByteArray("PlanView-text") << QByteArray("0000123") << false;
}

void tst_ChannelGroups::dropsThatAreNoChannel()
{
    QFETCH(QByteArray, format);
    QFETCH(QByteArray, data);
    QFETCH(bool, accepted);
    GF::add(GF::device(12, "Gate", 1, 4, 2));
    ChannelTableManageWidget table;
    table.show();
    QMimeData mime;
    mime.setData(QString::fromLatin1(format), data);
    mime.setText("dropped");
    QCOMPARE(DragCapture::dropOn(&table, &mime), accepted);
    // No row appears in any of the cases, whether the drop was accepted or not.
    QCOMPARE(table.rowCount(), 0);
}

// A channel dropped from another program keeps the name the device store
// gives it, whatever text came with the drop.
void tst_ChannelGroups::droppedChannelIsNamedFromTheStore()
{
    GF::add(GF::device(12, "Gate", 1, 4, 2));
    ChannelTableManageWidget table;
    table.setGroup(9, {});
    table.show();
    // A very long text and, below, one with markup: neither may reach the table, since the name is
    // looked up by device, way and type.
    std::unique_ptr<QMimeData> video(channelMime(1, 12, 2, QString(100000, QLatin1Char('x'))));
    QVERIFY(DragCapture::dropOn(&table, video.get()));
    std::unique_ptr<QMimeData> alarm(channelMime(2, 12, 1, QStringLiteral("<b>mine</b>")));
    QVERIFY(DragCapture::dropOn(&table, alarm.get()));
    QCOMPARE(rows(&table), (QStringList{"Gate/channel2|Gate-2", "Gate/alarm1|Gate-alarm1"}));
}

void tst_ChannelGroups::duplicateNamesGetANumber()
{
    // Channels named alike in the device store.
    GF::add(GF::group(6, "Named", {GF::channel(1, 1, 1, "Gate"), GF::channel(1, 2, 1, "Gate"),
                                 GF::channel(1, 3, 1, "Gate"), GF::channel(1, 1, 2, "Door")}));
    ChannelTableManageWidget table;
    table.show();
    for (int way = 1; way <= 3; ++way) {
        // Group 6 names these three channels Gate. The first keeps the name, the next two become
        // Gate(1) and Gate(2), and Door is left as it is.
        std::unique_ptr<QMimeData> mime(channelMime(1, 1, way, "dropped"));
        DragCapture::dropOn(&table, mime.get());
    }
    std::unique_ptr<QMimeData> other(channelMime(2, 1, 1, "dropped"));
    DragCapture::dropOn(&table, other.get());
    QCOMPARE(rows(&table), (QStringList{"Cam A/channel1|Gate", "Cam A/channel2|Gate(1)", "Cam A/channel3|Gate(2)",
                                        "Cam A/alarm1|Door"}));
    QCOMPARE(table.item(1, 1)->toolTip(), QString("Gate(1)"));

    // The operator renames a row in place.
    table.editItem(table.item(3, 1));
    // The open editor of a cell is a child of the table's viewport, not of the table itself.
    auto *editor = table.viewport()->findChild<QLineEdit *>();
    QVERIFY(editor);
    editor->selectAll();
    QTest::keyClicks(editor, "Gate");
    QTest::keyClick(editor, Qt::Key_Return);
    // Gate, Gate(1) and Gate(2) are taken, so 3 is the first free number. The edit is finished by
    // later events, hence the wait.
    QTRY_COMPARE(table.item(3, 1)->text(), QString("Gate(3)"));
    QCOMPARE(table.item(3, 1)->toolTip(), QString("Gate(3)"));

    // Unique names need nothing.
    table.item(0, 1)->setText("Front");
    QCOMPARE(table.item(0, 1)->text(), QString("Front"));
    // A text set by code is checked like a typed one: row 0 has Front already, so this row gets
    // Front(1).
    table.item(2, 1)->setText("Front");
    QCOMPARE(table.item(2, 1)->text(), QString("Front(1)"));
}

void tst_ChannelGroups::deletingRowsMovesTheSelection()
{
    ChannelTableManageWidget table;
    table.show();
    table.setGroup(9, GF::group(9, "g", {GF::channel(1, 1, 1, "a"), GF::channel(1, 2, 1, "b"), GF::channel(1, 3, 1, "c"),
                                        GF::channel(1, 4, 1, "d")})
                          .channelMap);
    // Row 3 was the last of four, so no row takes its place and the selection steps back to row 2.
    clickDelete(&table, 3);
    QCOMPARE(rows(&table).size(), 3);
    QCOMPARE(selectedRow(&table), 2); // the new last row
    // With a, b and c left, deleting b moves c up to row 1, and the selection stays at that row.
    clickDelete(&table, 1);
    QCOMPARE(rows(&table), (QStringList{"Cam A/channel1|a", "Cam A/channel3|c"}));
    QCOMPARE(selectedRow(&table), 1); // the row now at that place
    clickDelete(&table, 0);
    // The last row is deleted with nothing selected, to show that this works and leaves no
    // selection behind.
    table.clearSelection();
    clickDelete(&table, 0);
    QCOMPARE(table.rowCount(), 0);
    QCOMPARE(selectedRow(&table), -1);
}

void tst_ChannelGroups::savedChannelsComeSorted()
{
    ChannelTableManageWidget table;
    table.setGroup(7, {});
    // Pairs of type and way in mixed order. They must come out by type and then by way: channels 1
    // and 3, then inputs 1 and 2.
    for (const auto &c : QList<QPair<int, int>>{{2, 2}, {1, 3}, {1, 1}, {2, 1}}) {
        std::unique_ptr<QMimeData> mime(channelMime(c.first, 1, c.second, QStringLiteral("n%1%2").arg(c.first).arg(c.second)));
        DragCapture::dropOn(&table, mime.get());
    }
    std::unique_ptr<QMimeData> hall(channelMime(1, 2, 2, "h"));
    DragCapture::dropOn(&table, hall.get());
    QMap<int, QList<ChannelDBInfo>> channels;
    // An entry under a device that has no row; it must be gone afterwards, or channelsOf would
    // list it.
    channels[99].append(ChannelDBInfo()); // emptied first
    table.getChannels(channels);
    GroupDBInfo g;
    // Wrapped in a group so that channelsOf can print it. The @7 in the result comes from setGroup
    // above.
    g.channelMap = channels;
    // Named by the device store, not by the drops' texts.
    QCOMPARE(channelsOf(g), (QStringList{"1:1/1/Cam A-1@7", "1:1/3/Cam A-3@7", "1:2/1/Cam A-alarm1@7",
                                         "1:2/2/Cam A-alarm2@7", "2:1/2/Hall-2@7"}));
}

void tst_ChannelGroups::rightSideListsTheSelectedGroup()
{
    // Device 99 is not in the store. Its channel is listed all the same, last because of its id
    // and with an empty device name.
    GF::add(GF::group(5, "Lobby", {GF::channel(2, 1, 1, "Hall-1"), GF::channel(99, 1, 1, "Gone-1"),
                                 GF::channel(1, 1, 1, "Cam A-1"), GF::channel(1, 1, 2, "Cam A-alarm1")}));
    GF::add(GF::group(7, "Yard"));
    GroupManage page;
    page.show();
    DeviceTree *tree = page.findChild<DeviceTree *>("groupTree");
    auto *right = page.findChild<GroupManageTable *>();
    // Nothing is selected yet, so the right side starts empty although there are groups.
    QCOMPARE(right->rowCount(), 0);
    QTest::mouseClick(tree->viewport(), Qt::LeftButton, Qt::NoModifier, centreOf(tree, findItem(tree, "Lobby")));
    QCOMPARE(rows(right), (QStringList{"0|Cam A|Cam A-1", "1|Cam A|Cam A-alarm1", "2|Hall|Hall-1", "3|Gone-1"}));
    // The cell is there but has no text, which rows cannot show as it skips empty cells.
    QCOMPARE(right->item(3, 1)->text(), QString());
    QTest::mouseClick(tree->viewport(), Qt::LeftButton, Qt::NoModifier, centreOf(tree, findItem(tree, "Yard")));
    // A group without channels has to clear the rows of the one shown before.
    QCOMPARE(right->rowCount(), 0);
}

// Deleting a group takes it and its channel rows out of the store; plan views
// whose bindings name it keep them (they play by device and way).
void tst_ChannelGroups::deletingAGroupUsedByAPlanView()
{
    GF::add(GF::group(5, "Lobby", {GF::channel(1, 1, 1, "Cam A-1")}));
    GF::add(GF::group(7, "Yard", {GF::channel(2, 1, 1, "Hall-1")}));
    {
        // Filled and closed in its own block, so the plan view database is not open while the page
        // works.
        PlanViewDatabase plans;
        plans.openDatabase();
        plans.createTables();
        PlanViewDBInfo plan;
        plan.planviewId = 1;
        plan.name = "Lobby view";
        plan.wndNum = 4;
        plans.addPlanView(plan);
        // The braces set the fields not named below to zero.
        ChannelBindDBInfo bind{};
        bind.wndIndex = 1;
        bind.deviceId = 1;
        bind.planViewId = 1;
        bind.groupid = 5;
        bind.waynum = 1;
        plans.addChannelBind(bind);
        plans.close();
    }
    GroupManage page;
    page.show();
    auto *view = page.findChild<GroupView *>();
    DeviceTree *tree = page.findChild<DeviceTree *>("groupTree");
    auto *right = page.findChild<GroupManageTable *>();
    QPushButton *remove = view->findChild<QPushButton *>("deleteGroup");

    {
        // Would answer Yes, so a question asked with nothing selected would show up in the
        // recorded texts.
        MessageBoxRecorder box(ZMessageBox::Yes);
        QTest::mouseClick(remove, Qt::LeftButton); // nothing selected yet
        QVERIFY(box.texts.isEmpty());
    }
    QTest::mouseClick(tree->viewport(), Qt::LeftButton, Qt::NoModifier, centreOf(tree, findItem(tree, "Lobby")));
    {
        // The answer No must leave the group in place, which the lookup after this block confirms.
        MessageBoxRecorder box(ZMessageBox::No);
        QTest::mouseClick(remove, Qt::LeftButton);
        QCOMPARE(box.texts, QStringList{"Delete group, really?"});
        QCOMPARE(box.buttons, QList<int>{ZMessageBox::Yes | ZMessageBox::No});
        QCOMPARE(box.titles, QStringList{QString()});
    }
    // A null pointer asks just whether the group exists.
    QVERIFY(CDevManager::instance()->GetGroup(5, nullptr));
    {
        MessageBoxRecorder box(ZMessageBox::Yes);
        QTest::mouseClick(remove, Qt::LeftButton);
    }
    QVERIFY(!CDevManager::instance()->GetGroup(5, nullptr));
    QCOMPARE(shape(tree), QString("Yard[]"));
    // The selection moves on to the group that is left, and the right side shows its channel
    // without a click.
    QCOMPARE(view->selectedGroupId(), 7);
    QCOMPARE(rows(right), QStringList{"0|Hall|Hall-1"});

    CDevManager::release();
    // Read from the file again: the group is gone there too, not just from the list.
    QCOMPARE(CDevManager::instance()->GetGroupMap().keys(), QList<int>{7});
    PlanViewDatabase plans;
    plans.openDatabase();
    QList<ChannelBindDBInfo> binds;
    plans.getChannelBinds(1, binds);
    QList<PlanViewDBInfo> views;
    plans.getPlanViews(1, views);
    plans.close();
    QCOMPARE(views.size(), 1);
    QCOMPARE(binds.size(), 1);
    // The binding still names group 5, which no longer exists, along with its device.
    QCOMPARE(binds.first().groupid, 5);
    QCOMPARE(binds.first().deviceId, 1);
}

void tst_ChannelGroups::editorMovesWithThePointer()
{
    GroupSetWidget editor;
    editor.move(100, 100);
    editor.show();
    QVERIFY(QTest::qWaitForWindowExposed(&editor));
    QCOMPARE(editor.size(), QSize(665, 500));
    const QPoint start = editor.pos();
    // A point near the top edge, where the window is held. Its global position is taken before the
    // window moves and is the base for the later events.
    const QPoint grip(300, 20);
    const QPoint globalGrip = editor.mapToGlobal(grip);
    QTest::mousePress(&editor, Qt::LeftButton, Qt::NoModifier, grip);
    // Built by hand, since the event has to say that the left button is held and give the global
    // position; the local point stays the same while the window follows.
    QMouseEvent move(QEvent::MouseMove, grip, globalGrip + QPoint(30, 40), Qt::NoButton, Qt::LeftButton,
                     Qt::NoModifier);
    QApplication::sendEvent(&editor, &move);
    // The window moves by as much as the pointer, 30 to the right and 40 down, not to the
    // pointer's position.
    QCOMPARE(editor.pos(), start + QPoint(30, 40));
    QMouseEvent up(QEvent::MouseButtonRelease, grip, globalGrip + QPoint(30, 40), Qt::LeftButton, Qt::NoButton,
                   Qt::NoModifier);
    QApplication::sendEvent(&editor, &up);
    // After the release a move without a button must do nothing: the window stays 30 and 40 from
    // its start and does not go to 90 and 90.
    QMouseEvent later(QEvent::MouseMove, grip, globalGrip + QPoint(90, 90), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(&editor, &later);
    QCOMPARE(editor.pos(), start + QPoint(30, 40));
}

TAVREX_TEST_MAIN(tst_ChannelGroups)
#include "tst_channelgroups.moc"
