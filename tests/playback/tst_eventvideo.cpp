// The two video pages of an event against the stand-in module: "Monitor"
// plays the channel live, "Record" plays the recording from 5 seconds before
// to 10 seconds after the alarm and is paused, stepped, sped up, slowed down
// and saved through its control bar, watched once a second, and stopped by
// the module's answers. The play clock of the stand-in is frozen and moved on
// by hand, so play times are exact.

#include "CCommon.h"
#include "DevicesFixture.h"
#include "FaultySaveFile.h"
#include "DownloadProgressDialog.h"
#include "EventRealvideoWidget.h"
#include "GlobalDataCenter.h"
#include "EventRecordvideoWidget.h"
#include "LogicMdlCode.h"
#include "MessageBoxRecorder.h"
#include "NativeHandle.h"
#include "PlayCtrlBar.h"
#include "PushButton.h"
#include "VideoProbe.h"
#include "WorkThread.h"
#include "TestMain.h"

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QSettings>
#include <QSignalSpy>
#include <QtTest>

#include <cstring>

using namespace LogicMdlTest;

namespace {

// Device 1 plays device recordings, device 2 the alarm video the module keeps.
constexpr int kCamera = 1;
constexpr int kKeeper = 2;
constexpr int kEventChannel = 2;   // 1-based
const QDateTime kAlarm(QDate(2024, 3, 1), QTime(12, 0, 0));

EventDBInfo alarmEvent(int dev, int chan, const QDateTime &alarm = kAlarm)
{
    EventDBInfo e;
    e.id = 7;
    e.dev = dev;
    e.chan = chan;
    const QByteArray text = alarm.toString(QStringLiteral("yyyy-MM-dd hh:mm:ss")).toLatin1();
    qstrncpy(e.alarmtime, text.constData(), sizeof e.alarmtime);
    return e;
}

} // namespace

class tst_EventVideo : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();
    void segmentAroundTheAlarm_data();
    void segmentAroundTheAlarm();
    void recordPageThroughItsControls();
    void playRefreshesResumesOrNormalises();
    void playStopsThePlaybackElsewhereFirst();
    void failedStartAndUnknownChannel();
    void stepsNeedAnOpenPlayback();
    void stopWithNothingPlaying();
    void stopAnswerEndsTheSavedCopy();
    void watchStopsStalledOrLongPlaybacks();
    void alarmVideoOfAKeepingDevice();
    void offlineDeviceStopsItsPages();
    void monitorPlaysTheChannelLive();

private:
    EventRecordvideoWidget *showRecordPage(const EventDBInfo &e);
    bool waitPlaying(EventRecordvideoWidget *page);

    DevicesFixture f;
    QString m_videoFolder;
    std::unique_ptr<QWidget> m_host;
};

void tst_EventVideo::initTestCase()
{
    f.start();
    setAutoAlarmInterval(0);
    DeviceDBInfo camera = DevicesFixture::installed(kCamera, QStringLiteral("Dome"), QStringLiteral("encoder"), 0);
    camera.myGroup = 101;
    DevicesFixture::add(camera);
    DeviceDBInfo keeper = DevicesFixture::installed(kKeeper, QStringLiteral("Hall"), QStringLiteral("encoder"), 1);
    keeper.myGroup = 102;
    keeper.saveAlarmVideo = 1;
    DevicesFixture::add(keeper);
    QVERIFY(DevicesFixture::loginAll());
    QVERIFY(CDevManager::instance()->IsDeviceOnline(kCamera));
    QVERIFY(CDevManager::instance()->IsDeviceOnline(kKeeper));
    m_videoFolder = QDir::current().filePath(QStringLiteral("saved video"));
    QSettings(GlobalDataCenter::configPath(), QSettings::IniFormat)
        .setValue(QStringLiteral("FilePath/videofile"), m_videoFolder);
    CCommon::instance()->StartNoticePump();
}

void tst_EventVideo::cleanupTestCase()
{
    GlobalDataCenter::release();
    f.stop();
}

void tst_EventVideo::init()
{
    resetScripts();
    setPlayClockFrozen(true);
    clearCommandLog();
    clearDirectCallLog();
    m_host = std::make_unique<QWidget>();
    m_host->resize(480, 400);
}

