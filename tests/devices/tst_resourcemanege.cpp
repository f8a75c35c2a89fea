/*
 * Drives a ResourceManege window through its tabs, its detached title bar, its full-screen toggle
 * and its reset on closing, using scripted device answers. ResourcePages takes the page factories
 * and the decoder request through static setters, so init() registers plain named widgets before a
 * test builds its window, and some tests register their own callback to record calls. The tests
 * act through clicks, tab changes or emitted signals, then read the window, its children, the
 * signal spies or the command log. The fixture has to be started before a window is built and
 * stopped after it is gone.
 */
#include "DeviceManage.h"
#include "DeviceManageLeftWidget.h"
#include "DevicePagesFixture.h"
#include "GroupManage.h"
#include "Encoder.h"
#include "HasManageDeviceWidget.h"
#include "LogicMdlCode.h"
#include "NvdDataManager.h"
#include "OnlineDeviceTable.h"
#include "OnlineDeviceWidget.h"
#include "PushButton.h"
#include "ResourceManege.h"
#include "TabWidget.h"
#include "Theme.h"
#include "TestMain.h"

#include <QLabel>
#include <QLayout>
#include <QSignalSpy>
#include <QtTest>

namespace {

using F = DevicePagesFixture;
using LogicMdlTest::searchRecord;

// Only has to differ from Theme::defaultSkinPath(); it selects the second set of button pictures.
const QString kSkin = QStringLiteral(":/skin/skin_2");

// isVisibleTo(w) tells whether a button would show if w were shown, so the answer does not depend
// on the window being on screen.
bool titleBarShown(ResourceManege *w)
{
    return w->closeButton()->isVisibleTo(w) && w->maxButton()->isVisibleTo(w) && w->returnButton()->isVisibleTo(w);
}

// A page registered by the main window, marked so the test can find it.
QWidget *namedPage(QWidget *parent, const char *name)
{
    auto *page = new QWidget(parent);
    // findChild() looks pages up by this object name, so it must match the names used in the
    // tests.
    page->setObjectName(QLatin1String(name));
    return page;
}

} // namespace

// Qt Test runs init() and cleanup() around each test function, and around each data row of a
// data-driven one, so skin, hooks and scripted answers are set up afresh every time.
class tst_ResourceManege : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void hostsTheFiveTabs();
    void titleBarOnlyWhileDetached();
    void maximiseTogglesFullScreen_data();
    void maximiseTogglesFullScreen();
    void tvWallTabRequestsDecoderInfo();
    void deviceTabSwitchesPages();
    void closingResetsThePages();

private:
    F m_f;
};

void tst_ResourceManege::init()
{
    m_f.start();
    NvdDataManager::instance();
    // The singleton is looked up when the request is made, not captured here, so the callback
    // holds no pointer that release() could leave dangling.
    ResourcePages::setDecoderInfoRequest([](int deviceId) { NvdDataManager::instance()->requestDecoderInfo(deviceId); });
    ResourcePages::setTvWallPage([](QWidget *p) { return namedPage(p, "tvWall"); });
    ResourcePages::setGatePage([](QWidget *p) { return namedPage(p, "gatePersons"); });
}

void tst_ResourceManege::cleanup()
{
    // The skin belongs to the shared Theme and not to a window, so a test that changed it would
    // otherwise hand its pictures on to the next one.
    if (Theme *theme = Theme::instance())
        theme->setSkinPath(Theme::defaultSkinPath());
    // Released before the fixture stops, the reverse of the order in init().
    NvdDataManager::release();
    m_f.stop();
}

void tst_ResourceManege::hostsTheFiveTabs()
{
    // Counts calls of the reset callback, the second argument below, which receives the page that
    // the first one made.
    int resets = 0;
    ResourcePages::setFaceLibraryPage([](QWidget *p) { return namedPage(p, "faceLibraries"); },
                                      [&resets](QWidget *page) {
                                          QCOMPARE(page->objectName(), QStringLiteral("faceLibraries"));
                                          ++resets;
                                      });
    ResourceManege w;
    QCOMPARE(w.tabs()->count(), 5);
    QCOMPARE(w.tabs()->currentIndex(), 0);
    QVERIFY(qobject_cast<DeviceManage *>(w.tabs()->currentWidget()));
    QVERIFY(w.minimumSize() == QSize(352, 288));
    // The window opens on the device tab; the others are made when first chosen.
    const char *const names[] = {"tvWall", "faceLibraries", "gatePersons"};
    for (const char *name : names)
        QVERIFY2(!w.findChild<QWidget *>(QLatin1String(name)), name);
    QVERIFY(!w.findChild<GroupManage *>());
    // No face library page exists yet, so a reset has nothing to hand to the callback and the
    // count stays 0.
    w.resetPages();
    QCOMPARE(resets, 0);

    w.resize(1100, 700);
    w.show();
    // DeviceTab is left out because the window opens on it. The order matters: GateTab comes last
    // and is the one left showing for the visibility check below.
    for (int tab : {ResourceManege::GroupTab, ResourceManege::TvWallTab, ResourceManege::FaceLibraryTab,
                    ResourceManege::GateTab}) {
        w.tabs()->setCurrentIndex(tab);
        QCOMPARE(w.tabs()->currentIndex(), tab);
    }
    QVERIFY(w.findChild<GroupManage *>());
    for (const char *name : names) {
        QWidget *page = w.findChild<QWidget *>(QLatin1String(name));
        QVERIFY2(page, name);
        // Pages stay alive once made, but only that of the current tab is visible: true for
        // gatePersons, false for tvWall and faceLibraries.
        QCOMPARE(page->isVisible(), qstrcmp(name, "gatePersons") == 0);
    }
    // The same call as before now reaches the callback exactly once, since the page exists.
    w.resetPages();
    QCOMPARE(resets, 1);
}

