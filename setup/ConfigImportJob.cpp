#include "ConfigImportJob.h"

#include "ConfigArchive.h"
#include "ConfigStoreRebuild.h"
#include "ConfigStoreSwap.h"

#include <QDir>
#include <QTemporaryDir>

namespace {

// Unpacking takes most of the time; building the stores the rest.
constexpr int kUnpackShare = 70;

} // namespace

ConfigImportJob::ConfigImportJob(const QString &archive, int types, const QList<Store> &stores,
                                 const QString &storeDir)
    : m_archive(archive)
    , m_types(types)
    , m_stores(stores)
    , m_storeDir(storeDir)
{
}

QStringList ConfigImportJob::targets() const
{
    QStringList files;
    for (const Store &store : m_stores)
        files << QDir(m_storeDir).filePath(store.file);
    return files;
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
    QTemporaryDir unpacked;
    if (!unpacked.isValid()) {
        *error = unpacked.errorString();
        return false;
    }
    const auto unpacking = [this](int percent) { emit progress(percent * kUnpackShare / 100); };
    if (!ConfigArchive::extract(m_archive, m_types, unpacked.path(), error, unpacking))
        return false;
    for (int i = 0; i < m_stores.size(); ++i) {
        const Store &store = m_stores.at(i);
        const QString staged = ConfigStoreSwap::stagedName(QDir(m_storeDir).filePath(store.file));
        if (!ConfigStoreRebuild::rebuild(unpacked.filePath(store.file), store.schema, store.tables, staged, error))
            return false;
        // Nobody could manage users after such an import.
        if (store.bit == 0x80
            && ConfigStoreRebuild::countRows(staged, QStringLiteral("table_user"), QStringLiteral("right"), 0x800) == 0) {
            *error = QStringLiteral("no user of the archive may manage users");
            return false;
        }
        emit progress(kUnpackShare + (i + 1) * (100 - kUnpackShare) / m_stores.size());
    }
    return true;
}