void tst_EventVideo::cleanup()
{
    m_host.reset();
    resetPlayClock();
}

EventRecordvideoWidget *tst_EventVideo::showRecordPage(const EventDBInfo &e)
{
    auto *page = new EventRecordvideoWidget(m_host.get());
    page->resize(m_host->size());
    m_host->show();
    if (!QTest::qWaitForWindowExposed(m_host.get()))
        return nullptr;
    page->setEventInfo(&e);
    // The watch runs when the test says so, never by itself.
    page->findChild<QTimer *>(QStringLiteral("playWatch"))->setInterval(24 * 3600 * 1000);
    return page;
}

bool tst_EventVideo::waitPlaying(EventRecordvideoWidget *page)
{
    return QTest::qWaitFor([page] { return windowState(1, page->videoHandle()).open == 1; }, 5000);
}

void tst_EventVideo::segmentAroundTheAlarm_data()
{
    QTest::addColumn<QString>("alarm");
    QTest::addColumn<qint64>("start");
    QTest::addColumn<qint64>("end");

    const qint64 noon = kAlarm.toSecsSinceEpoch();
    QTest::newRow("12:00:00") << "2024-03-01 12:00:00" << noon - 5 << noon + 10;
    QTest::newRow("just after midnight") << "2024-03-02 00:00:02"
                                         << QDateTime(QDate(2024, 3, 1), QTime(23, 59, 57)).toSecsSinceEpoch()
                                         << QDateTime(QDate(2024, 3, 2), QTime(0, 0, 12)).toSecsSinceEpoch();
    QTest::newRow("no time") << "" << qint64(0) << qint64(0);
}

void tst_EventVideo::segmentAroundTheAlarm()
{
    QFETCH(QString, alarm);
    QFETCH(qint64, start);
    QFETCH(qint64, end);

    EventDBInfo e;
    qstrncpy(e.alarmtime, alarm.toLatin1().constData(), sizeof e.alarmtime);
    const RecordAttribute seg = EventRecordvideoWidget::eventSegment(e);
    QCOMPARE(seg.llStartTime, start);
    QCOMPARE(seg.llEndTime, end);
    QCOMPARE(seg.nValue0, 0);
    QCOMPARE(seg.nLength, 0);
}

