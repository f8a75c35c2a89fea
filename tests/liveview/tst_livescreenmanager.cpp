/*
 * Runs live streams through CCommon and checks which windows LiveScreenManager remembers and which
 * it starts again when a device logs in. The device logins in the fixture last for the whole run,
 * while each test gets its own host widget, two open live pages and a released manager. Tests add
 * windows, start or stop streams, then compare the manager's records and the windows' play state
 * with the commands logged by LogicMdlTest. The log also fills during setup, so it has to be
 * cleared just before the action under test.
 */
#include "CoreOpsFixture.h"
#include "LiveScreenManager.h"
#include "PLAYDATA.h"
#include "RealMonitorWidget.h"
#include "SingleScreen.h"
#include "TestMain.h"

#include <QSet>

namespace {

// Only the window handle is filled in, because StartRealPlay takes stream type, channel, device
// and group as separate arguments.
PLAYDATA target(SingleScreen *window)
{
    PLAYDATA data;
    data.hWnd = window->getWinId();
    return data;
}

// A start command carries the window handle in nArg4. Collecting into a set makes the comparison
// independent of start order, but two starts for one window count as one.
QSet<int> startedWindows()
{
    QSet<int> handles;
    for (const auto &e : LogicMdlTest::commandLog(LM_REALPLAY_START))
        handles.insert(e.record.nArg4);
    return handles;
}

} // namespace

class tst_LiveScreenManager : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();
    void reloginReopensIdleWindowsOfThatDevice();
    void otherNoticesChangeNothing_data();
    void otherNoticesChangeNothing();
    void registryFollowsStartAndStop();

private:
    SingleScreen *newWindow(int kind);
    void emitNotice(int kind, int result, int devId);

    CoreOpsFixture f;
    // Parent of both pages and every test window, so deleting it in cleanup() frees them all.
    QWidget *m_host = nullptr;
    RealMonitorWidget *m_page1 = nullptr;
    RealMonitorWidget *m_page2 = nullptr;
};

void tst_LiveScreenManager::initTestCase()
{
    f.start();
    QVERIFY(f.login(CoreOpsFixture::device(PtzCamera, QStringLiteral("127.0.0.64"), 8000, 1)));
    QVERIFY(f.login(CoreOpsFixture::device(Recorder, QStringLiteral("127.0.0.65"), 8000, 1)));
}

void tst_LiveScreenManager::cleanupTestCase()
{
    f.stop();
}

void tst_LiveScreenManager::init()
{
    LogicMdlTest::resetScripts();
    // Must come before setLivePage(), so that the pages are registered with the manager the test
    // will use.
    LiveScreenManager::release();
    m_host = new QWidget;
    m_host->resize(640, 480);
    m_page1 = new RealMonitorWidget(m_host);
    m_page2 = new RealMonitorWidget(m_host);
    LiveScreenManager::instance()->setLivePage(1, m_page1);
    LiveScreenManager::instance()->setLivePage(2, m_page2);
    // A page starts closed until the main window opens it.
    m_page1->setClosed(false);
    m_page2->setClosed(false);
    m_host->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_host));
}

void tst_LiveScreenManager::cleanup()
{
    delete m_host;
    m_host = nullptr;
    LiveScreenManager::release();
}

// Kinds 1 and 2 match the page numbers registered in init(). The winId() call forces Qt to create
// the native window before the manager is given it.
SingleScreen *tst_LiveScreenManager::newWindow(int kind)
{
    auto *window = new SingleScreen(m_host);
    window->resize(160, 120);
    window->show();
    window->winId();
    LiveScreenManager::instance()->addWindow(kind, window);
    return window;
}

// The device id travels as decimal text, and the reference taken here is not released by this
// helper.
void tst_LiveScreenManager::emitNotice(int kind, int result, int devId)
{
    auto *notice = new DEVICENOTICE;
    notice->AddRef();
    notice->nKind = kind;
    notice->nResult = result;
    notice->strDevId = QString::number(devId);
    CCommon::instance()->EmitOwnNotice(notice);
}

