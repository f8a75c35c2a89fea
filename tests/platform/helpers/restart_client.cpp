// platform_restart_client: a client that logs out once. Every start appends
// "start <pid>" to runs.txt in the working folder. The first start ends its
// event loop with the restart code, starts the restart program, and then
// stays in its "teardown" until standard input closes; a restarted one ends
// at once.

#include "RestartProgram.h"

#include <QCoreApplication>
#include <QFile>
#include <QTimer>

#include <iostream>
#include <string>

namespace {

void record(const QByteArray &line)
{
    QFile runs(QStringLiteral("runs.txt"));
    if (runs.open(QIODevice::WriteOnly | QIODevice::Append))
        runs.write(line + '\n');
}

bool firstStart()
{
    QFile runs(QStringLiteral("runs.txt"));
    return !runs.open(QIODevice::ReadOnly) || !runs.readAll().contains("start");
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    const bool first = firstStart();
    const QByteArray pid = QByteArray::number(QCoreApplication::applicationPid());
    record("start " + pid);
    if (!first)
        return 0;

    QTimer::singleShot(0, &app, [] { QCoreApplication::exit(RestartProgram::exitCode); });
    const int code = app.exec();
    if (code == RestartProgram::exitCode)
        record(RestartProgram::launch() ? "launched" : "launch failed");

    std::string line;
    while (std::getline(std::cin, line)) {
    }
    record("end " + pid);
    return code;
}