void tst_ResourceManege::titleBarOnlyWhileDetached()
{
    ResourceManege w;
    w.resize(1000, 700);
    w.show();
    QVERIFY(!titleBarShown(&w));
    QCOMPARE(w.layout()->contentsMargins().top(), 5);
    w.setDetached();
    QVERIFY(w.isDragout());
    QVERIFY(titleBarShown(&w));
    // Only the top margin changes, from 5 to 45, which keeps the pages 40 pixels further down
    // while the buttons are shown.
    QCOMPARE(w.layout()->contentsMargins(), QMargins(5, 45, 5, 5));
    // Close flush right, maximise and return to its left, no gaps, at the top.
    QCOMPARE(w.closeButton()->geometry().right(), w.width() - 1);
    QCOMPARE(w.maxButton()->geometry().right() + 1, w.closeButton()->x());
    QCOMPARE(w.returnButton()->geometry().right() + 1, w.maxButton()->x());
    QCOMPARE(w.closeButton()->y(), 0);
    // The buttons must be placed again on every resize, not just when detaching: at 900 wide the
    // right edge moves to 899.
    w.resize(900, 700);
    QCOMPARE(w.closeButton()->geometry().right(), 899);
    w.setDocked();
    QVERIFY(!titleBarShown(&w));
    QCOMPARE(w.layout()->contentsMargins().top(), 5);
}

// Maximise twice is the normal size again with the maximise picture of the
// skin in use; closing or returning always ends full screen.
void tst_ResourceManege::maximiseTogglesFullScreen_data()
{
    QTest::addColumn<bool>("defaultSkin");
    QTest::addColumn<QString>("max");
    QTest::addColumn<QString>("restore");
    QTest::addColumn<QString>("back");
    // The two skins differ in more than the prefix: the return button's picture also has another
    // name, so it cannot be derived by swapping the path.
    QTest::newRow("default skin") << true << ":/sysButton/max" << ":/sysButton/restore"
                                  << ":/sysButton/returntowidget";
    QTest::newRow("another skin") << false << ":/skin_sysButton/max" << ":/skin_sysButton/restore"
                                  << ":/skin_sysButton/dragreturn";
}

void tst_ResourceManege::maximiseTogglesFullScreen()
{
    QFETCH(bool, defaultSkin);
    QFETCH(QString, max);
    QFETCH(QString, restore);
    QFETCH(QString, back);
    ResourceManege w;
    // Set after the window is built, so an existing window has to follow a skin change without
    // being made anew.
    Theme::instance()->setSkinPath(defaultSkin ? Theme::defaultSkinPath() : kSkin);
    QCOMPARE(w.returnButton()->picName(), back);
    QCOMPARE(w.maxButton()->picName(), max);
    w.setDetached();
    w.show();
    QSignalSpy closed(&w, &ResourceManege::closeWindow);
    QSignalSpy returned(&w, &ResourceManege::returnToWidget);

    QTest::mouseClick(w.maxButton(), Qt::LeftButton);
    QVERIFY(w.isFullScreenShown());
    QCOMPARE(w.maxButton()->picName(), restore);
    QCOMPARE(w.maxButton()->toolTip(), QStringLiteral("Restore"));
    QTest::mouseClick(w.maxButton(), Qt::LeftButton);
    QVERIFY(!w.isFullScreenShown());
    QCOMPARE(w.maxButton()->picName(), max);
    QCOMPARE(w.maxButton()->toolTip(), QStringLiteral("Max"));

    // Full screen is entered again so that the close click has something to end; the same is done
    // below for the return click.
    QTest::mouseClick(w.maxButton(), Qt::LeftButton);
    QTest::mouseClick(w.closeButton(), Qt::LeftButton);
    QCOMPARE(closed.count(), 1);
    QVERIFY(!w.isFullScreenShown());
    QCOMPARE(w.maxButton()->picName(), max);
    QTest::mouseClick(w.maxButton(), Qt::LeftButton);
    QTest::mouseClick(w.returnButton(), Qt::LeftButton);
    QCOMPARE(returned.count(), 1);
    QVERIFY(!w.isFullScreenShown());
    QCOMPARE(w.maxButton()->picName(), max);
}

