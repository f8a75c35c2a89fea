/*
 * One window of a live grid is driven with hand-built drag, drop and mouse events, direct calls to
 * its timer slots and a clock the test sets itself. What it does is read from its signals, from
 * the size and state of its video surface, and from the command log of the scripted LogicMdlTest
 * module. The fixture, its two logged-in devices and the host window last for the whole run; the
 * grid is built anew for each test and data row. Window 1 fills the 800 by 600 grid, and the
 * expected positions and sizes depend on that.
 */
#include "LiveGridFixture.h"

#include "CoreClock.h"
#include "LiveScreenManager.h"
#include "PlayVideoWidget.h"
#include "ZMessageBox.h"
#include "TestMain.h"

#include <QLabel>
#include <QSignalSpy>

namespace {

// A pointer move without a button, as mouse tracking delivers it.
void moveTo(QWidget *w, const QPoint &at)
{
    // Built by hand and sent synchronously, so the signals emitted while the move is handled can
    // be counted as soon as moveTo() returns.
    QMouseEvent move(QEvent::MouseMove, at, w->mapToGlobal(at), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(w, &move);
}

} // namespace

class tst_SingleScreen : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();

    void channelDropAsksToPlay();
    void groupDropAsksToSpread();
    void planViewDropGoesToTheMainWindow();
    void playbackModeTakesNoDrop();
    void dragLeaveUnselects();
    void pressSelectsAndNamesTheChannel();
    void hoverBarShowsFiveTicksAfterLeavingTheBand();
    void pointerZones_data();
    void pointerZones();
    void proportions_data();
    void proportions();
    void sourceSizeWaitsForAPicture();
    void snapshotByMode_data();
    void snapshotByMode();
    void replayWatchdog_data();
    void replayWatchdog();
    void heldTourHeadNeverMoves();
    void electronicZoomOffCancelsOnTheDevice();
    void flagsAndTheSurface();

private:
    CoreOpsFixture f;
    QWidget *m_host = nullptr;
    RealTimeScreen *m_grid = nullptr;
    SingleScreen *m_w = nullptr;
    // The time CoreClock reports while the override is set. The override reads this field at each
    // call, so adding to it moves the clock without waiting.
    qint64 m_now = 5000;
};

void tst_SingleScreen::initTestCase()
{
    f.start(liveInstallation());
    QVERIFY(f.login(hallRecorder()));
    QVERIFY(f.login(gateCamera()));
    // The lambda holds this object's pointer, so the override has to be cleared before the object
    // goes; cleanupTestCase() does that first.
    CoreClock::setOverride([this] { return m_now; });
    m_host = newShownHost(QSize(800, 600), false);
    QVERIFY(QTest::qWaitForWindowExposed(m_host));
}

// Takes things down from the top: the clock override, then the host widget, then the screen
// manager, and last the fixture that all of them were set up on.
void tst_SingleScreen::cleanupTestCase()
{
    CoreClock::clearOverride();
    delete m_host;
    LiveScreenManager::release();
    f.stop();
}

void tst_SingleScreen::init()
{
    LogicMdlTest::resetScripts();
    m_grid = new RealTimeScreen(m_host);
    m_grid->setGeometry(0, 0, 800, 600);
    m_grid->setMonitorId(2);
    m_grid->setScreenNum(1);
    m_grid->show();
    // Fetched again for each test, because the previous window came from a grid that cleanup() has
    // deleted.
    m_w = m_grid->getSingleScreen(1);
    QCOMPARE(m_w->size(), QSize(800, 600));
    // Cleared last, so that a test which counts commands or requires an empty log does not see
    // what building the grid caused.
    LogicMdlTest::clearCommandLog();
    LogicMdlTest::clearDirectCallLog();
    f.seen.clear();
}

void tst_SingleScreen::cleanup()
{
    // Video is closed while the grid and its windows still exist; only then is the grid deleted.
    m_grid->closeAllVideoSlot();
    delete m_grid;
    m_grid = nullptr;
}

