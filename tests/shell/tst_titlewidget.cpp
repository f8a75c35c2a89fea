// The title bar: open tabs, overflow into the more menu, the page signals the
// main window connects to by name, the system buttons and the two skins.
#include "CCommon.h"
#include "GlobalDataCenter.h"
#include "PictureProbe.h"
#include "PicturesLoading.h"
#include "PushButton.h"
#include "SkinChooseWidget.h"
#include "TempWorkDir.h"
#include "Theme.h"
#include "TitleWidget.h"
#include "ToolButton.h"
#include "TestMain.h"

#include <QAction>
#include <QDir>
#include <QLabel>
#include <QLayout>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QSettings>
#include <QSignalSpy>
#include <QtTest>

#include <memory>

using Page = TitleWidget::Page;
using PageList = QList<TitleWidget::Page>;

namespace {

// Gives the caller a bar that is on screen with its tabs laid out, or null if the window system
// did not show it in time. Callers check the pointer before they use it.
std::unique_ptr<TitleWidget> shownBar(int width)
{
    auto bar = std::make_unique<TitleWidget>();
    bar->resize(width, bar->height());
    bar->show();
    if (!QTest::qWaitForWindowExposed(bar.get()))
        return nullptr;
    // Activating the layout places the buttons at once instead of on a later event. Only then can
    // relayoutTabs() measure how much room the tabs have.
    bar->layout()->activate();
    bar->relayoutTabs();
    return bar;
}

// Counts the highlighted tabs over all pages, hidden ones included, so a highlight left behind on
// a closed tab is noticed too. The tests expect 0 or 1.
int currentCount(const TitleWidget &bar)
{
    int count = 0;
    for (int i = 0; i < TitleWidget::PageCount; ++i)
        count += bar.pageButton(Page(i))->isHighlighted() ? 1 : 0;
    return count;
}

// Names come in the order of the Page enum, not in the order of the bar; use openTabs() to check
// positions.
QStringList visibleTabs(const TitleWidget &bar)
{
    QStringList names;
    for (int i = 0; i < TitleWidget::PageCount; ++i) {
        // isHidden() tells whether the tab itself was hidden, whatever the state of the windows
        // around it.
        if (!bar.pageButton(Page(i))->isHidden())
            names << QLatin1String(QMetaEnum::fromType<Page>().valueToKey(i));
    }
    return names;
}

// Finds a button by its object name, at any depth below the bar, and gives null if no button has
// that name.
PushButton *systemButton(TitleWidget &bar, const char *name)
{
    return bar.findChild<PushButton *>(QLatin1String(name));
}

} // namespace

// Unlike the theme tests, these share one work folder and one Theme for the whole run. Each test
// makes a bar of its own, and cleanup() puts back the skin, the shared state that the tests
// change.
class tst_TitleWidget : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanup();
    void cleanupTestCase();
    void freshBarShowsHomeAndEmapOnly();
    void addMovesAndRemoveKeepsHighlight();
    void tabsInBar_data();
    void tabsInBar();
    void overflowGoesBehindTheMoreButton();
    void fullScreenKeepsTwoFewerTabs();
    void noRoomPutsEveryTabInTheMenu();
    void promoteTab();
    void menuEntryPromotesAndTurns();
    void pageSignals_data();
    void pageSignals();
    void toolkitSlotWithoutSenderOnlyClears();
    void cancelSignalsCloseBothSetupPages_data();
    void cancelSignalsCloseBothSetupPages();
    void maximiseToggles();
    void skinChangeWhileMaximised();
    void returnDoesNotLogOutOrLock_data();
    void returnDoesNotLogOutOrLock();
    void switchesLookWithTheSkin();
    void skinButtonOpensTheChooser();
    void chooserOpensCentredOnTheMainWindow();
    void chooserMadeWhenFirstOpened_data();
    void chooserMadeWhenFirstOpened();
    void hoveredTabsAreDrawnLikeTheOthers_data();
    void hoveredTabsAreDrawnLikeTheOthers();

private:
    // Created with the test object and destroyed with it, so the folder is there before
    // initTestCase() and outlives both singletons released in cleanupTestCase().
    TempWorkDir m_dir;
};

// The default file has to be installed before the first Theme::instance(), which would otherwise
// start without logo and colours. If a check fails here, QtTest runs none of the tests.
void tst_TitleWidget::initTestCase()
{
    QVERIFY(m_dir.isValid());
    QVERIFY(Theme::installDefaultFile());
    QVERIFY(Theme::instance()->isDefaultSkin());
}

// The Theme outlives each test. Without this a picture skin set by one test would change the
// button pictures and colours that the next one expects.
void tst_TitleWidget::cleanup()
{
    Theme::instance()->setSkinPath(Theme::defaultSkinPath());
}

void tst_TitleWidget::cleanupTestCase()
{
    CCommon::release();
    Theme::release();
}

void tst_TitleWidget::freshBarShowsHomeAndEmapOnly()
{
    auto bar = shownBar(1600);
    QVERIFY(bar);
    QCOMPARE(bar->openTabs(), PageList({TitleWidget::Home, TitleWidget::Emap}));
    QCOMPARE(visibleTabs(*bar), QStringList({"Home", "Emap"}));
    QVERIFY(bar->moreButton()->isHidden());
    // A new bar selects nothing by itself; the first highlight comes with a tab being added,
    // clicked or selected.
    QCOMPARE(currentCount(*bar), 0);
    // The bar takes its height from the background picture, so shownBar() only changes the width.
    QCOMPARE(bar->height(), QPixmap(QStringLiteral(":/background/top_bg_content")).height());
}

