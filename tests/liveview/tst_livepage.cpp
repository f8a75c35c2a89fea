// A live page as the operator uses it: its "Video" panel (channel groups and
// plan views, search, clicks, double clicks and the context menu) against the
// page's own grid and the simulated dome, whose channel 1 steers channel 2;
// the PTZ tab; and the frame's title bar, buttons and moves.

#include "DevicesFixture.h"
#include "MessageBoxRecorder.h"
#include "DeviceTree.h"
#include "TreeProbe.h"

#include "CSearchTree.h"
#include "DornConfigTestControl.h"
#include "DragText.h"
#include "GlobalDataCenter.h"
#include "IrRegularButton.h"
#include "LinkPtzWidget.h"
#include "LogicMdlCode.h"
#include "MonitorWidget.h"
#include "PlanViewDatabase.h"
#include "PtzBasicWidget.h"
#include "PtzCapability.h"
#include "PtzOperateWidget.h"
#include "PushButton.h"
#include "RealCtrlBar.h"
#include "RealMonitorWidget.h"
#include "RealTimeMonitor.h"
#include "RealTimeScreen.h"
#include "RealVideoWidget.h"
#include "RightToolWidget.h"
#include "SearchButton.h"
#include "SingleScreen.h"
#include "StepSliderWidget.h"
#include "TabWidget.h"
#include "Theme.h"
#include "ToolButton.h"
#include "ViewWidget.h"
#include "TestMain.h"

#include <QAction>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QMenu>
#include <QRadioButton>
#include <QSettings>
#include <QSplitter>
#include <QSplitterHandle>
#include <QTimer>
#include <QTreeWidget>

#include <functional>
#include <memory>

namespace {

constexpr int kDome = 12;     // the installation's dome: 4 channels, 1 steers 2
// Group id that init() adds "Gate" under; playIn() and the dropped node pass the same id, so they
// name channels that exist in the tree.
constexpr int kGroup = 5;

// The QSettings object lives only for this call, and its destructor writes the value to the ini
// file, so code that opens the file afterwards reads the new value.
void setConfig(const QString &key, const QVariant &value)
{
    QSettings config(GlobalDataCenter::configPath(), QSettings::IniFormat);
    config.setValue(key, value);
}

// findChild() searches at any depth, so this does not depend on how the panel nests the tree. It
// asks the panel afresh on each call, so it also suits a page that was rebuilt during a test.
DeviceTree *treeOf(RealVideoWidget *panel)
{
    return panel->deviceTree()->findChild<DeviceTree *>();
}

// Finds a row by the text init() gives the channels, so way runs from 1 to 4: way 3 looks for
// "Dome 3".
TreeProbe::Row channelItem(RealVideoWidget *panel, int way)
{
    return TreeProbe::findItem(treeOf(panel), QStringLiteral("Dome %1").arg(way));
}

// QAbstractItemView reports a double click only if the press before it landed on the same index,
// hence the single click first. Both events go to the viewport, where an item view takes its mouse
// input.
void doubleClick(QTreeView *tree, const TreeProbe::Row &item)
{
    QTest::mouseClick(tree->viewport(), Qt::LeftButton, Qt::NoModifier, TreeProbe::centreOf(tree, item));
    QTest::mouseDClick(tree->viewport(), Qt::LeftButton, Qt::NoModifier, TreeProbe::centreOf(tree, item));
}

// Opens the item's context menu; chooser runs while the menu is open and
// says which entry to click (null: the menu is closed with Escape).
QStringList openMenu(QTreeView *tree, const TreeProbe::Row &item, const std::function<QAction *(QMenu *)> &chooser)
{
    // The menu runs its own event loop inside sendEvent(), so the zero timer has to be queued
    // before the event is sent; it then fires while the menu is open. The lambda fills entries by
    // reference, and the list is complete when sendEvent() returns.
    QStringList entries;
    QTimer::singleShot(0, tree, [&entries, chooser] {
        // If no menu is open when the timer fires, the chooser is not called and the returned list
        // stays empty.
        auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
        if (!menu)
            return;
        // A disabled entry gets the suffix " (off)", so one string comparison checks both text and
        // state: a disabled "PTZ Link" is listed as "PTZ Link (off)". The chooser still sees the
        // plain action text.
        for (QAction *a : menu->actions())
            entries << QStringLiteral("%1%2").arg(a->text(), a->isEnabled() ? QString() : QStringLiteral(" (off)"));
        // Both branches are there to close the menu, since sendEvent() does not return while the
        // menu's loop runs. The click goes through the menu's own mouse handling rather than
        // triggering the action directly.
        if (QAction *chosen = chooser(menu))
            QTest::mouseClick(menu, Qt::LeftButton, Qt::NoModifier, menu->actionGeometry(chosen).center());
        else
            QTest::keyClick(menu, Qt::Key_Escape);
    });
    // The position is in viewport coordinates. This constructor takes the global position from the
    // real cursor, so only the local position points at the item.
    QContextMenuEvent event(QContextMenuEvent::Mouse, TreeProbe::centreOf(tree, item));
    QApplication::sendEvent(tree->viewport(), &event);
    return entries;
}

// Matches by prefix, so "Change" finds both "Change to Sub Stream" and "Change to Main Stream".
// The first match in menu order wins; with no match the result is null, which makes openMenu()
// press Escape.
QAction *entry(QMenu *menu, const QString &prefix)
{
    for (QAction *a : menu->actions()) {
        if (a->text().startsWith(prefix))
            return a;
    }
    return nullptr;
}

// The dialog is a top-level window, so it is looked for among the application's windows. That list
// includes hidden ones too, so a result other than null does not yet mean the dialog is on screen.
LinkPtzWidget *openLinkDialog()
{
    for (QWidget *w : QApplication::topLevelWidgets()) {
        if (auto *dialog = qobject_cast<LinkPtzWidget *>(w))
            return dialog;
    }
    return nullptr;
}

} // namespace

