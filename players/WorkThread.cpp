/*
 * Runs a file copy in run on the worker thread, while the other methods are called from outside
 * it. setTaskFiles stores the two paths, startTask starts the thread, and run leaves the outcome
 * in m_complete before finishedCopy goes out. The atomic flags are shared with a running copy; the
 * paths and the factory have no lock, so they must be set while no copy runs.
 */
#include "WorkThread.h"

#include <QFile>
#include <QFileInfo>
#include <QScopeGuard>

#include <vector>

WorkThread::WorkThread(QObject *parent)
    : QThread(parent)
    , m_factory([](const QString &path) { return std::make_unique<QSaveFile>(path); })
{
    // Told once the thread no longer counts as running, so a copy started
    // from the receiver of the end is not taken for the one still running.
    connect(this, &QThread::finished, this, &WorkThread::finishedCopy, Qt::DirectConnection);
}

WorkThread::~WorkThread()
{
    // The loop in copy sees the flag at its next block. Without the wait the thread would go on
    // using members already destroyed.
    m_cancel = true;
    wait();
}

void WorkThread::setTaskFiles(const QString &source, const QString &target)
{
    m_source = source;
    m_target = target;
}

void WorkThread::setTargetFactory(TargetFactory factory)
{
    if (factory)
        m_factory = std::move(factory);
}

void WorkThread::startTask()
{
    if (isRunning())
        return;
    // Cleared before start, so a cancel that follows at once is not lost.
    m_cancel = false;
    start(QThread::InheritPriority);
}

void WorkThread::cancelTask()
{
    if (!isRunning())
        return;
    m_cancel = true;
    quit();
}

void WorkThread::run()
{
    m_complete = false;
    if (!m_source.isEmpty() && !m_target.isEmpty())
        m_complete = copy() && !m_cancel;
    m_cancel = false;
}

bool WorkThread::copy()
{
    const QString targetName = QFileInfo(m_target).fileName();
    auto cannotWrite = [&](const QString &why) {
        emit copyFailed(tr("Cannot write file %1:\n%2.").arg(targetName, why));
        return false;
    };
    QFile source(m_source);
    if (!source.open(QIODevice::ReadOnly)) {
        emit copyFailed(tr("Cannot read file %1:\n%2.")
                            .arg(QFileInfo(m_source).fileName(), source.errorString()));
        return false;
    }
    // Writing a file onto itself would destroy it.
    const QString canonicalTarget = QFileInfo(m_target).canonicalFilePath();
    // A target that does not exist yet has an empty canonical path and cannot be the source;
    // symbolic links are resolved on both sides.
    if (!canonicalTarget.isEmpty() && canonicalTarget == QFileInfo(m_source).canonicalFilePath())
        return cannotWrite(tr("It is the file being copied"));

    std::unique_ptr<QSaveFile> target = m_factory(m_target);
    if (!target || !target->open(QIODevice::WriteOnly))
        return cannotWrite(target ? target->errorString() : QString());
    // Whatever ends the copy early takes the unfinished file away.
    auto discard = qScopeGuard([&target] { target->cancelWriting(); });

    std::vector<char> buffer(static_cast<size_t>(kBlockSize));
    // An empty source skips the loop and still commits an empty target.
    while (!source.atEnd()) {
        if (m_cancel)
            return false;
        const qint64 read = source.read(buffer.data(), kBlockSize);
        if (read < 0) {
            emit copyFailed(tr("Cannot read file %1:\n%2.")
                                .arg(QFileInfo(m_source).fileName(), source.errorString()));
            return false;
        }
        const qint64 written = target->write(buffer.data(), read);
        if (written != read)
            return cannotWrite(target->errorString());
        emit progress(int(written));
        // One pause per block: 100 MiB is 100 blocks, so at least a second of sleep.
        msleep(kPauseMs);
    }
    discard.dismiss();
    if (!target->commit())
        return cannotWrite(target->errorString());
    return true;
}
