// A client that never destroys its module instance and returns from main
// while the module's threads run. With "app" it has an application object,
// ended before main returns as a Qt program's is, and the module's threads
// are to end with it (else 5). Its first exit handler runs last, after the
// module's process-wide state is destroyed: it exits with 3 when a thread of
// the module still runs there.

#include "ILogicMdl.h"
#include "LogicMdlTestControl.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>

namespace {

// Held here so that the instance is not a leak.
ILogicMdl *g_mdl = nullptr;

int moduleThreads()
{
    int n = 0;
    const QDir tasks(QStringLiteral("/proc/self/task"));
    for (const QString &task : tasks.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        QFile comm(tasks.filePath(task + QStringLiteral("/comm")));
        if (comm.open(QIODevice::ReadOnly) && comm.readAll().startsWith("logicmdl-"))
            ++n;
    }
    return n;
}

void tellThreads()
{
    const int n = moduleThreads();
    std::printf("module threads at the end of the exit: %d\n", n);
    std::fflush(stdout);
    if (n > 0)
        std::_Exit(3);
}

} // namespace

int main(int argc, char **argv)
{
    std::atexit(&tellThreads);
    std::unique_ptr<QCoreApplication> app;
    if (argc > 1 && std::strcmp(argv[1], "app") == 0)
        app = std::make_unique<QCoreApplication>(argc, argv);
    g_mdl = CreateLogicMdl();
    // A tick has run: the state the ticks use is in use.
    if (!g_mdl || !LogicMdlTest::advancePlayClock(0, 10000))
        return 2;
    if (moduleThreads() != 2)
        return 4;
    if (app) {
        app.reset();
        const int n = moduleThreads();
        std::printf("module threads when the application object ended: %d\n", n);
        if (n != 0)
            return 5;
    }
    return 0;
}
