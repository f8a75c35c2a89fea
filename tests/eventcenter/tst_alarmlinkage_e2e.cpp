// An alarm from end to end: the stand-in raises motion alarms on its report
// thread; the subscription lets them in; the hub hands them to the event
// centre, which stores them and shows a red card, and runs the plan's
// linkage: the pop-up plays the linked channels, the stand-alone decoder gets
// its split and polling plan, and the push thread opens, fills and closes a
// window on the TV wall.

#include "LinkageFixture.h"

#include "EventCenterWidget.h"
#include "EventListWidget.h"
#include "EventViewWidget.h"
#include "PreviewEventWidget.h"
#include "PushVideoWindow.h"
#include "QuLumenPrivate.h"
#include "QuLumenWidget.h"
#include "RealTimeMonitor.h"
#include "SqlEventDatabase.h"
#include "StoreText.h"
#include "TvWallPushLinkAlarmThread.h"
#include "TestMain.h"

#include <QImage>

#include <cstring>
#include <memory>
#include <thread>

using namespace LogicMdlTest;

namespace {

int storedAlarms()
{
    QSqlQuery q(QSqlDatabase::database(QStringLiteral("sqlite_event")));
    if (!q.exec(QStringLiteral("select count(*) from table_alarm where dev=12 and alarmtype=3")) || !q.next())
        return -1;
    return q.value(0).toInt();
}

QImage gridPicture(PushVideoWindow *w)
{
    return w->monitor()->getSingleScreen(1)->grab().toImage();
}

bool notBlank(const QImage &image)
{
    const QRgb first = image.pixel(0, 0);
    for (int y = 0; y < image.height(); y += 4) {
        for (int x = 0; x < image.width(); x += 4) {
            if (image.pixel(x, y) != first)
                return true;
        }
    }
    return false;
}

} // namespace

class tst_AlarmLinkageE2E : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void motionAlarmRunsItsPlan();

private:
    LinkageFixture f;
};

void tst_AlarmLinkageE2E::init()
{
    f.start();
}

void tst_AlarmLinkageE2E::cleanup()
{
    SqlEventDatabase::release();
    f.stop();
}

