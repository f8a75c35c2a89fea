// Whole-process start-up of the client with 256 and 1,024 simulated encoders
// of 16 channels each in the device store (and in the logic module's simulated
// installation), for a returning operator: once logged in automatically, once
// typing the login. The times are taken from the X server's own notices of the
// client's windows being shown, never from polling: process start to the main
// window shown, and for the typed login process start to the login window
// shown plus the login click to the main window shown (the typing itself is
// left out). CPU time and peak memory are read from the client when its main
// window is shown. Each working folder is made once by a run that answers the
// first-run dialog and logs in, which is not measured. Each case is measured
// beside its floor: the same installation and login started with no page
// built (the client's benchmark seam), whose main window holds only the
// title bar and the home page; the client and the floor go first in turn.
// Needs an X display (xvfb-run) and the client built beside this program.
// Usage: bench_startup [runs per case, at least 3] [devices ...: 256 1024 when none]

#include "BenchSummary.h"
#include "DeviceDatabase.h"
#include "GroupDBInfo.h"
#include "ProcessEnd.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QScopeGuard>
#include <QSharedMemory>
#include <QSqlDatabase>
#include <QSocketNotifier>
#include <QTemporaryDir>
#include <QTimer>

#include <xcb/xcb.h>

#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr int kChannels = 16;
constexpr int kTimeoutMs = 300000;
const char kPassword[] = "Bench-start1";

QString address(int id)
{
    return QStringLiteral("127.0.%1.%2").arg(id / 250).arg(id % 250 + 1);
}

bool writeInstallation(const QString &path, int devices)
{
    QJsonArray list;
    for (int id = 1; id <= devices; ++id) {
        list.append(QJsonObject{{QStringLiteral("name"), QStringLiteral("Camera %1").arg(id)},
                                {QStringLiteral("kind"), QStringLiteral("encoder")},
                                {QStringLiteral("address"), address(id)},
                                {QStringLiteral("port"), 8000},
                                {QStringLiteral("user"), QStringLiteral("admin")},
                                {QStringLiteral("password"), QStringLiteral("admin123")},
                                {QStringLiteral("channels"), kChannels}});
    }
    QFile file(path);
    const QByteArray json = QJsonDocument(QJsonObject{{QStringLiteral("devices"), list}}).toJson();
    return file.open(QIODevice::WriteOnly) && file.write(json) == json.size();
}

// The devices, each with its own group of all its channels.
bool insertDevices(DeviceDatabase *store, int devices)
{
    bool ok = true;
    for (int id = 1; ok && id <= devices; ++id) {
        DeviceDBInfo dev;
        dev.deviceId = id;
        dev.name = QStringLiteral("Camera %1").arg(id);
        dev.ip = address(id);
        dev.port = 8000;
        dev.user = QStringLiteral("admin");
        dev.passwd = QStringLiteral("admin123");
        dev.manufactory = 2;
        dev.addingMode = 1;
        dev.devclass = 1;
        dev.devstyle = QStringLiteral("IPC");
        dev.videoInNum = kChannels;
        dev.myGroup = id;
        ok = store->insertDevice(dev);

        GroupDBInfo group;
        group.groupId = id;
        group.name = dev.name;
        QList<ChannelDBInfo> &channels = group.channelMap[id];
        for (int way = 1; way <= kChannels; ++way) {
            ChannelDBInfo ch;
            ch.myGroup = id;
            ch.name = dev.name + QStringLiteral("-%1").arg(way);
            ch.myDevice = id;
            ch.waynum = way;
            ch.style = 1;
            channels.append(ch);
        }
        ok = ok && store->insertGroup(group, false);
    }
    return ok;
}

// Every row in one transaction: a transaction a row would wait for the disk's
// sync once a row.
bool fillStore(int devices)
{
    DeviceDatabase *store = DeviceDatabase::instance();
    bool ok = false;
    {
        QSqlDatabase db = QSqlDatabase::database(DeviceDatabase::connectionName());
        ok = db.transaction() && insertDevices(store, devices) && db.commit();
        if (!ok)
            db.rollback();
    }
    DeviceDatabase::release();
    return ok;
}

bool append(const QString &path, const QByteArray &steps)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly | QIODevice::Append) && file.write(steps) == steps.size();
}

