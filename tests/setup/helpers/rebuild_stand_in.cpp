// setup_rebuild_stand_in: stands in for the import's rebuild program and
// misbehaves as TAVREX_STAND_IN says, after reading its task:
// nothing:  leaves no store and exits 0;
// link:     builds the stores, moves each away and leaves a link to it;
// large:    builds the stores and grows each past 1 MB;
// chatty:   builds the stores after 1 MB of progress lines;
// endless:  builds the stores after 100 KB without a line end;
// failing:  builds the stores and exits 1;
// swappedfirst: moves the import's private folder aside and makes an empty
//           one under its name, as another account may where the
//           temporary folder lets it, then builds the stores;
// swapped:  builds the stores, then swaps the folder as above for one whose
//           built stores are the archive's own, unchecked;
// racing:   builds the stores, swapping the folder as above the first time
//           a path through a descriptor is resolved by its name: the moment
//           another account would have to hit to win against a program that
//           opens a file by the name of the folder its descriptor holds.

#include "ConfigRebuildTask.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cstdio>
#include <cstring>
#include <dlfcn.h>
#include <unistd.h>

namespace {

bool s_racing = false;

void say(const QByteArray &bytes)
{
    std::fwrite(bytes.constData(), 1, size_t(bytes.size()), stdout);
    std::fflush(stdout);
}

// Moves a folder aside and makes an empty one under its name, as another
// account may where the temporary folder lets it. Where the folder went, or
// empty.
QString replaceFolder(const QString &folder)
{
    const QDir temp(QFileInfo(folder).path());
    const QString aside = temp.filePath(QStringLiteral("moved-%1").arg(QCoreApplication::applicationPid()));
    if (!QDir().rename(folder, aside) || !QDir().mkpath(QDir(folder).filePath(QStringLiteral("unpacked")))
        || !QDir().mkpath(QDir(folder).filePath(QStringLiteral("built"))))
        return QString();
    return aside;
}

// Replaces the folder the task's paths lie in, found by its name in the
// temporary folder. The folder's name, or empty; aside gets where it went.
QString swapFolder(const ConfigRebuildTask &task, QString *aside)
{
    const QString folder = QFileInfo(QFileInfo(task.unpackDir).path()).canonicalFilePath();
    if (folder.isEmpty())
        return QString();
    *aside = replaceFolder(folder);
    return aside->isEmpty() ? QString() : folder;
}

} // namespace

extern "C" ssize_t readlink(const char *path, char *buffer, size_t size)
{
    static const auto next = reinterpret_cast<ssize_t (*)(const char *, char *, size_t)>(dlsym(RTLD_NEXT, "readlink"));
    const ssize_t n = next(path, buffer, size);
    // "/proc/self/fd/<n>" or, once "/proc/self" was resolved, "/proc/<pid>/fd/<n>".
    if (s_racing && n > 0 && std::strncmp(path, "/proc/", 6) == 0 && std::strstr(path, "/fd/")) {
        s_racing = false;
        if (replaceFolder(QFile::decodeName(QByteArray(buffer, int(n)))).isEmpty())
            ::_exit(2);
    }
    return n;
}

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    QFile in;
    ConfigRebuildTask task;
    if (!in.open(stdin, QIODevice::ReadOnly) || !ConfigRebuildTask::decode(in.readAll(), &task))
        return 2;
    const QByteArray mode = qgetenv("TAVREX_STAND_IN");
    if (mode == "nothing")
        return 0;
    if (mode == "chatty") {
        for (int i = 0; i < 100000; ++i)
            say(ConfigRebuildTask::progressLine(1));
    } else if (mode == "endless") {
        say(QByteArray(100 * 1024, 'x'));
    }
    QString aside;
    if (mode == "swappedfirst" && swapFolder(task, &aside).isEmpty())
        return 2;
    s_racing = mode == "racing";
    QString error;
    if (!task.run(&error, {}))
        return 1;
    if (mode == "swapped") {
        const QString folder = swapFolder(task, &aside);
        if (folder.isEmpty())
            return 2;
        for (const ConfigRebuildTask::Store &store : qAsConst(task.stores)) {
            if (!QFile::copy(QDir(aside).filePath(QStringLiteral("unpacked/") + store.file),
                             QDir(folder).filePath(QStringLiteral("built/") + store.file)))
                return 2;
        }
        return 0;
    }
    for (const ConfigRebuildTask::Store &store : qAsConst(task.stores)) {
        const QString built = QDir(task.builtDir).filePath(store.file);
        if (mode == "link") {
            const QString away = QDir(task.unpackDir).filePath(store.file + QStringLiteral(".away"));
            if (!QFile::rename(built, away) || !QFile::link(away, built))
                return 2;
        } else if (mode == "large") {
            QFile file(built);
            if (!file.open(QIODevice::Append) || file.write(QByteArray(1 << 20, '\0')) != 1 << 20)
                return 2;
        }
    }
    return mode == "failing" ? 1 : 0;
}
