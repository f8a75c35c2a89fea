// The event centre's intake: every alarm the hub hands over becomes an event
// record with the level of its event plan, and the store run writes what
// arrived in one batch and shows it as cards. A store that refuses writes
// keeps the alarms for the next run.

#include "EventCentreFixture.h"

#include "AlarmPictureFolder.h"
#include "CDevManager.h"
#include "EventCenterWidget.h"
#include "EventListWidget.h"
#include "EventRecordMaker.h"
#include "FileFolders.h"
#include "EventViewWidget.h"
#include "CoreText.h"
#include "FileOpenWatch.h"
#include "HeapInUse.h"
#include "Kavo_Proto_t.h"
#include "LayoutLabel.h"
#include "LogicMdlCode.h"
#include "MessageCenter.h"
#include "OutsidePictures.h"
#include "PicturesLoading.h"
#include "PreviewEventWidget.h"
#include "QuLumenPrivate.h"
#include "QuLumenWidget.h"
#include "TestMain.h"

#include <QElapsedTimer>
#include <QScopeGuard>
#include <QSemaphore>

#include <algorithm>
#include <memory>

using namespace EventCentreTest;

namespace {

const QString kIntakeTime = QStringLiteral("2024-03-01 12:00:00");

QVector<PreviewEventWidget *> cardsOf(EventCenterWidget *page, int tab)
{
    return page->eventView()->page(tab)->strip()->cardArea()->cards();
}

QList<int> cardIds(EventCenterWidget *page, int tab)
{
    QList<int> ids;
    for (PreviewEventWidget *card : cardsOf(page, tab))
        ids << card->eventInfo().id;
    return ids;
}

// An alarm as the module's callback hands it, on the caller's thread.
bool deliverAlarm(int dev, int way, const QString &time)
{
    Kavo_Proto_t rec;
    ClearKavoProto(rec);
    rec.nCode = LM_ALARM_EVENT;
    rec.nArg1 = 153;
    rec.nArg4 = way;
    writeFieldText(rec.szText1, QString::number(dev));
    writeFieldText(rec.szText2, time);
    return LogicMdlTest::deliverOnCallingThread(rec);
}

int rowsOfDevice(int dev)
{
    return rows(QStringLiteral("select count(*) from table_alarm where dev = %1").arg(dev)).first().first().toInt();
}

// A picture the module wrote for an alarm of dev, in the device's folder.
QString writtenPicture(int dev, int i)
{
    const QDir folder(QDir(AlarmPictureFolder::root()).filePath(QString::number(dev)));
    if (!folder.mkpath(QStringLiteral(".")))
        return QString();
    const QString path = folder.filePath(QStringLiteral("capture_%1.jpg").arg(i));
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write("picture") == 7 ? path : QString();
}

// An alarm with a picture as the module's callback hands it.
bool deliverPictureAlarm(int dev, int way, int type, const QString &time, const QString &picture)
{
    Kavo_Proto_t rec;
    ClearKavoProto(rec);
    rec.nCode = LM_ALARM_EVENT;
    rec.nArg1 = type;
    rec.nArg4 = way;
    writeFieldText(rec.szText1, QString::number(dev));
    writeFieldText(rec.szText2, time);
    writeFieldText(rec.szData, picture);
    return LogicMdlTest::deliverOnCallingThread(rec);
}

// The devices of the page's cards, on every tab.
QList<int> cardDevices(EventCenterWidget *page)
{
    QList<int> devices;
    for (int tab = 0; tab < EventViewWidget::kPages; ++tab) {
        for (PreviewEventWidget *card : cardsOf(page, tab))
            devices << card->eventInfo().dev;
    }
    return devices;
}

// kIntakeTime and i seconds.
QString timeAfter(int seconds)
{
    return QDateTime::fromString(kIntakeTime, QStringLiteral("yyyy-MM-dd hh:mm:ss"))
        .addSecs(seconds)
        .toString(QStringLiteral("yyyy-MM-dd hh:mm:ss"));
}

void hand(EventCenterWidget *page, DEVICENOTICE *notice)
{
    page->dispatch(notice);
    notice->Release();
}

QSqlDatabase storeConnection()
{
    return QSqlDatabase::database(QStringLiteral("sqlite_event"));
}

// Inserts into table refused on every connection, the writer's too.
bool refuseInserts(const QString &table, bool refused)
{
    QSqlQuery q(storeConnection());
    return q.exec(refused ? QStringLiteral("create trigger refuse_%1 before insert on %1 "
                                           "begin select raise(abort, 'refused'); end")
                                .arg(table)
                          : QStringLiteral("drop trigger refuse_%1").arg(table));
}

// A connection of the test's own on the store's file, holding its write lock
// while it lives.
class WriteLock
{
public:
    WriteLock()
    {
        m_db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("lock"));
        m_db.setDatabaseName(storeConnection().databaseName());
        m_locked = m_db.open() && QSqlQuery(m_db).exec(QStringLiteral("begin immediate"));
    }
    ~WriteLock()
    {
        release();
        m_db.close();
        m_db = QSqlDatabase();
        QSqlDatabase::removeDatabase(QStringLiteral("lock"));
    }
    bool isLocked() const { return m_locked; }
    void release()
    {
        if (m_locked)
            QSqlQuery(m_db).exec(QStringLiteral("rollback"));
        m_locked = false;
    }

private:
    QSqlDatabase m_db;
    bool m_locked = false;
};

} // namespace

class tst_EventIntake : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();
    void groupsAndLevels_data();
    void groupsAndLevels();
    void routedAndStored_data();
    void routedAndStored();
    void levelOfTheMatchingPlan();
    void oneBatchPerRunInArrivalOrder();
    void aBurstIsStoredASliceAtATime();
    void aRunLeavesTheStoreToItsWriter();
    void aPageMakesItsCardsAFewATurn();
    void aRunFollowsTheHubThroughABurst();
    void aSliceWithANewerRightBehindWaitsForIt();
    void aBurstThatGoesOnShowsItsCards();
    void intelligentAlarmKeepsItsBlocks();
    void pausedAlarmsAreStoredWithoutCards();
    void refusingStoreHoldsAlarmsInMemory();
    void refusedAlarmsKeepTheirPlaceInTheQueue();
    void backlogDropsTheOldestAndCountsThem();
    void refusedMediaRowsHoldTheirAlarms();
    void queuedAlarmsAreStoredWhenThePageGoes();
    void storingGoesOnAfterTheStoreIsOpenedAgain_data();
    void storingGoesOnAfterTheStoreIsOpenedAgain();
    void aDeviceDeletedWithItsDataLeavesNoRowOrCard_data();
    void aDeviceDeletedWithItsDataLeavesNoRowOrCard();
    void devicesDeletedInOneGoLeaveNoRowOrCard_data();
    void devicesDeletedInOneGoLeaveNoRowOrCard();
    void aDeleteTakesTheCardsOfASliceStillBeingShown();
    void alarmsOfAnImportsRestartAreStored_data();
    void alarmsOfAnImportsRestartAreStored();
    void aPictureNamedAgainLeavesTheOlderAlarmsPicture_data();
    void aPictureNamedAgainLeavesTheOlderAlarmsPicture();
    void picturesOfDroppedAlarmsGoWithThem_data();
    void picturesOfDroppedAlarmsGoWithThem();
    void aDeviceDeletedWithItsDataLeavesOtherPictures_data();
    void aDeviceDeletedWithItsDataLeavesOtherPictures();

private:
    // The hub's ticks and the page's store runs until nothing is on its way.
    void drain();

    DevicesFixture f;
    std::unique_ptr<EventCenterWidget> m_page;
};

void tst_EventIntake::initTestCase()
{
    f.start();
    CCommon::instance()->SetLoginUser(QStringLiteral("operator"), 1, kEveryRight);
    // Plan level 0 for motion on channel 1 of device 1, disabled and never
    // armed; level 2 for channel 2.
    QVERIFY(addPlan(QStringLiteral("Gate"), kCamera, 1, 3, 0));
    QVERIFY(addPlan(QStringLiteral("Yard"), kCamera, 2, 3, 2));
}