// The operator's round through the page: play, pause, a frame step, play
// again, faster, slower, back to normal, a saved copy, and the end of the
// recording, which the watch notices.
void tst_EventVideo::recordPageThroughItsControls()
{
    EventRecordvideoWidget *page = showRecordPage(alarmEvent(kCamera, kEventChannel));
    QVERIFY(page);
    PlayCtrlBar *bar = page->controlBar();
    const int hWnd = page->videoHandle();
    QVERIFY(hWnd != 0);
    const qint64 alarm = kAlarm.toSecsSinceEpoch();

    QTest::mouseClick(bar->playButton(), Qt::LeftButton);
    const QList<CommandLogEntry> starts = commandLog(LM_PLAYBACK_START);
    QCOMPARE(starts.size(), 1);
    QCOMPARE(starts.first().record.nArg1, kEventChannel - 1);
    QCOMPARE(starts.first().record.nArg4, hWnd);
    const RecordAttribute seg = segmentOf(starts.first());
    QCOMPARE(seg.llStartTime, alarm - 5);
    QCOMPARE(seg.llEndTime, alarm + 10);
    QCOMPARE(seg.nValue0, 2);
    QVERIFY(page->isWatching());
    QVERIFY(waitPlaying(page));
    QTRY_VERIFY(bar->showsPause());
    QTRY_VERIFY(paintedFrames(hWnd) > 1);
    QVERIFY(notBlank(page->videoArea()));
    QVERIFY(videoMoves(page->videoArea()));

    QVERIFY(advancePlayClock(3));
    QCOMPARE(CCommon::instance()->GetPlaybackTime(hWnd), alarm - 2);

    // Pause: the module holds the picture, the watch rests.
    QTest::mouseClick(bar->pauseButton(), Qt::LeftButton);
    QCOMPARE(commandLog(LM_PLAYBACK_PAUSE).size(), 1);
    QTRY_COMPARE(windowState(1, hWnd).paused, 1);
    QVERIFY(!page->isWatching());
    QVERIFY(!bar->showsPause());
    // The paused picture is held for the moment the module stops painting.
    QVERIFY(!page->heldPicture().isNull());
    QVERIFY(advancePlayClock(5));
    QCOMPARE(windowState(1, hWnd).position, alarm - 2);

    QTest::mouseClick(bar->stepButton(), Qt::LeftButton);
    QCOMPARE(directCalls(QStringLiteral("PlaybackStepFrame"), hWnd, 0), 1);
    QCOMPARE(windowState(1, hWnd).paused, 1);

    // Play resumes the paused playback.
    QTest::mouseClick(bar->playButton(), Qt::LeftButton);
    QCOMPARE(commandLog(LM_PLAYBACK_PAUSE).size(), 2);
    QCOMPARE(commandLog(LM_PLAYBACK_START).size(), 1);
    QTRY_COMPARE(windowState(1, hWnd).paused, 0);
    QVERIFY(page->isWatching());
    QTRY_VERIFY(bar->showsPause());

    // Two steps faster plays three seconds a second.
    page->onClickedSpeedAdd();
    page->onClickedSpeedAdd();
    QCOMPARE(windowState(1, hWnd).speed, 75);
    QCOMPARE(bar->speedLabel()->text(), QStringLiteral("3x"));
    const qint64 before = windowState(1, hWnd).position;
    QVERIFY(advancePlayClock(1));
    QCOMPARE(windowState(1, hWnd).position, before + 3);

    // Three steps slower from there is one below normal.
    for (int i = 0; i < 3; ++i)
        page->onClickedSpeedSub();
    QCOMPARE(windowState(1, hWnd).speed, 12);
    QCOMPARE(bar->speedLabel()->text(), QStringLiteral("1/2x"));
    // Play on a playback off normal speed returns it to normal.
    QTest::mouseClick(bar->playButton(), Qt::LeftButton);
    QCOMPARE(windowState(1, hWnd).speed, 25);
    QCOMPARE(bar->speedLabel()->text(), QStringLiteral("1x"));

    // A copy of what plays, into the video folder, with the recording mark shown.
    page->onClickedSaveAs();
    QVERIFY(page->isSaving());
    QVERIFY(page->recordMark()->isVisible());
    const QList<CommandLogEntry> saves = commandLog(LM_PLAYBACK_SAVE_START);
    QCOMPARE(saves.size(), 1);
    QCOMPARE(QFile::decodeName(QByteArray(saves.first().record.szText1)), m_videoFolder);
    QVERIFY(advancePlayClock(3));
    page->onClickedSaveAs();
    QVERIFY(!page->isSaving());
    QVERIFY(!page->recordMark()->isVisible());
    QCOMPARE(commandLog(LM_PLAYBACK_SAVE_STOP).size(), 1);
    QStringList copies;
    QVERIFY(QTest::qWaitFor([&] {
        copies = QDir(m_videoFolder).entryList({QStringLiteral("*.dav")}, QDir::Files);
        return copies.size() == 1;
    }, 5000));
    QVERIFY2(copies.first().startsWith(QStringLiteral("1_%1_20240301").arg(kEventChannel - 1)), qPrintable(copies.first()));
    QFile copy(QDir(m_videoFolder).filePath(copies.first()));
    QVERIFY(copy.open(QIODevice::ReadOnly));
    QVERIFY(copy.size() > 16);
    copy.seek(copy.size() - 16);
    QVERIFY(copy.read(16).startsWith("RECTYPE:"));
    copy.seek(0);
    const QByteArray saved = copy.readAll();
    copy.close();

    // Saving that copy elsewhere: onto itself is refused and it stays whole;
    // a full disk leaves no part of it behind.
    {
        MessageBoxRecorder boxes;
        DownloadProgressDialog dialog(page);
        // The copies end quickly: waited for by the worker's state, which a
        // spy's wait begun after the end would miss.
        dialog.startCopy(copy.fileName(), copy.fileName());
        QTRY_VERIFY_WITH_TIMEOUT(!dialog.worker()->isRunning(), 5000);
        QTRY_COMPARE(boxes.texts.size(), 1);
        QVERIFY(boxes.texts.first().startsWith(QStringLiteral("Cannot write file %1:").arg(copies.first())));
        QVERIFY(copy.open(QIODevice::ReadOnly));
        QCOMPARE(copy.readAll(), saved);
        copy.close();

        const QString full = QDir::current().filePath(QStringLiteral("full disk"));
        QVERIFY(QDir().mkpath(full));
        dialog.worker()->setTargetFactory([](const QString &path) {
            return std::make_unique<FaultySaveFile>(path, 100, false);
        });
        dialog.startCopy(copy.fileName(), QDir(full).filePath(copies.first()));
        QTRY_VERIFY_WITH_TIMEOUT(!dialog.worker()->isRunning(), 5000);
        QTRY_COMPARE(boxes.texts.size(), 2);
        QVERIFY(boxes.texts.last().endsWith(QStringLiteral("No space left on device.")));
        QVERIFY(QDir(full).entryList(QDir::Files | QDir::Hidden).isEmpty());
    }

    // Past T+10 the recording ends; its play time stands still and the watch
    // stops the page after five ticks.
    QVERIFY(advancePlayClock(20));
    QTRY_COMPARE(windowState(1, hWnd).open, 0);
    QSignalSpy closed(page, &EventRecordvideoWidget::signalClosePlayingOk);
    clearCommandLog();
    for (int i = 0; i < EventRecordvideoWidget::kStallTicks; ++i)
        QMetaObject::invokeMethod(page, "playTimeSlot");
    QVERIFY(!page->isWatching());
    QCOMPARE(commandLog(LM_PLAYBACK_STOP).size(), 1);
    QVERIFY(!bar->showsPause());
    QTRY_COMPARE(closed.size(), 1);
    // Stopped, the held picture turns grey and shows in place of the video.
    QTRY_VERIFY(!paintedHandles().contains(hWnd));
    QTRY_COMPARE(page->videoArea()->grab().toImage().pixelColor(10, 10), QColor(QStringLiteral("#606060")));
}

