// The linkage of an alarm at run time: which plan answers it, whether that
// plan is enabled and armed, what it sends to sub-stations and TV walls, and
// the alarm vocabulary the event centre shares.

#include "LinkageFixture.h"

#include "AlarmSubscribeManage.h"
#include "MessageCenter.h"
#include "StoreText.h"
#include "TvWallPushLinkAlarmThread.h"
#include "TestMain.h"

#include <cstring>

using namespace LogicMdlTest;

namespace {

EPChannelDBInfo linkageSource(int device, int way, int alarmType)
{
    return AlarmLinkageSetup::sourceChannel(device, way, alarmType);
}

// Stores a plan; the schedule is armed everywhere unless one index is given.
int saveLinkagePlan(int level, bool active, const QList<EPChannelDBInfo> &sources, int armedIndex = -1)
{
    EventPlanManage *m = EventPlanManage::instance();
    EventPlanDBInfo plan;
    // The caller's name and return value both use plan.ID as this call leaves it; nothing else
    // here sets an id.
    m->copyEditPlan(plan);
    setStoreText(plan.Name, QStringLiteral("Plan %1").arg(plan.ID));
    // The plan carries one alarm type, that of its first source, while each source keeps its own.
    // A plan for types 3 and 24 is therefore stored as type 3.
    plan.AlarmType = sources.isEmpty() ? 3 : sources.first().AlarmType;
    plan.Level = level;
    plan.Active = active ? 1 : 0;
    // With an index given, just that one quarter-hour is set and the rest of the schedule stays as
    // copyEditPlan returned it; the "not armed" rows depend on that.
    if (armedIndex < 0)
        std::memset(plan.Time, EventPlanDBInfo::kArmed, sizeof plan.Time);
    else
        plan.Time[armedIndex] = EventPlanDBInfo::kArmed;
    // saveNewPlan takes no arguments, so plan and sources must be in the edit state before it
    // runs. TV and sub-station links belong there too, which is why the tests set them before
    // calling this helper.
    m->setEditPlan(plan);
    m->setEditChannels(sources);
    return m->saveNewPlan() == 0 ? plan.ID : -1;
}

// An alarm notice as the pump hands it on.
class Alarm
{
public:
    Alarm(int device, int channel, int alarmType, const QString &time)
        : m_notice(new DEVICENOTICE)
    {
        // This reference is given back in the destructor, so the pointer from get() may be used
        // only while the Alarm object lives.
        m_notice->AddRef();
        m_notice->nKind = LM_ALARM_EVENT;
        m_notice->strDevId = QString::number(device);
        m_notice->nChannel = channel;
        m_notice->nSubKind = alarmType;
        m_notice->strText52 = time;
    }
    ~Alarm() { m_notice->Release(); }
    DEVICENOTICE *get() const { return m_notice; }

private:
    DEVICENOTICE *m_notice;
};

// Puts a decoder (class 2) into the device table. It runs after the fixture's login round, and no
// further round is run for it here.
void addDecoder(int id, const QString &model)
{
    DeviceDBInfo dev;
    dev.deviceId = id;
    dev.name = QStringLiteral("decoder %1").arg(id);
    dev.ip = QStringLiteral("127.0.0.%1").arg(id);
    dev.port = 8000;
    dev.devclass = 2;
    dev.devstyle = model;
    CDevManager::instance()->AddDevice(dev, true);
}

// Lists the target device ids of the logged commands in log order, repeats included, so comparing
// with a one-entry list also shows that no second command went out.
QStringList decodersSent(int code)
{
    QStringList ids;
    for (const CommandLogEntry &e : commandLog(code))
        ids << QString::fromLatin1(e.record.szText1);
    return ids;
}

} // namespace

