#include "AlarmPictureFolder.h"
#include "AlarmSoundPlayer.h"
#include "CCommon.h"
#include "CoreText.h"
#include "DEVICENOTICE.h"
#include "FakeCoreOwners.h"
#include "GlobalDataCenter.h"
#include "Kavo_Proto_t.h"
#include "LogicMdlCode.h"
#include "MessageCenter.h"
#include "MessageDispatcher.h"
#include "TempWorkDir.h"
#include "TestMain.h"

#include <QDir>
#include <QFile>
#include <QScopeGuard>
#include <QSemaphore>
#include <QSettings>
#include <QtEndian>
#include <QtTest>

#include <functional>
#include <memory>

namespace {

struct DispatchCall
{
    QString receiver;
    QString devId;
    int alarmType = 0;
    QString picture;
};

class RecordingDispatcher : public MessageDispatcher
{
public:
    RecordingDispatcher(const QString &name, int level, QList<DispatchCall> *log)
        : m_name(name), m_log(log)
    {
        setReceiveLevel(level);
    }
    void dispatch(void *p) override
    {
        auto *notice = static_cast<DEVICENOTICE *>(p);
        m_log->append({m_name, notice->strDevId, notice->nSubKind, notice->strPicPath});
        if (onDispatch)
            onDispatch(notice);
    }
    std::function<void(DEVICENOTICE *)> onDispatch;

private:
    QString m_name;
    QList<DispatchCall> *m_log;
};

// An alarm as the message callback files it; 804 of these types is always
// subscribed.
void raiseAlarm(const QString &devId, int alarmType, const QString &picture = QString())
{
    Kavo_Proto_t rec;
    ClearKavoProto(rec);
    rec.nCode = LM_ALARM_EVENT;
    rec.nArg1 = alarmType;
    writeFieldText(rec.szText1, devId);
    writeFieldText(rec.szText2, QStringLiteral("2026-01-05 10:00:00"));
    writeFieldText(rec.szData, picture);
    CCommon::onLogicMdlMessage(&rec, nullptr);
}

// A capture the module wrote into the device's own folder.
QString writeCapture(int devId, const QString &name)
{
    const QDir folder(QDir(AlarmPictureFolder::root()).filePath(QString::number(devId)));
    if (!folder.mkpath(QStringLiteral(".")))
        return QString();
    QFile file(folder.filePath(name));
    return file.open(QIODevice::WriteOnly) && file.write("jpeg") == 4 ? file.fileName() : QString();
}

// Holds the hub's picture keeper until released (or the holder goes).
class KeeperHold
{
public:
    explicit KeeperHold(QThreadPool *keeper)
        : m_keeper(keeper)
    {
        m_keeper->start([this] { m_gate.acquire(); });
    }
    ~KeeperHold()
    {
        release();
        m_keeper->waitForDone();
    }
    void release()
    {
        if (m_held) {
            m_held = false;
            m_gate.release();
        }
    }

private:
    QThreadPool *m_keeper;
    QSemaphore m_gate;
    bool m_held = true;
};

bool writeToneWav(const QString &path)
{
    QByteArray data("RIFF");
    char b[4];
    qToLittleEndian<quint32>(36 + 800, b);
    data.append(b, 4);
    data.append("WAVEfmt ");
    const quint32 fmt[] = {16, 0x00010001, 44100, 44100, 0x00080001};
    for (quint32 v : fmt) {
        qToLittleEndian(v, b);
        data.append(b, 4);
    }
    data.append("data");
    qToLittleEndian<quint32>(800, b);
    data.append(b, 4);
    data.append(QByteArray(800, char(0x40)));
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(data) == data.size();
}

QStringList callNames(const QList<DispatchCall> &log)
{
    QStringList out;
    for (const DispatchCall &c : log)
        out << c.receiver + ":" + c.devId;
    return out;
}

// The device ids each receiver got, in the order it got them.
QList<int> idsOf(const QList<DispatchCall> &log, const QString &receiver)
{
    QList<int> ids;
    for (const DispatchCall &c : log) {
        if (c.receiver == receiver)
            ids << c.devId.toInt();
    }
    return ids;
}

QList<int> oneTo(int last)
{
    QList<int> ids;
    for (int id = 1; id <= last; ++id)
        ids << id;
    return ids;
}

} // namespace

