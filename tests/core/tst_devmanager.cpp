#include "CCommon.h"
#include "CDevManager.h"
#include "CoreClock.h"
#include "CoreText.h"
#include "DEVICENOTICE.h"
#include "DeviceDatabase.h"
#include "FakeCoreOwners.h"
#include "LogicMdlCode.h"
#include "LogicMdlTestControl.h"
#include "MessageCenter.h"
#include "RequesterTags.h"
#include "TempWorkDir.h"
#include "TestMain.h"

#include <QDir>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QThread>
#include <QtTest>

#include <atomic>
#include <chrono>
#include <functional>
#include <future>
#include <memory>

namespace {

// Start of the fake clock, in seconds. Tests move m_now on from here, so login times and retry
// delays compare exactly and nobody has to wait.
constexpr qint64 kStart = 1700000000;

// The device as the stand-in reports it at login, so that a login changes no
// channel count.
DeviceDBInfo asInstalled(int id, const QString &name, const QString &address)
{
    DeviceDBInfo dev;
    dev.deviceId = id;
    dev.name = name;
    dev.ip = address;
    dev.port = 8000;
    dev.user = QStringLiteral("admin");
    dev.passwd = QStringLiteral("admin123");
    dev.manufactory = 1;
    dev.addingMode = 1;
    dev.devclass = 1;
    for (const LogicMdlTest::DeviceInfo &d : LogicMdlTest::devices()) {
        if (d.address == address) {
            dev.videoInNum = d.channels;
            dev.alarmInNum = d.alarmIn;
            dev.seqNum = d.serial;
        }
    }
    return dev;
}

DeviceDBInfo device(int id, const QString &name, int video = 4, int alarm = 2, int myGroup = 0)
{
    DeviceDBInfo dev;
    dev.deviceId = id;
    dev.name = name;
    dev.ip = QStringLiteral("127.0.0.64");
    dev.port = 8000;
    dev.user = QStringLiteral("admin");
    dev.passwd = QStringLiteral("admin123");
    dev.myGroup = myGroup;
    dev.manufactory = 1;
    dev.addingMode = 1;
    dev.devclass = 1;
    dev.videoInNum = video;
    dev.alarmInNum = alarm;
    return dev;
}

// A notice as the pump would hand it on, delivered at once.
void deliver(int kind, int devId, int result, int channel = 0, int subKind = 0,
             const std::function<void(DEVICENOTICE *)> &fill = {})
{
    auto *n = new DEVICENOTICE;
    n->AddRef();
    n->nKind = kind;
    n->nSubKind = subKind;
    n->strDevId = QString::number(devId);
    n->nResult = result;
    n->nChannel = channel;
    // The extra fields come last, so a caller can also override what was set above.
    if (fill)
        fill(n);
    // Skips the queue: the manager has handled the notice when this returns, and tests check the
    // result on the next line. The notice is not touched after this call.
    CCommon::instance()->EmitOwnNotice(n);
}

// True when fn returns within two seconds on another thread, which it cannot
// while the GUI thread holds a lock of the manager.
bool runsOnAnotherThread(const std::function<void()> &fn)
{
    // The explicit launch policy matters: a deferred task would run on the waiting thread, or not
    // at all, and would prove nothing about locks.
    auto done = std::async(std::launch::async, fn);
    return done.wait_for(std::chrono::seconds(2)) == std::future_status::ready;
}

int commandCount(int code, const QString &devId)
{
    int count = 0;
    for (const auto &e : LogicMdlTest::commandLog(code)) {
        // Logout records carry the device id in szText2, the other commands counted here in
        // szData. Ask for a new code only after checking which field it uses.
        const QString id = code == LM_DEVICE_LOGOUT ? readFieldText(e.record.szText2)
                                                    : readFieldText(e.record.szData);
        if (id == devId)
            ++count;
    }
    return count;
}

struct StateChange
{
    // A channel of -1 means the whole device, as on login, loss of connection or a changed
    // password.
    int dev, channel, state;
};

} // namespace

class tst_DevManager : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void devicesAndGroupsSurviveARestart();
    void signalPairsComeWithoutLocksHeld();
    void namesAreMadeUnique();
    void anIdAlreadyPresentStoresNothing();
    void connectionTestOnlyLogsIn();
    void newIdsAreFreeButNotReserved();
    void readdingAnIgnoredIdLetsItsAlarmsThrough();
    void modifyWithoutNewLoginKeepsReferences();
    void modifyWithNewPasswordLogsInAgain();
    void renameAndFewerChannelsFollowInEveryGroup();
    void channelLookups();
    void deletingAGroupResetsOneOwner();

    void loginThreadLogsEveryDeviceInAfterInit();
    void refusedLoginsAreNotRetried();
    void droppedDeviceIsRetriedAfterTenSeconds();
    void loginReplyWithMoreChannelsRebuildsTheOwnGroup();
    void loginReplyChannelCountsAreCut_data();
    void loginReplyChannelCountsAreCut();
    void deviceTheStoreRefusesIsNotKept();
    void repliesThatChangeNothing();
    void streamNoticesBecomeChannelStates_data();
    void streamNoticesBecomeChannelStates();
    void gateDeviceOffline();
    void teardownLogsEveryDeviceOut();

private:
    CDevManager *manager();
    void loginNow(int devId);
    void pumpUntil(const std::function<bool()> &done, int timeoutMs = 5000);
    void captureStates();

    // Built anew for each test and dropped last, so that a test starts with an empty store.
    std::unique_ptr<TempWorkDir> m_dir;
    FakeAlarmSubscriptions m_subscriptions;
    FakeGateTerminals m_gates;
    // These fakes outlive the single test, so init() has to empty what they recorded about trimmed
    // and removed references.
    FakeReferenceOwner m_eventPlans{IDeviceReferenceOwner::EventPlans};
    FakeReferenceOwner m_subStations{IDeviceReferenceOwner::SubStations};
    FakeReferenceOwner m_tvWalls{IDeviceReferenceOwner::TvWalls};
    // Atomic because the clock is also read on the manager's login thread while a test may set it.
    std::atomic<qint64> m_now{kStart};
    // One list for device and group signals, so tests can check their order across both kinds. The
    // second number is the mode: 0 for added, 1 for changed, 2 for deleted.
    QStringList m_signals;
    QList<StateChange> m_states;
};

