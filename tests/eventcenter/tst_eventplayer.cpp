// The event's recording in the detail panel against the stand-in module: a
// device playback from 7 seconds before to 10 after the alarm, or the alarm
// video a keeping device plays from 5 before; the watch that ends stalled,
// long or silent playbacks; the clip download of two minutes, matched by
// device, channel and time; the snapshot. Then the detail panel: its fields,
// its actions through the alarm store, and how it follows the store. The
// stand-in's play clock is frozen; play times are reported by hand.

#include "EventCentreFixture.h"

#include "EventCenterWidget.h"
#include "EventDetailWidget.h"
#include "EventListWidget.h"
#include "EventPlayWidget.h"
#include "EventViewWidget.h"
#include "IrRegularButton.h"
#include "Kavo_Proto_t.h"
#include "LogicMdlCode.h"
#include "OutsidePictures.h"
#include "PicturesLoading.h"
#include "PreviewEventWidget.h"
#include "PushButton.h"
#include "QuLumenPrivate.h"
#include "QuLumenWidget.h"
#include "VideoProbe.h"
#include "TestMain.h"

#include <QElapsedTimer>
#include <QLabel>
#include <QScreen>
#include <QPushButton>
#include <QTextEdit>

#include <cstdio>
#include <memory>

using namespace EventCentreTest;
using namespace LogicMdlTest;

namespace {

// kAlarmTime and T below are worked out from this value, so it must stay first: globals in one
// source file are built in the order they are written. Event records carry the text form, while
// spans and play times are checked in seconds as offsets from T.
const QDateTime kAlarm(QDate(2024, 3, 1), QTime(12, 0, 0));
const QString kAlarmTime = kAlarm.toString(QStringLiteral("yyyy-MM-dd hh:mm:ss"));
const qint64 T = kAlarm.toSecsSinceEpoch();
// The stand-in opens and stops playback on its own threads; a loaded
// machine running the suite in parallel can take it a few seconds.
constexpr int kStandInWaitMs = 15000;

// Calls the watch's slot directly, so n ticks pass at once with no real time between them. A play
// time reported before the call is the one all n ticks see, which is how the tests produce a
// standstill.
void tick(EventPlayWidget *player, int n)
{
    for (int i = 0; i < n; ++i)
        player->playTimeCalcSlot();
}

// A download answer as the module sends it, for a device, a 0-based channel
// and a span.
void downloadNotice(int code, int dev, int channel, qint64 start, qint64 end, int result, int percent = 0)
{
    // The record is cleared first, so the fields not set below hold nothing left over. Only the
    // progress code differs in layout: percent instead of a result in nArg1, and the span as two
    // ints instead of a whole RecordAttribute in szData.
    Kavo_Proto_t r;
    ClearKavoProto(r);
    r.nCode = code;
    r.nArg1 = code == LM_DOWNLOAD_PROGRESS ? percent : result;
    r.nArg2 = channel;
    writeFieldText(r.szText1, QString::number(dev));
    if (code == LM_DOWNLOAD_PROGRESS) {
        // The seconds are narrowed to int here. T is about 1,709,000,000, which fits below the int
        // limit of 2,147,483,647.
        r.nArg4 = int(start);
        r.nArg5 = int(end);
    } else {
        RecordAttribute span = RecordAttribute::forSpan(start, end);
        std::memcpy(r.szData, &span, sizeof span);
    }
    // QVERIFY in a helper returns from the helper alone. A failure here is recorded, but the
    // calling test goes on to its next line.
    QVERIFY(deliverOnCallingThread(r));
}

} // namespace

// Qt Test runs the private slots in the order they are declared, with init and cleanup around each
// test and around each row of a _data slot. The device fixture lasts for the whole run, while the
// host window and the message box recorder are made anew each time, so tests share the module's
// state but not their widgets.
class tst_EventPlayer : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();

    void videoOffered_data();
    void videoOffered();
    void picturesFromOutside_data();
    void picturesFromOutside();
    void spansAroundTheAlarm();
    void devicePlaybackAroundTheAlarm();
    void alarmVideoOfAKeepingDevice();
    void failedOrUnsentPlayResets_data();
    void failedOrUnsentPlayResets();
    void watchEndsStalledAndLongPlaybacks();
    void playedBackElsewhereAsksFirst();
    void anotherEventStopsTheOldOne();
    void downloadOfTheClip();
    void downloadAnswersOfOtherEventsAreNotOurs();
    void downloadNeedsItsRight();
    void captureFlashes();
    void deviceDownStops();

    void detailShowsTheEvent();
    void detailActions();
    void detailOnAnEmptyPanel();
    void detailFollowsTheStore();
    void detailAndDeviceRemoval();
    void descriptionKeeps512Characters();

private:
    // Gives null when the window is not exposed in time, so callers check the pointer before they
    // use it. The player belongs to m_host and must not be deleted by a test.
    EventPlayWidget *showPlayer(const EventDBInfo &e);

    DevicesFixture f;
    // Owns the players made by showPlayer. The detail panel tests make their own top-level widgets
    // on the stack instead, and those are gone before cleanup runs.
    std::unique_ptr<QWidget> m_host;
    // No message box ever waits for an operator.
    std::unique_ptr<MessageBoxRecorder> m_boxes;
};

// The devices are started before the notice pump. If the start fails, QVERIFY leaves the function
// and the pump is not started.
void tst_EventPlayer::initTestCase()
{
    QVERIFY(startWithDevices(f));
    CCommon::instance()->StartNoticePump();
}

void tst_EventPlayer::cleanupTestCase()
{
    stop(f);
}

// Sets the whole starting state again because tests leave it changed: some end with a right taken
// away, and the clip download ends with the play clock running. A test that stops at a failed
// check also skips its own restoring lines, so the next one relies on this.
void tst_EventPlayer::init()
{
    resetScripts();
    grantRights(kEveryRight);
    SqlEventDatabase::instance();
    setPlayClockFrozen(true);
    clearCommandLog();
    m_boxes = std::make_unique<MessageBoxRecorder>();
    m_host = std::make_unique<QWidget>();
    m_host->resize(600, 500);
}

// Runs after a failed test too. The order matters: the players are given an empty event while they
// and their window still exist, then the widgets go, and the recorder goes after them so that a
// message raised during the stop still finds it. The table is emptied last, so stored events do
// not reach the next test.
void tst_EventPlayer::cleanup()
{
    // What a test left playing or downloading stops with its event.
    for (EventPlayWidget *player : m_host->findChildren<EventPlayWidget *>())
        player->setEventInfo(EventDBInfo());
    m_host.reset();
    m_boxes.reset();
    resetPlayClock();
    QSqlQuery(QSqlDatabase::database(QStringLiteral("sqlite_event"))).exec(QStringLiteral("delete from table_alarm"));
}

