// A face terminal reporting 200 pass events a second for 10 seconds to the
// gate-guard window: the SDK stand-in fires them from its own thread, the
// service fetches each picture and person there and hands the finished record
// to the GUI thread, where the real-time page puts it on top of its table and
// into its panel. One event in four is of a registered person (with a face
// picture to show), the others of strangers, each with its own picture.
//
// Both sides do the same work through to the last event's picture painted:
// the page, and beside it the least that shows the same (a plain table of
// 200 rows without row numbers, as the page's, plain labels of a fixed size
// for the panel's texts, and the pictures the service fetched (the pass and,
// for a registered person, the face) each decoded on a
// worker at the size shown, as the page decodes it, and set into a plain
// label when it comes; a newer picture replaces one not shown yet on both).
// Reported: the GUI thread's CPU time per event from the first event to the
// last picture painted, whichever turn of the event loop the work fell in;
// the wall time from the last event's arrival to its picture painted; the
// longest stall of the GUI thread while they arrive (goal: under 100 ms); and
// whether the table's 200 rows are exactly the 200 newest events, in order.

#include "BenchApp.h"
#include "BenchSummary.h"
#include "CCommon.h"
#include "CDevManager.h"
#include "CGateGuardManager.h"
#include "CPicLabel.h"
#include "DeviceDBInfo.h"
#include "DeviceTree.h"
#include "FerolaTestControl.h"
#include "GateGuardRealtime.h"
#include "GateGuardWidget.h"
#include "GlobalDataCenter.h"
#include "PicturesLoading.h"
#include "RealtimeLeftShow.h"
#include "RealtimeTable.h"
#include "StallProbe.h"
#include "ThreadCpuTime.h"

#include <QApplication>
#include <QDateTime>
#include <QElapsedTimer>
#include <QEvent>
#include <QFileInfo>
#include <QHeaderView>
#include <QImageReader>
#include <QLabel>
#include <QPixmap>
#include <QPointer>
#include <QTableWidget>
#include <QThreadPool>
#include <QVBoxLayout>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <functional>
#include <memory>

namespace {

constexpr int kGate = 1;
constexpr int kPerSecond = 200;
constexpr int kSeconds = 10;
constexpr int kEvents = kPerSecond * kSeconds;
constexpr int kGoalMs = 100;
constexpr int kWaitMs = 60000;
// The panel's pictures, as the page shows them.
const QSize kPictureSize(160, 180);
const QString kAddress = QStringLiteral("127.0.0.150");

GateGuardWidget *g_window = nullptr;
QStringList g_personIds;
qint64 g_longestStallNs[2] = {0, 0};
qint64 g_longestStallCpuNs[2] = {0, 0};
int g_wrongRows = 0;
bool g_allShown = true;

struct Stream
{
    qint64 guiCpuNs = 0;
    qint64 lastShownNs = -1;
    qint64 longestStallNs = 0;
    qint64 longestStallCpuNs = 0;
    qint64 firstMs = 0;
    bool shown = false;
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

// Notes the first paint of the picture widget once the last event's pictures
// are in, as the side showing them says.
class PaintWatch : public QObject
{
public:
    PaintWatch(QWidget *picture, std::function<bool()> lastIsIn)
        : m_picture(picture)
        , m_lastIsIn(std::move(lastIsIn))
    {
        m_picture->installEventFilter(this);
    }
    ~PaintWatch() override
    {
        if (m_picture)
            m_picture->removeEventFilter(this);
    }

    bool painted() const { return m_paintedNs >= 0; }
    qint64 paintedNs() const { return m_paintedNs; }

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched == m_picture && event->type() == QEvent::Paint && !painted() && m_lastIsIn()) {
            m_paintedNs = m_clock.nsecsElapsed();
        }
        return false;
    }

    void start() { m_clock.start(); }
    qint64 elapsedNs() const { return m_clock.nsecsElapsed(); }

private:
    QPointer<QWidget> m_picture;
    std::function<bool()> m_lastIsIn;
    QElapsedTimer m_clock;
    qint64 m_paintedNs = -1;
};

