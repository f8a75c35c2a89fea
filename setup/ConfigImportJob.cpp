#include "ConfigImportJob.h"

#include "ConfigArchive.h"
#include "ConfigStoreRebuild.h"
#include "ConfigStoreSwap.h"
#include "ImportedAccounts.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>

namespace {

// Unpacking takes most of the time; building the stores the rest.
constexpr int kUnpackShare = 70;

// Ten seconds for any archive, and one more for every MiB it holds: far
// more than reading and copying takes here.
constexpr qint64 kBaseMs = 10000;
constexpr qint64 kBytesPerMs = 1024;
qint64 s_baseMs = kBaseMs;
qint64 s_bytesPerMs = kBytesPerMs;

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
    const auto stopped = [cancelled, deadline] { return cancelled->load() || deadline.hasExpired(); };
    const auto why = [&] {
        *error = cancelled->load() ? QStringLiteral("cancelled")
                                   : QStringLiteral("the archive takes longer than its size justifies");
        return false;
    };
    QTemporaryDir unpacked;
    if (!unpacked.isValid()) {
        *error = unpacked.errorString();
        return false;
    }
    int shown = -1;
    const auto unpacking = [this, &shown, &stopped](int percent) {
        const int share = percent * kUnpackShare / 100;
        if (share != shown)
            emit progress(shown = share);
        return !stopped();
    };
    if (!ConfigArchive::extract(m_archive, m_types, unpacked.path(), error, unpacking))
        return stopped() ? why() : false;
    for (int i = 0; i < m_stores.size(); ++i) {
        const Store &store = m_stores.at(i);
        const QString staged = ConfigStoreSwap::stagedName(QDir(m_storeDir).filePath(store.file));
        if (!ConfigStoreRebuild::rebuild(unpacked.filePath(store.file), store.schema, store.tables, staged, error,
                                         stopped))
            return stopped() ? why() : false;
        if (store.bit == 0x80) {
            const QString problem = ImportedAccounts::problem(staged);
            if (!problem.isEmpty()) {
                *error = problem;
                return false;
            }
        }
        if (stopped())
            return why();
        emit progress(kUnpackShare + (i + 1) * (100 - kUnpackShare) / m_stores.size());
    }
    return true;
}