class tst_MessageCenter : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void popupSwitchGatesLevelZeroOnly();
    void registeredTwiceIsCalledTwiceAndRemovedAtOnce();
    void ignoredDeviceAndDeviceZeroAreNotDispatched();
    void rebootingStillHandsEveryAlarmToTheKeepers_data();
    void rebootingStillHandsEveryAlarmToTheKeepers();
    void keptNoticesSurviveTheTick();
    void soundPlaysOncePerBurstAfterTheReceivers();
    void alarmTypesWithoutSoundPlayNothing();
    void soundFileByAlarmType_data();
    void soundFileByAlarmType();
    void receiversMayRegisterAndUnregisterWhileCalled();
    void timerDispatchesOnceStarted();
    void aBurstGoesOnASliceATurnInOrder();
    void aReceiversOwnLoopDoesNotLetLaterAlarmsOvertake();
    void alarmsStillWaitingGoWithTheHub();
    void closingHandsEveryAlarmToTheKeepersOnly();
    void aDeletedDevicesAlarmsOnTheirWayAreDropped();
    void picturesAreKeptOffTheWindowsThread();
    void aDeletedDevicesAlarmsGoWhileTheirPicturesAreKept();
    void theEndStoresAlarmsWhosePicturesAreBeingKept();

private:
    void tick();

    std::unique_ptr<TempWorkDir> m_dir;
    QList<DispatchCall> m_log;
    qint64 m_now = 0;
    FakeAlarmSubscriptions m_subscriptions;
};

void tst_MessageCenter::init()
{
    m_dir = std::make_unique<TempWorkDir>();
    m_log.clear();
    m_now = 5000000;
    AlarmSoundPlayer::setClock([this]() { return m_now; });
    CCommon::instance();
    GlobalDataCenter::instance();
}

void tst_MessageCenter::cleanup()
{
    MessageCenter::release();
    CCommon::release();
    GlobalDataCenter::release();
    AlarmSoundPlayer::setClock({});
    m_dir.reset();
}

void tst_MessageCenter::tick()
{
    QMetaObject::invokeMethod(MessageCenter::instance(), "onSlotDispatchAlarmMessage", Qt::DirectConnection);
}

void tst_MessageCenter::popupSwitchGatesLevelZeroOnly()
{
    MessageCenter *center = MessageCenter::instance();
    QVERIFY(center->popupStatus());
    QVERIFY(!center->soundStatus());
    RecordingDispatcher events("events", 2, &m_log), bar("bar", 1, &m_log), map("map", 0, &m_log);
    center->addDispatcher(&events);
    center->addDispatcher(&map);
    center->addDispatcher(&bar);
    center->addDispatcher(nullptr);

    center->setPopupStatus(false);
    raiseAlarm("5", 153);
    raiseAlarm("6", 153);
    tick();
    QCOMPARE(callNames(m_log), (QStringList{"events:5", "bar:5", "events:6", "bar:6"}));

    m_log.clear();
    center->setPopupStatus(true);
    raiseAlarm("5", 153);
    tick();
    QCOMPARE(callNames(m_log), (QStringList{"events:5", "map:5", "bar:5"}));
    center->removeDispatcher(&events);
    center->removeDispatcher(&map);
    center->removeDispatcher(&bar);
}

void tst_MessageCenter::registeredTwiceIsCalledTwiceAndRemovedAtOnce()
{
    MessageCenter *center = MessageCenter::instance();
    RecordingDispatcher a("a", 1, &m_log), b("b", 1, &m_log);
    center->addDispatcher(&a);
    center->addDispatcher(&b);
    center->addDispatcher(&a);
    raiseAlarm("3", 153);
    tick();
    QCOMPARE(callNames(m_log), (QStringList{"a:3", "b:3", "a:3"}));

    m_log.clear();
    center->removeDispatcher(&a);
    raiseAlarm("3", 153);
    tick();
    QCOMPARE(callNames(m_log), QStringList{"b:3"});
    center->removeDispatcher(&b);
}

