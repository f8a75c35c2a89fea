// A soak of the running client: a logged-in main window over an installation
// whose stand-ins raise alarms, face captures and gate passes by themselves at
// their highest rates (encoders' alarms every 200 ms, every face-match box a
// capture each 200 ms tick (48 boxes), a terminal pass every 20 ms), with the event
// centre, the "Face Match" window and the gate-guard window shown, for
// TAVREX_SOAK_SECONDS (600 by default). Printed: the longest GUI stall and the
// resident memory of every minute, the stand-ins' own keep at the end, and
// what the client took in and stored against what the stand-ins sent, all
// counted from before the first device logs in to after the last alarm is
// stored, so that nothing is on its way at either end.
// Goal: sent = taken in = stored, from the third minute on memory grows less
// than 10 MB over the rest of the run, and no minute's longest GUI stall
// reaches 100 ms on a quiet machine (each minute's load average is printed
// beside it).

#include "AlarmBurst.h"
#include "AlarmLinkageSetup.h"
#include "AlarmSubscribeManage.h"
#include "BenchApp.h"
#include "BenchMainWindow.h"
#include "BenchSummary.h"
#include "CCommon.h"
#include "CDevManager.h"
#include "CGateGuardManager.h"
#include "DEVICENOTICE.h"
#include "DeviceDBInfo.h"
#include "DeviceDatabase.h"
#include "DeviceTree.h"
#include "FerolaTestControl.h"
#include "GateGuardRealtime.h"
#include "GateGuardWidget.h"
#include "GlobalDataCenter.h"
#include "LogicMdlCode.h"
#include "LogicMdlTestControl.h"
#include "MessageCenter.h"
#include "MessageDispatcher.h"
#include "ResidentMemory.h"
#include "SqlEventDatabase.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTimer>
#include <QtWebEngine/qtwebengineglobal.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <malloc.h>
#include <map>
#include <mutex>
#include <thread>
#include <vector>