// Each test, and each data row of one, runs between its own init() and cleanup(), so it starts
// with a fresh page, freshly added devices and an empty command log. Tests may therefore leave
// windows playing or change settings that init() writes again.
class tst_LivePage : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void panelSwitchesBetweenGroupsAndViews();
    void emptySearchKeyIsRefused_data();
    void emptySearchKeyIsRefused();
    void searchFindsViewsAndReturnShowsAll();
    void doubleClickedChannelPlaysInTheSelectedWindow_data();
    void doubleClickedChannelPlaysInTheSelectedWindow();
    void clickSelectsTheWindowOfTheChannel();
    void contextMenuSwitchesTheStream_data();
    void contextMenuSwitchesTheStream();
    void contextMenuOpensTheDeviceConfiguration();
    void contextMenuOpensPtzLink();
    void contextMenuWithoutPtzLinkSetting();
    void planViewsReachTheFrame();
    void ptzTabFollowsTheSelectedWindow();
    void ptzTabSteersTheChannelOpenedLast_data();
    void ptzTabSteersTheChannelOpenedLast();
    void panelsMadeOnFirstShowFollowTheGrid();
    void virtualMouseSteersTheSelectedWindow();
    void windowArrowsMoveAtTheSpeedThePageShows();
    void droppedTextPlaysInTheWindowUnderThePoint();
    void aspectModeIsAppliedAgain();
    void titleBarShowsOnlyWhenDetached();
    void dragMovesOnlyADetachedNormalPage_data();
    void dragMovesOnlyADetachedNormalPage();
    void maximiseReturnAndClose();
    void gridAndToolsCannotBeResized();
    void customSplitOfAViewWithoutOne();

private:
    RealMonitorWidget *newPage();
    // Plays way of the dome in grid window n and waits until it plays.
    bool playIn(int window, int way, int streamType);
    // Both accessors go through m_page on each call, so they stay right after a test replaces the
    // page. A pointer kept from an earlier call does not.
    RealVideoWidget *panel() const { return m_page->monitorWidget()->devicePanel(); }
    RealTimeMonitor *grid() const { return m_page->getRealTimeMonitor(); }

    // Declared before m_page so that it is destroyed after it; cleanup() keeps the same order by
    // dropping the page before it stops the fixture.
    DevicesFixture f;
    std::unique_ptr<RealMonitorWidget> m_page;
};

// Settings, plan views, devices and login are all in place before the page is made, so the page
// finds them when it is built. Tests that need another setting write it themselves, and some
// rebuild the page after that.
void tst_LivePage::init()
{
    f.start();
    DornConfigTest::reset();
    DornConfigTest::setDialogShown(false);
    // Written for each test, because contextMenuWithoutPtzLinkSetting() leaves a 0 in the
    // configuration.
    setConfig(QStringLiteral("system/enablePtzLink"), 1);
    {
        // The database is filled and closed before the core reloads its plan views, so the reload
        // sees the three rows.
        PlanViewDatabase views;
        views.openDatabase();
        views.createTables();
        // The tests rely on these names and their order. All three contain an "o", while only
        // "Gate north" contains "Gate", which gives the search test one key that matches
        // everything and one that matches a single view. Item 1 of the list is expected to be
        // "Gate north" with id 12.
        for (const auto &v : {std::make_pair(3, "Lobby"), std::make_pair(12, "Gate north"),
                              std::make_pair(20, "Roof")}) {
            PlanViewDBInfo row;
            row.planviewId = v.first;
            row.name = QString::fromLatin1(v.second);
            row.wndNum = 4;
            row.switchValue = 0;
            views.addPlanView(row);
        }
        views.close();
        CCommon::instance()->ReloadPlanViews();
    }
    QList<ChannelDBInfo> channels;
    for (int way = 1; way <= 4; ++way)
        channels << DevicesFixture::channel(kDome, way, 1, QStringLiteral("Dome %1").arg(way));
    DevicesFixture::add(DevicesFixture::installed(kDome, QStringLiteral("Dome"), QStringLiteral("encoder")));
    DevicesFixture::add(DevicesFixture::group(kGroup, QStringLiteral("Gate"), channels));
    QVERIFY(DevicesFixture::loginAll());
    QVERIFY(CCommon::instance()->SetLoginUser(QStringLiteral("operator"), 1, 0x3fff));
    m_page.reset(newPage());
    // Drops whatever login and building the page logged, so a test can compare absolute counts,
    // such as exactly one LM_REALPLAY_START after one double click.
    LogicMdlTest::clearCommandLog();
}

void tst_LivePage::cleanup()
{
    // contextMenuOpensPtzLink() leaves its dialog open. Left alive, it would be found by
    // openLinkDialog() in a later test, whose check that no dialog is open yet would then fail.
    if (LinkPtzWidget *dialog = openLinkDialog())
        delete dialog;
    m_page.reset();
    // Comes after the page is gone, because the page's buttons take their pictures from the theme.
    // maximiseReturnAndClose() ends with another skin set.
    Theme::release();
    f.stop();
}

// Builds a page with a grid of 4 and window 1 selected, which is the starting point the window
// numbers in the tests assume. The caller owns the result; m_page takes it over.
RealMonitorWidget *tst_LivePage::newPage()
{
    auto *page = new RealMonitorWidget;
    page->setMonitorId(1);
    page->setPageIndex(1);
    page->setTitleText(QStringLiteral("Monitor 1"));
    page->setScreenNum(4);
    page->setSelectedWnd(1);
    page->setClosed(false);
    page->resize(1024, 768);
    page->show();
    // QVERIFY contains a plain return and cannot be used in a function that returns a value, so a
    // page that is not exposed is only reported as a warning.
    if (!QTest::qWaitForWindowExposed(page))
        qWarning("page not exposed");
    return page;
}

// The play data names a channel but no window, so the target window is selected first. The
// selection has then been changed, and a test that needs another one must set it after this call.
// A result of false means the window did not reach Playing in time, so callers wrap the call in
// QVERIFY.
bool tst_LivePage::playIn(int window, int way, int streamType)
{
    m_page->setSelectedWnd(window);
    PLAYDATA data;
    data.nStreamType = streamType;
    data.nWayNum = way;
    data.nDevId = kDome;
    data.nGroupId = kGroup;
    grid()->getRealTimeScreen()->rightKeyPlaySlot(data);
    SingleScreen *w = grid()->getSingleScreen(window);
    return DevicesFixture::pumpUntil([w] { return w->getPlayState() == SingleScreen::Playing; });
}

