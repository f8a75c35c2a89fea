#pragma once

#include <QSaveFile>
#include <QString>
#include <QThread>

#include <atomic>
#include <functional>
#include <memory>

// Copies one file to another in blocks of 1 MiB on its own thread, for the
// save-as copy of a recording or picture. The copy is written beside the
// target and takes its place only when complete: a cancel, a failed read or a
// short or failed write (a full or read-only disk) leaves no partial file,
// and a target that existed keeps what it held. A target that is the source
// itself is refused.
class WorkThread : public QThread
{
    Q_OBJECT
public:
    static constexpr qint64 kBlockSize = 1024 * 1024;
    static constexpr int kPauseMs = 10;

    // Makes the device the copy is written through; tests put in one that
    // fails the way a full or read-only disk does.
    using TargetFactory = std::function<std::unique_ptr<QSaveFile>(const QString &path)>;

    explicit WorkThread(QObject *parent = nullptr);
    ~WorkThread() override;

    void setTaskFiles(const QString &source, const QString &target);
    // Starts the copy unless one runs.
    void startTask();
    void setTargetFactory(TargetFactory factory);
    // Whether the last copy reached its target whole (not failed, not cancelled).
    bool isComplete() const { return m_complete; }

signals:
    // Bytes written by one block.
    void progress(int cpBytes);
    // The copy ended: done, cancelled or failed.
    void finishedCopy();
    // Why the copy failed, for the operator; emitted before finishedCopy.
    void copyFailed(QString message);

public slots:
    void cancelTask();

protected:
    void run() override;

private:
    // False when the copy did not complete; a failure has emitted its message.
    bool copy();

    QString m_source;
    QString m_target;
    std::atomic<bool> m_cancel{false};
    std::atomic<bool> m_complete{false};
    TargetFactory m_factory;
};