void tst_EventIntake::cleanupTestCase()
{
    stop(f);
}

void tst_EventIntake::init()
{
    SqlEventDatabase::instance();
    m_page = std::make_unique<EventCenterWidget>();
    m_page->resize(1200, 800);
    // The store runs when the test says so.
    m_page->storeTimer()->stop();
}

void tst_EventIntake::cleanup()
{
    m_page.reset();
    SqlEventDatabase::instance()->waitForWrites();
    QSqlQuery(QSqlDatabase::database(QStringLiteral("sqlite_event"))).exec(QStringLiteral("delete from table_alarm"));
    QSqlQuery(QSqlDatabase::database(QStringLiteral("sqlite_event")))
        .exec(QStringLiteral("delete from table_alarm_media"));
}

void tst_EventIntake::groupsAndLevels_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<int>("group");
    const struct
    {
        const char *name;
        int type, group;
    } rows[] = {{"motion", 3, 3},         {"49", 49, 49},          {"50 itself", 50, 0},   {"51", 51, 50},
                {"74", 74, 50},           {"75 itself", 75, 0},    {"76", 76, 75},         {"101", 101, 100},
                {"150 itself", 150, 0},   {"153 face known", 153, 150}, {"180 itself", 180, 0}, {"181", 181, 180},
                {"200 itself", 200, 0},   {"205", 205, 200},       {"206", 206, 0}};
    for (const auto &r : rows)
        QTest::newRow(r.name) << r.type << r.group;
}

void tst_EventIntake::groupsAndLevels()
{
    QFETCH(int, type);
    QFETCH(int, group);
    QCOMPARE(EventRecordMaker::groupCode(type), group);
    QCOMPARE(EventRecordMaker::eventLevel(0), 4);
    QCOMPARE(EventRecordMaker::eventLevel(1), 3);
    QCOMPARE(EventRecordMaker::eventLevel(2), 2);
    QCOMPARE(EventRecordMaker::eventLevel(3), 1);
    QCOMPARE(EventRecordMaker::eventLevel(-1), 1);
}

// Which alarms become events, and with which types; -1 types: dropped.
void tst_EventIntake::routedAndStored_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<bool>("picture");
    QTest::addColumn<int>("alarmtype");
    QTest::addColumn<int>("alarmsubtype");
    QTest::newRow("3 plain") << 3 << false << 3 << 3;
    QTest::newRow("3 with a picture") << 3 << true << 3 << 3;
    QTest::newRow("52") << 52 << false << 50 << 52;
    QTest::newRow("150") << 150 << false << 0 << 0;
    QTest::newRow("180") << 180 << false << 0 << 0;
    QTest::newRow("200") << 200 << false << 0 << 0;
    QTest::newRow("50 plain") << 50 << false << -1 << -1;
    QTest::newRow("50 with a picture") << 50 << true << 0 << 0;
    QTest::newRow("0 plain") << 0 << false << -1 << -1;
    QTest::newRow("206 plain") << 206 << false << -1 << -1;
    QTest::newRow("206 with a picture") << 206 << true << 0 << 0;
}

void tst_EventIntake::routedAndStored()
{
    QFETCH(int, type);
    QFETCH(bool, picture);
    QFETCH(int, alarmtype);
    QFETCH(int, alarmsubtype);

    const QString path = picture ? QDir::current().filePath(QStringLiteral("alarm.jpg")) : QString();
    hand(m_page.get(), alarmNotice(kCamera, 3, type, kIntakeTime, path));
    runStore(m_page.get());

    const QList<QVariantList> stored =
        rows(QStringLiteral("select a.alarmtype, a.alarmsubtype, a.chan, a.alarmtime, m.picture "
                            "from table_alarm a left join table_alarm_media m on m.alarmid = a.id"));
    if (alarmtype < 0) {
        QVERIFY(stored.isEmpty());
        QVERIFY(cardIds(m_page.get(), 0).isEmpty());
        return;
    }
    QCOMPARE(stored.size(), 1);
    QCOMPARE(stored.first().at(0).toInt(), alarmtype);
    QCOMPARE(stored.first().at(1).toInt(), alarmsubtype);
    QCOMPARE(stored.first().at(2).toInt(), 2);
    QCOMPARE(stored.first().at(3).toString(), kIntakeTime);
    QCOMPARE(stored.first().at(4).toString(), path);
    QCOMPARE(cardIds(m_page.get(), 0).size(), 1);
}

// The plan's level counts whether the plan is enabled and armed or not.
void tst_EventIntake::levelOfTheMatchingPlan()
{
    hand(m_page.get(), alarmNotice(kCamera, 1, 3, kIntakeTime));
    hand(m_page.get(), alarmNotice(kCamera, 2, 3, kIntakeTime));
    hand(m_page.get(), alarmNotice(kCamera, 3, 3, kIntakeTime));
    runStore(m_page.get());
    const QList<QVariantList> levels = rows(QStringLiteral("select chan, alarmlevel from table_alarm order by id"));
    QCOMPARE(levels.size(), 3);
    QCOMPARE(levels.at(0), (QVariantList{0, 4}));
    QCOMPARE(levels.at(1), (QVariantList{1, 2}));
    QCOMPARE(levels.at(2), (QVariantList{2, 1}));
    // Alarm, Normal and Notice get one card each; Total all three, newest first.
    const QList<int> total = cardIds(m_page.get(), 0);
    QCOMPARE(total.size(), 3);
    QCOMPARE(cardIds(m_page.get(), 1), QList<int>{total.at(2)});
    QCOMPARE(cardIds(m_page.get(), 3), QList<int>{total.at(1)});
    QCOMPARE(cardIds(m_page.get(), 4), QList<int>{total.at(0)});
    QVERIFY(cardIds(m_page.get(), 2).isEmpty());
}

void tst_EventIntake::oneBatchPerRunInArrivalOrder()
{
    for (int chan : {3, 4, 2})
        hand(m_page.get(), alarmNotice(kCamera, chan, 3, kIntakeTime));
    QCOMPARE(m_page->queuedCount(), 3);
    QCOMPARE(count(QStringLiteral("table_alarm")), 0);
    runStore(m_page.get());
    QCOMPARE(m_page->queuedCount(), 0);
    const QList<QVariantList> stored = rows(QStringLiteral("select id, chan from table_alarm order by id"));
    QCOMPARE(stored.size(), 3);
    QCOMPARE(stored.at(0).at(1).toInt(), 2);
    QCOMPARE(stored.at(1).at(1).toInt(), 3);
    QCOMPARE(stored.at(2).at(1).toInt(), 1);
    QCOMPARE(count(QStringLiteral("table_alarm_media")), 3);
    // Newest first on the cards.
    QCOMPARE(cardIds(m_page.get(), 0), (QList<int>{stored.at(2).at(0).toInt(), stored.at(1).at(0).toInt(),
                                                   stored.at(0).at(0).toInt()}));
    // A run with nothing queued writes nothing.
    runStore(m_page.get());
    QCOMPARE(count(QStringLiteral("table_alarm")), 3);
}

// A burst larger than a slice is handed to the store a slice at a time, in
// arrival order; what comes meanwhile is stored by the same run.
void tst_EventIntake::aBurstIsStoredASliceAtATime()
{
    const int slice = EventCenterWidget::kStoreSlice;
    const int total = 2 * slice + 10;
    for (int i = 0; i < total; ++i)
        hand(m_page.get(), alarmNotice(kCamera, 1 + i % 4, 3, timeAfter(i)));
    m_page->onSlotTimerRunning();
    SqlEventDatabase::instance()->waitForWrites();
    QCOMPARE(count(QStringLiteral("table_alarm")), slice);
    QCOMPARE(count(QStringLiteral("table_alarm_media")), slice);
    QVERIFY(m_page->isStoring());
    // The timer's next run leaves the burst to the run storing it.
    m_page->onSlotTimerRunning();
    SqlEventDatabase::instance()->waitForWrites();
    QCOMPARE(count(QStringLiteral("table_alarm")), slice);
    hand(m_page.get(), alarmNotice(kCamera, 1, 3, timeAfter(total)));
    while (m_page->isStoring())
        QCoreApplication::processEvents();
    QCOMPARE(m_page->queuedCount(), 0);
    QCOMPARE(count(QStringLiteral("table_alarm")), total + 1);
    QCOMPARE(count(QStringLiteral("table_alarm_media")), total + 1);
    QStringList times;
    for (const QVariantList &row : rows(QStringLiteral("select alarmtime from table_alarm order by id")))
        times << row.first().toString();
    QStringList inOrder = times;
    std::sort(inOrder.begin(), inOrder.end());
    QCOMPARE(times, inOrder);
}