// Fires the stream and runs the event loop until every event it sent has
// been handled and the last one's picture painted; handle is what the GUI
// thread does with each record when it comes, lastIsIn whether the pictures
// of the event handed last are in, picture the widget that shows its picture.
Stream runStream(const std::function<void(int, GateGuardAlarm *)> &handle, QWidget *picture,
                 const std::function<bool(const QString &lastPath)> &lastIsIn)
{
    Stream out;
    int handled = 0;
    bool lastHandled = false;
    qint64 lastArrivedNs = -1;
    QString lastPath;
    PaintWatch watch(picture, [&] { return lastHandled && lastIsIn(lastPath); });
    CGateGuardManager *gates = CGateGuardManager::instance();
    const QMetaObject::Connection taken = QObject::connect(
        gates, &CGateGuardManager::signalGateGuardAlarm, gates, [&](int id, GateGuardAlarm *alarm) {
            const int event = alarm ? streamEvent(*alarm, out.firstMs) : -1;
            if (event == kEvents - 1) {
                lastArrivedNs = watch.elapsedNs();
                lastPath = alarm->picturePath;
            }
            handle(id, alarm);
            if (event >= 0)
                ++handled;
            lastHandled = lastHandled || event == kEvents - 1;
        });
    StallProbe probe;
    FerolaTest::PassEvent templ;
    templ.timeMs = QDateTime::currentMSecsSinceEpoch();
    out.firstMs = templ.timeMs;
    const qint64 cpuAtStart = threadCpuNanoseconds();
    watch.start();
    probe.start();
    FerolaTest::startEventStream(kAddress, 8090, kPerSecond, kEvents, templ, g_personIds);
    // The loop sleeps between events, so that the thread's CPU time is its work;
    // the probe's timer wakes it every millisecond.
    while ((handled < kEvents || !watch.painted()) && watch.elapsedNs() < qint64(kWaitMs) * 1000000)
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    out.guiCpuNs = threadCpuNanoseconds() - cpuAtStart;
    out.longestStallNs = probe.stop();
    out.longestStallCpuNs = probe.longestCpu();
    out.shown = watch.painted();
    if (out.shown && lastArrivedNs >= 0)
        out.lastShownNs = watch.paintedNs() - lastArrivedNs;
    FerolaTest::waitForEvents(5000);
    QObject::disconnect(taken);
    // No decode of this stream may land in the next one.
    QThreadPool::globalInstance()->waitForDone();
    QCoreApplication::processEvents();
    return out;
}

void report(benchmark::State &state, const Stream &stream, int which)
{
    if (!stream.shown) {
        g_allShown = false;
        state.SkipWithError("the last event's picture was not shown");
        return;
    }
    state.SetIterationTime(double(stream.guiCpuNs) / 1e9);
    g_longestStallNs[which] = std::max(g_longestStallNs[which], stream.longestStallNs);
    g_longestStallCpuNs[which] = std::max(g_longestStallCpuNs[which], stream.longestStallCpuNs);
    state.counters["last_picture_shown_ms"] = double(stream.lastShownNs) / 1e6;
    state.counters["longest_stall_ms"] = double(stream.longestStallNs) / 1e6;
}

// A plain label whose pictures are decoded on a worker at the size shown; a
// newer picture replaces one still decoding, which is then not shown.
class PlainPicture
{
public:
    explicit PlainPicture(QWidget *parent)
        : m_label(new QLabel(parent))
    {
        m_label->setFixedSize(kPictureSize);
    }

    QLabel *label() const { return m_label; }
    bool isLoading() const { return m_loading; }
    QString shownPath() const { return m_shownPath; }

    void show(const QString &path)
    {
        const quint64 request = ++*m_latest;
        if (path.isEmpty()) {
            m_label->clear();
            m_shownPath.clear();
            m_loading = false;
            return;
        }
        m_loading = true;
        QPointer<QLabel> label = m_label;
        QThreadPool::globalInstance()->start([this, label, path, request, latest = m_latest]() {
            if (latest->load() != request)
                return;
            QImageReader reader(path);
            QSize size = reader.size();
            if (size.isValid()) {
                size.scale(kPictureSize, Qt::KeepAspectRatio);
                reader.setScaledSize(size);
            }
            const QImage image = reader.read();
            QMetaObject::invokeMethod(
                label.data(),
                [this, label, path, request, latest, image]() {
                    if (!label || latest->load() != request)
                        return;
                    label->setPixmap(QPixmap::fromImage(image));
                    m_shownPath = path;
                    m_loading = false;
                },
                Qt::QueuedConnection);
        });
    }

private:
    QLabel *m_label;
    std::shared_ptr<std::atomic<quint64>> m_latest = std::make_shared<std::atomic<quint64>>(0);
    QString m_shownPath;
    bool m_loading = false;
};

// A label of a fixed size: a new text repaints it and lays nothing out again.
QLabel *plainText(QWidget *parent, QVBoxLayout *layout)
{
    auto *label = new QLabel(parent);
    label->setTextFormat(Qt::PlainText);
    label->setFixedSize(200, 20);
    layout->addWidget(label);
    return label;
}

