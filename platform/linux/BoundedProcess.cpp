#include "BoundedProcess.h"

#include "RestartProgram.h"

#include <QCoreApplication>
#include <QDir>
#include <QProcessEnvironment>

#include <csignal>

#include <fcntl.h>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <unistd.h>

namespace {

#if defined(__has_feature)
#define TAVREX_HAS_FEATURE(feature) __has_feature(feature)
#else
#define TAVREX_HAS_FEATURE(feature) 0
#endif

// The options variable of the sanitizer this program is built with, when it
// reserves shadow memory (terabytes of address space, which no address-space
// bound leaves room for), else null. Its programs take the same sanitizer.
#if defined(__SANITIZE_ADDRESS__) || TAVREX_HAS_FEATURE(address_sanitizer)
constexpr const char *kSanitizerOptions = "ASAN_OPTIONS";
#elif defined(__SANITIZE_THREAD__) || TAVREX_HAS_FEATURE(thread_sanitizer)
constexpr const char *kSanitizerOptions = "TSAN_OPTIONS";
#elif TAVREX_HAS_FEATURE(memory_sanitizer)
constexpr const char *kSanitizerOptions = "MSAN_OPTIONS";
#else
constexpr const char *kSanitizerOptions = nullptr;
#endif
constexpr bool kShadowMemory = kSanitizerOptions != nullptr;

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
    if (kShadowMemory) {
        // Options every sanitizer with shadow memory takes.
        const QString variable = QLatin1String(kSanitizerOptions);
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        QString options = environment.value(variable);
        if (!options.isEmpty())
            options += QLatin1Char(':');
        options += QStringLiteral("hard_rss_limit_mb=%1:allocator_may_return_null=1").arg(qMax<qint64>(1, m_memory >> 20));
        environment.insert(variable, options);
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
    if (m_inherited >= 0 && ::fcntl(m_inherited, F_SETFD, 0) != 0)
        ::_exit(127);
    if (!kShadowMemory) {
        const rlimit bound{rlim_t(m_memory), rlim_t(m_memory)};
        if (::setrlimit(RLIMIT_AS, &bound) != 0)
            ::_exit(127);
    }
}