void tst_AlarmLinkageE2E::motionAlarmRunsItsPlan()
{
    // The stand-in stamps alarms with the real time: so does the client here.
    CoreClock::clearOverride();
    const QDateTime now = QDateTime::currentDateTime();
    const int quarter = (now.date().dayOfWeek() - 1) * 96 + now.time().msecsSinceStartOfDay() / 900000;

    SqlEventDatabase::instance();
    EventCenterWidget page;
    // The store runs with the test's pump.
    page.storeTimer()->stop();

    // Channel 1 of the encoder subscribed for motion detection, all week.
    const AlarmSubscribeDBInfo subscription = AlarmLinkageSetup::allWeekSubscription(LinkageFixture::Encoder, 1, 3);
    QVERIFY(AlarmSubscribeManage::instance()->saveSubscribe(1, subscription));

    // Level 0, armed in this quarter-hour and the next; channels 1 and 2 in
    // the pop-up; channel 1 pushed to the wall master for 10 s (long enough
    // for the window's answers on a loaded machine) and to the
    // stand-alone decoder.
    EventPlanManage *plans = EventPlanManage::instance();
    EventPlanDBInfo plan;
    plans->copyEditPlan(plan);
    setStoreText(plan.Name, QStringLiteral("Gate motion"));
    plan.AlarmType = 3;
    plan.Level = 0;
    plan.Active = 1;
    plan.Time[quarter] = EventPlanDBInfo::kArmed;
    plan.Time[(quarter + 1) % 672] = EventPlanDBInfo::kArmed;
    plans->setEditPlan(plan);
    const EPChannelDBInfo source = AlarmLinkageSetup::sourceChannel(LinkageFixture::Encoder, 1, 3);
    plans->setEditChannels({source});
    const QList<EPLinkChannelDBInfo> links = {
        AlarmLinkageSetup::linkedChannel(LinkageFixture::Encoder, 1, EPLinkChannelDBInfo::kLive),
        AlarmLinkageSetup::linkedChannel(LinkageFixture::Encoder, 2, EPLinkChannelDBInfo::kLive)};
    plans->setEditLinkChannels(links);
    plans->setEditTvLink(source.ChannelId, {LinkageFixture::Master, LinkageFixture::StandAlone}, {10, 20});
    QCOMPARE(plans->saveNewPlan(), 0);

    // The hub's one-second tick is run by the test: on a loaded machine the
    // wall clock says nothing about ticks.
    MessageCenter *center = MessageCenter::instance();
    QVERIFY(center->popupStatus());

    // Motion alarms of channel 1 from the stand-in's report thread.
    clearDeliveryLog();
    setAutoAlarmSource(QStringLiteral("12"), 0, 3);
    // One alarm: the next would come two seconds later.
    setAutoAlarmInterval(2000);
    QVERIFY(waitForDeliveries(1, 5000, LM_ALARM_EVENT));
    // No more alarms: neither from the channel nor from the installation's round.
    setAutoAlarmInterval(0);
    setAutoAlarmSource(QString(), 0, 0);
    const QList<DeliveryLogEntry> delivered = deliveryLog();
    QVERIFY(!delivered.isEmpty());
    QCOMPARE(delivered.last().record.nCode, int(LM_ALARM_EVENT));
    QCOMPARE(delivered.last().threadId, reportThreadId());

    // Stored by a tick of the hub once the core has pumped the alarm in, and
    // the page's next store run.
    QVERIFY(LinkageFixture::pumpUntil(
        [&]() {
            QMetaObject::invokeMethod(center, "onSlotDispatchAlarmMessage", Qt::DirectConnection);
            page.onSlotTimerRunning();
            return storedAlarms() > 0 && !page.isStoring();
        },
        30000));
    QVERIFY(storedAlarms() >= 1);
    // The plan's level 0 makes it an alarm: a red card on Total and Alarm.
    for (int tab : {0, 1}) {
        const QVector<PreviewEventWidget *> cards = page.eventView()->page(tab)->strip()->cardArea()->cards();
        QVERIFY(!cards.isEmpty());
        QCOMPARE(cards.first()->eventInfo().alarmlevel, 4);
        QCOMPARE(cards.first()->iconName(), QStringLiteral(":/event/mdetect-red-small"));
    }

    // The pop-up came up with the plan and plays its two channels.
    auto *popup = dynamic_cast<PushVideoWindow *>(plans->pushVideoWindow());
    QVERIFY(popup);
    QVERIFY(popup->isVisible());
    QCOMPARE(popup->shownPlanId(), plan.ID);
    QList<int> ways;
    for (const CommandLogEntry &e : f.sent(LM_REALPLAY_START))
        ways << e.record.nArg2 + 1;
    QCOMPARE(ways, (QList<int>{1, 2}));
    QVERIFY(QTest::qWaitForWindowExposed(popup));
    QTRY_VERIFY_WITH_TIMEOUT(notBlank(gridPicture(popup)), 5000);
    const QImage first = gridPicture(popup);
    QTRY_VERIFY_WITH_TIMEOUT(gridPicture(popup) != first, 3000);

    // The stand-alone decoder: a one-window split and the polling plan of
    // channel 1 with the encoder's account.
    const QList<CommandLogEntry> splits = f.sent(LM_DECODER_SET_SPLIT);
    QVERIFY(!splits.isEmpty());
    QCOMPARE(QByteArray(splits.first().record.szText1), QByteArray("31"));
    QCOMPARE(LinkageFixture::intAt(splits.first().attachment, 0), 1);
    const QList<CommandLogEntry> polls = f.sent(LM_DECODER_DECODE);
    QVERIFY(!polls.isEmpty());
    const CommandLogEntry &poll = polls.first();
    QCOMPARE(poll.record.nArg1, 6);
    QCOMPARE(QByteArray(poll.record.szText1), QByteArray("31"));
    const QByteArray window = attachmentBytes(poll, 0, 4 + 35208);
    QCOMPARE(LinkageFixture::intAt(window, 0), 1);
    QCOMPARE(LinkageFixture::intAt(window, 4), 0);
    QCOMPARE(LinkageFixture::intAt(window, 8), 1);
    QCOMPARE(LinkageFixture::intAt(window, 12 + 4), 0);
    QCOMPARE(LinkageFixture::intAt(window, 12 + 12), 20);
    QCOMPARE(LinkageFixture::textAt(window, 12 + 20, 128), QByteArray("127.0.0.64"));
    QCOMPARE(LinkageFixture::intAt(window, 12 + 148), 8000);
    QCOMPARE(LinkageFixture::textAt(window, 12 + 152, 16), QByteArray("admin"));
    QCOMPARE(LinkageFixture::textAt(window, 12 + 168, 16), QByteArray("admin123"));
    QCOMPARE(LinkageFixture::intAt(window, 4 + 35080), 0);
    QVERIFY(f.answered(LM_DECODER_DECODE, 1));

    // The push thread: a window opened on the wall, filled with channel 1,
    // and closed once its ten seconds are up.
    auto freeWindows = [](int operation) {
        QList<CommandLogEntry> out;
        for (const CommandLogEntry &e : commandLog(LM_DECODER_OPEN_FREE_WINDOW)) {
            if (e.record.nArg1 == operation)
                out << e;
        }
        return out;
    };
    QVERIFY(LinkageFixture::pumpUntil([&]() { return !freeWindows(2).isEmpty(); }, 40000));
    const CommandLogEntry open = freeWindows(1).first();
    QCOMPARE(QByteArray(open.record.szText1), QByteArray("30"));
    QCOMPARE(QByteArray(open.record.szText2), QByteArray("VS-1"));
    QVERIFY(open.threadId != std::this_thread::get_id());     // sent from the push thread
    const QList<CommandLogEntry> plays = f.sent(LM_DECODER_WINDOW_PLAY);
    QVERIFY(!plays.isEmpty());
    const int windowId = plays.first().record.nArg4;
    QVERIFY(windowId >= 1024);
    QCOMPARE(LinkageFixture::intAt(attachmentBytes(plays.first(), 172, 4), 0), 0);
    QCOMPARE(freeWindows(2).first().record.nArg5, windowId);
    QVERIFY(f.answered(LM_DECODER_OPEN_FREE_WINDOW, 2));
    QVERIFY(LinkageFixture::pumpUntil([&]() {
        const QList<OpenWindInfo> windows = plans->pushThread()->openWindows();
        return windows.size() == 1 && windows.first().windowId == 0 && !windows.first().busy;
    }));
    QCOMPARE(plans->pushThread()->taskCount(), 0);
}

TAVREX_TEST_MAIN(tst_AlarmLinkageE2E)
#include "tst_alarmlinkage_e2e.moc"
