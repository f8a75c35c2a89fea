/*
 * Runs an archive export on a worker thread and reports through the progress and finished signals.
 * start copies the parameters and hands them to run, which makes the private staging folder and
 * leaves copying and packing to ConfigArchive::write. The outcome travels in a shared State that
 * onThreadFinished reads once the thread has ended.
 */
#include "ConfigExport.h"

#include "ImportFolder.h"

#include <QThread>

namespace {

ConfigExport::Step s_stepHook;

} // namespace

struct ConfigExport::State
{
    std::atomic_bool cancelled{false};
    bool ok = false;
    QString error;
    ConfigArchive::Failure failure = ConfigArchive::Failure::Other;
};

ConfigExport::ConfigExport(const QString &archive, int types, const QString &storeDir, QObject *parent)
    : QObject(parent)
    , m_archive(archive)
    , m_types(types)
    , m_storeDir(storeDir)
    , m_state(std::make_shared<State>())
{
}

ConfigExport::~ConfigExport()
{
    cancel();
    if (m_thread)
        m_thread->wait();
}

void ConfigExport::setStepHook(Step hook)
{
    s_stepHook = std::move(hook);
}

void ConfigExport::start()
{
    if (m_thread)
        return;
    const std::shared_ptr<State> state = m_state;
    const QString archive = m_archive;
    const QString storeDir = m_storeDir;
    const int types = m_types;
    // The share is told through this object only while it lives: the
    // thread is waited for before it goes.
    m_thread = QThread::create([this, state, archive, storeDir, types] {
        // Starts at -1 so that a first report of 0 percent is told as well; after that, a share
        // equal to the last one emits nothing.
        int told = -1;
        // Handed down to write; the false it returns after a cancel is what asks for the work to
        // stop.
        const auto progress = [&](int percent) {
            if (s_stepHook)
                s_stepHook(percent);
            if (state->cancelled.load())
                return false;
            if (percent != told) {
                told = percent;
                // this-> is needed because the lambda named progress hides the signal. The emit
                // happens on the worker thread, so receivers on the window's thread get it queued.
                emit this->progress(percent);
            }
            return true;
        };
        state->ok = run(archive, types, storeDir, &state->error, progress, &state->failure);
    });
    m_thread->setParent(this);
    connect(m_thread, &QThread::finished, this, &ConfigExport::onThreadFinished);
    m_thread->start();
}

bool ConfigExport::run(const QString &archive, int types, const QString &storeDir, QString *error,
                       const ConfigArchive::Progress &progress, ConfigArchive::Failure *failure)
{
    // Lives until run returns, so the folder outlasts the whole of write.
    const ImportFolder staging(ImportFolder::Use::Export);
    if (!staging.isValid()) {
        if (failure)
            *failure = ConfigArchive::Failure::Other;
        *error = QStringLiteral("no private folder for the export: %1").arg(staging.errorString());
        return false;
    }
    return ConfigArchive::write(archive, types, storeDir, staging.heldPath(), error, progress, failure);
}

void ConfigExport::cancel()
{
    m_state->cancelled.store(true);
}

bool ConfigExport::isCancelled() const
{
    return m_state->cancelled.load();
}

ConfigArchive::Failure ConfigExport::failure() const
{
    return m_state->failure;
}

void ConfigExport::onThreadFinished()
{
    if (m_thread) {
        m_thread->wait();
        m_thread->deleteLater();
    }
    m_thread = nullptr;
    // A cancel that came after the archive took its name finds it whole.
    emit finished(m_state->ok, m_state->ok ? QString() : m_state->error);
}
