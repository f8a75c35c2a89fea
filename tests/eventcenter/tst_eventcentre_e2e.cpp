// The operator's way from an alarm of the stand-in to its recording: with an
// armed plan of level 0 on one channel of each encoder, a motion alarm that
// the module reports on its own thread passes the subscription and the hub,
// is stored and shows first as a red card on Total and Alarm; selecting it
// shows its detail, and play sends the recording around the alarm time, by
// the module's alarm video for the encoder that keeps it; "Ignore" takes its
// cards away. Two downloads of alarms with the same time on two devices run
// side by side without touching each other.

#include "EventCentreFixture.h"

#include "AlarmSubscribeManage.h"
#include "EventCenterWidget.h"
#include "EventDetailWidget.h"
#include "EventListWidget.h"
#include "EventPlayWidget.h"
#include "EventViewWidget.h"
#include "LogicMdlCode.h"
#include "MessageCenter.h"
#include "PreviewEventWidget.h"
#include "PushButton.h"
#include "QuLumenPrivate.h"
#include "QuLumenWidget.h"
#include "VideoProbe.h"
#include "TestMain.h"

#include <QLabel>
#include <QPushButton>

#include <memory>

using namespace EventCentreTest;
using namespace LogicMdlTest;

namespace {

const QDateTime kAlarm(QDate(2024, 3, 1), QTime(12, 0, 0));
const QString kTime = kAlarm.toString(QStringLiteral("yyyy-MM-dd hh:mm:ss"));
const qint64 T = kAlarm.toSecsSinceEpoch();

// A motion alarm of channel 1 as the module reports it on its report thread.
bool reportMotion(int dev)
{
    clearDeliveryLog();
    Kavo_Proto_t r;
    ClearKavoProto(r);
    r.nCode = LM_ALARM_EVENT;
    r.nArg1 = 3;
    r.nArg4 = 0;
    writeFieldText(r.szText1, QString::number(dev));
    writeFieldText(r.szText2, kTime);
    return injectReport(r) && waitForDeliveries(1, 5000, LM_ALARM_EVENT);
}

QString clipFile(int dev, int channel)
{
    return QDir::current().filePath(QStringLiteral("video/%1_%2_%3_%4.dav")
                                        .arg(dev)
                                        .arg(channel - 1)
                                        .arg(kAlarm.addSecs(-60).toString(QStringLiteral("yyyyMMddhhmmss")),
                                             kAlarm.addSecs(60).toString(QStringLiteral("yyyyMMddhhmmss"))));
}

} // namespace

class tst_EventCentreE2E : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();
    void alarmToCardDetailAndRecording_data();
    void alarmToCardDetailAndRecording();
    void downloadsOfTheSameTimeKeepApart();

private:
    // The hub's tick and the page's store run, as their timers would run
    // them, until the store holds rows alarms.
    bool takeIn(int rows);
    QVector<PreviewEventWidget *> cards(int tab) const;

    DevicesFixture f;
    std::unique_ptr<EventCenterWidget> m_page;
    std::unique_ptr<MessageBoxRecorder> m_boxes;
};

void tst_EventCentreE2E::initTestCase()
{
    QVERIFY(startWithDevices(f));
    CCommon::instance()->StartNoticePump();
    QVERIFY(AlarmLinkageSetup::savePlan(QStringLiteral("Entrances"), 3, 0, true,
                                        {AlarmLinkageSetup::sourceChannel(kCamera, 1, 3),
                                         AlarmLinkageSetup::sourceChannel(kKeeper, 1, 3)}));
    for (int dev : {kCamera, kKeeper})
        QVERIFY(AlarmSubscribeManage::instance()->saveSubscribe(1, AlarmLinkageSetup::allWeekSubscription(dev, 1, 3)));
    // The linkage's pop-up is not what this test looks at.
    MessageCenter::instance()->setPopupStatus(false);
}

void tst_EventCentreE2E::cleanupTestCase()
{
    AlarmSubscribeManage::release();
    stop(f);
}

void tst_EventCentreE2E::init()
{
    resetScripts();
    setPlayClockFrozen(true);
    clearCommandLog();
    m_boxes = std::make_unique<MessageBoxRecorder>();
    SqlEventDatabase::instance();
    m_page = std::make_unique<EventCenterWidget>();
    m_page->storeTimer()->stop();
    m_page->resize(1200, 800);
    m_page->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_page.get()));
}

void tst_EventCentreE2E::cleanup()
{
    m_page->detailPanel()->player()->setEventInfo(EventDBInfo());
    m_page.reset();
    m_boxes.reset();
    resetPlayClock();
    QSqlQuery(QSqlDatabase::database(QStringLiteral("sqlite_event"))).exec(QStringLiteral("delete from table_alarm"));
}

bool tst_EventCentreE2E::takeIn(int rows)
{
    // The module logs a report just before its callback runs.
    return DevicesFixture::pumpUntil([this, rows] {
        QMetaObject::invokeMethod(MessageCenter::instance(), "onSlotDispatchAlarmMessage", Qt::DirectConnection);
        runStore(m_page.get());
        return count(QStringLiteral("table_alarm")) >= rows;
    });
}

QVector<PreviewEventWidget *> tst_EventCentreE2E::cards(int tab) const
{
    return m_page->eventView()->page(tab)->strip()->cardArea()->cards();
}

void tst_EventCentreE2E::alarmToCardDetailAndRecording_data()
{
    QTest::addColumn<int>("dev");
    QTest::addColumn<int>("code");
    QTest::addColumn<int>("before");
    QTest::newRow("device playback") << kCamera << int(LM_PLAYBACK_START) << 7;
    QTest::newRow("kept alarm video") << kKeeper << int(LM_ALARM_RECORD_START) << 5;
}