// "point" shows the channel groups, "view" the plan views with their search
// line; the core learns which, and going back to the groups clears the
// plan-view selection. Clicking the shown one changes nothing.
void tst_LivePage::panelSwitchesBetweenGroupsAndViews()
{
    RealVideoWidget *p = panel();
    // The spy covers the whole test, so the single emission counted at the end also shows that
    // opening the view list and setting its current item emitted nothing.
    QSignalSpy selected(p, &RealVideoWidget::currentSelectPlanviewId);
    QCOMPARE(TreeProbe::shape(treeOf(p)), QStringLiteral("Gate[Dome 1,Dome 2,Dome 3,Dome 4]"));
    QVERIFY(p->pointButton()->isChecked());
    QVERIFY(!p->viewList()->isVisible());
    QVERIFY(!p->searchLine()->isVisible());

    QTest::mouseClick(p->pointButton(), Qt::LeftButton);
    QCOMPARE(selected.count(), 0);

    QTest::mouseClick(p->viewButton(), Qt::LeftButton);
    QCOMPARE(p->viewMode(), 1);
    QVERIFY(p->viewList()->isVisible());
    QVERIFY(p->searchLine()->isVisible());
    QVERIFY(p->searchButton()->isVisible());
    QVERIFY(!p->deviceTree()->isVisible());
    QCOMPARE(CCommon::instance()->GetCurrentLivePage(), 1);

    // Gives the switch back something to clear; without a selected view the empty selection
    // checked at the end would prove nothing.
    p->viewList()->setCurrentItem(p->viewList()->topLevelItem(1));
    QTest::mouseClick(p->pointButton(), Qt::LeftButton);
    QCOMPARE(p->viewMode(), 0);
    QVERIFY(p->deviceTree()->isVisible());
    QVERIFY(!p->viewList()->isVisible());
    QVERIFY(!p->searchLine()->isVisible());
    QCOMPARE(CCommon::instance()->GetCurrentLivePage(), 0);
    QCOMPARE(selected.count(), 1);
    QCOMPARE(selected.first().first().toInt(), 0);
    QVERIFY(p->viewList()->selectedItems().isEmpty());
}

// The placeholder words count as no key at all, in either language, so a view could not be
// searched for by exactly one of these words.
void tst_LivePage::emptySearchKeyIsRefused_data()
{
    QTest::addColumn<QString>("key");
    QTest::newRow("empty") << QString();
    QTest::newRow("the English placeholder word") << QStringLiteral("Search");
    QTest::newRow("the Chinese placeholder word") << QStringLiteral("搜索");
}

void tst_LivePage::emptySearchKeyIsRefused()
{
    QFETCH(QString, key);
    RealVideoWidget *p = panel();
    QTest::mouseClick(p->viewButton(), Qt::LeftButton);
    p->searchLine()->setText(key);
    // Has to exist before the click, so that it is in place when the box appears.
    MessageBoxRecorder box;
    QTest::mouseClick(p->searchButton(), Qt::LeftButton);
    QTRY_COMPARE(box.texts, QStringList{QStringLiteral("The key can't be NULL!")});
    // The next click searches again rather than returning.
    QVERIFY(!p->searchButton()->searchState());
    // A refused search must leave the list as it was: the three views from init() are still there
    // and none is hidden.
    QCOMPARE(p->viewList()->topLevelItemCount(), 3);
    for (int i = 0; i < 3; ++i)
        QVERIFY(!p->viewList()->topLevelItem(i)->isHidden());
}

void tst_LivePage::searchFindsViewsAndReturnShowsAll()
{
    RealVideoWidget *p = panel();
    QTest::mouseClick(p->viewButton(), Qt::LeftButton);
    // A search hides the rows that do not match and leaves them in the list, so the visible names
    // are gathered by skipping hidden items. The name is read from the tooltip of column 0.
    auto shown = [p] {
        QStringList names;
        for (int i = 0; i < p->viewList()->topLevelItemCount(); ++i) {
            if (!p->viewList()->topLevelItem(i)->isHidden())
                names << p->viewList()->topLevelItem(i)->toolTip(0);
        }
        return names;
    };
    p->searchLine()->setText(QStringLiteral("o"));
    QTest::mouseClick(p->searchButton(), Qt::LeftButton);
    // The search button works as a toggle: a click with the state false searches, and a click with
    // the state true returns to the full list. The state must be back to false before the next key
    // can be searched, which is why the test waits for it after each click.
    QTRY_VERIFY(p->searchButton()->searchState());
    QCOMPARE(shown(), (QStringList{QStringLiteral("Lobby"), QStringLiteral("Gate north"), QStringLiteral("Roof")}));
    p->searchButton()->click();
    QTRY_VERIFY(!p->searchButton()->searchState());
    // Set only after the return has finished, because returning also empties the search line, as
    // the last check shows.
    p->searchLine()->setText(QStringLiteral("Gate"));
    QTest::mouseClick(p->searchButton(), Qt::LeftButton);
    QTRY_COMPARE(shown(), QStringList{QStringLiteral("Gate north")});

    QTest::mouseClick(p->searchButton(), Qt::LeftButton);
    QTRY_COMPARE(shown().size(), 3);
    QVERIFY(p->searchLine()->text().isEmpty());
}

// The stream type is the play-profile setting; the grid of 4 keeps it.
void tst_LivePage::doubleClickedChannelPlaysInTheSelectedWindow_data()
{
    QTest::addColumn<int>("profile");
    QTest::newRow("main stream") << 0;
    QTest::newRow("sub stream") << 1;
}