// QtTest runs init and cleanup around each test function, and around each row of a data-driven
// one. Plans, edit state, device tables and the command log therefore start anew every time, and
// no test may count on what another one stored.
class tst_AlarmLinkage : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void typeNames_data();
    void typeNames();
    void categories_data();
    void categories();
    void icons_data();
    void icons();
    void sourceNames();
    void findingThePlanOfAnAlarm();
    void dispatchChecksEnableAndSchedule_data();
    void dispatchChecksEnableAndSchedule();
    void alarmTimeReadsAsQtReadsIt_data();
    void alarmTimeReadsAsQtReadsIt();
    void popupSwitchOffRunsNoLinkage();
    void subStationGetsAtMost36Windows();
    void tvLinksDriveTheirDecoders();

private:
    LinkageFixture f;
};

void tst_AlarmLinkage::init()
{
    f.start();
}

// QtTest calls this after a failed case too, so the singletons and the working folder are gone
// before the next start().
void tst_AlarmLinkage::cleanup()
{
    f.stop();
}

// Type 0, a gap between named types and a number far outside all answer "N/A", so that text does
// not tell an unknown type from type 0.
void tst_AlarmLinkage::typeNames_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<QString>("name");
    QTest::newRow("0") << 0 << "N/A";
    QTest::newRow("3") << 3 << "Motion Detect";
    QTest::newRow("22") << 22 << "Device Offline";
    QTest::newRow("154 is not in the table") << 154 << "N/A";
    QTest::newRow("155 shares a name with 151") << 155 << "Face Unknown";
    QTest::newRow("184") << 184 << "LVT_WANDER";
    QTest::newRow("205") << 205 << "VQD LOSS";
    QTest::newRow("999") << 999 << "N/A";
}

void tst_AlarmLinkage::typeNames()
{
    QFETCH(int, type);
    QFETCH(QString, name);
    QCOMPARE(EventPlanManage::instance()->alarmTypeName(type), name);
}

void tst_AlarmLinkage::categories_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<int>("category");
    // Pairs of type and expected category, chosen at the edges of the ranges. A category's own
    // number is not a member of it: 50 gives 0, 51 to 74 give 50, and 75 gives 0 again.
    const int table[][2] = {{0, 0}, {1, 0}, {2, 1}, {49, 1}, {50, 0}, {51, 50}, {74, 50}, {75, 0}, {76, 75},
                            {100, 0}, {101, 100}, {149, 100}, {150, 0}, {153, 150}, {180, 0}, {181, 180},
                            {200, 0}, {205, 200}, {206, 0}, {-3, 0}};
    for (const auto &r : table)
        QTest::newRow(qPrintable(QStringLiteral("type %1").arg(r[0]))) << r[0] << r[1];
}

void tst_AlarmLinkage::categories()
{
    QFETCH(int, type);
    QFETCH(int, category);
    // The cast turns -3 into 4294967293, which lies above the last range and so gives 0 like any
    // other unlisted number.
    QCOMPARE(EventPlanManage::alarmCategory(unsigned(type)), category);
}

// The type picks the picture and the level its colour: 1 green, 2 yellow, 3 orange, 4 red, with
// green also for level 0. Types 200, 150 and 100 have pictures of their own although alarmCategory
// returns 0 for them, so the category alone does not decide the icon.
void tst_AlarmLinkage::icons_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<int>("level");
    QTest::addColumn<QString>("icon");
    QTest::newRow("video quality, alarm") << 200 << 4 << ":/event/vlost-red-small";
    QTest::newRow("unknown type, notice") << 7 << 1 << ":/event/event-green-small";
    QTest::newRow("offline, important") << 22 << 3 << ":/event/disconnect-orange-small";
    QTest::newRow("face, normal") << 150 << 2 << ":/event/face-yellow-small";
    QTest::newRow("QRM, level out of range") << 100 << 0 << ":/event/atm-green-small";
}

void tst_AlarmLinkage::icons()
{
    QFETCH(int, type);
    QFETCH(int, level);
    QFETCH(QString, icon);
    QCOMPARE(EventPlanManage::alarmTypeIcon(type, level), icon);
}