// The store's transactions and syncs are the writer's: a run returns at once
// while the store's file is held by another writer, and its alarms are stored
// and shown once the file is free, not refused.
void tst_EventIntake::aRunLeavesTheStoreToItsWriter()
{
    for (int chan : {1, 2, 3})
        hand(m_page.get(), alarmNotice(kCamera, chan, 3, timeAfter(chan)));
    {
        WriteLock lock;
        QVERIFY(lock.isLocked());
        m_page->onSlotTimerRunning();
        QVERIFY(m_page->isStoring());
        QVERIFY(!m_page->isStoreRefusing());
        QCOMPARE(m_page->queuedCount(), 0);
    }
    while (m_page->isStoring())
        QCoreApplication::processEvents();
    QVERIFY(!m_page->isStoreRefusing());
    QCOMPARE(count(QStringLiteral("table_alarm")), 3);
    QCOMPARE(count(QStringLiteral("table_alarm_media")), 3);
    const QList<int> shown = cardIds(m_page.get(), 0);
    QCOMPARE(shown.size(), 3);
    QVERIFY(!shown.contains(0));
}

// A page without its cards yet makes a few a turn; once made, a batch shows
// on them in one turn. Either way the newest show, newest first.
void tst_EventIntake::aPageMakesItsCardsAFewATurn()
{
    const int capacity = QuLumenPrivate::kCapacity;
    const int perTurn = EventCenterWidget::kNewCardsPerTurn;
    for (int i = 0; i < capacity + 6; ++i)
        hand(m_page.get(), alarmNotice(kCamera, 1 + i % 4, 3, timeAfter(i)));
    m_page->onSlotTimerRunning();
    int shown = 0;
    int turnsWithCards = 0;
    while (m_page->isStoring()) {
        QCoreApplication::processEvents();
        const int now = cardsOf(m_page.get(), 0).size();
        QVERIFY2(now - shown <= perTurn, qPrintable(QStringLiteral("%1 cards in one turn").arg(now - shown)));
        turnsWithCards += now > shown ? 1 : 0;
        shown = now;
    }
    QCOMPARE(shown, capacity);
    QCOMPARE(turnsWithCards, (capacity + perTurn - 1) / perTurn);
    const QList<QVariantList> stored = rows(QStringLiteral("select id from table_alarm order by id desc"));
    QList<int> newest;
    for (int i = 0; i < capacity; ++i)
        newest << stored.at(i).first().toInt();
    QCOMPARE(cardIds(m_page.get(), 0), newest);

    for (int i = 0; i < capacity; ++i)
        hand(m_page.get(), alarmNotice(kCamera, 1 + i % 4, 3, timeAfter(100 + i)));
    m_page->onSlotTimerRunning();
    turnsWithCards = 0;
    while (m_page->isStoring()) {
        const QList<int> before = cardIds(m_page.get(), 0);
        QCoreApplication::processEvents();
        turnsWithCards += cardIds(m_page.get(), 0) != before ? 1 : 0;
    }
    QCOMPARE(turnsWithCards, 1);
    QCOMPARE(cardIds(m_page.get(), 0).first(),
             rows(QStringLiteral("select max(id) from table_alarm")).first().first().toInt());
}

// While the hub still hands a burst on, a store run waits for a whole slice
// and follows the burst to its end, with no wait for the page's next run.
void tst_EventIntake::aRunFollowsTheHubThroughABurst()
{
    MessageCenter *hub = MessageCenter::instance();
    const int burst = 3 * MessageCenter::kDispatchSlice + 10;
    for (int i = 0; i < burst; ++i) {
        Kavo_Proto_t rec;
        ClearKavoProto(rec);
        rec.nCode = LM_ALARM_EVENT;
        rec.nArg1 = 153;
        rec.nArg4 = i % 4;
        writeFieldText(rec.szText1, QString::number(kCamera));
        writeFieldText(rec.szText2, timeAfter(i));
        CCommon::onLogicMdlMessage(&rec, nullptr);
    }
    QMetaObject::invokeMethod(hub, "onSlotDispatchAlarmMessage", Qt::DirectConnection);
    QCOMPARE(m_page->queuedCount(), MessageCenter::kDispatchSlice);
    m_page->onSlotTimerRunning();
    QCOMPARE(count(QStringLiteral("table_alarm")), 0);
    while (hub->pendingCount() > 0 || m_page->isStoring())
        QCoreApplication::processEvents();
    QCOMPARE(m_page->queuedCount(), 0);
    QStringList times;
    for (const QVariantList &row : rows(QStringLiteral("select alarmtime from table_alarm order by id")))
        times << row.first().toString();
    QStringList sent;
    for (int i = 0; i < burst; ++i)
        sent << timeAfter(i);
    QCOMPARE(times, sent);
}

// A card shows the latest alarm: a slice stored while the next is already on
// its way would have its cards replaced by the next one's before their
// pictures were seen, so it shows none and decodes none; the cards of the
// burst's last slice show with the newest of those before it.
void tst_EventIntake::aSliceWithANewerRightBehindWaitsForIt()
{
    const QDir here = QDir::current();
    QVERIFY(here.mkpath(QStringLiteral("early")) && here.mkpath(QStringLiteral("late")));
    const QString early = here.absoluteFilePath(QStringLiteral("early/capture.jpg"));
    const QString late = here.absoluteFilePath(QStringLiteral("late/capture.jpg"));
    QVERIFY(OutsidePictures::write(early, OutsidePictures::jpeg()));
    QVERIFY(OutsidePictures::write(late, OutsidePictures::jpeg()));
    m_page->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_page.get()));
    FileOpenWatch watch(here.absoluteFilePath(QStringLiteral("early")));
    QVERIFY(watch.isWatching());

    const int slice = EventCenterWidget::kStoreSlice;
    const int lastSlice = 30;
    for (int i = 0; i < 2 * slice + lastSlice; ++i)
        hand(m_page.get(), alarmNotice(kCamera, 3, 3, timeAfter(i), i < 2 * slice ? early : late));
    m_page->onSlotTimerRunning();
    int earlyCards = 0;
    while (m_page->isStoring()) {
        QCoreApplication::processEvents();
        for (int tab = 0; tab < EventViewWidget::kPages; ++tab) {
            for (PreviewEventWidget *card : cardsOf(m_page.get(), tab))
                earlyCards += storeText(card->eventInfo().picture) == early ? 1 : 0;
        }
    }
    QVERIFY2(earlyCards == 0, qPrintable(QStringLiteral("cards of replaced slices shown %1 times").arg(earlyCards)));
    QCOMPARE(count(QStringLiteral("table_alarm")), 2 * slice + lastSlice);
    QTRY_VERIFY_WITH_TIMEOUT(!picturesLoading(m_page.get()), 20000);
    const QVector<PreviewEventWidget *> shown = cardsOf(m_page.get(), 0);
    QCOMPARE(shown.size(), QuLumenPrivate::kCapacity);
    for (PreviewEventWidget *card : shown)
        QCOMPARE(card->picture()->picturePath(), late);
    QVERIFY2(!watch.opened(), "a picture of a replaced slice was read");
}