// The top-level windows the X server maps, as it reports them.
class WindowWatch
{
public:
    bool connect()
    {
        m_xcb = xcb_connect(nullptr, nullptr);
        if (xcb_connection_has_error(m_xcb))
            return false;
        m_root = xcb_setup_roots_iterator(xcb_get_setup(m_xcb)).data->root;
        const uint32_t mask = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
        xcb_change_window_attributes(m_xcb, m_root, XCB_CW_EVENT_MASK, &mask);
        const QByteArray name("_NET_WM_PID");
        xcb_intern_atom_reply_t *atom =
            xcb_intern_atom_reply(m_xcb, xcb_intern_atom(m_xcb, 0, uint16_t(name.size()), name.constData()), nullptr);
        m_pidAtom = atom ? atom->atom : XCB_NONE;
        free(atom);
        xcb_flush(m_xcb);
        m_notifier = std::make_unique<QSocketNotifier>(xcb_get_file_descriptor(m_xcb), QSocketNotifier::Read);
        QObject::connect(m_notifier.get(), &QSocketNotifier::activated, m_notifier.get(), [this] { readEvents(); });
        return m_pidAtom != XCB_NONE;
    }

    ~WindowWatch()
    {
        m_notifier.reset();
        if (m_xcb)
            xcb_disconnect(m_xcb);
    }

    // Called with the size of every window of process pid that is mapped.
    void watch(qint64 pid, std::function<void(int width, int height)> mapped)
    {
        m_pid = pid;
        m_mapped = std::move(mapped);
        readEvents();
    }

private:
    void readEvents()
    {
        while (xcb_generic_event_t *event = xcb_poll_for_event(m_xcb)) {
            if ((event->response_type & 0x7f) == XCB_MAP_NOTIFY) {
                const auto *map = reinterpret_cast<xcb_map_notify_event_t *>(event);
                if (map->event == m_root && !map->override_redirect)
                    report(map->window);
            }
            free(event);
        }
    }

    void report(xcb_window_t window)
    {
        if (!m_mapped)
            return;
        xcb_get_property_reply_t *pid = xcb_get_property_reply(
            m_xcb, xcb_get_property(m_xcb, 0, window, m_pidAtom, XCB_ATOM_CARDINAL, 0, 1), nullptr);
        xcb_get_geometry_reply_t *geometry = xcb_get_geometry_reply(m_xcb, xcb_get_geometry(m_xcb, window), nullptr);
        const bool ours = pid && xcb_get_property_value_length(pid) == 4
                          && *static_cast<uint32_t *>(xcb_get_property_value(pid)) == uint32_t(m_pid);
        if (ours && geometry)
            m_mapped(geometry->width, geometry->height);
        free(pid);
        free(geometry);
    }

    xcb_connection_t *m_xcb = nullptr;
    xcb_window_t m_root = 0;
    xcb_atom_t m_pidAtom = XCB_NONE;
    std::unique_ptr<QSocketNotifier> m_notifier;
    qint64 m_pid = 0;
    std::function<void(int, int)> m_mapped;
};

bool isMainWindow(int width, int height)
{
    return width >= 1000 && height >= 700;
}

bool isLoginWindow(int width, int height)
{
    return width == 630 && height == 355;
}

// CPU seconds (all threads) and peak resident memory of a running process.
void readUsage(qint64 pid, double &cpuSecs, double &peakMb)
{
    QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
    if (stat.open(QIODevice::ReadOnly)) {
        const QByteArray line = stat.readAll();
        // The fields after the command name, which may hold spaces.
        const QList<QByteArray> fields = line.mid(line.lastIndexOf(')') + 2).split(' ');
        if (fields.size() > 12)
            cpuSecs = double(fields.at(11).toLongLong() + fields.at(12).toLongLong()) / double(sysconf(_SC_CLK_TCK));
    }
    QFile status(QStringLiteral("/proc/%1/status").arg(pid));
    if (status.open(QIODevice::ReadOnly)) {
        for (const QByteArray &line : status.readAll().split('\n')) {
            if (line.startsWith("VmHWM:"))
                peakMb = line.mid(6).trimmed().split(' ').value(0).toDouble() / 1024.0;
        }
    }
}

struct Measure
{
    double toLoginMs = -1;
    double loginToMainMs = -1;
    double toMainMs = -1;
    double cpuSecs = 0;
    double peakMb = 0;
};

enum class Login { Automatic, Typed };

class Client
{
public:
    Client(WindowWatch &watch, const QString &folder)
        : m_watch(watch)
        , m_folder(folder)
        , m_steps(QDir(folder).filePath(QStringLiteral("steps.txt")))
    {
    }

