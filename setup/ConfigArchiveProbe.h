#pragma once

#include "ConfigArchive.h"

#include <QObject>
#include <QPointer>
#include <QString>

#include <atomic>
#include <memory>

class QThread;

// Reads the header of an archive the operator chose, for the import dialog:
// the file (its directory included) is opened only by the rebuild program,
// watched from a thread of its own and ended at once on a cancel or past
// its own time bound, so that nothing of the file is parsed on the window's
// thread. A file whose header is not read within the bound counts as
// invalid.
class ConfigArchiveProbe : public QObject
{
    Q_OBJECT
public:
    explicit ConfigArchiveProbe(const QString &archive, QObject *parent = nullptr);
    // Cancels a reading still running and waits for its program to be gone,
    // within moments.
    ~ConfigArchiveProbe() override;

    // Starts the reading; read() follows on this object's thread, unless it
    // was cancelled first.
    void start();
    void cancel();
    bool isReading() const { return !m_thread.isNull(); }
    QString archive() const { return m_archive; }

    // The time a header may take, the program's start included (tests
    // shorten it; 0: the usual).
    static qint64 boundMs();
    static void setBoundMs(qint64 ms);

signals:
    void read(ConfigArchive::Header header, int flags);

private:
    struct State;
    void onFinished();

    const QString m_archive;
    const std::shared_ptr<State> m_state;
    QPointer<QThread> m_thread;
};
