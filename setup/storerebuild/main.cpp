// storerebuild: the configuration import's reading of an archive, apart
// from the client. Reads the task (ConfigRebuildTask) from its standard
// input; reads the archive's header and tells it, or unpacks the archive,
// builds its stores and checks them, and tells its progress and a refusal
// on its standard output. Exits 0 when the header was told or every store
// was built and passed, 1 when the archive was refused, 2 when the task was
// unreadable.

#include "ConfigRebuildTask.h"

#include <QCoreApplication>
#include <QFile>

#include <sys/stat.h>

#include <cstdio>

namespace {

// A task names files and statements: far below this.
constexpr qint64 kTaskBytes = qint64(4) << 20;

void say(const QByteArray &line)
{
    std::fwrite(line.constData(), 1, size_t(line.size()), stdout);
    std::fflush(stdout);
}

} // namespace

int main(int argc, char *argv[])
{
    // Everything it unpacks and builds is readable by its owner only.
    ::umask(077);
    QCoreApplication app(argc, argv);
    if (argc != 1) {
        std::fprintf(stderr, "usage: storerebuild < task\n");
        return 2;
    }
    QFile in;
    if (!in.open(stdin, QIODevice::ReadOnly))
        return 2;
    const QByteArray bytes = in.read(kTaskBytes + 1);
    ConfigRebuildTask task;
    if (bytes.size() > kTaskBytes || !ConfigRebuildTask::decode(bytes, &task)) {
        std::fprintf(stderr, "storerebuild: the task cannot be read\n");
        return 2;
    }
    QString error;
    if (!task.run(
            &error, [](int percent) { say(ConfigRebuildTask::progressLine(percent)); },
            [](ConfigArchive::Header header, int flags) { say(ConfigRebuildTask::headerLine(header, flags)); })) {
        say(ConfigRebuildTask::refusalLine(error));
        return 1;
    }
    return 0;
}