void tst_LivePage::doubleClickedChannelPlaysInTheSelectedWindow()
{
    QFETCH(int, profile);
    setConfig(QStringLiteral("system/playprofile"), profile);
    // Window 3 is not the one init() selects, so a video that opened in the default window would
    // fail the test.
    m_page->setSelectedWnd(3);
    DeviceTree *tree = treeOf(panel());
    doubleClick(tree, channelItem(panel(), 2));
    SingleScreen *w = grid()->getSingleScreen(3);
    QVERIFY(DevicesFixture::pumpUntil([w] { return w->isLivePlaying(); }));
    const QList<LogicMdlTest::CommandLogEntry> starts = LogicMdlTest::commandLog(LM_REALPLAY_START);
    QCOMPARE(starts.size(), 1);
    // The start command carries the stream type in nArg1, the channel counted from zero in nArg2
    // and the window id in nArg4. "Dome 2" is way 2 and is therefore logged as 1.
    QCOMPARE(starts.first().record.nArg4, w->getWinId());
    QCOMPARE(starts.first().record.nArg2, 1);
    QCOMPARE(starts.first().record.nArg1, profile);

    // A group double-clicked plays nothing.
    doubleClick(tree, TreeProbe::findItem(tree, QStringLiteral("Gate")));
    // The log was not cleared in between, so a count of 1 is the channel's own start and the group
    // added none.
    QCOMPARE(LogicMdlTest::commandLog(LM_REALPLAY_START).size(), 1);
}

void tst_LivePage::clickSelectsTheWindowOfTheChannel()
{
    QVERIFY(playIn(2, 3, 0));
    // Moves the selection away from window 2, so that finding 2 selected at the end can only be
    // the effect of the click on "Dome 3".
    m_page->setSelectedWnd(4);
    DeviceTree *tree = treeOf(panel());
    QTest::mouseClick(tree->viewport(), Qt::LeftButton, Qt::NoModifier,
                      TreeProbe::centreOf(tree, channelItem(panel(), 3)));
    QCOMPARE(grid()->getSelectedWnd(), 2);
}

// The stream entry follows what the window of the channel plays, and is off
// when no window plays it; choosing it plays the other stream there.
void tst_LivePage::contextMenuSwitchesTheStream_data()
{
    QTest::addColumn<int>("playing"); // -1: not played
    QTest::addColumn<QString>("entryText");
    QTest::addColumn<int>("switchedTo");
    QTest::newRow("main stream") << 0 << QStringLiteral("Change to Sub Stream") << 1;
    QTest::newRow("sub stream") << 1 << QStringLiteral("Change to Main Stream") << 0;
    // With nothing playing, the entry reads "Play by Sub Stream" and is disabled. The -1 in the
    // last column ends the test after the check that no switch was asked for.
    QTest::newRow("not played") << -1 << QStringLiteral("Play by Sub Stream (off)") << -1;
}

void tst_LivePage::contextMenuSwitchesTheStream()
{
    QFETCH(int, playing);
    QFETCH(QString, entryText);
    QFETCH(int, switchedTo);
    if (playing >= 0)
        QVERIFY(playIn(2, 3, playing));
    // Window 1 is selected although window 2 plays the channel, so the switch has to find its
    // window by the channel and not by the selection. Clearing the log next removes the start that
    // playIn() caused, leaving only the switch to be counted.
    m_page->setSelectedWnd(1);
    LogicMdlTest::clearCommandLog();
    QSignalSpy switched(panel(), &RealVideoWidget::rightKeyPlay);

    DeviceTree *tree = treeOf(panel());
    // In the "not played" row no entry starts with "Change", so the chooser returns null and the
    // menu is closed with Escape.
    const QStringList entries = openMenu(tree, channelItem(panel(), 3), [](QMenu *menu) {
        QAction *stream = entry(menu, QStringLiteral("Change"));
        return stream && stream->isEnabled() ? stream : nullptr;
    });
    QCOMPARE(entries.size(), 3);
    QCOMPARE(entries.at(1), entryText);
    if (switchedTo < 0) {
        QCOMPARE(switched.count(), 0);
        return;
    }
    QCOMPARE(switched.count(), 1);
    const PLAYDATA asked = switched.first().first().value<PLAYDATA>();
    QCOMPARE(asked.nStreamType, switchedTo);
    QCOMPARE(asked.nWayNum, 3);
    SingleScreen *w = grid()->getSingleScreen(2);
    // Both conditions are needed: the window was already Playing with the old stream, so the state
    // alone could be true before the switch has happened.
    QVERIFY(DevicesFixture::pumpUntil([w, switchedTo] {
        return w->getPlayState() == SingleScreen::Playing && w->getPlayData().nStreamType == switchedTo;
    }));
    const QList<LogicMdlTest::CommandLogEntry> starts = LogicMdlTest::commandLog(LM_REALPLAY_START);
    QCOMPARE(starts.size(), 1);
    QCOMPARE(starts.first().record.nArg4, w->getWinId());
    QCOMPARE(starts.first().record.nArg1, switchedTo);
}

// "Remote Config" is on for a logged-in device; without a web page it runs
// the configuration library with the device's account.
void tst_LivePage::contextMenuOpensTheDeviceConfiguration()
{
    DeviceTree *tree = treeOf(panel());
    const QStringList entries = openMenu(tree, channelItem(panel(), 1), [](QMenu *menu) {
        return entry(menu, QStringLiteral("Remote Config"));
    });
    QCOMPARE(entries.first(), QStringLiteral("Remote Config"));
    // init() reset the recorder, so this is the one call the menu entry made.
    QCOMPARE(DornConfigTest::callCount(), 1);
    const DornConfigTest::Call call = DornConfigTest::lastCall();
    QCOMPARE(call.address, QStringLiteral("127.0.0.64"));
    QCOMPARE(call.port, 8000);
    QCOMPARE(call.user, QStringLiteral("admin"));
    QVERIFY(call.passwordGiven);
    QVERIFY(call.hadParent);

    // Offline, the entry is off.
    QVERIFY(LogicMdlTest::setDeviceOnline(QString::number(kDome), false));
    QVERIFY(DevicesFixture::pumpUntil([] {
        DeviceDBInfo dev;
        return CDevManager::instance()->GetDevice(kDome, &dev) && dev.loginState != 1;
    }));
    const QStringList offline = openMenu(tree, channelItem(panel(), 1), [](QMenu *) { return nullptr; });
    QCOMPARE(offline.first(), QStringLiteral("Remote Config (off)"));
    QCOMPARE(DornConfigTest::callCount(), 1);
}