// Play asks the module first: a paused playback resumes, one off normal
// speed goes back to normal, one that runs only has its bar refreshed.
void tst_EventVideo::playRefreshesResumesOrNormalises()
{
    EventRecordvideoWidget *page = showRecordPage(alarmEvent(kCamera, kEventChannel));
    QVERIFY(page);
    const int hWnd = page->videoHandle();
    page->onClickedPlay();
    QVERIFY(waitPlaying(page));
    QSignalSpy refreshed(page, &EventRecordvideoWidget::freshPlaybackButtonStatus);

    page->onClickedPlay();
    QCOMPARE(commandLog(LM_PLAYBACK_START).size(), 1);
    QCOMPARE(commandLog(LM_PLAYBACK_PAUSE).size(), 0);
    QCOMPARE(directCalls(QStringLiteral("PlaybackNormal")), 0);
    QCOMPARE(refreshed.size(), 1);
    QCOMPARE(refreshed.first().first().toLongLong(), qint64(hWnd));

    page->onClickedSpeedSub();
    page->onClickedPlay();
    QCOMPARE(directCalls(QStringLiteral("PlaybackNormal"), hWnd), 1);
    QCOMPARE(commandLog(LM_PLAYBACK_PAUSE).size(), 0);

    page->onClickedPause();
    QTRY_COMPARE(windowState(1, hWnd).paused, 1);
    page->onClickedPlay();
    QCOMPARE(commandLog(LM_PLAYBACK_PAUSE).size(), 2);
    QTRY_COMPARE(windowState(1, hWnd).paused, 0);
    QCOMPARE(commandLog(LM_PLAYBACK_START).size(), 1);
}

void tst_EventVideo::playStopsThePlaybackElsewhereFirst()
{
    QWidget other;
    other.setAttribute(Qt::WA_NativeWindow);
    other.resize(100, 80);
    other.show();
    QVERIFY(QTest::qWaitForWindowExposed(&other));
    const int otherWnd = nativeHandleOf(&other);
    CCommon::instance()->StartPlayback(otherWnd, kEventChannel, kCamera,
                                       RecordAttribute::forSpan(1709280000, 1709283600), 1);
    QTRY_COMPARE(windowState(1, otherWnd).open, 1);

    EventRecordvideoWidget *page = showRecordPage(alarmEvent(kCamera, kEventChannel));
    QVERIFY(page);
    clearCommandLog();
    page->onClickedPlay();
    const QList<CommandLogEntry> log = commandLog();
    QCOMPARE(log.size(), 2);
    QCOMPARE(log.at(0).record.nCode, int(LM_PLAYBACK_STOP));
    QCOMPARE(log.at(0).record.nArg4, 0);   // every window of the channel
    QCOMPARE(log.at(0).record.nArg1, kEventChannel - 1);
    QCOMPARE(log.at(0).flag, 1);
    QCOMPARE(log.at(1).record.nCode, int(LM_PLAYBACK_START));
    CCommon::instance()->StopPlayback(kCamera, kEventChannel, otherWnd, 0, 1);
}

