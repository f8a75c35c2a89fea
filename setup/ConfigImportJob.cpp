#include "ConfigImportJob.h"

#include "BoundedProcess.h"
#include "ConfigArchive.h"
#include "ConfigStoreSwap.h"
#include "ImportedAccounts.h"
#include "ImportedKeys.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>

namespace {

// Ten seconds for any archive, and one more for every MiB it holds: far
// more than reading and copying takes here.
constexpr qint64 kBaseMs = 10000;
constexpr qint64 kBytesPerMs = 1024;
qint64 s_baseMs = kBaseMs;
qint64 s_bytesPerMs = kBytesPerMs;

const char kProgram[] = "storerebuild";
QString s_program = QLatin1String(kProgram);

// The rebuild program's memory: SQLite keeps a few pages and a row at a
// time of a sound store, far below this.
constexpr qint64 kProgramMemory = qint64(1) << 30;
// How often the program is looked at: a cancel ends it within this.
constexpr int kPollMs = 50;
// What the program may write: a few lines of progress and one refusal.
constexpr qint64 kOutputBytes = 64 * 1024;
constexpr qint64 kLineBytes = 512;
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

QString ConfigImportJob::programName()
{
    return s_program;
}

void ConfigImportJob::setProgramName(const QString &name)
{
    s_program = name.isEmpty() ? QLatin1String(kProgram) : name;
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
    // Private, and removed with whatever the program left in it.
    QTemporaryDir folder;
    const QDir dir(folder.path());
    if (!folder.isValid() || !dir.mkdir(QLatin1String(kUnpacked)) || !dir.mkdir(QLatin1String(kBuilt)))
        return fail(error, QStringLiteral("no private folder for the import: %1").arg(folder.errorString()));
    ConfigRebuildTask task;
    task.archive = QFileInfo(m_archive).absoluteFilePath();
    task.types = m_types;
    task.stores = m_stores;
    task.unpackDir = dir.filePath(QLatin1String(kUnpacked));
    task.builtDir = dir.filePath(QLatin1String(kBuilt));
    task.sizeLimit = ConfigArchive::sizeLimit();
    task.room = ConfigArchive::freeSpace(task.unpackDir);
    task.memory = kProgramMemory;
    if (!runProgram(task, stopped, error))
        return stopped() ? why() : false;
    if (!takeBuilt(task.builtDir, error))
        return stopped() ? why() : false;
    if (stopped())
        return why();
    emit progress(100);
    return true;
}

// The program is watched, never trusted: it is ended on a stop or when it
// says more than it should, and only its exit code and the lines it may
// write count.
bool ConfigImportJob::runProgram(const ConfigRebuildTask &task, const Stopped &stopped, QString *error)
{
    BoundedProcess program(task.memory);
    // Its warnings and a sanitizer's reports go where the client's go.
    program.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    if (!program.startBeside(programName(), {}))
        return fail(error, QStringLiteral("the rebuild program cannot be started: %1").arg(program.errorString()));
    program.write(task.encode());
    program.closeWriteChannel();
    qint64 said = 0;
    int shown = -1;
    QString refusal;
    const auto listen = [&] {
        while (program.canReadLine()) {
            const QByteArray line = program.readLine(kLineBytes + 1);
            said += line.size();
            if (!line.endsWith('\n') || said > kOutputBytes)
                return false;
            int percent = -1;
            if (!ConfigRebuildTask::readLine(line.chopped(1), &percent, &refusal) || percent <= shown)
                continue;
            shown = percent;
            emit progress(percent * kProgramShare / 100);
        }
        return program.bytesAvailable() <= kLineBytes;
    };
    while (program.state() != QProcess::NotRunning) {
        if (stopped()) {
            program.end();
            return false;
        }
        if (!program.waitForReadyRead(kPollMs) && program.state() != QProcess::NotRunning)
            program.waitForFinished(kPollMs);
        if (!listen()) {
            program.end();
            return fail(error, QStringLiteral("the rebuild program says more than it should"));
        }
    }
    if (!listen())
        return fail(error, QStringLiteral("the rebuild program says more than it should"));
    if (program.exitStatus() == QProcess::NormalExit && program.exitCode() == 0)
        return true;
    if (!refusal.isEmpty())
        return fail(error, refusal);
    return fail(error, program.exitStatus() == QProcess::NormalExit
                           ? QStringLiteral("the rebuild program failed with %1").arg(program.exitCode())
                           : QStringLiteral("the rebuild program ended abnormally"));
}

// Only the stores this import expects, each a plain file no larger than a
// store of its kind grows, are read, checked and staged.
bool ConfigImportJob::takeBuilt(const QString &builtDir, QString *error)
{
    QStringList built;
    for (const Store &store : m_stores) {
        const QString path = QDir(builtDir).filePath(store.file);
        const QFileInfo info(path);
        if (info.isSymLink() || !info.isFile() || info.size() > ConfigArchive::reach(store.bit))
            return fail(error, QStringLiteral("no sound rebuilt store %1").arg(store.file));
        QString problem = ImportedKeys::problem(store.bit, path);
        if (problem.isEmpty() && store.bit == ConfigArchive::type(ConfigArchive::User).bit)
            problem = ImportedAccounts::problem(path);
        if (!problem.isEmpty())
            return fail(error, problem);
        built << path;
    }
    return ConfigStoreSwap::stage(built, targets(), error);
}