    // Starts the client on an empty script, lets setup write its steps, and
    // measures until the main window is shown; then closes it. A run that
    // fails says why on standard error, with the last lines the client wrote.
    bool run(const QByteArray &steps, Measure &m, bool floor = false)
    {
        QFile::remove(m_steps);
        append(m_steps, QByteArray());
        QProcess process;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
        env.insert(QStringLiteral("SDL_AUDIODRIVER"), QStringLiteral("dummy"));
        env.insert(QStringLiteral("TAVREX_UI_SCRIPT"), m_steps);
        if (floor)
            env.insert(QStringLiteral("TAVREX_NO_PAGES"), QStringLiteral("1"));
        // A single-instance key of its own, so that a client running elsewhere
        // on the machine cannot refuse this one.
        const QString key =
            QStringLiteral("tavrex-bench-%1-%2").arg(QCoreApplication::applicationPid()).arg(++s_runs);
        env.insert(QStringLiteral("TAVREX_INSTANCE_KEY"), key);
        // The ended client's segment stays until a start on the same key; this
        // key is never used again.
        auto removeLeftOver = qScopeGuard([key] {
            QSharedMemory leftOver(key);
            if (leftOver.attach())
                leftOver.detach();
        });
        process.setProcessEnvironment(env);
        process.setWorkingDirectory(m_folder);
        process.setStandardOutputFile(QProcess::nullDevice());

        QEventLoop loop;
        QElapsedTimer clock;
        QByteArray err;
        double clickAt = -1;
        bool shown = false;
        bool timedOut = false;
        QObject::connect(&process, &QProcess::readyReadStandardError, &loop, [&] {
            err += process.readAllStandardError();
            if (clickAt < 0 && err.contains("ui-script: click loginButton"))
                clickAt = clock.nsecsElapsed() / 1e6;
        });
        QObject::connect(&process, qOverload<int, QProcess::ExitStatus>(&QProcess::finished), &loop,
                         [&] { loop.quit(); });
        QTimer::singleShot(kTimeoutMs, &loop, [&] {
            timedOut = true;
            loop.quit();
        });

        clock.start();
        const QString program = QCoreApplication::applicationDirPath() + QStringLiteral("/tavrex_uitest");
        process.start(program, QStringList());
        if (!process.waitForStarted()) {
            std::fprintf(stderr, "%s did not start: %s\n", qPrintable(program), qPrintable(process.errorString()));
            return false;
        }
        const qint64 pid = process.processId();
        m_watch.watch(pid, [&](int width, int height) {
            const double at = clock.nsecsElapsed() / 1e6;
            if (isLoginWindow(width, height) && m.toLoginMs < 0)
                m.toLoginMs = at;
            if (!isMainWindow(width, height) || shown)
                return;
            shown = true;
            m.toMainMs = at;
            if (clickAt >= 0)
                m.loginToMainMs = at - clickAt;
            readUsage(pid, m.cpuSecs, m.peakMb);
            // The floor's window has no wiring to close it with.
            if (floor)
                process.kill();
            else
                append(m_steps, "click closeButton\nclick Yes\n");
        });
        append(m_steps, steps);
        loop.exec();
        m_watch.watch(0, nullptr);
        // The floor is killed once its window shows; the client is asked to close.
        const bool ended = process.state() == QProcess::NotRunning
                           && (floor ? process.exitStatus() == QProcess::CrashExit
                                     : process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0);
        if (!ended || !shown) {
            std::string how = processFailure(process, !timedOut, kTimeoutMs);
            if (how.empty())
                how = "ended with exit code 0";
            const char *seen = !shown ? "its main window was never shown"
                               : floor ? "its main window was shown and it was killed"
                                       : "its main window was shown and it was asked to close";
            std::fprintf(stderr, "the %s %s; %s\n", floor ? "client with no page built" : "client", how.c_str(),
                         seen);
            process.kill();
            process.waitForFinished();
            err += process.readAllStandardError();
            std::fprintf(stderr, "the last lines of its standard error:\n%s", lastLines(err, 20).c_str());
            return false;
        }
        return true;
    }

private:
    static int s_runs;
    WindowWatch &m_watch;
    QString m_folder;
    QString m_steps;
};

int Client::s_runs = 0;

QByteArray typedLogin(bool automatic)
{
    const QByteArray pw(kPassword);
    return "wait LoginWindow\ntype userNameEdit admin\ntype passwordEdit " + pw + "\n"
           + (automatic ? "click autoLoginBox\n" : "") + "click loginButton\n";
}

double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values.empty() ? 0 : values.at(values.size() / 2);
}

