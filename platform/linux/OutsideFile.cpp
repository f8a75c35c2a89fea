/*
 * Reads a regular file of limited size into memory. openOutsideFile() opens first and judges the
 * descriptor, so the file checked is the one read even if the path changes meanwhile;
 * readOutsideFile() then takes at most the size found there.
 */
#include "OutsideFile.h"

#include <QFile>

#include <limits>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

OutsideFileRead openOutsideFile(const QString &path, qint64 maxBytes, QFile *file, qint64 *size)
{
    *size = 0;
    if (path.isEmpty())
        return OutsideFileRead::NotAFile;
    // O_NONBLOCK keeps the open from hanging on a pipe without a writer; O_NOFOLLOW refuses a link
    // as the last part.
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return OutsideFileRead::NotAFile;
    struct stat status = {};
    OutsideFileRead judged = OutsideFileRead::Ok;
    if (::fstat(fd, &status) != 0 || !S_ISREG(status.st_mode))
        judged = OutsideFileRead::NotAFile;
    else if (status.st_size > maxBytes)
        judged = OutsideFileRead::TooLarge;
    // On success the QFile closes the descriptor; on any other way out it is still ours to close.
    if (judged != OutsideFileRead::Ok
        || !file->open(fd, QIODevice::ReadOnly | QIODevice::Unbuffered, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        return judged == OutsideFileRead::Ok ? OutsideFileRead::NotAFile : judged;
    }
    *size = status.st_size;
    return OutsideFileRead::Ok;
}

OutsideFileRead readOutsideFile(QFile *file, qint64 size, QByteArray *bytes)
{
    bytes->clear();
    if (size >= std::numeric_limits<int>::max())
        return OutsideFileRead::TooLarge;
    if (!file->seek(0))
        return OutsideFileRead::NotAFile;
    QByteArray read(int(size), Qt::Uninitialized);
    qint64 done = 0;
    // A read may bring less than asked for. Bytes the file gained since it was measured are left
    // out.
    while (done < size) {
        const qint64 n = file->read(read.data() + done, size - done);
        if (n < 0)
            return OutsideFileRead::NotAFile;
        if (n == 0)
            break;
        done += n;
    }
    // One that shrank meanwhile ends at its end.
    read.truncate(int(done));
    *bytes = std::move(read);
    return OutsideFileRead::Ok;
}

OutsideFileRead readOutsideFile(const QString &path, qint64 maxBytes, QByteArray *bytes)
{
    bytes->clear();
    QFile file;
    qint64 size = 0;
    const OutsideFileRead judged = openOutsideFile(path, maxBytes, &file, &size);
    if (judged != OutsideFileRead::Ok)
        return judged;
    return readOutsideFile(&file, size, bytes);
}