void tst_TitleWidget::addMovesAndRemoveKeepsHighlight()
{
    auto bar = shownBar(1600);
    QVERIFY(bar);
    QSignalSpy turned(bar.get(), &TitleWidget::turnReal1);

    // A tab goes in at index 2, right behind Home and Emap, and pushes the earlier ones to the
    // right. That is why PlayBack, added last, stands before Real1 in the next check.
    bar->addReal1Tab();
    bar->addTab(TitleWidget::PlayBack);
    QCOMPARE(bar->openTabs(), PageList({TitleWidget::Home, TitleWidget::Emap, TitleWidget::PlayBack, TitleWidget::Real1}));
    QVERIFY(bar->pageButton(TitleWidget::PlayBack)->isHighlighted());
    QCOMPARE(currentCount(*bar), 1);

    // Opening a page again moves its tab; it is never there twice.
    bar->addTab(TitleWidget::Real1);
    QCOMPARE(bar->openTabs(), PageList({TitleWidget::Home, TitleWidget::Emap, TitleWidget::Real1, TitleWidget::PlayBack}));
    QVERIFY(bar->pageButton(TitleWidget::Real1)->isHighlighted());
    QCOMPARE(currentCount(*bar), 1);
    QCOMPARE(visibleTabs(*bar), QStringList({"Home", "Emap", "Real1", "PlayBack"}));

    // Closing a tab that is not selected leaves the highlight where it is.
    bar->removeTab(TitleWidget::PlayBack);
    QCOMPARE(bar->openTabs(), PageList({TitleWidget::Home, TitleWidget::Emap, TitleWidget::Real1}));
    QVERIFY(bar->pageButton(TitleWidget::Real1)->isHighlighted());
    QVERIFY(bar->pageButton(TitleWidget::PlayBack)->isHidden());

    bar->removeReal1Tab();
    // GateGuard was never opened; removing it must change nothing.
    bar->removeTab(TitleWidget::GateGuard);
    QCOMPARE(bar->openTabs(), PageList({TitleWidget::Home, TitleWidget::Emap}));
    QCOMPARE(visibleTabs(*bar), QStringList({"Home", "Emap"}));

    bar->selectHomeTab();
    QVERIFY(bar->pageButton(TitleWidget::Home)->isHighlighted());
    QCOMPARE(currentCount(*bar), 1);
    // The tab operations emit nothing.
    QCOMPARE(turned.count(), 0);
}

// A tab is 110 pixels wide. When all tabs fit, the full screen state makes no difference; when
// they do not, it costs two more places, and the result never goes below 0.
void tst_TitleWidget::tabsInBar_data()
{
    QTest::addColumn<int>("room");
    QTest::addColumn<int>("count");
    QTest::addColumn<bool>("fullScreen");
    QTest::addColumn<int>("inBar");
    QTest::newRow("exactly enough") << 110 * 5 << 5 << false << 5;
    // 549 / 110 rounds down to 4, so the fifth tab no longer has a place.
    QTest::newRow("one pixel short") << 110 * 5 - 1 << 5 << false << 4;
    // The same 4 places less the 2 that full screen takes leave 2.
    QTest::newRow("one pixel short, full screen") << 110 * 5 - 1 << 5 << true << 2;
    QTest::newRow("enough, full screen") << 110 * 5 << 5 << true << 5;
    // 150 / 110 gives 1, and 1 - 2 would be -1, which is raised to 0.
    QTest::newRow("room for one, full screen") << 150 << 5 << true << 0;
    // The room is negative when the other buttons need more than the bar's width.
    QTest::newRow("negative room") << -30 << 2 << false << 0;
}

void tst_TitleWidget::tabsInBar()
{
    QFETCH(int, room);
    QFETCH(int, count);
    QFETCH(bool, fullScreen);
    QFETCH(int, inBar);
    QCOMPARE(TitleWidget::tabsInBar(room, count, fullScreen), inBar);
}