EventPlayWidget *tst_EventPlayer::showPlayer(const EventDBInfo &e)
{
    auto *player = new EventPlayWidget(m_host.get());
    player->setGeometry(0, 0, 246, 174);
    m_host->show();
    // Visibility checks and painting need a window that is really on the screen. isVisible on a
    // child is true only while its parents are shown as well.
    if (!QTest::qWaitForWindowExposed(m_host.get()))
        return nullptr;
    player->setEventInfo(e);
    // The watch runs when the test says so, never by itself.
    player->playWatch()->setInterval(24 * 3600 * 1000);
    return player;
}

// ---------------------------------------------------------------------------
// The player

void tst_EventPlayer::videoOffered_data()
{
    // The two 150 rows share a type and differ in subtype, with opposite answers. The subtype
    // therefore decides as well, and a rule on the type alone would fail one of them.
    QTest::addColumn<int>("type");
    QTest::addColumn<int>("subtype");
    QTest::addColumn<bool>("offered");
    QTest::newRow("motion") << 3 << 3 << true;
    QTest::newRow("face 151") << 150 << 151 << false;
    QTest::newRow("face known 153") << 150 << 153 << true;
    QTest::newRow("line 181") << 180 << 181 << false;
    QTest::newRow("300") << 300 << 300 << true;
}

void tst_EventPlayer::videoOffered()
{
    QFETCH(int, type);
    QFETCH(int, subtype);
    QFETCH(bool, offered);
    EventPlayWidget *player = showPlayer(eventRecord(7, kCamera, 1, type, 4, kAlarmTime, subtype));
    QVERIFY(player);
    QCOMPARE(player->isVideoOffered(), offered);
    // The capture and download buttons must agree with isVideoOffered, so an event without video
    // leaves neither of them on view.
    QCOMPARE(player->captureButton()->isVisible(), offered);
    QCOMPARE(player->downloadButton()->isVisible(), offered);
    // No picture path is set on this record, so the placeholder is expected in each row, whether
    // video is offered or not.
    QCOMPARE(player->picturePath(), QStringLiteral(":/event/alarm-test"));
}

void tst_EventPlayer::picturesFromOutside_data()
{
    // The size passed here is the one the shown branch of the test scales from. Both places must
    // change together.
    OutsidePictures::shownOrRefusedRows(QSize(4000, 3000));
}

// The event's picture came from a device: it is read on a picture worker
// while the placeholder shows, kept no larger than the screen shows it, and
// one the check refuses leaves the placeholder.
void tst_EventPlayer::picturesFromOutside()
{
    QFETCH(QByteArray, bytes);
    QFETCH(bool, shown);
    // The path is made absolute because picturePath is later compared with this exact text.
    const QString path = QDir::current().absoluteFilePath(QStringLiteral("event.jpg"));
    QVERIFY(OutsidePictures::write(path, bytes));
    EventDBInfo e = eventRecord(7, kCamera, 1, 3, 4, kAlarmTime);
    setStoreText(e.picture, path);
    QElapsedTimer clock;
    // The clock starts before showPlayer, so the limit covers both exposing the window and setting
    // the event. Decoding a 4000 by 3000 picture within setEventInfo would count against it.
    clock.start();
    EventPlayWidget *player = showPlayer(e);
    // Loose, for a loaded machine: the picture is read on a worker.
    QVERIFY2(clock.elapsed() < 1500, qPrintable(QString::number(clock.elapsed())));
    QVERIFY(player);
    // The placeholder shows until the worker is done, so checking earlier would fail the shown
    // rows and would prove nothing for the refused ones.
    QTRY_VERIFY_WITH_TIMEOUT(!picturesLoading(player), 20000);
    // The expected size keeps the picture's shape and covers the screen in both directions. On a
    // 1920 by 1080 screen, 4000 by 3000 becomes 1920 by 1440: the width fits exactly and the
    // height runs over.
    if (shown) {
        QCOMPARE(player->picturePath(), path);
        // Shown stretched: just large enough to cover the screen.
        QCOMPARE(player->picture().size(),
                 QSize(4000, 3000).scaled(player->screen()->size(), Qt::KeepAspectRatioByExpanding));
    } else {
        QCOMPARE(player->picturePath(), QStringLiteral(":/event/alarm-test"));
        QCOMPARE(player->picture(), QImage(QStringLiteral(":/event/alarm-test")));
    }
}

// spanOf is static and works from the event record alone, so this test needs neither a window nor
// the module. The three spans last 17, 15 and 120 seconds.
void tst_EventPlayer::spansAroundTheAlarm()
{
    const EventDBInfo e = eventRecord(7, kCamera, 1, 3, 4, kAlarmTime);
    const RecordAttribute device = EventPlayWidget::spanOf(e, EventPlayWidget::Span::DevicePlayback);
    const RecordAttribute kept = EventPlayWidget::spanOf(e, EventPlayWidget::Span::AlarmVideo);
    const RecordAttribute clip = EventPlayWidget::spanOf(e, EventPlayWidget::Span::Download);
    QCOMPARE(device.llStartTime, T - 7);
    QCOMPARE(device.llEndTime, T + 10);
    QCOMPARE(kept.llStartTime, T - 5);
    QCOMPARE(kept.llEndTime, T + 10);
    QCOMPARE(clip.llStartTime, T - 60);
    QCOMPARE(clip.llEndTime, T + 60);
    QCOMPARE((QList<int>{device.nValue0, device.nValue1, device.nValue2}), (QList<int>{2, 1, 1}));
}