void tst_DevManager::init()
{
    // Comes before any manager exists: the store's file db_device.db lies in the current
    // directory.
    m_dir = std::make_unique<TempWorkDir>();
    m_now = kStart;
    CoreClock::setOverride([this]() { return m_now.load(); });
    CDevManager::setLogoutGraceMs(0);
    m_eventPlans.clear();
    m_subStations.clear();
    m_tvWalls.clear();
    LogicMdlTest::resetScripts();
    LogicMdlTest::clearCommandLog();
    LogicMdlTest::clearDirectCallLog();
    m_signals.clear();
    m_states.clear();
}

void tst_DevManager::cleanup()
{
    // The manager goes first, while the message center, the notice source and the clock it works
    // with are still there. The clock override captures this object and is dropped only when the
    // manager can no longer ask for the time. The directory goes last, once the store in it is no
    // longer used.
    CDevManager::release();
    MessageCenter::release();
    CCommon::release();
    CoreClock::clearOverride();
    RequesterTags::reset();
    m_dir.reset();
}

// Turns signals into text in order of arrival, so signalDeviceChange(1, 0) becomes "dev 1 0". The
// connections end with the instance, so a test that releases the manager and wants signals from
// the next one calls this again.
CDevManager *tst_DevManager::manager()
{
    CDevManager *m = CDevManager::instance();
    connect(m, &CDevManager::signalDeviceChange, this,
            [this](int id, int mode) { m_signals << QStringLiteral("dev %1 %2").arg(id).arg(mode); },
            Qt::UniqueConnection);
    connect(m, &CDevManager::signalDeviceRefresh, this, [this]() { m_signals << "dev refresh"; },
            Qt::UniqueConnection);
    connect(m, &CDevManager::signalGroupChange, this,
            [this](int id, int mode) { m_signals << QStringLiteral("group %1 %2").arg(id).arg(mode); },
            Qt::UniqueConnection);
    connect(m, &CDevManager::signalGroupRefresh, this, [this]() { m_signals << "group refresh"; },
            Qt::UniqueConnection);
    return m;
}

// Kept apart from manager() so that a test picks the moment from which states count, for example
// after a login whose online signal is of no interest.
void tst_DevManager::captureStates()
{
    connect(CDevManager::instance(), &CDevManager::signalChannelStateChange, this,
            [this](int dev, int channel, E_CHANNEL_STATE state) { m_states.append({dev, channel, int(state)}); });
}

// Looks at the condition first, then alternates between Qt events and queued notices, since a
// reply may need both to arrive. A timeout is not reported: the function just returns, and the
// caller has to check the outcome itself.
void tst_DevManager::pumpUntil(const std::function<bool()> &done, int timeoutMs)
{
    QElapsedTimer timer;
    timer.start();
    while (!done() && timer.elapsed() < timeoutMs) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        CCommon::instance()->ProcessNotice();
    }
}

// One login round as the timer runs it, then the pump until the reply is in.
void tst_DevManager::loginNow(int devId)
{
    // Automatic login stays idle until this signal, so without it the round below would send
    // nothing.
    emit CCommon::instance()->signalAppInitFinished();
    // The direct connection runs the round on this thread, so the login commands are already in
    // the log when the call returns.
    QMetaObject::invokeMethod(CDevManager::instance(), "SlotLoginTimer", Qt::DirectConnection);
    // Waits for an answer, not for success: a refused login sets loginPending back to 0 as well.
    // Callers look at loginState or IsDeviceOnline afterwards.
    pumpUntil([devId]() {
        DeviceDBInfo dev;
        return CDevManager::instance()->GetDevice(devId, &dev) && dev.loginPending == 0;
    });
}

// --- tables ------------------------------------------------------------------

void tst_DevManager::devicesAndGroupsSurviveARestart()
{
    CDevManager *m = manager();
    // Cam brings its own group 10, which AddDevice creates; Door has none. Both also go into group
    // 11, Cam with its first channel only.
    DeviceDBInfo cam = device(1, "Cam", 2, 1, 10);
    DeviceDBInfo door = device(2, "Door", 1, 0, 0);
    m->AddDevice(cam, true);
    m->AddDevice(door, true);
    GroupDBInfo mixed;
    mixed.groupId = 11;
    mixed.name = "Lobby";
    mixed.channelMap[2] = CDevManager::BuildChannelList(door, 11);
    mixed.channelMap[1] = CDevManager::BuildChannelList(cam, 11).mid(0, 1);
    m->AddGroup(mixed);

    const QMap<int, DeviceDBInfo> devices = m->GetDeviceMap();
    const QMap<int, GroupDBInfo> groups = m->GetGroupMap();
    // Releasing the singleton plays the restart. The next instance knows only what the store gives
    // it, so the comparisons below test saving and loading together.
    CDevManager::release();

    CDevManager *again = CDevManager::instance();
    const QMap<int, DeviceDBInfo> reloaded = again->GetDeviceMap();
    QCOMPARE(reloaded.keys(), devices.keys());
    for (const DeviceDBInfo &d : devices) {
        QCOMPARE(reloaded[d.deviceId].name, d.name);
        QCOMPARE(reloaded[d.deviceId].myGroup, d.myGroup);
        QCOMPARE(reloaded[d.deviceId].videoInNum, d.videoInNum);
        QCOMPARE(reloaded[d.deviceId].passwd, d.passwd);
    }
    const QMap<int, GroupDBInfo> regrouped = again->GetGroupMap();
    QCOMPARE(regrouped.keys(), (QList<int>{10, 11}));
    QCOMPARE(regrouped[10].name, QString("Cam"));
    QStringList names;
    for (const ChannelDBInfo &ch : regrouped[10].channelMap[1])
        names << QStringLiteral("%1/%2/%3/%4").arg(ch.name).arg(ch.waynum).arg(ch.style).arg(ch.myGroup);
    // The parts are name, way, style and group. Alarm inputs count from way 1 again, so "Cam-1"
    // and "Cam-alarm1" share way 1 and differ by style, 1 for video and 2 for alarm.
    QCOMPARE(names, (QStringList{"Cam-1/1/1/10", "Cam-2/2/1/10", "Cam-alarm1/1/2/10"}));
    // Door was put in first, but a QMap is ordered by key, so the device ids come back as 1, 2.
    QCOMPARE(regrouped[11].channelMap.keys(), (QList<int>{1, 2}));
    QCOMPARE(regrouped[11].channelMap[1].size(), 1);
    QCOMPARE(groups[11].channelMap[2].size(), regrouped[11].channelMap[2].size());
}