// Opens more tabs than fit and follows them into the menu: the first ones in the order of
// openTabs() stay in the bar, and the rest become menu entries in the same order.
void tst_TitleWidget::overflowGoesBehindTheMoreButton()
{
    auto bar = shownBar(1000);
    QVERIFY(bar);
    const int room = bar->availableTabWidth();
    const int fit = room / TitleWidget::kTabWidth;
    // The number of places depends on the fonts and pictures in use, so it is measured. With ten
    // tabs open, fewer than 9 places guarantees an overflow, and at least 3 leaves room for one
    // tab besides Home and Emap.
    QVERIFY2(fit >= 3 && fit < 9, qPrintable(QString::number(room)));

    const Page pages[] = {TitleWidget::Real1, TitleWidget::Real2, TitleWidget::Real3, TitleWidget::Real4,
                          TitleWidget::EventCenter, TitleWidget::PlayBack, TitleWidget::EventPro, TitleWidget::ConfigSet};
    for (Page page : pages)
        bar->addTab(page);
    const PageList open = bar->openTabs();
    // Home and Emap plus the eight pages added above.
    QCOMPARE(open.size(), 10);
    QVERIFY(bar->tabsOverflow());
    QVERIFY(!bar->moreButton()->isHidden());

    const QList<QAction *> entries = bar->menuEntries();
    // With 6 places, for example, 10 - 6 = 4 tabs are in the menu.
    QCOMPARE(entries.size(), open.size() - fit);
    // The tab at position i is visible while i < fit; from there on, its menu entry is the one at
    // i - fit.
    for (int i = 0; i < open.size(); ++i) {
        ToolButton *tab = bar->pageButton(open.at(i));
        QCOMPARE(tab->isHidden(), i >= fit);
        if (i >= fit)
            QCOMPARE(entries.at(i - fit)->text(), tab->text());
    }
    // The menu has to hold the very same actions, in the same order, with nothing else among them.
    QCOMPARE(bar->moreButton()->menu()->actions(), entries);

    // Closing tabs until they fit takes the more button away.
    for (int i = 0; i < 8 - (fit - 2); ++i)
        bar->removeTab(pages[i]);
    // The loop closed 8 - (fit - 2) = 10 - fit pages. With 6 places that is 4, which leaves
    // exactly 6 tabs, the largest number that needs no menu.
    QVERIFY(!bar->tabsOverflow());
    QVERIFY(bar->moreButton()->isHidden());
    QVERIFY(bar->menuEntries().isEmpty());
    QCOMPARE(visibleTabs(*bar).size(), fit);
}

void tst_TitleWidget::fullScreenKeepsTwoFewerTabs()
{
    auto bar = shownBar(1000);
    QVERIFY(bar);
    const int fit = bar->availableTabWidth() / TitleWidget::kTabWidth;
    for (Page page : {TitleWidget::Real1, TitleWidget::Real2, TitleWidget::Real3, TitleWidget::Real4,
                      TitleWidget::EventCenter, TitleWidget::PlayBack, TitleWidget::EventPro, TitleWidget::ConfigSet})
        bar->addTab(page);
    QCOMPARE(visibleTabs(*bar).size(), fit);

    // Only the state of the bar changes here. No main window resizes it, so the room stays the
    // same and the tabs have to be laid out again by hand.
    bar->fullScreen();
    QVERIFY(bar->isFullScreen());
    bar->relayoutTabs();
    // With 6 places, 4 tabs stay in the bar and the other 6 of the 10 go to the menu.
    QCOMPARE(visibleTabs(*bar).size(), fit - 2);
    QCOMPARE(bar->menuEntries().size(), 10 - (fit - 2));
}

void tst_TitleWidget::noRoomPutsEveryTabInTheMenu()
{
    auto bar = shownBar(600);
    QVERIFY(bar);
    bar->addTab(TitleWidget::Real2);
    const int room = bar->availableTabWidth();
    // Three tabs are open and at most two fit. That makes sure the two places taken by full screen
    // leave none.
    QVERIFY2(room < 3 * TitleWidget::kTabWidth && room / TitleWidget::kTabWidth < 3, qPrintable(QString::number(room)));

    // Full screen takes two tabs more than there is room for: none is left.
    bar->fullScreen();
    bar->relayoutTabs();
    QVERIFY(visibleTabs(*bar).isEmpty());
    QVERIFY(!bar->moreButton()->isHidden());
    const QList<QAction *> entries = bar->menuEntries();
    // Even Home and Emap have left the bar. Entry i stands for open tab i, so the blank ones come
    // first and Real2 is at index 2.
    QCOMPARE(entries.size(), 3);
    // Home and Emap get blank entries that lead nowhere.
    QVERIFY(entries.at(0)->text().isEmpty());
    QVERIFY(entries.at(1)->text().isEmpty());
    QVERIFY(entries.at(1)->icon().isNull());
    QCOMPARE(entries.at(2)->text(), QStringLiteral("Monitor2"));
    QVERIFY(!entries.at(2)->icon().isNull());
}

// Checks the reordering alone, on a plain list and without a bar.
void tst_TitleWidget::promoteTab()
{
    PageList tabs{TitleWidget::Home,  TitleWidget::Emap,  TitleWidget::Real1,      TitleWidget::Real2,
                  TitleWidget::Real3, TitleWidget::Real4, TitleWidget::EventCenter};
    // Five places make index 5 the first tab behind the more button. Real4 moves to index 3, Real2
    // and Real3 each shift by one, so Real3 drops out of the bar, and EventCenter keeps its
    // position.
    TitleWidget::promoteTab(tabs, 5, 5);
    QCOMPARE(tabs, PageList({TitleWidget::Home, TitleWidget::Emap, TitleWidget::Real1, TitleWidget::Real4,
                             TitleWidget::Real2, TitleWidget::Real3, TitleWidget::EventCenter}));

    PageList absent = tabs;
    // An index of -1, which indexOf() gives for a page that is not in the list, leaves the list as
    // it was.
    TitleWidget::promoteTab(absent, -1, 5);
    QCOMPARE(absent, tabs);
}