// "PTZ Link" is on only for a channel the device links to a PTZ channel, and
// opens the dialog on both.
void tst_LivePage::contextMenuOpensPtzLink()
{
    DeviceTree *tree = treeOf(panel());
    // The dome links channel 1 to channel 2 and nothing else, so channel 3 is the unlinked case.
    const QStringList unlinked = openMenu(tree, channelItem(panel(), 3), [](QMenu *) { return nullptr; });
    QCOMPARE(unlinked.last(), QStringLiteral("PTZ Link (off)"));
    QVERIFY(!openLinkDialog());

    const QStringList linked = openMenu(tree, channelItem(panel(), 1), [](QMenu *menu) {
        return entry(menu, QStringLiteral("PTZ Link"));
    });
    QCOMPARE(linked.last(), QStringLiteral("PTZ Link"));
    // The menu call has already returned while the dialog is still open, so the dialog does not
    // block its opener. It stays open at the end of the test and cleanup() deletes it.
    LinkPtzWidget *dialog = openLinkDialog();
    QVERIFY(dialog);
    QVERIFY(dialog->isVisible());
    QCOMPARE(dialog->deviceId(), kDome);
    QCOMPARE(dialog->channel(), 1);
    QCOMPARE(dialog->linkedChannel(), 2);
    // No video was started before the dialog opened, so both starts in the log come from it. They
    // may arrive later, hence the wait.
    QVERIFY(DevicesFixture::pumpUntil([] { return LogicMdlTest::commandLog(LM_REALPLAY_START).size() == 2; }));
}

void tst_LivePage::contextMenuWithoutPtzLinkSetting()
{
    setConfig(QStringLiteral("system/enablePtzLink"), 0);
    // The new page is built before reset() deletes the old one, so two pages exist for a moment.
    // The setting is written first so that the new page is built with it.
    m_page.reset(newPage());
    QVERIFY(!panel()->ptzLinkAction());
    const QStringList entries = openMenu(treeOf(panel()), channelItem(panel(), 1), [](QMenu *) { return nullptr; });
    // Without the setting the link entry is missing altogether, not just disabled, so two entries
    // remain instead of three.
    QCOMPARE(entries, (QStringList{QStringLiteral("Remote Config"), QStringLiteral("Play by Sub Stream (off)")}));
}

// A double-clicked plan view goes up to the main window with its drag text;
// running one on the page asks for its polling.
void tst_LivePage::planViewsReachTheFrame()
{
    QSignalSpy doubled(m_page.get(), &RealMonitorWidget::planviewDoubleClicked);
    QSignalSpy polling(m_page.get(), &RealMonitorWidget::pollingSignal);
    RealVideoWidget *p = panel();
    QTest::mouseClick(p->viewButton(), Qt::LeftButton);
    ViewWidget *views = p->viewList();
    // The second view from init(), "Gate north" with id 12. The click that precedes the double
    // click selects it, which is why the page reports 12 as its current view further down.
    QTreeWidgetItem *gate = views->topLevelItem(1);
    const QPoint at = views->visualItemRect(gate).center();
    QTest::mouseClick(views->viewport(), Qt::LeftButton, Qt::NoModifier, at);
    QTest::mouseDClick(views->viewport(), Qt::LeftButton, Qt::NoModifier, at);
    QTRY_COMPARE(doubled.count(), 1);
    QCOMPARE(doubled.first().first().toString(), QStringLiteral("0000123"));
    QTRY_COMPARE(m_page->getCurrentSelectPlanviewId(), 12);

    // Uses the id of "Roof", different from the 12 selected just before, so the check shows that
    // running a view also changes the page's current one.
    m_page->onSlotDoubleClickedRunPlanviewFunc(20);
    QCOMPARE(m_page->getCurrentSelectPlanviewId(), 20);
    QCOMPARE(polling.count(), 1);
    QCOMPARE(polling.first().first().toBool(), true);
}

// The PTZ tab steers the channel of the window pressed last, and the tree
// shows that channel as its current item.
void tst_LivePage::ptzTabFollowsTheSelectedWindow()
{
    TabWidget *tabs = m_page->monitorWidget()->tabWidget();
    QCOMPARE(tabs->count(), 2);
    const QList<QPushButton *> buttons = tabs->findChildren<QPushButton *>();
    QStringList titles;
    for (QPushButton *b : buttons) {
        // findChildren() returns push buttons from the tab pages as well; the size of 104 by 30
        // picks out the tab buttons. A change to their size would leave this list empty.
        if (b->size() == QSize(104, 30))
            titles << b->text();
    }
    QCOMPARE(titles, (QStringList{QStringLiteral("Video"), QStringLiteral("PTZ")}));

    QVERIFY(playIn(3, 2, 0));
    // Puts the selection elsewhere before window 3 is pressed, so what the PTZ tab shows comes
    // from the press and not from playIn().
    m_page->setSelectedWnd(1);
    SingleScreen *w = grid()->getSingleScreen(3);
    QTest::mousePress(w, Qt::LeftButton, Qt::NoModifier, QPoint(20, 20));
    QTest::mouseRelease(w, Qt::LeftButton, Qt::NoModifier, QPoint(20, 20));
    PtzOperateWidget *ptz = m_page->monitorWidget()->ptzPanel();
    QTRY_COMPARE(ptz->deviceId(), kDome);
    QCOMPARE(ptz->way(), 2);
    QCOMPARE(ptz->pageIndex(), 1);
    QCOMPARE(TreeProbe::currentRow(treeOf(panel())), channelItem(panel(), 2));
}

void tst_LivePage::ptzTabSteersTheChannelOpenedLast_data()
{
    QTest::addColumn<bool>("tabFirst");
    QTest::newRow("PTZ tab opened before the cameras") << true;
    QTest::newRow("PTZ tab opened after the first camera") << false;
}