// Receivers may call back into the manager, from any thread: no lock is held
// while a signal is out.
void tst_DevManager::signalPairsComeWithoutLocksHeld()
{
    CDevManager *m = manager();
    int callbacks = 0;
    bool allFree = true;
    auto probe = [&]() {
        ++callbacks;
        // Asks from a second thread, because a recursive lock would let the emitting thread
        // through and hide the fault. After one failure the && skips further probes.
        allFree = allFree && runsOnAnotherThread([m]() {
            m->GetDeviceMap();
            m->GetGroupMap();
            m->NewDeviceId();
            m->NewGroupId();
        });
        // The direct calls cover the other case, a receiver that calls back on the emitting
        // thread. A null target asks only whether the entry exists.
        m->GetDevice(1, nullptr);
        m->GetGroup(5, nullptr);
    };
    connect(m, &CDevManager::signalDeviceChange, this, probe);
    connect(m, &CDevManager::signalDeviceRefresh, this, probe);
    connect(m, &CDevManager::signalGroupChange, this, probe);
    connect(m, &CDevManager::signalGroupRefresh, this, probe);

    DeviceDBInfo cam = device(1, "Cam", 8, 0, 5);
    m->AddDevice(cam, true);
    // The group is announced before the device, so a receiver of "dev 1 0" can already look up
    // group 5.
    QCOMPARE(m_signals, (QStringList{"group 5 0", "group refresh", "dev 1 0", "dev refresh"}));

    m_signals.clear();
    GroupDBInfo other;
    other.groupId = 6;
    other.name = "Other";
    other.channelMap[1] = CDevManager::BuildChannelList(cam, 6);
    m->AddGroup(other);
    other.name = "Renamed";
    m->ModifyGroup(other);
    QCOMPARE(m_signals, (QStringList{"group 6 0", "group refresh", "group 6 1", "group refresh"}));

    m_signals.clear();
    cam.videoInNum = 4;
    m->ModifyDevice(cam);
    // Both groups hold channels of device 1, so each gets its own change signal, but one refresh
    // closes the batch. The device's pair follows last.
    QCOMPARE(m_signals, (QStringList{"group 5 1", "group 6 1", "group refresh", "dev 1 1", "dev refresh"}));

    m_signals.clear();
    m->DeleteGroup(6);
    QCOMPARE(m_signals, (QStringList{"group 6 2", "group refresh"}));
    // The four lists above hold 4 + 4 + 5 + 2 = 15 signals. The bound makes sure that the probe
    // really ran, since allFree would stay true without any call.
    QVERIFY(callbacks >= 13);
    QVERIFY(allFree);
}

void tst_DevManager::namesAreMadeUnique()
{
    CDevManager *m = manager();
    DeviceDBInfo a = device(1, "Cam"), b = device(2, "Cam(1)");
    m->AddDevice(a, true);
    m->AddDevice(b, true);
    GroupDBInfo taken;
    taken.groupId = 3;
    taken.name = "Cam(2)";
    m->AddGroup(taken);

    // Devices and groups are numbered separately. For the device, "Cam" and "Cam(1)" are taken,
    // which gives "Cam(2)". That name then goes to its group 7, where group 3 already has it, so
    // the group becomes "Cam(2)(1)".
    DeviceDBInfo c = device(4, "Cam", 0, 0, 7);
    m->AddDevice(c, true);
    // AddDevice writes the final name back into its argument, so a caller sees what was stored.
    QCOMPARE(c.name, QString("Cam(2)"));
    DeviceDBInfo stored;
    QVERIFY(m->GetDevice(4, &stored));
    QCOMPARE(stored.name, QString("Cam(2)"));
    GroupDBInfo own;
    QVERIFY(m->GetGroup(7, &own));
    QCOMPARE(own.name, QString("Cam(2)(1)"));
    // No channels: its own group still lists the device, with nothing in it.
    QCOMPARE(own.channelMap.keys(), QList<int>{4});
    QVERIFY(own.channelMap[4].isEmpty());

    // Names differ by case: no clash.
    DeviceDBInfo d = device(5, "cam");
    m->AddDevice(d, true);
    QCOMPARE(d.name, QString("cam"));
}

void tst_DevManager::anIdAlreadyPresentStoresNothing()
{
    CDevManager *m = manager();
    DeviceDBInfo a = device(1, "Cam");
    m->AddDevice(a, true);
    m_signals.clear();
    // Differs in name and group from the stored device 1, so either a replaced entry or a stray
    // group 9 would be noticed.
    DeviceDBInfo again = device(1, "Other", 4, 2, 9);
    m->AddDevice(again, true);
    QVERIFY(m_signals.isEmpty());
    DeviceDBInfo stored;
    m->GetDevice(1, &stored);
    QCOMPARE(stored.name, QString("Cam"));
    QVERIFY(!m->GetGroup(9, nullptr));

    GroupDBInfo g;
    g.groupId = 2;
    g.name = "G";
    m->AddGroup(g);
    m_signals.clear();
    GroupDBInfo dup = g;
    dup.name = "H";
    m->AddGroup(dup);
    QVERIFY(m_signals.isEmpty());
    // Dereferencing the temporary unique_ptr gives an lvalue that lives to the end of the
    // statement, which a reference parameter can bind to.
    QVERIFY(!m->ModifyDevice(*std::make_unique<DeviceDBInfo>(device(42, "none"))));
    m->DeleteGroup(42);
    m->ModifyGroup(*std::make_unique<GroupDBInfo>());
    QVERIFY(m_signals.isEmpty());
}

void tst_DevManager::connectionTestOnlyLogsIn()
{
    CDevManager *m = manager();
    DeviceDBInfo probe = device(CDevManager::kFirstTestId, "probe");
    // With false as second argument the device is only logged in to: no table entry, no signal.
    // The test id keeps its answer apart from those of stored devices.
    m->AddDevice(probe, false);
    QVERIFY(LogicMdlTest::waitForCommands(1, 2000, LM_DEVICE_LOGIN));
    QCOMPARE(commandCount(LM_DEVICE_LOGIN, "9999"), 1);
    QVERIFY(m->GetDeviceMap().isEmpty());
    QVERIFY(m_signals.isEmpty());
}

