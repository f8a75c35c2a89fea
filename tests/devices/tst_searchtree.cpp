/*
 * Tests the search box, button and device tree that CSearchTree combines, by typing and clicking
 * as an operator would. init() fills the device data with two groups, builds the widget and picks
 * out its three children; the tests then compare the tree's rows, written as
 * "Group[channel,channel]", before and after a search. The button has two states: the first click
 * with a key searches, the next one returns to browsing, and a change of show type ends a search
 * as well. The last test follows the tree's signals through the outer widget.
 */
#include "CSearchTree.h"
#include "DeviceTree.h"
#include "DevicesFixture.h"
#include "MessageBoxRecorder.h"
#include "SearchButton.h"
#include "TreeProbe.h"
#include "TestMain.h"

#include <QLineEdit>
#include <QSignalSpy>
#include <QtTest>

using namespace TreeProbe;

class tst_SearchTree : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void emptyKeyIsRefusedAndTheNextClickSearches();
    void returnAndShowTypeChangeEndTheSearch();
    void keyIsTakenAsTyped();
    void signalsArriveAsTheTreeEmitsThem();

private:
    void clickSearch();

    DevicesFixture m_fixture;
    std::unique_ptr<CSearchTree> m_search;
    // The three pointers below are children owned by m_search. They are valid from init() until
    // cleanup() resets it.
    QLineEdit *m_edit = nullptr;
    SearchButton *m_button = nullptr;
    DeviceTree *m_tree = nullptr;
};

void tst_SearchTree::init()
{
    m_fixture.start();
    using F = DevicesFixture;
    F::add(F::device(1, "front", 1, 2, 1));
    F::add(F::device(2, "back", 1, 1, 0));
    // Device 1's channel 2 is put in both groups under two names that differ only in a second
    // space. This lets the tests tell the two rows apart while both stand for the same channel.
    F::add(F::group(5, "Entrance", {F::channel(1, 1, 1, "front cam-1"), F::channel(1, 2, 1, "front  door"),
                                    F::channel(1, 1, 2, "front-alarm1")}));
    F::add(F::group(6, "Yard", {F::channel(2, 1, 1, "back cam"), F::channel(1, 2, 1, "front door")}));
    m_search = std::make_unique<CSearchTree>();
    m_search->resize(250, 600);
    m_edit = m_search->findChild<QLineEdit *>();
    m_button = m_search->findChild<SearchButton *>();
    m_tree = m_search->findChild<DeviceTree *>();
    // A child that is not found fails here, and Qt Test then skips the test function, so the tests
    // can use the pointers unchecked.
    QVERIFY(m_edit && m_button && m_tree);
    m_search->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_search.get()));
}

void tst_SearchTree::cleanup()
{
    // The widget goes before the fixture, whose device data its tree shows.
    m_search.reset();
    m_fixture.stop();
}

// The button reports its click queued, as the operator's click arrives.
void tst_SearchTree::clickSearch()
{
    QTest::mouseClick(m_button, Qt::LeftButton);
    // Without this the queued click would still be pending when the caller looks at the tree.
    QCoreApplication::processEvents();
}

void tst_SearchTree::emptyKeyIsRefusedAndTheNextClickSearches()
{
    m_search->setShowType(DeviceTreeShow::GroupsWithVideo);
    QCOMPARE(m_edit->height(), 24);
    QCOMPARE(m_edit->placeholderText(), QString("Search"));
    // Has to exist before the click, so that the message is recorded and can be compared.
    MessageBoxRecorder box;
    clickSearch();
    QCOMPARE(box.texts, QStringList{"The key can't be NULL!"});
    QCOMPARE(box.buttons, QList<int>{ZMessageBox::Ok});
    QCOMPARE(box.titles, QStringList{QString()});
    QVERIFY(!m_button->searchState());
    // With true, shape() lists only the rows not hidden, so equal strings mean that nothing is
    // filtered out.
    QCOMPARE(shape(m_tree, true), shape(m_tree));

    QTest::keyClicks(m_edit, "CAM");
    // Enter searches nothing; only the button does.
    QTest::keyClick(m_edit, Qt::Key_Return);
    QCOMPARE(shape(m_tree, true), shape(m_tree));
    // The refused click must not have switched the button over, or this one would count as a
    // return. The key "CAM" finds "front cam-1" and "back cam", so case is ignored.
    clickSearch();
    QVERIFY(m_button->searchState());
    QCOMPARE(shape(m_tree, true), QString("Entrance[front cam-1];Yard[back cam]"));
    // Still the one message from the empty key; a valid search shows none.
    QCOMPARE(box.texts.size(), 1);
}