// A reused id must not silence a new device: the id is cleared when a device
// with it is added again.
void tst_MessageCenter::ignoredDeviceAndDeviceZeroAreNotDispatched()
{
    MessageCenter *center = MessageCenter::instance();
    RecordingDispatcher r("r", 2, &m_log);
    center->addDispatcher(&r);
    center->setSoundStatus(true);
    QSettings(GlobalDataCenter::configPath(), QSettings::IniFormat)
        .setValue("SoundFile/facedetect", m_dir->filePath("face.wav"));
    QVERIFY(writeToneWav(m_dir->filePath("face.wav")));
    m_now += 3000;

    // The ignored id starts at 0: alarms without a device id never pass.
    raiseAlarm("", 151);
    raiseAlarm("0", 151);
    tick();
    QVERIFY(m_log.isEmpty());
    QCOMPARE(AlarmSoundPlayer::status().started, 0);

    center->ignoreDevice(7);
    raiseAlarm("7", 151);
    tick();
    QVERIFY(m_log.isEmpty());
    QCOMPARE(AlarmSoundPlayer::status().started, 0);

    raiseAlarm("8", 153);
    raiseAlarm("7", 153);
    tick();
    QCOMPARE(callNames(m_log), QStringList{"r:8"});

    center->clearIgnoredDevice(8);
    QVERIFY(center->isIgnoredDevice(7));
    center->clearIgnoredDevice(7);
    QVERIFY(!center->isIgnoredDevice(7));
    m_log.clear();
    raiseAlarm("7", 153);
    tick();
    QCOMPARE(callNames(m_log), QStringList{"r:7"});
    center->removeDispatcher(&r);
}

// An import marks the client as restarting from its swap of the stores to
// the client's end. The alarms of that last while were dropped here: the
// restarted client never stored them, though the import may not even touch
// the alarm store. They still go, every one and in order, to the receivers
// that keep every alarm (the event centre stores them), and to no other and
// with no sound: a client ending opens no pop-up and runs no linkage.
void tst_MessageCenter::rebootingStillHandsEveryAlarmToTheKeepers_data()
{
    QTest::addColumn<bool>("atTheEnd");
    QTest::newRow("the hub's ticks while restarting") << false;
    QTest::newRow("the client's end while restarting") << true;
}

void tst_MessageCenter::rebootingStillHandsEveryAlarmToTheKeepers()
{
    QFETCH(bool, atTheEnd);
    MessageCenter *center = MessageCenter::instance();
    RecordingDispatcher events("events", 2, &m_log), bar("bar", 1, &m_log), map("map", 0, &m_log);
    center->addDispatcher(&events);
    center->addDispatcher(&bar);
    center->addDispatcher(&map);
    center->setSoundStatus(true);
    const QString face = m_dir->filePath("face.wav");
    QVERIFY(writeToneWav(face));
    QSettings(GlobalDataCenter::configPath(), QSettings::IniFormat).setValue("SoundFile/facedetect", face);
    m_now += 3000;
    const int sounds = AlarmSoundPlayer::status().started;
    CCommon::instance()->SetAppRebooting(true);
    auto notRebooting = qScopeGuard([] { CCommon::instance()->SetAppRebooting(false); });
    // More than a slice, so that a burst goes on over later turns too.
    const int burst = MessageCenter::kDispatchSlice + 7;
    for (int id = 1; id <= burst; ++id)
        raiseAlarm(QString::number(id), id % 2 ? 151 : 153);
    if (atTheEnd) {
        center->handOverForStoring();
    } else {
        tick();
        QTRY_COMPARE(center->pendingCount(), 0);
    }
    QCOMPARE(idsOf(m_log, "events"), oneTo(burst));
    QCOMPARE(m_log.size(), burst);
    QCOMPARE(AlarmSoundPlayer::status().started, sounds);
    // They were taken off the list, not left for the next tick.
    tick();
    QCoreApplication::processEvents();
    QCOMPARE(m_log.size(), burst);
    center->removeDispatcher(&events);
    center->removeDispatcher(&bar);
    center->removeDispatcher(&map);
}

// The hub lets go of its reference; a receiver that took its own keeps the
// notice alive.
void tst_MessageCenter::keptNoticesSurviveTheTick()
{
    MessageCenter *center = MessageCenter::instance();
    RecordingDispatcher r("r", 1, &m_log);
    QList<DEVICENOTICE *> kept;
    r.onDispatch = [&kept](DEVICENOTICE *n) {
        n->AddRef();
        kept.append(n);
    };
    center->addDispatcher(&r);
    raiseAlarm("2", 153);
    raiseAlarm("2", 155);
    tick();
    QCOMPARE(kept.size(), 2);
    for (DEVICENOTICE *n : kept) {
        QCOMPARE(n->refCount(), 1);
        n->Release();
    }
    center->removeDispatcher(&r);
}