void tst_SingleScreen::channelDropAsksToPlay()
{
    QSignalSpy requests(m_w, &SingleScreen::playdataSignal);
    QSignalSpy selected(m_w, &SingleScreen::wasSelected);
    // The group 12, the device and channel 33 come back in the request, joined by what the window
    // adds: its handle and its own number, 1. The drop also selects the window.
    QVERIFY(dropText(m_w, dragText(12, HallRecorder, 33, 1)));
    QCOMPARE(requests.count(), 1);
    const auto request = requests.first().first().value<PLAYDATA>();
    QCOMPARE(request.hWnd, m_w->getWinId());
    QCOMPARE(request.nStreamType, 0);
    QCOMPARE(request.nWayNum, 33);
    QCOMPARE(request.nDevId, int(HallRecorder));
    QCOMPARE(request.nWndIndex, 1);
    QCOMPARE(request.nReserved, 0);
    QCOMPARE(request.nGroupId, 12);
    QVERIFY(requests.first().at(1).toBool());
    QVERIFY(!selected.isEmpty());
}

void tst_SingleScreen::groupDropAsksToSpread()
{
    QSignalSpy requests(m_w, &SingleScreen::playdataSignal);
    QSignalSpy groups(m_w, &SingleScreen::playGroupVideo);
    // With device and channel both 0 the text names a whole group. The window then passes on its
    // number and group 45 and makes no play request of its own.
    m_w->playDragText(dragText(45, 0, 0, 0));
    QCOMPARE(groups.count(), 1);
    QCOMPARE(groups.first().at(0).toInt(), 1);
    QCOMPARE(groups.first().at(1).toInt(), 45);
    QCOMPARE(requests.count(), 0);
}

// The owner id travels with the text; the main window decides.
void tst_SingleScreen::planViewDropGoesToTheMainWindow()
{
    // Replaces the id 2 set in init(), so the 10007 in the relayed signal can only have come from
    // this call.
    m_grid->setMonitorId(10007);
    QSignalSpy relayed(CCommon::instance(), &CCommon::signalDragPlayPlanView);
    // The drop is reported as not accepted even though its text is relayed; the two results are
    // independent.
    const bool accepted = dropOn(m_w, DragText::planViewMimeData(7));
    QVERIFY(!accepted);
    QCOMPARE(relayed.count(), 1);
    QCOMPARE(relayed.first().at(0).toInt(), 10007);
    QCOMPARE(relayed.first().at(1).toString(), DragText::planViewText(7));
}

