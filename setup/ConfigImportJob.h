#pragma once

#include <QObject>
#include <QStringList>

// The part of an import that reads the archive, run on a thread of its own so
// that the window stays live: unpacks the chosen stores into a private
// folder and builds, next to each live store, the file that is to replace it
// (ConfigStoreSwap::stagedName), from the client's statements and the
// archive's rows. Nothing live is touched; on failure no staged file is left.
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

    ConfigImportJob(const QString &archive, int types, const QList<Store> &stores, const QString &storeDir);

    // The live files the staged ones are to replace, in type order.
    QStringList targets() const;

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
};
