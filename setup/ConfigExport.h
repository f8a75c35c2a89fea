#pragma once

#include "ConfigArchive.h"

#include <QObject>
#include <QPointer>
#include <QString>

#include <atomic>
#include <functional>
#include <memory>

class QThread;

// One export of configuration stores into an archive, for the export
// dialog: the stores are copied and packed on a thread of its own, so that
// the window stays live whatever their size, with the progress told as it
// grows. A cancel stops the work within moments and leaves no file; an
// archive of the same name from before stays as it was.
class ConfigExport : public QObject
{
    Q_OBJECT
public:
    ConfigExport(const QString &archive, int types, const QString &storeDir, QObject *parent = nullptr);
    // Cancels an export still running and waits for its thread: no archive
    // is left half written.
    ~ConfigExport() override;

    // Starts the export; finished() follows on this object's thread.
    void start();
    void cancel();
    bool isRunning() const { return !m_thread.isNull(); }
    bool isCancelled() const;
    // Why the export failed, once it finished.
    ConfigArchive::Failure failure() const;

    // The export's work, in the calling thread: the stores are copied into
    // a private folder of their own (ImportFolder), which goes with them at
    // the end, and packed into the archive.
    static bool run(const QString &archive, int types, const QString &storeDir, QString *error,
                    const ConfigArchive::Progress &progress = {}, ConfigArchive::Failure *failure = nullptr);

    // Tests: called on the export's thread with every share it reports,
    // before the share is told (empty: none).
    using Step = std::function<void(int percent)>;
    static void setStepHook(Step hook);

signals:
    void progress(int percent);
    // ok when the archive was written whole, a cancel too late to stop it
    // included; else error says why ("stopped" after a cancel).
    void finished(bool ok, const QString &error);

private:
    struct State;
    void onThreadFinished();

    const QString m_archive;
    const int m_types;
    const QString m_storeDir;
    const std::shared_ptr<State> m_state;
    QPointer<QThread> m_thread;
};
