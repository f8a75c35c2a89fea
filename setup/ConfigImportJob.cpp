#include "ConfigImportJob.h"

#include "ConfigArchive.h"
#include "ConfigRebuildProgram.h"
#include "ConfigStoreSwap.h"
#include "ImportFolder.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFileInfo>

#include <fcntl.h>
#include <sys/stat.h>

namespace {

// Half a minute for any archive, and a minute for every MiB it holds: an
// archive the client wrote costs about a second and a half of CPU a MiB
// under the sanitizers (its rows copied, checked and staged), and a loaded
// two-core machine may give the import a tenth of a core, so this lies
// twice above even that; only a crafted archive meets it. A wall-clock
// bound, so that an import waiting on nothing ends too.
constexpr qint64 kBaseMs = 30000;
constexpr qint64 kBytesPerMs = (qint64(1) << 20) / 60000;
qint64 s_baseMs = kBaseMs;
qint64 s_bytesPerMs = kBytesPerMs;

// The rebuild program's memory: SQLite keeps a few pages and a row at a
// time of a sound store, far below this.
constexpr qint64 kProgramMemory = qint64(1) << 30;
// The program's share of the progress; staging the stores takes the rest.
constexpr int kProgramShare = 95;

const char kUnpacked[] = "unpacked";
const char kBuilt[] = "built";

bool fail(QString *error, const QString &text)
{
    *error = text;
    return false;
}

} // namespace
ConfigImportJob::ConfigImportJob(const QString &archive, int types, const QList<Store> &stores,
                                 const QString &storeDir, Flag cancelled)
    : m_archive(archive)
    , m_types(types)
    , m_stores(stores)
    , m_storeDir(storeDir)
    , m_cancelled(cancelled ? std::move(cancelled) : std::make_shared<std::atomic_bool>(false))
{
}

QStringList ConfigImportJob::targets() const
{
    QStringList files;
    for (const Store &store : m_stores)
        files << QDir(m_storeDir).filePath(store.file);
    return files;
}

qint64 ConfigImportJob::budgetMs(qint64 archiveBytes)
{
    return s_baseMs + qMax<qint64>(0, archiveBytes) / qMax<qint64>(1, s_bytesPerMs);
}

void ConfigImportJob::setBudget(qint64 baseMs, qint64 bytesPerMs)
{
    s_baseMs = baseMs > 0 ? baseMs : kBaseMs;
    s_bytesPerMs = bytesPerMs > 0 ? bytesPerMs : kBytesPerMs;
}

void ConfigImportJob::run()
{
    QString error;
    const bool ok = unpackAndBuild(&error);
    if (!ok)
        ConfigStoreSwap::discard(targets());
    emit finished(ok, error);
}

bool ConfigImportJob::unpackAndBuild(QString *error)
{
    const QDeadlineTimer deadline(budgetMs(QFileInfo(m_archive).size()));
    const Flag cancelled = m_cancelled;
    const Stopped stopped = [cancelled, deadline] { return cancelled->load() || deadline.hasExpired(); };
    const auto why = [&] {
        return fail(error, cancelled->load() ? QStringLiteral("cancelled")
                                             : QStringLiteral("the archive takes longer than its size justifies"));
    };
    // Private, and removed with whatever the program left in it. It is
    // reached only through its descriptor, here and in the program.
    const ImportFolder folder;
    struct stat made;
    if (!folder.isValid() || ::fstat(folder.descriptor(), &made) != 0
        || ::mkdirat(folder.descriptor(), kUnpacked, 0700) != 0 || ::mkdirat(folder.descriptor(), kBuilt, 0700) != 0)
        return fail(error, QStringLiteral("no private folder for the import: %1").arg(folder.errorString()));
    const QDir dir(folder.heldPath());
    ConfigRebuildTask task;
    task.archive = QFileInfo(m_archive).absoluteFilePath();
    task.types = m_types;
    task.stores = m_stores;
    task.unpackDir = dir.filePath(QLatin1String(kUnpacked));
    task.builtDir = dir.filePath(QLatin1String(kBuilt));
    task.folder = folder.descriptor();
    task.folderDevice = quint64(made.st_dev);
    task.folderInode = quint64(made.st_ino);
    task.sizeLimit = ConfigArchive::sizeLimit();
    task.room = ConfigArchive::freeSpace(folder.path());
    task.memory = kProgramMemory;
    const auto heard = [this](const ConfigRebuildTask::Line &line) {
        if (line.kind == ConfigRebuildTask::Line::Progress)
            emit progress(line.percent * kProgramShare / 100);
    };
    if (!ConfigRebuildProgram::run(task, stopped, heard, error))
        return stopped() ? why() : false;
    if (!takeBuilt(task.builtDir, stopped, error))
        return stopped() ? why() : false;
    if (stopped())
        return why();
    emit progress(100);
    return true;
}

// Only the stores this import expects, each a plain file no larger than a
// store of its kind grows, are staged: the program checked their rows.
bool ConfigImportJob::takeBuilt(const QString &builtDir, const Stopped &stopped, QString *error)
{
    QStringList built;
    for (const Store &store : m_stores) {
        const QString path = QDir(builtDir).filePath(store.file);
        const QFileInfo info(path);
        if (info.isSymLink() || !info.isFile() || info.size() > ConfigArchive::reach(store.bit))
            return fail(error, QStringLiteral("no sound rebuilt store %1").arg(store.file));
        built << path;
    }
    return ConfigStoreSwap::stage(built, targets(), error, stopped);
}