// Double-clicks fill the windows one after the other, so the selection rests
// on the empty window after the one that just opened. The PTZ tab steers the
// camera opened last, names it, and says so when a press moves nothing.
void tst_LivePage::ptzTabSteersTheChannelOpenedLast()
{
    QFETCH(bool, tabFirst);
    MonitorWidget *body = m_page->monitorWidget();
    DeviceTree *tree = treeOf(panel());
    // Switches the tab before asking for the panel, because the PTZ panel is made when its tab is
    // first shown.
    auto showPtzTab = [body] {
        body->tabWidget()->setCurrentIndex(1);
        return body->ptzPanel();
    };
    // Holding "up" on the tab's pad: the moves the module was sent (direction, channel).
    auto holdUp = [](PtzOperateWidget *ptz) {
        auto *up = ptz->pad()->findChild<IrRegularButton *>(QStringLiteral("ptz_up"));
        // Cleared for each hold, so the returned list holds only the commands of this press and
        // release.
        LogicMdlTest::clearCommandLog();
        const QPoint centre(up->width() / 2, up->height() / 2);
        QTest::mousePress(up, Qt::LeftButton, Qt::NoModifier, centre);
        QTest::mouseRelease(up, Qt::LeftButton, Qt::NoModifier, centre);
        QList<QPair<int, int>> moves;
        for (const LogicMdlTest::CommandLogEntry &e : LogicMdlTest::commandLog(LM_PTZ_CONTROL))
            moves << qMakePair(e.record.nArg1, e.record.nArg2);
        return moves;
    };
    // One press and release log two moves, each with the direction in nArg1 and the channel
    // counted from zero in nArg2. Way 1 therefore gives {1, 0} twice and way 2 gives {1, 1} twice.
    const QList<QPair<int, int>> upOnWay1{{1, 0}, {1, 0}};
    const QList<QPair<int, int>> upOnWay2{{1, 1}, {1, 1}};

    if (tabFirst) {
        PtzOperateWidget *ptz = showPtzTab();
        QCOMPARE(ptz->steeringLabel()->text(),
                 QStringLiteral("Nothing to steer: open a camera, or click a window that shows live video."));
        QVERIFY(holdUp(ptz).isEmpty());
    }

    doubleClick(tree, channelItem(panel(), 1));
    QVERIFY(DevicesFixture::pumpUntil([this] { return grid()->getSingleScreen(1)->getPlayState() == SingleScreen::Playing; }));
    // The video opened in window 1 and the selection moved on to the empty window 2. The tab must
    // still steer "Dome 1", so it cannot simply follow the selected window.
    QCOMPARE(grid()->getSelectedWnd(), 2);
    PtzOperateWidget *ptz = showPtzTab();
    QVERIFY(ptz->steeringLabel()->isVisible());
    QCOMPARE(ptz->steeringLabel()->text(), QStringLiteral("Steering: Dome 1"));
    QCOMPARE(holdUp(ptz), upOnWay1);

    doubleClick(tree, channelItem(panel(), 2));
    QVERIFY(DevicesFixture::pumpUntil([this] { return grid()->getSingleScreen(2)->getPlayState() == SingleScreen::Playing; }));
    QCOMPARE(grid()->getSelectedWnd(), 3);
    QCOMPARE(ptz->steeringLabel()->text(), QStringLiteral("Steering: Dome 2"));
    QCOMPARE(holdUp(ptz), upOnWay2);

    // A click on a playing window steers that window's camera.
    SingleScreen *first = grid()->getSingleScreen(1);
    QTest::mousePress(first, Qt::LeftButton, Qt::NoModifier, QPoint(20, 20));
    QTest::mouseRelease(first, Qt::LeftButton, Qt::NoModifier, QPoint(20, 20));
    QCOMPARE(ptz->steeringLabel()->text(), QStringLiteral("Steering: Dome 1"));
    QCOMPARE(holdUp(ptz), upOnWay1);

    // Its video closed, the camera is still named, and a press says why it
    // does not move.
    grid()->getRealTimeScreen()->stopWnd(1, false);
    // The stop takes effect later. The pad is pressed only once the channel no longer counts as
    // playing, otherwise the press could still send a move.
    QVERIFY(DevicesFixture::pumpUntil([] { return !ptzChannelPlays(kDome, 1); }));
    QVERIFY(holdUp(ptz).isEmpty());
    QCOMPARE(ptz->steeringLabel()->text(),
             QStringLiteral("Dome 1 shows no live video: open it in a window to steer it."));
}

// A page made hidden, as at start-up, makes its side panels on its first
// showing, and the PTZ panel on its tab's first showing; they show what its
// grid reported meanwhile, as panels made at once would: the PTZ tab on the
// channel selected, the tree on it.
void tst_LivePage::panelsMadeOnFirstShowFollowTheGrid()
{
    // Repeats the setup of newPage() without show(), since newPage() always shows the page. Until
    // the page is shown the test uses only the grid and the body, because the side panels do not
    // exist yet.
    m_page.reset(new RealMonitorWidget);
    m_page->setMonitorId(1);
    m_page->setPageIndex(1);
    m_page->setScreenNum(4);
    m_page->setSelectedWnd(1);
    m_page->setClosed(false);
    m_page->resize(1024, 768);
    MonitorWidget *body = m_page->monitorWidget();
    QVERIFY(!body->panelsBuilt());

    QVERIFY(playIn(3, 2, 0));
    m_page->setSelectedWnd(1);
    SingleScreen *w = grid()->getSingleScreen(3);
    QTest::mousePress(w, Qt::LeftButton, Qt::NoModifier, QPoint(20, 20));
    QTest::mouseRelease(w, Qt::LeftButton, Qt::NoModifier, QPoint(20, 20));
    // Neither playing nor pressing a window makes the panels, so what they show later has to come
    // from what was remembered for them.
    QVERIFY(!body->panelsBuilt());

    m_page->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_page.get()));
    QVERIFY(body->panelsBuilt());
    QVERIFY(body->tabWidget()->isVisible());
    QVERIFY(!body->ptzPanelBuilt());
    body->tabWidget()->setCurrentIndex(1);
    QVERIFY(body->ptzPanelBuilt());
    PtzOperateWidget *ptz = body->ptzPanel();
    QVERIFY(ptz->isVisible());
    // Compared at once and without waiting: a panel that has just been made must already carry the
    // channel reported before it existed.
    QCOMPARE(ptz->deviceId(), kDome);
    QCOMPARE(ptz->way(), 2);
    QCOMPARE(ptz->pageIndex(), 1);
    QCOMPARE(TreeProbe::currentRow(treeOf(panel())), channelItem(panel(), 2));
}