void tst_TitleWidget::menuEntryPromotesAndTurns()
{
    auto bar = shownBar(920);
    QVERIFY(bar);
    const int userX = systemButton(*bar, "userButton")->x();
    const int homeX = bar->pageButton(TitleWidget::Home)->x();
    // The bar's width is picked so that exactly five tabs fit, which puts the sixth, Real4, behind
    // the more button. If the measures of the bar change, this check fails first and shows why.
    QCOMPARE((userX - homeX - 30) / TitleWidget::kTabWidth, 5);

    // Added from last to first, because each new tab goes in at index 2 and pushes the earlier
    // ones to the right.
    for (Page page : {TitleWidget::EventCenter, TitleWidget::Real4, TitleWidget::Real3, TitleWidget::Real2, TitleWidget::Real1})
        bar->addTab(page);
    QCOMPARE(bar->openTabs(), PageList({TitleWidget::Home, TitleWidget::Emap, TitleWidget::Real1, TitleWidget::Real2,
                                        TitleWidget::Real3, TitleWidget::Real4, TitleWidget::EventCenter}));
    // Looked up by its text, as a user would find it. It stays null if Real4 is in the bar, and
    // the check below stops the test before it is used.
    QAction *real4 = nullptr;
    for (QAction *entry : bar->menuEntries()) {
        if (entry->text() == QLatin1String("Monitor4"))
            real4 = entry;
    }
    QVERIFY2(real4, "Real4 should be behind the more button");

    QSignalSpy turned(bar.get(), &TitleWidget::turnReal4);
    // Stands for a click in the menu. It moves the tab into the bar, highlights it and emits the
    // same signal as a click on the tab.
    real4->trigger();
    QCOMPARE(turned.count(), 1);
    // The same order as in the promoteTab() test: Real4 at index 3, and Real3 pushed out of the
    // bar.
    QCOMPARE(bar->openTabs(), PageList({TitleWidget::Home, TitleWidget::Emap, TitleWidget::Real1, TitleWidget::Real4,
                                        TitleWidget::Real2, TitleWidget::Real3, TitleWidget::EventCenter}));
    QVERIFY(bar->pageButton(TitleWidget::Real4)->isHighlighted());
    QCOMPARE(currentCount(*bar), 1);
    QVERIFY(!bar->pageButton(TitleWidget::Real4)->isHidden());
}

// The main window connects to these names; a renamed signal breaks it.
void tst_TitleWidget::pageSignals_data()
{
    QTest::addColumn<int>("page");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("turn");
    QTest::addColumn<QString>("close");
    QTest::addColumn<QString>("dragOut");
    // The row is named after the enum key, so a failure names the page. Empty signal names mark a
    // page that can be neither closed nor dragged out.
    auto row = [](Page page, const char *text, const char *turn, const char *close, const char *drag) {
        QTest::newRow(QMetaEnum::fromType<Page>().valueToKey(page))
            << int(page) << QString(text) << QString(turn) << QString(close) << QString(drag);
    };
    row(TitleWidget::Home, "Home", "turnHome", "", "");
    row(TitleWidget::Emap, "Emap", "turnEmap", "", "");
    row(TitleWidget::Real1, "Monitor1", "turnReal1", "closeReal1", "real1Dragout");
    row(TitleWidget::Real2, "Monitor2", "turnReal2", "closeReal2", "real2Dragout");
    row(TitleWidget::Real3, "Monitor3", "turnReal3", "closeReal3", "real3Dragout");
    row(TitleWidget::Real4, "Monitor4", "turnReal4", "closeReal4", "real4Dragout");
    row(TitleWidget::EventCenter, "Event Center", "turnEventCenter", "closeEventCenter", "eventCenterDragout");
    row(TitleWidget::PlayBack, "Playback", "turnPlayBack", "closePlayBack", "playBackDragout");
    row(TitleWidget::EventPro, "Event Handle", "turnEventPro", "closeEventPro", "eventProDragout");
    row(TitleWidget::ConfigSet, "Plan Config", "turnConfigSet", "closeConfigSet", "configSetDragout");
    row(TitleWidget::ResManage, "Resource", "turnResManage", "closeResManage", "resManageDragout");
    row(TitleWidget::VistorSys, "Vistor", "turnVistorSys", "closeVistorSys", "vistorSysDragout");
    row(TitleWidget::Profile, "Profile", "turnProfile", "closeProfile", "profileDragout");
    row(TitleWidget::VerifyRealtime, "Face Match", "turnVerifyRealtime", "closeVerifyRealtime", "verifyRealtimeDragout");
    row(TitleWidget::VerifySystem, "Face Search", "turnVerifySystem", "closeVerifySystem", "verifySystemDragout");
    // This drag-out signal starts with a capital letter, unlike the others. Signals are looked up
    // by exact spelling, so the name must stay like this.
    row(TitleWidget::GateGuard, "Gate Guard", "turnGateGuard", "closeGateGuard", "GateGuardDragout");
    row(TitleWidget::UserManage, "User Config", "turnUserManage", "closeUserManage", "userManageDragout");
    row(TitleWidget::BasicManage, "Basic Config", "turnBasicManage", "closeBasicManage", "basicManageDragout");
    row(TitleWidget::SlaveManage, "Sub-station", "turnSlaveManage", "closeSlaveManage", "slaveManageDragout");
    row(TitleWidget::VersionManage, "Version", "turnVersionManage", "closeVersionManage", "versionManageDragout");
}