void tst_EventPlayer::devicePlaybackAroundTheAlarm()
{
    EventPlayWidget *player = showPlayer(eventRecord(7, kCamera, 2, 3, 4, kAlarmTime));
    QVERIFY(player);
    // This handle names the player's window in the commands (nArg4), in the module's window state
    // and in the reported play times, so the checks below follow one window by it.
    const int hWnd = player->videoHandle();
    QVERIFY(hWnd != 0);
    QTest::mouseClick(player->playButton(), Qt::LeftButton);
    const QList<CommandLogEntry> starts = commandLog(LM_PLAYBACK_START);
    QCOMPARE(starts.size(), 1);
    // The event's channel counts from 1 and the command's from 0, so channel 2 is sent as 1.
    QCOMPARE(starts.first().record.nArg1, 1);
    QCOMPARE(starts.first().record.nArg4, hWnd);
    QCOMPARE(segmentOf(starts.first()).llStartTime, T - 7);
    QCOMPARE(segmentOf(starts.first()).llEndTime, T + 10);
    QVERIFY(commandLog(LM_ALARM_RECORD_START).isEmpty());
    QVERIFY(player->isPlaying());
    // isHidden tells whether the button itself was hidden, whatever its parents do. Play and close
    // take turns: one is hidden while the other is offered.
    QVERIFY(player->playButton()->isHidden());
    QVERIFY(!player->closeButton()->isHidden());
    QVERIFY(player->playWatch()->isActive());

    // The module's moving picture shows in the video label.
    QTRY_COMPARE_WITH_TIMEOUT(windowState(1, hWnd).open, 1, kStandInWaitMs);
    // Waiting for a second frame makes sure the label holds video when it is grabbed, and that a
    // later grab can differ from the first.
    QTRY_VERIFY(paintedFrames(hWnd) > 1);
    QVERIFY(notBlank(player->videoLabel()));
    const QImage first = player->videoLabel()->grab().toImage();
    QTRY_VERIFY_WITH_TIMEOUT(player->videoLabel()->grab().toImage() != first, 3000);

    // Play again on a playing window sends nothing.
    player->play();
    // The count is still 1 from the click above, because the log has not been cleared in between.
    QCOMPARE(commandLog(LM_PLAYBACK_START).size(), 1);

    QTest::mouseClick(player->closeButton(), Qt::LeftButton);
    // Ending a device playback takes two commands, a stop and a close. The alarm video stop must
    // not appear, since the kind of stop has to match the kind of start.
    const QList<CommandLogEntry> stops = commandLog(LM_PLAYBACK_STOP);
    QCOMPARE(stops.size(), 1);
    QCOMPARE(stops.first().record.nArg4, hWnd);
    QCOMPARE(commandLog(LM_PLAYBACK_CLOSE).size(), 1);
    QVERIFY(commandLog(LM_ALARM_RECORD_STOP).isEmpty());
    QVERIFY(!player->isPlaying());
    QVERIFY(!player->playButton()->isHidden());
    QVERIFY(!player->playWatch()->isActive());
    // The first argument of windowState is 1 for the camera and 3 for the keeper. It is not the
    // device number, as the keeper's commands carry 2.
    QTRY_COMPARE_WITH_TIMEOUT(windowState(1, hWnd).open, 0, kStandInWaitMs);
}

// Alarm video: 809 and 810 bring no playback answer (503, 505); the player
// plays and ends it all the same.
void tst_EventPlayer::alarmVideoOfAKeepingDevice()
{
    MessageBoxRecorder boxes;
    EventPlayWidget *player = showPlayer(eventRecord(7, kKeeper, 1, 3, 4, kAlarmTime));
    QVERIFY(player);
    const int hWnd = player->videoHandle();
    QSignalSpy notices(CCommon::instance(), &CCommon::signalDeviceNotice);
    QTest::mouseClick(player->playButton(), Qt::LeftButton);
    // The same click on the keeper's event sends a different start code, and the span begins at T
    // - 5 instead of T - 7. The empty log shows that the device playback was not tried first.
    QVERIFY(commandLog(LM_PLAYBACK_START).isEmpty());
    const QList<CommandLogEntry> starts = commandLog(LM_ALARM_RECORD_START);
    QCOMPARE(starts.size(), 1);
    QCOMPARE(starts.first().record.nArg1, 0);
    QCOMPARE(starts.first().record.nArg4, hWnd);
    QCOMPARE(segmentOf(starts.first()).llStartTime, T - 5);
    QCOMPARE(segmentOf(starts.first()).llEndTime, T + 10);
    QTRY_VERIFY(paintedFrames(hWnd) > 1);
    QVERIFY(notBlank(player->videoLabel()));
    // Lets notices already queued reach the player before the checks, so an answer wrongly taken
    // as the end of the video would show up here.
    QCoreApplication::processEvents();
    QVERIFY(player->isPlaying());
    QVERIFY(boxes.texts.isEmpty());

    // Cleared after the start, so the loop below looks at the deliveries from the close onwards.
    // Waiting for the window to close before the loop gives the stop time to be carried out.
    clearDeliveryLog();
    QTest::mouseClick(player->closeButton(), Qt::LeftButton);
    QCOMPARE(commandLog(LM_ALARM_RECORD_STOP).size(), 1);
    QCOMPARE(commandLog(LM_ALARM_RECORD_STOP).first().record.nArg4, hWnd);
    QVERIFY(commandLog(LM_PLAYBACK_STOP).isEmpty());
    QVERIFY(!player->isPlaying());
    QTRY_COMPARE_WITH_TIMEOUT(windowState(3, hWnd).open, 0, kStandInWaitMs);
    for (const DeliveryLogEntry &d : deliveryLog())
        QVERIFY(d.record.nCode != LM_PLAYBACK_START && d.record.nCode != LM_PLAYBACK_STOP);

    // A playback that ends later in this window (another player's, the
    // operator's) resets the view: no stop of ours waits for an answer.
    player->play();
    // The module must have the window open before the end is reported. Otherwise the start could
    // still be under way when the player resets.
    QTRY_COMPARE_WITH_TIMEOUT(windowState(3, hWnd).open, 1, kStandInWaitMs);
    QVERIFY(player->isPlaying());
    // A playback stop built by hand: nArg4 names the player's window and szText1 the device as
    // decimal text. The player sent no such command itself, yet it must react.
    Kavo_Proto_t ended;
    ClearKavoProto(ended);
    ended.nCode = LM_PLAYBACK_STOP;
    ended.nArg4 = hWnd;
    std::snprintf(ended.szText1, sizeof ended.szText1, "%d", kKeeper);
    // The report reaches the player through the event loop, so the result is waited for and not
    // read at once.
    QVERIFY(injectReport(ended));
    QTRY_VERIFY(!player->isPlaying());
}

// A play answer that fails, a core that sends nothing, and a module that never
// reports a play time all end with the message and the picture again.
void tst_EventPlayer::failedOrUnsentPlayResets_data()
{
    // The word in "how" picks the cause of the failure. "fail" scripts an error for the start
    // code, "channel 0" builds the event with channel 0, and "unusable" needs no branch in the
    // test because device 5 is the cause by itself.
    QTest::addColumn<int>("dev");
    QTest::addColumn<QString>("how");
    QTest::newRow("503 fails") << kCamera << "fail";
    QTest::newRow("809 fails") << kKeeper << "fail";
    QTest::newRow("device not logged in") << 5 << "unusable";
    QTest::newRow("no channel") << kKeeper << "channel 0";
    QTest::newRow("no play time") << kCamera << "silent";
    QTest::newRow("no alarm video time") << kKeeper << "silent";
}