void tst_SingleScreen::playbackModeTakesNoDrop()
{
    // Set before the drag starts. dragLeaveUnselects() sends the same text to a window in live
    // mode and has its enter accepted, so the refusal here is due to the mode.
    m_w->setPlaybackMode(true);
    QSignalSpy requests(m_w, &SingleScreen::playdataSignal);
    auto *mime = new QMimeData;
    mime->setData(DragText::deviceMimeType(), dragText(0, HallRecorder, 1, 1).toUtf8());
    QDragEnterEvent enter(QPoint(5, 5), Qt::CopyAction, mime, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(m_w, &enter);
    QVERIFY(!enter.isAccepted());
    QVERIFY(!dropOn(m_w, mime));
    QCOMPARE(requests.count(), 0);
}

void tst_SingleScreen::dragLeaveUnselects()
{
    // Selected beforehand, so the final check shows that the leave takes the selection away and
    // not that it was never there.
    m_w->select();
    QMimeData mime;
    mime.setData(DragText::deviceMimeType(), dragText(0, HallRecorder, 1, 1).toUtf8());
    // Leave goes to the window whose enter was accepted.
    QDragEnterEvent enter(QPoint(5, 5), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(m_w, &enter);
    QVERIFY(enter.isAccepted());
    QDragLeaveEvent leave;
    QApplication::sendEvent(m_w, &leave);
    QVERIFY(!m_w->isSelected());
}

void tst_SingleScreen::pressSelectsAndNamesTheChannel()
{
    m_grid->onSlotPlaydata([this] {
        PLAYDATA r;
        r.nDevId = GateCamera;
        r.nWayNum = 3;
        r.nWndIndex = 1;
        return r;
    }(), false);
    // A press reports the channel only when it changes the selection, so any selection left from
    // starting the video is removed first.
    m_w->unselect();
    QSignalSpy playing(m_w, &SingleScreen::isPlayingMsg);
    QSignalSpy preset(m_w, &SingleScreen::presetPointMsg);
    QTest::mousePress(m_w, Qt::LeftButton);
    QCOMPARE(playing.count(), 1);
    QCOMPARE(preset.count(), 1);
    // The number packs device and channel: for channel 3 it is the device id times 10000, plus 31.
    QCOMPARE(preset.first().first().toInt(), int(GateCamera) * 10000 + 3 * 10 + 1);
    QTest::mouseRelease(m_w, Qt::LeftButton);
    // Already selected: a second press says nothing.
    QTest::mousePress(m_w, Qt::LeftButton);
    QCOMPARE(preset.count(), 1);
}

// The bar shows at the first hover tick once five ticks have passed since the
// pointer last left the bottom band; moves inside the band arm it again.
void tst_SingleScreen::hoverBarShowsFiveTicksAfterLeavingTheBand()
{
    m_w->setLivePlaying(true);
    QSignalSpy shown(m_w, &SingleScreen::showSingleCtrlBar);
    QSignalSpy hidden(m_w, &SingleScreen::hideSingleCtrlBar);
    const int H = m_w->height();
    // Half of 600 is 300, well above the bottom band. The first move there hides the bar; the next
    // one, still outside, must not emit a second hide.
    moveTo(m_w, QPoint(100, H / 2));
    QCOMPARE(hidden.count(), 1);
    moveTo(m_w, QPoint(100, H / 2 + 5));
    QCOMPARE(hidden.count(), 1);
    moveTo(m_w, QPoint(100, H - 10));
    // Stops one tick short of the limit, so the following call is the one that shows the bar. The
    // slot is called directly, which keeps the count independent of real time.
    for (int tick = 1; tick < SingleScreen::kHoverTicksToShow; ++tick)
        m_w->sendShowSignalCtrlBarSlot();
    QCOMPARE(shown.count(), 0);
    m_w->sendShowSignalCtrlBarSlot();
    QCOMPARE(shown.count(), 1);
    m_w->sendShowSignalCtrlBarSlot();
    QCOMPARE(shown.count(), 1);
    // One pixel of movement inside the band arms the bar again. The count is not restarted by it,
    // so a single tick is enough to show the bar a second time.
    moveTo(m_w, QPoint(101, H - 10));
    m_w->sendShowSignalCtrlBarSlot();
    QCOMPARE(shown.count(), 2);
    QCOMPARE(shown.last().first().toInt(), 1);
}

void tst_SingleScreen::pointerZones_data()
{
    QTest::addColumn<bool>("playing");
    QTest::addColumn<QPoint>("at");
    QTest::addColumn<int>("closeAndMax");   // 1 show, 0 hide
    QTest::addColumn<int>("flux");          // 1, 0, -1 nothing
    // The two outcomes are separate: x 770 at y 10 shows both the buttons and the flux, while x 20
    // at y 25 shows the flux alone. At y 30 the flux is left as it is, and at y 36 it is hidden.
    QTest::newRow("close zone") << true << QPoint(800 - 30, 10) << 1 << 1;
    QTest::newRow("close zone, idle") << false << QPoint(800 - 30, 10) << 0 << -1;
    QTest::newRow("right of the close zone") << true << QPoint(800 - 2, 10) << 0 << -1;
    QTest::newRow("top band, left") << true << QPoint(20, 25) << 0 << 1;
    QTest::newRow("between the bands") << true << QPoint(20, 30) << 0 << -1;
    QTest::newRow("below") << true << QPoint(20, 36) << 0 << 0;
}

void tst_SingleScreen::pointerZones()
{
    QFETCH(bool, playing);
    QFETCH(QPoint, at);
    QFETCH(int, closeAndMax);
    QFETCH(int, flux);
    // Set before the spies exist, so signals caused by the change of state are not counted as
    // answers to the move.
    m_w->setLivePlaying(playing);
    QSignalSpy show(m_w, &SingleScreen::showCloseAndMaxButtonSignal);
    QSignalSpy hide(m_w, &SingleScreen::hideCloseAndMaxButtonSignal);
    QSignalSpy fluxSpy(m_w, &SingleScreen::signalShowFlux);
    moveTo(m_w, at);
    QCOMPARE(show.count(), closeAndMax);
    // One move gives exactly one of the two signals, so an expected show means no hide, and the
    // reverse.
    QCOMPARE(hide.count(), 1 - closeAndMax);
    QCOMPARE(emittedOnce(fluxSpy), flux);
}

void tst_SingleScreen::proportions_data()
{
    QTest::addColumn<int>("w");
    QTest::addColumn<int>("h");
    QTest::addColumn<QSize>("surface");
    QTest::addColumn<QPoint>("at");
    // 1:1 stands for filling the window and not for a square: one pixel of border on each side
    // leaves 798 by 598.
    QTest::newRow("1:1 fills less the border") << 1 << 1 << QSize(798, 598) << QPoint(1, 1);
    // The width of 798 is kept and the height follows: 798 * 9 / 16 = 448.875, cut to 448.
    QTest::newRow("16:9 in a wide window is width-bound") << 16 << 9 << QSize(798, 448) << QPoint(1, 75);
    // 598.5 pixels high: not above the window's 600, so still width-bound.
    QTest::newRow("4:3") << 4 << 3 << QSize(798, 598) << QPoint(1, 0);
    // The height of 598 is kept and the width is half of it, 299. Of the 800 pixels 501 are left
    // over, and half of that is cut to 250.
    QTest::newRow("1:2 is height-bound") << 1 << 2 << QSize(299, 598) << QPoint(250, 1);
}

void tst_SingleScreen::proportions()
{
    QFETCH(int, w);
    QFETCH(int, h);
    QFETCH(QSize, surface);
    QFETCH(QPoint, at);
    m_w->applyImgScal(w, h);
    QCOMPARE(m_w->videoSurface()->size(), surface);
    QCOMPARE(m_w->videoSurface()->pos(), at);
}

// The source size is asked from the module; until it has a picture the
// surface keeps its size, then takes the picture's proportion.
void tst_SingleScreen::sourceSizeWaitsForAPicture()
{
    m_grid->onSlotPlaydata([] {
        PLAYDATA r;
        r.nDevId = HallRecorder;
        r.nWayNum = 2;
        r.nWndIndex = 1;
        return r;
    }(), false);
    QVERIFY(f.pumpUntil([this] { return m_w->getPlayState() == SingleScreen::Playing; }));
    // Gives the surface a known size, 798 by 598, so the check after the next request can tell
    // that it was kept.
    m_w->applyImgScal(1, 1);
    LogicMdlTest::setVideoSize(QStringLiteral("21"), 1, 0, 0);
    // 0 by 0 asks for the source's own proportion. The module still reports no size here, so
    // nothing can be worked out yet.
    m_w->applyImgScal(0, 0);
    QCOMPARE(m_w->videoSurface()->size(), QSize(798, 598));
    LogicMdlTest::setVideoSize(QStringLiteral("21"), 1, 400, 400);
    // The retry, called directly. A 400 by 400 picture gives a true square bound by the height,
    // 598 by 598, unlike the 1:1 setting, which fills the window.
    m_w->onSlotTimeoutScal();
    QCOMPARE(m_w->videoSurface()->size(), QSize(598, 598));
}

void tst_SingleScreen::snapshotByMode_data()
{
    QTest::addColumn<QString>("mode");
    QTest::addColumn<int>("code");   // 0: nothing at all
    QTest::newRow("live") << "live" << int(LM_REALPLAY_SNAPSHOT);
    QTest::newRow("playback grid") << "playback grid" << int(LM_PLAYBACK_SNAPSHOT);
    QTest::newRow("a recording outside the playback grid") << "recording" << 0;
    QTest::newRow("another window's number") << "other" << 0;
    QTest::newRow("idle") << "idle" << 0;
}

void tst_SingleScreen::snapshotByMode()
{
    QFETCH(QString, mode);
    QFETCH(int, code);
    PLAYDATA p;
    p.nDevId = HallRecorder;
    p.nWayNum = 4;
    p.nStreamType = 1;
    m_w->setPlayData(p);
    // The "other" case is live as well, so that the window number 2 passed below is the one reason
    // for its silence.
    if (mode == QLatin1String("live") || mode == QLatin1String("other"))
        m_w->setLivePlaying(true);
    else if (mode == QLatin1String("playback grid"))
        m_w->setPlaybackMode(true), m_w->setPlaybackPlaying(true);
    else if (mode == QLatin1String("recording"))
        m_w->setPlaybackPlaying(true);
    m_w->screenShortSlot(mode == QLatin1String("other") ? 2 : 1);
    const auto log = LogicMdlTest::commandLog();
    if (code == 0) {
        QVERIFY(log.isEmpty());
        QVERIFY(!m_w->isCaptureFlashShown());
        return;
    }
    QCOMPARE(log.size(), 1);
    QCOMPARE(log.first().record.nCode, code);
    QCOMPARE(log.first().record.nArg4, m_w->getWinId());
    // Channel 4 goes out as 3, one less than nWayNum.
    QCOMPARE(log.first().record.nArg1, 3);
    QVERIFY(m_w->isCaptureFlashShown());
    // Ends the flash by a direct call instead of waiting for it to run out.
    m_w->captureShotFlash();
    QVERIFY(!m_w->isCaptureFlashShown());
}

void tst_SingleScreen::replayWatchdog_data()
{
    QTest::addColumn<QList<int>>("times");
    QTest::addColumn<int>("closedAtTick");   // 0: still running
    // 131 - 100 = 31 is above the limit, so the fifth tick closes; in the next row 130 - 100 = 30
    // is not.
    QTest::newRow("past 30 s from its first time") << QList<int>{100, 110, 120, 130, 131} << 5;
    QTest::newRow("exactly 30 s goes on") << QList<int>{100, 115, 130} << 0;
    // The time first reaches 101 at tick 2. Ticks 3 to 7 are the five without progress, so the
    // seventh closes.
    QTest::newRow("stuck for 5 ticks") << QList<int>{100, 101, 101, 101, 101, 101, 101} << 7;
    QTest::newRow("no time for 5 ticks") << QList<int>{0, 0, 0, 0, 0} << 5;
    // The first time stays 100, and 129 is 29 s after it. Were 90 taken as a new start, 129 would
    // be 39 s on and would close the playback.
    QTest::newRow("time going back does nothing") << QList<int>{100, 90, 95, 129} << 0;
}

void tst_SingleScreen::replayWatchdog()
{
    QFETCH(QList<int>, times);
    QFETCH(int, closedAtTick);
    CCommon *c = CCommon::instance();
    const int handle = m_w->getWinId();
    QSignalSpy closed(m_w, &SingleScreen::closePlaybackSignal);
    m_w->startPlaybackWatch();
    int closedAt = 0;
    for (int i = 0; i < times.size() && closedAt == 0; ++i) {
        // The old entry is dropped before the new time is stored, so the slot reads this tick's
        // value for the handle.
        c->RemovePlayTime(handle);
        c->StorePlayTime(handle, times.at(i));
        m_w->playbackTimeSlot();
        if (!closed.isEmpty())
            closedAt = i + 1;
    }
    QCOMPARE(closedAt, closedAtTick);
    QCOMPARE(m_w->isPlaybackWatchActive(), closedAtTick == 0);
    if (closedAtTick) {
        QCOMPARE(closed.first().first().toInt(), 1);
        // Closing also clears the stored time, so the last position does not remain under this
        // window's handle.
        QCOMPARE(c->GetPlaybackTime(handle), 0);
    }
    // Needed for the rows that never close, whose watch is still active at this point.
    m_w->StopPlayBackTimer();
}

void tst_SingleScreen::heldTourHeadNeverMoves()
{
    ChannelBindDBInfo held;
    held.wndIndex = 1;
    held.deviceId = HallRecorder;
    held.waynum = 1;
    held.skipFlag = 1;
    // Copied from the held entry, so the two differ only in channel and skipFlag. An unheld entry
    // is waiting, yet the tour must not go on to it.
    ChannelBindDBInfo next = held;
    next.waynum = 2;
    next.skipFlag = 0;
    m_w->setPollingList({held, next});
    QSignalSpy requests(m_w, &SingleScreen::playdataSignal);
    for (int i = 0; i < 3; ++i) {
        // Moves the overridden clock on, so each run sees a later time than the one before.
        m_now += 100;
        m_w->RunPlanView();
    }
    QCOMPARE(requests.count(), 0);
    QCOMPARE(m_w->pollingList().first().waynum, 1);
}

// Off sends the zoom-off for the rectangle in force, then forgets it.
void tst_SingleScreen::electronicZoomOffCancelsOnTheDevice()
{
    PLAYDATA p;
    p.nDevId = HallRecorder;
    p.nWayNum = 1;
    m_w->setPlayData(p);
    m_w->setLivePlaying(true);
    m_w->setElectronicZoom(true);
    QVERIFY(m_w->videoSurface()->isZoomMode());
    CUS_RECT r;
    r.left = 10;
    r.top = 20;
    r.right = 300;
    r.bottom = 200;
    m_w->RectMsgSlot(r);
    // Leaves out whatever switching on and setting the rectangle sent, so the single command found
    // below is the zoom-off.
    LogicMdlTest::clearCommandLog();
    m_w->setElectronicZoom(false);
    const auto log = LogicMdlTest::commandLog(LM_REALPLAY_ZOOM);
    QCOMPARE(log.size(), 1);
    QCOMPARE(log.first().record.nArg2, 0);
    CUS_RECT sent;
    // The attachment is raw bytes; copying them into a CUS_RECT avoids reading the struct through
    // a pointer that may not be aligned for it.
    std::memcpy(&sent, log.first().attachment.constData(), sizeof sent);
    QCOMPARE(sent.right, 300);
    QCOMPARE(m_w->zoomRect().right, 0);
    QVERIFY(!m_w->videoSurface()->isZoomMode());
}

void tst_SingleScreen::flagsAndTheSurface()
{
    PlayVideoWidget *surface = m_w->videoSurface();
    m_w->showNotice(1, true);
    QCOMPARE(m_w->noticeLabel()->text(), QStringLiteral("No record found!"));
    QVERIFY(!m_w->noticeLabel()->isHidden());
    // Starting playback does two things at once: it makes the surface active and takes down the
    // notice.
    m_w->setPlaybackPlaying(true);
    QVERIFY(surface->isVideoActive());
    QVERIFY(m_w->noticeLabel()->isHidden());
    m_w->setLivePlaying(true);
    QVERIFY(!m_w->isPlaybackPlaying());
    // Outside playback mode, going live has just ended the playback flag. With the mode set, the
    // same call must leave that flag on.
    m_w->setPlaybackMode(true);
    m_w->setPlaybackPlaying(true);
    m_w->setLivePlaying(true);
    QVERIFY(m_w->isPlaybackPlaying());
    // Going idle clears the playing state, turns the surface off and sets stream type and channel
    // back to -1.
    m_w->setPlayState(SingleScreen::Idle);
    QVERIFY(!m_w->isPlaying());
    QVERIFY(!surface->isVideoActive());
    QCOMPARE(m_w->getPlayData().nStreamType, -1);
    QCOMPARE(m_w->getPlayData().nWayNum, -1);
}

TAVREX_TEST_MAIN(tst_SingleScreen)
#include "tst_singlescreen.moc"