namespace {

constexpr int kEncoders = 4;
constexpr int kEncoderChannels = 4;
constexpr int kEncoderAlarmIns = 2;
constexpr int kFaceBoxes = 48;
constexpr int kBoxChannels = 2;
constexpr int kFirstEncoder = 1;
constexpr int kFirstBox = 101;
constexpr int kFirstGate = 201;
const char *const kGates[] = {"127.0.0.150", "127.0.0.151"};
constexpr int kGatePort = 8090;
constexpr int kAlarmIntervalMs = 200;
constexpr int kCaptureIntervalMs = 100;
constexpr int kPassIntervalMs = 20;
constexpr double kGoalMb = 10;
constexpr double kGoalStallMs = 100;

bool isFace(int type)
{
    return type == 151 || type == 153 || type == 155;
}

// The stand-in installation: encoders with alarm inputs and face-match boxes,
// every rate at its highest; the terminals pass every 20 ms.
bool writeStandInFiles()
{
    QJsonArray devices;
    for (int i = 0; i < kEncoders; ++i) {
        devices.append(QJsonObject{{"name", QStringLiteral("Encoder %1").arg(i + 1)},
                                   {"kind", "encoder"},
                                   {"address", QStringLiteral("127.0.1.%1").arg(i + 1)},
                                   {"port", 8000},
                                   {"user", "admin"},
                                   {"password", "admin123"},
                                   {"channels", kEncoderChannels},
                                   {"alarmIn", kEncoderAlarmIns}});
    }
    for (int i = 0; i < kFaceBoxes; ++i) {
        const QJsonArray persons{QJsonObject{{"name", "Anna Berg"}, {"sex", 2}, {"age", 34}},
                                 QJsonObject{{"name", "Tom Keller"}, {"sex", 1}, {"age", 41}}};
        devices.append(QJsonObject{
            {"name", QStringLiteral("Face box %1").arg(i + 1)},
            {"kind", "facebox"},
            {"address", QStringLiteral("127.0.2.%1").arg(i + 1)},
            {"port", 8000},
            {"user", "admin"},
            {"password", "admin123"},
            {"channels", kBoxChannels},
            {"faceLibraries", QJsonArray{QJsonObject{{"id", "1"}, {"name", "Staff"}, {"persons", persons}}}}});
    }
    const QJsonObject installation{{"autoAlarmIntervalMs", kAlarmIntervalMs},
                                   {"faceCaptureIntervalMs", kCaptureIntervalMs},
                                   {"faceMatchPercent", 60},
                                   {"devices", devices}};
    QFile logic(QStringLiteral("logicmdl.json"));
    QFile gates(QStringLiteral("ferolasdk.json"));
    return logic.open(QIODevice::WriteOnly) && logic.write(QJsonDocument(installation).toJson()) > 0
           && gates.open(QIODevice::WriteOnly)
           && gates.write(QJsonDocument(QJsonObject{{"passIntervalMs", kPassIntervalMs}, {"strangerPercent", 25}})
                              .toJson())
                  > 0;
}

// The same devices in the client's store, each in a group of its own, and
// every encoder channel subscribed all week for the alarms it raises.
bool storeDevices()
{
    DeviceDatabase *store = DeviceDatabase::instance();
    QSqlDatabase db = QSqlDatabase::database(DeviceDatabase::connectionName());
    bool ok = db.transaction();
    auto add = [&](int id, const QString &name, const QString &ip, int devclass, int channels, int alarmIns) {
        DeviceDBInfo dev;
        dev.deviceId = id;
        dev.name = name;
        dev.ip = ip;
        dev.port = 8000;
        dev.user = QStringLiteral("admin");
        dev.passwd = QStringLiteral("admin123");
        dev.myGroup = id;
        dev.manufactory = 1;
        dev.addingMode = 1;
        dev.devclass = devclass;
        dev.videoInNum = channels;
        dev.alarmInNum = alarmIns;
        GroupDBInfo group;
        group.groupId = id;
        group.name = name;
        group.channelMap.insert(id, CDevManager::BuildChannelList(dev, id));
        ok = ok && store->insertDevice(dev) && store->insertGroup(group, false);
    };
    for (int i = 0; i < kEncoders; ++i)
        add(kFirstEncoder + i, QStringLiteral("Encoder %1").arg(i + 1), QStringLiteral("127.0.1.%1").arg(i + 1), 1,
            kEncoderChannels, kEncoderAlarmIns);
    for (int i = 0; i < kFaceBoxes; ++i)
        add(kFirstBox + i, QStringLiteral("Face box %1").arg(i + 1), QStringLiteral("127.0.2.%1").arg(i + 1), 3,
            kBoxChannels, 0);
    ok = ok && db.commit();
    DeviceDatabase::release();
    for (int i = 0; ok && i < kEncoders; ++i) {
        for (int way = 1; ok && way <= kEncoderChannels; ++way) {
            AlarmSubscribeDBInfo video = AlarmLinkageSetup::allWeekSubscription(kFirstEncoder + i, way, 3);
            for (int type : {181, 183}) {
                AlarmParameterDBInfo parameter = video.parameters.value(3);
                parameter.alarmType = type;
                video.parameters.insert(type, parameter);
            }
            ok = AlarmSubscribeManage::instance()->saveSubscribe(1, video);
        }
        for (int way = 1; ok && way <= kEncoderAlarmIns; ++way) {
            AlarmSubscribeDBInfo input = AlarmLinkageSetup::allWeekSubscription(kFirstEncoder + i, way, 5);
            input.type = 2;
            ok = AlarmSubscribeManage::instance()->saveSubscribe(1, input);
        }
    }
    return ok;
}

// Counts every alarm the alarm hub hands on, face captures apart.
class TakenCounter : public MessageDispatcher
{
public:
    TakenCounter()
    {
        setReceiveLevel(2);
        MessageCenter::instance()->addDispatcher(this);
    }
    ~TakenCounter() override
    {
        if (MessageCenter *center = MessageCenter::existing())
            center->removeDispatcher(this);
    }
    void dispatch(void *p) override
    {
        const auto *notice = static_cast<DEVICENOTICE *>(p);
        if (isFace(notice->nSubKind))
            ++faces;
        else
            ++alarms;
        ++byType[notice->nSubKind];
    }
    long long alarms = 0;
    long long faces = 0;
    std::map<int, long long> byType;
};

// Counts what the logic-module stand-in delivered, taking its delivery log on
// a thread of its own every second: each delivery is counted once, and the
// log holds a second's deliveries rather than filling to its bound. (A read
// that copied the log would make the stand-in copy all of it on its next
// delivery, some 27 MB once full, which would weigh on the memory this soak
// watches.) A log found at its bound may have lost entries unseen: behind.
class SentCounter
{
public:
    void start()
    {
        m_thread = std::thread([this] {
            auto next = std::chrono::steady_clock::now();
            while (!m_stop) {
                if (std::chrono::steady_clock::now() >= next) {
                    poll();
                    next = std::chrono::steady_clock::now() + std::chrono::seconds(1);
                }
                std::this_thread::sleep_for(std::chrono::milliseconds(100));
            }
            poll();
        });
    }
    ~SentCounter() { stop(); }
    void stop()
    {
        m_stop = true;
        if (m_thread.joinable())
            m_thread.join();
    }
    std::atomic<long long> alarms{0};
    std::atomic<long long> faces{0};
    std::atomic<bool> behind{false};
    std::map<int, long long> byType() const
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        return m_byType;
    }

private:
    void poll()
    {
        const QList<LogicMdlTest::DeliveryLogEntry> log = LogicMdlTest::takeDeliveryLog();
        if (log.size() >= LogicMdlTest::kMaxLogEntries)
            behind = true;
        for (const LogicMdlTest::DeliveryLogEntry &e : log) {
            const Kavo_Proto_t &r = e.record;
            if (r.nCode == LM_ALARM_EVENT || (r.nCode == LM_ALARM_STATUS && r.nArg2 == 1)) {
                if (isFace(r.nArg1))
                    ++faces;
                else
                    ++alarms;
                std::lock_guard<std::mutex> lock(m_mutex);
                ++m_byType[r.nArg1];
            }
        }
    }
    std::thread m_thread;
    std::atomic<bool> m_stop{false};
    mutable std::mutex m_mutex;
    std::map<int, long long> m_byType;
};