void tst_EventPlayer::failedOrUnsentPlayResets()
{
    QFETCH(int, dev);
    QFETCH(QString, how);
    MessageBoxRecorder boxes;
    const QString id = QString::number(dev);
    // The device decides which start command the player sends, so the scripted error has to be set
    // on the matching code.
    const int code = dev == kKeeper ? LM_ALARM_RECORD_START : LM_PLAYBACK_START;
    // The script must be in place before the click that sends the start. For "silent" the clock is
    // already frozen by init, and setting it again only states what the row depends on.
    if (how == QLatin1String("fail"))
        scriptResult(code, id, ErrNotFound);
    else if (how == QLatin1String("silent"))
        setPlayClockFrozen(true);
    EventPlayWidget *player = showPlayer(eventRecord(7, dev, how == QLatin1String("channel 0") ? 0 : 1, 3, 4, kAlarmTime));
    QVERIFY(player);
    QTest::mouseClick(player->playButton(), Qt::LeftButton);
    // A refused 809 brings no answer the player reads (the module emits
    // none for it): the watch ends it like a video that reports no time.
    const bool watched = how == QLatin1String("silent") || (how == QLatin1String("fail") && dev == kKeeper);
    if (watched) {
        // The module plays, it only reports no play time.
        if (how == QLatin1String("silent"))
            QTRY_COMPARE_WITH_TIMEOUT(windowState(dev == kKeeper ? 3 : 1, player->videoHandle()).open, 1, kStandInWaitMs);
        // One tick short of the limit the player still plays and no message has come up. The next
        // tick ends it. A playback whose time keeps moving lasts one tick longer, as the watch
        // test shows.
        QVERIFY(player->isPlaying());
        tick(player, EventPlayWidget::kMostTicks - 1);
        QVERIFY(player->isPlaying());
        QVERIFY(boxes.texts.isEmpty());
        tick(player, 1);
    }
    // A failed answer comes back through the event loop, so the message is waited for. The
    // comparison with a list of one also proves that it appears a single time.
    QTRY_COMPARE(boxes.texts, QStringList{QStringLiteral("Play record failed or have no record!")});
    QVERIFY(!player->isPlaying());
    QVERIFY(!player->playButton()->isHidden());
    QVERIFY(player->closeButton()->isHidden());
    QVERIFY(!player->playWatch()->isActive());
    // When the watch gives up, the module may still hold the window, so a stop must be sent, with
    // the code that matches the start.
    if (watched)
        QCOMPARE(commandLog(dev == kKeeper ? LM_ALARM_RECORD_STOP : LM_PLAYBACK_STOP).size(), 1);
    resetScripts();
}

// Covers three separate limits: play time that stands still, more than 30 seconds of play time,
// and too many ticks. Each part keeps clear of the other two limits, so a stop can have only one
// cause.
void tst_EventPlayer::watchEndsStalledAndLongPlaybacks()
{
    EventPlayWidget *player = showPlayer(eventRecord(7, kCamera, 1, 3, 4, kAlarmTime));
    QVERIFY(player);
    const int hWnd = player->videoHandle();

    // Stalled for 5 ticks while paused: kept, the count starts again.
    player->play();
    QTRY_COMPARE_WITH_TIMEOUT(windowState(1, hWnd).open, 1, kStandInWaitMs);
    // The first report gives the watch a play time to compare with. The tick after it takes in T -
    // 7, and the later ticks find it unchanged.
    QVERIFY(reportPlayTime(hWnd, T - 7));
    tick(player, 1);
    // The same call pauses and resumes: it is made again below to carry on. Each time the module's
    // state is waited for, as ticking too early would count against the wrong state.
    CCommon::instance()->PausePlayback(1, hWnd, kCamera, 0);
    QTRY_COMPARE_WITH_TIMEOUT(windowState(1, hWnd).paused, 1, kStandInWaitMs);
    tick(player, 5);
    QVERIFY(player->isPlaying());
    QVERIFY(commandLog(LM_PLAYBACK_STOP).isEmpty());

    // Resumed, the play time moves once and then stands still; the count
    // that moving does not clear reaches 5 four ticks later: stopped.
    CCommon::instance()->PausePlayback(1, hWnd, kCamera, 0);
    QTRY_COMPARE_WITH_TIMEOUT(windowState(1, hWnd).paused, 0, kStandInWaitMs);
    QVERIFY(reportPlayTime(hWnd, T - 6));
    // Five ticks in all after the resume: the first sees T - 6, three more see it unchanged and
    // leave the player playing, and the fifth stops it.
    tick(player, 1);
    tick(player, 3);
    QVERIFY(player->isPlaying());
    tick(player, 1);
    QVERIFY(!player->isPlaying());
    QCOMPARE(commandLog(LM_PLAYBACK_STOP).size(), 1);
    // The window has to be closed before the next play. Otherwise the wait for an open window
    // further down could be met by the old playback.
    QTRY_COMPARE_WITH_TIMEOUT(windowState(1, hWnd).open, 0, kStandInWaitMs);

    // More than 30 seconds of play time: stopped.
    clearCommandLog();
    player->play();
    QTRY_COMPARE_WITH_TIMEOUT(windowState(1, hWnd).open, 1, kStandInWaitMs);
    // Play time is measured from T - 7, which is both the start of the span and the first report.
    // T + 23 is 30 seconds on and is still allowed; T + 24 is 31 seconds on and ends it.
    QVERIFY(reportPlayTime(hWnd, T - 7));
    tick(player, 1);
    QVERIFY(reportPlayTime(hWnd, T + 23));
    tick(player, 1);
    QVERIFY(player->isPlaying());
    QVERIFY(reportPlayTime(hWnd, T + 24));
    tick(player, 1);
    QVERIFY(!player->isPlaying());
    QTRY_COMPARE_WITH_TIMEOUT(windowState(1, hWnd).open, 0, kStandInWaitMs);

    // A play time that keeps moving: stopped on the 21st tick.
    player->play();
    QTRY_COMPARE_WITH_TIMEOUT(windowState(1, hWnd).open, 1, kStandInWaitMs);
    // Each round reports a new second before its tick, so no standstill builds up, and the times
    // stay within 30 seconds of T - 7.
    for (int i = 1; i <= EventPlayWidget::kMostTicks; ++i) {
        QVERIFY(reportPlayTime(hWnd, T - 7 + i));
        tick(player, 1);
    }
    QVERIFY(player->isPlaying());
    // T + 20 is 27 seconds after T - 7, inside the play time limit, and it differs from the last
    // report. That leaves the number of ticks as the cause of the stop.
    QVERIFY(reportPlayTime(hWnd, T + 20));
    tick(player, 1);
    QVERIFY(!player->isPlaying());
}