void tst_DevManager::newIdsAreFreeButNotReserved()
{
    CDevManager *m = manager();
    // Leaves 3 free on purpose. The search starts at the number of entries plus one, so it offers
    // 5 and does not fill the hole.
    for (int id : {1, 2, 4}) {
        DeviceDBInfo d = device(id, QString::number(id));
        m->AddDevice(d, true);
    }
    QCOMPARE(m->NewDeviceId(), 5); // 3 entries: 4, taken, so 5
    // Asking reserves nothing: the same id comes back until a device is stored under it, so two
    // callers that ask before adding get the same one.
    QCOMPARE(m->NewDeviceId(), 5);
    DeviceDBInfo five = device(5, "5");
    m->AddDevice(five, true);
    QCOMPARE(m->NewDeviceId(), 6);

    // Groups count on their own; the four devices do not matter here.
    QCOMPARE(m->NewGroupId(), 1);
    GroupDBInfo g;
    g.groupId = 1;
    g.name = "g";
    m->AddGroup(g);
    QCOMPARE(m->NewGroupId(), 2);
}

void tst_DevManager::readdingAnIgnoredIdLetsItsAlarmsThrough()
{
    CDevManager *m = manager();
    MessageCenter::instance()->ignoreDevice(5);
    // Adding a different id first shows that the ignore mark is lifted just for the id being
    // added.
    DeviceDBInfo other = device(6, "Other");
    m->AddDevice(other, true);
    QVERIFY(MessageCenter::instance()->isIgnoredDevice(5));
    DeviceDBInfo reused = device(5, "Reused");
    m->AddDevice(reused, true);
    QVERIFY(!MessageCenter::instance()->isIgnoredDevice(5));
}

// A rename or a flag change keeps the references to the device's channels;
// only the device's alarm-video setting goes out.
void tst_DevManager::modifyWithoutNewLoginKeepsReferences()
{
    CDevManager *m = manager();
    DeviceDBInfo cam = asInstalled(1, "Cam", "127.0.0.64");
    m->AddDevice(cam, true);
    loginNow(1);
    QVERIFY(m->IsDeviceOnline(1));
    // The login above has filled both logs; from here on they show only what ModifyDevice sends.
    LogicMdlTest::clearCommandLog();
    LogicMdlTest::clearDirectCallLog();

    cam.name = "Renamed";
    cam.saveAlarmVideo = 1;
    // The result tells whether a new login was sent, not whether the change was kept: it is false
    // here, yet name and flag are read back below.
    QVERIFY(!m->ModifyDevice(cam));
    QVERIFY(m->IsDeviceOnline(1));
    QCOMPARE(commandCount(LM_DEVICE_MODIFY, "1"), 0);
    QVERIFY(m_eventPlans.trimmed.isEmpty());
    bool sent = false;
    for (const auto &call : LogicMdlTest::directCallLog())
        sent = sent || (call.operation == "SetAlarmVideoLocalAbility" && call.devId == "1");
    QVERIFY(sent);
    DeviceDBInfo stored;
    m->GetDevice(1, &stored);
    QCOMPARE(stored.name, QString("Renamed"));
    QCOMPARE(stored.saveAlarmVideo, 1);
    QCOMPARE(stored.loginState, 1);
}

void tst_DevManager::modifyWithNewPasswordLogsInAgain()
{
    CDevManager *m = manager();
    captureStates();
    DeviceDBInfo cam = device(1, "Cam", 4, 4);
    cam.passwd = "wrong";
    cam.ip = "127.0.0.65";
    m->AddDevice(cam, true);
    loginNow(1);
    DeviceDBInfo stored;
    m->GetDevice(1, &stored);
    // loginState is 1 for an online device and otherwise holds the code of the refusal, which the
    // login timer uses to decide about a retry.
    QCOMPARE(stored.loginState, int(LogicMdlTest::ErrWrongPassword));

    // Stays -1 if no offline signal comes. The signal handler notes how many modify commands were
    // out by then, and the 0 checked below proves that receivers hear of the loss before the
    // command goes out.
    int modifiesAtOffline = -1;
    connect(m, &CDevManager::signalChannelStateChange, this, [&](int, int, E_CHANNEL_STATE state) {
        if (state == CHANNEL_STATE_OFFLINE)
            modifiesAtOffline = LogicMdlTest::commandLog(LM_DEVICE_MODIFY).size();
    });
    // Without an answer the device stays between the two logins, so the intermediate state can be
    // checked.
    LogicMdlTest::scriptSilence(LM_DEVICE_MODIFY, "1");
    cam.passwd = "admin123";
    QVERIFY(m->ModifyDevice(cam));
    m->GetDevice(1, &stored);
    QCOMPARE(stored.loginState, CDevManager::kStatePasswordChanged);
    // A value of 2 marks a login caused by a modification. While it stands, the answer to an
    // ordinary login does not count.
    QCOMPARE(stored.loginPending, 2);
    QCOMPARE(modifiesAtOffline, 0);
    QCOMPARE(commandCount(LM_DEVICE_MODIFY, "1"), 1);
    QCOMPARE(m_states.last().state, int(CHANNEL_STATE_OFFLINE));
    QCOMPARE(m_states.last().channel, -1);

    // The re-login's answer puts it online.
    LogicMdlTest::resetScripts();
    LogicMdlTest::clearCommandLog();
    QVERIFY(m->ModifyDevice(cam)); // not online yet: logs in again
    pumpUntil([m]() { return m->IsDeviceOnline(1); });
    QVERIFY(m->IsDeviceOnline(1));
}