void tst_EventCentreE2E::alarmToCardDetailAndRecording()
{
    QFETCH(int, dev);
    QFETCH(int, code);
    QFETCH(int, before);

    QVERIFY(reportMotion(dev));
    QVERIFY(takeIn(1));
    QCOMPARE(count(QStringLiteral("table_alarm")), 1);
    for (int tab : {0, 1}) {
        QCOMPARE(cards(tab).size(), 1);
        QCOMPARE(cards(tab).first()->eventInfo().alarmlevel, 4);
        QCOMPARE(cards(tab).first()->iconName(), QStringLiteral(":/event/mdetect-red-small"));
    }
    for (int tab : {2, 3, 4})
        QVERIFY(cards(tab).isEmpty());
    PreviewEventWidget *card = cards(0).first();
    const int id = card->eventInfo().id;
    QVERIFY(id > 0);

    // Selected: the detail shows it.
    QTest::mouseClick(card, Qt::LeftButton);
    EventDetailWidget *detail = m_page->detailPanel();
    QTRY_COMPARE(detail->eventInfo().id, id);
    QCOMPARE(detail->timeValue()->text(), QStringLiteral("12:00:00"));
    QVERIFY(card->isSelected());

    // Play: the recording around the alarm time, into the player's window.
    EventPlayWidget *player = detail->player();
    QTest::mouseClick(player->playButton(), Qt::LeftButton);
    const QList<CommandLogEntry> starts = commandLog(code);
    QCOMPARE(starts.size(), 1);
    QCOMPARE(QByteArray(starts.first().record.szText1), QByteArray::number(dev));
    QCOMPARE(starts.first().record.nArg4, player->videoHandle());
    QCOMPARE(segmentOf(starts.first()).llStartTime, T - before);
    QCOMPARE(segmentOf(starts.first()).llEndTime, T + 10);
    QVERIFY(commandLog(code == LM_PLAYBACK_START ? LM_ALARM_RECORD_START : LM_PLAYBACK_START).isEmpty());
    QTRY_VERIFY(paintedFrames(player->videoHandle()) > 1);
    QVERIFY(notBlank(player->videoLabel()));
    QVERIFY(player->isPlaying());
    QVERIFY(m_boxes->texts.isEmpty());

    // "Ignore": the cards go, the detail empties, the store has it ignored.
    QTest::mouseClick(card->ignoreButton(), Qt::LeftButton);
    QTRY_VERIFY(cards(0).isEmpty());
    QVERIFY(cards(1).isEmpty());
    QCOMPARE(detail->eventInfo().id, 0);
    QVERIFY(!player->isPlaying());
    QCOMPARE(rows(QStringLiteral("select dealresult from table_alarm where id = %1").arg(id)).first().first().toInt(),
             1002);
}

// The first card's clip downloads in the detail panel; the second alarm,
// same time, other device, downloads in a player of its own (as the face
// pages' alarm video window would). Each finishes its own file; neither
// takes the other's answers for its own.
void tst_EventCentreE2E::downloadsOfTheSameTimeKeepApart()
{
    QVERIFY(reportMotion(kCamera));
    QVERIFY(takeIn(1));
    QCOMPARE(cards(0).size(), 1);
    PreviewEventWidget *first = cards(0).first();
    QTest::mouseClick(first, Qt::LeftButton);
    QTRY_COMPARE(m_page->detailPanel()->eventInfo().id, first->eventInfo().id);
    EventPlayWidget *player = m_page->detailPanel()->player();
    QTest::mouseClick(player->downloadButton(), Qt::LeftButton);
    QTRY_COMPARE(commandLog(LM_DOWNLOAD_START).size(), 1);
    QVERIFY(!player->recordMark()->isHidden());

    // The first download has moved on before the second starts.
    QVERIFY(waitForDeliveries(1, 5000, LM_DOWNLOAD_PROGRESS));

    QVERIFY(reportMotion(kKeeper));
    QVERIFY(takeIn(2));
    QCOMPARE(cards(0).size(), 2);
    QCOMPARE(cards(0).at(1), first);
    QCOMPARE(m_page->detailPanel()->eventInfo().id, first->eventInfo().id);
    QCOMPARE(cards(0).first()->eventInfo().alarmtime, first->eventInfo().alarmtime);

    EventPlayWidget other;
    other.resize(246, 174);
    other.show();
    QVERIFY(QTest::qWaitForWindowExposed(&other));
    other.setEventInfo(cards(0).first()->eventInfo());
    QTest::mouseClick(other.downloadButton(), Qt::LeftButton);
    QTRY_COMPARE(commandLog(LM_DOWNLOAD_START).size(), 2);

    // Both run to their end; each player stops its own download once.
    QTRY_VERIFY_WITH_TIMEOUT(!player->isDownloading() && !other.isDownloading(), 10000);
    QVERIFY(player->recordMark()->isHidden());
    const QList<CommandLogEntry> stops = commandLog(LM_DOWNLOAD_STOP);
    QCOMPARE(stops.size(), 2);
    QStringList stopped;
    for (const CommandLogEntry &e : stops)
        stopped << QString::fromLatin1(e.record.szText1);
    stopped.sort();
    QCOMPARE(stopped, (QStringList{QStringLiteral("1"), QStringLiteral("2")}));
    QTRY_VERIFY(QFileInfo(clipFile(kCamera, 1)).isFile());
    QTRY_VERIFY(QFileInfo(clipFile(kKeeper, 1)).isFile());
    QVERIFY(m_boxes->texts.isEmpty());
}

TAVREX_TEST_MAIN(tst_EventCentreE2E)
#include "tst_eventcentre_e2e.moc"