// Choosing the TV-wall tab asks every decoder again; staying on it does not.
void tst_ResourceManege::tvWallTabRequestsDecoderInfo()
{
    QList<int> asked;
    // Replaces the request registered in init(), so the ids are recorded and NvdDataManager is not
    // asked.
    ResourcePages::setDecoderInfoRequest([&asked](int deviceId) { asked << deviceId; });
    ResourceManege w;
    QSignalSpy changed(w.tabs(), &TabWidget::currentChanged);
    // Emitting the signal by hand runs the connected slots without moving the current index, which
    // isolates the reaction to the tab number.
    emit w.tabs()->currentChanged(ResourceManege::GroupTab);
    QCOMPARE(asked, QList<int>());
    emit w.tabs()->currentChanged(ResourceManege::TvWallTab);
    // One choice makes a single request with id 0, not one request for each decoder.
    QCOMPARE(asked, QList<int>{0});
    emit w.tabs()->currentChanged(ResourceManege::DeviceTab);
    emit w.tabs()->currentChanged(ResourceManege::TvWallTab);
    // Leaving and coming back asks again, so the list grows from {0} to {0, 0}.
    QCOMPARE(asked, (QList<int>{0, 0}));
}

void tst_ResourceManege::deviceTabSwitchesPages()
{
    ResourceManege w;
    w.resize(1100, 700);
    w.show();
    DeviceManage *d = w.deviceManage();
    // The enum is cast because QCOMPARE needs both sides to have the same type.
    QCOMPARE(d->currentPage(), int(DeviceManage::EncoderPage));
    QVERIFY(d->encoderPage()->isVisible());
    QVERIFY(!d->decoderPage()->isVisible());
    QTest::mouseClick(d->menu()->decoderButton(), Qt::LeftButton);
    QCOMPARE(d->currentPage(), int(DeviceManage::DecoderPage));
    QVERIFY(d->decoderPage()->isVisible());
    QVERIFY(!d->encoderPage()->isVisible());
    QVERIFY(!d->faceBoxPage()->isVisible());
    QVERIFY(!d->gatePage()->isVisible());
    QTest::mouseClick(d->menu()->gateGuardButton(), Qt::LeftButton);
    QCOMPARE(d->currentPage(), int(DeviceManage::GatePage));
    QVERIFY(d->gatePage()->isVisible());
    QCOMPARE(d->gatePage()->deviceType(), 4);
    QTest::mouseClick(d->menu()->faceBoxButton(), Qt::LeftButton);
    QCOMPARE(d->currentPage(), int(DeviceManage::FaceBoxPage));
}

// When the window closes the discovered devices are unticked, and the pages
// search again when they are shown the next time.
void tst_ResourceManege::closingResetsThePages()
{
    // The answers are scripted before the window exists because showing it starts the search. Only
    // type 1 finds a device; 2 and 6 answer with empty lists so the pass can finish.
    LogicMdlTest::scriptSearchAnswer(1, {searchRecord(1, "127.0.0.9", 8000, "IPC", 0, "A")});
    LogicMdlTest::scriptSearchAnswer(2, QList<QByteArray>());
    LogicMdlTest::scriptSearchAnswer(6, QList<QByteArray>());
    ResourceManege w;
    w.resize(1100, 700);
    w.show();
    OnlineDeviceTable *found = w.deviceManage()->encoderPage()->onlineDevices()->table();
    // Step 0 means no search is running, and the row count shows that the scripted device has
    // arrived.
    QVERIFY(F::pumpUntil([&] { return found->searchStep() == 0 && found->rowCount() == 1; }));
    QCOMPARE(LogicMdlTest::commandLog(LM_DEVICE_SEARCH).size(), 3);
    w.selectAllOnlineDevices(true);
    QCOMPARE(found->headerCheckState(), int(Qt::Checked));

    w.hide();
    // The ticks are cleared before the reset, and the table object is still there after hiding, so
    // its header can be read.
    w.selectAllOnlineDevices(false);
    w.resetPages();
    QCOMPARE(found->headerCheckState(), int(Qt::Unchecked));
    w.show();
    QVERIFY(F::pumpUntil([&] { return found->searchStep() == 0; }));
    // Step 0 also holds for an idle table, so the log is what proves the second pass: three
    // commands from the first showing and three more from this one.
    QCOMPARE(LogicMdlTest::commandLog(LM_DEVICE_SEARCH).size(), 6);
}

// The moc file is included below because the Q_OBJECT class is defined in a .cpp file.
TAVREX_TEST_MAIN(tst_ResourceManege)
#include "tst_resourcemanege.moc"