bool runCase(WindowWatch &watch, int devices, Login login, int runs)
{
    QTemporaryDir dir;
    if (!dir.isValid())
        return false;
    const QString previous = QDir::currentPath();
    QDir::setCurrent(dir.path());
    const bool filled = writeInstallation(dir.filePath(QStringLiteral("logicmdl.json")), devices) && fillStore(devices);
    QDir::setCurrent(previous);
    if (!filled)
        return false;

    // The first start: the first administrator, then the login that the
    // measured starts come back to.
    Client clientRunner(watch, dir.path());
    const QByteArray pw(kPassword);
    Measure first;
    if (!clientRunner.run("wait FirstRun\ntype nameEdit admin\ntype passwordEdit " + pw + "\ntype confirmEdit " + pw
                        + "\nclick confirmButton\n" + typedLogin(login == Login::Automatic),
                    first)) {
        std::fprintf(stderr, "the first start failed\n");
        return false;
    }

    const bool automatic = login == Login::Automatic;
    std::printf("\n%d devices x %d channels, %s login, %d runs (and as many of the floor)\n", devices, kChannels,
                automatic ? "automatic" : "typed", runs);
    std::printf("%-10s %18s %18s %18s %10s %14s\n", "run", "start->login (ms)", "click->main (ms)",
                "start->main (ms)", "cpu (s)", "peak RSS (MB)");
    // start->main for the automatic login; start->login plus click->main
    // (the typing left out) for the typed one.
    struct Series
    {
        std::vector<double> main, cpu, peak;
    } client, floor;
    for (int i = 1; i <= runs; ++i) {
        // Client and floor take turns at going first, so that neither always
        // starts on the caches the other left warm.
        const bool floorFirst = i % 2 == 0;
        for (bool isFloor : {floorFirst, !floorFirst}) {
            Measure m;
            if (!clientRunner.run(automatic ? QByteArray() : typedLogin(false), m, isFloor)) {
                std::fprintf(stderr, "run %d%s failed\n", i, isFloor ? " (floor)" : "");
                return false;
            }
            if (!automatic && (m.toLoginMs < 0 || m.loginToMainMs < 0)) {
                std::fprintf(stderr, "run %d: the login window or the login click was not seen\n", i);
                return false;
            }
            const double total = automatic ? m.toMainMs : m.toLoginMs + m.loginToMainMs;
            Series &series = isFloor ? floor : client;
            series.main.push_back(total);
            series.cpu.push_back(m.cpuSecs);
            series.peak.push_back(m.peakMb);
            const QByteArray name = QByteArray::number(i) + (isFloor ? " floor" : "");
            std::printf("%-10s %18.0f %18.0f %18.0f %10.2f %14.1f\n", name.constData(), m.toLoginMs,
                        m.loginToMainMs, total, m.cpuSecs, m.peakMb);
        }
    }
    BenchSummary summary;
    const std::string label = std::to_string(devices) + (automatic ? " automatic" : " typed");
    summary.setMedian(label + " main", median(client.main) * 1e6);
    summary.setMedian(label + " floor main", median(floor.main) * 1e6);
    summary.setMedian(label + " cpu", median(client.cpu) * 1e9, "CPU");
    summary.setMedian(label + " floor cpu", median(floor.cpu) * 1e9, "CPU");
    summary.addRow(automatic ? "start to main window" : "to login + click to main window", label + " main",
                   "no page built", label + " floor main");
    summary.addRow("CPU until the main window shows", label + " cpu", "no page built", label + " floor cpu");
    summary.printSummary(qPrintable(QStringLiteral("%1 devices x %2 channels, %3 login")
                                        .arg(devices)
                                        .arg(kChannels)
                                        .arg(QLatin1String(automatic ? "automatic" : "typed"))));
    const double peak = median(client.peak);
    const double peakFloor = median(floor.peak);
    std::printf("%-46s %9.1f MB   %-34s %9.1f MB %7.2f\n", "peak RSS when the main window shows", peak,
                "no page built", peakFloor, peakFloor > 0 ? peak / peakFloor : 0.0);
    std::fflush(stdout);
    return true;
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    const int runs = argc > 1 ? std::max(3, atoi(argv[1])) : 3;
    if (qEnvironmentVariableIsEmpty("DISPLAY")) {
        std::fprintf(stderr, "needs an X display; run under xvfb-run\n");
        return 1;
    }
    WindowWatch watch;
    if (!watch.connect()) {
        std::fprintf(stderr, "cannot watch the X display\n");
        return 1;
    }
    std::printf("start-up of the client, medians of %d runs; times from the X server's map notices\n", runs);
    QList<int> counts;
    for (int i = 2; i < argc; ++i) {
        counts.append(atoi(argv[i]));
        if (counts.last() < 1) {
            std::fprintf(stderr, "usage: bench_startup [runs, at least 3] [devices ...]\n");
            return 1;
        }
    }
    if (counts.isEmpty())
        counts = {256, 1024};
    for (int devices : qAsConst(counts)) {
        for (Login login : {Login::Automatic, Login::Typed}) {
            if (!runCase(watch, devices, login, runs))
                return 1;
        }
    }
    return 0;
}