void tst_AlarmLinkage::sourceNames()
{
    EventPlanManage *m = EventPlanManage::instance();
    // The alarm type decides what the number means: type 3 names a video channel, type 5 an alarm
    // input, and type 22 the device itself, with channel 0.
    QCOMPARE(m->channelName(LinkageFixture::Encoder, 2, 3), QStringLiteral("Gate dome-2"));
    QCOMPARE(m->channelName(LinkageFixture::Encoder, 3, 5), QStringLiteral("Gate dome-alarm3"));
    QCOMPARE(m->channelName(LinkageFixture::Encoder, 0, 22), QStringLiteral("Gate dome"));
    // The fixture's encoder has four channels, so number 9 yields the fixed text instead of an
    // empty name.
    QCOMPARE(m->channelName(LinkageFixture::Encoder, 9, 3), QStringLiteral("channel not exists!"));
}

// Offline alarms match on the device alone; the first plan of a source wins;
// the level comes with the plan whether it is armed or not.
void tst_AlarmLinkage::findingThePlanOfAnAlarm()
{
    // Saved with way 3 but looked up below with channel 0 and 9, to show that type 22 ignores the
    // channel.
    const int offline = saveLinkagePlan(1, true, {linkageSource(7, 3, 22)});
    // This plan is disabled and still has to be found: the lookup does not test the enable flag,
    // dispatch does.
    const int first = saveLinkagePlan(2, false, {linkageSource(7, 1, 3), linkageSource(7, 1, 24)});
    const int second = saveLinkagePlan(0, true, {linkageSource(7, 1, 3)});
    EventPlanManage *m = EventPlanManage::instance();
    QCOMPARE(m->planIdForSource(7, 0, 22), offline);
    QCOMPARE(m->planIdForSource(7, 1, 3), first);
    // Without two distinct ids the match on the first plan would not show which of the two was
    // chosen.
    QVERIFY(second != first);
    QCOMPARE(m->planIdForSource(7, 2, 3), -1);
    QCOMPARE(m->planIdForSource(8, 1, 3), -1);
    QCOMPARE(m->planIdForSource(7, 2, 24), -1);     // 24 needs its channel here...
    // Mind the argument order: planLevel takes type, device, channel, whereas planIdForSource
    // takes device, channel, type.
    QCOMPARE(m->planLevel(24, 7, 2), 2);            // ...but not for its level
    QCOMPARE(m->planLevel(22, 7, 9), 1);
    QCOMPARE(m->planLevel(3, 7, 1), 2);
    // No plan covers channel 4, and -1 says so; 0 could not, being a valid level.
    QCOMPARE(m->planLevel(3, 7, 4), -1);
}

// Only an enabled plan armed at the alarm's quarter-hour of today links; the
// quarter comes from the alarm's own time, the day from the clock.
void tst_AlarmLinkage::dispatchChecksEnableAndSchedule_data()
{
    QTest::addColumn<bool>("active");
    // Index into the schedule, day x 96 + quarter; -1 arms all of it. 2020-06-01 was a Monday, so
    // taking the day from the alarm would test index 52 instead of 244 and the first row would not
    // link.
    QTest::addColumn<int>("armedIndex");
    QTest::addColumn<QString>("time");
    QTest::addColumn<bool>("links");
    // Today is a Wednesday: day 2 of the week counted from 0.
    QTest::newRow("13:07:59 tests byte 2 x 96 + 52") << true << 244 << "2020-06-01 13:07:59" << true;
    // 13:15 is minute 795, and 795 / 15 = 53, so index 2 x 96 + 53 = 245 is tested while only 244
    // is armed.
    QTest::newRow("13:15:00 is the next quarter") << true << 244 << "2024-01-03 13:15:00" << false;
    QTest::newRow("disabled plan") << false << -1 << "2024-01-03 13:07:59" << false;
    // A time that cannot be read counts as minute 0, hence quarter 0 of Wednesday: 2 x 96 + 0 =
    // 192.
    QTest::newRow("unreadable time is today's first quarter") << true << 192 << "2024-01-03 xx:yy" << true;
    QTest::newRow("unreadable time, first quarter not armed") << true << 244 << "nonsense" << false;
}