void tst_EventVideo::failedStartAndUnknownChannel()
{
    EventRecordvideoWidget *page = showRecordPage(alarmEvent(kCamera, kEventChannel));
    QVERIFY(page);
    MessageBoxRecorder boxes;
    scriptResult(LM_PLAYBACK_START, QStringLiteral("1"), ErrNotFound);
    page->onClickedPlay();
    QVERIFY(page->controlBar()->showsPause());
    QTRY_COMPARE(boxes.texts, QStringList{QStringLiteral("play record failed or have no record!")});
    QVERIFY(!page->controlBar()->showsPause());

    // A channel the device table does not hold: nothing is sent, the bar
    // goes back to its stopped look a moment later.
    resetScripts();
    EventDBInfo unknown = alarmEvent(kCamera, 40);
    page->setEventInfo(&unknown);
    page->controlBar()->setPlayState(true);
    clearCommandLog();
    page->onClickedPlay();
    QVERIFY(commandLog().isEmpty());
    QVERIFY(page->controlBar()->showsPause());
    QTRY_VERIFY(!page->controlBar()->showsPause());
}

void tst_EventVideo::stepsNeedAnOpenPlayback()
{
    EventRecordvideoWidget *page = showRecordPage(alarmEvent(kCamera, kEventChannel));
    QVERIFY(page);
    page->onClickedPrev();
    page->onClickedBack();
    page->onClickedSpeedAdd();
    page->onClickedSaveAs();
    QCOMPARE(directCalls(QStringLiteral("PlaybackStepFrame")), 0);
    QCOMPARE(directCalls(QStringLiteral("PlaybackFast")), 0);
    QVERIFY(commandLog(LM_PLAYBACK_SAVE_START).isEmpty());
    QVERIFY(!page->isSaving());

    page->onClickedPlay();
    QVERIFY(waitPlaying(page));
    page->onClickedBack();
    QCOMPARE(directCalls(QStringLiteral("PlaybackStepFrame"), page->videoHandle(), 1), 1);
}

void tst_EventVideo::stopWithNothingPlaying()
{
    EventRecordvideoWidget *page = showRecordPage(alarmEvent(kCamera, kEventChannel));
    QVERIFY(page);
    page->controlBar()->setPlayState(true);
    page->controlBar()->onSlotSpeedValue(100);
    QSignalSpy closed(page, &EventRecordvideoWidget::signalClosePlayingOk);
    clearCommandLog();
    page->onClickedStop();
    QCOMPARE(commandLog(LM_PLAYBACK_STOP).size(), 1);
    QCOMPARE(commandLog(LM_PLAYBACK_STOP).first().record.nArg4, page->videoHandle());
    QVERIFY(!page->controlBar()->showsPause());
    QCOMPARE(page->controlBar()->speedLabel()->text(), QStringLiteral("1x"));
    QVERIFY(closed.isEmpty());
}

// The module's stop answer ends a copy being saved and closes the playback
// of the channel the answer names (its 0-based channel, plus one).
void tst_EventVideo::stopAnswerEndsTheSavedCopy()
{
    EventRecordvideoWidget *page = showRecordPage(alarmEvent(kCamera, kEventChannel));
    QVERIFY(page);
    const int hWnd = page->videoHandle();
    page->onClickedPlay();
    QVERIFY(waitPlaying(page));
    page->onClickedSaveAs();
    QVERIFY(page->isSaving());
    QSignalSpy closed(page, &EventRecordvideoWidget::signalClosePlayingOk);
    clearCommandLog();
    // Another part of the client stops this window's playback.
    CCommon::instance()->StopPlayback(kCamera, kEventChannel, hWnd, 0, 0);
    QTRY_COMPARE(closed.size(), 1);
    QVERIFY(!page->isSaving());
    QCOMPARE(commandLog(LM_PLAYBACK_SAVE_STOP).size(), 1);
    const QList<CommandLogEntry> closes = commandLog(LM_PLAYBACK_CLOSE);
    QCOMPARE(closes.size(), 1);
    QCOMPARE(closes.first().record.nArg1, kEventChannel - 1);
    QCOMPARE(QByteArray(closes.first().record.szText1), QByteArray("1"));
    QVERIFY(!page->controlBar()->showsPause());
}

