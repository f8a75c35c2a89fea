#include "ImportFolder.h"

#include "SetupLog.h"

#include <QCoreApplication>
#include <QDebug>
#include <QDir>
#include <QFile>
#include <QRegularExpression>

#include <cerrno>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

QString prefix()
{
    QString program = QCoreApplication::applicationName();
    program.replace(QRegularExpression(QStringLiteral("[^A-Za-z0-9._]")), QStringLiteral("_"));
    if (program.isEmpty())
        program = QStringLiteral("tavrex");
    return program + QStringLiteral("-import-");
}

// An open descriptor of the folder, locked by this process, or -1 when
// another process holds its lock or it cannot be opened as a folder.
int lockFolder(const QString &path, bool wait)
{
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0)
        return -1;
    if (::flock(fd, wait ? LOCK_EX : LOCK_EX | LOCK_NB) != 0) {
        ::close(fd);
        return -1;
    }
    return fd;
}

bool isRunning(qint64 pid)
{
    return pid > 0 && (::kill(pid_t(pid), 0) == 0 || errno == EPERM);
}

} // namespace

ImportFolder::ImportFolder()
{
    const QString pattern = QDir(QDir::tempPath())
                                .filePath(prefix() + QString::number(QCoreApplication::applicationPid())
                                          + QStringLiteral("-XXXXXX"));
    QByteArray name = QFile::encodeName(pattern);
    if (!::mkdtemp(name.data())) {
        m_error = QString::fromLocal8Bit(std::strerror(errno));
        return;
    }
    const QString path = QFile::decodeName(name);
    // Until the lock is taken, the maker's pid in the name keeps the folder.
    m_lock = lockFolder(path, true);
    if (m_lock < 0) {
        m_error = QStringLiteral("the folder cannot be locked");
        QDir(path).removeRecursively();
        return;
    }
    m_path = path;
}

ImportFolder::~ImportFolder()
{
    if (!m_path.isEmpty())
        QDir(m_path).removeRecursively();
    if (m_lock >= 0)
        ::close(m_lock);
}

int ImportFolder::removeLeftovers()
{
    const QDir temp(QDir::tempPath());
    const QRegularExpression name(QStringLiteral("^%1(\\d+)-[A-Za-z0-9]{6}$")
                                      .arg(QRegularExpression::escape(prefix())));
    int removed = 0;
    for (const QString &entry : temp.entryList({prefix() + QStringLiteral("*")},
                                               QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System)) {
        const QRegularExpressionMatch match = name.match(entry);
        if (!match.hasMatch())
            continue;
        const QString path = temp.filePath(entry);
        struct stat st;
        if (::lstat(QFile::encodeName(path).constData(), &st) != 0 || !S_ISDIR(st.st_mode) || st.st_uid != ::geteuid())
            continue;
        if (isRunning(match.captured(1).toLongLong()))
            continue;
        const int lock = lockFolder(path, false);
        if (lock < 0)
            continue;
        if (QDir(path).removeRecursively())
            ++removed;
        else
            qCWarning(lcSetup).noquote() << "import: cannot remove the leftover folder" << path;
        ::close(lock);
    }
    return removed;
}