void tst_DevManager::renameAndFewerChannelsFollowInEveryGroup()
{
    CDevManager *m = manager();
    // Eight video and two alarm channels in its own group 20. Group 21 lists the same channels
    // next to those of another device, so both kinds of group are covered.
    DeviceDBInfo gate = device(3, "Gate", 8, 2, 20);
    m->AddDevice(gate, true);
    GroupDBInfo shared;
    shared.groupId = 21;
    shared.name = "Entrance Gate view";
    shared.channelMap[3] = CDevManager::BuildChannelList(gate, 21);
    DeviceDBInfo other = device(4, "Yard", 2, 0);
    m->AddDevice(other, true);
    shared.channelMap[4] = CDevManager::BuildChannelList(other, 21);
    m->AddGroup(shared);

    gate.name = "Door";
    gate.videoInNum = 4;
    m->ModifyDevice(gate);

    GroupDBInfo own, group;
    QVERIFY(m->GetGroup(20, &own));
    QCOMPARE(own.name, QString("Door"));
    // Four video channels and the two alarm inputs remain. The list holds video first, so index 1
    // is way 2.
    QCOMPARE(own.channelMap[3].size(), 6);
    QCOMPARE(own.channelMap[3][1].name, QString("Door-2"));
    QCOMPARE(own.channelMap[3][1].myGroup, 20);
    QVERIFY(m->GetGroup(21, &group));
    QCOMPARE(group.name, QString("Entrance Gate view")); // only own groups are renamed
    QStringList names;
    for (const ChannelDBInfo &ch : group.channelMap[3])
        names << ch.name;
    QCOMPARE(names, (QStringList{"Door-1", "Door-2", "Door-3", "Door-4", "Door-alarm1", "Door-alarm2"}));
    QCOMPARE(group.channelMap[4].size(), 2);

    // Stored as well.
    QMap<int, GroupDBInfo> stored;
    // Read past the manager, straight from the database, so a change made only in memory would
    // fail.
    DeviceDatabase::instance()->loadGroups(stored);
    QCOMPARE(stored[21].channelMap[3].size(), 6);
    QCOMPARE(stored[20].name, QString("Door"));

    // Only the channels beyond the new count lose their references: in the
    // event plans, the sub-station links and the TV walls alike.
    for (const FakeReferenceOwner *owner : {&m_eventPlans, &m_subStations, &m_tvWalls}) {
        // One call per owner, with the counts that remain: references to video ways 5 to 8 must
        // go, those to ways 1 to 4 and to both alarm inputs stay. Nothing is removed outright,
        // because the device still exists.
        QCOMPARE(owner->trimmed.size(), 1);
        QCOMPARE(owner->trimmed[0].deviceId, 3);
        QCOMPARE(owner->trimmed[0].videoCount, 4);
        QCOMPARE(owner->trimmed[0].alarmCount, 2);
        QVERIFY(owner->removed.isEmpty());
    }
}

void tst_DevManager::channelLookups()
{
    CDevManager *m = manager();
    DeviceDBInfo cam = device(7, "Cam", 2, 1, 30);
    m->AddDevice(cam, true);
    ChannelDBInfo ch;
    // The arguments are device, way and style. Way 2 of style 1 is the second video channel.
    QVERIFY(m->GetChannel(7, 2, 1, &ch));
    QCOMPARE(ch.name, QString("Cam-2"));
    // The key is 70012: device 7, way 1, style 2, and so the first alarm input.
    QVERIFY(m->GetChannelByKey(7 * 10000 + 1 * 10 + 2, &ch));
    QCOMPARE(ch.name, QString("Cam-alarm1"));
    QVERIFY(!m->GetChannel(7, 3, 1, &ch));
    QVERIFY(!m->GetChannel(8, 1, 1, &ch));

    DeviceDBInfo byAddress;
    QVERIFY(m->GetDeviceByAddress("127.0.0.64", 8000, &byAddress));
    QCOMPARE(byAddress.deviceId, 7);
    // The port is part of the match; the same address with another port is another device.
    QVERIFY(!m->GetDeviceByAddress("127.0.0.64", 8001, &byAddress));

    // Without its own group the device's channels are sought in every group.
    GroupDBInfo other;
    other.groupId = 31;
    other.name = "Other";
    // The channel gets a different name in group 31, so the final lookup shows which group it was
    // found in.
    ChannelDBInfo renamed = CDevManager::BuildChannelList(cam, 31).first();
    renamed.name = "entrance";
    other.channelMap[7] = {renamed};
    m->AddGroup(other);
    // While group 30 exists it is where the device's channels are looked up. With it gone, the
    // search falls back to group 31.
    m->DeleteGroup(30);
    QVERIFY(m->GetChannel(7, 1, 1, &ch));
    QCOMPARE(ch.name, QString("entrance"));
}

void tst_DevManager::deletingAGroupResetsOneOwner()
{
    CDevManager *m = manager();
    // Device 1 owns group 40 from the start and device 2 is pointed at it later, so two devices
    // name the same group when it is deleted.
    DeviceDBInfo a = device(1, "A", 1, 0, 40), b = device(2, "B", 1, 0, 0);
    m->AddDevice(a, true);
    m->AddDevice(b, true);
    b.myGroup = 40;
    m->ModifyDevice(b);
    m_signals.clear();
    m->DeleteGroup(40);
    QCOMPARE(m_signals, (QStringList{"group 40 2", "group refresh"}));
    DeviceDBInfo got;
    m->GetDevice(1, &got);
    QCOMPARE(got.myGroup, 0);
    m->GetDevice(2, &got);
    // Only one owner, here device 1, is set back to 0, in memory and in the store. Device 2 keeps
    // its value.
    QCOMPARE(got.myGroup, 40);
    QMap<int, DeviceDBInfo> stored;
    DeviceDatabase::instance()->loadDevices(stored);
    QCOMPARE(stored[1].myGroup, 0);
    QVERIFY(!m->GetGroup(40, nullptr));
}

// --- automatic login -----------------------------------------------------------

void tst_DevManager::loginThreadLogsEveryDeviceInAfterInit()
{
    {
        // This first manager only fills the store. The one made after the release loads both
        // devices from there, as at a real program start.
        CDevManager *m = manager();
        DeviceDBInfo a = asInstalled(1, "Gate dome", "127.0.0.64");
        DeviceDBInfo b = asInstalled(2, "Hall", "127.0.0.65");
        m->AddDevice(a, true);
        m->AddDevice(b, true);
        CDevManager::release();
    }
    LogicMdlTest::clearCommandLog();
    CDevManager *m = manager();
    captureStates();
    // The thread is a child of the manager and already exists, but it must not run before the
    // start-up signal.
    QThread *loginThread = m->findChild<QThread *>();
    QVERIFY(loginThread);
    QVERIFY(!loginThread->isRunning());
    QVERIFY(LogicMdlTest::commandLog(LM_DEVICE_LOGIN).isEmpty()); // nothing before init

    // The real notice pump runs here in place of pumpUntil(), so the whole road from login thread
    // to online state is tested.
    CCommon::instance()->StartNoticePump();
    emit CCommon::instance()->signalAppInitFinished();
    QTRY_VERIFY_WITH_TIMEOUT(m->IsDeviceOnline(1) && m->IsDeviceOnline(2), 8000);
    const auto logins = LogicMdlTest::commandLog(LM_DEVICE_LOGIN);
    // Exactly one login per device, each sent from the login thread and not from the GUI thread,
    // which a slow device would otherwise block.
    QCOMPARE(logins.size(), 2);
    for (const auto &e : logins)
        QCOMPARE(e.thread, loginThread);
    DeviceDBInfo got;
    m->GetDevice(1, &got);
    // The time comes from the fake clock, which this test does not move.
    QCOMPARE(got.lastLoginTime, kStart);
    QCOMPARE(got.loginPending, 0);
    QTRY_COMPARE(m_states.size(), 2);
    for (const StateChange &s : qAsConst(m_states))
        QCOMPARE(s.channel, -1);
}

