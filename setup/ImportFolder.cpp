#include "ImportFolder.h"

#include "ConfigArchive.h"
#include "LogText.h"
#include "SetupLog.h"

#include <QCoreApplication>
#include <QDebug>
#include <QDir>
#include <QFile>
#include <QRegularExpression>

#include <cerrno>
#include <csignal>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

QString prefix(ImportFolder::Use use)
{
    QString program = QCoreApplication::applicationName();
    program.replace(QRegularExpression(QStringLiteral("[^A-Za-z0-9._]")), QStringLiteral("_"));
    if (program.isEmpty())
        program = QStringLiteral("tavrex");
    return program + (use == ImportFolder::Use::Import ? QStringLiteral("-import-") : QStringLiteral("-export-"));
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

// The import writes two levels of folders; anything deeper is not its own.
constexpr int kMostDepth = 8;

// Whether the folder open as inner lies on another mount than the folder
// open as outer: the root of a file system mounted there, a bind mount of a
// folder of the same file system included.
bool otherMount(int outer, int inner)
{
    struct statx in;
    struct statx out;
    if (::statx(inner, "", AT_EMPTY_PATH, STATX_BASIC_STATS, &in) != 0
        || ::statx(outer, "", AT_EMPTY_PATH, STATX_BASIC_STATS, &out) != 0)
        return true;
    if (in.stx_attributes_mask & STATX_ATTR_MOUNT_ROOT) {
        if (in.stx_attributes & STATX_ATTR_MOUNT_ROOT)
            return true;
    }
    return in.stx_dev_major != out.stx_dev_major || in.stx_dev_minor != out.stx_dev_minor;
}

// Removes everything in the folder open as dir, relative to that descriptor:
// no path is looked up again, no link is followed (a link is removed as
// itself; a folder is entered only when it is no link at the moment it is
// opened), and no folder on another mount is entered. True when the folder
// is empty after.
bool removeContents(int dir, int depth = 0)
{
    if (depth > kMostDepth)
        return false;
    // A descriptor of its own for the listing, whose position fdopendir takes.
    const int listing = ::openat(dir, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (listing < 0)
        return false;
    DIR *entries = ::fdopendir(listing);
    if (!entries) {
        ::close(listing);
        return false;
    }
    QList<QByteArray> names;
    while (const dirent *entry = ::readdir(entries)) {
        const QByteArray name(entry->d_name);
        if (name != "." && name != "..")
            names << name;
    }
    ::closedir(entries);
    bool empty = true;
    for (const QByteArray &name : qAsConst(names)) {
        struct stat st;
        if (::fstatat(dir, name.constData(), &st, AT_SYMLINK_NOFOLLOW) != 0) {
            empty = false;
            continue;
        }
        if (!S_ISDIR(st.st_mode)) {
            empty = ::unlinkat(dir, name.constData(), 0) == 0 && empty;
            continue;
        }
        const int inner = ::openat(dir, name.constData(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
        if (inner < 0) {
            empty = false;
            continue;
        }
        if (otherMount(dir, inner)) {
            ::close(inner);
            empty = false;
            continue;
        }
        const bool innerEmpty = removeContents(inner, depth + 1);
        ::close(inner);
        empty = innerEmpty && ::unlinkat(dir, name.constData(), AT_REMOVEDIR) == 0 && empty;
    }
    return empty;
}

bool sameFile(const struct stat &a, const struct stat &b)
{
    return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

ImportFolder::Checked s_checkedHook;

} // namespace

ImportFolder::ImportFolder(Use use)
{
    const QString pattern = QDir(QDir::tempPath())
                                .filePath(prefix(use) + QString::number(QCoreApplication::applicationPid())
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
        ::rmdir(name.constData());
        return;
    }
    m_path = path;
}

ImportFolder::~ImportFolder()
{
    // Emptied through the descriptor it was locked by; the empty folder then
    // goes by its name, which removes no link nor a folder with files.
    if (!m_path.isEmpty() && m_lock >= 0) {
        removeContents(m_lock);
        ::rmdir(QFile::encodeName(m_path).constData());
    }
    if (m_lock >= 0)
        ::close(m_lock);
}

QString ImportFolder::heldPath() const
{
    return m_lock >= 0 ? QStringLiteral("/proc/self/fd/%1").arg(m_lock) : QString();
}

void ImportFolder::setCheckedHook(Checked hook)
{
    s_checkedHook = std::move(hook);
}

int ImportFolder::removeLeftovers()
{
    const QDir temp(QDir::tempPath());
    const int tempFd = ::open(QFile::encodeName(temp.absolutePath()).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (tempFd < 0)
        return 0;
    int removed = 0;
    for (const Use use : {Use::Import, Use::Export}) {
        const QRegularExpression name(QStringLiteral("^%1(\\d+)-[A-Za-z0-9]{6}$")
                                          .arg(QRegularExpression::escape(prefix(use))));
        for (const QString &entry : temp.entryList({prefix(use) + QStringLiteral("*")},
                                                   QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System)) {
            const QRegularExpressionMatch match = name.match(entry);
            if (!match.hasMatch())
                continue;
            const QByteArray leaf = QFile::encodeName(entry);
            struct stat st;
            if (::fstatat(tempFd, leaf.constData(), &st, AT_SYMLINK_NOFOLLOW) != 0 || !S_ISDIR(st.st_mode)
                || st.st_uid != ::geteuid())
                continue;
            if (isRunning(match.captured(1).toLongLong()))
                continue;
            const int folder = ::openat(tempFd, leaf.constData(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
            if (folder < 0)
                continue;
            // What was opened is what was checked, and nobody holds its lock.
            struct stat opened;
            if (::fstat(folder, &opened) != 0 || !sameFile(opened, st) || otherMount(tempFd, folder)
                || ::flock(folder, LOCK_EX | LOCK_NB) != 0) {
                ::close(folder);
                continue;
            }
            const QString path = temp.filePath(entry);
            if (s_checkedHook)
                s_checkedHook(path);
            if (use == Use::Export)
                ConfigArchive::removeLeftoverPart(folder);
            // The folder itself goes by its name only when that still names it.
            struct stat named;
            if (removeContents(folder) && ::fstatat(tempFd, leaf.constData(), &named, AT_SYMLINK_NOFOLLOW) == 0
                && sameFile(named, opened) && ::unlinkat(tempFd, leaf.constData(), AT_REMOVEDIR) == 0)
                ++removed;
            else
                qCWarning(lcSetup).noquote() << "configuration archive: cannot remove the leftover folder"
                                             << logQuoted(path);
            ::close(folder);
        }
    }
    ::close(tempFd);
    return removed;
}