void tst_MessageCenter::soundPlaysOncePerBurstAfterTheReceivers()
{
    MessageCenter *center = MessageCenter::instance();
    const QString face = m_dir->filePath("face.wav");
    QVERIFY(writeToneWav(face));
    QSettings(GlobalDataCenter::configPath(), QSettings::IniFormat).setValue("SoundFile/facedetect", face);
    RecordingDispatcher first("first", 1, &m_log), last("last", 0, &m_log);
    QList<int> startsSeen;
    auto watch = [&startsSeen](DEVICENOTICE *) { startsSeen << AlarmSoundPlayer::status().started; };
    first.onDispatch = watch;
    last.onDispatch = watch;
    center->addDispatcher(&first);
    center->addDispatcher(&last);
    m_now += 3000;

    raiseAlarm("9", 151);
    tick();
    QCOMPARE(AlarmSoundPlayer::status().started, 0); // sound is off at start

    center->setSoundStatus(true);
    raiseAlarm("9", 151);
    raiseAlarm("9", 151);
    raiseAlarm("9", 151);
    tick();
    const AlarmSoundPlayer::Status s = AlarmSoundPlayer::status();
    QCOMPARE(s.started, 1);
    QCOMPARE(s.path, face);
    // Both receivers of the first alarm ran before its sound started.
    QCOMPARE(startsSeen.mid(0, 4), (QList<int>{0, 0, 0, 0}));
    QCOMPARE(startsSeen.mid(4), (QList<int>{1, 1, 1, 1}));
    center->removeDispatcher(&first);
    center->removeDispatcher(&last);
}

void tst_MessageCenter::alarmTypesWithoutSoundPlayNothing()
{
    MessageCenter *center = MessageCenter::instance();
    RecordingDispatcher r("r", 2, &m_log);
    center->addDispatcher(&r);
    center->setSoundStatus(true);
    m_now += 3000;
    // 801 type 22: the device went offline; dispatched, silent.
    Kavo_Proto_t rec;
    ClearKavoProto(rec);
    rec.nCode = LM_ALARM_STATUS;
    rec.nArg1 = 22;
    rec.nArg2 = 1;
    writeFieldText(rec.szText1, QStringLiteral("11"));
    CCommon::onLogicMdlMessage(&rec, nullptr);
    raiseAlarm("11", 153);
    tick();
    QCOMPARE(m_log.size(), 2);
    QCOMPARE(m_log.first().alarmType, 22);
    QCOMPARE(AlarmSoundPlayer::status().started, 0);
    center->removeDispatcher(&r);
}

void tst_MessageCenter::soundFileByAlarmType_data()
{
    QTest::addColumn<int>("alarmType");
    QTest::addColumn<QString>("key");
    QTest::newRow("2 video lost") << 2 << "SoundFile/videolost";
    QTest::newRow("3 motion") << 3 << "SoundFile/motiondetect";
    QTest::newRow("4 video block") << 4 << "SoundFile/videoblock";
    QTest::newRow("5 external input") << 5 << "SoundFile/outalarm";
    QTest::newRow("52 face") << 52 << "SoundFile/facedetect";
    QTest::newRow("53 face") << 53 << "SoundFile/facedetect";
    QTest::newRow("151 face") << 151 << "SoundFile/facedetect";
    QTest::newRow("152 face") << 152 << "SoundFile/facedetect";
    QTest::newRow("181 line") << 181 << "SoundFile/linebreak";
    QTest::newRow("182 line") << 182 << "SoundFile/linebreak";
    QTest::newRow("183 zone") << 183 << "SoundFile/zonebreak";
    QTest::newRow("1 none") << 1 << "";
    QTest::newRow("22 offline none") << 22 << "";
    QTest::newRow("153 none") << 153 << "";
    QTest::newRow("184 none") << 184 << "";
}

void tst_MessageCenter::soundFileByAlarmType()
{
    QFETCH(int, alarmType);
    QFETCH(QString, key);
    if (!key.isEmpty())
        QSettings(GlobalDataCenter::configPath(), QSettings::IniFormat).setValue(key, "/snd/" + key);
    QCOMPARE(MessageCenter::alarmSoundPath(alarmType), key.isEmpty() ? QString() : "/snd/" + key);
}