void tst_EventPlayer::playedBackElsewhereAsksFirst()
{
    EventPlayWidget *player = showPlayer(eventRecord(7, kCamera, 3, 3, 4, kAlarmTime));
    QVERIFY(player);
    // A second window playing the same device and channel as the player's event. It needs a native
    // handle of its own because the module tells windows apart by handle, and it goes with the
    // host.
    auto *other = new QWidget(m_host.get());
    other->setGeometry(300, 0, 160, 120);
    other->setAttribute(Qt::WA_NativeWindow);
    other->show();
    const int otherWnd = int(other->winId());
    // A return of 0 means the command was accepted, not that the window is open yet. The wait
    // below makes sure the playback exists before the player is asked to start.
    QCOMPARE(CCommon::instance()->StartPlayback(otherWnd, 3, kCamera,
                                                EventPlayWidget::spanOf(player->eventInfo(),
                                                                        EventPlayWidget::Span::Download),
                                                0),
             0);
    QTRY_COMPARE_WITH_TIMEOUT(windowState(1, otherWnd).open, 1, kStandInWaitMs);
    clearCommandLog();
    {
        // This recorder answers No and lives in its own block, so it is gone before the one that
        // answers Yes is made.
        MessageBoxRecorder no(ZMessageBox::No);
        QTest::mouseClick(player->playButton(), Qt::LeftButton);
        QCOMPARE(no.texts, QStringList{QStringLiteral("Playing at the other places, Force to start?")});
        QCOMPARE(no.buttons.first(), int(ZMessageBox::Yes | ZMessageBox::No));
    }
    // After No, not a single command may be sent: the other playback goes on and the player keeps
    // its picture.
    QVERIFY(commandLog().isEmpty());
    QVERIFY(!player->isPlaying());
    QCOMPARE(player->picturePath(), QStringLiteral(":/event/alarm-test"));

    MessageBoxRecorder yes(ZMessageBox::Yes);
    QTest::mouseClick(player->playButton(), Qt::LeftButton);
    const QList<CommandLogEntry> log = commandLog();
    // Exactly two commands, in this order: the stop frees the channel, then the start takes it.
    // The stop carries 0 instead of a window handle, and the other window is the one seen to
    // close.
    QCOMPARE(log.size(), 2);
    QCOMPARE(log.at(0).record.nCode, int(LM_PLAYBACK_STOP));
    QCOMPARE(log.at(0).record.nArg4, 0);
    QCOMPARE(log.at(1).record.nCode, int(LM_PLAYBACK_START));
    QTRY_COMPARE_WITH_TIMEOUT(windowState(1, otherWnd).open, 0, kStandInWaitMs);
    QTRY_COMPARE_WITH_TIMEOUT(windowState(1, player->videoHandle()).open, 1, kStandInWaitMs);
}

// What plays belongs to its event: a new event stops it with the old
// event's device and channel before it takes the window.
void tst_EventPlayer::anotherEventStopsTheOldOne()
{
    EventPlayWidget *player = showPlayer(eventRecord(7, kCamera, 2, 3, 4, kAlarmTime));
    QVERIFY(player);
    player->play();
    QTRY_COMPARE_WITH_TIMEOUT(windowState(1, player->videoHandle()).open, 1, kStandInWaitMs);
    clearCommandLog();
    player->setEventInfo(eventRecord(8, kKeeper, 1, 3, 4, kAlarmTime));
    // The stop must name device 1 and channel 1, the 0-based form of the old event's channel 2.
    // The new event is on the keeper, so a stop built after the switch would show up as an alarm
    // video stop instead.
    const QList<CommandLogEntry> stops = commandLog(LM_PLAYBACK_STOP);
    QCOMPARE(stops.size(), 1);
    QCOMPARE(QByteArray(stops.first().record.szText1), QByteArray("1"));
    QCOMPARE(stops.first().record.nArg1, 1);
    QVERIFY(commandLog(LM_ALARM_RECORD_STOP).isEmpty());
    QVERIFY(!player->isPlaying());
    QCOMPARE(player->eventInfo().id, 8);

    // The same event again changes nothing; an empty one stops the new one.
    player->play();
    clearCommandLog();
    player->setEventInfo(player->eventInfo());
    QVERIFY(commandLog().isEmpty());
    // An empty event is how a player is told to let go, and cleanup relies on the same call. The
    // stop still names device 2, the keeper, from the event being replaced.
    player->setEventInfo(EventDBInfo());
    QCOMPARE(commandLog(LM_ALARM_RECORD_STOP).size(), 1);
    QCOMPARE(QByteArray(commandLog(LM_ALARM_RECORD_STOP).first().record.szText1), QByteArray("2"));
}

void tst_EventPlayer::downloadOfTheClip()
{
    const QString folder = QDir::current().filePath(QStringLiteral("video"));
    EventPlayWidget *player = showPlayer(eventRecord(7, kCamera, 2, 3, 4, kAlarmTime));
    QVERIFY(player);
    // isDownloading holds as soon as the button is clicked, while the start command follows after
    // a short delay. That is why the command is waited for and the flag is not.
    QTest::mouseClick(player->downloadButton(), Qt::LeftButton);
    QVERIFY(player->isDownloading());
    QTRY_COMPARE(commandLog(LM_DOWNLOAD_START).size(), 1);
    const CommandLogEntry start = commandLog(LM_DOWNLOAD_START).first();
    // Download commands carry the 0-based channel in nArg2; playback commands carry it in nArg1.
    QCOMPARE(start.record.nArg2, 1);
    QCOMPARE(segmentOf(start).llStartTime, T - 60);
    QCOMPARE(segmentOf(start).llEndTime, T + 60);
    QCOMPARE(QFile::decodeName(start.record.szText2), folder);
    QTRY_VERIFY(!player->recordMark()->isHidden());

    // No playing while the download runs.
    {
        MessageBoxRecorder boxes;
        QTest::mouseClick(player->playButton(), Qt::LeftButton);
        QCOMPARE(boxes.texts, QStringList{QStringLiteral("Can't play while downloading!")});
        QVERIFY(commandLog(LM_PLAYBACK_START).isEmpty());
    }

    // The same button starts and stops the download. The mark goes at once, with no wait for the
    // module's answer.
    QTest::mouseClick(player->downloadButton(), Qt::LeftButton);
    QVERIFY(!player->isDownloading());
    QVERIFY(player->recordMark()->isHidden());
    const QList<CommandLogEntry> stops = commandLog(LM_DOWNLOAD_STOP);
    QCOMPARE(stops.size(), 1);
    // The stop must repeat the start's span byte for byte, so the whole RecordAttribute is
    // compared and not just its two times.
    QCOMPARE(QByteArray(stops.first().record.szData, int(sizeof(RecordAttribute))),
             QByteArray(start.record.szData, int(sizeof(RecordAttribute))));

    // Run to the end, the module's own file is written and the player stops
    // the download itself.
    setPlayClockFrozen(false);
    clearCommandLog();
    QTest::mouseClick(player->downloadButton(), Qt::LeftButton);
    // Nobody clicks here: the stop command comes from the player itself once the module has
    // reached the end of the clip.
    QTRY_COMPARE_WITH_TIMEOUT(commandLog(LM_DOWNLOAD_STOP).size(), 1, 10000);
    QTRY_VERIFY(!player->isDownloading());
    // The name holds the span in local time, 20240301115900 and 20240301120100. All three parts go
    // in through one arg call, so a percent sign and digit in the folder's path are not taken for
    // a place marker.
    const QString file = QStringLiteral("%1/1_1_%2_%3.dav")
                             .arg(folder, kAlarm.addSecs(-60).toString(QStringLiteral("yyyyMMddhhmmss")),
                                  kAlarm.addSecs(60).toString(QStringLiteral("yyyyMMddhhmmss")));
    QTRY_VERIFY(QFileInfo(file).isFile());
}