// Takes one page through its life: press the tab, drag it out, close it. Home and Emap stop after
// the press.
void tst_TitleWidget::pageSignals()
{
    QFETCH(int, page);
    QFETCH(QString, text);
    QFETCH(QString, turn);
    QFETCH(QString, close);
    QFETCH(QString, dragOut);
    auto bar = shownBar(1600);
    QVERIFY(bar);
    const auto key = Page(page);
    // Home and Emap are open from the start; the other pages have to be added before their tab can
    // be used.
    if (key != TitleWidget::Home && key != TitleWidget::Emap)
        bar->addTab(key);
    ToolButton *tab = bar->pageButton(key);
    QCOMPARE(tab->text(), text);
    // Moves the highlight to Home, so that for other pages the press below has to bring it back.
    bar->selectHomeTab();

    // Signals are found by name at run time, as in a connect() with SIGNAL(). In Qt 5 that macro
    // puts a "2" before the signature, so turnHome becomes "2turnHome()". A name that does not
    // exist gives an invalid spy, which the callers check.
    const auto spyOn = [&bar](const QString &name) {
        const QByteArray signal = QByteArray("2") + name.toLatin1() + "()";
        return std::make_unique<QSignalSpy>(bar.get(), signal.constData());
    };
    auto turned = spyOn(turn);
    QVERIFY2(turned->isValid(), qPrintable(turn));
    // The press alone turns the page; no release is needed.
    QTest::mousePress(tab, Qt::LeftButton, Qt::NoModifier, QPoint(20, 20));
    QCOMPARE(turned->count(), 1);
    QVERIFY(tab->isHighlighted());
    QCOMPARE(currentCount(*bar), 1);

    if (close.isEmpty()) {
        QVERIFY(tab->closeButton()->isHidden());
        QVERIFY(!tab->isDragOutEnabled());
        return;
    }

    // Press, then release far away: the click handling, then the drag-out.
    auto dragged = spyOn(dragOut);
    QVERIFY2(dragged->isValid(), qPrintable(dragOut));
    // With the press at x = 20, the release at 20 + width lies outside the tab. That counts as a
    // drag-out: it does not turn the page a second time, and the tab stays open.
    QTest::mouseRelease(tab, Qt::LeftButton, Qt::NoModifier, QPoint(20 + tab->width(), 20));
    QCOMPARE(dragged->count(), 1);
    QCOMPARE(turned->count(), 1);
    QVERIFY(bar->openTabs().contains(key));

    auto closed = spyOn(close);
    QVERIFY2(closed->isValid(), qPrintable(close));
    tab->closeButton()->click();
    // Waits for the signal, in case it arrives only once the event loop runs.
    QTRY_COMPARE(closed->count(), 1);
    QVERIFY(!bar->openTabs().contains(key));
    QVERIFY(tab->isHidden());
}

// Called directly, the slots have no sender() to tell them which page is meant. They may clear the
// highlight, which addTab() had set, but must not turn or close a page.
void tst_TitleWidget::toolkitSlotWithoutSenderOnlyClears()
{
    auto bar = shownBar(1600);
    QVERIFY(bar);
    bar->addTab(TitleWidget::UserManage);
    QSignalSpy turned(bar.get(), &TitleWidget::turnUserManage);
    QSignalSpy closed(bar.get(), &TitleWidget::closeUserManage);
    bar->toolkitManageClicked();
    bar->closeToolkitManage_clicked();
    QCOMPARE(currentCount(*bar), 0);
    QCOMPARE(turned.count(), 0);
    QCOMPARE(closed.count(), 0);
    QVERIFY(bar->openTabs().contains(TitleWidget::UserManage));
}

// Either cancel signal closes both setup pages; the one it belongs to comes first. The rows with
// the pages closed show that the close signals are sent even when no tab is open.
void tst_TitleWidget::cancelSignalsCloseBothSetupPages_data()
{
    QTest::addColumn<bool>("basicCancel");
    QTest::addColumn<bool>("pagesOpen");
    QTest::addColumn<QStringList>("order");
    const QStringList basicFirst{"closeBasicManage", "closeSlaveManage"};
    const QStringList slaveFirst{"closeSlaveManage", "closeBasicManage"};
    QTest::newRow("basic cancel, pages open") << true << true << basicFirst;
    QTest::newRow("basic cancel, pages closed") << true << false << basicFirst;
    QTest::newRow("file cancel, pages open") << false << true << slaveFirst;
    QTest::newRow("file cancel, pages closed") << false << false << slaveFirst;
}

void tst_TitleWidget::cancelSignalsCloseBothSetupPages()
{
    QFETCH(bool, basicCancel);
    QFETCH(bool, pagesOpen);
    QFETCH(QStringList, order);
    auto bar = shownBar(1600);
    QVERIFY(bar);
    if (pagesOpen) {
        bar->addTab(TitleWidget::BasicManage);
        bar->addTab(TitleWidget::SlaveManage);
    }
    // One list for both signals, because two separate spies would count them but not show which
    // came first.
    QStringList seen;
    connect(bar.get(), &TitleWidget::closeBasicManage, this, [&seen] { seen << QStringLiteral("closeBasicManage"); });
    connect(bar.get(), &TitleWidget::closeSlaveManage, this, [&seen] { seen << QStringLiteral("closeSlaveManage"); });

    // The bar listens to these signals of the shared CCommon object. They are handled during the
    // emit, so the results can be checked right after it.
    if (basicCancel)
        emit CCommon::instance()->signal_basicdeviceCancel();
    else
        emit CCommon::instance()->signal_fileconfigCancle();
    QCOMPARE(seen, order);
    QCOMPARE(bar->openTabs(), PageList({TitleWidget::Home, TitleWidget::Emap}));
}