void runEvents(int ms)
{
    QElapsedTimer clock;
    clock.start();
    while (clock.elapsed() < ms)
        QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents, 5);
}

template <class Done>
bool runUntil(int ms, Done done)
{
    QElapsedTimer clock;
    clock.start();
    while (clock.elapsed() < ms) {
        if (done())
            return true;
        runEvents(50);
    }
    return done();
}

// The stand-ins' own keep: the face boxes' match history (records), the
// terminals' pass records, the logic module's delivery log (what the counter
// has not taken yet), the terminals' call log and the pictures they keep made.
struct Keep
{
    int history = 0;
    int passes = 0;
    int deliveries = 0;
    int calls = 0;
    int pictures = 0;
};

Keep standInKeep()
{
    Keep keep;
    for (int i = 0; i < kFaceBoxes; ++i)
        keep.history += LogicMdlTest::faceHistory(QString::number(kFirstBox + i)).size();
    for (const char *address : kGates)
        keep.passes += FerolaTest::terminal(QString::fromLatin1(address), kGatePort).records.size();
    keep.deliveries = LogicMdlTest::deliveryLog().size();
    keep.calls = FerolaTest::callLog().size();
    keep.pictures = FerolaTest::keptPictures();
    return keep;
}

// The bytes the allocator has handed out and not had back, in MB: beside the
// resident memory it tells growth of what is kept from memory the allocator
// holds free.
double heapInUseMb()
{
    const struct mallinfo2 info = mallinfo2();
    return double(info.uordblks + info.hblkhd) / (1024 * 1024);
}

std::map<int, long long> storedByType()
{
    std::map<int, long long> out;
    QSqlQuery q(QSqlDatabase::database(QStringLiteral("sqlite_event")));
    if (q.exec(QStringLiteral("select alarmsubtype, count(*) from table_alarm group by alarmsubtype"))) {
        while (q.next())
            out[q.value(0).toInt()] = q.value(1).toLongLong();
    }
    return out;
}

int onlineCount()
{
    int n = 0;
    CDevManager *devices = CDevManager::instance();
    for (int i = 0; i < kEncoders; ++i)
        n += devices->IsDeviceOnline(kFirstEncoder + i) ? 1 : 0;
    for (int i = 0; i < kFaceBoxes; ++i)
        n += devices->IsDeviceOnline(kFirstBox + i) ? 1 : 0;
    return n;
}

} // namespace