// The PTZ tab's virtual mouse puts the PTZ arrows on the selected window.
void tst_LivePage::virtualMouseSteersTheSelectedWindow()
{
    QVERIFY(playIn(2, 2, 0));
    ToolButton *mouse = m_page->monitorWidget()->ptzPanel()->virtualMouseButton();
    // One press and release toggles the arrows: the first pair turns them on in window 2, the
    // second turns them off again.
    QTest::mousePress(mouse, Qt::LeftButton);
    QTest::mouseRelease(mouse, Qt::LeftButton);
    QVERIFY(grid()->getSingleScreen(2)->isPtzOn());
    QTest::mousePress(mouse, Qt::LeftButton);
    QTest::mouseRelease(mouse, Qt::LeftButton);
    QVERIFY(!grid()->getSingleScreen(2)->isPtzOn());
}

// The arrows on a window turn the camera at the speed the page's PTZ tab
// shows, before the operator has touched its slider and after.
void tst_LivePage::windowArrowsMoveAtTheSpeedThePageShows()
{
    QVERIFY(playIn(2, 1, 0));
    PtzOperateWidget *ptz = m_page->monitorWidget()->ptzPanel();
    ToolButton *mouse = ptz->virtualMouseButton();
    QTest::mousePress(mouse, Qt::LeftButton);
    QTest::mouseRelease(mouse, Qt::LeftButton);
    RealTimeScreen *screen = grid()->getRealTimeScreen();
    QVERIFY(grid()->getSingleScreen(2)->isPtzOn());
    screen->BindScreenCtrlBar(2);
    // The arrow is picked by its place in the list, so a change to the order of ptzArrows() would
    // make this test press a different one.
    IrRegularButton *up = screen->ptzArrows().at(6);
    // Returns the speed from nArg4, or -1 unless exactly two moves were logged and both carry the
    // same speed. No slider value is expected to be -1, so a wrong number of commands fails the
    // comparison as well.
    auto speedOfUp = [up] {
        LogicMdlTest::clearCommandLog();
        QTest::mousePress(up, Qt::LeftButton);
        QTest::mouseRelease(up, Qt::LeftButton);
        const auto moves = LogicMdlTest::commandLog(LM_PTZ_CONTROL);
        return moves.size() == 2 && moves.first().record.nArg4 == moves.last().record.nArg4
                   ? moves.first().record.nArg4
                   : -1;
    };
    // Read from the slider instead of being fixed here, so the test does not depend on the default
    // speed. If the slider shows 4, the first press must log 4 and the press after the change must
    // log 7.
    const int shown = ptz->pad()->stepSlider()->value();
    QCOMPARE(speedOfUp(), shown);
    ptz->pad()->stepSlider()->setValue(shown + 3);
    QCOMPARE(speedOfUp(), shown + 3);
}

// The main window hands a channel dropped on a detached page down with its
// screen point: the window there plays it.
void tst_LivePage::droppedTextPlaysInTheWindowUnderThePoint()
{
    m_page->showTitleBar();
    SingleScreen *target = grid()->getSingleScreen(3);
    TreeNodeData node;
    node.nType = 1;
    node.nGroupId = kGroup;
    node.nDevId = kDome;
    node.nWayNum = 4;
    // The point is passed in screen coordinates, so the page has to map it back to find window 3.
    m_page->dropTextAtPos(QString::fromUtf8(DragText::deviceText(node)),
                          target->mapToGlobal(target->rect().center()));
    QVERIFY(DevicesFixture::pumpUntil([target] { return target->isLivePlaying(); }));
    QCOMPARE(target->getPlayData().nWayNum, 4);
    // Window 1 is the selected one; that it stays empty shows that the point decides and not the
    // selection.
    QVERIFY(!grid()->getSingleScreen(1)->isLivePlaying());
}

// Closing a page re-applies the picture-scale setting, which may have
// changed meanwhile.
void tst_LivePage::aspectModeIsAppliedAgain()
{
    // Written while the page already exists, so the page takes the new value only through the call
    // that follows. Index 3 must reach both the control bar and the windows, where it appears as
    // "04:03".
    setConfig(QStringLiteral("system/aspect"), 3);
    m_page->applyAspectMode();
    QCOMPARE(grid()->ctrlBar()->imageScalIndex(), 3);
    QCOMPARE(grid()->getSingleScreen(1)->getImgScal(), QStringLiteral("04:03"));
}

// Docked, the page has no title bar; detached, the three buttons sit at the
// right end of a 40-pixel band.
void tst_LivePage::titleBarShowsOnlyWhenDetached()
{
    RealMonitorWidget *page = m_page.get();
    QCOMPARE(page->titleLabel()->text(), QStringLiteral("Monitor 1"));
    QVERIFY(!page->closeButton()->isVisible());
    QCOMPARE(page->layout()->contentsMargins(), QMargins(0, 0, 0, 0));

    page->showTitleBar();
    QVERIFY(page->closeButton()->isVisible());
    QVERIFY(page->maxButton()->isVisible());
    QVERIFY(page->returnButton()->isVisible());
    QVERIFY(page->titleLabel()->isVisible());
    QCOMPARE(page->layout()->contentsMargins(), QMargins(0, 40, 0, 0));
    const int w = page->width();
    // The buttons are packed from the right edge: close, then maximise, then return. If each were
    // 40 wide on a page of 1024, they would start at 984, 944 and 904.
    QCOMPARE(page->closeButton()->x(), w - page->closeButton()->width());
    QCOMPARE(page->maxButton()->x(), page->closeButton()->x() - page->maxButton()->width());
    QCOMPARE(page->returnButton()->x(), page->maxButton()->x() - page->returnButton()->width());

    page->resize(900, 700);
    QCOMPARE(page->closeButton()->x(), 900 - page->closeButton()->width());

    page->hideTitleBar();
    QVERIFY(!page->closeButton()->isVisible());
    QVERIFY(!page->titleLabel()->isVisible());
    QCOMPARE(page->layout()->contentsMargins(), QMargins(0, 0, 0, 0));
}