// A burst that goes on, a newer slice always right behind, still shows its
// cards and their pictures as it goes, at least once a second.
void tst_EventIntake::aBurstThatGoesOnShowsItsCards()
{
    const QString picture = QDir::current().absoluteFilePath(QStringLiteral("going-on.jpg"));
    QVERIFY(OutsidePictures::write(picture, OutsidePictures::jpeg()));
    m_page->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_page.get()));
    // More than a slice waits all the time: every slice stored has the next
    // right behind it.
    int handed = 0;
    const auto handMore = [&] {
        while (m_page->queuedCount() < EventCenterWidget::kStoreSlice + 100)
            hand(m_page.get(), alarmNotice(kCamera, 3, 3, timeAfter(handed++), picture));
    };
    handMore();
    m_page->onSlotTimerRunning();
    QElapsedTimer clock;
    clock.start();
    // Loose, for a loaded machine: the cards come within about a second.
    while (clock.elapsed() < 30000) {
        handMore();
        QCoreApplication::processEvents();
        const QVector<PreviewEventWidget *> shown = cardsOf(m_page.get(), 0);
        if (!shown.isEmpty() && !picturesLoading(m_page.get())
            && shown.first()->picture()->picturePath() == picture)
            break;
    }
    QVERIFY2(!cardsOf(m_page.get(), 0).isEmpty(),
             qPrintable(QStringLiteral("no card in %1 ms of a burst of %2 alarms").arg(clock.elapsed()).arg(handed)));
    QCOMPARE(cardsOf(m_page.get(), 0).first()->picture()->picturePath(), picture);
    while (m_page->isStoring())
        QCoreApplication::processEvents();
}

void tst_EventIntake::intelligentAlarmKeepsItsBlocks()
{
    DEVICENOTICE *n = alarmNotice(kCamera, 1, 181, kIntakeTime, QStringLiteral("/nowhere/line.jpg"));
    n->nExtra76 = 77;
    n->nItemCount = 2;
    n->pItems = new ALARM_ITEM[2];
    for (int i = 0; i < 8; ++i)
        n->pItems[i / 4].nValue[i % 4] = i + 1;
    hand(m_page.get(), n);
    runStore(m_page.get());
    const QVector<PreviewEventWidget *> cards = cardsOf(m_page.get(), 0);
    QCOMPARE(cards.size(), 1);
    const EventDBInfo &shown = cards.first()->eventInfo();
    QCOMPARE(shown.alarmtype, 180);
    QCOMPARE(shown.alarmsubtype, 181);
    QCOMPARE(shown.alarmid, 77);
    QCOMPARE(shown.itemcount, 2);
    QVERIFY(shown.items);
    QCOMPARE(shown.items[1].nValue[3], 8);
}

// Paused, alarms are still stored but show no card, not even after the pause.
void tst_EventIntake::pausedAlarmsAreStoredWithoutCards()
{
    QSignalSpy pauses(m_page.get(), &EventCenterWidget::signalPauseChanged);
    m_page->onSlotPauseCardAlarm();
    QCOMPARE(pauses.takeFirst().first().toBool(), true);
    hand(m_page.get(), alarmNotice(kCamera, 3, 3, kIntakeTime));
    runStore(m_page.get());
    QCOMPARE(count(QStringLiteral("table_alarm")), 1);
    QVERIFY(cardIds(m_page.get(), 0).isEmpty());

    m_page->onSlotPauseCardAlarm();
    QCOMPARE(pauses.takeFirst().first().toBool(), false);
    runStore(m_page.get());
    QVERIFY(cardIds(m_page.get(), 0).isEmpty());
    hand(m_page.get(), alarmNotice(kCamera, 4, 3, kIntakeTime));
    runStore(m_page.get());
    QCOMPARE(count(QStringLiteral("table_alarm")), 2);
    QCOMPARE(cardIds(m_page.get(), 0).size(), 1);
    QCOMPARE(cardsOf(m_page.get(), 0).first()->eventInfo().chan, 4);
}

// A store that refuses writes keeps every alarm in memory, in order; their
// cards show at once, without an id, and the status bars say the alarms are
// held in memory only. Once the store takes writes again the alarms are
// stored and the same cards get their ids.
void tst_EventIntake::refusingStoreHoldsAlarmsInMemory()
{
    QVERIFY(refuseInserts(QStringLiteral("table_alarm"), true));
    hand(m_page.get(), alarmNotice(kCamera, 1, 3, kIntakeTime));
    hand(m_page.get(), alarmNotice(kCamera, 2, 3, kIntakeTime));
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("insert alarms")));
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("refused 2 alarms")));
    runStore(m_page.get());
    QCOMPARE(m_page->queuedCount(), 2);
    QCOMPARE(cardIds(m_page.get(), 0), (QList<int>{0, 0}));
    QCOMPARE(cardsOf(m_page.get(), 0).first()->eventInfo().chan, 2);
    QCOMPARE(MessageCenter::instance()->storeNotice(),
             QStringLiteral("Alarms cannot be stored: 2 alarm(s) held in memory only"));

    hand(m_page.get(), alarmNotice(kCamera, 3, 3, kIntakeTime));
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("insert alarms")));
    runStore(m_page.get());
    QCOMPARE(m_page->queuedCount(), 3);
    QCOMPARE(cardIds(m_page.get(), 0), (QList<int>{0, 0, 0}));
    QCOMPARE(MessageCenter::instance()->storeNotice(),
             QStringLiteral("Alarms cannot be stored: 3 alarm(s) held in memory only"));

    QVERIFY(refuseInserts(QStringLiteral("table_alarm"), false));
    runStore(m_page.get());
    QCOMPARE(m_page->queuedCount(), 0);
    const QList<QVariantList> stored = rows(QStringLiteral("select id, chan from table_alarm order by id"));
    QCOMPARE(stored.size(), 3);
    QCOMPARE(stored.at(0).at(1).toInt(), 0);
    QCOMPARE(stored.at(1).at(1).toInt(), 1);
    QCOMPARE(stored.at(2).at(1).toInt(), 2);
    QCOMPARE(count(QStringLiteral("table_alarm_media")), 3);
    // The cards shown from memory, newest first, now carry the stored ids.
    QCOMPARE(cardIds(m_page.get(), 0), (QList<int>{stored.at(2).at(0).toInt(), stored.at(1).at(0).toInt(),
                                                   stored.at(0).at(0).toInt()}));
    QCOMPARE(MessageCenter::instance()->storeNotice(), QString());
}

// While refused, a run offers the store only the oldest few alarms; refused,
// they go back before the others, so that once the store takes writes the
// alarms are stored in the order they came.
void tst_EventIntake::refusedAlarmsKeepTheirPlaceInTheQueue()
{
    QVERIFY(refuseInserts(QStringLiteral("table_alarm"), true));
    const int total = EventCenterWidget::kProbeSize + 6;
    for (int i = 0; i < total; ++i)
        hand(m_page.get(), alarmNotice(kCamera, 1 + i % 4, 3, timeAfter(i)));
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("insert alarms")));
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("refused")));
    runStore(m_page.get());
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("insert alarms")));
    runStore(m_page.get());
    QCOMPARE(m_page->queuedCount(), total);

    QVERIFY(refuseInserts(QStringLiteral("table_alarm"), false));
    runStore(m_page.get());
    QCOMPARE(m_page->queuedCount(), 0);
    const QList<QVariantList> stored = rows(QStringLiteral("select alarmtime from table_alarm order by id"));
    QCOMPARE(stored.size(), total);
    QStringList times;
    for (const QVariantList &row : stored)
        times << row.first().toString();
    QStringList inOrder = times;
    std::sort(inOrder.begin(), inOrder.end());
    QCOMPARE(times, inOrder);
}