void tst_SearchTree::returnAndShowTypeChangeEndTheSearch()
{
    m_search->setShowType(DeviceTreeShow::GroupsWithVideoAndInputs);
    // The full listing is kept to show later that returning restores every row.
    const QString all = shape(m_tree);
    QTest::keyClicks(m_edit, "alarm");
    clickSearch();
    // "front-alarm1" can only be found because this show type includes inputs.
    QCOMPARE(shape(m_tree, true), QString("Entrance[front-alarm1]"));

    // The second click returns to browsing.
    clickSearch();
    QVERIFY(m_edit->text().isEmpty());
    QVERIFY(!m_button->searchState());
    QCOMPARE(shape(m_tree, true), all);

    QTest::keyClicks(m_edit, "door");
    clickSearch();
    QCOMPARE(shape(m_tree, true), QString("Entrance[front  door];Yard[front door]"));
    // Changing the type in the middle of a search clears the key, resets the button and brings the
    // hidden rows back.
    m_search->setShowType(DeviceTreeShow::GroupsWithVideo);
    QVERIFY(m_edit->text().isEmpty());
    QVERIFY(!m_button->searchState());
    // Yard lists device 1's channel before device 2's, although init() added them the other way
    // round.
    QCOMPARE(shape(m_tree, true), QString("Entrance[front cam-1,front  door];Yard[front door,back cam]"));
    // The next click with a new key searches; it does not act as return.
    QTest::keyClicks(m_edit, "back");
    clickSearch();
    QCOMPARE(shape(m_tree, true), QString("Yard[back cam]"));

    // The same show type again still ends the search.
    m_search->setShowType(DeviceTreeShow::GroupsWithVideo);
    QCOMPARE(shape(m_tree, true), QString("Entrance[front cam-1,front  door];Yard[front door,back cam]"));
}

void tst_SearchTree::keyIsTakenAsTyped()
{
    m_search->setShowType(DeviceTreeShow::GroupsWithVideo);
    // Two spaces are neither trimmed nor refused as an empty key. They match only "front  door",
    // since the other names have at most one space in a row.
    QTest::keyClicks(m_edit, "  ");
    clickSearch();
    QCOMPARE(shape(m_tree, true), QString("Entrance[front  door]"));
}

void tst_SearchTree::signalsArriveAsTheTreeEmitsThem()
{
    m_search->setCheckable(true, false);
    m_search->setDragEnabled(true);
    m_search->setShowType(DeviceTreeShow::GroupsWithVideo);
    // The spies watch the outer widget, so they count what it passes on, not what the tree emits
    // inside.
    QSignalSpy selected(m_search.get(), &CSearchTree::signalItemSeleted);
    QSignalSpy checked(m_search.get(), &CSearchTree::signalItemChecked);
    QSignalSpy menus(m_search.get(), &CSearchTree::signalContextMenuReq);
    QSignalSpy doubled(m_search.get(), &CSearchTree::signalLeftDoubleClick);

    const Row yardCam = findItem(m_tree, "back cam");
    QTest::mouseClick(m_tree->viewport(), Qt::LeftButton, Qt::NoModifier, centreOf(m_tree, yardCam));
    QTest::mouseDClick(m_tree->viewport(), Qt::LeftButton, Qt::NoModifier, centreOf(m_tree, yardCam));
    // QTest::mouseClick() makes no context menu event, so one is sent to the viewport directly.
    QContextMenuEvent menu(QContextMenuEvent::Mouse, centreOf(m_tree, yardCam));
    QApplication::sendEvent(m_tree->viewport(), &menu);
    clickCheck(m_tree, yardCam);
    // A press on a check box is the box's; it selects nothing.
    QCOMPARE(selected.size(), 1);
    QCOMPARE(selected.first().at(0).value<TreeNodeData>().strName, QString("back cam"));
    QCOMPARE(doubled.size(), 1);
    QCOMPARE(menus.size(), 1);
    // The signal carries the list of checked nodes, so the last emission is the one to look at.
    QCOMPARE(checked.last().at(0).value<QList<TreeNodeData>>().size(), 1);
    QList<ChannelDBInfo> channels;
    m_search->getCheckedChannels(channels, false);
    QCOMPARE(channels.size(), 1);
    // The call names device 1, channel 2 and type 1 but no group, and that channel is listed under
    // both Entrance and Yard.
    m_search->setChannelChecked(1, 2, 1, true);
    m_search->getCheckedChannels(channels, false);
    QCOMPARE(channels.size(), 3);
    // Here the group comes first, so of the two rows for this channel the one in group 5 becomes
    // current.
    m_search->setCurrentChannel(5, 1, 2, 1);
    QCOMPARE(currentRow(m_tree), findItem(m_tree, "front  door"));

    // The page fills the map before the tree goes on: the channel shows what
    // the page answered for its group.
    connect(m_search.get(), &CSearchTree::signalGetPlayState, this,
            [](int dev, int way, QMap<int, E_CHANNEL_STATE> &states) {
                if (dev == 1 && way == 2)
                    states.insert(6, CHANNEL_STATE_RECORDING);
            });
    // The signal says PLAYING, but the rows follow the map. Yard is group 6 and shows the
    // RECORDING entry; Entrance is group 5, has no entry and shows the plain channel picture.
    emit CDevManager::instance()->signalChannelStateChange(1, 2, CHANNEL_STATE_PLAYING);
    QCOMPARE(iconName(findItem(m_tree, "front door")), QString(":/deviceTree/record"));
    QCOMPARE(iconName(findItem(m_tree, "front  door")), QString(":/deviceTree/channel"));
}

TAVREX_TEST_MAIN(tst_SearchTree)
#include "tst_searchtree.moc"
