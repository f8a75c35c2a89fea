/*
 * Holds a folder open by descriptor and looks up or renames names inside it, so the work stays
 * with that folder even if its path comes to mean another. The handle owns the descriptor and
 * hands it on by move, leaving -1 behind. With -1, as after a failed open(), entry() answers
 * Missing and renameNoReplace() Failed.
 */
#include "FolderHandle.h"

#include <QFile>

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <utility>

namespace {

// One name inside the folder: never a path, nor the folder or its parent.
bool isOneName(const QString &name)
{
    return !name.isEmpty() && !name.contains(QLatin1Char('/')) && name != QLatin1String(".")
           && name != QLatin1String("..");
}

} // namespace

FolderHandle::~FolderHandle()
{
    if (m_fd >= 0)
        ::close(m_fd);
}

FolderHandle::FolderHandle(FolderHandle &&other) noexcept
    : m_fd(std::exchange(other.m_fd, -1))
{
}

FolderHandle &FolderHandle::operator=(FolderHandle &&other) noexcept
{
    // Moving onto itself would otherwise close the descriptor it is to keep.
    if (this != &other) {
        if (m_fd >= 0)
            ::close(m_fd);
        m_fd = std::exchange(other.m_fd, -1);
    }
    return *this;
}

FolderHandle FolderHandle::open(const QString &path, bool followLast)
{
    if (path.isEmpty())
        return FolderHandle();
    const QByteArray name = QFile::encodeName(path);
    // O_PATH needs no read permission on the folder and is enough for the calls below. O_NOFOLLOW
    // concerns the last part of the path; links before it are followed.
    const int flags = O_PATH | O_DIRECTORY | O_CLOEXEC | (followLast ? 0 : O_NOFOLLOW);
    return FolderHandle(::open(name.constData(), flags));
}

FolderHandle::Entry FolderHandle::entry(const QString &name) const
{
    if (m_fd < 0 || !isOneName(name))
        return Entry::Missing;
    const QByteArray local = QFile::encodeName(name);
    struct stat st = {};
    if (::fstatat(m_fd, local.constData(), &st, AT_SYMLINK_NOFOLLOW) != 0)
        return Entry::Missing;
    if (S_ISLNK(st.st_mode))
        return Entry::Link;
    return S_ISREG(st.st_mode) ? Entry::File : Entry::Other;
}

FolderHandle::Rename FolderHandle::renameNoReplace(const QString &from, const QString &to) const
{
    if (m_fd < 0 || !isOneName(from) || !isOneName(to))
        return Rename::Failed;
    const QByteArray source = QFile::encodeName(from);
    const QByteArray target = QFile::encodeName(to);
    // The kernel checks and renames in one step, so a target appearing in between is not
    // overwritten.
    if (::renameat2(m_fd, source.constData(), m_fd, target.constData(), RENAME_NOREPLACE) == 0)
        return Rename::Done;
    switch (errno) {
    case EEXIST: return Rename::Taken;
    case ENOENT: return Rename::Gone;
    case EINVAL:
    case ENOSYS: return Rename::Unsupported;
    default: return Rename::Failed;
    }
}
