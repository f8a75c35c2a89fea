// Whole-process start-up of the client with 256 simulated encoders of 16
// channels each in the device store (and in the logic module's simulated
// installation): the time from starting the program to a shown main window,
// and the CPU time and peak memory of the whole run up to a clean exit.
// Needs an X display (xvfb-run) and the client built beside this program.
// Usage: bench_startup [runs]

#include "DeviceDatabase.h"
#include "GroupDBInfo.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>

#include <sys/resource.h>

#include <algorithm>
#include <cstdio>

namespace {

constexpr int kDevices = 256;
constexpr int kChannels = 16;
constexpr int kTimeoutMs = 300000;
const char kPassword[] = "Bench-start1";

QString address(int id)
{
    return QStringLiteral("127.20.%1.%2").arg(id / 200).arg(id % 200 + 1);
}

bool writeInstallation(const QString &path)
{
    QJsonArray devices;
    for (int id = 1; id <= kDevices; ++id) {
        devices.append(QJsonObject{{QStringLiteral("name"), QStringLiteral("Camera %1").arg(id)},
                                   {QStringLiteral("kind"), QStringLiteral("encoder")},
                                   {QStringLiteral("address"), address(id)},
                                   {QStringLiteral("port"), 8000},
                                   {QStringLiteral("user"), QStringLiteral("admin")},
                                   {QStringLiteral("password"), QStringLiteral("admin123")},
                                   {QStringLiteral("channels"), kChannels}});
    }
    QFile file(path);
    const QByteArray json = QJsonDocument(QJsonObject{{QStringLiteral("devices"), devices}}).toJson();
    return file.open(QIODevice::WriteOnly) && file.write(json) == json.size();
}

bool fillStore()
{
    DeviceDatabase *store = DeviceDatabase::instance();
    bool ok = true;
    for (int id = 1; ok && id <= kDevices; ++id) {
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
    DeviceDatabase::release();
    return ok;
}

bool append(const QString &path, const QByteArray &steps)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly | QIODevice::Append) && file.write(steps) == steps.size();
}

double cpuSeconds(const rusage &u)
{
    return double(u.ru_utime.tv_sec + u.ru_stime.tv_sec)
           + double(u.ru_utime.tv_usec + u.ru_stime.tv_usec) / 1e6;
}

struct Run
{
    double toMainWindowMs = -1;
    double loginToMainWindowMs = -1;
    double cpuSecs = 0;
    long peakRssKb = 0;
};

bool runOnce(const QString &client, Run &run)
{
    QTemporaryDir dir;
    if (!dir.isValid())
        return false;
    QDir::setCurrent(dir.path());
    if (!writeInstallation(dir.filePath(QStringLiteral("logicmdl.json"))) || !fillStore())
        return false;
    const QString steps = dir.filePath(QStringLiteral("steps.txt"));
    const QByteArray pw(kPassword);
    append(steps, "wait FirstRun\ntype nameEdit admin\ntype passwordEdit " + pw + "\ntype confirmEdit " + pw
                      + "\nclick confirmButton\nwait LoginWindow\ntype userNameEdit admin\ntype passwordEdit "
                      + pw + "\nclick loginButton\nwait MainWindow\n");

    QProcess process;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    env.insert(QStringLiteral("SDL_AUDIODRIVER"), QStringLiteral("dummy"));
    env.insert(QStringLiteral("TAVREX_UI_SCRIPT"), steps);
    process.setProcessEnvironment(env);
    process.setWorkingDirectory(dir.path());
    process.setStandardOutputFile(QProcess::nullDevice());
    process.setReadChannel(QProcess::StandardError);

    rusage before{};
    getrusage(RUSAGE_CHILDREN, &before);
    QElapsedTimer clock;
    QByteArray err;
    double loginAt = -1;
    clock.start();
    process.start(client, QStringList());
    if (!process.waitForStarted())
        return false;
    while (process.state() == QProcess::Running && clock.elapsed() < kTimeoutMs) {
        process.waitForReadyRead(50);
        err += process.readAllStandardError();
        if (loginAt < 0 && err.contains("ui-script: click loginButton"))
            loginAt = clock.nsecsElapsed() / 1e6;
        if (err.contains("ui-script: wait MainWindow")) {
            run.toMainWindowMs = clock.nsecsElapsed() / 1e6;
            run.loginToMainWindowMs = run.toMainWindowMs - loginAt;
            break;
        }
    }
    append(steps, "click closeButton\nclick Yes\n");
    if (!process.waitForFinished(kTimeoutMs) || process.exitCode() != 0 || run.toMainWindowMs < 0) {
        std::fprintf(stderr, "%s\n", (err + process.readAllStandardError()).constData());
        process.kill();
        process.waitForFinished();
        return false;
    }
    rusage after{};
    getrusage(RUSAGE_CHILDREN, &after);
    run.cpuSecs = cpuSeconds(after) - cpuSeconds(before);
    run.peakRssKb = after.ru_maxrss;
    return true;
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    const int runs = argc > 1 ? std::max(1, atoi(argv[1])) : 3;
    if (qEnvironmentVariableIsEmpty("DISPLAY")) {
        std::fprintf(stderr, "needs an X display; run under xvfb-run\n");
        return 1;
    }
    const QString client = QCoreApplication::applicationDirPath() + QStringLiteral("/tavrex");
    std::printf("start-up with %d devices x %d channels, %d runs\n", kDevices, kChannels, runs);
    std::printf("%-4s %16s %18s %10s %14s\n", "run", "to main (ms)", "login->main (ms)", "cpu (s)",
                "peak RSS (MB)");
    QList<double> toMain;
    for (int i = 1; i <= runs; ++i) {
        Run run;
        if (!runOnce(client, run)) {
            std::fprintf(stderr, "run %d failed\n", i);
            return 1;
        }
        toMain << run.toMainWindowMs;
        std::printf("%-4d %16.0f %18.0f %10.2f %14.1f\n", i, run.toMainWindowMs, run.loginToMainWindowMs,
                    run.cpuSecs, run.peakRssKb / 1024.0);
    }
    std::sort(toMain.begin(), toMain.end());
    std::printf("median to main window: %.0f ms (includes the scripted first-run and login answers, "
                "about 1 s of 100 ms polls)\n",
                toMain.at(toMain.size() / 2));
    return 0;
}
