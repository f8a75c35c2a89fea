/*
 * Gives a file's birth time, or its last modification where the file system reports no birth; an
 * empty path or a failed statx() gives an invalid QDateTime, and a link is judged itself.
 */
#include "FileCreationTime.h"

#include <QFile>

#include <fcntl.h>
#include <sys/stat.h>

QDateTime fileCreationTime(const QString &path)
{
    if (path.isEmpty())
        return {};
    struct statx stx = {};
    const QByteArray name = QFile::encodeName(path);
    if (statx(AT_FDCWD, name.constData(), AT_SYMLINK_NOFOLLOW, STATX_BTIME | STATX_MTIME, &stx) != 0)
        return {};
    const struct statx_timestamp &t = (stx.stx_mask & STATX_BTIME) ? stx.stx_btime : stx.stx_mtime;
    return QDateTime::fromMSecsSinceEpoch(qint64(t.tv_sec) * 1000 + t.tv_nsec / 1000000);
}