void tst_AlarmLinkage::dispatchChecksEnableAndSchedule()
{
    QFETCH(bool, active);
    QFETCH(int, armedIndex);
    QFETCH(QString, time);
    QFETCH(bool, links);
    EventPlanManage *m = EventPlanManage::instance();
    // The link has to be in the edit state before saveLinkagePlan stores the plan; set afterwards,
    // it would not be part of it.
    m->setEditTvLink(makeChannelKey(LinkageFixture::Encoder, 1, 1), {LinkageFixture::StandAlone}, {10});
    saveLinkagePlan(0, active, {linkageSource(LinkageFixture::Encoder, 1, 3)}, armedIndex);
    Alarm alarm(LinkageFixture::Encoder, 1, 3, time);
    m->dispatch(alarm.get());
    // The fixture clears the command log at the end of start(), so these counts come from this
    // dispatch alone. A linking alarm sends one split and one decode, any other sends neither.
    QCOMPARE(LinkageFixture::sent(LM_DECODER_DECODE).size(), links ? 1 : 0);
    QCOMPARE(LinkageFixture::sent(LM_DECODER_SET_SPLIT).size(), links ? 1 : 0);
}

// The alarm's minute of the day is read without Qt's parser, which reads the
// time zone again for every alarm; every text, a bad one too, reads as
// QTime::fromString reads its "hh:mm:ss".
void tst_AlarmLinkage::alarmTimeReadsAsQtReadsIt_data()
{
    QTest::addColumn<QString>("time");
    QTest::addColumn<int>("minute");
    QTest::newRow("midnight") << "2024-01-03 00:00:00" << 0;
    QTest::newRow("afternoon") << "2020-06-01 13:07:59" << 13 * 60 + 7;
    QTest::newRow("last second") << "2024-01-03 23:59:59" << 23 * 60 + 59;
    QTest::newRow("milliseconds after it") << "2024-01-03 13:07:59.250" << 13 * 60 + 7;
    QTest::newRow("anything after the seconds") << "2024-01-03 13:07:59x" << 13 * 60 + 7;
    // The character between date and time is not looked at; only the eight characters from
    // position 11 on count.
    QTest::newRow("a T between date and time") << "2024-01-03T13:07:59" << 13 * 60 + 7;
    QTest::newRow("hour 24") << "2024-01-03 24:00:00" << 0;
    QTest::newRow("minute 60") << "2024-01-03 13:60:00" << 0;
    // The seconds do not enter the result but must still be valid, or the whole time reads as 0.
    QTest::newRow("second 60") << "2024-01-03 13:07:60" << 0;
    QTest::newRow("one-digit hour") << "2024-01-03 1:07:59" << 0;
    // A sign takes the place of the first digit: "+1:07:59" reads as 1:07, which is 60 + 7 = 67.
    QTest::newRow("signed hour") << "2024-01-03 +1:07:59" << 67;
    QTest::newRow("one-digit minute") << "2024-01-03 13:7:59" << 0;
    QTest::newRow("no seconds") << "2024-01-03 13:07" << 0;
    QTest::newRow("spaces for colons") << "2024-01-03 13 07 59" << 0;
    // The leading space moves everything by one, so the eight characters read are " 13:07:5",
    // which is no valid time.
    QTest::newRow("shifted by a space") << " 2024-01-03 13:07:59" << 0;
    QTest::newRow("letters") << "2024-01-03 xx:yy:zz" << 0;
    QTest::newRow("other digits") << QString::fromUtf8("2024-01-03 \u0661\u0663:\u0660\u0667:\u0665\u0669") << 0;
    QTest::newRow("wide digits") << QString::fromUtf8("2024-01-03 \uff11\uff13:07:59") << 0;
    QTest::newRow("empty") << "" << 0;
}