void tst_TitleWidget::maximiseToggles()
{
    auto bar = shownBar(1600);
    QVERIFY(bar);
    PushButton *max = systemButton(*bar, "maxButton");
    QVERIFY(max);
    QSignalSpy full(bar.get(), &TitleWidget::showFullScreenWindow);
    QSignalSpy normal(bar.get(), &TitleWidget::showNormalWindow);
    QSignalSpy status(bar.get(), &TitleWidget::winFullStatusNow);

    // The button shows what the next click does: once the bar is in full screen, it offers to
    // restore.
    QTest::mouseClick(max, Qt::LeftButton, Qt::NoModifier, QPoint(5, 5));
    QCOMPARE(full.count(), 1);
    QCOMPARE(normal.count(), 0);
    QCOMPARE(max->picName(), QStringLiteral(":/sysButton/restore"));
    QCOMPARE(max->toolTip(), QStringLiteral("Restore"));

    QTest::mouseClick(max, Qt::LeftButton, Qt::NoModifier, QPoint(5, 5));
    QCOMPARE(full.count(), 1);
    QCOMPARE(normal.count(), 1);
    QCOMPARE(max->picName(), QStringLiteral(":/sysButton/max"));
    QCOMPARE(max->toolTip(), QStringLiteral("maximize"));
    // Each click also reports the new state, true for full screen and then false.
    QCOMPARE(status.count(), 2);
    QCOMPARE(status.at(0).at(0).toBool(), true);
    QCOMPARE(status.at(1).at(0).toBool(), false);
}

// With a picture skin the button has the same picture in both states, so only the tooltip shows
// that the window is maximised. The state itself survives the change of skin.
void tst_TitleWidget::skinChangeWhileMaximised()
{
    auto bar = shownBar(1600);
    QVERIFY(bar);
    PushButton *max = systemButton(*bar, "maxButton");
    bar->fullScreen();
    Theme::instance()->setSkinPath(QStringLiteral(":/skin/skin_2"));
    QCOMPARE(max->picName(), QStringLiteral(":/skin_sysButton/max"));
    QCOMPARE(max->toolTip(), QStringLiteral("Restore"));

    QSignalSpy normal(bar.get(), &TitleWidget::showNormalWindow);
    // The second call leaves full screen, which proves that the skin change did not reset the
    // state.
    bar->fullScreen();
    QCOMPARE(normal.count(), 1);
    QCOMPARE(max->picName(), QStringLiteral(":/skin_sysButton/max"));
}

// Qt::Key_Return is the main key and Qt::Key_Enter the one on the keypad; both have to be ignored
// by the two buttons.
void tst_TitleWidget::returnDoesNotLogOutOrLock_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<int>("key");
    QTest::newRow("user, Return") << QStringLiteral("userButton") << int(Qt::Key_Return);
    QTest::newRow("user, Enter") << QStringLiteral("userButton") << int(Qt::Key_Enter);
    QTest::newRow("lock, Return") << QStringLiteral("lockButton") << int(Qt::Key_Return);
    QTest::newRow("lock, Enter") << QStringLiteral("lockButton") << int(Qt::Key_Enter);
}

void tst_TitleWidget::returnDoesNotLogOutOrLock()
{
    QFETCH(QString, button);
    QFETCH(int, key);
    auto bar = shownBar(1600);
    QVERIFY(bar);
    PushButton *target = systemButton(*bar, qPrintable(button));
    QSignalSpy logout(bar.get(), &TitleWidget::logout);
    QSignalSpy lock(bar.get(), &TitleWidget::lockScreen);
    // With the focus on the button, a key press by a user would reach it in the same way.
    target->setFocus();
    QTest::keyClick(target, Qt::Key(key));
    QCOMPARE(logout.count(), 0);
    QCOMPARE(lock.count(), 0);

    // The mouse still works.
    QTest::mouseClick(target, Qt::LeftButton, Qt::NoModifier, QPoint(5, 5));
    // The sum serves all rows: a click gives one logout for the user button or one lock for the
    // lock button, and never both.
    QCOMPARE(logout.count() + lock.count(), 1);
}

void tst_TitleWidget::switchesLookWithTheSkin()
{
    auto bar = shownBar(1600);
    QVERIFY(bar);
    auto *logo = bar->findChild<QLabel *>(QStringLiteral("logoLabel"));
    QVERIFY(logo);
    const QColor theme = Theme::instance()->themeColor();
    // These buttons have a picture in both sets. The close button is checked apart, because it
    // keeps the same picture in either look.
    const QStringList buttons{"skin", "user", "lock", "help", "min", "max"};

    for (const QString &name : buttons)
        QCOMPARE(systemButton(*bar, qPrintable(name + "Button"))->picName(), ":/sysButton/" + name);
    QCOMPARE(systemButton(*bar, "closeButton")->picName(), QStringLiteral(":/sysButton/close"));
    QCOMPARE(logo->pixmap(Qt::ReturnByValue).toImage(), Theme::instance()->logo(true).toImage());
    // A point near the corner, away from logo and buttons, shows the background: the theme colour
    // with the built-in skin and the picture with any other.
    QCOMPARE(bar->grab().toImage().pixelColor(3, 3), theme);

    Theme::instance()->setSkinPath(QStringLiteral(":/skin/skin_3"));
    for (const QString &name : buttons)
        QCOMPARE(systemButton(*bar, qPrintable(name + "Button"))->picName(), ":/skin_sysButton/" + name);
    QCOMPARE(systemButton(*bar, "closeButton")->picName(), QStringLiteral(":/sysButton/close"));
    QCOMPARE(logo->pixmap(Qt::ReturnByValue).toImage(), Theme::instance()->logo(false).toImage());
    QVERIFY(bar->grab().toImage().pixelColor(3, 3) != theme);

    // Going back has to restore the first look in full, not just on a new bar.
    Theme::instance()->setSkinPath(Theme::defaultSkinPath());
    QCOMPARE(systemButton(*bar, "skinButton")->picName(), QStringLiteral(":/sysButton/skin"));
    QCOMPARE(bar->grab().toImage().pixelColor(3, 3), theme);
}