// The backlog is bounded: past its limit the oldest alarms are dropped, and
// the log and the status bars count them.
void tst_EventIntake::backlogDropsTheOldestAndCountsThem()
{
    QVERIFY(refuseInserts(QStringLiteral("table_alarm"), true));
    const int total = EventCenterWidget::kBacklogLimit + 5;
    for (int i = 0; i < total; ++i)
        hand(m_page.get(), alarmNotice(kCamera, 1 + i % 4, 3, timeAfter(i)));
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("insert alarms")));
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("refused")));
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("dropped the 5 oldest, 5 in all")));
    runStore(m_page.get());
    QCOMPARE(m_page->queuedCount(), EventCenterWidget::kBacklogLimit);
    QCOMPARE(m_page->droppedCount(), 5);
    QCOMPARE(MessageCenter::instance()->storeNotice(),
             QStringLiteral("Alarms cannot be stored: %1 alarm(s) held in memory only; 5 alarm(s) dropped unstored")
                 .arg(EventCenterWidget::kBacklogLimit));
    QCOMPARE(cardsOf(m_page.get(), 0).size(), QuLumenPrivate::kCapacity);

    // Once stored, what was dropped is still told.
    QVERIFY(refuseInserts(QStringLiteral("table_alarm"), false));
    runStore(m_page.get());
    QCOMPARE(count(QStringLiteral("table_alarm")), EventCenterWidget::kBacklogLimit);
    QCOMPARE(rows(QStringLiteral("select min(alarmtime) from table_alarm")).first().first().toString(),
             timeAfter(5));
    QCOMPARE(MessageCenter::instance()->storeNotice(), QStringLiteral("5 alarm(s) dropped unstored"));
}

// An alarm's media row is stored with it or not at all: refused, the whole
// slice is held in memory with its cards, and stored whole later.
void tst_EventIntake::refusedMediaRowsHoldTheirAlarms()
{
    QVERIFY(refuseInserts(QStringLiteral("table_alarm_media"), true));
    hand(m_page.get(), alarmNotice(kCamera, 1, 3, kIntakeTime, QStringLiteral("/pictures/a.jpg")));
    hand(m_page.get(), alarmNotice(kCamera, 2, 3, kIntakeTime));
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("insert media list")));
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("refused 2 alarms")));
    runStore(m_page.get());
    QCOMPARE(count(QStringLiteral("table_alarm")), 0);
    QCOMPARE(count(QStringLiteral("table_alarm_media")), 0);
    QCOMPARE(m_page->queuedCount(), 2);
    QCOMPARE(cardIds(m_page.get(), 0), (QList<int>{0, 0}));

    QVERIFY(refuseInserts(QStringLiteral("table_alarm_media"), false));
    runStore(m_page.get());
    QCOMPARE(rows(QStringLiteral("select m.picture from table_alarm_media m join table_alarm a on a.id = m.alarmid "
                                 "order by a.id")),
             (QList<QVariantList>{{QStringLiteral("/pictures/a.jpg")}, {QString()}}));
    const QList<int> shown = cardIds(m_page.get(), 0);
    QCOMPARE(shown.size(), 2);
    QVERIFY(!shown.contains(0));
}

// Alarms still queued when the page goes (the client closing) are stored
// before the store closes, and their memory comes back once they are.
void tst_EventIntake::queuedAlarmsAreStoredWhenThePageGoes()
{
    hand(m_page.get(), alarmNotice(kCamera, 1, 3, kIntakeTime));
    hand(m_page.get(), alarmNotice(kCamera, 2, 3, kIntakeTime));
    m_page.reset();
    SqlEventDatabase::release();
    SqlEventDatabase::instance();
    QCOMPARE(count(QStringLiteral("table_alarm")), 2);
    QCOMPARE(count(QStringLiteral("table_alarm_media")), 2);

    // What a page without alarms leaves behind, then one holding thousands:
    // their memory must come back once they are stored.
    const qint64 start = heapInUse();
    m_page = std::make_unique<EventCenterWidget>();
    m_page->storeTimer()->stop();
    m_page.reset();
    const qint64 residue = heapInUse() - start;

    m_page = std::make_unique<EventCenterWidget>();
    m_page->storeTimer()->stop();
    const qint64 empty = heapInUse();
    for (int i = 0; i < 4000; ++i)
        hand(m_page.get(), alarmNotice(kCamera, 1, 3, timeAfter(i), QStringLiteral("/pictures/%1.jpg").arg(i)));
    const qint64 held = heapInUse() - empty;
    QVERIFY2(held >= 4000 * qint64(sizeof(EventDBInfo)), qPrintable(QString::number(held)));
    m_page.reset();
    SqlEventDatabase::instance()->waitForWrites();
    QCoreApplication::processEvents();
    QCOMPARE(count(QStringLiteral("table_alarm")), 4002);
    const qint64 left = heapInUse() - start - residue;
    QVERIFY2(left < held / 4, qPrintable(QStringLiteral("%1 of %2 bytes left").arg(left).arg(held)));
}

void tst_EventIntake::drain()
{
    MessageCenter *hub = MessageCenter::instance();
    do {
        QMetaObject::invokeMethod(hub, "onSlotDispatchAlarmMessage", Qt::DirectConnection);
        runStore(m_page.get());
    } while (hub->pendingCount() > 0 || m_page->queuedCount() > 0);
}

// A configuration import that cannot swap the stores releases the alarm
// store and opens it again without a restart; a slice at the writer then
// was stored, and the page was left waiting for word of it for good: its
// cards never came, nor anything stored after. Whichever comes first, the
// store opened again or the word, the page goes on.
void tst_EventIntake::storingGoesOnAfterTheStoreIsOpenedAgain_data()
{
    QTest::addColumn<bool>("openedFirst");
    QTest::newRow("opened again before the word comes") << true;
    QTest::newRow("word comes before it is opened again") << false;
}

void tst_EventIntake::storingGoesOnAfterTheStoreIsOpenedAgain()
{
    QFETCH(bool, openedFirst);
    for (int chan : {1, 2, 3})
        hand(m_page.get(), alarmNotice(kCamera, chan, 3, timeAfter(chan)));
    m_page->onSlotTimerRunning();
    QVERIFY(m_page->isStoring());
    SqlEventDatabase::release();
    if (openedFirst)
        SqlEventDatabase::instance();
    QTRY_VERIFY(!m_page->isStoring());
    SqlEventDatabase::instance();
    QCOMPARE(count(QStringLiteral("table_alarm")), 3);
    QList<int> shown = cardIds(m_page.get(), 0);
    QCOMPARE(shown.size(), 3);
    QVERIFY(!shown.contains(0));

    hand(m_page.get(), alarmNotice(kCamera, 4, 3, timeAfter(4)));
    runStore(m_page.get());
    QCOMPARE(count(QStringLiteral("table_alarm")), 4);
    shown = cardIds(m_page.get(), 0);
    QCOMPARE(shown.size(), 4);
    QCOMPARE(shown.first(), rows(QStringLiteral("select max(id) from table_alarm")).first().first().toInt());
}

// A device deleted with its data leaves no alarm row and no card, wherever
// its alarms were on their way: in the slice at the writer (stored, then
// deleted: its cards must not come), in the page's queue, in the hub's
// list or in the core's queue. A second device is deleted right after, as
// an operator deleting two does.
void tst_EventIntake::aDeviceDeletedWithItsDataLeavesNoRowOrCard_data()
{
    QTest::addColumn<QString>("where");
    QTest::newRow("at the writer") << QStringLiteral("writer");
    QTest::newRow("in the page's queue") << QStringLiteral("page");
    QTest::newRow("in the hub's list") << QStringLiteral("hub");
    QTest::newRow("in the core's queue") << QStringLiteral("core");
}