void tst_EventVideo::watchStopsStalledOrLongPlaybacks()
{
    EventRecordvideoWidget *page = showRecordPage(alarmEvent(kCamera, kEventChannel, kAlarm));
    QVERIFY(page);
    const int hWnd = page->videoHandle();
    const qint64 alarm = kAlarm.toSecsSinceEpoch();
    auto tick = [page](int n) {
        for (int i = 0; i < n; ++i)
            QMetaObject::invokeMethod(page, "playTimeSlot");
    };
    auto reportPlayTime = [hWnd](qint64 t) { QVERIFY(::reportPlayTime(hWnd, t)); };

    // Off normal speed the play time may stand still: the watch lets it be.
    page->onClickedPlay();
    QVERIFY(waitPlaying(page));
    QVERIFY(advancePlayClock(1));
    page->onClickedSpeedSub();
    tick(6);
    QVERIFY(page->isWatching());
    QCOMPARE(windowState(1, hWnd).open, 1);
    page->onClickedStop();
    QTRY_COMPARE(windowState(1, hWnd).open, 0);

    // At normal speed a play time that stands still for five ticks: stopped.
    page->onClickedPlay();
    QVERIFY(waitPlaying(page));
    QVERIFY(advancePlayClock(1));
    tick(4);
    QVERIFY(page->isWatching());
    tick(1);
    QVERIFY(!page->isWatching());
    QTRY_COMPARE(windowState(1, hWnd).open, 0);

    // The watch counts from the first play time the module reports, however
    // late it comes, and stops a playback that has run more than 30 seconds.
    page->onClickedPlay();
    QVERIFY(waitPlaying(page));
    tick(1);
    reportPlayTime(alarm - 5);
    tick(1);
    reportPlayTime(alarm + 5);
    tick(1);
    reportPlayTime(alarm + 25);
    tick(1);
    QVERIFY(page->isWatching());
    QCOMPARE(windowState(1, hWnd).open, 1);
    reportPlayTime(alarm + 26);
    tick(1);
    QVERIFY(!page->isWatching());
    QTRY_COMPARE(windowState(1, hWnd).open, 0);
}

// A device that keeps alarm video plays the module's alarm video: start,
// pause, resume and stop go through the alarm-video operations, whose
// answers are not emitted.
void tst_EventVideo::alarmVideoOfAKeepingDevice()
{
    EventRecordvideoWidget *page = showRecordPage(alarmEvent(kKeeper, 1));
    QVERIFY(page);
    const int hWnd = page->videoHandle();
    clearCommandLog();
    QTest::mouseClick(page->controlBar()->playButton(), Qt::LeftButton);
    QVERIFY(commandLog(LM_PLAYBACK_START).isEmpty());
    const QList<CommandLogEntry> starts = commandLog(LM_ALARM_RECORD_START);
    QCOMPARE(starts.size(), 1);
    QCOMPARE(starts.first().record.nArg1, 0);
    QCOMPARE(starts.first().record.nArg4, hWnd);
    QCOMPARE(segmentOf(starts.first()).llStartTime, kAlarm.toSecsSinceEpoch() - 5);
    QTRY_COMPARE(windowState(3, hWnd).open, 1);
    QTRY_VERIFY(paintedFrames(hWnd) > 1);
    QVERIFY(videoMoves(page->videoArea()));

    // Play on a running alarm video does not start it over.
    page->onClickedPlay();
    QCOMPARE(commandLog(LM_ALARM_RECORD_START).size(), 1);

    QTest::mouseClick(page->controlBar()->pauseButton(), Qt::LeftButton);
    QCOMPARE(directCalls(QStringLiteral("SetAlarmVideoLocalPause")), 1);
    QCOMPARE(windowState(3, hWnd).paused, 1);
    QTest::mouseClick(page->controlBar()->playButton(), Qt::LeftButton);
    QCOMPARE(directCalls(QStringLiteral("SetAlarmVideoLocalPause")), 2);
    QCOMPARE(windowState(3, hWnd).paused, 0);
    QVERIFY(page->isWatching());

    // No playback answer follows 810: the page ends the video itself.
    QSignalSpy closed(page, &EventRecordvideoWidget::signalClosePlayingOk);
    QTest::mouseClick(page->controlBar()->stopButton(), Qt::LeftButton);
    QCOMPARE(commandLog(LM_ALARM_RECORD_STOP).size(), 1);
    QVERIFY(commandLog(LM_PLAYBACK_STOP).isEmpty());
    QCOMPARE(closed.count(), 1);
    QTRY_COMPARE(windowState(3, hWnd).open, 0);
    QVERIFY(!page->isWatching());
}

