/*
 * Runs ConfigRebuildProgram on a worker thread for a header-only task and hands the outcome over
 * through the read signal. The worker and the object share one State, which the worker fills and
 * onFinished reads after waiting for the thread. A cancel and the time bound both reach the
 * program through the stopped callback.
 */
#include "ConfigArchiveProbe.h"

#include "ConfigRebuildProgram.h"
#include "ConfigRebuildTask.h"
#include "LogText.h"
#include "SetupLog.h"

#include <QDebug>
#include <QDeadlineTimer>
#include <QFileInfo>
#include <QThread>

namespace {

// A sound archive's directory of a few entries reads in milliseconds: this
// leaves room for the program's start on a slow, busy machine, so that only
// a crafted file meets it.
constexpr qint64 kBoundMs = 20000;
qint64 s_boundMs = kBoundMs;
// The header reading keeps the directory and little else.
constexpr qint64 kHeaderMemory = qint64(256) << 20;

} // namespace

// Held by both the object and the worker. Only cancelled is atomic, because it is touched while
// both threads run; header and flags are read after the worker has ended.
struct ConfigArchiveProbe::State
{
    std::atomic_bool cancelled{false};
    ConfigArchive::Header header = ConfigArchive::Header::Invalid;
    int flags = 0;
};

ConfigArchiveProbe::ConfigArchiveProbe(const QString &archive, QObject *parent)
    : QObject(parent)
    , m_archive(archive)
    , m_state(std::make_shared<State>())
{
}

ConfigArchiveProbe::~ConfigArchiveProbe()
{
    cancel();
    if (m_thread)
        m_thread->wait();
}

qint64 ConfigArchiveProbe::boundMs()
{
    return s_boundMs;
}

void ConfigArchiveProbe::setBoundMs(qint64 ms)
{
    // Zero or less restores the usual 20000 ms. start takes a copy, so a running probe keeps its
    // bound.
    s_boundMs = ms > 0 ? ms : kBoundMs;
}

void ConfigArchiveProbe::start()
{
    if (m_thread)
        return;
    ConfigRebuildTask task;
    task.archive = QFileInfo(m_archive).absoluteFilePath();
    task.headerOnly = true;
    task.memory = kHeaderMemory;
    const std::shared_ptr<State> state = m_state;
    const qint64 bound = s_boundMs;
    m_thread = QThread::create([task, state, bound] {
        const QDeadlineTimer deadline(bound);
        const auto stopped = [&] { return state->cancelled.load() || deadline.hasExpired(); };
        bool told = false;
        const auto heard = [&](const ConfigRebuildTask::Line &line) {
            if (line.kind != ConfigRebuildTask::Line::Header || told)
                return;
            told = true;
            state->header = line.header;
            state->flags = line.flags;
        };
        QString error;
        // A run that succeeds without reporting a header counts as failed, and a header already
        // heard is dropped when the run fails later.
        if (!ConfigRebuildProgram::run(task, stopped, heard, &error) || !told) {
            state->header = ConfigArchive::Header::Invalid;
            state->flags = 0;
            if (!state->cancelled.load())
                qCWarning(lcSetup).noquote() << "config archive not read:"
                                             << (deadline.hasExpired() ? QStringLiteral("takes too long to read")
                                                                       : logEscaped(error));
        }
    });
    m_thread->setParent(this);
    connect(m_thread, &QThread::finished, this, &ConfigArchiveProbe::onFinished);
    m_thread->start();
}

void ConfigArchiveProbe::cancel()
{
    m_state->cancelled.store(true);
}

void ConfigArchiveProbe::onFinished()
{
    if (m_thread) {
        m_thread->wait();
        m_thread->deleteLater();
    }
    m_thread = nullptr;
    // Nothing resets the flag: once cancelled, this object emits no result.
    if (!m_state->cancelled.load())
        emit read(m_state->header, m_state->flags);
}