void tst_DevManager::refusedLoginsAreNotRetried()
{
    CDevManager *m = manager();
    DeviceDBInfo wrong = device(1, "Wrong", 8, 0);
    wrong.ip = "127.0.0.65";
    wrong.passwd = "nope";
    DeviceDBInfo locked = device(2, "Locked", 1, 0);
    locked.ip = "127.0.0.66";
    DeviceDBInfo unknown = device(3, "Unknown", 1, 0);
    unknown.ip = "127.0.0.99";
    for (DeviceDBInfo *d : {&wrong, &locked, &unknown})
        m->AddDevice(*d, true);
    emit CCommon::instance()->signalAppInitFinished();
    QMetaObject::invokeMethod(m, "SlotLoginTimer", Qt::DirectConnection);
    pumpUntil([m]() {
        for (const DeviceDBInfo &d : m->GetDeviceMap())
            if (d.loginPending != 0)
                return false;
        return true;
    });
    QMap<int, DeviceDBInfo> devices = m->GetDeviceMap();
    QCOMPARE(devices[1].loginState, int(LogicMdlTest::ErrWrongPassword));
    QCOMPARE(devices[2].loginState, int(LogicMdlTest::ErrLocked));
    QCOMPARE(devices[3].loginState, int(LogicMdlTest::ErrTimeout));

    LogicMdlTest::clearCommandLog();
    // Sixty seconds are well past the retry delay, so a login that is missing below is missing
    // because of its error code. A wrong password or a lock would only be refused again; a timeout
    // may pass, so device 3 alone is tried once more.
    m_now += 60;
    QMetaObject::invokeMethod(m, "SlotLoginTimer", Qt::DirectConnection);
    QCOMPARE(commandCount(LM_DEVICE_LOGIN, "1"), 0);
    QCOMPARE(commandCount(LM_DEVICE_LOGIN, "2"), 0);
    QCOMPARE(commandCount(LM_DEVICE_LOGIN, "3"), 1);
}

void tst_DevManager::droppedDeviceIsRetriedAfterTenSeconds()
{
    CDevManager *m = manager();
    captureStates();
    DeviceDBInfo cam = device(1, "Cam", 4, 4);
    m->AddDevice(cam, true);
    emit CCommon::instance()->signalAppInitFinished();
    loginNow(1);
    QVERIFY(m->IsDeviceOnline(1));
    m_states.clear();
    m_signals.clear();
    LogicMdlTest::clearCommandLog();

    QVERIFY(LogicMdlTest::setDeviceOnline("1", false));
    pumpUntil([m]() { return !m->IsDeviceOnline(1); });
    QVERIFY(!m->IsDeviceOnline(1));
    QVERIFY(LogicMdlTest::waitForCommands(1, 2000, LM_DEVICE_LOGOUT));
    QCOMPARE(commandCount(LM_DEVICE_LOGOUT, "1"), 1);
    QCOMPARE(m_states.size(), 1);
    QCOMPARE(m_states[0].state, int(CHANNEL_STATE_OFFLINE));
    QVERIFY(m_signals.contains("dev 1 1"));
    QVERIFY(LogicMdlTest::setDeviceOnline("1", true));

    // The last attempt was at kStart. At kStart + 10 the round sends nothing, at kStart + 11 it
    // does: the wait must be longer than ten seconds, not equal to it.
    m_now += 10; // exactly ten seconds after the last attempt: not yet
    QMetaObject::invokeMethod(m, "SlotLoginTimer", Qt::DirectConnection);
    QCOMPARE(commandCount(LM_DEVICE_LOGIN, "1"), 0);
    m_now += 1;
    loginNow(1);
    QCOMPARE(commandCount(LM_DEVICE_LOGIN, "1"), 1);
    QVERIFY(m->IsDeviceOnline(1));
}

void tst_DevManager::loginReplyWithMoreChannelsRebuildsTheOwnGroup()
{
    CDevManager *m = manager();
    captureStates();
    emit CCommon::instance()->signalAppInitFinished();
    DeviceDBInfo cam = device(1, "Cam", 8, 0, 50);
    m->AddDevice(cam, true);
    m_signals.clear();
    // In a login answer nChannel carries the video count, nExtra60 the alarm inputs, strText24 the
    // serial number and nPicLen the value kept as webFlag.
    deliver(LM_DEVICE_LOGIN, 1, 1, 16, LM_DEVICE_LOGIN, [](DEVICENOTICE *n) {
        n->nExtra60 = 2;
        n->strText24 = "SN-16";
        n->nPicLen = 7;
    });
    DeviceDBInfo got;
    m->GetDevice(1, &got);
    QCOMPARE(got.loginState, 1);
    QCOMPARE(got.videoInNum, 16);
    QCOMPARE(got.alarmInNum, 2);
    QCOMPARE(got.seqNum, QString("SN-16"));
    QCOMPARE(got.webFlag, 7);
    GroupDBInfo own;
    m->GetGroup(50, &own);
    // The own group is rebuilt to 16 video channels plus 2 alarm inputs.
    QCOMPARE(own.channelMap[1].size(), 18);
    // When the counts change, receivers get the group and device signals and no online state; the
    // second answer below shows the reverse for groups.
    QVERIFY(m_states.isEmpty());
    QCOMPARE(m_signals, (QStringList{"group 50 1", "group refresh", "dev 1 1", "dev refresh"}));
    QMap<int, DeviceDBInfo> stored;
    DeviceDatabase::instance()->loadDevices(stored);
    QCOMPARE(stored[1].videoInNum, 16);
    QCOMPARE(stored[1].seqNum, QString("SN-16"));

    // The same counts again: online signal, nothing rebuilt.
    m_signals.clear();
    deliver(LM_DEVICE_LOGIN, 1, 1, 16, LM_DEVICE_LOGIN, [](DEVICENOTICE *n) {
        n->nExtra60 = 2;
        n->strText24 = "SN-16";
    });
    QCOMPARE(m_states.size(), 1);
    QCOMPARE(m_states[0].state, int(CHANNEL_STATE_ONLINE));
    QCOMPARE(m_signals, (QStringList{"dev 1 1", "dev refresh"}));
}