// Another event with the same alarm time, on another device or channel, does
// not touch this player's download; its own answers do.
void tst_EventPlayer::downloadAnswersOfOtherEventsAreNotOurs()
{
    EventPlayWidget *player = showPlayer(eventRecord(7, kCamera, 3, 3, 4, kAlarmTime));
    QVERIFY(player);
    // With the module silent on the start, the download stays open and the notices below, made by
    // hand, are the only answers that can change it.
    scriptSilence(LM_DOWNLOAD_START, QString());
    QTest::mouseClick(player->downloadButton(), Qt::LeftButton);
    QTRY_COMPARE(commandLog(LM_DOWNLOAD_START).size(), 1);
    QVERIFY(!player->recordMark()->isHidden());

    // The player's own download is kCamera, channel 2 counted from 0, T - 60 to T + 60. The three
    // failed starts each differ from it in one point: the device, the channel, or the start by one
    // second. The stop and the finished progress come from the other device. Matching on the time
    // alone would end this download wrongly.
    downloadNotice(LM_DOWNLOAD_START, kKeeper, 2, T - 60, T + 60, ErrNotFound);
    downloadNotice(LM_DOWNLOAD_START, kCamera, 0, T - 60, T + 60, ErrNotFound);
    downloadNotice(LM_DOWNLOAD_START, kCamera, 2, T - 59, T + 60, ErrNotFound);
    downloadNotice(LM_DOWNLOAD_STOP, kKeeper, 2, T - 60, T + 60, 0);
    downloadNotice(LM_DOWNLOAD_PROGRESS, kKeeper, 2, T - 60, T + 60, 0, 100);
    // Handles whatever the notices queued, so the checks that nothing changed are not made too
    // early.
    QCoreApplication::processEvents();
    QVERIFY(player->isDownloading());
    QVERIFY(!player->recordMark()->isHidden());
    QVERIFY(commandLog(LM_DOWNLOAD_STOP).isEmpty());

    // Its own: a failed start takes the mark away.
    downloadNotice(LM_DOWNLOAD_START, kCamera, 2, T - 60, T + 60, ErrNotFound);
    // This notice differs from the second one above only in its channel, and now the download
    // ends. It shows that the notices before it were well formed and were passed over for not
    // matching.
    QTRY_VERIFY(player->recordMark()->isHidden());
    QVERIFY(!player->isDownloading());
}

void tst_EventPlayer::downloadNeedsItsRight()
{
    // Takes away a single right before the player is made. Capture stays enabled, which shows that
    // the two buttons do not hang on the same right.
    grantRights(kEveryRight & ~0x2000);
    EventPlayWidget *player = showPlayer(eventRecord(7, kCamera, 2, 3, 4, kAlarmTime));
    QVERIFY(player);
    QVERIFY(!player->downloadButton()->isEnabled());
    QVERIFY(player->captureButton()->isEnabled());
    // A disabled button ignores mouse clicks, so the signal is emitted directly to reach the code
    // behind it. That code has to check the right itself.
    emit player->downloadButton()->clicked();
    // The start command is sent only after the settle time, so an empty log means something only
    // once that time has passed.
    QTest::qWait(EventPlayWidget::kDownloadSettleMs + 50);
    QVERIFY(commandLog(LM_DOWNLOAD_START).isEmpty());
    QVERIFY(!player->isDownloading());
    grantRights(kEveryRight);
    // The player is told to read the rights again, and the button comes back without setting the
    // event anew.
    player->refreshRights();
    QVERIFY(player->downloadButton()->isEnabled());
}

void tst_EventPlayer::captureFlashes()
{
    // The settings object is a temporary, so it is destroyed at the end of the statement and
    // writes the file then. The folder is in place before any snapshot is taken.
    QSettings(GlobalDataCenter::configPath(), QSettings::IniFormat)
        .setValue(QStringLiteral("FilePath/capturefile"), QDir::current().filePath(QStringLiteral("capture")));
    EventPlayWidget *player = showPlayer(eventRecord(7, kCamera, 2, 3, 4, kAlarmTime));
    QVERIFY(player);
    // Nothing plays: no snapshot.
    QTest::mouseClick(player->captureButton(), Qt::LeftButton);
    QVERIFY(commandLog(LM_PLAYBACK_SNAPSHOT).isEmpty());
    player->play();
    QTRY_COMPARE_WITH_TIMEOUT(windowState(1, player->videoHandle()).open, 1, kStandInWaitMs);
    QTest::mouseClick(player->captureButton(), Qt::LeftButton);
    QCOMPARE(commandLog(LM_PLAYBACK_SNAPSHOT).size(), 1);
    QCOMPARE(commandLog(LM_PLAYBACK_SNAPSHOT).first().record.nArg4, player->videoHandle());
    // The flash is up right after the click and then goes by itself, so its end is waited for
    // while its start is checked at once.
    QVERIFY(player->captureFlash()->isVisible());
    QTRY_VERIFY(!player->captureFlash()->isVisible());
}