void tst_EventIntake::aDeviceDeletedWithItsDataLeavesNoRowOrCard()
{
    QFETCH(QString, where);
    constexpr int kDeleted = 31;
    constexpr int kAlsoDeleted = 32;
    for (int id : {kDeleted, kAlsoDeleted}) {
        DeviceDBInfo dev = DevicesFixture::device(id, QStringLiteral("Doomed %1").arg(id), 1, 4, 0);
        DevicesFixture::add(dev);
    }
    // The kept device's alarms first, then the deleted one's, the newest: a
    // card of the deleted device would show.
    QList<QPair<int, int>> alarms;
    const int kept = where == QLatin1String("hub") ? MessageCenter::kDispatchSlice : 3;
    for (int i = 0; i < kept; ++i)
        alarms << qMakePair(kCamera, i);
    for (int i = 0; i < 3; ++i)
        alarms << qMakePair(kDeleted, kept + i);
    if (where == QLatin1String("writer") || where == QLatin1String("page")) {
        for (const auto &a : qAsConst(alarms))
            hand(m_page.get(), alarmNotice(a.first, 1 + a.second % 4, 153, timeAfter(a.second)));
        if (where == QLatin1String("writer")) {
            m_page->onSlotTimerRunning();
            QVERIFY(m_page->isStoring());
        }
    } else {
        for (const auto &a : qAsConst(alarms)) {
            Kavo_Proto_t rec;
            ClearKavoProto(rec);
            rec.nCode = LM_ALARM_EVENT;
            rec.nArg1 = 153;
            rec.nArg4 = a.second % 4;
            writeFieldText(rec.szText1, QString::number(a.first));
            writeFieldText(rec.szText2, timeAfter(a.second));
            CCommon::onLogicMdlMessage(&rec, nullptr);
        }
        if (where == QLatin1String("hub")) {
            QMetaObject::invokeMethod(MessageCenter::instance(), "onSlotDispatchAlarmMessage", Qt::DirectConnection);
            QCOMPARE(MessageCenter::instance()->pendingCount(), 3);
        }
    }

    CDevManager::instance()->DeleteDevice(kDeleted, true);
    CDevManager::instance()->DeleteDevice(kAlsoDeleted, true);
    drain();

    QCOMPARE(rows(QStringLiteral("select count(*) from table_alarm where dev = %1").arg(kDeleted)).first().first().toInt(),
             0);
    QCOMPARE(rows(QStringLiteral("select count(*) from table_alarm_media where devid = %1").arg(kDeleted))
                 .first()
                 .first()
                 .toInt(),
             0);
    QCOMPARE(rows(QStringLiteral("select count(*) from table_alarm where dev = %1").arg(kCamera)).first().first().toInt(),
             kept);
    for (int tab = 0; tab < EventViewWidget::kPages; ++tab) {
        for (PreviewEventWidget *card : cardsOf(m_page.get(), tab))
            QVERIFY2(card->eventInfo().dev != kDeleted, qPrintable(QStringLiteral("a card of id %1 on tab %2")
                                                                      .arg(card->eventInfo().id)
                                                                      .arg(tab)));
    }
    QVERIFY(!cardsOf(m_page.get(), 0).isEmpty());
}

// "Delete Selected Devices" with their data: one delete after the other.
// The module handles each logout on its own thread and may still deliver an
// alarm it raised just before, after the device's queued alarms were
// dropped, and after the next device's delete too. None of them leaves a
// row or a card, whatever order the deletes come in, and a device added
// again under one of their ids is heard again.
void tst_EventIntake::devicesDeletedInOneGoLeaveNoRowOrCard_data()
{
    QTest::addColumn<QList<int>>("order");
    QTest::newRow("in the order added") << QList<int>{41, 42, 43};
    QTest::newRow("newest first") << QList<int>{43, 42, 41};
    QTest::newRow("middle first") << QList<int>{42, 41, 43};
}

void tst_EventIntake::devicesDeletedInOneGoLeaveNoRowOrCard()
{
    QFETCH(QList<int>, order);
    QList<int> ids = order;
    std::sort(ids.begin(), ids.end());
    for (int id : qAsConst(ids))
        DevicesFixture::add(DevicesFixture::device(id, QStringLiteral("Doomed %1").arg(id), 1, 4, 0));
    int second = 0;
    int kept = 0;
    QList<int> deleted;
    for (int id : qAsConst(order)) {
        QVERIFY(deliverAlarm(kCamera, 0, timeAfter(second++)));
        ++kept;
        QVERIFY(deliverAlarm(id, 0, timeAfter(second++)));
        CDevManager::instance()->DeleteDevice(id, true);
        deleted << id;
        // Raised before the logouts, delivered after them.
        for (int gone : qAsConst(deleted))
            QVERIFY(deliverAlarm(gone, 1, timeAfter(second++)));
        QVERIFY(deliverAlarm(kCamera, 1, timeAfter(second++)));
        ++kept;
    }
    drain();

    for (int id : qAsConst(order))
        QVERIFY2(rowsOfDevice(id) == 0, qPrintable(QStringLiteral("%1 rows of device %2").arg(rowsOfDevice(id)).arg(id)));
    QCOMPARE(rowsOfDevice(kCamera), kept);
    const QList<int> shown = cardDevices(m_page.get());
    for (int id : qAsConst(order))
        QVERIFY2(!shown.contains(id), qPrintable(QStringLiteral("a card of device %1").arg(id)));
    QVERIFY(shown.contains(kCamera));

    const int back = order.first();
    DevicesFixture::add(DevicesFixture::device(back, QStringLiteral("Back %1").arg(back), 1, 4, 0));
    QVERIFY(deliverAlarm(back, 2, timeAfter(second++)));
    drain();
    QCOMPARE(rowsOfDevice(back), 1);
    QVERIFY(cardDevices(m_page.get()).contains(back));
    for (int id : qAsConst(order)) {
        if (id != back)
            QCOMPARE(rowsOfDevice(id), 0);
    }
    CDevManager::instance()->DeleteDevice(back, true);
}

// A stored slice shows its cards a few a turn; a device deleted with its
// data meanwhile takes the cards already shown, and none of its alarms of
// that slice comes on a later turn.
void tst_EventIntake::aDeleteTakesTheCardsOfASliceStillBeingShown()
{
    constexpr int kDeleted = 35;
    DevicesFixture::add(DevicesFixture::device(kDeleted, QStringLiteral("Doomed"), 1, 4, 0));
    const int capacity = QuLumenPrivate::kCapacity;
    for (int i = 0; i < capacity; ++i)
        hand(m_page.get(), alarmNotice(i % 2 ? kDeleted : kCamera, 1 + i % 4, 3, timeAfter(i)));
    m_page->onSlotTimerRunning();
    bool deleted = false;
    while (m_page->isStoring()) {
        QCoreApplication::processEvents();
        if (!deleted && !cardDevices(m_page.get()).isEmpty()) {
            QVERIFY(m_page->isStoring());
            CDevManager::instance()->DeleteDevice(kDeleted, true);
            deleted = true;
        }
    }
    QVERIFY(deleted);
    QCOMPARE(rowsOfDevice(kDeleted), 0);
    const QList<int> shown = cardDevices(m_page.get());
    QVERIFY2(!shown.contains(kDeleted), qPrintable(QStringLiteral("%1 cards of the deleted device")
                                                       .arg(shown.count(kDeleted))));
    int camera = 0;
    for (PreviewEventWidget *card : cardsOf(m_page.get(), 0))
        camera += card->eventInfo().dev == kCamera ? 1 : 0;
    QCOMPARE(camera, capacity / 2);
}

// An import marks the client as restarting from the moment it swaps the
// stores until the client ends; the hub dropped every alarm of that while,
// though the import may leave the alarm store alone. They are all stored:
// in the store in place when the import did not touch it, and in the new
// one when it replaced it (what was stored before the swap went with the
// old store, as the import means).
void tst_EventIntake::alarmsOfAnImportsRestartAreStored_data()
{
    QTest::addColumn<bool>("storeReplaced");
    QTest::newRow("alarm store untouched") << false;
    QTest::newRow("alarm store replaced") << true;
}