void tst_TitleWidget::skinButtonOpensTheChooser()
{
    auto bar = shownBar(1600);
    QVERIFY(bar);
    // Asking for the chooser creates it if there is none yet, and it stays hidden until the button
    // is clicked.
    QVERIFY(bar->skinChooser()->isHidden());
    QCOMPARE(bar->skinChooser()->size(), QSize(650, 500));
    QTest::mouseClick(systemButton(*bar, "skinButton"), Qt::LeftButton, Qt::NoModifier, QPoint(5, 5));
    QVERIFY(bar->skinChooser()->isVisible());
    QCOMPARE(bar->skinChooser()->skinList()->currentRow(), 0);
    // Cancelling only hides the chooser; the bar keeps the same object for the next time.
    bar->skinChooser()->onSlotCancelHandle();
    QVERIFY(bar->skinChooser()->isHidden());
}

// The chooser is a window of its own: it must open over the middle of the
// main window, wherever that stands.
void tst_TitleWidget::chooserOpensCentredOnTheMainWindow()
{
    QWidget window;
    window.setGeometry(300, 150, 1280, 800);
    // The bar belongs to the window, which deletes it at the end of the test.
    auto *bar = new TitleWidget(&window);
    bar->resize(1280, bar->height());
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));

    QTest::mouseClick(systemButton(*bar, "skinButton"), Qt::LeftButton, Qt::NoModifier, QPoint(5, 5));
    SkinChooseWidget *chooser = bar->skinChooser();
    QVERIFY(chooser->isVisible());
    // It must be a top-level window, since a child widget would be placed and clipped inside its
    // parent.
    QVERIFY(chooser->isWindow());
    // Both centres are taken with the window frames and in screen coordinates. Two pixels are
    // allowed, because halving odd sizes rounds.
    const QPoint offset = chooser->frameGeometry().center() - window.frameGeometry().center();
    QVERIFY2(offset.manhattanLength() <= 2, qPrintable(QStringLiteral("%1, %2").arg(offset.x()).arg(offset.y())));
    chooser->onSlotCancelHandle();
}

// The bar makes no chooser until the skin button is clicked, yet applies the
// saved skin as one made with it did (the built-in one when the saved picture
// is not listed); the first opened chooser lists and selects what an early
// one did.
void tst_TitleWidget::chooserMadeWhenFirstOpened_data()
{
    QTest::addColumn<QString>("saved");
    QTest::addColumn<int>("row");
    QTest::addColumn<bool>("isDefault");
    // Whether the bar sets the theme again; a skin it shows already is not
    // read and announced a second time.
    QTest::addColumn<bool>("reapplied");
    // Rows count from 0: skin_4 is the fourth built-in entry, so 3. The custom pictures follow the
    // four built-in ones, a.png at 4 and mine.png at 5.
    QTest::newRow("nothing saved") << QString() << 0 << true << false;
    QTest::newRow("built-in skin") << QStringLiteral(":/skin/skin_4") << 3 << false << false;
    QTest::newRow("custom skin") << QStringLiteral("mine.png") << 5 << false << false;
    QTest::newRow("saved picture not listed") << QStringLiteral("other.jpeg") << 0 << true << true;
}