void tst_AlarmLinkage::alarmTimeReadsAsQtReadsIt()
{
    QFETCH(QString, time);
    QFETCH(int, minute);
    const QTime qt = QTime::fromString(time.mid(11, 8), QStringLiteral("hh:mm:ss"));
    // Checks the table against Qt first, so a wrong expectation fails here and not as an error of
    // alarmMinuteOfDay. For 13:07:59 this is 47279000 / 60000 = 787, the same as 13 x 60 + 7.
    QCOMPARE(qt.isValid() ? qt.msecsSinceStartOfDay() / 60000 : 0, minute);
    QCOMPARE(EventPlanManage::alarmMinuteOfDay(time), minute);
}

// The linkage receives alarms only while the pop-up switch is on.
void tst_AlarmLinkage::popupSwitchOffRunsNoLinkage()
{
    // Device-offline alarms pass the subscription test without a subscription.
    AlarmSubscribeManage::instance();
    EventPlanManage *m = EventPlanManage::instance();
    m->setEditTvLink(makeChannelKey(LinkageFixture::Encoder, 1, 1), {LinkageFixture::StandAlone}, {10});
    saveLinkagePlan(0, true, {linkageSource(LinkageFixture::Encoder, 1, 22)});
    Kavo_Proto_t rec;
    ClearKavoProto(rec);
    rec.nCode = LM_ALARM_EVENT;
    rec.nArg1 = 22;
    // The text is the encoder's device id. Both copies include the terminating zero: 2 + 1 bytes
    // here, 19 + 1 for the time.
    std::memcpy(rec.szText1, "12", 3);
    std::memcpy(rec.szText2, "2024-01-03 10:05:00", 20);

    MessageCenter *center = MessageCenter::instance();
    center->setPopupStatus(false);
    QVERIFY(deliverOnCallingThread(rec));
    // The direct connection runs the slot before invokeMethod returns, so the log can be checked
    // at once without turning the event loop.
    QMetaObject::invokeMethod(center, "onSlotDispatchAlarmMessage", Qt::DirectConnection);
    QCOMPARE(LinkageFixture::sent(LM_DECODER_DECODE).size(), 0);

    center->setPopupStatus(true);
    QVERIFY(deliverOnCallingThread(rec));
    QMetaObject::invokeMethod(center, "onSlotDispatchAlarmMessage", Qt::DirectConnection);
    // The log is not cleared between the two deliveries. One command in total therefore also shows
    // that the alarm received while the switch was off was not kept and linked later.
    QCOMPARE(LinkageFixture::sent(LM_DECODER_DECODE).size(), 1);
}

// A sub-station fed by 40 channel keys gets a split and one polling plan of
// 36 windows: dwell 0, the trailing int 1, the source's account.
void tst_AlarmLinkage::subStationGetsAtMost36Windows()
{
    EventPlanManage *m = EventPlanManage::instance();
    // The encoder has only four channels; the higher numbers serve to exceed the 36 windows, with
    // keys 37 to 40 left over.
    for (int way = 1; way <= 40; ++way)
        m->setEditSlaveLink(makeChannelKey(LinkageFixture::Encoder, way, 1), {LinkageFixture::StandAlone});
    const int plan = saveLinkagePlan(1, true, {linkageSource(LinkageFixture::Encoder, 2, 3)});
    m->runSlaveLinkage(plan);

    const QList<CommandLogEntry> splits = LinkageFixture::sent(LM_DECODER_SET_SPLIT);
    QCOMPARE(splits.size(), 1);
    QCOMPARE(QByteArray(splits.first().record.szText1), QByteArray("31"));
    QCOMPARE(splits.first().record.nArg4, 1);
    QCOMPARE(LinkageFixture::intAt(splits.first().attachment, 0), 13);
    const QList<CommandLogEntry> polls = LinkageFixture::sent(LM_DECODER_DECODE);
    QCOMPARE(polls.size(), 1);
    QCOMPARE(polls.first().record.nArg1, 6);
    // A 4-byte window count, 36 windows of 35208 bytes and 128 closing bytes: 4 + 1267488 + 128 =
    // 1267620.
    QCOMPARE(polls.first().attachmentSize, 1267620);
    QCOMPARE(LinkageFixture::intAt(attachmentBytes(polls.first(), 0, 4), 0), 36);
    // The first and the last window are enough to prove the stride: window 35 starts at 4 + 35 x
    // 35208 = 1232284. Within a window the source's data begins at byte 8, hence the "8 +"
    // offsets.
    for (int k : {0, 35}) {
        const QByteArray w = attachmentBytes(polls.first(), 4 + k * 35208, 35208);
        QCOMPARE(LinkageFixture::intAt(w, 0), k);
        QCOMPARE(LinkageFixture::intAt(w, 4), 1);
        QCOMPARE(LinkageFixture::intAt(w, 8 + 4), k);       // way k + 1, 0-based
        QCOMPARE(LinkageFixture::intAt(w, 8 + 12), 0);
        QCOMPARE(LinkageFixture::textAt(w, 8 + 20, 128), QByteArray("127.0.0.64"));
        QCOMPARE(LinkageFixture::intAt(w, 8 + 148), 8000);
        QCOMPARE(LinkageFixture::textAt(w, 8 + 152, 16), QByteArray("admin"));
        QCOMPARE(LinkageFixture::textAt(w, 8 + 168, 16), QByteArray("admin123"));
        QCOMPARE(LinkageFixture::intAt(w, 35080), 1);
    }
    // The 128 bytes behind the last window stay zero.
    QCOMPARE(attachmentBytes(polls.first(), 4 + 36 * 35208, 128), QByteArray(128, '\0'));
}

