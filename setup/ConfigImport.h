#pragma once

#include "ConfigImportJob.h"

#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>

class QThread;

// The steps of one configuration import, driven by the import dialog: the
// archive is read and the new stores are built by the rebuild program,
// watched from a thread of their own (ConfigImportJob); then, on the GUI
// thread, the live stores are closed and the built ones put in their place,
// all or none, and what depends on them is loaded again. Nothing live is
// touched before the build succeeded.
class ConfigImport : public QObject
{
    Q_OBJECT
public:
    ConfigImport(const QString &archive, int types, const QString &storeDir, QObject *parent = nullptr);
    // Cancels a build still running and waits until its program is gone: it
    // must not outlive the client nor the stores it builds next to.
    ~ConfigImport() override;

    // The stores an import of types builds, in type order: the flagged types
    // that have a file of their own, made with the client's statements; of
    // the user store only the users and roles come over.
    static QList<ConfigImportJob::Store> storesOf(int types);

    int types() const { return m_types; }
    bool isBuilding() const { return !m_thread.isNull(); }

    // Starts the build; built() follows on this object's thread. An import
    // of the alarm store notes the newest alarm stored so far: those stored
    // after it, while the import runs, are carried into the new store.
    void start();
    // Ends the build and its program within moments; built() follows with ok
    // false and no staged file left, even when the build had already
    // succeeded.
    void cancel();
    bool isCancelled() const { return m_cancelled->load(); }
    // After a successful build: closes the live stores of the import and puts
    // the built ones in place, the alarms stored while the import ran carried
    // into the new alarm store. From here the program counts as restarting.
    // On failure every store is as it was and open again, the program no
    // longer counts as restarting, and error says why.
    bool replace(QString *error);

signals:
    void progress(int percent);
    void built(bool ok, const QString &error);

private:
    void onJobFinished(bool ok, const QString &error);
    // The live alarm store's file when the import replaces it, else empty.
    QString alarmStoreTarget() const;

    const QString m_archive;
    const int m_types;
    const QString m_storeDir;
    QStringList m_targets;
    // The newest alarm of the live alarm store when the import started; -1
    // when it could not be read, and nothing is carried then.
    int m_alarmsBefore = -1;
    QPointer<QThread> m_thread;
    const ConfigImportJob::Flag m_cancelled = std::make_shared<std::atomic_bool>(false);
};
