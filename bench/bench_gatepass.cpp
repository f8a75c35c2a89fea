// A face terminal reporting 200 pass events a second for 10 seconds to the
// gate-guard window: the SDK stand-in fires them from its own thread, the
// service fetches each picture and person there and hands the finished record
// to the GUI thread, where the real-time page puts it on top of its table and
// into its panel. One event in four is of a registered person (with a face
// picture to show), the others of strangers, each with its own picture.
//
// Reported: the GUI thread's work per event, beside the same events shown in
// a plain table and label; the longest stall of the GUI thread while they
// arrive (goal: under 100 ms); and whether the table's 200 rows are exactly
// the 200 newest events, in order.

#include "BenchApp.h"
#include "BenchSummary.h"
#include "CCommon.h"
#include "CDevManager.h"
#include "CGateGuardManager.h"
#include "DeviceDBInfo.h"
#include "DeviceTree.h"
#include "FerolaTestControl.h"
#include "GateGuardRealtime.h"
#include "GateGuardWidget.h"
#include "GlobalDataCenter.h"
#include "RealtimeTable.h"

#include <QApplication>
#include <QDateTime>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QLabel>
#include <QTableWidget>
#include <QTimer>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <memory>

namespace {

constexpr int kGate = 1;
constexpr int kPerSecond = 200;
constexpr int kSeconds = 10;
constexpr int kEvents = kPerSecond * kSeconds;
constexpr int kGoalMs = 100;
const QString kAddress = QStringLiteral("127.0.0.150");

GateGuardWidget *g_window = nullptr;
QStringList g_personIds;
qint64 g_longestStallNs[2] = {0, 0};
int g_wrongRows = 0;

struct Stream
{
    qint64 busyNs = 0;
    qint64 longestStallNs = 0;
    qint64 firstMs = 0;
};

// The number of the stream's event an alarm reports (its picture is named
// after its person and its millisecond), or -1 for one the stream did not send.
int streamEvent(const GateGuardAlarm &alarm, qint64 firstMs)
{
    const QString name = QFileInfo(alarm.picturePath).completeBaseName();
    bool ok = false;
    const qint64 ms = name.mid(name.lastIndexOf(QLatin1Char('_')) + 1).toLongLong(&ok);
    return ok && ms >= firstMs && ms < firstMs + kEvents ? int(ms - firstMs) : -1;
}

// Fires the stream and runs the event loop until every event it sent has
// been handled, the last one included; handle is what the GUI thread does
// with each record.
Stream runStream(const std::function<void(int, GateGuardAlarm *)> &handle)
{
    Stream out;
    int handled = 0;
    bool lastHandled = false;
    CGateGuardManager *gates = CGateGuardManager::instance();
    const QMetaObject::Connection taken = QObject::connect(
        gates, &CGateGuardManager::signalGateGuardAlarm, gates, [&](int id, GateGuardAlarm *alarm) {
            const int event = alarm ? streamEvent(*alarm, out.firstMs) : -1;
            QElapsedTimer busy;
            busy.start();
            handle(id, alarm);
            out.busyNs += busy.nsecsElapsed();
            if (event >= 0)
                ++handled;
            lastHandled = lastHandled || event == kEvents - 1;
        });
    QElapsedTimer sinceTick;
    QTimer probe;
    probe.setTimerType(Qt::PreciseTimer);
    probe.setInterval(1);
    QObject::connect(&probe, &QTimer::timeout, [&] {
        out.longestStallNs = std::max(out.longestStallNs, sinceTick.nsecsElapsed());
        sinceTick.restart();
    });
    FerolaTest::PassEvent templ;
    templ.timeMs = QDateTime::currentMSecsSinceEpoch();
    out.firstMs = templ.timeMs;
    sinceTick.start();
    probe.start();
    FerolaTest::startEventStream(kAddress, 8090, kPerSecond, kEvents, templ, g_personIds);
    QElapsedTimer clock;
    clock.start();
    while ((handled < kEvents || !lastHandled) && clock.elapsed() < 60000)
        QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents, 5);
    out.longestStallNs = std::max(out.longestStallNs, sinceTick.nsecsElapsed());
    probe.stop();
    FerolaTest::waitForEvents(5000);
    QObject::disconnect(taken);
    return out;
}

void report(benchmark::State &state, const Stream &stream, int which)
{
    state.SetIterationTime(double(stream.busyNs) / 1e9);
    g_longestStallNs[which] = std::max(g_longestStallNs[which], stream.longestStallNs);
    state.counters["longest_stall_ms"] = double(stream.longestStallNs) / 1e6;
}

// The floor of showing an event: its texts on top of a plain table of 200
// rows and its picture in a plain label.
void BM_EventsToPlainTable(benchmark::State &state)
{
    QTableWidget table(0, 6);
    QLabel picture;
    table.resize(800, 600);
    table.show();
    picture.show();
    for (auto _ : state) {
        const Stream stream = runStream([&](int id, GateGuardAlarm *alarm) {
            table.insertRow(0);
            if (table.rowCount() > RealtimeTable::kMaxRows)
                table.removeRow(RealtimeTable::kMaxRows);
            const QStringList texts = {QString::number(id), QString::number(alarm->time), QStringLiteral("Gate A"),
                                       QString::number(alarm->verifyMode), alarm->name, alarm->icNumber};
            for (int c = 0; c < texts.size(); ++c)
                table.setItem(0, c, new QTableWidgetItem(texts[c]));
            picture.setPixmap(QPixmap(alarm->picturePath));
            delete alarm;
        });
        report(state, stream, 0);
    }
    state.SetItemsProcessed(state.iterations() * kEvents);
}