void tst_EventPlayer::deviceDownStops()
{
    EventPlayWidget *player = showPlayer(eventRecord(7, kCamera, 2, 3, 4, kAlarmTime));
    QVERIFY(player);
    player->play();
    QTRY_COMPARE_WITH_TIMEOUT(windowState(1, player->videoHandle()).open, 1, kStandInWaitMs);
    // Another device going down must leave the playback alone. The signal is emitted from the test
    // itself and the result is read without a wait, so the player has to react within the emit.
    emit CCommon::instance()->signalDeviceDown(kKeeper);
    QVERIFY(player->isPlaying());
    emit CCommon::instance()->signalDeviceDown(kCamera);
    QVERIFY(!player->isPlaying());
    // A stop is still sent although the device is reported down, so the module does not keep the
    // window.
    QCOMPARE(commandLog(LM_PLAYBACK_STOP).size(), 1);
}

// ---------------------------------------------------------------------------
// The detail panel

void tst_EventPlayer::detailShowsTheEvent()
{
    EventDetailWidget panel;
    EventDBInfo face = eventRecord(7, kCamera, 2, 150, 3, kAlarmTime, 153);
    face.favorate = 1;
    panel.setEventInfo(face);
    EventPlanManage *plans = EventPlanManage::instance();
    // The name is built from the plan's own names for type and subtype. Comparing it with the
    // literal text as well keeps an empty name on both sides from passing.
    const QString type = plans->alarmTypeName(150) + QStringLiteral(" - ") + plans->alarmTypeName(153);
    QCOMPARE(type, QStringLiteral("Human Face - Face Known"));
    QCOMPARE(panel.typeValue()->text(), type);
    QCOMPARE(panel.description()->toPlainText(), type);
    // The label shows the time of day alone; the date is found in the tool tip.
    QCOMPARE(panel.timeValue()->text(), QStringLiteral("12:00:00"));
    QCOMPARE(panel.timeValue()->toolTip(), kAlarmTime);
    QCOMPARE(panel.channelValue()->toolTip(), plans->channelName(kCamera, 2, 150));
    // The icon combines the kind of event with a colour for its level: orange here for level 3,
    // and red at level 4 in the test that follows the store.
    QCOMPARE(panel.iconName(), QStringLiteral(":/event/face-orange-small"));
    QVERIFY(panel.favoriteButton()->isChecked());
    QCOMPARE(panel.favoriteIconName(), QStringLiteral(":/common/pentagram"));
    QCOMPARE(panel.player()->eventInfo().id, 7);
}

void tst_EventPlayer::detailActions()
{
    EventCenterWidget page;
    // Stops the page's own timer, so that changes during the test come from its clicks and calls.
    page.storeTimer()->stop();
    page.resize(1200, 800);
    page.show();
    QVERIFY(QTest::qWaitForWindowExposed(&page));
    // Both records go in with id 0. The ids used from here on, in the query and in the card
    // checks, are those set by storeEvents, so the events must be stored before they are added to
    // the page.
    QList<EventDBInfo> events = {eventRecord(0, kCamera, 1, 3, 4, kAlarmTime), eventRecord(0, kCamera, 2, 3, 2, kAlarmTime)};
    QVERIFY(storeEvents(events));
    for (const EventDBInfo &e : qAsConst(events))
        page.eventView()->addEvent(e);
    EventDetailWidget *panel = page.detailPanel();
    QSignalSpy changes(CCommon::instance(), &CCommon::signalEventChanged);
    MessageBoxRecorder boxes;

    // "update" at level 4: the message, nothing written.
    panel->setEventInfo(events.at(0));
    QTest::mouseClick(panel->updateButton(), Qt::LeftButton);
    QCOMPARE(boxes.texts, QStringList{QStringLiteral("Event is the highest level!")});
    QCOMPARE(changes.size(), 0);

    // "update" at level 2, "mark" and the star.
    panel->setEventInfo(events.at(1));
    QTest::mouseClick(panel->updateButton(), Qt::LeftButton);
    // The update raises the level by one, from 2 to 3, and sends one change. The panel's record
    // and icon then already show the new level.
    QCOMPARE(changes.size(), 1);
    QCOMPARE(panel->eventInfo().alarmlevel, 3);
    QCOMPARE(panel->iconName(), QStringLiteral(":/event/mdetect-orange-small"));
    QTest::mouseClick(panel->markButton(), Qt::LeftButton);
    QCOMPARE(panel->eventInfo().marked, 1);
    QTest::mouseClick(panel->favoriteButton(), Qt::LeftButton);
    QCOMPARE(panel->eventInfo().favorate, 1);
    QCOMPARE(panel->favoriteIconName(), QStringLiteral(":/common/pentagram"));
    // Reads the row back from the table, which shows that level, mark and star were written and
    // not merely changed in the panel.
    QCOMPARE(rows(QStringLiteral("select alarmlevel, marked, favorate from table_alarm where id = %1")
                      .arg(events.at(1).id))
                 .first(),
             (QVariantList{3, 1, 1}));

    // "handle" stops the player and asks for the handling window.
    QSignalSpy requests(&page, &EventCenterWidget::signalTurntoHandlePage);
    // The player has to be running first, or there would be no stop for the handle button to
    // cause.
    panel->player()->play();
    QTRY_COMPARE_WITH_TIMEOUT(windowState(1, panel->player()->videoHandle()).open, 1, kStandInWaitMs);
    clearCommandLog();
    QTest::mouseClick(panel->handleButton(), Qt::LeftButton);
    QCOMPARE(commandLog(LM_PLAYBACK_STOP).size(), 1);
    QCOMPARE(requests.size(), 1);
    QCOMPARE(requests.first().at(0).value<EventDBInfo>().id, events.at(1).id);

    // "ignore" clears the panel once the change comes back; the cards go.
    QTest::mouseClick(panel->ignoreButton(), Qt::LeftButton);
    // A cleared panel holds an event with id 0, no type text and the default icon.
    QCOMPARE(panel->eventInfo().id, 0);
    QVERIFY(panel->typeValue()->text().isEmpty());
    QCOMPARE(panel->iconName(), QStringLiteral(":/event/event-green"));
    // The same event can have a card on several tabs, so each page is searched and none may still
    // hold it.
    for (int tab = 0; tab < EventViewWidget::kPages; ++tab) {
        for (PreviewEventWidget *c : page.eventView()->page(tab)->strip()->cardArea()->cards())
            QVERIFY(c->eventInfo().id != events.at(1).id);
    }

    // "handle" on an ignored event: the message only.
    EventDBInfo ignored = events.at(0);
    // Only this copy is marked as ignored; the stored row is left as it was. The panel judges by
    // the record it is given.
    ignored.dealresult = 1002;
    panel->setEventInfo(ignored);
    boxes.texts.clear();
    QTest::mouseClick(panel->handleButton(), Qt::LeftButton);
    QCOMPARE(boxes.texts, QStringList{QStringLiteral("Event has been ignored!")});
    // Still the one request from the earlier click, so the refused click asked for no handling
    // window.
    QCOMPARE(requests.size(), 1);

    // Without the event-handling right nothing is enabled or written.
    grantRights(kEveryRight & ~0x8);
    panel->refreshRights();
    for (QPushButton *b : {panel->updateButton(), panel->handleButton(), panel->markButton(), panel->ignoreButton(),
                           panel->favoriteButton()})
        QVERIFY(!b->isEnabled());
    const int before = changes.size();
    // The slots are called directly because disabled buttons take no clicks. The right must
    // therefore be checked in the slots too, or these calls would write.
    panel->onSlotEventMark();
    panel->onClickedFavoriteEvent(true);
    QCOMPARE(changes.size(), before);
    // The call asked for the star to be set. With nothing written, the button has to fall back to
    // what the event holds.
    QVERIFY(!panel->favoriteButton()->isChecked());
}

