#include "BoundedProcess.h"

#include "RestartProgram.h"

#include <QCoreApplication>
#include <QDir>
#include <QProcessEnvironment>

#include <csignal>

#include <sys/prctl.h>
#include <sys/resource.h>
#include <unistd.h>

namespace {

#if defined(__SANITIZE_ADDRESS__)
constexpr bool kAddressSanitizer = true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr bool kAddressSanitizer = true;
#else
constexpr bool kAddressSanitizer = false;
#endif
#else
constexpr bool kAddressSanitizer = false;
#endif

} // namespace

BoundedProcess::BoundedProcess(qint64 memoryBytes, QObject *parent)
    : QProcess(parent)
    , m_memory(memoryBytes)
{
}

BoundedProcess::~BoundedProcess()
{
    end();
}

bool BoundedProcess::startBeside(const QString &program, const QStringList &arguments)
{
    if (!RestartProgram::isPlainProgramName(program))
        return false;
    m_starter = QCoreApplication::applicationPid();
    if (kAddressSanitizer) {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        QString options = environment.value(QStringLiteral("ASAN_OPTIONS"));
        if (!options.isEmpty())
            options += QLatin1Char(':');
        options += QStringLiteral("hard_rss_limit_mb=%1:allocator_may_return_null=1").arg(qMax<qint64>(1, m_memory >> 20));
        environment.insert(QStringLiteral("ASAN_OPTIONS"), options);
        setProcessEnvironment(environment);
    }
    start(QDir(QCoreApplication::applicationDirPath()).filePath(program), arguments);
    return waitForStarted();
}

void BoundedProcess::end()
{
    if (state() == QProcess::NotRunning)
        return;
    kill();
    waitForFinished(-1);
}

void BoundedProcess::setupChildProcess()
{
    // Only calls that are safe between fork and exec.
    ::prctl(PR_SET_PDEATHSIG, SIGKILL);
    // The starter ended before the line above could take effect.
    if (::getppid() != pid_t(m_starter))
        ::_exit(127);
    if (!kAddressSanitizer) {
        const rlimit bound{rlim_t(m_memory), rlim_t(m_memory)};
        if (::setrlimit(RLIMIT_AS, &bound) != 0)
            ::_exit(127);
    }
}