void tst_TitleWidget::chooserMadeWhenFirstOpened()
{
    QFETCH(QString, saved);
    QFETCH(int, row);
    QFETCH(bool, isDefault);
    QFETCH(bool, reapplied);
    const QDir folder(SkinChooseWidget::skinFolder());
    QVERIFY(QDir().mkpath(folder.path()));
    // The folder holds other.jpeg as well, a readable picture that the chooser does not list; the
    // last row depends on that.
    for (const char *name : {"a.png", "mine.png", "other.jpeg"})
        QVERIFY(PictureProbe::writeSolid(folder.absoluteFilePath(QLatin1String(name)), QSize(64, 40), Qt::red));
    // Custom pictures are saved with their full path. Built-in paths and the empty string stay as
    // they are.
    if (!saved.startsWith(QLatin1Char(':')) && !saved.isEmpty())
        saved = folder.absoluteFilePath(saved);
    {
        // The block ends before the bar is made, so the setting is already in the file when the
        // bar looks for it.
        QSettings config(GlobalDataCenter::configPath(), QSettings::IniFormat);
        if (saved.isEmpty())
            config.remove(QStringLiteral("skin/skinPath"));
        else
            config.setValue(QStringLiteral("skin/skinPath"), saved);
    }
    // What the theme read of the saved skin at start.
    Theme::instance()->setSkinPath(saved.isEmpty() ? Theme::defaultSkinPath() : saved);
    QTRY_VERIFY_WITH_TIMEOUT(!picturesLoading(Theme::instance()), 20000);

    // Attached only after the theme has settled, so it counts nothing but what the bar does while
    // it is made.
    QSignalSpy announced(Theme::instance(), &Theme::changedToDefaultSkin);
    auto bar = shownBar(1600);
    QVERIFY(bar);
    // In the last row the theme has already loaded the unlisted picture, and the bar sets it back
    // to the built-in skin. That is the one announcement; in the other rows the skin shown is
    // already right.
    QCOMPARE(announced.size(), reapplied ? 1 : 0);
    // Searched among the children, because skinChooser() would create the chooser and spoil the
    // check.
    QVERIFY(!bar->findChild<SkinChooseWidget *>());
    QCOMPARE(Theme::instance()->isDefaultSkin(), isDefault);
    QCOMPARE(systemButton(*bar, "skinButton")->picName(),
             isDefault ? QStringLiteral(":/sysButton/skin") : QStringLiteral(":/skin_sysButton/skin"));

    QTest::mouseClick(systemButton(*bar, "skinButton"), Qt::LeftButton, Qt::NoModifier, QPoint(5, 5));
    SkinChooseWidget *chooser = bar->findChild<SkinChooseWidget *>();
    QVERIFY(chooser);
    QCOMPARE(bar->skinChooser(), chooser);
    QVERIFY(chooser->isVisible());
    // Each entry shows a numbered name and keeps the path of its picture under Qt::UserRole.
    const QListWidget *list = chooser->skinList();
    QStringList texts;
    QStringList paths;
    for (int r = 0; r < list->count(); ++r) {
        texts << list->item(r)->text();
        paths << list->item(r)->data(Qt::UserRole).toString();
        // A custom skin's icon comes once a picture worker read it.
        QTRY_VERIFY_WITH_TIMEOUT(!list->item(r)->icon().isNull(), 20000);
    }
    QCOMPARE(texts, QStringList({"default skin 1", "default skin 2", "default skin 3", "default skin 4",
                                 "custom skin 1", "custom skin 2"}));
    QCOMPARE(paths, QStringList({":/skin/skin_1", ":/skin/skin_2", ":/skin/skin_3", ":/skin/skin_4",
                                 folder.absoluteFilePath("a.png"), folder.absoluteFilePath("mine.png")}));
    QCOMPARE(list->currentRow(), row);
    // Opening the chooser selects a row, but that must not change the skin in use.
    QCOMPARE(Theme::instance()->isDefaultSkin(), isDefault);
    chooser->onSlotCancelHandle();
    QVERIFY(chooser->isHidden());

    // The configuration and the folder are shared by the whole run, so both are put back for the
    // rows and tests that follow.
    QSettings(GlobalDataCenter::configPath(), QSettings::IniFormat).remove(QStringLiteral("skin/skinPath"));
    QVERIFY(QDir(folder).removeRecursively());
}

// The pointer over a tab, the selected one above all, drew a solid black box
// (the tool button's raised panel): a tab looks the same with the pointer
// over it as without, in both looks of the bar.
void tst_TitleWidget::hoveredTabsAreDrawnLikeTheOthers_data()
{
    QTest::addColumn<QString>("skin");
    QTest::newRow("built-in skin") << Theme::defaultSkinPath();
    QTest::newRow("picture skin") << QStringLiteral(":/skin/skin_2");
}

void tst_TitleWidget::hoveredTabsAreDrawnLikeTheOthers()
{
    QFETCH(QString, skin);
    // Set before the bar is made, so the bar is built in the look under test.
    Theme::instance()->setSkinPath(skin);
    auto bar = shownBar(1600);
    QVERIFY(bar);
    bar->addTab(TitleWidget::Real1);
    // Selects Emap by sending the button's own signal, with no mouse event that could alter the
    // hover state.
    emit bar->pageButton(TitleWidget::Emap)->clicked(false);
    QVERIFY(bar->pageButton(TitleWidget::Emap)->isHighlighted());

    // Covers the selected tab, a fixed one that is not selected and one that can be closed.
    for (Page page : {TitleWidget::Emap, TitleWidget::Home, TitleWidget::Real1}) {
        ToolButton *tab = bar->pageButton(page);
        // Grabbed from the bar, not from the tab alone, so that the background behind the tab is
        // in the picture too.
        const QImage plain = bar->grab(tab->geometry()).toImage();
        // Qt takes the hover state for drawing from this attribute. Setting it directly makes the
        // test independent of where the real pointer is.
        tab->setAttribute(Qt::WA_UnderMouse, true);
        const QImage hovered = bar->grab(tab->geometry()).toImage();
        tab->setAttribute(Qt::WA_UnderMouse, false);
        // Every pixel has to match. On a mismatch the message names the page.
        QVERIFY2(hovered == plain, QMetaEnum::fromType<Page>().valueToKey(page));
    }
}

// As this class is declared in a .cpp file as well, its moc code is included last, after the full
// declaration.
TAVREX_TEST_MAIN(tst_TitleWidget)
#include "tst_titlewidget.moc"
