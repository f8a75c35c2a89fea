// A client that never calls KPX_UnInit and returns from main while the SDK's
// threads run. With "app" it has an application object, ended before main
// returns as a Qt program's is, and the SDK's threads are to end with it
// (else 5). Without, an event reaches the client while the process ends,
// after the statics built once the SDK was listening are destroyed (else 6),
// and the threads are gone when state the client built before KPX_Init goes
// (else 7). Its first exit handler runs last: it exits with 3 when a thread
// of the SDK still runs there.

#include "FerolaSDK.h"
#include "FerolaTestControl.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>

namespace {

const QString kAddress = QStringLiteral("127.0.0.150");
constexpr int kPort = 8090;

std::atomic<int> g_pictures{0};

int onEvent(int64_t, KpxEventInfo *event, void *, int)
{
    if (event->pictureData && event->pictureLength > 0)
        ++g_pictures;
    return 0;
}

int sdkThreads()
{
    int n = 0;
    const QDir tasks(QStringLiteral("/proc/self/task"));
    for (const QString &task : tasks.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        QFile comm(tasks.filePath(task + QStringLiteral("/comm")));
        if (comm.open(QIODevice::ReadOnly) && comm.readAll().startsWith("ferolasdk-"))
            ++n;
    }
    return n;
}

// Ends the process with the code when a thread of the SDK runs at that moment.
void noThreadsAt(const char *moment, int code)
{
    const int n = sdkThreads();
    std::printf("SDK threads %s: %d\n", moment, n);
    std::fflush(stdout);
    if (n > 0)
        std::_Exit(code);
}

// Stands for state of the client, used by its callback, built after the
// SDK's own but before the SDK listens.
void clientStateGone()
{
    noThreadsAt("when the client's state went", 7);
}

void tellThreads()
{
    noThreadsAt("at the end of the exit", 3);
}

bool fireOne()
{
    const int before = g_pictures;
    return FerolaTest::fireEvent(kAddress, kPort, FerolaTest::PassEvent()) && FerolaTest::waitForEvents(10000)
        && g_pictures == before + 1;
}

void eventAtExit()
{
    const bool ok = fireOne();
    std::printf("event delivered during the exit: %s\n", ok ? "yes" : "no");
    std::fflush(stdout);
    if (!ok)
        std::_Exit(6);
}

} // namespace

int main(int argc, char **argv)
{
    std::atexit(&tellThreads);
    // The terminals start empty and report no passes by themselves.
    qputenv("TAVREX_STANDIN_RATES", "none");
    std::unique_ptr<QCoreApplication> app;
    if (argc > 1 && std::strcmp(argv[1], "app") == 0)
        app = std::make_unique<QCoreApplication>(argc, argv);
    KPX_SetEventCallback(&onEvent, nullptr, 0);
    std::atexit(&clientStateGone);
    int error = 0;
    if (!KPX_Init("127.0.0.1", 8111))
        return 2;
    const int64_t handle = KPX_Login("127.0.0.150", kPort, "admin", "admin123", &error, 0, 1000);
    if (!handle || !KPX_StartListen(handle))
        return 2;
    // A pass timer that stays idle during the run.
    FerolaTest::setPassRates(600000, 100);
    if (!app)
        std::atexit(&eventAtExit);
    if (!fireOne())
        return 2;
    if (sdkThreads() != 3)
        return 4;
    if (app) {
        app.reset();
        const int n = sdkThreads();
        std::printf("SDK threads when the application object ended: %d\n", n);
        if (n != 0)
            return 5;
    }
    return 0;
}