// A login answer's counts are cut to what a device can have: every channel
// needs a key of its own (way numbers below 1000).
void tst_DevManager::loginReplyChannelCountsAreCut_data()
{
    QTest::addColumn<int>("video");
    QTest::addColumn<int>("alarm");
    QTest::addColumn<int>("keptVideo");
    QTest::addColumn<int>("keptAlarm");
    // Video and alarm channels are cut separately, each to 999, the highest way that fits a key. A
    // negative count becomes 0.
    QTest::newRow("a million channels") << 1000000 << 2 << 999 << 2;
    QTest::newRow("too many alarm inputs") << 16 << 5000 << 16 << 999;
    QTest::newRow("the most a key holds") << 999 << 0 << 999 << 0;
    QTest::newRow("negative alarm inputs") << 4 << -3 << 4 << 0;
}

void tst_DevManager::loginReplyChannelCountsAreCut()
{
    QFETCH(int, video);
    QFETCH(int, alarm);
    QFETCH(int, keptVideo);
    QFETCH(int, keptAlarm);
    CDevManager *m = manager();
    emit CCommon::instance()->signalAppInitFinished();
    DeviceDBInfo cam = device(1, "Cam", 8, 0, 50);
    m->AddDevice(cam, true);
    // ignoreMessage also makes the test fail if the warning does not come, so this checks the text
    // as well. For a negative count no warning is expected.
    if (video > keptVideo)
        QTest::ignoreMessage(QtWarningMsg, qPrintable(QStringLiteral("device 1 answered %1 channels; 999 are used").arg(video)));
    if (alarm > keptAlarm && alarm > 0)
        QTest::ignoreMessage(QtWarningMsg, qPrintable(QStringLiteral("device 1 answered %1 channels; 999 are used").arg(alarm)));
    deliver(LM_DEVICE_LOGIN, 1, 1, video, LM_DEVICE_LOGIN, [alarm](DEVICENOTICE *n) {
        n->nExtra60 = alarm;
        n->strText24 = "SN";
    });
    DeviceDBInfo got;
    m->GetDevice(1, &got);
    QCOMPARE(got.videoInNum, keptVideo);
    QCOMPARE(got.alarmInNum, keptAlarm);
    GroupDBInfo own;
    m->GetGroup(50, &own);
    // The first row gives 999 + 2 = 1001 entries: the limit applies to each style and not to the
    // sum.
    QCOMPARE(own.channelMap[1].size(), keptVideo + keptAlarm);
    ChannelDBInfo last;
    // The last way kept can be looked up and the next one cannot, so the cut is neither one too
    // low nor one too high.
    QVERIFY(m->GetChannel(1, keptVideo, 1, &last));
    QCOMPARE(m->GetChannel(1, keptVideo + 1, 1, &last), false);
}

// A device the store cannot take whole (here its channels are refused) is
// neither stored in part nor shown: nothing of it is there after a restart.
void tst_DevManager::deviceTheStoreRefusesIsNotKept()
{
    CDevManager *m = manager();
    {
        // A second connection to the manager's database file. The inner block ends the lives of db
        // and the query before removeDatabase, which Qt requires for a connection to be dropped
        // properly.
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("refuse"));
        db.setDatabaseName(QDir::current().filePath(QStringLiteral("db_device.db")));
        QVERIFY(db.open());
        QSqlQuery trigger(db);
        // Only inserts into ChannelTable are refused, so a device row written before them has to
        // be rolled back for the checks below to hold.
        QVERIFY2(trigger.exec(QStringLiteral("CREATE TRIGGER refuse BEFORE INSERT ON ChannelTable "
                                             "BEGIN SELECT RAISE(ABORT, 'disk full'); END")),
                 qPrintable(trigger.lastError().text()));
        db.close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("refuse"));
    DeviceDBInfo cam = device(1, "Cam", 4, 1, 50);
    QVERIFY(!m->AddDevice(cam, true));
    QVERIFY(m_signals.isEmpty());
    QVERIFY(!m->GetDevice(1, nullptr));
    QVERIFY(!m->GetGroup(50, nullptr));
    QMap<int, DeviceDBInfo> stored;
    DeviceDatabase::instance()->loadDevices(stored);
    QVERIFY(stored.isEmpty());
    QMap<int, GroupDBInfo> groups;
    DeviceDatabase::instance()->loadGroups(groups);
    QVERIFY(!groups.contains(50));

    // A device without a group of its own stores as before.
    DeviceDBInfo bare = device(2, "Bare", 4, 1, 0);
    QVERIFY(m->AddDevice(bare, true));
    QVERIFY(m->GetDevice(2, nullptr));
}

void tst_DevManager::repliesThatChangeNothing()
{
    CDevManager *m = manager();
    emit CCommon::instance()->signalAppInitFinished();
    DeviceDBInfo cam = device(1, "Cam", 4, 4);
    m->AddDevice(cam, true);
    // The modification stays unanswered, so loginPending remains 2 while the other replies are
    // tried.
    LogicMdlTest::scriptSilence(LM_DEVICE_MODIFY, "1");
    cam.port = 8001;
    QVERIFY(m->ModifyDevice(cam));
    m_signals.clear();

    // An automatic login overtaken by the modification is dropped.
    deliver(LM_DEVICE_LOGIN, 1, 1, 4);
    DeviceDBInfo got;
    m->GetDevice(1, &got);
    // Both values are as ModifyDevice left them, although the dropped answer reported success.
    QCOMPARE(got.loginPending, 2);
    QCOMPARE(got.loginState, 0);
    // 801 type 22 with state 0, ids of the connection test, unknown ids.
    deliver(LM_ALARM_STATUS, 1, 0, 0, 22);
    deliver(LM_DEVICE_LOGIN, CDevManager::kFirstTestId, 1, 4);
    deliver(LM_DEVICE_LOGIN, 77, 1, 4);
    QVERIFY(m_signals.isEmpty());
    QVERIFY(!m->GetDevice(CDevManager::kFirstTestId, nullptr));

    // The modification's own answer counts, a failure included.
    deliver(LM_DEVICE_MODIFY, 1, int(LogicMdlTest::ErrTimeout), 0);
    m->GetDevice(1, &got);
    QCOMPARE(got.loginPending, 0);
    QCOMPARE(got.loginState, int(LogicMdlTest::ErrTimeout));
    QCOMPARE(m_signals, (QStringList{"dev 1 1", "dev refresh"}));
    // The same failure again changes nothing.
    m_signals.clear();
    deliver(LM_DEVICE_LOGIN, 1, int(LogicMdlTest::ErrTimeout), 0);
    QVERIFY(m_signals.isEmpty());
}

