#pragma once

#include "ConfigRebuildTask.h"

#include <QObject>
#include <QStringList>

#include <atomic>
#include <functional>
#include <memory>

// The part of an import that reads the archive, run on a thread of its own so
// that the window stays live. The archive's stores are unpacked, built anew
// and checked as the client will read them by the rebuild program, a
// process of its own with bounded memory (ConfigRebuildTask), in a fresh
// private folder (ImportFolder); this thread only watches it, and ends it at
// once on a cancel or past the time the archive's size justifies. Of what
// the program leaves the job takes only the built stores it expects and
// stages each next to the live store it is to replace
// (ConfigStoreSwap::stagedName), a block at a time, stopping on a cancel or
// the bound as well. Nothing live is touched; on failure no staged file is
// left.
class ConfigImportJob : public QObject
{
    Q_OBJECT
public:
    using Store = ConfigRebuildTask::Store;
    using Flag = std::shared_ptr<std::atomic_bool>;

    ConfigImportJob(const QString &archive, int types, const QList<Store> &stores, const QString &storeDir,
                    Flag cancelled);

    // The live files the staged ones are to replace, in type order.
    QStringList targets() const;

    // The time an archive of this many bytes may take: a base for the
    // small ones and a share for every byte.
    static qint64 budgetMs(qint64 archiveBytes);
    // Tests shorten it.
    static void setBudget(qint64 baseMs, qint64 bytesPerMs);

public slots:
    void run();

signals:
    void progress(int percent);
    void finished(bool ok, const QString &error);

private:
    using Stopped = std::function<bool()>;
    bool unpackAndBuild(QString *error);
    bool takeBuilt(const QString &builtDir, const Stopped &stopped, QString *error);

    const QString m_archive;
    const int m_types;
    const QList<Store> m_stores;
    const QString m_storeDir;
    const Flag m_cancelled;
};