void tst_EventIntake::alarmsOfAnImportsRestartAreStored()
{
    QFETCH(bool, storeReplaced);
    MessageCenter *hub = MessageCenter::instance();
    int second = 0;
    QVERIFY(deliverAlarm(kCamera, 0, timeAfter(second++)));
    drain();
    QCOMPARE(rowsOfDevice(kCamera), 1);

    CCommon::instance()->SetAppRebooting(true);
    auto notRebooting = qScopeGuard([] { CCommon::instance()->SetAppRebooting(false); });
    // Delivered while the import swaps the stores.
    for (int i = 0; i < 3; ++i)
        QVERIFY(deliverAlarm(kCamera, i % 4, timeAfter(second++)));
    const QString file = storeConnection().databaseName();
    const QString old = file + QStringLiteral(".before");
    auto oldGone = qScopeGuard([old] { QFile::remove(old); });
    if (storeReplaced) {
        SqlEventDatabase::release();
        // The new store takes the old one's place; what stays of the old
        // one is the import's business.
        QVERIFY(QFile::rename(file, old));
        QVERIFY(SqlEventDatabase::instance()->isOpen());
    }
    // The ticks after the swap, and what comes until the client ends.
    for (int i = 0; i < 3; ++i)
        QVERIFY(deliverAlarm(kCamera, i % 4, timeAfter(second++)));
    drain();
    for (int i = 0; i < 2; ++i)
        QVERIFY(deliverAlarm(kCamera, i % 4, timeAfter(second++)));
    hub->handOverForStoring();
    m_page.reset();
    SqlEventDatabase::instance()->waitForWrites();
    QCoreApplication::processEvents();
    QCOMPARE(rowsOfDevice(kCamera), storeReplaced ? second - 1 : second);
}

// A module run again counts its picture names from the start, and wrote the
// captures after a restart over the pictures of alarms stored before it:
// two rows then showed one picture. The client keeps each alarm's picture
// under a name of its own, so a name used again makes a new file; an alarm
// naming a picture kept a moment ago finds it; a picture outside the
// device's own folder is left where it is.
void tst_EventIntake::aPictureNamedAgainLeavesTheOlderAlarmsPicture_data()
{
    QTest::addColumn<QString>("kind");
    QTest::newRow("name written again") << QStringLiteral("again");
    QTest::newRow("one picture, two alarms") << QStringLiteral("twice");
    QTest::newRow("outside the device's folder") << QStringLiteral("outside");
}

void tst_EventIntake::aPictureNamedAgainLeavesTheOlderAlarmsPicture()
{
    QFETCH(QString, kind);
    const auto write = [](const QString &path, const QByteArray &content) {
        QFile file(path);
        return file.open(QIODevice::WriteOnly) && file.write(content) == content.size();
    };
    const auto contentOf = [](const QString &path) {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    };
    const bool outside = kind == QLatin1String("outside");
    const QDir folder(outside ? QDir::current().filePath(QStringLiteral("elsewhere"))
                              : QDir(AlarmPictureFolder::root()).filePath(QString::number(kCamera)));
    QVERIFY(folder.mkpath(QStringLiteral(".")));
    const QString name = folder.filePath(QStringLiteral("face_0.jpg"));
    QVERIFY(write(name, "first capture"));
    QVERIFY(deliverPictureAlarm(kCamera, 0, 153, timeAfter(0), name));
    drain();
    if (kind == QLatin1String("again"))
        QVERIFY(write(name, "second capture"));
    QVERIFY(deliverPictureAlarm(kCamera, 0, 153, timeAfter(1), name));
    drain();

    const QList<QVariantList> stored =
        rows(QStringLiteral("select picture from table_alarm_media where devid = %1 order by id").arg(kCamera));
    QCOMPARE(stored.size(), 2);
    const QString first = stored.at(0).first().toString();
    const QString second = stored.at(1).first().toString();
    QCOMPARE(contentOf(first), QByteArray("first capture"));
    if (kind == QLatin1String("again")) {
        QVERIFY2(first != second, qPrintable(first));
        QCOMPARE(contentOf(second), QByteArray("second capture"));
    } else {
        QCOMPARE(second, first);
    }
    if (outside)
        QCOMPARE(first, name);
    else
        QVERIFY2(QFileInfo(first).dir() == folder, qPrintable(first));
}

// The module writes an alarm's picture before it hands the alarm over. The
// alarms of a device deleted with its data that were still on their way,
// or that it delivers after the delete, were dropped and their pictures
// stayed in the device's folder for good (a device added again under the id
// found them there); a box logged in under the connection test's id had its
// alarms stored as a device that does not exist, with their pictures. Such
// alarms leave no row, and their pictures go with them; another device's
// stay. Face captures are always subscribed; an intelligent alarm of a
// removed device is not, and goes before it reaches the hub. A dropped
// alarm takes only what lies in its device's own folder: one naming
// another device's picture, or a file beside the devices' folders, leaves
// it.
void tst_EventIntake::picturesOfDroppedAlarmsGoWithThem_data()
{
    QTest::addColumn<QString>("where");
    QTest::addColumn<int>("type");
    QTest::addColumn<QString>("named");
    QTest::newRow("deleted: in the page's queue") << QStringLiteral("page") << 153 << QStringLiteral("own");
    QTest::newRow("deleted: in the hub's list") << QStringLiteral("hub") << 153 << QStringLiteral("own");
    QTest::newRow("deleted: in the hub, its pictures being kept") << QStringLiteral("keeping") << 153
                                                                  << QStringLiteral("own");
    QTest::newRow("deleted: in the core's queue") << QStringLiteral("core") << 153 << QStringLiteral("own");
    QTest::newRow("deleted: in the core's queue, unsubscribed") << QStringLiteral("core") << 181
                                                                << QStringLiteral("own");
    QTest::newRow("deleted: delivered after the delete") << QStringLiteral("late") << 153 << QStringLiteral("own");
    QTest::newRow("deleted: delivered after the delete, unsubscribed") << QStringLiteral("late") << 181
                                                                       << QStringLiteral("own");
    QTest::newRow("connection test's login: face capture") << QStringLiteral("test") << 153
                                                           << QStringLiteral("own");
    QTest::newRow("connection test's login: unsubscribed") << QStringLiteral("test") << 181
                                                           << QStringLiteral("own");
    QTest::newRow("deleted: in the page's queue, naming another device's pictures")
        << QStringLiteral("page") << 153 << QStringLiteral("other");
    QTest::newRow("deleted: in the page's queue, naming files beside the device folders")
        << QStringLiteral("page") << 153 << QStringLiteral("beside");
    QTest::newRow("deleted: in the core's queue, unsubscribed, naming another device's pictures")
        << QStringLiteral("core") << 181 << QStringLiteral("other");
    QTest::newRow("deleted: delivered after the delete, unsubscribed, naming files beside the device folders")
        << QStringLiteral("late") << 181 << QStringLiteral("beside");
    QTest::newRow("deleted: delivered after the delete, naming another device's pictures")
        << QStringLiteral("late") << 153 << QStringLiteral("other");
}