// The rows must be the newest events, newest first: event i has its own
// picture, named after its person and its millisecond.
int wrongRows(const Stream &stream)
{
    RealtimeTable *table = g_window->realtimePage()->table();
    int wrong = RealtimeTable::kMaxRows - table->rowCount();
    for (int row = 0; row < table->rowCount(); ++row) {
        const int event = kEvents - 1 - row;
        const GateGuardAlarm alarm = table->item(row, 0)->data(RealtimeTable::kAlarmRole).value<GateGuardAlarm>();
        const QString expected = QStringLiteral("%1_%2.jpg").arg(g_personIds[event % g_personIds.size()],
                                                                 QString::number(stream.firstMs + event));
        if (QFileInfo(alarm.picturePath).fileName() != expected)
            ++wrong;
    }
    return wrong;
}

void BM_EventsToRealtimePage(benchmark::State &state)
{
    GateGuardRealtime *page = g_window->realtimePage();
    for (auto _ : state) {
        const Stream stream = runStream([page](int id, GateGuardAlarm *alarm) { page->slotGetAlarm(id, alarm); });
        report(state, stream, 1);
        state.PauseTiming();
        const int wrong = wrongRows(stream);
        g_wrongRows += wrong;
        state.counters["rows_not_newest"] = wrong;
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * kEvents);
}

bool setUp()
{
    GlobalDataCenter::instance()->setGateListenAddress(QStringLiteral("127.0.0.1"), 6000);
    CGateGuardManager *gates = CGateGuardManager::instance();
    if (!gates->isInitialised())
        return false;
    DeviceDBInfo gate;
    gate.deviceId = kGate;
    gate.name = QStringLiteral("Gate A");
    gate.ip = kAddress;
    gate.port = 8090;
    gate.passwd = QStringLiteral("admin123");
    gate.devclass = 4;
    CDevManager::instance()->AddDevice(gate, true);
    if (gates->Login(gate) != 0)
        return false;
    // The stream is the only source of passes: the terminal's own ones would
    // take rows of the table.
    FerolaTest::setPassRates(0, 0);
    // One event in four is a registered person's, each with a face.
    for (int i = 0; i < 400; ++i) {
        if (i % 4 == 0) {
            FerolaTest::Person person;
            person.name = QStringLiteral("Person %1").arg(i);
            person.icNumber = QString::number(100000 + i);
            const QString id = FerolaTest::addPerson(kAddress, 8090, person);
            FerolaTest::Face face;
            face.personId = id;
            FerolaTest::addFace(kAddress, 8090, face);
            g_personIds << id;
        } else {
            g_personIds << QStringLiteral("stranger-%1").arg(i);
        }
    }
    return CCommon::instance()->SetLoginUser(QStringLiteral("guard"), 1, 0x3fff);
}

} // namespace

BENCHMARK(BM_EventsToPlainTable)->Iterations(1)->UseManualTime()->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_EventsToRealtimePage)->Iterations(1)->UseManualTime()->Unit(benchmark::kMicrosecond);

int main(int argc, char **argv)
{
    BenchApp<QApplication> app(argc, argv);
    CCommon::instance();
    CDevManager::setLogoutGraceMs(0);
    if (!setUp()) {
        std::fprintf(stderr, "the simulated terminal could not be logged in\n");
        return 1;
    }
    auto *window = new GateGuardWidget;
    g_window = window;
    window->resize(1280, 800);
    window->show();
    // The terminal ticked in the tree, as the operator does.
    DeviceTree *tree = window->realtimePage()->tree();
    const QModelIndex item = tree->model()->index(0, 0);
    if (!item.isValid()) {
        std::fprintf(stderr, "the terminal is not in the tree\n");
        return 1;
    }
    tree->model()->setData(item, Qt::Checked, Qt::CheckStateRole);
    window->realtimePage()->slotDevChecked({DeviceTree::nodeData(item)});
    // Each record has one receiver: the benchmarks take the page's place and
    // call its slot themselves, timed.
    QObject::disconnect(CGateGuardManager::instance(), &CGateGuardManager::signalGateGuardAlarm,
                        window->realtimePage(), &GateGuardRealtime::slotGetAlarm);
    if (FerolaTest::listeningHandles().isEmpty()) {
        std::fprintf(stderr, "the terminal does not report\n");
        return 1;
    }

    BenchSummary summary(argc, argv);
    summary.addRow("GUI work per pass event, real-time page", "BM_EventsToRealtimePage/iterations:1/manual_time",
                   "plain table and label", "BM_EventsToPlainTable/iterations:1/manual_time");
    summary.run("Pass events at 200 a second for 10 s");
    std::printf("longest GUI stall: %.1f ms with the page, %.1f ms with a plain table (goal: under %d ms)\n",
                double(g_longestStallNs[1]) / 1e6, double(g_longestStallNs[0]) / 1e6, kGoalMs);
    std::printf("rows that are not the newest events: %d\n", g_wrongRows);

    g_window = nullptr;
    delete window;
    CDevManager::release();
    CGateGuardManager::release();
    CCommon::release();
    GlobalDataCenter::release();
    FerolaTest::reset();
    return g_wrongRows == 0 && g_longestStallNs[1] < qint64(kGoalMs) * 1000000 ? 0 : 1;
}