void tst_EventVideo::offlineDeviceStopsItsPages()
{
    EventRecordvideoWidget *record = showRecordPage(alarmEvent(kCamera, kEventChannel));
    QVERIFY(record);
    auto *live = new EventRealvideoWidget(m_host.get());
    live->setGeometry(0, 0, 160, 120);
    live->show();
    live->openLive(kCamera, kEventChannel);
    record->onClickedPlay();
    QVERIFY(waitPlaying(record));
    QTRY_COMPARE(windowState(0, live->videoHandle()).open, 1);

    // Another device going offline changes nothing.
    QSignalSpy down(CCommon::instance(), &CCommon::signalDeviceDown);
    clearCommandLog();
    QVERIFY(raiseAlarmStatus(QStringLiteral("2"), 22, 0, 1));
    QTRY_COMPARE(down.size(), 1);
    QVERIFY(commandLog(LM_PLAYBACK_STOP).isEmpty());
    QVERIFY(commandLog(LM_REALPLAY_STOP).isEmpty());
    QVERIFY(record->controlBar()->showsPause());

    // The event's device: both pages stop. The device is gone, so the
    // playback stop cannot be sent; the live stop is sent regardless.
    QVERIFY(setDeviceOnline(QStringLiteral("1"), false));
    QTRY_COMPARE(down.size(), 2);
    QTRY_COMPARE(commandLog(LM_REALPLAY_STOP).size(), 1);
    QVERIFY(!record->controlBar()->showsPause());
    QCOMPARE(record->controlBar()->speedLabel()->text(), QStringLiteral("1x"));
    QVERIFY(setDeviceOnline(QStringLiteral("1"), true));
    QVERIFY(DevicesFixture::loginAll());
}

void tst_EventVideo::monitorPlaysTheChannelLive()
{
    auto *page = new EventRealvideoWidget(m_host.get());
    page->resize(m_host->size());
    // No window yet: nothing opens.
    page->openLive(kCamera, kEventChannel);
    QVERIFY(commandLog(LM_REALPLAY_START).isEmpty());
    m_host->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_host.get()));
    const int hWnd = page->videoHandle();
    QVERIFY(hWnd != 0);

    page->openLive(kCamera, 0);
    QVERIFY(commandLog(LM_REALPLAY_START).isEmpty());

    page->openLive(kCamera, kEventChannel);
    const QList<CommandLogEntry> starts = commandLog(LM_REALPLAY_START);
    QCOMPARE(starts.size(), 1);
    QCOMPARE(starts.first().record.nArg2, kEventChannel - 1);
    QCOMPARE(starts.first().record.nArg4, hWnd);
    QTRY_VERIFY(paintedFrames(hWnd) > 1);
    QVERIFY(notBlank(page->videoArea()));
    QVERIFY(videoMoves(page->videoArea()));

    QSignalSpy closed(page, &EventRealvideoWidget::signalClosePlayingOk);
    page->onSlotCloseMe();
    QVERIFY(!page->isVisible());
    QCOMPARE(commandLog(LM_REALPLAY_STOP).size(), 1);
    QTRY_COMPARE(closed.size(), 1);
    QTRY_VERIFY(!paintedHandles().contains(hWnd));
}

TAVREX_TEST_MAIN(tst_EventVideo)
#include "tst_eventvideo.moc"
