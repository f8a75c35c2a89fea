#pragma once

#include <QObject>
#include <QStringList>

#include <atomic>
#include <memory>

// The part of an import that reads the archive, run on a thread of its own so
// that the window stays live: unpacks the chosen stores into a private
// folder and builds, next to each live store, the file that is to replace it
// (ConfigStoreSwap::stagedName), from the client's statements and the
// archive's rows. Nothing live is touched; on failure no staged file is left.
// It stops within moments when cancelled, and fails when it runs longer than
// the archive's size justifies.
class ConfigImportJob : public QObject
{
    Q_OBJECT
public:
    struct Store
    {
        int bit = 0;
        QString file;       // the store's file name
        QStringList schema; // the client's statements
        QStringList tables; // the tables whose rows come over; empty: all
    };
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
    bool unpackAndBuild(QString *error);

    const QString m_archive;
    const int m_types;
    const QList<Store> m_stores;
    const QString m_storeDir;
    const Flag m_cancelled;
};