// Streams of device 12 in idle windows come back after its login; a window
// that plays, a window of a closed page and a stream of another device stay
// as they are, and a window destroyed meanwhile is skipped.
void tst_LiveScreenManager::reloginReopensIdleWindowsOfThatDevice()
{
    CCommon *c = CCommon::instance();
    SingleScreen *idle = newWindow(2);
    SingleScreen *busy = newWindow(2);
    SingleScreen *other = newWindow(2);
    SingleScreen *closedPage = newWindow(1);
    SingleScreen *single = newWindow(LiveScreenManager::kSingleWindowKind);
    SingleScreen *gone = newWindow(2);
    QVERIFY(idle->getWinId() != 0 && idle->getWinId() != single->getWinId());

    QCOMPARE(c->StartRealPlay(target(idle), 1, 2, PtzCamera, 0, 7), 0);
    QCOMPARE(c->StartRealPlay(target(busy), 0, 1, PtzCamera, 0, 7), 0);
    QCOMPARE(c->StartRealPlay(target(other), 0, 1, Recorder, 0, 8), 0);
    QCOMPARE(c->StartRealPlay(target(closedPage), 0, 3, PtzCamera, 0, 7), 0);
    QCOMPARE(c->StartRealPlay(target(single), 1, 4, PtzCamera, 0, 7), 0);
    QCOMPARE(c->StartRealPlay(target(gone), 0, 2, PtzCamera, 0, 7), 0);
    QCOMPARE(LiveScreenManager::instance()->streams().size(), 6);
    // Deleted after its stream was recorded and before the login, so the manager meets a record
    // whose window no longer exists.
    delete gone;

    // The device dropped: the grid shows its windows idle, except one that
    // meanwhile plays something else.
    for (SingleScreen *w : {idle, other, closedPage, single}) {
        w->setPlayState(0);
        w->setLivePlaying(false);
    }
    // Its record still names the device that logs in again, so only the playing state can keep
    // this window out of the restart.
    busy->setPlayState(2);
    busy->setLivePlaying(true);
    // Affects closedPage, the one window of kind 1; the others must not depend on this page.
    m_page1->setClosed(true);

    LogicMdlTest::clearCommandLog();
    QVERIFY(f.login(CoreOpsFixture::device(PtzCamera, QStringLiteral("127.0.0.64"), 8000, 1)));
    // The exact set also rules out a start for the deleted window, whose handle can no longer be
    // asked for.
    QCOMPARE(startedWindows(), QSet<int>({idle->getWinId(), single->getWinId()}));

    const auto started = LogicMdlTest::commandLog(LM_REALPLAY_START);
    for (const auto &e : started) {
        if (e.record.nArg4 == idle->getWinId()) {
            QCOMPARE(e.record.nArg1, 1);
            // The command counts channels from zero: idle was opened on channel 2 and sends 1,
            // single on channel 4 and sends 3.
            QCOMPARE(e.record.nArg2, 1);
        } else {
            QCOMPARE(e.record.nArg2, 3);
        }
    }
    QCOMPARE(idle->playState(), 1);
    QVERIFY(idle->isLivePlaying());
    PLAYDATA shown;
    idle->getPlayData(shown);
    QCOMPARE(shown.nDevId, int(PtzCamera));
    // The window keeps the channel as the caller gave it, 2, although the command carried 1.
    QCOMPARE(shown.nWayNum, 2);
    QCOMPARE(shown.nGroupId, 7);
    QCOMPARE(other->playState(), 0);
    QCOMPARE(closedPage->playState(), 0);
    QCOMPARE(busy->playState(), 2);
}

void tst_LiveScreenManager::otherNoticesChangeNothing_data()
{
    // The first row has the login kind with a failing result, the other two have result 1 with
    // another kind, so neither condition alone may trigger a restart. The int casts match the
    // column type, which QTest requires.
    QTest::addColumn<int>("kind");
    QTest::addColumn<int>("result");
    QTest::newRow("failed login") << int(LM_DEVICE_LOGIN) << -9998;
    QTest::newRow("successful modification") << int(LM_DEVICE_MODIFY) << 1;
    QTest::newRow("live reply") << int(LM_REALPLAY_START) << 1;
}

void tst_LiveScreenManager::otherNoticesChangeNothing()
{
    QFETCH(int, kind);
    QFETCH(int, result);
    SingleScreen *window = newWindow(2);
    QCOMPARE(CCommon::instance()->StartRealPlay(target(window), 0, 1, PtzCamera, 0, 0), 0);
    // An idle window on an open page is what a successful login would restart, so the notice
    // itself is the only thing holding it back.
    window->setPlayState(0);
    LogicMdlTest::clearCommandLog();
    emitNotice(kind, result, PtzCamera);
    // Without a filter the log covers every command, not just starts.
    QVERIFY(LogicMdlTest::commandLog().isEmpty());
    QCOMPARE(window->playState(), 0);
}

// One record per window: a later stream replaces it, an unusable device
// registers nothing, a stop removes it unless asked to keep it, also when
// the device is offline.
void tst_LiveScreenManager::registryFollowsStartAndStop()
{
    CCommon *c = CCommon::instance();
    LiveScreenManager *registry = LiveScreenManager::instance();
    SingleScreen *window = newWindow(3);
    const int h = window->getWinId();

    QCOMPARE(c->StartRealPlay(target(window), 0, 1, PtzCamera, 0, 4), 0);
    QCOMPARE(c->StartRealPlay(target(window), 1, 5, Recorder, 0, 6), 0);
    QCOMPARE(registry->streams().size(), 1);
    const PLAYDATA record = registry->streams().first();
    QCOMPARE(record.hWnd, h);
    QCOMPARE(record.nDevId, int(Recorder));
    QCOMPARE(record.nWayNum, 5);
    QCOMPARE(record.nStreamType, 1);
    QCOMPARE(record.nGroupId, 6);

    // State 0 makes the start below return -1. The existing record belongs to Recorder, so the
    // count must stay at 1.
    LogicMdlTest::setDeviceState(QString::number(PtzCamera), 0);
    SingleScreen *offline = newWindow(3);
    QCOMPARE(c->StartRealPlay(target(offline), 0, 1, PtzCamera, 0, 4), -1);
    QCOMPARE(registry->streams().size(), 1);

    LogicMdlTest::setDeviceState(QString::number(Recorder), 0);
    LogicMdlTest::clearCommandLog();
    // The last argument asks to keep the record: with true the count stays 1, with false the same
    // stop empties the registry.
    QCOMPARE(c->StopRealPlay(h, 1, 5, Recorder, true), 0);
    QCOMPARE(registry->streams().size(), 1);
    QCOMPARE(c->StopRealPlay(h, 1, 5, Recorder, false), 0);
    QVERIFY(registry->streams().isEmpty());
    // Both stops reach the log, including the one that kept the record, even though the device
    // state is 0.
    QCOMPARE(LogicMdlTest::commandLog(LM_REALPLAY_STOP).size(), 2);
    QCOMPARE(LogicMdlTest::commandLog(LM_REALPLAY_STOP).first().flag, 1);
}

TAVREX_TEST_MAIN(tst_LiveScreenManager)
#include "tst_livescreenmanager.moc"