// The action buttons do nothing without an event; the star writes nothing
// for an alarm without a stored id and shows what the store holds.
void tst_EventPlayer::detailOnAnEmptyPanel()
{
    EventDetailWidget panel;
    QSignalSpy changes(CCommon::instance(), &CCommon::signalEventChanged);
    // QOverload picks the form of the signal that takes an event reference and a bool, since the
    // name alone would be ambiguous.
    QSignalSpy requests(&panel, QOverload<EventDBInfo &, bool>::of(&EventDetailWidget::signalTurntoHandlePage));
    MessageBoxRecorder boxes;
    for (QPushButton *b : {panel.updateButton(), panel.handleButton(), panel.markButton(), panel.ignoreButton()})
        QTest::mouseClick(b, Qt::LeftButton);
    QTest::mouseClick(panel.favoriteButton(), Qt::LeftButton);
    QVERIFY(boxes.texts.isEmpty());
    QCOMPARE(changes.size(), 0);
    QCOMPARE(requests.size(), 0);
    // A click flips a checkable button by itself, so the panel has to set the star back when
    // nothing was stored.
    QVERIFY(!panel.favoriteButton()->isChecked());
    QCOMPARE(panel.favoriteIconName(), QStringLiteral(":/common/pentagram-gray"));
}

// Selecting the shown event again redraws nothing; its changes from the
// store still update type, icon and star.
void tst_EventPlayer::detailFollowsTheStore()
{
    EventDetailWidget panel;
    EventDBInfo e = eventRecord(9, kCamera, 1, 180, 2, kAlarmTime, 181);
    e.marked = 1;
    panel.setEventInfo(e);
    EventPlanManage *plans = EventPlanManage::instance();
    QCOMPARE(panel.typeValue()->text(), plans->alarmTypeName(180) + " - " + plans->alarmTypeName(181));

    // Same id with a higher level. setEventInfo goes by the id and passes it over, so the panel
    // stays at level 2. A caller with changed data for the shown event has to use updateEventInfo.
    EventDBInfo again = e;
    again.alarmlevel = 4;
    panel.setEventInfo(again);
    QCOMPARE(panel.eventInfo().alarmlevel, 2);

    panel.updateEventInfo(again);
    QCOMPARE(panel.eventInfo().alarmlevel, 4);
    // After an update the type label holds the main type's name alone; the subtype that
    // setEventInfo had added is gone.
    QCOMPARE(panel.typeValue()->text(), plans->alarmTypeName(180));
    QCOMPARE(panel.iconName(), QStringLiteral(":/event/bound-red-small"));
    QCOMPARE(panel.timeValue()->text(), QStringLiteral("12:00:00"));
    again.favorate = 1;
    panel.updateEventInfo(again);
    QVERIFY(panel.favoriteButton()->isChecked());

    // Another event's change is not ours.
    EventDBInfo other = eventRecord(10, kCamera, 1, 3, 1, kAlarmTime);
    // The id is what keeps this away from the panel: a deal result of 1002 on the shown event
    // would clear it.
    other.dealresult = 1002;
    panel.updateEventInfo(other);
    QCOMPARE(panel.eventInfo().id, 9);
    again.dealresult = 1001;
    panel.updateEventInfo(again);
    // A deal result of 1001 on the shown event empties the panel, just as ignoring it does.
    QCOMPARE(panel.eventInfo().id, 0);
}

void tst_EventPlayer::detailAndDeviceRemoval()
{
    EventDetailWidget panel;
    panel.resize(262, 700);
    panel.show();
    QVERIFY(QTest::qWaitForWindowExposed(&panel));
    panel.setEventInfo(eventRecord(9, kCamera, 1, 3, 2, kAlarmTime));
    panel.player()->play();
    QTRY_COMPARE_WITH_TIMEOUT(windowState(1, panel.player()->videoHandle()).open, 1, kStandInWaitMs);
    // Removing another device leaves the playback running, even with the flag that clears the
    // panel.
    panel.removeDeviceEvent(kKeeper, true);
    QVERIFY(panel.player()->isPlaying());
    // With false, just the player lets go of the event and stops, while the panel keeps showing
    // its fields. With true, as below, the panel is emptied as well.
    panel.removeDeviceEvent(kCamera, false);
    QVERIFY(!panel.player()->isPlaying());
    QCOMPARE(panel.player()->eventInfo().id, 0);
    QCOMPARE(panel.eventInfo().id, 9);
    QVERIFY(!panel.typeValue()->text().isEmpty());
    panel.removeDeviceEvent(kCamera, true);
    QCOMPARE(panel.eventInfo().id, 0);
    QVERIFY(panel.typeValue()->text().isEmpty());
}

void tst_EventPlayer::descriptionKeeps512Characters()
{
    EventDetailWidget panel;
    QTextEdit *box = panel.description();
    // 510 characters leave room for two more, so of the five inserted at position 100 only "bc"
    // stays and the cursor ends at 102. The excess is cut from the inserted text and not from the
    // end of the box, where the old text would be lost.
    box->setPlainText(QString(510, QLatin1Char('a')));
    QTextCursor cursor = box->textCursor();
    cursor.setPosition(100);
    box->setTextCursor(cursor);
    box->insertPlainText(QStringLiteral("bcdef"));
    QCOMPARE(box->toPlainText().size(), EventDetailWidget::kDescriptionChars);
    QCOMPARE(box->toPlainText().mid(100, 2), QStringLiteral("bc"));
    QCOMPARE(box->textCursor().position(), 102);
}

// The class with Q_OBJECT is declared in this source file and not in a header, so its generated
// moc code is included below, after the full declaration.
TAVREX_TEST_MAIN(tst_EventPlayer)
#include "tst_eventplayer.moc"