// A receiver may open a window whose status bar registers itself, or close
// one whose bar unregisters: no deadlock, and an unregistered receiver is not
// called any more.
void tst_MessageCenter::receiversMayRegisterAndUnregisterWhileCalled()
{
    MessageCenter *center = MessageCenter::instance();
    RecordingDispatcher opener("opener", 2, &m_log), closed("closed", 1, &m_log), late("late", 1, &m_log);
    bool opened = false;
    opener.onDispatch = [&](DEVICENOTICE *) {
        if (opened)
            return;
        opened = true;
        center->addDispatcher(&late);
        center->removeDispatcher(&closed);
    };
    center->addDispatcher(&opener);
    center->addDispatcher(&closed);
    raiseAlarm("1", 153);
    raiseAlarm("2", 153);
    tick();
    QCOMPARE(callNames(m_log), (QStringList{"opener:1", "opener:2", "late:2"}));
    center->removeDispatcher(&opener);
    center->removeDispatcher(&late);
}

void tst_MessageCenter::timerDispatchesOnceStarted()
{
    MessageCenter *center = MessageCenter::instance();
    RecordingDispatcher r("r", 1, &m_log);
    center->addDispatcher(&r);
    QVERIFY(!center->isRunning());
    center->start();
    center->start();
    QVERIFY(center->isRunning());
    raiseAlarm("12", 153);
    QTRY_COMPARE_WITH_TIMEOUT(m_log.size(), 1, 3000);
    center->removeDispatcher(&r);
    MessageCenter::release();
    QVERIFY(!MessageCenter::instance()->isRunning());
}

// Each alarm of a burst reaches every receiver once, in the order filed, a
// slice a turn; alarms of a tick that comes meanwhile wait for their turn.
void tst_MessageCenter::aBurstGoesOnASliceATurnInOrder()
{
    MessageCenter *center = MessageCenter::instance();
    RecordingDispatcher events("events", 2, &m_log), bar("bar", 1, &m_log);
    center->addDispatcher(&events);
    center->addDispatcher(&bar);
    const int slice = MessageCenter::kDispatchSlice;
    const int burst = 2 * slice + 7;
    for (int id = 1; id <= burst; ++id)
        raiseAlarm(QString::number(id), 153);
    tick();
    QCOMPARE(idsOf(m_log, "events"), oneTo(slice));
    QCOMPARE(idsOf(m_log, "bar"), oneTo(slice));
    QCOMPARE(center->pendingCount(), burst - slice);
    // Every receiver has an alarm before the next alarm goes to any.
    QCOMPARE(callNames(m_log.mid(0, 4)), (QStringList{"events:1", "bar:1", "events:2", "bar:2"}));

    for (int id = burst + 1; id <= burst + 3; ++id)
        raiseAlarm(QString::number(id), 153);
    tick();
    QCOMPARE(m_log.size(), 2 * slice);
    QTRY_COMPARE(center->pendingCount(), 0);
    QCOMPARE(idsOf(m_log, "events"), oneTo(burst + 3));
    QCOMPARE(idsOf(m_log, "bar"), oneTo(burst + 3));
    center->removeDispatcher(&events);
    center->removeDispatcher(&bar);
}

// A receiver may run an event loop of its own (a message box) while the hub's
// timer fires: the alarms it brings wait behind the rest of the slice.
void tst_MessageCenter::aReceiversOwnLoopDoesNotLetLaterAlarmsOvertake()
{
    MessageCenter *center = MessageCenter::instance();
    RecordingDispatcher asking("asking", 2, &m_log), bar("bar", 1, &m_log);
    bool asked = false;
    asking.onDispatch = [&](DEVICENOTICE *notice) {
        if (asked || notice->strDevId != "3")
            return;
        asked = true;
        for (int id = 6; id <= 8; ++id)
            raiseAlarm(QString::number(id), 153);
        tick();
        for (int turn = 0; turn < 5; ++turn)
            QCoreApplication::processEvents();
    };
    center->addDispatcher(&asking);
    center->addDispatcher(&bar);
    for (int id = 1; id <= 5; ++id)
        raiseAlarm(QString::number(id), 153);
    tick();
    QTRY_COMPARE(center->pendingCount(), 0);
    QVERIFY(asked);
    QCOMPARE(idsOf(m_log, "asking"), oneTo(8));
    QCOMPARE(idsOf(m_log, "bar"), oneTo(8));
    center->removeDispatcher(&asking);
    center->removeDispatcher(&bar);
}