int main(int argc, char **argv)
{
    QtWebEngine::initialize();
    BenchApp<QApplication> app(argc, argv);
    const int seconds = qEnvironmentVariableIsSet("TAVREX_SOAK_SECONDS")
                            ? std::max(60, qEnvironmentVariableIntValue("TAVREX_SOAK_SECONDS"))
                            : 600;
    const int minutes = (seconds + 59) / 60;
    const double loadAtStart = BenchSummary::loadAverage();
    if (!writeStandInFiles()) {
        std::fprintf(stderr, "could not write the stand-ins' settings\n");
        return 1;
    }
    // Counted from before the module exists: nothing is on its way yet.
    SqlEventDatabase::instance();
    const int storedBefore = AlarmBurst::storedRows();
    const long long passesBefore = FerolaTest::eventsDelivered();
    TakenCounter taken;
    SentCounter sent;
    LogicMdlTest::clearDeliveryLog();
    sent.start();
    CCommon::instance();
    GlobalDataCenter::instance()->setGateListenAddress(QStringLiteral("127.0.0.1"), 6000);
    if (!storeDevices()) {
        std::fprintf(stderr, "could not store the devices and subscriptions\n");
        return 1;
    }
    QTimer dismiss;
    MainWindow *window = showLoggedInMainWindow(dismiss);
    if (!runUntil(60000, [] { return onlineCount() == kEncoders + kFaceBoxes; })) {
        std::fprintf(stderr, "only %d of %d devices logged in\n", onlineCount(), kEncoders + kFaceBoxes);
        return 1;
    }
    // The gate terminals logged in and listened to, as the operator ticks them.
    CGateGuardManager *gates = CGateGuardManager::instance();
    long long passesTaken = 0;
    QObject::connect(gates, &CGateGuardManager::signalGateGuardAlarm, &dismiss,
                     [&passesTaken](int, GateGuardAlarm *) { ++passesTaken; });
    for (int i = 0; i < 2; ++i) {
        DeviceDBInfo gate;
        gate.deviceId = kFirstGate + i;
        gate.name = QStringLiteral("Gate %1").arg(i + 1);
        gate.ip = QString::fromLatin1(kGates[i]);
        gate.port = kGatePort;
        gate.passwd = QStringLiteral("admin123");
        gate.devclass = 4;
        CDevManager::instance()->AddDevice(gate, true);
        if (gates->Login(gate) != 0) {
            std::fprintf(stderr, "gate terminal %s did not log in\n", kGates[i]);
            return 1;
        }
    }
    // The pages an operator watches: the event centre and the face match in
    // windows of their own, the gate guard in the main window.
    window->showEventCenter();
    window->showEventCenter_widget();
    window->onSlotShowRealtimeVerifyDialog();
    window->showVerifyRealtime_widget();
    window->onSlotShowGateGuardDialog();
    runEvents(1000);
    GateGuardRealtime *gatePage = window->gateGuardPage()->realtimePage();
    QList<TreeNodeData> ticked;
    QAbstractItemModel *rows = gatePage->tree()->model();
    for (int i = 0; i < rows->rowCount(); ++i) {
        const QModelIndex item = rows->index(i, 0);
        rows->setData(item, Qt::Checked, Qt::CheckStateRole);
        ticked << DeviceTree::nodeData(item);
    }
    gatePage->slotDevChecked(ticked);
    if (!runUntil(10000, [] { return FerolaTest::listeningHandles().size() >= 2; })) {
        std::fprintf(stderr, "the gate terminals are not listened to\n");
        return 1;
    }


    std::printf("Soak of %d s (load average %.2f at the start)\n", seconds, loadAtStart);
    std::printf("%6s %14s %6s %12s %12s %10s %10s %10s   %s\n", "minute", "longest stall", "load", "resident",
                "heap in use", "alarms", "captures", "passes",
                "stand-ins' keep: box history, terminal passes, delivery log, terminal calls, pictures");
    std::fflush(stdout);
    std::vector<double> stallMs(minutes, 0);
    std::vector<double> residentMb(minutes, 0);
    std::vector<double> heapMb(minutes, 0);
    QElapsedTimer clock;
    clock.start();
    QElapsedTimer sinceTurn;
    sinceTurn.start();
    QTimer probe;
    probe.setTimerType(Qt::PreciseTimer);
    probe.setInterval(1);
    // With TAVREX_SOAK_STALL_LOG set, every stall of 100 ms or more is told on
    // stderr with the monotonic time it ended at, to be matched with a profile
    // taken on that clock (perf record -k CLOCK_MONOTONIC).
    const bool logStalls = qEnvironmentVariableIsSet("TAVREX_SOAK_STALL_LOG");
    QObject::connect(&probe, &QTimer::timeout, &probe, [&]() {
        const int minute = std::min<int>(minutes - 1, int(clock.elapsed() / 60000));
        const double ms = double(sinceTurn.nsecsElapsed()) / 1e6;
        stallMs[minute] = std::max(stallMs[minute], ms);
        if (logStalls && ms >= 100) {
            const auto now = std::chrono::steady_clock::now().time_since_epoch();
            const double at = std::chrono::duration<double>(now).count();
            std::fprintf(stderr, "stall %.1f ms ending at %.6f s (monotonic)\n", ms, at);
        }
        sinceTurn.restart();
    });
    probe.start();
    for (int minute = 0; minute < minutes; ++minute) {
        const qint64 end = std::min<qint64>(qint64(minute + 1) * 60000, qint64(seconds) * 1000);
        while (clock.elapsed() < end)
            QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents, 5);
        residentMb[minute] = double(residentKb()) / 1024;
        heapMb[minute] = heapInUseMb();
        const Keep keep = standInKeep();
        std::printf("%6d %11.1f ms %6.2f %9.1f MB %9.1f MB %10lld %10lld %10lld   %d, %d, %d, %d, %d\n", minute + 1,
                    stallMs[minute], BenchSummary::loadAverage(), residentMb[minute], heapMb[minute],
                    sent.alarms.load(), sent.faces.load(),
                    FerolaTest::eventsDelivered() - passesBefore, keep.history, keep.passes, keep.deliveries,
                    keep.calls, keep.pictures);
        std::fflush(stdout);
    }
    probe.stop();
    const double longestStall = *std::max_element(stallMs.begin(), stallMs.end());
    std::printf("longest GUI stall of any minute: %.1f ms (goal: under %.0f ms on a quiet machine)\n", longestStall,
                kGoalStallMs);
    // Read while the boxes are still logged in: a box that is gone has no keep to ask.
    const Keep keep = standInKeep();

    // The sources stop; what is on its way is handed on and stored.
    FerolaTest::setPassRates(0, 0);
    LogicMdlTest::setAutoAlarmInterval(0);
    for (int i = 0; i < kFaceBoxes; ++i)
        LogicMdlTest::setDeviceOnline(QString::number(kFirstBox + i), false);
    // Drained: the stand-in's last deliveries counted, handed on and stored.
    runEvents(1000);
    sent.stop();
    const long long passesSent = FerolaTest::eventsDelivered() - passesBefore;
    runUntil(30000, [&] {
        return MessageCenter::instance()->pendingCount() == 0 && taken.faces >= sent.faces.load()
               && taken.alarms >= sent.alarms.load() && passesTaken >= passesSent
               && AlarmBurst::storedRows() - storedBefore >= taken.alarms + taken.faces;
    });
    // Whatever would come late, duplicates among it, is counted too.
    runEvents(2000);
    const int stored = AlarmBurst::storedRows() - storedBefore;

    std::printf("\nstand-ins' keep at the end: face-box match history %d records (%d boxes), terminal pass "
                "records %d (2 terminals), delivery log %d entries, terminal call log %d lines, terminal "
                "pictures %d\n",
                keep.history, kFaceBoxes, keep.passes, keep.deliveries, keep.calls, keep.pictures);

    const long long takenFaces = taken.faces;
    std::printf("%-34s %12s %12s\n", "", "sent", "taken in");
    std::printf("%-34s %12lld %12lld\n", "alarms (not face captures)", sent.alarms.load(), taken.alarms);
    std::printf("%-34s %12lld %12lld\n", "face captures", sent.faces.load(), takenFaces);
    std::printf("%-34s %12lld %12lld\n", "gate passes", passesSent, passesTaken);
    std::printf("alarms and face captures taken in: %lld; stored in the event store: %d\n",
                taken.alarms + takenFaces, stored);
    // From the third minute on: the end of the second is the base.
    const int from = std::min(1, minutes - 1);
    const double growth = residentMb[minutes - 1] - residentMb[from];
    std::printf("resident memory from the end of minute %d to the end: %+.1f MB (goal: under %.0f MB), heap in "
                "use %+.1f MB; load average %.2f at the end\n",
                from + 1, growth, kGoalMb, heapMb[minutes - 1] - heapMb[from], BenchSummary::loadAverage());
    // Where the counts differ, by alarm type: what was sent, taken in, stored.
    const std::map<int, long long> sentByType = sent.byType();
    const std::map<int, long long> storedTypes = storedByType();
    std::map<int, long long> types = sentByType;
    types.insert(taken.byType.cbegin(), taken.byType.cend());
    types.insert(storedTypes.cbegin(), storedTypes.cend());
    for (const auto &type : types) {
        auto count = [&type](const std::map<int, long long> &m) {
            const auto found = m.find(type.first);
            return found == m.end() ? 0LL : found->second;
        };
        const long long s = count(sentByType), t = count(taken.byType), st = count(storedTypes);
        if (s != t || t != st)
            std::printf("alarm type %d: sent %lld, taken in %lld, stored %lld\n", type.first, s, t, st);
    }
    const bool exact = !sent.behind && taken.alarms == sent.alarms.load() && takenFaces == sent.faces.load()
                       && passesTaken == passesSent && stored == taken.alarms + takenFaces;
    if (sent.behind)
        std::printf("the count of what was sent fell behind the stand-in's delivery log: it is too low\n");
    std::printf("%s\n", exact ? "sent = taken in = stored: nothing lost, nothing doubled"
                               : "MISMATCH: what was taken in or stored differs from what was sent");
    std::fflush(stdout);
    MainWindow::setMainWindow(nullptr);
    delete window;
    return exact ? 0 : 1;
}