void tst_EventIntake::picturesOfDroppedAlarmsGoWithThem()
{
    QFETCH(QString, where);
    QFETCH(int, type);
    QFETCH(QString, named);
    const bool testLogin = where == QLatin1String("test");
    const int doomed = testLogin ? CDevManager::kFirstTestId : 37;
    if (!testLogin)
        DevicesFixture::add(DevicesFixture::device(doomed, QStringLiteral("Doomed"), 1, 4, 0));
    // The camera's alarms around the doomed device's, a slice of them first
    // where the doomed ones must wait in the hub's list.
    const bool inHub = where == QLatin1String("hub") || where == QLatin1String("keeping");
    const int keptCount = inHub ? MessageCenter::kDispatchSlice : 2;
    QStringList keptPictures, doomedPictures;
    int second = 0;
    for (int i = 0; i < keptCount; ++i)
        keptPictures << writtenPicture(kCamera, second++);
    for (int i = 0; i < 3; ++i) {
        if (named == QLatin1String("own")) {
            doomedPictures << writtenPicture(doomed, second++);
        } else if (named == QLatin1String("other")) {
            doomedPictures << writtenPicture(kCamera, second++);
        } else {
            QFile beside(QDir(AlarmPictureFolder::root()).filePath(QStringLiteral("beside_%1.jpg").arg(i)));
            QVERIFY(beside.open(QIODevice::WriteOnly));
            doomedPictures << beside.fileName();
        }
    }
    QVERIFY(!keptPictures.contains(QString()) && !doomedPictures.contains(QString()));
    auto besideGone = qScopeGuard([&] {
        if (named == QLatin1String("beside")) {
            for (const QString &picture : qAsConst(doomedPictures))
                QFile::remove(picture);
        }
    });
    const auto deliverAll = [&] {
        int at = 0;
        for (const QString &picture : qAsConst(keptPictures))
            QVERIFY(deliverPictureAlarm(kCamera, 0, 153, timeAfter(at++), picture));
        for (const QString &picture : qAsConst(doomedPictures))
            QVERIFY(deliverPictureAlarm(doomed, 0, type, timeAfter(at++), picture));
    };
    MessageCenter *hub = MessageCenter::instance();
    QSemaphore keeperGate;
    auto keeperGone = qScopeGuard([&] {
        keeperGate.release();
        hub->pictureKeeper()->waitForDone();
    });
    if (where == QLatin1String("page")) {
        int at = 0;
        for (const QString &picture : qAsConst(keptPictures))
            hand(m_page.get(), alarmNotice(kCamera, 1, 153, timeAfter(at++), picture));
        for (const QString &picture : qAsConst(doomedPictures))
            hand(m_page.get(), alarmNotice(doomed, 1, type, timeAfter(at++), picture));
    } else if (inHub || where == QLatin1String("core") || testLogin) {
        deliverAll();
        if (where == QLatin1String("hub")) {
            // The tick after the keeper is done hands the first slice on.
            QMetaObject::invokeMethod(hub, "onSlotDispatchAlarmMessage", Qt::DirectConnection);
            hub->pictureKeeper()->waitForDone();
            QMetaObject::invokeMethod(hub, "onSlotDispatchAlarmMessage", Qt::DirectConnection);
            QCOMPARE(hub->pendingCount(), 3);
        } else if (where == QLatin1String("keeping")) {
            hub->pictureKeeper()->start([&keeperGate] { keeperGate.acquire(); });
            QMetaObject::invokeMethod(hub, "onSlotDispatchAlarmMessage", Qt::DirectConnection);
            QCOMPARE(hub->pendingCount(), keptCount + 3);
        }
    }
    if (!testLogin)
        CDevManager::instance()->DeleteDevice(doomed, true);
    if (where == QLatin1String("keeping"))
        keeperGate.release();
    if (where == QLatin1String("late"))
        deliverAll();
    drain();

    QCOMPARE(rowsOfDevice(doomed), 0);
    QVERIFY(!cardDevices(m_page.get()).contains(doomed));
    if (named == QLatin1String("own")) {
        for (const QString &picture : qAsConst(doomedPictures))
            QTRY_VERIFY2(!QFileInfo::exists(picture), qPrintable(picture + " left behind"));
        // Nor under a name the client kept it by.
        const QDir folder(QDir(AlarmPictureFolder::root()).filePath(QString::number(doomed)));
        QTRY_COMPARE(folder.entryList(QDir::Files), QStringList());
    } else {
        for (const QString &picture : qAsConst(doomedPictures))
            QVERIFY2(QFileInfo::exists(picture), qPrintable(picture + " removed with another device's alarm"));
    }
    QCOMPARE(rowsOfDevice(kCamera), keptCount);
    // The camera's pictures stay, under the names the client keeps them by.
    const QList<QVariantList> stored =
        rows(QStringLiteral("select picture from table_alarm_media where devid = %1").arg(kCamera));
    QCOMPARE(stored.size(), keptCount);
    for (const QVariantList &row : stored)
        QVERIFY2(QFileInfo(row.first().toString()).isFile(), qPrintable(row.first().toString() + " gone"));
}

// A device's alarm may name any path. Deleting the device with its data
// removed whatever its rows named in the program's folders: the camera's
// capture (by its kept name, through "..", through a link in the device's
// own folder), the operator's snapshot; and an alarm naming the camera's
// original picture name got the camera's kept picture, shown on its card.
// The device's alarm shows no other device's capture, and its delete takes
// only its own picture.
void tst_EventIntake::aDeviceDeletedWithItsDataLeavesOtherPictures_data()
{
    QTest::addColumn<QString>("named");
    QTest::addColumn<bool>("own");
    QTest::newRow("the camera's kept picture") << QStringLiteral("alarmpic/CAM/KEPT") << false;
    QTest::newRow("the same through ..") << QStringLiteral("alarmpic/DEV/../CAM/KEPT") << false;
    QTest::newRow("the same through a link in its folder") << QStringLiteral("alarmpic/DEV/lnk/KEPT") << false;
    QTest::newRow("the camera's original name, already kept") << QStringLiteral("alarmpic/CAM/cam.jpg") << false;
    QTest::newRow("the operator's snapshot") << QStringLiteral("SNAP") << false;
    QTest::newRow("its own picture") << QStringLiteral("alarmpic/DEV/own.jpg") << true;
}

void tst_EventIntake::aDeviceDeletedWithItsDataLeavesOtherPictures()
{
    QFETCH(QString, named);
    QFETCH(bool, own);
    constexpr int kDoomed = 38;
    DevicesFixture::add(DevicesFixture::device(kDoomed, QStringLiteral("Doomed"), 1, 4, 0));
    const QDir root(AlarmPictureFolder::root());
    const QDir camera(root.filePath(QString::number(kCamera)));
    const QDir doomed(root.filePath(QString::number(kDoomed)));
    QVERIFY(camera.mkpath(QStringLiteral(".")) && doomed.mkpath(QStringLiteral(".")));
    const QString link = doomed.filePath(QStringLiteral("lnk"));
    QVERIFY(QFile::link(camera.path(), link));
    const QString snapshot = QDir(FileFolders::path(FileFolders::Capture)).filePath(QStringLiteral("snap.jpg"));
    QVERIFY(QDir().mkpath(QFileInfo(snapshot).path()));
    auto gone = qScopeGuard([&] {
        QFile::remove(link);
        QFile::remove(snapshot);
    });
    const auto write = [](const QString &path) {
        QFile file(path);
        return file.open(QIODevice::WriteOnly) && file.write("picture") == 7;
    };
    QVERIFY(write(snapshot));

    // The camera's capture, kept under the client's name.
    QVERIFY(write(camera.filePath(QStringLiteral("cam.jpg"))));
    QVERIFY(deliverPictureAlarm(kCamera, 0, 153, timeAfter(0), camera.filePath(QStringLiteral("cam.jpg"))));
    drain();
    const auto pictureOf = [](int dev) {
        return rows(QStringLiteral("select picture from table_alarm_media where devid = %1").arg(dev))
            .first()
            .first()
            .toString();
    };
    const QString cameraKept = pictureOf(kCamera);
    QVERIFY2(QFileInfo(cameraKept).isFile() && QFileInfo(cameraKept).dir() == camera, qPrintable(cameraKept));

    QString path = named;
    path.replace(QStringLiteral("KEPT"), QFileInfo(cameraKept).fileName())
        .replace(QStringLiteral("CAM"), QString::number(kCamera))
        .replace(QStringLiteral("DEV"), QString::number(kDoomed));
    path = path == QLatin1String("SNAP") ? snapshot : QFileInfo(root.path()).dir().filePath(path);
    if (own)
        QVERIFY(write(path));
    QVERIFY(deliverPictureAlarm(kDoomed, 0, 153, timeAfter(1), path));
    drain();
    const QString stored = pictureOf(kDoomed);
    const QString shown = QFileInfo(stored).canonicalFilePath();
    QVERIFY2(shown.isEmpty() || !shown.startsWith(QFileInfo(camera.path()).canonicalFilePath() + QLatin1Char('/')),
             qPrintable(QStringLiteral("device %1's alarm shows the camera's capture %2").arg(kDoomed).arg(stored)));

    CDevManager::instance()->DeleteDevice(kDoomed, true);
    SqlEventDatabase::instance()->onSlotDelMediaDataThread();
    QCOMPARE(rowsOfDevice(kDoomed), 0);
    QVERIFY2(QFileInfo(cameraKept).isFile(), "the camera's capture went with another device's data");
    QVERIFY2(QFileInfo(snapshot).isFile(), "the operator's snapshot went with a device's data");
    if (own)
        QVERIFY2(!QFileInfo::exists(stored), qPrintable(stored + " left behind"));
}

TAVREX_TEST_MAIN(tst_EventIntake)
#include "tst_eventintake.moc"