void tst_DevManager::streamNoticesBecomeChannelStates_data()
{
    QTest::addColumn<int>("code");
    QTest::addColumn<int>("result");
    QTest::addColumn<bool>("online");
    QTest::addColumn<int>("channel");
    QTest::addColumn<int>("state");   // -1: no signal
    // The start codes 201, 206 and 701 give their state on result 1 even for a device that is not
    // online. The stop rows for 203 and 505 give "playing" only when it is online, and no signal
    // otherwise.
    QTest::newRow("201 opened") << int(LM_REALPLAY_START) << 1 << false << 3 << int(CHANNEL_STATE_PLAYING);
    QTest::newRow("201 failed") << int(LM_REALPLAY_START) << -2 << true << 3 << -1;
    QTest::newRow("203 online") << int(LM_REALPLAY_STOP) << 1 << true << 3 << int(CHANNEL_STATE_PLAYING);
    QTest::newRow("203 offline") << int(LM_REALPLAY_STOP) << 1 << false << 3 << -1;
    QTest::newRow("207 online") << int(LM_LOCALREC_STOP) << 1 << true << 2 << int(CHANNEL_STATE_PLAYING);
    QTest::newRow("702 online") << int(LM_TALK_STOP) << 1 << true << 1 << int(CHANNEL_STATE_PLAYING);
    QTest::newRow("206 started") << int(LM_LOCALREC_START) << 1 << false << 2 << int(CHANNEL_STATE_RECORDING);
    // Playback counts channels from 0 in its notice, so 4 is signalled as channel 5.
    QTest::newRow("505 online: one more") << int(LM_PLAYBACK_STOP) << 1 << true << 4 << int(CHANNEL_STATE_PLAYING);
    QTest::newRow("505 offline") << int(LM_PLAYBACK_STOP) << 1 << false << 4 << -1;
    QTest::newRow("701 started") << int(LM_TALK_START) << 1 << false << 1 << int(CHANNEL_STATE_TALKBACK);
    QTest::newRow("701 failed") << int(LM_TALK_START) << 0 << true << 1 << -1;
    QTest::newRow("other code") << int(LM_PTZ_CONTROL) << 1 << true << 1 << -1;
}

void tst_DevManager::streamNoticesBecomeChannelStates()
{
    QFETCH(int, code);
    QFETCH(int, result);
    QFETCH(bool, online);
    QFETCH(int, channel);
    QFETCH(int, state);
    CDevManager *m = manager();
    emit CCommon::instance()->signalAppInitFinished();
    DeviceDBInfo cam = device(1, "Cam", 4, 4);
    cam.seqNum = "S";
    m->AddDevice(cam, true);
    // Counts and serial match the stored device, so this login changes only the online state.
    if (online)
        deliver(LM_DEVICE_LOGIN, 1, 1, 4, 0, [](DEVICENOTICE *n) {
            n->nExtra60 = 4;
            n->strText24 = "S";
        });
    // Connected after the login, so that its online signal does not count as the stream's.
    captureStates();
    m_signals.clear();
    deliver(code, 1, result, channel);
    if (state < 0) {
        QVERIFY(m_states.isEmpty());
    } else {
        QCOMPARE(m_states.size(), 1);
        QCOMPARE(m_states[0].state, state);
        QCOMPARE(m_states[0].channel, code == LM_PLAYBACK_STOP ? channel + 1 : channel);
    }
    // Stream notices touch neither table, so lists that show devices or groups need no reload.
    QVERIFY(m_signals.isEmpty());
}

void tst_DevManager::gateDeviceOffline()
{
    CDevManager *m = manager();
    emit CCommon::instance()->signalAppInitFinished();
    captureStates();
    DeviceDBInfo gate = device(1, "Turnstile", 1, 0);
    gate.devclass = 4;
    m->AddDevice(gate, true);
    // The answer names no channels at all, and the device still counts as online.
    deliver(LM_DEVICE_LOGIN, 1, 1, 0);
    QVERIFY(m->IsDeviceOnline(1));
    m_states.clear();
    m_signals.clear();
    // For this device the loss is reported by the gate terminals and not by a notice, but it ends
    // in the same offline state and device signals.
    emit GateTerminals::instance()->signalDeviceOffline(1);
    QVERIFY(!m->IsDeviceOnline(1));
    QCOMPARE(m_states.size(), 1);
    QCOMPARE(m_states[0].state, int(CHANNEL_STATE_OFFLINE));
    // Only the first two signals are fixed; further ones may follow.
    QCOMPARE(m_signals.mid(0, 2), (QStringList{"dev 1 1", "dev refresh"}));
    m_signals.clear();
    // No device 2 is stored, so the report has no effect.
    emit GateTerminals::instance()->signalDeviceOffline(2);
    QVERIFY(m_signals.isEmpty());
}

void tst_DevManager::teardownLogsEveryDeviceOut()
{
    CDevManager *m = manager();
    DeviceDBInfo a = device(1, "A", 4, 4), b = device(2, "B", 8, 0);
    b.ip = "127.0.0.65";
    m->AddDevice(a, true);
    m->AddDevice(b, true);
    emit CCommon::instance()->signalAppInitFinished();
    // A round covers all devices, so this may already log in both. The second call then makes sure
    // that device 2 has its answer too.
    loginNow(1);
    loginNow(2);
    QVERIFY(m->IsDeviceOnline(1) && m->IsDeviceOnline(2));
    LogicMdlTest::clearCommandLog();
    CDevManager::release();
    QCOMPARE(commandCount(LM_DEVICE_LOGOUT, "1"), 1);
    QCOMPARE(commandCount(LM_DEVICE_LOGOUT, "2"), 1);
    // The total rules out further logouts, under another id for example, which the two counts
    // above would miss.
    QCOMPARE(LogicMdlTest::commandLog(LM_DEVICE_LOGOUT).size(), 2);
}

TAVREX_TEST_MAIN(tst_DevManager)
#include "tst_devmanager.moc"
