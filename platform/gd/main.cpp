// gd <pid> <program>: waits until process <pid> has ended, then starts
// <program>, a file of gd's own folder, detached in the current folder.

#include "ProcessWatch.h"
#include "RestartProgram.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QProcess>

#include <cstdio>

namespace {

// A client whose teardown hangs is not started twice.
constexpr int waitLimitMs = 5 * 60 * 1000;

int fail(const char *text)
{
    std::fprintf(stderr, "gd: %s\n", text);
    return 1;
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    const QStringList arguments = app.arguments();
    if (arguments.size() != 3)
        return fail("usage: gd <pid> <program>");

    bool ok = false;
    const qint64 pid = arguments.at(1).toLongLong(&ok);
    if (!ok || pid <= 0)
        return fail("not a process id");
    const QString name = arguments.at(2);
    if (!RestartProgram::isPlainProgramName(name))
        return fail("the program must be a file name of gd's own folder");
    const QFileInfo program(QDir(QCoreApplication::applicationDirPath()).filePath(name));
    if (!program.isFile() || !program.isExecutable())
        return fail("no such program beside gd");

    if (!ProcessWatch::waitForExit(pid, waitLimitMs))
        return fail("the old process did not end");
    return QProcess::startDetached(program.absoluteFilePath(), {}, QDir::currentPath()) ? 0 : 1;
}