// Under the leak checker: the hub lets go of the alarms it had not handed on.
void tst_MessageCenter::alarmsStillWaitingGoWithTheHub()
{
    MessageCenter *center = MessageCenter::instance();
    RecordingDispatcher r("r", 2, &m_log);
    center->addDispatcher(&r);
    for (int id = 1; id <= MessageCenter::kDispatchSlice + 5; ++id)
        raiseAlarm(QString::number(id), 153);
    tick();
    QCOMPARE(center->pendingCount(), 5);
    center->removeDispatcher(&r);
    MessageCenter::release();
    QCoreApplication::processEvents();
    QCOMPARE(m_log.size(), MessageCenter::kDispatchSlice);
}

// The client closing: what the callback queued and what still waits in the
// hub goes at once, oldest first, to the receivers that keep every alarm
// (level 2: the event centre stores them), and to no other and with no
// sound: a closing client opens no pop-up and runs no linkage. The ignored
// device's alarms stay out.
void tst_MessageCenter::closingHandsEveryAlarmToTheKeepersOnly()
{
    MessageCenter *center = MessageCenter::instance();
    const QString face = m_dir->filePath("face.wav");
    QVERIFY(writeToneWav(face));
    QSettings(GlobalDataCenter::configPath(), QSettings::IniFormat).setValue("SoundFile/facedetect", face);
    center->setSoundStatus(true);
    RecordingDispatcher events("events", 2, &m_log), bar("bar", 1, &m_log), map("map", 0, &m_log);
    center->addDispatcher(&events);
    center->addDispatcher(&bar);
    center->addDispatcher(&map);
    center->ignoreDevice(999);
    center->start();
    const int slice = MessageCenter::kDispatchSlice;
    for (int id = 1; id <= slice + 5; ++id)
        raiseAlarm(QString::number(id), 151);
    tick();
    QCOMPARE(center->pendingCount(), 5);
    raiseAlarm("999", 151);
    raiseAlarm(QString::number(slice + 6), 151);
    m_log.clear();
    m_now += 3000;
    const int sounds = AlarmSoundPlayer::status().started;

    center->handOverForStoring();
    QList<int> rest;
    for (int id = slice + 1; id <= slice + 6; ++id)
        rest << id;
    QCOMPARE(idsOf(m_log, "events"), rest);
    QCOMPARE(m_log.size(), rest.size());
    QCOMPARE(AlarmSoundPlayer::status().started, sounds);
    QCOMPARE(center->pendingCount(), 0);
    QVERIFY(!center->isRunning());
    // Nothing is left for a later tick.
    QCoreApplication::processEvents();
    tick();
    QCOMPARE(m_log.size(), rest.size());
    center->removeDispatcher(&events);
    center->removeDispatcher(&bar);
    center->removeDispatcher(&map);
}

// A device deleted with its data takes its alarms still on their way: those
// the callback queued, those waiting in the hub, and the rest of the slice
// whose receiver deleted it from an event loop of its own (a message box).
// Dropping them is what keeps them out here: the device is not ignored.
void tst_MessageCenter::aDeletedDevicesAlarmsOnTheirWayAreDropped()
{
    MessageCenter *center = MessageCenter::instance();
    RecordingDispatcher r("r", 2, &m_log);
    bool deleted = false;
    r.onDispatch = [&](DEVICENOTICE *notice) {
        if (deleted || notice->strDevId != "2")
            return;
        deleted = true;
        // The module delivers meanwhile.
        raiseAlarm("5", 153);
        raiseAlarm("7", 153);
        center->dropDeviceAlarms(5);
    };
    center->addDispatcher(&r);
    const int slice = MessageCenter::kDispatchSlice;
    QList<int> filed{1, 2, 5, 3, 5};
    while (filed.size() < slice)
        filed << 4;
    filed << 5 << 6 << 5;
    for (int id : qAsConst(filed))
        raiseAlarm(QString::number(id), 153);
    tick();
    QTRY_COMPARE(center->pendingCount(), 0);
    tick();
    QList<int> expected;
    for (int id : qAsConst(filed)) {
        if (id != 5)
            expected << id;
    }
    expected << 7;
    QCOMPARE(idsOf(m_log, "r"), expected);
    center->removeDispatcher(&r);
}