void tst_LivePage::dragMovesOnlyADetachedNormalPage_data()
{
    QTest::addColumn<bool>("detached");
    QTest::addColumn<bool>("maximised");
    QTest::addColumn<bool>("moves");
    QTest::newRow("docked") << false << false << false;
    QTest::newRow("detached") << true << false << true;
    QTest::newRow("detached and maximised") << true << true << false;
}

void tst_LivePage::dragMovesOnlyADetachedNormalPage()
{
    QFETCH(bool, detached);
    QFETCH(bool, maximised);
    QFETCH(bool, moves);
    RealMonitorWidget *page = m_page.get();
    if (detached)
        page->showTitleBar();
    if (maximised)
        page->maxButton()->click();
    QCOMPARE(page->isMaximised(), maximised);
    // Taken after the page was detached and perhaps maximised, so a move caused by those steps
    // does not count as a drag.
    const QPoint before = page->pos();
    // Half way down the 40-pixel title band and in the middle of the width, away from the buttons
    // at its right end. A docked page gets the same press, but has no band there.
    const QPoint grip(page->width() / 2, 20);
    QTest::mousePress(page, Qt::LeftButton, Qt::NoModifier, grip);
    // Built by hand so that the event carries the held left button in buttons(). For a move,
    // button() itself is NoButton.
    QMouseEvent move(QEvent::MouseMove, grip + QPoint(40, 30), page->mapToGlobal(grip + QPoint(40, 30)),
                     Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(page, &move);
    QTest::mouseRelease(page, Qt::LeftButton, Qt::NoModifier, grip + QPoint(40, 30));
    QCOMPARE(page->pos() != before, moves);
}

// The maximise button shows restore while maximised; return and close put
// the default-skin picture back whatever the skin, and say so.
void tst_LivePage::maximiseReturnAndClose()
{
    RealMonitorWidget *page = m_page.get();
    QSignalSpy returned(page, &RealMonitorWidget::returnToWidget);
    QSignalSpy closed(page, &RealMonitorWidget::closeWindow);
    page->showTitleBar();
    QCOMPARE(page->maxButton()->picName(), QStringLiteral(":/sysButton/max"));
    QCOMPARE(page->returnButton()->picName(), QStringLiteral(":/sysButton/returntowidget"));

    // The skin changes while the page is already open, so the buttons must swap their pictures at
    // once. From here on the pictures carry the skin_sysButton prefix.
    Theme::instance()->setSkinPath(QStringLiteral(":/skin/skin_2"));
    QCOMPARE(page->maxButton()->picName(), QStringLiteral(":/skin_sysButton/max"));
    QCOMPARE(page->returnButton()->picName(), QStringLiteral(":/skin_sysButton/dragreturn"));
    page->maxButton()->click();
    QVERIFY(page->isMaximised());
    QCOMPARE(page->maxButton()->picName(), QStringLiteral(":/skin_sysButton/restore"));
    QCOMPARE(page->maxButton()->toolTip(), QStringLiteral("Restore"));
    page->maxButton()->click();
    QVERIFY(!page->isMaximised());
    QCOMPARE(page->maxButton()->picName(), QStringLiteral(":/skin_sysButton/max"));

    // Maximised again so that the return has something to undo: it must leave the page at normal
    // size, with the maximise picture and the "Max" tooltip.
    page->maxButton()->click();
    page->returnButton()->click();
    QCOMPARE(returned.count(), 1);
    QVERIFY(!page->isMaximised());
    QCOMPARE(page->maxButton()->picName(), QStringLiteral(":/sysButton/max"));
    QCOMPARE(page->maxButton()->toolTip(), QStringLiteral("Max"));

    page->closeButton()->click();
    QCOMPARE(closed.count(), 1);
    // Closing only hides the page as far as the test can see; the object still belongs to m_page
    // and is deleted in cleanup().
    QVERIFY(!page->isVisible());
}

void tst_LivePage::gridAndToolsCannotBeResized()
{
    QSplitter *splitter = m_page->monitorWidget()->splitter();
    QCOMPARE(splitter->count(), 2);
    QCOMPARE(splitter->widget(0), static_cast<QWidget *>(grid()));
    QCOMPARE(m_page->monitorWidget()->toolColumn()->width(), 210);
    // QSplitter keeps handle 0 hidden, so handle 1 is the one between the grid and the tool
    // column.
    QSplitterHandle *handle = splitter->handle(1);
    QVERIFY(!handle->isEnabled());
    const QList<int> sizes = splitter->sizes();
    // Tries to drag the handle 200 pixels to the left. A disabled widget ignores mouse events, so
    // the sizes must come out exactly as before.
    QTest::mousePress(handle, Qt::LeftButton, Qt::NoModifier, QPoint(2, 100));
    QMouseEvent move(QEvent::MouseMove, QPoint(-200, 100), handle->mapToGlobal(QPoint(-200, 100)),
                     Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(handle, &move);
    QTest::mouseRelease(handle, Qt::LeftButton, Qt::NoModifier, QPoint(-200, 100));
    QCOMPARE(splitter->sizes(), sizes);
}

void tst_LivePage::customSplitOfAViewWithoutOne()
{
    // init() gives none of its plan views a custom split, so the grid must end up with an empty
    // one: no rows, no columns and no cells.
    m_page->applyCustomSplit(3, 9);
    const WndSplit applied = grid()->customSplit();
    QCOMPARE(applied.row, 0);
    QCOMPARE(applied.col, 0);
    QCOMPARE(applied.count, 0);
    QVERIFY(applied.cells.isEmpty());
}

// The Q_OBJECT class is declared in this .cpp and not in a header, so its moc file has to be
// included here, after the class.
TAVREX_TEST_MAIN(tst_LivePage)
#include "tst_livepage.moc"