// A TV link stops at its first empty slot; a wall master gets a push task on
// its wall, a stand-alone decoder a one-window polling plan.
void tst_AlarmLinkage::tvLinksDriveTheirDecoders()
{
    addDecoder(5, QStringLiteral("QV_NVD_5520-B"));
    // Same model as the fixture's stand-alone decoder, which does get commands, so only the empty
    // slot before it in the link can keep this one out.
    addDecoder(9, QStringLiteral("QV_NVD_5520"));
    addDecoder(8, QStringLiteral("NVD-OTHER"));
    EventPlanManage *m = EventPlanManage::instance();
    const int key = makeChannelKey(LinkageFixture::Encoder, 2, 1);
    m->setEditTvLink(key, {5, 0, 9}, {10, 10, 10});
    // Device 8 has a model that gets no command and 77 is not in the device table. Unlike a 0,
    // device 8 does not end the link: the master behind it is still reached, as the task count at
    // the end shows.
    m->setEditTvLink(makeChannelKey(LinkageFixture::Encoder, 3, 1), {8, LinkageFixture::Master, 77}, {1, 45, 1});
    const int plan = saveLinkagePlan(2, true, {linkageSource(LinkageFixture::Encoder, 2, 3)});
    m->runTvWallLinkage(plan, 2);

    // An exact list: 9 lies behind the empty slot, and 8, 77 and the master get no decoder command
    // at all.
    QCOMPARE(decodersSent(LM_DECODER_SET_SPLIT), QStringList{"5"});
    QCOMPARE(decodersSent(LM_DECODER_DECODE), QStringList{"5"});
    const CommandLogEntry poll = LinkageFixture::sent(LM_DECODER_DECODE).first();
    QCOMPARE(LinkageFixture::intAt(attachmentBytes(poll, 0, 4), 0), 1);
    const QByteArray w = attachmentBytes(poll, 4, 35208);
    // Way 2 of the source, counted from 0. The dwell is 20 and the trailing int 0 here, where a
    // sub-station's windows carry 0 and 1.
    QCOMPARE(LinkageFixture::intAt(w, 8 + 4), 1);
    QCOMPARE(LinkageFixture::intAt(w, 8 + 12), 20);
    QCOMPARE(LinkageFixture::intAt(w, 35080), 0);
    // The master's link appears only as this one task in the push thread, not in the command lists
    // checked above.
    QCOMPARE(m->pushThread()->taskCount(), 1);
}

TAVREX_TEST_MAIN(tst_AlarmLinkage)
#include "tst_alarmlinkage.moc"