// Renaming each alarm's picture cost the window's thread a file-system
// round trip per alarm. It happens on the hub's keeper: while the keeper is
// held, a tick hands nothing on and renames nothing; once it runs, the alarms
// go on in the order filed, those without a picture waiting behind, each
// with the name the client keeps its picture by.
void tst_MessageCenter::picturesAreKeptOffTheWindowsThread()
{
    MessageCenter *center = MessageCenter::instance();
    RecordingDispatcher r("r", 2, &m_log);
    center->addDispatcher(&r);
    auto unregister = qScopeGuard([&] { center->removeDispatcher(&r); });
    const QString capture = writeCapture(4, QStringLiteral("cam.jpg"));
    QVERIFY(!capture.isEmpty());

    KeeperHold hold(center->pictureKeeper());
    raiseAlarm("4", 153, capture);
    raiseAlarm("5", 153);
    tick();
    QVERIFY2(m_log.isEmpty(), "an alarm went on before the keeper's thread kept its picture");
    QVERIFY2(QFile::exists(capture), "the picture was renamed on the window's thread");
    QCOMPARE(center->pendingCount(), 2);

    hold.release();
    QTRY_COMPARE(m_log.size(), 2);
    QCOMPARE(idsOf(m_log, "r"), (QList<int>{4, 5}));
    const QString kept = m_log.at(0).picture;
    QVERIFY2(kept != capture && QFile::exists(kept) && !QFile::exists(capture), qPrintable(kept));
    QCOMPARE(QFileInfo(kept).dir(), QFileInfo(capture).dir());
    QVERIFY(m_log.at(1).picture.isEmpty());
}

// A device deleted while its alarms' pictures are being kept: those alarms
// go nowhere, and their pictures go under whatever name they were kept by;
// another device's alarm of the same take goes on.
void tst_MessageCenter::aDeletedDevicesAlarmsGoWhileTheirPicturesAreKept()
{
    MessageCenter *center = MessageCenter::instance();
    RecordingDispatcher r("r", 2, &m_log);
    center->addDispatcher(&r);
    auto unregister = qScopeGuard([&] { center->removeDispatcher(&r); });
    const QString doomed = writeCapture(5, QStringLiteral("doomed.jpg"));
    const QString kept = writeCapture(8, QStringLiteral("kept.jpg"));
    QVERIFY(!doomed.isEmpty() && !kept.isEmpty());

    KeeperHold hold(center->pictureKeeper());
    raiseAlarm("5", 153, doomed);
    raiseAlarm("8", 153, kept);
    raiseAlarm("5", 153);
    tick();
    QCOMPARE(center->pendingCount(), 3);
    center->dropDeviceAlarms(5);
    QCOMPARE(center->pendingCount(), 1);
    hold.release();
    QTRY_COMPARE(m_log.size(), 1);
    QCOMPARE(idsOf(m_log, "r"), QList<int>{8});
    QTRY_COMPARE(QFileInfo(doomed).dir().entryList(QDir::Files), QStringList());
    QCOMPARE(QFileInfo(m_log.first().picture).dir().entryList(QDir::Files).size(), 1);
}

// The client's end hands every alarm to the keepers with its picture under
// the client's own name: one whose picture is still being kept, and one the
// end itself takes from the callback's queue.
void tst_MessageCenter::theEndStoresAlarmsWhosePicturesAreBeingKept()
{
    MessageCenter *center = MessageCenter::instance();
    RecordingDispatcher events("events", 2, &m_log), bar("bar", 1, &m_log);
    center->addDispatcher(&events);
    center->addDispatcher(&bar);
    auto unregister = qScopeGuard([&] {
        center->removeDispatcher(&events);
        center->removeDispatcher(&bar);
    });
    const QString first = writeCapture(6, QStringLiteral("first.jpg"));
    const QString second = writeCapture(7, QStringLiteral("second.jpg"));
    QVERIFY(!first.isEmpty() && !second.isEmpty());

    KeeperHold hold(center->pictureKeeper());
    raiseAlarm("6", 153, first);
    tick();
    QVERIFY(m_log.isEmpty());
    raiseAlarm("7", 153, second);
    hold.release();
    center->handOverForStoring();

    QCOMPARE(callNames(m_log), (QStringList{"events:6", "events:7"}));
    for (int i = 0; i < 2; ++i) {
        const QString original = i == 0 ? first : second;
        const QString kept = m_log.at(i).picture;
        QVERIFY2(kept != original && QFile::exists(kept) && !QFile::exists(original), qPrintable(kept));
    }
    QCOMPARE(center->pendingCount(), 0);
}

TAVREX_TEST_MAIN(tst_MessageCenter)
#include "tst_messagecenter.moc"
