// The "Monitor" and "Record" tabs of the handling dialog against the stand-in
// module: the live channel plays on "Monitor" (a moving picture in the tab),
// the recording around the alarm plays on "Record" from its play button, and
// leaving a tab or closing the dialog stops what played there.
#include "CCommon.h"
#include "DealwithTabWidget.h"
#include "DevicesFixture.h"
#include "EventDealwithWidget.h"
#include "EventRealvideoWidget.h"
#include "EventRecordvideoWidget.h"
#include "LogicMdlCode.h"
#include "StoreText.h"
#include "TestMain.h"

#include <QTabWidget>
#include <QtTest>

using namespace LogicMdlTest;

namespace {

constexpr int kVideoCamera = 1;
constexpr int kVideoChannel = 2;

int windowOpen(int kind, int hWnd)
{
    int open = 0, paused = 0, speed = 0, value = 0, sound = 0, stream = 0;
    CCommon::instance()->GetWindowPlayState(kind, hWnd, &open, &paused, &speed, &value, &sound, &stream);
    return open;
}

} // namespace

class tst_DealwithVideo : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void tabsPlayAndStop();

private:
    DevicesFixture f;
};

void tst_DealwithVideo::initTestCase()
{
    f.start();
    setAutoAlarmInterval(0);
    DeviceDBInfo camera = DevicesFixture::installed(kVideoCamera, QStringLiteral("Dome"), QStringLiteral("encoder"), 0);
    camera.myGroup = 101;
    DevicesFixture::add(camera);
    QVERIFY(DevicesFixture::loginAll());
    CCommon::instance()->SetLoginUser(QStringLiteral("operator"), 1, 0x3fff);
    CCommon::instance()->StartNoticePump();
}

void tst_DealwithVideo::cleanupTestCase()
{
    f.stop();
}

void tst_DealwithVideo::tabsPlayAndStop()
{
    clearCommandLog();
    EventDBInfo event;
    event.id = 3;
    event.dev = kVideoCamera;
    event.chan = kVideoChannel;
    event.alarmtype = event.alarmsubtype = 3;
    event.alarmlevel = 2;
    setStoreText(event.alarmtime, QStringLiteral("2024-03-01 12:00:00"));
    DealwithTabWidget dialog;
    dialog.setWindowModality(Qt::NonModal);
    dialog.resize(800, 600);
    dialog.setEventInfo(&event);
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));

    // "Monitor": the event's channel live, with a moving picture.
    dialog.tabWidget()->setCurrentIndex(1);
    EventRealvideoWidget *live = dialog.realVideoPage();
    const QList<CommandLogEntry> starts = commandLog(LM_REALPLAY_START);
    QCOMPARE(starts.size(), 1);
    QCOMPARE(starts.first().record.nArg2, kVideoChannel - 1);
    QCOMPARE(starts.first().record.nArg4, live->videoHandle());
    QTRY_VERIFY(paintedFrames(live->videoHandle()) > 1);
    const QImage first = live->videoArea()->grab().toImage();
    QVERIFY(QTest::qWaitFor([&] { return live->videoArea()->grab().toImage() != first; }, 3000));

    // "Record": the live stream stops; the play button plays the recording.
    dialog.tabWidget()->setCurrentIndex(2);
    QCOMPARE(commandLog(LM_REALPLAY_STOP).size(), 1);
    EventRecordvideoWidget *record = dialog.recordVideoPage();
    record->onClickedPlay();
    const QList<CommandLogEntry> plays = commandLog(LM_PLAYBACK_START);
    QCOMPARE(plays.size(), 1);
    QTRY_COMPARE(windowOpen(1, record->videoHandle()), 1);

    // "Handle" stops the recording; closing leaves the dialog on "Handle".
    dialog.tabWidget()->setCurrentIndex(0);
    QTRY_COMPARE(windowOpen(1, record->videoHandle()), 0);
    dialog.tabWidget()->setCurrentIndex(1);
    QCOMPARE(commandLog(LM_REALPLAY_START).size(), 2);
    QTRY_VERIFY(paintedFrames(live->videoHandle()) > 0);
    dialog.onExitDealwith();
    QVERIFY(commandLog(LM_REALPLAY_STOP).size() >= 3);
    QTRY_VERIFY(!paintedHandles().contains(live->videoHandle()));
    QCOMPARE(dialog.tabWidget()->currentIndex(), 0);
    QVERIFY(!dialog.isVisible());
}

TAVREX_TEST_MAIN(tst_DealwithVideo)
#include "tst_dealwithvideo.moc"