// The floor of showing an event: its texts on top of a plain table of 200
// rows, and in the panel its texts and pictures.
void BM_EventsToPlainTable(benchmark::State &state)
{
    QWidget window;
    window.resize(1280, 800);
    auto *layout = new QVBoxLayout(&window);
    auto *table = new QTableWidget(0, 6, &window);
    // No row numbers, as on the page.
    table->verticalHeader()->hide();
    layout->addWidget(table);
    PlainPicture event(&window);
    PlainPicture face(&window);
    layout->addWidget(event.label());
    layout->addWidget(face.label());
    QLabel *device = plainText(&window, layout);
    QLabel *time = plainText(&window, layout);
    QLabel *name = plainText(&window, layout);
    QLabel *icNumber = plainText(&window, layout);
    window.show();
    for (auto _ : state) {
        const Stream stream = runStream(
            [&](int id, GateGuardAlarm *alarm) {
                const std::unique_ptr<GateGuardAlarm> owned(alarm);
                DeviceDBInfo dev;
                const QString deviceName = CDevManager::instance()->GetDevice(id, &dev) ? dev.name : QString();
                const QString timeText =
                    QDateTime::fromSecsSinceEpoch(alarm->time).toString(QStringLiteral("yyyy-MM-dd hh:mm:ss"));
                table->insertRow(0);
                if (table->rowCount() > RealtimeTable::kMaxRows)
                    table->removeRow(RealtimeTable::kMaxRows);
                const QStringList texts = {QString::number(id), timeText, deviceName,
                                           GateGuardAlarm::verifyModeText(alarm->verifyMode), alarm->name,
                                           alarm->icNumber};
                for (int c = 0; c < texts.size(); ++c)
                    table->setItem(0, c, new QTableWidgetItem(texts[c]));
                event.show(alarm->picturePath);
                const bool registered = alarm->verifyMode != GateGuardAlarm::Stranger;
                face.show(registered ? alarm->facePicture : QString());
                device->setText(deviceName);
                time->setText(timeText);
                name->setText(alarm->name);
                icNumber->setText(alarm->icNumber);
            },
            event.label(),
            [&](const QString &lastPath) {
                return event.shownPath() == lastPath && !event.isLoading() && !face.isLoading();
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
    CPicLabel *event = page->leftShow()->eventPicture();
    CPicLabel *face = page->leftShow()->facePicture();
    for (auto _ : state) {
        const Stream stream = runStream(
            [page](int id, GateGuardAlarm *alarm) { page->slotGetAlarm(id, alarm); }, event,
            [&](const QString &lastPath) {
                return event->picturePath() == lastPath && !picturesLoading(event) && !picturesLoading(face);
            });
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
    // call its slot themselves.
    QObject::disconnect(CGateGuardManager::instance(), &CGateGuardManager::signalGateGuardAlarm,
                        window->realtimePage(), &GateGuardRealtime::slotGetAlarm);
    if (FerolaTest::listeningHandles().isEmpty()) {
        std::fprintf(stderr, "the terminal does not report\n");
        return 1;
    }

    // Three streams of each side, interleaved.
    BenchSummary summary(argc, argv, 3);
    const std::string page = "BM_EventsToRealtimePage/iterations:1/manual_time";
    const std::string plain = "BM_EventsToPlainTable/iterations:1/manual_time";
    summary.addRow("GUI work per pass event, to the picture shown", page, "plain table and labels", plain);
    summary.setClock(page, "CPU");
    summary.setClock(plain, "CPU");
    summary.run("Pass events at 200 a second for 10 s, through to the last picture painted");
    std::printf("longest GUI stall: %.1f ms (CPU %.1f ms) with the page, %.1f ms (CPU %.1f ms) with the plain "
                "table (goal: under %d ms with the page)\n",
                double(g_longestStallNs[1]) / 1e6, double(g_longestStallCpuNs[1]) / 1e6,
                double(g_longestStallNs[0]) / 1e6, double(g_longestStallCpuNs[0]) / 1e6, kGoalMs);
    std::printf("rows that are not the newest events: %d\n", g_wrongRows);
    if (!g_allShown)
        std::printf("a stream's last picture was not shown within %d s\n", kWaitMs / 1000);

    g_window = nullptr;
    delete window;
    CDevManager::release();
    CGateGuardManager::release();
    CCommon::release();
    GlobalDataCenter::release();
    FerolaTest::reset();
    return g_allShown && g_wrongRows == 0 && g_longestStallNs[1] < qint64(kGoalMs) * 1000000 ? 0 : 1;
}
